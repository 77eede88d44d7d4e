// The folders of a subsystem stand on each other in one direction: a file includes headers of
// its own folder and of the folders listed below it, never of a folder above. The compiler
// cannot see that rule, so these tests read the include lines of the source tree.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <regex>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

// One folder of a subsystem and the folders its files may include besides their own.
struct TFolderRule {
  std::string folder;
  std::vector<std::string> below;
};

// The 3D engine, lowest first. A new folder gets its row here, in its place.
const std::vector<TFolderRule> kRender3d = {
    {"render3d/persistence", {}},
    {"render3d/maths", {"render3d/persistence"}},
    {"render3d/opengl", {"render3d/persistence", "render3d/maths"}},
    {"render3d/scene", {"render3d/persistence", "render3d/maths", "render3d/opengl"}},
};

struct TScan {
  int files = 0;
  std::vector<std::string> faults;  // "file: what is wrong"
};

// The first two components of a relative path ("render3d/maths/spline.h" -> "render3d/maths").
std::string FolderOf(const fs::path& relative) {
  auto it = relative.begin();
  if (it == relative.end()) return {};
  fs::path folder = *it++;
  if (it != relative.end() && std::next(it) != relative.end()) folder /= *it;
  return folder.generic_string();
}

const TFolderRule* RuleOf(const std::vector<TFolderRule>& rules, const std::string& folder) {
  for (const TFolderRule& r : rules)
    if (r.folder == folder) return &r;
  return nullptr;
}

// Reads every source file under root/subsystem and lists each file that lies in a folder the
// rules do not place, and each include of the subsystem that reaches outside the allowed folders.
TScan ScanLayering(const fs::path& root, const std::string& subsystem, const std::vector<TFolderRule>& rules) {
  static const std::regex include(R"(^\s*#\s*include\s*["<]([^">]+)[">])");
  TScan scan;
  for (const auto& entry : fs::recursive_directory_iterator(root / subsystem)) {
    const std::string ext = entry.path().extension().string();
    if (!entry.is_regular_file() || (ext != ".h" && ext != ".cpp" && ext != ".c")) continue;
    ++scan.files;
    const std::string file = fs::relative(entry.path(), root).generic_string();
    const TFolderRule* rule = RuleOf(rules, FolderOf(file));
    if (!rule) {
      scan.faults.push_back(file + ": lies in a folder with no place in the layering");
      continue;
    }
    std::ifstream in(entry.path());
    std::string line;
    std::smatch m;
    while (std::getline(in, line)) {
      if (!std::regex_search(line, m, include)) continue;
      const std::string target = m[1].str();
      if (target.rfind(subsystem + "/", 0) != 0) continue;
      const std::string folder = FolderOf(target);
      bool allowed = folder == rule->folder;
      for (const std::string& b : rule->below) allowed = allowed || folder == b;
      if (!allowed) scan.faults.push_back(file + ": includes " + target);
    }
  }
  return scan;
}

std::string Joined(const std::vector<std::string>& lines) {
  std::string s;
  for (const std::string& l : lines) s += l + "\n";
  return s;
}

TEST(Layering, Render3dFoldersIncludeOnlyDownward) {
  const TScan scan = ScanLayering(TESSARO_SOURCE_DIR, "render3d", kRender3d);
  EXPECT_GT(scan.files, 0) << "no source file found under " << TESSARO_SOURCE_DIR "/render3d";
  EXPECT_TRUE(scan.faults.empty()) << Joined(scan.faults);
}

// A small tree with one file of each kind shows that the scan finds what it must and nothing else.
TEST(Layering, ScanReportsUpwardIncludesAndUnplacedFolders) {
  const fs::path root = fs::path(testing::TempDir()) / "layering_fixture";
  fs::remove_all(root);
  const struct {
    const char* file;
    const char* text;
  } files[] = {
      {"render3d/persistence/archive.h", "#include <string>\n#include \"platform/paths.h\"\n"},
      {"render3d/maths/lists.h", "#include \"render3d/persistence/archive.h\"\n#include \"render3d/maths/v.h\"\n"},
      {"render3d/maths/v.h", "  #  include \"render3d/opengl/calls.h\"  // upward\n"},
      {"render3d/opengl/calls.h", "// #include \"render3d/scene/x.h\" is only a comment\n"},
      {"render3d/scene/x.cpp", "#include \"render3d/opengl/calls.h\"\n#include \"render3d/core/old.h\"\n"},
      {"render3d/core/old.h", "\n"},
      {"render3d/loose.h", "\n"},
      {"render3d/scene/notes.txt", "#include \"render3d/scene/x.h\"\n"},
  };
  for (const auto& f : files) {
    fs::create_directories((root / f.file).parent_path());
    std::ofstream(root / f.file) << f.text;
  }
  const TScan scan = ScanLayering(root, "render3d", kRender3d);
  EXPECT_EQ(scan.files, 7);
  std::vector<std::string> faults = scan.faults;
  std::sort(faults.begin(), faults.end());
  EXPECT_EQ(faults, (std::vector<std::string>{
                        "render3d/core/old.h: lies in a folder with no place in the layering",
                        "render3d/loose.h: lies in a folder with no place in the layering",
                        "render3d/maths/v.h: includes render3d/opengl/calls.h",
                        "render3d/scene/x.cpp: includes render3d/core/old.h",
                    }));
  fs::remove_all(root);
}

}  // namespace
