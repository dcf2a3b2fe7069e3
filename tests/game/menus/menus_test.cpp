// The game-mode, continue and in-game menu pop-ups loaded from the built resource folder and played
// by clicks: a new game in either mode, continuing, the question before a new game, and the pause
// menu's ways out of a running level, with stand-in screens behind the names they reach.
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/runtime/callbacks.h"
#include "engine/runtime/mainloop.h"
#include "engine/ui/uilabel.h"
#include "engine/ui/uitextbox.h"
#include "game/frame/frame_state.h"
#include "game/menus/continue_game.h"
#include "game/menus/in_game_menu.h"
#include "game/menus/menus_state.h"
#include "game/menus/pick_game_mode.h"
#include "game/puzzle/mosaics_level.h"
#include "game/puzzle/mosaics_logic.h"
#include "game/puzzle/mosaics_settings.h"
#include "game/puzzle/puzzle_state.h"
#include "game/puzzle/register.h"
#include "tests/game/player/popup_files_fixture.h"
#include "engine/base/base_state.h"

using namespace eg;

namespace {

using profiletest::LevelText;

// A screen that counts its preparations: the play screen restarting a level is prepared again.
class StandInScreen : public TGameScreen {
public:
    int prepares = 0;
    // The base OnPrepare is not called, so standing on this screen counts the call and does
    // nothing else. Tests compare the count before and after an action, not its absolute value.
    int OnPrepare() override {
        ++prepares;
        return 0;
    }
};

class MenusTest : public popuptest::PopUpFilesTest {
protected:
    void SetUp() override {
        PopUpFilesTest::SetUp();
        RegisterPuzzleClasses();
        RegisterPickGameModeClass();
        RegisterContinueGameClass();
        RegisterInGameMenuClass();
        title = MakeScreen(0, "Title");
        mainGame = MakeScreen(1, "MainGame");
        map = MakeScreen(2, "Map");
        options = New<TPopUp>();
        options->Init(106, "Options");
        // The keys are the names the menus look the screens up by, and they need not match the
        // names given to MakeScreen: the key "TitleScreen" leads to the screen called "Title".
        // Clearing this map is how a test takes the screens away.
        frameState.GameScreens = {{"TitleScreen", title}, {"MainGame", mainGame}, {"MapScreen", map},
                                    {"Options", options}};
        menusState.PickGameMode = CreatePickGameMode();
        menusState.ContinueGame = CreateContinueGame();
        menusState.InGameMenu = CreateInGameMenu();
        // Setup has to come before UseLevelFiles, which points baseState.BDir at a folder that
        // holds levels and nothing for the pop-ups.
        for (Ref<TPopUp> p : {Ref<TPopUp>(menusState.PickGameMode), Ref<TPopUp>(menusState.ContinueGame), Ref<TPopUp>(menusState.InGameMenu)})
            p->Setup();
        // Stands in for the play screen's receiver of levels. The mode is noted at the moment of
        // the call, so a test can tell a mode set before the hand-over from one set after it; -1
        // means there was no player.
        profileState.Flow.SetLevel = [this](const Ref<TMosaicsLevel>& level) {
            handed.push_back(level);
            modeWhenHanded.push_back(profileState.Profile ? profileState.Profile->Mode : -1);
        };
        profileState.Profile = AddProfile("ACE");
        UseLevelFiles();
        Settle();
    }
    void TearDown() override {
        // The references are dropped before the base tears down. Left alone, the members would
        // hold the screens and levels until the fixture object itself is destroyed, which is after
        // TearDown.
        handed.clear();
        title.reset();
        mainGame.reset();
        map.reset();
        options.reset();
        logic.reset();
        PopUpFilesTest::TearDown();
    }

