/*
 * Builds and tears down the game-record tree. Each node owns its first child and its next sibling
 * through unique pointers, and holds a raw pointer back to its parent. AjouterFils appends a child
 * and sets its depth and variation number, and SupprimePremierFils cuts off the first branch. The
 * destructor frees a whole subtree with a loop instead of recursion.
 */
#include "app/arbre.h"

#include <vector>

namespace tessaro {

TDonnees::TDonnees()
    : Info(std::make_unique<moteur::TGameInfo>()), Coup(std::make_unique<moteur::TCoups>()) {}

TArbre::~TArbre() {
  // A 1000-move line would otherwise free itself 1000 calls deep.
  std::vector<std::unique_ptr<TArbre>> pending;
  if (PremierFils) pending.push_back(std::move(PremierFils));
  if (FrereSuivant) pending.push_back(std::move(FrereSuivant));
  // Each popped node has both of its links moved out before it dies, so its own destructor finds
  // them null and returns at once.
  while (!pending.empty()) {
    std::unique_ptr<TArbre> node = std::move(pending.back());
    pending.pop_back();
    if (node->PremierFils) pending.push_back(std::move(node->PremierFils));
    if (node->FrereSuivant) pending.push_back(std::move(node->FrereSuivant));
  }
}

TArbre* TArbre::DernierFils() const {
  TArbre* child = PremierFils.get();
  while (child && child->FrereSuivant) child = child->FrereSuivant.get();
  return child;
}

void TArbre::SupprimePremierFils() {
  if (!PremierFils) return;
  std::unique_ptr<TArbre> removed = std::move(PremierFils);
  // The sibling is taken out before `removed` goes, so only the first branch is freed and the rest
  // of the chain moves up.
  PremierFils = std::move(removed->FrereSuivant);
}

TArbre* AjouterFils(TArbre& parent) {
  auto node = std::make_unique<TArbre>();
  TArbre* added = node.get();
  added->Parent = &parent;
  added->Profondeur = parent.Profondeur + 1;
  if (!parent.PremierFils) {
    added->Variante = parent.Variante;
    parent.PremierFils = std::move(node);
  } else {
    TArbre* last = parent.DernierFils();
    // With children of variations 0 and 1 already present, a third child gets variation 2.
    added->Variante = last->Variante + 1;
    last->FrereSuivant = std::move(node);
  }
  return added;
}

}  // namespace tessaro
