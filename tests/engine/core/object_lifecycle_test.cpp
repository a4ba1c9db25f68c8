// Scene objects and components: the lifecycle order, hiding, destruction, timed sequences,
// delayed calls, events, single instances and scene loads.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/system/engine.h"
#include "engine/core/event.h"
#include "engine/core/single_instance.h"
#include "engine/time/time.h"

using namespace engine;

namespace {

// Drives a whole Engine by hand, a few frames or fractions of a second at a time, and checks what
// its objects did in between. Recorder components write their lifecycle callbacks into this shared
// journal, while Sequencer notes the game time at each stage of a coroutine. Tests compare the
// journal, the marks or a counter before and after the frames they run. The order matters most
// around destruction: Destroy finishes at the end of a frame, DestroyImmediate at once. The later
// tests check that a search by type keeps up with such changes.
std::vector<std::string> journal;

class Recorder : public Component {
public:
    std::string id;
    explicit Recorder(std::string name) : id(std::move(name)) {}
    void Awake() override { journal.push_back(id + ":Awake"); }
    void OnEnable() override { journal.push_back(id + ":OnEnable"); }
    void Start() override { journal.push_back(id + ":Start"); }
    // Updates are counted and stay out of the journal, so its last entry is still a lifecycle
    // callback after frames have run.
    void Update() override { ++updates; }
    void OnDisable() override { journal.push_back(id + ":OnDisable"); }
    void OnDestroy() override { journal.push_back(id + ":OnDestroy"); }
    int updates = 0;
};

class Sequencer : public Component {
public:
    std::vector<double> marks;
    // The number of marks tells how far a run has come: one before the first wait, two after half
    // a second, three a frame later.
    Coroutine Steps() {
        marks.push_back(Time::time);
        co_await WaitForSeconds{0.5f};
        marks.push_back(Time::time);
        co_await NextFrame{};
        marks.push_back(Time::time);
    }
};

class Keeper : public SingleInstance<Keeper> {};

class EngineTest : public ::testing::Test {
protected:
    // The journal outlives each fixture, so entries left by an earlier test would spoil the exact
    // comparisons.
    void SetUp() override { journal.clear(); }
    Engine engine{Engine::Options{}};
};

TEST_F(EngineTest, LifecycleRunsInOrderAndStartsBeforeTheFirstUpdate) {
    engine.RegisterScene("S", [] {
        Engine::Get().CreateObject("a")->AddComponent<Recorder>("a");
        Engine::Get().CreateObject("b")->AddComponent<Recorder>("b");
    });
    engine.LoadScene("S");
    EXPECT_EQ(journal, (std::vector<std::string>{"a:Awake", "a:OnEnable", "b:Awake", "b:OnEnable"}));
    engine.RunFrames(1);
    EXPECT_EQ(journal.back(), "b:Start");
    auto* a = engine.FindObjectOfType<Recorder>();
    EXPECT_EQ(a->updates, 1);

    journal.clear();
    a->gameObject()->SetActive(false);
    engine.RunFrames(2);
    EXPECT_EQ(a->updates, 1) << "a hidden object is not updated";
    a->gameObject()->SetActive(true);
    a->SetEnabled(false);
    // Destroying adds no entry yet: hiding, showing and disabling account for the three expected
    // below, and OnDestroy comes with the next frame.
    engine.Destroy(a->gameObject());
    EXPECT_EQ(journal, (std::vector<std::string>{"a:OnDisable", "a:OnEnable", "a:OnDisable"}));
    engine.RunFrames(1);
    EXPECT_EQ(journal.back(), "a:OnDestroy");
}

TEST_F(EngineTest, TimedSequencesCountGameTimeAndEndWithTheirObject) {
    GameObject* o = engine.CreateObject("seq");
    auto* s = o->AddComponent<Sequencer>();
    engine.RunFrames(1);
    double t0 = Time::time;
    s->StartCoroutine(s->Steps());
    ASSERT_EQ(s->marks.size(), 1u) << "runs at once up to its first wait";
    Time::timeScale = 0;
    engine.RunFrames(60);
    EXPECT_EQ(s->marks.size(), 1u) << "paused game time stops waits";
    Time::timeScale = 1;
    engine.RunSeconds(0.6f);
    ASSERT_EQ(s->marks.size(), 3u);
    // A wait can end only on a frame, so the second mark may come somewhat later than 0.5 s; the
    // tolerance allows for that.
    EXPECT_NEAR(s->marks[1] - t0, 0.5, 1.0 / 30 + 1e-6);
    EXPECT_GT(s->marks[2], s->marks[1]) << "a frame later";

    s->StartCoroutine(s->Steps());
    o->SetActive(false);
    EXPECT_EQ(s->RunningCoroutines(), 0) << "hiding the object ends its sequences";
    o->SetActive(true);
    engine.RunSeconds(1);
    // The second run adds its first mark at once, making 3 + 1 = 4. Showing the object again does
    // not resume it, though a second would cover both waits.
    EXPECT_EQ(s->marks.size(), 4u);
}

TEST_F(EngineTest, DelayedCallsByName) {
    static constexpr engine::DelayedCall kRing{"Ring"};
    auto* r = engine.CreateObject("r")->AddComponent<Recorder>("r");
    int calls = 0;
    r->RegisterInvokable(kRing, [&] { ++calls; });
    r->Invoke(kRing, 0.3f);
    EXPECT_TRUE(r->IsInvoking(kRing));
    // The first stretch stops short of the 0.3 s delay and the second brings the total to 0.35 s,
    // so the call falls between the two checks.
    engine.RunSeconds(0.25f);
    EXPECT_EQ(calls, 0);
    engine.RunSeconds(0.1f);
    EXPECT_EQ(calls, 1);
    EXPECT_FALSE(r->IsInvoking(kRing));
    r->Invoke(kRing, 0.1f);
    engine.DestroyImmediate(r->gameObject());
    engine.RunSeconds(0.5f);
    EXPECT_EQ(calls, 1) << "a destroyed owner's calls are dropped";
}

TEST_F(EngineTest, EventsReachListenersAndToleranceOfRemovalDuringARaise) {
    Event<int> e;
    int a = 0, b = 0;
    int ownerA = 0, ownerB = 0;
    e.Raise(1);  // no listeners: nothing happens
    // The first listener removes the second while the event is being raised. Raise(2) may or may
    // not still reach b, but Raise(3) must not, so b ends at 0 or 2 while a gets 2 + 3 = 5.
    e.Subscribe(&ownerA, [&](int v) {
        a += v;
        e.Unsubscribe(&ownerB);
    });
    e.Subscribe(&ownerB, [&](int v) { b += v; });
    e.Raise(2);
    e.Raise(3);
    EXPECT_EQ(a, 5);
    EXPECT_LE(b, 2);
    e.Unsubscribe(&ownerA);
    e.Raise(4);
    EXPECT_EQ(a, 5);
}

TEST_F(EngineTest, SingleInstancesSurviveReloadsAndCopiesRemoveThemselves) {
    int builds = 0;
    engine.RegisterScene("S", [&] {
        ++builds;
        Engine::Get().CreateObject("keeper")->AddComponent<Keeper>();
        Engine::Get().CreateObject("plain")->tag = "Plain";
    });
    engine.LoadScene("S");
    Keeper* first = Keeper::Instance();
    GameObject* plain = engine.FindWithTag("Plain");
    ASSERT_NE(plain, nullptr);
    engine.ReloadScene();
    engine.RunFrames(1);
    EXPECT_EQ(builds, 2);
    EXPECT_EQ(Keeper::Instance(), first);
    // Only the presence of a plain object is checked, not that it is the earlier one, whereas the
    // keeper must be the very same instance.
    EXPECT_NE(engine.FindWithTag("Plain"), nullptr);
    EXPECT_EQ(engine.CurrentSceneName(), "S");
}

TEST_F(EngineTest, ChildLookupAndTransforms) {
    GameObject* parent = engine.CreateObject("parent");
    GameObject* child = engine.CreateObject("child", &parent->transform);
    parent->transform.SetPosition({10, 5, 0});
    parent->transform.SetRotation(90);
    // A quarter turn takes the local (1, 0) to (0, 1), and adding the parent's (10, 5) gives the
    // world point (10, 6).
    child->transform.localPosition = {1, 0, 0};
    EXPECT_EQ(parent->transform.Find("child"), &child->transform);
    EXPECT_EQ(parent->transform.Find("nobody"), nullptr);
    Vec3 p = child->transform.Position();
    EXPECT_NEAR(p.x, 10, 1e-5f);
    EXPECT_NEAR(p.y, 6, 1e-5f);
    Vec3 back = parent->transform.InverseTransformPoint(p);
    EXPECT_NEAR(back.x, 1, 1e-5f);
    EXPECT_NEAR(back.y, 0, 1e-5f);
    parent->SetActive(false);
    EXPECT_FALSE(child->ActiveInHierarchy());
}

}  // namespace