    // The pop-ups have read their files; the levels come from a folder of small ones, the tutorial's
    // among them.
    void UseLevelFiles() {
        logic = CreateMosaicsLogic();
        const int rgb[2][3] = {{255, 138, 61}, {63, 167, 214}};
        // LevelText writes cells of colour 1 or 2, so the palette needs two entries; they are
        // created with indices 0 and 1.
        for (int i = 0; i < 2; ++i) logic->RGBS.push_back(CreateRGB(rgb[i][0], rgb[i][1], rgb[i][2], 1, 1, i));
        logic->TileSetsCounter = 1;
        // Marked as loaded by hand, since the palette and tile sizes are filled in here and not
        // read from files.
        logic->isLoaded = 1;
        logic->TileSize.assign(MaxMosaicsTileSizes, 30);
        // The closing slash matters, because paths are made by plain joining: the next line
        // appends "MainGame/Levels/" directly.
        baseState.BDir = runtimetest::g_tmp + "/menus/";
        const std::string dir = baseState.BDir + "MainGame/Levels/";
        // Creates the missing parent folders too and accepts a folder that is already there, so
        // the next test's SetUp can run over the same one.
        std::filesystem::create_directories(dir);
        // Tutorial level n gets n rows of 10 columns, so level 3 is 3 by 10 and the four differ in
        // size. Each stream is a temporary that closes at the end of its statement, so the file is
        // complete before anything reads it.
        for (int n = 1; n <= 4; ++n)
            std::ofstream(dir + "Tutorial-Level-" + std::to_string(n) + ".ml") << LevelText(n, 10);
        // The level for stage 2, level 3, which the menu's questions test plays outside the
        // tutorial. Its size, 2 rows by 3 columns, merely happens to repeat those numbers.
        std::ofstream(dir + "Level-2-3.ml") << LevelText(2, 3);
    }

    static Ref<StandInScreen> MakeScreen(int id, const std::string& name) {
        auto s = New<StandInScreen>();
        s->Init(id, name);
        return s;
    }
    // The screen the pop-ups are opened over, made current at once.
    static void StandOn(const Ref<TAppScreen>& s) {
        // The instant change skips the fade, so a test starts on a settled screen and needs no
        // FinishChange first.
        ChangeScreenInstantly(s);
        Frames(2);
    }
    static void Open(const Ref<TPopUp>& p) {
        ShowPop(p);
        // Runs the opening to its end, so that the click that follows meets a pop-up that is fully
        // open.
        Settle();
    }
    // Frames enough for a change of screen to fade out and in again.
    static void FinishChange() { Frames(120); }
    static bool Shown(const Ref<TAppPopUp>& p) {
        // Asks the current screen alone: a pop-up left on another screen counts as not shown, and
        // so does any pop-up when there is no current screen. One that is still closing counts as
        // shown.
        auto s = GetCurrAppScreen();
        return s && s->isPopUp(p) != 0;
    }
    // Stricter than Shown: a pop-up on its way out no longer counts. Use it to prove that a click
    // left a pop-up open.
    static bool ShownStill(const Ref<TPopUp>& p) { return Shown(p) && !p->isHiding; }
    // Gives an empty string when the message box has no text widget, but the message box itself
    // must exist.
    static std::string InfoText() { return frameState.InfoPopUp->Text ? frameState.InfoPopUp->Text->CurrText : ""; }
    static Ref<TUIObject> Button(const Ref<TPopUp>& p, const std::string& name) {
        return Cast<TUIObject>(p->FindObject(name));
    }

