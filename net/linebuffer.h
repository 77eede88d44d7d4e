#pragma once
// The byte store behind a socket's line mode: received bytes wait here until their line
// end arrives, and a line is then read from the front.
//
// An overlong line (more bytes than the line limit held without a line end) is dropped
// whole: what is held goes, and so does everything that follows up to and including the
// next line end, so that the tail of the overlong line never reaches the reader as a line
// of its own.

#include <cstddef>
#include <cstdint>
#include <string>

namespace tessaro::net {

class TLineBuffer {
 public:
  void SetLineEnd(std::string lineEnd) {
    lineEnd_ = std::move(lineEnd);
    searchFrom_ = 0;
  }
  const std::string& LineEnd() const { return lineEnd_; }

  // Stores received bytes; while the rest of a dropped line is being skipped, the bytes
  // up to and including the next line end are dropped instead.
  void Append(const char* data, size_t length);
  // Length of the first complete line, its line end included; 0 when none is complete.
  size_t FindLine();

  size_t Held() const { return bytes_.size(); }
  const char* Data() const { return bytes_.data(); }
  // Moves up to max bytes from the front into out; returns how many.
  size_t Take(char* out, size_t max);
  // Removes bytes from the front, or the last byte held (line editing).
  void DropFront(size_t count);
  void DropLast();
  // Forgets everything, the skipping of a dropped line included.
  void Clear();
  // Bytes held before a possible start of a line end at the very end (bytes that the next
  // receive may complete into a line end): what the current line holds so far for sure.
  size_t HeldBeforePartialLineEnd() const;
  // Drops what is held as an overlong line, and the rest of that line when it comes. A
  // possible start of its line end is kept, so that a line end cut in two still ends it.
  void DropOverlongLine();
  bool SkippingRestOfLine() const { return skipping_; }
  // Bytes dropped so far as parts of overlong lines.
  uint64_t DroppedBytes() const { return dropped_; }

 private:
  void SkipToLineEnd();

  std::string bytes_;
  std::string lineEnd_ = "\r\n";
  size_t searchFrom_ = 0;  // bytes before it hold no line end start
  bool skipping_ = false;
  uint64_t dropped_ = 0;
};

}  // namespace tessaro::net
