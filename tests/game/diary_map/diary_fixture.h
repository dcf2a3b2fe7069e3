#pragma once
// The diary loaded from the built resource folder and shown through the headless frame loop on a
// driven clock, with a plain map and play screen to leave to, and a profile to fill.
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "engine/runtime/mainloop.h"
#include "engine/scene/registry.h"
#include "game/diary_map/diary.h"
#include "game/diary_map/diary_mini_level.h"
#include "game/diary_map/diary_pics.h"
#include "game/diary_map/diary_reveal.h"
#include "game/diary_map/diary_scene.h"
#include "game/frame/background.h"
#include "game/frame/frame_state.h"
#include "game/player/profile.h"
#include "game/puzzle/register.h"
#include "platform/gfx/gfx.h"
#include "platform/os/system.h"
#include "tests/game/player/popup_files_fixture.h"
#include "tests/support/pixel_stats.h"
#include "engine/base/base_state.h"
#include "engine/scene/scene_state.h"

namespace diarytest {

class DiaryTest : public popuptest::PopUpFilesTest {
protected:
    void SetUp() override {
        PopUpFilesTest::SetUp();
        eg::baseState.AppScreensFolder = "DataFolder/";
        eg::RegisterTempScreenClass();
        eg::RegisterPuzzleClasses();
        eg::RegisterDiaryClasses();
        eg::AddGameObjectType(eg::New<eg::TDiaryScene>());
        eg::AddGameObjectType(eg::New<eg::TDiaryMiniPic>());
        eg::AddGameObjectType(eg::New<eg::TDiaryMiniLevel>());
        eg::AddGameObjectType(eg::New<eg::TDiaryShowEffect>());
        eg::AddGameObjectType(eg::New<eg::TDiaryBackground>());
        eg::AddGameObjectType(eg::New<eg::TDiaryStarBackground>());
        pictureSound = AddSound(7);
        sceneSound = AddSound(8);
        AddMusic(12);
        map = StandIn(2, "Map", "MapScreen");
        play = StandIn(1, "MainGame", "MainGame");
        profile = AddProfile("Ada");
        eg::profileState.Profile = profile;
        diary = eg::CreateDiary();
        diary->Setup();
        eg::frameState.GameScreens["Diary"] = diary;
        eg::SeedRnd(7);
    }
    void TearDown() override {
        diary.reset();
        PopUpFilesTest::TearDown();
    }

    static eg::Ref<eg::TAppScreen> StandIn(int id, const std::string& name, const std::string& global) {
        auto s = eg::New<eg::TTempScreen>();
        s->isAutoSetup = 0;
        s->Init(id, name);
        eg::frameState.GameScreens[global] = s;
        return s;
    }

    // The profile has reached every level up to (stage, level) and won those before it.
    void Reach(int stage, int level) {
        for (int s = 1; s <= stage; ++s)
            for (int l = 1; l <= 5; ++l) {
                if (s == stage && l > level) break;
                auto rec = profile->GetLevelData(l, s, 1);
                rec->unlocked = 1;
                rec->Played = (s < stage || l < level) ? 1 : 0;
            }
        profile->Stage = stage;
        profile->Level = level;
    }
    void Win(int stage, int level) { profile->GetLevelData(level, stage, 1)->Played = 1; }

    // Shows the diary and lets its opening fade end.
    void Open() {
        eg::ChangeScreen(diary);
        ASSERT_TRUE(Arrive(diary));
    }
    static eg::Ref<eg::TAppScreen> Current() { return eg::sceneState.CurrScreen; }
    // Runs frames until the screen is the current one (a change of screen fades out and in).
    static bool Arrive(const eg::Ref<eg::TAppScreen>& screen) {
        for (int i = 0; i < 300 && Current() != screen; ++i) Frames(1);
        Frames(1);
        return Current() == screen;
    }

    eg::Ref<eg::TDiaryScene> Scene(int stage) const { return diary->Scenes[size_t(stage - 1)]; }

    static bool AllColoured(const eg::Ref<eg::TDiaryMiniPic>& p) {
        for (auto& row : p->TileSHow)
            for (int v : row)
                if (v == 0) return false;
        return !p->TileSHow.empty();
    }
    static bool AllGrey(const eg::Ref<eg::TDiaryMiniPic>& p) {
        for (auto& row : p->TileSHow)
            for (int v : row)
                if (v != 0) return false;
        return true;
    }

    // The diary drawn as the player sees it at the design size, kept under $EG_CONTENT_SHOTS when
    // that is set; the small window's view is the same frame shrunk to half, each pixel the mean
    // of four.
    eg::Ref<eg::Pixmap> Shot(const std::string& name, bool small = false) {
        EXPECT_TRUE(eg::Graphics(1920, 1080));
        eg::SetVirtualResolution(1920, 1080);
        eg::SetViewport(0, 0, 1920, 1080);
        eg::SetClsColor(0, 0, 0);
        eg::Cls();
        diary->DrawScreen();
        auto pm = eg::GrabPixmap(0, 0, 1920, 1080);
        eg::Graphics(480, 270, 0, 60);
        eg::SetVirtualResolution(1920, 1080);
        if (small) pm = Half(*pm);
        const char* folder = std::getenv("EG_CONTENT_SHOTS");
        if (folder && *folder) eg::SavePixmapPNG(*pm, std::string(folder) + "/" + name + ".png");
        return pm;
    }
    static eg::Ref<eg::Pixmap> Half(const eg::Pixmap& pm) {
        auto out = eg::CreatePixmap(pm.width / 2, pm.height / 2);
        for (int y = 0; y < out->height; ++y)
            for (int x = 0; x < out->width; ++x) {
                uint32_t sum[4] = {0, 0, 0, 0};
                for (int k = 0; k < 4; ++k) {
                    const uint32_t p = pm.ReadPixel(2 * x + (k & 1), 2 * y + (k >> 1));
                    for (int c = 0; c < 4; ++c) sum[c] += (p >> (8 * c)) & 255;
                }
                uint32_t v = 0;
                for (int c = 0; c < 4; ++c) v |= ((sum[c] / 4) & 255) << (8 * c);
                out->WritePixel(x, y, v);
            }
        return out;
    }

    using Rgb = egtest::Rgb;
    static constexpr auto Mean = &egtest::Mean;
    // The spread of light over a rectangle: a flat box has none.
    static constexpr auto Spread = &egtest::Spread;

    eg::Ref<eg::TDiary> diary;
    eg::Ref<eg::TAppScreen> map, play;
    eg::Ref<eg::TProfile> profile;
    eg::Ref<eg::TAppSound> pictureSound, sceneSound;
};

}  // namespace diarytest
