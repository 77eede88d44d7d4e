// The generator and what it makes: the same bytes on every run, embedded as they come out;
// every resource found by type and name; textures, glyphs, cursors and the running sound as
// the game needs them.
#include <gtest/gtest.h>

#include <QImage>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>

#include <unistd.h>

#include "platform/resources.h"
#include "platform/wave.h"
#include "render3d/scene/jpegimage.h"

using namespace tessaro;
namespace fs = std::filesystem;

namespace {

std::string ReadFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

// Every file below `folder`, by its path relative to it.
std::map<std::string, std::string> Tree(const fs::path& folder) {
  std::map<std::string, std::string> files;
  for (const auto& e : fs::recursive_directory_iterator(folder))
    if (e.is_regular_file()) files[fs::relative(e.path(), folder).string()] = ReadFile(e.path());
  return files;
}

TEST(Generator, TwoRunsWriteTheSameBytesAndTheBuildEmbedsThem) {
  const fs::path base =
      fs::temp_directory_path() / ("tessaro_assets_" + std::to_string(::getpid()));
  fs::remove_all(base);
  std::map<std::string, std::string> runs[2];
  for (int run = 0; run < 2; ++run) {
    const fs::path out = base / std::to_string(run);
    const std::string command = std::string("\"") + TESSARO_GENASSETS + "\" \"" +
                                TESSARO_ASSET_SOURCES + "\" \"" + out.string() + "\"";
    ASSERT_EQ(std::system(command.c_str()), 0) << command;
    runs[run] = Tree(out);
  }
  fs::remove_all(base);
  ASSERT_GT(runs[0].size(), 40u);
  EXPECT_TRUE(runs[0] == runs[1]);
  // What the executable carries is what the generator writes.
  int embedded = 0;
  for (const auto& [path, bytes] : runs[0]) {
    const fs::path p(path);
    if (p.begin()->string() == "fixtures") continue;
    const std::string type = p.begin()->string(), name = p.filename().string();
    EXPECT_EQ(platform::LoadResource(type, name).value_or("(missing)"), bytes) << path;
    ++embedded;
  }
  EXPECT_GE(embedded, 40);
}

// A parameter file with a typo or a missing value stops the generator with a message.
TEST(Generator, RefusesParametersItDoesNotKnow) {
  const fs::path base =
      fs::temp_directory_path() / ("tessaro_assets_bad_" + std::to_string(::getpid()));
  fs::remove_all(base);
  fs::create_directories(base);
  fs::copy(TESSARO_ASSET_SOURCES, base / "src", fs::copy_options::recursive);
  std::ofstream(base / "src" / "sound.txt", std::ios::app) << "thump.hertz 70\n";
  const std::string command = std::string("\"") + TESSARO_GENASSETS + "\" \"" +
                              (base / "src").string() + "\" \"" + (base / "out").string() +
                              "\" 2>/dev/null";
  EXPECT_NE(std::system(command.c_str()), 0);
  EXPECT_FALSE(fs::exists(base / "out" / "WAVE" / "COURSWAV"));
  fs::remove_all(base);
}

// ---- names ------------------------------------------------------------------------------------

// The language glyphs are those the language list names ("glyphfrance.bmp" is the bitmap
// "glyphfrance"): the third and fourth line of each group of four.
std::vector<std::string> LanguageGlyphs() {
  std::ifstream in(TESSARO_LANGUAGE_LIST);
  std::vector<std::string> lines, glyphs;
  for (std::string l; std::getline(in, l);) lines.push_back(l);
  for (size_t i = 0; i + 3 < lines.size(); i += 4)
    for (size_t k : {2, 3}) glyphs.push_back(lines[i + k].substr(0, lines[i + k].rfind(".bmp")));
  return glyphs;
}

const char* const ToolbarGlyphs[] = {"glyphnouveau", "glyphouvrir",       "glyphenregistrersous",
                                     "glyphpass",    "glyphannuler",      "glyphredimensionner",
                                     "glyphaide",    "glyphinformations", "glyphquitter"};

TEST(Names, EveryResourceIsFoundByTypeAndName) {
  const std::vector<std::pair<const char*, const char*>> named = {
      {"RCDATA", "HUMAINMD3"},    {"RCDATA", "AIMD3"},          {"RCDATA", "PIONNOIRMD3"},
      {"RCDATA", "PIONBLANCMD3"}, {"RCDATA", "LEVIERMD3"},      {"RCDATA", "HUMAINTXT"},
      {"RCDATA", "AITXT"},        {"RCDATA", "TEXTUREPLATEAU"}, {"RCDATA", "HUMAINTEX"},
      {"RCDATA", "AITEX"},        {"RCDATA", "PIONNOIRTEX"},    {"RCDATA", "PIONBLANCTEX"},
      {"RCDATA", "LEVIERTEX"},    {"CURSOR", "SOURISBLANCHE"},  {"CURSOR", "SOURISNOIRE"},
      {"CURSOR", "SOURISTOURNE"}, {"CURSOR", "SOURISZOOM"},     {"CURSOR", "HOTSPOTS"},
      {"WAVE", "COURSWAV"},       {"BITMAP", "glyphopengl"},    {"BITMAP", "glyphlogo"},
      {"BITMAP", "glyphscene3d"}, {"BITMAP", "glyphsockets"},   {"BITMAP", "glyphunicode"},
      {"ICON", "MAINICON"}};
  for (const auto& [type, name] : named)
    EXPECT_TRUE(platform::HasResource(type, name)) << type << " " << name;
  for (const char* g : ToolbarGlyphs) EXPECT_TRUE(platform::HasResource("BITMAP", g)) << g;
  const auto languages = LanguageGlyphs();
  EXPECT_EQ(languages.size(), 6u);
  for (const std::string& g : languages) EXPECT_TRUE(platform::HasResource("BITMAP", g)) << g;
  // Found under its own type only.
  EXPECT_FALSE(platform::HasResource("RCDATA", "COURSWAV"));
  EXPECT_FALSE(platform::HasResource("BITMAP", "SOURISZOOM"));
}

// ---- textures ---------------------------------------------------------------------------------

bool PowerOfTwo(int v) { return v > 0 && (v & (v - 1)) == 0; }

// The start-of-frame marker of a baseline picture (FFC0) with three components, and no
// progressive one (FFC2).
bool BaselineRgb(const std::string& jpeg) {
  const size_t sof = jpeg.find("\xFF\xC0", 2);
  return sof != std::string::npos && sof + 9 < jpeg.size() && jpeg[sof + 9] == 3 &&
         jpeg.find("\xFF\xC2", 2) == std::string::npos;
}

TEST(Textures, BaselineRgbJpegsOfPowerOfTwoSides) {
  const std::pair<const char*, int> textures[] = {
      {"TEXTUREPLATEAU", 512}, {"HUMAINTEX", 0},    {"AITEX", 0},
      {"PIONNOIRTEX", 0},      {"PIONBLANCTEX", 0}, {"LEVIERTEX", 0}};
  for (const auto& [name, side] : textures) {
    const auto bytes = platform::LoadResource("RCDATA", name);
    ASSERT_TRUE(bytes) << name;
    EXPECT_TRUE(BaselineRgb(*bytes)) << name;
    const QImage image = gl3d::LoadJPEGImage(*bytes);
    EXPECT_TRUE(PowerOfTwo(image.width()) && PowerOfTwo(image.height())) << name;
    if (side) {
      EXPECT_EQ(image.width(), side) << name;
      EXPECT_EQ(image.height(), side) << name;
    }
  }
}

// Mean colour and the spread (standard deviation) of the brightness.
struct Mean {
  double r = 0, g = 0, b = 0, spread = 0;
};
Mean MeanColour(const QImage& image) {
  Mean m;
  const double n = double(image.width()) * image.height();
  double grey = 0, grey2 = 0;
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x) {
      const QRgb c = image.pixel(x, y);
      m.r += qRed(c) / n;
      m.g += qGreen(c) / n;
      m.b += qBlue(c) / n;
      grey += qGray(c) / n;
      grey2 += double(qGray(c)) * qGray(c) / n;
    }
  m.spread = std::sqrt(std::max(0.0, grey2 - grey * grey));
  return m;
}

