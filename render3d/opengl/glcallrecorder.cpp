/*
 * Replaces every GL, GLU and extension entry point with a generated stub. Each stub logs the call
 * on the active recorder, then returns that entry point's next queued result, or else forwards to
 * the system table, or else returns a zero value. Constructing a recorder installs its table and
 * makes it active, and the destructor restores the previous table and recorder, so nested
 * recorders must end in reverse order of creation. The Count overloads scan the log by name.
 */
#include "render3d/opengl/glcallrecorder.h"

#include <algorithm>
#include <type_traits>
#include <utility>

namespace gl3d {

namespace {

// Ids and kNames expand the same three lists in the same order, so kNames[id_glEnable] is
// "glEnable"; idCount sizes queued_.
enum TGLCallId {
#define GL3D_ID(name) id_##name,
#define GL3D_ID_EXT(name, type) id_##name,
  GL3D_GL_FUNCTIONS(GL3D_ID) GL3D_GLU_FUNCTIONS(GL3D_ID) GL3D_GL_EXTENSIONS(GL3D_ID_EXT)
#undef GL3D_ID
#undef GL3D_ID_EXT
      idCount
};

const char* const kNames[] = {
#define GL3D_NAME(name) #name,
#define GL3D_NAME_EXT(name, type) #name,
    GL3D_GL_FUNCTIONS(GL3D_NAME) GL3D_GLU_FUNCTIONS(GL3D_NAME) GL3D_GL_EXTENSIONS(GL3D_NAME_EXT)
#undef GL3D_NAME
#undef GL3D_NAME_EXT
};

int IdOf(std::string_view name) {
  for (int i = 0; i < idCount; ++i)
    if (name == kNames[i]) return i;
  return -1;
}

template <typename T>
double AsNumber(T value) {
  if constexpr (std::is_pointer_v<T>) {
    return double(reinterpret_cast<std::uintptr_t>(value));
  } else {
    return double(value);
  }
}

template <typename R>
R FromQueued(std::uintptr_t v) {
  if constexpr (std::is_pointer_v<R>) {
    return reinterpret_cast<R>(v);
  } else {
    return static_cast<R>(v);
  }
}

template <auto Member, int Id, bool AlwaysPass, typename F>
struct TStub;

template <auto Member, int Id, bool AlwaysPass, typename R, typename... A>
struct TStub<Member, Id, AlwaysPass, R (*)(A...)> {
  static R Call(A... args) {
    TGLCallRecorder* rec = TGLCallRecorder::Active();
    // The call is logged before the queue is consulted, so calls answered from queued results are
    // counted too.
    rec->Log(Id, std::vector<double>{AsNumber(args)...});
    if constexpr (!std::is_void_v<R>) {
      std::uintptr_t v;
      if (rec->PopResult(Id, v)) return FromQueued<R>(v);
    }
    if (AlwaysPass || rec->PassThrough()) {
      // This forwards to the system table, not to the previously installed one; an extension slot
      // still null there falls through to the default return.
      auto real = SystemGLFunctions().*Member;
      if (real) return real(args...);
    }
    // R{} is value-initialised: zero for integers and enums, nullptr for pointers.
    if constexpr (!std::is_void_v<R>) return R{};
  }
};

template <auto Member, int Id, bool AlwaysPass>
constexpr auto StubFor() {
  using F = std::remove_reference_t<decltype(std::declval<TGLFunctions&>().*Member)>;
  return &TStub<Member, Id, AlwaysPass, F>::Call;
}

}  // namespace

TGLCallRecorder* TGLCallRecorder::active_ = nullptr;

// previousRecorder_ reads active_ before the body reassigns it; queued_ gets one empty queue per
// id, so PopResult indexes it directly.
TGLCallRecorder::TGLCallRecorder(bool passThrough)
    : previousRecorder_(active_), passThrough_(passThrough), queued_(idCount) {
#define GL3D_RECORD_GL(name) table_.name = StubFor<&TGLFunctions::name, id_##name, false>();
#define GL3D_RECORD_GLU(name) table_.name = StubFor<&TGLFunctions::name, id_##name, true>();
#define GL3D_RECORD_EXT(name, type) table_.name = StubFor<&TGLFunctions::name, id_##name, false>();
  GL3D_GL_FUNCTIONS(GL3D_RECORD_GL)
  GL3D_GLU_FUNCTIONS(GL3D_RECORD_GLU)
  GL3D_GL_EXTENSIONS(GL3D_RECORD_EXT)
#undef GL3D_RECORD_GL
#undef GL3D_RECORD_GLU
#undef GL3D_RECORD_EXT
  active_ = this;
  previousTable_ = SetGLFunctions(&table_);
}

TGLCallRecorder::~TGLCallRecorder() {
  SetGLFunctions(previousTable_);
  active_ = previousRecorder_;
}

void TGLCallRecorder::Log(int id, std::vector<double> args) {
  calls_.push_back({kNames[id], std::move(args)});
}

bool TGLCallRecorder::PopResult(int id, std::uintptr_t& value) {
  auto& queue = queued_[size_t(id)];
  if (queue.empty()) return false;
  value = queue.back();
  queue.pop_back();
  return true;
}

void TGLCallRecorder::QueueResults(std::string_view name,
                                   const std::vector<std::uintptr_t>& values) {
  const int id = IdOf(name);
  if (id < 0) return;
  auto& queue = queued_[size_t(id)];
  // Reversed values go in at the front, behind those already pending: with {a} queued, queuing {x,
  // y} gives [y, x, a], popped from the back as a, x, y.
  queue.insert(queue.begin(), values.rbegin(), values.rend());
}

int TGLCallRecorder::Count(std::string_view name) const {
  return int(std::count_if(calls_.begin(), calls_.end(),
                           [&](const TGLCall& c) { return c.name == name; }));
}

// This is a prefix match with exact double comparison: {GL_BLEND} matches glEnable(GL_BLEND). A
// call logged with fewer arguments than firstArgs never matches, and an empty firstArgs counts
// like Count(name).
int TGLCallRecorder::Count(std::string_view name, const std::vector<double>& firstArgs) const {
  return int(std::count_if(calls_.begin(), calls_.end(), [&](const TGLCall& c) {
    return c.name == name && c.args.size() >= firstArgs.size() &&
           std::equal(firstArgs.begin(), firstArgs.end(), c.args.begin());
  }));
}

}  // namespace gl3d
