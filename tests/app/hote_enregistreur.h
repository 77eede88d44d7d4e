/*
 * A test double for TGameHost that turns each call into one line of text in appels, so a test can
 * compare the exact order and arguments of host calls as strings. Text is the one method that
 * records nothing: it builds its answer from the number.
 */
#pragma once
// A TGameHost that records every call as a line of text, for the tests of the rules.

#include <string>
#include <vector>

#include "app/hote.h"

namespace tessaro::test {

class HoteEnregistreur : public TGameHost {
 public:
  // One entry per call, in call order, never cleared here; tests clear or compare it themselves.
  std::vector<std::string> appels;

  void PlaceStone(int32_t x, int32_t y, uint8_t colour) override {
    appels.push_back("place " + std::to_string(x) + " " + std::to_string(y) + " " +
                     std::to_string(colour));
  }
  void RemoveStone(int32_t x, int32_t y) override {
    appels.push_back("remove " + std::to_string(x) + " " + std::to_string(y));
  }
  void SetCursorState(int32_t state) override {
    appels.push_back("cursor " + std::to_string(state));
  }
  void ShowMessage(const std::u16string& text) override {
    // Each UTF-16 unit is narrowed to a char, so only ASCII messages read back unchanged.
    appels.push_back("message " + std::string(text.begin(), text.end()));
  }
  // Text n is "text<n>", so a test sees which number was asked for.
  std::u16string Text(int32_t n) override {
    const std::string s = "text" + std::to_string(n);
    return std::u16string(s.begin(), s.end());
  }
  void AddTurn(int32_t x, int32_t y, TAvatar a) override {
    appels.push_back("turn " + nom(a) + " " + std::to_string(x) + " " + std::to_string(y));
  }
  void AddWalk(int32_t sx, int32_t sy, int32_t x, int32_t y, TAvatar a) override {
    appels.push_back("walk " + nom(a) + " " + std::to_string(sx) + " " + std::to_string(sy) + " " +
                     std::to_string(x) + " " + std::to_string(y));
  }
  void AddThink(uint8_t mode, TAvatar a) override {
    appels.push_back("think " + nom(a) + " " + std::to_string(mode));
  }
  void AddStartThread(uint8_t mode, TAvatar a) override {
    appels.push_back("thread " + nom(a) + " " + std::to_string(mode));
  }
  void SendLine(const std::string& line) override { appels.push_back("send " + line); }

 private:
  // Any avatar value other than Humain is written as "opponent".
  static std::string nom(TAvatar a) { return a == TAvatar::Humain ? "human" : "opponent"; }
};

}  // namespace tessaro::test
