// The title loaded from its file and played through the frame loop: the name entry forced while
// there is no player, what each button opens, the quit question, the loading screen's pictures
// freed once, the default animations and the music switch.
#include <string>
#include <utility>
#include <vector>

#include "engine/assets/image.h"
#include "engine/scene/animator.h"
#include "engine/services/settings.h"
#include "game/frame/frame_state.h"
#include "game/player/profile_manager.h"
#include "game/shell/loading_screen.h"
#include "game/shell/shell_state.h"
#include "game/shell/title_screen.h"
#include "platform/gfx/gfx.h"
#include "tests/game/player/popup_files_fixture.h"
#include "tests/support/whole_frames.h"
#include "engine/assets/sound_state.h"
#include "engine/base/base_state.h"
#include "engine/services/services_state.h"

using namespace eg;

namespace {

// A pop-up the title opens that another part of the game builds; it only has to be shown.
class TStandInPopUp : public TPopUp {};

class TitleTest : public popuptest::PopUpFilesTest {
protected:
    void SetUp() override {
        PopUpFilesTest::SetUp();
        RegisterProfileClasses();
        RegisterProfileManagerClasses();
        RegisterTitleClasses();
        baseState.AppScreensFolder = "DataFolder/";
        profileState.Profiles = CreateProfileManager();
        profileState.Profiles->Setup();
        int number = 900;
        for (const char* name : {"Options", "PickGameMode", "ContinueGame", "AwardsScreen", "PickMiniGames"}) {
            auto p = New<TStandInPopUp>();
            p->Init(number++, name);
            frameState.GameScreens[name] = p;
        }
        title = CreateTitleScreen();
        title->Setup();
        shellState.TitleScreen = title;
        ChangeScreenInstantly(title);
        Frames(2);
    }
    void TearDown() override {
        title.reset();
        PopUpFilesTest::TearDown();
    }

    bool OnTitle(const Ref<TAppScreen>& p) const { return title->isPopUp(Cast<TAppPopUp>(p)) != 0; }
    // The pop-ups shown over the title, by the names the game knows them by.
    std::vector<std::string> ShownNames() const {
        std::vector<std::string> names;
        for (auto& [name, p] : frameState.GameScreens)
            if (OnTitle(p)) names.push_back(name);
        if (OnTitle(profileState.Profiles)) names.push_back("Profiles");
        if (OnTitle(frameState.InfoPopUp)) names.push_back("InfoPopUp");
        if (OnTitle(profileState.EnterName)) names.push_back("EnterName");
        return names;
    }
    void CloseAll() {
        title->HideAllPopUps();
        Frames(2);
    }
    void GivePlayer() {
        profileState.Profile = AddProfile("Mia");
        CloseAll();
    }

    Ref<TTitleScreen> title;
};

TEST_F(TitleTest, TheFileHoldsTheSixButtonsAndLoadsQuietly) {
    EXPECT_EQ(title->Name, "Title");
    EXPECT_TRUE(title->ButtonPlay);
    for (auto& b : {title->ButtonPlayers, title->ButtonOptions, title->ButtonGames, title->ButtonQuit,
                    title->ButtonAwards})
        ASSERT_TRUE(b) << "a light button is missing";
    EXPECT_EQ(title->ButtonAwards->Name, "Credits");
    EXPECT_FALSE(title->GetTxt(5).empty()) << "no quit question";
    EXPECT_TRUE(reports->Lines().empty()) << reports->Lines().front();
}

TEST_F(TitleTest, WithoutAPlayerTheNameEntryOpensAtOnceAndAgainWheneverItCloses) {
    EXPECT_EQ(ShownNames(), std::vector<std::string>{"EnterName"});
    HidePopUp(profileState.EnterName);
    EXPECT_TRUE(ShownNames().empty());
    Frames(1);
    EXPECT_EQ(ShownNames(), std::vector<std::string>{"EnterName"}) << "not opened again in the next frame";
}

TEST_F(TitleTest, WithoutAPlayerNoButtonActs) {
    profileState.Profiles.reset();  // nothing forces the name entry, so the buttons can be clicked
    CloseAll();
    for (auto& b : std::vector<Ref<TUIObject>>{title->ButtonPlay, title->ButtonPlayers, title->ButtonOptions,
                                               title->ButtonGames, title->ButtonAwards, title->ButtonQuit}) {
        Click(b);
        Settle();
        EXPECT_TRUE(ShownNames().empty()) << b->Name << " acted without a player";
    }
}

TEST_F(TitleTest, WithAPlayerEachButtonOpensItsPopUp) {
    GivePlayer();
    const struct {
        Ref<TUIObject> button;
        const char* opens;
    } cases[] = {
        {title->ButtonPlayers, "Profiles"},        {title->ButtonOptions, "Options"},
        {title->ButtonGames, "PickMiniGames"},     {title->ButtonAwards, "AwardsScreen"},
        {title->ButtonPlay, "PickGameMode"},       {title->ButtonQuit, "InfoPopUp"},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.button->Name);
        Click(c.button);
        EXPECT_EQ(ShownNames(), std::vector<std::string>{c.opens});
        CloseAll();
    }
    // A player with a game to continue is asked first.
    profileState.Profile->Screen = title;
    Click(title->ButtonPlay);
    EXPECT_EQ(ShownNames(), std::vector<std::string>{"ContinueGame"});
}

