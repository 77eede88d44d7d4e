/*
 * Unit tests for the gl3d list classes: growth of the backing store, bulk copies, extents and sums
 * on empty lists, search, reversal, interpolation, assignment, the archive round trip and the
 * sorts that carry objects with their keys. Capacity is checked directly because single appends
 * and bulk copies follow different rules: appends grow in steps of 16, while AddList allocates
 * exactly what it needs. Searches compare items bit for bit, so -0 and +0 count as different
 * items.
 */
#include "render3d/maths/vectorlists.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <memory>

using namespace gl3d;

TEST(VectorLists, SingleAppendsGrowBySixteen) {
  TAffineVectorList list;
  EXPECT_EQ(list.Capacity(), 0);
  list.Add({1, 2, 3});
  // The first append allocates a block of 16 items.
  EXPECT_EQ(list.Capacity(), 16);
  for (int i = 1; i < 16; ++i) list.Add({float(i), 0, 0});
  EXPECT_EQ(list.Capacity(), 16);
  list.Add({0, 0, 0});  // the 17th
  // The 17th item overflows the block and adds another 16.
  EXPECT_EQ(list.Capacity(), 32);
  EXPECT_EQ(list.Count(), 17);
  EXPECT_FLOAT_EQ(list.GetItem(0).z, 3);

  TIntegerList ints;
  for (int i = 0; i < 33; ++i) ints.Add(i);
  // 33 items need a third block of 16, making 48.
  EXPECT_EQ(ints.Capacity(), 48);
  ints.AddTriple(1, 2, 3);  // 36 items still fit
  EXPECT_EQ(ints.Capacity(), 48);
}

TEST(VectorLists, BulkOperationsSizeExactly) {
  TAffineVectorList five, list;
  for (int i = 0; i < 5; ++i) five.Add({float(i), 0, 0});
  list.AddList(&five);
  // AddList allocates exactly the five copied items.
  EXPECT_EQ(list.Capacity(), 5);
  list.Add({9, 9, 9});
  // The next single append adds the usual 16 to that exact size: 5 + 16 = 21.
  EXPECT_EQ(list.Capacity(), 21);
  // A null source list is ignored.
  list.AddList(nullptr);
  EXPECT_EQ(list.Count(), 6);

  TSingleList s;
  for (int i = 0; i < 5; ++i) s.Add(float(i + 1));
  s.SetCount(2);
  // Shrinking the count keeps the allocated capacity.
  EXPECT_EQ(s.Capacity(), 16);
  s.SetCount(5);
  EXPECT_EQ(s.GetItem(1), 2);
  // Growing the count again zero-fills items 2 to 4; the old values 3, 4 and 5 are not restored.
  EXPECT_EQ(s.GetItem(2), 0);
  EXPECT_EQ(s.GetItem(4), 0);
}

TEST(VectorLists, ExtentsSumAndSpacingOfEmptyList) {
  TAffineVectorList list;
  TAffineVector mn, mx;
  list.GetExtents(mn, mx);
  // On an empty list the minimum stays +infinity and the maximum -infinity, so any first point
  // replaces both.
  EXPECT_TRUE(std::isinf(mn.x) && mn.x > 0);
  EXPECT_TRUE(std::isinf(mx.z) && mx.z < 0);
  EXPECT_TRUE(AffineIsNull(list.Sum()));
  EXPECT_EQ(list.MaxSpacing(list), 0);
  list.AddXYZ(1, -2, 3);
  list.AddXYZ(-1, 5, 0);
  list.GetExtents(mn, mx);
  EXPECT_FLOAT_EQ(mn.y, -2);
  EXPECT_FLOAT_EQ(mx.y, 5);
}

TEST(VectorLists, ReverseIndexOfAndLerp) {
  TIntegerList ints;
  ints.Add(7);
  ints.Reverse();
  // Reversing a single item is a no-op; with four items the ends swap.
  EXPECT_EQ(ints.GetItem(0), 7);
  for (int v : {8, 9, 10}) ints.Add(v);
  ints.Reverse();
  EXPECT_EQ(ints.GetItem(0), 10);
  EXPECT_EQ(ints.GetItem(3), 7);

  TAffineVectorList list;
  list.Add({0, 0, 0});
  // IndexOf compares bits, so -0 is not found even though it equals 0 numerically.
  EXPECT_EQ(list.IndexOf({-0.0f, 0, 0}), -1);
  EXPECT_EQ(list.IndexOf({0, 0, 0}), 0);
  // Because the lookup misses, FindOrAdd appends -0 and returns its new index, 1.
  EXPECT_EQ(list.FindOrAdd({-0.0f, 0, 0}), 1);

  TAffineVectorList a, b;
  a.Add({0, 0, 0});
  b.Add({2, 4, 6});
  // Item-wise interpolation replaces the list with one item; y is halfway between 0 and 4.
  list.Lerp(a, b, 0.5f);
  EXPECT_EQ(list.Count(), 1);
  EXPECT_FLOAT_EQ(list.GetItem(0).y, 2);
  TVectorList homog;
  homog.Add({1, 1, 1, 1});
  list.Lerp(a, homog, 0.5f);  // another list class: nothing changes
  EXPECT_FLOAT_EQ(list.GetItem(0).y, 2);
}

