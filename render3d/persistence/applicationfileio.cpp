/*
 * Opens files for the 3D code either through two replaceable hooks or, by default, as plain stdio
 * file streams. TDataFile's file-name load and save record the bare file name and hand the opened
 * stream to the subclass's stream methods.
 */
#include "render3d/persistence/applicationfileio.h"

#include <filesystem>

namespace gl3d {

TCreateFileStreamHook vAFIOCreateFileStream = nullptr;
TFileStreamExistsHook vAFIOFileStreamExists = nullptr;

// Both hooks must be set, since with only one set the defaults serve both calls.
bool FileIOHooksAssigned() { return vAFIOCreateFileStream && vAFIOFileStreamExists; }

std::unique_ptr<TStream> CreateFileStream(const std::string& fileName, int mode) {
  if (FileIOHooksAssigned()) return vAFIOCreateFileStream(fileName, mode);
  // Only the exact value fmCreate creates a file; every other mode opens it for reading.
  if (mode == fmCreate) return std::make_unique<TFileStream>(fileName, true);
  if (!FileStreamExists(fileName)) throw Exception("File not found: \"" + fileName + "\"");
  return std::make_unique<TFileStream>(fileName, false);
}

bool FileStreamExists(const std::string& fileName) {
  if (FileIOHooksAssigned()) return vAFIOFileStreamExists(fileName);
  std::error_code ec;
  // The error_code form never throws, and a missing path or a directory gives false.
  return std::filesystem::is_regular_file(fileName, ec);
}

namespace {
std::string WithoutPath(const std::string& fileName) {
  // For example, "/data/models/box.tga" gives "box.tga".
  return std::filesystem::path(fileName).filename().string();
}
}  // namespace

// The name is set before opening, so it changes even when the open throws.
void TDataFile::LoadFromFile(const std::string& fileName) {
  resourceName_ = WithoutPath(fileName);
  auto stream = CreateFileStream(fileName, fmOpenRead | fmShareDenyNone);
  LoadFromStream(*stream);
}

void TDataFile::SaveToFile(const std::string& fileName) {
  resourceName_ = WithoutPath(fileName);
  auto stream = CreateFileStream(fileName, fmCreate);
  SaveToStream(*stream);
}

}  // namespace gl3d
