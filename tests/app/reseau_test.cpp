// The network frame in the real main window under Xvfb, over loopback on port 2201: a plain
// socket plays the other copy (a joiner against a real creator, a creator against a real
// joiner) and writes exactly the bytes a case needs, packet by packet; two windows of the
// same process play each other for the chat. Whatever the peer sends, the local game only
// changes by a legal move in turn or the joiner's first settings, and the memo says what was
// refused.

#include <gtest/gtest.h>
#include <QTest>

#include <QLabel>

#include <netinet/in.h>
#include <netinet/tcp.h>
#include <sys/resource.h>
#include <sys/socket.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "app/ficheprincipale.h"
#include "app/fichierpartie.h"
#include "engine/moteur.h"
#include "tests/app/fenetretest.h"
#include "tests/app/pairbrut.h"
#include "tests/common/gui.h"
#include "widgets/qttext.h"

#include <QTextDocument>

namespace tessaro {
namespace {

namespace fs = std::filesystem;
using test::kWindowWait;
using test::NoteLesBoites;
using test::Plateau;
using test::TEcouteurBrut;
using test::TFlotBrut;
using test::TPairBrut;
using test::Vue;
using test::WaitFor;
using test::WhenModalOpens;

std::string Utf8(const std::u16string& texte) {
  return QString::fromStdU16String(texte).toStdString();
}

// What the memo says once the peer has gone: a new caller can come, or the game stays and a
// new game is needed.
const std::string kNouvelAppelant =
    "No move has been played yet: a new caller can join this game and will receive its settings.";
const std::string kPartieGardee = "The game stays on the board and can be saved.";
const std::string kNouvellePartie = "To play over the network again, start a new game.";

// A network game as the dialog makes it: fresh settings, network, creating or joining.
TConfig2 PartieEnReseau(bool createur, const std::u16string& hote = u"127.0.0.1") {
  TConfig2 c;
  c.Opponent = adversaireReseau;
  c.NetWorkCreate = createur;
  c.HostJoin = hote;
  return c;
}

int OptionTcp(int fd, int niveau, int option) {
  int valeur = -1;
  socklen_t longueur = sizeof valeur;
  ::getsockopt(fd, niveau, option, &valeur, &longueur);
  return valeur;
}

class Reseau : public test::TFenetreTest {
 protected:
  // The memo of the window's network frame, one string per line.
  static std::vector<std::string> Memo(TFichePrincipale& f) {
    std::vector<std::string> lignes;
    if (f.FrameChat)
      for (const std::u16string& l : f.FrameChat->LignesMemo()) lignes.push_back(Utf8(l));
    return lignes;
  }
  static bool MemoContient(TFichePrincipale& f, const std::string& ligne) {
    const std::vector<std::string> m = Memo(f);
    return std::find(m.begin(), m.end(), ligne) != m.end();
  }
  static bool AttendMemo(TFichePrincipale& f, const std::string& ligne, int ms = kWindowWait) {
    return WaitFor([&] { return MemoContient(f, ligne); }, ms);
  }
  static size_t Compte(TFichePrincipale& f, const std::string& ligne) {
    const std::vector<std::string> m = Memo(f);
    return size_t(std::count(m.begin(), m.end(), ligne));
  }

  // A creator with fresh settings and a fake joiner connected to it, whose first line (the
  // settings) has been read.
  TFichePrincipale& CreateurAvecPair(TPairBrut& pair, std::string* premiereLigne = nullptr) {
    TFichePrincipale& f = Ouvre();
    NouvellePartie(PartieEnReseau(true));
    EXPECT_NE(f.FrameChat, nullptr);
    pair = TPairBrut::Appelle();
    EXPECT_TRUE(pair.Valide());
    const std::string ligne = pair.LitLigne();
    if (premiereLigne) *premiereLigne = ligne;
    EXPECT_TRUE(WaitFor([&] { return f.FrameChat->PeutJouer(); }));
    return f;
  }

  // The same once the creator has played 3 3, which the peer has read, and the avatars rest:
  // the peer's turn.
  TFichePrincipale& CreateurAyantJoue(TPairBrut& pair) {
    TFichePrincipale& f = CreateurAvecPair(pair);
    JoueLocal(f, 3, 3);
    EXPECT_EQ(pair.LitLigne(), "#!play 3 3\r\n");
    EXPECT_TRUE(AuRepos());
    return f;
  }

  // A joiner with fresh settings, connected to the fake creator that listens on the port.
  TFichePrincipale& JoueurConnecte(TEcouteurBrut& createur, TPairBrut& pair) {
    EXPECT_TRUE(createur.Ecoute()) << "port 2201 is taken";
    TFichePrincipale& f = Ouvre();
    NouvellePartie(PartieEnReseau(false));
    pair = createur.Accepte();
    EXPECT_TRUE(pair.Valide());
    EXPECT_TRUE(WaitFor([&] { return f.FrameChat->Connecte(); }));
    return f;
  }

