/*
 * Builds the table of the game's screens and pop-ups and runs the start-up sequence around it.
 * GameMain registers the classes first, because prototypes are made from class names, then walks
 * the table to create the screens, sets the engine switches and starts the engine. Many of the
 * table's creators store their screen in a shared state record such as shellState, profileState or
 * menusState. The later steps read those records: the choice of the first screen, the close
 * function, and the profile loading that the loading screen asks for at its end.
 */
#include "game/shell/entry.h"

#include "engine/base/errors.h"
#include "engine/runtime/callbacks.h"
#include "engine/runtime/mainloop.h"
#include "engine/runtime/moduleinit.h"
#include "engine/runtime/startup.h"
#include "engine/scene/registry.h"
#include "engine/scene/screen_list.h"
#include "engine/services/folder_setup.h"
#include "engine/ui/uiobject.h"
#include "game/diary_map/diary.h"
#include "game/diary_map/map_screen.h"
#include "game/diary_map/map_state.h"
#include "game/frame/frame_state.h"
#include "game/minigames/battleships.h"
#include "game/minigames/battleships_put_ships.h"
#include "game/minigames/blocks_screen.h"
#include "game/minigames/marbles_screen.h"
#include "game/minigames/mini_summary.h"
#include "game/minigames/mini_tutorial.h"
#include "game/minigames/minefield_screen.h"
#include "game/minigames/minigame_base.h"
#include "game/minigames/pick_mini_games.h"
#include "game/minigames/picture_swap_screen.h"
#include "game/minigames/register.h"
#include "game/minigames/unlock_mini.h"
#include "game/minigames/wordsearch_screen.h"
#include "game/online/launcher_package.h"
#include "game/online/launcher_update.h"
#include "game/online/newsletter.h"
#include "game/play/lose_level.h"
#include "game/play/main_game.h"
#include "game/play/register.h"
#include "game/play/summary.h"
#include "game/player/award.h"
#include "game/player/award_banner.h"
#include "game/frame/background.h"
#include "game/menus/continue_game.h"
#include "game/menus/credits.h"
#include "game/player/enter_name.h"
#include "game/frame/info_popup.h"
#include "game/frame/game_screen.h"
#include "game/frame/game_sounds.h"
#include "game/frame/mini_game_catalog.h"
#include "game/menus/in_game_menu.h"
#include "game/menus/options.h"
#include "game/menus/pick_game_mode.h"
#include "game/player/profile.h"
#include "game/player/profile_manager.h"
#include "game/player/profile_state.h"
#include "game/puzzle/register.h"
#include "game/shell/awards_screen.h"
#include "game/shell/data_location.h"
#include "game/shell/loading_screen.h"
#include "game/shell/shell_state.h"
#include "game/shell/splash_screen.h"
#include "game/shell/title_screen.h"
#include "platform/files/files.h"
#include "core/reflect.h"
#include "platform/os/system.h"
#include "engine/scene/scene_state.h"
#include "engine/services/services_state.h"
#include "engine/ui/ui_state.h"

