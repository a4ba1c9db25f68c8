#include "ui/coin_counter.h"

#include <string>

#include "engine/ui/text.h"
#include "progression/coin_manager.h"
#include "engine/text/local_format.h"

namespace ui {

void CoinCounter::OnEnable() {
    progression::CoinManager::CoinsUpdated.Subscribe(this, [this](int coins) { Show(coins); });
    if (Started()) Start();
}

void CoinCounter::OnDisable() { progression::CoinManager::CoinsUpdated.Unsubscribe(this); }

// The wallet reads its stored balance in its own start-up, which comes first.
void CoinCounter::Start() {
    if (auto* wallet = progression::CoinManager::Instance()) Show(wallet->Coins());
}

void CoinCounter::Show(int coins) {
    if (text) text->SetText(engine::LocalNumber(coins));
}

}  // namespace ui