// The board is light warm wood with visible grain; the black stone is dark, the white one
// light; none is a flat colour.
TEST(Textures, WoodSlateAndShellLookTheirPart) {
  const Mean wood =
      MeanColour(gl3d::LoadJPEGImage(*platform::LoadResource("RCDATA", "TEXTUREPLATEAU")));
  EXPECT_GT(wood.r, wood.g);
  EXPECT_GT(wood.g, wood.b);
  EXPECT_GT(wood.r, 150);
  EXPECT_GT(wood.spread, 4);
  const Mean slate =
      MeanColour(gl3d::LoadJPEGImage(*platform::LoadResource("RCDATA", "PIONNOIRTEX")));
  const Mean shell =
      MeanColour(gl3d::LoadJPEGImage(*platform::LoadResource("RCDATA", "PIONBLANCTEX")));
  EXPECT_LT(slate.g, 80);
  EXPECT_GT(shell.g, 200);
  EXPECT_GT(slate.spread, 1);
  EXPECT_GT(shell.spread, 1);
}

// ---- glyphs and cursors -----------------------------------------------------------------------

QImage Png(const char* type, const std::string& name) {
  const auto bytes = platform::LoadResource(type, name);
  EXPECT_TRUE(bytes) << name;
  QImage image;
  const std::string data = bytes.value_or("");
  EXPECT_TRUE(
      image.loadFromData(reinterpret_cast<const uchar*>(data.data()), int(data.size()), "PNG"))
      << name;
  return image.convertToFormat(QImage::Format_ARGB32);
}

