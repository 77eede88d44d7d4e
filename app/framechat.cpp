// The network frame: its components, the listener, joining, callers, the lines received and
// sent, the chat and the collapse.
#include "app/framechat.h"

#include <QHBoxLayout>
#include <QMetaObject>
#include <QPointer>
#include <QTextDocument>
#include <QVBoxLayout>

#include <exception>

#include "app/arbre.h"
#include "app/langues.h"
#include "app/outils.h"
#include "app/protocolereseau.h"
#include "app/regles.h"
#include "net/socketerrors.h"
#include "net/socketlibrary.h"

namespace tessaro {

namespace {

// Keep-alive of the connection: a peer silent for 30 s is probed every 5 s, and after four
// unanswered probes it is gone.
constexpr int kKeepAliveAttente = 30;
constexpr int kKeepAliveIntervalle = 5;
constexpr int kKeepAliveEssais = 4;
// Closing sends what is queued, but never waits long for a peer that does not read.
constexpr int kAttenteFermeture = 5;

// Memo texts: the peer sent more than can be held; after a close, what becomes of the game and
// what the user can do next.
constexpr int32_t texteDebordement = 120;
constexpr int32_t texteNouvelAppelant = 121;
constexpr int32_t textePartieGardee = 122;
constexpr int32_t texteNouvellePartie = 123;

const char16_t* const kSeparateur = u"-----------------";

// A socket component's message on one memo line (its text holds a CR LF).
std::u16string TexteErreur(const std::exception& e) {
  std::string texte = e.what();
  for (char& c : texte)
    if (c == '\r' || c == '\n') c = ' ';
  return TexteAffichable(texte);
}

std::vector<std::string> AdressesSysteme() { return net::ListLocalAddresses(); }

// No move has been played in the game yet (set-up stones are no moves).
bool AucunCoupJoue(const TPartie& partie) {
  const TArbre* noeud = partie.NoeudCourant;
  return noeud == nullptr ||
         (noeud->Donnees.Genre != genreCoupNoir && noeud->Donnees.Genre != genreCoupBlanc);
}

}  // namespace

TFrameChat::TFrameChat(QWidget* parent, THoteReseau& hote, bool createur, TListeAdresses adresses,
                       std::string port)
    : TUniFrame(parent),
      hote_(hote),
      adresses_(adresses ? std::move(adresses) : TListeAdresses(AdressesSysteme)),
      portEcoute_(std::move(port)),
      createur_(createur),
      partieCommencee_(createur) {
  setObjectName(QStringLiteral("FrameChat"));
  auto* colonne = new QVBoxLayout(this);
  colonne->setContentsMargins(0, 0, 0, 0);
  colonne->setSpacing(0);

  UniPanel1 = CreateNamed<TUniPanel>(this, "UniPanel1");
  UniPanel1->setFixedHeight(17);
  auto* titre = new QHBoxLayout(UniPanel1);
  titre->setContentsMargins(0, 0, 0, 0);
  titre->addStretch(1);
  UniSpeedButton1 = CreateNamed<TUniSpeedButton>(UniPanel1, "UniSpeedButton1");
  UniSpeedButton1->setFixedSize(17, 17);
  UniSpeedButton1->Flat = true;
  UniSpeedButton1->SetCaption(u"\u25B2");
  UniSpeedButton1->OnClick = [this] { UniSpeedButton1Click(); };
  titre->addWidget(UniSpeedButton1);

  DisplayMemo = CreateNamed<TUniMemo>(this, "DisplayMemo");
  DisplayMemo->setReadOnly(true);
  // What the memo shows can be selected and copied, by the mouse and the keyboard.
  DisplayMemo->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
  // However much the peer writes, the memo keeps its last lines only (one more, empty, follows
  // the last line).
  DisplayMemo->setMaximumBlockCount(kLignesMemoMax);
  DisplayMemo->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);

  UniPanel2 = CreateNamed<TUniPanel>(this, "UniPanel2");
  UniPanel2->setFixedHeight(24);
  auto* bas = new QHBoxLayout(UniPanel2);
  bas->setContentsMargins(1, 1, 1, 1);
  MessageEdit = CreateNamed<TUniEdit>(UniPanel2, "MessageEdit");
  MessageEdit->setEnabled(false);
  bas->addWidget(MessageEdit);
  QObject::connect(MessageEdit, &QLineEdit::returnPressed, this, [this] { MessageEditKeyDown(); });

  colonne->addWidget(UniPanel1);
  colonne->addWidget(DisplayMemo, 1);
  colonne->addWidget(UniPanel2);

