#pragma once
// Whole-file reads and writes for the lists and settings of the widget layer. Writes go to
// a temporary file beside the target that is then renamed over it, so a failed write (full
// disk, lost permission) never leaves a half-written game or settings file behind.
//
// The widget layer knows no interface language: its errors carry the file and the system's
// error number, and the application words the message in the player's language. Their
// what() is only the file name and the system's text.

#include <cstddef>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <string_view>

namespace tessaro {

// A file that could not be read or written: which file (as an absolute path) and why (an
// errno value; 0 when the reason is the exception's class itself).
class EFileError : public std::runtime_error {
 public:
  EFileError(const std::filesystem::path& file, int code);
  const std::filesystem::path& File() const { return file_; }
  int Code() const { return code_; }

 private:
  std::filesystem::path file_;
  int code_;
};

class EFOpenError : public EFileError {
 public:
  using EFileError::EFileError;
};
class EFCreateError : public EFileError {
 public:
  using EFileError::EFileError;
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
// The file to replace is read-only: it is left as it was.
class EFReadOnlyError : public EFCreateError {
 public:
  using EFCreateError::EFCreateError;
};

// Every byte of the file. Raises EFOpenError when it cannot be opened or read;
// EFNotRegularError when it is not a regular file (a directory, a named pipe, a device),
// found before anything is read and without waiting for a pipe's writer; EFTooLargeError
// when it is larger than maxBytes.
std::string ReadFileBytes(const std::filesystem::path& file, size_t maxBytes = size_t(64) << 20);

// Replaces the file's content with exactly these bytes.
// - A symbolic link (or a chain of them) is written through: its final target gets the bytes
//   and the link stays a link; a dangling link creates its target.
// - The file keeps its mode bits and, where the system allows, its owner.
// - The write is atomic (a temporary file renamed over the target), except for a file with
//   several hard links, or in a folder that takes no new file: renaming would cut the links
//   or is impossible, so the file is rewritten in place, after the space for it has been
//   reserved where the file system can, and its old content is put back if a write fails.
// Raises EFReadOnlyError when the target is read-only, and EFCreateError when it is not a
// regular file or cannot be written; the existing file is then untouched.
void WriteFileAtomically(const std::filesystem::path& file, std::string_view bytes);

}  // namespace tessaro
