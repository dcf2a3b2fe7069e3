/*
 * Plays a sound source against a hand-driven clock and a recording mixer, then reads the results
 * from the channel the mixer saw last. Time stands still until a test changes g_now, and the
 * source reacts to it in OnUpdate, so Run does both in that order. SetUp has to prepare the shared
 * sound and service state and the clock before it builds the source with its already loaded sound.
 * The later tests check the saved form and copies, where the stored settings must survive but a
 * running playback must not.
 */
#include <gtest/gtest.h>

#include "engine/assets/sound.h"
#include "engine/base/clock.h"
#include "engine/services/settings.h"
#include "engine/data/blockpath.h"
#include "engine/scene/animator.h"
#include "engine/scene/sound_source.h"
#include "platform/os/system.h"
#include "tests/support/recording_mixer.h"
#include "engine/assets/sound_state.h"
#include "engine/services/services_state.h"

namespace eg {
namespace {

// Kept at namespace scope because the clock source is a lambda without captures.
int g_now = 0;

// Starts from full volume with sound switched on, so that a heard volume equals the source's own
// volume times its fade factor.
class SoundSourceTest : public testing::Test {
protected:
    void SetUp() override {
        soundState.Reset();
        servicesState.SoundVolume = 1.0f;
        servicesState.SoundOn = 1;
        g_now = 1000;
        SetMillisecsSource([] { return g_now; });
        // The application clock reads well past 0, which stands for "no time" in the timers.
        AppMilliSecs();
        g_now += 1000;
        AppMilliSecs();
        src = New<TAppSoundSource>();
        auto a = New<TAppSound>();
        a->Snd = New<Sound>();
        a->isLoaded = 1;
        src->Sound = a;
    }
    // The clock source outlives the fixture object, so it is replaced here; otherwise a later test
    // would go on reading g_now.
    void TearDown() override { SetMillisecsSource({}); }

    // Moves the clock on and lets the object update, as its screen does every frame.
    void Run(int ms) {
        g_now += ms;
        src->OnUpdate();
    }
    // Gives 0 both for a missing or stopped channel and for one playing at volume 0, so tests that
    // must tell these apart also ask Playing().
    float Heard() const {
        auto ch = mixer.Last();
        return ch && ch->Playing() ? ch->volume : 0.0f;
    }