  UniActionList1 = CreateNamed<TUniActionList>(this, "UniActionList1");
  aDevelopper = CreateNamed<TUniAction>(UniActionList1, "aDevelopper");
  aDevelopper->SetActionList(UniActionList1);
  aReduire = CreateNamed<TUniAction>(UniActionList1, "aReduire");
  aReduire->SetActionList(UniActionList1);
  aReduire->OnExecute = [](TUniAction&) { NeRienFaire(); };

  const auto socket = [this](const char* name) {
    auto* s = CreateNamed<net::TNetSocket>(this, name);
    s->SetProto("tcp");
    s->SetLocalAddr("0.0.0.0");
    s->ListenBacklog = 5;
    return s;
  };
  SrvNetSocket = socket("SrvNetSocket");
  CliNetSocket = socket("CliNetSocket");
  TmpNetSocket = socket("TmpNetSocket");
  SrvNetSocket->OnSessionAvailable = [this](net::TCustomNetSocket*, uint16_t error) {
    SrvNetSocketSessionAvailable(error);
  };
  // Lines end with LF (the CR before it is cut when the line is handled); a line longer
  // than the limit is dropped whole and noted.
  CliNetSocket->SetLineMode(true);
  CliNetSocket->SetLineEnd("\n");
  CliNetSocket->LineLimit = kLongueurLigneMax;
  CliNetSocket->LinesPerTurn = kLignesSocketParTour;
  CliNetSocket->OnDataAvailable = [this](net::TCustomNetSocket*, uint16_t) {
    CliNetSocketDataAvailable();
  };
  CliNetSocket->OnSessionClosed = [this](net::TCustomNetSocket*, uint16_t error) {
    CliNetSocketSessionClosed(error);
  };
  CliNetSocket->OnSessionConnected = [this](net::TCustomNetSocket*, uint16_t error) {
    CliNetSocketSessionConnected(error);
  };
  CliNetSocket->OnDnsLookupDone = [this](net::TCustomNetSocket*, uint16_t error) {
    CliNetSocketDnsLookupDone(error);
  };
  CliNetSocket->OnLineLimitExceeded = [this](net::TCustomNetSocket*, int length, bool& clear) {
    clear = true;
    CliNetSocketLineLimitExceeded(length);
  };

  SetDefaultFontFace(*this, QString::fromLatin1(kPoliceFenetres));
  MettreAJourLangue();
  EcouterReseau();
}

TFrameChat::~TFrameChat() {
  // The sockets go first and quietly: none of their handlers may reach a frame half gone.
  for (net::TNetSocket* s : {TmpNetSocket, CliNetSocket, SrvNetSocket}) {
    s->OnDataAvailable = nullptr;
    s->OnSessionClosed = nullptr;
    s->OnSessionConnected = nullptr;
    s->OnSessionAvailable = nullptr;
    s->OnDnsLookupDone = nullptr;
    s->OnLineLimitExceeded = nullptr;
    s->FlushTimeout = kAttenteFermeture;
    delete s;
  }
}

// ---- memo ------------------------------------------------------------------------------------

void TFrameChat::AjouteLigne(const std::u16string& line) {
  DisplayMemo->Lines().Add(line);
  // Long lines: the first ones go before the count is reached, so that the memo's text stays
  // small too.
  const QTextDocument& texte = *DisplayMemo->document();
  while (texte.characterCount() > kCaracteresMemoMax && texte.blockCount() > 2)
    DisplayMemo->Lines().Delete(0);
}

std::vector<std::u16string> TFrameChat::LignesMemo() const {
  std::vector<std::u16string> lignes;
  TUniMemoStrings& memo = DisplayMemo->Lines();
  for (int i = 0; i < memo.Count(); ++i) lignes.push_back(memo.Get(i));
  return lignes;
}

void TFrameChat::NoteErreur(int32_t texte, const std::exception& e) {
  AjouteLigne(FormatTexte(hote_.Text(texte), {TexteErreur(e)}));
}

void TFrameChat::MettreAJourLangue() { UniPanel1->SetCaption(hote_.Text(52)); }

// ---- listening and joining -------------------------------------------------------------------

void TFrameChat::EcouterReseau() {
  try {
    SrvNetSocket->SetPort(portEcoute_);
    SrvNetSocket->SetProto("tcp");
    SrvNetSocket->SetAddr("0.0.0.0");
    SrvNetSocket->Listen();
  } catch (const net::ESocketException& e) {
    // Another copy of the game already listens on this computer.
    if (std::string_view(e.what()).starts_with("Error 10048")) {
      connecte_ = false;
      AjouteLigne(hote_.Text(59));
    } else {
      NoteErreur(texteEcouteImpossible, e);
    }
  } catch (const std::exception& e) {
    NoteErreur(texteEcouteImpossible, e);
  }
}

