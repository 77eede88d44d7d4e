// Persistent objects and their compact tagged binary archive.
//
// An archive is a sequence of values, each a one-byte tag and its payload (little-endian):
// 0 end of list, 1 begin of list, 2/3/4 integer in 1/2/4 bytes, 5 float as 80-bit extended,
// 6 string with a 1-byte length, 8/9 false/true, 12 string with a 4-byte length; readers also
// accept 18 (UTF-16LE string) and 20 (UTF-8 string). Raw blocks carry no tag.
//
// The reader trusts nothing in the archive: every length, count, class index and nesting
// level is checked against what the stream still holds, and a failing read raises
// EFilerException (or one of its descendants) and leaves the object being read unchanged.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "render3d/persistence/classes.h"

namespace gl3d {

class EFilerException : public Exception {
 public:
  using Exception::Exception;
};
// An unexpected tag for the value asked for: "<reader class>, read type error".
class EReadError : public EFilerException {
 public:
  using EFilerException::EFilerException;
};
class EInvalidFileSignature : public Exception {
 public:
  using Exception::Exception;
};

enum TArchiveTag : std::uint8_t {
  vaNull = 0,
  vaList = 1,
  vaInt8 = 2,
  vaInt16 = 3,
  vaInt32 = 4,
  vaExtended = 5,
  vaString = 6,
  vaFalse = 8,
  vaTrue = 9,
  vaLString = 12,
  vaWString = 18,
  vaUTF8String = 20
};

class TVirtualReader : public TObject {
 public:
  explicit TVirtualReader(TStream& stream) : stream_(stream) {}
  const char* ClassName() const override { return "TVirtualReader"; }
  TStream& Stream() const { return stream_; }

  virtual void Read(void* buffer, std::size_t count) = 0;
  virtual std::uint8_t NextValue() = 0;  // the next tag, not consumed
  virtual int ReadInteger() = 0;
  virtual bool ReadBoolean() = 0;
  virtual std::string ReadString() = 0;
  virtual double ReadFloat() = 0;
  virtual void ReadListBegin() = 0;
  virtual void ReadListEnd() = 0;
  virtual bool EndOfList() = 0;

  // Bytes left between the stream position and its end.
  std::int64_t Remaining();
  // Raises EFilerException unless count bytes are left.
  void CheckAvailable(std::int64_t count);
  // Nesting of object lists inside one another, bounded so that a hostile archive cannot
  // exhaust the stack.
  static constexpr int MaxNesting = 64;
  void EnterNested();
  void LeaveNested() { --depth_; }

 private:
  TStream& stream_;
  std::int64_t end_ = -1;
  int depth_ = 0;
};

class TVirtualWriter : public TObject {
 public:
  explicit TVirtualWriter(TStream& stream) : stream_(stream) {}
  const char* ClassName() const override { return "TVirtualWriter"; }
  TStream& Stream() const { return stream_; }

  virtual void Write(const void* buffer, std::size_t count) = 0;
  virtual void WriteInteger(int value) = 0;
  virtual void WriteBoolean(bool value) = 0;
  virtual void WriteString(const std::string& value) = 0;
  virtual void WriteFloat(double value) = 0;
  virtual void WriteListBegin() = 0;
  virtual void WriteListEnd() = 0;

 private:
  TStream& stream_;
};

class TBinaryReader : public TVirtualReader {
 public:
  using TVirtualReader::TVirtualReader;
  const char* ClassName() const override { return "TBinaryReader"; }
  void Read(void* buffer, std::size_t count) override;
  std::uint8_t NextValue() override;
  int ReadInteger() override;
  bool ReadBoolean() override;
  std::string ReadString() override;
  double ReadFloat() override;
  void ReadListBegin() override;
  void ReadListEnd() override;
  bool EndOfList() override;

