#pragma once
// TFrameChat: the network frame of a game against a person on another computer. It sits in
// the panel at the right of the main window while a network game is set up or played: a
// title bar that collapses it, a memo of what happens and of the chat, and the line being
// typed. It listens on TCP port 2201 from its creation; the creating side waits there for
// its peer and sends it the game's settings, the joining side connects to the creator and
// starts its game when those settings come; then every local move goes to the peer as a
// line, and every move line received is played for the peer.
//
// The peer is not trusted: whatever it sends, the local game stays as it is unless the line
// is a legal move in turn or, on the joining side, the first settings line before the game;
// the memo says what was refused. Lines are read whole by the socket's line mode (an
// overlong one is dropped and noted, however its bytes are cut into packets; what the peer
// leaves unterminated when it closes is no line, and is noted too), a few per turn of the
// event loop, and the frame handles a bounded number of them per turn: a flooding peer never
// holds the window, and the memo keeps its last lines only. A message box opened while a line
// is handled delays the lines and notes that come meanwhile, which are handled in order once it
// closes; what is held so is bounded, and a peer that sends more is disconnected, with a memo
// line, the game kept. Callers are turned away ("Busy! Try later") while a peer is there; once
// it has gone, the creating side takes a new caller into a game that has no move yet, and
// otherwise the memo tells the user to start a new game. A peer gone without a close is found
// by TCP keep-alive and reported as a close (keep-alive that cannot be set is said in the
// memo).
//
// The frame reaches the main window through THoteReseau only.

#include <cstdint>
#include <deque>
#include <functional>
#include <string>
#include <vector>

#include "app/config.h"
#include "app/hote.h"
#include "app/protocolereseau.h"
#include "net/linenetsocket.h"
#include "widgets/uniactions.h"
#include "widgets/unibuttons.h"
#include "widgets/uniextctrls.h"
#include "widgets/uniforms.h"
#include "widgets/unistdctrls.h"

namespace tessaro {

class TPartie;

// What the frame asks of the main window.
class THoteReseau : public TSourceTextes {
 public:
  // A message box with one OK button.
  virtual void ShowMessage(const std::u16string& text) = 0;
  // The game as the rules hold it (turn, colours, settings).
  virtual const TPartie& Partie() const = 0;
  // Sets up the board and starts the game the creator's settings describe; false when the
  // rules refuse the settings.
  virtual bool CommencePartieRecue(const TConfig2& settings) = 0;
  // Keeps the good words of a bad settings line as the game's settings; no game starts, and
  // no move can be played until a new game.
  virtual void GardeConfigurationRecue(const TConfig2& settings) = 0;
  // Plays the peer's move (x = 0: a pass); the rules' result code (0: played).
  virtual int32_t JoueCoupPair(int32_t x, int32_t y) = 0;
};

class TFrameChat : public TUniFrame {
 public:
  // The local host's addresses; may raise when the system cannot tell.
  using TListeAdresses = std::function<std::vector<std::string>()>;

  // What is held of the peer's lines and notes while they cannot be handled (a message box is
  // open during one of them); a peer that sends more is disconnected.
  static constexpr size_t kAttenteLignesMax = 1000;
  static constexpr size_t kAttenteOctetsMax = size_t(1) << 20;
  // The memo keeps its last lines: at most this many, and no more characters than this.
  static constexpr int kLignesMemoMax = 2000;
  static constexpr int kCaracteresMemoMax = 1 << 20;
  // Lines the socket hands out per turn of the event loop, and items the frame handles between
  // two turns of its own: more than the socket hands out, so that what waits drains.
  static constexpr int kLignesSocketParTour = 8;
  static constexpr int kTraitesParTour = 32;

  // Builds the frame and starts listening. createur: this side creates the game. port: where
  // it listens (the game's port; "0", one the system chooses, for a frame without the network).
  TFrameChat(QWidget* parent, THoteReseau& hote, bool createur, TListeAdresses adresses = {},
             std::string port = kPortReseau);
  ~TFrameChat() override;

