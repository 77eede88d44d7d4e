// Saved games: writers, the checked readers, the replay of a record and the game part of
// the Load action.

#include "app/fichierpartie.h"

#include <algorithm>
#include <charconv>
#include <vector>

#include "app/lecturefichier.h"
#include "app/outils.h"
#include "widgets/unistrings.h"

namespace tessaro {

namespace {

using moteur::indice;

constexpr size_t kTailleMaxFichier = size_t(1) << 20;  // a 1000-move game is about 30 KB

std::u16string widen(const std::string& ascii) {
  return std::u16string(ascii.begin(), ascii.end());
}

// ---- writing ----------------------------------------------------------------------------------

bool save(const std::filesystem::path& file, const TArbre& root, const TConfig2& settings, bool go,
          TSourceTextes& textes, std::string& error) {
  TUniStringList lines;
  lines.Add(widen(go ? enteteGo : enteteAtariGo));
  bool info = false;
  for (const TArbre* node = &root; node; node = node->PremierFils.get()) {
    const TDonnees& d = node->Donnees;
    if (d.Genre == genreInfo) {
      info = true;
      const moteur::TGameInfo& gi = *d.Info;
      lines.Add(u"Size " + widen(std::to_string(gi.Taille)));
      if (go) {
        lines.Add(u"Komi " + gi.Komi);
        lines.Add(u"Handicap " + gi.Handicap);
        lines.Add(u"Rule " + gi.Regle);
      } else {
        lines.Add(settings.Crosscut ? u"Crosscut Yes" : u"Crosscut False");
        lines.Add(u"CrossCutType " + widen(std::to_string(settings.CrosscutType)));
      }
      lines.Add(u"Level " + widen(std::to_string(settings.Level)));
      lines.Add(settings.Begin ? u"Tessaro3D is White" : u"Tessaro3D is Black");
    } else if (d.Genre == genreCoupNoir || d.Genre == genreCoupBlanc) {
      lines.Add((d.Genre == genreCoupNoir ? u"B " : u"W ") + widen(std::to_string(d.Coup->X)) +
                u" " + widen(std::to_string(d.Coup->Y)));
    }
  }
  if (!info) {
    error = MessageTexte(textes, textePartieSansInformation);
    return false;
  }
  try {
    lines.SaveToFile(file);
  } catch (const EFileError& e) {
    error = MessageErreurFichier(textes, e);
    return false;
  }
  return true;
}

// ---- reading ----------------------------------------------------------------------------------

// A whole non-negative decimal number that fits in 32 bits.
bool entier(const std::string& word, int32_t& value) {
  if (!EstNombreEntier(word) || word.size() > 10) return false;
  int64_t v = 0;
  const auto [end, ec] = std::from_chars(word.data(), word.data() + word.size(), v);
  if (ec != std::errc() || end != word.data() + word.size() || v > INT32_MAX) return false;
  value = static_cast<int32_t>(v);
  return true;
}

struct Lecture {
  explicit Lecture(TSourceTextes& t) : textes(t) {}
  TSourceTextes& textes;
  bool go = true;
  TConfig2 settings;
  std::unique_ptr<TArbre> root = std::make_unique<TArbre>();
  TArbre* info = nullptr;
  TArbre* current = nullptr;
  std::string error;

