/*
 * Exercises the binary archive layer and the persistent object list built on it. TBinaryWriter
 * puts a type tag before each integer, string, boolean, list mark or float, and TBinaryReader
 * reads them back. TPersistentObjectList writes a version and a list of items, where a class name
 * appears once and later items of that class refer back to it by index. The test classes are
 * registered during static initialisation, so the list can create objects by name. Most tests pin
 * exact bytes. The later ones feed malformed or truncated archives and require an exception that
 * leaves the target list or object as it was.
 */
#include "render3d/persistence/persistentclasses.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <limits>

#include "render3d/maths/vectorlists.h"
#include "render3d/persistence/applicationfileio.h"

using namespace gl3d;

namespace {

// Two small archivable classes: a version, then one integer.
class TTestA : public TPersistentObject {
 public:
  int value = 0;
  const char* ClassName() const override { return "TTestA"; }
  TPersistentObject* NewInstance() const override { return new TTestA; }
  // These classes write the integer 0 as a version, then value. Small integers take two bytes
  // each, e.g. {2, 0, 2, 5} for value 5.
  void WriteToArchive(TVirtualWriter& w) const override {
    w.WriteInteger(0);
    w.WriteInteger(value);
  }
  void ReadFromArchive(TVirtualReader& r) override {
    const int version = r.ReadInteger();
    // Any other version is refused before value is touched.
    if (version != 0) RaiseArchiveVersionError(version);
    value = r.ReadInteger();
  }
};
class TTestB : public TTestA {
 public:
  const char* ClassName() const override { return "TTestB"; }
  TPersistentObject* NewInstance() const override { return new TTestB; }
};
class TSigned : public TTestA {
 public:
  const char* ClassName() const override { return "TSigned"; }
  // SaveToString writes this signature ahead of the data, and loading checks it.
  std::string ArchiveSignature() const override { return "SIG!"; }
};

// This is a namespace-scope object, so its constructor registers the factories during static
// initialisation, before any test reads an archive by class name.
struct TRegisterTestClasses {
  TRegisterTestClasses() {
    RegisterClass("TTestA", [] { return static_cast<TPersistent*>(new TTestA); });
    RegisterClass("TTestB", [] { return static_cast<TPersistent*>(new TTestB); });
    // TTestX gets a factory that yields a plain TPersistent rather than a TPersistentObject; the
    // "not a persistent class" case below uses it.
    RegisterClass("TTestX", [] { return new TPersistent; });
  }
} registerTestClasses;

// Each int is narrowed to one char, so 0xFF becomes the byte 0xFF.
std::string Bytes(std::initializer_list<int> values) {
  std::string s;
  for (int v : values) s += char(v);
  return s;
}

template <typename Write>
std::string Written(Write write) {
  TMemoryStream stream;
  TBinaryWriter writer(stream);
  write(writer);
  return stream.Bytes();
}

}  // namespace

TEST(BinaryArchive, IntegerTagsBySize) {
  struct {
    int value;
    std::string bytes;
  } const cases[] = {
      {127, Bytes({2, 0x7F})},
      {128, Bytes({3, 0x80, 0x00})},
      {-128, Bytes({2, 0x80})},
      {-129, Bytes({3, 0x7F, 0xFF})},
      {32767, Bytes({3, 0xFF, 0x7F})},
      {32768, Bytes({4, 0x00, 0x80, 0x00, 0x00})},
      {-32768, Bytes({3, 0x00, 0x80})},
      {std::numeric_limits<int>::min(), Bytes({4, 0, 0, 0, 0x80})},
  };
  // The writer picks the narrowest signed width, little-endian: tag 2 with one byte, tag 3 with
  // two, tag 4 with four. 128 does not fit a signed byte, so it becomes 3, 0x80, 0x00. -129 is
  // 0xFF7F, stored as 0x7F, 0xFF. Each value must also read back unchanged.
  for (const auto& c : cases) {
    const std::string bytes = Written([&](TBinaryWriter& w) { w.WriteInteger(c.value); });
    EXPECT_EQ(bytes, c.bytes) << c.value;
    TMemoryStream stream(bytes);
    TBinaryReader reader(stream);
    EXPECT_EQ(reader.ReadInteger(), c.value);
  }
}