TEST(VectorLists, AssignCopiesAndNothingEmpties) {
  TAffineVectorList a, b;
  a.AddXYZ(1, 2, 3);
  a.AddXYZ(4, 5, 6);
  b.Assign(&a);
  EXPECT_EQ(b.Count(), 2);
  EXPECT_FLOAT_EQ(b.GetItem(1).z, 6);
  b.Assign(nullptr);
  EXPECT_EQ(b.Count(), 0);
  EXPECT_EQ(b.Capacity(), 0);
  // Assigning null clears the list and releases its storage.
  EXPECT_EQ(b.Data(), nullptr);
  TIntegerList ints;
  TPersistent unrelated;
  // Assigning from an incompatible class throws EConvertError.
  EXPECT_THROW(ints.Assign(&unrelated), EConvertError);
}

TEST(VectorLists, ArchiveRoundTripAndVersionError) {
  TAffineVectorList list;
  list.AddXYZ(1, 2, 3);
  list.AddXYZ(-4, 5.5f, 6);
  std::string bytes;
  list.SaveToString(bytes);
  // 0, n, 12 as small integers, the raw items, then the vector list's own version.
  ASSERT_EQ(bytes.size(), 2u + 2u + 2u + 24u + 2u);
  EXPECT_EQ(bytes.substr(0, 6), std::string("\x02\x00\x02\x02\x02\x0c", 6));

  TAffineVectorList back;
  back.LoadFromString(bytes);
  EXPECT_EQ(back.Count(), 2);
  EXPECT_EQ(back.ItemSize(), 12);
  EXPECT_EQ(std::memcmp(back.Data(), list.Data(), 24), 0);

  std::string wrong = bytes;
  // Overwriting the second byte changes the version in the header, so loading must throw without
  // touching the list.
  wrong[1] = 1;
  try {
    back.LoadFromString(wrong);
    FAIL();
  } catch (const EFilerException& e) {
    EXPECT_STREQ(e.what(), "TAffineVectorList : unknown archive version 1");
  }
  EXPECT_EQ(back.Count(), 2);  // unchanged

  // The clone has the same dynamic type and holds its own copy of the items.
  std::unique_ptr<TPersistentObject> clone = list.CreateClone();
  auto* copy = dynamic_cast<TAffineVectorList*>(clone.get());
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(std::memcmp(copy->Data(), list.Data(), 24), 0);
}

TEST(VectorLists, SortKeepsObjectsWithTheirKeys) {
  TSingleList keys;
  TPersistentObjectList objects;
  const float values[] = {3, -1, 2, 2, 8, 0, -5, 4};
  std::vector<std::unique_ptr<TSingleList>> owners;
  for (float v : values) {
    keys.Add(v);
    owners.push_back(std::make_unique<TSingleList>());
    owners.back()->Add(v);
    // Each object holds its own key, so after sorting the pairing can be checked item by item; the
    // duplicate 2s exercise ties.
    objects.Add(owners.back().get());
  }
  // The range is inclusive, from 0 to Count() - 1, and objects are permuted together with the
  // keys.
  SortSinglesWithObjects(0, keys.Count() - 1, keys, objects);
  for (int i = 0; i < keys.Count(); ++i) {
    if (i > 0) {
      EXPECT_LE(keys.GetItem(i - 1), keys.GetItem(i));
    }
    EXPECT_EQ(static_cast<TSingleList*>(objects.GetItem(i))->GetItem(0), keys.GetItem(i));
  }

  TSingleList depth;  // non-negative singles sort by value when compared as integers
  TPersistentObjectList objs;
  for (float v : {5.5f, 0.25f, 3.0f, 100.0f, 0.0f}) {
    depth.Add(v);
    objs.Add(nullptr);
  }
  // Given singles, the keys compare by their bit patterns as integers, which order like the values
  // because all of them are non-negative.
  SortIntegersWithObjects(0, depth.Count() - 1, depth, objs);
  for (int i = 1; i < depth.Count(); ++i) EXPECT_LE(depth.GetItem(i - 1), depth.GetItem(i));
}