namespace {

// An interface of the kind a higher layer implements and a lower one looks for.
class Shiny {
public:
    virtual int Shine() const = 0;

protected:
    // Protected and not virtual, so nobody can delete a component through a Shiny pointer.
    ~Shiny() = default;
};

class Lamp : public Component, public Shiny {
public:
    explicit Lamp(int n) : n_(n) {}
    int Shine() const override { return n_; }

private:
    int n_;
};

}  // namespace

// The search by type answers for interfaces too, and each change of the scene shows in the
// next answer although answers are kept between changes.
TEST_F(EngineTest, FindObjectOfTypeFollowsEveryChangeOfTheScene) {
    auto shine = [&] {
        const Shiny* s = engine.FindObjectOfType<Shiny>();
        // Zero stands for nothing found, so the lamps are numbered from 1.
        return s ? s->Shine() : 0;
    };
    EXPECT_EQ(shine(), 0);
    GameObject* parent = engine.CreateObject("Parent");
    GameObject* first = engine.CreateObject("First", &parent->transform);
    EXPECT_EQ(shine(), 0);
    first->AddComponent<Lamp>(1);
    EXPECT_EQ(shine(), 1) << "a component added";
    GameObject* second = engine.CreateObject("Second");
    second->AddComponent<Lamp>(2);
    EXPECT_EQ(shine(), 1) << "the first in creation order";
    parent->SetActive(false);
    EXPECT_EQ(shine(), 2) << "a parent hidden";
    // The object's own active flag was never cleared; only its parent hid it, so leaving the
    // parent is enough to make it found again.
    first->transform.SetParent(nullptr);
    EXPECT_EQ(shine(), 1) << "moved out from under it";
    first->SetActive(false);
    EXPECT_EQ(shine(), 2) << "hidden itself";
    first->SetActive(true);
    // Shown again, it takes back its place before the second lamp: creation order counts, not the
    // order of activation.
    EXPECT_EQ(shine(), 1);
    engine.Destroy(first);
    EXPECT_EQ(shine(), 1) << "until the end of the frame";
    engine.RunFrames(1);
    EXPECT_EQ(shine(), 2);
    engine.DestroyImmediate(second);
    EXPECT_EQ(shine(), 0);
    // The last answer was that there is no lamp, and that kept answer has to give way to a new
    // component as well.
    GameObject* third = engine.CreateObject("Third");
    third->AddComponent<Lamp>(3);
    EXPECT_EQ(shine(), 3);
}

TEST(EngineSearch, ANewRuntimeFindsNothingOfTheLastOne) {
    {
        // The inner scope destroys this engine before the next is built; an answer kept beyond it
        // would point at a destroyed Lamp.
        Engine first{Engine::Options{}};
        first.CreateObject("Lamp")->AddComponent<Lamp>(1);
        EXPECT_NE(first.FindObjectOfType<Shiny>(), nullptr);
    }
    Engine second{Engine::Options{}};
    EXPECT_EQ(second.FindObjectOfType<Shiny>(), nullptr);
}
