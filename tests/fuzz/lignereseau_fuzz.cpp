// The network frame's line handling on any bytes from the peer: the bytes are cut into lines
// as the frame's socket cuts them (line feed; an overlong line dropped however the bytes are
// cut; an unterminated last line not handled), and each line goes through the frame's checks
// onto a real game, on the joining or the creating side. Whatever comes, a refused line leaves
// the game exactly as it was, an accepted move is one the rules take, accepted settings are
// settings the dialog could make and start a game, and chat shows on one line without a
// control character.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "app/outils.h"
#include "app/protocolereseau.h"
#include "app/regles.h"
#include "net/linebuffer.h"

using namespace tessaro;

namespace {

void Verifie(bool condition) {
  if (!condition) std::abort();
}

struct TCote {
  explicit TCote(bool createur) : partie(hote), createur(createur) {
    TConfig2 c;
    c.Opponent = adversaireReseau;
    c.NetWorkCreate = createur;
    c.Level = 4;
    if (createur) {
      Verifie(partie.StartGame(c));
    } else {
      partie.ConfigJeu = c;
      partie.TraitPartie = personne;
    }
  }

  TEtatReseau Etat() const {
    TEtatReseau e;
    e.Createur = createur;
    e.PartieCommencee = createur || commencee;
    e.ConfigurationRecue = recue;
    e.Trait = partie.TraitPartie;
    e.CouleurAdversaire = partie.CouleurAdversaire;
    e.Base = partie.ConfigJeu;
    return e;
  }

  void Ligne(const std::string& brute) {
    const TEtatReseau etat = Etat();
    const TDecisionLigne d = AnalyseLigne(brute, etat);
    const moteur::TPlateau plateau = partie.PlateauJeu;
    const uint8_t trait = partie.TraitPartie;
    const int32_t coups = partie.HistoriqueCoupsPartie[0].x;
    switch (d.Genre) {
      case TGenreLigne::Discussion:
        for (char16_t c : TexteAffichable(d.Ligne)) Verifie(c >= 0x20 || c == u'\t');
        break;
      case TGenreLigne::Coup: {
        Verifie(etat.PartieCommencee && etat.Trait == etat.CouleurAdversaire);
        Verifie(d.X >= 0 && d.Y >= 0);
        TListePrises prises;
        const int32_t code = partie.PlayMove(d.X, d.Y, partie.CouleurAdversaire, prises, true);
        if (code != coupJoue) {
          Verifie(partie.PlateauJeu == plateau && partie.TraitPartie == trait &&
                  partie.HistoriqueCoupsPartie[0].x == coups);
        } else {
          Verifie(d.X <= partie.Taille() && d.Y <= partie.Taille());
        }
        break;
      }
      case TGenreLigne::Configuration: {
        Verifie(!createur && !recue && !commencee);
        const TConfig2& c = d.Config;
        // The komi may be any decimal text (the game start keeps the komi it had for one it does
        // not know); Atari Go places no handicap stones, whatever the number.
        Verifie(TailleValide(c.Game, c.Size) && EstNombreDecimal(c.Komi) &&
                (c.Game != jeuGo || HandicapValide(c.Handicap)) &&
                TypeCrosscutValide(c.CrosscutType) && c.Opponent == adversaireReseau);
        Verifie(c.Level == etat.Base.Level && c.NetWorkCreate == etat.Base.NetWorkCreate);
        // The same settings sent back from the other side read the same, colours swapped.
        TConfig2 autre = c;
        autre.Begin = !c.Begin;
        TEtatReseau vierge = etat;
        const TDecisionLigne retour = AnalyseLigne(LigneConfiguration(autre), vierge);
        Verifie(retour.Genre == TGenreLigne::Configuration && retour.Config == c);
        recue = true;
        Verifie(partie.StartGame(c));
        commencee = true;
        break;
      }
      case TGenreLigne::ConfigurationInvalide:
        Verifie(!createur && !recue && d.Champ >= 2 && d.Champ <= 10);
        // The good fields read stay in the settings; what the line does not carry is kept.
        Verifie(d.Config.Level == etat.Base.Level &&
                d.Config.NetWorkCreate == etat.Base.NetWorkCreate);
        recue = true;
        break;
      case TGenreLigne::Refus:
        Verifie(d.Texte >= texteCoupIllisible && d.Texte <= texteConfigurationRefusee);
        break;
    }
    if (d.Genre != TGenreLigne::Coup && d.Genre != TGenreLigne::Configuration)
      Verifie(partie.PlateauJeu == plateau && partie.TraitPartie == trait &&
              partie.HistoriqueCoupsPartie[0].x == coups);
  }

  THoteMuet hote;
  TPartie partie;
  bool createur;
  bool recue = false;
  bool commencee = false;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 1) return 0;
  TCote cote((data[0] & 1) != 0);
  const std::string octets(reinterpret_cast<const char*>(data + 1), size - 1);

  // Typed chat from these bytes crosses as it was typed.
  const std::u16string tapee = TexteAffichable(octets);
  const TDecisionLigne discussion = AnalyseLigne(LigneDiscussion(tapee) + "\r\n", cote.Etat());
  Verifie(discussion.Genre == TGenreLigne::Discussion);
  Verifie(TexteAffichable(discussion.Ligne) == tapee);

  net::TLineBuffer lignes;
  lignes.SetLineEnd("\n");
  const size_t pas = 1 + data[0] / 2 % 97;
  for (size_t at = 0; at < octets.size(); at += pas) {
    lignes.Append(octets.data() + at, std::min(pas, octets.size() - at));
    while (const size_t longueur = lignes.FindLine()) {
      std::string ligne(longueur, '\0');
      lignes.Take(ligne.data(), longueur);
      // An overlong line is dropped even when its line feed came with it.
      if (longueur - 1 > size_t(kLongueurLigneMax)) continue;
      Verifie(ligne.back() == '\n');
      cote.Ligne(ligne);
    }
    if (lignes.HeldBeforePartialLineEnd() > size_t(kLongueurLigneMax)) lignes.DropOverlongLine();
    Verifie(lignes.Held() <= size_t(kLongueurLigneMax));
  }
  // What is left unterminated when the peer closes is no line: the frame handles none of it.
  return 0;
}
