#include "engine/core/runtime.h"

#include <SDL.h>

#include <algorithm>
#include <cassert>
#include <chrono>


namespace engine {
namespace {
Runtime* current = nullptr;
}

Runtime::Runtime(const Options& options) : options_(options) {
    assert(current == nullptr && "one runtime at a time");
    current = this;
    NoteSceneChange();
    Time::Reset();
    objects_.reserve(256);
    coroutines_.reserve(256);
    invokes_.reserve(64);
    pendingDestroy_.reserve(16);
}

Runtime::~Runtime() {
    // Must come before `current` is cleared, since OnDisable and OnDestroy may reach the runtime
    // through Get.
    DestroyAllObjects();
    current = nullptr;
    NoteSceneChange();
}

void Runtime::DestroyAllObjects() {
    for (auto& o : objects_)
        if (!o->Destroyed()) DestroyNow(o.get());
    // Dead entries are skipped because StopCoroutines or Resume takes care of their handles, and a
    // handle must not be destroyed twice.
    for (auto& e : coroutines_)
        if (!e.dead) e.handle.destroy();
    coroutines_.clear();
    objects_.clear();
}

Runtime& Runtime::Get() {
    assert(current);
    return *current;
}
bool Runtime::Exists() { return current != nullptr; }

void Runtime::SetScreenSize(int w, int h) {
    options_.screenWidth = w;
    options_.screenHeight = h;
}

// ---- logging

void Runtime::Log(std::string_view message) { Record(message, false); }
void Runtime::LogWarning(std::string_view message) { Record(message, true); }

void Runtime::Record(std::string_view message, bool warning) {
    // Keep the recent lines for tests and print each distinct line once, so a message that
    // comes with every hole neither floods the console nor grows without end.
    if (log_.size() >= kLogLines) log_.erase(log_.begin(), log_.begin() + kLogLines / 2);
    log_.emplace_back(message);
    if (printed_.size() < kPrintedLines && !printed_.emplace(message).second) return;
    if (warning)
        SDL_LogWarn(SDL_LOG_CATEGORY_APPLICATION, "%.*s", static_cast<int>(message.size()), message.data());
    else
        SDL_Log("%.*s", static_cast<int>(message.size()), message.data());
}

// Searches only the lines Record still holds; a message from before the last trim is not found.
bool Runtime::LogContains(std::string_view text) const {
    return std::any_of(log_.begin(), log_.end(), [&](const std::string& l) { return l.find(text) != std::string::npos; });
}

// ---- scenes

void Runtime::RegisterScene(std::string name, SceneBuilder builder) {
    // Lookups go from the front, so if a name is registered twice the first builder is the one
    // that loads.
    scenes_.emplace_back(std::move(name), std::move(builder));
}

bool Runtime::HasScene(std::string_view name) const {
    return std::any_of(scenes_.begin(), scenes_.end(), [&](auto& s) { return s.first == name; });
}

void Runtime::LoadScene(std::string_view name) {
    if (!HasScene(name)) {
        LogWarning("LoadScene: no scene named " + std::string(name));
        return;
    }
    // The first scene loads at once. Later requests wait for the start of the next Frame, so the
    // calling component is not destroyed in the middle of its own method; of several requests, the
    // last one wins.
    if (currentScene_.empty())
        DoLoadScene(std::string(name));
    else
        pendingScene_ = name;
}

void Runtime::ReloadScene() { LoadScene(currentScene_); }

void Runtime::DoLoadScene(const std::string& name) {
    // Unload: everything but the single instances that survive scene loads.
    for (auto& o : objects_)
        if (!o->Destroyed() && !o->Persistent() && !o->transform.Parent()) DestroyNow(o.get());
    PurgeDestroyed();
    fixedStepAccumulator_ = 0;
    currentScene_ = name;
    ++scenesLoaded_;
    auto it = std::find_if(scenes_.begin(), scenes_.end(), [&](auto& s) { return s.first == name; });
    size_t firstNew = objects_.size();
    building_ = true;
    it->second();
    building_ = false;
    // Awake and enable the new objects in creation order, as a loaded scene does.
    for (size_t i = firstNew; i < objects_.size(); ++i)
        if (!objects_[i]->Destroyed()) objects_[i]->AwakeAll();
    PurgeDestroyed();
}

// ---- objects

GameObject* Runtime::CreateObject(std::string name, Transform* parent) {
    // Appending keeps `objects_` in creation order, which the passes and FindWithTag follow. The
    // returned pointer survives growth of the vector, but not the purge after the object's
    // destruction.
    objects_.push_back(std::make_unique<GameObject>(std::move(name), nullptr));
    NoteSceneChange();
    GameObject* o = objects_.back().get();
    if (parent) o->transform.SetParent(parent);
    return o;
}

void Runtime::DontDestroyOnLoad(GameObject* object) {
    // Starts at the root because DoLoadScene picks out parentless objects only; marking just a
    // child would let it go down with its root. For the same reason, a child attached to the tree
    // later also survives.
    GameObject* root = object;
    while (root->transform.Parent()) root = root->transform.Parent()->gameObject();
    std::vector<Transform*> stack{&root->transform};
    while (!stack.empty()) {
        Transform* t = stack.back();
        stack.pop_back();
        t->gameObject()->persistent_ = true;
        for (auto* c : t->Children()) stack.push_back(c);
    }
}

void Runtime::Destroy(GameObject* object) {
    // The object stays active for the rest of the frame. It may be queued twice, so Frame checks
    // again before destroying it.
    if (object && !object->Destroyed()) pendingDestroy_.push_back(object);
}

void Runtime::DestroyImmediate(GameObject* object) {
    if (object && !object->Destroyed()) DestroyNow(object);
}

void Runtime::DestroyNow(GameObject* object) {
    // Children first, like a scene tree being torn down.
    auto children = object->transform.Children();
    // Walks a copy, because each child's SetParent(nullptr) removes it from the parent's own list.
    for (auto* c : children)
        if (!c->gameObject()->Destroyed()) DestroyNow(c->gameObject());
    // From here ActiveInHierarchy is false, which is what makes the Reconcile calls below run
    // OnDisable.
    object->destroyed_ = true;
    NoteSceneChange();
    // Every component is disabled before any is destroyed, so a collider can still take its
    // fixtures off the rigid body it shares the object with.
    for (auto& c : object->components_)
        if (!c->destroyed_) c->Reconcile();  // OnDisable while the object still counts as existing
    for (size_t i = 0; i < object->components_.size(); ++i) {
        Component* c = object->components_[i].get();
        if (c->destroyed_) continue;
        // Coroutines and delayed calls end before OnDestroy runs, and a component that never woke
        // gets no OnDestroy.
        c->destroyed_ = true;
        StopCoroutines(c);
        for (auto& inv : invokes_)
            if (inv.owner == c) inv.dead = true;
        if (c->awoken_) c->OnDestroy();
    }
    object->transform.SetParent(nullptr);
    purgeNeeded_ = true;
}

void Runtime::PurgeDestroyed() {
    if (!purgeNeeded_) return;
    purgeNeeded_ = false;
    // Calls of destroyed components go before their owners are freed, as the entries hold raw
    // pointers. The update list does too, hence the rebuild requested below.
    std::erase_if(invokes_, [](const InvokeEntry& e) { return e.dead; });
    std::erase_if(objects_, [](const std::unique_ptr<GameObject>& o) { return o->Destroyed(); });
    updateListDirty_ = true;
}

GameObject* Runtime::FindWithTag(std::string_view tag) const {
    for (auto& o : objects_)
        if (o->tag == tag && o->ActiveInHierarchy()) return o.get();
    return nullptr;
}

GameObject* Runtime::FindActiveNamed(std::string_view name) const {
    for (auto& o : objects_)
        if (o->name == name && !o->Destroyed() && o->ActiveInHierarchy()) return o.get();
    return nullptr;
}

// ---- frame

void Runtime::Frame(float unscaledDt) {
    if (!pendingScene_.empty()) {
        std::string name = std::move(pendingScene_);
        pendingScene_.clear();
        DoLoadScene(name);
    }
    Time::unscaledDeltaTime = unscaledDt;
    Time::deltaTime = unscaledDt * Time::timeScale;
    Time::time += Time::deltaTime;
    ++Time::frameCount;

    RunPasses();

    for (size_t i = 0; i < pendingDestroy_.size(); ++i)
        if (!pendingDestroy_[i]->Destroyed()) DestroyNow(pendingDestroy_[i]);
    pendingDestroy_.clear();
    PurgeDestroyed();
    input_.EndFrame();
}

void Runtime::RunPasses() {
    struct Pass {
        FrameProfile::Phase phase;
        void (Runtime::*run)();
    };
    static constexpr Pass kPasses[] = {
        {FrameProfile::kScripts, &Runtime::StartPass},       {FrameProfile::kWidgets, &Runtime::RaiseBeforeUpdate},
        {FrameProfile::kScripts, &Runtime::UpdatePass},      {FrameProfile::kSequences, &Runtime::TickInvokes},
        {FrameProfile::kSequences, &Runtime::TickCoroutines}, {FrameProfile::kPhysics, &Runtime::RunFixedSteps},
    };
    using Clock = std::chrono::steady_clock;
    const bool timed = profiling_;  // a pass may switch the profile on or off: from the next frame
    Clock::time_point t0 = timed ? Clock::now() : Clock::time_point{};
    for (const Pass& pass : kPasses) {
        (this->*pass.run)();
        if (!timed) continue;
        const Clock::time_point t = Clock::now();
        profile_.nanoseconds[pass.phase] += static_cast<double>(std::chrono::duration_cast<std::chrono::nanoseconds>(t - t0).count());
        t0 = t;
    }
    if (timed) ++profile_.frames;
}

void Runtime::SetProfiling(bool on) {
    profiling_ = on;
    // Switching off clears the figures as well, so read them first.
    profile_ = {};
}

void Runtime::AddToProfile(FrameProfile::Phase phase, double nanoseconds) {
    if (profiling_) profile_.nanoseconds[phase] += nanoseconds;
}

void Runtime::RunFrames(int count) {
    for (int i = 0; i < count; ++i) Frame(Time::FrameInterval());
}

void Runtime::RunSeconds(float seconds) {
    // The small subtraction absorbs rounding. If the interval were 1/60, half a second that came
    // out as 30.00001 frames would still give 30 rather than 31.
    int frames = static_cast<int>(std::ceil(seconds / Time::FrameInterval() - 1e-4f));
    RunFrames(frames);
}

void Runtime::StartPass() {
    // A component that becomes live while this pass runs sets the flag again: one further on
    // starts in this pass, one already passed in the next, as a full scan every frame would.
    if (!startPending_) return;
    // Cleared before the scan, so a request made during it is not lost.
    startPending_ = false;
    for (size_t i = 0; i < objects_.size(); ++i) {
        GameObject* o = objects_[i].get();
        if (o->Destroyed() || !o->ActiveInHierarchy()) continue;
        for (size_t j = 0; j < o->components_.size(); ++j) {
            Component* c = o->components_[j].get();
            if (!c->started_ && c->live_) {
                // Set before the call, so Start runs once even if it leads back into this pass.
                c->started_ = true;
                c->Start();
            }
        }
    }
}

void Runtime::UpdatePass() {
    if (updateListDirty_) {
        // Cleared before the rebuild; changes made by the updates below set it again and take
        // effect in the next frame.
        updateListDirty_ = false;
        updateList_.clear();
        for (auto& o : objects_)
            for (auto& c : o->components_)
                if (!c->destroyed_ && !c->updatesNothing_) updateList_.push_back(c.get());
    }
    // Components attached during the pass are not started yet, and destroyed ones stay in memory
    // until the end of the frame, so the list holds for the whole pass.
    for (size_t i = 0; i < updateList_.size(); ++i) {
        Component* c = updateList_[i];
        // Checked for each component just before its call, since an earlier Update may have
        // hidden, disabled or destroyed it.
        if (c->started_ && c->live_ && !c->destroyed_ && c->gameObject_->ActiveInHierarchy()) c->Update();
    }
}

void Runtime::TickInvokes() {
    // The count is fixed first, so a call scheduled by one of these methods waits for the next
    // frame even with zero delay.
    size_t n = invokes_.size();
    for (size_t i = 0; i < n; ++i) {
        if (invokes_[i].dead || Time::time < invokes_[i].due) continue;
        // Owner and index are copied out because the method may call Invoke and reallocate
        // `invokes_`. Hiding or disabling the owner does not cancel a call; DestroyNow does.
        invokes_[i].dead = true;
        Component* owner = invokes_[i].owner;
        size_t index = invokes_[i].index;
        owner->invokables_[index].second();
    }
    std::erase_if(invokes_, [](const InvokeEntry& e) { return e.dead; });
}

// ---- coroutines

void WaitForSeconds::await_suspend(Coroutine::Handle h) const noexcept {
    h.promise().wakeTime = Time::time + seconds;
    // TickCoroutines needs a later frame as well as the wake time, so a zero wait begun in frame
    // 10 resumes in frame 11 at the earliest.
    h.promise().suspendFrame = Time::frameCount;
}

void NextFrame::await_suspend(Coroutine::Handle h) const noexcept {
    // Clears the time left by an earlier wait, leaving only the frame test to pass.
    h.promise().wakeTime = 0;
    h.promise().suspendFrame = Time::frameCount;
}

void Runtime::StartCoroutine(Component* owner, Coroutine routine) {
    // Release hands the handle over, so from here each path must either destroy it or store it in
    // `coroutines_`.
    Coroutine::Handle h = routine.Release();
    if (!h) return;
    if (owner->destroyed_ || !owner->gameObject()->ActiveInHierarchy()) {
        h.destroy();  // an inactive object cannot run sequences
        return;
    }
    h.promise().suspendFrame = Time::frameCount;
    ++coroutinesStarted_;
    coroutines_.push_back({owner, h, false, false});
    Resume(coroutines_.size() - 1);  // runs at once up to its first wait
}

bool Runtime::Resume(size_t index) {
    coroutines_[index].running = true;
    Coroutine::Handle h = coroutines_[index].handle;
    h.resume();
    CoEntry& e = coroutines_[index];  // the vector may have grown meanwhile
    e.running = false;
    // A coroutine that stopped itself, or destroyed its owner, was only marked dead while running.
    // Its frame is freed here, once control has come back out of it.
    if (h.done() || e.dead) {
        h.destroy();
        e.dead = true;
        return false;
    }
    return true;
}

void Runtime::TickCoroutines() {
    // Coroutines started during this loop lie beyond the count; they have already run up to their
    // first wait.
    size_t n = coroutines_.size();
    for (size_t i = 0; i < n; ++i) {
        CoEntry& e = coroutines_[i];
        if (e.dead) continue;
        auto& p = e.handle.promise();
        if (Time::frameCount <= p.suspendFrame || Time::time < p.wakeTime) continue;
        Resume(i);
    }
    // Entries are erased only after the loop, which keeps the indices passed to Resume valid.
    std::erase_if(coroutines_, [](const CoEntry& e) { return e.dead && !e.running; });
}

void Runtime::StopCoroutines(Component* owner) {
    for (auto& e : coroutines_) {
        if (e.dead || e.owner != owner) continue;
        e.dead = true;
        if (!e.running) e.handle.destroy();  // a running one is destroyed once it yields
    }
}

int Runtime::CountCoroutines(const Component* owner) const {
    int n = 0;
    for (auto& e : coroutines_) n += (!e.dead && e.owner == owner) ? 1 : 0;
    return n;
}

// ---- fixed steps

void Runtime::RunFixedSteps() {
    fixedStepAccumulator_ += Time::deltaTime;
    const double step = Time::fixedDeltaTime;
    // With a step of 0.02 and frames of 0.05, the first frame runs two steps and carries 0.01, and
    // the second runs three and carries about 0. The tolerance lets a carry that rounding left
    // just short still count as a whole step.
    while (fixedStepAccumulator_ >= step - 1e-7) {
        fixedStepAccumulator_ -= step;
        FixedStep.Raise(Time::fixedDeltaTime);
    }
}

float Runtime::FixedStepFraction() const {
    // The steps run while the carry is within a hair of a whole step, so it can dip just below 0.
    const double fraction = fixedStepAccumulator_ / static_cast<double>(Time::fixedDeltaTime);
    return static_cast<float>(std::clamp(fraction, 0.0, 1.0));
}

}  // namespace engine
