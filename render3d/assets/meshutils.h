// Triangle-strip conversions shared by the mesh objects and their face groups.
#pragma once

#include "render3d/maths/vectorlists.h"

namespace gl3d {

// Appends the triangles of a strip to destination, keeping the strip's winding: for
// a = 0 .. count - 3, (a, a+1, a+2) when a is even and (a+2, a+1, a) when it is odd.
void StripToTriangleList(const TAffineVectorList& strip, TAffineVectorList& destination);
// The same through an index list: the strip's items are source[indices[a]]. EListError for
// an index outside source.
void IndexedStripToTriangleList(const TAffineVectorList& source, const TIntegerList& indices,
                                TAffineVectorList& destination);

}  // namespace gl3d
