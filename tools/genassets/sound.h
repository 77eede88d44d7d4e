#pragma once
// The running sound: footfalls on gravel, one running stride long, 16-bit mono PCM in a
// RIFF/WAVE image. Every footfall is added round the loop (its tail wraps to the start), so
// the last sample leads into the first as smoothly as any two neighbours.

#include <string>

#include "tools/genassets/params.h"

namespace genassets {

std::string RunningSound(const Params& p);

}  // namespace genassets
