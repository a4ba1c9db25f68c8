#pragma once
#include <vector>

#include "engine/math/math.h"

namespace course {

// The shape of a segment's closed outline, shared by the generators and the bridging mesh.
// A segment of L surface points and a hole of H points a side has this many outline entries.
inline int VertexCount(int L, int H) { return L + 2 * H + 3; }
// The collider outline (every entry in order) and the mesh that fills it: a column under each
// surface edge down to the depth of the bottom corners, as two triangles, the first of which
// starts with the surface edge from left to right. Columns keep each triangle's bounding box
// small, which is what a software rasteriser pays for. The mesh's vertices are the outline's
// entries followed by a point at the bottom under each surface point.
void BuildOutline(const std::vector<engine::Vec3>& v, int L, int H, std::vector<engine::Vec2>& points,
                  std::vector<engine::Vec3>& meshVertices, std::vector<int>& triangles);
// Copies the outline entries [from, to] into the mesh's vertices (their bottom points keep their x).
void UpdateMeshSurface(const std::vector<engine::Vec3>& v, int from, int to, std::vector<engine::Vec3>& meshVertices);

}  // namespace course
