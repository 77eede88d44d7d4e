#pragma once
// The engine's umbrella header: tools, benchmarks and the application include only this.

#include "engine/board/types.h"
