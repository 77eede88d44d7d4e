// Line mode over loopback: a plain peer writes exactly the packets a case needs, and a
// line-mode socket must hand out one whole line per data event.

#include <gtest/gtest.h>

#include "tests/net/loop.h"

namespace tessaro::net {
namespace {

using test::EnsureApplication;
using test::ListenOnLoopback;
using test::RawPeer;
using test::RunFor;
using test::RunUntil;

// A loopback listener adopts the first caller into session, which runs in line mode; the lines
// handed out, the close and the limit reports are recorded in arrival order for the tests to
// compare.
struct LineServer {
  TNetSocket listener;
  TNetSocket session;
  std::vector<std::string> lines;
  // Stays -1 until OnSessionClosed runs, so a test can wait for the close whatever code it
  // carries.
  int closedError = -1;
  std::vector<int> limitReports;
  RawPeer peer;

  explicit LineServer(const std::string& lineEnd = "\r\n") {
    // Each accepted caller is duplicated into the same session, so a later caller takes the place
    // of the earlier one.
    listener.OnSessionAvailable = [this](TCustomNetSocket*, uint16_t) {
      session.Dup(listener.Accept());
    };
    // Line mode and line end are set before any connection is adopted, so the very first bytes are
    // already split by them.
    session.SetLineMode(true);
    session.SetLineEnd(lineEnd);
    session.OnDataAvailable = [this](TCustomNetSocket* s, uint16_t) {
      // In a data event ReceiveText takes one whole line, its line end included.
      lines.push_back(s->ReceiveText());
    };
    session.OnSessionClosed = [this](TCustomNetSocket*, uint16_t error) {
      // The close is recorded among the lines themselves, so a test can check it comes after the
      // last line.
      lines.push_back("<closed>");
      closedError = error;
    };
    // Only the length is recorded; the clear flag is left as the socket set it.
    session.OnLineLimitExceeded = [this](TCustomNetSocket*, int length, bool&) {
      limitReports.push_back(length);
    };
    // ListenOnLoopback gives the port the peer connects to; the constructor then turns the loop
    // until the accept has made the session connected.
    peer = RawPeer::ConnectTo(ListenOnLoopback(listener));
    EXPECT_TRUE(RunUntil([this] { return session.State() == wsConnected; }));
  }

