#pragma once
// The small pictures of the interface, drawn with vector shapes on a transparent ground: the
// tool-bar glyphs, the language flags, the about box's logos, the application's icon and
// the mouse cursors. All of them are our own drawings.

#include <QImage>

#include <map>
#include <string>

#include "tools/genassets/params.h"

namespace genassets {

// Every bitmap by resource name (as the program asks for it, upper-cased by the lookup).
std::map<std::string, QImage> DrawGlyphs(const Params& p);
QImage DrawIcon(const Params& p);

struct Cursors {
  std::map<std::string, QImage> pictures;
  std::string hotspots;  // "NAME,x,y" lines, CR LF
};
Cursors DrawCursors(const Params& p);

}  // namespace genassets
