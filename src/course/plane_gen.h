#pragma once
#include <memory>
#include <vector>

#include "course/segment_outline.h"
#include "engine/core/event.h"
#include "engine/math/math.h"
#include "engine/render/mesh_renderer.h"
#include "engine/core/object.h"
#include "engine/physics/physics.h"

namespace game {
class GameManager;
class PlayerController;
}

namespace course {

class GroundManager;
class PlaneGen3;

// One terrain segment generator. Two of them take turns: the current one holds the hole being
// played; when it is won, the other is moved onto the completed hole and builds the next segment.
//
// A segment is one closed outline: the tee (entries 0 and 1), surface points, the hole from the
// left rim (startHolePoint) through the bottom (middlePoint) to the right rim (endHolePoint),
// the right end (endPoint) and two corners `len` below.
class PlaneGen : public engine::Component {
public:
    static constexpr engine::DelayedCall kGenerateG3{"GenerateG3"};
    // A hole was sunk with this many shots, at this cup (the bottom of the hole, in the world):
    // raised the moment the ball drops across the hole line, while the cup is still in sight.
    static inline engine::Event<int, engine::Vec3> HoleSunk;
    // The sunk hole's celebration is over: the next hole is laid out, the ball is on its tee
    // and the camera glides on.
    static inline engine::Event<> HandedOver;
    // After the sink the cup and flag stay this long, then the ball hops out onto the next tee
    // (which lies over the cup) in kHopSeconds before the next hole is built over it.
    static constexpr float kCelebrationSeconds = 0.55f;
    static constexpr float kHopSeconds = 0.4f;
    static constexpr float kHopHeight = 2.0f;  // how far above the straight way the hop rises
    // The ball left the view sideways; it goes back on the tee after this many seconds.
    static inline engine::Event<float> BallOut;
    static constexpr float kOutSeconds = 0.7f;
    // How far below the segment's lowest surface point the ball counts as fallen through.
    static constexpr float kFallThroughMargin = 2.0f;

    float ratio = 0;  // parabola coefficient of the bowl
    engine::Vec3 playerStartPos{};  // the tee: where the ball is put back
    bool isCheck = false;  // this hole has been won
    int middlePoint = 0;
    engine::GameObject* player = nullptr;
    engine::PolygonCollider2D* pCollider = nullptr;
    engine::MeshRenderer* meshRenderer = nullptr;
    // Shared with the bridging mesh, which draws a snapshot of this very array.
    std::shared_ptr<std::vector<engine::Vec3>> vertices;
    int startHolePoint = 0, endHolePoint = 0, endPoint = 0;
    GroundManager* gManager = nullptr;  // the ground tracker
    engine::GameObject* otherGround = nullptr;  // "ground2" of PlaneGen1, "ground1" of PlaneGen2
    PlaneGen* other = nullptr;                  // "g2" of PlaneGen1, "g1" of PlaneGen2
    PlaneGen3* g3 = nullptr;  // the bridging mesh
    engine::Vec3 a{};  // local origin of this generator's playable segments
    engine::Vec3 w{}, e{};  // the two ends of the hole line across the bowl, in the world
    engine::RaycastHit2D hit;  // the hole line's last hit on the ball
    engine::PhysicsMaterial2D* colliderMaterial = nullptr;  // the ground's grip, from the scene
    const engine::Material* material = nullptr;             // the ground's look, from the scene
    // The game this ground is laid out for: its course, its round and the flag of its hole.
    game::GameManager* gameController = nullptr;

    virtual int Number() const = 0;  // 1 or 2, as GroundManager names them
    std::vector<engine::Vec3>& Vertices() { return *vertices; }

