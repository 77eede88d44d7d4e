// Lists that own their items while each item refers back to its list: creating an item with
// a list appends it, destroying it takes it out, and the list detaches then frees what it
// holds. Reading an archived list goes through a temporary and checks the class of every
// item, so a damaged archive leaves the list as it was.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "render3d/persistence/persistentclasses.h"

namespace gl3d {

// An item's reference to its owning list (a member of the item).
template <typename List>
struct TListLink {
  TListLink(TObject* self, List* owner) : item(self) {
    if (owner) {
      list = owner;
      owner->Add(self);
    }
  }
  ~TListLink() {
    if (list) list->Remove(item);
  }
  TListLink(const TListLink&) = delete;
  TListLink& operator=(const TListLink&) = delete;

  List* list = nullptr;
  TObject* item;
};

// Reads an archived object list whose items must all be of class Item, into a temporary: on
// any failure nothing is kept and the exception goes on. The caller owns what it returns.
// afterCreated runs on each item before it reads itself.
template <typename Item>
std::vector<Item*> ReadArchivedItems(TVirtualReader& reader, const std::string& listName,
                                     std::function<void(TObject*)> afterCreated = {}) {
  struct TReadList : TPersistentObjectList {
    std::function<void(TObject*)> hook;
    ~TReadList() override { FreeItemsAndClear(); }
    void AfterItemCreated(TObject* item) override {
      if (hook) hook(item);
    }
  } read;
  read.hook = std::move(afterCreated);
  read.ReadFromArchive(reader);
  for (int i = 0; i < read.Count(); ++i)
    if (!dynamic_cast<Item*>(read.GetItem(i)))
      throw EFilerException(listName + " : archived item " + std::to_string(i) +
                            " is of the wrong class");
  std::vector<Item*> items;
  for (int i = 0; i < read.Count(); ++i) items.push_back(static_cast<Item*>(read.GetItem(i)));
  read.Clear();
  return items;
}

// Self is the list class itself; each Item holds a TListLink<Self> named owner_ and makes
// this template a friend.
template <typename Self, typename Item>
class TOwningList : public TPersistentObjectList {
 public:
  ~TOwningList() override { FreeOwnedItems(); }
  void Clear() override { FreeOwnedItems(); }
  void ReadFromArchive(TVirtualReader& reader) override {
    Adopt(ReadArchivedItems<Item>(reader, ClassName()));
  }

  // EListError outside 0 .. Count() - 1.
  Item* ItemAt(int index) const {
    if (index < 0 || index >= Count()) RaiseIndexError();
    return static_cast<Item*>(GetItem(index));
  }
  // Takes the items of other (which ends empty) after freeing its own.
  void TakeItemsOf(Self& other) {
    Clear();
    AppendItemsOf(other);
  }
  // Takes the items of other (which ends empty) after its own.
  void AppendItemsOf(Self& other) {
    std::vector<Item*> items;
    for (int i = 0; i < other.Count(); ++i) items.push_back(other.ItemAt(i));
    other.TPersistentObjectList::Clear();
    for (Item* item : items) {
      item->owner_.list = static_cast<Self*>(this);
      Add(item);
    }
  }

 protected:
  void FreeOwnedItems() {
    for (int i = 0; i < Count(); ++i) static_cast<Item*>(GetItem(i))->owner_.list = nullptr;
    FreeItems();
    TPersistentObjectList::Clear();
  }
  // Frees the present items, then holds these.
  void Adopt(std::vector<Item*> items) {
    Clear();
    SetCapacity(int(items.size()));
    for (Item* item : items) {
      item->owner_.list = static_cast<Self*>(this);
      Add(item);
    }
  }
};

}  // namespace gl3d
