// A wide text kept beside its 8-bit twin: reading follows changes made to the twin alone,
// writing keeps both in step and makes the twin's owner see every change.

#include "widgets/widetwin.h"

#include <gtest/gtest.h>

#include <vector>

namespace tessaro {
namespace {

TEST(WideTwin, ReadingFollowsTheTwin) {
  const struct {
    std::u16string stored;
    std::string ansi;
    std::u16string read;
  } cases[] = {
      {u"Fran\u00E7ais",
       "Fran\xE7"
       "ais",
       u"Fran\u00E7ais"},                        // in step
      {u"\u65E5\u672C", "??", u"\u65E5\u672C"},  // the twin holds the lossy form: still in step
      {u"old", "new", u"new"},                   // changed through the twin: it wins
      {u"", "\x80", u"\u20AC"},
  };
  for (const auto& c : cases) {
    WideString stored = c.stored;
    EXPECT_EQ(SyncWideFromAnsi(stored, c.ansi), c.read);
    EXPECT_EQ(stored, c.read);
  }
}

// The twin's owner, which records every text it is given.
struct Twin {
  std::string ansi;
  std::vector<std::string> calls;
  std::function<void(const std::string&)> setter() {
    return [this](const std::string& text) {
      calls.push_back(text);
      ansi = text;
    };
  }
};

TEST(WideTwin, WritingKeepsBothInStep) {
  const struct {
    const char* name;
    std::u16string stored;
    std::string ansi;
    std::u16string text;
    std::vector<std::string> calls;
  } cases[] = {
      {"a plain change", u"Go", "Go", u"Atari Go", {"Atari Go"}},
      {"the same text", u"Go", "Go", u"Go", {}},
      {"a text the code page cannot hold", u"Go", "Go", u"\u56F2\u7881", {"??"}},
      // Its lossy form is already the twin: an empty text first, so the owner sees a change.
      {"another such text", u"\u56F2\u7881", "??", u"\u5C06\u68CB", {"", "??"}},
      {"after a change through the twin", u"Go", "Igo", u"Igo", {}},
  };
  for (const auto& c : cases) {
    Twin twin{c.ansi, {}};
    WideString stored = c.stored;
    AssignWideWithAnsiTwin(c.text, stored, twin.ansi, twin.setter());
    EXPECT_EQ(twin.calls, c.calls) << c.name;
    EXPECT_EQ(stored, c.text) << c.name;
  }
}

}  // namespace
}  // namespace tessaro