void TFrameChat::LancerConnexion() {
  const std::string hote = net::TrimText(TexteHote);
  if (hote.empty()) {
    AjouteLigne(hote_.Text(texteAucuneAdresse));
    return;
  }
  try {
    CliNetSocket->DnsLookup(hote);
  } catch (const std::exception& e) {
    NoteErreur(texteConnexionImpossible, e);
  }
}

void TFrameChat::CliNetSocketDnsLookupDone(uint16_t error) {
  if (error != 0) {
    AjouteLigne(hote_.Text(54));
    connecte_ = false;
    return;
  }
  const std::string adresse = CliNetSocket->DnsResult();
  // A copy that listens would be calling itself: at any address of this computer.
  if (SrvNetSocket->State() == net::wsListening) {
    std::vector<std::string> locales;
    try {
      locales = adresses_();
    } catch (const std::exception& e) {
      NoteErreur(92, e);
    }
    if (EstAdresseLocale(adresse, locales)) {
      AjouteLigne(hote_.Text(55));
      connecte_ = false;
      return;
    }
  }
  try {
    CliNetSocket->SetAddr(adresse);
    CliNetSocket->SetPort(kPortReseau);
    CliNetSocket->SetProto("tcp");
    CliNetSocket->Connect();
  } catch (const std::exception& e) {
    NoteErreur(texteConnexionImpossible, e);
  }
}

void TFrameChat::CliNetSocketSessionConnected(uint16_t error) {
  if (error == net::WSAECONNREFUSED) {
    AjouteLigne(hote_.Text(56));
  } else if (error != 0) {
    AjouteLigne(hote_.Text(57) + UTF8ToWide(std::to_string(error)));
  } else {
    AjouteLigne(hote_.Text(58));
    SurConnexion();
  }
}

void TFrameChat::SurConnexion() {
  AjouteLigne(u"");
  AjouteLigne(kSeparateur);
  AjouteLigne(u"");
  MessageEdit->setEnabled(true);
  connecte_ = true;
  premierPair_ = true;
  CliNetSocket->FlushTimeout = kAttenteFermeture;
  // Without keep-alive a peer gone without a close leaves the game waiting for ever: the
  // user is told, and the game goes on.
  if (!CliNetSocket->SetKeepAlive(kKeepAliveAttente, kKeepAliveIntervalle, kKeepAliveEssais)) {
    const int code = CliNetSocket->LastError();
    AjouteLigne(FormatTexte(
        hote_.Text(texteVeilleImpossible),
        {UTF8ToWide("Error " + std::to_string(code) + ": " + net::SocketErrorText(code))}));
  }
}

void TFrameChat::FermerConnexion() {
  try {
    CliNetSocket->FlushTimeout = kAttenteFermeture;
    CliNetSocket->CloseConnection();
  } catch (const std::exception&) {
    // The connection is gone either way.
  }
}

// ---- callers ---------------------------------------------------------------------------------

bool TFrameChat::PeutPrendreAppelant() const {
  // The joining side never takes a caller. The creating side takes one peer at a time, once
  // everything of the one before has been handled; after a peer has gone, a newcomer gets the
  // game's settings and starts the game afresh, which only a game without a move allows (the
  // two boards would differ otherwise).
  return createur_ && CliNetSocket->State() == net::wsClosed && !connecte_ && attente_.empty() &&
         !fermeture_ && !traitement_ && (!premierPair_ || AucunCoupJoue(hote_.Partie()));
}

void TFrameChat::SrvNetSocketSessionAvailable(uint16_t error) {
  if (error != 0) return;
  if (!PeutPrendreAppelant()) {
    RefuseAppel();
    return;
  }
  try {
    CliNetSocket->Dup(SrvNetSocket->Accept());
  } catch (const std::exception& e) {
    NoteErreur(texteAppelImpossible, e);
    return;
  }
  std::u16string ligne = hote_.Text(62);
  try {
    ligne += TexteAffichable(CliNetSocket->GetPeerAddr());
  } catch (const std::exception&) {
    // The peer's address is only shown: the connection is there all the same.
  }
  AjouteLigne(ligne);
  SurConnexion();
  SendConfiguration();
}

