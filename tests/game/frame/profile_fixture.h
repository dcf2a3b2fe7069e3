#pragma once
// Shared set-up of the game-base tests: the runtime's headless frame loop on a driven clock, the
// game's base classes registered, a recording mixer with a fresh sound pool, global sounds and
// musics made here by id, and reports captured.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "core/state_records.h"
#include "engine/assets/sound.h"
#include "engine/services/settings.h"
#include "engine/values/rgb.h"
#include "engine/ui/ui.h"
#include "game/frame/game_screen.h"
#include "game/frame/game_sounds.h"
#include "game/puzzle/mosaics_logic.h"
#include "game/puzzle/mosaics_settings.h"
#include "tests/engine/runtime/runtime_fixture.h"
#include "tests/support/recording_mixer.h"
#include "tests/support/report_capture.h"
#include "engine/assets/sound_state.h"
#include "engine/services/services_state.h"
#include "engine/ui/ui_state.h"

namespace profiletest {

// The current puzzle logic with the two colours of LevelText's levels, ready to read them.
inline eg::Ref<eg::TMosaicsLogic> TwoColourLogic() {
    auto logic = eg::CreateMosaicsLogic();
    const int rgb[2][3] = {{255, 138, 61}, {63, 167, 214}};
    for (int i = 0; i < 2; ++i) logic->RGBS.push_back(eg::CreateRGB(rgb[i][0], rgb[i][1], rgb[i][2], 1, 1, i));
    logic->TileSetsCounter = 1;
    logic->isLoaded = 1;
    logic->TileSize.assign(eg::MaxMosaicsTileSizes, 30);
    return logic;
}

// A small level file of that many rows and columns in two colours.
inline std::string LevelText(int rows, int cols) {
    std::string t = "Data{\nColors = \"1 2 \"\nSize = 3\nNumberSize = 2\nDims = " + std::to_string(rows) + ", " +
                    std::to_string(cols) + "\nMistakes = 0, 5\nPosition = 100, 50\n}\nRows{\n";
    for (int r = 0; r < rows; ++r) {
        std::string row;
        for (int c = 0; c < cols; ++c) row += std::string(c ? " " : "") + ((r + c) % 3 == 0 ? "2" : "1");
        t += "Row" + std::to_string(r) + " = \"" + row + "\"\n";
    }
    return t + "}\n";
}

class ProfileTest : public runtimetest::RuntimeTest {
protected:
    void SetUp() override {
        eg::ResetStateRecords();
        RuntimeTest::SetUp();
        // The engine's start-up (in the first test) installs its console as the report sink.
        reports.emplace();
        eg::RegisterGameScreenClasses();
        eg::RegisterGameSoundsClass();
        eg::soundState.IntMusicVol = eg::soundState.dIntMusicVol = 0.0f;
        eg::servicesState.SoundVolume = eg::servicesState.MusicVolume = 1.0f;
        eg::servicesState.SoundOn = eg::servicesState.MusicOn = 1;
        eg::soundState.MaxSoundsCount = 32;
        eg::InitSoundObjects();
        eg::frameState.GameSounds.LastMusic = 0;
    }
    void TearDown() override {
        eg::frameState.GameSounds.LastMusic = 0;
        eg::servicesState.SoundOn = eg::servicesState.MusicOn = 1;
        RuntimeTest::TearDown();
        reports.reset();
        eg::ResetStateRecords();
    }

    static eg::Ref<eg::TAppSound> AddSound(int id) {
        auto a = eg::New<eg::TAppSound>();
        a->id = id;
        a->Name = "sound" + std::to_string(id);
        a->Snd = eg::New<eg::Sound>();
        a->isLoaded = 1;
        eg::SoundManager::AddGlobalSound(a);
        return a;
    }
    static eg::Ref<eg::TAppMusic> AddMusic(int id) {
        auto a = eg::New<eg::TAppMusic>();
        a->id = id;
        a->Name = "music" + std::to_string(id);
        a->Snd = eg::New<eg::Sound>();
        a->isLoaded = 1;
        a->isLooped = 1;
        eg::SoundManager::AddGlobalMusic(a);
        return a;
    }
    // How many playing instances of the asset the pool holds (a recorded channel plays until the
    // test finishes it).
    static int Starts(const eg::Ref<eg::TAppSound>& asset) {
        int n = 0;
        for (auto& o : eg::soundState.PlayingSounds)
            if (o && o->Sound == asset) ++n;
        return n;
    }
    static void Wait(int ms) {
        runtimetest::g_clock += ms;
        eg::AppMilliSecs();
    }

    egtest::RecordingMixer mixer;
    std::optional<egtest::ReportCapture> reports;
};

}  // namespace profiletest
