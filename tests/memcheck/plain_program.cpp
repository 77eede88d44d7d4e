// A program that links the checker the way the game does and refers to nothing of it: it
// allocates and releases as programs do, and ends normally.

#include <memory>
#include <string>
#include <vector>

int main() {
  std::vector<std::unique_ptr<std::string>> texts;
  for (int i = 0; i < 100; ++i) texts.push_back(std::make_unique<std::string>(100, 'x'));
  return texts.size() == 100 ? 0 : 1;
}
