// A table of OpenGL entry points that records every call, for tests that count GL traffic
// without a context (or, passing calls through, with one). While it lives it is the table
// in use; GLU calls always reach the real library (the tessellator and the error texts need
// no context).
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "render3d/opengl/glcalls.h"

namespace gl3d {

struct TGLCall {
  std::string name;
  std::vector<double> args;  // numbers as given; pointers as their address
};

class TGLCallRecorder {
 public:
  // passThrough: GL and extension calls also reach the system table (needs a current context).
  explicit TGLCallRecorder(bool passThrough = false);
  ~TGLCallRecorder();
  TGLCallRecorder(const TGLCallRecorder&) = delete;
  TGLCallRecorder& operator=(const TGLCallRecorder&) = delete;

  const std::vector<TGLCall>& Calls() const { return calls_; }
  int Count(std::string_view name) const;
  // Calls of that name whose first arguments equal the given ones.
  int Count(std::string_view name, const std::vector<double>& firstArgs) const;
  void Clear() { calls_.clear(); }
  // The next calls of that name return these values in order (integers, or pointers as
  // addresses), before falling back to the system or to zero.
  void QueueResults(std::string_view name, const std::vector<std::uintptr_t>& values);
  TGLFunctions& Table() { return table_; }

  // Used by the recording entry points.
  static TGLCallRecorder* Active() { return active_; }
  void Log(int id, std::vector<double> args);
  bool PopResult(int id, std::uintptr_t& value);
  bool PassThrough() const { return passThrough_; }

 private:
  static TGLCallRecorder* active_;
  TGLCallRecorder* previousRecorder_;
  TGLFunctions* previousTable_;
  TGLFunctions table_;
  bool passThrough_;
  std::vector<TGLCall> calls_;
  std::vector<std::vector<std::uintptr_t>> queued_;  // by entry point, in reverse order
};

}  // namespace gl3d