    // Builds the start segment from the two ends of the tee. Generator 2's is the first hole
    // played: its wind is drawn, its hole walled and its check point placed. Generator 1's lies
    // behind it with an open hole that is never played.
    void GenerateFirst(engine::Vec3 vertices0, engine::Vec3 vertices1);
    // A game's first hole starts gently: no ground over the tee or just past it rises above it,
    // and beyond it the ground climbs at most kGentleRise a grid step.
    static constexpr float kGentleRise = 1.0f;
    void GentleStart(engine::Vec3 teeLeft, engine::Vec3 teeRight);
    // Builds the next playable segment (its wind was drawn by the round when the hole before it
    // was sunk); `other` is the generator whose hole was just completed.
    void Generate(engine::Vec3 vertices0, engine::Vec3 vertices1);
    // Puts the ball in the middle of the tee, at the height of its left end.
    void GetPlayerPosition(engine::Vec3 start, engine::Vec3 end);
    // Flattens the completed hole in the drawing (the collider keeps it).
    void ChangeVertex();
    // Moves the other generator onto this generator's completed hole and builds it there.
    void PlaceNextSegment();
    void GenerateG3();
    void PlaceHoleCheckPoint();
    // The lowest point of this segment's surface (the bottom corners left out), in the world.
    float LowestSurfaceY() const;

    // Helpers of the layout, public for the tests (the outline's own are in segment_outline.h).
    float GridStep() const;
    engine::Vec3 WorldPoint(int index) const;
    // The rules' pick-up: a ball at rest after that many strokes on this hole goes into the cup.
    void PickUpWhenDue(game::PlayerController* pc);
    // A sink is being celebrated: the ball is in the cup or on its hop to the next tee.
    bool Sinking() const { return sinking_; }
    // Where the ball will stand on the next tee, which begins on this segment's hole's left rim.
    engine::Vec3 NextTee() const;
    // The world moved back by `offset`: the segment's place along x, its points' heights (kept
    // small, for the physics' precision), its mesh and collider, the tee and the hole line.
    void Shifted(engine::Vec3 offset);

protected:
    void Awake() override { RegisterInvokable(kGenerateG3, [this] { GenerateG3(); }); }
    void OnEnable() override;
    void OnDisable() override;
    void Start() override;
    void Update() override;
    virtual void RaiseResetPositionPlayer() = 0;
    virtual float PlacementShift() const = 0;  // +0.5 from PlaneGen1, -0.5 from PlaneGen2, times W

    // The shared build steps.
    void EnsureCapacity(int L, int H);
    // A start segment's tee, surface and hole entries, with the hole drawn from [firstHole, lastHole).
    void LayOutFirstSurface(engine::Vec3 vertices0, engine::Vec3 vertices1, int firstHole, int lastHole);
    engine::Vec3 SurfacePoint(engine::Vec3 origin, int i, int L, int H, float S, bool afterHole) const;
    // The bowl of the hole between its rims. A walled hole drops straight from the left rim for
    // half its depth and meets the bowl one step in; an open one is bowl from rim to rim.
    void HoleProfile(int H, float hw, float hh, bool walled);
    void Corners(engine::Vec3 origin, int L, int H);
    void BuildColliderAndTriangles(int L, int H);
    // The corners, the outline, the mesh and the collider of the entries laid out so far.
    void BuildShape(engine::Vec3 origin, int L, int H, bool recalculateBounds);
    void ApplyMesh(bool recalculateBounds);
    void ApplyMaterial();

    std::vector<engine::Vec2> colliderPoints_;
    std::vector<engine::Vec3> meshVertices_;
    std::vector<int> triangles_;

private:
    void PutBallBackOnTee(game::PlayerController* pc);
    // The sink: the reaction at once, then the celebration, the hop and the hand-over.
    void WinSequence();
    engine::Coroutine CRSink();
    void HoldInCup();
    void HandOver();
    bool sinking_ = false;
    game::PlayerController* ball_ = nullptr;  // the ball's controller, found once at start
    double outSince_ = -1;  // when the ball left the view sideways; -1 while it is in view
};

class PlaneGen1 : public PlaneGen {
public:
    static inline engine::Event<> ResetPositionPlayer;
    int Number() const override { return 1; }

protected:
    void Start() override;
    void RaiseResetPositionPlayer() override { ResetPositionPlayer.Raise(); }
    float PlacementShift() const override { return 0.5f; }
};

class PlaneGen2 : public PlaneGen {
public:
    static inline engine::Event<> ResetPositionPlayer;
    engine::Vec3 b{};  // right end of the first tee
    int Number() const override { return 2; }

protected:
    void Start() override;
    void RaiseResetPositionPlayer() override { ResetPositionPlayer.Raise(); }
    float PlacementShift() const override { return -0.5f; }
};

}  // namespace course
