// Helpers of components: kept sorted by the served component's address, found by binary
// search, and freed with their component.

#include "widgets/componenthelper.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace tessaro {
namespace {

// A helper that counts the helpers alive.
class TCountedHelper : public TWideComponentHelper {
 public:
  static inline int alive = 0;
  ~TCountedHelper() override { --alive; }

 private:
  friend class TWideComponentHelper;
  explicit TCountedHelper(QObject* component) : TWideComponentHelper(component) { ++alive; }
};

TEST(ComponentHelper, FoundByItsComponentInASortedList) {
  std::vector<std::unique_ptr<QObject>> components;
  for (int i = 0; i < 20; ++i) components.push_back(std::make_unique<QObject>());
  TComponentHelperList list;
  std::vector<TWideComponentHelper*> helpers;
  // Created in a scrambled order.
  for (int i = 0; i < 20; ++i)
    helpers.push_back(TWideComponentHelper::CreateFor(components[(i * 7) % 20].get(), list));
  ASSERT_EQ(list.Count(), 20);
  for (int i = 1; i < list.Count(); ++i)
    EXPECT_TRUE(
        std::less<const QObject*>()(list.Item(i - 1)->Component(), list.Item(i)->Component()));
  for (int i = 0; i < 20; ++i) {
    TWideComponentHelper* found = FindComponentHelper(list, components[(i * 7) % 20].get());
    EXPECT_EQ(found, helpers[static_cast<size_t>(i)]);
  }
  QObject stranger;
  EXPECT_EQ(FindComponentHelper(list, &stranger), nullptr);
}

TEST(ComponentHelper, FreedWithItsComponent) {
  TComponentHelperList list;
  auto first = std::make_unique<QObject>();
  auto second = std::make_unique<QObject>();
  TCountedHelper* kept = TWideComponentHelper::CreateFor<TCountedHelper>(second.get(), list);
  TWideComponentHelper::CreateFor<TCountedHelper>(first.get(), list);
  EXPECT_EQ(TCountedHelper::alive, 2);
  first.reset();
  EXPECT_EQ(TCountedHelper::alive, 1);
  ASSERT_EQ(list.Count(), 1);
  EXPECT_EQ(list.Item(0), kept);
  EXPECT_EQ(FindComponentHelper(list, second.get()), kept);
  second.reset();
  EXPECT_EQ(TCountedHelper::alive, 0);
  EXPECT_EQ(list.Count(), 0);
}

TEST(ComponentHelper, AListFreedFirstLeavesItsComponentsAlone) {
  QObject component;
  {
    TComponentHelperList list;
    TWideComponentHelper::CreateFor<TCountedHelper>(&component, list);
    EXPECT_EQ(TCountedHelper::alive, 1);
  }
  EXPECT_EQ(TCountedHelper::alive, 0);
  // The component's end no longer reaches the freed helper (the sanitizers would see it).
}

}  // namespace
}  // namespace tessaro
