/*
 * In-place helpers for axis-aligned boxes: each takes the box by reference and rewrites its min
 * and max corners, whether growing it by a point or another box, rebuilding it around transformed
 * corners, or scaling it per axis.
 */
#include "render3d/maths/geometrybb.h"

#include <algorithm>
#include <cmath>

namespace gl3d {

void AABBUnion(TAxisAlignedBox& box, const TAxisAlignedBox& other) {
  for (int i = 0; i < 3; ++i) {
    box.min[i] = std::min(box.min[i], other.min[i]);
    box.max[i] = std::max(box.max[i], other.max[i]);
  }
}

void AABBFromHalfExtents(TAxisAlignedBox& box, const TAffineVector& v) {
  for (int i = 0; i < 3; ++i) {
    // Taking the absolute value makes the sign of each half extent irrelevant: (-2, 1, 0) gives
    // min (-2, -1, 0) and max (2, 1, 0).
    box.max[i] = std::fabs(v[i]);
    box.min[i] = -box.max[i];
  }
}

void AABBIncludePoint(TAxisAlignedBox& box, const TAffineVector& p) {
  for (int i = 0; i < 3; ++i) {
    box.min[i] = std::min(box.min[i], p[i]);
    box.max[i] = std::max(box.max[i], p[i]);
  }
}

void AABBTransform(TAxisAlignedBox& box, const TMatrix4& m) {
  // The old box is copied because box is overwritten while corners are still read; bits 0, 1 and 2
  // of k pick max or min on x, y and z.
  const TAxisAlignedBox old = box;
  for (int k = 0; k < 8; ++k) {
    const TAffineVector corner{(k & 1) ? old.max.x : old.min.x, (k & 2) ? old.max.y : old.min.y,
                               (k & 4) ? old.max.z : old.min.z};
    const TAffineVector p = AffinePointTransform(corner, m);
    if (k == 0)
      box.min = box.max = p;
    else
      AABBIncludePoint(box, p);
  }
}

void AABBScale(TAxisAlignedBox& box, const TAffineVector& factors) {
  AffineScaleComponentsInPlace(box.min, factors);
  AffineScaleComponentsInPlace(box.max, factors);
}

}  // namespace gl3d