void TFrameChat::RefuseAppel() {
  try {
    TmpNetSocket->Dup(SrvNetSocket->Accept());
    AjouteLigne(TexteAffichable(TmpNetSocket->GetPeerAddr()) + hote_.Text(60));
    TmpNetSocket->SendText(WideToUTF8(hote_.Text(61)) + "\r\n");
    TmpNetSocket->FlushTimeout = kAttenteFermeture;
    TmpNetSocket->CloseConnection();
  } catch (const std::exception& e) {
    NoteErreur(texteAppelImpossible, e);
    try {
      TmpNetSocket->AbortConnection();
    } catch (const std::exception&) {
    }
  }
}

// ---- sending ---------------------------------------------------------------------------------

bool TFrameChat::SendLine(const std::string& text) {
  bool envoye = false;
  try {
    envoye = CliNetSocket->SendText(text + "\r\n") >= 0;
  } catch (const std::exception&) {
    envoye = false;
  }
  if (!envoye) AjouteLigne(FormatTexte(hote_.Text(texteEnvoiImpossible), {TexteAffichable(text)}));
  return envoye;
}

void TFrameChat::SendConfiguration() { SendLine(LigneConfiguration(hote_.Partie().ConfigJeu)); }

void TFrameChat::MessageEditKeyDown() {
  if (!connecte_) return;
  const std::u16string texte = MessageEdit->Text();
  // Nothing typed, or blanks only: no message.
  if (DiscussionVide(texte)) return;
  SendLine(LigneDiscussion(texte));
  AjouteLigne(texte);
  MessageEdit->SetText(u"");
}

// ---- receiving -------------------------------------------------------------------------------

void TFrameChat::CliNetSocketDataAvailable() {
  // The line is always read, whatever becomes of it: a line left unread would hold back the
  // lines and the close behind it.
  LigneRecue(CliNetSocket->ReceiveText());
}

void TFrameChat::LigneRecue(std::string octets) {
  if (octets.empty()) return;
  // A line is handled once its line feed has come. The socket hands over what the peer left
  // unterminated when it closed: that is no line (a move cut short could name another point).
  if (octets.back() != '\n') {
    Recoit({TGenreRecu::Note, {}, texteLigneInachevee});
    return;
  }
  Recoit({TGenreRecu::Ligne, std::move(octets), 0});
}

void TFrameChat::CliNetSocketSessionClosed(uint16_t) {
  // Handled once everything that came before it has been.
  fermeture_ = true;
  Avance();
}

void TFrameChat::CliNetSocketLineLimitExceeded(int) {
  // Noted in its turn, behind the lines that came before it.
  Recoit({TGenreRecu::Note, {}, texteLigneTropLongue});
}

void TFrameChat::AjouteNote(int32_t texte) {
  AjouteLigne(texte == texteLigneTropLongue
                  ? FormatTexte(hote_.Text(texte), {UTF8ToWide(std::to_string(kLongueurLigneMax))})
                  : hote_.Text(texte));
}

void TFrameChat::Recoit(TRecu recu) {
  // Past the bound nothing more is taken from this connection: it is going.
  if (deborde_) return;
  if (attente_.size() >= kAttenteLignesMax ||
      octetsEnAttente_ + recu.ligne.size() > kAttenteOctetsMax) {
    Deborde();
    return;
  }
  octetsEnAttente_ += recu.ligne.size();
  attente_.push_back(std::move(recu));
  Avance();
}

void TFrameChat::Avance() {
  // A message box opened while an item is handled lets the event loop run: what arrives
  // meanwhile waits here, and is handled in order once the item before it is done.
  if (traitement_) return;
  // This turn's share is spent, or items wait already: the next turn goes on.
  if (suitePrevue_ || deborde_ || traitesCeTour_ >= kTraitesParTour) {
    PrevoitSuite();
    return;
  }
  Traite();
}

void TFrameChat::PrevoitSuite() {
  if (suitePrevue_) return;
  suitePrevue_ = true;
  // A queued call runs on a later turn of the event loop, after the input that came meanwhile;
  // it is dropped with the frame.
  QMetaObject::invokeMethod(
      this,
      [this] {
        suitePrevue_ = false;
        traitesCeTour_ = 0;
        if (!traitement_) Traite();
      },
      Qt::QueuedConnection);
}