TEST_F(TitleTest, APlayerWhoseProgressCouldNotBeReadIsToldOnce) {
    GivePlayer();
    profileState.Profile->Unreadable = 1;
    Frames(2);
    ASSERT_EQ(ShownNames(), std::vector<std::string>{"InfoPopUp"});
    EXPECT_EQ(frameState.InfoPopUp->Text->CurrText,
              "The progress of Mia could not be read. Their files are kept as they are until a new game is started.");
    Settle();
    Click(frameState.InfoPopUp->Button_Ok);
    Settle();
    EXPECT_TRUE(ShownNames().empty()) << "told once";
    // Another unreadable player is told in turn.
    profileState.Profile = AddProfile("Leo");
    profileState.Profile->Unreadable = 1;
    Frames(2);
    EXPECT_EQ(ShownNames(), std::vector<std::string>{"InfoPopUp"});
}

TEST_F(TitleTest, QuitAsksTheQuestionOfItsTextFileAndCancelLeavesEverything) {
    GivePlayer();
    Click(title->ButtonQuit);
    Settle();
    ASSERT_TRUE(OnTitle(frameState.InfoPopUp));
    ASSERT_TRUE(frameState.InfoPopUp->Text);
    EXPECT_EQ(frameState.InfoPopUp->Text->CurrText, title->GetTxt(5));
    EXPECT_TRUE(frameState.InfoPopUp->OnYes) << "OK must end the game";
    Click(frameState.InfoPopUp->Button_Cancel);
    Settle();
    EXPECT_TRUE(ShownNames().empty());
    EXPECT_EQ(GetCurrAppScreen(), title);
    EXPECT_EQ(profileState.Profile->Name, "Mia");
}

TEST_F(TitleTest, TheFirstUpdateFreesTheLoadingPicturesOnceForTheWholeRun) {
    GivePlayer();  // the title is not updated under the name entry
    shellState.LoadingScreen = CreateLoadingScreen();
    shellState.LoadingScreen->SetupNow();
    ASSERT_TRUE(shellState.LoadingScreen->LoadingBack && shellState.LoadingScreen->LoadingBack->Image);
    auto back = shellState.LoadingScreen->LoadingBack->Image;
    back->Load();
    ASSERT_EQ(back->isLoaded, 1);
    title->WasFirstTime = 0;
    Frames(1);
    EXPECT_EQ(title->WasFirstTime, 1);
    EXPECT_EQ(back->isLoaded, 0) << "the loading backdrop stays in memory";
    // Leaving the title and coming back frees nothing a second time.
    back->Load();
    ChangeScreenInstantly(board);
    Frames(1);
    ChangeScreenInstantly(title);
    Frames(2);
    EXPECT_EQ(back->isLoaded, 1);
}

TEST_F(TitleTest, StartDefaultAnimsPlaysEveryDefaultAnimationFromItsBeginning) {
    std::vector<Ref<TGameObject>> animated;
    for (auto& o : title->FindAllObjects2())
        if (auto g = Cast<TGameObject>(o); g && g->Animator && g->Animator->DefaultAnim) animated.push_back(g);
    ASSERT_GE(animated.size(), 3u) << "the title's scene does not move";
    for (auto& g : animated) g->Animator->Stop();
    title->StartDefaultAnims();
    for (auto& g : animated) {
        EXPECT_EQ(g->Animator->CurrAnim, g->Animator->DefaultAnim) << g->Name;
        EXPECT_EQ(g->Animator->isLooped, 1) << g->Name;
    }
    EXPECT_FALSE(title->ButtonPlay->Animator && title->ButtonPlay->Animator->CurrAnim);
}

TEST_F(TitleTest, CheckMusicStartsTheTitlesMusicOnlyWhileMusicIsOn) {
    auto music = AddMusic(11);
    title->ScreenMusic = music;
    auto playing = [&] { return soundState.CurrMusic && soundState.CurrMusic->Sound == music; };
    servicesState.MusicOn = 0;
    title->CheckMusic();
    EXPECT_FALSE(playing());
    servicesState.MusicOn = 1;
    title->CheckMusic();
    EXPECT_TRUE(playing());
}

}  // namespace

// Left alone, the title's embers, stars and glows are drawn only where they change, and the frames
// show what the same frames drawn whole show, within a shade: at half the design's size, where the
// pictures' own smaller levels serve, and at a size none has (as 1600×900 shows the design), where
// the background comes from its scaled copy.
TEST_F(TitleTest, LeftAloneItIsDrawnInPartAndLooksAsDrawnWhole) {
    GivePlayer();
    wholeframes::ExpectLeftAloneAsDrawnWhole([] { Frames(1); });
}