  // ---- components, under their layout names ----
  TUniPanel* UniPanel1;              // the title bar, text 52
  TUniSpeedButton* UniSpeedButton1;  // collapse and expand
  TUniMemo* DisplayMemo;             // progress and chat
  TUniPanel* UniPanel2;              // the bottom bar
  TUniEdit* MessageEdit;             // the line being typed
  TUniActionList* UniActionList1;
  TUniAction* aDevelopper;
  TUniAction* aReduire;
  net::TNetSocket* SrvNetSocket;  // listens on port 2201
  net::TNetSocket* CliNetSocket;  // the connection to the peer
  net::TNetSocket* TmpNetSocket;  // turns extra callers away

  // The address to join, or the creating side's own address.
  std::string TexteHote;

  // ---- operations ----
  // Listens on 0.0.0.0:2201; another copy listening already is text 59, any other failure a
  // memo line.
  void EcouterReseau();
  // Looks the host text up, then connects to it (the joining side).
  void LancerConnexion();
  void FermerConnexion();
  // Sends the text and CR LF to the peer; false, with a memo line, when it cannot leave.
  bool SendLine(const std::string& text);
  // The "#!conf" line of the game's settings.
  void SendConfiguration();
  // The title in the current language.
  void MettreAJourLangue();
  // Handles one line from the peer, its line end included or not.
  void ReceiveLine(const std::string& line);
  // What the socket hands over from the peer: a line with its line feed, or what the peer left
  // unterminated when it closed. It waits its turn behind what came before it.
  void LigneRecue(std::string octets);
  // Appends a line to the memo.
  void AjouteLigne(const std::u16string& line);

  // A peer is connected.
  bool Connecte() const { return connecte_; }
  // The local player may move: a peer is connected and the game is under way.
  bool PeutJouer() const { return connecte_ && partieCommencee_; }
  bool Createur() const { return createur_; }
  bool Reduit() const { return reduit_; }
  // The lines and notes from the peer that wait their turn, and the bytes of those lines.
  size_t LignesEnAttente() const { return attente_.size(); }
  size_t OctetsEnAttente() const { return octetsEnAttente_; }
  // The memo's lines.
  std::vector<std::u16string> LignesMemo() const;

  // ---- event handlers ----
  void CliNetSocketDnsLookupDone(uint16_t error);
  void CliNetSocketSessionConnected(uint16_t error);
  void SrvNetSocketSessionAvailable(uint16_t error);
  void CliNetSocketDataAvailable();
  void CliNetSocketSessionClosed(uint16_t error);
  void CliNetSocketLineLimitExceeded(int length);
  void MessageEditKeyDown();
  void UniSpeedButton1Click();

 private:
  // What came from the peer, waiting for its turn: a line, or a memo note about a line that
  // was refused on arrival (its text number). The close waits behind them (fermeture_).
  enum class TGenreRecu : uint8_t { Ligne, Note };
  struct TRecu {
    TGenreRecu genre = TGenreRecu::Ligne;
    std::string ligne;
    int32_t texte = 0;
  };
  void Recoit(TRecu recu);
  // Handles what waits now, or leaves it to a later turn of the event loop.
  void Avance();
  void Traite();
  void PrevoitSuite();
  // The peer sent more than can be held: the connection goes.
  void Deborde();
  void AjouteNote(int32_t texte);
  void Ferme();
  // A caller may become the game's peer.
  bool PeutPrendreAppelant() const;
  void RefuseAppel();
  void SurConnexion();
  void NoteErreur(int32_t texte, const std::exception& e);
  TEtatReseau Etat() const;

  THoteReseau& hote_;
  TListeAdresses adresses_;
  std::string portEcoute_;
  bool createur_;
  bool partieCommencee_;  // the creator's from the start, the joiner's on its settings
  bool reduit_ = false;
  int hauteurParent_ = 0;
  bool connecte_ = false;
  bool configurationRecue_ = false;  // the joiner's one settings line came
  bool premierPair_ = false;         // the game has had a peer
  std::deque<TRecu> attente_;
  size_t octetsEnAttente_ = 0;
  bool fermeture_ = false;    // the connection closed; handled after what waits
  bool deborde_ = false;      // the peer sent more than can be held: nothing more is taken
  bool traitement_ = false;   // an item is being handled
  bool suitePrevue_ = false;  // the handling goes on at a later turn
  int traitesCeTour_ = 0;     // items handled since that turn began
};

}  // namespace tessaro
