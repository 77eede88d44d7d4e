/*
 * Keeps a by-name registry of collection item classes, and manages collections whose items attach
 * to their owner when built and detach when destroyed. The registry is a vector allocated on first
 * use and never freed, so classes can register from static initializers in any file. An item built
 * with an owner appends itself to that owner's items_, and its destructor removes it; this is why
 * Clear detaches each item before deleting it. Assign and ReadItems both add items through the
 * item class's create function. WriteItems and ReadItems archive a count, then for each item a
 * class name on first use or its index afterwards, then the item's own data.
 */
#include "render3d/persistence/xcollection.h"

#include <algorithm>
#include <memory>
#include <typeinfo>

namespace gl3d {

namespace {
std::vector<const TXCollectionItemClass*>*& Registry() {
  static std::vector<const TXCollectionItemClass*>* registry = nullptr;
  return registry;
}
}  // namespace

void AddXCollectionItemClass(const TXCollectionItemClass* itemClass) {
  auto*& r = Registry();
  if (!r) r = new std::vector<const TXCollectionItemClass*>;
  // Registering the same class object twice keeps a single entry.
  if (std::find(r->begin(), r->end(), itemClass) == r->end()) r->push_back(itemClass);
}

const TXCollectionItemClass* FindXCollectionItemClass(const std::string& className) {
  if (!Registry()) return nullptr;
  // A linear search by name, so the first class registered under a name wins.
  for (const auto* c : *Registry())
    if (c->name == className) return c;
  return nullptr;
}

// --- items ---

TXCollectionItem::TXCollectionItem(TXCollection* owner) : owner_(owner) {
  if (owner_) owner_->items_.push_back(this);
}

TXCollectionItem::~TXCollectionItem() {
  if (owner_) {
    auto& items = owner_->items_;
    items.erase(std::remove(items.begin(), items.end(), this), items.end());
  }
}

void TXCollectionItem::Assign(const TPersistent* source) {
  if (auto* item = dynamic_cast<const TXCollectionItem*>(source)) {
    SetName(item->Name());
    return;
  }
  TPersistent::Assign(source);
}

void TXCollectionItem::WriteItemData(TVirtualWriter& writer) const {
  writer.WriteInteger(0);
  writer.WriteString(Name());
}

void TXCollectionItem::ReadItemData(TVirtualReader& reader) {
  // Consumes the version integer that WriteItemData writes ahead of the name.
  reader.ReadInteger();
  SetName(reader.ReadString());
}

TPersistent* TXCollectionItem::GetOwner() const { return owner_; }

int TXCollectionItem::Index() const {
  if (!owner_) return -1;
  auto& items = owner_->items_;
  auto it = std::find(items.begin(), items.end(), this);
  return it == items.end() ? -1 : int(it - items.begin());
}

std::string TXCollectionItem::GetNamePath() const {
  if (!owner_) return ClassName();
  // For example, the item at index 2 of a collection whose owner is a component named Cube1 gives
  // Cube1.XCollection[2].
  return owner_->GetNamePath() + "[" + std::to_string(Index()) + "]";
}

// --- collections ---

TXCollection::TXCollection(TPersistent* owner) : owner_(owner) {}

TXCollection::~TXCollection() { Clear(); }

void TXCollection::Clear() {
  std::vector<TXCollectionItem*> items;
  // items_ is emptied first and owner_ is nulled for each item, so the item destructors skip
  // erasing from the vector being walked.
  items.swap(items_);
  for (TXCollectionItem* item : items) {
    item->owner_ = nullptr;
    delete item;
  }
}

void TXCollection::Assign(const TPersistent* source) {
  if (!source) {
    Clear();
    return;
  }
  // Only a source of exactly the same dynamic type is copied; any other non-null source goes to
  // TPersistent::Assign.
  if (typeid(*source) == typeid(*this)) {
    auto* other = static_cast<const TXCollection*>(source);
    Clear();
    items_.reserve(other->items_.size());
    for (TXCollectionItem* item : other->items_) {
      const TXCollectionItemClass* c = item->ItemClass();
      // A class without create cannot be instantiated; items copied before this point stay in the
      // collection.
      if (!c->create) throw EXCollectionError("Cannot create an item of abstract class " + c->name);
      // create(this) appends the new item to items_ through the item constructor, so the copy
      // keeps the source's order.
      c->create(this)->Assign(item);
    }
    return;
  }
  TPersistent::Assign(source);
}

int TXCollection::IndexOfItemClass(const TXCollectionItemClass* itemClass) const {
  for (size_t i = 0; i < items_.size(); ++i)
    if (itemClass->isA(items_[i])) return int(i);
  return -1;
}

bool TXCollection::CanAdd(const TXCollectionItemClass* itemClass) const {
  // An item class may refuse itself, a unique kind refuses a second item, and any class inheriting
  // from a unique kind already present is refused.
  if (itemClass->canAddItemTo && !itemClass->canAddItemTo(this)) return false;
  if (itemClass->uniqueItemKind && IndexOfItemClass(itemClass) >= 0) return false;
  for (TXCollectionItem* item : items_) {
    const TXCollectionItemClass* present = item->ItemClass();
    if (present->uniqueItemKind && itemClass->InheritsFrom(present)) return false;
  }
  return true;
}

void TXCollection::NotifyOwnerLoaded() {
  for (size_t i = 0; i < items_.size(); ++i) items_[i]->AfterOwnerLoaded();
}

std::string TXCollection::GetNamePath() const {
  std::string path;
  if (auto* item = dynamic_cast<const TXCollectionItem*>(owner_))
    path = item->GetNamePath();
  else if (auto* component = dynamic_cast<const TComponent*>(owner_))
    path = component->Name();
  // With no named owner, the path is just the class name.
  if (path.empty()) return ClassName();
  return path + ".XCollection";
}

void TXCollection::WriteItems(TVirtualWriter& writer) const {
  std::vector<const TXCollectionItemClass*> written;
  writer.WriteInteger(Count());
  for (TXCollectionItem* item : items_) {
    const TXCollectionItemClass* c = item->ItemClass();
    auto it = std::find(written.begin(), written.end(), c);
    if (it == written.end()) {
      writer.WriteString(c->name);
      written.push_back(c);
    } else {
      writer.WriteInteger(int(it - written.begin()));
    }
    item->WriteItemData(writer);
  }
}

void TXCollection::ReadItems(TVirtualReader& reader) {
  Clear();
  std::vector<const TXCollectionItemClass*> classes;
  const int n = reader.ReadInteger();
  for (int i = 0; i < n; ++i) {
    // A string tag marks a class's first appearance; any other tag must be an integer index into
    // the classes read so far.
    const std::uint8_t tag = reader.NextValue();
    const TXCollectionItemClass* c = nullptr;
    if (tag == vaString || tag == vaLString) {
      const std::string name = reader.ReadString();
      c = FindXCollectionItemClass(name);
      if (!c || !c->create) throw EXCollectionError("Unknown collection item class " + name);
      classes.push_back(c);
    } else {
      const int index = reader.ReadInteger();
      if (index < 0 || index >= int(classes.size()))
        throw EListError("List index out of bounds (" + std::to_string(index) + ")");
      c = classes[size_t(index)];
    }
    // The new item appends itself to this collection, then reads its data; an exception partway
    // through leaves the items already read in place.
    c->create(this)->ReadItemData(reader);
  }
}

}  // namespace gl3d
