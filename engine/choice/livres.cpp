// The opening books: keys that ignore the board's symmetries, the binary search of the lines,
// the whole-board lookup and the corner-by-corner joseki lookup.

#include "engine/choice/livres.h"

#include <algorithm>
#include <utility>

namespace moteur {

std::unique_ptr<TJoseki> LivreJoseki;
std::unique_ptr<TFuseki> LivreFuseki;

uint8_t bitdecoin(int32_t coin) {
  switch (coin) {
    case 1: return josekicoin1;
    case 2: return josekicoin2;
    case 3: return josekicoin3;
    case 4: return josekicoin4;
    default: return 0;
  }
}

std::string codepoint(int32_t x, int32_t y, int32_t couleur) {
  std::string code(2, ' ');
  code[0] = static_cast<char>(y | 0x20);
  code[1] = static_cast<char>(x | (couleur == noir ? 0x20 : 0x60));
  return code;
}

bool decodepoint(std::string_view texte, size_t i, int32_t& x, int32_t& y, int32_t& couleur) {
  if (i + 1 >= texte.size()) return false;
  const auto premier = static_cast<uint8_t>(texte[i]);
  const auto second = static_cast<uint8_t>(texte[i + 1]);
  // Only the bytes a code of a point 1..19 can hold: the first 0x21..0x33, the second the same
  // for black or 0x61..0x73 for white.
  if ((premier & 0xE0) != 0x20 || (second & 0xA0) != 0x20) return false;
  const int32_t yy = premier & 0x1F;
  const int32_t xx = second & 0x1F;
  if (xx < 1 || xx > 19 || yy < 1 || yy > 19) return false;
  x = xx;
  y = yy;
  couleur = (second & 0x40) ? blanc : noir;
  return true;
}

// ---------------------------------------------------------------------------
// Loading.

namespace {

// Splits the text into lines the way a string list does: CR LF, a bare CR and a bare LF each
// end a line; a last line without a line end is a line too.
std::vector<std::string> decoupelignes(std::string_view texte) {
  std::vector<std::string> lignes;
  size_t debut = 0;
  size_t i = 0;
  while (i < texte.size()) {
    if (texte[i] == '\r' || texte[i] == '\n') {
      lignes.emplace_back(texte.substr(debut, i - debut));
      if (texte[i] == '\r' && i + 1 < texte.size() && texte[i + 1] == '\n') ++i;
      debut = ++i;
    } else {
      ++i;
    }
  }
  if (debut < texte.size()) lignes.emplace_back(texte.substr(debut));
  return lignes;
}

// Whether the text is a run of whole point codes.
bool codesvalides(std::string_view texte) {
  if (texte.size() % 2 != 0) return false;
  int32_t x, y, c;
  for (size_t i = 0; i < texte.size(); i += 2)
    if (!decodepoint(texte, i, x, y, c)) return false;
  return true;
}

}  // namespace

bool TFuseki::VerifieLignes(const std::vector<std::string>& lignes, std::string& erreur) {
  if (lignes.empty()) {
    erreur = "the book holds no line";
    return false;
  }
  for (size_t i = 0; i < lignes.size(); ++i) {
    const std::string_view cle = CleDeLigne(lignes[i]);
    const std::string_view suite = SuiteDeLigne(lignes[i]);
    const std::string numero = "line " + std::to_string(i + 1) + ": ";
    if (i == 0 && !cle.empty()) {
      erreur = numero + "the first line must be the one of the empty position";
      return false;
    }
    if (i > 0 && !(CleDeLigne(lignes[i - 1]) < cle)) {
      erreur = numero + (cle.empty() || cle == CleDeLigne(lignes[i - 1])
                             ? "a position that an earlier line already holds"
                             : "the positions are not in ascending order");
      return false;
    }
    if (!codesvalides(cle)) {
      erreur = numero + "the position is not a list of points of a 19 x 19 board";
      return false;
    }
    if (!codesvalides(suite)) {
      erreur = numero + "the moves are not a list of points of a 19 x 19 board";
      return false;
    }
  }
  return true;
}

bool TFuseki::ChargeDepuisFlux(std::string_view octets, std::string* erreur) {
  std::vector<std::string> lignes = decoupelignes(octets);
  std::string raison;
  if (!VerifieLignes(lignes, raison)) {
    Lignes.clear();
    if (erreur) *erreur = raison;
    return false;
  }
  Lignes = std::move(lignes);
  return true;
}

// ---------------------------------------------------------------------------
// The whole-board book.

TFuseki::TFuseki(int32_t taille) : Taille(taille), TaillePlusUn(taille + 1) {
  PlateauVide.fill(vide);
}

std::string TFuseki::CodeDePosition(const TPlateau& plateau) const {
  std::string cle;
  for (int32_t x = 1; x <= Taille; ++x)
    for (int32_t y = 1; y <= Taille; ++y)
      if (plateau[indice(x, y)] != vide) cle += codepoint(x, y, plateau[indice(x, y)]);
  return cle;
}

void TFuseki::Transforme(int32_t k, int32_t x, int32_t y, int32_t& u, int32_t& v) const {
  const int32_t n = TaillePlusUn;
  switch (k) {
    case 1:
      u = y;
      v = x;
      break;
    case 2:
      u = y;
      v = n - x;
      break;
    case 3:
      u = n - x;
      v = y;
      break;
    case 4:
      u = n - x;
      v = n - y;
      break;
    case 5:
      u = n - y;
      v = n - x;
      break;
    case 6:
      u = n - y;
      v = x;
      break;
    case 7:
      u = x;
      v = n - y;
      break;
    default:
      u = x;
      v = y;
      break;
  }
}

void TFuseki::TransformeInverse(int32_t k, int32_t u, int32_t v, int32_t& x, int32_t& y) const {
  const int32_t n = TaillePlusUn;
  switch (k) {
    case 1:
      x = v;
      y = u;
      break;
    case 2:
      x = n - v;
      y = u;
      break;
    case 3:
      x = n - u;
      y = v;
      break;
    case 4:
      x = n - u;
      y = n - v;
      break;
    case 5:
      x = n - v;
      y = n - u;
      break;
    case 6:
      x = v;
      y = n - u;
      break;
    case 7:
      x = u;
      y = n - v;
      break;
    default:
      x = u;
      y = v;
      break;
  }
}

void TFuseki::Miroir(int32_t t, int32_t x, int32_t y, int32_t& u, int32_t& v) const {
  const int32_t n = TaillePlusUn;
  switch (t) {
    case 1:
      u = n - x;
      v = y;
      break;
    case 2:
      u = x;
      v = n - y;
      break;
    case 3:
      u = n - y;
      v = n - x;
      break;
    case 4:
      u = y;
      v = x;
      break;
    default:
      u = x;
      v = y;
      break;
  }
}

std::string_view TFuseki::CleDeLigne(std::string_view ligne) {
  const size_t p = ligne.find(separateurlivre);
  return p == std::string_view::npos ? std::string_view{} : ligne.substr(0, p);
}

std::string_view TFuseki::SuiteDeLigne(std::string_view ligne) {
  const size_t p = ligne.find(separateurlivre);
  return p == std::string_view::npos ? ligne : ligne.substr(p + 1);
}

// Keys compare as unsigned bytes (std::string_view does), a text before any longer text that
// it begins.
bool TFuseki::RechercheLigne(std::string_view cle, int32_t& index) const {
  const auto nombre = static_cast<int32_t>(Lignes.size());
  if (nombre == 0) return false;
  auto cledeligne = [&](int32_t i) { return CleDeLigne(Lignes[static_cast<size_t>(i)]); };
  if (cledeligne(0) == cle) {
    index = 0;
    return true;
  }
  if (cledeligne(0) > cle) return false;
  if (cledeligne(nombre - 1) == cle) {
    index = nombre - 1;
    return true;
  }
  if (cledeligne(nombre - 1) < cle) return false;
  int32_t bas = 0;
  int32_t haut = nombre - 1;
  while (haut > bas + 1) {
    const int32_t milieu = bas + (haut - bas) / 2;
    const std::string_view c = cledeligne(milieu);
    if (c == cle) {
      index = milieu;
      return true;
    }
    if (c < cle)
      bas = milieu;
    else
      haut = milieu;
  }
  return false;
}

void TFuseki::ChercheSuite(std::string_view cle) {
  Coups.clear();
  int32_t index = 0;
  if (!RechercheLigne(cle, index)) return;
  const std::string_view suite = SuiteDeLigne(Lignes[static_cast<size_t>(index)]);
  int32_t x, y, c;
  for (size_t i = 0; i + 1 < suite.size(); i += 2)
    if (decodepoint(suite, i, x, y, c)) Coups.emplace_back(c, x, y);
}

void TFuseki::ListePierres(const TPlateau& plateau) {
  Coups.clear();
  for (int32_t x = 1; x <= Taille; ++x)
    for (int32_t y = 1; y <= Taille; ++y)
      if (plateau[indice(x, y)] != vide) Coups.emplace_back(plateau[indice(x, y)], x, y);
}

std::string TFuseki::CodeSymetrique(int32_t k) {
  TPlateau plateau = PlateauVide;
  for (const TCoups& pierre : Coups) {
    int32_t u, v;
    Transforme(k, pierre.X, pierre.Y, u, v);
    plateau[indice(u, v)] = static_cast<uint8_t>(pierre.Couleur);
  }
  return CodeDePosition(plateau);
}

// Pushes the stones towards the high corner: the largest sum of the images' first coordinate,
// then of the second; a tie of both goes to the smaller key text, and equal texts to the lower
// symmetry. A board without stones gives 0.
int32_t TFuseki::SymetrieCanonique(const TPlateau& plateau) {
  ListePierres(plateau);
  int32_t meilleur = 0;
  int32_t meilleuru = 0;
  int32_t meilleurv = 0;
  std::string meilleurtexte;
  bool textecalcule = false;
  for (int32_t k = 0; k <= 7; ++k) {
    int32_t sommeu = 0;
    int32_t sommev = 0;
    for (const TCoups& pierre : Coups) {
      int32_t u, v;
      Transforme(k, pierre.X, pierre.Y, u, v);
      sommeu += u;
      sommev += v;
    }
    bool prend = sommeu > meilleuru || (sommeu == meilleuru && sommev > meilleurv);
    if (!prend && sommeu == meilleuru && sommev == meilleurv) {
      // Only a tie needs the texts; the best one's is computed once.
      if (!textecalcule) {
        meilleurtexte = CodeSymetrique(meilleur);
        textecalcule = true;
      }
      std::string texte = CodeSymetrique(k);
      if (texte < meilleurtexte) {
        meilleur = k;
        meilleurtexte = std::move(texte);
      }
      continue;
    }
    if (prend) {
      meilleur = k;
      meilleuru = sommeu;
      meilleurv = sommev;
      textecalcule = false;
    }
  }
  return meilleur;
}

int32_t TFuseki::SymetriesDePosition(const TPlateau& plateau) {
  SymetrieCanonique(plateau);
  if (Coups.empty()) return 15;
  std::string t[8];
  for (int32_t k = 0; k <= 7; ++k) t[k] = CodeSymetrique(k);
  int32_t drapeaux = 0;
  if (t[0] == t[3] && t[1] == t[2] && t[4] == t[7] && t[5] == t[6]) drapeaux |= 1;
  if (t[0] == t[7] && t[1] == t[6] && t[2] == t[5] && t[3] == t[4]) drapeaux |= 2;
  if (t[0] == t[5] && t[1] == t[4] && t[2] == t[3] && t[6] == t[7]) drapeaux |= 4;
  if (t[0] == t[1] && t[2] == t[7] && t[3] == t[6] && t[4] == t[5]) drapeaux |= 8;
  return drapeaux;
}

namespace {

TPlateau echangecouleurs(const TPlateau& plateau) {
  TPlateau echange = plateau;
  for (uint8_t& p : echange)
    if (p == noir)
      p = blanc;
    else if (p == blanc)
      p = noir;
  return echange;
}

}  // namespace

// The whole-board lookup: the position and its colour-swapped copy are each keyed in their
// canonical symmetry; the moves of the colour asked for are marked 1 at their place on this
// board, and a position that is its own mirror image gets the mirror image of each mark.
void TFuseki::MarquerCoupsDuLivre(uint8_t couleur, int32_t taille, const TPlateau& plateau,
                                  TCarte& carte, int32_t& nombre) {
  nombre = 0;
  const int32_t drapeaux = SymetriesDePosition(plateau);
  carte.fill(0);
  // The book's size bounds the symmetries; a point outside the game's board, or outside the
  // book's (a continuation decoded beyond a smaller book), is dropped, never written.
  const int32_t limite = std::min(Taille, taille);
  auto marque = [&](const TPlateau& position, bool memecouleur) {
    const int32_t s = SymetrieCanonique(position);
    ChercheSuite(CodeSymetrique(s));
    for (const TCoups& coup : Coups) {
      if ((coup.Couleur == couleur) != memecouleur) continue;
      int32_t x, y;
      TransformeInverse(s, coup.X, coup.Y, x, y);
      if (x < 1 || y < 1 || x > limite || y > limite) continue;
      carte[indice(x, y)] = 1;
      ++nombre;
    }
  };
  marque(plateau, true);
  marque(echangecouleurs(plateau), false);
  if (nombre <= 0) return;
  for (const int32_t t : {1, 2, 3, 4}) {
    if (!(drapeaux & (1 << (t - 1)))) continue;
    for (int32_t x = 1; x <= limite; ++x)
      for (int32_t y = 1; y <= limite; ++y) {
        if (carte[indice(x, y)] != 1) continue;
        int32_t u, v;
        Miroir(t, x, y, u, v);
        if (u < 1 || v < 1 || u > limite || v > limite || carte[indice(u, v)] != 0) continue;
        carte[indice(u, v)] = 1;
        ++nombre;
      }
  }
}

// ---------------------------------------------------------------------------
// The corner book.

TJoseki::TJoseki(int32_t taille, int32_t n) : TFuseki(taille), TailleCoin(n) {
  ChangeTaille(taille);
}

void TJoseki::ChangeTaille(int32_t taille) {
  Taille = taille;
  TaillePlusUn = taille + 1;
  TailleCoin = (taille + 1) / 2;
}

// Shell i around the high corner (N - 1, N - 1): the points (N - i, N - j) for j = 1..i, then
// (N - i + f, N - i) for f = 1..i - 1.
std::string TJoseki::CodeDePosition(const TPlateau& plateau) const {
  const int32_t n = TaillePlusUn;
  std::string cle;
  auto ajoute = [&](int32_t x, int32_t y) {
    if (plateau[indice(x, y)] != vide) cle += codepoint(x, y, plateau[indice(x, y)]);
  };
  for (int32_t i = 1; i <= TailleCoin; ++i) {
    for (int32_t j = 1; j <= i; ++j) ajoute(n - i, n - j);
    for (int32_t f = 1; f <= i - 1; ++f) ajoute(n - i + f, n - i);
  }
  return cle;
}

void TJoseki::ExtraitCoin(const TPlateau& plateau, int32_t coin, int32_t m, TPlateau& cadre) const {
  cadre = PlateauVide;
  const int32_t decalage = 19 - Taille;
  auto copie = [&](int32_t xmin, int32_t ymin, int32_t dx, int32_t dy) {
    for (int32_t x = xmin; x < xmin + m; ++x)
      for (int32_t y = ymin; y < ymin + m; ++y)
        cadre[indice(x + dx, y + dy)] = plateau[indice(x, y)];
  };
  switch (coin) {
    case 1: copie(1, 1, 0, 0); break;
    case 2: copie(Taille - m + 1, 1, decalage, 0); break;
    case 3: copie(Taille - m + 1, Taille - m + 1, decalage, decalage); break;
    case 4: copie(1, Taille - m + 1, 0, decalage); break;
    default: break;
  }
}

void TJoseki::CodeDeCoin(const TPlateau& cadre, int32_t& k, std::string& cle) {
  SauveTaille();
  ChangeTaille(19);
  k = SymetrieCanonique(cadre);
  cle = CodeSymetrique(k);
  RestaureTaille();
}

int32_t TJoseki::SymetriesDeCoin(const TPlateau& cadre) {
  SauveTaille();
  ChangeTaille(19);
  const int32_t drapeaux = SymetriesDePosition(cadre);
  RestaureTaille();
  return drapeaux;
}

void TJoseki::RotationDeCoin(int32_t angle, int32_t x, int32_t y, int32_t& u, int32_t& v) const {
  switch (angle) {
    case 90: Transforme(2, x, y, u, v); break;
    case 180: Transforme(4, x, y, u, v); break;
    case 270: Transforme(6, x, y, u, v); break;
    default:
      u = x;
      v = y;
      break;
  }
}

// Marks the moves of Coups, found for corner `coin` under `cle` and `symetrie`, on the game
// board: from the 19 x 19 frame to the board, back to the corner, kept inside the corner's
// quarter on an empty point, and copied across the corner's diagonal when the corner's
// position is its own mirror image there.
void TJoseki::marquesuite(TCarte& carte, const TPlateau& plateau, int32_t coin, uint8_t couleur,
                          const std::string& cle, int32_t symetrie, int32_t drapeaux,
                          bool rattrapage) {
  const int32_t taille = Taille;
  const int32_t n = (taille + 1) / 2;
  for (const TCoups& coup : Coups) {
    const int32_t xc = coup.X + taille - 19;
    const int32_t yc = coup.Y + taille - 19;
    int32_t x, y;
    if (cle.empty()) {
      // The empty-key line holds the first moves at the high corner (corner 3).
      const int32_t angle = coin == 1 ? 180 : coin == 2 ? 90 : coin == 4 ? 270 : 0;
      RotationDeCoin(angle, xc, yc, x, y);
    } else {
      TransformeInverse(symetrie, xc, yc, x, y);
    }
    bool dedans = false;
    switch (coin) {
      case 1: dedans = x >= 1 && x <= n && y >= 1 && y <= n; break;
      case 2: dedans = x >= n && x <= taille && y >= 1 && y <= n; break;
      case 3: dedans = x >= n && x <= taille && y >= n && y <= taille; break;
      case 4: dedans = x >= 1 && x <= n && y >= n && y <= taille; break;
      default: break;
    }
    if (!dedans || plateau[indice(x, y)] != vide) continue;
    uint8_t& drapeau = carte[indice(x, y)];
    if (rattrapage) drapeau |= josekirattrapage;
    drapeau |= coup.Couleur == couleur ? josekicouleurdemandee : josekiautrecouleur;
    drapeau |= bitdecoin(coin);
    int32_t u, v;
    if ((coin == 2 || coin == 4) && (drapeaux & 4)) {
      Miroir(3, x, y, u, v);
    } else if ((coin == 1 || coin == 3) && (drapeaux & 8)) {
      Miroir(4, x, y, u, v);
    } else {
      continue;
    }
    if (plateau[indice(u, v)] == vide) carte[indice(u, v)] = drapeau;
  }
}

void TJoseki::marquepierres(TCarte& carte, const TPlateau& plateau, int32_t coin, int32_t m) const {
  const int32_t xmin = (coin == 2 || coin == 3) ? Taille - m + 1 : 1;
  const int32_t ymin = (coin == 3 || coin == 4) ? Taille - m + 1 : 1;
  for (int32_t x = xmin; x < xmin + m; ++x)
    for (int32_t y = ymin; y < ymin + m; ++y)
      if (plateau[indice(x, y)] != vide) carte[indice(x, y)] = bitdecoin(coin);
}

// Each corner is keyed as it stands and with its colours exchanged; a corner that neither
// finds is keyed again on smaller regions (down to 5 x 5), whose moves are then marked as
// catch-up moves (0x04).
void TJoseki::MarquerCoupsDuLivre(uint8_t couleur, int32_t taille, const TPlateau& plateau,
                                  TCarte& carte, int32_t& nombre) {
  ChangeTaille(taille);
  carte.fill(0);
  TPlateau echange = PlateauVide;
  for (int32_t x = 1; x <= taille; ++x)
    for (int32_t y = 1; y <= taille; ++y) {
      const uint8_t p = plateau[indice(x, y)];
      echange[indice(x, y)] = p == noir ? blanc : p == blanc ? noir : p;
    }
  const uint8_t couleurechangee = couleur == blanc ? noir : blanc;
  const int32_t n = TaillePlusUn / 2;
  TPlateau cadre;
  for (int32_t coin = 1; coin <= 4; ++coin) {
    std::string cle1, cle2;
    int32_t s1 = 0, s2 = 0;
    ExtraitCoin(plateau, coin, n, cadre);
    CodeDeCoin(cadre, s1, cle1);
    int32_t drapeaux = SymetriesDeCoin(cadre);
    ChercheSuite(cle1);
    const bool trouve1 = !Coups.empty();
    if (trouve1) {
      marquesuite(carte, plateau, coin, couleur, cle1, s1, drapeaux, false);
      marquepierres(carte, plateau, coin, n);
    }
    ExtraitCoin(echange, coin, n, cadre);
    CodeDeCoin(cadre, s2, cle2);
    drapeaux = SymetriesDeCoin(cadre);
    ChercheSuite(cle2);
    const bool trouve2 = !Coups.empty();
    if (trouve2) {
      marquesuite(carte, plateau, coin, couleurechangee, cle2, s2, drapeaux, false);
      marquepierres(carte, echange, coin, n);
    }
    if (trouve1 || trouve2) continue;

    // Shrinking: one key text and one symmetry serve both loops, and the second loop starts
    // with the continuation the first one found, so it then marks that continuation again for
    // the exchanged colour (the catch-up points get both 0x01 and 0x02).
    std::string cle = cle1;
    int32_t s = s1;
    int32_t m = n;
    while (Coups.empty() && !cle.empty() && m > 5) {
      --m;
      ExtraitCoin(plateau, coin, m, cadre);
      CodeDeCoin(cadre, s, cle);
      drapeaux = SymetriesDeCoin(cadre);
      ChercheSuite(cle);
      if (!Coups.empty()) marquepierres(carte, plateau, coin, m);
    }
    if (!Coups.empty()) marquesuite(carte, plateau, coin, couleur, cle, s, drapeaux, true);
    m = n;
    cle = cle2;
    while (Coups.empty() && !cle.empty() && m > 5) {
      --m;
      ExtraitCoin(echange, coin, m, cadre);
      CodeDeCoin(cadre, s, cle);
      drapeaux = SymetriesDeCoin(cadre);
      ChercheSuite(cle);
      if (!Coups.empty()) marquepierres(carte, echange, coin, m);
    }
    if (!Coups.empty()) marquesuite(carte, plateau, coin, couleurechangee, cle, s, drapeaux, true);
  }
  nombre = 0;
  for (int32_t x = 1; x <= taille; ++x)
    for (int32_t y = 1; y <= taille; ++y)
      if (carte[indice(x, y)] != 0 && plateau[indice(x, y)] == vide) ++nombre;
}

}  // namespace moteur
