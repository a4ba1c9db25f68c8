// The characters and their carousel: unlocking with coins under the upper-cased name, the row as
// it starts, the scale and depth by the distance from the middle, swipes and snaps, the choice
// stored for the course, and saves that hold nonsense.
#include "ui/character_scroller.h"

#include <cmath>
#include <string>
#include <tuple>
#include <vector>

#include "engine/render/sprite_renderer.h"
#include "engine/store/preferences.h"
#include "engine/time/time.h"
#include "engine/ui/text.h"
#include "progression/character.h"
#include "progression/character_manager.h"
#include "progression/coin_manager.h"
#include "scenes/main_scene_fixture.h"

namespace {

using engine::Vec3;
using progression::CharacterManager;

// The carousel scene with a list of three: a free one, one for 40 coins and one for 100.
class CarouselTest : public MainSceneTest {
protected:
    // Left empty so that each test starts the engine itself, with its own selection, coins and
    // save directory.
    void SetUp() override {}

    // Starts a fresh engine and sets the selection, the coins and the list before the scene loads,
    // since the carousel builds its row from them at that point. Pointers and references from an
    // earlier call belong to the engine before it and must not be kept. It returns void because
    // the ASSERT macros leave the function with a plain return.
    void OpenCarousel(int storedSelection, int coins = 0, const std::string& dataDir = "") {
        StartEngine(kSeed, dataDir);
        E().Preferences().SetInt(CharacterManager::CURRENT_CHARACTER_KEY, storedSelection);
        progression::CoinManager::Instance()->AddCoins(coins);
        // The entries keep the address of one shared sprite, so it is a member of the fixture and
        // not a local of this function.
        CharacterManager::Instance()->characters = {
            {"Plain", 0, true, &picture_}, {"Stripy", 40, false, &picture_}, {"golden one", 100, false, &picture_}};
        E().LoadScene("Characters");
        Frames(1);
        ASSERT_NE(Carousel(), nullptr);
        ASSERT_EQ(Carousel()->ListCharacter().size(), 3u);
    }
    ui::CharacterScroller* Carousel() { return E().FindObjectOfType<ui::CharacterScroller>(); }
    // Looks the row up afresh on each call, so it stays right after a reload. The index is not
    // checked and must be 0 to 2 here.
    engine::Transform& Nth(int i) { return *Carousel()->ListCharacter()[static_cast<size_t>(i)]; }
    progression::Character& CharacterAt(int i) { return *Nth(i).gameObject()->GetComponent<progression::Character>(); }
    Vec3 Centre() { return Carousel()->centerPoint; }
    int Coins() { return progression::CoinManager::Instance()->Coins(); }
    // Spreads the drag evenly over the given frames, one move per frame, with a frame each for the
    // press and the release: 400 to 300 in 10 frames moves 10 pixels a frame. Needs at least one
    // frame, or the pointer is released at the end point without having moved there.
    void Swipe(float fromX, float toX, int frames) {
        auto& input = E().GetInput();
        input.PointerDown({fromX, 480});
        Frames(1);
        for (int i = 1; i <= frames; ++i) {
            input.PointerMove({fromX + (toX - fromX) * static_cast<float>(i) / static_cast<float>(frames), 480});
            Frames(1);
        }
        input.PointerUp({toX, 480});
        Frames(1);
    }

