// The play screen's file as the build ships it: every object the screen and its panels bind by
// name, with the class each is used as and where it has to stand, every picture it names, the
// layout of the side panels beside the board, and a look at the screen with a level on it.
#include <cstdlib>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "engine/assets/image_functions.h"
#include "engine/data/blockparser.h"
#include "engine/data/blockpath.h"
#include "engine/particles/particle_images.h"
#include "engine/particles/particle_system_emitter.h"
#include "engine/ui/uilabel.h"
#include "game/play/captions.h"
#include "game/play/colors_panel.h"
#include "game/play/displayers.h"
#include "game/play/flying_hint.h"
#include "game/play/main_game.h"
#include "game/play/play_state.h"
#include "game/play/status_panels.h"
#include "game/play/tile_fantoms.h"
#include "game/play/tools_panel.h"
#include "game/profile/award_banner.h"
#include "game/puzzle/mosaics_level.h"
#include "game/puzzle/mosaics_logic.h"
#include "game/puzzle/mosaics_access.h"
#include "game/puzzle/puzzle_state.h"
#include "game/puzzle/register.h"
#include "platform/gfx.h"
#include "tests/game/profile/popup_files_fixture.h"

using namespace eg;

namespace {

constexpr const char* kFile = "DataFolder/MainGame/MainGame.AppScreen";

// One object of the file: its class name and the names of the objects around it, innermost first.
struct FileObject {
    std::string cls;
    std::vector<std::string> ancestors;
};

void Collect(const Ref<TBlockFile>& node, std::vector<std::string>& path, std::multimap<std::string, FileObject>& out) {
    for (auto& b : GetBlockFilesList(node, "Object")) {
        const std::string name = GetBFString(b, "Base", 0);
        out.insert({name, {GetBFString(b, "Type", 1), {path.rbegin(), path.rend()}}});
        path.push_back(name);
        Collect(b, path, out);
        path.pop_back();
    }
}

// Every picture a widget of the file names, as a path under the resource folder.
void Urls(const Ref<TBlockFile>& node, std::set<std::string>& out) {
    for (auto& b : GetBlockFilesList(node, "Object")) {
        std::string url = GetBFString(b, "Url", 0);
        if (url.rfind("[BDIR]", 0) == 0) out.insert(url.substr(6));
        else if (!url.empty()) out.insert("MainGame/" + url);
        Urls(b, out);
    }
}

struct Row {
    const char* name;
    const char* cls;
    const char* inside;  // an object it must stand below, or ""
};

// What the play screen, its panels and its tutorial look up, and where.
const std::vector<Row>& Table() {
    static const std::vector<Row> rows = {
        {"TutorialDisplayer", "TTutorialDisplayer", ""},
        {"TutorialButtons", "TGameObject", "TutorialDisplayer"},
        {"Tutorial_Prev", "TGameObject", "TutorialButtons"},
        {"Tutorial_Skip", "TGameObject", "TutorialButtons"},
        {"Tutorial_Next", "TGameObject", "TutorialButtons"},
        {"But_Next", "TUIButton", "Tutorial_Next"},
        {"But_Skip", "TUIButton", "Tutorial_Skip"},
        {"But_Prev", "TUIButton", "Tutorial_Prev"},
        {"Text", "TUITextBox", "TutorialDisplayer"},
        {"Bar", "TAppPrimitive", "TutorialDisplayer"},
        {"CharImage", "TUIImage", "TutorialDisplayer"},
        {"BackgroundHandle", "TGameObject", ""},
        {"DisplayerTiles", "TDisplayer_Tiles", ""},
        {"DisplayerNumbers", "TDisplayer_Numbers", ""},
        {"Backs", "TGameObject", ""},
        {"BackTop", "TGameObject", "Backs"},
        {"BackLeft", "TGameObject", "Backs"},
        {"BackMain", "TGameObject", "Backs"},
        {"MenuButton", "TUILightButton", ""},
        {"HintLight", "TUILightButton", ""},
        {"HintCounter", "TUILabel", ""},
        {"HintDisplayer", "THintDisplayer", ""},
        {"Particles", "TParticleSystemEmitter", ""},
        {"CashLabel", "TUILabel", ""},
        {"TimeLabel", "TUILabel", ""},
        {"CashCaptions", "TCaptionsDisplayer", ""},
        {"GiveAwardInfo", "TGiveAwardObject", ""},
        {"Title", "TUILabel", "GiveAwardInfo"},
        {"Subtitle", "TUITextBox", "GiveAwardInfo"},
        {"Colors", "TColorsPanel", ""},
        {"Color0", "TColorButton", "Colors"},
        {"Color1", "TColorButton", "Colors"},
        {"Color2", "TColorButton", "Colors"},
        {"Color3", "TColorButton", "Colors"},
        {"Hints", "THintsPanel", ""},
        {"StarsPanel", "TStarsPanel", ""},
        {"Star-1", "TGameStar", "StarsPanel"},
        {"Star-2", "TGameStar", "StarsPanel"},
        {"Star-3", "TGameStar", "StarsPanel"},
        {"Tools", "TToolsPanel", ""},
        {"Tool_Hand", "THandTool", "Tools"},
        {"Tool_Hammer", "THandTool", "Tools"},
        {"Info", "TInfoPanel", ""},
        {"LevelLabel", "TUILabel", "Info"},
        {"MistakesLabel", "TUILabel", ""},
        {"TileFantoms", "TTilesFantomsObject", ""},
    };
    return rows;
}

// The play screen's file loaded into a screen of its own, so that only the file is under test.
class TFileScreen : public TGameScreen {};

class MainGameFile : public popuptest::PopUpFilesTest {
protected:
    void SetUp() override {
        PopUpFilesTest::SetUp();
        AppScreensFolder = "DataFolder/";
        RegisterPuzzleClasses();
        RegisterMainGameClass();
        RegisterDisplayerClasses();
        RegisterColorsPanelClasses();
        RegisterToolsPanelClasses();
        RegisterStatusPanelClasses();
        RegisterCaptionClasses();
        RegisterTileFantomClasses();
        RegisterFlyingHintClasses();
        RegisterGiveAwardObjectClass();
        // The particle pictures the program reads at start, which emitters name by number.
        savedParticleImages = ParticleImages;
        const std::string engineData = AppData;
        AppData = "DataFolder/App/";
        AppInit_Particles();
        AppData = engineData;
        root = LoadBlockFile(kFile);
        ASSERT_TRUE(root) << "run from the build's bin folder";
        std::vector<std::string> path;
        Collect(root, path, objects);
    }
    void TearDown() override {
        screen.reset();
        playState.Reset();
        PuzzleState::Reset();
        ParticleImages = savedParticleImages;
        PopUpFilesTest::TearDown();
    }
    void LoadScreen() {
        screen = New<TFileScreen>();
        screen->Init(901, "MainGame");
        screen->Setup();
    }
    Ref<TAppObj> Find(const std::string& name) { return screen->FindObject(name); }
    // An object the loader leaves out for now: its class, or that of an object around it, is not
    // written yet.
    bool Waiting(const std::string& name) {
        const FileObject& o = objects.find(name)->second;
        if (!FindClass(o.cls)) return true;
        for (auto& a : o.ancestors)
            if (objects.count(a) == 1 && !FindClass(objects.find(a)->second.cls)) return true;
        return false;
    }

