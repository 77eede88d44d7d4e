// The referee against a small reference implementation of the rules written here from the
// rules of Go alone: captures, suicide, simple ko as "no move may bring back the position
// before the opponent's last move", alternating turns, two passes end the game. Thousands
// of random moves, legal and illegal, on every board from 5x5 to 19x19.

#include <gtest/gtest.h>

#include <random>
#include <set>
#include <vector>

#include "app/regles.h"
#include "hote_enregistreur.h"

namespace tessaro {
namespace {

class Reference {
 public:
  explicit Reference(int size) : n_(size), board_(size * size, kEmpty), previous_(board_) {}

  static constexpr int kEmpty = 2;

  // The result code the referee must give, and on success the stones taken.
  int play(int x, int y, int colour, std::set<std::pair<int, int>>& taken) {
    taken.clear();
    if (over_) return 1;
    if (colour != toMove_) return 2;
    if (x == 0) {
      if (y < 0 || y > n_) return 6;
    } else if (x < 1 || x > n_ || y < 1 || y > n_) {
      return 6;
    }
    if (x == 0) {
      previous_ = board_;
      toMove_ = 1 - toMove_;
      if (++passes_ == 2) over_ = true;
      return 0;
    }
    if (at(x, y) != kEmpty) return 3;
    std::vector<int> next = board_;
    next[idx(x, y)] = colour;
    const int dx[4] = {1, -1, 0, 0};
    const int dy[4] = {0, 0, 1, -1};
    for (int d = 0; d < 4; ++d) {
      const int nx = x + dx[d];
      const int ny = y + dy[d];
      if (inside(nx, ny) && next[idx(nx, ny)] == 1 - colour) {
        std::vector<std::pair<int, int>> chain;
        if (!hasLiberty(next, nx, ny, chain))
          for (auto [cx, cy] : chain) {
            next[idx(cx, cy)] = kEmpty;
            taken.insert({cx, cy});
          }
      }
    }
    std::vector<std::pair<int, int>> own;
    if (!hasLiberty(next, x, y, own)) {
      taken.clear();
      return 4;
    }
    if (next == previous_) {
      taken.clear();
      return 5;
    }
    previous_ = board_;
    board_ = next;
    toMove_ = 1 - toMove_;
    passes_ = 0;
    return 0;
  }

  int at(int x, int y) const { return board_[idx(x, y)]; }
  int toMove() const { return over_ ? 2 : toMove_; }

 private:
  int idx(int x, int y) const { return (x - 1) * n_ + (y - 1); }
  bool inside(int x, int y) const { return x >= 1 && x <= n_ && y >= 1 && y <= n_; }

  // Lists the chain through (x, y); true when it has a liberty.
  bool hasLiberty(const std::vector<int>& b, int x, int y,
                  std::vector<std::pair<int, int>>& chain) const {
    const int colour = b[idx(x, y)];
    std::vector<bool> seen(b.size(), false);
    std::vector<std::pair<int, int>> stack{{x, y}};
    seen[idx(x, y)] = true;
    bool liberty = false;
    while (!stack.empty()) {
      auto [cx, cy] = stack.back();
      stack.pop_back();
      chain.push_back({cx, cy});
      for (auto [nx, ny] : {std::pair{cx + 1, cy}, {cx - 1, cy}, {cx, cy + 1}, {cx, cy - 1}}) {
        if (!inside(nx, ny)) continue;
        const int v = b[idx(nx, ny)];
        if (v == kEmpty) liberty = true;
        if (v == colour && !seen[idx(nx, ny)]) {
          seen[idx(nx, ny)] = true;
          stack.push_back({nx, ny});
        }
      }
    }
    return liberty;
  }

  int n_;
  std::vector<int> board_;
  std::vector<int> previous_;  // the position before the last move or pass
  int toMove_ = 1;
  int passes_ = 0;
  bool over_ = false;
};

TEST(Arbitre, AgreesWithAReferenceOnRandomGames) {
  std::mt19937 rng(20260101);
  test::HoteEnregistreur hote;
  TPartie partie(hote);
  int coups = 0;
  int refus[8] = {};
  for (int size = 5; size <= 19; ++size) {
    for (int game = 0; game < 12; ++game) {
      TConfig2 c;
      c.Game = jeuGo;
      c.Size = size;
      c.Opponent = adversaireReseau;  // nobody starts to think; moves come from the test
      c.Handicap = 0;
      ASSERT_TRUE(partie.StartGame(c));
      Reference ref(size);
      const int longueur = 60 + static_cast<int>(rng() % (size * size * 2));
      bool fini = false;
      for (int k = 0; k < longueur && !fini; ++k) {
        fini = ref.toMove() == 2;  // one more try once the game is over, then stop
        const int toMove = fini ? static_cast<int>(rng() % 2) : ref.toMove();
        int colour = toMove;
        int x = 0;
        int y = 0;
        const int kind = static_cast<int>(rng() % 100);
        if (kind < 2) {
          x = 0;  // pass
        } else if (kind < 6) {
          colour = 1 - toMove;  // out of turn
          x = 1 + static_cast<int>(rng() % size);
          y = 1 + static_cast<int>(rng() % size);
        } else if (kind < 9) {
          x = static_cast<int>(rng() % (size + 4)) - 1;  // may be off the board
          y = static_cast<int>(rng() % (size + 4)) - 1;
        } else {
          x = 1 + static_cast<int>(rng() % size);
          y = 1 + static_cast<int>(rng() % size);
        }
        std::set<std::pair<int, int>> attendues;
        const int attendu = ref.play(x, y, colour, attendues);
        TListePrises prises;
        const int obtenu = partie.PlayMove(x, y, static_cast<uint8_t>(colour), prises, false);
        ASSERT_EQ(obtenu, attendu) << "size " << size << " move " << k << " at " << x << "," << y;
        std::set<std::pair<int, int>> vues;
        for (int i = 1; i <= prises.nombre(); ++i) vues.insert({prises[i].x, prises[i].y});
        ASSERT_EQ(vues, attendues);
        ASSERT_EQ(partie.TraitPartie, ref.toMove());
        for (int px = 1; px <= size; ++px)
          for (int py = 1; py <= size; ++py)
            ASSERT_EQ(partie.PlateauJeu[moteur::indice(px, py)], ref.at(px, py)) << px << "," << py;
        ++coups;
        ++refus[obtenu];
      }
    }
  }
  // Every kind of answer came up, so the comparison covered each rule.
  for (int code = 0; code <= 6; ++code) EXPECT_GT(refus[code], 0) << "code " << code;
  EXPECT_GT(coups, 10000);
}

}  // namespace
}  // namespace tessaro