    egtest::RecordingMixer mixer;
    Ref<TAppSoundSource> src;
};

// With a 500 ms raise from 0, 250 ms give 250/500 = 0.5 and 350 ms give 0.7. At 501 ms the raise
// is over, the volume is full and the state is plain again.
TEST_F(SoundSourceTest, ARaiseGrowsLinearlyFromTheStartVolume) {
    src->AutoStartVolume = 0.0f;
    src->StartingTime = 500;
    src->StartPlayRaising(0);
    EXPECT_TRUE(mixer.Last()->Playing());
    Run(250);
    EXPECT_NEAR(Heard(), 0.5f, 1e-4);
    Run(100);
    EXPECT_NEAR(Heard(), 0.7f, 1e-4);
    Run(151);
    EXPECT_FLOAT_EQ(Heard(), 1.0f);
    EXPECT_EQ(src->State, TAppSoundSource::STATE_PLAIN);
}

// The raise is timed from the end of the delay. 250 ms after the start it reads 0.5; timed from
// the call, 1251 ms would have passed and it would already be at 1.
TEST_F(SoundSourceTest, ADelayedRaiseBeginsWhenTheSoundStarts) {
    src->StartingTime = 500;
    src->StartPlayRaising(1000);
    EXPECT_EQ(src->isPlaying(), 1);
    Run(999);
    EXPECT_FALSE(mixer.Last()->Playing());
    Run(2);
    EXPECT_TRUE(mixer.Last()->Playing());
    Run(250);
    EXPECT_NEAR(Heard(), 0.5f, 1e-4);
}

// The fade runs from 1 down to 0.2 in the default ending time, so halfway it reads 1 - 0.8 * 0.5 =
// 0.6.
TEST_F(SoundSourceTest, HidingFadesToTheEndVolumeAndStops) {
    src->PlayNow();
    // Held separately because the source lets go of its Channel when the hide ends, and the
    // stopped flag is checked after that.
    auto ch = mixer.Last();
    src->AutoEndVolume = 0.2f;
    src->StartHiding();
    Run(250);
    EXPECT_NEAR(Heard(), 0.6f, 1e-4);
    Run(251);
    EXPECT_TRUE(ch->stopped);
    EXPECT_EQ(src->State, TAppSoundSource::STATE_PLAIN);
    EXPECT_FALSE(src->Channel);
    // The next plain play keeps the fade factor the hide left behind.
    src->PlayNow();
    src->OnUpdate();
    // The factor left behind is 0.6, from the last update inside the fade, and not the end volume
    // 0.2.
    EXPECT_NEAR(Heard(), 0.6f, 0.02f);

    // With no ending time the stop happens inside StartHiding, without waiting for an update.
    src->EndingTime = 0;
    src->StartHiding();
    EXPECT_TRUE(mixer.Last()->stopped);
}

TEST_F(SoundSourceTest, PausingHoldsTheTimers) {
    src->StartingTime = 500;
    src->StartPlayRaising(0);
    Run(250);
    src->PausePlay();
    EXPECT_FALSE(mixer.Last()->Playing());
    // The 2000 ms pass while paused and must not count: 250 + 100 ms of play give 350/500 = 0.7,
    // where counting the pause would give 1.
    g_now += 2000;
    src->OnUpdate();
    src->PausePlay();  // a second call resumes
    EXPECT_TRUE(mixer.Last()->Playing());
    Run(100);
    EXPECT_NEAR(Heard(), 0.7f, 1e-4);

    // A sound still waiting for its delay stays silent through a pause until the delay is over.
    src->StartPlay(1000);
    Run(500);
    src->PausePlay();
    // No update runs during this pause, so ResumePlay alone has to account for the 3000 ms. The
    // delay has then used 500 of its 1000 ms, and 499 more still leave it waiting.
    g_now += 3000;
    src->ResumePlay();
    EXPECT_FALSE(mixer.Last()->Playing());
    Run(499);
    EXPECT_FALSE(mixer.Last()->Playing());
    Run(2);
    EXPECT_TRUE(mixer.Last()->Playing());
}

// Both switches are set against sound, yet the source's own asset is heard at its 0.5.
TEST_F(SoundSourceTest, ItsOwnSoundPlaysWhateverTheSoundSwitchSays) {
    servicesState.SoundOn = 0;
    soundState.AllSoundsAreOff = 1;
    src->SetVolume(0.5f);
    src->PlayNow();
    src->OnUpdate();
    EXPECT_FLOAT_EQ(Heard(), 0.5f);
    soundState.AllSoundsAreOff = 0;
}

TEST_F(SoundSourceTest, AGlobalSoundNotYetLoadedPlaysOnlyWhenLoadedOnDemand) {
    auto global = New<TAppSound>();
    global->Name = "Chime";
    SoundManager::AddGlobalSound(global);
    src->Sound = global;
    src->SoundisGlobal = 1;
    src->PlayNow();
    EXPECT_TRUE(mixer.channels.empty());
    EXPECT_EQ(src->isLegitimate(), 0);
}

TEST_F(SoundSourceTest, SavedDataReadsBackWithItsFadeVolumesAndTimes) {
    // The three flags stand in the order enabled, auto play, loaded on demand.
    src->SetFlagsFromString("1 0 1");
    EXPECT_EQ(src->isEnabled, 1);
    EXPECT_EQ(src->isAutoPlay, 0);
    EXPECT_EQ(src->isLoadedOnDemand, 1);
    EXPECT_EQ(src->GetFlagsString(), "1 0 1");

    src->AutoStartVolume = 0.25f;
    src->AutoEndVolume = 0.5f;
    src->StartingTime = 300;
    src->EndingTime = 700;
    src->PlayDelay = 40;
    src->Sound->Url = "Sounds/x.wav";
    src->Sound->Volume = 0.75f;
    src->Sound->isLooped = 1;
    auto block = CreateBlockFile("Object");
    src->SaveOwn(block);

    auto back = New<TAppSoundSource>();
    // Set before LoadOwn because the saved Url names a sound file that this test does not create.
    back->isLoadedOnDemand = 1;
    back->LoadOwn(block);
    EXPECT_FLOAT_EQ(back->AutoStartVolume, 0.25f);
    EXPECT_FLOAT_EQ(back->AutoEndVolume, 0.5f);
    EXPECT_EQ(back->StartingTime, 300);
    EXPECT_EQ(back->EndingTime, 700);
    EXPECT_EQ(back->PlayDelay, 40);
    ASSERT_TRUE(back->Sound);
    EXPECT_EQ(back->SoundisGlobal, 0);
    EXPECT_FLOAT_EQ(back->Sound->Volume, 0.75f);
    EXPECT_EQ(back->Sound->isLooped, 1);

    // Without an asset only the fade entries are written; reading them gives a silent own asset.
    auto bare = New<TAppSoundSource>();
    auto empty = CreateBlockFile("Object");
    bare->SaveOwn(empty);
    // The three entries are written even without an asset.
    EXPECT_EQ(empty->SubFiles.Count(), 3);
    auto again = New<TAppSoundSource>();
    again->isLoadedOnDemand = 1;
    again->LoadOwn(empty);
    ASSERT_TRUE(again->Sound);
    EXPECT_TRUE(again->Sound->Url.empty());
    EXPECT_EQ(again->PlayNow(), 0);
    EXPECT_EQ(again->GetType(), 17);
    EXPECT_EQ(again->GetClassString(), "SoundSource");
}

TEST_F(SoundSourceTest, ACopySharesAGlobalSoundAndCopiesAnOwnOne) {
    src->AutoStartVolume = 0.3f;
    src->EndingTime = 900;
    auto own = Cast<TAppSoundSource>(src->Copy());
    ASSERT_TRUE(own);
    EXPECT_NE(own->Sound, src->Sound);
    // The copied asset is a new object, but it shares the sample data with its source.
    EXPECT_EQ(own->Sound->Snd, src->Sound->Snd);
    EXPECT_FLOAT_EQ(own->AutoStartVolume, 0.3f);
    EXPECT_EQ(own->EndingTime, 900);
    src->SoundisGlobal = 1;
    auto shared = Cast<TAppSoundSource>(src->Copy());
    EXPECT_EQ(shared->Sound, src->Sound);
    EXPECT_FALSE(shared->Channel);
}

// A copy stands where its source stands, with its children and components, and is not started:
// set to play by itself or not, it cues no sound until one of its play operations is called.
TEST_F(SoundSourceTest, ACopyIsPlacedAndFilledLikeItsSourceAndStartsNoSound) {
    src->isAutoPlay = 1;
    src->Name = "Kiln hum";
    src->Dim->x = 40;
    src->Dim->y = 60;
    src->DrawLayer = 2;
    src->PlayDelay = 300;
    src->CurrVolume = 0.5f;
    auto child = New<TGameObject>();
    child->Name = "Echo";
    src->AddChild(child);
    src->Animator = New<TAppAnimator>();
    src->Start();

    auto copy = Cast<TAppSoundSource>(src->Copy());
    ASSERT_TRUE(copy);
    EXPECT_EQ(copy->Name, "Kiln hum");
    EXPECT_FLOAT_EQ(copy->Dim->x, 40);
    EXPECT_FLOAT_EQ(copy->Dim->y, 60);
    EXPECT_NE(copy->Dim, src->Dim);
    EXPECT_EQ(copy->DrawLayer, 2);
    ASSERT_EQ(copy->Children.Count(), 1);
    EXPECT_EQ(copy->Children.First()->Name, "Echo");
    ASSERT_TRUE(copy->Animator);
    // The animator's copy must belong to the new object; bound to the source, it would animate the
    // wrong one.
    EXPECT_EQ(copy->Animator->GetObj(), copy);
    EXPECT_EQ(copy->isAutoPlay, 1);
    // The pending delay of 300 and the current volume of 0.5 belong to the source's playback, so
    // the copy has the defaults instead.
    EXPECT_EQ(copy->PlayDelay, 0);
    EXPECT_FLOAT_EQ(copy->CurrVolume, 1.0f);

    EXPECT_EQ(copy->isStarted, 0);
    // Run updates just the source, so the copy gets its own Update call.
    Run(100);
    copy->Update();
    EXPECT_TRUE(mixer.channels.empty());
    EXPECT_FALSE(copy->Channel);
    EXPECT_EQ(copy->isPlaying(), 0);
}

}  // namespace
}  // namespace eg
