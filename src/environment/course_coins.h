#pragma once
#include <array>

#include "engine/core/object.h"
#include "engine/math/math.h"
#include "engine/math/random.h"

namespace engine {
struct Sprite;
}

namespace environment {

class CoinCollider;
class CoinController;

// The coins lying on the course. Some holes carry one, floating above the fairway between the
// tee and the hole; the ball takes it on touch: its collider goes off, it flies up, the wallet
// is credited and the coin sound plays. Where coins lie comes from a random stream of their
// own, so a seed gives the same course with or without them.
class CourseCoins : public engine::Component {
public:
    const engine::Sprite* coinPicture = nullptr;
    float coinRadius = 0.45f;
    float chance = 0.4f;                    // of a hole carrying a coin
    float minLift = 0.9f, maxLift = 3.0f;   // the coin's height above the surface
    int value = 1;                          // coins credited for one taken
    engine::GameObject* ball = nullptr;     // what takes the coins; none: the object tagged "Player"
    float ballRadius = 0.3f;
    int sortingOrder = 3;
    static constexpr int kParkedKept = 4;   // collected coins kept under the wallet

    // Seeded from the game's seed and the number of courses laid so far, so that each game of a
    // run has its own coins and a run is the same for the same seed.
    engine::RandomStream placement{engine::Random::LastSeed() ^ 0xc0125eedULL ^ (++coursesLaid_ * 0x9e3779b97f4a7c15ULL)};

    // The coin waiting on the hole being played, or null.
    engine::GameObject* CurrentCoin() const { return live_[newest_].object; }
    int CoinsTaken() const { return taken_; }
    // Lays a coin on the hole being played, whatever the chance (a test, a scene that wants one).
    engine::GameObject* PlaceCoin();

protected:
    void OnEnable() override;
    void OnDisable() override;
    void Start() override;
    void Update() override;

private:
    struct Live {
        engine::GameObject* object = nullptr;
        CoinController* controller = nullptr;
        CoinCollider* collider = nullptr;  // kept: the ball is tested against it every frame
        bool taken = false;
    };
    void MaybePlaceCoin();
    void Take(Live& coin);
    void TrimParked();
    // The coin of the hole just left stays in sight during the glide; the one before is removed.
    std::array<Live, 2> live_{};
    int newest_ = 0;
    int taken_ = 0;
    static inline uint64_t coursesLaid_ = 0;
};

}  // namespace environment