// A drawing on a transparent ground: some pixels clear, a good part drawn.
void ExpectDrawnWithAlpha(const QImage& image, const std::string& name) {
  int clear = 0, drawn = 0;
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x) {
      clear += qAlpha(image.pixel(x, y)) == 0;
      drawn += qAlpha(image.pixel(x, y)) >= 128;
    }
  EXPECT_GT(clear, 0) << name;
  EXPECT_GT(drawn, image.width() * image.height() / 20) << name;
}

TEST(Glyphs, PngsWithAlphaOfTheirSizes) {
  for (const char* g : ToolbarGlyphs) {
    const QImage image = Png("BITMAP", g);
    EXPECT_EQ(image.size(), QSize(24, 24)) << g;
    ExpectDrawnWithAlpha(image, g);
  }
  const auto languages = LanguageGlyphs();
  for (const std::string& g : languages) {
    const QImage image = Png("BITMAP", g);
    // The tool-bar's are its 24 x 24; the menu's are wider than high.
    if (g.back() == '2') {
      EXPECT_EQ(image.size(), QSize(24, 24)) << g;
    } else {
      EXPECT_GT(image.width(), image.height()) << g;
    }
    EXPECT_FALSE(image.isNull()) << g;
  }
  for (const char* g :
       {"glyphopengl", "glyphscene3d", "glyphsockets", "glyphunicode", "glyphlogo"}) {
    const QImage image = Png("BITMAP", g);
    EXPECT_EQ(image.width(), image.height()) << g;
    EXPECT_GE(image.width(), 32) << g;
    ExpectDrawnWithAlpha(image, g);
  }
  const QImage icon = Png("ICON", "MAINICON");
  EXPECT_EQ(icon.width(), icon.height());
  ExpectDrawnWithAlpha(icon, "MAINICON");
}

