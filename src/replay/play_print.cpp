/*
 * Folds the player body's position into a running 64-bit hash after each fixed step spent in play,
 * and mixes the shots in only when a value is asked for. The subscription lasts from constructor
 * to destructor, so the print covers just the steps that run while the object exists.
 */
#include "replay/play_print.h"

#include <bit>

#include "engine/physics/physics.h"
#include "engine/system/engine.h"
#include "game/game_manager.h"
#include "game/player_controller.h"

namespace replay {

namespace {

constexpr std::uint64_t kFnvOffset = 14695981039346656037ull;
constexpr std::uint64_t kFnvPrime = 1099511628211ull;

// FNV-1a over the value's eight bytes, lowest first by shifting, so the machine's byte order does
// not matter.
void Mix(std::uint64_t& hash, std::uint64_t value) {
    for (int i = 0; i < 8; ++i) {
        hash ^= (value >> (8 * i)) & 0xFF;
        hash *= kFnvPrime;
    }
}

// Packs bit patterns, not numbers: 0.0 and -0.0 compare equal as floats but hash differently here.
std::uint64_t Bits(float a, float b) {
    return static_cast<std::uint64_t>(std::bit_cast<std::uint32_t>(a)) << 32 | std::bit_cast<std::uint32_t>(b);
}

}  // namespace

PlayPrint::PlayPrint() : hash_(kFnvOffset) {
    // After the physics' own step: the engine subscribed it first.
    engine::Engine::Get().FixedStep.Subscribe(this, [this](float) { AfterStep(); });
}

PlayPrint::~PlayPrint() {
    if (engine::Runtime::Exists()) engine::Engine::Get().FixedStep.Unsubscribe(this);
}

void PlayPrint::AfterStep() {
    const game::GameManager* gm = game::GameManager::Instance();
    if (!gm || gm->GetGameState() != game::GameState::Playing || !gm->playerController || !gm->playerController->myRB) return;
    const b2Body* body = gm->playerController->myRB->Body();
    if (!body) return;
    Mix(hash_, Bits(body->GetPosition().x, body->GetPosition().y));
}

// Works on a copy of the running hash, so it can be asked repeatedly while play goes on.
std::uint64_t PlayPrint::Value(const std::vector<game::Shot>& shots) const {
    std::uint64_t hash = hash_;
    for (const game::Shot& shot : shots) {
        Mix(hash, shot.releaseStep);
        Mix(hash, Bits(shot.direction.x, shot.direction.y));
        Mix(hash, std::bit_cast<std::uint32_t>(shot.force));
    }
    return hash;
}

}  // namespace replay