    Ref<TBlockFile> root;
    std::multimap<std::string, FileObject> objects;
    Ref<TFileScreen> screen;
    std::vector<Ref<TAppImage>> savedParticleImages;
};

TEST_F(MainGameFile, HoldsEveryBoundObjectOnceWithItsClassWhereItIsLookedFor) {
    for (const Row& row : Table()) {
        SCOPED_TRACE(row.name);
        ASSERT_EQ(objects.count(row.name), 1u);
        const FileObject& o = objects.find(row.name)->second;
        // A class of the game not written yet is named in the file all the same.
        if (FindClass(o.cls)) EXPECT_TRUE(ClassExtends(o.cls, row.cls)) << o.cls;
        else EXPECT_EQ(o.cls, row.cls);
        if (*row.inside) {
            bool found = false;
            for (auto& a : o.ancestors) found = found || a == row.inside;
            EXPECT_TRUE(found) << "not inside " << row.inside;
        }
    }
    // The tutorial's buttons stay hidden with the tutorial displayer outside the tutorial.
    EXPECT_EQ(objects.find("TutorialButtons")->second.ancestors.front(), "TutorialDisplayer");
    // Each colour button's looks, each tool's highlights.
    for (int i = 0; i < 4; ++i)
        for (const char* child : {"ColorImage", "GearBack", "StandardBack", "ColorTick", "ColorLock", "Hover"}) {
            int n = 0;
            for (auto [it, end] = objects.equal_range(child); it != end; ++it)
                n += it->second.cls == "TUIImage" && it->second.ancestors.front() == "Color" + std::to_string(i);
            EXPECT_EQ(n, 1) << "Color" << i << " " << child;
        }
    for (const char* tool : {"Tool_Hand", "Tool_Hammer"})
        for (const char* child : {"Picked", "Hover"}) {
            int n = 0;
            for (auto [it, end] = objects.equal_range(child); it != end; ++it)
                n += it->second.cls == "TUIImage" && it->second.ancestors.front() == tool;
            EXPECT_EQ(n, 1) << tool << " " << child;
        }
}

TEST_F(MainGameFile, LoadsWithEveryWrittenClassBoundAndNothingElseReported) {
    LoadScreen();
    for (const Row& row : Table()) {
        SCOPED_TRACE(row.name);
        if (Waiting(row.name)) continue;  // left out with the class it waits for
        Ref<TAppObj> o = Find(row.name);
        ASSERT_TRUE(o);
        ASSERT_TRUE(o->GetClass());
        EXPECT_TRUE(ClassExtends(o->GetClass()->name, row.cls)) << o->GetClass()->name;
    }
    for (int i = 0; i < 4; ++i) {
        auto button = Cast<TColorButton>(Find("Color" + std::to_string(i)));
        ASSERT_TRUE(button);
        EXPECT_EQ(button->InLevelIndex, i);
    }
    auto particles = Cast<TParticleSystemEmitter>(Find("Particles"));
    ASSERT_TRUE(particles);
    EXPECT_FALSE(particles->Images.empty()) << "the flying hints draw image 0";
    // Two hints in flight lay up to 16 sparks every 60 ms for a second each, and 64 each on landing.
    EXPECT_GE(particles->Counter, 2 * (16 * 17 + 64));
    // The only complaints allowed are about classes still to be written.
    for (const std::string& line : reports->Lines()) {
        bool waiting = false;
        for (auto& [name, o] : objects)
            waiting = waiting || (!FindClass(o.cls) && line.find("'" + o.cls + "'") != std::string::npos);
        EXPECT_TRUE(waiting) << line;
    }
}

TEST_F(MainGameFile, EveryPictureItAndThePlayScreenNameIsShipped) {
    std::set<std::string> urls;
    Urls(root, urls);
    for (int k = 0; k < 7; ++k) {
        urls.insert("MainGame/GameElements/ColorDot-" + std::to_string(k) + ".png");
        urls.insert("MainGame/GameElements/Hammer-" + std::to_string(k) + ".png");
    }
    for (const char* u : {"MainGame/Panel/no.png", "MainGame/SinglePix.png", "MainGame/Arrow.png",
                          "MainGame/GameElements/White-Back-Top.png", "MainGame/GameElements/White-Back-Left.png"})
        urls.insert(u);
    for (int n = 1; n <= 4; ++n) urls.insert("Backgrounds/Background-" + std::to_string(n) + "/Background.GameObject");
    for (const std::string& u : urls) EXPECT_EQ(FileType("DataFolder/" + u), FILETYPE_FILE) << u;
    // The coin is one strip cut into the 21 frames of a turn.
    EXPECT_EQ(LoadAppImageTexture("DataFolder/MainGame/Coin.png", -1, 0, 1, 1).size(), 21u);
}

TEST_F(MainGameFile, TheSidePanelsStandBesideTheBoardAreaWithoutOverlapping) {
    LoadScreen();
    screen->CalculateChildren();
    struct Box {
        std::string name;
        int x, y, w, h;
    };
    std::vector<Box> boxes;
    for (const char* name : {"MenuButton", "Info", "Colors", "Tools", "Hints", "Gold", "TutorialButtons"}) {
        // The tutorial's buttons are looked at in the file when their displayer's class is missing.
        Ref<TAppObj> o = Find(name);
        if (o) {
            boxes.push_back({name, int(o->x), int(o->y), int(o->Dim->w), int(o->Dim->h)});
            continue;
        }
        auto b = Ref<TBlockFile>();
        for (auto& top : GetBlockFilesList(root, "Object"))
            for (auto& child : GetBlockFilesList(top, "Object"))
                if (GetBFString(child, "Base", 0) == name) b = child;
        ASSERT_TRUE(b) << name;
        auto dim = CreateDIMFromString(GetBFString(b, "State", 0));
        boxes.push_back({name, int(dim->x), int(dim->y), int(dim->w), int(dim->h)});
    }
    // The levels place their boards and clues inside x 40..1480, y 40..1040.
    for (auto& b : boxes) {
        SCOPED_TRACE(b.name);
        EXPECT_GT(b.w, 0);
        EXPECT_GT(b.h, 0);
        EXPECT_GE(b.x, 1480);
        EXPECT_LE(b.x + b.w, 1920);
        EXPECT_GE(b.y, 0);
        EXPECT_LE(b.y + b.h, 1080);
    }
    for (size_t i = 0; i < boxes.size(); ++i)
        for (size_t j = i + 1; j < boxes.size(); ++j) {
            const Box &a = boxes[i], &b = boxes[j];
            const bool apart = a.x + a.w <= b.x || b.x + b.w <= a.x || a.y + a.h <= b.y || b.y + b.h <= a.y;
            EXPECT_TRUE(apart) << a.name << " and " << b.name;
        }
}

}  // namespace
