#pragma once
// The authored parameters of the assets (resources/src/assets/*.txt): one "key value..." line
// each, "# " starts a comment. A key the generator asks for and does not find, or a key in
// the file that nothing asks for, is an error: a typo would otherwise change an asset
// silently.

#include <QColor>

#include <map>
#include <set>
#include <string>
#include <vector>

namespace genassets {

class Params {
 public:
  // Reads the file; throws std::runtime_error naming the file and line of a bad line.
  static Params Read(const std::string& path);

  double Number(const std::string& key) const;
  int Integer(const std::string& key) const;
  // Exactly `count` numbers.
  std::vector<double> Numbers(const std::string& key, size_t count) const;
  // "#rrggbb".
  QColor Colour(const std::string& key) const;
  // Throws when some key of the file was never asked for.
  void CheckAllUsed() const;

 private:
  const std::vector<std::string>& Values(const std::string& key) const;

  std::string path_;
  std::map<std::string, std::vector<std::string>> values_;
  mutable std::set<std::string> used_;
};

}  // namespace genassets
