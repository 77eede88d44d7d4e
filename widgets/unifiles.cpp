#include "widgets/unifiles.h"

#include <QByteArray>
#include <QCryptographicHash>

#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <charconv>
#include <cstdint>
#include <limits>
#include <system_error>

#include "widgets/unisysutils.h"

namespace tessaro {

namespace {

std::filesystem::path absolu(const std::filesystem::path& file) {
  std::error_code ec;
  std::filesystem::path full = std::filesystem::absolute(file, ec);
  return ec ? file : full;
}

// Only the file and the system's text: the words around them are the application's.
std::string neutralText(const std::filesystem::path& file, int code) {
  std::string text = "\"" + absolu(file).string() + "\"";
  if (code != 0) text += ": " + WideToUTF8(SysErrorMessageW(code));
  return text;
}

[[noreturn]] void failCreate(const std::filesystem::path& file, int code) {
  throw EFCreateError(file, code);
}

// Reads from the file's position to its end. False, with errno set, when a read fails;
// `tooLarge` tells a file that holds more than maxBytes (the reading then stops).
bool readAll(int fd, size_t maxBytes, std::string& bytes, bool& tooLarge) {
  tooLarge = false;
  char chunk[65536];
  for (;;) {
    const ssize_t got = ::read(fd, chunk, sizeof chunk);
    if (got < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    if (got == 0) return true;
    if (bytes.size() + static_cast<size_t>(got) > maxBytes) {
      tooLarge = true;
      return true;
    }
    bytes.append(chunk, static_cast<size_t>(got));
  }
}

// Writes every byte at the given offset; false, with errno set, when a write fails.
bool writeAll(int fd, std::string_view bytes, off_t at) {
  size_t done = 0;
  while (done < bytes.size()) {
    const ssize_t put =
        ::pwrite(fd, bytes.data() + done, bytes.size() - done, at + static_cast<off_t>(done));
    if (put < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    done += static_cast<size_t>(put);
  }
  return true;
}

// The file a name finally stands for: symbolic links followed to their end, a relative
// link read from the link's own folder. A name that does not exist (a new file, or the
// target of a dangling link) is the file to create.
std::filesystem::path followLinks(const std::filesystem::path& file) {
  constexpr int kMaxLinks = 40;  // as the system's own limit, so that a loop ends
  std::filesystem::path current = file;
  for (int hops = 0;; ++hops) {
    struct stat info {};
    if (::lstat(current.c_str(), &info) != 0 || !S_ISLNK(info.st_mode)) return current;
    if (hops == kMaxLinks) failCreate(file, ELOOP);
    std::error_code ec;
    const std::filesystem::path target = std::filesystem::read_symlink(current, ec);
    if (ec) failCreate(file, ec.value());
    current = target.is_absolute() ? target : current.parent_path() / target;
  }
}

// The largest file rewritten in place: its old content is held to be put back should a
// write fail. A larger one (a wrong name picked in the dialog) is refused.
constexpr size_t kMaxEnPlace = size_t(64) << 20;

TInPlaceStepHook etapeEnPlace = nullptr;

void etape(int n) {
  if (etapeEnPlace) etapeEnPlace(n);
}

// Gives the open file exactly these bytes, in an order that a crash at any point (of the
// process or of the machine) leaves either the old content, the new content, or a file whose
// first byte is a NUL, which every reader of the game's files refuses: never a mix of the
// two that reads as a file. The first byte becomes a NUL and reaches the disk before
// anything else changes; the rest and the length follow; the first byte comes last. False,
// with errno set, when a step fails.
bool reecrit(int fd, std::string_view bytes, off_t ancienneTaille) {
  static constexpr char kNul = '\0';
  if (ancienneTaille > 0 && (!writeAll(fd, std::string_view(&kNul, 1), 0) || ::fsync(fd) != 0))
    return false;
  etape(2);
  if (bytes.size() > 1 && !writeAll(fd, bytes.substr(1), 1)) return false;
  etape(3);
  if (::ftruncate(fd, static_cast<off_t>(bytes.size())) != 0 || ::fsync(fd) != 0) return false;
  etape(4);
  return bytes.empty() || (writeAll(fd, bytes.substr(0, 1), 0) && ::fsync(fd) == 0);
}

// Rewrites the open file in place: for a file whose other hard links must see the new
// content, whose folder takes no temporary file, or whose owner a new file could not keep.
// The room is reserved first where the file system can, so that a full disk refuses before
// anything changes; a write that still fails puts the old content back (see reecrit). When
// that fails too, `abime` (if given) is set: the file is left one the readers refuse.
void rewriteInPlace(const std::filesystem::path& file, const std::filesystem::path& target,
                    std::string_view bytes, bool* abime = nullptr) {
  const int fd = ::open(target.c_str(), O_RDWR | O_CLOEXEC);
  if (fd < 0) failCreate(file, errno);
  auto fail = [&](int err) {
    ::close(fd);
    failCreate(file, err);
  };
  struct stat info {};
  if (::fstat(fd, &info) != 0) fail(errno);
  if (static_cast<uint64_t>(info.st_size) > kMaxEnPlace) fail(EFBIG);
  std::string old;
  bool tooLarge = false;
  if (!readAll(fd, kMaxEnPlace, old, tooLarge)) fail(errno);
  if (tooLarge) fail(EFBIG);
  if (bytes.size() > old.size() &&
      ::fallocate(fd, FALLOC_FL_KEEP_SIZE, 0, static_cast<off_t>(bytes.size())) != 0 &&
      errno != EOPNOTSUPP && errno != ENOSYS)
    fail(errno);
  if (!reecrit(fd, bytes, static_cast<off_t>(old.size()))) {
    const int err = errno;
    // What fitted before fits again; should that fail too, the file stays one that is refused.
    if (!reecrit(fd, old, static_cast<off_t>(bytes.size())) && abime) *abime = true;
    fail(err);
  }
  if (::close(fd) != 0) failCreate(file, errno);
}

// The folder cannot take the temporary file, though the file itself may be writable.
bool folderRefuses(int err) {
  return err == EACCES || err == EPERM || err == EROFS || err == ENAMETOOLONG;
}

// The longest name the folder takes.
size_t longueurMaxNom(int dirFd) {
  const long nameMax = ::fpathconf(dirFd, _PC_NAME_MAX);
  return nameMax > 0 ? static_cast<size_t>(nameMax) : 255;
}

// Temporary names too long for the folder are cut, so that two names that share their
// beginning would share their temporary names too: a shortened name carries a digest of the
// whole name (128 bits of its SHA-256, in 32 hex digits), after the counter. A name that is
// not shortened ends with the counter, at most 10 digits, so the two forms never meet.
constexpr size_t kLongueurEmpreinte = 32;

std::string empreinte(const std::string& name) {
  const QByteArray hash = QCryptographicHash::hash(
      QByteArrayView(name.data(), qsizetype(name.size())), QCryptographicHash::Sha256);
  return hash.toHex().left(kLongueurEmpreinte).toStdString();
}

// How the temporary files of one file are named beside it: hidden, and no longer than the
// folder takes.
struct TNomsTemporaires {
  TNomsTemporaires(size_t maxName, std::string name)
      : maxName(maxName), name(std::move(name)), digest(empreinte(this->name)) {}

  // The name of the temporary file of save n of process pid: ".<name>.<pid>.<n>.tmp", or, for
  // a name too long for that, ".<its beginning>.<pid>.<n>.<digest>.tmp", the beginning cut on
  // a character boundary to leave room for the rest.
  std::string nom(long pid, unsigned n) const {
    const std::string compte = "." + std::to_string(pid) + "." + std::to_string(n);
    if (1 + name.size() + compte.size() + 4 <= maxName) return "." + name + compte + ".tmp";
    const std::string suite = compte + "." + digest + ".tmp";
    std::string debut = name;
    debut.resize(maxName > 1 + suite.size() ? std::min(debut.size(), maxName - 1 - suite.size())
                                            : 0);
    while (!debut.empty() && (static_cast<unsigned char>(debut.back()) & 0xC0) == 0x80)
      debut.pop_back();
    if (!debut.empty() && static_cast<unsigned char>(debut.back()) >= 0xC0) debut.pop_back();
    return "." + debut + suite;
  }

  size_t maxName;
  std::string name;
  std::string digest;
};

// The number that ends `text` after its last dot, which is cut off with the number.
bool dernierNombre(std::string_view& text, unsigned long& value) {
  const size_t point = text.rfind('.');
  if (point == std::string_view::npos) return false;
  const char* debut = text.data() + point + 1;
  const char* fin = text.data() + text.size();
  const auto [end, ec] = std::from_chars(debut, fin, value);
  if (debut == fin || ec != std::errc() || end != fin) return false;
  text = text.substr(0, point);
  return true;
}

// A digest (see TNomsTemporaires) that ends `text` after its last dot, cut off with it.
bool derniereEmpreinte(std::string_view& text) {
  const size_t point = text.rfind('.');
  if (point == std::string_view::npos || text.size() - point - 1 != kLongueurEmpreinte)
    return false;
  for (const char c : text.substr(point + 1))
    if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) return false;
  text = text.substr(0, point);
  return true;
}

// A temporary file that a save of the file left beside it.
struct Reste {
  std::string nom;
  pid_t pid;
  timespec modifie;
};

// The temporary files beside the target `name` whose names are exactly those its saves
// give (TNomsTemporaires, of any process and counter): regular files only, and no other file's.
std::vector<Reste> restes(int dirFd, const std::string& name) {
  std::vector<Reste> out;
  const TNomsTemporaires noms(longueurMaxNom(dirFd), name);
  const int fd = ::dup(dirFd);
  if (fd < 0) return out;
  DIR* dossier = ::fdopendir(fd);
  if (!dossier) {
    ::close(fd);
    return out;
  }
  ::rewinddir(dossier);
  while (const dirent* e = ::readdir(dossier)) {
    std::string_view nom = e->d_name;
    if (nom.size() < 4 || nom.substr(nom.size() - 4) != ".tmp") continue;
    std::string_view tete = nom.substr(0, nom.size() - 4);
    derniereEmpreinte(tete);  // a shortened name's; the comparison below checks it
    unsigned long n = 0;
    unsigned long pid = 0;
    if (!dernierNombre(tete, n) || !dernierNombre(tete, pid) || pid == 0 ||
        pid > static_cast<unsigned long>(std::numeric_limits<pid_t>::max()) ||
        n > std::numeric_limits<unsigned>::max())
      continue;
    if (nom != noms.nom(static_cast<long>(pid), static_cast<unsigned>(n))) continue;
    struct stat info {};
    if (::fstatat(dirFd, e->d_name, &info, AT_SYMLINK_NOFOLLOW) != 0 || !S_ISREG(info.st_mode))
      continue;
    out.push_back({std::string(nom), static_cast<pid_t>(pid), info.st_mtim});
  }
  ::closedir(dossier);
  return out;
}

// True while the process may still be writing: it exists, or exists as another user's.
bool enVie(pid_t pid) { return ::kill(pid, 0) == 0 || errno != ESRCH; }

// Removes the temporary files that earlier saves of the file, cut short, left beside it:
// only those whose process is gone, which no running save on this machine can be writing (a
// save from another machine sharing the folder, or from another process namespace, is not
// seen). This process's own are kept: one of its saves may be running.
void retireRestes(int dirFd, const std::string& name) {
  for (const Reste& r : restes(dirFd, name))
    if (!enVie(r.pid)) ::unlinkat(dirFd, r.nom.c_str(), 0);
}

}  // namespace

EFileError::EFileError(const std::filesystem::path& file, int code)
    : std::runtime_error(neutralText(file, code)), file_(absolu(file)), code_(code) {}

std::string ReadFileBytes(const std::filesystem::path& file, size_t maxBytes) {
  // Non-blocking, so that opening a named pipe returns at once instead of waiting for a
  // writer; the check below then refuses it before any read.
  const int fd = ::open(file.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) throw EFOpenError(file, errno);
  struct stat info {};
  if (::fstat(fd, &info) != 0) {
    const int err = errno;
    ::close(fd);
    throw EFOpenError(file, err);
  }
  if (!S_ISREG(info.st_mode)) {
    ::close(fd);
    throw EFNotRegularError(file, 0);
  }
  if (static_cast<uint64_t>(info.st_size) > maxBytes) {
    ::close(fd);
    throw EFTooLargeError(file, EFBIG);
  }
  std::string bytes;
  bool tooLarge = false;
  if (!readAll(fd, maxBytes, bytes, tooLarge)) {
    const int err = errno;
    ::close(fd);
    throw EFOpenError(file, err);
  }
  ::close(fd);
  if (tooLarge) throw EFTooLargeError(file, EFBIG);  // it grew while read
  return bytes;
}

void SetInPlaceStepHook(TInPlaceStepHook hook) { etapeEnPlace = hook; }

std::vector<std::filesystem::path> KeptCopies(const std::filesystem::path& file) {
  std::filesystem::path target;
  try {
    target = followLinks(file);
  } catch (const EFileError&) {
    return {};
  }
  const std::filesystem::path dir = target.has_parent_path() ? target.parent_path() : ".";
  const int dirFd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (dirFd < 0) return {};
  std::vector<Reste> copies = restes(dirFd, target.filename().string());
  ::close(dirFd);
  // Another process's save may still be writing its copy; this process's saves are not
  // running while it reads.
  const pid_t moi = ::getpid();
  std::erase_if(copies, [&](const Reste& r) { return r.pid != moi && enVie(r.pid); });
  std::sort(copies.begin(), copies.end(), [](const Reste& a, const Reste& b) {
    if (a.modifie.tv_sec != b.modifie.tv_sec) return a.modifie.tv_sec > b.modifie.tv_sec;
    if (a.modifie.tv_nsec != b.modifie.tv_nsec) return a.modifie.tv_nsec > b.modifie.tv_nsec;
    return a.nom > b.nom;
  });
  std::vector<std::filesystem::path> out;
  for (const Reste& r : copies)
    out.push_back(absolu(target.has_parent_path() ? dir / r.nom : std::filesystem::path(r.nom)));
  return out;
}

bool MayKeepCopyBesideAnotherName(const std::filesystem::path& file) {
  const int fd = ::open(file.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) return false;
  struct stat info {};
  char premier = 1;
  const bool coupe = ::fstat(fd, &info) == 0 && S_ISREG(info.st_mode) && info.st_nlink > 1 &&
                     ::pread(fd, &premier, 1, 0) == 1 && premier == '\0';
  ::close(fd);
  return coupe;
}

void WriteFileAtomically(const std::filesystem::path& file, std::string_view bytes) {
  const std::filesystem::path target = followLinks(file);
  struct stat info {};
  const bool exists = ::stat(target.c_str(), &info) == 0;
  // Renaming a new file over one of several names would cut it from the others.
  bool inPlace = false;
  if (exists) {
    // Never replace a folder, a device or a pipe with a plain file.
    if (!S_ISREG(info.st_mode)) failCreate(file, S_ISDIR(info.st_mode) ? EISDIR : EPERM);
    // Mode bits first: the super-user passes the access check whatever they say.
    if ((info.st_mode & 0222) == 0) throw EFReadOnlyError(file, EACCES);
    if (::access(target.c_str(), W_OK) != 0) {
      if (errno == EACCES) throw EFReadOnlyError(file, EACCES);
      failCreate(file, errno);
    }
    inPlace = info.st_nlink > 1;
  }

  // The temporary file goes beside the target, so that the rename stays on one file system;
  // it is named from the folder, so that only the name's own length counts. A new file is
  // created with the ordinary mode, so that the process umask applies as for any new file;
  // a replacement is private until it takes the old file's mode.
  const std::filesystem::path dir = target.has_parent_path() ? target.parent_path() : ".";
  const std::string name = target.filename().string();
  const int dirFd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (dirFd < 0) failCreate(file, errno);
  static std::atomic<unsigned> counter{0};
  const TNomsTemporaires noms(longueurMaxNom(dirFd), name);
  std::string temp;
  int fd = -1;
  for (int attempt = 0; attempt < 100 && fd < 0; ++attempt) {
    temp = noms.nom(::getpid(), counter++);
    fd = ::openat(dirFd, temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC,
                  exists ? 0600 : 0666);
    if (fd < 0 && errno != EEXIST) break;
  }
  auto closeDir = [&] { ::close(dirFd); };
  if (fd < 0) {
    const int err = errno;
    closeDir();
    if (exists && folderRefuses(err)) return rewriteInPlace(file, target, bytes);
    failCreate(file, err);
  }
  auto discard = [&] {
    ::close(fd);
    ::unlinkat(dirFd, temp.c_str(), 0);
    closeDir();
  };
  auto fail = [&](int err) {
    discard();
    failCreate(file, err);
  };
  if (exists) {
    if (::fchmod(fd, info.st_mode & 07777) != 0) fail(errno);
    // A file of another owner or group keeps them; where they cannot be given to the new
    // file, the old one is rewritten in place instead.
    if ((info.st_uid != ::geteuid() || info.st_gid != ::getegid()) &&
        ::fchown(fd, info.st_uid, info.st_gid) != 0)
      inPlace = true;
  }
  if (!writeAll(fd, bytes, 0)) fail(errno);
  if (::fsync(fd) != 0) fail(errno);
  if (inPlace) {
    // The new content is on the disk beside the file before the file is touched: a rewrite
    // cut short leaves it there, and the file one the readers refuse.
    etape(1);
    bool abime = false;
    try {
      rewriteInPlace(file, target, bytes, &abime);
    } catch (...) {
      // A file left refused keeps the new content beside it, as a crash would leave it: the
      // readers' refusal names that copy.
      if (abime) {
        ::close(fd);
        closeDir();
      } else {
        discard();
      }
      throw;
    }
    retireRestes(dirFd, name);
    discard();
    return;
  }
  if (::close(fd) != 0) {
    const int err = errno;
    ::unlinkat(dirFd, temp.c_str(), 0);
    closeDir();
    failCreate(file, err);
  }
  if (::renameat(dirFd, temp.c_str(), dirFd, name.c_str()) != 0) {
    const int err = errno;
    ::unlinkat(dirFd, temp.c_str(), 0);
    closeDir();
    failCreate(file, err);
  }
  // The new name lasts once the folder is on the disk too.
  ::fsync(dirFd);
  retireRestes(dirFd, name);
  closeDir();
}

}  // namespace tessaro
