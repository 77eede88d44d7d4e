// Axis-aligned bounding boxes: the scene objects compute the box of a subtree with these.
#pragma once

#include "render3d/maths/vectorgeometry.h"

namespace gl3d {

struct TAxisAlignedBox {
  TAffineVector min, max;
};
void AABBUnion(TAxisAlignedBox& box, const TAxisAlignedBox& other);
void AABBFromHalfExtents(TAxisAlignedBox& box, const TAffineVector& v);
void AABBTransform(TAxisAlignedBox& box, const TMatrix4& m);
void AABBScale(TAxisAlignedBox& box, const TAffineVector& factors);
void AABBIncludePoint(TAxisAlignedBox& box, const TAffineVector& p);

}  // namespace gl3d