void TFrameChat::Traite() {
  // The frame may go while a box is open (its game ended by the user): nothing of it is
  // touched once it has.
  QPointer<TFrameChat> vivant(this);
  traitement_ = true;
  while (vivant && traitesCeTour_ < kTraitesParTour) {
    if (attente_.empty()) {
      if (!fermeture_) break;
      fermeture_ = false;
      ++traitesCeTour_;
      Ferme();
      continue;
    }
    TRecu suivant = std::move(attente_.front());
    attente_.pop_front();
    octetsEnAttente_ -= suivant.ligne.size();
    ++traitesCeTour_;
    try {
      switch (suivant.genre) {
        case TGenreRecu::Ligne: ReceiveLine(suivant.ligne); break;
        case TGenreRecu::Note: AjouteNote(suivant.texte); break;
      }
    } catch (const std::exception& e) {
      if (vivant) AjouteLigne(hote_.Text(44) + u" " + TexteErreur(e));
    }
  }
  if (!vivant) return;
  traitement_ = false;
  if (!attente_.empty() || fermeture_) PrevoitSuite();
}

void TFrameChat::Deborde() {
  deborde_ = true;
  // The close is handled after what is held, and says why.
  fermeture_ = true;
  try {
    CliNetSocket->AbortConnection();
  } catch (const std::exception&) {
    // The connection is gone either way.
  }
  Avance();
}

void TFrameChat::Ferme() {
  MessageEdit->setEnabled(false);
  if (deborde_)
    AjouteLigne(FormatTexte(hote_.Text(texteDebordement),
                            {UTF8ToWide(std::to_string(kAttenteLignesMax)),
                             UTF8ToWide(std::to_string(kAttenteOctetsMax))}));
  deborde_ = false;
  AjouteLigne(hote_.Text(66));
  connecte_ = false;
  // What the user can do now: wait for a new caller, or keep the game and start a new one.
  if (createur_ && AucunCoupJoue(hote_.Partie())) {
    AjouteLigne(hote_.Text(texteNouvelAppelant));
    return;
  }
  if (partieCommencee_) AjouteLigne(hote_.Text(textePartieGardee));
  AjouteLigne(hote_.Text(texteNouvellePartie));
}

TEtatReseau TFrameChat::Etat() const {
  const TPartie& partie = hote_.Partie();
  TEtatReseau etat;
  etat.Createur = createur_;
  etat.PartieCommencee = partieCommencee_;
  etat.ConfigurationRecue = configurationRecue_;
  etat.Trait = partie.TraitPartie;
  etat.CouleurAdversaire = partie.CouleurAdversaire;
  etat.Base = partie.ConfigJeu;
  return etat;
}

void TFrameChat::ReceiveLine(const std::string& line) {
  const TDecisionLigne d = AnalyseLigne(line, Etat());
  switch (d.Genre) {
    case TGenreLigne::Discussion: AjouteLigne(u" > " + TexteAffichable(d.Ligne)); break;
    case TGenreLigne::Coup:
      if (hote_.JoueCoupPair(d.X, d.Y) != coupJoue)
        AjouteLigne(FormatTexte(hote_.Text(texteCoupRefuse), {TexteAffichable(d.Ligne)}));
      break;
    case TGenreLigne::Configuration:
      configurationRecue_ = true;
      for (const std::u16string& l : DecritConfiguration(d.Config, hote_)) AjouteLigne(l);
      partieCommencee_ = hote_.CommencePartieRecue(d.Config);
      if (!partieCommencee_) AjouteLigne(hote_.Text(44) + u" 0");
      break;
    case TGenreLigne::ConfigurationInvalide:
      configurationRecue_ = true;
      // What the good words said, kept as the settings received, then the number of the last
      // bad word in a box; no game starts.
      for (const std::u16string& l : DecritConfiguration(d.Config, hote_, d.ChampsLus))
        AjouteLigne(l);
      hote_.GardeConfigurationRecue(d.Config);
      hote_.ShowMessage(hote_.Text(44) + u" " + UTF8ToWide(std::to_string(d.Champ)));
      break;
    case TGenreLigne::Refus:
      AjouteLigne(d.Texte == texteConfigurationRefusee
                      ? hote_.Text(d.Texte)
                      : FormatTexte(hote_.Text(d.Texte), {TexteAffichable(d.Ligne)}));
      break;
  }
}

// ---- collapse --------------------------------------------------------------------------------

void TFrameChat::UniSpeedButton1Click() {
  QWidget* parent = parentWidget();
  if (!reduit_) {
    UniPanel2->hide();
    DisplayMemo->hide();
    if (parent) {
      hauteurParent_ = parent->height();
      parent->setFixedHeight(UniPanel1->height() + 2);
    }
    UniSpeedButton1->SetCaption(u"\u25BC");
    reduit_ = true;
  } else {
    UniPanel2->show();
    DisplayMemo->show();
    if (parent && hauteurParent_ > 0) parent->setFixedHeight(hauteurParent_);
    UniSpeedButton1->SetCaption(u"\u25B2");
    reduit_ = false;
  }
}

}  // namespace tessaro