  // Text n about a line of the file: its number, then what it holds (a word or the line, in
  // the 8-bit text the reader works on).
  bool fail(int line, int32_t n, const std::string& valeur = {}) {
    error = MessageTexte(textes, n, {widen(std::to_string(line)), StringToWideCP(valeur, CP_ACP)});
    return false;
  }
};

// True when the line's first word is a setting of the other game ("Komi" in an Atari Go file,
// "Crosscut" in a Go file): it is not this game's to read, and is passed over. Any other word
// may be a damaged move ("BB 3 3", "B\u00A03 3", "8 3 3"): passing over it would load the
// game short without a word.
bool reglageDeLAutreJeu(const std::string& word, bool go) {
  if (go) return word == "Crosscut" || word == "CrossCutType";
  return word == "Komi" || word == "Rule" || word == "Handicap";
}

// A line for a message: long enough to recognise, never a whole damaged file.
std::u16string extrait(const std::u16string& line) {
  constexpr size_t kLongueur = 40;
  return line.size() <= kLongueur ? line : line.substr(0, kLongueur) + u"\u2026";
}

// The file's lines, or false when its text is damaged. Every character of the file must
// reach a line: a NUL would end the list's text there and drop the rest of the game.
bool lignes(std::string_view bytes, Lecture& l, TUniStringList& lines) {
  if (bytes.size() > kTailleMaxFichier) {
    l.error = MessageTexte(l.textes, texteFichierTropGrand);
    return false;
  }
  TTextEncoding encoding = TTextEncoding::teAnsi;
  const WideString text = DecodeStreamText(bytes, encoding);
  size_t position = 0;
  DetectTextEncoding(bytes, position);
  const size_t rest = bytes.size() - position;
  if ((encoding == TTextEncoding::teUtf16LE || encoding == TTextEncoding::teUtf16BE) &&
      rest % 2 != 0) {
    l.error = MessageTexte(l.textes, texteUtf16Tronque);
    return false;
  }
  if (encoding == TTextEncoding::teUtf8 && rest > 0 && text.empty()) {
    l.error = MessageTexte(l.textes, texteUtf8Malforme);
    return false;
  }
  if (text.find(u'\0') != WideString::npos) {
    l.error = MessageTexte(l.textes, textePartieNul);
    return false;
  }
  lines.SetTextStr(text);
  return true;
}

bool lit(std::string_view bytes, Lecture& l) {
  TUniStringList lines;
  if (!lignes(bytes, l, lines)) return false;
  if (lines.Count() < 2 ||
      (lines.Get(0) != widen(enteteGo) && lines.Get(0) != widen(enteteAtariGo))) {
    l.error = MessageTexte(l.textes, textePasUnePartie);
    return false;
  }
  l.go = lines.Get(0) == widen(enteteGo);
  l.settings.Game = l.go ? jeuGo : jeuAtariGo;
  l.settings.Handicap = 0;
  l.settings.Crosscut = false;
  l.info = AjouterFils(*l.root);
  l.info->Donnees.Genre = genreInfo;
  l.info->Donnees.NumeroCoup = 1;
  l.current = l.info;
  moteur::TGameInfo& gi = *l.info->Donnees.Info;
  gi.Taille = l.settings.Size;

  bool coupsVus = false;
  std::vector<std::string> vus;
  auto unique = [&](int n, const std::string& key) {
    for (const std::string& k : vus)
      if (k == key) return l.fail(n, texteReglageDouble, key);
    vus.push_back(key);
    if (coupsVus) return l.fail(n, texteReglageApresCoups, key);
    return true;
  };
  auto ajouteNoeud = [&](uint8_t genre) {
    TArbre* node = AjouterFils(*l.current);
    node->Donnees.Genre = genre;
    node->Donnees.NumeroCoup = l.current->Donnees.NumeroCoup + 1;
    l.current = node;
    return node;
  };

  // A line that cannot be read names itself, so the player can find it.
  auto illisible = [&](int n, int i) {
    l.error = MessageTexte(l.textes, textePartieLigneIllisible,
                           {widen(std::to_string(n)), extrait(lines.Get(i))});
    return false;
  };

  for (int i = 1; i < lines.Count(); ++i) {
    const int n = i + 1;  // line number in the file
    // Words are separated by any run of blanks: an editor may have turned spaces into tabs.
    std::string line = WideToStringCP(lines.Get(i), CP_ACP);
    std::replace(line.begin(), line.end(), '\t', ' ');
    const int len = static_cast<int>(line.size());
    const std::string w1 = NthWord(line, 1, len);
    const std::string w2 = NthWord(line, 2, len);
    const std::string w3 = NthWord(line, 3, len);
    const bool motEnTrop = !NthWord(line, 4, len).empty();
    int32_t v = 0;
    if (w1.empty()) {
      continue;  // a blank line holds nothing to lose
    } else if (w1 == "Size") {
      if (!unique(n, w1)) return false;
      if (!entier(w2, v)) return l.fail(n, texteTailleNonNombre, w2);
      if (!TailleValide(l.settings.Game, v))
        return l.fail(n, l.go ? texteTailleGo : texteTailleAtariGo, w2);
      l.settings.Size = v;
      gi.Taille = v;
    } else if (w1 == "Komi" && l.go) {
      if (!unique(n, w1)) return false;
      if (!KomiValide(w2)) return l.fail(n, texteKomi, w2);
      l.settings.Komi = w2;
      gi.Komi = widen(w2);
    } else if (w1 == "Rule" && l.go) {
      if (!unique(n, w1)) return false;
      if (w2 != "Japanese" && w2 != "Chinese") return l.fail(n, texteRegle, w2);
      l.settings.Rule = w2 == "Japanese" ? regleJaponaise : regleChinoise;
      gi.Regle = widen(w2);
    } else if (w1 == "Level") {
      if (!unique(n, w1)) return false;
      if (!entier(w2, v) || !NiveauValide(v)) return l.fail(n, texteNiveau, w2);
      l.settings.Level = v;
    } else if (w1 == "Tessaro3D") {
      if (!unique(n, w1)) return false;
      if (w2 != "is" || (w3 != "White" && w3 != "Black")) return l.fail(n, texteCamp);
      l.settings.Begin = w3 == "White";
    } else if (w1 == "Handicap" && l.go) {
      if (!unique(n, w1)) return false;
      if (!entier(w2, v) || !HandicapValide(v)) return l.fail(n, texteHandicap, w2);
      l.settings.Handicap = v;
      gi.Handicap = widen(w2);
      ajouteNoeud(genrePose);
    } else if (w1 == "Crosscut" && !l.go) {
      if (!unique(n, w1)) return false;
      if (w2 == "Yes") {
        l.settings.Crosscut = true;
        ajouteNoeud(genrePose);
      } else if (w2 == "False" || w2 == "No") {
        l.settings.Crosscut = false;
      } else {
        return l.fail(n, texteCrosscut);
      }
    } else if (w1 == "CrossCutType" && !l.go) {
      // Read whatever the size, so that the type saved is the type loaded.
      if (!unique(n, w1)) return false;
      if (!entier(w2, v) || !TypeCrosscutValide(v)) return l.fail(n, texteTypeCrosscut, w2);
      l.settings.CrosscutType = v;
    } else if (w1 == "B" || w1 == "W") {
      coupsVus = true;
      int32_t x = 0;
      int32_t y = 0;
      if (motEnTrop) return illisible(n, i);
      if (!entier(w2, x) || !entier(w3, y)) return l.fail(n, texteCoupDeuxNombres, line);
      const int32_t size = l.settings.Size;
      const bool surPlateau = x == 0 ? y <= size : (x <= size && y >= 1 && y <= size);
      if (!surPlateau) return l.fail(n, texteCoupHorsPlateau, line);
      const uint8_t couleur = w1 == "B" ? moteur::noir : moteur::blanc;
      TArbre* node = ajouteNoeud(couleur == moteur::noir ? genreCoupNoir : genreCoupBlanc);
      *node->Donnees.Coup = moteur::TCoups(couleur, x, y);
    } else if (coupsVus || !reglageDeLAutreJeu(w1, l.go)) {
      // A line not understood is refused by its number, before the moves as among them: it
      // may be a damaged move, and the game would load short without it.
      return illisible(n, i);
    }
  }
  if (!TailleValide(l.settings.Game, l.settings.Size)) {
    l.error = MessageTexte(l.textes, l.go ? texteSansTailleGo : texteSansTailleAtariGo);
    return false;
  }
  gi.Taille = l.settings.Size;
  ReplayCaptures(l.root->PremierFils.get(), l.settings.Size);
  return true;
}

bool charge(std::string_view bytes, TArbre& root, TConfig2& settings, TSourceTextes& textes,
            std::string& error, int attendu) {
  Lecture l(textes);
  l.settings = settings;
  if (!lit(bytes, l)) {
    error = l.error;
    return false;
  }
  if (attendu >= 0 && l.settings.Game != attendu) {
    error = MessageTexte(textes, attendu == jeuGo ? textePasUnePartieGo : textePasUnePartieAtariGo);
    return false;
  }
  root.PremierFils = std::move(l.root->PremierFils);
  root.PremierFils->Parent = &root;
  root.Donnees.Genre = genreRacine;
  settings = l.settings;
  return true;
}

bool chargeFichier(const std::filesystem::path& file, TArbre& root, TConfig2& settings,
                   TSourceTextes& textes, std::string& error, int attendu) {
  std::string bytes;
  if (LitFichierBorne(file, kTailleMaxFichier, textes, bytes, error) &&
      charge(bytes, root, settings, textes, error, attendu))
    return true;
  error = RefusAvecCopieGardee(textes, file, error, kTailleMaxFichier, [&](std::string_view copie) {
    THoteMuet muet;
    TArbre r;
    TConfig2 s = settings;
    std::string e;
    return charge(copie, r, s, muet, e, attendu);
  });
  return false;
}

// ---- replaying --------------------------------------------------------------------------------

struct Etape {
  TArbre* node;
  bool posee;  // the move's stone went on the board
};

void rejoue(TArbre* first, moteur::TPlateau& board, int32_t size) {
  std::vector<Etape> chemin;
  for (TArbre* node = first; node; node = node->PremierFils.get()) {
    TDonnees& d = node->Donnees;
    bool posee = false;
    if (d.Genre == genreCoupNoir || d.Genre == genreCoupBlanc) {
      if (node->Parent) {
        d.NumeroCoup = node->Parent->Donnees.NumeroCoup + 1;
        node->Profondeur = node->Parent->Profondeur + 1;
      }
      const int32_t x = d.Coup->X;
      const int32_t y = d.Coup->Y;
      const uint8_t couleur = static_cast<uint8_t>(d.Coup->Couleur);
      if (x >= 1 && x <= size && y >= 1 && y <= size && board[indice(x, y)] == moteur::vide) {
        TListePrises prises;
        CaptureStones(prises, board, x, y, couleur, OtherColour(couleur), size);
        if (StoneSurvives(x, y, couleur, board)) {
          posee = true;
          for (int32_t i = 1; i <= prises.nombre(); ++i)
            d.PierresCapturees.AjouteCoup(prises[i].x, prises[i].y, OtherColour(couleur));
          d.CouleurCapturee = OtherColour(couleur);
        }
      }
    } else if (d.Genre == genrePose) {
      for (int32_t i = 0; i < d.PierresPosees.Count(); ++i) {
        const moteur::TCoups& s = *d.PierresPosees.Coup(i);
        if (s.X >= 1 && s.X <= size && s.Y >= 1 && s.Y <= size)
          board[indice(s.X, s.Y)] = static_cast<uint8_t>(s.Couleur);
      }
      for (int32_t i = 0; i < d.PointsVides.Count(); ++i) {
        const moteur::TCoups& s = *d.PointsVides.Coup(i);
        if (s.X >= 1 && s.X <= size && s.Y >= 1 && s.Y <= size)
          board[indice(s.X, s.Y)] = moteur::vide;
      }
    }
    chemin.push_back({node, posee});
  }
  // Back up the line, and from each position replay the variations that start there.
  for (auto it = chemin.rbegin(); it != chemin.rend(); ++it) {
    TDonnees& d = it->node->Donnees;
    if (it->posee) {
      board[indice(d.Coup->X, d.Coup->Y)] = moteur::vide;
      for (int32_t i = 0; i < d.PierresCapturees.Count(); ++i) {
        const moteur::TCoups& s = *d.PierresCapturees.Coup(i);
        board[indice(s.X, s.Y)] = static_cast<uint8_t>(s.Couleur);
      }
    } else if (d.Genre == genrePose) {
      for (int32_t i = 0; i < d.PierresPosees.Count(); ++i) {
        const moteur::TCoups& s = *d.PierresPosees.Coup(i);
        if (s.X >= 1 && s.X <= size && s.Y >= 1 && s.Y <= size)
          board[indice(s.X, s.Y)] = moteur::vide;
      }
      for (int32_t i = 0; i < d.PointsVides.Count(); ++i) {
        const moteur::TCoups& s = *d.PointsVides.Coup(i);
        if (s.X >= 1 && s.X <= size && s.Y >= 1 && s.Y <= size)
          board[indice(s.X, s.Y)] = static_cast<uint8_t>(s.Couleur);
      }
    }
    TArbre* frere = it->node->FrereSuivant.get();
    if (frere && frere->Donnees.Genre != genreInfo) rejoue(frere, board, size);
  }
}

// The interface text of why the rules refused a move.
int32_t raison(int32_t code) {
  switch (code) {
    case coupPartieFinie: return texteRaisonPartieFinie;
    case coupPasTonTour: return texteRaisonPasSonTour;
    case coupOccupe: return texteRaisonOccupe;
    case coupSuicide: return texteRaisonSuicide;
    case coupKo: return texteRaisonKo;
    case coupHorsPlateau: return texteRaisonHorsPlateau;
    case coupListePleine: return texteRaisonListePleine;
    default: return texteRaisonRefus;
  }
}

// Starts the game of the record and plays its moves; a refused move stops with an error, in
// the words of `textes`.
bool rejouePartie(TPartie& partie, const TArbre& root, const TConfig2& settings,
                  TSourceTextes& textes, std::string& error) {
  TConfig2 depart = settings;
  depart.Opponent = adversaireReseau;  // so that the computer does not start to play
  if (!partie.StartGame(depart)) {
    error = MessageTexte(textes, texteReglagesInjouables);
    return false;
  }
  partie.ConfigJeu.Opponent = adversaireOrdinateur;  // a loaded game is against the computer
  int numero = 0;
  for (const TArbre* node = root.PremierFils.get(); node; node = node->PremierFils.get()) {
    const TDonnees& d = node->Donnees;
    if (d.Genre != genreCoupNoir && d.Genre != genreCoupBlanc) continue;
    ++numero;
    TListePrises prises;
    const int32_t code =
        partie.PlayMove(d.Coup->X, d.Coup->Y, static_cast<uint8_t>(d.Coup->Couleur), prises, false);
    if (code != coupJoue) {
      const std::string ligne = (d.Coup->Couleur == moteur::noir ? "B " : "W ") +
                                std::to_string(d.Coup->X) + " " + std::to_string(d.Coup->Y);
      error =
          MessageTexte(textes, texteCoupRejoueRefuse,
                       {widen(std::to_string(numero)), widen(ligne), textes.Text(raison(code))});
      return false;
    }
  }
  return true;
}

// What the Load action checks before the game changes: the file read into `root` and
// `settings`, then replayed on a scratch game, which `avantRejeu` is then shown.
bool verifie(std::string_view bytes, TArbre& root, TConfig2& settings, TSourceTextes& textes,
             std::string& error, const TAvantRejeu& avantRejeu = {}) {
  if (!charge(bytes, root, settings, textes, error, -1)) return false;
  THoteMuet muet;
  TPartie essai(muet);
  if (!rejouePartie(essai, root, settings, textes, error)) return false;
  if (avantRejeu) avantRejeu(essai);
  return true;
}

}  // namespace

bool SaveGoGame(const std::filesystem::path& file, const TArbre& root, const TConfig2& settings,
                TSourceTextes& textes, std::string& error) {
  return save(file, root, settings, true, textes, error);
}

bool SaveAtariGoGame(const std::filesystem::path& file, const TArbre& root,
                     const TConfig2& settings, TSourceTextes& textes, std::string& error) {
  return save(file, root, settings, false, textes, error);
}

bool LoadGameBytes(std::string_view bytes, TArbre& root, TConfig2& settings, TSourceTextes& textes,
                   std::string& error) {
  return charge(bytes, root, settings, textes, error, -1);
}

bool LoadGameFile(const std::filesystem::path& file, TArbre& root, TConfig2& settings,
                  TSourceTextes& textes, std::string& error) {
  return chargeFichier(file, root, settings, textes, error, -1);
}

bool LoadGoGame(const std::filesystem::path& file, TArbre& root, TConfig2& settings,
                TSourceTextes& textes, std::string& error) {
  return chargeFichier(file, root, settings, textes, error, jeuGo);
}

bool LoadAtariGoGame(const std::filesystem::path& file, TArbre& root, TConfig2& settings,
                     TSourceTextes& textes, std::string& error) {
  return chargeFichier(file, root, settings, textes, error, jeuAtariGo);
}

void ReplayCaptures(TArbre* first, int32_t size) {
  if (!first || size < 1 || size > 19) return;
  moteur::TPlateau board;
  board.fill(moteur::vide);
  rejoue(first, board, size);
}

bool LoadGameInto(TPartie& partie, const std::filesystem::path& file, TConfig2& settings,
                  std::string& error, const TAvantRejeu& avantRejeu) {
  std::string bytes;
  if (LitFichierBorne(file, kTailleMaxFichier, partie.Hote(), bytes, error) &&
      LoadGameBytesInto(partie, bytes, settings, error, avantRejeu))
    return true;
  error = RefusAvecCopieGardee(partie.Hote(), file, error, kTailleMaxFichier,
                               [&](std::string_view copie) {
                                 THoteMuet muet;
                                 TArbre root;
                                 TConfig2 lu = settings;
                                 std::string e;
                                 return verifie(copie, root, lu, muet, e);
                               });
  return false;
}

bool LoadGameBytesInto(TPartie& partie, std::string_view bytes, TConfig2& settings,
                       std::string& error, const TAvantRejeu& avantRejeu) {
  TArbre root;
  TConfig2 lu = settings;
  if (!verifie(bytes, root, lu, partie.Hote(), error, avantRejeu)) return false;
  // The same replay cannot fail on the real game: it starts from the same settings.
  if (!rejouePartie(partie, root, lu, partie.Hote(), error)) return false;
  settings = partie.ConfigJeu;
  return true;
}

std::filesystem::path SavedGameName(const std::filesystem::path& chosen) {
  std::filesystem::path name = chosen;
  name.replace_extension(".t3d");
  return name;
}

bool SaveWouldReplaceOtherFile(const std::filesystem::path& chosen) {
  const std::filesystem::path name = SavedGameName(chosen);
  std::error_code ec;
  return name != chosen && std::filesystem::exists(name, ec);
}

}  // namespace tessaro
