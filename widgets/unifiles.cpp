#include "widgets/unifiles.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdint>

#include "widgets/unisysutils.h"

namespace tessaro {

namespace {

// The system's text for an error number, as the messages carry it.
std::string systemText(int code) { return WideToUTF8(SysErrorMessageW(code)); }

std::string openMessage(const std::filesystem::path& file, const std::string& why) {
  return "Impossible d'ouvrir le fichier \"" + std::filesystem::absolute(file).string() + "\". " +
         why;
}

std::string createMessage(const std::filesystem::path& file, const std::string& why) {
  return "Impossible de créer le fichier \"" + std::filesystem::absolute(file).string() + "\". " +
         why;
}

}  // namespace

std::string ReadFileBytes(const std::filesystem::path& file, size_t maxBytes) {
  // Non-blocking, so that opening a named pipe returns at once instead of waiting for a
  // writer; the check below then refuses it before any read.
  const int fd = ::open(file.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) throw EFOpenError(openMessage(file, systemText(errno)));
  struct stat info {};
  if (::fstat(fd, &info) != 0) {
    const int err = errno;
    ::close(fd);
    throw EFOpenError(openMessage(file, systemText(err)));
  }
  if (!S_ISREG(info.st_mode)) {
    ::close(fd);
    throw EFNotRegularError(openMessage(file, "Not a regular file."));
  }
  if (static_cast<uint64_t>(info.st_size) > maxBytes) {
    ::close(fd);
    throw EFTooLargeError(openMessage(file, systemText(EFBIG)));
  }
  std::string bytes;
  char chunk[65536];
  for (;;) {
    const ssize_t got = ::read(fd, chunk, sizeof chunk);
    if (got < 0) {
      if (errno == EINTR) continue;
      const int err = errno;
      ::close(fd);
      throw EFOpenError(openMessage(file, systemText(err)));
    }
    if (got == 0) break;
    if (bytes.size() + static_cast<size_t>(got) > maxBytes) {
      ::close(fd);
      throw EFTooLargeError(openMessage(file, systemText(EFBIG)));  // it grew while read
    }
    bytes.append(chunk, static_cast<size_t>(got));
  }
  ::close(fd);
  return bytes;
}

void WriteFileAtomically(const std::filesystem::path& file, std::string_view bytes) {
  const std::filesystem::path dir = file.has_parent_path() ? file.parent_path() : ".";
  // A fresh name beside the target (so the rename stays on one file system), created with
  // the ordinary mode so the process umask applies as for any new file.
  static std::atomic<unsigned> counter{0};
  std::string temp;
  int fd = -1;
  for (int attempt = 0; attempt < 100 && fd < 0; ++attempt) {
    temp = (dir / ("." + file.filename().string() + "." + std::to_string(::getpid()) + "." +
                   std::to_string(counter++) + ".tmp"))
               .string();
    fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd < 0 && errno != EEXIST) break;
  }
  if (fd < 0) throw EFCreateError(createMessage(file, systemText(errno)));
  auto fail = [&](int err) {
    ::close(fd);
    ::unlink(temp.c_str());
    throw EFCreateError(createMessage(file, systemText(err)));
  };
  size_t done = 0;
  while (done < bytes.size()) {
    const ssize_t put = ::write(fd, bytes.data() + done, bytes.size() - done);
    if (put < 0) {
      if (errno == EINTR) continue;
      fail(errno);
    }
    done += static_cast<size_t>(put);
  }
  if (::fsync(fd) != 0) fail(errno);
  if (::close(fd) != 0) {
    const int err = errno;
    ::unlink(temp.c_str());
    throw EFCreateError(createMessage(file, systemText(err)));
  }
  if (::rename(temp.c_str(), file.c_str()) != 0) {
    const int err = errno;
    ::unlink(temp.c_str());
    throw EFCreateError(createMessage(file, systemText(err)));
  }
}

}  // namespace tessaro
