#include "widgets/componenthelper.h"

#include <algorithm>
#include <functional>

namespace tessaro {

namespace {

// Order of the list: the served components' addresses (std::less gives pointers of
// unrelated objects a total order).
bool ServesBefore(const std::unique_ptr<TWideComponentHelper>& helper, const QObject* component) {
  return std::less<const QObject*>()(helper->Component(), component);
}

}  // namespace

TComponentHelperList::~TComponentHelperList() {
  // Each helper stops watching its component as it goes.
  items_.clear();
}

TWideComponentHelper::~TWideComponentHelper() { QObject::disconnect(watch_); }

void TWideComponentHelper::Attach(std::unique_ptr<TWideComponentHelper> helper,
                                  TComponentHelperList& list) {
  TWideComponentHelper* h = helper.get();
  h->list_ = &list;
  h->watch_ = QObject::connect(h->component_, &QObject::destroyed,
                               [h](QObject* removed) { h->Notification(removed); });
  const auto at =
      std::lower_bound(list.items_.begin(), list.items_.end(), h->component_, ServesBefore);
  list.items_.insert(at, std::move(helper));
}

void TWideComponentHelper::Notification(QObject* removed) {
  if (removed != component_ || component_ == nullptr) return;
  auto& items = list_->items_;
  const auto it = std::find_if(items.begin(), items.end(),
                               [this](const auto& item) { return item.get() == this; });
  component_ = nullptr;
  if (it != items.end()) items.erase(it);  // frees this helper: nothing may follow
}

TWideComponentHelper* FindComponentHelper(const TComponentHelperList& list,
                                          const QObject* component) {
  const auto at = std::lower_bound(list.items_.begin(), list.items_.end(), component, ServesBefore);
  return at != list.items_.end() && (*at)->Component() == component ? at->get() : nullptr;
}

}  // namespace tessaro
