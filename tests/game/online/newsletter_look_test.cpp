// The newsletter pop-up as the player sees it, empty, filled in, sending and failed, drawn at
// 1920x1080 and at 960x540 (saved to $EG_CONTENT_SHOTS when set).
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "engine/services/display.h"
#include "platform/gfx/gfx.h"
#include "tests/game/online/newsletter_fixture.h"
#include "tests/support/loopback_http_server.h"
#include "tests/support/pixel_stats.h"
#include "game/frame/frame_state.h"
#include "game/online/online_state.h"

namespace {

using namespace eg;
using egtest::LoopbackHttpServer;

class NewsletterLookTest : public newslettertest::NewsletterTest,
                           public ::testing::WithParamInterface<std::pair<int, int>> {
protected:
    void SetUp() override {
        NewsletterTest::SetUp();
        w = GetParam().first;
        h = GetParam().second;
        ASSERT_TRUE(Graphics(w, h)) << "no headless GL window";
        SetVirtualResolution(1920, 1080);
        SetViewport(0, 0, 1920, 1080);
    }
    void TearDown() override {
        // The frame tests after this one run in the small window again.
        Graphics(480, 270, 0, 60);
        SetVirtualResolution(1920, 1080);
        NewsletterTest::TearDown();
    }
    Ref<Pixmap> Shot(const std::string& name) {
        SetClsColor(42, 36, 64);
        Cls();
        SetBlend(ALPHABLEND);
        SetColor(255, 179, 71);
        SetAlpha(1);
        for (int i = 0; i < 12; ++i) DrawRect(float(i * 170), float(100 + (i % 3) * 300), 90, 90);  // the screen behind
        popUp->DrawScreen();
        if (Shown(frameState.InfoPopUp)) frameState.InfoPopUp->DrawScreen();
        auto pm = GrabPixmap(0, 0, w, h);
        const char* folder = std::getenv("EG_CONTENT_SHOTS");
        if (folder && *folder)
            SavePixmapPNG(*pm, std::string(folder) + "/newsletter-" + name + "-" + std::to_string(w) + "x" +
                                   std::to_string(h) + ".png");
        return pm;
    }
    // A rectangle given in design pixels, read from the shot.
    double SpreadAt(const Pixmap& pm, int x, int y, int rw, int rh) const {
        const double k = double(w) / 1920;
        return egtest::Spread(pm, int(x * k), int(y * k), int(rw * k), int(rh * k));
    }
    int w = 0, h = 0;
};

TEST_P(NewsletterLookTest, EmptyFilledSendingAndFailed) {
    LoopbackHttpServer silent(LoopbackHttpServer::Silent());
    PointAt(silent.Port(), 300);
    Show();
    // The name field's inside, right of where a name starts.
    auto empty = Shot("empty");
    const double emptyField = SpreadAt(*empty, 600, 500, 500, 30);
    // Typed as the player would (the typing itself is tested with the pop-up's behaviour; a frame
    // at this size is dear on the software renderer).
    popUp->EntName->CurrText = "Ann Whitfield";
    popUp->EntAdress->CurrText = "ann.whitfield@example.com";
    popUp->CurrEnter = popUp->EntAdress;
    Frames(1);
    auto filled = Shot("filled");
    EXPECT_GT(SpreadAt(*filled, 600, 500, 500, 30), emptyField + 5) << "the typed name shows";
    // The status line under the fields.
    const double quiet = SpreadAt(*filled, 660, 700, 600, 26);
    Click(popUp->ButtonSign);
    ASSERT_EQ(popUp->isSending, 1);
    auto sending = Shot("sending");
    EXPECT_GT(SpreadAt(*sending, 660, 700, 600, 26), quiet + 5) << "it says it is sending";
    WaitForAnswer(popuptest::kFrameMs);  // the silent server is given up at the pop-up's limit
    ASSERT_EQ(StatusText(), popUp->GetTxt(9));
    Shot("failed");
    // The fourth showing, with the way to refuse it for good.
    Click(popUp->ButtonMaybe);
    Frames(20);
    ASSERT_FALSE(Open());
    onlineState.Newsletter_IleRazy = 3;
    Show();
    Shot("fourth");
}

INSTANTIATE_TEST_SUITE_P(Sizes, NewsletterLookTest, ::testing::Values(std::make_pair(1920, 1080), std::make_pair(960, 540)),
                         [](const auto& info) { return std::to_string(info.param.first) + "x" + std::to_string(info.param.second); });

}  // namespace
