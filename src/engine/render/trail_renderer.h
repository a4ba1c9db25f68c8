#pragma once
#include <array>

#include "engine/render/render.h"

namespace engine {

// A fading ribbon behind a moving object, laid along where the object is drawn (between its
// body's physics steps), so that it stays on the drawn ball. Points older than `time` seconds
// disappear, so a time of 0 empties the trail at once.
class TrailRenderer : public Renderer2D {
public:
    float time = 0.5f;
    float startWidth = 0.3f;
    float endWidth = 0.0f;
    Color startColor{1, 1, 1, 0.8f};
    Color endColor{1, 1, 1, 0};
    float minVertexDistance = 0.1f;

    void Clear() { count_ = 0; }
    int PointCount() const { return count_; }
    void Draw(DrawContext& ctx) override;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    struct Point {
        Vec3 position;
        double time;
    };
    void Record(Vec3 drawnPosition);  // the object's position as drawn this frame
    static constexpr int kCapacity = 256;
    std::array<Point, kCapacity> points_{};
    int head_ = 0;  // index of the oldest point
    int count_ = 0;
};

}  // namespace engine
