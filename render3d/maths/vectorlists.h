// Growable arrays of fixed-size items (vertices, normals, texture points, indices, singles),
// held contiguously so that whole arrays go to OpenGL's vertex arrays and to the array
// routines of vectorgeometry.h without copying. Indices are not checked: callers keep them in
// 0..Count() - 1, and the second list of a pairwise operation holds at least Count() items.
#pragma once

#include <cstddef>
#include <cstdint>

#include "render3d/maths/vectorgeometry.h"
#include "render3d/persistence/persistentclasses.h"

namespace gl3d {

enum TBaseListOption : std::uint8_t { bloExternalMemory = 1, bloSetCountResetsMemory = 2 };

class TBaseList : public TPersistentObject {
 public:
  ~TBaseList() override;
  TBaseList(const TBaseList&) = delete;
  TBaseList& operator=(const TBaseList&) = delete;
  const char* ClassName() const override { return "TBaseList"; }

  void Assign(const TPersistent* source) override;
  void WriteToArchive(TVirtualWriter& writer) const override;
  // Sizes the storage to the archived count; the item size must be this class's own.
  void ReadFromArchive(TVirtualReader& reader) override;

  int Count() const { return count_; }
  int Capacity() const { return capacity_; }
  int ItemSize() const { return itemSize_; }
  int GrowthDelta() const { return growthDelta_; }
  void SetGrowthDelta(int delta) { growthDelta_ = delta; }
  std::uint8_t Options() const { return options_; }
  std::byte* Data() const { return data_; }

  virtual void SetCapacity(int n);
  void SetCount(int n);
  void AddZeroedItems(int n);
  void EnsureCapacity(int n);
  void ResetCount() { SetCount(0); }
  void Clear();
  void Delete(int i);
  void Exchange(int i, int j);
  void Reverse();
  void* ScratchItem();

 protected:
  explicit TBaseList(int itemSize);
  // Room for one more item, growing by the delta when full; returns the new item's index.
  int GrowForAppend();
  // Raises the count by n and the capacity by whole deltas until it holds the count.
  int GrowForAppends(int n);
  std::byte* ItemPointer(int i) const { return data_ + std::size_t(i) * std::size_t(itemSize_); }

  // Reading is done in two steps so that a subclass can read its own fields before anything
  // of the list changes.
  struct TArchivedItems {
    int count = 0;
    std::string bytes;
  };
  TArchivedItems ReadItems(TVirtualReader& reader);
  void CommitItems(const TArchivedItems& items);

 private:
  int count_ = 0;
  int capacity_ = 0;
  int growthDelta_ = 16;
  void* scratch_ = nullptr;
  std::uint8_t options_ = bloSetCountResetsMemory;
  std::byte* data_ = nullptr;
  int itemSize_;
};

// Lists whose items begin with three singles x, y, z.
class TBaseVectorList : public TBaseList {
 public:
  const char* ClassName() const override { return "TBaseVectorList"; }
  void WriteToArchive(TVirtualWriter& writer) const override;
  void ReadFromArchive(TVirtualReader& reader) override;

  TAffineVector* ItemAddress(int i) const {
    return reinterpret_cast<TAffineVector*>(ItemPointer(i));
  }
  virtual void GetExtents(TAffineVector& min, TAffineVector& max) const;
  virtual TAffineVector Sum() const;
  virtual void NormalizeAll();
  virtual float MaxSpacing(const TBaseVectorList& other) const;
  virtual void TranslateAll(const TAffineVector& delta);
  virtual void AddListItems(const TBaseVectorList& other);
  virtual void SubtractListItems(const TBaseVectorList& other);
  virtual void Lerp(const TBaseVectorList& list1, const TBaseVectorList& list2, float t);
  virtual void Combine(const TBaseVectorList& list, float f);
  void AngleLerp(const TBaseVectorList& list1, const TBaseVectorList& list2, float t);
  void AngleCombine(const TBaseVectorList& list, float t);

 protected:
  using TBaseList::TBaseList;
};

class TAffineVectorList : public TBaseVectorList {
 public:
  TAffineVectorList() : TBaseVectorList(sizeof(TAffineVector)) {}
  const char* ClassName() const override { return "TAffineVectorList"; }
  TPersistentObject* NewInstance() const override { return new TAffineVectorList; }
  void Assign(const TPersistent* source) override;

