// The engine's folders stand on each other one way: board/ under reading/ under strength/, and
// atarigo/ on board/ and reading/. Inside the engine every file includes the specific headers
// it uses, never the umbrella engine/moteur.h. These tests read the include lines of the source
// tree, so an include that breaks the order fails here.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

// The folders each engine folder may include from, its own among them.
const std::map<std::string, std::set<std::string>> allowedFolders = {
    {"board", {"board"}},
    {"reading", {"board", "reading"}},
    {"strength", {"board", "reading", "strength"}},
    {"atarigo", {"board", "reading", "atarigo"}},
};

// The engine header a source line includes ("engine/board/etat.h"), or "" when none.
std::string includedEngineHeader(const std::string& line) {
  static const std::regex include(R"(^\s*#\s*include\s*"(engine/[^"]+)\")");
  std::smatch match;
  return std::regex_search(line, match, include) ? match[1].str() : "";
}

// Why a file of the engine folder `folder` may not include `header`; "" when it may.
std::string layeringFault(const std::string& folder, const std::string& header) {
  if (header == "engine/moteur.h")
    return "the umbrella header is for the application, tools, benchmarks and tests";
  const auto rule = allowedFolders.find(folder);
  if (rule == allowedFolders.end())
    return "engine/" + folder + "/ has no layering rule yet: give it one in this test";
  const std::string rest = header.substr(std::string("engine/").size());
  const std::string target = rest.substr(0, rest.find('/'));
  if (rest.find('/') == std::string::npos || !rule->second.contains(target))
    return "engine/" + folder + "/ may not depend on " + header;
  return "";
}

TEST(EngineLayering, ReadsTheIncludeLines) {
  const std::vector<std::pair<std::string, std::string>> lines = {
      {R"(#include "engine/board/etat.h")", "engine/board/etat.h"},
      {R"(  #  include "engine/reading/tactique.h"  // the reading)", "engine/reading/tactique.h"},
      {R"(#include <array>)", ""},
      {R"(#include "tests/common/diagram.h")", ""},
      {R"(// see "engine/reading/etat.h")", ""},
  };
  for (const auto& [line, header] : lines) EXPECT_EQ(includedEngineHeader(line), header) << line;
}

TEST(EngineLayering, RulesRefuseUpwardIncludesAndTheUmbrella) {
  struct Case {
    std::string folder, header;
    bool allowed;
  };
  const std::vector<Case> cases = {
      {"board", "engine/board/etat.h", true},
      {"board", "engine/reading/etat.h", false},
      {"board", "engine/strength/comptage.h", false},
      {"board", "engine/atarigo/etat.h", false},
      {"reading", "engine/board/chaines.h", true},
      {"reading", "engine/strength/comptage.h", false},
      {"reading", "engine/atarigo/bases.h", false},
      {"strength", "engine/reading/yeux.h", true},
      {"strength", "engine/atarigo/etat.h", false},
      {"atarigo", "engine/reading/coupentete.h", true},
      {"atarigo", "engine/strength/comptage.h", false},
      {"atarigo", "engine/moteur.h", false},
      {"board", "engine/moteur.h", false},
      {"unknown", "engine/board/etat.h", false},
  };
  for (const Case& c : cases)
    EXPECT_EQ(layeringFault(c.folder, c.header).empty(), c.allowed) << c.folder << " " << c.header;
}

TEST(EngineLayering, EveryEngineFileIncludesOnlyDownward) {
  const fs::path engine = fs::path(TESSARO_SOURCE_DIR) / "engine";
  ASSERT_TRUE(fs::exists(engine / "board" / "etat.h")) << engine;
  int files = 0;
  std::vector<std::string> faults;
  for (const fs::directory_entry& entry : fs::recursive_directory_iterator(engine)) {
    const fs::path relative = fs::relative(entry.path(), engine);
    const std::string extension = entry.path().extension().string();
    if (!entry.is_regular_file() || (extension != ".h" && extension != ".cpp")) continue;
    if (relative == "moteur.h") continue;
    // Files directly in engine/ (other than the umbrella) have no folder and may include none.
    const std::string folder =
        std::distance(relative.begin(), relative.end()) > 1 ? relative.begin()->string() : "";
    ++files;
    std::ifstream in(entry.path());
    std::string line;
    for (int number = 1; std::getline(in, line); ++number) {
      const std::string header = includedEngineHeader(line);
      if (header.empty()) continue;
      const std::string fault = layeringFault(folder, header);
      if (!fault.empty())
        faults.push_back("engine/" + relative.string() + ":" + std::to_string(number) + ": " +
                         fault);
    }
  }
  EXPECT_GT(files, 0);
  std::string report;
  for (const std::string& fault : faults) report += fault + "\n";
  EXPECT_TRUE(faults.empty()) << report;
}

}  // namespace
