// Calls through released objects: the instance trap names the method by the checker's
// numbering, the interface trap notes the call in the report's header; neither runs the
// method.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <regex>

#include "memcheck/checker.h"
#include "memcheck/findings.h"
#include "memcheck/report.h"
#include "memcheck/state.h"
#include "memcheck/traps.h"
#include "tests/memcheck/checker_fixture.h"
#include "tests/memcheck/testhooks.h"

namespace tessaro::memcheck::test {

int methodRuns = 0;

// Outside an anonymous namespace: the compiler would see every class of such a hierarchy
// and call a method with one possible target directly, past the table pointer.
struct TBig {
  int64_t values[8];
};

struct TShape {
  virtual ~TShape() { ++methodRuns; }
  virtual int First() { return ++methodRuns; }
  virtual int Second() { return ++methodRuns; }
  virtual TBig Big() {
    ++methodRuns;
    return {};
  }
  int32_t corners = 4;
};
struct TCircle : TShape {
  int First() override { return ++methodRuns; }
  double radius = 1;
};

// A class whose destructor is not its first virtual function.
struct TLate {
  virtual int Early() { return ++methodRuns; }
  virtual ~TLate() { ++methodRuns; }
  virtual int After() { return ++methodRuns; }
};

struct IListener {
  virtual void Notify() = 0;

