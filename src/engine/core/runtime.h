#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

#include "engine/time/coroutine.h"
#include "engine/input/input.h"
#include "engine/core/object.h"
#include "engine/time/time.h"

#include "engine/core/event.h"

namespace engine {

// A scene is built in code: the builder creates the scene's objects and components.
using SceneBuilder = std::function<void()>;

// The heart of the engine: scene objects, scenes by name, the frame, timed sequences, delayed
// calls, pointer state and the log. The modules above it (physics, widgets) join the frame
// through its hooks; the Engine puts them together. One runtime exists at a time.
class Runtime {
public:
    struct Options {
        int screenWidth = 540;   // the game's view in pixels (the phone held upright)
        int screenHeight = 960;
        std::string dataDir;     // where the preference store lives; empty: in memory only
    };
    Runtime(const Runtime&) = delete;
    Runtime& operator=(const Runtime&) = delete;

    static Runtime& Get();
    static bool Exists();

    // Raised every frame after the start-ups and before the updates (widgets take the pointer
    // there, before the course sees it).
    Event<> BeforeUpdate;
    // Raised once per fixed step of game time (the physics step).
    Event<float> FixedStep;

    // --- scenes
    void RegisterScene(std::string name, SceneBuilder builder);
    bool HasScene(std::string_view name) const;
    // Loads at the start of the next frame, or at once when no scene is loaded yet.
    void LoadScene(std::string_view name);
    void ReloadScene();
    const std::string& CurrentSceneName() const { return currentScene_; }
    bool SceneLoadPending() const { return !pendingScene_.empty(); }
    // Frames of game logic the platform runs for each frame it draws, each with the frame's
    // time: 2 or 4 play a watched game faster without coarser steps, a large number skips ahead.
    int framesPerDraw = 1;
    // Scenes this runtime has loaded, the one being built included.
    int ScenesLoaded() const { return scenesLoaded_; }

    // --- objects
    GameObject* CreateObject(std::string name, Transform* parent = nullptr);
    void DontDestroyOnLoad(GameObject* object);
    void Destroy(GameObject* object);           // at the end of the frame
    void DestroyImmediate(GameObject* object);  // at once
    GameObject* FindWithTag(std::string_view tag) const;  // first active object with the tag
    // The first active object of that name, in creation order (for tools that look up a
    // control, such as the browser build's probe).
    GameObject* FindActiveNamed(std::string_view name) const;
    // The first component of type T (a class or an interface a component implements) on an
    // active object, in creation order. The answer is kept per type until the scene changes, so
    // asking every frame costs a comparison, not a walk over every object.
    template <typename T>
    T* FindObjectOfType() const {
        static uint64_t foundAt = 0;
        static T* found = nullptr;
        if (foundAt == sceneChanges_) return found;
        found = nullptr;
        for (auto& o : objects_)
            if (!o->Destroyed() && o->ActiveInHierarchy())
                if ((found = o->GetComponent<T>())) break;
        foundAt = sceneChanges_;
        return found;
    }
    // Called on every change that can change what FindObjectOfType finds: an object made or
    // destroyed, shown or hidden, moved under another parent, a component added; and a runtime
    // made or ended.
    static void NoteSceneChange() { ++sceneChanges_; }
    // Changes with every such change: what is drawn may have changed with it.
    static uint64_t SceneChanges() { return sceneChanges_; }
    size_t ObjectCount() const { return objects_.size(); }

    // --- frame
    // One frame of game logic: pending scene load, start-ups, updates, delayed calls,
    // timed sequences, physics steps, end-of-frame destruction. `unscaledDt` is the frame's
    // clock advance (wall time in a window, exactly one frame interval headless).
    void Frame(float unscaledDt);
    // Frames with the manual clock: each advances by exactly one frame interval.
    void RunFrames(int count);
    void RunSeconds(float seconds);

    // How far game time has run past the latest fixed step, as a fraction of a step (0 up to
    // 1), once the frame's steps are done. Drawing places physics bodies this far between their
    // last two steps, so that they move evenly whatever the frame rate.
    float FixedStepFraction() const;

