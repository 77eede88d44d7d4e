// The trace output. Nothing is shown: the sinks are empty, but the map dumps keep their
// effect on the debug display state that some callers set and read.

#include "engine/board/trace.h"

#include <algorithm>

#include "engine/board/enveloppe.h"

namespace moteur {

// When null, text traces go nowhere; a test sets it to receive each line.
void (*crochettrace)(std::string_view texte) = nullptr;
TSequenceTest sequencetestdebug;

void sortietracevide(std::string_view texte) {
  if (crochettrace) crochettrace(texte);
}

void sortiepointvide(int32_t, int32_t, int32_t) {}

void sortiecartevide(const TCarte&, const TCarte&, const TCarteEntiers&, const TCarteEntiers&,
                     const TCarteEntiers&) {}

void tracedebug(std::string_view texte) { sortietracevide(texte); }

// Entries are read from 1, as the list header is entry 0. Title "T" with (3, 4) and (5, 6) gives
// "T3-4;5-6;".
void tracelistecoups(TListe liste, std::string_view titre) {
  if (liste.nombre() <= 0) return;
  std::string ligne(titre);
  for (int32_t k = 1; k <= liste.nombre(); ++k)
    ligne += std::to_string(liste[k].x) + "-" + std::to_string(liste[k].y) + ";";
  tracedebug(ligne);
}

void affichecartedebug(const TPlateau& goban, std::string_view /*titre*/) {
  // These static maps are reused from call to call, so each one is reset before it is filled.
  static TCarteEntiers a, b, c;
  a = cartenulleentiers;
  b = cartenulleentiers;
  c = cartenulleentiers;
  const int32_t n = taille();
  for (int32_t x = 1; x <= n; ++x)
    for (int32_t y = 1; y <= n; ++y) {
      const int32_t i = indice(x, y);
      const int32_t v = cartedebugaffichage[i];
      // A stone point holding 1000 is shown as 57; any other non-zero value is copied as it is.
      if (v != 0) a[i] = (v == 1000 && goban[i] != vide) ? 57 : v;
      if (pionsmorts[i] != 0 && goban[i] == noir) b[i] = 1;
      if (pionsmorts[i] != 0 && goban[i] == blanc) c[i] = 1;
      // Bit 1 marks a dead stone. Bits 2 and 4 (territory, influence) are added only while a dump
      // has set the flag, so a direct call shows the dead stones alone.
      if (affichagedebugactif != 0) {
        if (carteterritoire[i] == noir) b[i] |= 2;
        if (carteinfluence[i] == noir) b[i] |= 4;
        if (carteterritoire[i] == blanc) c[i] |= 2;
        if (carteinfluence[i] == blanc) c[i] |= 4;
      }
    }
  // The sink shows nothing and a, b, c are local, so the call leaves no state behind.
  sortiecartevide(cartenulle, cartezero, a, b, c);
}

namespace {

bool dans(std::string_view nom, std::initializer_list<std::string_view> noms) {
  return std::find(noms.begin(), noms.end(), nom) != noms.end();
}

// Each dump ends here, so after any dump the display map is zero and the flag is 0 again.
void findump() {
  cartedebugaffichage = cartenulleentiers;
  affichagedebugactif = 0;
}

// ("moyo", noir) gives "moyo :noir".
std::string titrecouleur(std::string_view nom, uint8_t couleur) {
  return std::string(nom) + " :" + (couleur == noir ? "noir" : "blanc");
}

}  // namespace

void affichecarteentiersdebug(const TCarteEntiers& carte, uint8_t couleur, const TPlateau& goban,
                              std::string_view nom) {
  // A listed name returns before the display state is touched at all.
  if (nom != "clé" && dans(nom, {"coup force mort ou invasion",
                                 "bonuscombatsemai",
                                 "coupure dangereuse",
                                 "coupure bambou separation",
                                 "fourchette",
                                 "invasionforte",
                                 "fortification",
                                 "flou",
                                 "moyo",
                                 "faitmort",
                                 "survie",
                                 "separation",
                                 "coupdattaque",
                                 "IAjoueur",
                                 "protection",
                                 "somme",
                                 "liecarrisqueseparation",
                                 "titebite",
                                 "joseki",
                                 "test projet",
                                 "gestionko",
                                 "bonus de debut ou de fin de partie"}))
    return;
  cartedebugaffichage = cartenulleentiers;
  affichagedebugactif = 1;
  bool quelquechose = false;
  const int32_t n = taille();
  for (int32_t x = 1; x <= n; ++x)
    for (int32_t y = 1; y <= n; ++y) {
      const int32_t i = indice(x, y);
      // Only positive values are copied; zero and negative points stay 0, and a map with none
      // shows nothing.
      if (carte[i] > 0) {
        cartedebugaffichage[i] = carte[i];
        quelquechose = true;
      }
    }
  if (quelquechose) affichecartedebug(goban, titrecouleur(nom, couleur));
  findump();
}

// Has no name filter and copies every value, negatives and zeros too, then always displays.
void affichecartecouleurdebug(const TCarteEntiers& carte, uint8_t couleur, const TPlateau& goban,
                              std::string_view nom) {
  cartedebugaffichage = cartenulleentiers;
  affichagedebugactif = 1;
  const int32_t n = taille();
  for (int32_t x = 1; x <= n; ++x)
    for (int32_t y = 1; y <= n; ++y) cartedebugaffichage[indice(x, y)] = carte[indice(x, y)];
  affichecartedebug(goban, titrecouleur(nom, couleur));
  findump();
}

void affichecarteoctetsdebug(const TCarte& carte, uint8_t couleur, const TPlateau& goban,
                             std::string_view nom) {
  // Same filter scheme as the int version, but any non-zero byte counts.
  if (nom != "clé" && dans(nom, {"faiblesse", "invasion_defense ordi", "invasion_defense joueur",
                                 "joseki", "test vit", "test tue", "lesfaibles",
                                 "voitlesliaisonsursinoncoupe", "lie a un fort"}))
    return;
  cartedebugaffichage = cartenulleentiers;
  affichagedebugactif = 1;
  bool quelquechose = false;
  const int32_t n = taille();
  for (int32_t x = 1; x <= n; ++x)
    for (int32_t y = 1; y <= n; ++y) {
      const int32_t i = indice(x, y);
      if (carte[i] != 0) {
        cartedebugaffichage[i] = carte[i];
        quelquechose = true;
      }
    }
  if (quelquechose) affichecartedebug(goban, titrecouleur(nom, couleur));
  findump();
}

// The shared owner maps are saved, blanked and restored after the display, which reads them when
// the flag is set, so callers find them as they were.
void afficheyeuxdebug(const TCarte& yeux, const TPlateau& goban, std::string_view nom) {
  if (nom == "lesyeux") return;
  static TCarte territoire, influence;
  territoire = carteterritoire;
  influence = carteinfluence;
  carteterritoire.fill(vide);
  carteinfluence.fill(vide);
  bool quelquechose = false;
  const int32_t n = taille();
  for (int32_t x = 1; x <= n; ++x)
    for (int32_t y = 1; y <= n; ++y) {
      const int32_t i = indice(x, y);
      if (yeux[i] != 0) {
        // An eye point becomes 1 unless a white stone sits on it, then 0; it still counts as
        // something to show.
        carteterritoire[i] = goban[i] != blanc ? 1 : 0;
        quelquechose = true;
      }
    }
  if (quelquechose) affichecartedebug(goban, " les yeux");
  carteterritoire = territoire;
  carteinfluence = influence;
  findump();
}

void affichesivariantetest(std::string_view titre, const TPlateau& goban,
                           std::span<const TPoint> variante, std::span<const TPoint> test,
                           int32_t profondeur, int32_t valeur) {
  // profondeur 9 compares 6 moves, 0 or less compares 1; a span shorter than that shows nothing.
  const size_t k = static_cast<size_t>(std::clamp(profondeur, 1, 6));
  if (variante.size() < k || test.size() < k) return;
  for (size_t i = 0; i < k; ++i)
    if (variante[i] != test[i]) return;
  affichecartedebug(goban, std::string(titre) + " ind:" + std::to_string(profondeur) +
                               " bil:" + std::to_string(valeur));
}

void marquepierresdebug(const TPlateau& goban) {
  const int32_t n = taille();
  for (int32_t x = 1; x <= n; ++x)
    for (int32_t y = 1; y <= n; ++y) {
      const int32_t i = indice(x, y);
      if (goban[i] == vide) continue;
      // Dead stones take kind 5, and living stones that own their own territory take kind 11; the
      // sink ignores both.
      if (pionsmorts[i] != 0)
        sortiepointvide(x, y, 5);
      else if (goban[i] == carteterritoire[i])
        sortiepointvide(x, y, 11);
    }
}

void initsequencetestdebug() {
  sequencetestdebug.coups = {TPoint{-1, 12}, TPoint{9, 12}, TPoint{7, 12},
                             TPoint{9, 11},  TPoint{2, 6},  TPoint{5, 7}};
  // Every call resets the six moves and `fin`.
  sequencetestdebug.fin = 0;
}

void ajoutepointtestdebug(const TPlateau& goban, TListe liste, int32_t drapeau) {
  // `liste` refers to the caller's list, so the point lands there; `ajoutecoup` skips it if
  // already present.
  if (drapeau == -1 && goban[indice(10, 13)] == vide) ajoutecoup(10, 13, liste);
}

void relaisenveloppeconvexe(const TCarte& pierres, TCarte& enveloppe, int32_t n) {
  // Passes the arguments through unchanged.
  remplitenveloppeconvexe(pierres, enveloppe, n);
}

}  // namespace moteur
