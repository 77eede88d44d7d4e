// Heterogeneous lists that archive their items by class name (behaviours and effects of scene
// objects).
#pragma once

#include <string>
#include <type_traits>
#include <vector>

#include "render3d/persistence/persistentclasses.h"

namespace gl3d {

class TXCollection;
class TXCollectionItem;

// A class name in an archive that no registered item class bears.
class EXCollectionError : public EFilerException {
 public:
  using EFilerException::EFilerException;
};

// What the registry knows of an item class: its name, its parent item class (nullptr for a
// direct descendant of TXCollectionItem), how to make one (nullptr for an abstract class), how
// to test an item against it, and its class-level answers. XCollectionClassOf<T>() builds the
// record of T from T's static members StaticClassName() and ParentClass().
struct TXCollectionItemClass {
  std::string name;
  const TXCollectionItemClass* parent = nullptr;
  TXCollectionItem* (*create)(TXCollection* owner) = nullptr;
  bool (*isA)(const TXCollectionItem* item) = nullptr;
  bool uniqueItemKind = false;
  bool (*canAddItemTo)(const TXCollection* collection) = nullptr;  // nullptr: true
  // Whether this class is c or derives from it.
  bool InheritsFrom(const TXCollectionItemClass* c) const {
    for (const TXCollectionItemClass* k = this; k; k = k->parent)
      if (k == c) return true;
    return false;
  }
};

template <typename ItemClass>
const TXCollectionItemClass* XCollectionClassOf();

class TXCollectionItem : public TPersistent {
 public:
  explicit TXCollectionItem(TXCollection* owner);
  ~TXCollectionItem() override;
  TXCollectionItem(const TXCollectionItem&) = delete;
  TXCollectionItem& operator=(const TXCollectionItem&) = delete;
  const char* ClassName() const override { return "TXCollectionItem"; }
  virtual const TXCollectionItemClass* ItemClass() const = 0;
  virtual std::string ItemKindName() const = 0;
  // Class-level answers; item classes hide them with their own.
  static const TXCollectionItemClass* ParentClass() { return nullptr; }
  static bool IsUniqueItemKind() { return false; }
  static bool CanAddItemTo(const TXCollection* collection) { return (void)collection, true; }

  void Assign(const TPersistent* source) override;
  // Until a name is set, an item bears its kind's name.
  std::string Name() const { return nameSet_ ? name_ : ItemKindName(); }
  virtual void SetName(const std::string& name) {
    name_ = name;
    nameSet_ = true;
  }
  virtual void WriteItemData(TVirtualWriter& writer) const;
  virtual void ReadItemData(TVirtualReader& reader);
  virtual void AfterOwnerLoaded() {}

  TXCollection* Owner() const { return owner_; }
  TPersistent* GetOwner() const override;
  int Index() const;
  std::string GetNamePath() const;

 private:
  friend class TXCollection;
  TXCollection* owner_;
  std::string name_;
  bool nameSet_ = false;
};

class TXCollection : public TPersistent {
 public:
  explicit TXCollection(TPersistent* owner);
  ~TXCollection() override;
  TXCollection(const TXCollection&) = delete;
  TXCollection& operator=(const TXCollection&) = delete;
  const char* ClassName() const override { return "TXCollection"; }

  void Assign(const TPersistent* source) override;
  TPersistent* GetOwner() const override { return owner_; }
  int Count() const { return int(items_.size()); }
  TXCollectionItem* ItemAt(int index) const { return items_[size_t(index)]; }
  void Clear();
  int IndexOfItemClass(const TXCollectionItemClass* itemClass) const;
  virtual bool CanAdd(const TXCollectionItemClass* itemClass) const;
  void NotifyOwnerLoaded();
  virtual std::string GetNamePath() const;

  void WriteItems(TVirtualWriter& writer) const;
  // Raises EXCollectionError for an unregistered class name and EListError for a class index
  // outside the classes read so far; the items read before the error stay in the list.
  void ReadItems(TVirtualReader& reader);

 private:
  friend class TXCollectionItem;
  TPersistent* owner_;
  std::vector<TXCollectionItem*> items_;
};

void AddXCollectionItemClass(const TXCollectionItemClass* itemClass);
const TXCollectionItemClass* FindXCollectionItemClass(const std::string& className);

template <typename ItemClass>
const TXCollectionItemClass* XCollectionClassOf() {
  static const TXCollectionItemClass record = [] {
    TXCollectionItemClass c;
    c.name = ItemClass::StaticClassName();
    c.parent = ItemClass::ParentClass();
    if constexpr (!std::is_abstract_v<ItemClass>)
      c.create = [](TXCollection* owner) -> TXCollectionItem* { return new ItemClass(owner); };
    c.isA = [](const TXCollectionItem* item) {
      return dynamic_cast<const ItemClass*>(item) != nullptr;
    };
    c.uniqueItemKind = ItemClass::IsUniqueItemKind();
    c.canAddItemTo = &ItemClass::CanAddItemTo;
    return c;
  }();
  return &record;
}

}  // namespace gl3d
