// Line store of the line mode.

#include "net/linebuffer.h"

#include <algorithm>
#include <cstring>
#include <string_view>

namespace tessaro::net {

void TLineBuffer::Append(const char* data, size_t length) {
  bytes_.append(data, length);
  if (skipping_) SkipToLineEnd();
}

void TLineBuffer::SkipToLineEnd() {
  if (lineEnd_.empty()) {
    dropped_ += bytes_.size();
    bytes_.clear();
    searchFrom_ = 0;
    return;
  }
  const size_t at = bytes_.find(lineEnd_);
  if (at != std::string::npos) {
    const size_t end = at + lineEnd_.size();
    dropped_ += end;
    bytes_.erase(0, end);
    skipping_ = false;
    searchFrom_ = 0;
    return;
  }
  // Keep only what could be the start of a line end split across two receives.
  const size_t drop = HeldBeforePartialLineEnd();
  dropped_ += drop;
  bytes_.erase(0, drop);
  searchFrom_ = 0;
}

size_t TLineBuffer::FindLine() {
  if (lineEnd_.empty() || skipping_) return 0;
  const size_t at = bytes_.find(lineEnd_, searchFrom_);
  if (at == std::string::npos) {
    // Next time, look again only where a line end could now complete.
    searchFrom_ = bytes_.size() >= lineEnd_.size() ? bytes_.size() - lineEnd_.size() + 1 : 0;
    return 0;
  }
  searchFrom_ = at;
  return at + lineEnd_.size();
}

size_t TLineBuffer::Take(char* out, size_t max) {
  const size_t count = std::min(max, bytes_.size());
  if (count > 0) std::memcpy(out, bytes_.data(), count);
  DropFront(count);
  return count;
}

void TLineBuffer::DropFront(size_t count) {
  count = std::min(count, bytes_.size());
  bytes_.erase(0, count);
  searchFrom_ = searchFrom_ > count ? searchFrom_ - count : 0;
}

void TLineBuffer::DropLast() {
  if (!bytes_.empty()) bytes_.pop_back();
  // The bytes now at the end may begin a line end that the next receive completes.
  const size_t lastStart =
      bytes_.size() >= lineEnd_.size() ? bytes_.size() - lineEnd_.size() + 1 : 0;
  searchFrom_ = std::min(searchFrom_, lastStart);
}

void TLineBuffer::Clear() {
  bytes_.clear();
  bytes_.shrink_to_fit();
  searchFrom_ = 0;
  skipping_ = false;
}

size_t TLineBuffer::HeldBeforePartialLineEnd() const {
  const std::string_view held(bytes_);
  for (size_t n = std::min(held.size(), lineEnd_.empty() ? 0 : lineEnd_.size() - 1); n > 0; --n)
    if (held.substr(held.size() - n) == std::string_view(lineEnd_).substr(0, n))
      return held.size() - n;
  return held.size();
}

void TLineBuffer::DropOverlongLine() {
  skipping_ = true;
  SkipToLineEnd();
}

}  // namespace tessaro::net
