// Every file the 3D code reads or writes is opened here, so that file access can be
// redirected through the two hooks; and TDataFile, the base of loadable file formats.
#pragma once

#include <memory>
#include <string>

#include "render3d/persistence/classes.h"

namespace gl3d {

// File modes. The sharing modes have no meaning for Linux files and only select reading.
constexpr int fmCreate = 0xFFFF;
constexpr int fmOpenRead = 0x0000;
constexpr int fmShareDenyWrite = 0x0020;
constexpr int fmShareDenyNone = 0x0040;

// With fmCreate, or when the file exists, the file opened in that mode; otherwise
// Exception "File not found: "<name>"". The caller owns the stream.
std::unique_ptr<TStream> CreateFileStream(const std::string& fileName,
                                          int mode = fmOpenRead | fmShareDenyNone);
bool FileStreamExists(const std::string& fileName);

using TCreateFileStreamHook = std::unique_ptr<TStream> (*)(const std::string& fileName, int mode);
using TFileStreamExistsHook = bool (*)(const std::string& fileName);
extern TCreateFileStreamHook vAFIOCreateFileStream;
extern TFileStreamExistsHook vAFIOFileStreamExists;
bool FileIOHooksAssigned();

enum TDataFileCapability : unsigned { dfcRead = 1, dfcWrite = 2 };

// A file format loaded and saved by file name or stream.
class TDataFile : public TPersistent {
 public:
  explicit TDataFile(TPersistent* owner) : owner_(owner) {}
  const char* ClassName() const override { return "TDataFile"; }
  TPersistent* GetOwner() const override { return owner_; }
  const std::string& ResourceName() const { return resourceName_; }
  // For loads from a stream: the name the data is known by.
  void SetResourceName(const std::string& name) { resourceName_ = name; }

  virtual unsigned AccessCapabilities() const { return dfcRead; }
  // A new, empty instance of this object's own class.
  virtual std::unique_ptr<TDataFile> CreateLike(TPersistent* owner) const = 0;
  virtual void LoadFromFile(const std::string& fileName);
  virtual void SaveToFile(const std::string& fileName);
  virtual void LoadFromStream(TStream& stream) = 0;
  virtual void SaveToStream(TStream& stream) { (void)stream; }

 private:
  TPersistent* owner_;
  std::string resourceName_;  // file name without its path, of the last load or save
};

}  // namespace gl3d
