#pragma once
// Whole-file reads and writes for the lists and settings of the widget layer. Writes go to
// a temporary file beside the target that is then renamed over it, so a failed write (full
// disk, lost permission) never leaves a half-written game or settings file behind.

#include <cstddef>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <string_view>

namespace tessaro {

class EFOpenError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};
class EFCreateError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};
// Two ways a file that opens can still not be read, told apart so that the game can say
// why in the interface language.
class EFNotRegularError : public EFOpenError {
 public:
  using EFOpenError::EFOpenError;
};
class EFTooLargeError : public EFOpenError {
 public:
  using EFOpenError::EFOpenError;
};

// Every byte of the file. Raises EFOpenError ("Impossible d'ouvrir le fichier "%s". %s")
// when it cannot be opened or read; EFNotRegularError when it is not a regular file (a
// directory, a named pipe, a device), found before anything is read and without waiting
// for a pipe's writer; EFTooLargeError when it is larger than maxBytes.
std::string ReadFileBytes(const std::filesystem::path& file, size_t maxBytes = size_t(64) << 20);

// Replaces the file with exactly these bytes. Raises EFCreateError ("Impossible de créer le
// fichier "%s". %s") when the temporary file cannot be created, written, flushed or renamed;
// the existing file is then untouched.
void WriteFileAtomically(const std::filesystem::path& file, std::string_view bytes);

}  // namespace tessaro
