// The folders of a subsystem stand on each other one way: a file includes headers of its own
// folder and of the folders under it, never of a folder above. Inside the Go engine every file
// includes the specific headers it uses, never the umbrella engine/moteur.h. The compiler
// cannot see these rules, so these tests read the include lines of the source tree.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

// One subsystem: for each of its folders, the folders its files may include from (its own
// among them). A new folder gets its row here, in its place.
struct TLayering {
  std::string root;
  std::map<std::string, std::set<std::string>> allowed;
  std::string umbrella;  // the header for users outside the subsystem; "" when there is none
};

// board/ under reading/ under connection/ under strength/ (the weak-group criteria read
// connections), under territory/ under choice/;
// atarigo/ on board/ and reading/. The engine's one random generator lives in board/.
const TLayering kEngine = {
    "engine",
    {
        {"board", {"board"}},
        {"reading", {"board", "reading"}},
        {"connection", {"board", "reading", "connection"}},
        {"strength", {"board", "reading", "connection", "strength"}},
        {"atarigo", {"board", "reading", "atarigo"}},
        {"territory", {"board", "reading", "connection", "strength", "territory"}},
        {"choice",
         {"board", "reading", "connection", "strength", "territory", "atarigo", "choice"}},
    },
    "engine/moteur.h"};

// The 3D engine, lowest first: the vector lists are persistent objects, so the class library
// sits under the maths.
const TLayering kRender3d = {
    "render3d",
    {
        {"persistence", {"persistence"}},
        {"maths", {"persistence", "maths"}},
        {"opengl", {"persistence", "maths", "opengl"}},
        {"scene", {"persistence", "maths", "opengl", "scene"}},
        {"assets", {"persistence", "maths", "opengl", "scene", "assets"}},
        {"periphery", {"persistence", "maths", "opengl", "scene", "assets", "periphery"}},
    },
    ""};

// The header of the subsystem `root` that a source line includes ("engine/board/etat.h"), or
// "" when none.
std::string IncludedHeader(const std::string& line, const std::string& root) {
  static const std::regex include(R"(^\s*#\s*include\s*["<]([^">]+)[">])");
  std::smatch match;
  if (!std::regex_search(line, match, include)) return "";
  const std::string header = match[1].str();
  return header.starts_with(root + "/") ? header : "";
}

// Why a file of `folder` (below the subsystem's root) may not include `header`; "" when it may.
std::string LayeringFault(const TLayering& layering, const std::string& folder,
                          const std::string& header) {
  if (header == layering.umbrella)
    return "the umbrella header is for the application, tools, benchmarks and tests";
  const auto rule = layering.allowed.find(folder);
  if (rule == layering.allowed.end())
    return layering.root + "/" + folder + "/ has no layering rule yet: give it one in this test";
  const std::string rest = header.substr(layering.root.size() + 1);
  const auto slash = rest.find('/');
  if (slash == std::string::npos || !rule->second.contains(rest.substr(0, slash)))
    return layering.root + "/" + folder + "/ may not depend on " + header;
  return "";
}

struct TScan {
  int files = 0;
  std::vector<std::string> faults;  // "file:line: what is wrong"
};

// Reads every source file under source/<root>: a file outside the folders of the rules (the
// umbrella aside) is a fault, and so is each include that breaks them.
TScan ScanLayering(const fs::path& source, const TLayering& layering) {
  TScan scan;
  for (const fs::directory_entry& entry :
       fs::recursive_directory_iterator(source / layering.root)) {
    const std::string extension = entry.path().extension().string();
    if (!entry.is_regular_file() || (extension != ".h" && extension != ".cpp" && extension != ".c"))
      continue;
    const fs::path relative = fs::relative(entry.path(), source / layering.root);
    const std::string file = layering.root + "/" + relative.generic_string();
    if (file == layering.umbrella) continue;
    ++scan.files;
    const bool inFolder = std::distance(relative.begin(), relative.end()) > 1;
    const std::string folder = inFolder ? relative.begin()->string() : "";
    if (!inFolder || !layering.allowed.contains(folder)) {
      scan.faults.push_back(file + ": lies in a folder with no place in the layering");
      continue;
    }
    std::ifstream in(entry.path());
    std::string line;
    for (int number = 1; std::getline(in, line); ++number) {
      const std::string header = IncludedHeader(line, layering.root);
      if (header.empty()) continue;
      const std::string fault = LayeringFault(layering, folder, header);
      if (!fault.empty()) scan.faults.push_back(file + ":" + std::to_string(number) + ": " + fault);
    }
  }
  return scan;
}

std::string Joined(const std::vector<std::string>& lines) {
  std::string s;
  for (const std::string& l : lines) s += l + "\n";
  return s;
}

