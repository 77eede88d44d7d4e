#pragma once
// The two avatars: the player's (a person) and the computer's (a robot). Each is built from
// simple solids, each solid fixed to one bone of a small skeleton; every frame poses the
// skeleton and moves the solids with their bones. Frame 0 stands; frames 1..n run one
// stride that loops from n back to 1; any frame after n stands again. The figure stands on
// z = 0, head towards +Z, facing -Y. The texture atlas is painted to match the model's
// texture coordinates.

#include <QImage>

#include <string>

#include "tools/genassets/md3.h"
#include "tools/genassets/params.h"

namespace genassets {

struct Avatar {
  Model model;
  QImage atlas;
  std::string animations;  // the "AAF" animation list, CR LF lines
};

Avatar BuildHumanAvatar(const Params& p);
Avatar BuildRobotAvatar(const Params& p);

}  // namespace genassets