  TAffineVector* List() const { return reinterpret_cast<TAffineVector*>(Data()); }
  int Add(const TAffineVector& v);
  void AddThree(const TAffineVector& a, const TAffineVector& b, const TAffineVector& c);
  int AddXY(float x, float y);
  int AddXYZ(float x, float y, float z);
  void AddList(const TAffineVectorList* src);
  TAffineVector GetItem(int i) const { return List()[i]; }
  void SetItem(int i, const TAffineVector& v) { List()[i] = v; }
  int IndexOf(const TAffineVector& v) const;  // bit patterns
  int FindOrAdd(const TAffineVector& v);
  void TranslateAll(const TAffineVector& delta) override;
  void NormalizeAll() override;
  void Lerp(const TBaseVectorList& list1, const TBaseVectorList& list2, float t) override;
  void ScaleAll(float factor);
  void ScaleComponents(const TAffineVector& s);
};

class TVectorList : public TBaseVectorList {
 public:
  TVectorList() : TBaseVectorList(sizeof(THomogVector)) {}
  const char* ClassName() const override { return "TVectorList"; }
  TPersistentObject* NewInstance() const override { return new TVectorList; }
  void Assign(const TPersistent* source) override;

  THomogVector* List() const { return reinterpret_cast<THomogVector*>(Data()); }
  int Add(const THomogVector& v);
  int AddAffineW(const TAffineVector& v, float w);
  int AddPoint(const TAffineVector& v) { return AddAffineW(v, 1); }
  int AddPointXYZ(float x, float y, float z) { return Add({x, y, z, 1}); }
  THomogVector GetItem(int i) const { return List()[i]; }
  void SetItem(int i, const THomogVector& v) { List()[i] = v; }
  void Lerp(const TBaseVectorList& list1, const TBaseVectorList& list2, float t) override;
};

class TQuaternionList : public TBaseVectorList {
 public:
  TQuaternionList() : TBaseVectorList(sizeof(TQuaternion)) {}
  const char* ClassName() const override { return "TQuaternionList"; }
  TPersistentObject* NewInstance() const override { return new TQuaternionList; }
  void Assign(const TPersistent* source) override;

  TQuaternion* List() const { return reinterpret_cast<TQuaternion*>(Data()); }
  int Add(const TQuaternion& q);
  TQuaternion GetItem(int i) const { return List()[i]; }
  void SetItem(int i, const TQuaternion& q) { List()[i] = q; }
  void Lerp(const TBaseVectorList& list1, const TBaseVectorList& list2, float t) override;
  void Combine(const TBaseVectorList& list, float f) override;
};

class TTexPointList : public TBaseList {
 public:
  TTexPointList() : TBaseList(sizeof(TTexPoint)) {}
  const char* ClassName() const override { return "TTexPointList"; }
  TPersistentObject* NewInstance() const override { return new TTexPointList; }
  void Assign(const TPersistent* source) override;

  TTexPoint* List() const { return reinterpret_cast<TTexPoint*>(Data()); }
  int Add(const TTexPoint& p);
  TTexPoint GetItem(int i) const { return List()[i]; }
  void SetItem(int i, const TTexPoint& p) { List()[i] = p; }
};

class TIntegerList : public TBaseList {
 public:
  TIntegerList() : TBaseList(sizeof(std::int32_t)) {}
  const char* ClassName() const override { return "TIntegerList"; }
  TPersistentObject* NewInstance() const override { return new TIntegerList; }
  void Assign(const TPersistent* source) override;

  std::int32_t* List() const { return reinterpret_cast<std::int32_t*>(Data()); }
  int Add(std::int32_t value);
  void AddPair(std::int32_t a, std::int32_t b);
  void AddTriple(std::int32_t a, std::int32_t b, std::int32_t c);
  std::int32_t GetItem(int i) const { return List()[i]; }
  void SetItem(int i, std::int32_t value) { List()[i] = value; }
};

class TSingleList : public TBaseList {
 public:
  TSingleList() : TBaseList(sizeof(float)) {}
  const char* ClassName() const override { return "TSingleList"; }
  TPersistentObject* NewInstance() const override { return new TSingleList; }
  void Assign(const TPersistent* source) override;

  float* List() const { return reinterpret_cast<float*>(Data()); }
  int Add(float value);
  float GetItem(int i) const { return List()[i]; }
  void SetItem(int i, float value) { List()[i] = value; }
};

class TByteList : public TBaseList {
 public:
  TByteList() : TBaseList(1) {}
  const char* ClassName() const override { return "TByteList"; }
  TPersistentObject* NewInstance() const override { return new TByteList; }
  void Assign(const TPersistent* source) override;

  std::uint8_t* List() const { return reinterpret_cast<std::uint8_t*>(Data()); }
  int Add(std::uint8_t value);
  std::uint8_t GetItem(int i) const { return List()[i]; }
  void SetItem(int i, std::uint8_t value) { List()[i] = value; }
};

// y := x * slerp(identity, q, f): q applied with weight f.
void QuaternionCombineWeighted(TQuaternion& item, const TQuaternion& q, float f);

// Quicksorts values[lo..hi] (inclusive) in ascending order, applying each exchange to the
// companion object list. The integer form compares the raw 32-bit items as signed integers
// (for non-negative singles this is their order by value).
void SortSinglesWithObjects(int lo, int hi, TSingleList& values, TPersistentObjectList& objects);
void SortIntegersWithObjects(int lo, int hi, TBaseList& values, TPersistentObjectList& objects);

}  // namespace gl3d
