#include "environment/course_coins.h"

#include <algorithm>
#include <vector>

#include "course/ground_manager.h"
#include "game/round.h"
#include "course/plane_gen.h"
#include "engine/render/sprite_renderer.h"
#include "engine/system/engine.h"
#include "environment/coin_collider.h"
#include "environment/coin_controller.h"
#include "progression/coin_manager.h"
#include "sound/sound_manager.h"

namespace environment {

using engine::GameObject;
using engine::Vec3;

void CourseCoins::OnEnable() {
    course::PlaneGen::HandedOver.Subscribe(this, [this] { MaybePlaceCoin(); });
}

void CourseCoins::OnDisable() { course::PlaneGen::HandedOver.Unsubscribe(this); }

// The first hole is built by the generators' start-ups, which come before this one.
void CourseCoins::Start() { MaybePlaceCoin(); }

void CourseCoins::MaybePlaceCoin() {
    // Drawn for every hole, coin or not, so that one hole's draw does not depend on another's.
    float roll = placement.RandFloat(0, 1);
    int slot = placement.RandInt(0, 1 << 16);
    float lift = placement.RandFloat(minLift, maxLift);
    // The coin of the hole before last is out of sight by now.
    int older = 1 - newest_;
    if (live_[older].object && !live_[older].taken) engine::Engine::Get().Destroy(live_[older].object);
    live_[older] = {};
    newest_ = older;
    if (roll >= chance) return;
    auto* grounds = engine::Engine::Get().FindObjectOfType<course::GroundManager>();
    GameObject* holder = grounds ? (grounds->currentGround == 1 ? grounds->groundHolder1 : grounds->groundHolder2) : nullptr;
    auto* gen = holder ? holder->GetComponent<course::PlaneGen>() : nullptr;
    if (!gen || gen->startHolePoint < 4) return;
    // Over the fairway: past the tee, short of the hole's rim.
    int first = 2, last = gen->startHolePoint - 2;
    int i = first + slot % (last - first + 1);
    Vec3 a = gen->WorldPoint(i), b = gen->WorldPoint(i + 1);
    Vec3 at{(a.x + b.x) * 0.5f, std::max(a.y, b.y) + lift, 5};
    // Placed in the frame it is made, before its start-up, where its bobbing takes its height.
    PlaceCoin()->transform.SetPosition(at);
}

GameObject* CourseCoins::PlaceCoin() {
    TrimParked();
    GameObject* coin = engine::Engine::Get().CreateObject("Coin");
    auto* picture = coin->AddComponent<engine::SpriteRenderer>();
    picture->sprite = coinPicture;
    picture->sortingOrder = sortingOrder;
    auto* collider = coin->AddComponent<CoinCollider>();
    collider->radius = coinRadius;
    // One coin a hole: one still waiting here is replaced.
    if (GameObject* waiting = CurrentCoin(); waiting && !live_[newest_].taken) engine::Engine::Get().Destroy(waiting);
    live_[newest_] = {coin, coin->AddComponent<CoinController>(), collider, false};
    return coin;
}

void CourseCoins::Update() {
    if (!ball) ball = engine::Engine::Get().FindWithTag("Player");
    if (!ball) return;
    engine::Vec2 at = ball->transform.Position().xy();
    for (Live& coin : live_) {
        if (!coin.object || coin.taken) continue;
        if (coin.collider->Touches(at, ballRadius)) Take(coin);
    }
}

void CourseCoins::Take(Live& coin) {
    coin.taken = true;
    ++taken_;
    coin.collider->SetEnabled(false);
    coin.controller->GoUp();
    // A watched game's coins were paid when it was played.
    if (auto* wallet = progression::CoinManager::Instance(); wallet && !game::Round::watching) wallet->AddCoins(value);
    if (auto* sounds = sound::SoundManager::Instance()) sounds->PlaySound(sounds->coin);
}

// Collected coins wait under the wallet, hidden; only the last few are kept.
void CourseCoins::TrimParked() {
    auto* wallet = progression::CoinManager::Instance();
    if (!wallet) return;
    std::vector<GameObject*> parked;
    for (engine::Transform* child : wallet->transform().Children())
        if (child->gameObject()->GetComponent<CoinController>() && !child->gameObject()->Destroyed())
            parked.push_back(child->gameObject());
    for (size_t i = 0; i + kParkedKept < parked.size(); ++i) engine::Engine::Get().Destroy(parked[i]);
}

}  // namespace environment
