// Root classes, the class registry and the byte streams of the 3D code.
#include "render3d/persistence/classes.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <map>
#include <mutex>

namespace gl3d {

namespace {
// The message is "Cannot assign a nil to a TGLMesh" for a null source.
[[noreturn]] void AssignError(const TPersistent* source, const TPersistent* dest) {
  throw EConvertError(std::string("Cannot assign a ") + (source ? source->ClassName() : "nil") +
                      " to a " + dest->ClassName());
}
}  // namespace

// A subclass's override handles the sources it knows and falls back here for the rest. The
// source's AssignTo then gets a second chance, and an unknown pair ends in EConvertError.
void TPersistent::Assign(const TPersistent* source) {
  if (!source) AssignError(nullptr, this);
  source->AssignTo(this);
}

void TPersistent::AssignTo(TPersistent* dest) const { AssignError(this, dest); }

namespace {
// The registry is written at start-up by the units' static registrations and read later.
std::map<std::string, TClassFactory, std::less<>>& Registry() {
  // A function-local static is built on first use, so registrations from other units' static
  // objects never meet an unbuilt map.
  static std::map<std::string, TClassFactory, std::less<>> registry;
  return registry;
}
std::mutex& RegistryLock() {
  static std::mutex lock;
  return lock;
}
}  // namespace

void RegisterClass(const std::string& name, TClassFactory factory) {
  std::lock_guard guard(RegistryLock());
  // Registering a name again replaces the earlier factory.
  Registry()[name] = factory;
}

TClassFactory GetClass(std::string_view name) {
  std::lock_guard guard(RegistryLock());
  // std::less<> lets the string_view key be looked up without building a std::string.
  auto it = Registry().find(name);
  return it == Registry().end() ? nullptr : it->second;
}

TClassFactory FindClass(std::string_view name) {
  if (TClassFactory f = GetClass(name)) return f;
  throw EClassNotFound("Class " + std::string(name) + " not found");
}

// --- components and collections ---

TComponent::TComponent(TComponent* owner) : owner_(owner) {
  // components_ keeps creation order, which lets the destructor free the last created first.
  if (owner_) owner_->components_.push_back(this);
}

TComponent::~TComponent() {
  // Owned components go first, last created first; each unlinks itself from this list.
  while (!components_.empty()) delete components_.back();
  // Linked components forget this one; each link is cut before the call, so a component
  // that unlinks itself in its handler finds nothing left to do.
  while (!freeNotifies_.empty()) {
    TComponent* other = freeNotifies_.back();
    freeNotifies_.pop_back();
    auto& theirs = other->freeNotifies_;
    theirs.erase(std::remove(theirs.begin(), theirs.end(), this), theirs.end());
    other->Notification(this, opRemove);
  }
  // Leaving the owner's list is what lets the owner's delete loop advance; otherwise it would
  // delete the same pointer again.
  if (owner_) {
    auto& siblings = owner_->components_;
    siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
  }
}

void TComponent::RemoveComponent(TComponent* component) {
  // Only a component this one owns is released. It is not deleted, and its deletion is left to the
  // caller.
  if (!component || component->owner_ != this) return;
  components_.erase(std::remove(components_.begin(), components_.end(), component),
                    components_.end());
  component->owner_ = nullptr;
}

// Duplicates are skipped on both sides, so linking twice still needs only one
// RemoveFreeNotification.
void TComponent::FreeNotification(TComponent* component) {
  if (!component || component == this) return;
  if (std::find(freeNotifies_.begin(), freeNotifies_.end(), component) == freeNotifies_.end())
    freeNotifies_.push_back(component);
  auto& theirs = component->freeNotifies_;
  if (std::find(theirs.begin(), theirs.end(), this) == theirs.end()) theirs.push_back(this);
}

// Both directions are cut, and this does nothing when the two were not linked.
void TComponent::RemoveFreeNotification(TComponent* component) {
  if (!component) return;
  freeNotifies_.erase(std::remove(freeNotifies_.begin(), freeNotifies_.end(), component),
                      freeNotifies_.end());
  auto& theirs = component->freeNotifies_;
  theirs.erase(std::remove(theirs.begin(), theirs.end(), this), theirs.end());
}

TPersistent* TCollectionItem::GetOwner() const { return collection_; }

int TCollectionItem::Index() const { return collection_ ? collection_->IndexOf(this) : -1; }

void TCollectionItem::Changed() {
  // Inside an open bracket the item's change is not reported. Only EndUpdate's Update(nullptr)
  // tells the collection.
  if (collection_ && collection_->updateCount_ == 0) collection_->Update(this);
}

TCollectionItem* TCollection::Add() {
  items_.push_back(factory_(this));
  TCollectionItem* item = items_.back().get();
  Changed();
  return item;
}

// i must be a valid index, as the erase checks nothing.
void TCollection::Delete(int i) {
  items_.erase(items_.begin() + i);
  Changed();
}

void TCollection::Clear() {
  // Clearing an empty collection reports no change.
  if (items_.empty()) return;
  items_.clear();
  Changed();
}

void TCollection::AssignItems(const TCollection& other) {
  // Without the guard, Clear would destroy the very items about to be copied. The bracket turns
  // one Update per Add into a single Update(nullptr).
  if (&other == this) return;
  BeginUpdate();
  Clear();
  for (const auto& item : other.items_) Add()->Assign(item.get());
  EndUpdate();
}

void TCollection::EndUpdate() {
  // With two BeginUpdate calls, the first EndUpdate leaves 1 and reports nothing. An extra
  // EndUpdate at zero still reports a change.
  if (updateCount_ > 0) --updateCount_;
  Changed();
}

void TCollection::Changed() {
  if (updateCount_ == 0) Update(nullptr);
}

int TCollection::IndexOf(const TCollectionItem* item) const {
  for (size_t i = 0; i < items_.size(); ++i)
    if (items_[i].get() == item) return int(i);
  return -1;
}

// --- streams ---

std::int64_t TStream::Size() {
  // For a 100-byte stream at position 10, the stream seeks to the end, returns 100 and is left
  // back at 10.
  const std::int64_t here = Position();
  const std::int64_t end = Seek(0, TSeekOrigin::soEnd);
  SetPosition(here);
  return end;
}

void TStream::ReadBuffer(void* buffer, std::size_t count) {
  // A zero count returns without calling Read.
  if (count && Read(buffer, count) != count) throw EStreamError("Stream read error");
}

void TStream::WriteBuffer(const void* buffer, std::size_t count) {
  if (count && Write(buffer, count) != count) throw EStreamError("Stream write error");
}

std::size_t TMemoryStream::Read(void* buffer, std::size_t count) {
  // At or past the end nothing is read. With 10 bytes and pos_ 8, asking for 5 gives 2.
  if (pos_ >= data_.size()) return 0;
  const std::size_t n = std::min(count, data_.size() - pos_);
  std::memcpy(buffer, data_.data() + pos_, n);
  pos_ += n;
  return n;
}

std::size_t TMemoryStream::Write(const void* buffer, std::size_t count) {
  // Writing past the end grows the data, and any gap is filled with zero bytes: after seeking to
  // 20 in 10 bytes, a 4-byte write makes 24 bytes with bytes 10 to 19 zero.
  if (pos_ + count > data_.size()) data_.resize(pos_ + count);
  std::memcpy(data_.data() + pos_, buffer, count);
  pos_ += count;
  return count;
}

std::int64_t TMemoryStream::Seek(std::int64_t offset, TSeekOrigin origin) {
  std::int64_t base = origin == TSeekOrigin::soBeginning ? 0
                      : origin == TSeekOrigin::soCurrent ? std::int64_t(pos_)
                                                         : std::int64_t(data_.size());
  const std::int64_t p = base + offset;
  // A negative target clamps to 0, and a target beyond the end is kept, so the next write extends
  // the data.
  pos_ = p < 0 ? 0 : std::size_t(p);
  return std::int64_t(pos_);
}

TFileStream::TFileStream(const std::string& fileName, bool create) {
  // "w+b" creates or truncates the file and allows reading as well as writing, while "rb" only
  // reads.
  file_ = std::fopen(fileName.c_str(), create ? "w+b" : "rb");
  if (!file_)
    throw EStreamError((create ? "Cannot create file \"" : "Cannot open file \"") + fileName +
                       "\". " + std::strerror(errno));
}

TFileStream::~TFileStream() {
  if (file_) std::fclose(file_);
}

std::size_t TFileStream::Read(void* buffer, std::size_t count) {
  return std::fread(buffer, 1, count, file_);
}

std::size_t TFileStream::Write(const void* buffer, std::size_t count) {
  return std::fwrite(buffer, 1, count, file_);
}

std::int64_t TFileStream::Seek(std::int64_t offset, TSeekOrigin origin) {
  const int whence = origin == TSeekOrigin::soBeginning ? SEEK_SET
                     : origin == TSeekOrigin::soCurrent ? SEEK_CUR
                                                        : SEEK_END;
  std::fseek(file_, long(offset), whence);
  // The position is read back with ftell after the seek.
  return std::int64_t(std::ftell(file_));
}

}  // namespace gl3d