    engine::Sprite picture_;
};

TEST_F(CarouselTest, ThreeCharactersStartAroundTheStoredSelection) {
    OpenCarousel(1);
    const Vec3 c = Centre();
    // Neighbours stand 3 units apart. With selection 1 the second character is in the middle, half
    // as large again and 2 further along z.
    struct Case {
        float x, scale, z;
    } expected[] = {{c.x - 3, 1.0f, c.z}, {c.x, 1.5f, c.z + 2}, {c.x + 3, 1.0f, c.z}};
    for (int i = 0; i < 3; ++i) {
        EXPECT_FLOAT_EQ(Nth(i).Position().x, expected[i].x) << i;
        EXPECT_FLOAT_EQ(Nth(i).Position().z, expected[i].z) << i;
        EXPECT_FLOAT_EQ(Nth(i).localScale.x, expected[i].scale) << i;
        EXPECT_EQ(CharacterAt(i).characterSequenceNumber, i);
    }
    EXPECT_EQ(Carousel()->CurrentCharacter(), &Nth(1));
    EXPECT_TRUE(Carousel()->IsCurrentCharacterRotating());
    // Only the size of the turn is compared, so either direction passes; the tolerance of one
    // degree leaves room for whole frames.
    float before = Nth(1).localRotation;
    E().RunSeconds(1);
    EXPECT_NEAR(std::abs(Nth(1).localRotation - before), 30, 1) << "30 degrees a second";
    EXPECT_TRUE(Carousel()->lockButton->ActiveSelf()) << "40 coins short";
    EXPECT_FALSE(Carousel()->selectButon->ActiveSelf());
    EXPECT_EQ(Carousel()->priceText->GetText(), "40");
}

TEST_F(CarouselTest, ScaleAndDepthFollowTheDistanceFromTheMiddle) {
    OpenCarousel(0);
    // The expected values fall off in a straight line up to 1.5 units from the middle, then stay
    // flat. At 0.75, halfway, the scale is 1.5 - 0.25 = 1.25 and the depth 2 - 1 = 1; at 2.9 they
    // are the same as at 1.5.
    struct Case {
        float distance, scale, zOffset;
    } cases[] = {{0, 1.5f, 2}, {0.75f, 1.25f, 1}, {1.5f, 1.0f, 0}, {-1.5f, 1.0f, 0}, {2.9f, 1.0f, 0}};
    engine::Transform& tf = Nth(2);
    for (const Case& c : cases) {
        // MoveAndScale takes a displacement, not a position. Subtracting the present x puts the
        // character at the wanted distance whatever the case before left behind.
        Carousel()->MoveAndScale(tf, {Centre().x + c.distance - tf.Position().x, 0, 0});
        EXPECT_FLOAT_EQ(tf.localScale.x, c.scale) << c.distance;
        EXPECT_FLOAT_EQ(tf.localScale.y, c.scale) << c.distance;
        EXPECT_FLOAT_EQ(tf.Position().z, Centre().z + c.zOffset) << c.distance;
    }
}

TEST_F(CarouselTest, ASwipeLeftSnapsTheNextCharacterToTheMiddle) {
    OpenCarousel(0, 500);
    Swipe(400, 300, 10);
    // The current character changes with the release, before the snap has run; the wait below lets
    // the row catch up.
    EXPECT_EQ(Carousel()->CurrentCharacter(), &Nth(1));
    E().RunSeconds(0.35f);
    EXPECT_NEAR(Nth(1).Position().x, Centre().x, 1e-5f) << "the snap ends on the middle";
    EXPECT_FLOAT_EQ(Nth(1).localScale.x, 1.5f);
    EXPECT_TRUE(Carousel()->IsCurrentCharacterRotating());
    EXPECT_TRUE(Carousel()->unlockButton->ActiveSelf()) << "500 coins buy it";
    EXPECT_NEAR(Nth(0).localRotation, 0, 1e-4f) << "the one that left turned back to rest";

    // A one-frame flick, a drag of 3 pixels and a long fast pull back. Which character ends in the
    // middle is left open; only the resting place counts.
    for (auto [from, to, frames] : {std::tuple{300.0f, 260.0f, 1}, {200.0f, 203.0f, 3}, {100.0f, 460.0f, 4}}) {
        Swipe(from, to, frames);
        E().RunSeconds(0.4f);
        // Measured in row spacings: a first character 3 units left of the middle gives -1, and a
        // fraction would mean the row stopped between two characters.
        const float offset = (Nth(0).Position().x - Centre().x) / 3.0f;
        EXPECT_NEAR(offset, std::round(offset), 1e-4f) << "snapped to the row after " << from << " to " << to;
        EXPECT_TRUE(std::isfinite(offset));
    }
}

// With the game's time stopped, press and release are no time apart: such a swipe has no speed
// and must not fling the row to nowhere.
TEST_F(CarouselTest, ASwipeThatTakesNoTimeIsNoFling) {
    OpenCarousel(1);
    Vec3 before[3] = {Nth(0).Position(), Nth(1).Position(), Nth(2).Position()};
    engine::Time::timeScale = 0;
    // Longer than the 100 pixels that move the row on in the swipe test, so only the missing time
    // can keep it in place.
    Swipe(400, 250, 6);
    engine::Time::timeScale = 1;
    // Time runs again by now, so anything the release had started would show within this half
    // second.
    E().RunSeconds(0.5f);
    for (int i = 0; i < 3; ++i) {
        EXPECT_TRUE(std::isfinite(Nth(i).Position().x)) << i;
        EXPECT_FLOAT_EQ(Nth(i).Position().x, before[i].x) << i;
    }
    EXPECT_EQ(Carousel()->CurrentCharacter(), &Nth(1));
}

TEST_F(CarouselTest, UnlockingTakesExactlyThePriceAndKeepsTheCharacter) {
    struct Case {
        int coins;
        bool unlocked;
        int coinsAfter;
    } cases[] = {{40, true, 0}, {39, false, 39}, {41, true, 1}};
    std::vector<std::unique_ptr<testing_support::TempDir>> saves;  // outlive the engine that uses them
    for (const Case& c : cases) {
        saves.push_back(std::make_unique<testing_support::TempDir>());
        OpenCarousel(1, c.coins, saves.back()->Path());
        EXPECT_EQ(Carousel()->unlockButton->ActiveSelf(), c.unlocked) << c.coins;
        EXPECT_EQ(Carousel()->lockButton->ActiveSelf(), !c.unlocked) << c.coins;
        Carousel()->UnlockButton();  // asks
        Carousel()->UnlockButton();  // and buys
        EXPECT_EQ(CharacterAt(1).IsUnlocked(), c.unlocked) << c.coins;
        EXPECT_EQ(Coins(), c.coinsAfter) << c.coins;
        EXPECT_EQ(E().Preferences().GetInt("STRIPY", 0), c.unlocked ? 1 : 0) << "stored under the name in capitals";
        EXPECT_FALSE(E().Preferences().HasUnsavedChanges());
        EXPECT_EQ(Carousel()->selectButon->ActiveSelf(), c.unlocked) << c.coins;
        auto* tint = Nth(1).gameObject()->GetComponentInChildren<engine::SpriteRenderer>();
        EXPECT_EQ(tint->color == (engine::Color{1, 1, 1, 1}), c.unlocked) << c.coins;
        if (c.unlocked) {
            EXPECT_TRUE(CharacterAt(1).Unlock()) << "a second unlock is free";
        }
        EXPECT_EQ(Coins(), c.coinsAfter);
    }
    EXPECT_EQ(CharacterAt(2).characterName, "GOLDEN ONE");
    engine_.reset();
}

TEST_F(CarouselTest, SelectingStoresTheChoiceAndGoesBackToTheCourse) {
    OpenCarousel(0);
    Swipe(400, 300, 10);
    E().RunSeconds(0.4f);
    Swipe(400, 300, 10);  // on to the 100-coin one: locked, no select
    E().RunSeconds(0.4f);
    ASSERT_EQ(Carousel()->CurrentCharacter(), &Nth(2));
    Carousel()->SelectButton();
    EXPECT_EQ(E().Preferences().GetInt(CharacterManager::CURRENT_CHARACTER_KEY), 0) << "a locked one cannot be chosen";
    Swipe(200, 300, 10);
    E().RunSeconds(0.4f);
    Swipe(200, 300, 10);
    E().RunSeconds(0.4f);
    ASSERT_EQ(Carousel()->CurrentCharacter(), &Nth(0));
    progression::CoinManager::Instance()->AddCoins(40);
    Swipe(400, 300, 10);
    E().RunSeconds(0.4f);
    Carousel()->UnlockButton();
    Carousel()->UnlockButton();
    TapWidget(Carousel()->selectButon);
    EXPECT_EQ(E().Preferences().GetInt(CharacterManager::CURRENT_CHARACTER_KEY), 1);
    EXPECT_FALSE(E().Preferences().HasUnsavedChanges()) << "flushed before the course loads";
    Frames(2);
    EXPECT_EQ(E().CurrentSceneName(), "Main");

    OpenCarousel(1);
    E().GetInput().BackKey();
    Frames(2);
    EXPECT_EQ(E().CurrentSceneName(), "Main") << "the back key leaves the shop too";
    EXPECT_EQ(E().Preferences().GetInt(CharacterManager::CURRENT_CHARACTER_KEY), 1) << "choosing nothing";
}

// Whatever the save holds under the selection or an unlock key, the carousel starts on a
// character of the list and a character is only unlocked by a 1.
TEST_F(CarouselTest, NonsenseInTheSaveReadsAsTheNearestSensibleValue) {
    // Text that is no number reads as 0. Numbers outside the list go to its nearer end: 99 to the
    // last index, 2, and -4 to 0.
    struct Case {
        const char* text;  // stored as text when set
        int number;
        int current;
    } selections[] = {{"two", 0, 0}, {nullptr, 99, 2}, {nullptr, -4, 0}, {"", 0, 0}};
    for (const Case& c : selections) {
        // Set up by hand because OpenCarousel would store the selection as a number.
        StartEngine(kSeed);
        if (c.text)
            E().Preferences().SetString(CharacterManager::CURRENT_CHARACTER_KEY, c.text);
        else
            E().Preferences().SetInt(CharacterManager::CURRENT_CHARACTER_KEY, c.number);
        CharacterManager::Instance()->characters = {
            {"Plain", 0, true, &picture_}, {"Stripy", 40, false, &picture_}, {"golden one", 100, false, &picture_}};
        E().LoadScene("Characters");
        Frames(1);
        EXPECT_EQ(Carousel()->CurrentCharacter(), &Nth(c.current)) << (c.text ? c.text : std::to_string(c.number));
        // The carousel and the manager may differ: with 99 the carousel stands on the locked third
        // character, while the manager falls back to the free one.
        EXPECT_EQ(CharacterManager::Instance()->CurrentCharacter()->characterName, "Plain")
            << "the ball never wears a character that was not bought";
    }
    // (The text "1" reads as the number 1, as every stored number does, so it is not nonsense.)
    for (auto store : {+[](engine::PreferenceStore& p) { p.SetString("STRIPY", "1.5"); },
                       +[](engine::PreferenceStore& p) { p.SetInt("STRIPY", 2); },
                       +[](engine::PreferenceStore& p) { p.SetString("STRIPY", "yes"); }}) {
        // Opened with no coins, so Unlock could succeed only by taking the stored value for an
        // unlock.
        OpenCarousel(1);
        store(E().Preferences());
        EXPECT_FALSE(CharacterAt(1).IsUnlocked());
        EXPECT_FALSE(CharacterAt(1).Unlock()) << "and no coins to buy it";
    }
}

// What the shop says of the ball in the middle: its price only while it is for sale, IN USE on
// the ball in play and SELECT on the other owned ones; UNLOCK spends nothing until it is
// confirmed, forgets the question when the carousel turns, and celebrates a purchase.
TEST_F(CarouselTest, TheButtonsSayWhatABallIsAndUnlockAsksBeforeItSpends) {
    OpenCarousel(0, 100);
    auto shows = [](engine::GameObject* o) { return o->ActiveInHierarchy(); };
    ASSERT_EQ(Carousel()->CurrentCharacter(), &Nth(0));
    EXPECT_EQ(Carousel()->selectLabel->GetText(), "IN USE");
    EXPECT_FALSE(shows(Carousel()->priceText->gameObject())) << "a free ball";

    Swipe(400, 300, 10);
    E().RunSeconds(0.4f);
    ASSERT_EQ(Carousel()->CurrentCharacter(), &Nth(1));
    EXPECT_TRUE(shows(Carousel()->priceText->gameObject()));
    TapWidget(Carousel()->unlockButton);
    EXPECT_EQ(Coins(), 100) << "one tap spends nothing";
    EXPECT_EQ(Carousel()->unlockLabel->GetText(), "CONFIRM");
    // Turning to another ball and back forgets the question.
    Swipe(400, 300, 10);
    E().RunSeconds(0.4f);
    Swipe(200, 300, 10);
    E().RunSeconds(0.4f);
    ASSERT_EQ(Carousel()->CurrentCharacter(), &Nth(1));
    EXPECT_EQ(Carousel()->unlockLabel->GetText(), "UNLOCK");
    TapWidget(Carousel()->unlockButton);
    EXPECT_EQ(Coins(), 100);

    TapWidget(Carousel()->unlockButton);
    EXPECT_EQ(Coins(), 60) << "the second tap buys";
    EXPECT_TRUE(CharacterAt(1).IsUnlocked());
    EXPECT_TRUE(shows(Carousel()->unlockFlash)) << "the purchase flashes";
    EXPECT_EQ(Carousel()->selectLabel->GetText(), "SELECT") << "bought, not yet in use";
    Frames(1);
    EXPECT_FALSE(shows(Carousel()->priceText->gameObject())) << "a bought ball has no price";
    EXPECT_TRUE(RunUntil([&] { return !shows(Carousel()->unlockFlash); }, 120)) << "and the flash fades";

    // Reopened: the stored choice is the one in use.
    E().Preferences().SetInt(CharacterManager::CURRENT_CHARACTER_KEY, 1);
    E().LoadScene("Characters");
    Frames(1);
    EXPECT_EQ(Carousel()->selectLabel->GetText(), "IN USE");
}

}  // namespace
