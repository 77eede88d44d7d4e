// The list operations of the shared types: coordinate lists, the played-move list and the
// game-record move list.

#include "engine/board/types.h"
#include "engine/board/verification.h"

namespace moteur {

bool ajoutecoup(int32_t x, int32_t y, TListe liste) {
  const int32_t n = liste.nombre();
  for (int32_t i = 1; i <= n; ++i)
    if (liste[i].x == x && liste[i].y == y) return true;
  return liste.ajoute(x, y);
}

namespace {

// Moves entry i (and its score) before the first earlier entry, from 1, whose score is
// strictly lower; entries 1..i-1 are already sorted, so equal scores keep their order.
void insere(TListe liste, std::span<int32_t> scores, int32_t i) {
  const TPoint point = liste[i];
  const int32_t score = scores[i];
  int32_t j = i;
  while (j > 1 && scores[j - 1] < score) {
    liste[j] = liste[j - 1];
    scores[j] = scores[j - 1];
    --j;
  }
  liste[j] = point;
  scores[j] = score;
}

}  // namespace

void trietroiscoups(TListe liste, std::span<int32_t> scores) {
  insere(liste, scores, 2);
  insere(liste, scores, 3);
}

void trielistecoups(TListe liste, std::span<int32_t> scores) {
  const int32_t n = liste.nombre();
  VERIFIEMOTEUR(static_cast<size_t>(n) < scores.size(), "score list shorter than the move list");
  if (n < 2 || static_cast<size_t>(n) >= scores.size()) return;
  if (n == 2) {
    insere(liste, scores, 2);
    return;
  }
  trietroiscoups(liste, scores);
  for (int32_t i = 4; i <= n; ++i) insere(liste, scores, i);
}

bool ajoutecoupalaliste(int32_t x, int32_t y, uint8_t couleur, THistoriqueCoups& liste) {
  const int32_t n = liste[0].x;
  if (n < 0 || n >= maxcoupshistorique) return false;
  liste[n + 1] = TCoupJoue{couleur, x, y};
  liste[0].x = n + 1;
  return true;
}

int32_t TCoupsListe::Ajoute(std::unique_ptr<TCoups> coup) {
  items_.push_back(std::move(coup));
  return static_cast<int32_t>(items_.size()) - 1;
}

void TCoupsListe::AjouteCoup(int32_t x, int32_t y, int32_t couleur) {
  items_.push_back(std::make_unique<TCoups>(couleur, x, y));
}

TCoups* TCoupsListe::Coup(int32_t index) const {
  VERIFIEMOTEUR(index >= 0 && static_cast<size_t>(index) < items_.size(),
                "move index out of range");
  if (index < 0 || static_cast<size_t>(index) >= items_.size()) return nullptr;
  return items_[static_cast<size_t>(index)].get();
}

std::unique_ptr<TCoups> TCoupsListe::Retire(int32_t index) {
  if (index < 0 || static_cast<size_t>(index) >= items_.size()) return nullptr;
  std::unique_ptr<TCoups> coup = std::move(items_[static_cast<size_t>(index)]);
  items_.erase(items_.begin() + index);
  return coup;
}

void TCoupsListe::CopieDans(TCoupsListe& autre) const {
  // Count taken first: copying a list into itself doubles it once rather than forever.
  const size_t n = items_.size();
  for (size_t i = 0; i < n; ++i) autre.AjouteCoup(items_[i]->X, items_[i]->Y, items_[i]->Couleur);
}

}  // namespace moteur
