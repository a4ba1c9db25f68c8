/*
 * Builds the collider path and the fill mesh from one array of outline entries, so both follow the
 * same surface. BuildOutline sizes and fills all three buffers; UpdateMeshSurface then overwrites
 * surface vertices without touching the triangles.
 */
#include "course/segment_outline.h"

#include <algorithm>

namespace course {

using engine::Vec2;
using engine::Vec3;

void BuildOutline(const std::vector<Vec3>& v, int L, int H, std::vector<Vec2>& points,
                  std::vector<Vec3>& meshVertices, std::vector<int>& triangles) {
    const int n = VertexCount(L, H), surfaceEnd = L + 2 * H;  // the surface runs over entries 0 .. surfaceEnd
    points.resize(n);
    for (int i = 0; i < n; ++i) points[i] = {v[i].x, v[i].y};
    const float bottom = v[n - 1].y;  // the bottom-left corner
    meshVertices.resize(n + surfaceEnd + 1);
    std::copy(v.begin(), v.begin() + n, meshVertices.begin());
    for (int i = 0; i <= surfaceEnd; ++i) meshVertices[n + i] = {v[i].x, bottom, v[i].z};
    // With L = 2 and H = 1, n is 7 and surfaceEnd 4: four columns, 24 indices, the first column
    // being 0, 1, 8 and 0, 8, 7.
    triangles.resize(6 * surfaceEnd);
    for (int i = 0; i < surfaceEnd; ++i) {
        const int top = i, below = n + i;
        int* t = &triangles[6 * i];
        t[0] = top, t[1] = top + 1, t[2] = below + 1;
        t[3] = top, t[4] = below + 1, t[5] = below;
    }
}

void UpdateMeshSurface(const std::vector<Vec3>& v, int from, int to, std::vector<Vec3>& meshVertices) {
    for (int i = from; i <= to && i < static_cast<int>(meshVertices.size()); ++i) meshVertices[i] = v[i];
}

}  // namespace course
