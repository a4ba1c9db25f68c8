#include "services/service_host.h"

#include "engine/system/engine.h"
#include "engine/store/preferences.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "services/ad_video_player.h"
#include "services/alert_dialog.h"
#include "services/game_services_view.h"
#include "services/review_prompt.h"
#include "services/service_database.h"

namespace services {
namespace {

// Above every game canvas, below the service screens themselves (which draw from 10000 up).
constexpr int kShieldCanvasOrder = 9999;

// Covers the whole view and stops presses: no widget of the game's canvases takes a press
// while a service screen is open. It draws nothing; the screens draw themselves.
class PointerShield : public engine::ui::Graphic {
public:
    PointerShield() { blocksPointer = true; }
    void Draw(engine::DrawContext&, const engine::ui::Placement&, const engine::ui::Paint&) override {}
};

}  // namespace

ServiceHost::~ServiceHost() {
    if (instance_ == this) instance_ = nullptr;
}

ServiceHost& ServiceHost::Get() {
    if (instance_) return *instance_;
    engine::Engine& engine = engine::Engine::Get();
    engine::GameObject* object = engine.CreateObject("PhoneServices");
    engine.DontDestroyOnLoad(object);
    auto* host = object->AddComponent<ServiceHost>();
    ModalOverlay::OpenedOrClosed.Subscribe(host, [host] { host->UpdateShield(); });
    // Screens added in drawing order; the host picks the topmost by sorting order anyway.
    host->video_ = object->AddComponent<AdVideoPlayer>();
    host->gameServicesView_ = object->AddComponent<GameServicesView>();
    host->review_ = object->AddComponent<ReviewPrompt>();
    host->dialog_ = object->AddComponent<AlertDialog>();
    engine::GameObject* canvas = engine.CreateObject("ServiceScreensCanvas", &object->transform);
    canvas->AddComponent<engine::ui::Canvas>()->sortingOrder = kShieldCanvasOrder;
    host->shield_ = engine.CreateObject("PointerShield", &canvas->transform);
    host->shield_->AddComponent<PointerShield>();
    host->shield_->SetActive(false);
    engine.DontDestroyOnLoad(object);  // again, for the children made after the first call
    instance_ = host;
    return *host;
}

void ServiceHost::OnDestroy() {
    if (instance_ == this) instance_ = nullptr;
    ModalOverlay::OpenedOrClosed.Unsubscribe(this);
    posted_.clear();
    signInCallbacks.clear();
}

void ServiceHost::Post(std::function<void()> callback) {
    if (callback) posted_.push_back(std::move(callback));
}

ServiceDatabase& ServiceHost::Database() {
    if (!database_) {
        const engine::PreferenceStore& prefs = engine::Engine::Get().Preferences();
        // When the preferences only live in memory, so do the services' records: the same file or none.
        database_ = std::make_unique<ServiceDatabase>(prefs.IsPersistent() ? prefs.Path() : ServiceDatabase::kInMemory);
    }
    return *database_;
}

ModalOverlay* ServiceHost::TopmostOpen() const {
    ModalOverlay* top = nullptr;
    for (ModalOverlay* screen : {static_cast<ModalOverlay*>(video_), static_cast<ModalOverlay*>(gameServicesView_),
                                 static_cast<ModalOverlay*>(review_), static_cast<ModalOverlay*>(dialog_)})
        if (screen && screen->IsOpen() && (!top || screen->sortingOrder >= top->sortingOrder)) top = screen;
    return top;
}

void ServiceHost::Update() {
    RunPosted();
    RouteInput();
}

void ServiceHost::UpdateShield() {
    if (shield_ && !shield_->Destroyed()) shield_->SetActive(TopmostOpen() != nullptr);
}

void ServiceHost::RunPosted() {
    // Callbacks posted while these run wait for the next frame.
    running_.swap(posted_);
    for (auto& callback : running_) {
        if (instance_ != this) break;  // a callback shut the engine's objects down
        callback();
    }
    running_.clear();
}

void ServiceHost::RouteInput() {
    ModalOverlay* top = TopmostOpen();
    if (!top) return;
    engine::Engine& engine = engine::Engine::Get();
    engine::Input& input = engine.GetInput();
    PointerState pointer;
    pointer.down = input.RawButtonDown();
    pointer.held = input.RawButton();
    pointer.up = input.RawButtonUp();
    engine::Vec2 p = input.MousePosition();
    pointer.position = {p.x, static_cast<float>(engine.ScreenHeight()) - p.y};
    if (pointer.down || pointer.held || pointer.up) input.TakeGesture();
    if (input.BackKeyDown() && !input.BackKeyTaken()) {
        pointer.back = true;
        input.TakeBackKey();
    }
    if (engine::Time::frameCount == top->openedFrame_) return;
    top->HandleInput(pointer);
}

}  // namespace services
