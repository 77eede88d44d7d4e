/*
 * Parses a file of "key value..." lines into a map from key to its words and serves typed lookups
 * of them. Every lookup goes through Values, which marks the key as used. CheckAllUsed, called
 * after the last lookup, then reports keys that nothing asked for. Failures throw
 * std::runtime_error naming the file, and during reading also the line.
 */
#include "tools/genassets/params.h"

#include <cmath>
#include <fstream>
#include <sstream>
#include <stdexcept>

namespace genassets {

Params Params::Read(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) throw std::runtime_error(path + ": cannot be read");
  Params params;
  params.path_ = path;
  std::string line;
  for (int number = 1; std::getline(in, line); ++number) {
    // A comment is '#' followed by a blank or the line's end; "#rrggbb" is a colour.
    for (size_t i = 0; i < line.size(); ++i)
      if (line[i] == '#' && (i + 1 == line.size() || line[i + 1] == ' ' || line[i + 1] == '\t')) {
        line.resize(i);
        break;
      }
    std::istringstream words(line);
    std::string key;
    if (!(words >> key)) continue;
    std::vector<std::string> values;
    for (std::string w; words >> w;) values.push_back(w);
    // Each key must have at least one value and appear only once. A repeated key throws here
    // rather than overwriting the first.
    if (values.empty() || params.values_.count(key))
      throw std::runtime_error(path + ":" + std::to_string(number) + ": " +
                               (values.empty() ? "no value for " : "second value for ") + key);
    params.values_[key] = values;
  }
  return params;
}

const std::vector<std::string>& Params::Values(const std::string& key) const {
  const auto it = values_.find(key);
  if (it == values_.end()) throw std::runtime_error(path_ + ": missing key " + key);
  // used_ is mutable so that const getters can record the key; CheckAllUsed depends on every
  // lookup passing through here.
  used_.insert(key);
  return it->second;
}

std::vector<double> Params::Numbers(const std::string& key, size_t count) const {
  const auto& words = Values(key);
  if (words.size() != count)
    throw std::runtime_error(path_ + ": " + key + " needs " + std::to_string(count) + " values");
  std::vector<double> numbers;
  for (const std::string& w : words) {
    size_t used = 0;
    double v = 0;
    try {
      v = std::stod(w, &used);
    } catch (const std::exception&) {
      // std::stod throws on words like "abc" or on out-of-range values; setting used to 0 turns
      // both into the same error below.
      used = 0;
    }
    // Trailing text is rejected: "3x" parses as 3 with used 1, not 2. "inf" and "nan" fail
    // isfinite.
    if (used != w.size() || !std::isfinite(v))
      throw std::runtime_error(path_ + ": " + key + ": not a number: " + w);
    numbers.push_back(v);
  }
  return numbers;
}

double Params::Number(const std::string& key) const { return Numbers(key, 1)[0]; }

int Params::Integer(const std::string& key) const {
  const double v = Number(key);
  // 2.5 is refused, and the 1e9 bound keeps int(v) within int's range.
  if (v != std::floor(v) || std::fabs(v) > 1e9)
    throw std::runtime_error(path_ + ": " + key + ": not an integer");
  return int(v);
}

QColor Params::Colour(const std::string& key) const {
  const auto& words = Values(key);
  // Only a single word of exactly 7 characters starting with '#' is parsed; QColor rejects non-hex
  // digits as invalid.
  const QColor c = words.size() == 1 && words[0].size() == 7 && words[0][0] == '#'
                       ? QColor(QString::fromStdString(words[0]))
                       : QColor();
  if (!c.isValid()) throw std::runtime_error(path_ + ": " + key + ": not a colour #rrggbb");
  return c;
}

void Params::CheckAllUsed() const {
  std::string unused;
  for (const auto& [key, v] : values_)
    if (!used_.count(key)) unused += " " + key;
  if (!unused.empty()) throw std::runtime_error(path_ + ": unknown keys:" + unused);
}

}  // namespace genassets
