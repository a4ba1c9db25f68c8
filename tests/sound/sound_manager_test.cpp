// Sound effects with their overlap limit, the music states and the two remembered switches.
#include "engine/audio/audio.h"
#include "engine/audio/synth.h"
#include "engine/store/preferences.h"
#include "engine/time/time.h"
#include "scenes/main_scene_fixture.h"
#include "sound/sound_manager.h"
#include "support/sqlite_queries.h"

namespace {

class SoundTest : public MainSceneTest {
protected:
    sound::SoundManager* S() { return sound::SoundManager::Instance(); }
    int Started(engine::AudioChannel* c) { return c->OneShotsStarted(); }
};

TEST_F(SoundTest, AtMostSevenPlaysOfOneSoundAtFallingVolume) {
    engine::AudioChannel* sfx = S()->sfxSource;
    int before = Started(sfx);
    for (int i = 1; i <= 8; ++i) {
        S()->PlaySound(S()->hit);
        if (i <= 7) {
            EXPECT_FLOAT_EQ(sfx->LastOneShotScale(), 1.0f / static_cast<float>(i));
        }
    }
    EXPECT_EQ(Started(sfx) - before, 7) << "the eighth is dropped";
    EXPECT_EQ(S()->hit.simultaneousPlayCount, 7);

    // Another sound is not blocked by them.
    S()->PlaySound(S()->win);
    EXPECT_EQ(Started(sfx) - before, 8);

    // Once 0.7 of the clip has passed, plays end and a request succeeds again.
    E().RunSeconds(S()->hit.clip->Length() * 0.7f + 0.05f);
    EXPECT_EQ(S()->hit.simultaneousPlayCount, 0);
    S()->PlaySound(S()->hit);
    EXPECT_EQ(Started(sfx) - before, 9);
}

TEST_F(SoundTest, PlaysStartedDuringThePauseKeepTheirCount) {
    engine::Time::timeScale = 0;
    for (int i = 0; i < 9; ++i) S()->PlaySound(S()->hit);
    Frames(60);
    EXPECT_EQ(S()->hit.simultaneousPlayCount, 7);
    engine::Time::timeScale = 1;
    E().RunSeconds(S()->hit.clip->Length());
    EXPECT_EQ(S()->hit.simultaneousPlayCount, 0);
}

TEST_F(SoundTest, SpecialSoundsFallBackToTheEffectsChannel) {
    int special = Started(S()->specialSfxSource);
    S()->PlaySound(S()->gameOver, {.special = true});
    EXPECT_EQ(Started(S()->specialSfxSource), special + 1);
    S()->specialSfxSource = nullptr;
    int sfx = Started(S()->sfxSource);
    S()->PlaySound(S()->gameOver, {.special = true});
    EXPECT_EQ(Started(S()->sfxSource), sfx + 1);
}

TEST_F(SoundTest, MusicStatesAndTheSwitch) {
    using sound::PlayingState;
    EXPECT_FALSE(S()->IsMusicOff());
    EXPECT_FALSE(S()->IsSoundOff());
    S()->ResumeMusic();
    EXPECT_EQ(S()->musicState, PlayingState::Stopped);
    StartPlaying();
    EXPECT_EQ(S()->musicState, PlayingState::Playing);
    EXPECT_TRUE(S()->bgmSource->IsPlaying());
    S()->ToggleMusic();
    EXPECT_TRUE(S()->IsMusicOff());
    EXPECT_EQ(S()->musicState, PlayingState::Paused);
    S()->ToggleMusic();
    EXPECT_EQ(S()->musicState, PlayingState::Playing);
    S()->StopMusic();
    S()->StopMusic();
    EXPECT_EQ(S()->musicState, PlayingState::Stopped);
    EXPECT_EQ(E().Preferences().GetInt("MusicPreference", -1), 1);
}

TEST_F(SoundTest, SwitchEventsOnlyOnARealChange) {
    int raised = 0;
    bool last = true;
    sound::SoundManager::MusicStatusChanged.Subscribe(this, [&](bool on) {
        ++raised;
        last = on;
    });
    S()->SetMusicOn(true);
    S()->SetMusicOn(true);
    EXPECT_EQ(raised, 0);
    S()->SetMusicOn(false);
    EXPECT_EQ(raised, 1);
    EXPECT_FALSE(last);
    EXPECT_TRUE(S()->bgmSource->Mute());
    sound::SoundManager::MusicStatusChanged.Unsubscribe(this);
}

// Switches an older build left as text or as a real still read as what they say.
TEST_F(SoundTest, SwitchesStoredAsTextOrRealsReadAsTheirNumber) {
    for (const char* off : {"'0'", "0.0"}) {
        SCOPED_TRACE(off);
        testing_support::Exec(E().Preferences().Database(),
                              (std::string("INSERT OR REPLACE INTO prefs VALUES ('SoundPreference', ") + off + ")").c_str());
        StartEngine(kSeed);
        EXPECT_TRUE(S()->IsSoundOff());
        EXPECT_FALSE(E().LogContains("SoundPreference"));
    }
}

TEST_F(SoundTest, StoredSwitchesAreReadAndTidiedAtStart) {
    E().Preferences().SetInt("MusicPreference", 5);
    E().Preferences().SetInt("SoundPreference", 0);
    StartEngine(kSeed);  // a new run over the same data
    EXPECT_EQ(E().Preferences().GetInt("MusicPreference", -1), 1) << "5 counts as on and is rewritten";
    EXPECT_TRUE(S()->IsSoundOff());
    EXPECT_TRUE(S()->sfxSource->Mute());
}

// The scene tests run as a headless game does, with no audio device: every sound is played and
// counted by its length, and not one sample of any of them is synthesised.
TEST_F(SoundTest, AHeadlessGameSynthesisesNoSoundAtAll) {
    ASSERT_FALSE(engine::AudioSystem::Get().Available());
    const uint64_t rendered = engine::synth::SamplesRendered();
    StartEngine(kSeed);  // the scene built again, its sounds handed to a new sound manager
    int before = Started(S()->sfxSource);
    StartPlaying();
    EXPECT_TRUE(S()->bgmSource->IsPlaying());
    sound::Sound* effects[] = {&S()->button, &S()->coin,   &S()->gameOver, &S()->tick,
                               &S()->rewarded, &S()->unlock, &S()->hit,    &S()->win};
    for (sound::Sound* effect : effects) S()->PlaySound(*effect);
    EXPECT_EQ(S()->win.simultaneousPlayCount, 1);
    E().RunSeconds(2);
    EXPECT_EQ(S()->win.simultaneousPlayCount, 0) << "its play ended after 0.7 of its length";
    EXPECT_EQ(Started(S()->sfxSource) - before, 9) << "the button, then the eight effects";

    const sound::Sound* all[] = {&S()->background, &S()->button, &S()->coin, &S()->gameOver, &S()->tick,
                                 &S()->rewarded,   &S()->unlock, &S()->hit,  &S()->win};
    for (const sound::Sound* played : all) {
        EXPECT_FALSE(played->clip->Made()) << played->clip->name;
        EXPECT_GT(played->clip->Length(), 0.0f) << played->clip->name;
    }
    EXPECT_EQ(engine::synth::SamplesRendered(), rendered);
}

}  // namespace
