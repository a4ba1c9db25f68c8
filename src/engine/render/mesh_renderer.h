#pragma once
#include <map>
#include <string>
#include <vector>

#include "engine/render/render.h"

namespace engine {

// A renderer material with named colour properties ("_Color" is the main tint).
struct Material {
    std::string name;
    std::map<std::string, Color, std::less<>> colors{{"_Color", Color{}}};
    Color GetColor(std::string_view property = "_Color") const {
        auto it = colors.find(property);
        return it == colors.end() ? Color{} : it->second;
    }
    // Writing a property the material has already allocates nothing.
    void SetColor(std::string_view property, Color c) {
        auto it = colors.find(property);
        if (it != colors.end())
            it->second = c;
        else
            colors.emplace(std::string(property), c);
    }
};

struct Bounds {
    Vec3 min{}, max{};
};

// A vertex list and a triangle list, drawn exactly as given.
class Mesh {
public:
    void SetVertices(const std::vector<Vec3>& v) { vertices_ = v; }
    void SetTriangles(const std::vector<int>& t) { triangles_ = t; }
    const std::vector<Vec3>& Vertices() const { return vertices_; }
    const std::vector<int>& Triangles() const { return triangles_; }
    void RecalculateBounds();
    // Every vertex and the bounds moved by `delta` (the world shifted under a mesh whose
    // points lie far from its object).
    void Translate(Vec3 delta);
    const Bounds& GetBounds() const { return bounds_; }
    void MarkDynamic() { dynamic_ = true; }

private:
    std::vector<Vec3> vertices_;
    std::vector<int> triangles_;
    Bounds bounds_;
    bool dynamic_ = false;
};

class MeshRenderer : public Renderer2D {
public:
    Mesh mesh;
    const Material* material = nullptr;
    // The triangles are columns under a surface, six indices each: (top, next top, next bottom,
    // top, next bottom, bottom), the bottom flat. An opaque column is then filled as a
    // rectangle of whole rows and the wedge above it, which covers the very pixels of its two
    // triangles without SDL testing every pixel of their bounding boxes.
    bool columns = false;
    void Draw(DrawContext& ctx) override;

private:
    // Fills the column of indices [k, k + 6) and returns true, or returns false when it is not
    // a plain column in reach of the view (then its triangles are drawn as they are).
    bool FillColumn(DrawContext& ctx, const int* t, int vertexCount);
    std::vector<SDL_Vertex> pixels_;
    std::vector<SDL_FRect> rows_;
};

}  // namespace engine