TEST(BinaryArchive, StringsBooleansListsAndFloats) {
  // Strings up to 255 bytes are tag 6 plus a one-byte length. 256 needs tag 12 and a four-byte
  // length: 0x100 is stored as 0, 1, 0, 0.
  EXPECT_EQ(Written([](TBinaryWriter& w) { w.WriteString(""); }), Bytes({6, 0}));
  const std::string s255 = Written([](TBinaryWriter& w) { w.WriteString(std::string(255, 'x')); });
  EXPECT_EQ(s255.substr(0, 2), Bytes({6, 255}));
  EXPECT_EQ(s255.size(), 257u);
  const std::string s256 = Written([](TBinaryWriter& w) { w.WriteString(std::string(256, 'y')); });
  EXPECT_EQ(s256.substr(0, 5), Bytes({12, 0, 1, 0, 0}));
  // false and true are the bare tags 8 and 9. An empty list is list begin 1 followed by list end
  // 0.
  EXPECT_EQ(Written([](TBinaryWriter& w) {
              w.WriteBoolean(false);
              w.WriteBoolean(true);
              w.WriteListBegin();
              w.WriteListEnd();
            }),
            Bytes({8, 9, 1, 0}));
  // 1.0 as an 80-bit extended: explicit integer bit, biased exponent 0x3FFF.
  EXPECT_EQ(Written([](TBinaryWriter& w) { w.WriteFloat(1.0); }),
            Bytes({5, 0, 0, 0, 0, 0, 0, 0, 0x80, 0xFF, 0x3F}));
  // Exact equality after the round trip shows that no precision is lost, including the subnormal
  // 3.25e-310 and the inexact 0.1. The sign bit is checked too, because -0.0 compares equal to
  // 0.0.
  for (double v : {1.5, -0.0, 3.25e-310, 1e300, -std::numeric_limits<double>::infinity(), 0.1}) {
    TMemoryStream stream(Written([&](TBinaryWriter& w) { w.WriteFloat(v); }));
    TBinaryReader reader(stream);
    const double back = reader.ReadFloat();
    EXPECT_EQ(back, v);
    EXPECT_EQ(std::signbit(back), std::signbit(v));
  }
}

TEST(BinaryArchive, WrongTagIsAReadTypeError) {
  // Tag 6 announces a string, so ReadInteger must refuse it rather than read the length byte as a
  // number.
  TMemoryStream stream(Bytes({6, 1, 'a'}));
  TBinaryReader reader(stream);
  try {
    reader.ReadInteger();
    FAIL();
  } catch (const EReadError& e) {
    EXPECT_STREQ(e.what(), "TBinaryReader, read type error");
  }
}

TEST(BinaryArchive, WideAndUtf8Strings) {
  EXPECT_EQ(UTF8BytesToWide("\xF0\x9F\x98\x80"),
            std::u16string({char16_t(0xD83D), char16_t(0xDE00)}));
  // A five-byte lead sequence is not accepted and becomes one U+FFFD in place of all five bytes.
  EXPECT_EQ(UTF8BytesToWide("\xF8\x88\x80\x80\x80"), std::u16string(1, char16_t(0xFFFD)));
  EXPECT_EQ(UTF8BytesToWide("ab\xC3\xA9"), u"ab\u00e9");
  EXPECT_EQ(UTF8BytesToWide("a\xE2\x82"), std::u16string(u"a\uFFFD"));  // cut short by the end

  // Tag 20 holds UTF-8: its length (2) counts bytes, and the bytes pass through as they are. Tag
  // 18 holds UTF-16: its length (2) counts code units, four bytes, and the text comes back
  // converted to UTF-8.
  TMemoryStream utf8(Bytes({20, 2, 0, 0, 0, 0xC3, 0xA9}));
  EXPECT_EQ(TBinaryReader(utf8).ReadString(), "\xC3\xA9");
  TMemoryStream wide(Bytes({18, 2, 0, 0, 0, 'h', 0, 0xE9, 0}));
  EXPECT_EQ(TBinaryReader(wide).ReadString(), "h\xC3\xA9");
}