 private:
  std::uint8_t ReadTag();
  [[noreturn]] void ReadTypeError();
};

class TBinaryWriter : public TVirtualWriter {
 public:
  using TVirtualWriter::TVirtualWriter;
  const char* ClassName() const override { return "TBinaryWriter"; }
  void Write(const void* buffer, std::size_t count) override;
  void WriteInteger(int value) override;
  void WriteBoolean(bool value) override;
  void WriteString(const std::string& value) override;
  void WriteFloat(double value) override;
  void WriteListBegin() override;
  void WriteListEnd() override;
};

using TReaderFactory = std::unique_ptr<TVirtualReader> (*)(TStream&);
using TWriterFactory = std::unique_ptr<TVirtualWriter> (*)(TStream&);
std::unique_ptr<TVirtualReader> MakeBinaryReader(TStream& stream);
std::unique_ptr<TVirtualWriter> MakeBinaryWriter(TStream& stream);

// Base of every object that archives itself. Each ReadFromArchive reads an integer version
// first and raises the version error unless it is 0; each WriteToArchive writes 0.
class TPersistentObject : public TPersistent {
 public:
  TPersistentObject() = default;
  const char* ClassName() const override { return "TPersistentObject"; }
  // The virtual constructor: a new, empty object of the same class.
  virtual TPersistentObject* NewInstance() const { return new TPersistentObject; }

  virtual std::string ArchiveSignature() const { return {}; }
  virtual TWriterFactory DefaultWriterClass() const { return &MakeBinaryWriter; }
  virtual TReaderFactory DefaultReaderClass() const { return &MakeBinaryReader; }
  virtual void WriteToArchive(TVirtualWriter& writer) const { (void)writer; }
  virtual void ReadFromArchive(TVirtualReader& reader) { (void)reader; }

  std::unique_ptr<TPersistentObject> CreateClone() const;
  void SaveToStream(TStream& stream, TWriterFactory writerClass = nullptr) const;
  void LoadFromStream(TStream& stream, TReaderFactory readerClass = nullptr);
  void SaveToFile(const std::string& fileName, TWriterFactory writerClass = nullptr) const;
  void LoadFromFile(const std::string& fileName, TReaderFactory readerClass = nullptr);
  void SaveToString(std::string& s, TWriterFactory writerClass = nullptr) const;
  void LoadFromString(const std::string& s, TReaderFactory readerClass = nullptr);
  // Exactly the same class: copied through an archive in memory.
  void Assign(const TPersistent* source) override;

  [[noreturn]] void RaiseArchiveVersionError(int version) const;
};

[[noreturn]] void RaiseArchiveVersionError(const char* className, int version);

// A growable pointer list that archives the persistent objects it holds by class name.
// It owns its items only through FreeItems and FreeItemsAndClear.
class TPersistentObjectList : public TPersistentObject {
 public:
  TPersistentObjectList() = default;
  ~TPersistentObjectList() override { Clear(); }
  TPersistentObjectList(const TPersistentObjectList&) = delete;
  TPersistentObjectList& operator=(const TPersistentObjectList&) = delete;
  const char* ClassName() const override { return "TPersistentObjectList"; }
  TPersistentObject* NewInstance() const override { return new TPersistentObjectList; }

  void WriteToArchive(TVirtualWriter& writer) const override;
  // On failure the items created so far are freed and the list keeps its old items.
  void ReadFromArchive(TVirtualReader& reader) override;

  int Add(TObject* item);
  void Insert(int index, TObject* item);
  void Delete(int index);
  int Remove(TObject* item);
  int IndexOf(const TObject* item) const;
  TObject* GetItem(int index) const { return items_[size_t(index)]; }
  void SetItem(int index, TObject* item) { items_[size_t(index)] = item; }
  void Exchange(int i, int j) { std::swap(items_[size_t(i)], items_[size_t(j)]); }
  TObject* Pop();
  int Count() const { return count_; }
  int Capacity() const { return capacity_; }
  void SetCapacity(int n);
  void SetCount(int n);
  int GrowthDelta() const { return growthDelta_; }
  void SetGrowthDelta(int delta) { growthDelta_ = delta; }
  virtual void Clear();
  void FreeItems();
  void FreeItemsAndClear();
  // compare returns < 0, 0 or > 0 like a three-way comparison.
  void Sort(const std::function<int(TObject*, TObject*)>& compare);
  [[noreturn]] virtual void RaiseIndexError() const;

 protected:
  virtual void AfterItemCreated(TObject* item) { (void)item; }

 private:
  void Grow();
  std::vector<TObject*> items_;  // size() is the capacity
  int count_ = 0;
  int capacity_ = 0;
  int growthDelta_ = 16;
};

// Decoding of UTF-8 bytes to UTF-16 code units: a value above U+10FFFF, or a sequence cut
// short by the end of the data, gives U+FFFD.
std::u16string UTF8BytesToWide(const std::string& bytes);

}  // namespace gl3d
