#pragma once
// The engine's requests run one at a time on a worker thread whose stack holds the deepest
// readings (16 MB, more than a thread gets by default). The game's AI worker is such a thread;
// tools, benchmarks and tests that call the engine use this one.

#include <functional>

namespace moteur {

inline constexpr unsigned taillepiletravail = 16u << 20;

// Runs `f` on a new thread with that stack and waits for it to end. Throws std::runtime_error
// when no thread can be made.
void lancesurfiltravail(const std::function<void()>& f);

}  // namespace moteur
