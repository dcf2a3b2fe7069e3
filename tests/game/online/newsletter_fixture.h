#pragma once
// The newsletter pop-up loaded from the built resource folder over a plain screen, on the driven
// clock, with the offer switched on by the shipped marker folder, its state in a folder of the
// test, and a profile to pay.
#include <chrono>
#include <string>
#include <thread>

#include "engine/base/folders.h"
#include "engine/scene/registry.h"
#include "engine/ui/uibutton.h"
#include "engine/ui/uilabel.h"
#include "engine/ui/uilightbutton.h"
#include "game/online/newsletter.h"
#include "game/online/online_state.h"
#include "game/play/main_game.h"
#include "game/play/play_state.h"
#include "game/player/profile_state.h"
#include "core/reflect.h"
#include "tests/game/player/popup_files_fixture.h"
#include "tests/support/temp_dir.h"
#include "engine/base/base_state.h"

namespace newslettertest {

class NewsletterTest : public popuptest::PopUpFilesTest {
protected:
    void SetUp() override {
        PopUpFilesTest::SetUp();
        eg::RegisterNewsletterClasses();
        eg::AddGameObjectType(eg::Cast<eg::TGameObject>(eg::NewObjectOfClass("TEnterTextObject")));
        savedFolder = eg::baseState.AppFolder;
        savedTitle = eg::baseState.AppFolderTitle;
        eg::baseState.AppFolder = user.Str("EmberGlassPuzzles") + "/";
        eg::baseState.AppFolderTitle = "EmberGlassPuzzles";
        eg::InitNewsletter();
        ASSERT_TRUE(eg::onlineState.NewsLetterOn) << "the shipped marker folder";
        popUp = eg::onlineState.NewsLetterPopUp;
        ASSERT_TRUE(popUp);
        popUp->Setup();
        eg::playState.NewsletterReward(&eg::TMainGame::AddCashFunc);
        profile = AddProfile("Ann");
        eg::profileState.Profile = profile;
        profile->Gold = 50;
    }
    void TearDown() override {
        eg::baseState.AppFolder = savedFolder;
        eg::baseState.AppFolderTitle = savedTitle;
        PopUpFilesTest::TearDown();
    }
    // The offer comes up (as the play screen's check would show it) and its fade-in ends.
    void Show() {
        eg::ShowPopUp(popUp);
        Frames(20);
    }
    void PointAt(int port, int exchangeMs = 20000) {
        eg::onlineState.server.host = "127.0.0.1";
        eg::onlineState.server.port = port;
        eg::onlineState.server.limits.exchangeMs = exchangeMs;
    }
    void Fill(const std::string& name, const std::string& address) {
        Type(name);
        int f = runtimetest::NextInputFrame();
        runtimetest::Script(f, eg::InputEvent::KeyPress, eg::KEY_TAB);
        runtimetest::Script(f + 1, eg::InputEvent::KeyRelease, eg::KEY_TAB);
        Frames(3);
        Type(address);
    }
    // Frames until the sign-up under way has ended. The driven clock moves by frameMs a frame: 0
    // (the default) holds it, so what the pop-up's times show never depends on how long the server
    // took; a test of the pop-up's own time limit moves it on. The bound is reached only by a hang.
    void WaitForAnswer(int frameMs = 0) {
        for (int i = 0; i < 600000 && popUp->isSending; ++i) {
            std::this_thread::yield();
            FramesOf(1, frameMs);
        }
        ASSERT_EQ(popUp->isSending, 0);
    }
    bool Open() const { return Shown(popUp); }
    std::string StatusText() const { return popUp->Status ? popUp->Status->CurrText : std::string(); }

    egtest::TempDir user{"nluser"};
    std::string savedFolder, savedTitle;
    eg::Ref<eg::TNewsletter> popUp;
    eg::Ref<eg::TProfile> profile;
};

}  // namespace newslettertest
