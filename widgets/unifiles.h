#pragma once
// Whole-file reads and writes for the lists and settings of the widget layer. Writes go to
// a temporary file beside the target that is then renamed over it, so a failed write (full
// disk, lost permission) never leaves a half-written game or settings file behind; where the
// file must be rewritten in place, a cut-short write leaves one the readers refuse.
//
// The widget layer knows no interface language: its errors carry the file and the system's
// error number, and the application words the message in the player's language. Their
// what() is only the file name and the system's text.

#include <cstddef>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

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
// - The write is atomic (a temporary file, synced, then renamed over the target), except for
//   a file with several hard links, in a folder that takes no new file, or whose owner a new
//   file could not keep: renaming would cut the links, is impossible, or would change the
//   owner, so the file is rewritten in place. The new content then goes first to the
//   temporary file where the folder takes one, and the file's first byte is a NUL from the
//   start of the rewrite to its end: a rewrite cut short (a crash, a kill, a power cut)
//   leaves a file every reader of the game refuses, never a mix of the old and the new, and
//   a failed write puts the old content back; should that fail too, the file is left one the
//   readers refuse and the new content stays beside it (KeptCopies). A file over 64 MiB is
//   not rewritten in place.
// - A name too long for the temporary file's decoration gets a shorter temporary name, which
//   carries a digest of the whole name: it is that file's alone, whatever names share its
//   beginning.
// - Once saved, the file loses the temporary files that earlier saves of it, cut short, left
//   beside it: those whose process is gone. Another name's temporary files, and those of a
//   process that still runs, this one included, stay; so do those that earlier versions named
//   by cutting a long name alone, which could be another long name's as well.
// Raises EFReadOnlyError when the target is read-only, and EFCreateError when it is not a
// regular file or cannot be written (EFBIG for a file too large to rewrite in place); the
// existing file is then untouched, but for the in-place case above.
void WriteFileAtomically(const std::filesystem::path& file, std::string_view bytes);

// The temporary files that saves of this file cut short left beside its final target (see
// WriteFileAtomically), newest first, as absolute paths: a rewrite in place cut short leaves
// the new content there, whole. Only names of the exact form the file's saves give, regular
// files, and not those another running process may still be writing. Empty when there is
// none or the folder cannot be read. Whether one is whole is the reader's to check.
std::vector<std::filesystem::path> KeptCopies(const std::filesystem::path& file);

// True when the file has other names (hard links) and is as a rewrite in place cut short
// leaves it (its first byte a NUL): the save may have gone through another of its names, and
// left its new content beside that one, where KeptCopies(file) does not look.
bool MayKeepCopyBesideAnotherName(const std::filesystem::path& file);

// Tests only: when set, called at each step of an in-place rewrite (1: the new content is on
// the disk beside the file; 2: the file's first byte is a NUL; 3: the rest is written; 4: the
// length too), so that a test can stop the process there as a crash would.
using TInPlaceStepHook = void (*)(int step);
void SetInPlaceStepHook(TInPlaceStepHook hook);

}  // namespace tessaro