TEST(ObjectList, TwoOfOneClassThenAnotherGiveTheExactBytes) {
  TTestA a1, a2;
  TTestB b;
  a1.value = 5;
  a2.value = 6;
  b.value = 7;
  TPersistentObjectList list;
  list.Add(&a1);
  list.Add(&a2);
  list.Add(&b);
  list.Add(nullptr);
  std::string bytes;
  list.SaveToString(bytes);
  // {2, 0, 1} is version 0, then list begin. The first TTestA item and the TTestB item carry their
  // class name as a short string. The second TTestA carries only the integer 0, the index of the
  // first class seen. The null item is tag 8 followed by the integer 0, and the last 0 ends the
  // list.
  const std::string expected = Bytes({2, 0, 1}) + Bytes({6, 6}) + "TTestA" +
                               Bytes({2, 0, 2, 5}) +                             //
                               Bytes({2, 0}) + Bytes({2, 0, 2, 6}) +             //
                               Bytes({6, 6}) + "TTestB" + Bytes({2, 0, 2, 7}) +  //
                               Bytes({8, 2, 0}) + Bytes({0});
  EXPECT_EQ(bytes, expected);

  TPersistentObjectList back;
  // The loaded objects are created through the registered factories and freed by FreeItemsAndClear
  // at the end.
  back.LoadFromString(bytes);
  ASSERT_EQ(back.Count(), 4);
  EXPECT_STREQ(back.GetItem(0)->ClassName(), "TTestA");
  EXPECT_STREQ(back.GetItem(1)->ClassName(), "TTestA");
  EXPECT_STREQ(back.GetItem(2)->ClassName(), "TTestB");
  EXPECT_EQ(back.GetItem(3), nullptr);
  EXPECT_EQ(static_cast<TTestA*>(back.GetItem(1))->value, 6);
  EXPECT_EQ(static_cast<TTestB*>(back.GetItem(2))->value, 7);
  back.FreeItemsAndClear();
}

TEST(ObjectList, ListReadBackGrowsByTheDelta) {
  // A list read back is a list built by adding: its capacity grows in steps of 16.
  for (auto [items, capacity] :
       {std::pair{0, 0}, std::pair{1, 16}, std::pair{16, 16}, std::pair{17, 32}}) {
    TPersistentObjectList source;
    for (int i = 0; i < items; ++i) source.Add(nullptr);
    std::string bytes;
    source.SaveToString(bytes);
    TPersistentObjectList back;
    // The capacity of 100 must not survive the load, so 0 items leave a capacity of 0 and 17 items
    // give 32.
    back.SetCapacity(100);
    back.LoadFromString(bytes);
    EXPECT_EQ(back.Count(), items);
    EXPECT_EQ(back.Capacity(), capacity) << items << " items";
  }
}

TEST(ObjectList, UnregisteredClassNameIsTheClassLibrarysError) {
  TPersistentObjectList list;
  try {
    // After the header, {6, 6} "TNoSuc" names a class that was never registered. The error comes
    // from the class lookup, not from the reader.
    list.LoadFromString(Bytes({2, 0, 1, 6, 6}) + "TNoSuc" + Bytes({2, 0, 0}));
    FAIL();
  } catch (const EClassNotFound& e) {
    EXPECT_STREQ(e.what(), "Class TNoSuc not found");
  }
}

TEST(ObjectList, WrongItemTagIsABrokenArchive) {
  TPersistentObjectList list;
  try {
    // Tag 5, a float, stands where an item should start; it is neither a class name, an index nor
    // a null entry.
    list.LoadFromString(Bytes({2, 0, 1, 5, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}));
    FAIL();
  } catch (const Exception& e) {
    EXPECT_STREQ(e.what(), "Broken ObjectList archive");
  }
}

