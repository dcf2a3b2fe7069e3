/*
 * Plays effects, music, ambience and intermissions through the sound system and checks what
 * reaches the mixer and which lists and slots of soundState hold the sounds. The tests start
 * something, let the clock and a number of SoundManager::Update calls pass, and then compare
 * volumes and channel states. The state is global, so the fixture resets it before and after each
 * test, and volumes, switches and the pool size have to be set before the pool is built. The last
 * test does without the fixture and mixes a real file on SDL's dummy driver.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <vector>

#include "engine/assets/assets.h"
#include "engine/assets/sound.h"
#include "engine/base/clock.h"
#include "engine/base/folders.h"
#include "engine/services/settings.h"
#include "platform/files/files.h"
#include "platform/os/system.h"
#include "tests/support/recording_mixer.h"
#include "tests/support/report_capture.h"
#include "tests/support/temp_dir.h"
#include "engine/assets/sound_state.h"
#include "engine/base/base_state.h"
#include "engine/services/services_state.h"
#include "core/state_records.h"

namespace eg {
namespace {

using egtest::RecordingChannel;

// In milliseconds. It is global so that the clock source can be a lambda without captures.
int g_clock = 0;

// Sounds driven by hand: a clock moved by the test, delta fixed at one frame of 60 a second, and
// a mixer that records.
class SoundTest : public testing::Test {
protected:
    // Some tests call this again for each of their rows to get a full pool and fresh timers, so it
    // must work more than once within a test.
    void SetUp() override {
        ResetStateRecords();
        // No duck left over from the start of a run.
        soundState.IntMusicVol = soundState.dIntMusicVol = 0.0f;
        servicesState.SoundVolume = servicesState.MusicVolume = servicesState.AmbientVolume = 1.0f;
        servicesState.SoundOn = servicesState.MusicOn = 1;
        g_clock = 1000;
        SetMillisecsSource([] { return g_clock; });
        // The application clock reads well past 0, which stands for "no time" in the timers.
        AppMilliSecs();
        g_clock += 1000;
        AppMilliSecs();
        // Fades move by delta and timers by the clock. With 1 here, each Update makes one whole
        // fade step whatever the clock says.
        baseState.delta = 1.0f;
        // Has to come before InitSoundObjects, which makes as many free sound objects as this
        // says.
        soundState.MaxSoundsCount = 4;
        InitSoundObjects();
    }
    void TearDown() override {
        ResetStateRecords();
        SetMillisecsSource({});
    }

    static Ref<TAppSound> Asset(int looped = 0) {
        auto a = New<TAppSound>();
        a->Snd = New<Sound>();
        // Marked as loaded by hand, so playing it needs no file.
        a->isLoaded = 1;
        a->isLooped = looped;
        return a;
    }
    static Ref<TAppMusic> Music(int looped = 1) {
        auto a = New<TAppMusic>();
        a->Snd = New<Sound>();
        a->isLoaded = 1;
        a->isLooped = looped;
        return a;
    }
    static void Wait(int ms) { g_clock += ms; }
    // n frames of about 1/60 s each.
    static void Frames(int n) {
        for (int i = 0; i < n; ++i) {
            // The clock moves first, so that each Update already sees the new time.
            g_clock += 17;
            SoundManager::Update();
        }
    }

    egtest::RecordingMixer mixer;
    egtest::ReportCapture reports;
};

TEST_F(SoundTest, AGapRefusesARepeatOfTheSameAssetStartedTooRecently) {
    struct Case {
        int apart, gap;
        bool second;
    } cases[] = {{50, 75, false}, {80, 75, true}, {0, 0, true}, {10, 0, true}};
    // With a gap of 75 ms a repeat after 50 is refused and one after 80 is played. A gap of 0
    // switches the check off, even for two starts at the same moment.
    for (auto& c : cases) {
        SetUp();
        auto click = Asset();
        ASSERT_TRUE(PlayAppSound(click, 1, 1, 1, 0, 0, 1, c.gap));
        Wait(c.apart);
        // Counted before the second start to show that a refused one takes no object from the
        // pool.
        int idle = soundState.FreeSoundObjects.Count();
        auto second = PlayAppSound(click, 1, 1, 1, 0, 0, 1, c.gap);
        EXPECT_EQ(second != nullptr, c.second) << c.apart << " ms apart, gap " << c.gap;
        EXPECT_EQ(soundState.FreeSoundObjects.Count(), idle - (c.second ? 1 : 0));
        // Another asset is never held back by the gap.
        EXPECT_TRUE(PlayAppSound(Asset(), 1, 1, 1, 0, 0, 1, c.gap));
    }
}

TEST_F(SoundTest, AFullPoolWarnsAndPlaysNothing) {
    // Looped, so that no sound ends by itself and frees its place while the pool is being filled.
    auto a = Asset(1);
    for (int i = 0; i < soundState.MaxSoundsCount; ++i) ASSERT_TRUE(PlayAppSound(a, 1, 1, 1, 0, 0, 1, 0));
    // Kept to show that a refused sound does not even get a channel.
    size_t cued = mixer.channels.size();
    // Refused even where the gap would have refused it anyway.
    EXPECT_FALSE(PlayAppSound(a, 1, 1, 1, 0, 0, 1, 75));
    EXPECT_FALSE(PlayAppSound(Asset(), 1, 1, 1, 0, 0, 1, 0));
    EXPECT_EQ(reports.Lines(), std::vector<std::string>(2, "WARNING: Too many sounds played right now!"));
    EXPECT_EQ(mixer.channels.size(), cued);
    // Nothing is cut short to make room.
    for (auto& ch : mixer.channels) EXPECT_TRUE(ch->Playing());
}

TEST_F(SoundTest, NothingPlaysWithTheSoundSwitchOffOrWithoutAnAsset) {
    servicesState.SoundOn = 0;
    EXPECT_FALSE(PlayAppSound(Asset(), 1, 1, 1, 0, 0, 1, 0));
    servicesState.SoundOn = 1;
    EXPECT_FALSE(PlayAppSound(nullptr, 1, 1, 1, 0, 0, 1, 0));
    // This switch holds back music too, whereas SoundOn is about the effects.
    soundState.AllSoundsAreOff = 1;
    EXPECT_FALSE(PlayAppSound(Asset(), 1, 1, 1, 0, 0, 1, 0));
    EXPECT_FALSE(PlayAppMusic(Music(), 0, 1));
    EXPECT_TRUE(mixer.channels.empty());
    // A refusal must not cost a pool object, or repeated calls would use up the pool.
    EXPECT_EQ(soundState.FreeSoundObjects.Count(), soundState.MaxSoundsCount);
}

TEST_F(SoundTest, AnEffectFollowsItsVolumeFactorsAndGoesBackToThePoolWhenDone) {
    auto a = Asset();
    a->Volume = 0.5f;
    servicesState.SoundVolume = 0.8f;
    auto s = PlayAppSound(a, 1, 1, 1, 0, 0, 1, 0);
    auto ch = mixer.Last();
    Frames(1);
    // The asset's 0.5 times the player's 0.8.
    EXPECT_FLOAT_EQ(ch->volume, 0.4f);
    // Switching effects off silences a running one but does not stop it, so it still has to end
    // before its object is free again.
    servicesState.SoundOn = 0;
    Frames(1);
    EXPECT_FLOAT_EQ(ch->volume, 0.0f);
    ch->Finish();
    Frames(1);
    EXPECT_TRUE(soundState.PlayingSounds.IsEmpty());
    // A finished sound goes to the end of the free list.
    EXPECT_EQ(soundState.FreeSoundObjects.Last(), s);
}

TEST_F(SoundTest, ALifeTimeFadesTheSoundOutFromItsRealStart) {
    // Delay 500 ms, life time 1000 ms, then 0.05 of volume lost per frame. The channel is made at
    // once but stays silent until the delay has passed.
    auto s = PlayAppSound(Asset(), 1, 1, 1, 500, 1000, 0.05f, 0);
    auto ch = mixer.Last();
    EXPECT_FALSE(ch->Playing());
    Wait(501);
    Frames(1);
    EXPECT_TRUE(ch->Playing());
    // The life time counts from the delayed start.
    Wait(1000);
    Frames(1);
    // On the frame that passes the life time the volume is still whole; the fade starts with the
    // next one.
    EXPECT_FLOAT_EQ(s->Volume, 1.0f);
    // Nineteen steps of 0.05 leave 0.05. The twentieth reaches silence, and the sound leaves the
    // list of playing ones.
    Frames(19);
    EXPECT_NEAR(s->Volume, 0.05f, 1e-4);
    EXPECT_TRUE(soundState.PlayingSounds.Contains(s));
    Frames(1);
    EXPECT_FALSE(soundState.PlayingSounds.Contains(s));
    EXPECT_TRUE(ch->stopped || !ch->Playing());
}

TEST_F(SoundTest, ALoopedSoundFadedToSilenceKeepsItsPoolObject) {
    auto s = PlayAppSound(Asset(1), 1, 1, 1, 0, 100, 0.05f, 0);
    Wait(101);
    // Twice the twenty steps the fade needs, so the sound has had time to go if it were going to.
    Frames(40);
    EXPECT_FLOAT_EQ(s->Volume, 0.0f);
    EXPECT_TRUE(soundState.PlayingSounds.Contains(s));
    // At volume 0 a looped sound still takes up a place in the pool. Destroy is what gives the
    // place back.
    s->Destroy();
    EXPECT_TRUE(soundState.PlayingSounds.IsEmpty());
    EXPECT_EQ(soundState.FreeSoundObjects.Count(), soundState.MaxSoundsCount);
}

TEST_F(SoundTest, ANewMusicCrossFadesInTwentyFrames) {
    for (int looped : {0, 1}) {
        SetUp();
        // SetUp does not empty the recorder, so the channels of the first round are dropped here.
        mixer.channels.clear();
        auto old = PlayAppMusic(Music(looped), 1.0f, 1);
        Frames(1);
        auto oldCh = mixer.Last();
        EXPECT_FLOAT_EQ(oldCh->Heard(), 1.0f);
        // The second argument is the volume to start from: the old music began at full, this one
        // comes up from 0.
        auto now = PlayAppMusic(Music(), 0.0f, 1);
        auto newCh = mixer.Last();
        EXPECT_EQ(soundState.HideMusic, old);
        EXPECT_EQ(soundState.CurrMusic, now);
        // Each frame moves both by 0.05 in opposite directions, so after ten they meet at a half.
        Frames(10);
        EXPECT_NEAR(oldCh->Heard(), 0.5f, 1e-4);
        EXPECT_NEAR(newCh->Heard(), 0.5f, 1e-4);
        Frames(10);
        EXPECT_NEAR(newCh->Heard(), 1.0f, 1e-4);
        EXPECT_NEAR(oldCh->Heard(), 0.0f, 1e-4);
        // A music played once is gone on that frame; a looped one waits silently as the fading one.
        EXPECT_EQ(soundState.HideMusic == old, looped == 1) << looped;
    }
}

TEST_F(SoundTest, AThirdMusicCutsOffTheOneStillFading) {
    PlayAppMusic(Music(), 1.0f, 1);
    auto first = mixer.Last();
    PlayAppMusic(Music(), 0.0f, 1);
    auto second = mixer.Last();
    Frames(5);
    PlayAppMusic(Music(), 0.0f, 1);
    // Only one music can be fading out. When the third arrives, the second takes that slot and the
    // first is stopped at once, even though its fade is not over.
    EXPECT_TRUE(first->stopped);
    EXPECT_FALSE(second->stopped);
    SoundManager::StopMusic();
    EXPECT_FALSE(soundState.CurrMusic);
    Frames(20);
    EXPECT_NEAR(mixer.Last()->Heard(), 0.0f, 1e-4);
}

TEST_F(SoundTest, AnIntermissionDucksTheMusicAndReleasesIt) {
    PlayAppMusic(Music(), 1.0f, 0);
    Frames(1);
    auto level = mixer.Last();
    auto win = PlayAppMusicIntermission(Music(0), 1.0f, 1);
    auto inter = mixer.Last();
    Frames(1);
    EXPECT_FLOAT_EQ(inter->Heard(), 1.0f);
    // The level music gives way by 0.05 a frame and reaches silence after twenty, while the
    // intermission is at full volume from its first frame.
    EXPECT_NEAR(level->Heard(), 0.95f, 1e-4);
    Frames(19);
    EXPECT_NEAR(level->Heard(), 0.0f, 1e-4);
    EXPECT_FLOAT_EQ(inter->Heard(), 1.0f);
    // Sends both back the same way: the intermission falls as the level music rises, and after
    // twenty frames the intermission's slot is empty.
    SoundManager::FinishMusicIntermission();
    Frames(10);
    EXPECT_NEAR(level->Heard(), 0.5f, 1e-4);
    EXPECT_NEAR(inter->Heard(), 0.5f, 1e-4);
    Frames(10);
    EXPECT_NEAR(level->Heard(), 1.0f, 1e-4);
    EXPECT_FALSE(soundState.InterMusic);
    // The test still holds the object, but it has given up its channel.
    EXPECT_TRUE(win->Channel == nullptr);
}

TEST_F(SoundTest, AnIntermissionThatEndsByItselfReleasesTheMusic) {
    PlayAppMusic(Music(), 1.0f, 0);
    auto level = mixer.Last();
    PlayAppMusicIntermission(Music(0), 1.0f, 1);
    auto inter = mixer.Last();
    // More than the twenty frames the duck needs, so the level music is silent before the
    // intermission ends.
    Frames(25);
    EXPECT_NEAR(level->Heard(), 0.0f, 1e-4);
    inter->Finish();
    Frames(1);
    EXPECT_FALSE(soundState.InterMusic);
    // The release starts on the next frame.
    Frames(21);
    EXPECT_NEAR(level->Heard(), 1.0f, 1e-4);
}

TEST_F(SoundTest, TheMusicSwitch) {
    // Switched off while playing: silent, but the channel keeps running.
    PlayAppMusic(Music(), 1.0f, 0);
    auto running = mixer.Last();
    Frames(1);
    servicesState.MusicOn = 0;
    Frames(1);
    EXPECT_TRUE(running->Playing());
    EXPECT_FLOAT_EQ(running->volume, 0.0f);

    // A looped music set while off starts when the switch comes on again.
    auto held = PlayAppMusic(Music(1), 0.0f, 0);
    auto heldCh = mixer.Last();
    // The channel is cued but not started. The rise from 0 still goes on meanwhile and is over
    // after these frames, so when the switch comes on the music starts at full volume and not at
    // 0.05.
    Frames(25);
    EXPECT_FALSE(heldCh->Playing());
    EXPECT_EQ(soundState.CurrMusic, held);
    servicesState.MusicOn = 1;
    Frames(1);
    EXPECT_TRUE(heldCh->Playing());
    EXPECT_FLOAT_EQ(heldCh->volume, 1.0f);

    // One played once and started while off is gone after its first update.
    servicesState.MusicOn = 0;
    auto once = PlayAppMusic(Music(0), 0.0f, 0);
    Frames(1);
    // Music that is not looped is not held back for later: both the current slot and its channel
    // are given up.
    EXPECT_FALSE(soundState.CurrMusic);
    EXPECT_FALSE(once->Channel);
}

TEST_F(SoundTest, TheAmbienceIgnoresTheMusicSwitchAndIsReplacedAtOnce) {
    servicesState.MusicOn = 0;
    servicesState.AmbientVolume = 0.5f;
    PlayAppAmbient(Music(), 1.0f, 0);
    auto first = mixer.Last();
    Frames(1);
    // The music switch is off, yet the ambience is heard, at AmbientVolume.
    EXPECT_FLOAT_EQ(first->Heard(), 0.5f);
    int ended = 0;
    AddAtEndMusicPlay([&] { ++ended; });
    auto second = PlayAppAmbient(Music(), 0.0f, 0);
    // There is no cross-fade as with music: the old channel stops inside the call, and the end
    // callback has run once before any further Update.
    EXPECT_TRUE(first->stopped);
    EXPECT_EQ(ended, 1);
    EXPECT_EQ(soundState.CurrAmbient, second);
    SoundManager::HideAmbient();
    Frames(20);
    EXPECT_NEAR(mixer.Last()->Heard(), 0.0f, 1e-4);
}

TEST_F(SoundTest, SuspensionPausesEverythingAndResumesOnlyWhatItPaused) {
    PlayAppMusic(Music(), 1.0f, 0);
    auto music = mixer.Last();
    PlayAppAmbient(Music(), 1.0f, 0);
    auto ambience = mixer.Last();
    PlayAppMusicIntermission(Music(0), 1.0f, 1);
    auto inter = mixer.Last();
    PlayAppSound(Asset(), 1, 1, 1, 0, 0, 1, 0);
    auto effect = mixer.Last();
    // This one is still waiting for its delay when everything is paused, so it has a channel that
    // has not started.
    auto delayed = PlayAppSound(Asset(), 0.3f, 0.3f, 1, 1000, 0, 1, 0);
    auto waiting = mixer.Last();
    Frames(1);
    // A music set while the music switch is off waits for the switch, not for a resume.
    servicesState.MusicOn = 0;
    PlayAppMusic(Music(), 1.0f, 0);
    auto held = mixer.Last();

    SoundManager::PauseAll();
    for (auto& ch : mixer.channels) EXPECT_FALSE(ch->Playing());
    SoundManager::UnPauseAll();
    // These four were running before the pause. The first music is among them although held has
    // replaced it as the current one.
    for (auto& ch : {music, ambience, inter, effect}) EXPECT_TRUE(ch->Playing());
    EXPECT_FALSE(held->Playing());
    // Still waiting for its delay: it starts when the delay runs out, at its own volume.
    EXPECT_FALSE(waiting->Playing());
    EXPECT_EQ(delayed->DelayTime != 0, true);
    Wait(1000);
    Frames(1);
    EXPECT_TRUE(waiting->Playing());
    EXPECT_FLOAT_EQ(waiting->volume, 0.3f);
    servicesState.MusicOn = 1;
    Frames(1);
    EXPECT_TRUE(held->Playing());
}

TEST_F(SoundTest, GlobalListsAreReadInFileOrderAndFoundByNameOrId) {
    egtest::TempDir dir("sounds");
    std::string saved = baseState.AppData;
    baseState.AppData = dir.Str() + "/";
    // Both sounds have the id 5, so a search by id has to settle for the first. The block of
    // another kind and the loose line after it must not become sounds.
    SaveText("Sound {\n Id = 5\n Name = \"CLICK\"\n Url = \"a.wav\"\n isLoadedAtSetup = 1\n Volume = 0.5\n}\n"
             "Sound {\n Id = 5\n Name = \"second\"\n Url = \"b.wav\"\n}\n"
             "Other {\n Id = 9\n}\nId = 7\n",
             baseState.AppData + "GlobalSounds.BlockFile");
    SaveText("Music {\n Id = 1\n Name = \"Level1\"\n isLooped = 1\n Volume = 0.6\n}\n", baseState.AppData + "GlobalMusics.BlockFile");
    // Static, so that the hook's lambda can reach it without a capture.
    static std::vector<Ref<TAppAsset>> queued;
    queued.clear();
    SetSoundLoaderHook([](const Ref<TAppAsset>& a) { queued.push_back(a); });
    SoundManager::Init();
    SetSoundLoaderHook(nullptr);

    ASSERT_EQ(soundState.GlobalSoundsList.Count(), 2);
    auto first = soundState.GlobalSoundsList.First();
    // The name is matched without regard to case, here against CLICK.
    EXPECT_EQ(GetGlobalAppSound("click"), first);
    EXPECT_EQ(GetGlobalAppSoundID(5), first);
    EXPECT_FALSE(GetGlobalAppSoundID(9));
    EXPECT_FLOAT_EQ(first->Volume, 0.5f);
    // Entries left out read as nothing: silent, not loaded at start-up.
    auto second = soundState.GlobalSoundsList.Last();
    EXPECT_FLOAT_EQ(second->Volume, 0.0f);
    EXPECT_EQ(second->isLoadedAtSetup, 0);
    // Only the entry with isLoadedAtSetup goes to the loader hook.
    EXPECT_EQ(queued, std::vector<Ref<TAppAsset>>{first});
    // An asset loaded directly starts at volume 1, unlike an entry of the file that gives no
    // volume.
    EXPECT_FLOAT_EQ(LoadAppSound("c.wav", 0, 0, 1, "c", 0)->Volume, 1.0f);

    auto music = GetGlobalAppMusicId(1);
    ASSERT_TRUE(music);
    EXPECT_EQ(GetGlobalAppMusic("LEVEL1"), music);
    EXPECT_EQ(SoundManager::isMusicGlobal(music), 1);
    EXPECT_EQ(SoundManager::isMusicGlobal(New<TAppMusic>()), 0);
    // No ambience file was written, and that must be the one thing reported.
    EXPECT_TRUE(reports.Has("GlobalAmbients.BlockFile"));
    EXPECT_EQ(reports.Lines().size(), 1u);

    // Written and read back: the same assets in the same order.
    SoundManager::SaveGlobalSounds();
    // Emptied first, so that what is found afterwards can only come from the saved file.
    soundState.GlobalSoundsList.Clear();
    SoundManager::LoadGlobalSounds();
    ASSERT_EQ(soundState.GlobalSoundsList.Count(), 2);
    EXPECT_EQ(soundState.GlobalSoundsList.First()->Name, "CLICK");
    EXPECT_EQ(soundState.GlobalSoundsList.Last()->Name, "second");

    // The no-sounds marker keeps every list empty.
    soundState.Reset();
    std::string cwd = CurrentDir();
    ChangeDir(dir.Str());
    SaveText("", "NoSounds.txt");
    // The lists written above are still in this folder, so empty lists afterwards show that the
    // marker kept Init from filling them.
    SoundManager::Init();
    ChangeDir(cwd);
    EXPECT_TRUE(soundState.GlobalSoundsList.IsEmpty());
    EXPECT_FALSE(GetGlobalAppMusicId(1));
    baseState.AppData = saved;
}

TEST_F(SoundTest, ACopySharesTheLoadedSound) {
    auto a = Asset();
    a->Url = "x.wav";
    a->Volume = 0.25f;
    auto c = a->Copy();
    EXPECT_EQ(c->Snd, a->Snd);
    EXPECT_TRUE(c->Url.empty());
    // The copy has no Url to load from, so Load must leave the shared sound in place.
    c->Load();
    EXPECT_EQ(c->Snd, a->Snd);
    EXPECT_FLOAT_EQ(c->Volume, 0.25f);
}

// One of the game's own musics, decoded from its Ogg file and mixed by the platform's mixer.
TEST(SoundFile, AnOggMusicIsDecodedAndMixedAtItsVolume) {
    // There is no fixture here, so the test sets the state it needs and clears it again at the
    // end.
    soundState.Reset();
    soundState.IntMusicVol = soundState.dIntMusicVol = 0.0f;
    servicesState.MusicVolume = 1.0f;
    servicesState.MusicOn = 1;
    AudioClose();
    // A driver that does not exist makes the open fail. The next open must still work once a
    // usable driver is named.
    setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
    // Keeps the message of the expected failure out of the test output.
    testing::internal::CaptureStderr();
    ASSERT_FALSE(AudioOpen());
    testing::internal::GetCapturedStderr();
    setenv("SDL_AUDIODRIVER", "dummy", 1);

    auto win = LoadAppMusic("DataFolder/Music/Win.ogg", 0, 1, 4, "Win", 0);
    ASSERT_TRUE(win->Snd) << "run from the build's bin folder";
    EXPECT_NEAR(win->SoundTime, 8750, 50);
    win->Volume = 1.0f;
    PlayAppMusic(win, 1.0f, 1);
    baseState.delta = 1.0f;
    // Carries the volume to the channel, which has to happen before anything is mixed.
    SoundManager::Update();
    auto rms = [] {
        // Half a second of stereo: 22050 frames of two samples each. MixAudio is given the number
        // of frames, not of samples.
        std::vector<int16_t> out(44100 / 2 * 2);
        MixAudio(out.data(), 44100 / 2);
        double sum = 0;
        for (int16_t s : out) sum += static_cast<double>(s) * s;
        return std::sqrt(sum / static_cast<double>(out.size()));
    };
    double full = rms();
    EXPECT_GT(full, 300.0);  // well above silence; the music is levelled near -23 dBFS
    servicesState.MusicVolume = 0.0f;
    // A changed volume setting reaches the mixer only through an Update. After it the mix must be
    // exactly zero, not just quiet.
    SoundManager::Update();
    EXPECT_EQ(rms(), 0.0);
    soundState.Reset();
    MixAudio(nullptr, 0);
    AudioClose();
}

}  // namespace
}  // namespace eg
