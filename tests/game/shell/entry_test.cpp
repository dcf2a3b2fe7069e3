// The game's entry: the order in which it registers the game's classes and creates every screen
// and pop-up with the prototypes between them, the start values, and the cheat switch.
#include <algorithm>

#include "engine/scene/registry.h"
#include "game/profile/background.h"
#include "platform/reflect.h"
#include "tests/game/shell/shell_fixture.h"

using namespace eg;
using namespace shelltest;

namespace {

// A game-object class standing in, under its name, for one the game has not written yet.
class StandIn : public TGameObject {
public:
    const ClassInfo* cls = nullptr;
    const ClassInfo* GetClass() const override { return cls; }
};

void RegisterStandIn(const std::string& name) {
    if (FindClass(name)) return;
    RegisterClass(name, "TGameObject", [name] {
        auto o = New<StandIn>();
        o->cls = FindClass(name);
        return std::static_pointer_cast<Object>(o);
    });
}

// What the entry must do, in order: the prototypes of a row just before its screen or pop-up.
const std::vector<std::string> kEntrySteps = {
    "prototype TBackground", "screen LoadingScreen", "popup EnterName", "popup Profiles", "popup Info",
    "popup Options", "popup GameMode", "popup ContinueGame", "popup InGameMenu", "prototype TCreditsObject",
    "popup Credits", "prototype TDisplayer_Numbers", "prototype TDisplayer_Tiles", "prototype TColorsPanel",
    "prototype TColorButton", "prototype THand", "prototype THammer", "prototype TToolsPanel",
    "prototype THintsPanel", "prototype TInfoPanel", "prototype TStarsPanel", "prototype TGameStar",
    "prototype TGoldPanel", "prototype THintDisplayer", "prototype TCaptionsDisplayer", "prototype TBackCover",
    "prototype TTilesFantomsObject", "screen MainGame", "popup Summary", "popup Lose", "prototype TLogoPart",
    "screen Title", "prototype TDiaryScene", "prototype TDiaryMiniPic", "prototype TDiaryMiniLevel",
    "prototype TDiaryShowEffect", "prototype TDiaryBackground", "prototype TDiaryStarBackground", "screen Diary",
    "prototype TMapLevelDrawer", "prototype TMapTraveler", "prototype TBonusGameLevel", "screen Map",
    "prototype TTutorialDisplayer", "popup MiniTutorial", "prototype TBattleShipGame", "prototype TBSCannon",
    "screen Mini_BattleShips", "prototype TBSFieldEditor", "popup Mini_BattleshipsPutShips",
    "prototype TSuperKulkiGame", "prototype TSuperKulkiNext", "screen Mini_Balls", "prototype TTetrisGame",
    "prototype TTetrisNext", "screen Mini_Blocks", "prototype TWordSearchGame", "prototype TWordSearchList",
    "screen Mini_WordSearch", "prototype TMineSweeperGame", "screen Mini_Mines", "popup Mini_PuzzlesPick",
    "prototype TPuzzleGameObject", "screen Mini_Puzzles", "popup MiniGames", "prototype TUILightButton2",
    "popup PickMiniGames", "popup MiniSummary", "popup MiniLose", "popup LockedBonusGame", "popup UnlockMini",
    "popup PayForMiniGame", "screen Logos", "prototype TEnterTextObject", "popup Awards",
    "prototype TGiveAwardObject",
};

std::vector<std::string> Names(const TList<Ref<TAppScreen>>& list) {
    std::vector<std::string> out;
    for (auto& s : list) out.push_back(s->Name);
    return out;
}

std::vector<std::string> StepsOf(const std::string& kind) {
    std::vector<std::string> out;
    for (auto& s : kEntrySteps)
        if (s.rfind(kind + " ", 0) == 0) out.push_back(s.substr(kind.size() + 1));
    return out;
}

class EntryTest : public ShellTest {};

TEST_F(EntryTest, CreatesScreensAndPrototypesInTheTablesOrder) {
    for (auto& prototype : StepsOf("prototype")) RegisterStandIn(prototype);
    std::vector<std::string> steps;
    CreateGameScreens([&](const std::string& step) { steps.push_back(step); });
    EXPECT_EQ(steps, kEntrySteps);

    // The engine's lists and the loader's queues hold them in the same order.
    EXPECT_EQ(Names(MainLoop::ScreensList), StepsOf("screen"));
    std::vector<std::string> popUps;
    for (auto& p : MainLoop::PopUpsList) popUps.push_back(p->Name);
    EXPECT_EQ(popUps, StepsOf("popup"));
    std::vector<std::string> queued;
    for (auto& o : Loader::ScreensToSetup) queued.push_back(Cast<TAppScreen>(o)->Name);
    EXPECT_EQ(queued, StepsOf("screen"));
    std::vector<std::string> prototypes;
    for (auto& g : AllPossibleGameObjectInstances) prototypes.push_back(g->GetClass()->name);
    EXPECT_EQ(prototypes, StepsOf("prototype"));
    EXPECT_EQ(MainLoop::ScreensList.Count(), 12);
    EXPECT_EQ(MainLoop::PopUpsList.Count(), 21);

    // Numbers are not unique: the screens are found by name.
    ASSERT_TRUE(LoadingScreen && SplashScreen && TitleScreen);
    EXPECT_EQ(FindAppScreen("Title"), TitleScreen);
    EXPECT_EQ(FindAppScreen("LoadingScreen"), Ref<TAppScreen>(LoadingScreen));
    EXPECT_EQ(TitleScreen->Id, 0);
    EXPECT_EQ(LoadingScreen->Id, 0);
    EXPECT_EQ(FindAppScreen("Mini_Mines")->Id, 205);
    EXPECT_EQ(FindAppScreen("Mini_Puzzles")->Id, 205);
    EXPECT_EQ(FindAppScreen("Awards")->Id, 2345234);
    EXPECT_EQ(SplashScreen->Id, 4);
    EXPECT_EQ(LoadingScreen->isNotSuspentionAware, 1);
    EXPECT_EQ(SplashScreen->isNotSuspentionAware, 0);
    EXPECT_TRUE(IsInstanceOf(FindAppScreen("Options").get(), "TPopUp")) << "a stand-in pop-up opens like a game pop-up";
}

TEST_F(EntryTest, EveryGameClassIsRegisteredOnceInTheGamesOrderAndMadeByItsName) {
    const std::vector<std::string> order = {
        "TProfile", "TProfileLevel", "TGameScreen", "TPopUp", "TBackground", "TLoadingScreen", "EnterNameSettings",
        "TEnterName", "ProfileManagerSettings", "TProfileManager", "TInfoPopUp", "TOptions", "TPickGameMode",
        "TContinueGame", "TInGameMenu", "GameSounds", "TCreditText", "TCreditsObject", "TCredits",
        "MosaicsSettings", "TMosaicsLogic", "TMosaicsNumber", "TMosaicsNumberLine", "TMosaicsLevel", "TMosaicsTile",
        "TMosaicsCover", "TMosaicsTileCover", "TMosaicsNumberCover", "TMosaicsTileCover_Over",
        "TMosaicsTileCover_OverLine", "TMosaicsTileCover_Hold", "TMosaicsNumberCover_Done",
        "TMosaicsTileCover_Action", "TMosaicsTileCover_Show_OK", "TMosaicsTileCover_Show_X",
        "TMosaicsTileCover_Brake_OK", "TMosaicsTileCover_Brake_X", "TMosaicsColor", "TDisplayer_Numbers",
        "TDisplayer_Tiles", "TColorsPanel", "TColorButton", "TToolsPanel", "THandTool", "THand", "THammer",
        "THintsPanel", "TInfoPanel", "TStarsPanel", "TGameStar", "TGoldPanel", "TFlyingHint", "THintDisplayer",
        "TCaption", "TCashCaption", "TCaptionsDisplayer", "TBackCover", "TTilesFantomsObject", "TTileFantom",
        "TTileFantom_LoseBlow", "TMainGame", "TSummary", "TSummaryLevel", "TLoseLevel", "TLogoPart", "TTitleScreen",
        "TDiaryScene", "TDiaryMiniPic", "TDiaryMiniLevel", "TDSETile", "TDiaryShowEffect", "TDiaryBackground",
        "TDiaryStarBackground", "TDiary", "TMapLevel", "TMapLevelDrawer", "TMapScroller", "TMapScrollToPoint",
        "TMapTraveler", "TBonusGameLevel", "TMapScreen", "TTutorialDisplayer", "TTutorialTile",
        "TTutorialTileLighter", "TTutorialTileLighter2", "TTutorialTileLighter3", "TTutorialObject", "TTutorialTip",
        "TLesson_1_FirstFive_Horizontal", "TLesson_1_FirstFive_Vertical", "TLesson_1_FirstFour_Horizontal",
        "TLesson_1_FirstFour_Vertical", "TLesson_1_LastTile", "TLesson_2_Three_And_One", "TLesson_2_Two_and_Two",
        "TLesson_2_Ones", "TLesson_3_HorizontalThree", "TLesson_3_DestroyBefore3", "TLesson_3_ChangeToolBack",
        "TLesson_3_ShowThree", "TLesson_3_Use2and1", "TLesson_3_Vertical3", "TLesson_3_Last",
        "TLesson_4_YellowTiles", "TLesson_4_CloudsColor", "TLesson_4_ColorChangeToBlue", "TLesson_4_MakeBlueTiles5",
        "TLesson_4_Blue8", "TLesson_4_DeleteOneTile", "TLesson_4_RestBlue", "TLesson_4_TheLastWhiteTiles",
        "TTutorialWariantSwitcher", "TTutorialSingleWariant", "TTutorialWariantLine", "TTutorialArrow",
        "TMiniTutorialPopUp", "TBSCannon", "TBSCannonball", "TBSShip", "TBSField", "TBSPlayField",
        "TBattleShipGame", "TBattleShips", "TBattleShips_PutShips", "TBSFieldEditor", "TKulka", "TKulkiField",
        "TMovingKulka", "TSuperKulkiNext", "TSuperKulkiGame", "TMiniSuperKulki", "TTBPrefab", "TTetrisBlock",
        "TTetrisTile", "TTetrisGame", "TTetrisNext", "TMiniTetris", "TWSLine", "TWSChar", "TWSWord",
        "TWordSearchList", "TWordSearchGame", "TMiniWordSearch", "TMSTile", "TMineSweeperGame", "TMiniMineSweeper",
        "TMiniPickPuzzles", "TSinglePuzzle", "TPuzzleSet", "TPuzzlePair", "TPuzzleGameObject", "TMiniPuzzles",
        "TMiniGames", "TMiniGameBase", "TUILightButton2", "TPickMiniGames", "TMiniSummary", "TMiniLose",
        "TLockedBonusGamePopUp", "TUnlockMiniGamePopUp", "TPayForMiniGame", "TSplash", "TSplashScreen",
        "TLauncherIcon", "TLauncherBaner", "TLauncherButton", "TLauncher", "TEnterTextObject", "TNewsletter",
        "tsendhttp", "thttpinput", "TNewsletterSender", "TBGKEntry", "TBGKGroup", "TBGKFile", "TAwardsScreen",
        "TAward", "TGiveAwardObject", "TTempScreen",
    };
    // Registered classes are unique by name, so the game's, in registration order, are each once.
    std::vector<std::string> registered;
    for (const ClassInfo* c : AllClasses())
        if (std::find(order.begin(), order.end(), c->name) != order.end()) registered.push_back(c->name);
    EXPECT_EQ(registered, order);

    // Data makes each by its name as that class; a saved game object naming it is made as it too.
    for (const std::string& name : order) {
        SCOPED_TRACE(name);
        const ClassInfo* cls = FindClass(name);
        ASSERT_TRUE(cls);
        if (!cls->factory) continue;  // abstract
        const Ref<Object> made = NewObjectOfClass(name);
        ASSERT_TRUE(made);
        EXPECT_EQ(ClassOf(made.get()), cls);
        if (cls->Extends("TGameObject")) {
            EXPECT_EQ(ClassOf(GetAppObjectType(0, name).get()), cls);
        }
    }

    EXPECT_TRUE(ClassExtends("TGameScreen", "TAppScreen"));
    EXPECT_TRUE(ClassExtends("TPopUp", "TAppPopUp"));
    EXPECT_TRUE(ClassExtends("TTempScreen", "TAppScreen"));
    EXPECT_TRUE(ClassExtends("TLesson_3_Last", "TTutorialTip"));
}

TEST_F(EntryTest, StartValues) {
    ASSERT_EQ(ProfileVariables.size(), 8u);
    EXPECT_EQ(ProfileVariables[0], "LevelsWith4or5Mistakes");
    EXPECT_EQ(ProfileVariables[5], "MistakesDone");
    EXPECT_EQ(ProfileVariables[7], "Stars");
}

TEST_F(EntryTest, CheatSwitchIsTheFileTypeOfCheatsTxt) {
    struct Case {
        const char* what;
        int make;  // 0 nothing, 1 a file, 2 a folder
    };
    for (Case c : {Case{"absent", 0}, Case{"a file", 1}, Case{"a folder", 2}}) {
        egtest::TempDir dir("cheats");
        if (c.make == 1) SaveText("", dir.Str("Cheats.txt"));
        if (c.make == 2) CreateDir(dir.Str("Cheats.txt"));
        InFolder in(dir.Str());
        SetGameSwitches();
        EXPECT_EQ(Cheats, c.make) << c.what;
        EXPECT_EQ(CheatsMode, Cheats) << c.what;
        EXPECT_EQ(AutoSaveScreensTextFiles, 0);
    }
}

}  // namespace
