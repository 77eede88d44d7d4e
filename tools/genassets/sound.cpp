#include "tools/genassets/sound.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <stdexcept>
#include <vector>

#include "tools/genassets/geometry.h"
#include "tools/genassets/noise.h"

namespace genassets {

namespace {

void PutU32(std::string& out, uint32_t v) {
  for (int i = 0; i < 4; ++i) out.push_back(char(v >> (8 * i) & 0xFF));
}
void PutU16(std::string& out, uint16_t v) {
  out.push_back(char(v & 0xFF));
  out.push_back(char(v >> 8));
}

// One footfall added into the loop at `start`: a low thump whose pitch falls as the foot
// settles, and a crunch of filtered noise with a few sharper grains in it.
void AddFootfall(std::vector<double>& loop, size_t start, double rate, double pitch, double level,
                 const Params& p, Random& random) {
  const double f0 = p.Number("thump.hz") * pitch, drop = p.Number("thump.drop");
  const double thumpDecay = p.Number("thump.decay.ms") / 1000,
               crunchDecay = p.Number("crunch.decay.ms") / 1000;
  const double crunchLevel = p.Number("crunch.level"), grainLevel = p.Number("grain.level");
  // One-pole low-pass: the crunch is soft gravel, not hiss.
  const double cutoff = p.Number("crunch.cutoff.hz");
  const double alpha = 1 - std::exp(-2 * Pi * cutoff / rate);
  const size_t length = size_t(rate * 6 * std::max(thumpDecay, crunchDecay));
  double phase = 0, lowpass = 0, grain = 0;
  for (size_t i = 0; i < length; ++i) {
    const double t = double(i) / rate;
    const double attack = 1 - std::exp(-t / 0.0015);
    phase += 2 * Pi * f0 * (1 + drop * std::exp(-t / 0.02)) / rate;
    const double thump = std::sin(phase) * attack * std::exp(-t / thumpDecay);
    // Grains: now and then a short burst, in the first part of the crunch; both go through
    // the low-pass, so no grain is a bare click.
    if (random.Unit() < 0.004 * std::exp(-t / crunchDecay)) grain = random.Signed();
    grain *= std::exp(-1 / (rate * 0.002));
    lowpass +=
        alpha * (crunchLevel * random.Signed() + grainLevel * grain * random.Unit() - lowpass);
    const double crunch = 3 * lowpass * attack * std::exp(-t / crunchDecay);
    loop[(start + i) % loop.size()] += level * (thump + crunch);
  }
}

}  // namespace

std::string RunningSound(const Params& p) {
  const int rate = p.Integer("rate");
  const double ms = p.Number("stride.frames") * p.Number("frame.ms");
  const size_t samples = size_t(std::lround(rate * ms / 1000));
  std::vector<double> loop(samples, 0.0);
  Random random(uint64_t(p.Integer("seed")));
  const auto at = p.Numbers("step.ms", 2);
  const auto pitch = p.Numbers("step.pitch", 2);
  const auto level = p.Numbers("step.level", 2);
  for (int foot = 0; foot < 2; ++foot)
    AddFootfall(loop, size_t(std::lround(at[size_t(foot)] / 1000 * rate)), rate,
                pitch[size_t(foot)], level[size_t(foot)], p, random);

  // No offset (the loop's mean is 0), then the loudest sample at the chosen peak.
  double mean = 0;
  for (double v : loop) mean += v;
  mean /= double(samples);
  double peak = 0;
  for (double& v : loop) peak = std::max(peak, std::fabs(v -= mean));
  if (peak <= 0) throw std::runtime_error("sound: silent");
  const double gain = p.Number("peak") * 32767 / peak;

  std::string out = "RIFF";
  const uint32_t dataBytes = uint32_t(samples * 2);
  PutU32(out, 4 + 8 + 16 + 8 + dataBytes + (dataBytes & 1));
  out += "WAVEfmt ";
  PutU32(out, 16);
  PutU16(out, 1);  // PCM
  PutU16(out, 1);  // mono
  PutU32(out, uint32_t(rate));
  PutU32(out, uint32_t(rate) * 2);
  PutU16(out, 2);
  PutU16(out, 16);
  out += "data";
  PutU32(out, dataBytes);
  for (double v : loop) PutU16(out, uint16_t(int16_t(std::lround(v * gain))));
  if (dataBytes & 1) out.push_back('\0');
  return out;
}

}  // namespace genassets