TEST(Cursors, PicturesWithTheirHotspotsOnTheDrawing) {
  std::istringstream table(platform::LoadResource("CURSOR", "HOTSPOTS").value_or(""));
  std::map<std::string, std::pair<int, int>> hotspots;
  for (std::string line; std::getline(table, line);) {
    ASSERT_FALSE(line.empty());
    ASSERT_EQ(line.back(), '\r') << "CR LF lines";
    line.pop_back();
    std::istringstream fields(line);
    std::string name, x, y;
    std::getline(fields, name, ',');
    std::getline(fields, x, ',');
    std::getline(fields, y);
    hotspots[name] = {std::stoi(x), std::stoi(y)};
  }
  for (const char* name : {"SOURISBLANCHE", "SOURISNOIRE", "SOURISTOURNE", "SOURISZOOM"}) {
    ASSERT_TRUE(hotspots.count(name)) << name;
    const QImage image = Png("CURSOR", name);
    EXPECT_EQ(image.size(), QSize(32, 32)) << name;
    ExpectDrawnWithAlpha(image, name);
    // The hotspot sits on the drawn shape (within a pixel), not on the clear ground.
    const auto [hx, hy] = hotspots[name];
    ASSERT_TRUE(image.rect().contains(hx, hy)) << name;
    int alpha = 0;
    for (int dy = -1; dy <= 1; ++dy)
      for (int dx = -1; dx <= 1; ++dx)
        if (image.rect().contains(hx + dx, hy + dy))
          alpha = std::max(alpha, qAlpha(image.pixel(hx + dx, hy + dy)));
    EXPECT_GT(alpha, 128) << name;
  }
}

// ---- the running sound ------------------------------------------------------------------------

TEST(RunningSound, OneStrideOfTwoFootfallsLoopingWithoutAJump) {
  const std::string image = platform::LoadResource("WAVE", "COURSWAV").value_or("");
  platform::TWaveImage wave;
  std::string error;
  ASSERT_TRUE(platform::CheckWave(image, wave, error)) << error;
  EXPECT_EQ(wave.format.formatTag, 1);
  EXPECT_EQ(wave.format.channels, 1);
  EXPECT_EQ(wave.format.samplesPerSecond, 22050u);
  EXPECT_EQ(wave.format.bitsPerSample, 16);
  // 22 frames of 30 ms.
  const size_t n = wave.samples.size() / 2;
  EXPECT_NEAR(double(n), 22050 * 0.66, 1);
  std::vector<int> s(n);
  for (size_t i = 0; i < n; ++i)
    s[i] = int16_t(uint16_t(uint8_t(wave.samples[2 * i])) |
                   uint16_t(uint8_t(wave.samples[2 * i + 1])) << 8);

  double sum2 = 0;
  int peak = 0;
  std::vector<int> steps;
  for (size_t i = 0; i < n; ++i) {
    sum2 += double(s[i]) * s[i];
    peak = std::max(peak, std::abs(s[i]));
    steps.push_back(std::abs(s[(i + 1) % n] - s[i]));
  }
  EXPECT_GT(std::sqrt(sum2 / double(n)), 1000) << "not silent";
  EXPECT_LT(peak, 32000) << "no clipping";
  // The join from the last sample to the first is no jump: smaller than nearly every step
  // inside the sound, and small against full scale.
  const int join = std::abs(s[0] - s[n - 1]);
  std::sort(steps.begin(), steps.end());
  EXPECT_LE(join, steps[steps.size() * 99 / 100]);
  EXPECT_LT(join, 32768 / 50);

  // Two footfalls, half a stride apart: the two loudest 30 ms frames, loudest first, are
  // about 11 frames from each other round the loop.
  const size_t frame = n / 22;
  std::vector<std::pair<double, int>> loudness;
  for (int f = 0; f < 22; ++f) {
    double e = 0;
    for (size_t i = size_t(f) * frame; i < size_t(f + 1) * frame; ++i) e += double(s[i]) * s[i];
    loudness.push_back({e, f});
  }
  std::sort(loudness.rbegin(), loudness.rend());
  int apart = std::abs(loudness[0].second - loudness[1].second);
  // The second loudest may be the first one's own tail: skip its neighbours.
  for (size_t k = 1; k < loudness.size() && (apart <= 2 || apart >= 20); ++k)
    apart = std::abs(loudness[0].second - loudness[k].second);
  apart = std::min(apart, 22 - apart);
  EXPECT_NEAR(apart, 11, 2);
}

}  // namespace
