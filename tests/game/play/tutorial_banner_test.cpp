// An award won during a tutorial lesson is announced on a banner of its own place: it covers
// neither the tip bar nor the board nor the side panels that tell what just happened, at either
// window size, whichever height the bar stands at.
#include "engine/scene/primitive.h"
#include "game/player/award.h"
#include "tests/game/play/tutorial_fixture.h"
#include "tests/game/play/tutorial_lessons_table.h"
#include "engine/base/base_state.h"

namespace {

using playtest::TutorialScreenTest;

struct Box {
    int x0 = 1 << 30, y0 = 1 << 30, x1 = -1, y1 = -1;  // design pixels, inclusive
    bool Empty() const { return x1 < x0; }
    bool Meets(float x, float y, float w, float h) const {
        return !Empty() && x0 < x + w && float(x1) >= x && y0 < y + h && float(y1) >= y;
    }
};

class TutorialBannerTest : public TutorialScreenTest {
protected:
    eg::Ref<eg::Pixmap> Frame(int w, int h) {
        eg::SetClsColor(0, 0, 0);
        eg::Cls();
        game->DrawScreen();
        return eg::GrabPixmap(0, 0, w, h);
    }
    // Where two frames differ, in design pixels.
    static Box Changed(const eg::Pixmap& a, const eg::Pixmap& b) {
        Box box;
        const float k = 1920.0f / float(a.width);
        for (int y = 0; y < a.height; ++y)
            for (int x = 0; x < a.width; ++x) {
                const uint32_t p = a.ReadPixel(x, y), q = b.ReadPixel(x, y);
                int d = 0;
                for (int s = 0; s < 24; s += 8) d += std::abs(int((p >> s) & 255) - int((q >> s) & 255));
                if (d < 30) continue;
                box.x0 = std::min(box.x0, int(float(x) * k));
                box.y0 = std::min(box.y0, int(float(y) * k));
                box.x1 = std::max(box.x1, int(float(x + 1) * k) - 1);
                box.y1 = std::max(box.y1, int(float(y + 1) * k) - 1);
            }
        return box;
    }
};

TEST_F(TutorialBannerTest, TheAwardBannerCoversNeitherTheTipBarNorTheBoard) {
    // The board and its clues stand in the play area left of the panels, whatever the level.
    const float area[4] = {40, 40, 1440, 1000};
    struct Size {
        int w, h;
    };
    for (int level : {1, 4}) {
        for (Size s : {Size{1920, 1080}, Size{960, 540}}) {
            SCOPED_TRACE("tutorial " + std::to_string(level) + " at " + std::to_string(s.w));
            ASSERT_TRUE(eg::Graphics(s.w, s.h));
            eg::SetVirtualResolution(1920, 1080);
            eg::SetViewport(0, 0, 1920, 1080);
            profile->TutorialLevel = level;
            profile->TutorialState = 1;
            const bool again = eg::GetCurrAppScreen() == game;
            profile->FLOW_RestartLevel();
            if (again) ASSERT_NO_FATAL_FAILURE(RestartedToPlay());
            else ASSERT_NO_FATAL_FAILURE(ToPlay());
            const int line = [&] {
                for (const playtest::Lesson& l : playtest::TutorialLessons())
                    if (l.level == level) return l.line;
                return 0;
            }();
            ASSERT_NO_FATAL_FAILURE(WaitForTip(line));
            auto award = eg::New<eg::TAward>();
            award->Name = "Pane Sweeper";
            award->Descr = "Two thousand five hundred tiles uncovered. The kiln is proud of you.";
            ASSERT_EQ(eg::GiveAwardToPlayer(award), 1);
            Frames(80);  // opened
            ASSERT_EQ(game->GiveAwardInfo->isEnabled, 1);
            // The same moment, time standing still, drawn with the banner and without it.
            eg::baseState.delta = 0;
            auto with = Frame(s.w, s.h);
            game->GiveAwardInfo->Disable();
            auto without = Frame(s.w, s.h);
            game->GiveAwardInfo->Enable();
            eg::baseState.delta = 1;
            const std::string folder = ShotsFolder();
            if (!folder.empty())
                eg::SavePixmapPNG(*with, folder + "/Tutorial-" + std::to_string(level) + "-banner-" +
                                             std::to_string(s.w) + ".png");
            const Box banner = Changed(*with, *without);
            ASSERT_FALSE(banner.Empty()) << "the banner is drawn";
            const auto& bar = *Displayer().Bar->Dim;
            EXPECT_FALSE(banner.Meets(bar.x, bar.y, bar.w, bar.h))
                << "the tip bar at " << bar.y << ", the banner " << banner.x0 << "," << banner.y0 << " - "
                << banner.x1 << "," << banner.y1;
            EXPECT_FALSE(banner.Meets(area[0], area[1], area[2], area[3]))
                << "the banner " << banner.x0 << "," << banner.y0 << " - " << banner.x1 << "," << banner.y1;
            EXPECT_LT(banner.x1, 1920);
            // Nor the level panel with the mistakes and stars, the way out, or the colour and tool.
            for (const char* panel : {"Info", "MenuButton", "Colors", "Tools", "TutorialButtons"}) {
                eg::Ref<eg::TAppObj> o = game->FindObject(panel);
                ASSERT_TRUE(o) << panel;
                EXPECT_FALSE(banner.Meets(o->x, o->y, o->Dim->w, o->Dim->h))
                    << panel << " at " << o->x << "," << o->y << ", the banner " << banner.x0 << "," << banner.y0
                    << " - " << banner.x1 << "," << banner.y1;
            }
            game->GiveAwardInfo->Disable();
        }
    }
}

}  // namespace
