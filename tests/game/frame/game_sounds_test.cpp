// The game's named effects and its level music, played from global lists built in the tests.
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "core/reflect.h"
#include "core/state_records.h"
#include "platform/os/system.h"
#include "tests/game/frame/profile_fixture.h"
#include "engine/assets/sound_state.h"
#include "engine/services/services_state.h"

using namespace eg;

namespace {

// Plays the named effects and the level music on sound lists that the tests fill themselves, and
// judges a play by which assets started. Start counters are copied with StartsNow before a play
// and compared by NewStarts after it; a test that begins with fresh assets compares with ten zeros
// instead. AddAllSounds has to run before either of them, because both read `sounds` at 1 to 9.
// Effects() is the table that the tests covering all the effects walk. The tests also read the
// shared sound, mixer and frame state directly, so those that run several cases reset it between
// them.
class GameSoundsTest : public profiletest::ProfileTest {
protected:
    void SetUp() override {
        ProfileTest::SetUp();
        // A fixed seed makes the random draws repeat from run to run, so the limits on the counts
        // below cannot fail by chance. It comes after the base set-up, so draws made there would
        // not shift the sequence.
        SeedRnd(20240601);
    }
    // Global sounds 1 to 9; sounds[id] is the asset of that id.
    void AddAllSounds() {
        // Ten slots let an id be its own index; slot 0 stays null. Assigning also drops the assets
        // of an earlier call, which matters to tests that rebuild the lists halfway.
        sounds.assign(10, nullptr);
        for (int id = 1; id <= 9; ++id) sounds[id] = AddSound(id);
    }
    // The ids of the assets that started since `before` (the starts of each id then).
    std::vector<int> NewStarts(const std::vector<int>& before) const {
        std::vector<int> ids;
        // An id is listed once per new start, so a count going from 1 to 3 for sound 2 gives {2,
        // 2}. The result is in order of id, not in the order of playing.
        for (int id = 1; id <= 9; ++id)
            for (int k = before[id]; k < Starts(sounds[id]); ++k) ids.push_back(id);
        return ids;
    }
    std::vector<int> StartsNow() const {
        std::vector<int> n(10, 0);
        for (int id = 1; id <= 9; ++id) n[id] = Starts(sounds[id]);
        return n;
    }