  // The local player's move, as a click would play it.
  static void JoueLocal(TFichePrincipale& f, int32_t x, int32_t y) {
    f.HumanMove(f.BoardToScene(x), f.BoardToScene(y));
  }
};

TEST_F(Reseau, ACreatorSendsItsSettingsFirstThenHandlesEachLineOnceInOrder) {
  TPairBrut pair;
  std::string premiere;
  TFichePrincipale& f = CreateurAvecPair(pair, &premiere);
  EXPECT_EQ(premiere, "#!conf 0 9 0 5.5 0 0 1 0 0 \r\n");
  const std::vector<std::string> debut{"Waiting an opponent", "Connected with127.0.0.1", "",
                                       "-----------------", ""};
  ASSERT_TRUE(WaitFor([&] { return Memo(f).size() >= debut.size(); }));
  EXPECT_EQ(Memo(f), debut);

  // A line split over two packets, then two lines in one packet.
  pair.Ecrit("hel");
  EXPECT_FALSE(MemoContient(f, " > hel"));
  pair.Ecrit("lo\r\n");
  pair.Ecrit("one\r\ntwo\r\n");
  // A line ended by LF alone loses no character; an empty line is an empty chat line.
  pair.Ecrit("lf only\n\r\n");
  ASSERT_TRUE(AttendMemo(f, " > "));
  std::vector<std::string> attendu = debut;
  attendu.insert(attendu.end(), {" > hello", " > one", " > two", " > lf only", " > "});
  EXPECT_EQ(Memo(f), attendu);

  // The creator plays black: its move goes out; the peer's answer comes split in two.
  JoueLocal(f, 3, 3);
  EXPECT_EQ(pair.LitLigne(), "#!play 3 3\r\n");
  pair.Ecrit("#!play 5");
  pair.Ecrit(" 5\r\n");
  ASSERT_TRUE(WaitFor([&] { return Plateau(f)[4][4] == 'O'; }));
  ASSERT_TRUE(AuRepos());
  const std::vector<std::string> plateau{".........", ".........", "..X......",
                                         ".........", "....O....", ".........",
                                         ".........", ".........", "........."};
  EXPECT_EQ(Plateau(f), plateau);
  EXPECT_EQ(Vue(f), plateau);
  EXPECT_EQ(f.Partie().TraitPartie, moteur::noir);
}

// A peer gone without a close is found by keep-alive: the connection is probed after a short
// silence, not the system's two hours.
TEST_F(Reseau, TheConnectionToThePeerIsKeptAliveWithShortTimes) {
  TPairBrut pair;
  TFichePrincipale& f = CreateurAvecPair(pair);
  const int fd = f.FrameChat->CliNetSocket->HSocket();
  ASSERT_GE(fd, 0);
  EXPECT_EQ(OptionTcp(fd, SOL_SOCKET, SO_KEEPALIVE), 1);
  EXPECT_GE(OptionTcp(fd, IPPROTO_TCP, TCP_KEEPIDLE), 1);
  EXPECT_LE(OptionTcp(fd, IPPROTO_TCP, TCP_KEEPIDLE), 60);
  EXPECT_LE(OptionTcp(fd, IPPROTO_TCP, TCP_KEEPINTVL), 10);
  EXPECT_LE(OptionTcp(fd, IPPROTO_TCP, TCP_KEEPCNT), 5);
  EXPECT_GT(OptionTcp(fd, IPPROTO_TCP, TCP_USER_TIMEOUT), 0);
}

TEST_F(Reseau, EveryBadMoveOrLateSettingsLineChangesNothingAndIsNoted) {
  TPairBrut pair;
  TFichePrincipale& f = CreateurAvecPair(pair);
  JoueLocal(f, 3, 3);
  ASSERT_EQ(pair.LitLigne(), "#!play 3 3\r\n");
  ASSERT_TRUE(AuRepos());
  const struct {
    std::string ligne;
    std::string note;
  } cas[] = {
      {"#!play 99 -1", "The peer's move \"#!play 99 -1\" cannot be read: it is ignored."},
      {"#!play a b", "The peer's move \"#!play a b\" cannot be read: it is ignored."},
      {"#!play 99999999999 1",
       "The peer's move \"#!play 99999999999 1\" cannot be read: it is ignored."},
      {"#!play 99 1", "The peer's move \"#!play 99 1\" is not legal on this board: it is ignored."},
      {"#!play 3 3", "The peer's move \"#!play 3 3\" is not legal on this board: it is ignored."},
      {"#!play 0 99", "The peer's move \"#!play 0 99\" is not legal on this board: it is ignored."},
      {"#!conf 1 7 1 5.5 0 0 1 1 0 ",
       "Game settings from the peer are ignored: only the creator of a game sends them, once, "
       "before it starts."},
  };
  const auto boites = NoteLesBoites(fenetre.get());
  for (const auto& c : cas) {
    SCOPED_TRACE(c.ligne);
    const std::vector<std::string> plateau = Plateau(f);
    const TConfig2 config = f.Partie().ConfigJeu;
    const int32_t coups = f.Partie().HistoriqueCoupsPartie[0].x;
    pair.Ecrit(c.ligne + "\r\n");
    ASSERT_TRUE(AttendMemo(f, c.note));
    EXPECT_EQ(Plateau(f), plateau);
    EXPECT_EQ(f.Partie().ConfigJeu, config);
    EXPECT_EQ(f.Partie().HistoriqueCoupsPartie[0].x, coups);
    EXPECT_EQ(f.Partie().TraitPartie, moteur::blanc);
    EXPECT_EQ(Memo(f).back(), c.note);
  }
  // None of them opened a box; the game goes on with a good move, and a move out of turn is
  // the next thing refused.
  EXPECT_TRUE(boites->empty()) << ::testing::PrintToString(*boites);
  pair.Ecrit("#!play 5 5\r\n");
  ASSERT_TRUE(WaitFor([&] { return Plateau(f)[4][4] == 'O'; }));
  pair.Ecrit("#!play 6 6\r\n");
  ASSERT_TRUE(AttendMemo(f, "The peer's move \"#!play 6 6\" came out of turn: it is ignored."));
  EXPECT_EQ(Plateau(f)[5][5], '.');
  EXPECT_EQ(f.Partie().TraitPartie, moteur::noir);
}

TEST_F(Reseau, AnOverlongLineIsDroppedWholeAndNotedAndTheNextLineIsRead) {
  TPairBrut pair;
  TFichePrincipale& f = CreateurAvecPair(pair);
  pair.Ecrit(std::string(100 * 1024, 'x'));
  pair.Ecrit("#!play 5 5\r\nafter\r\n");
  ASSERT_TRUE(AttendMemo(f, " > after"));
  EXPECT_TRUE(MemoContient(f, "A line from the peer was longer than 4096 bytes: it is ignored."));
  EXPECT_EQ(Compte(f, "A line from the peer was longer than 4096 bytes: it is ignored."), 1u);
  // The end of the dropped line is no line of its own: no move was tried.
  for (const std::string& l : Memo(f)) EXPECT_EQ(l.find("5 5"), std::string::npos) << l;
  EXPECT_EQ(Plateau(f)[4][4], '.');
}

// However the bytes of an overlong line are cut into packets, it is refused the same way.
TEST_F(Reseau, AnOverlongLineIsDroppedWhateverPacketItsLineFeedComesIn) {
  const std::string note = "A line from the peer was longer than 4096 bytes: it is ignored.";
  const std::string longue = "#!play 5 5 " + std::string(5000, 'x');
  const std::vector<std::vector<std::string>> paquets{
      {longue + "\r\nafter\r\n"},
      {longue, "\r\nafter\r\n"},
      {longue + "\r", "\nafter\r\n"},
  };
  for (size_t i = 0; i < paquets.size(); ++i) {
    SCOPED_TRACE(i);
    TPairBrut pair;
    TFichePrincipale& f = CreateurAvecPair(pair);
    JoueLocal(f, 3, 3);
    ASSERT_EQ(pair.LitLigne(), "#!play 3 3\r\n");
    for (const std::string& p : paquets[i]) pair.Ecrit(p);
    ASSERT_TRUE(AttendMemo(f, " > after"));
    EXPECT_EQ(Compte(f, note), 1u);
    const std::vector<std::string> m = Memo(f);
    ASSERT_GE(m.size(), 2u);
    EXPECT_EQ(m[m.size() - 2], note);
    EXPECT_EQ(Plateau(f)[4][4], '.');
    EXPECT_EQ(f.Partie().TraitPartie, moteur::blanc);
  }
}

// The memo keeps its last lines: 2000 short ones, or as many long ones as its bound on
// characters holds.
TEST_F(Reseau, AFloodOfChatKeepsTheMemoToItsLastLines) {
  const struct {
    int lignes;
    size_t longueur;  // of the text after the line's number
    size_t gardeesMin, gardeesMax;
  } cas[] = {
      {5000, 0, 1990, 2000},
      {600, 4000, TFrameChat::kCaracteresMemoMax / 4012 - 2, TFrameChat::kCaracteresMemoMax / 4000},
  };
  for (const auto& c : cas) {
    SCOPED_TRACE(c.longueur);
    TPairBrut pair;
    TFichePrincipale& f = CreateurAvecPair(pair);
    const std::string texte(c.longueur, 'y');
    std::string flot;
    for (int i = 1; i <= c.lignes; ++i) flot += "line " + std::to_string(i) + texte + "\r\n";
    pair.Ecrit(flot);
    const std::string derniere = " > line " + std::to_string(c.lignes) + texte;
    ASSERT_TRUE(AttendMemo(f, derniere));
    const std::vector<std::string> m = Memo(f);
    EXPECT_LE(m.size(), c.gardeesMax);
    EXPECT_GE(m.size(), c.gardeesMin);
    EXPECT_EQ(m[m.size() - 2], " > line " + std::to_string(c.lignes - 1) + texte);
    EXPECT_LE(f.FrameChat->DisplayMemo->document()->characterCount(),
              TFrameChat::kCaracteresMemoMax);
  }
}

TEST_F(Reseau, HalfALineThenSilenceBlocksNothingAndASecondCallerIsTurnedAway) {
  TPairBrut pair;
  TFichePrincipale& f = CreateurAvecPair(pair);
  pair.Ecrit("#!pla");
  // The local player still plays, and chat still goes out.
  JoueLocal(f, 3, 3);
  EXPECT_EQ(pair.LitLigne(), "#!play 3 3\r\n");
  f.FrameChat->MessageEdit->SetText(u"still here");
  QTest::keyClick(f.FrameChat->MessageEdit, Qt::Key_Return);
  EXPECT_EQ(pair.LitLigne(), "still here\r\n");
  EXPECT_TRUE(MemoContient(f, "still here"));

  // A second caller gets the refusal, then the end of the stream.
  TPairBrut second = TPairBrut::Appelle();
  ASSERT_TRUE(second.Valide());
  bool ferme = false;
  EXPECT_EQ(second.LitJusquaFin(ferme), "Busy! Try later\r\n");
  EXPECT_TRUE(ferme);
  EXPECT_TRUE(MemoContient(f, "127.0.0.1Is tryeing to call you"));

  // The rest of the half line arrives: it is the move it began.
  pair.Ecrit("y 5 5\r\n");
  ASSERT_TRUE(WaitFor([&] { return Plateau(f)[4][4] == 'O'; }));
  EXPECT_TRUE(f.FrameChat->Connecte());
}

// A line is handled once its line feed comes: what the peer leaves unterminated when it
// closes is not a line (a move cut short could name another point), and the memo says so.
TEST_F(Reseau, AnUnterminatedLineWhenThePeerClosesIsNotHandled) {
  for (const std::string tail : {"#!play 5 5", "hello"}) {
    SCOPED_TRACE(tail);
    TPairBrut pair;
    TFichePrincipale& f = CreateurAvecPair(pair);
    JoueLocal(f, 3, 3);
    ASSERT_EQ(pair.LitLigne(), "#!play 3 3\r\n");
    ASSERT_TRUE(AuRepos());
    const std::vector<std::string> avant = Plateau(f);
    const size_t lignes = Memo(f).size();
    pair.Ecrit("chat\r\n" + tail);
    pair.Ferme();
    ASSERT_TRUE(AttendMemo(f, "Disconnected"));
    const std::vector<std::string> m = Memo(f);
    EXPECT_EQ(std::vector<std::string>(m.begin() + std::ptrdiff_t(lignes), m.end()),
              (std::vector<std::string>{
                  " > chat",
                  "The peer closed the connection in the middle of a line: that line is ignored.",
                  "Disconnected", kPartieGardee, kNouvellePartie}));
    EXPECT_EQ(Plateau(f), avant);
    EXPECT_EQ(f.Partie().TraitPartie, moteur::blanc);
  }
}

// Enter on an empty edit, or on blanks only, sends nothing and shows nothing.
TEST_F(Reseau, AnEmptyChatMessageIsNotSent) {
  TPairBrut pair;
  TFichePrincipale& f = CreateurAvecPair(pair);
  ASSERT_TRUE(WaitFor([&] { return Memo(f).size() == 5; }));
  const std::vector<std::string> avant = Memo(f);
  for (const std::u16string tapee : {u"", u"   ", u"\t "}) {
    f.FrameChat->MessageEdit->SetText(tapee);
    QTest::keyClick(f.FrameChat->MessageEdit, Qt::Key_Return);
  }
  EXPECT_EQ(Memo(f), avant);
  // The first line the peer gets is the next real message.
  f.FrameChat->MessageEdit->SetText(u" hi");
  QTest::keyClick(f.FrameChat->MessageEdit, Qt::Key_Return);
  EXPECT_EQ(pair.LitLigne(), " hi\r\n");
  EXPECT_EQ(Memo(f).back(), " hi");
}

TEST_F(Reseau, APeerLeavingMidGameLeavesTheBoardTheTurnAndAWorkingSave) {
  TPairBrut pair;
  TFichePrincipale& f = CreateurAvecPair(pair);
  JoueLocal(f, 3, 3);
  ASSERT_EQ(pair.LitLigne(), "#!play 3 3\r\n");
  pair.Ecrit("#!play 7 7\r\n");
  ASSERT_TRUE(WaitFor([&] { return Plateau(f)[6][6] == 'O'; }));
  ASSERT_TRUE(AuRepos());
  const std::vector<std::string> avant = Plateau(f);
  const int32_t coups = f.Partie().HistoriqueCoupsPartie[0].x;

  pair.Ferme();
  ASSERT_TRUE(AttendMemo(f, kNouvellePartie));
  {
    const std::vector<std::string> m = Memo(f);
    EXPECT_EQ(std::vector<std::string>(m.end() - 3, m.end()),
              (std::vector<std::string>{"Disconnected", kPartieGardee, kNouvellePartie}));
  }
  EXPECT_FALSE(f.FrameChat->Connecte());
  EXPECT_FALSE(f.FrameChat->MessageEdit->isEnabled());
  EXPECT_EQ(Plateau(f), avant);
  EXPECT_EQ(Vue(f), avant);
  EXPECT_EQ(f.Partie().TraitPartie, moteur::noir);
  EXPECT_EQ(f.Partie().HistoriqueCoupsPartie[0].x, coups);
  // No move can be played without the peer, and a line to it cannot leave: both say nothing
  // more than the memo line.
  JoueLocal(f, 5, 5);
  EXPECT_EQ(Plateau(f), avant);
  EXPECT_FALSE(f.FrameChat->SendLine("late"));
  EXPECT_EQ(Memo(f).back(), "This line could not be sent to the peer: late");

  // Callers after the game's peer are turned away once the game has a move: the two boards
  // would differ.
  TPairBrut troisieme = TPairBrut::Appelle();
  bool ferme = false;
  EXPECT_EQ(troisieme.LitJusquaFin(ferme), "Busy! Try later\r\n");

  // Save works, and the file holds the game as it stood.
  f.UniActionList1Update();
  EXPECT_TRUE(f.aSauver->Enabled());
  ASSERT_TRUE(f.SauvePartie(dossier / "reseau.t3d"));
  ASSERT_TRUE(f.ChargePartie(dossier / "reseau.t3d"));
  ASSERT_TRUE(AuRepos());
  EXPECT_EQ(Plateau(f), avant);
  EXPECT_EQ(f.FrameChat, nullptr) << "a loaded game is a game against the computer";
}

// The peer's pass opens a box while its line is handled: the lines that come while the box
// is open wait, and are handled in order once it closes. A move among them is judged on the
// game as the pass left it (the local player's turn), never played in the middle of the pass.
TEST_F(Reseau, LinesThatComeWhileABoxIsOpenWaitAndAreHandledInOrderAfterIt) {
  TPairBrut pair;
  TFichePrincipale& f = CreateurAyantJoue(pair);
  bool boiteVue = false;
  std::string texteBoite;
  std::vector<std::string> memoPendant;
  WhenModalOpens([&](QWidget& boite) {
    boiteVue = true;
    for (auto* l : boite.findChildren<QLabel*>())
      if (!l->text().isEmpty()) texteBoite = l->text().toStdString();
    pair.Ecrit("inside\r\n#!play 4 4\r\n");
    WaitFor([] { return false; }, 300);
    memoPendant = Memo(f);
    QTest::keyClick(&boite, Qt::Key_Escape);
  });
  pair.Ecrit("#!play 0 0\r\n");
  ASSERT_TRUE(WaitFor([&] { return boiteVue; }));
  EXPECT_EQ(texteBoite, "Network player pass");
  EXPECT_TRUE(std::find(memoPendant.begin(), memoPendant.end(), " > inside") == memoPendant.end());
  ASSERT_TRUE(AttendMemo(f, "The peer's move \"#!play 4 4\" came out of turn: it is ignored."));
  const std::vector<std::string> m = Memo(f);
  const auto dedans = std::find(m.begin(), m.end(), " > inside");
  ASSERT_NE(dedans, m.end());
  EXPECT_EQ(*(dedans + 1), "The peer's move \"#!play 4 4\" came out of turn: it is ignored.");
  EXPECT_EQ(Plateau(f)[3][3], '.');
  EXPECT_EQ(f.Partie().TraitPartie, moteur::noir);
}

// The note of an overlong line that comes while a box is open takes its turn behind the lines
// that came before it.
TEST_F(Reseau, TheNoteOfAnOverlongLineWaitsBehindTheLinesHeldBack) {
  const std::string note = "A line from the peer was longer than 4096 bytes: it is ignored.";
  TPairBrut pair;
  TFichePrincipale& f = CreateurAvecPair(pair);
  JoueLocal(f, 3, 3);
  ASSERT_EQ(pair.LitLigne(), "#!play 3 3\r\n");
  ASSERT_TRUE(AuRepos());
  bool boiteVue = false;
  std::vector<std::string> memoPendant;
  WhenModalOpens([&](QWidget& boite) {
    boiteVue = true;
    pair.Ecrit("inside\r\n" + std::string(5000, 'x'));
    WaitFor([] { return false; }, 300);
    memoPendant = Memo(f);
    QTest::keyClick(&boite, Qt::Key_Escape);
  });
  pair.Ecrit("#!play 0 0\r\n");
  ASSERT_TRUE(WaitFor([&] { return boiteVue; }));
  EXPECT_TRUE(std::find(memoPendant.begin(), memoPendant.end(), note) == memoPendant.end());
  pair.Ecrit("\r\nafter\r\n");
  ASSERT_TRUE(AttendMemo(f, " > after"));
  const std::vector<std::string> m = Memo(f);
  ASSERT_GE(m.size(), 3u);
  EXPECT_EQ(std::vector<std::string>(m.end() - 3, m.end()),
            (std::vector<std::string>{" > inside", note, " > after"}));
}

// The peer writes on while the box of its pass is open: what waits is bounded in lines and in
// bytes, a peer that goes past the bound is disconnected, and once the box closes the lines held
// are handled, then the memo says why the connection went; the game stays as it was.
TEST_F(Reseau, WhatComesWhileABoxIsOpenIsBoundedAndAPeerPastTheBoundIsDisconnected) {
  const struct {
    const char* nom;
    std::string texte;
  } cas[] = {
      {"short lines: the bound on lines", "x"},
      {"long lines: the bound on bytes", std::string(4000, 'x')},
  };
  const std::string note = "The peer sent more than can wait while a message is open (over " +
                           std::to_string(TFrameChat::kAttenteLignesMax) + " lines or " +
                           std::to_string(TFrameChat::kAttenteOctetsMax) +
                           " bytes): the connection to it is closed, and the game stays as it is.";
  for (const auto& c : cas) {
    SCOPED_TRACE(c.nom);
    TPairBrut pair;
    TFichePrincipale& f = CreateurAyantJoue(pair);
    bool boiteVue = false;
    bool ferme = false;
    size_t lignesTenues = 0, octetsTenus = 0;
    std::vector<std::string> memoPendant;
    WhenModalOpens([&](QWidget& boite) {
      boiteVue = true;
      // Twice what may wait, or 30 s at most.
      TFlotBrut flot(
          pair.fd(), [&](long n) { return "held " + std::to_string(n) + " " + c.texte + "\r\n"; },
          2 * std::min(TFrameChat::kAttenteOctetsMax,
                       TFrameChat::kAttenteLignesMax * (c.texte.size() + 12)),
          30000);
      pair.LitJusquaFin(ferme);
      flot.Arrete();
      lignesTenues = f.FrameChat->LignesEnAttente();
      octetsTenus = f.FrameChat->OctetsEnAttente();
      memoPendant = Memo(f);
      QTest::keyClick(&boite, Qt::Key_Escape);
    });
    pair.Ecrit("#!play 0 0\r\n");
    ASSERT_TRUE(WaitFor([&] { return boiteVue; }));
    EXPECT_TRUE(ferme) << "the peer past the bound was not disconnected";
    EXPECT_GT(lignesTenues, 0u);
    EXPECT_LE(lignesTenues, TFrameChat::kAttenteLignesMax);
    EXPECT_LE(octetsTenus, TFrameChat::kAttenteOctetsMax);
    EXPECT_TRUE(std::find(memoPendant.begin(), memoPendant.end(), note) == memoPendant.end());

    ASSERT_TRUE(AttendMemo(f, kNouvellePartie));
    const std::vector<std::string> m = Memo(f);
    ASSERT_GE(m.size(), 5u);
    EXPECT_EQ(std::vector<std::string>(m.end() - 4, m.end()),
              (std::vector<std::string>{note, "Disconnected", kPartieGardee, kNouvellePartie}));
    // The lines held were handled in order before it, the last one just before the note.
    EXPECT_EQ(m[m.size() - 5], " > held " + std::to_string(lignesTenues - 1) + " " + c.texte);
    EXPECT_EQ(f.FrameChat->LignesEnAttente(), 0u);
    EXPECT_EQ(f.FrameChat->OctetsEnAttente(), 0u);
    EXPECT_FALSE(f.FrameChat->Connecte());
    // The game as the pass left it: the local player's turn, the stone on the board.
    ASSERT_TRUE(AuRepos());
    EXPECT_EQ(Plateau(f), (std::vector<std::string>{".........", ".........", "..X......",
                                                    ".........", ".........", ".........",
                                                    ".........", ".........", "........."}));
    EXPECT_EQ(f.Partie().TraitPartie, moteur::noir);
    EXPECT_EQ(f.Partie().HistoriqueCoupsPartie[0].x, 2);
  }
}

// 4,000-byte chat lines as fast as the window takes them (24 MB at most, 120 s at most): a click
// on the board, queued behind the window's events while the flood goes on, reaches the peer
// while the flood still goes on; the memo and the socket's store stay within their bounds.
TEST_F(Reseau, AClickReachesThePeerWhileItFloodsTheChat) {
  TPairBrut pair;
  TFichePrincipale& f = CreateurAvecPair(pair);
  ASSERT_TRUE(AuRepos());
  const size_t memoAvant = Memo(f).size();
  size_t tenuMax = 0;
  TFlotBrut flot(
      pair.fd(),
      [](long n) {
        std::string ligne = "flood " + std::to_string(n) + " ";
        ligne.resize(3998, 'x');
        return ligne + "\r\n";
      },
      size_t(24) << 20, 120000);
  // The window shows the flood.
  ASSERT_TRUE(WaitFor([&] {
    tenuMax = std::max(tenuMax, f.FrameChat->CliNetSocket->HeldCount());
    return Memo(f).size() > memoAvant + 50;
  }));
  QMetaObject::invokeMethod(
      fenetre.get(), [this] { Clic(3, 3); }, Qt::QueuedConnection);
  const std::string ligne = pair.LitLigne();
  const bool pendant = flot.EnCours();
  flot.Arrete();
  EXPECT_EQ(ligne, "#!play 3 3\r\n");
  EXPECT_TRUE(pendant) << "the click reached the peer after the flood, " << flot.Ecrits()
                       << " bytes";
  EXPECT_LE(f.FrameChat->DisplayMemo->document()->characterCount(), TFrameChat::kCaracteresMemoMax);
  EXPECT_LE(tenuMax, net::TNetSocket::LinesPerTurnReadBytes + size_t(kLongueurLigneMax) + 2);
  EXPECT_EQ(Plateau(f)[2][2], 'X');
}

// Once the peer of a game without a move has gone, a new caller joins it: it gets the game's
// settings, and the game goes on with it. Once the game has a move, the next peer gone leaves a
// game no newcomer could share: callers are turned away, and the memo offers a new game.
TEST_F(Reseau, ANewCallerJoinsAGameWithoutAMoveOnceThePeerHasGone) {
  TPairBrut pair;
  std::string reglages;
  TFichePrincipale& f = CreateurAvecPair(pair, &reglages);
  pair.Ferme();
  ASSERT_TRUE(AttendMemo(f, kNouvelAppelant));
  EXPECT_EQ(Memo(f).end()[-2], "Disconnected");
  EXPECT_FALSE(f.FrameChat->Connecte());

  TPairBrut second = TPairBrut::Appelle();
  ASSERT_TRUE(second.Valide());
  EXPECT_EQ(second.LitLigne(), reglages);
  ASSERT_TRUE(WaitFor([&] { return f.FrameChat->PeutJouer(); }));
  EXPECT_EQ(Compte(f, "Connected with127.0.0.1"), 2u);
  JoueLocal(f, 3, 3);
  EXPECT_EQ(second.LitLigne(), "#!play 3 3\r\n");
  second.Ecrit("#!play 5 5\r\n");
  ASSERT_TRUE(WaitFor([&] { return Plateau(f)[4][4] == 'O'; }));

  second.Ferme();
  ASSERT_TRUE(AttendMemo(f, kNouvellePartie));
  TPairBrut troisieme = TPairBrut::Appelle();
  bool ferme = false;
  EXPECT_EQ(troisieme.LitJusquaFin(ferme), "Busy! Try later\r\n");
  EXPECT_TRUE(ferme);
  EXPECT_FALSE(f.FrameChat->Connecte());
}

// Keep-alive that cannot be set is said: a peer gone without a close would go unnoticed.
TEST_F(Reseau, KeepAliveThatCannotBeSetIsAMemoLine) {
  TFichePrincipale& f = Ouvre();
  NouvellePartie(PartieEnReseau(true));
  ASSERT_NE(f.FrameChat, nullptr);
  ASSERT_EQ(f.FrameChat->CliNetSocket->State(), net::wsClosed);
  // A connection reported on a socket that has none: the options cannot be set on it.
  f.FrameChat->CliNetSocketSessionConnected(0);
  EXPECT_EQ(Memo(f).back(),
            "The connection to the peer cannot be watched: a peer that vanishes without closing "
            "it will not be noticed (Error 10022: Invalid argument).");
}

TEST_F(Reseau, AJoinerTakesTheCreatorsSettingsAndPlaysItsSide) {
  TEcouteurBrut createur;
  ASSERT_TRUE(createur.Ecoute()) << "port 2201 is taken";
  TFichePrincipale& f = Ouvre();
  NouvellePartie(PartieEnReseau(false));
  TPairBrut pair = createur.Accepte();
  ASSERT_TRUE(pair.Valide());
  ASSERT_TRUE(WaitFor([&] { return f.FrameChat->Connecte(); }));
  // Another copy (here the fake creator) already listens on this computer.
  EXPECT_EQ(Memo(f), (std::vector<std::string>{"Tessaro3D is already running as server",
                                               "Connected", "", "-----------------", ""}));
  EXPECT_EQ(OptionTcp(f.FrameChat->CliNetSocket->HSocket(), SOL_SOCKET, SO_KEEPALIVE), 1);
  EXPECT_LE(OptionTcp(f.FrameChat->CliNetSocket->HSocket(), IPPROTO_TCP, TCP_KEEPIDLE), 60);
  // Nothing to play before the settings; Save offers nothing either.
  f.UniActionList1Update();
  EXPECT_FALSE(f.aSauver->Enabled());
  pair.Ecrit("#!play 3 3\r\n");
  ASSERT_TRUE(
      AttendMemo(f, "The peer's move \"#!play 3 3\" came before the game started: it is ignored."));

  pair.Ecrit("#!conf 0 9 0 6.5 1 2 0 0 0 \r\n");
  ASSERT_TRUE(AttendMemo(f, "Handicap :2"));
  const std::vector<std::string> m = Memo(f);
  EXPECT_EQ(std::vector<std::string>(m.end() - 4, m.end()),
            (std::vector<std::string>{"Go 9x9", "Komi :6.5", "Chinese rule", "Handicap :2"}));
  ASSERT_TRUE(AuRepos());
  const TPartie& p = f.Partie();
  EXPECT_EQ(p.ConfigJeu.Game, jeuGo);
  EXPECT_EQ(p.ConfigJeu.Size, 9);
  EXPECT_EQ(p.ConfigJeu.Komi, "6.5");
  EXPECT_DOUBLE_EQ(p.ConfigMoteur.komi, 6.5);
  EXPECT_EQ(p.ConfigJeu.Rule, regleChinoise);
  EXPECT_EQ(p.ConfigJeu.Handicap, 2);
  EXPECT_EQ(p.CouleurHumain, moteur::blanc);
  EXPECT_EQ(f.CouleurHumainPlateau(), moteur::blanc);
  EXPECT_EQ(p.TraitPartie, moteur::blanc);
  const std::vector<std::string> handicap{".........", ".........", "..X......",
                                          ".........", ".........", ".........",
                                          "......X..", ".........", "........."};
  EXPECT_EQ(Plateau(f), handicap);
  EXPECT_EQ(Vue(f), handicap);

  // The joiner plays white; its move goes to the creator.
  JoueLocal(f, 5, 5);
  EXPECT_EQ(pair.LitLigne(), "#!play 5 5\r\n");
  // A second settings line is refused: the game stays.
  pair.Ecrit("#!conf 1 7 1 5.5 0 0 1 1 0 \r\n");
  ASSERT_TRUE(AttendMemo(f,
                         "Game settings from the peer are ignored: only the creator of a game "
                         "sends them, once, before it starts."));
  EXPECT_EQ(p.ConfigJeu.Game, jeuGo);
  EXPECT_EQ(p.ConfigJeu.Size, 9);
  EXPECT_EQ(p.TraitPartie, moteur::noir);
  pair.Ecrit("#!play 4 4\r\n");
  ASSERT_TRUE(WaitFor([&] { return Plateau(f)[3][3] == 'X'; }));
}

// The set-up stones are drawn with the received settings' one-colour setting, not with the
// one the window had before.
TEST_F(Reseau, TheJoinersSetupStonesFollowTheReceivedOneColourSetting) {
  TEcouteurBrut createur;
  ASSERT_TRUE(createur.Ecoute());
  TFichePrincipale& f = Ouvre();
  NouvellePartie(PartieEnReseau(false));
  ASSERT_FALSE(f.Partie().ConfigJeu.OneColor);
  TPairBrut pair = createur.Accepte();
  ASSERT_TRUE(WaitFor([&] { return f.FrameChat->Connecte(); }));
  pair.Ecrit("#!conf 0 9 0 6.5 1 2 0 0 1 \r\n");
  ASSERT_TRUE(AttendMemo(f, "All stones are white"));
  ASSERT_TRUE(AuRepos());
  EXPECT_TRUE(f.Partie().ConfigJeu.OneColor);
  EXPECT_EQ(Plateau(f), (std::vector<std::string>{".........", ".........", "..X......",
                                                  ".........", ".........", ".........",
                                                  "......X..", ".........", "........."}));
  EXPECT_EQ(Vue(f), (std::vector<std::string>{".........", ".........", "..O......", ".........",
                                              ".........", ".........", "......O..", ".........",
                                              "........."}));
}

TEST_F(Reseau, AnAtariGoSettingsLineIsDescribedInTheMemo) {
  TEcouteurBrut createur;
  TPairBrut pair;
  TFichePrincipale& f = JoueurConnecte(createur, pair);
  ASSERT_TRUE(f.FrameChat->Connecte());
  pair.Ecrit("#!conf 1 7 1 5.5 0 0 1 1 0 \r\n");
  ASSERT_TRUE(AttendMemo(f, "Crosscut High"));
  const std::vector<std::string> m = Memo(f);
  EXPECT_EQ(std::vector<std::string>(m.end() - 4, m.end()),
            (std::vector<std::string>{"AtariGo 7x7", "You pose the first stone", "Crosscut",
                                      "Crosscut High"}));
  ASSERT_TRUE(AuRepos());
  EXPECT_EQ(f.Partie().ConfigJeu.Game, jeuAtariGo);
  EXPECT_EQ(f.Partie().CouleurHumain, moteur::noir);
  // The high crosscut: black holds the falling diagonal of the centre.
  const std::vector<std::string> croisee{".......", ".......", "..XO...", "..OX...",
                                         ".......", ".......", "......."};
  EXPECT_EQ(Plateau(f), croisee);
  EXPECT_EQ(Vue(f), croisee);
}

TEST_F(Reseau, ASettingsLineWithABadSizeSaysWhichFieldAndStartsNothing) {
  TEcouteurBrut createur;
  TPairBrut pair;
  TFichePrincipale& f = JoueurConnecte(createur, pair);
  ASSERT_TRUE(f.FrameChat->Connecte());
  TConfig2 lue = f.Partie().ConfigJeu;
  const auto boites = NoteLesBoites(fenetre.get());
  pair.Ecrit("#!conf 0 1x 0 6.5 1 0 1 0 0 \r\n");
  ASSERT_TRUE(WaitFor([&] { return !boites->empty(); }));
  EXPECT_EQ(boites->front(), "Internal error 3");
  EXPECT_EQ(Memo(f).back(), "Handicap :0");
  // The words read are the settings received; no game is made of them.
  lue.Begin = false;
  lue.Komi = "6.5";
  lue.Rule = regleChinoise;
  EXPECT_EQ(f.Partie().ConfigJeu, lue);
  EXPECT_EQ(f.Partie().TraitPartie, personne);
  EXPECT_TRUE(f.Pierres().empty());
  // Its one settings line has come: a good one after it changes nothing either.
  pair.Ecrit("#!conf 0 9 0 5.5 0 0 1 0 0 \r\n");
  ASSERT_TRUE(AttendMemo(f,
                         "Game settings from the peer are ignored: only the creator of a game "
                         "sends them, once, before it starts."));
  EXPECT_EQ(f.Partie().ConfigJeu, lue);
  EXPECT_EQ(f.Partie().TraitPartie, personne);
  // Nor does a move: there is no game to play it in.
  pair.Ecrit("#!play 3 3\r\n");
  ASSERT_TRUE(
      AttendMemo(f, "The peer's move \"#!play 3 3\" came before the game started: it is ignored."));
  EXPECT_TRUE(f.Pierres().empty());
}

// A komi with a comma is a decimal text: the game starts, and as the game start knows no such
// komi it keeps the one of the game before (6.5 here, where the line would read 5.5).
TEST_F(Reseau, AKomiWithACommaStartsTheGameWithThePreviousKomi) {
  TEcouteurBrut createur;
  ASSERT_TRUE(createur.Ecoute()) << "port 2201 is taken";
  TFichePrincipale& f = Ouvre();
  TConfig2 avant;
  avant.Komi = "6.5";
  NouvellePartie(avant);
  ASSERT_DOUBLE_EQ(f.Partie().ConfigMoteur.komi, 6.5);
  NouvellePartie(PartieEnReseau(false));
  TPairBrut pair = createur.Accepte();
  ASSERT_TRUE(pair.Valide());
  ASSERT_TRUE(WaitFor([&] { return f.FrameChat->Connecte(); }));
  const auto boites = NoteLesBoites(fenetre.get());
  pair.Ecrit("#!conf 0 9 1 5,5 0 0 0 0 0 \r\n");
  ASSERT_TRUE(AttendMemo(f, "Handicap :0"));
  ASSERT_TRUE(AuRepos());
  const std::vector<std::string> m = Memo(f);
  EXPECT_EQ(std::vector<std::string>(m.end() - 5, m.end()),
            (std::vector<std::string>{"Go 9x9", "You pose the first stone", "Komi :5,5",
                                      "Japanese rule", "Handicap :0"}));
  const TPartie& p = f.Partie();
  EXPECT_EQ(p.ConfigJeu.Komi, "5,5");
  EXPECT_DOUBLE_EQ(p.ConfigMoteur.komi, 6.5);
  EXPECT_EQ(p.TraitPartie, moteur::noir);
  EXPECT_EQ(p.CouleurHumain, moteur::noir);
  EXPECT_TRUE(boites->empty()) << ::testing::PrintToString(*boites);
  JoueLocal(f, 3, 3);
  EXPECT_EQ(pair.LitLigne(), "#!play 3 3\r\n");
}

// A settings line with a bad field shows what its good fields said, then the number of the
// last bad one; no game is made of it, and the joiner can start another game.
TEST_F(Reseau, ABadSettingsLineShowsTheFieldsReadThenItsErrorAndLeavesANewGamePossible) {
  TEcouteurBrut createur;
  TPairBrut pair;
  TFichePrincipale& f = JoueurConnecte(createur, pair);
  ASSERT_TRUE(f.FrameChat->Connecte());
  TConfig2 lue = f.Partie().ConfigJeu;
  // The box's text outlives the test, for a box that would come late.
  auto boite = std::make_shared<std::string>();
  WhenModalOpens([boite](QWidget& modale) {
    for (auto* l : modale.findChildren<QLabel*>())
      if (!l->text().isEmpty()) *boite = l->text().toStdString();
    QTest::keyClick(&modale, Qt::Key_Escape);
  });
  pair.Ecrit("#!conf 0 9 1 5.5 0 0 0 0 x \r\n");
  ASSERT_TRUE(WaitFor([&] { return !boite->empty(); }));
  EXPECT_EQ(*boite, "Internal error 10");
  // The error is the box's alone: the memo ends with the fields read.
  const std::vector<std::string> m = Memo(f);
  ASSERT_GE(m.size(), 5u);
  EXPECT_EQ(std::vector<std::string>(m.end() - 5, m.end()),
            (std::vector<std::string>{"Go 9x9", "You pose the first stone", "Komi :5.5",
                                      "Japanese rule", "Handicap :0"}));
  lue.Begin = true;
  lue.Crosscut = false;
  EXPECT_EQ(f.Partie().ConfigJeu, lue);
  EXPECT_EQ(f.Partie().TraitPartie, personne);
  EXPECT_TRUE(f.Pierres().empty());
  ASSERT_TRUE(AuRepos());
  EXPECT_TRUE(f.aNouvellePartie->Enabled());
  NouvellePartie(TConfig2{});
  EXPECT_EQ(f.FrameChat, nullptr);
  EXPECT_EQ(f.Partie().TraitPartie, moteur::noir);
}

// A copy whose own listener runs would be calling itself at any address of this computer.
TEST_F(Reseau, JoiningItselfIsRefusedAtEveryLocalAddress) {
  auto listeAdresses = std::make_shared<std::function<std::vector<std::string>()>>(
      [] { return std::vector<std::string>{"192.0.2.7"}; });
  fenetre =
      test::OuvreFenetre(dossier / "Tessaro3D.ini", [listeAdresses] { return (*listeAdresses)(); });
  TFichePrincipale& f = *fenetre;
  for (const char16_t* hote : {u"127.0.0.1", u"127.0.0.2", u"0.0.0.0", u"192.0.2.7"}) {
    SCOPED_TRACE(Utf8(hote));
    NouvellePartie(PartieEnReseau(false, hote));
    ASSERT_NE(f.FrameChat, nullptr);
    ASSERT_TRUE(AttendMemo(f, "You try to connect to yourself"));
    EXPECT_EQ(Memo(f).front(), "You try to connect to yourself");
    EXPECT_FALSE(f.FrameChat->Connecte());
    EXPECT_EQ(f.FrameChat->CliNetSocket->State(), net::wsClosed);
  }
  // When the system cannot list the addresses, that is said, and loopback is still known.
  *listeAdresses = []() -> std::vector<std::string> { throw std::runtime_error("no interfaces"); };
  NouvellePartie(PartieEnReseau(false));
  ASSERT_TRUE(AttendMemo(f, "You try to connect to yourself"));
  EXPECT_TRUE(MemoContient(f, "The addresses of this computer cannot be listed: no interfaces"));
}

TEST_F(Reseau, AnEmptyOrUnknownHostIsAMemoLine) {
  TFichePrincipale& f = Ouvre();
  NouvellePartie(PartieEnReseau(false, u"  "));
  ASSERT_NE(f.FrameChat, nullptr);
  EXPECT_TRUE(AttendMemo(f, "No address to join was given."));
  NouvellePartie(PartieEnReseau(false, u"nosuchhost.invalid"));
  EXPECT_TRUE(AttendMemo(f, "Server name unknown"));
  EXPECT_FALSE(f.FrameChat->Connecte());
  // A joining side listens, but takes no caller: it waits for the game it joins.
  ASSERT_EQ(f.FrameChat->SrvNetSocket->State(), net::wsListening);
  TPairBrut appelant = TPairBrut::Appelle();
  ASSERT_TRUE(appelant.Valide());
  bool ferme = false;
  EXPECT_EQ(appelant.LitJusquaFin(ferme), "Busy! Try later\r\n");
  EXPECT_TRUE(ferme);
  EXPECT_TRUE(MemoContient(f, "127.0.0.1Is tryeing to call you"));
  EXPECT_FALSE(f.FrameChat->Connecte());
}

// A new game ends the network game: the last move played and the close both reach the peer.
TEST_F(Reseau, ALastMoveAndTheCloseReachThePeerWhenANewGameBegins) {
  TPairBrut pair;
  TFichePrincipale& f = CreateurAvecPair(pair);
  JoueLocal(f, 3, 3);
  NouvellePartie(TConfig2{});
  EXPECT_EQ(f.FrameChat, nullptr);
  EXPECT_FALSE(f.UniPanel1->isVisible());
  bool ferme = false;
  EXPECT_EQ(pair.LitJusquaFin(ferme), "#!play 3 3\r\n");
  EXPECT_TRUE(ferme);
}

// The listener fails for another reason than a copy already listening: the process has no
// descriptor left.
// The sanitizers' runtime needs descriptors of its own (it checks memory through a pipe): with
// none left, it reports faults that are not there.
#if defined(__has_feature)
#if __has_feature(address_sanitizer)
#define TESSARO_SOUS_SANITIZERS
#endif
#endif
#if defined(__SANITIZE_ADDRESS__) || defined(TESSARO_SOUS_SANITIZERS)
constexpr bool kSousSanitizers = true;
#else
constexpr bool kSousSanitizers = false;
#endif

TEST_F(Reseau, AListenerThatCannotStartIsAMemoLine) {
  if (kSousSanitizers) GTEST_SKIP() << "takes every file descriptor, which the sanitizers need";
  TFichePrincipale& f = Ouvre();
  NouvellePartie(PartieEnReseau(true));
  ASSERT_NE(f.FrameChat, nullptr);
  f.FrameChat->SrvNetSocket->CloseConnection();
  rlimit avant{};
  ASSERT_EQ(::getrlimit(RLIMIT_NOFILE, &avant), 0);
  // The lowest free descriptor becomes the first one not allowed.
  const int libre = ::dup(0);
  ASSERT_GE(libre, 0);
  ::close(libre);
  rlimit serre = avant;
  serre.rlim_cur = rlim_t(libre);
  ASSERT_EQ(::setrlimit(RLIMIT_NOFILE, &serre), 0);
  f.FrameChat->EcouterReseau();
  ::setrlimit(RLIMIT_NOFILE, &avant);
  const std::string derniere = Memo(f).back();
  EXPECT_EQ(derniere.rfind("This computer cannot wait for callers: Error 10024", 0), 0u)
      << derniere;
  EXPECT_NE(f.FrameChat->SrvNetSocket->State(), net::wsListening);
}

// Two windows of one process: the creator, and a joiner that finds port 2201 taken and joins
// it at 127.0.0.1. Chat crosses as typed, whatever it holds.
TEST_F(Reseau, TwoWindowsChatAndTypedCommandsArriveAsChat) {
  TFichePrincipale& a = Ouvre();
  NouvellePartie(PartieEnReseau(true));
  fs::create_directories(dossier / "b");
  std::unique_ptr<TFichePrincipale> fenetreB = test::OuvreFenetre(dossier / "b" / "Tessaro3D.ini");
  TFichePrincipale& b = *fenetreB;
  test::NouvellePartieParDialogue(b, PartieEnReseau(false));
  ASSERT_TRUE(AttendMemo(b, "Go 9x9"));
  ASSERT_TRUE(WaitFor([&] { return a.FrameChat->PeutJouer() && b.FrameChat->PeutJouer(); }));
  EXPECT_EQ(Memo(b).front(), "Tessaro3D is already running as server");
  ASSERT_TRUE(test::AuRepos(b));
  const std::vector<std::string> plateauB = Plateau(b);

  for (const std::u16string tapee : {u"\u65E5\u672C\u8A9E", u"#!play 3 3", u"##!conf"}) {
    a.FrameChat->MessageEdit->SetText(tapee);
    QTest::keyClick(a.FrameChat->MessageEdit, Qt::Key_Return);
    EXPECT_EQ(a.FrameChat->MessageEdit->Text(), u"");
    EXPECT_EQ(Memo(a).back(), Utf8(tapee));
    ASSERT_TRUE(AttendMemo(b, " > " + Utf8(tapee)));
  }
  EXPECT_EQ(Plateau(b), plateauB);
  EXPECT_EQ(b.Partie().TraitPartie, moteur::noir);

  // A move of the creator reaches the joiner.
  JoueLocal(a, 3, 3);
  ASSERT_TRUE(WaitFor([&] { return Plateau(b)[2][2] == 'X'; }));
  JoueLocal(b, 4, 4);
  ASSERT_TRUE(WaitFor([&] { return Plateau(a)[3][3] == 'O'; }));
  ASSERT_TRUE(test::AuRepos(a));
  ASSERT_TRUE(test::AuRepos(b));
  EXPECT_EQ(Plateau(a), Plateau(b));
  fenetreB.reset();
}

// Two windows of one process play a whole game of Atari Go by clicks on their boards: each
// move crosses to the other side, where the peer's avatar acts it out, and the first capture
// ends the game on both sides with the same winner.
TEST_F(Reseau, TwoWindowsPlayAWholeAtariGoGameByClicksToTheSameEndOnBothSides) {
  TFichePrincipale& a = Ouvre();
  TConfig2 atari = PartieEnReseau(true);
  atari.Game = jeuAtariGo;
  atari.Size = 5;
  atari.Crosscut = false;
  NouvellePartie(atari);
  fs::create_directories(dossier / "b");
  std::unique_ptr<TFichePrincipale> fenetreB = test::OuvreFenetre(dossier / "b" / "Tessaro3D.ini");
  TFichePrincipale& b = *fenetreB;
  test::NouvellePartieParDialogue(b, PartieEnReseau(false));
  ASSERT_TRUE(AttendMemo(b, "AtariGo 5x5"));
  ASSERT_TRUE(WaitFor([&] { return a.FrameChat->PeutJouer() && b.FrameChat->PeutJouer(); }));
  ASSERT_TRUE(test::AuRepos(a));
  ASSERT_TRUE(test::AuRepos(b));
  EXPECT_EQ(b.Partie().ConfigJeu.Game, jeuAtariGo);
  EXPECT_EQ(b.CouleurHumainPlateau(), moteur::blanc);
  // A message box has no owner window: whichever window's watch saw a box first would take
  // it, so one watch notes the boxes of both.
  const auto boites = NoteLesBoites(&a);

  const auto clic = [](TFichePrincipale& f, int32_t x, int32_t y) {
    QTest::mouseClick(f.GLSceneViewer1->NativeWindow(), Qt::LeftButton, Qt::NoModifier,
                      test::PixelDuPoint(f, x, y));
  };
  // Black at (1, 2), white in the corner, black at (2, 1) takes it.
  const struct {
    TFichePrincipale* qui;
    int32_t x, y;
  } coups[] = {{&a, 1, 2}, {&b, 1, 1}, {&a, 2, 1}};
  int joues = 0;
  for (const auto& c : coups) {
    TFichePrincipale& autre = c.qui == &a ? b : a;
    clic(*c.qui, c.x, c.y);
    ++joues;
    // The move reaches the other side, whose view shows it once its avatar is done.
    ASSERT_TRUE(WaitFor([&] { return autre.Partie().HistoriqueCoupsPartie[0].x == joues; }))
        << "move " << joues;
    ASSERT_TRUE(test::AuRepos(a));
    ASSERT_TRUE(test::AuRepos(b));
    EXPECT_EQ(Plateau(a), Plateau(b)) << "move " << joues;
    EXPECT_EQ(Vue(a), Plateau(a)) << "move " << joues;
    EXPECT_EQ(Vue(b), Plateau(b)) << "move " << joues;
  }
  const std::vector<std::string> fin{".X...", "X....", ".....", ".....", "....."};
  EXPECT_EQ(Plateau(a), fin);
  EXPECT_EQ(a.Partie().TraitPartie, personne);
  EXPECT_EQ(b.Partie().TraitPartie, personne);
  // Each side names the winner in a box of its own.
  ASSERT_TRUE(WaitFor([&] {
    return std::count(boites->begin(), boites->end(), "Black wins") == 2;
  })) << ::testing::PrintToString(*boites);
  // The peer's avatar stands where the peer's last move was.
  EXPECT_EQ(test::Position(b.GLActor2), std::make_pair(b.BoardToScene(2), b.BoardToScene(1)));
  EXPECT_EQ(test::Position(a.GLActor2), std::make_pair(a.BoardToScene(1), a.BoardToScene(1)));
  fenetreB.reset();
}

TEST_F(Reseau, TheFrameCollapsesToItsTitleAndFollowsTheLanguage) {
  TFichePrincipale& f = Ouvre();
  NouvellePartie(PartieEnReseau(true));
  TFrameChat& frame = *f.FrameChat;
  // The frame asks for its face by name; its controls follow it.
  EXPECT_EQ(frame.font().family(), QStringLiteral("Tahoma"));
  EXPECT_EQ(frame.DisplayMemo->font().family(), QStringLiteral("Tahoma"));
  EXPECT_EQ(frame.UniPanel1->Caption(), u"Chat");
  EXPECT_EQ(f.UniPanel1->height(), 200);
  frame.UniSpeedButton1Click();
  EXPECT_TRUE(frame.Reduit());
  EXPECT_EQ(f.UniPanel1->height(), frame.UniPanel1->height() + 2);
  EXPECT_FALSE(frame.DisplayMemo->isVisible());
  frame.UniSpeedButton1Click();
  EXPECT_FALSE(frame.Reduit());
  EXPECT_EQ(f.UniPanel1->height(), 200);
  EXPECT_TRUE(frame.DisplayMemo->isVisible());
  f.SelectLanguage(0);
  EXPECT_EQ(frame.UniPanel1->Caption(), u"Discussion");
  // The panel stands at the right edge, under the tool bar, over the view.
  EXPECT_EQ(f.UniPanel1->x() + f.UniPanel1->width(), f.width());
  EXPECT_EQ(f.UniPanel1->y(), f.UniToolBar1->height());
}

}  // namespace
}  // namespace tessaro