TEST(ObjectList, NestedListsReadBackAndHostileNestingIsRefused) {
  auto nested = [](int depth) {
    std::string s;
    // Each level is a list's version and list begin, followed by the class name of the next list.
    // The innermost list is empty, and the depth zeros appended at the end close every outer level
    // in turn.
    for (int i = 0; i < depth; ++i) s += Bytes({2, 0, 1, 6, 21}) + "TPersistentObjectList";
    s += Bytes({2, 0, 1, 0});
    s += std::string(size_t(depth), '\0');
    return s;
  };
  TPersistentObjectList list;
  list.LoadFromString(nested(10));
  // The nest reads back ten lists deep: each level holds one list, the last none.
  std::vector<TPersistentObjectList*> levels{&list};
  // The walk descends while a level holds exactly one item, so the empty innermost list stops it.
  // Ten nested lists plus the root give 11 levels.
  while (levels.back()->Count() == 1) {
    auto* inner = dynamic_cast<TPersistentObjectList*>(levels.back()->GetItem(0));
    ASSERT_NE(inner, nullptr);
    levels.push_back(inner);
  }
  EXPECT_EQ(levels.size(), 11u);
  // A list owns its items only when told to free them: free the nest from the inside out.
  for (auto it = levels.rbegin(); it != levels.rend(); ++it) (*it)->FreeItemsAndClear();
  // 5000 levels must be refused with a filer exception. The list, emptied above, must stay empty.
  EXPECT_THROW(list.LoadFromString(nested(5000)), EFilerException);
  EXPECT_EQ(list.Count(), 0);
}

// Every malformed archive raises and leaves the object being read as it was.
TEST(ObjectList, MalformedArchivesRaiseAndLeaveTheListIntact) {
  TTestA a;
  a.value = 300;
  TAffineVectorList vectors;
  vectors.AddXYZ(1, 2, 3);
  vectors.AddXYZ(4, 5, 6);
  TPersistentObjectList source;
  source.Add(&a);
  source.Add(&vectors);
  source.Add(&a);
  std::string good;
  // good holds a TTestA, a two-vector TAffineVectorList and the same TTestA again; every prefix of
  // it is tested below.
  source.SaveToString(good);

  // The cases start from this version-and-list-begin header. A vector list's data is version 0, an
  // item count, then an item size (12 in valid data) before the items. Counts of 0x0FFFFFFF and -2
  // must be refused, and so must a size of 16. Tag 8 with a non-zero integer is the raw pointer
  // entry.
  const std::string header = Bytes({2, 0, 1});
  struct {
    const char* what;
    std::string bytes;
  } const cases[] = {
      {"empty", ""},
      {"version 1", Bytes({2, 1, 1, 0})},
      {"no list begin", Bytes({2, 0, 2, 0})},
      {"missing list end", header},
      {"class index before any class", header + Bytes({2, 0, 2, 0, 2, 1, 0})},
      {"class index out of range",
       header + Bytes({6, 6}) + "TTestA" + Bytes({2, 0, 2, 1}) + Bytes({2, 3, 2, 0, 2, 1, 0})},
      {"negative class index",
       header + Bytes({6, 6}) + "TTestA" + Bytes({2, 0, 2, 1}) + Bytes({2, 0xFF, 2, 0, 2, 1, 0})},
      {"unknown class", header + Bytes({6, 6}) + "TNoSuc" + Bytes({2, 0, 0})},
      {"not a persistent class", header + Bytes({6, 6}) + "TTestX" + Bytes({0})},
      {"short string longer than the stream", header + Bytes({6, 200}) + "TTestA"},
      {"long string longer than the stream",
       header + Bytes({12, 0xFF, 0xFF, 0xFF, 0x7F}) + "TTestA"},
      {"wide string longer than the stream", header + Bytes({18, 0xFF, 0xFF, 0xFF, 0xFF, 'a', 0})},
      {"item count beyond the stream",
       header + Bytes({6, 17}) + "TAffineVectorList" +
           Bytes({2, 0, 4, 0xFF, 0xFF, 0xFF, 0x0F, 2, 12, 1, 2, 3, 2, 0, 0})},
      {"negative item count",
       header + Bytes({6, 17}) + "TAffineVectorList" + Bytes({2, 0, 2, 0xFE, 2, 12, 2, 0, 0})},
      {"item size of another class", header + Bytes({6, 17}) + "TAffineVectorList" +
                                         Bytes({2, 0, 2, 1, 2, 16}) + std::string(16, '\1') +
                                         Bytes({2, 0, 0})},
      {"raw pointer entry", header + Bytes({8, 4, 0x78, 0x56, 0x34, 0x12, 0})},
      {"integer cut short", header + Bytes({4, 1, 2})},
      {"float tag in place of an item", header + Bytes({5})},
  };
  // The list already holds a stack object and a null. The load runs twice: once to require any
  // exception, and once to require one derived from Exception. Neither run may change those two
  // entries.
  auto check = [&](const std::string& what, const std::string& bytes) {
    TTestA keep;
    TPersistentObjectList list;
    list.Add(&keep);
    list.Add(nullptr);
    EXPECT_ANY_THROW(list.LoadFromString(bytes)) << what;
    try {
      list.LoadFromString(bytes);
    } catch (const Exception&) {
      // the archive's own exception classes all derive from Exception
    } catch (...) {
      ADD_FAILURE() << what << ": raised something other than an Exception";
    }
    ASSERT_EQ(list.Count(), 2) << what;
    EXPECT_EQ(list.GetItem(0), &keep) << what;
    EXPECT_EQ(list.GetItem(1), nullptr) << what;
  };
  for (const auto& c : cases) check(c.what, c.bytes);
  // Every truncation of a valid archive.
  for (size_t n = 0; n < good.size(); ++n)
    check("truncated to " + std::to_string(n), good.substr(0, n));
  // And the whole one reads.
  TPersistentObjectList back;
  // The full archive must load. Item 1 is the vector list, whose second vector (4, 5, 6) has z =
  // 6.
  back.LoadFromString(good);
  EXPECT_EQ(back.Count(), 3);
  EXPECT_EQ(static_cast<TAffineVectorList*>(back.GetItem(1))->GetItem(1).z, 6);
  back.FreeItemsAndClear();
}

