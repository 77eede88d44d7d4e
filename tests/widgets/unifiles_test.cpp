// Saving over an existing file: written through symbolic links to their target, the mode bits,
// the owner and the hard links kept, a read-only file or one that is no regular file refused,
// a folder that takes no new file no obstacle, and a write that fails halfway leaving the old
// content. The errors carry the file and the reason for the application to word.

#include "widgets/unifiles.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "tests/common/restes.h"

namespace tessaro {
namespace {

namespace fs = std::filesystem;
using test::date;
using test::etapeFatale;
using test::processusFini;
using test::tueALEtape;

constexpr uid_t kPersonne = 65534;  // an ordinary user, for what the super-user would pass

class Fichiers : public ::testing::Test {
 protected:
  void SetUp() override {
    dir = fs::temp_directory_path() / ("tessaro_unifiles_" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    fs::permissions(dir, fs::perms(0755));
    masque = ::umask(022);
  }
  void TearDown() override {
    ::umask(masque);
    for (const auto& e : fs::recursive_directory_iterator(dir))
      if (!e.is_symlink() && e.is_directory()) fs::permissions(e.path(), fs::perms(0755));
    fs::remove_all(dir);
  }

  fs::path ecrit(const fs::path& f, const std::string& bytes, mode_t mode = 0644) {
    std::ofstream(f, std::ios::binary | std::ios::trunc) << bytes;
    fs::permissions(f, fs::perms(mode));
    return f;
  }
  static std::string lit(const fs::path& f) { return ReadFileBytes(f); }
  static mode_t mode(const fs::path& f) {
    struct stat info {};
    EXPECT_EQ(::stat(f.c_str(), &info), 0) << f;
    return info.st_mode & 07777;
  }
  static bool lien(const fs::path& f) {
    struct stat info {};
    return ::lstat(f.c_str(), &info) == 0 && S_ISLNK(info.st_mode);
  }
  // The names in the folder: a failed save leaves no temporary file behind.
  std::vector<std::string> noms(const fs::path& d) const {
    std::vector<std::string> out;
    for (const auto& e : fs::directory_iterator(d)) out.push_back(e.path().filename().string());
    std::sort(out.begin(), out.end());
    return out;
  }

  // Each name of the folder with what it is: a link and where it points, a file's content
  // and mode, or something else.
  std::vector<std::pair<std::string, std::string>> etat(const fs::path& d) const {
    std::vector<std::pair<std::string, std::string>> out;
    for (const std::string& n : noms(d)) {
      const fs::path p = d / n;
      out.emplace_back(n, lien(p)                  ? "link " + fs::read_symlink(p).string()
                          : fs::is_regular_file(p) ? lit(p) + " " + std::to_string(mode(p))
                                                   : "other");
    }
    return out;
  }

  fs::path dir;
  mode_t masque = 022;
};

// Runs `corps` in a child process, as an ordinary user when asked and the tests run as the
// super-user; its exit code (0 when it did what it should), or -1 when it did not end.
int enfant(const std::function<int()>& corps, bool ordinaire = false) {
  const pid_t pid = ::fork();
  if (pid == 0) {
    if (ordinaire && ::geteuid() == 0 && (::setgid(kPersonne) != 0 || ::setuid(kPersonne) != 0))
      ::_exit(90);
    int code = 91;
    try {
      code = corps();
    } catch (...) {
      code = 92;
    }
    ::_exit(code);
  }
  int status = 0;
  if (pid < 0 || ::waitpid(pid, &status, 0) != pid || !WIFEXITED(status)) return -1;
  return WEXITSTATUS(status);
}

struct Lien {
  const char* nom;
  std::vector<std::pair<std::string, std::string>> liens;  // name, what it points to
  std::string ecrit;                                       // the name the save is given
  std::string cible;                                       // the file that gets the bytes
  bool cibleExiste = true;
};

TEST_F(Fichiers, SavingOverALinkWritesItsTargetAndKeepsTheLink) {
  fs::create_directories(dir / "real");
  const Lien cas[] = {
      {"absolute link", {{"a.ini", (dir / "real" / "t.ini").string()}}, "a.ini", "real/t.ini"},
      {"relative link", {{"a.ini", "real/t.ini"}}, "a.ini", "real/t.ini"},
      {"chain of links, the second relative to the first's folder",
       {{"a.ini", "real/b.ini"}, {"real/b.ini", "t.ini"}},
       "a.ini",
       "real/t.ini"},
      {"dangling link: its target is created",
       {{"a.ini", "real/new.ini"}},
       "a.ini",
       "real/new.ini",
       false},
  };
  for (const Lien& c : cas) {
    fs::remove_all(dir / "real");
    fs::create_directories(dir / "real");
    if (c.cibleExiste) ecrit(dir / c.cible, "old", 0640);
    for (const auto& [nom, vers] : c.liens) {
      fs::remove(dir / nom);
      fs::create_symlink(vers, dir / nom);
    }
    WriteFileAtomically(dir / c.ecrit, "new");
    for (const auto& [nom, vers] : c.liens) {
      EXPECT_TRUE(lien(dir / nom)) << c.nom << ": " << nom << " is no longer a link";
      EXPECT_EQ(fs::read_symlink(dir / nom).string(), vers) << c.nom;
    }
    ASSERT_FALSE(lien(dir / c.cible)) << c.nom;
    EXPECT_EQ(lit(dir / c.cible), "new") << c.nom;
    EXPECT_EQ(lit(dir / c.ecrit), "new") << c.nom;
    EXPECT_EQ(mode(dir / c.cible), c.cibleExiste ? 0640u : 0644u) << c.nom;
  }
}

TEST_F(Fichiers, SavingKeepsTheModeBitsTheOwnerAndTheHardLinks) {
  for (mode_t m : {0600, 0640, 0755, 0666}) {
    const fs::path f = ecrit(dir / "m.t3d", "old", m);
    WriteFileAtomically(f, "new");
    EXPECT_EQ(lit(f), "new");
    EXPECT_EQ(mode(f), m) << std::oct << m;
  }
  // A new file takes the ordinary mode of new files.
  WriteFileAtomically(dir / "fresh.t3d", "new");
  EXPECT_EQ(mode(dir / "fresh.t3d"), 0644u);

  // Every name of the file sees the new content, and they stay one file.
  const fs::path a = ecrit(dir / "a.t3d", "old content", 0640);
  const fs::path b = dir / "b.t3d";
  fs::create_hard_link(a, b);
  WriteFileAtomically(a, "new");
  EXPECT_EQ(lit(b), "new");
  EXPECT_EQ(fs::hard_link_count(a), 2u);
  EXPECT_TRUE(fs::equivalent(a, b));
  EXPECT_EQ(mode(b), 0640u);
  WriteFileAtomically(b, "a longer content than before");
  EXPECT_EQ(lit(a), "a longer content than before");

  // The super-user saving another's file leaves it theirs.
  if (::geteuid() == 0) {
    const fs::path f = ecrit(dir / "theirs.t3d", "old");
    ASSERT_EQ(::chown(f.c_str(), kPersonne, kPersonne), 0);
    WriteFileAtomically(f, "new");
    struct stat info {};
    ASSERT_EQ(::stat(f.c_str(), &info), 0);
    EXPECT_EQ(info.st_uid, kPersonne);
    EXPECT_EQ(info.st_gid, kPersonne);
    EXPECT_EQ(lit(f), "new");
  }
}

enum class Refus { LectureSeule, Creation };

struct Refuse {
  const char* nom;
  std::function<fs::path(const fs::path& dir)> prepare;  // the name saved to
  Refus refus;
  int code;
};

TEST_F(Fichiers, ARefusedSaveLeavesEverythingAsItWas) {
  const std::vector<Refuse> cas = {
      {"read-only file", [&](const fs::path& d) { return ecrit(d / "ro.t3d", "old", 0444); },
       Refus::LectureSeule, EACCES},
      {"link to a read-only file",
       [&](const fs::path& d) {
         ecrit(d / "ro.t3d", "old", 0444);
         fs::create_symlink("ro.t3d", d / "l.t3d");
         return d / "l.t3d";
       },
       Refus::LectureSeule, EACCES},
      {"directory",
       [](const fs::path& d) {
         fs::create_directory(d / "taken.t3d");
         return d / "taken.t3d";
       },
       Refus::Creation, EISDIR},
      {"link to a named pipe",
       [](const fs::path& d) {
         EXPECT_EQ(::mkfifo((d / "pipe").c_str(), 0644), 0);
         fs::create_symlink("pipe", d / "l.t3d");
         return d / "l.t3d";
       },
       Refus::Creation, EPERM},
      {"links that loop",
       [](const fs::path& d) {
         fs::create_symlink("b.t3d", d / "a.t3d");
         fs::create_symlink("a.t3d", d / "b.t3d");
         return d / "a.t3d";
       },
       Refus::Creation, ELOOP},
      {"missing folder", [](const fs::path& d) { return d / "absent" / "g.t3d"; }, Refus::Creation,
       ENOENT},
  };
  int numero = 0;
  for (const Refuse& c : cas) {
    const fs::path d = dir / std::to_string(++numero);
    fs::create_directory(d);
    const fs::path f = c.prepare(d);
    const auto avant = etat(d);
    try {
      WriteFileAtomically(f, "new");
      ADD_FAILURE() << c.nom << ": saved";
    } catch (const EFReadOnlyError& e) {
      EXPECT_EQ(c.refus, Refus::LectureSeule) << c.nom;
      EXPECT_EQ(e.File(), f) << c.nom;
    } catch (const EFCreateError& e) {
      EXPECT_EQ(c.refus, Refus::Creation) << c.nom;
      EXPECT_EQ(e.Code(), c.code) << c.nom << ": " << e.what();
      EXPECT_EQ(e.File(), f) << c.nom;
    }
    EXPECT_EQ(etat(d), avant) << c.nom;
  }
  EXPECT_TRUE(fs::is_directory(dir / "3" / "taken.t3d"));
  EXPECT_TRUE(fs::is_fifo(dir / "4" / "pipe"));
}

// A folder the player may not add to, holding a file they may write: the file is saved in
// place.
TEST_F(Fichiers, AFolderThatTakesNoNewFileStillLetsItsWritableFileBeSaved) {
  const fs::path d = dir / "closed";
  fs::create_directory(d);
  const fs::path f = ecrit(d / "g.t3d", "old", 0640);
  if (::geteuid() == 0) {
    ASSERT_EQ(::chown(d.c_str(), kPersonne, kPersonne), 0);
    ASSERT_EQ(::chown(f.c_str(), kPersonne, kPersonne), 0);
  }
  fs::permissions(d, fs::perms(0555));
  const int code = enfant(
      [&] {
        WriteFileAtomically(f, "new and longer");
        return 0;
      },
      true);
  EXPECT_EQ(code, 0);
  EXPECT_EQ(lit(f), "new and longer");
  EXPECT_EQ(mode(f), 0640u);
  EXPECT_EQ(noms(d), std::vector<std::string>{"g.t3d"});
}

// The disk fills up halfway through (here: the process may not write past 1000 bytes): the
// old content stays, whether the file is replaced or rewritten in place.
TEST_F(Fichiers, AWriteThatFailsHalfwayLeavesTheOldContent) {
  const std::string vieux(500, 'o');
  const std::string neuf(4000, 'n');
  const fs::path seul = ecrit(dir / "alone.t3d", vieux, 0600);
  const fs::path lie = ecrit(dir / "linked.t3d", vieux, 0600);
  fs::create_hard_link(lie, dir / "other-name.t3d");
  for (const fs::path& f : {seul, lie}) {
    const int code = enfant([&] {
      std::signal(SIGXFSZ, SIG_IGN);
      const rlimit limite{1000, 1000};
      if (::setrlimit(RLIMIT_FSIZE, &limite) != 0) return 3;
      try {
        WriteFileAtomically(f, neuf);
      } catch (const EFCreateError& e) {
        return e.Code() == EFBIG ? 0 : 4;
      }
      return 5;
    });
    EXPECT_EQ(code, 0) << f;
    EXPECT_EQ(lit(f), vieux) << f;
    EXPECT_EQ(mode(f), 0600u) << f;
  }
  EXPECT_EQ(lit(dir / "other-name.t3d"), vieux);
  EXPECT_EQ(noms(dir), (std::vector<std::string>{"alone.t3d", "linked.t3d", "other-name.t3d"}));
}

// From the second step of an in-place rewrite on, the disk takes no more than the first byte:
// the rewrite fails, and so does putting the old content back.
void disquePleinALEtape2(int step) {
  if (step != 2) return;
  const rlimit limite{1, 1};
  ::setrlimit(RLIMIT_FSIZE, &limite);
}

// A rewrite in place that fails, and whose putting back of the old content fails too, leaves a
// file the readers refuse: the new content then stays beside it, where they find it.
TEST_F(Fichiers, ARewriteWhoseOldContentCannotBePutBackKeepsTheNewContentBesideIt) {
  const std::string vieux(500, 'o');
  const std::string neuf(800, 'n');
  const fs::path f = ecrit(dir / "linked.t3d", vieux, 0600);
  fs::create_hard_link(f, dir / "other-name.t3d");
  const int code = enfant([&] {
    std::signal(SIGXFSZ, SIG_IGN);
    SetInPlaceStepHook(disquePleinALEtape2);
    try {
      WriteFileAtomically(f, neuf);
    } catch (const EFCreateError& e) {
      return e.Code() == EFBIG ? 0 : 4;
    }
    return 5;
  });
  EXPECT_EQ(code, 0);
  const std::string reste = lit(f);
  ASSERT_FALSE(reste.empty());
  EXPECT_EQ(reste[0], '\0');
  const std::vector<fs::path> copies = KeptCopies(f);
  ASSERT_EQ(copies.size(), 1u);
  EXPECT_EQ(lit(copies[0]), neuf);
  // The next save that succeeds takes it away.
  WriteFileAtomically(f, neuf);
  EXPECT_EQ(lit(dir / "other-name.t3d"), neuf);
  EXPECT_EQ(noms(dir), (std::vector<std::string>{"linked.t3d", "other-name.t3d"}));
}

struct Coupure {
  const char* nom;
  bool dossierFerme;  // the folder takes no new file: no copy beside, and no step 1
  std::string neuf;
};

// A rewrite in place cut short at each of its steps (the process killed there, as a crash
// would stop it) leaves the old content or a file whose first byte is a NUL, which the
// game's readers refuse: never the new game's first moves followed by the old one's last.
// Where the folder takes a file, the new content waits beside it, whole.
TEST_F(Fichiers, ARewriteInPlaceCutShortLeavesNoMixOfTheOldAndTheNew) {
  const std::string vieux = "Tessaro3D Go File\r\nSize 9\r\nB 3 3\r\nW 4 4\r\nB 5 5\r\nW 6 6\r\n";
  const Coupure cas[] = {
      {"hard link, shorter content", false, "Tessaro3D Go File\r\nSize 9\r\nB 1 1\r\n"},
      {"hard link, longer content", false, vieux + "B 7 7\r\nW 8 8\r\n"},
      {"closed folder", true, "Tessaro3D Go File\r\nSize 9\r\nB 1 1\r\n"},
  };
  int numero = 0;
  for (const Coupure& c : cas) {
    for (int step = 1; step <= 5; ++step) {
      SCOPED_TRACE(std::string(c.nom) + ", killed at step " + std::to_string(step));
      const fs::path d = dir / std::to_string(++numero);
      fs::create_directory(d);
      const fs::path f = ecrit(d / "g.t3d", vieux, 0640);
      if (!c.dossierFerme) fs::create_hard_link(f, d / "other.t3d");
      if (c.dossierFerme && ::geteuid() == 0) {
        ASSERT_EQ(::chown(d.c_str(), kPersonne, kPersonne), 0);
        ASSERT_EQ(::chown(f.c_str(), kPersonne, kPersonne), 0);
      }
      if (c.dossierFerme) fs::permissions(d, fs::perms(0555));
      etapeFatale = step;
      const pid_t pid = ::fork();
      if (pid == 0) {
        if (c.dossierFerme && ::geteuid() == 0 &&
            (::setgid(kPersonne) != 0 || ::setuid(kPersonne) != 0))
          ::_exit(90);
        SetInPlaceStepHook(tueALEtape);
        try {
          WriteFileAtomically(f, c.neuf);
        } catch (...) {
          ::_exit(92);
        }
        ::_exit(0);
      }
      int status = 0;
      ASSERT_EQ(::waitpid(pid, &status, 0), pid);
      const bool tue = WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL;
      const std::string contenu = lit(f);
      if (!tue) {
        // Past the last step, or a step this case has not (no copy in a closed folder).
        ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
        EXPECT_TRUE(step == 5 || (step == 1 && c.dossierFerme));
        EXPECT_EQ(contenu, c.neuf);
      } else if (step == 1) {
        EXPECT_EQ(contenu, vieux);
      } else {
        ASSERT_FALSE(contenu.empty());
        EXPECT_EQ(contenu[0], '\0') << testing::PrintToString(contenu);
      }
      if (!c.dossierFerme) {
        EXPECT_EQ(lit(d / "other.t3d"), contenu);
        EXPECT_TRUE(fs::equivalent(f, d / "other.t3d"));
        // A cut-short rewrite leaves the new content beside the file; a finished one, nothing.
        std::vector<std::string> restes;
        for (const std::string& n : noms(d))
          if (n != "g.t3d" && n != "other.t3d") restes.push_back(n);
        if (tue) {
          ASSERT_EQ(restes.size(), 1u);
          EXPECT_EQ(lit(d / restes[0]), c.neuf);
          // A reader that refuses the file finds the copy beside it.
          EXPECT_EQ(KeptCopies(f), std::vector<fs::path>{d / restes[0]});
          // The next save of the file removes it.
          WriteFileAtomically(f, c.neuf);
          EXPECT_EQ(noms(d), (std::vector<std::string>{"g.t3d", "other.t3d"}));
          EXPECT_EQ(lit(d / "other.t3d"), c.neuf);
        } else {
          EXPECT_TRUE(restes.empty()) << testing::PrintToString(restes);
          EXPECT_TRUE(KeptCopies(f).empty());
        }
      } else {
        EXPECT_EQ(noms(d), std::vector<std::string>{"g.t3d"});
        EXPECT_TRUE(KeptCopies(f).empty());
      }
      EXPECT_EQ(mode(f), 0640u);
      fs::permissions(d, fs::perms(0755));
    }
  }
}

enum class Sorte { Fichier, Dossier, Lien };

struct Temporaire {
  const char* nom;
  std::string fichier;  // its name beside g.t3d
  int age;              // seconds since it last changed
  bool listee;          // a copy that KeptCopies gives for g.t3d
  bool retiree;         // removed by the next save of g.t3d
  Sorte sorte = Sorte::Fichier;
};

// Beside a file, what earlier saves of it left and what they did not: a reader is given the
// copies of the file's saves whose process is gone (or is its own), newest first; a save
// removes only those no running save may be writing, and only names of the exact form its
// temporary files take. Whether the save replaces the file or rewrites it in place.
TEST_F(Fichiers, TemporaryFilesLeftBesideAFileAreFoundThenRemovedBySaving) {
  const std::string fini = std::to_string(processusFini());
  const std::string parent = std::to_string(::getppid());
  const std::string moi = std::to_string(::getpid());
  const std::vector<Temporaire> cas = {
      {"an ended save's", ".g.t3d." + fini + ".3.tmp", 600, true, true},
      {"an ended save's, the largest counter", ".g.t3d." + fini + ".4294967295.tmp", 300, true,
       true},
      {"an ended save's, just written", ".g.t3d." + fini + ".4.tmp", 0, true, true},
      {"this process's", ".g.t3d." + moi + ".7.tmp", 120, true, false},
      {"a running process's", ".g.t3d." + parent + ".0.tmp", 900, false, false},
      {"the first process's", ".g.t3d.1.0.tmp", 900, false, false},
      {"process 0", ".g.t3d.0.0.tmp", 900, false, false},
      {"another file's", ".h.t3d." + fini + ".0.tmp", 900, false, false},
      {"a longer name's", ".g.t3d.bak." + fini + ".0.tmp", 900, false, false},
      {"a shorter name's", "..t3d." + fini + ".0.tmp", 900, false, false},
      {"not hidden", "g.t3d." + fini + ".0.tmp", 900, false, false},
      {"a word before", "x.g.t3d." + fini + ".0.tmp", 900, false, false},
      {"a number written with a zero before it", ".g.t3d.0" + fini + ".0.tmp", 900, false, false},
      {"no counter", ".g.t3d." + fini + ".tmp", 900, false, false},
      {"a counter past 32 bits", ".g.t3d." + fini + ".4294967296.tmp", 900, false, false},
      {"a letter for a number", ".g.t3d." + fini + ".1a.tmp", 900, false, false},
      {"another ending", ".g.t3d." + fini + ".0.TMP", 900, false, false},
      {"something after the ending", ".g.t3d." + fini + ".0.tmp~", 900, false, false},
      {"a folder of that name", ".g.t3d." + fini + ".5.tmp", 900, false, false, Sorte::Dossier},
      {"a link of that name", ".g.t3d." + fini + ".6.tmp", 900, false, false, Sorte::Lien},
  };
  for (const bool enPlace : {false, true}) {
    SCOPED_TRACE(enPlace ? "rewritten in place" : "replaced");
    const fs::path d = dir / (enPlace ? "in-place" : "replaced");
    fs::create_directory(d);
    const fs::path f = ecrit(d / "g.t3d", "old");
    if (enPlace) fs::create_hard_link(f, d / "other.t3d");
    ecrit(d / "precious", "precious");
    std::vector<std::string> restent = noms(d);
    std::vector<std::pair<int, fs::path>> listees;
    for (const Temporaire& t : cas) {
      const fs::path p = d / t.fichier;
      if (t.sorte == Sorte::Dossier)
        fs::create_directory(p);
      else if (t.sorte == Sorte::Lien)
        fs::create_symlink("precious", p);
      else
        ecrit(p, t.nom);
      date(p, t.age);
      if (t.listee) listees.emplace_back(t.age, p);
      if (!t.retiree) restent.push_back(t.fichier);
    }
    std::sort(listees.begin(), listees.end());
    std::vector<fs::path> attendues;
    for (const auto& l : listees) attendues.push_back(l.second);
    EXPECT_EQ(KeptCopies(f), attendues);
    // Through a link from another folder: the copies beside the file it stands for.
    fs::create_directories(dir / "elsewhere");
    fs::remove(dir / "elsewhere" / "link.t3d");
    fs::create_symlink(f, dir / "elsewhere" / "link.t3d");
    EXPECT_EQ(KeptCopies(dir / "elsewhere" / "link.t3d"), attendues);
    EXPECT_TRUE(KeptCopies(d / "precious").empty());

    WriteFileAtomically(f, "new");
    std::sort(restent.begin(), restent.end());
    EXPECT_EQ(noms(d), restent);
    EXPECT_EQ(lit(f), "new");
    EXPECT_EQ(lit(d / "precious"), "precious");
    EXPECT_TRUE(lien(d / (".g.t3d." + fini + ".6.tmp")));
    if (enPlace) {
      EXPECT_TRUE(fs::equivalent(f, d / "other.t3d"));
    }
    // Saving the other file removes its own, and none of these.
    std::vector<std::string> apres = noms(d);
    std::erase(apres, ".h.t3d." + fini + ".0.tmp");
    apres.push_back("h.t3d");
    std::sort(apres.begin(), apres.end());
    WriteFileAtomically(d / "h.t3d", "new");
    EXPECT_EQ(noms(d), apres);
  }
}

// A file too large to hold while it is rewritten in place is refused, and left as it was.
TEST_F(Fichiers, AHardLinkedFileTooLargeToHoldIsNotRewritten) {
  const fs::path f = dir / "huge.t3d";
  {
    std::ofstream(f, std::ios::binary) << "start";
  }
  fs::resize_file(f, (size_t(64) << 20) + 1);  // sparse: nothing is written
  fs::create_hard_link(f, dir / "other.t3d");
  try {
    WriteFileAtomically(f, "new");
    ADD_FAILURE() << "rewritten";
  } catch (const EFCreateError& e) {
    EXPECT_EQ(e.Code(), EFBIG) << e.what();
  }
  EXPECT_EQ(fs::file_size(f), (size_t(64) << 20) + 1);
  std::ifstream in(f, std::ios::binary);
  char debut[6] = {};
  in.read(debut, 5);
  EXPECT_STREQ(debut, "start");
  EXPECT_EQ(noms(dir), (std::vector<std::string>{"huge.t3d", "other.t3d"}));
}

// A name that fits the system's limit but not with the temporary file's decoration is saved
// all the same, atomically, and leaves nothing beside it. A save of it cut short leaves its
// copy under a shortened name that the folder takes; the file's readers find it, and its next
// save takes it away. A copy named as earlier versions shortened names, by cutting alone, may
// be another name's as well: it is neither named nor removed.
TEST_F(Fichiers, ANameAtTheSystemsLimitCanBeSaved) {
  const long nameMax = ::pathconf(dir.c_str(), _PC_NAME_MAX);
  ASSERT_GT(nameMax, 20);
  const std::string accents = "\xC3\xA9";  // a two-byte character: cut on its boundary
  std::string longue;
  while (longue.size() + accents.size() + 4 <= static_cast<size_t>(nameMax)) longue += accents;
  for (const std::string& nom : {std::string(size_t(nameMax) - 4, 'g') + ".t3d",
                                 std::string(size_t(nameMax) - 20, 'g') + ".t3d",
                                 longue + ".t3d"}) {
    SCOPED_TRACE(nom.size());
    const fs::path f = dir / nom;
    WriteFileAtomically(f, "first");
    EXPECT_EQ(lit(f), "first");
    WriteFileAtomically(f, "second");
    EXPECT_EQ(lit(f), "second");
    EXPECT_EQ(noms(dir), std::vector<std::string>{nom});

    fs::create_hard_link(f, dir / "other");
    test::sauveEtTueALEtape(2, [&] { WriteFileAtomically(f, "third"); });
    const std::vector<fs::path> copies = KeptCopies(f);
    ASSERT_EQ(copies.size(), 1u);
    EXPECT_EQ(lit(copies[0]), "third");
    // Its name fits the folder and still shows the file's: hidden, then its first 100 bytes.
    const std::string nomCopie = copies[0].filename().string();
    EXPECT_LE(nomCopie.size(), static_cast<size_t>(nameMax));
    EXPECT_EQ(nomCopie.substr(0, 101), "." + nom.substr(0, 100));
    EXPECT_EQ(nomCopie.substr(nomCopie.size() - 4), ".tmp");
    // As earlier versions named a save's copy: the name cut, on a character boundary, to fit.
    const std::string suite = "." + std::to_string(processusFini()) + ".0.tmp";
    std::string debut = nom.substr(0, std::min(nom.size(), size_t(nameMax) - 1 - suite.size()));
    while (!debut.empty() && (static_cast<unsigned char>(debut.back()) & 0xC0) == 0x80)
      debut.pop_back();
    if (!debut.empty() && static_cast<unsigned char>(debut.back()) >= 0xC0) debut.pop_back();
    const std::string ancienne = "." + debut + suite;
    ecrit(dir / ancienne, "older");
    date(dir / ancienne, 1000);
    // A name that was not cut keeps the form it had: that copy is this file's.
    const bool coupee = debut.size() < nom.size();
    EXPECT_EQ(KeptCopies(f).size(), coupee ? 1u : 2u);
    EXPECT_EQ(KeptCopies(f).front(), copies[0]);
    WriteFileAtomically(f, "third");
    std::vector<std::string> restent = {nom, "other"};
    if (coupee) restent.push_back(ancienne);
    std::sort(restent.begin(), restent.end());
    EXPECT_EQ(noms(dir), restent);
    EXPECT_EQ(lit(dir / "other"), "third");
    fs::remove(dir / ancienne);  // when it stayed
    fs::remove(dir / "other");
    fs::remove(f);
  }
}

// Two names that agree over more than a temporary name keeps of them (82 times U+68CB, then
// _1.t3d and _2.t3d: 252 bytes each) have temporary names of their own: the copy a save of one
// cut short leaves is that file's alone. The other's readers never find it and its saves,
// replaced or rewritten in place, leave it; each file's next save takes away its own only.
TEST_F(Fichiers, TwoLongNamesWithTheSameBeginningKeepTheirCopiesApart) {
  std::string debut;
  for (int i = 0; i < 82; ++i) debut += "\xE6\xA3\x8B";
  const fs::path a = ecrit(dir / (debut + "_1.t3d"), "a, old");
  const fs::path b = ecrit(dir / (debut + "_2.t3d"), "b, old");
  fs::create_hard_link(a, dir / "a-other");
  test::sauveEtTueALEtape(2, [&] { WriteFileAtomically(a, "a, new"); });
  const std::vector<fs::path> copiesA = KeptCopies(a);
  ASSERT_EQ(copiesA.size(), 1u);
  EXPECT_EQ(lit(copiesA[0]), "a, new");
  EXPECT_EQ(KeptCopies(b), std::vector<fs::path>{});

  WriteFileAtomically(b, "b, new");
  fs::create_hard_link(b, dir / "b-other");
  WriteFileAtomically(b, "b, newer");
  EXPECT_EQ(KeptCopies(a), copiesA);
  EXPECT_EQ(lit(copiesA[0]), "a, new");

  test::sauveEtTueALEtape(2, [&] { WriteFileAtomically(b, "b, cut short"); });
  const std::vector<fs::path> copiesB = KeptCopies(b);
  ASSERT_EQ(copiesB.size(), 1u);
  EXPECT_EQ(lit(copiesB[0]), "b, cut short");
  EXPECT_EQ(KeptCopies(a), copiesA);

  WriteFileAtomically(a, "a, new");
  EXPECT_EQ(KeptCopies(a), std::vector<fs::path>{});
  EXPECT_EQ(KeptCopies(b), copiesB);
  EXPECT_EQ(lit(copiesB[0]), "b, cut short");
}

// Whether a refused file's copy may sit beside another of its names: only a file with several
// names, left as a rewrite in place cut short leaves it (its first byte a NUL).
TEST_F(Fichiers, ACutShortFileWithOtherNamesMayKeepItsCopyBesideOne) {
  const fs::path seul = ecrit(dir / "alone.t3d", std::string("\0rest", 5));
  EXPECT_FALSE(MayKeepCopyBesideAnotherName(seul));
  const fs::path lie = ecrit(dir / "linked.t3d", "whole");
  fs::create_directory(dir / "elsewhere");
  fs::create_hard_link(lie, dir / "elsewhere" / "name.t3d");
  EXPECT_FALSE(MayKeepCopyBesideAnotherName(lie));
  test::sauveEtTueALEtape(2, [&] { WriteFileAtomically(dir / "elsewhere" / "name.t3d", "new"); });
  EXPECT_TRUE(KeptCopies(lie).empty());
  EXPECT_TRUE(MayKeepCopyBesideAnotherName(lie));
  EXPECT_FALSE(MayKeepCopyBesideAnotherName(dir / "missing.t3d"));
  EXPECT_FALSE(MayKeepCopyBesideAnotherName(dir / "elsewhere"));
}

TEST_F(Fichiers, ErrorsCarryTheFileAndTheReasonWithoutWords) {
  try {
    ReadFileBytes(dir / "missing");
    ADD_FAILURE() << "read";
  } catch (const EFOpenError& e) {
    EXPECT_EQ(e.File(), dir / "missing");
    EXPECT_EQ(e.Code(), ENOENT);
    EXPECT_EQ(std::string(e.what()).find("Impossible"), std::string::npos) << e.what();
    EXPECT_NE(std::string(e.what()).find((dir / "missing").string()), std::string::npos);
  }
  try {
    WriteFileAtomically(dir / "absent" / "x", "x");
    ADD_FAILURE() << "written";
  } catch (const EFCreateError& e) {
    EXPECT_EQ(e.File(), dir / "absent" / "x");
    EXPECT_EQ(e.Code(), ENOENT);
    EXPECT_EQ(std::string(e.what()).find("Impossible"), std::string::npos) << e.what();
  }
}

}  // namespace
}  // namespace tessaro
