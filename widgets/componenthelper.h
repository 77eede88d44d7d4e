#pragma once
// Helpers that carry wide data for a component of the window layer (a control's wide
// caption and hint, say) without changing the component's class. A helper serves one
// component, lives in a helper list sorted by the served component's address, so that
// the helper of a component is found by binary search, and frees itself when its
// component is destroyed.
//
// Helpers are made only by CreateFor. A helper class derived from TWideComponentHelper
// gives it access to its constructor (friend class TWideComponentHelper).

#include <memory>
#include <vector>

#include <QMetaObject>
#include <QObject>

namespace tessaro {

class TWideComponentHelper;

// The helpers of a kind of component: owns them, sorted by served component's address.
class TComponentHelperList {
 public:
  TComponentHelperList() = default;
  TComponentHelperList(const TComponentHelperList&) = delete;
  TComponentHelperList& operator=(const TComponentHelperList&) = delete;
  ~TComponentHelperList();

  int Count() const { return static_cast<int>(items_.size()); }
  TWideComponentHelper* Item(int index) const {
    return items_.at(static_cast<size_t>(index)).get();
  }

 private:
  friend class TWideComponentHelper;
  friend TWideComponentHelper* FindComponentHelper(const TComponentHelperList& list,
                                                   const QObject* component);

  std::vector<std::unique_ptr<TWideComponentHelper>> items_;
};

class TWideComponentHelper {
 public:
  virtual ~TWideComponentHelper();
  TWideComponentHelper(const TWideComponentHelper&) = delete;
  TWideComponentHelper& operator=(const TWideComponentHelper&) = delete;

  // The served component; nullptr once it is gone.
  QObject* Component() const { return component_; }

  // A new helper of class Helper for the component, inserted into the list where it keeps
  // the list sorted; it is told when the component is destroyed.
  template <class Helper = TWideComponentHelper>
  static Helper* CreateFor(QObject* component, TComponentHelperList& list) {
    std::unique_ptr<Helper> helper(new Helper(component));
    Helper* created = helper.get();
    Attach(std::move(helper), list);
    return created;
  }

 protected:
  explicit TWideComponentHelper(QObject* component) : component_(component) {}
  // A component is being removed: when it is the served one, the helper forgets it and
  // frees itself (its list drops it).
  virtual void Notification(QObject* removed);

 private:
  static void Attach(std::unique_ptr<TWideComponentHelper> helper, TComponentHelperList& list);

  QObject* component_;
  TComponentHelperList* list_ = nullptr;
  QMetaObject::Connection watch_;
};

// The helper of the component in the list, or nullptr.
TWideComponentHelper* FindComponentHelper(const TComponentHelperList& list,
                                          const QObject* component);

}  // namespace tessaro
