#pragma once
// The still things of the board: the wood of the board, the two stones (lenses with their
// slate and shell pictures) and the camera lever (a handle with a knob).

#include <QImage>

#include "tools/genassets/md3.h"
#include "tools/genassets/params.h"

namespace genassets {

QImage BoardWood(const Params& p);

struct Prop {
  Model model;
  QImage texture;
};
// `black` picks the slate stone, otherwise the shell stone.
Prop BuildStone(const Params& p, bool black);
Prop BuildLever(const Params& p);

}  // namespace genassets