    // Where the frames' time goes, when profiling is on (off by default: it reads the clock
    // several times a frame). Nanoseconds summed over the frames since it was turned on.
    struct FrameProfile {
        enum Phase { kPhysics, kScripts, kSequences, kWidgets, kRender, kPhases };
        static constexpr const char* kNames[kPhases] = {"physics", "scripts", "sequences", "widgets", "render"};
        double nanoseconds[kPhases] = {};
        uint64_t frames = 0;
    };
    void SetProfiling(bool on);
    bool Profiling() const { return profiling_; }
    const FrameProfile& Profile() const { return profile_; }
    // For a phase timed outside the runtime's frame (the drawing, by whoever draws).
    void AddToProfile(FrameProfile::Phase phase, double nanoseconds);

    // How many timed sequences have been started so far (each start allocates its frame).
    uint64_t CoroutinesStarted() const { return coroutinesStarted_; }

    Input& GetInput() { return input_; }
    int ScreenWidth() const { return options_.screenWidth; }
    int ScreenHeight() const { return options_.screenHeight; }
    void SetScreenSize(int w, int h);

    // Printed once per distinct message through SDL_Log; tests can read the recent lines back.
    void Log(std::string_view message);
    void LogWarning(std::string_view message);
    const std::vector<std::string>& LogLines() const { return log_; }
    bool LogContains(std::string_view text) const;

    // Quit request from the game (exit dialog) for the platform loop.
    void Quit() { quitRequested_ = true; }
    bool QuitRequested() const { return quitRequested_; }
    // Where saved data lives; empty when it is kept in memory only.
    const std::string& DataDir() const { return options_.dataDir; }

protected:
    explicit Runtime(const Options& options);
    ~Runtime();
    // Ends every object before the modules that its components use go away.
    void DestroyAllObjects();
    const Options& GetOptions() const { return options_; }

private:
    friend class Component;
    friend class GameObject;
    friend struct WaitForSeconds;
    friend struct NextFrame;

    void DoLoadScene(const std::string& name);
    // The frame's passes in order, timed into the profile when it is on.
    void RunPasses();
    void RaiseBeforeUpdate() { BeforeUpdate.Raise(); }
    void StartPass();
    void UpdatePass();
    void TickInvokes();
    void TickCoroutines();
    void RunFixedSteps();
    void PurgeDestroyed();
    void DestroyNow(GameObject* object);

    // coroutines
    void StartCoroutine(Component* owner, Coroutine routine);
    void StopCoroutines(Component* owner);
    int CountCoroutines(const Component* owner) const;
    struct CoEntry {
        Component* owner;
        Coroutine::Handle handle;
        bool running;
        bool dead;
    };
    bool Resume(size_t index);  // false once finished or stopped
    std::vector<CoEntry> coroutines_;
    uint64_t coroutinesStarted_ = 0;

    // delayed calls
    struct InvokeEntry {
        Component* owner;
        size_t index;  // into the owner's invokables
        double due;
        bool dead;
    };
    std::vector<InvokeEntry> invokes_;

    bool profiling_ = false;
    FrameProfile profile_;

    Options options_;
    std::vector<std::unique_ptr<GameObject>> objects_;  // creation order, persistent ones included
    std::vector<GameObject*> pendingDestroy_;
    std::vector<std::pair<std::string, SceneBuilder>> scenes_;
    std::string currentScene_;
    int scenesLoaded_ = 0;
    std::string pendingScene_;
    bool building_ = false;
    bool purgeNeeded_ = false;
    // The start pass scans the objects only when some component has become live unstarted.
    bool startPending_ = true;
    // The components the update pass calls, in the order of the objects and their components;
    // rebuilt when a component is attached or destroyed or turns out to update nothing.
    std::vector<Component*> updateList_;
    bool updateListDirty_ = true;
    bool quitRequested_ = false;
    double fixedStepAccumulator_ = 0;
    Input input_;
    void Record(std::string_view message, bool warning);
    static constexpr size_t kLogLines = 512, kPrintedLines = 4096;
    static inline uint64_t sceneChanges_ = 1;  // never 0, the value of a search not yet made
    std::vector<std::string> log_;
    std::unordered_set<std::string> printed_;
};

}  // namespace engine
