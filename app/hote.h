#pragma once
// What the rules ask of the program around them: the 3D view (stones, cursor), the avatars'
// job queue, message boxes, the network peer and the interface texts. The main window
// implements it; tests implement it with a recorder. The rules know nothing else of Qt.

#include <cstdint>
#include <string>

namespace tessaro {

// GLActor1 is always the local human's avatar, GLActor2 the computer's or remote player's.
enum class TAvatar : uint8_t { Humain = 1, Adversaire = 2 };

// The interface texts of the current language, by number. The file readers take only this
// part of the host, so that every message they give is in the player's language.
class TSourceTextes {
 public:
  virtual ~TSourceTextes() = default;
  // Interface text number n of the current language.
  virtual std::u16string Text(int32_t n) = 0;
};

class TGameHost : public TSourceTextes {
 public:
  // The board view, in board coordinates (1-based x, y).
  virtual void PlaceStone(int32_t x, int32_t y, uint8_t colour) = 0;
  virtual void RemoveStone(int32_t x, int32_t y) = 0;
  // 0 white to play, 1 black to play, 2 no entry.
  virtual void SetCursorState(int32_t state) = 0;

  // A message box with one OK button.
  virtual void ShowMessage(const std::u16string& text) = 0;

  // Avatar jobs, in scene coordinates.
  virtual void AddTurn(int32_t sceneX, int32_t sceneY, TAvatar avatar) = 0;
  virtual void AddWalk(int32_t startX, int32_t startY, int32_t toX, int32_t toY,
                       TAvatar avatar) = 0;
  // Think job (start the worker thread and slow the cadencer) and start-thread job.
  virtual void AddThink(uint8_t threadMode, TAvatar avatar) = 0;
  virtual void AddStartThread(uint8_t threadMode, TAvatar avatar) = 0;

  // A line to the network peer.
  virtual void SendLine(const std::string& line) = 0;
};

// A host that shows nothing and sends nothing: for a scratch game, such as the check of a
// game file before it replaces the current one.
class THoteMuet : public TGameHost {
 public:
  void PlaceStone(int32_t, int32_t, uint8_t) override {}
  void RemoveStone(int32_t, int32_t) override {}
  void SetCursorState(int32_t) override {}
  void ShowMessage(const std::u16string&) override {}
  std::u16string Text(int32_t) override { return {}; }
  void AddTurn(int32_t, int32_t, TAvatar) override {}
  void AddWalk(int32_t, int32_t, int32_t, int32_t, TAvatar) override {}
  void AddThink(uint8_t, TAvatar) override {}
  void AddStartThread(uint8_t, TAvatar) override {}
  void SendLine(const std::string&) override {}
};

}  // namespace tessaro
