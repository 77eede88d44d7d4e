// The rules of play: captures, suicide, simple ko, passes, end of game and undo.

#include "app/regles.h"

#include <cstdio>

#include "app/outils.h"

namespace tessaro {

namespace {

using moteur::indice;

// Neighbours in the order every routine here examines them, with their direction numbers
// (1 and 3, 2 and 4 are opposites).
struct Voisin {
  int32_t dx, dy, direction;
};
// Every neighbour loop here walks this table in this order, and FloodChain skips a step by its
// direction number, so reordering the entries or renumbering a direction changes which stones get
// listed and which way the flood turns back.
constexpr Voisin kVoisins[4] = {{1, 0, 1}, {-1, 0, 3}, {0, 1, 2}, {0, -1, 4}};

// Maps the direction just taken to the step leading back: (1+1)%4+1 = 3, (3+1)%4+1 = 1, (2+1)%4+1
// = 4, (4+1)%4+1 = 2. Zero maps to zero, which no neighbour carries, so a first call with cameFrom
// 0 skips nothing.
constexpr int32_t oppose(int32_t direction) {
  return direction == 0 ? 0 : (direction + 1) % 4 + 1;  // 1<->3, 2<->4
}

// Coordinates are 1-based, so 0 and size+1 fall outside; PlayMove relies on x = 0 being off the
// board to mean a pass.
bool dansPlateau(int32_t x, int32_t y, int32_t size) {
  return x >= 1 && x <= size && y >= 1 && y <= size;
}

// Copies each byte as one UTF-16 code unit, which is right only for ASCII text such as numbers and
// dates.
std::u16string widen(const std::string& ascii) {
  return std::u16string(ascii.begin(), ascii.end());
}

// True when the stone just put at (x, y) captured exactly one stone and now stands alone
// with that stone's point as its only liberty: the shape in which retaking at once would
// bring the previous position back.
bool formeDeKo(const moteur::TPlateau& board, int32_t x, int32_t y, uint8_t colour,
               int32_t captures, int32_t size) {
  // Any other capture count rules out ko.
  if (captures != 1) return false;
  int32_t libertes = 0;
  for (const Voisin& v : kVoisins) {
    const int32_t nx = x + v.dx;
    const int32_t ny = y + v.dy;
    if (!dansPlateau(nx, ny, size)) continue;
    const uint8_t p = board[indice(nx, ny)];
    // A friendly neighbour means the stone is part of a larger chain, so retaking would not repeat
    // the position.
    if (p == colour) return false;  // joined a chain: no ko
    // Enemy stones and points off the board do not count as liberties; only empty neighbours do.
    if (p == moteur::vide) ++libertes;
  }
  return libertes == 1;
}

// Separates black and white moves, passes included, from the game information and set-up nodes.
bool estCoup(const TArbre& node) {
  return node.Donnees.Genre == genreCoupNoir || node.Donnees.Genre == genreCoupBlanc;
}

}  // namespace

// ---- board routines ------------------------------------------------------------------------

void FloodChain(const moteur::TPlateau& board, moteur::TCarte& visited, TListePrises& list,
                int32_t x, int32_t y, int32_t cameFrom, bool& libertyFound, int32_t size) {
  // Once any branch has found a liberty, the remaining recursion unwinds without listing anything
  // more.
  if (libertyFound) return;
  // Liberties are checked before the stone is listed, so a stone that touches an empty point is
  // never added; the list is then incomplete, and CaptureStones discards it.
  for (const Voisin& v : kVoisins) {
    const int32_t nx = x + v.dx;
    const int32_t ny = y + v.dy;
    if (dansPlateau(nx, ny, size) && board[indice(nx, ny)] == moteur::vide) {
      libertyFound = true;
      return;
    }
  }
  list.ajoute(x, y);
  // The visited map stops loops in a chain; cameFrom alone only blocks the step straight back.
  visited[indice(x, y)] = 1;
  const uint8_t colour = board[indice(x, y)];
  for (const Voisin& v : kVoisins) {
    if (v.direction == oppose(cameFrom)) continue;
    const int32_t nx = x + v.dx;
    const int32_t ny = y + v.dy;
    if (!dansPlateau(nx, ny, size)) continue;
    if (board[indice(nx, ny)] != colour || visited[indice(nx, ny)]) continue;
    FloodChain(board, visited, list, nx, ny, v.direction, libertyFound, size);
    // Propagates the stop up through every pending call.
    if (libertyFound) return;
  }
}

void CaptureStones(TListePrises& list, moteur::TPlateau& board, int32_t x, int32_t y,
                   uint8_t colour, uint8_t enemy, int32_t size) {
  // Occupied or off-board points leave the board and the list untouched.
  if (!dansPlateau(x, y, size) || board[indice(x, y)] != moteur::vide) return;
  // The stone goes down first, so it never counts as a liberty of the enemy chains flooded below.
  board[indice(x, y)] = colour;
  bool liberte = false;
  bool prise = false;
  for (const Voisin& v : kVoisins) {
    const int32_t nx = x + v.dx;
    const int32_t ny = y + v.dy;
    if (!dansPlateau(nx, ny, size)) continue;
    const uint8_t p = board[indice(nx, ny)];
    if (p == moteur::vide) {
      liberte = true;
    } else if (p == enemy) {
      // A fresh map for each neighbour, so a chain that survived the first check is still flooded
      // from a later neighbour.
      moteur::TCarte visited{};
      visited[indice(x, y)] = 1;
      // Remembers the list length so the stones of a chain that turns out to have a liberty can be
      // dropped.
      const int32_t avant = list.nombre();
      bool trouvee = false;
      FloodChain(board, visited, list, nx, ny, 0, trouvee, size);
      if (!trouvee) {
        // Empties only the stones this flood added. If two neighbours are in the same captured
        // chain, the second neighbour is empty by then and counts as a liberty.
        for (int32_t i = avant + 1; i <= list.nombre(); ++i)
          board[indice(list[i].x, list[i].y)] = moteur::vide;
        prise = true;
      } else {
        // Entry 0 holds the count, so setting it back to `avant` truncates the list.
        list[0].x = avant;
      }
    }
  }
  // Without an empty neighbour or a capture, the new stone's own chain is flooded to see whether
  // it has a liberty further along.
  if (!liberte && !prise) {
    moteur::TCarte visited{};
    visited[indice(x, y)] = 1;
    bool trouvee = false;
    FloodChain(board, visited, list, x, y, 0, trouvee, size);
    // The flood listed friendly stones, which are not captures, so the list is emptied either way.
    list.vide();
    // Suicide: the stone is taken off again, and StoneSurvives reports false.
    if (!trouvee) board[indice(x, y)] = moteur::vide;
  }
}

bool StoneSurvives(int32_t x, int32_t y, uint8_t colour, const moteur::TPlateau& board) {
  // Read on the board CaptureStones worked on; the point only loses its colour through the suicide
  // case above.
  return board[indice(x, y)] == colour;
}

moteur::TListeCoords<9> HandicapPoints(int32_t size, int32_t count) {
  moteur::TListeCoords<9> list;
  const int32_t l = (size == 9 || size == 11) ? 3 : 4;
  // The mirrored line: size 19 gives f = 16 and size 9 gives f = 7. On 3x3, l = 4 and f = 0, both
  // off the board, which PartieJouable rejects.
  const int32_t f = size - l + 1;
  // The centre line: 19/2+1 = 10. On an even size such as 8 it gives 5.
  const int32_t c = size / 2 + 1;
  auto coins = [&] {
    list.ajoute(l, l);
    list.ajoute(f, f);
    list.ajoute(l, f);
    list.ajoute(f, l);
  };
  // Counts outside 1..9 yield an empty list.
  switch (count) {
    case 1: list.ajoute(l, l); break;
    case 2:
      list.ajoute(l, l);
      list.ajoute(f, f);
      break;
    case 3:
      list.ajoute(l, l);
      list.ajoute(f, f);
      list.ajoute(l, f);
      break;
    case 4: coins(); break;
    case 5:
      coins();
      list.ajoute(c, c);
      break;
    case 6:
      coins();
      list.ajoute(l, c);
      list.ajoute(f, c);
      break;
    case 7:
      coins();
      list.ajoute(l, c);
      list.ajoute(f, c);
      list.ajoute(c, c);
      break;
    case 8:
    case 9:
      coins();
      list.ajoute(l, c);
      list.ajoute(f, c);
      list.ajoute(c, l);
      list.ajoute(c, f);
      if (count == 9) list.ajoute(c, c);
      break;
    default: break;
  }
  return list;
}

void SetCrosscutStart(const TConfig2& settings, moteur::TPlateau& board) {
  const int32_t size = settings.Size;
  // Clears at most 19x19 and never past the board's size.
  for (int32_t x = 1; x <= size && x <= 19; ++x)
    for (int32_t y = 1; y <= size && y <= 19; ++y) board[indice(x, y)] = moteur::vide;
  int32_t a = 0;  // the lower of the two central lines
  bool echange = false;
  // Only sizes 6 to 9 get a crosscut; any other size is left empty. Type 1 on sizes 7 and 9 swaps
  // the colours.
  if (size == 6 || (size == 7 && settings.CrosscutType == 0)) {
    a = 3;
  } else if (size == 7 && settings.CrosscutType == 1) {
    a = 3;
    echange = true;
  } else if (size == 8 || (size == 9 && settings.CrosscutType == 0)) {
    a = 4;
  } else if (size == 9 && settings.CrosscutType == 1) {
    a = 4;
    echange = true;
  } else {
    return;
  }
  const uint8_t b = echange ? moteur::blanc : moteur::noir;
  const uint8_t w = echange ? moteur::noir : moteur::blanc;
  // Size 8 gives a = 4: black at (4,5) and (5,4), white at (4,4) and (5,5).
  board[indice(a, a + 1)] = b;
  board[indice(a + 1, a)] = b;
  board[indice(a, a)] = w;
  board[indice(a + 1, a + 1)] = w;
}

std::u16string CountedResultText(int32_t scoreNoir, int32_t scoreBlanc, double komi,
                                 const std::u16string& blackWinsBy,
                                 const std::u16string& whiteWinsBy, char16_t decimalSeparator) {
  // An exact tie, scoreNoir equal to scoreBlanc + komi, goes to black.
  const bool noirGagne = scoreNoir >= scoreBlanc + komi;
  // Always a non-negative margin. Scores 40 and 35 with komi 6.5: 40 >= 41.5 fails, so white wins
  // by 41.5 - 40 = 1.5.
  const double marge = noirGagne ? scoreNoir - komi - scoreBlanc : scoreBlanc + komi - scoreNoir;
  char text[64];
  // %.15g prints 1.5 as "1.5" and 2.0 as "2", with no trailing zeros.
  std::snprintf(text, sizeof text, "%.15g", marge);
  std::u16string nombre = widen(text);
  for (char16_t& c : nombre)
    if (c == u'.') c = decimalSeparator;
  return (noirGagne ? blackWinsBy : whiteWinsBy) + nombre;
}

// ---- the game --------------------------------------------------------------------------------

TPartie::TPartie(TGameHost& host) : host_(host) { PlateauJeu.fill(moteur::vide); }

// Appends a set-up child to the current node, numbers it one past its parent and makes it current.
TArbre* TPartie::AjouteNoeudPose() {
  TArbre* node = AjouterFils(*NoeudCourant);
  node->Donnees.Genre = genrePose;
  node->Donnees.NumeroCoup = NoeudCourant->Donnees.NumeroCoup + 1;
  NoeudCourant = node;
  return node;
}

bool TPartie::PartieJouable(const TConfig2& settings) {
  // The rules play any board from 3x3 to 19x19; which sizes a game offers is the dialog's,
  // the settings file's and the saved-game reader's concern.
  if ((settings.Game != jeuGo && settings.Game != jeuAtariGo) || settings.Size < 3 ||
      settings.Size > 19)
    return false;
  // On 3x3 the handicap lines fall off the board (line 4, and 0 for the far side): such a
  // game cannot be set up, and its stones must never be written outside the board.
  if (settings.Game == jeuGo && settings.Handicap > 0) {
    // On 3x3 with handicap 2 this yields (4,4) and (0,0), both off the board.
    const moteur::TListeCoords<9> points = HandicapPoints(settings.Size, settings.Handicap);
    for (int32_t i = 1; i <= points.nombre(); ++i)
      if (!dansPlateau(points[i].x, points[i].y, settings.Size)) return false;
  }
  return true;
}

bool TPartie::StartGame(const TConfig2& settings) {
  // Checked before anything is assigned, so a refused start leaves the previous game intact.
  if (!PartieJouable(settings)) return false;
  ConfigJeu = settings;
  CouleurHumain = settings.Begin ? moteur::noir : moteur::blanc;
  CouleurAdversaire = OtherColour(CouleurHumain);
  const bool go = settings.Game == jeuGo;

  // The record: root and game information.
  ArbrePartie = std::make_unique<TArbre>();
  // The information node is the root's child, numbered 1, and is the current node until a set-up
  // or move node follows.
  TArbre* info = AjouterFils(*ArbrePartie);
  info->Donnees.Genre = genreInfo;
  info->Donnees.NumeroCoup = 1;
  moteur::TGameInfo& gi = *info->Donnees.Info;
  gi.Taille = settings.Size;
  gi.Handicap = widen(std::to_string(settings.Handicap));
  gi.Date = widen(TodayText());
  gi.Programme = u"Tessaro3D";
  NoeudCourant = info;

  // The engine settings; a komi text other than the three leaves the engine's komi.
  ConfigMoteur.taille = settings.Size;
  ConfigMoteur.niveau = settings.Level;
  ConfigMoteur.handicap = settings.Handicap;
  ConfigMoteur.regle = settings.Rule;
  // Only these exact texts change the komi; anything else keeps the value already in ConfigMoteur.
  if (settings.Komi == "0.5") ConfigMoteur.komi = 0.5;
  if (settings.Komi == "5.5") ConfigMoteur.komi = 5.5;
  if (settings.Komi == "6.5") ConfigMoteur.komi = 6.5;
  if (go) {
    gi.Regle = settings.Rule == regleJaponaise ? u"Japanese" : u"Chinese";
    // The record keeps the komi the game is played with: a peer's text the game does not
    // know (such as "5,5") left the engine's komi, and a record saying otherwise would be
    // refused when loaded again.
    gi.Komi = widen(KomiValide(settings.Komi) ? settings.Komi : TexteKomi(ConfigMoteur.komi));
  }

  PlateauJeu.fill(moteur::vide);
  CarteTerritoireFinale.fill(0);
  ScoreNoir = ScoreBlanc = PrisesNoir = PrisesBlanc = 0;
  // Entry 0 of the played-move list holds its length, so this empties it.
  HistoriqueCoupsPartie[0].x = 0;
  EtatDernierCoup = {0, 0};
  // Black moves first, except after handicap stones, where it is white's turn.
  TraitPartie = moteur::noir;
  EtatKo = TEtatKo{};

  const int32_t size = settings.Size;
  // All handicap stones go into a single set-up node and also into the played-move list, where
  // they count toward the two entries CanUndo needs.
  if (go && settings.Handicap > 0) {
    const moteur::TListeCoords<9> points = HandicapPoints(size, settings.Handicap);
    TArbre* pose = AjouteNoeudPose();
    for (int32_t i = 1; i <= points.nombre(); ++i) {
      const auto [x, y] = points[i];
      moteur::ajoutecoupalaliste(x, y, moteur::noir, HistoriqueCoupsPartie);
      PlateauJeu[indice(x, y)] = moteur::noir;
      pose->Donnees.PierresPosees.AjouteCoup(x, y, moteur::noir);
    }
    TraitPartie = moteur::blanc;
  } else if (!go && settings.Crosscut) {
    SetCrosscutStart(settings, PlateauJeu);
    TArbre* pose = AjouteNoeudPose();
    for (int32_t x = 1; x <= size; ++x) {
      for (int32_t y = 1; y <= size; ++y) {
        const uint8_t p = PlateauJeu[indice(x, y)];
        if (p == moteur::vide) continue;
        moteur::ajoutecoupalaliste(x, y, p, HistoriqueCoupsPartie);
        pose->Donnees.PierresPosees.AjouteCoup(x, y, p);
      }
    }
  }

  // A network opponent to move does not start the computer; the cursor shows the human's colour as
  // it does on the human's turn.
  if (CouleurAdversaire == TraitPartie && settings.Opponent == adversaireOrdinateur)
    StartComputerMove();
  else
    host_.SetCursorState(CouleurHumain);
  return true;
}

bool TPartie::KoTest(int32_t x, int32_t y, uint8_t colour, const TListePrises& captured,
                     const moteur::TPlateau& after, TEtatKo& next) const {
  // Cleared first, so every path without a fresh ko leaves no ko behind.
  next = TEtatKo{};
  // A move that captures zero or several stones is never a ko and never creates one.
  if (captured.nombre() != 1) return true;
  // The colour of a stored ko is not compared with the mover's. This works because each accepted
  // move replaces EtatKo.
  if (EtatKo.couleur != personne && EtatKo.x == x && EtatKo.y == y) return false;
  // Black capturing one white stone at (5,5) in the ko shape stores {white, 5, 5}, so white's
  // immediate retake at (5,5) is refused.
  if (formeDeKo(after, x, y, colour, 1, Taille()))
    next = TEtatKo{OtherColour(colour), captured[1].x, captured[1].y};
  return true;
}

void TPartie::AddMoveNode(int32_t x, int32_t y, uint8_t colour, const TListePrises& captured) {
  TArbre* node = AjouterFils(*NoeudCourant);
  TDonnees& d = node->Donnees;
  d.NumeroCoup = NoeudCourant->Donnees.NumeroCoup + 1;
  d.Genre = colour == moteur::noir ? genreCoupNoir : genreCoupBlanc;
  *d.Coup = moteur::TCoups(colour, x, y);
  // Captured stones are recorded in the opponent's colour, which UndoLastTwoMoves puts back.
  for (int32_t i = 1; i <= captured.nombre(); ++i)
    d.PierresCapturees.AjouteCoup(captured[i].x, captured[i].y, OtherColour(colour));
  NoeudCourant = node;
}

void TPartie::RecomputeMoveState() {
  // With an empty list the state is left as it was. CanUndo needs the value 2.
  const int32_t n = HistoriqueCoupsPartie[0].x;
  if (n >= 2)
    EtatDernierCoup[0] = 2;
  else if (n == 1)
    EtatDernierCoup[0] = 1;
}

int32_t TPartie::PlayMove(int32_t x, int32_t y, uint8_t colour, TListePrises& captured,
                          bool announcePass) {
  // Emptied first, so every refusal returns with an empty list.
  captured.vide();
  if (TraitPartie == personne || !NoeudCourant) return coupPartieFinie;
  if (colour != TraitPartie) return coupPasTonTour;
  const int32_t size = Taille();
  // A pass needs y within 0..size; a stone needs a point on the board.
  if (x != 0 ? !dansPlateau(x, y, size) : (y < 0 || y > size)) return coupHorsPlateau;
  if (HistoriqueCoupsPartie[0].x >= moteur::maxcoupshistorique) return coupListePleine;
  // In a network game only the local human's moves are sent; moves that arrive from the peer are
  // not echoed back.
  const bool reseauLocal = PartieReseau() && colour == CouleurHumain;

  if (x == 0) {
    moteur::ajoutecoupalaliste(0, y, colour, HistoriqueCoupsPartie);
    AddMoveNode(0, y, colour, captured);
    if (colour == CouleurAdversaire && announcePass)
      host_.ShowMessage(host_.Text(PartieReseau() ? 82 : 81));
    if (reseauLocal) host_.SendLine("#!play 0 " + std::to_string(y));
    // A pass clears any ko.
    EtatKo = TEtatKo{};
    // A second consecutive pass ends the game, and ActeurResultat is the side that passed last.
    if (++EtatDernierCoup[1] >= 2) {
      ActeurResultat = colour == CouleurAdversaire ? TAvatar::Adversaire : TAvatar::Humain;
      TraitPartie = personne;
      if (ConfigJeu.Game == jeuGo)
        StartFinalCount();
      else
        ShowAtariGoResult(personne);
    } else {
      TraitPartie = OtherColour(TraitPartie);
    }
    return coupJoue;
  }

  if (PlateauJeu[indice(x, y)] != moteur::vide) return coupOccupe;
  // Captures and the suicide test run on a copy, so a refused move leaves PlateauJeu unchanged.
  moteur::TPlateau copie = PlateauJeu;
  CaptureStones(captured, copie, x, y, colour, OtherColour(colour), size);
  if (!StoneSurvives(x, y, colour, copie)) {
    captured.vide();
    return coupSuicide;
  }
  TEtatKo prochainKo;
  if (!KoTest(x, y, colour, captured, copie, prochainKo)) {
    captured.vide();
    return coupKo;
  }

  // All checks have passed, so the copy becomes the board.
  PlateauJeu = copie;
  moteur::ajoutecoupalaliste(x, y, colour, HistoriqueCoupsPartie);
  AddMoveNode(x, y, colour, captured);
  if (reseauLocal) host_.SendLine("#!play " + std::to_string(x) + " " + std::to_string(y));
  (colour == moteur::blanc ? PrisesBlanc : PrisesNoir) += captured.nombre();
  RecomputeMoveState();
  // A stone breaks a run of passes.
  EtatDernierCoup[1] = 0;
  EtatKo = prochainKo;
  TraitPartie = OtherColour(TraitPartie);
  // In Atari Go the first capture wins for the mover, and nobody moves after it.
  if (ConfigJeu.Game == jeuAtariGo && captured.nombre() > 0) {
    TraitPartie = personne;
    ShowAtariGoResult(colour);
  }
  return coupJoue;
}

// Passes are not considered; only stones on empty points are tried.
bool TPartie::ACoupLegal(uint8_t colour) const {
  const int32_t size = Taille();
  for (int32_t x = 1; x <= size; ++x)
    for (int32_t y = 1; y <= size; ++y) {
      if (PlateauJeu[indice(x, y)] != moteur::vide) continue;
      moteur::TPlateau copie = PlateauJeu;
      TListePrises prises;
      CaptureStones(prises, copie, x, y, colour, OtherColour(colour), size);
      TEtatKo ko;
      // Runs the same suicide-then-ko order as PlayMove, each on its own copy.
      if (StoneSurvives(x, y, colour, copie) && KoTest(x, y, colour, prises, copie, ko))
        return true;
    }
  return false;
}

void TPartie::StartComputerMove() { host_.AddThink(1, TAvatar::Adversaire); }

void TPartie::StartFinalCount() { host_.AddStartThread(3, TAvatar::Humain); }

void TPartie::ShowAtariGoResult(uint8_t winner) {
  // Text 79 for white, 78 for black, 80 for no winner (the two-pass end).
  const int32_t texte = winner == moteur::blanc ? 79 : (winner == moteur::noir ? 78 : 80);
  host_.ShowMessage(host_.Text(texte));
  host_.SetCursorState(2);
}

// ---- undo ------------------------------------------------------------------------------------

bool TPartie::CanUndo() const {
  // Needs two entries in the played-move list and the human to move, that is, after the computer's
  // answer.
  if (EtatDernierCoup[0] != 2 || TraitPartie != CouleurHumain) return false;
  if (ConfigJeu.Opponent != adversaireOrdinateur) return false;
  const TArbre* n = NoeudCourant;
  // A current node that is the root or has no parent cannot be taken back.
  if (!n || !n->Parent) return false;
  // Only two moves can be taken back: never a set-up node or the game information.
  return estCoup(*n) && estCoup(*n->Parent);
}

// Rebuilds the ko that followed `node` from the board as it stands, so PlateauJeu must already
// show the position after that node.
TEtatKo TPartie::KoAfterNode(const TArbre& node) const {
  const TDonnees& d = node.Donnees;
  if (!estCoup(node) || d.Coup->X == 0 || d.PierresCapturees.Count() != 1) return TEtatKo{};
  if (!formeDeKo(PlateauJeu, d.Coup->X, d.Coup->Y, static_cast<uint8_t>(d.Coup->Couleur), 1,
                 Taille()))
    return TEtatKo{};
  // The captured stone's colour is the opponent of the mover, the same side KoTest forbids from
  // retaking.
  const moteur::TCoups& prise = *d.PierresCapturees.Coup(0);
  return TEtatKo{static_cast<uint8_t>(prise.Couleur), prise.X, prise.Y};
}

void TPartie::SendBackAvatar(const TArbre& n, const TArbre& p1) {
  const TAvatar avatar =
      n.Donnees.Coup->Couleur == CouleurHumain ? TAvatar::Humain : TAvatar::Adversaire;
  // Passes and non-move nodes send the avatar to its corner: 0 for the human, size+1 for the
  // opponent.
  const int32_t coin = avatar == TAvatar::Humain ? 0 : Taille() + 1;
  auto pointDe = [&](const TArbre* node) {
    if (!node || !estCoup(*node) || node->Donnees.Coup->X == 0)
      return std::pair{VersScene(coin), VersScene(coin)};
    return std::pair{VersScene(node->Donnees.Coup->X), VersScene(node->Donnees.Coup->Y)};
  };
  // The avatar turns toward the point of p1's parent, walks there, then turns toward p1's point.
  // With size 19, VersScene(10) = 0.
  const auto [x2, y2] = pointDe(p1.Parent);
  const auto [x1, y1] = pointDe(&p1);
  host_.AddTurn(x2, y2, avatar);
  host_.AddWalk(0, 0, x2, y2, avatar);
  host_.AddTurn(x1, y1, avatar);
}

void TPartie::UndoLastTwoMoves() {
  // Each pass through the loop takes back one ply, and it stops early at a node that is not a
  // move.
  for (int tour = 0; tour < 2; ++tour) {
    TArbre* n = NoeudCourant;
    if (!n || !n->Parent || !estCoup(*n)) return;
    TArbre* p1 = n->Parent;
    const TDonnees& d = n->Donnees;
    // Captured stones are restored both on the board and in the scene.
    for (int32_t i = 0; i < d.PierresCapturees.Count(); ++i) {
      const moteur::TCoups& s = *d.PierresCapturees.Coup(i);
      PlateauJeu[indice(s.X, s.Y)] = static_cast<uint8_t>(s.Couleur);
      host_.PlaceStone(s.X, s.Y, static_cast<uint8_t>(s.Couleur));
    }
    // A pass has no stone to lift.
    if (d.Coup->X != 0) {
      host_.RemoveStone(d.Coup->X, d.Coup->Y);
      PlateauJeu[indice(d.Coup->X, d.Coup->Y)] = moteur::vide;
    }
    // The captures of the undone move are no longer the mover's.
    (d.Coup->Couleur == moteur::blanc ? PrisesBlanc : PrisesNoir) -= d.PierresCapturees.Count();
    // Computed only after this move's stones are restored, as KoAfterNode requires.
    EtatKo = KoAfterNode(*p1);
    if (HistoriqueCoupsPartie[0].x > 0) --HistoriqueCoupsPartie[0].x;
    // If p1 was itself a pass, the run of passes stands at one again.
    EtatDernierCoup[1] = (estCoup(*p1) && p1->Donnees.Coup->X == 0) ? 1 : 0;
    RecomputeMoveState();
    SendBackAvatar(*n, *p1);
    TraitPartie = OtherColour(TraitPartie);
    NoeudCourant = p1;
    // Deletes p1's first child; n and d are not used after this line.
    p1->SupprimePremierFils();
  }
}

}  // namespace tessaro
