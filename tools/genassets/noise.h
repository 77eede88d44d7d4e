#pragma once
// Deterministic noise for the pictures and the sound: a fixed-seed generator and smooth value
// noise. Nothing depends on the machine, the clock or the library's random engines, so two
// runs write the same bytes.

#include <cmath>
#include <cstdint>

namespace genassets {

// splitmix64: small, fast and the same everywhere.
class Random {
 public:
  explicit Random(uint64_t seed) : state_(seed) {}
  uint64_t Next() {
    uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
  }
  // Uniform in [0, 1).
  double Unit() { return double(Next() >> 11) * (1.0 / 9007199254740992.0); }
  // Uniform in [-1, 1).
  double Signed() { return 2 * Unit() - 1; }

 private:
  uint64_t state_;
};

// A value in [0, 1) for the lattice point (x, y) of a noise layer.
inline double Lattice(int64_t x, int64_t y, uint64_t seed) {
  Random r(seed ^ (uint64_t(x) * 0x8CB92BA72F3D8DD7ull) ^ (uint64_t(y) * 0xD6E8FEB86659FD93ull));
  return r.Unit();
}

// Smooth value noise in [0, 1); with period > 0 it repeats every `period` units in x and y,
// so a picture made of it tiles without a seam.
inline double ValueNoise(double x, double y, uint64_t seed, int period = 0) {
  const double fx = std::floor(x), fy = std::floor(y);
  const double tx = x - fx, ty = y - fy;
  const double sx = tx * tx * (3 - 2 * tx), sy = ty * ty * (3 - 2 * ty);
  auto at = [&](int64_t i, int64_t j) {
    if (period > 0) {
      i = ((i % period) + period) % period;
      j = ((j % period) + period) % period;
    }
    return Lattice(i, j, seed);
  };
  const int64_t i = int64_t(fx), j = int64_t(fy);
  const double a = at(i, j), b = at(i + 1, j), c = at(i, j + 1), d = at(i + 1, j + 1);
  return (a + (b - a) * sx) + ((c + (d - c) * sx) - (a + (b - a) * sx)) * sy;
}

// Several octaves of value noise, in [0, 1).
inline double Fractal(double x, double y, uint64_t seed, int octaves, int period = 0) {
  double sum = 0, weight = 0, amplitude = 1;
  for (int o = 0; o < octaves; ++o) {
    sum += amplitude * ValueNoise(x, y, seed + uint64_t(o) * 1013, period);
    weight += amplitude;
    x *= 2;
    y *= 2;
    period *= 2;
    amplitude *= 0.5;
  }
  return sum / weight;
}

}  // namespace genassets
