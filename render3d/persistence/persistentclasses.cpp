// Tagged binary archives, persistent objects and the persistent object list.
#include "render3d/persistence/persistentclasses.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>

#include "render3d/persistence/applicationfileio.h"

namespace gl3d {

namespace {

// 80-bit extended encoding of a double (sign, 15-bit biased exponent, 64-bit mantissa with
// an explicit integer bit), little-endian.
void EncodeExtended(double value, std::uint8_t out[10]) {
  std::uint64_t mant = 0;
  std::uint16_t se = std::signbit(value) ? 0x8000 : 0;
  // NaN and infinity share the all-ones exponent and differ only in the mantissa, which
  // DecodeExtended tells apart while ignoring the top (integer) bit.
  if (std::isnan(value)) {
    se |= 0x7FFF;
    mant = 0xC000000000000000ULL;
  } else if (std::isinf(value)) {
    se |= 0x7FFF;
    mant = 0x8000000000000000ULL;
  } else if (value != 0) {
    int e = 0;
    // Worked example: 1.0 gives m = 0.5 and e = 1, so the mantissa is 0.5 * 2^64 =
    // 0x8000000000000000 (integer bit set) and the exponent field is 1 - 1 + 16383 = 0x3FFF.
    const double m = std::frexp(std::fabs(value), &e);  // |value| = m * 2^e, m in [0.5, 1)
    mant = std::uint64_t(std::ldexp(m, 64));
    se |= std::uint16_t(e - 1 + 16383);
  }
  // The eight mantissa bytes come first, least significant first, then the sign/exponent word, for
  // ten bytes in all.
  for (int i = 0; i < 8; ++i) out[i] = std::uint8_t(mant >> (8 * i));
  out[8] = std::uint8_t(se);
  out[9] = std::uint8_t(se >> 8);
}

double DecodeExtended(const std::uint8_t in[10]) {
  std::uint64_t mant = 0;
  for (int i = 0; i < 8; ++i) mant |= std::uint64_t(in[i]) << (8 * i);
  const std::uint16_t se = std::uint16_t(in[8] | (in[9] << 8));
  const bool negative = se & 0x8000;
  const int exp = se & 0x7FFF;
  double v;
  if (exp == 0x7FFF) {
    // Shifting out the integer bit means a mantissa of exactly 0x8000000000000000 reads back as
    // infinity, and any other mantissa with this exponent reads back as NaN.
    v = (mant << 1) == 0 ? std::numeric_limits<double>::infinity()
                         : std::numeric_limits<double>::quiet_NaN();
  } else if (mant == 0) {
    v = 0;
  } else {
    // The mantissa is an integer with the binary point after its top bit, hence the extra -63:
    // 0x8000000000000000 with exponent 0x3FFF gives 2^63 * 2^-63 = 1. An exponent field of 0 is
    // treated as 1.
    v = std::ldexp(double(mant), (exp == 0 ? 1 : exp) - 16383 - 63);
  }
  return negative ? -v : v;
}

void AppendUtf8(std::string& out, char32_t c) {
  // Takes one to four bytes by range: U+00E9 becomes C3 A9, and U+1F600 becomes F0 9F 98 80.
  if (c < 0x80) {
    out += char(c);
  } else if (c < 0x800) {
    out += char(0xC0 | (c >> 6));
    out += char(0x80 | (c & 0x3F));
  } else if (c < 0x10000) {
    out += char(0xE0 | (c >> 12));
    out += char(0x80 | ((c >> 6) & 0x3F));
    out += char(0x80 | (c & 0x3F));
  } else {
    out += char(0xF0 | (c >> 18));
    out += char(0x80 | ((c >> 12) & 0x3F));
    out += char(0x80 | ((c >> 6) & 0x3F));
    out += char(0x80 | (c & 0x3F));
  }
}

// Our 8-bit strings are UTF-8, the system's code page on Linux; unpaired surrogates become U+FFFD.
std::string WideToAnsi(const std::u16string& wide) {
  std::string out;
  for (size_t i = 0; i < wide.size(); ++i) {
    char32_t c = wide[i];
    // A high surrogate followed by a low one becomes one code point, and both units are consumed:
    // 0xD83D 0xDE00 gives 0x10000 + (0x3D << 10) + 0x200 = 0x1F600.
    if (c >= 0xD800 && c <= 0xDBFF && i + 1 < wide.size() && wide[i + 1] >= 0xDC00 &&
        wide[i + 1] <= 0xDFFF) {
      c = 0x10000 + ((c - 0xD800) << 10) + (wide[i + 1] - 0xDC00);
      ++i;
    } else if (c >= 0xD800 && c <= 0xDFFF) {
      c = 0xFFFD;
    }
    AppendUtf8(out, c);
  }
  return out;
}

// Frees an object made by a failed read, and what the object lists inside it hold (a list
// does not own its items, but nobody else holds these).
void FreeCreated(TObject* item) {
  if (auto* list = dynamic_cast<TPersistentObjectList*>(item)) {
    // Nested lists are freed depth first, last item first, because deleting a list by itself only
    // drops its pointers through Clear.
    for (int i = list->Count() - 1; i >= 0; --i) FreeCreated(list->GetItem(i));
    list->Clear();
  }
  delete item;
}

// The objects of an object list being read, in a table of their own; freed unless taken.
struct TPendingItems {
  std::vector<TObject*> items;
  ~TPendingItems() {
    // Runs while an exception unwinds out of ReadFromArchive and frees in reverse order of
    // creation; a successful read empties items first, so nothing the list has taken is freed.
    for (auto it = items.rbegin(); it != items.rend(); ++it) FreeCreated(*it);
  }
};

}  // namespace

std::u16string UTF8BytesToWide(const std::string& bytes) {
  static const std::uint32_t kOffsets[6] = {0, 0x3080, 0xE2080, 0x3C82080, 0xFA082080, 0x82082080};
  std::u16string out;
  out.reserve(bytes.size());
  size_t i = 0;
  while (i < bytes.size()) {
    const std::uint8_t lead = std::uint8_t(bytes[i]);
    // The lead byte alone decides how many continuation bytes follow: 0xC0-0xDF one, 0xE0-0xEF
    // two, 0xF0-0xF7 three, and so on up to five; any byte below 0xC0 is taken as a sequence of
    // one.
    const int trailing = lead < 0xC0   ? 0
                         : lead < 0xE0 ? 1
                         : lead < 0xF0 ? 2
                         : lead < 0xF8 ? 3
                         : lead < 0xFC ? 4
                                       : 5;
    // The test uses the index of the sequence's last byte, so i + trailing must still be a valid
    // index; after the single U+FFFD, the bytes that are left are dropped.
    if (i + size_t(trailing) >= bytes.size()) {  // the sequence runs past the end
      out += char16_t(0xFFFD);
      break;
    }
    std::uint32_t v = 0;
    // Each byte is added and the sum shifted before the next byte; subtracting kOffsets for this
    // length leaves the code point. Example: C3 A9 gives (0xC3 << 6) + 0xA9 = 0x3169, minus 0x3080
    // = 0xE9.
    for (int k = 0; k < trailing; ++k) v = (v + std::uint8_t(bytes[i + size_t(k)])) << 6;
    v += std::uint8_t(bytes[i + size_t(trailing)]);
    v -= kOffsets[trailing];
    i += size_t(trailing) + 1;
    if (v <= 0xFFFF) {
      out += char16_t(v);
    } else if (v <= 0x10FFFF) {
      // A value above U+FFFF is split into a surrogate pair: U+1F600 becomes 0xD83D 0xDE00.
      v -= 0x10000;
      out += char16_t(0xD800 + (v >> 10));
      out += char16_t(0xDC00 + (v & 0x3FF));
    } else {
      out += char16_t(0xFFFD);
    }
  }
  return out;
}

// --- reader and writer ---

std::int64_t TVirtualReader::Remaining() {
  // The stream size is fetched on the first call and cached for the reader's life, so later checks
  // only query the position.
  if (end_ < 0) end_ = stream_.Size();
  return end_ - stream_.Position();
}

void TVirtualReader::CheckAvailable(std::int64_t count) {
  // A negative count is rejected the same way as a count larger than what is left.
  if (count < 0 || count > Remaining())
    throw EFilerException("Archive ends before its data (truncated or corrupted)");
}

void TVirtualReader::EnterNested() {
  // ReadFromArchive of an object list pairs this call with LeaveNested through a guard, so depth_
  // is restored even when reading fails.
  if (depth_ >= MaxNesting) throw EFilerException("Archive nests object lists too deeply");
  ++depth_;
}

void TBinaryReader::ReadTypeError() {
  throw EReadError(std::string(ClassName()) + ", read type error");
}

void TBinaryReader::Read(void* buffer, std::size_t count) {
  CheckAvailable(std::int64_t(count));
  // Every read is checked against the bytes left first, so a truncated archive raises
  // EFilerException instead of a short read from the stream.
  Stream().ReadBuffer(buffer, count);
}

std::uint8_t TBinaryReader::ReadTag() {
  std::uint8_t tag;
  Read(&tag, 1);
  return tag;
}

std::uint8_t TBinaryReader::NextValue() {
  const std::uint8_t tag = ReadTag();
  // Steps back over the tag just read, so the next Read call sees it again; at the end of the
  // stream ReadTag raises instead, so peeking past the last value fails.
  Stream().Seek(-1, TSeekOrigin::soCurrent);
  return tag;
}

int TBinaryReader::ReadInteger() {
  switch (ReadTag()) {
    // The 8- and 16-bit forms are sign-extended by their casts: FE FF under vaInt16 reads as -2.
    case vaInt8: {
      std::int8_t v;
      Read(&v, 1);
      return v;
    }
    case vaInt16: {
      std::uint8_t b[2];
      Read(b, 2);
      return std::int16_t(b[0] | (b[1] << 8));
    }
    case vaInt32: {
      std::uint8_t b[4];
      Read(b, 4);
      return std::int32_t(std::uint32_t(b[0]) | (std::uint32_t(b[1]) << 8) |
                          (std::uint32_t(b[2]) << 16) | (std::uint32_t(b[3]) << 24));
    }
    default: ReadTypeError();
  }
}

bool TBinaryReader::ReadBoolean() {
  switch (ReadTag()) {
    case vaFalse: return false;
    case vaTrue: return true;
    default: ReadTypeError();
  }
}

std::string TBinaryReader::ReadString() {
  // The 4-byte length is unsigned, so it is widened to 64 bits and can reach 4 GiB; readBytes
  // checks it before anything is allocated.
  auto readLength32 = [this] {
    std::uint8_t b[4];
    Read(b, 4);
    return std::int64_t(std::uint32_t(b[0]) | (std::uint32_t(b[1]) << 8) |
                        (std::uint32_t(b[2]) << 16) | (std::uint32_t(b[3]) << 24));
  };
  auto readBytes = [this](std::int64_t n) {
    // Checked before the string is allocated, so a huge length in a short archive raises instead
    // of allocating.
    CheckAvailable(n);
    std::string s(size_t(n), '\0');
    Read(s.data(), size_t(n));
    return s;
  };
  switch (ReadTag()) {
    case vaString: {
      std::uint8_t n;
      Read(&n, 1);
      return readBytes(n);
    }
    case vaLString: return readBytes(readLength32());
    // UTF-8 text passes through UTF-16 and back to 8-bit UTF-8; sequences cut short, values above
    // U+10FFFF and unpaired surrogates come out as U+FFFD.
    case vaUTF8String: return WideToAnsi(UTF8BytesToWide(readBytes(readLength32())));
    case vaWString: {
      const std::int64_t units = readLength32();
      // units comes from a 32-bit length, so units * 2 fits the 64-bit count that readBytes
      // checks; each byte pair is one little-endian code unit.
      const std::string raw = readBytes(units * 2);
      std::u16string wide(size_t(units), u'\0');
      for (size_t i = 0; i < wide.size(); ++i)
        wide[i] = char16_t(std::uint8_t(raw[2 * i]) | (std::uint8_t(raw[2 * i + 1]) << 8));
      return WideToAnsi(wide);
    }
    default: ReadTypeError();
  }
}

double TBinaryReader::ReadFloat() {
  if (ReadTag() != vaExtended) ReadTypeError();
  std::uint8_t b[10];
  Read(b, 10);
  return DecodeExtended(b);
}

void TBinaryReader::ReadListBegin() {
  if (ReadTag() != vaList) ReadTypeError();
}

void TBinaryReader::ReadListEnd() {
  if (ReadTag() != vaNull) ReadTypeError();
}

bool TBinaryReader::EndOfList() { return NextValue() == vaNull; }

void TBinaryWriter::Write(const void* buffer, std::size_t count) {
  Stream().WriteBuffer(buffer, count);
}

void TBinaryWriter::WriteInteger(int value) {
  std::uint8_t b[5];
  size_t n;
  // The narrowest form that holds the value is chosen: -1 writes 02 FF, 200 writes 03 C8 00, and
  // 70000 writes 04 70 11 01 00.
  if (value >= -128 && value <= 127) {
    b[0] = vaInt8;
    n = 1;
  } else if (value >= -32768 && value <= 32767) {
    b[0] = vaInt16;
    n = 2;
  } else {
    b[0] = vaInt32;
    n = 4;
  }
  const std::uint32_t u = std::uint32_t(value);
  for (size_t i = 0; i < n; ++i) b[1 + i] = std::uint8_t(u >> (8 * i));
  Write(b, n + 1);
}

void TBinaryWriter::WriteBoolean(bool value) {
  const std::uint8_t tag = value ? vaTrue : vaFalse;
  Write(&tag, 1);
}

void TBinaryWriter::WriteString(const std::string& value) {
  // Only the two 8-bit string forms are written; the UTF-16 and UTF-8 tags occur only on the
  // reading side. A string longer than 255 bytes gets a 4-byte length.
  if (value.size() <= 255) {
    const std::uint8_t head[2] = {vaString, std::uint8_t(value.size())};
    Write(head, 2);
  } else {
    const std::uint32_t n = std::uint32_t(value.size());
    const std::uint8_t head[5] = {vaLString, std::uint8_t(n), std::uint8_t(n >> 8),
                                  std::uint8_t(n >> 16), std::uint8_t(n >> 24)};
    Write(head, 5);
  }
  Write(value.data(), value.size());
}

void TBinaryWriter::WriteFloat(double value) {
  std::uint8_t b[11];
  b[0] = vaExtended;
  // Eleven bytes in all: the tag, then the ten-byte extended value.
  EncodeExtended(value, b + 1);
  Write(b, 11);
}

void TBinaryWriter::WriteListBegin() {
  const std::uint8_t tag = vaList;
  Write(&tag, 1);
}

void TBinaryWriter::WriteListEnd() {
  const std::uint8_t tag = vaNull;
  Write(&tag, 1);
}

std::unique_ptr<TVirtualReader> MakeBinaryReader(TStream& stream) {
  return std::make_unique<TBinaryReader>(stream);
}
std::unique_ptr<TVirtualWriter> MakeBinaryWriter(TStream& stream) {
  return std::make_unique<TBinaryWriter>(stream);
}

// --- persistent objects ---

void RaiseArchiveVersionError(const char* className, int version) {
  throw EFilerException(std::string(className) + " : unknown archive version " +
                        std::to_string(version));
}

void TPersistentObject::RaiseArchiveVersionError(int version) const {
  gl3d::RaiseArchiveVersionError(ClassName(), version);
}

std::unique_ptr<TPersistentObject> TPersistentObject::CreateClone() const {
  // Assign copies only when the clone's ClassName matches this one, so a subclass must override
  // NewInstance for its clone to be filled through an archive.
  std::unique_ptr<TPersistentObject> clone(NewInstance());
  clone->Assign(this);
  return clone;
}

void TPersistentObject::SaveToStream(TStream& stream, TWriterFactory writerClass) const {
  // A null factory means the binary writer here; the class's DefaultWriterClass is consulted by
  // SaveToFile, not by SaveToStream or SaveToString.
  auto writer = (writerClass ? writerClass : &MakeBinaryWriter)(stream);
  const std::string signature = ArchiveSignature();
  // The signature is written as raw bytes, with no tag or length, ahead of the archive;
  // LoadFromStream compares it byte for byte.
  if (!signature.empty()) writer->Write(signature.data(), signature.size());
  WriteToArchive(*writer);
}

void TPersistentObject::LoadFromStream(TStream& stream, TReaderFactory readerClass) {
  auto reader = (readerClass ? readerClass : &MakeBinaryReader)(stream);
  const std::string signature = ArchiveSignature();
  if (!signature.empty()) {
    std::string found(signature.size(), '\0');
    // A stream shorter than the signature raises EInvalidFileSignature rather than the reader's
    // truncation error.
    if (reader->Remaining() < std::int64_t(found.size()))
      throw EInvalidFileSignature("Invalid file signature");
    reader->Read(found.data(), found.size());
    if (found != signature) throw EInvalidFileSignature("Invalid file signature");
  }
  ReadFromArchive(*reader);
}

void TPersistentObject::SaveToFile(const std::string& fileName, TWriterFactory writerClass) const {
  auto stream = CreateFileStream(fileName, fmCreate);
  SaveToStream(*stream, writerClass ? writerClass : DefaultWriterClass());
}

void TPersistentObject::LoadFromFile(const std::string& fileName, TReaderFactory readerClass) {
  auto stream = CreateFileStream(fileName, fmOpenRead | fmShareDenyWrite);
  LoadFromStream(*stream, readerClass ? readerClass : DefaultReaderClass());
}

void TPersistentObject::SaveToString(std::string& s, TWriterFactory writerClass) const {
  TMemoryStream stream;
  SaveToStream(stream, writerClass);
  s = stream.Bytes();
}

void TPersistentObject::LoadFromString(const std::string& s, TReaderFactory readerClass) {
  TMemoryStream stream(s);
  LoadFromStream(stream, readerClass);
}

void TPersistentObject::Assign(const TPersistent* source) {
  // Classes are matched by ClassName text, so a subclass that does not override ClassName counts
  // as the same class as its parent.
  if (source && std::strcmp(source->ClassName(), ClassName()) == 0) {
    const auto* src = static_cast<const TPersistentObject*>(source);
    TMemoryStream stream;
    src->SaveToStream(stream);
    // Rewinding is needed because SaveToStream leaves the position at the end, where
    // LoadFromStream would find no signature or data; both sides use the binary format.
    stream.SetPosition(0);
    LoadFromStream(stream);
    return;
  }
  TPersistent::Assign(source);
}

// --- the persistent object list ---

void TPersistentObjectList::Grow() {
  // Capacity grows by growthDelta_ only when the list is full: with the default of 16, adding the
  // 17th item takes capacity from 16 to 32.
  if (count_ == capacity_) SetCapacity(capacity_ + growthDelta_);
}

int TPersistentObjectList::Add(TObject* item) {
  Grow();
  items_[size_t(count_)] = item;
  return count_++;
}

void TPersistentObjectList::Insert(int index, TObject* item) {
  Grow();
  // Grow guarantees room for one more slot, so [index, count_) can shift up by one before the new
  // item is stored.
  std::move_backward(items_.begin() + index, items_.begin() + count_, items_.begin() + count_ + 1);
  items_[size_t(index)] = item;
  ++count_;
}

void TPersistentObjectList::Delete(int index) {
  // Shifts the tail down over the deleted slot; the item itself is not freed.
  std::move(items_.begin() + index + 1, items_.begin() + count_, items_.begin() + index);
  --count_;
}

int TPersistentObjectList::Remove(TObject* item) {
  const int i = IndexOf(item);
  // Only the first match is removed; the result is its former index, or -1 if the item was not
  // found.
  if (i >= 0) Delete(i);
  return i;
}

int TPersistentObjectList::IndexOf(const TObject* item) const {
  for (int i = 0; i < count_; ++i)
    if (items_[size_t(i)] == item) return i;
  return -1;
}

TObject* TPersistentObjectList::Pop() {
  if (count_ == 0) return nullptr;
  // Takes the last item; an empty list returns nullptr, which cannot be told apart from a stored
  // null item.
  return items_[size_t(--count_)];
}

void TPersistentObjectList::SetCapacity(int n) {
  // New slots are null; shrinking below the count drops the items past the new capacity from the
  // list without freeing them.
  items_.resize(size_t(n), nullptr);
  capacity_ = n;
  if (count_ > n) count_ = n;
}

void TPersistentObjectList::SetCount(int n) {
  if (capacity_ < n) SetCapacity(n);
  // Slots added by raising the count are nulled; lowering the count leaves the pointers past it in
  // place.
  for (int i = count_; i < n; ++i) items_[size_t(i)] = nullptr;
  count_ = n;
}

void TPersistentObjectList::Clear() {
  // Releases the storage and forgets the items without deleting them; the destructor relies on
  // this.
  items_.clear();
  items_.shrink_to_fit();
  count_ = capacity_ = 0;
}

void TPersistentObjectList::FreeItems() {
  // Deletes from last to first and nulls each slot but keeps the count, so the list holds nullptrs
  // until Clear.
  for (int i = count_ - 1; i >= 0; --i) {
    delete items_[size_t(i)];
    items_[size_t(i)] = nullptr;
  }
}

void TPersistentObjectList::FreeItemsAndClear() {
  FreeItems();
  Clear();
}

void TPersistentObjectList::Sort(const std::function<int(TObject*, TObject*)>& compare) {
  if (count_ < 2) return;
  // The three-way result is turned into the strict ordering std::sort expects; items that compare
  // equal may end up in any order.
  std::sort(items_.begin(), items_.begin() + count_,
            [&](TObject* a, TObject* b) { return compare(a, b) < 0; });
}

void TPersistentObjectList::RaiseIndexError() const { throw EListError("Invalid list index"); }

void TPersistentObjectList::WriteToArchive(TVirtualWriter& writer) const {
  // Layout: base data, version 0, list begin, then for each item either false and an integer, or
  // its class name on the class's first use (its index in that table afterwards) followed by the
  // item's data, then list end. Items of classes TA, TB, TA write "TA", "TB", then 0.
  TPersistentObject::WriteToArchive(writer);
  std::vector<std::string> classes;
  writer.WriteInteger(0);
  writer.WriteListBegin();
  for (int i = 0; i < count_; ++i) {
    TObject* item = items_[size_t(i)];
    auto* obj = dynamic_cast<TPersistentObject*>(item);
    if (!obj) {
      // A plain pointer has no meaning outside this run: only its low 32 bits are kept.
      writer.WriteBoolean(false);
      writer.WriteInteger(int(std::uint32_t(reinterpret_cast<std::uintptr_t>(item))));
      continue;
    }
    auto it = std::find(classes.begin(), classes.end(), obj->ClassName());
    if (it != classes.end()) {
      writer.WriteInteger(int(it - classes.begin()));
    } else {
      classes.emplace_back(obj->ClassName());
      writer.WriteString(classes.back());
    }
    obj->WriteToArchive(writer);
  }
  writer.WriteListEnd();
}

void TPersistentObjectList::ReadFromArchive(TVirtualReader& reader) {
  TPersistentObject::ReadFromArchive(reader);
  reader.EnterNested();
  // Leave restores the nesting depth on every exit from this method, including exceptions thrown
  // by nested reads.
  struct Leave {
    TVirtualReader& r;
    ~Leave() { r.LeaveNested(); }
  } leave{reader};

  const int version = reader.ReadInteger();
  if (version != 0) RaiseArchiveVersionError(version);
  reader.ReadListBegin();
  // New items collect here rather than in the list, so a failing read frees them and the list
  // keeps its old items.
  TPendingItems pending;
  // Mirrors the writer's name table: the n-th class name read is class index n.
  std::vector<TClassFactory> classes;
  while (!reader.EndOfList()) {
    TClassFactory factory = nullptr;
    // The tag decides what the entry is: an integer indexes classes, a string names a new class,
    // and a boolean marks an entry that is not persistent.
    switch (reader.NextValue()) {
      case vaInt8:
      case vaInt16:
      case vaInt32: {
        const int index = reader.ReadInteger();
        if (index < 0 || size_t(index) >= classes.size())
          throw EFilerException("Broken ObjectList archive: class index " + std::to_string(index) +
                                " out of range");
        factory = classes[size_t(index)];
        break;
      }
      case vaString:
      case vaLString: {
        const std::string name = reader.ReadString();
        factory = FindClass(name);
        // Recorded in order of appearance, so later integer entries resolve to this factory.
        classes.push_back(factory);
        break;
      }
      case vaFalse:
      case vaTrue: {
        reader.ReadBoolean();
        // Only a missing item (0) can be restored; any other number was a pointer of the
        // run that wrote it.
        if (reader.ReadInteger() != 0)
          throw EFilerException("Broken ObjectList archive: raw pointer entry");
        pending.items.push_back(nullptr);
        continue;
      }
      default: throw EFilerException("Broken ObjectList archive");
    }
    // Held by a unique_ptr until pending takes it, so an object of a class that is not persistent
    // is freed before the exception is thrown.
    std::unique_ptr<TPersistent> created(factory());
    auto* object = dynamic_cast<TPersistentObject*>(created.get());
    if (!object) throw EFilerException("Broken ObjectList archive: not a persistent class");
    pending.items.push_back(created.release());
    // Called before the item reads its own data.
    AfterItemCreated(object);
    object->ReadFromArchive(reader);
  }
  reader.ReadListEnd();

  // Everything was read: the old items go, the new ones take their place.
  FreeItemsAndClear();
  for (TObject* item : pending.items) Add(item);  // grows as any list does, by the delta
  // Emptying pending keeps its destructor from freeing the items the list now holds.
  pending.items.clear();
}

namespace {
struct TRegisterObjectList {
  TRegisterObjectList() {
    // Registered by a static object during start-up, so FindClass can resolve this name from an
    // archive, including lists nested inside lists.
    RegisterClass("TPersistentObjectList",
                  [] { return static_cast<TPersistent*>(new TPersistentObjectList); });
  }
} registerObjectList;
}  // namespace

}  // namespace gl3d
