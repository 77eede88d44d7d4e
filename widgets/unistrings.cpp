/*
 * Implements text loading and the list of strings: byte-order-mark detection and decoding for
 * streams and files, and TUniStringList, a vector of text and object pairs. The list's item edits
 * bracket each change with Changing and Changed, which reach OnChanging and OnChange unless an
 * update is in progress. While sorted_ is set, the list stays in CompareStrings order. Additions
 * go to their binary-search position, and edits that could break the order throw EStringListError.
 * Sorting is an in-place quicksort driven by item indexes.
 */
#include "widgets/unistrings.h"

#include "widgets/unifiles.h"

namespace tessaro {

namespace {

constexpr const char* kSortedListMessage = "Opération non autorisée dans une liste ordonnée";

}  // namespace

TTextEncoding DetectTextEncoding(std::string_view bytes, size_t& position) {
  // A position at or past the end leaves nothing to examine.
  const size_t remaining = position < bytes.size() ? bytes.size() - position : 0;
  // Under two bytes no mark can be present, so the text is taken as ANSI.
  if (remaining < 2) return TTextEncoding::teAnsi;
  const auto b = [&](size_t i) { return static_cast<unsigned char>(bytes[position + i]); };
  if (b(0) == 0xFF && b(1) == 0xFE) {
    position += 2;
    return TTextEncoding::teUtf16LE;
  }
  if (b(0) == 0xFE && b(1) == 0xFF) {
    position += 2;
    return TTextEncoding::teUtf16BE;
  }
  // The UTF-8 mark needs a third byte; position moves only past a recognised mark.
  if (remaining > 2 && b(0) == 0xEF && b(1) == 0xBB && b(2) == 0xBF) {
    position += 3;
    return TTextEncoding::teUtf8;
  }
  return TTextEncoding::teAnsi;
}

WideString DecodeStreamText(std::string_view bytes, TTextEncoding& encoding) {
  size_t position = 0;
  encoding = DetectTextEncoding(bytes, position);
  const std::string_view rest = bytes.substr(position);
  WideString text;
  switch (encoding) {
    case TTextEncoding::teUtf16LE:
    case TTextEncoding::teUtf16BE:
      // Big-endian text is read as little-endian and then has each code unit's bytes swapped.
      text = UTF16LEToWide(rest);
      if (encoding == TTextEncoding::teUtf16BE) SwapWideByteOrder(text);
      break;
    case TTextEncoding::teUtf8: text = UTF8ToWide(rest); break;
    case TTextEncoding::teAnsi: text = StringToWideCP(rest, CP_ACP); break;
  }
  return text;
}

// ---- TUniStrings ---------------------------------------------------------------------------

void TUniStrings::ReadStreamText(std::string_view bytes, bool detect) {
  TUpdateBracket bracket(*this);
  if (!detect) {
    TWideStrings::LoadFromStream(bytes);
    return;
  }
  TTextEncoding encoding = TTextEncoding::teAnsi;
  // The detected encoding serves only the decoding here and is not kept.
  SetTextStr(DecodeStreamText(bytes, encoding));
}

std::string TUniStrings::WriteStreamText(bool mark) const {
  // FF FE is the mark that DetectTextEncoding reads back as UTF-16LE.
  return (mark ? std::string("\xFF\xFE") : std::string()) + TWideStrings::SaveToStream();
}

void TUniStrings::LoadFromFile(const std::filesystem::path& file) {
  const std::string bytes = ReadFileBytes(file);
  size_t position = 0;
  // Only the mark's encoding is recorded; all the bytes, mark included, go to LoadFromStream.
  loadedEncoding_ = DetectTextEncoding(bytes, position);
  LoadFromStream(bytes);
}

// ---- TUniStringList ---------------------------------------------------------------------------

TUniStringList::~TUniStringList() {
  // With the handlers cleared, nothing raised while the list is torn down reaches them.
  OnChange = nullptr;
  OnChanging = nullptr;
}

// ---- change notification --------------------------------------------------------------

void TUniStringList::Changed() {
  // Silent while updating_ is set; SetUpdateState(false) then sends one Changed for the whole
  // update.
  if (!updating_ && OnChange) OnChange(*this);
}

void TUniStringList::Changing() {
  if (!updating_ && OnChanging) OnChanging(*this);
}

void TUniStringList::SetUpdateState(bool updating) {
  if (updating) {
    updating_ = true;
    Changing();
  } else {
    // Cleared before the call, since Changed is silent while updating_ is set.
    updating_ = false;
    Changed();
  }
}

// ---- storage ----------------------------------------------------------------------------

void TUniStringList::CheckIndex(int index, int limit) const {
  // Valid indexes run from 0 to limit-1; insertion passes Count()+1, so index Count() appends.
  if (index < 0 || index >= limit) RaiseListIndexError(index);
}

void TUniStringList::SetCapacity(int capacity) {
  if (capacity < Count()) capacity = Count();  // never drop lines
  capacity_ = capacity;
  // The vector's storage only grows here; Clear is where it is released.
  if (static_cast<size_t>(capacity) > items_.capacity())
    items_.reserve(static_cast<size_t>(capacity));
}

void TUniStringList::Grow() {
  // Growth steps are 4 up to a capacity of 8, 16 up to 64, then a quarter; from 0 the capacity
  // runs 4, 8, 12, 28, 44, 60, 76, 95.
  int delta = 4;
  if (capacity_ > 64)
    delta = capacity_ / 4;
  else if (capacity_ > 8)
    delta = 16;
  SetCapacity(capacity_ + delta);
}

void TUniStringList::InsertItem(int index, const WideString& text, void* object) {
  Changing();
  if (Count() == capacity_) Grow();
  items_.insert(items_.begin() + index, Item{text, object});
  Changed();
}

WideString TUniStringList::Get(int index) const {
  CheckIndex(index, Count());
  return items_[static_cast<size_t>(index)].text;
}

void* TUniStringList::GetObject(int index) const {
  CheckIndex(index, Count());
  return items_[static_cast<size_t>(index)].object;
}

void TUniStringList::Put(int index, const WideString& text) {
  // Replacing a text could put it out of order, so sorted lists refuse it; PutObject may still
  // change objects.
  if (sorted_) throw EStringListError(kSortedListMessage);
  CheckIndex(index, Count());
  Changing();
  items_[static_cast<size_t>(index)].text = text;
  Changed();
}

void TUniStringList::PutObject(int index, void* object) {
  CheckIndex(index, Count());
  Changing();
  items_[static_cast<size_t>(index)].object = object;
  Changed();
}

int TUniStringList::Add(const WideString& text) { return AddObject(text, nullptr); }

int TUniStringList::AddObject(const WideString& text, void* object) {
  int index = Count();
  // An unsorted list appends; a sorted one inserts where Find places the text.
  if (sorted_) {
    if (Find(text, index)) {
      switch (duplicates_) {
        // An existing equal text's index is returned, and nothing is inserted.
        case TDuplicates::dupIgnore: return index;
        case TDuplicates::dupError:
          throw EStringListError("La liste de chaînes n'autorise pas les doublons");
        // Accepted duplicates go before the first equal text, where Find leaves index.
        case TDuplicates::dupAccept: break;
      }
    }
  }
  InsertItem(index, text, object);
  return index;
}

void TUniStringList::Insert(int index, const WideString& text) {
  InsertObject(index, text, nullptr);
}

void TUniStringList::InsertObject(int index, const WideString& text, void* object) {
  // A caller-chosen position would bypass the order, so sorted lists refuse it.
  if (sorted_) throw EStringListError(kSortedListMessage);
  CheckIndex(index, Count() + 1);
  InsertItem(index, text, object);
}

void TUniStringList::Delete(int index) {
  CheckIndex(index, Count());
  Changing();
  items_.erase(items_.begin() + index);
  Changed();
}

void TUniStringList::Clear() {
  if (items_.empty()) return;
  Changing();
  items_.clear();
  // The storage is released too, and capacity_ restarts at 0, so Grow begins again at 4.
  items_.shrink_to_fit();
  capacity_ = 0;
  Changed();
}

void TUniStringList::ExchangeItems(int index1, int index2) {
  // No index check and no notification: the callers check and notify.
  std::swap(items_[static_cast<size_t>(index1)], items_[static_cast<size_t>(index2)]);
}

void TUniStringList::Exchange(int index1, int index2) {
  CheckIndex(index1, Count());
  CheckIndex(index2, Count());
  Changing();
  ExchangeItems(index1, index2);
  Changed();
}

void TUniStringList::Move(int from, int to) {
  // Taken out and put back, a line of a sorted list would be refused on the way back in.
  if (sorted_ && from != to) throw EStringListError(kSortedListMessage);
  TUniStrings::Move(from, to);
}

// ---- searching and sorting --------------------------------------------------------------

int TUniStringList::CompareStrings(const WideString& a, const WideString& b) const {
  // Every comparison of the list follows caseSensitive_.
  return CompareText(a, b, caseSensitive_);
}

// Binary search: index ends at the first item not less than text, which is the insertion point
// when nothing matches.
bool TUniStringList::Find(const WideString& text, int& index) const {
  bool found = false;
  int low = 0;
  int high = Count() - 1;
  while (low <= high) {
    const int probe = (low + high) >> 1;
    const int c = CompareStrings(items_[static_cast<size_t>(probe)].text, text);
    if (c < 0) {
      low = probe + 1;
    } else {
      high = probe - 1;
      if (c == 0) {
        found = true;
        // Unless duplicates are accepted, the first match ends the search with index on it; with
        // dupAccept the search goes on to the first equal item: in ["b","b","b"] index is 1 in the
        // first case and 0 in the second.
        if (duplicates_ != TDuplicates::dupAccept) low = probe;
      }
    }
  }
  index = low;
  return found;
}

int TUniStringList::IndexOf(const WideString& text) const {
  if (sorted_) {
    int index = 0;
    return Find(text, index) ? index : -1;
  }
  // An unsorted list is scanned with the same case rule.
  for (int i = 0; i < Count(); ++i)
    if (CompareStrings(items_[static_cast<size_t>(i)].text, text) == 0) return i;
  return -1;
}

int TUniStringList::IndexOfName(const WideString& name) const {
  const WideString key = name + NameValueSeparator();
  if (sorted_) {
    int index = 0;
    // Find's result is not used: the insertion point of the key is the first line not less than
    // it, the only candidate, and its prefix decides; with separator "=", ["a=1","b=2"] and name
    // "b" give point 1, and "b=2" starts with "b=".
    Find(key, index);
    if (index >= 0 && index < Count()) {
      const WideString& line = items_[static_cast<size_t>(index)].text;
      if (CompareStrings(line.substr(0, key.size()), key) == 0) return index;
    }
    return -1;
  }
  return TUniStrings::IndexOfName(name);
}

void TUniStringList::QuickSort(int left, int right, const CompareFn& compare) {
  int i = 0;
  do {
    i = left;
    int j = right;
    // The pivot is tracked as an index, since items move around it.
    int pivot = (left + right) >> 1;
    do {
      while (compare(*this, i, pivot) < 0) ++i;
      while (compare(*this, j, pivot) > 0) --j;
      if (i <= j) {
        if (i != j) ExchangeItems(i, j);
        // When the pivot item itself is swapped, its index follows it to the other side.
        if (pivot == i)
          pivot = j;
        else if (pivot == j)
          pivot = i;
        ++i;
        --j;
      }
    } while (i <= j);
    // The left part recurses; the right part is taken by the outer loop instead of a second
    // recursion.
    if (left < j) QuickSort(left, j, compare);
    left = i;
  } while (i < right);
}

void TUniStringList::CustomSort(const CompareFn& compare) {
  // A sorted list is left as it is; fewer than two items need no work and raise no notification.
  if (sorted_ || Count() < 2) return;
  Changing();
  QuickSort(0, Count() - 1, compare);
  Changed();
}

void TUniStringList::Sort() {
  CustomSort([](const TUniStringList& list, int a, int b) {
    return list.CompareStrings(list.items_[static_cast<size_t>(a)].text,
                               list.items_[static_cast<size_t>(b)].text);
  });
}

void TUniStringList::SetSorted(bool sorted) {
  if (sorted == sorted_) return;
  // Sorts while sorted_ is still false, since CustomSort does nothing on a sorted list; turning
  // sorting off keeps the current order.
  if (sorted) Sort();
  sorted_ = sorted;
}

void TUniStringList::SetCaseSensitive(bool caseSensitive) {
  if (caseSensitive == caseSensitive_) return;
  caseSensitive_ = caseSensitive;
  if (sorted_) {
    // The order may differ under the new case rule, so sorted_ is dropped for a moment to let Sort
    // run.
    sorted_ = false;
    Sort();
    sorted_ = true;
  }
}

}  // namespace tessaro