    std::vector<Ref<TAppSound>> sounds;
};

struct Effect {
    const char* name;
    std::function<int()> play;
    std::set<int> ids;  // the global sounds it may play
};

// Built at the first call and kept, so callers may hold references to its rows.
const std::vector<Effect>& Effects() {
    static const std::vector<Effect> effects = {
        {"UI_Click", GameSounds::UI_Click, {5}},       {"UI_Hover", GameSounds::UI_Hover, {6}},
        {"Tile_Ok", GameSounds::Tile_Ok, {2, 3}},      {"PopUpShow", GameSounds::PopUpShow, {1}},
        {"Tile_Wrong", GameSounds::Tile_Wrong, {4}},   {"PictureShow", GameSounds::PictureShow, {7}},
        {"SceneShow", GameSounds::SceneShow, {8}},     {"Unlock", GameSounds::Unlock, {9}},
    };
    return effects;
}

TEST_F(GameSoundsTest, EachEffectPlaysItsGlobalSoundOnceAtFullVolume) {
    AddAllSounds();
    for (auto& e : Effects()) {
        SCOPED_TRACE(e.name);
        Wait(100);  // past the gap of the effect before
        auto before = StartsNow();
        EXPECT_EQ(e.play(), 0);
        auto started = NewStarts(before);
        // Has to stop the test on failure, because started[0] is read next.
        ASSERT_EQ(started.size(), 1u);
        EXPECT_TRUE(e.ids.count(started[0])) << "played sound " << started[0];
        // The last entry is taken as the one just started; comparing its Sound with the started
        // asset confirms that.
        auto& o = *soundState.PlayingSounds.Last();
        EXPECT_EQ(o.Sound, sounds[started[0]]);
        EXPECT_FLOAT_EQ(o.Volume, 1.0f);
        EXPECT_FLOAT_EQ(o.dVolume, 1.0f);
        EXPECT_FLOAT_EQ(o.VolSpeed, 1.0f);
        EXPECT_FLOAT_EQ(o.EndVolumeSpeed, 1.0f);
        EXPECT_EQ(o.DelayTime, 0);
        EXPECT_EQ(o.LifeTime, 0);
        EXPECT_TRUE(mixer.Last()->Playing());
    }
    EXPECT_TRUE(reports->Lines().empty());
}

TEST_F(GameSoundsTest, TileOkDrawsEitherSoundEvenly) {
    AddAllSounds();
    // Indexed by sound id, so slots 0 and 1 stay zero.
    int counts[4] = {};
    for (int i = 0; i < 400; ++i) {
        Wait(100);
        auto before = StartsNow();
        GameSounds::Tile_Ok();
        auto started = NewStarts(before);
        ASSERT_EQ(started.size(), 1u);
        ++counts[started[0]];
        mixer.Last()->Finish();  // back to the pool
        // Run after every play so that finished sounds do not pile up over the 400 rounds.
        SoundManager::UpdatePlayingSounds();
    }
    EXPECT_EQ(counts[2] + counts[3], 400);
    // An even draw gives about 200 each with a standard deviation of 10, so 150 leaves a wide
    // margin while still catching a lopsided choice.
    EXPECT_GT(counts[2], 150);
    EXPECT_GT(counts[3], 150);
}

// A repeat of one asset within the gap is dropped; the gap is per asset.
TEST_F(GameSoundsTest, TwoTileOksFortyMsApartPlayOnceOnlyWhenTheyDrawTheSameSound) {
    AddAllSounds();
    // Seeds whose first two draws of 2..3 are the same, and different.
    uint32_t sameSeed = 0, otherSeed = 0;
    // Zero means "not found yet", which is why the seeds start at 1. The search ends as soon as
    // both kinds are known.
    for (uint32_t s = 1; s < 100 && (!sameSeed || !otherSeed); ++s) {
        SeedRnd(s);
        const int a = Rand(2, 3), b = Rand(2, 3);
        uint32_t& slot = a == b ? sameSeed : otherSeed;
        if (!slot) slot = s;
    }
    ASSERT_TRUE(sameSeed && otherSeed);
    for (uint32_t seed : {sameSeed, otherSeed}) {
        // Each seed starts with new lists and new assets, so comparing with zeros at the end
        // counts only this case. The limit is set again after the reset and before the sound
        // objects are made.
        soundState.Reset();
        soundState.MaxSoundsCount = 32;
        InitSoundObjects();
        AddAllSounds();
        SeedRnd(seed);
        const int first = Rand(2, 3), second = Rand(2, 3);
        SCOPED_TRACE("draws " + std::to_string(first) + " then " + std::to_string(second));
        // The two draws above were only a look ahead. Seeding again hands the same pair to the two
        // Tile_Ok calls, provided nothing else draws in between.
        SeedRnd(seed);
        Wait(100);
        GameSounds::Tile_Ok();
        Wait(40);
        GameSounds::Tile_Ok();
        // With draws 3 then 2 the expected list is still {2, 3}, since NewStarts sorts by id. With
        // 2 then 2 the second play falls within the gap and {2} remains.
        const std::vector<int> expected = first == second ? std::vector<int>{first} : std::vector<int>{2, 3};
        EXPECT_EQ(NewStarts(std::vector<int>(10, 0)), expected);
    }
}

TEST_F(GameSoundsTest, APopUpSoundRightAfterAClickPlaysToo) {
    AddAllSounds();
    GameSounds::UI_Click();
    GameSounds::PopUpShow();
    // No time passes between the two calls, so a gap shared by all sounds would have dropped the
    // second. Sound 1 is listed first although the click came before it.
    EXPECT_EQ(NewStarts(std::vector<int>(10, 0)), (std::vector<int>{1, 5}));
    // The click itself is not repeated within the gap.
    Wait(40);
    GameSounds::UI_Click();
    EXPECT_EQ(Starts(sounds[5]), 1);
}

TEST_F(GameSoundsTest, NothingPlaysOrWarnsWithTheSoundSwitchOffOrWithoutTheSounds) {
    const struct {
        const char* what;
        bool sounds;
        int soundOn;
    } cases[] = {{"sound switch off", true, 0}, {"no global sounds", false, 1}};
    for (auto& c : cases) {
        SCOPED_TRACE(c.what);
        soundState.Reset();
        soundState.MaxSoundsCount = 32;
        InitSoundObjects();
        if (c.sounds) AddAllSounds();
        servicesState.SoundOn = c.soundOn;
        // Emptied after the set-up, so the check for no channels speaks only for the effects
        // played below.
        mixer.channels.clear();
        reports->Clear();
        for (auto& e : Effects()) {
            // Keeps the repeat gap from being the reason for the silence.
            Wait(100);
            EXPECT_EQ(e.play(), 0) << e.name;
        }
        EXPECT_TRUE(soundState.PlayingSounds.IsEmpty());
        EXPECT_TRUE(mixer.channels.empty());
        EXPECT_TRUE(reports->Lines().empty());
    }
}

// The others are equally likely: 600 draws give each of two about 300, each of three about 200.
TEST_F(GameSoundsTest, LevelMusicIsNeverTheOneStartedLast) {
    // The null at index 0 lets LastMusic, which counts from 1, index the array directly.
    Ref<TAppMusic> musics[4] = {nullptr, AddMusic(1), AddMusic(2), AddMusic(3)};
    const struct {
        int last;
        std::set<int> allowed;
    } cases[] = {{0, {1, 2, 3}}, {1, {2, 3}}, {2, {1, 3}}, {3, {1, 2}}};
    constexpr int kDraws = 600;
    for (auto& c : cases) {
        SCOPED_TRACE("last " + std::to_string(c.last));
        int counts[4] = {};
        for (int i = 0; i < kDraws; ++i) {
            // Set back before every draw, so all 600 are made from the same starting point instead
            // of following one another. With 0 none of the three is excluded.
            frameState.GameSounds.LastMusic = c.last;
            EXPECT_EQ(GameSounds::PlayLevelMusic(), 0);
            const int n = frameState.GameSounds.LastMusic;
            ASSERT_TRUE(c.allowed.count(n)) << "drew " << n;
            ++counts[n];
            ASSERT_TRUE(soundState.CurrMusic);
            EXPECT_EQ(soundState.CurrMusic->Sound, musics[n]);
        }
        // The limit is four fifths of an even share: above 240 of 300 when two musics are allowed,
        // above 160 of 200 when three are.
        const int share = kDraws / static_cast<int>(c.allowed.size());
        for (int n : c.allowed) EXPECT_GT(counts[n], share * 4 / 5) << "music " << n;
    }
    // One after another, each differs from the one before.
    int before = frameState.GameSounds.LastMusic;
    for (int i = 0; i < 100; ++i) {
        GameSounds::PlayLevelMusic();
        EXPECT_NE(frameState.GameSounds.LastMusic, before);
        before = frameState.GameSounds.LastMusic;
    }
    // Started from silence and held to the end (not faded out).
    EXPECT_FLOAT_EQ(soundState.CurrMusic->Volume, 0.0f);
    EXPECT_EQ(soundState.CurrMusic->isHidingVolumeAtEnd, 0);
    EXPECT_TRUE(reports->Lines().empty());
}

TEST_F(GameSoundsTest, LevelMusicWithoutMusicsStartsNothingButIsStillRecorded) {
    std::set<int> seen;
    for (int i = 0; i < 60; ++i) {
        const int last = frameState.GameSounds.LastMusic;
        GameSounds::PlayLevelMusic();
        EXPECT_NE(frameState.GameSounds.LastMusic, last);
        seen.insert(frameState.GameSounds.LastMusic);
    }
    // Once two numbers have been seen, an even choice brings the third with one chance in two at
    // each step, so sixty steps are ample. The choice therefore goes on changing although there is
    // no music to start.
    EXPECT_EQ(seen, (std::set<int>{1, 2, 3}));
    EXPECT_FALSE(soundState.CurrMusic);
    EXPECT_TRUE(mixer.channels.empty());
    EXPECT_TRUE(reports->Lines().empty());
}

TEST_F(GameSoundsTest, IsRegisteredByNameOverObject) {
    // Asked for in lower case while the class keeps its capitals, so finding it shows that the
    // lookup ignores case.
    const ClassInfo* c = FindClass("gamesounds");
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(c->name, "GameSounds");
    EXPECT_EQ(c->baseName, "Object");
}

}  // namespace