TEST(Layering, ReadsTheIncludeLines) {
  const struct {
    std::string line, root, header;
  } cases[] = {
      {R"(#include "engine/board/etat.h")", "engine", "engine/board/etat.h"},
      {R"(  #  include "engine/reading/tactique.h"  // the reading)", "engine",
       "engine/reading/tactique.h"},
      {R"(#include <array>)", "engine", ""},
      {R"(#include "tests/common/diagram.h")", "engine", ""},
      {R"(// see "engine/reading/etat.h")", "engine", ""},
      {R"(#include <render3d/maths/spline.h>)", "render3d", "render3d/maths/spline.h"},
      {R"(#include "render3d/maths/spline.h")", "engine", ""},
      {R"(// #include "render3d/scene/glscene.h")", "render3d", ""},
  };
  for (const auto& c : cases) EXPECT_EQ(IncludedHeader(c.line, c.root), c.header) << c.line;
}

TEST(Layering, RulesRefuseUpwardIncludesAndTheUmbrella) {
  const struct {
    const TLayering& layering;
    std::string folder, header;
    bool allowed;
  } cases[] = {
      {kEngine, "board", "engine/board/etat.h", true},
      {kEngine, "board", "engine/reading/etat.h", false},
      {kEngine, "board", "engine/strength/comptage.h", false},
      {kEngine, "board", "engine/atarigo/etat.h", false},
      {kEngine, "reading", "engine/board/chaines.h", true},
      {kEngine, "reading", "engine/strength/comptage.h", false},
      {kEngine, "reading", "engine/atarigo/bases.h", false},
      {kEngine, "connection", "engine/reading/tactique.h", true},
      {kEngine, "connection", "engine/strength/comptage.h", false},
      {kEngine, "connection", "engine/atarigo/etat.h", false},
      {kEngine, "reading", "engine/connection/groupes.h", false},
      {kEngine, "strength", "engine/reading/yeux.h", true},
      {kEngine, "strength", "engine/atarigo/etat.h", false},
      {kEngine, "atarigo", "engine/reading/coupentete.h", true},
      {kEngine, "atarigo", "engine/strength/comptage.h", false},
      {kEngine, "atarigo", "engine/moteur.h", false},
      {kEngine, "board", "engine/moteur.h", false},
      {kEngine, "unknown", "engine/board/etat.h", false},
      {kRender3d, "persistence", "render3d/persistence/classes.h", true},
      {kRender3d, "persistence", "render3d/maths/vectorgeometry.h", false},
      {kRender3d, "maths", "render3d/persistence/persistentclasses.h", true},
      {kRender3d, "maths", "render3d/opengl/glcalls.h", false},
      {kRender3d, "opengl", "render3d/maths/spline.h", true},
      {kRender3d, "opengl", "render3d/scene/glscene.h", false},
      {kRender3d, "scene", "render3d/opengl/glcontext.h", true},
      {kRender3d, "scene", "render3d/core/glscene.h", false},
      {kRender3d, "scene", "render3d/loose.h", false},
  };
  for (const auto& c : cases)
    EXPECT_EQ(LayeringFault(c.layering, c.folder, c.header).empty(), c.allowed)
        << c.folder << " " << c.header;
}

// A small tree with one file of each kind shows that the scan finds what it must and nothing else.
TEST(Layering, ScanReportsUpwardIncludesAndUnplacedFiles) {
  const fs::path root = fs::path(testing::TempDir()) / "layering_fixture";
  fs::remove_all(root);
  const struct {
    const char* file;
    const char* text;
  } files[] = {
      {"engine/moteur.h", "#include \"engine/atarigo/jeu.h\"\n"},
      {"engine/board/etat.h", "#include <array>\n\n#include \"engine/reading/etat.h\"\n"},
      {"engine/atarigo/jeu.h",
       "#include \"engine/reading/etat.h\"\n#include \"engine/moteur.h\"\n"},
      {"engine/reading/etat.h", "#include \"engine/board/etat.h\"\n"},
      {"engine/reading/notes.txt", "#include \"engine/atarigo/jeu.h\"\n"},
      {"engine/loose.cpp", "\n"},
  };
  for (const auto& f : files) {
    fs::create_directories((root / f.file).parent_path());
    std::ofstream(root / f.file) << f.text;
  }
  const TScan scan = ScanLayering(root, kEngine);
  EXPECT_EQ(scan.files, 4);
  std::vector<std::string> faults = scan.faults;
  std::sort(faults.begin(), faults.end());
  EXPECT_EQ(faults,
            (std::vector<std::string>{
                "engine/atarigo/jeu.h:2: the umbrella header is for the application, tools, "
                "benchmarks and tests",
                "engine/board/etat.h:3: engine/board/ may not depend on engine/reading/etat.h",
                "engine/loose.cpp: lies in a folder with no place in the layering",
            }))
      << Joined(faults);
  fs::remove_all(root);
}

TEST(Layering, EveryEngineAndRender3dFileIncludesOnlyDownward) {
  for (const TLayering* layering : {&kEngine, &kRender3d}) {
    const TScan scan = ScanLayering(TESSARO_SOURCE_DIR, *layering);
    EXPECT_GT(scan.files, 0) << "no source file under " << TESSARO_SOURCE_DIR << "/"
                             << layering->root;
    EXPECT_TRUE(scan.faults.empty()) << Joined(scan.faults);
  }
}

}  // namespace
