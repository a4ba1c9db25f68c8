#pragma once
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/object.h"

namespace engine {
class GameObject;
}

namespace services {

class AdVideoPlayer;
class AlertDialog;
class GameServicesView;
class ReviewPrompt;
class ModalOverlay;
class ServiceDatabase;

// The phone services' own scene object: it survives scene loads, carries the service screens,
// answers deferred service callbacks and keeps the services' state for one run of the engine.
//
// While a screen is open it takes every gesture and the back key from the game. Two ways, for the
// two kinds of reader: the course reads the input directly, so the host takes the gesture in its
// own update, which must come before the course's: call Install() before the first scene is
// built (objects update in the order they were made, and this one then stays first; Get() makes
// it on first use otherwise). The game's widgets get their presses from the engine's UI pointer
// routing, so the host also raises a pointer shield on a UI canvas above the game's canvases.
class ServiceHost : public engine::Component {
public:
    ~ServiceHost() override;

    static ServiceHost& Install() { return Get(); }
    static ServiceHost& Get();       // needs a running engine
    static ServiceHost* Find() { return instance_; }

    // Runs `callback` at the start of the next frame, as a phone service answers asynchronously.
    // Dropped if the engine shuts down first.
    void Post(std::function<void()> callback);

    AdVideoPlayer& Video() { return *video_; }
    AlertDialog& Dialog() { return *dialog_; }
    GameServicesView& GameServicesScreen() { return *gameServicesView_; }
    ReviewPrompt& Review() { return *review_; }
    // The services' tables, in the preference store's database file; opened on first use.
    ServiceDatabase& Database();

    // The open service screen that receives input, or nullptr.
    ModalOverlay* TopmostOpen() const;
    // Raises the pointer shield exactly while a screen is open; screens call it as they open and close.
    void UpdateShield();

    // The local player's sign-in, kept for this run.
    enum class SignIn { SignedOut, SigningIn, SignedIn };
    SignIn signIn = SignIn::SignedOut;
    std::vector<std::function<void(bool)>> signInCallbacks;

protected:
    void Update() override;
    void OnDestroy() override;

private:
    void RunPosted();
    void RouteInput();

    static inline ServiceHost* instance_ = nullptr;
    std::vector<std::function<void()>> posted_;
    std::vector<std::function<void()>> running_;
    std::unique_ptr<ServiceDatabase> database_;
    AdVideoPlayer* video_ = nullptr;
    AlertDialog* dialog_ = nullptr;
    GameServicesView* gameServicesView_ = nullptr;
    ReviewPrompt* review_ = nullptr;
    engine::GameObject* shield_ = nullptr;
};

}  // namespace services
