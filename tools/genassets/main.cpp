// Writes every generated asset of the game from the parameters in resources/src/assets:
//
//   genassets <resources/src/assets> <output folder>
//
// Each resource goes to <output>/<TYPE>/<NAME>; the build embeds them under the same type
// and name. manifest.txt lists what must come out: the build reads it too, so a resource the
// generator forgets, or one nobody listed, stops the build. The loader test fixtures go to
// <output>/fixtures/md3/.
//
// Fixed seeds, no clock and no machine-dependent input: two runs write the same bytes.

#include <QBuffer>
#include <QImage>

#include <cstdio>
#include <exception>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <stdexcept>
#include <string>

#include "render3d/scene/jpegimage.h"
#include "tools/genassets/avatars.h"
#include "tools/genassets/drawings.h"
#include "tools/genassets/md3.h"
#include "tools/genassets/props.h"
#include "tools/genassets/sound.h"

using namespace genassets;
namespace fs = std::filesystem;

namespace {

// Encodes into an in-memory buffer; a failed encoding throws and ends the run through main's
// handler.
std::string Png(const QImage& image) {
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  if (!image.save(&buffer, "PNG")) throw std::runtime_error("PNG encoding failed");
  return bytes.toStdString();
}

// Used for the keys, so builders may spell resource names in any case.
std::string Upper(const std::string& s) {
  return QString::fromStdString(s).toUpper().toStdString();
}

// Collects every resource under (type, upper-cased name) and writes nothing until the whole set
// agrees with the manifest.
class Output {
 public:
  void Add(const std::string& type, const std::string& name, std::string bytes) {
    // emplace refuses an existing key, so two resources of the same type whose names differ only
    // in case also stop the run.
    if (!items_.emplace(std::pair{type, Upper(name)}, std::move(bytes)).second)
      throw std::runtime_error("two assets named " + type + "/" + name);
  }
  // Checks the assets against the manifest, then writes them.
  void Write(const fs::path& manifest, const fs::path& folder) const {
    std::ifstream in(manifest);
    if (!in) throw std::runtime_error(manifest.string() + ": cannot be read");
    std::set<std::pair<std::string, std::string>> listed;
    for (std::string line; std::getline(in, line);) {
      std::istringstream words(line);
      std::string type, name;
      // Blank lines and lines starting with # are skipped; words after the name are ignored.
      if (!(words >> type) || type[0] == '#') continue;
      if (!(words >> name)) throw std::runtime_error(manifest.string() + ": no name after " + type);
      // Manifest names are compared exactly as written, so they must be upper-case to match the
      // keys.
      listed.insert({type, name});
    }
    // Both directions are checked before any file is opened, so a mismatch leaves the output
    // folder untouched.
    for (const auto& [key, bytes] : items_)
      if (!listed.count(key))
        throw std::runtime_error("not in the manifest: " + key.first + " " + key.second);
    for (const auto& key : listed)
      if (!items_.count(key))
        throw std::runtime_error("listed but not made: " + key.first + " " + key.second);
    for (const auto& [key, bytes] : items_) {
      fs::create_directories(folder / key.first);
      // Each resource becomes folder/TYPE/NAME.
      std::ofstream(folder / key.first / key.second, std::ios::binary) << bytes;
    }
  }

 private:
  std::map<std::pair<std::string, std::string>, std::string> items_;
};

Params Read(const fs::path& sources, const char* file) {
  return Params::Read((sources / file).string());
}

}  // namespace

int main(int argc, char** argv) {
  // Exit status 2 for wrong arguments, 1 for any exception, 0 when everything was written.
  if (argc != 3) {
    std::fprintf(stderr, "usage: genassets <resources/src/assets> <output folder>\n");
    return 2;
  }
  const fs::path sources = argv[1], folder = argv[2];
  try {
    Output out;

    const Params human = Read(sources, "human.txt"), robot = Read(sources, "ai.txt"),
                 props = Read(sources, "props.txt"), drawings = Read(sources, "drawings.txt"),
                 sound = Read(sources, "sound.txt");
    // One quality from props.txt serves every JPEG, the avatar atlases included.
    const int quality = props.Integer("jpeg.quality");
    const auto jpeg = [&](const QImage& image) { return gl3d::SaveJPEGImage(image, quality); };

    for (const auto& [avatar, prefix] :
         {std::pair{BuildHumanAvatar(human), "HUMAIN"}, std::pair{BuildRobotAvatar(robot), "AI"}}) {
      out.Add("RCDATA", std::string(prefix) + "MD3", WriteMD3(avatar.model));
      out.Add("RCDATA", std::string(prefix) + "TXT", avatar.animations);
      out.Add("RCDATA", std::string(prefix) + "TEX", jpeg(avatar.atlas));
    }
    for (const bool black : {true, false}) {
      const Prop stone = BuildStone(props, black);
      const std::string name = black ? "PIONNOIR" : "PIONBLANC";
      out.Add("RCDATA", name + "MD3", WriteMD3(stone.model));
      out.Add("RCDATA", name + "TEX", jpeg(stone.texture));
    }
    const Prop lever = BuildLever(props);
    out.Add("RCDATA", "LEVIERMD3", WriteMD3(lever.model));
    out.Add("RCDATA", "LEVIERTEX", jpeg(lever.texture));
    out.Add("RCDATA", "TEXTUREPLATEAU", jpeg(BoardWood(props)));

    for (const auto& [name, image] : DrawGlyphs(drawings)) out.Add("BITMAP", name, Png(image));
    out.Add("ICON", "MAINICON", Png(DrawIcon(drawings)));
    const Cursors cursors = DrawCursors(drawings);
    for (const auto& [name, image] : cursors.pictures) out.Add("CURSOR", name, Png(image));
    // The hotspot text is stored as a resource of its own beside the cursor pictures.
    out.Add("CURSOR", "HOTSPOTS", cursors.hotspots);

    out.Add("WAVE", "COURSWAV", RunningSound(sound));

    // Runs after every builder, so all reads of the parameters have happened by then.
    for (const Params* p : {&human, &robot, &props, &drawings, &sound}) p->CheckAllUsed();
    out.Write(sources / "manifest.txt", folder);
    // The fixtures bypass Output, so the manifest does not cover them; they are written only after
    // the resources.
    WriteMD3Fixtures(folder / "fixtures" / "md3");
  } catch (const std::exception& e) {
    std::fprintf(stderr, "genassets: %s\n", e.what());
    return 1;
  }
  return 0;
}
