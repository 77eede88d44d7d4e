/*
 * Expands triangle strips into separate triangles and appends them to destination, either straight
 * from a vector list or by looking each corner up through an index list into source.
 */
#include "render3d/assets/meshutils.h"

#include "render3d/persistence/classes.h"

namespace gl3d {

namespace {

// Corner k of triangle a of a strip, in the order that keeps the strip's winding.
int StripCorner(int a, int k) { return a % 2 == 0 ? a + k : a + 2 - k; }

}  // namespace

void StripToTriangleList(const TAffineVectorList& strip, TAffineVectorList& destination) {
  const int count = strip.Count();
  if (count < 3) return;
  // A strip of count items gives count - 2 triangles, so 3 * count - 6 vectors; for example, 5
  // items reserve room for 9 more.
  destination.EnsureCapacity(destination.Count() + 3 * count - 6);
  for (int a = 0; a <= count - 3; ++a)
    destination.AddThree(strip.GetItem(StripCorner(a, 0)), strip.GetItem(StripCorner(a, 1)),
                         strip.GetItem(StripCorner(a, 2)));
}

void IndexedStripToTriangleList(const TAffineVectorList& source, const TIntegerList& indices,
                                TAffineVectorList& destination) {
  const int count = indices.Count();
  if (count < 3) return;
  auto item = [&](int corner) {
    const int index = indices.GetItem(corner);
    // An index outside source throws, and any triangles appended before that corner stay in
    // destination.
    if (index < 0 || index >= source.Count())
      throw EListError("Strip index " + std::to_string(index) + " outside a list of " +
                       std::to_string(source.Count()));
    return source.GetItem(index);
  };
  destination.EnsureCapacity(destination.Count() + 3 * count - 6);
  for (int a = 0; a <= count - 3; ++a)
    destination.AddThree(item(StripCorner(a, 0)), item(StripCorner(a, 1)), item(StripCorner(a, 2)));
}

}  // namespace gl3d