TEST(ObjectList, TypedListLeftAsItWasOnFailure) {
  TAffineVectorList list;
  list.AddXYZ(7, 8, 9);
  TAffineVectorList other;
  other.AddXYZ(1, 1, 1);
  other.AddXYZ(2, 2, 2);
  std::string bytes;
  other.SaveToString(bytes);
  // Every strict prefix of a two-vector archive, from 0 bytes up, must raise a filer exception and
  // keep the single vector (7, 8, 9).
  for (size_t n = 0; n < bytes.size(); ++n) {
    EXPECT_THROW(list.LoadFromString(bytes.substr(0, n)), EFilerException) << n;
    ASSERT_EQ(list.Count(), 1);
    EXPECT_EQ(list.GetItem(0).x, 7);
  }
}

TEST(PersistentObject, SignatureAndFiles) {
  TSigned s;
  s.value = 42;
  std::string bytes;
  s.SaveToString(bytes);
  // The four signature bytes come first, ahead of the archive.
  EXPECT_EQ(bytes.substr(0, 4), "SIG!");
  TSigned back;
  back.LoadFromString(bytes);
  EXPECT_EQ(back.value, 42);
  // Changing one signature byte must fail the signature check, and so must giving only two bytes.
  bytes[0] = 'X';
  EXPECT_THROW(back.LoadFromString(bytes), EInvalidFileSignature);
  EXPECT_THROW(back.LoadFromString("SI"), EInvalidFileSignature);

  // The process id keeps the name apart from other runs, and removing the file first makes sure
  // the open below meets a missing file.
  const std::string missing = (std::filesystem::temp_directory_path() /
                               ("tessaro-no-such-archive-" + std::to_string(::getpid()) + ".bin"))
                                  .string();
  std::filesystem::remove(missing);
  try {
    // Opening a missing file for reading must raise an Exception whose text quotes the path.
    CreateFileStream(missing, fmOpenRead | fmShareDenyNone);
    FAIL();
  } catch (const Exception& e) {
    EXPECT_EQ(std::string(e.what()), "File not found: \"" + missing + "\"");
  }
  // SaveToFile then creates that very file, and the value must load back from it.
  s.SaveToFile(missing);
  TSigned fromFile;
  fromFile.LoadFromFile(missing);
  EXPECT_EQ(fromFile.value, 42);
  std::filesystem::remove(missing);
}