  // Each chunk is its own packet: the socket has taken it in, and the events it made have had
  // their turn, before the next one is written.
  void Write(const std::vector<std::string>& chunks) {
    for (const std::string& chunk : chunks) {
      peer.Write(chunk);
      // No unread bytes left with the system shows the session took the chunk in; the 30 ms that
      // follow let the events it posted run, so each chunk arrives as a separate read.
      EXPECT_TRUE(RunUntil([this] { return test::UnreadBytes(session.HSocket()) == 0; }));
      RunFor(30);
    }
  }
};

// Each case gives a line end, the packets, the lines expected and the bytes still held without a
// line end: in the first case "de" after "abc\r\n" leaves 2.
TEST(LineMode, DeliversOneWholeLinePerEvent) {
  EnsureApplication();
  const struct {
    const char* name;
    std::string lineEnd;
    std::vector<std::string> chunks;
    std::vector<std::string> lines;
    size_t held;
  } cases[] = {
      {"split across packets", "\r\n", {"ab", "c\r", "\nde"}, {"abc\r\n"}, 2},
      {"several in one packet",
       "\r\n",
       {"#!play 3 4\r\nhi\r\n#!play 0 0\r\n"},
       {"#!play 3 4\r\n", "hi\r\n", "#!play 0 0\r\n"},
       0},
      {"LF endings", "\n", {"one\ntwo\n"}, {"one\n", "two\n"}, 0},
      {"CR LF under an LF line end", "\n", {"one\r\n"}, {"one\r\n"}, 0},
      {"NUL bytes",
       "\r\n",
       {std::string("a\0b\r\n\0\r\n", 8)},
       {std::string("a\0b\r\n", 5), std::string("\0\r\n", 3)},
       0},
  };
  // A fresh server per case keeps held bytes and recorded lines from crossing cases; under "\n"
  // the "\r" stays part of the line, and NUL bytes are plain line data.
  for (const auto& c : cases) {
    LineServer server(c.lineEnd);
    server.Write(c.chunks);
    EXPECT_EQ(server.lines, c.lines) << c.name;
    EXPECT_EQ(server.session.HeldCount(), c.held) << c.name;
  }
}

TEST(LineMode, DropsAnOverlongLineWithoutHanging) {
  EnsureApplication();
  LineServer server;
  server.session.LineLimit = 1000;
  // The 5000 bytes pass the limit of 1000 with no line end; the rest of that line up to its "\r\n"
  // is dropped with them, so only "ok\r\n" reaches the handler.
  server.Write({std::string(5000, 'x'), "the end of that line\r\nok\r\n"});
  EXPECT_EQ(server.lines, std::vector<std::string>{"ok\r\n"});
  ASSERT_FALSE(server.limitReports.empty());
  // The report comes with a length above the limit, not the limit itself.
  EXPECT_GT(server.limitReports.front(), 1000);
}

// A line is overlong when more bytes than the limit come before its line end, whichever
// packets carry it: one whose line end comes in the same read is refused like one whose line
// end comes later, and one of the limit's length is taken whatever the cut.
TEST(LineMode, RefusesAnOverlongLineTheSameWayWhereverThePacketsAreCut) {
  EnsureApplication();
  const std::string longue(11, 'x');  // one byte over the limit of 10
  const std::string juste(10, 'y');   // exactly the limit
  const struct {
    const char* name;
    std::vector<std::string> chunks;
    std::vector<std::string> lines;
    size_t reports;
  } cases[] = {
      {"overlong, line end in the same read", {longue + "\r\nok\r\n"}, {"ok\r\n"}, 1},
      {"overlong, line end in the next read", {longue, "\r\nok\r\n"}, {"ok\r\n"}, 1},
      {"overlong, line end cut in two", {longue + "\r", "\nok\r\n"}, {"ok\r\n"}, 1},
      {"overlong behind a line, all in one read",
       {"a\r\n" + longue + "\r\nok\r\n"},
       {"a\r\n", "ok\r\n"},
       1},
      {"at the limit, in one read", {juste + "\r\nok\r\n"}, {juste + "\r\n", "ok\r\n"}, 0},
      {"at the limit, line end in the next read",
       {juste, "\r\nok\r\n"},
       {juste + "\r\n", "ok\r\n"},
       0},
      {"at the limit, line end cut in two",
       {juste + "\r", "\nok\r\n"},
       {juste + "\r\n", "ok\r\n"},
       0},
  };
  // Every cut of the same bytes must give the same lines and reports and leave nothing held;
  // SCOPED_TRACE names the case on each failing check.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    LineServer server;
    server.session.LineLimit = 10;
    server.Write(c.chunks);
    EXPECT_EQ(server.lines, c.lines);
    EXPECT_EQ(server.limitReports.size(), c.reports);
    EXPECT_EQ(server.session.HeldCount(), 0u);
  }
}

// Lines held behind one the handler let wait are judged by the limit when they are handed out,
// the close included.
TEST(LineMode, AnOverlongLineHeldBehindAWaitingLineIsRefusedAtTheClose) {
  EnsureApplication();
  LineServer server;
  server.session.LineLimit = 10;
  bool reading = false;
  // The handler declines every line until reading is set, so all three lines stay held behind
  // "first".
  server.session.OnDataAvailable = [&](TCustomNetSocket* s, uint16_t) {
    if (reading) server.lines.push_back(s->ReceiveText());
  };
  server.Write({"first\r\n" + std::string(11, 'x') + "\r\nlast\r\n"});
  EXPECT_TRUE(server.lines.empty());
  reading = true;
  // The close hands the held lines out in order; the 11 bytes are judged against the limit at that
  // point, reported once and dropped, while "first" and "last" pass.
  server.session.CloseConnection();
  EXPECT_EQ(server.lines, (std::vector<std::string>{"first\r\n", "last\r\n", "<closed>"}));
  EXPECT_EQ(server.limitReports.size(), 1u);
}

TEST(LineMode, KeepsDrainingAHugeLineUnderTheDefaultLimit) {
  EnsureApplication();
  LineServer server;
  // The megabyte without a line end is never handed out; the socket keeps draining it, so the line
  // after it still arrives and nothing stays held.
  server.peer.Write(std::string(1 << 20, 'y'));
  server.peer.Write("\r\nafter\r\n");
  ASSERT_TRUE(RunUntil([&] { return !server.lines.empty(); }));
  EXPECT_EQ(server.lines, std::vector<std::string>{"after\r\n"});
  EXPECT_EQ(server.session.HeldCount(), 0u);
}

TEST(LineMode, AnAdoptedConnectionStartsWithoutThePreviousPartialLine) {
  EnsureApplication();
  LineServer server;
  server.Write({"half a li"});
  // The 9 bytes of "half a li" wait without a line end.
  ASSERT_EQ(server.session.HeldCount(), 9u);
  // A second caller is adopted in place of the first.
  RawPeer second = RawPeer::ConnectTo(server.listener.GetLocalPortText());
  // Adopting the second caller clears the held bytes; otherwise "half a li" would lead its first
  // line.
  ASSERT_TRUE(RunUntil([&] { return server.session.HeldCount() == 0; }));
  second.Write("#!play 3 3\r\n");
  ASSERT_TRUE(RunUntil([&] { return !server.lines.empty(); }));
  EXPECT_EQ(server.lines, std::vector<std::string>{"#!play 3 3\r\n"});
}

TEST(LineMode, AnOverlongLineTheHandlerKeepsGrowsUntilItsEnd) {
  EnsureApplication();
  LineServer server;
  server.session.LineLimit = 10;
  // With clear set to false the bytes past the limit are kept, so the line grows to 20 bytes and
  // is handed out whole once its end arrives.
  server.session.OnLineLimitExceeded = [](TCustomNetSocket*, int, bool& clear) { clear = false; };
  server.Write({"0123456789abcdef", "ghij\r\n"});
  EXPECT_EQ(server.lines, std::vector<std::string>{"0123456789abcdefghij\r\n"});
}

TEST(LineMode, DeliversAnUnterminatedLastLineBeforeTheClose) {
  EnsureApplication();
  LineServer server;
  server.Write({"line\r\npartial"});
  // Closing the peer makes the session hand out "partial", which has no line end, before the close
  // event.
  server.peer.Close();
  // closedError leaves -1 only once the close handler has run.
  ASSERT_TRUE(RunUntil([&] { return server.closedError != -1; }));
  EXPECT_EQ(server.lines, (std::vector<std::string>{"line\r\n", "partial", "<closed>"}));
}

TEST(LineMode, ReadsALineInPieces) {
  EnsureApplication();
  LineServer server;
  std::vector<std::string> pieces;
  // Reading 4 bytes per event takes part of the current line; the rest is offered again in further
  // events, and a negative count is kept as an empty piece.
  server.session.OnDataAvailable = [&](TCustomNetSocket* s, uint16_t) {
    char piece[4];
    const int n = s->ReceiveBytes(piece, sizeof piece);
    pieces.emplace_back(piece, static_cast<size_t>(std::max(n, 0)));
  };
  server.Write({"abcdefghij\r\nnext"});
  // "abcdefghij\r\n" is 12 bytes, read as 4 + 4 + 4; no piece runs into the next line, and "next"
  // stays held as 4 bytes.
  EXPECT_EQ(pieces, (std::vector<std::string>{"abcd", "efgh", "ij\r\n"}));
  EXPECT_EQ(server.session.HeldCount(), 4u);
}

// A handler that reads only while `reading` is set: the lines it lets wait must stay held,
// whole and in order, and come back to it when new data arrives or the application reads.
struct ChoosyReader {
  LineServer server;
  bool reading = false;
  int calls = 0;