 protected:
  ~IListener() = default;
};
struct TButton : TShape, IListener {
  void Notify() override { ++methodRuns; }
};

namespace {

using ::testing::ContainsRegex;
using ::testing::HasSubstr;
using ::testing::Not;
using ::testing::StartsWith;

// The text a regular expression must carry to match a text as it stands.
std::string Literal(const std::string& text) {
  return std::regex_replace(text, std::regex(R"([.^$|()\[\]{}*+?\\])"), R"(\$&)");
}

std::string HereAt(int line) {
  return "Module traps_test\\.cpp Routine [^\r\n]* Line " + std::to_string(line) +
         " Find error: [0-9A-F]{16}";
}

// The finding's code address, read back from its line on standard error, described.
std::string SiteOf(const std::string& finding) {
  const size_t at = finding.find(" at ");
  return at == std::string::npos
             ? ""
             : DescribeAddress(std::stoull(finding.substr(at + 4, 16), nullptr, 16));
}

using TrapTest = CheckerTest;

TEST_F(TrapTest, DestroyOnAReleasedObjectIsTrapped) {
  // The line numbers read here are those of the calls on the same lines.
  // clang-format off
  const int created = __LINE__; TShape* shape = TrackedNew<TCircle>();
  const int destroyed = __LINE__; TrackedFree(shape);
  // clang-format on
  methodRuns = 0;
  ::testing::internal::CaptureStderr();
  shape->~TShape();  // the complete-object destructor's slot
  EXPECT_THAT(::testing::internal::GetCapturedStderr(),
              HasSubstr(": Call Destroy on a FREED instance of "));

  ::testing::internal::CaptureStderr();
  // The line numbers read here are those of the calls on the same lines.
  // clang-format off
  const int call = __LINE__; delete shape;  // the deleting destructor's slot
  // clang-format on
  const std::string findings = ::testing::internal::GetCapturedStderr();
  EXPECT_THAT(
      findings,
      ContainsRegex(
          "^MemoryChecker: EBadInstance at [0-9A-F]{16}: Call Destroy on a FREED instance of " +
          Literal(ClassName(typeid(TCircle))) + " \\(destroyed at " + HereAt(destroyed) +
          " - had been created at " + HereAt(created) + "\\)\n$"));
  EXPECT_THAT(SiteOf(findings), ContainsRegex(HereAt(call)));
  EXPECT_EQ(methodRuns, 0);
}

TEST_F(TrapTest, OrdinaryVirtualMethodsAreNumberedFromNineEachCallItsOwn) {
  TShape* shape = TrackedNew<TCircle>();
  TrackedFree(shape);
  methodRuns = 0;
  ::testing::internal::CaptureStderr();
  // The line numbers read here are those of the calls on the same lines.
  // clang-format off
  const int first = __LINE__; shape->First();
  const int second = __LINE__; shape->Second();
  // clang-format on
  shape->First();
  const TBig big = shape->Big();  // returned through a hidden pointer passed before the object
  (void)big;
  const std::string findings = ::testing::internal::GetCapturedStderr();
  const std::string circle = Literal(ClassName(typeid(TCircle)));
  EXPECT_THAT(findings, ContainsRegex("^MemoryChecker: EBadInstance at [0-9A-F]{16}: Call 9\u00B0 "
                                      "virtual method on a FREED instance of " +
                                      circle +
                                      " \\(destroyed at [^\n]*\\)\n"
                                      "MemoryChecker: EBadInstance at [0-9A-F]{16}: Call 10\u00B0 "
                                      "virtual method on a FREED instance of " +
                                      circle +
                                      " \\([^\n]*\\)\n"
                                      "MemoryChecker: EBadInstance at [0-9A-F]{16}: Call 9\u00B0 "
                                      "virtual method on a FREED instance of " +
                                      circle +
                                      " \\([^\n]*\\)\n"
                                      "MemoryChecker: EBadInstance at [0-9A-F]{16}: Call 11\u00B0 "
                                      "virtual method on a FREED instance of " +
                                      circle + " \\([^\n]*\\)\n$"));
  const size_t secondLine = findings.find('\n') + 1;
  EXPECT_THAT(SiteOf(findings), ContainsRegex(HereAt(first)));
  EXPECT_THAT(SiteOf(findings.substr(secondLine)), ContainsRegex(HereAt(second)));
  EXPECT_EQ(methodRuns, 0);
}

TEST_F(TrapTest, DestructorSlotsAreFoundWhereverTheClassDeclaresIt) {
  TLate* late = TrackedNew<TLate>();
  const void* table = *reinterpret_cast<const void* const*>(late);
  EXPECT_EQ(VirtualMethodText(EntryOfSlot(table, 0)), "9\u00B0 virtual method");
  EXPECT_EQ(VirtualMethodText(EntryOfSlot(table, 1)), "Destroy");
  EXPECT_EQ(VirtualMethodText(EntryOfSlot(table, 2)), "Destroy");
  EXPECT_EQ(VirtualMethodText(EntryOfSlot(table, 3)), "10\u00B0 virtual method");
  TrackedFree(late);
  methodRuns = 0;
  ::testing::internal::CaptureStderr();
  late->After();
  late->Early();
  delete late;
  const std::string findings = ::testing::internal::GetCapturedStderr();
  EXPECT_THAT(findings,
              ContainsRegex(": Call 10\u00B0 virtual method on [^\n]*\n[^\n]*: Call 9\u00B0 "
                            "virtual method on [^\n]*\n[^\n]*: Call Destroy on "));
  EXPECT_EQ(methodRuns, 0);
}

TEST(VirtualMethodText, BuiltInMethodsThenNumberedSlots) {
  const char* builtIn[] = {
      "SafeCallException", "AfterConstruction", "BeforeDestruction", "Dispatch",
      "DefaultHandler",    "NewInstance",       "FreeInstance",      "Destroy"};
  for (int i = 0; i < 8; ++i) EXPECT_EQ(VirtualMethodText(i), builtIn[i]);
  EXPECT_EQ(VirtualMethodText(8), "9\u00B0 virtual method");
  EXPECT_EQ(VirtualMethodText(TrapTableSize - 1), "201\u00B0 virtual method");
}

TEST_F(TrapTest, UnwindingReportsTheAllocationsCallersOnce) {
  TShape* shape = TrackedNew<TShape>();
  TrackedFree(shape);
  const TCallStack& created = TTrackedBlockHeader::OfUserData(shape)->CallStack;
  UnwindOnNextFinding = true;
  ::testing::internal::CaptureStderr();
  shape->First();
  shape->First();
  const std::string findings = ::testing::internal::GetCapturedStderr();
  int levels = 0;
  for (int level = 1; level < CallStackDepth && created[static_cast<size_t>(level)] != 0; ++level) {
    ++levels;
    EXPECT_THAT(findings,
                HasSubstr("MemoryChecker: EStackUnwinding at " +
                          HexAddress(created[static_cast<size_t>(level)]) + ": Unwinding level " +
                          std::string(1, static_cast<char>('0' + level)) + "\n"));
  }
  EXPECT_GT(levels, 1);
  EXPECT_EQ(Occurrences(findings, "EStackUnwinding"), static_cast<size_t>(levels));
  EXPECT_EQ(Occurrences(findings, "EBadInstance"), 2u);
  EXPECT_FALSE(UnwindOnNextFinding);
}

TEST_F(TrapTest, InterfaceCallOnAReleasedObjectIsNotedInTheReportsHeader) {
  TButton* button = TrackedNew<TButton>();
  IListener* listener = button;
  const auto listenerOffset =
      static_cast<size_t>(reinterpret_cast<char*>(listener) - reinterpret_cast<char*>(button));
  EXPECT_EQ(FurtherTablePositions(button, sizeof(TButton)), std::vector<size_t>{listenerOffset});
  TrackedFree(button);
  methodRuns = 0;
  ::testing::internal::CaptureStderr();
  // The line numbers read here are those of the calls on the same lines.
  // clang-format off
  const int call = __LINE__; listener->Notify();
  // clang-format on
  const std::string findings = ::testing::internal::GetCapturedStderr();
  EXPECT_THAT(findings,
              ContainsRegex("^MemoryChecker: EInterfaceFreedInstance at [0-9A-F]{16}: "
                            "Calling an interface method on an freed object instance\n$"));
  EXPECT_THAT(SiteOf(findings), ContainsRegex(HereAt(call)));
  EXPECT_EQ(methodRuns, 0);

  WriteLeakReport();  // nothing leaks
  EXPECT_THAT(
      ReadReport(),
      ContainsRegex(
          "^MemoryChecker version 1\\.0\r\n\r\nException: Calling an interface method on an "
          "freed object instance @ " +
          HereAt(call) + "\r\n\r\nTotal leak: 0 bytes\r\n"));
}

TEST_F(TrapTest, ReleasedObjectsTablePointersAreNoDamageButAFieldWrittenIs) {
  TButton* button = TrackedNew<TButton>();
  TrackedFree(button);
  const TTrackedBlockHeader& block = *TTrackedBlockHeader::OfUserData(button);
  EXPECT_EQ(block.Kind, TBlockKind::bkInstance);
  EXPECT_EQ(*reinterpret_cast<const void* const*>(button), ReleasedInstanceTable());
  EXPECT_EQ(typeid(*static_cast<TShape*>(button)), typeid(ReleasedInstance));
  EXPECT_FALSE(IsFreedBlockDamaged(block, LargestCheckedBlock));
  WriteLeakReport();
  EXPECT_THAT(ReadReport(), HasSubstr("\tBad blocks count: 0\r\n"));
  button->corners = 5;  // written after the release
  EXPECT_TRUE(IsFreedBlockDamaged(block, LargestCheckedBlock));
}

}  // namespace

}  // namespace tessaro::memcheck::test
