// The small class library the 3D code stands on: a polymorphic root with class names, a
// persistent base with assignment, components with owners, owned collections, a registry of
// classes by name (for archives and layouts), the base exception and byte streams.
#pragma once

#include <cstdint>
#include <cstdio>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace gl3d {

// Base of every exception the 3D code raises; each failure has its own class and fixed text.
class Exception : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};
class EListError : public Exception {
 public:
  using Exception::Exception;
};
class EConvertError : public Exception {
 public:
  using Exception::Exception;
};
class EClassNotFound : public Exception {
 public:
  using Exception::Exception;
};
class EStreamError : public Exception {
 public:
  using Exception::Exception;
};

class TObject {
 public:
  virtual ~TObject() = default;
  virtual const char* ClassName() const { return "TObject"; }
};

class TPersistent : public TObject {
 public:
  const char* ClassName() const override { return "TPersistent"; }
  // Copies source into this object; a class that cannot take the source asks the source
  // (AssignTo), which by default fails with EConvertError.
  virtual void Assign(const TPersistent* source);
  virtual TPersistent* GetOwner() const { return nullptr; }

 protected:
  virtual void AssignTo(TPersistent* dest) const;
};

// Classes registered by name: archives and layout streams create objects through this.
using TClassFactory = TPersistent* (*)();
void RegisterClass(const std::string& name, TClassFactory factory);
TClassFactory GetClass(std::string_view name);   // nullptr when not registered
TClassFactory FindClass(std::string_view name);  // EClassNotFound "Class <name> not found"

enum TOperation : std::uint8_t { opInsert, opRemove };

// Components own the components created with them as owner and free them when destroyed.
// A component that keeps a reference to another one links the two with FreeNotification:
// whichever goes first tells the other through Notification(itself, opRemove).
class TComponent : public TPersistent {
 public:
  explicit TComponent(TComponent* owner = nullptr);
  ~TComponent() override;
  TComponent(const TComponent&) = delete;
  TComponent& operator=(const TComponent&) = delete;
  const char* ClassName() const override { return "TComponent"; }

  TComponent* Owner() const { return owner_; }
  TPersistent* GetOwner() const override { return owner_; }
  const std::string& Name() const { return name_; }
  void SetName(std::string name) { name_ = std::move(name); }
  int ComponentCount() const { return int(components_.size()); }
  TComponent* Components(int i) const { return components_[size_t(i)]; }
  // Gives up ownership of a component: it is no longer freed with this one.
  void RemoveComponent(TComponent* component);

  // Links this component and another both ways (nothing for nullptr or itself).
  void FreeNotification(TComponent* component);
  void RemoveFreeNotification(TComponent* component);

 protected:
  // A linked component is going away (opRemove): forget every reference to it. It is already
  // half destroyed, so it is only compared, never called.
  virtual void Notification(TComponent* component, TOperation operation) {
    (void)component, (void)operation;
  }

 private:
  TComponent* owner_;
  std::string name_;
  std::vector<TComponent*> components_;
  std::vector<TComponent*> freeNotifies_;
};

class TCollection;

class TCollectionItem : public TPersistent {
 public:
  explicit TCollectionItem(TCollection* collection) : collection_(collection) {}
  const char* ClassName() const override { return "TCollectionItem"; }
  TCollection* Collection() const { return collection_; }
  TPersistent* GetOwner() const override;
  int Index() const;
  virtual std::string GetDisplayName() const { return ClassName(); }

 protected:
  // Tells the collection this item changed (nothing while an update bracket is open).
  void Changed();

 private:
  friend class TCollection;
  TCollection* collection_;
};

// A list of items it owns, created through an item factory; BeginUpdate/EndUpdate brackets
// gather changes into one Update call.
class TCollection : public TPersistent {
 public:
  using TItemFactory = std::unique_ptr<TCollectionItem> (*)(TCollection*);
  TCollection(TPersistent* owner, TItemFactory factory) : owner_(owner), factory_(factory) {}
  ~TCollection() override = default;
  TCollection(const TCollection&) = delete;
  TCollection& operator=(const TCollection&) = delete;
  const char* ClassName() const override { return "TCollection"; }

  TPersistent* GetOwner() const override { return owner_; }
  int Count() const { return int(items_.size()); }
  TCollectionItem* Items(int i) const { return items_[size_t(i)].get(); }
  TCollectionItem* Add();
  void Delete(int i);
  void Clear();
  virtual void BeginUpdate() { ++updateCount_; }
  virtual void EndUpdate();
  int UpdateCount() const { return updateCount_; }
  int IndexOf(const TCollectionItem* item) const;

 protected:
  friend class TCollectionItem;
  // item is the changed item, or nullptr for a change of the whole collection.
  virtual void Update(TCollectionItem* item) { (void)item; }
  void Changed();
  // Replaces the items by one new item per item of `other`, each assigned from its twin, in
  // one update.
  void AssignItems(const TCollection& other);

 private:
  TPersistent* owner_;
  TItemFactory factory_;
  std::vector<std::unique_ptr<TCollectionItem>> items_;
  int updateCount_ = 0;
};

// Byte streams.
enum class TSeekOrigin { soBeginning, soCurrent, soEnd };

class TStream : public TObject {
 public:
  const char* ClassName() const override { return "TStream"; }
  // Both return the number of bytes actually moved.
  virtual std::size_t Read(void* buffer, std::size_t count) = 0;
  virtual std::size_t Write(const void* buffer, std::size_t count) = 0;
  virtual std::int64_t Seek(std::int64_t offset, TSeekOrigin origin) = 0;
  std::int64_t Position() { return Seek(0, TSeekOrigin::soCurrent); }
  void SetPosition(std::int64_t p) { Seek(p, TSeekOrigin::soBeginning); }
  std::int64_t Size();
  // Whole transfers; a short one raises EStreamError.
  void ReadBuffer(void* buffer, std::size_t count);
  void WriteBuffer(const void* buffer, std::size_t count);
};

class TMemoryStream : public TStream {
 public:
  TMemoryStream() = default;
  explicit TMemoryStream(std::string bytes) : data_(std::move(bytes)) {}
  const char* ClassName() const override { return "TMemoryStream"; }
  std::size_t Read(void* buffer, std::size_t count) override;
  std::size_t Write(const void* buffer, std::size_t count) override;
  std::int64_t Seek(std::int64_t offset, TSeekOrigin origin) override;
  const std::string& Bytes() const { return data_; }

 private:
  std::string data_;
  std::size_t pos_ = 0;
};

class TFileStream : public TStream {
 public:
  // Opens for reading (create false) or creates/truncates for writing; EStreamError on failure.
  TFileStream(const std::string& fileName, bool create);
  ~TFileStream() override;
  TFileStream(const TFileStream&) = delete;
  TFileStream& operator=(const TFileStream&) = delete;
  const char* ClassName() const override { return "TFileStream"; }
  std::size_t Read(void* buffer, std::size_t count) override;
  std::size_t Write(const void* buffer, std::size_t count) override;
  std::int64_t Seek(std::int64_t offset, TSeekOrigin origin) override;

 private:
  std::FILE* file_ = nullptr;
};

}  // namespace gl3d