  ChoosyReader() {
    // Counts every offer, whether it is read or not.
    server.session.OnDataAvailable = [this](TCustomNetSocket* s, uint16_t) {
      ++calls;
      if (reading) server.lines.push_back(s->ReceiveText());
    };
    // Two lines written at construction leave 15 bytes held: 7 for "first\r\n" and 8 for
    // "second\r\n".
    server.Write({"first\r\nsecond\r\n"});
  }
};

TEST(LineMode, AHandlerThatReadsNothingKeepsTheLine) {
  EnsureApplication();
  ChoosyReader reader;
  ASSERT_TRUE(RunUntil([&] { return reader.calls >= 1; }));
  RunFor(200);
  // Offered once, declined, and not offered again until something changes: no spinning.
  EXPECT_EQ(reader.calls, 1);
  EXPECT_TRUE(reader.server.lines.empty());
  EXPECT_EQ(reader.server.session.HeldCount(), 15u);
  // 7 is the length of "first\r\n" alone, though 15 bytes are held.
  EXPECT_EQ(reader.server.session.RcvdCount(), 7);  // the waiting line comes first
}

TEST(LineMode, NewDataOffersTheWaitingLineAgain) {
  EnsureApplication();
  ChoosyReader reader;
  // "thi" ends no line, yet as new data it offers the waiting line again, making the second call.
  reader.server.Write({"thi"});
  EXPECT_EQ(reader.calls, 2);
  reader.reading = true;
  // Once reading, the offers drain both waiting lines, and "rd\r\n" ends the line begun by the
  // held "thi".
  reader.server.Write({"rd\r\n"});
  EXPECT_EQ(reader.server.lines,
            (std::vector<std::string>{"first\r\n", "second\r\n", "third\r\n"}));
  EXPECT_EQ(reader.server.session.HeldCount(), 0u);
}

TEST(LineMode, AnApplicationReadOffersTheLinesBehindTheWaitingOne) {
  EnsureApplication();
  ChoosyReader reader;
  reader.reading = true;
  // The application comes back for the line outside the handler (from a timer, say).
  EXPECT_EQ(reader.server.session.ReceiveText(), "first\r\n");
  ASSERT_TRUE(RunUntil([&] { return !reader.server.lines.empty(); }));
  EXPECT_EQ(reader.server.lines, std::vector<std::string>{"second\r\n"});
  EXPECT_EQ(reader.server.session.HeldCount(), 0u);
}

TEST(LineMode, AnApplicationReadOfPartOfTheLineOffersTheRest) {
  EnsureApplication();
  ChoosyReader reader;
  char head[3];
  // Taking 3 of the 7 bytes of "first\r\n" leaves "st\r\n", which is offered as what remains of
  // that line, before "second\r\n".
  ASSERT_EQ(reader.server.session.ReceiveBytes(head, sizeof head), 3);
  reader.reading = true;
  ASSERT_TRUE(RunUntil([&] { return reader.server.lines.size() == 2; }));
  EXPECT_EQ(reader.server.lines, (std::vector<std::string>{"st\r\n", "second\r\n"}));
}

TEST(LineMode, WaitingLinesAreOfferedBeforeTheClose) {
  EnsureApplication();
  ChoosyReader reader;
  reader.server.Write({"partial"});
  reader.reading = true;
  // No loop runs before the check, so CloseConnection itself offers the waiting lines, then the
  // unterminated "partial", then the close event.
  reader.server.session.CloseConnection();
  EXPECT_EQ(reader.server.lines,
            (std::vector<std::string>{"first\r\n", "second\r\n", "partial", "<closed>"}));
}

TEST(LineMode, OnlyASocketWithoutAHandlerDropsItsLines) {
  EnsureApplication();
  LineServer server;
  // With no handler the lines are dropped rather than held, so the handler set afterwards sees
  // only "now\r\n".
  server.session.OnDataAvailable = nullptr;
  server.Write({"nobody\r\nlistens\r\n"});
  EXPECT_EQ(server.session.HeldCount(), 0u);
  server.session.OnDataAvailable = [&](TCustomNetSocket* s, uint16_t) {
    server.lines.push_back(s->ReceiveText());
  };
  server.Write({"now\r\n"});
  EXPECT_EQ(server.lines, std::vector<std::string>{"now\r\n"});
}

TEST(LineMode, AWaitingLineHoldsAtMostTheLimitBehindIt) {
  EnsureApplication();
  ChoosyReader reader;
  reader.server.session.LineLimit = 1000;
  // 2000 short lines, many times the limit of 1000 bytes, in a single write.
  const std::string many = [] {
    std::string text;
    for (int i = 0; i < 2000; ++i) text += "line " + std::to_string(i) + "\r\n";
    return text;
  }();
  // Writing to the peer directly skips the per-chunk waits, so the limit alone decides how much
  // the socket takes in behind the waiting line.
  reader.server.peer.Write(many);
  RunFor(300);
  // The rest waits with the system; nothing is lost, and reading lets it all through.
  EXPECT_LE(reader.server.session.HeldCount(), 1000u);
  reader.reading = true;
  EXPECT_EQ(reader.server.session.ReceiveText(), "first\r\n");
  // 2001 lines: "second" and the 2000 numbered ones, since "first" went to the direct read and not
  // to lines.
  ASSERT_TRUE(RunUntil([&] { return reader.server.lines.size() == 2001; }));
  EXPECT_EQ(reader.server.lines.front(), "second\r\n");
  EXPECT_EQ(reader.server.lines.back(), "line 1999\r\n");
}

TEST(LineMode, TurningItOffInTheHandlerDeliversTheRestRaw) {
  EnsureApplication();
  LineServer server;
  std::vector<std::string> seen;
  server.session.OnDataAvailable = [&](TCustomNetSocket* s, uint16_t) {
    if (s == nullptr) return;
    auto* line = static_cast<TNetSocket*>(s);
    if (line->LineMode()) {
      char head[3];
      const int n = s->ReceiveBytes(head, sizeof head);
      seen.push_back("line:" + std::string(head, static_cast<size_t>(std::max(n, 0))));
      // After 3 bytes in line mode the handler turns line mode off inside the event; the rest,
      // "def\r\n" included, then arrives raw, perhaps over several events, hence the joining
      // below.
      line->SetLineMode(false);
    } else {
      seen.push_back("raw:" + s->ReceiveText());
    }
  };
  server.Write({"abcdef\r\nrest"});
  ASSERT_FALSE(seen.empty());
  EXPECT_EQ(seen.front(), "line:abc");
  std::string raw;
  // substr(4) strips the "raw:" prefix.
  for (size_t i = 1; i < seen.size(); ++i) raw += seen[i].substr(4);
  EXPECT_EQ(raw, "def\r\nrest");
}

TEST(LineMode, SwitchingItOffHandsOutWhatWasHeld) {
  EnsureApplication();
  LineServer server;
  server.Write({"no line end yet"});
  EXPECT_TRUE(server.lines.empty());
  EXPECT_EQ(server.session.HeldCount(), 15u);
  // Turning line mode off hands the 15 held bytes out as raw data through the event loop.
  server.session.SetLineMode(false);
  ASSERT_TRUE(RunUntil([&] { return !server.lines.empty(); }));
  EXPECT_EQ(server.lines, std::vector<std::string>{"no line end yet"});
  EXPECT_EQ(server.session.HeldCount(), 0u);
}

TEST(LineMode, SendLineAddsTheLineEnd) {
  EnsureApplication();
  LineServer server;
  // The count includes the line end: "#!play 4 4" gives 10 + 2 = 12 and, under "\n", "chat" gives
  // 4 + 1 = 5, while an empty text sends nothing at all.
  EXPECT_EQ(server.session.SendLine(""), 0);
  EXPECT_EQ(server.session.SendLine("#!play 4 4"), 12);
  server.session.SetLineEnd("\n");
  EXPECT_EQ(server.session.SendLine("chat"), 5);
  // 17 = 12 + 5, and no bare "\r\n" comes first, so the empty line put nothing on the wire.
  EXPECT_EQ(server.peer.Read(17), "#!play 4 4\r\nchat\n");
}

TEST(LineMode, SendLineQueuesNothingWhenItCannotSend) {
  EnsureApplication();
  TNetSocket listener;
  TNetSocket session;
  int errors = 0;
  session.OnError = [&](TCustomNetSocket*) { ++errors; };
  // Not connected: refused like any send, and nothing waits for the next connection.
  EXPECT_EQ(session.SendLine("stale"), -1);
  // OnError runs once for the refused send.
  EXPECT_EQ(errors, 1);
  listener.OnSessionAvailable = [&](TCustomNetSocket*, uint16_t) {
    session.Dup(listener.Accept());
  };
  RawPeer peer = RawPeer::ConnectTo(ListenOnLoopback(listener));
  ASSERT_TRUE(RunUntil([&] { return session.State() == wsConnected; }));
  // 5 bytes and the line end make 7; reading exactly 7 shows "stale" was not held for this
  // connection.
  EXPECT_EQ(session.SendLine("fresh"), 7);
  EXPECT_EQ(peer.Read(7), "fresh\r\n");
  // Without a line end the text still leaves at once.
  session.SetLineEnd("");
  EXPECT_EQ(session.SendLine("bare"), 4);
  EXPECT_EQ(peer.Read(4), "bare");
}

TEST(LineMode, EditsAndEchoesForATerminal) {
  EnsureApplication();
  LineServer server;
  // LineEdit applies the backspace and expands the tab in what is received; LineEcho writes what
  // was typed back to the peer.
  server.session.LineEdit = true;
  server.session.LineEcho = true;
  server.Write({"abx\bc\td\r\n"});
  // The backspace removes "x", and the tab after "abc" becomes 5 spaces, bringing "d" to column 8.
  EXPECT_EQ(server.lines, std::vector<std::string>{"abc     d\r\n"});
  // The echo answers the backspace with "\b \b", which erases the character on a terminal, and
  // sends the tab expanded as well: 15 bytes in all.
  EXPECT_EQ(server.peer.Read(15), "abx\b \bc     d\r\n");
}

}  // namespace
}  // namespace tessaro::net
