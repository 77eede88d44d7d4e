// The MD3 models, read by the tests' own reader: layout, frames, normals against the faces,
// the standing frame, the running stride and its loop; the stones and the lever; the
// loader fixtures.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <numeric>
#include <sstream>

#include "platform/resources.h"
#include "tests/assets/md3reader.h"

using namespace tessaro;
using namespace tessaro::test;

namespace {

Md3Vec Sub(Md3Vec a, Md3Vec b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
Md3Vec Cross(Md3Vec a, Md3Vec b) {
  return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}
double Dot(Md3Vec a, Md3Vec b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
double Length(Md3Vec a) { return std::sqrt(Dot(a, a)); }
double AngleDegrees(Md3Vec a, Md3Vec b) {
  return std::acos(std::clamp(Dot(a, b) / (Length(a) * Length(b)), -1.0, 1.0)) * 180 / M_PI;
}

Md3File Load(const std::string& name) {
  const auto bytes = platform::LoadResource("RCDATA", name);
  EXPECT_TRUE(bytes) << name;
  Md3File file;
  std::string error;
  EXPECT_TRUE(Md3Reader(bytes.value_or("")).Read(file, error)) << name << ": " << error;
  return file;
}

struct ModelCase {
  const char* name;
  int frames;
};
const ModelCase Models[] = {
    {"HUMAINMD3", 24}, {"AIMD3", 23}, {"PIONNOIRMD3", 1}, {"PIONBLANCMD3", 1}, {"LEVIERMD3", 1}};

class EveryModel : public ::testing::TestWithParam<ModelCase> {};

TEST_P(EveryModel, OneSurfaceWithTheFramesTheGameAddresses) {
  const Md3File file = Load(GetParam().name);
  EXPECT_EQ(file.ident, "IDP3");
  EXPECT_EQ(file.frames, GetParam().frames);
  ASSERT_EQ(file.surfaces.size(), 1u);
  const Md3Surface& s = file.surfaces[0];
  EXPECT_GT(s.vertices, 0);
  EXPECT_GT(s.triangles.size(), 0u);
  for (const auto& st : s.texcoords) {
    EXPECT_GE(st[0], 0.f);
    EXPECT_LE(st[0], 1.f);
    EXPECT_GE(st[1], 0.f);
    EXPECT_LE(st[1], 1.f);
  }
}

// Taking the corners in the reader's order a, c, b, every face turns outwards: the closed
// solids enclose a positive volume, and every corner's normal lies within a few degrees of
// its face's normal, in every frame.
TEST_P(EveryModel, NormalsFollowTheFacesWhichPointOutwards) {
  const Md3File file = Load(GetParam().name);
  ASSERT_EQ(file.surfaces.size(), 1u);
  const Md3Surface& s = file.surfaces[0];
  for (int f = 0; f < file.frames; ++f) {
    const auto& p = s.positions[size_t(f)];
    const auto& n = s.normals[size_t(f)];
    double volume = 0, worst = 0;
    for (const auto& t : s.triangles) {
      const Md3Vec a = p[size_t(t[0])], c = p[size_t(t[2])], b = p[size_t(t[1])];
      const Md3Vec face = Cross(Sub(c, a), Sub(b, a));
      volume += Dot(a, Cross(c, b)) / 6;
      ASSERT_GT(Length(face), 1e-9) << "degenerate triangle in frame " << f;
      const Md3Vec mean{n[size_t(t[0])].x + n[size_t(t[1])].x + n[size_t(t[2])].x,
                        n[size_t(t[0])].y + n[size_t(t[1])].y + n[size_t(t[2])].y,
                        n[size_t(t[0])].z + n[size_t(t[1])].z + n[size_t(t[2])].z};
      worst = std::max(worst, AngleDegrees(mean, face));
    }
    EXPECT_GT(volume, 0) << "frame " << f;
    EXPECT_LT(worst, 10) << "frame " << f;
  }
}

INSTANTIATE_TEST_SUITE_P(Models, EveryModel, ::testing::ValuesIn(Models),
                         [](const auto& info) { return std::string(info.param.name); });

// ---- the avatars ------------------------------------------------------------------------------

struct Bounds {
  Md3Vec lo{1e30, 1e30, 1e30}, hi{-1e30, -1e30, -1e30};
};
Bounds BoundsOf(const std::vector<Md3Vec>& points) {
  Bounds b;
  for (const Md3Vec& q : points) {
    b.lo = {std::min(b.lo.x, q.x), std::min(b.lo.y, q.y), std::min(b.lo.z, q.z)};
    b.hi = {std::max(b.hi.x, q.x), std::max(b.hi.y, q.y), std::max(b.hi.z, q.z)};
  }
  return b;
}

// The largest distance any vertex moves between two frames.
double Moved(const Md3Surface& s, int from, int to) {
  double most = 0;
  for (size_t v = 0; v < size_t(s.vertices); ++v)
    most = std::max(most, Length(Sub(s.positions[size_t(to)][v], s.positions[size_t(from)][v])));
  return most;
}

class EveryAvatar : public ::testing::TestWithParam<ModelCase> {};

TEST_P(EveryAvatar, StandsOnTheGroundHeadUpFacingMinusY) {
  const Md3File file = Load(GetParam().name);
  const Md3Surface& s = file.surfaces.at(0);
  const auto& stand = s.positions[0];
  const Bounds b = BoundsOf(stand);
  EXPECT_NEAR(b.lo.z, 0, 1.0 / 64);
  const double height = b.hi.z;
  EXPECT_GT(height, 2 * (b.hi.x - b.lo.x)) << "taller than wide";
  // Standing upright: the highest points (the head) are above the middle of the feet.
  Md3Vec top{};
  int tops = 0;
  double toe = 0, heel = 0;
  for (const Md3Vec& q : stand) {
    if (q.z > 0.9 * height) top = {top.x + q.x, top.y + q.y, top.z + q.z}, ++tops;
    if (q.z < 0.06 * height) toe = std::min(toe, q.y), heel = std::max(heel, q.y);
  }
  ASSERT_GT(tops, 0);
  EXPECT_NEAR(top.x / tops, 0, 0.05 * height);
  EXPECT_NEAR(top.y / tops, 0, 0.1 * height);
  // The feet reach forward from the ankles: much further towards -Y than behind.
  EXPECT_LT(toe, -0.08 * height);
  EXPECT_GT(-toe, 1.5 * heel);
  // Left and right feet on either side of x = 0.
  EXPECT_LT(b.lo.x, 0);
  EXPECT_GT(b.hi.x, 0);
}

// Over the run frames 1-22 the lower legs of the two sides swing front to back against each
// other, once per stride; frame 22 leads into frame 1 as smoothly as any two neighbours.
TEST_P(EveryAvatar, RunsOneStrideWithLegsInOppositePhaseAndLoops) {
  const Md3File file = Load(GetParam().name);
  const Md3Surface& s = file.surfaces.at(0);
  const double height = BoundsOf(s.positions[0]).hi.z;
  std::vector<size_t> left, right;
  for (size_t v = 0; v < size_t(s.vertices); ++v) {
    const Md3Vec q = s.positions[0][v];
    if (q.z < 0.3 * height) (q.x > 0 ? left : right).push_back(v);
  }
  ASSERT_FALSE(left.empty());
  ASSERT_FALSE(right.empty());
  auto meanY = [&](const std::vector<size_t>& set, int f) {
    double y = 0;
    for (size_t v : set) y += s.positions[size_t(f)][v].y;
    return y / double(set.size());
  };
  std::vector<double> l, r;
  for (int f = 1; f <= 22; ++f) {
    l.push_back(meanY(left, f));
    r.push_back(meanY(right, f));
  }
  auto centred = [](std::vector<double> x) {
    const double m = std::accumulate(x.begin(), x.end(), 0.0) / double(x.size());
    for (double& v : x) v -= m;
    return x;
  };
  const auto cl = centred(l), cr = centred(r);
  const double correlation = std::inner_product(cl.begin(), cl.end(), cr.begin(), 0.0) /
                             std::sqrt(std::inner_product(cl.begin(), cl.end(), cl.begin(), 0.0) *
                                       std::inner_product(cr.begin(), cr.end(), cr.begin(), 0.0));
  EXPECT_LT(correlation, -0.8);
  for (const auto* swing : {&l, &r}) {
    EXPECT_GT(*std::max_element(swing->begin(), swing->end()) -
                  *std::min_element(swing->begin(), swing->end()),
              0.2 * height);
  }
  // One swing forward and back per stride: the centred curve changes sign twice round the loop.
  int crossings = 0;
  for (size_t i = 0; i < cl.size(); ++i) crossings += (cl[i] < 0) != (cl[(i + 1) % cl.size()] < 0);
  EXPECT_EQ(crossings, 2);

  double largestStep = 0, smallestStep = 1e30;
  for (int f = 1; f < 22; ++f) {
    largestStep = std::max(largestStep, Moved(s, f, f + 1));
    smallestStep = std::min(smallestStep, Moved(s, f, f + 1));
  }
  EXPECT_GT(smallestStep, 0) << "every run frame moves";
  const double wrap = Moved(s, 22, 1);
  EXPECT_LE(wrap, 1.25 * largestStep);
  EXPECT_GE(wrap, 0.5 * smallestStep);
  // The stand frame is not part of the stride.
  EXPECT_GT(Moved(s, 0, 1), 0);
}

INSTANTIATE_TEST_SUITE_P(Avatars, EveryAvatar, ::testing::Values(Models[0], Models[1]),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(Avatars, ThePlayersLastFrameStandsAgainAndTheTwoFiguresDiffer) {
  const Md3File human = Load("HUMAINMD3"), robot = Load("AIMD3");
  const Md3Surface& h = human.surfaces.at(0);
  EXPECT_EQ(Moved(h, 0, 23), 0);
  // Two different figures: different meshes and different outlines.
  EXPECT_NE(h.vertices, robot.surfaces.at(0).vertices);
  const Bounds a = BoundsOf(h.positions[0]), b = BoundsOf(robot.surfaces.at(0).positions[0]);
  const double widthA = (a.hi.x - a.lo.x) / a.hi.z, widthB = (b.hi.x - b.lo.x) / b.hi.z;
  EXPECT_GT(std::fabs(widthA - widthB), 0.03);
}

TEST(Avatars, AnimationListsNameTheStandAndTheRun) {
  for (const char* name : {"HUMAINTXT", "AITXT"})
    EXPECT_EQ(platform::LoadResource("RCDATA", name).value_or(""),
              "AAF\r\n2\r\nstand,0,0\r\nrun,1,22\r\n")
        << name;
}

// ---- the stones and the lever ---------------------------------------------------------------

TEST(Stones, LensesAboutTheOriginAlongZWithoutCreases) {
  for (const char* name : {"PIONNOIRMD3", "PIONBLANCMD3"}) {
    const Md3File file = Load(name);
    const Md3Surface& s = file.surfaces.at(0);
    const Bounds b = BoundsOf(s.positions[0]);
    const double radius = b.hi.x;
    EXPECT_NEAR(b.lo.x, -radius, 1.0 / 32) << name;
    EXPECT_NEAR(b.lo.y, -radius, 1.0 / 32) << name;
    EXPECT_NEAR(b.hi.y, radius, 1.0 / 32) << name;
    EXPECT_NEAR(b.lo.z, -b.hi.z, 1.0 / 32) << name;
    EXPECT_LT(b.hi.z, 0.6 * radius) << name << " is flat";
    // Smooth: wherever two vertices share a place, they share a normal.
    std::map<std::tuple<double, double, double>, Md3Vec> seen;
    for (size_t v = 0; v < size_t(s.vertices); ++v) {
      const Md3Vec q = s.positions[0][v];
      const auto [it, fresh] = seen.emplace(std::tuple{q.x, q.y, q.z}, s.normals[0][v]);
      if (!fresh) {
        EXPECT_LT(AngleDegrees(it->second, s.normals[0][v]), 2) << name;
      }
    }
    // The rim faces outwards, the faces up and down.
    for (size_t v = 0; v < size_t(s.vertices); ++v) {
      const Md3Vec q = s.positions[0][v], n = s.normals[0][v];
      if (Length(q) > 0) {
        EXPECT_GT(Dot(q, n), 0) << name;
      }
    }
  }
}

TEST(Lever, AHandleWithAKnobStandingUp) {
  const Md3File file = Load("LEVIERMD3");
  const Bounds b = BoundsOf(file.surfaces.at(0).positions[0]);
  EXPECT_NEAR(b.lo.z, 0, 1.0 / 64);
  EXPECT_GT(b.hi.z, b.hi.x - b.lo.x) << "taller than its base is wide";
}

// ---- the loader's fixtures --------------------------------------------------------------------

TEST(Md3Fixtures, GoodFilesReadAndDamagedOnesShowTheirFault) {
  const std::filesystem::path folder = TESSARO_MD3_FIXTURES;
  std::ifstream manifest(folder / "MANIFEST");
  ASSERT_TRUE(manifest) << folder;
  int good = 0, bad = 0;
  for (std::string line; std::getline(manifest, line);) {
    std::istringstream fields(line);
    std::string file, kind, shows;
    std::getline(fields, file, '|');
    std::getline(fields, kind, '|');
    std::getline(fields, shows);
    std::ifstream in(folder / file, std::ios::binary);
    ASSERT_TRUE(in) << file;
    std::stringstream bytes;
    bytes << in.rdbuf();
    Md3File md3;
    std::string error;
    const bool read = Md3Reader(bytes.str()).Read(md3, error);
    if (kind == "good") {
      EXPECT_TRUE(read) << file << ": " << error;
      ++good;
    } else {
      EXPECT_FALSE(read) << file << " should show: " << shows;
      ++bad;
    }
  }
  EXPECT_EQ(good, 2);
  EXPECT_GE(bad, 10);
}

}  // namespace
