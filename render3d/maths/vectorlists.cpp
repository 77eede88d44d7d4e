// Typed growable lists. Single appends grow the capacity by the growth delta; bulk operations
// size the storage to exactly what they need; only SetCapacity and Clear shrink it.
#include "render3d/maths/vectorlists.h"

#include <cstdlib>
#include <cstring>
#include <limits>
#include <new>
#include <utility>

namespace gl3d {

// --- TBaseList ---

TBaseList::TBaseList(int itemSize) : itemSize_(itemSize) {}

// Clear releases the item block through SetCapacity(0); the scratch item is allocated separately
// by ScratchItem and has to be freed here as well.
TBaseList::~TBaseList() {
  Clear();
  std::free(scratch_);
}

// Returning early when n equals capacity_ lets GrowForAppends call this unconditionally at no
// cost.
void TBaseList::SetCapacity(int n) {
  if (n == capacity_) return;
  // With external memory, the flag is cleared and the pointer is dropped before realloc. realloc
  // then receives null and allocates a fresh block, so the foreign items are not carried over.
  if (options_ & bloExternalMemory) {
    // Foreign storage is neither copied nor freed.
    options_ &= std::uint8_t(~bloExternalMemory);
    data_ = nullptr;
  }
  // A size of zero is handled by free rather than realloc, because what realloc does with size 0
  // is implementation-defined.
  if (n == 0) {
    std::free(data_);
    data_ = nullptr;
  } else {
    void* grown = std::realloc(data_, std::size_t(n) * std::size_t(itemSize_));
    // When realloc fails it leaves the old block valid, so data_ is left as it was and the throw
    // changes nothing.
    if (!grown) throw std::bad_alloc();  // the list keeps its storage and count
    data_ = static_cast<std::byte*>(grown);
  }
  capacity_ = n;
}

// Growth here is to exactly n, not rounded up by growthDelta_. Items beyond the old count are
// zeroed only when bloSetCountResetsMemory is set. Shrinking lowers the count and keeps the
// storage.
void TBaseList::SetCount(int n) {
  if (capacity_ < n) SetCapacity(n);
  if (n > count_ && (options_ & bloSetCountResetsMemory))
    std::memset(ItemPointer(count_), 0, std::size_t(n - count_) * std::size_t(itemSize_));
  count_ = n;
}

// Unlike SetCount, this zeroes the new items whatever the options say. A zero or negative n does
// nothing.
void TBaseList::AddZeroedItems(int n) {
  if (n <= 0) return;
  if (capacity_ < count_ + n) SetCapacity(count_ + n);
  std::memset(ItemPointer(count_), 0, std::size_t(n) * std::size_t(itemSize_));
  count_ += n;
}

void TBaseList::EnsureCapacity(int n) {
  if (capacity_ < n) SetCapacity(n);
}

// The count is set to 0 before the storage is released, so the list never reports items without a
// block behind them.
void TBaseList::Clear() {
  SetCount(0);
  SetCapacity(0);
}

// Slides every item after i down one slot and keeps the capacity. For example, with 5 items,
// Delete(1) moves items 2 to 4, which is 3 items, into slots 1 to 3. i must be below count_.
void TBaseList::Delete(int i) {
  std::memmove(ItemPointer(i), ItemPointer(i + 1),
               std::size_t(count_ - i - 1) * std::size_t(itemSize_));
  --count_;
}

void TBaseList::Exchange(int i, int j) {
  // Four-byte items, such as TIntegerList and TSingleList entries, are swapped through two locals.
  // Larger items go through the scratch buffer.
  if (itemSize_ == 4) {
    std::uint32_t a, b;
    std::memcpy(&a, ItemPointer(i), 4);
    std::memcpy(&b, ItemPointer(j), 4);
    std::memcpy(ItemPointer(i), &b, 4);
    std::memcpy(ItemPointer(j), &a, 4);
    return;
  }
  void* tmp = ScratchItem();
  std::memcpy(tmp, ItemPointer(i), std::size_t(itemSize_));
  std::memcpy(ItemPointer(i), ItemPointer(j), std::size_t(itemSize_));
  std::memcpy(ItemPointer(j), tmp, std::size_t(itemSize_));
}

void TBaseList::Reverse() {
  // Swaps mirrored pairs until they meet. With 5 items it swaps (0,4) and (1,3) and leaves index
  // 2; with 4 items it swaps (0,3) and (1,2).
  for (int i = 0; i < count_ - 1 - i; ++i) Exchange(i, count_ - 1 - i);
}

// The scratch buffer is one item in size, allocated on first use and reused by every later
// Exchange until the destructor frees it.
void* TBaseList::ScratchItem() {
  if (!scratch_) {
    scratch_ = std::malloc(std::size_t(itemSize_));
    if (!scratch_) throw std::bad_alloc();
  }
  return scratch_;
}

// Grows by growthDelta_ only when the list is full, then returns the index of the new slot with
// count_ already raised. The caller must write that slot.
int TBaseList::GrowForAppend() {
  if (count_ == capacity_) SetCapacity(capacity_ + growthDelta_);
  return count_++;
}

// Raises the capacity in steps of growthDelta_ until n more items fit. For example, with count 10,
// capacity 10, delta 16 and n = 3, the capacity becomes 26 and 10 is returned.
int TBaseList::GrowForAppends(int n) {
  const int first = count_;
  int capacity = capacity_;
  while (capacity < count_ + n) capacity += growthDelta_;
  SetCapacity(capacity);
  count_ += n;
  return first;
}

// From any TBaseList, the storage is sized exactly to the source's count and the growth delta is
// copied, but no bytes are copied. AssignTyped performs the memcpy afterwards. Any other source
// goes to TPersistentObject::Assign.
void TBaseList::Assign(const TPersistent* source) {
  if (auto* src = dynamic_cast<const TBaseList*>(source)) {
    SetCapacity(src->count_);
    growthDelta_ = src->growthDelta_;
    count_ = capacity_;
    return;
  }
  TPersistentObject::Assign(source);
}

// Archive layout: the object's own data, then a version 0, the count, the item size, and count ×
// itemSize raw bytes.
void TBaseList::WriteToArchive(TVirtualWriter& writer) const {
  TPersistentObject::WriteToArchive(writer);
  writer.WriteInteger(0);
  writer.WriteInteger(count_);
  writer.WriteInteger(itemSize_);
  if (count_ > 0) writer.Write(data_, std::size_t(count_) * std::size_t(itemSize_));
}

// Everything is validated and read into a temporary before the list is touched, so a bad version,
// a negative count, a size mismatch or a short stream throws and leaves the list unchanged.
TBaseList::TArchivedItems TBaseList::ReadItems(TVirtualReader& reader) {
  const int version = reader.ReadInteger();
  if (version != 0) RaiseArchiveVersionError(version);
  TArchivedItems items;
  items.count = reader.ReadInteger();
  const int itemSize = reader.ReadInteger();
  if (items.count < 0)
    throw EFilerException(std::string(ClassName()) + " : negative item count in archive");
  if (itemSize != itemSize_)
    throw EFilerException(std::string(ClassName()) + " : archived item size " +
                          std::to_string(itemSize) + " does not match " +
                          std::to_string(itemSize_));
  // Computed in 64 bits so that a large archived count cannot overflow int. For example, 100 items
  // of 12 bytes give 1200 bytes.
  const std::int64_t bytes = std::int64_t(items.count) * itemSize_;
  reader.CheckAvailable(bytes);
  items.bytes.resize(std::size_t(bytes));
  if (bytes > 0) reader.Read(items.bytes.data(), std::size_t(bytes));
  return items;
}

// The capacity becomes exactly the archived count, and the bytes are copied whole.
void TBaseList::CommitItems(const TArchivedItems& items) {
  SetCapacity(items.count);
  count_ = items.count;
  if (!items.bytes.empty()) std::memcpy(data_, items.bytes.data(), items.bytes.size());
}

void TBaseList::ReadFromArchive(TVirtualReader& reader) {
  TPersistentObject::ReadFromArchive(reader);
  // Reading and committing are separate steps so that subclasses can check their own trailing data
  // between them.
  CommitItems(ReadItems(reader));
}

// --- TBaseVectorList ---

void TBaseVectorList::WriteToArchive(TVirtualWriter& writer) const {
  // The vector-list layer appends its own version number after the base item block.
  TBaseList::WriteToArchive(writer);
  writer.WriteInteger(0);
}

void TBaseVectorList::ReadFromArchive(TVirtualReader& reader) {
  // TBaseList::ReadFromArchive is bypassed because it would commit before the trailing version is
  // checked. Here a bad trailing version throws while the list is still unchanged.
  TPersistentObject::ReadFromArchive(reader);
  const TArchivedItems items = ReadItems(reader);
  const int version = reader.ReadInteger();
  if (version != 0) RaiseArchiveVersionError(version);
  CommitItems(items);
}

void TBaseVectorList::GetExtents(TAffineVector& min, TAffineVector& max) const {
  // Starting at +inf and -inf means that an empty list reports min > max, and the first item sets
  // both bounds.
  const float inf = std::numeric_limits<float>::infinity();
  min = {inf, inf, inf};
  max = {-inf, -inf, -inf};
  for (int i = 0; i < Count(); ++i) {
    const TAffineVector& v = *ItemAddress(i);
    for (int k = 0; k < 3; ++k) {
      if (v[k] < min[k]) min[k] = v[k];
      if (v[k] > max[k]) max[k] = v[k];
    }
  }
}

TAffineVector TBaseVectorList::Sum() const {
  TAffineVector s{0, 0, 0};
  for (int i = 0; i < Count(); ++i) AffineAddInPlace(s, *ItemAddress(i));
  return s;
}

void TBaseVectorList::NormalizeAll() {
  for (int i = 0; i < Count(); ++i) AffineNormalizeInPlace(*ItemAddress(i));
}

// Returns the largest per-item Manhattan distance, or 0 for an empty list. other must hold at
// least Count() items.
float TBaseVectorList::MaxSpacing(const TBaseVectorList& other) const {
  float result = 0;
  for (int i = 0; i < Count(); ++i) {
    const float d = float(AffineManhattanDistance(*ItemAddress(i), *other.ItemAddress(i)));
    if (d > result) result = d;
  }
  return result;
}

void TBaseVectorList::TranslateAll(const TAffineVector& delta) {
  for (int i = 0; i < Count(); ++i) AffineAddInPlace(*ItemAddress(i), delta);
}

void TBaseVectorList::AddListItems(const TBaseVectorList& other) {
  for (int i = 0; i < Count(); ++i) AffineAddInPlace(*ItemAddress(i), *other.ItemAddress(i));
}

void TBaseVectorList::SubtractListItems(const TBaseVectorList& other) {
  for (int i = 0; i < Count(); ++i) AffineSubtractInPlace(*ItemAddress(i), *other.ItemAddress(i));
}

// The base class does nothing; the typed lists override this.
void TBaseVectorList::Lerp(const TBaseVectorList&, const TBaseVectorList&, float) {}

// Each item becomes item + f × the matching item of list, and list needs at least Count() items.
void TBaseVectorList::Combine(const TBaseVectorList& list, float f) {
  for (int i = 0; i < Count(); ++i)
    AffineAddScaledInPlace(*ItemAddress(i), f, *list.ItemAddress(i));
}

void TBaseVectorList::AngleLerp(const TBaseVectorList& list1, const TBaseVectorList& list2,
                                float t) {
  // For t = 0, or when both inputs are the same list, the result is a copy of list1, and for t = 1
  // a copy of list2, made through Assign without interpolating.
  if (&list1 == &list2 || t == 0) {
    Assign(&list1);
    return;
  }
  if (t == 1) {
    Assign(&list2);
    return;
  }
  // Sized exactly to list1, so list2 must hold at least as many items.
  SetCapacity(list1.Count());
  SetCount(list1.Count());
  for (int i = 0; i < Count(); ++i)
    *ItemAddress(i) = AffineAngleLerp(*list1.ItemAddress(i), *list2.ItemAddress(i), t);
}

// Performs the same item + t × other sum as Combine, computed through AffineAddScaled.
void TBaseVectorList::AngleCombine(const TBaseVectorList& list, float t) {
  for (int i = 0; i < Count(); ++i)
    *ItemAddress(i) = AffineAddScaled(*ItemAddress(i), t, *list.ItemAddress(i));
}

// --- typed lists ---

namespace {
// The typed assignment: nothing assigned clears; the same class copies the items.
template <typename List>
void AssignTyped(List& self, const TPersistent* source) {
  // A null source empties the list and frees its storage.
  if (!source) {
    self.Clear();
    return;
  }
  // The base Assign sets the count and capacity. Bytes are copied only when the source has this
  // exact typed class, so other lists leave the items uninitialised.
  self.TBaseList::Assign(source);
  if (auto* src = dynamic_cast<const List*>(source); src && src->Count() > 0)
    std::memcpy(self.Data(), src->Data(), std::size_t(src->Count()) * std::size_t(src->ItemSize()));
}
}  // namespace

void TAffineVectorList::Assign(const TPersistent* source) { AssignTyped(*this, source); }
void TVectorList::Assign(const TPersistent* source) { AssignTyped(*this, source); }
void TQuaternionList::Assign(const TPersistent* source) { AssignTyped(*this, source); }
void TTexPointList::Assign(const TPersistent* source) { AssignTyped(*this, source); }
void TIntegerList::Assign(const TPersistent* source) { AssignTyped(*this, source); }
void TSingleList::Assign(const TPersistent* source) { AssignTyped(*this, source); }
void TByteList::Assign(const TPersistent* source) { AssignTyped(*this, source); }

int TAffineVectorList::Add(const TAffineVector& v) {
  const int i = GrowForAppend();
  List()[i] = v;
  return i;
}

void TAffineVectorList::AddThree(const TAffineVector& a, const TAffineVector& b,
                                 const TAffineVector& c) {
  const int i = GrowForAppends(3);
  List()[i] = a;
  List()[i + 1] = b;
  List()[i + 2] = c;
}

// Appends (x, y, 0). GrowForAppends(1) rounds the capacity up by the growth delta exactly as
// GrowForAppend does.
int TAffineVectorList::AddXY(float x, float y) {
  const int i = GrowForAppends(1);
  List()[i] = {x, y, 0};
  return i;
}

int TAffineVectorList::AddXYZ(float x, float y, float z) {
  const int i = GrowForAppends(1);
  List()[i] = {x, y, z};
  return i;
}

// A bulk append, so the storage is sized to exactly first + n with no growth-delta slack.
void TAffineVectorList::AddList(const TAffineVectorList* src) {
  if (!src || src->Count() == 0) return;
  const int first = Count(), n = src->Count();
  EnsureCapacity(first + n);
  SetCount(first + n);
  std::memcpy(List() + first, src->List(), std::size_t(n) * sizeof(TAffineVector));
}

// Uses bit-pattern equality and returns the first match, or -1 when there is none.
int TAffineVectorList::IndexOf(const TAffineVector& v) const {
  for (int i = 0; i < Count(); ++i)
    if (AffineEqual(List()[i], v)) return i;
  return -1;
}

// Deduplicating append that returns the existing index when one is found; each call scans the
// whole list.
int TAffineVectorList::FindOrAdd(const TAffineVector& v) {
  const int i = IndexOf(v);
  return i >= 0 ? i : Add(v);
}

// Source and destination are the same array, so the translation is done in place.
void TAffineVectorList::TranslateAll(const TAffineVector& delta) {
  AffineArrayTranslate(List(), delta, List(), Count());
}

void TAffineVectorList::NormalizeAll() { AffineArrayNormalizeInPlace(List(), Count()); }

// Does nothing unless both inputs are TAffineVectorList. list2 must have at least list1's count.
void TAffineVectorList::Lerp(const TBaseVectorList& list1, const TBaseVectorList& list2, float t) {
  auto* a = dynamic_cast<const TAffineVectorList*>(&list1);
  auto* b = dynamic_cast<const TAffineVectorList*>(&list2);
  if (!a || !b) return;
  SetCapacity(a->Count());
  SetCount(a->Count());
  AffineArrayLerp(a->List(), b->List(), t, Count(), List());
}

// Relies on the 12-byte packing to scale all Count() × 3 floats in one pass. A factor of 1, or an
// empty list, returns without touching memory.
void TAffineVectorList::ScaleAll(float factor) {
  if (Count() == 0 || factor == 1) return;
  ScaleSingleArray(&List()[0].x, Count() * 3, factor);
}

void TAffineVectorList::ScaleComponents(const TAffineVector& s) {
  for (int i = 0; i < Count(); ++i) AffineScaleComponentsInPlace(List()[i], s);
}

int TVectorList::Add(const THomogVector& v) {
  const int i = GrowForAppend();
  List()[i] = v;
  return i;
}

// The affine vector gets the given w before the append, so w = 1 stores a point and w = 0 a
// direction.
int TVectorList::AddAffineW(const TAffineVector& v, float w) { return Add(HomogFromAffineW(v, w)); }

void TVectorList::Lerp(const TBaseVectorList& list1, const TBaseVectorList& list2, float t) {
  auto* a = dynamic_cast<const TVectorList*>(&list1);
  auto* b = dynamic_cast<const TVectorList*>(&list2);
  if (!a || !b) return;
  SetCapacity(a->Count());
  SetCount(a->Count());
  HomogArrayLerp(a->List(), b->List(), t, Count(), List());
}

int TQuaternionList::Add(const TQuaternion& q) {
  const int i = GrowForAppend();
  List()[i] = q;
  return i;
}

void TQuaternionList::Lerp(const TBaseVectorList& list1, const TBaseVectorList& list2, float t) {
  auto* a = dynamic_cast<const TQuaternionList*>(&list1);
  auto* b = dynamic_cast<const TQuaternionList*>(&list2);
  if (!a || !b) return;
  SetCapacity(a->Count());
  SetCount(a->Count());
  // Quaternions are interpolated with QuaternionSlerp rather than component-wise.
  for (int i = 0; i < Count(); ++i) QuaternionSlerp(a->List()[i], b->List()[i], List()[i], t);
}

void TQuaternionList::Combine(const TBaseVectorList& list, float f) {
  auto* q = dynamic_cast<const TQuaternionList*>(&list);
  // A list of another type falls back to the plain vector Combine.
  if (!q) {
    TBaseVectorList::Combine(list, f);
    return;
  }
  for (int i = 0; i < Count(); ++i) QuaternionCombineWeighted(List()[i], q->List()[i], f);
}

int TTexPointList::Add(const TTexPoint& p) {
  const int i = GrowForAppend();
  List()[i] = p;
  return i;
}

int TIntegerList::Add(std::int32_t value) {
  const int i = GrowForAppend();
  List()[i] = value;
  return i;
}

void TIntegerList::AddPair(std::int32_t a, std::int32_t b) {
  const int i = GrowForAppends(2);
  List()[i] = a;
  List()[i + 1] = b;
}

void TIntegerList::AddTriple(std::int32_t a, std::int32_t b, std::int32_t c) {
  const int i = GrowForAppends(3);
  List()[i] = a;
  List()[i + 1] = b;
  List()[i + 2] = c;
}

int TSingleList::Add(float value) {
  const int i = GrowForAppend();
  List()[i] = value;
  return i;
}

int TByteList::Add(std::uint8_t value) {
  const int i = GrowForAppend();
  List()[i] = value;
  return i;
}

// Weights q by slerping from the identity toward it by f, then composes the item with that partial
// rotation. item is only overwritten at the end, so QuaternionProduct never writes into its own
// input.
void QuaternionCombineWeighted(TQuaternion& item, const TQuaternion& q, float f) {
  TQuaternion weighted, result;
  QuaternionSlerp(IdentityQuaternion, q, weighted, f);
  QuaternionProduct(item, weighted, result);
  item = result;
}

// --- sorting ---

void SortSinglesWithObjects(int lo, int hi, TSingleList& values, TPersistentObjectList& objects) {
  // The pointer stays valid throughout, because Exchange swaps in place and never reallocates.
  const float* v = values.List();
  auto exchange = [&](int i, int j) {
    values.Exchange(i, j);
    objects.Exchange(i, j);
  };
  // Ranges of zero or one element return at once. Two elements are compared directly: [3, 1] is
  // swapped to [1, 3].
  if (hi - lo < 1) return;
  if (hi - lo == 1) {
    if (!(v[hi] >= v[lo])) exchange(lo, hi);
    return;
  }
  while (lo < hi) {
    // The pivot is copied by value so that it stays fixed while the swaps move the element it came
    // from.
    const float pivot = v[(lo + hi) / 2];
    int i = lo, j = hi;
    do {
      while (!(v[i] >= pivot)) ++i;
      while (v[j] > pivot) --j;
      if (j >= i) {
        exchange(i, j);
        ++i;
        --j;
      }
    } while (!(j < i));
    // Recurses into the left part and loops on the right part by moving lo.
    if (lo < j) SortSinglesWithObjects(lo, j, values, objects);
    lo = i;
  }
}

void SortIntegersWithObjects(int lo, int hi, TBaseList& values, TPersistentObjectList& objects) {
  auto at = [&](int i) {
    std::int32_t x;
    // Reads the raw bytes with memcpy, so values must hold 4-byte integers.
    std::memcpy(&x, values.Data() + std::size_t(i) * 4, 4);
    return x;
  };
  auto exchange = [&](int i, int j) {
    values.Exchange(i, j);
    objects.Exchange(i, j);
  };
  // This branch handles three or more elements; two elements are handled by the single comparison
  // below.
  if (lo + 1 < hi) {
    while (lo < hi) {
      const std::int32_t pivot = at((lo + hi) / 2);
      int i = lo, j = hi;
      do {
        while (at(i) < pivot) ++i;
        while (at(j) > pivot) --j;
        if (i <= j) {
          exchange(i, j);
          ++i;
          --j;
        }
      } while (i <= j);
      if (lo < j) SortIntegersWithObjects(lo, j, values, objects);
      lo = i;
    }
  } else if (hi == lo + 1) {
    if (at(hi) < at(lo)) exchange(lo, hi);
  }
}

namespace {
// A factory that returns a new default-constructed list, used with RegisterClass.
template <typename T>
TPersistent* Make() {
  return new T;
}
// Registers four list classes by name during static initialisation of this file. TQuaternionList,
// TIntegerList and TByteList are not registered here.
struct TRegisterLists {
  TRegisterLists() {
    RegisterClass("TAffineVectorList", &Make<TAffineVectorList>);
    RegisterClass("TVectorList", &Make<TVectorList>);
    RegisterClass("TTexPointList", &Make<TTexPointList>);
    RegisterClass("TSingleList", &Make<TSingleList>);
  }
} registerLists;
}  // namespace

}  // namespace gl3d
