// The main window's game actions: a new game from the new-game dialog, and the Save and Load
// actions with their file dialogs.
#include <QCoreApplication>
#include <QLayout>
#include <QPointer>

#include <filesystem>
#include <utility>

#include "app/fichenewgame.h"
#include "app/ficheprincipale.h"
#include "app/fichierpartie.h"
#include "app/lecturefichier.h"

namespace tessaro {

using namespace gl3d;

namespace {

// Interface texts of the Save action.
constexpr int32_t texteRemplacer = 93;
constexpr int32_t texteSauvegardeImpossible = 94;

std::filesystem::path CheminDe(const WideString& nom) {
  return std::filesystem::path(WideToUTF8(nom));
}
WideString NomDe(const std::filesystem::path& chemin) { return UTF8ToWide(chemin.string()); }

}  // namespace

void TFichePrincipale::NouvellePartie() {
  TFicheNewGame dialogue(langues_, this);
  dialogue.ConfigVersDialogue(ConfigEditee);
  if (dialogue.ShowModal() == mrOk) {
    ViderPlateau();
    dialogue.DialogueVersConfig(ConfigEditee);
    EcritReglages();
    const TConfig2 config = ConfigEditee;
    // The new game's settings hold from here: the set-up draws its stones with them.
    partie_->ConfigJeu = config;
    if (config.Opponent == adversaireReseau) {
      CreeFrameChat(config);
      if (config.NetWorkCreate) {
        // The game is set up at once; its moves wait for the peer.
        FrameChat->AjouteLigne(langues_.Texte(53));
        SetupBoard(config, true);
        partie_->StartGame(config);
      } else {
        // The creator's settings decide the game: until they come there is none, and no
        // move from anywhere is played into the game before.
        partie_->TraitPartie = personne;
        FrameChat->FermerConnexion();
        QPointer<TFrameChat> frame(FrameChat);
        QCoreApplication::processEvents();
        if (frame) frame->LancerConnexion();
      }
    } else {
      SetupBoard(config, true);
      partie_->StartGame(config);
    }
  } else if (premierDemarrage_) {
    Poste(MsgFermer, 0, 0);
  }
  premierDemarrage_ = false;
}

void TFichePrincipale::CreeFrameChat(const TConfig2& config) {
  LibereFrameChat();
  UniPanel1->setFixedHeight(200);
  FrameChat =
      new TFrameChat(UniPanel1, *hoteReseau_, config.NetWorkCreate, options_.AdressesLocales);
  UniPanel1->layout()->addWidget(FrameChat);
  FrameChat->TexteHote = WideToUTF8(config.NetWorkCreate ? config.HostCreate : config.HostJoin);
  UniPanel1->setVisible(true);
  UniPanel1->raise();
  resizeEvent(nullptr);
}

void TFichePrincipale::LibereFrameChat() {
  if (FrameChat) {
    FrameChat->FermerConnexion();
    delete FrameChat;
    FrameChat = nullptr;
  }
  UniPanel1->setVisible(false);
}

// ---- save ------------------------------------------------------------------------------------

void TFichePrincipale::aSauverExecute() {
  UniSaveDialog1->Title = langues_.Texte(5);
  UniSaveDialog1->Filter = langues_.Texte(76) + u"|*.t3d";
  UniSaveDialog1->DefaultExt = u"t3d";
  if (!UniSaveDialog1->Execute(this)) return;
  SauvePartie(CheminDe(UniSaveDialog1->FileName));
}

bool TFichePrincipale::SauvePartie(const std::filesystem::path& chosen) {
  const std::filesystem::path fichier = SavedGameName(chosen);
  // Changing the extension can land on another file than the one chosen: ask before it goes.
  if (SaveWouldReplaceOtherFile(chosen) &&
      WideMessageDlgPos(FormatTexte(langues_.Texte(texteRemplacer), {NomDe(fichier)}),
                        mtConfirmation, MsgDlgButtons({mbYes, mbNo}), 0, -1, -1) != mrYes)
    return false;
  const TPartie& p = *partie_;
  std::string erreur;
  const bool fait = p.ConfigJeu.Game == jeuAtariGo
                        ? SaveAtariGoGame(fichier, *p.ArbrePartie, p.ConfigJeu, p.Hote(), erreur)
                        : SaveGoGame(fichier, *p.ArbrePartie, p.ConfigJeu, p.Hote(), erreur);
  if (!fait)
    ShowModalMessage(FormatTexte(langues_.Texte(texteSauvegardeImpossible), {UTF8ToWide(erreur)}));
  return fait;
}

// ---- load ------------------------------------------------------------------------------------

void TFichePrincipale::aOuvrirExecute() {
  UniOpenDialog1->Title = langues_.Texte(4);
  UniOpenDialog1->Filter = langues_.Texte(76) + u"|*.t3d";
  if (!UniOpenDialog1->Execute(this)) return;
  ChargePartie(CheminDe(UniOpenDialog1->FileName));
}

bool TFichePrincipale::ChargePartie(const std::filesystem::path& file) {
  // The file is read, checked and replayed on a scratch game before the game changes: a file
  // that fails leaves the game and the view as they were. One that passes is drawn from the
  // scratch game before the game replays it, since the replay announces the end of a
  // finished game (the result box, the count), which must come over the loaded board.
  const auto dessine = [this](const TPartie& essai) {
    ViderPlateau();
    // The loaded game's settings hold from here: its stones are drawn with them.
    partie_->ConfigJeu = essai.ConfigJeu;
    SetupBoard(essai.ConfigJeu, false);
    PlaceStones(essai.PlateauJeu);
  };
  TConfig2 lu = ConfigEditee;
  std::string erreur;
  if (!LoadGameInto(*partie_, file, lu, erreur, dessine)) {
    ShowModalMessage(UTF8ToWide(erreur));
    return false;
  }
  PlaceAvatarsAfterLoad();
  // A game saved while the computer was to move goes on with the computer's move.
  if (partie_->TraitPartie == couleurAdversaire_) partie_->StartComputerMove();
  return true;
}

void TFichePrincipale::PlaceAvatarsAfterLoad() {
  // The computer's avatar goes to the last move and the player's to the one before it, each
  // then facing the move played before its own; a game saved from a game against the computer
  // always ends with the computer's move. A file that ends with the player's move (saved in a
  // network game, or written elsewhere) sends each avatar to its own side's move all the same:
  // an avatar stands only on stones it put. A pass is shown at the mover's home corner. As for
  // an undo, the walk's recorded start is the scene origin. A side without a move stays in its
  // corner.
  const TPartie& p = *partie_;
  const auto estCoup = [](const TArbre* n) {
    return n && (n->Donnees.Genre == genreCoupNoir || n->Donnees.Genre == genreCoupBlanc);
  };
  const auto pointDe = [&](const TArbre* n) {
    if (!estCoup(n)) return std::pair<int32_t, int32_t>{0, 0};
    const moteur::TCoups& coup = *n->Donnees.Coup;
    if (coup.X == 0) {
      const int32_t coin = BoardToScene(coup.Couleur == couleurHumain_ ? 0 : taillePlateau_ + 1);
      return std::pair{coin, coin};
    }
    return std::pair{BoardToScene(coup.X), BoardToScene(coup.Y)};
  };
  const TArbre* dernier = p.NoeudCourant;
  if (!estCoup(dernier)) return;
  const bool dernierOrdinateur = dernier->Donnees.Coup->Couleur == couleurAdversaire_;
  const TArbre* coupHumain = dernierOrdinateur ? dernier->Parent : dernier;
  const TArbre* coupOrdinateur = dernierOrdinateur ? dernier : dernier->Parent;
  for (const auto& [avatar, coup] : {std::pair{GLActor1, coupHumain}, {GLActor2, coupOrdinateur}}) {
    if (!estCoup(coup)) continue;
    const auto [x, y] = pointDe(coup);
    const auto [vx, vy] = pointDe(coup->Parent);
    listeAnimation_->AddTurn(x, y, 0, avatar);
    listeAnimation_->AddWalk(0, 0, x, y, avatar);
    listeAnimation_->AddTurn(vx, vy, 0, avatar);
  }
}

}  // namespace tessaro