    Ref<StandInScreen> title, mainGame, map;
    Ref<TPopUp> options;
    // Grows in step with modeWhenHanded: entry i of both comes from the same call. Most tests
    // clear only this one, so clear both before comparing them by index.
    std::vector<Ref<TMosaicsLevel>> handed;
    std::vector<int> modeWhenHanded;
    // Filled by UseLevelFiles and kept in a member so that the logic lasts until TearDown, beyond
    // the call that creates it.
    Ref<TMosaicsLogic> logic;
};

TEST_F(MenusTest, EveryButtonIsBoundToItsObject) {
    EXPECT_TRUE(menusState.PickGameMode->ModeEasy && menusState.PickGameMode->ModeHard);
    EXPECT_TRUE(menusState.ContinueGame->ButtonContinue && menusState.ContinueGame->ButtonStartNew && menusState.ContinueGame->ButtonMenu);
    // The fields and the widgets in the file do not share all their names: the look test below
    // finds this menu's buttons as "ButtonContinue" and "ButtonMainMenu", while the fields are
    // ButtonResume and ButtonMenu.
    EXPECT_TRUE(menusState.InGameMenu->ButtonResume && menusState.InGameMenu->ButtonRestart && menusState.InGameMenu->ButtonSettings &&
                menusState.InGameMenu->ButtonMenu && menusState.InGameMenu->ButtonMap);
    EXPECT_EQ(menusState.PickGameMode->Id, 107);
    EXPECT_EQ(menusState.ContinueGame->Id, 108);
    EXPECT_EQ(menusState.InGameMenu->Id, 123);
    // The message after << is evaluated only when the check fails, so front() is never called on
    // an empty list.
    EXPECT_TRUE(reports->Lines().empty()) << reports->Lines().front();
}

TEST_F(MenusTest, TheChosenModeIsSetBeforeTheNewGameStartsWhateverThePlayerPlayedBefore) {
    struct Case {
        int before;
        const char* button;
        int mode;
    };
    // Mode 0 is easy and 1 is hard. The first two cases switch the mode; the third picks the one
    // already set, which must start a new game all the same.
    for (const Case& c : {Case{1, "ButtonEasy", 0}, Case{0, "ButtonHard", 1}, Case{0, "ButtonEasy", 0}}) {
        SCOPED_TRACE(c.button + std::string(" after mode ") + std::to_string(c.before));
        StandOn(title);
        handed.clear();
        modeWhenHanded.clear();
        profileState.Profile->Mode = c.before;
        // The profile starts from values a new game has to replace, so leftovers show: tutorial
        // level 0 must become 1, stage 7 must become 1 and 250 gold must become 0.
        profileState.Profile->TutorialLevel = 0;
        profileState.Profile->Stage = 7;
        profileState.Profile->Level = 3;
        profileState.Profile->Gold = 250;
        Open(menusState.PickGameMode);
        Click(Button(menusState.PickGameMode, c.button));
        EXPECT_EQ(profileState.Profile->Mode, c.mode);
        // Stops the test here if nothing was handed over, because the lines below read entry 0.
        ASSERT_EQ(modeWhenHanded.size(), 1u) << "one new game";
        EXPECT_EQ(modeWhenHanded[0], c.mode) << "the level is handed over in the chosen mode";
        EXPECT_TRUE(handed[0]) << "tutorial level 1 is read";
        EXPECT_EQ(profileState.Profile->TutorialLevel, 1);
        EXPECT_EQ(profileState.Profile->Stage, 1);
        EXPECT_EQ(profileState.Profile->Gold, 0);
        FinishChange();
        EXPECT_EQ(GetCurrAppScreen(), mainGame);
        EXPECT_FALSE(Shown(menusState.PickGameMode)) << "the change of screen hides the title's pop-ups";
    }
}

TEST_F(MenusTest, ContinueGoesBackToTheScreenThePlayerWasOn) {
    StandOn(title);
    profileState.Profile->TutorialLevel = 0;
    // The pop-up must take its target from the profile. The map is neither the title it stands on
    // nor the play screen a new game leads to, so arriving there proves it.
    profileState.Profile->Screen = map;
    Open(menusState.ContinueGame);
    Click(menusState.ContinueGame->ButtonContinue);
    FinishChange();
    EXPECT_EQ(GetCurrAppScreen(), map);
    EXPECT_FALSE(Shown(menusState.ContinueGame));
    EXPECT_TRUE(handed.empty()) << "no puzzle was kept, none is handed";
}

TEST_F(MenusTest, ANewGameIsAskedForAndCancelKeepsEverything) {
    StandOn(title);
    profileState.Profile->TutorialLevel = 0;
    profileState.Profile->Stage = 4;
    profileState.Profile->Screen = map;
    Open(menusState.ContinueGame);
    Click(menusState.ContinueGame->ButtonStartNew);
    // Checked straight after the click: the message box joins the screen at once, and the Settle
    // further down is for its opening to finish before Cancel is clicked.
    EXPECT_TRUE(Shown(frameState.InfoPopUp));
    EXPECT_EQ(InfoText(), menusState.ContinueGame->GetTxt(4));
    EXPECT_FALSE(InfoText().empty());
    Settle();
    Click(frameState.InfoPopUp->Button_Cancel);
    Settle();
    EXPECT_FALSE(Shown(frameState.InfoPopUp));
    // Shown alone would also pass while the continue pop-up was closing.
    EXPECT_TRUE(ShownStill(menusState.ContinueGame));
    EXPECT_FALSE(Shown(menusState.PickGameMode));
    EXPECT_EQ(profileState.Profile->Stage, 4);
    EXPECT_EQ(GetCurrAppScreen(), title);
}

TEST_F(MenusTest, ANewGameConfirmedReplacesTheContinuePopUpByTheGameModePopUp) {
    StandOn(title);
    profileState.Profile->TutorialLevel = 0;
    profileState.Profile->Stage = 4;
    // Starts in hard mode so that the click on easy below makes a visible change from 1 to 0.
    profileState.Profile->Mode = 1;
    Open(menusState.ContinueGame);
    Click(menusState.ContinueGame->ButtonStartNew);
    Settle();
    Click(frameState.InfoPopUp->Button_Ok);
    // No frames are settled between the click and these checks: the game-mode pop-up must already
    // be on top while the continue pop-up is still closing.
    EXPECT_EQ(GetCurrAppPopUp(), menusState.PickGameMode) << "the game-mode pop-up is on top";
    EXPECT_TRUE(menusState.ContinueGame->isHiding);
    EXPECT_EQ(profileState.Profile->Stage, 4) << "nothing starts before a mode is chosen";
    Settle();
    Click(menusState.PickGameMode->ModeEasy);
    EXPECT_EQ(profileState.Profile->Mode, 0);
    EXPECT_EQ(profileState.Profile->TutorialLevel, 1);
    FinishChange();
    EXPECT_EQ(GetCurrAppScreen(), mainGame);
    // Asks the title directly, because the current screen is the play screen by now and Shown
    // would look there. The casts give the list one common element type.
    for (Ref<TAppPopUp> p : {Ref<TAppPopUp>(menusState.ContinueGame), Ref<TAppPopUp>(frameState.InfoPopUp), Ref<TAppPopUp>(menusState.PickGameMode)})
        EXPECT_FALSE(title->isPopUp(p)) << p->Name << " is left behind on the title";
}

TEST_F(MenusTest, TheContinuePopUpsMainMenuOnlyClosesIt) {
    StandOn(title);
    profileState.Profile->Screen = map;
    Open(menusState.ContinueGame);
    Click(menusState.ContinueGame->ButtonMenu);
    Settle();
    EXPECT_FALSE(Shown(menusState.ContinueGame));
    EXPECT_FALSE(Shown(frameState.InfoPopUp));
    // Waits as long as a change of screen takes, so that one started by mistake would have arrived
    // before the check.
    FinishChange();
    EXPECT_EQ(GetCurrAppScreen(), title);
}

// The menu's two questions and its notice, answered one way or the other.
TEST_F(MenusTest, TheMenusQuestionsLeadOnlyWhenConfirmed) {
    enum Answer { Ok, Cancel };
    // textLine is the number passed to the menu's GetTxt for the expected message. menuStays and
    // restarted describe the state after the answer, once a change of screen has had time to
    // finish.
    struct Case {
        const char* name;
        const char* button;
        int tutorialLevel;
        int textLine;
        bool offersCancel;
        Answer answer;
        Ref<StandInScreen> screenAfter;
        bool menuStays;
        bool restarted;
    };
    const Case cases[] = {
        {"map in the tutorial", "ButtonMap", 2, 7, false, Ok, mainGame, true, false},
        {"map, OK", "ButtonMap", 0, 6, true, Ok, map, false, false},
        {"map, Cancel", "ButtonMap", 0, 6, true, Cancel, mainGame, true, false},
        {"restart, OK", "ButtonRestart", 0, 5, true, Ok, mainGame, false, true},
        {"restart in the tutorial, OK", "ButtonRestart", 3, 5, true, Ok, mainGame, false, true},
        {"restart, Cancel", "ButtonRestart", 0, 5, true, Cancel, mainGame, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        StandOn(mainGame);
        profileState.Profile->TutorialLevel = c.tutorialLevel;
        profileState.Profile->Stage = 2;
        profileState.Profile->Level = 3;
        // With TutorialLevel 0 this reads stage 2, level 3; in the rows with 2 or 3 it reads that
        // tutorial level. UseLevelFiles wrote a file for each of them.
        profileState.Profile->LoadCurrLevel();
        // Holding a reference keeps the old level alive, so a level read afresh cannot land at the
        // same address and pass for the old one in the comparison below.
        const Ref<TMosaicsLevel> before = profileState.Profile->CurrLevel;
        ASSERT_TRUE(before);
        handed.clear();
        // Taken after StandOn, since making the screen current may prepare it too; the restart is
        // measured as one more than this.
        const int prepares = mainGame->prepares;
        Open(menusState.InGameMenu);
        Click(Button(menusState.InGameMenu, c.button));
        ASSERT_TRUE(Shown(frameState.InfoPopUp));
        EXPECT_EQ(InfoText(), menusState.InGameMenu->GetTxt(c.textLine));
        EXPECT_FALSE(InfoText().empty());
        EXPECT_TRUE(frameState.InfoPopUp->Button_Ok->isEnabled);
        EXPECT_EQ(frameState.InfoPopUp->Button_Cancel->isEnabled != 0, c.offersCancel);
        Settle();
        Click(c.answer == Ok ? frameState.InfoPopUp->Button_Ok : frameState.InfoPopUp->Button_Cancel);
        FinishChange();
        EXPECT_EQ(GetCurrAppScreen(), c.screenAfter);
        EXPECT_FALSE(Shown(frameState.InfoPopUp));
        // Asks the play screen and not the current one. After "map, OK" the current screen is the
        // map, where Shown would be false even if the menu had been left open behind.
        EXPECT_EQ(mainGame->isPopUp(menusState.InGameMenu) && !menusState.InGameMenu->isHiding, c.menuStays);
        EXPECT_EQ(profileState.Profile->TutorialLevel, c.tutorialLevel) << "the player stays on the same level";
        EXPECT_EQ(profileState.Profile->Stage, 2);
        EXPECT_EQ(profileState.Profile->Level, 3);
        if (c.restarted) {
            ASSERT_EQ(handed.size(), 1u);
            // The level handed over and the one in the profile must be the same object, not two
            // readings of one file.
            EXPECT_EQ(handed[0], profileState.Profile->CurrLevel);
            EXPECT_NE(profileState.Profile->CurrLevel, before) << "the level is read afresh";
            EXPECT_EQ(mainGame->prepares, prepares + 1) << "the play screen starts again";
        } else {
            EXPECT_TRUE(handed.empty());
            EXPECT_EQ(profileState.Profile->CurrLevel, before) << "the puzzle in play is kept";
        }
        // The cases share one menu, so it is closed here for the next round, including after the
        // answers that left it open.
        menusState.InGameMenu->HideMe();
        Settle();
    }
}

TEST_F(MenusTest, TheMenusMainMenuGoesToTheTitleWithoutAQuestion) {
    StandOn(mainGame);
    Open(menusState.InGameMenu);
    Click(menusState.InGameMenu->ButtonMenu);
    // Checked before any frame is settled, since a question would be on the screen as soon as the
    // button is clicked.
    EXPECT_FALSE(Shown(frameState.InfoPopUp));
    FinishChange();
    EXPECT_EQ(GetCurrAppScreen(), title);
    EXPECT_FALSE(mainGame->isPopUp(menusState.InGameMenu));
}

TEST_F(MenusTest, SettingsOpenTheOptionsOverTheMenuAndResumeClosesIt) {
    StandOn(mainGame);
    Open(menusState.InGameMenu);
    Click(menusState.InGameMenu->ButtonSettings);
    EXPECT_EQ(GetCurrAppPopUp(), options);
    // ShownStill, because the menu must not merely be fading out under the options.
    EXPECT_TRUE(ShownStill(menusState.InGameMenu)) << "the menu waits beneath the options";
    HidePop(options);
    Settle();
    EXPECT_EQ(GetCurrAppPopUp(), menusState.InGameMenu);
    Click(menusState.InGameMenu->ButtonResume);
    Settle();
    EXPECT_FALSE(Shown(menusState.InGameMenu));
    EXPECT_EQ(GetCurrAppScreen(), mainGame);
}

TEST_F(MenusTest, AScreenThatIsMissingIsNeitherShownNorChangedTo) {
    StandOn(mainGame);
    // Cleared after the pop-ups are set up and the play screen is current, so the buttons stay
    // bound and only the lookup by name at the click comes up empty.
    frameState.GameScreens.clear();
    Open(menusState.InGameMenu);
    Click(menusState.InGameMenu->ButtonSettings);
    EXPECT_EQ(GetCurrAppPopUp(), menusState.InGameMenu);
    Click(menusState.InGameMenu->ButtonMenu);
    FinishChange();
    EXPECT_EQ(GetCurrAppScreen(), mainGame);
    Click(menusState.InGameMenu->ButtonMap);
    Settle();
    Click(frameState.InfoPopUp->Button_Ok);
    FinishChange();
    EXPECT_EQ(GetCurrAppScreen(), mainGame);
    // After three clicks that lead nowhere the menu must still be open, or the player would have
    // lost it without getting anywhere.
    EXPECT_TRUE(ShownStill(menusState.InGameMenu));
}

TEST_F(MenusTest, WithoutAPlayerTheButtonsThatActOnOneDoNothing) {
    // Removed after SetUp has made a player, so the pop-ups are complete and nothing but the
    // profile is missing.
    profileState.Profile = nullptr;
    struct Case {
        Ref<TPopUp> popUp;
        const char* button;
        Ref<StandInScreen> on;
    };
    const Case cases[] = {{menusState.PickGameMode, "ButtonEasy", title},
                          {menusState.PickGameMode, "ButtonHard", title},
                          {menusState.ContinueGame, "ButtonContinue", title},
                          {menusState.InGameMenu, "ButtonRestart", mainGame}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.button);
        StandOn(c.on);
        Open(c.popUp);
        Click(Button(c.popUp, c.button));
        // One loop serves buttons that ask first and buttons that act at once. A question is
        // answered with OK, so the confirmed action is tried without a player as well.
        if (Shown(frameState.InfoPopUp)) {
            Settle();
            Click(frameState.InfoPopUp->Button_Ok);
        }
        FinishChange();
        EXPECT_EQ(GetCurrAppScreen(), c.on);
        EXPECT_TRUE(ShownStill(c.popUp));
        EXPECT_TRUE(handed.empty());
        c.popUp->HideMe();
        Settle();
    }
}

using MenusLook = popuptest::PopUpLookTest;

// Every caption and note stays inside the widget it belongs to.
void ExpectTextsInside(const Ref<TPopUp>& p, const std::vector<std::string>& buttons) {
    for (const std::string& name : buttons) {
        SCOPED_TRACE(name);
        auto b = Cast<TUILightButton>(p->FindObject(name));
        // A fatal check leaves this helper only; the test that called it carries on with its next
        // line.
        ASSERT_TRUE(b);
        auto caption = Cast<TUILabel>(b->FindObject("Caption"));
        ASSERT_TRUE(caption);
        EXPECT_FALSE(caption->CurrText.empty());
        // Leaves 120 pixels of the button's width free of text: on a button 400 wide the caption
        // has to stay under 280.
        EXPECT_LT(caption->GetTextWidth(), b->Dim->w - 120) << caption->CurrText;
        // Not each button has a note; where the widget is not found the cast gives null and the
        // check is skipped.
        if (auto note = Cast<TUITextBox>(b->FindObject("Note"))) {
            EXPECT_FALSE(note->CurrText.empty());
            EXPECT_LT(note->GetHeight(), 90) << "the note fits under the caption";
        }
    }
}

TEST_F(MenusLook, EachMenuStandsOpenWithItsButtonsReadable) {
    RegisterPickGameModeClass();
    RegisterContinueGameClass();
    RegisterInGameMenuClass();
    struct Case {
        Ref<TPopUp> popUp;
        const char* shot;
        std::vector<std::string> buttons;
    };
    const Case cases[] = {
        {CreatePickGameMode(), "gamemode", {"ButtonEasy", "ButtonHard"}},
        {CreateContinueGame(), "continuegame", {"ButtonContinue", "ButtonStartNew", "ButtonMainMenu"}},
        {CreateInGameMenu(), "ingamemenu",
         {"ButtonContinue", "ButtonRestart", "ButtonSettings", "ButtonMap", "ButtonMainMenu"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.shot);
        c.popUp->Setup();
        ShowPop(c.popUp);
        auto pm = DrawOpen(c.popUp, c.shot);
        ExpectTextsInside(c.popUp, c.buttons);
        auto heading = Cast<TUITextBox>(c.popUp->FindObject("Title"));
        ASSERT_TRUE(heading);
        EXPECT_FALSE(heading->CurrText.empty());
        for (const std::string& name : c.buttons) {
            auto b = Cast<TUIObject>(c.popUp->FindObject(name));
            // The position comes from the widget's own x and y and the size from its Dim. An area
            // of one flat colour has next to no spread, so more than 20 means something is drawn
            // there.
            EXPECT_GT(Spread(*pm, int(b->x), int(b->y), int(b->Dim->w), int(b->Dim->h)), 20.0) << name << " is drawn";
        }
        // Closed before the next case, so that no menu is captured on top of the one before.
        HidePop(c.popUp);
        Settle();
    }
    EXPECT_TRUE(reports->Lines().empty()) << reports->Lines().front();
}

TEST_F(MenusLook, TheEasyCardIsCoolGlassAndTheHardCardIsFire) {
    RegisterPickGameModeClass();
    auto p = CreatePickGameMode();
    p->Setup();
    ShowPop(p);
    auto pm = DrawOpen(p, "gamemode-cards");
    // The glass pane in the upper part of each card.
    auto pane = [&](const Ref<TUILightButton>& b) { return Mean(*pm, int(b->x) + 130, int(b->y) + 70, 240, 160); };
    const Rgb easy = pane(p->ModeEasy), hard = pane(p->ModeHard);
    // Compares channels with each other and not with fixed colours, so the art may change in
    // brightness: with a mean red of 90, blue has to be above 130.
    EXPECT_GT(easy.b, easy.r + 40) << "easy reads calm and blue";
    EXPECT_GT(hard.r, hard.b + 80) << "hard reads hot";
}

// The menus' questions and their notice fit the message box, over the pop-up that asks them.
TEST_F(MenusLook, TheQuestionsFitTheMessageBox) {
    RegisterContinueGameClass();
    RegisterInGameMenuClass();
    auto cont = CreateContinueGame();
    auto menu = CreateInGameMenu();
    cont->Setup();
    menu->Setup();
    struct Case {
        Ref<TPopUp> popUp;
        int line;
    };
    for (const Case& c : {Case{cont, 4}, Case{menu, 5}, Case{menu, 6}, Case{menu, 7}}) {
        SCOPED_TRACE(c.popUp->Name + " " + std::to_string(c.line));
        ShowPop(c.popUp);
        Settle();
        ShowInfo(c.popUp->GetTxt(c.line), EmptyFunction, c.line == 7 ? PopUpCallback() : PopUpCallback(EmptyFunction));
        DrawOpen(frameState.InfoPopUp, c.popUp->Name + "-question-" + std::to_string(c.line));
        EXPECT_FALSE(frameState.InfoPopUp->Text->CurrText.empty());
        // Between the panel's top edge and the buttons.
        EXPECT_LT(frameState.InfoPopUp->Text->GetHeight(), 200) << frameState.InfoPopUp->Text->CurrText;
        // The message box goes first and then the pop-up under it, so the next case starts from a
        // bare screen.
        HidePop(frameState.InfoPopUp);
        HidePop(c.popUp);
        Settle();
    }
}

}  // namespace