namespace eg {

namespace {

using Creator = std::function<Ref<TAppScreen>()>;

// Makes a row for a full screen, with isPopUp false. The strings, the prototype list and the
// creator arrive by value and are moved on into the row; nothing is created until row.create is
// called.
ScreenRow Screen(std::string global, int number, std::string name, std::string cls,
                 std::vector<std::string> prototypes, Creator create) {
    return {std::move(global), false, number, std::move(name), std::move(cls), std::move(prototypes), std::move(create)};
}

// Builds the same row through Screen and then sets the flag. In this code CreateGameScreens reads
// the flag only to choose the word "popup" or "screen" for the recorder, so the kind of object
// really comes from the creator.
ScreenRow PopUp(std::string global, int number, std::string name, std::string cls,
                std::vector<std::string> prototypes, Creator create) {
    ScreenRow row = Screen(std::move(global), number, std::move(name), std::move(cls), std::move(prototypes),
                           std::move(create));
    row.isPopUp = true;
    return row;
}

// A mini-game's screen row: its names and number are the catalog's.
ScreenRow MiniGameScreenRow(int index, std::vector<std::string> prototypes, Creator create) {
    // The catalog row is only read: its strings are copied into Screen's parameters, while the
    // prototypes and the creator passed in are moved.
    const MiniGameRow& game = MiniGameAt(index);
    return Screen(game.global, game.screenId, game.folder, game.className, std::move(prototypes), std::move(create));
}

// Row order is creation order, so moving a row also moves its prototypes among the others. A
// creator that assigns to a state record returns the value just assigned, so the global and the
// created screen are the same object. Numbers do not identify a row: LoadingScreen and TitleScreen
// both have 0. The global is what CreateGameScreens uses as the key.
std::vector<ScreenRow> MakeScreenTable() {
    // A vector built from a braced list copies its rows, since the list's elements are const.
    // ScreenTable keeps the result, so this cost is paid once.
    return {
        Screen("LoadingScreen", 0, "LoadingScreen", "TLoadingScreen", {"TBackground"},
               [] { return shellState.LoadingScreen = CreateLoadingScreen(); }),
        PopUp("EnterName", 103, "EnterName", "TEnterName", {}, [] { return profileState.EnterName = CreateEnterName(); }),
        PopUp("Profiles", 104, "Profiles", "TProfileManager", {}, [] { return profileState.Profiles = CreateProfileManager(); }),
        PopUp("InfoPopUp", 105, "Info", "TInfoPopUp", {}, [] { return frameState.InfoPopUp = CreateInfoPopUp(); }),
        PopUp("Options", 106, "Options", "TOptions", {}, [] { return menusState.Options = CreateOptions(); }),
        PopUp("PickGameMode", 107, "GameMode", "TPickGameMode", {}, [] { return menusState.PickGameMode = CreatePickGameMode(); }),
        PopUp("ContinueGame", 108, "ContinueGame", "TContinueGame", {},
              [] { return menusState.ContinueGame = CreateContinueGame(); }),
        PopUp("InGameMenu", 123, "InGameMenu", "TInGameMenu", {}, [] { return menusState.InGameMenu = CreateInGameMenu(); }),
        PopUp("Credits", 9889, "Credits", "TCredits", {"TCreditsObject"}, [] { return menusState.Credits = CreateCredits(); }),
        Screen("MainGame", 1, "MainGame", "TMainGame",
               {"TDisplayer_Numbers", "TDisplayer_Tiles", "TColorsPanel", "TColorButton", "THand", "THammer",
                "TToolsPanel", "THintsPanel", "TInfoPanel", "TStarsPanel", "TGameStar", "TGoldPanel",
                "THintDisplayer", "TCaptionsDisplayer", "TBackCover", "TTilesFantomsObject"},
               [] { return CreateMainGame(); }),
        PopUp("Summary", 112, "Summary", "TSummary", {}, [] { return CreateSummary(); }),
        PopUp("LoseLevel", 113, "Lose", "TLoseLevel", {}, [] { return CreateLoseLevel(); }),
        Screen("TitleScreen", 0, "Title", "TTitleScreen", {"TLogoPart"}, [] { return shellState.TitleScreen = CreateTitleScreen(); }),
        Screen("Diary", 101, "Diary", "TDiary",
               {"TDiaryScene", "TDiaryMiniPic", "TDiaryMiniLevel", "TDiaryShowEffect", "TDiaryBackground",
                "TDiaryStarBackground"},
               [] { return CreateDiary(); }),
        Screen("MapScreen", 2, "Map", "TMapScreen", {"TMapLevelDrawer", "TMapTraveler", "TBonusGameLevel"},
               [] { return mapState.MapScreen = CreateMapScreen(); }),
        PopUp("MiniTutorialPopUp", 123123, "MiniTutorial", "TMiniTutorialPopUp", {"TTutorialDisplayer"},
              [] { return CreateMiniTutorialPopUp(); }),
        MiniGameScreenRow(kMiniBattleShips, {"TBattleShipGame", "TBSCannon"},
               [] { return CreateBattleShipsGame(); }),
        PopUp("PutShipsWindow", 150, "Mini_BattleshipsPutShips", "TBattleShips_PutShips", {"TBSFieldEditor"},
              [] { return CreateBattleShipsPutShips(); }),
        MiniGameScreenRow(kMiniSuperKulki, {"TSuperKulkiGame", "TSuperKulkiNext"},
               [] { return CreateMiniSuperKulki(); }),
        MiniGameScreenRow(kMiniTetris, {"TTetrisGame", "TTetrisNext"},
               [] { return CreateMiniTetris(); }),
        MiniGameScreenRow(kMiniWordSearch, {"TWordSearchGame", "TWordSearchList"},
               [] { return CreateMiniWordSearch(); }),
        MiniGameScreenRow(kMiniMineSweeper, {"TMineSweeperGame"},
               [] { return CreateMiniMineSweeper(); }),
        PopUp("MiniPuzzlesPick", 1001, "Mini_PuzzlesPick", "TMiniPickPuzzles", {},
              [] { return CreateMiniPickPuzzles(); }),
        MiniGameScreenRow(kMiniPuzzles, {"TPuzzleGameObject"},
               [] { return CreateMiniPuzzles(); }),
        PopUp("MiniGames", 102, "MiniGames", "TMiniGames", {}, [] { return CreateMiniGames(); }),
        PopUp("PickMiniGames", 109, "PickMiniGames", "TPickMiniGames", {"TUILightButton2"},
              [] { return CreatePickMiniGames(); }),
        PopUp("MiniSummary", 110, "MiniSummary", "TMiniSummary", {}, [] { return CreateMiniSummary(); }),
        PopUp("MiniLose", 111, "MiniLose", "TMiniLose", {}, [] { return CreateMiniLose(); }),
        PopUp("LockedBonusGame", 3233, "LockedBonusGame", "TLockedBonusGamePopUp", {},
              [] { return CreateLockedBonusGamePopUp(); }),
        PopUp("UnlockMiniGamePopUp", 5123, "UnlockMini", "TUnlockMiniGamePopUp", {},
              [] { return CreateUnlockMiniGamePopUp(); }),
        PopUp("PayForMiniGame", 21324, "PayForMiniGame", "TPayForMiniGame", {},
              [] { return CreatePayForMiniGame(); }),
        Screen("SplashScreen", 4, "Logos", "TSplashScreen", {}, [] { return shellState.SplashScreen = CreateSplashScreen(); }),
        PopUp("AwardsScreen", 2345234, "Awards", "TAwardsScreen", {"TEnterTextObject"},
              [] { return shellState.AwardsScreen = CreateAwardsScreen(); }),
    };
}

// The prototype through which screens bind fields of that class and files make objects by its
// type number.
void AddPrototype(const std::string& className, const EntryRecorder& record) {
    // The cast also yields null when the class exists but is not a TGameObject, so both mistakes
    // in a table row end in the same error.
    auto prototype = Cast<TGameObject>(NewObjectOfClass(className));
    if (!prototype) {
        // A wrong name costs just this prototype: it is reported and left out of the recording,
        // and the caller goes on with the next name.
        Error("No game-object class '" + className + "' for a prototype!");
        return;
    }
    AddGameObjectType(prototype);
    // The recorder is optional and calling an empty std::function throws, hence the test before
    // each use.
    if (record) record("prototype " + className);
}

}  // namespace

// The table is built on the first call and kept until the program ends, so references to its rows
// stay valid. The creators capture nothing, which lets the table be read before any screen exists.
const std::vector<ScreenRow>& ScreenTable() {
    static const std::vector<ScreenRow> table = MakeScreenTable();
    return table;
}

// Has to run before CreateGameScreens, whose prototypes are created by class name. A class names
// its parent by string when it registers, as TLoadingScreen does with TAppScreen, so keep base
// classes such as TGameScreen and TPopUp ahead of the classes built on them.
void RegisterGameClasses() {
    // In the game's class order; the classes of screens still to come register with them.
    RegisterProfileClasses();     // TProfile, TProfileLevel
    RegisterGameScreenClasses();  // TGameScreen, TPopUp
    RegisterBackgroundClass();
    RegisterLoadingScreenClass();
    RegisterEnterNameClasses();
    RegisterProfileManagerClasses();
    RegisterInfoPopUpClass();
    RegisterOptionsClass();
    RegisterPickGameModeClass();
    RegisterContinueGameClass();
    RegisterInGameMenuClass();
    RegisterGameSoundsClass();
    RegisterCreditsClasses();
    RegisterPuzzleClasses();
    RegisterPlayClasses();
    RegisterLevelEndClasses();
    RegisterTitleClasses();
    RegisterDiaryClasses();
    RegisterMapClasses();
    RegisterTutorialClasses();
    RegisterMiniTutorialClasses();
    // The six mini-games register here, between the help pop-up and the rest of their frame.
    RegisterBattleShipsClasses();
    RegisterMarblesClasses();
    RegisterBlocksClasses();
    RegisterWordSearchClasses();
    RegisterMineFieldClasses();
    RegisterPictureSwapClasses();
    RegisterMiniGameFrameClasses();
    RegisterSplashClasses();
    RegisterLauncherClasses();
    RegisterNewsletterClasses();  // TEnterTextObject ... TBGKFile
    RegisterAwardsScreenClass();
    RegisterAwardClass();
    RegisterGiveAwardObjectClass();
    RegisterTempScreenClass();
    // Comes after the registrations and before CreateGameScreens makes its first object, so the
    // screens are created with the start values in place.
    SetProfileVariablesStartValue();
}

// Handles each row in the order prototypes, screen, record. The PutShipsWindow row, for example,
// reports "prototype TBSFieldEditor" and then "popup Mini_BattleshipsPutShips": the recorder gets
// the row's name, not its global.
void CreateGameScreens(const EntryRecorder& record) {
    for (const ScreenRow& row : ScreenTable()) {
        for (const std::string& cls : row.prototypes) AddPrototype(cls, record);
        Ref<TAppScreen> screen = row.create();
        // Stored under the global, which can differ from the name: the title is found as
        // "TitleScreen" although its name is "Title". A second row with the same global would
        // replace the first one here without a message.
        frameState.GameScreens[row.global] = screen;
        if (record) record((row.isPopUp ? "popup " : "screen ") + row.name);
    }
    // This prototype belongs to no single row, so it is added after the whole table and is the
    // last step recorded.
    AddPrototype("TGiveAwardObject", record);
}

void SetGameSwitches() {
    servicesState.AutoCreateScreensFolder = 0;
    sceneState.AutoSaveScreensTextFiles = 0;
    // Keeps the file type that FileType reports rather than a plain yes or no, and CheatsMode
    // starts from the same value. The name is relative, and this runs before GameMain hands the
    // data folder to the engine.
    frameState.Cheats = FileType("Cheats.txt");
    frameState.CheatsMode = frameState.Cheats;
    // The screens have already been created by now, so random numbers drawn while creating them do
    // not come from this seed.
    SeedRnd(static_cast<uint32_t>(Millisecs()));
}

// Both saves must come before EndProgram, which does not come back; that is also why an int
// function ends without a return. The tests cover a close that happens when the two pop-ups were
// not created.
int FinishApp() {
    // The list writes nothing before it has read the players: a quit during start-up keeps them.
    if (profileState.Profiles) profileState.Profiles->SaveProfiles();
    if (menusState.Options) menusState.Options->SaveOptions();
    EndProgram(0);
}

// An empty step. TLoadingScreen::UpdateNext calls it between reading the players and switching to
// the title, and ignores the result.
int RunAfterLoading() { return 0; }

// Called by TLoadingScreen::UpdateNext in its last state, before the title becomes current, so the
// title starts with the players already read. Without a Profiles pop-up it does nothing and
// returns 0.
int LoadProfilesAfterLoading() { return profileState.Profiles ? profileState.Profiles->LoadProfiles() : 0; }

// The order is the contract here: classes, screens, switches, folders, engine, launcher,
// callbacks, first screen, loop. The later lines use shellState's screens without a null test and
// rely on CreateGameScreens having filled them.
void GameMain() {
    appengine();
    RegisterGameClasses();
    CreateGameScreens();
    SetGameSwitches();

    FolderNames::SetScreensFolderTitle("");
    FolderNames::SetPopUpsFolderTitle("");
    // Looked up once so that both calls below get the same folder.
    const std::string data = GameDataFolder();
    AppInit_bDirOnly(data);
    AppPreInit("", "EmberGlassPuzzles", "en", data);
    AppInit_AppName("");

    AppInit();
    InitNewsletter();
    // Before the game's first screen, in its own display mode; the package question follows it.
    InitLauncherAtStart("copperFenCards3", LauncherPackageAddress());
    LauncherAppInitiation();
    // Installed after the screens exist, so FinishApp finds the Profiles and Options pop-ups it
    // has to save.
    SetOnAppCloseFunction(FinishApp);
    uiState.OnClickFunc = GameSounds::UI_Click;
    uiState.OnHoverFunc = GameSounds::UI_Hover;

    // The first screens are set up by hand, because the loader that sets up the rest is driven by
    // the loading screen's own updates.
    shellState.LoadingScreen->Setup();
    // Must precede the choice below: the splash reads its logo list in OnSetup, and HasLogos is
    // asked right afterwards.
    shellState.SplashScreen->SetupNow();
    // Without logos the splash would only fade black into black, twice, before loading begins.
    ChangeScreen(shellState.SplashScreen->HasLogos() ? Ref<TAppScreen>(shellState.SplashScreen) : Ref<TAppScreen>(shellState.LoadingScreen), nullptr);
    // Runs the frame loop and must not return, since GameMain is declared [[noreturn]] and coming
    // back from it would be undefined behaviour.
    AppStart();
}

}  // namespace eg
