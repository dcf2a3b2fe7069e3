// The play screen's file as the build ships it: every object the screen and its panels bind by
// name, with the class each is used as and where it has to stand, every picture it names, the
// layout of the side panels beside the board, and a look at the screen with a level on it.
#include <cmath>
#include <cstdlib>
#include <functional>
#include <tuple>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "engine/assets/image_functions.h"
#include "engine/data/blockparser.h"
#include "engine/data/blockpath.h"
#include "engine/data/textsplit.h"
#include "engine/particles/particle_images.h"
#include "engine/particles/particle_system_emitter.h"
#include "engine/ui/uiimage.h"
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
#include "game/player/award_banner.h"
#include "game/frame/background.h"
#include "game/puzzle/mosaics_level.h"
#include "game/puzzle/mosaics_logic.h"
#include "game/puzzle/mosaics_access.h"
#include "game/puzzle/puzzle_state.h"
#include "game/puzzle/register.h"
#include "platform/gfx/gfx.h"
#include "tests/game/player/popup_files_fixture.h"
#include "tools/levels/board_layout.h"
#include "engine/base/base_state.h"
#include "engine/particles/particles_state.h"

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
        baseState.AppScreensFolder = "DataFolder/";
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
        savedParticleImages = particlesState.ParticleImages;
        const std::string engineData = baseState.AppData;
        baseState.AppData = "DataFolder/App/";
        AppInit_Particles();
        baseState.AppData = engineData;
        root = LoadBlockFile(kFile);
        ASSERT_TRUE(root) << "run from the build's bin folder";
        std::vector<std::string> path;
        Collect(root, path, objects);
    }
    void TearDown() override {
        screen.reset();
        particlesState.ParticleImages = savedParticleImages;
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

// What an award banner shown during play must leave in sight: the board and its clues, the tutorial's
// tip bar and buttons, the level panel with the mistakes and the stars a mistake has just cost, the
// way out, and the colour and tool of the moment. Its opening and closing only shrink it.
TEST_F(MainGameFile, TheAwardBannerLeavesTheBoardTheTipsAndTheLevelPanelInSight) {
    LoadScreen();
    screen->CalculateChildren();
    struct Box {
        std::string name;
        float x0, y0, x1, y1;
    };
    // An object's box as the screen placed it, or as the file gives it when its class is missing.
    auto boxOf = [&](const std::string& name) {
        if (Ref<TAppObj> o = Find(name)) return Box{name, o->x, o->y, o->x + o->Dim->w, o->y + o->Dim->h};
        std::function<Ref<TBlockFile>(const Ref<TBlockFile>&)> inFile = [&](const Ref<TBlockFile>& node) {
            for (auto& b : GetBlockFilesList(node, "Object")) {
                if (GetBFString(b, "Base", 0) == name) return b;
                if (auto found = inFile(b)) return found;
            }
            return Ref<TBlockFile>();
        };
        auto b = inFile(root);
        EXPECT_TRUE(b) << name;
        auto dim = CreateDIMFromString(b ? GetBFString(b, "State", 0) : "0,0,0,0");
        return Box{name, dim->x, dim->y, dim->x + dim->w, dim->y + dim->h};
    };
    const eg::levels::Rect area = eg::levels::PlayArea;
    std::vector<Box> keep = {{"the board area", float(area.x), float(area.y), float(area.x + area.w),
                              float(area.y + area.h)}};
    for (const char* name : {"Bar", "TutorialButtons", "Info", "MenuButton", "Colors", "Tools"})
        keep.push_back(boxOf(name));

    Ref<TAppObj> banner = Find("GiveAwardInfo");
    ASSERT_TRUE(banner);
    auto picture = Cast<TUIImage>(banner->FindObject("Banner"));
    ASSERT_TRUE(picture);
    std::string url = picture->LoadedUrl;
    if (url.rfind("[BDIR]", 0) == 0) url = "DataFolder/" + url.substr(6);
    Ref<Pixmap> pixels = LoadPixmap(url);
    ASSERT_TRUE(pixels) << url;
    const float w = float(pixels->width) * picture->DrawScaleX, h = float(pixels->height) * picture->DrawScaleY;
    const float left = picture->x - (picture->isMidHandled ? w / 2 : float(picture->HandleX));
    const float top = picture->y - (picture->isMidHandled ? h / 2 : float(picture->HandleY));
    const Box shown{"the banner", left, top, left + w, top + h};
    EXPECT_GE(shown.x0, 0);
    EXPECT_GE(shown.y0, 0);
    EXPECT_LE(shown.x1, 1920);
    EXPECT_LE(shown.y1, 1080);
    for (const Box& b : keep) {
        const bool apart = shown.x1 <= b.x0 || b.x1 <= shown.x0 || shown.y1 <= b.y0 || b.y1 <= shown.y0;
        EXPECT_TRUE(apart) << "the banner " << shown.x0 << "," << shown.y0 << " - " << shown.x1 << "," << shown.y1
                           << " covers " << b.name << " " << b.x0 << "," << b.y0 << " - " << b.x1 << "," << b.y1;
    }
    // The award's title and words stand on the banner's picture.
    for (const char* text : {"Title", "Subtitle"}) {
        Ref<TAppObj> o = banner->FindObject(text);
        ASSERT_TRUE(o) << text;
        EXPECT_GT(o->x - o->Dim->w / 2, shown.x0) << text;
        EXPECT_LT(o->x + o->Dim->w / 2, shown.x1) << text;
        EXPECT_GT(o->y, shown.y0) << text;
        EXPECT_LT(o->y, shown.y1) << text;
    }
    // Every key of its opening and closing scales it by at most 1, about its own place.
    Ref<TBlockFile> file;
    for (auto& b : GetBlockFilesList(root, "Object"))
        if (GetBFString(b, "Base", 0) == "GiveAwardInfo") file = b;
    ASSERT_TRUE(file);
    int keys = 0;
    for (auto& animator : GetBlockFilesList(file, "Animator"))
        for (auto& anim : GetBlockFilesList(animator, "Anim"))
            for (const std::string& key : ExplodeText(GetBFString(anim, "Transform", 0), "#")) {
                if (key.empty()) continue;
                const std::vector<std::string> v = ExplodeText(key, ",");
                ASSERT_GE(v.size(), 2u) << key;
                EXPECT_LE(std::stof(v[0]), 1.0f) << key;
                EXPECT_LE(std::stof(v[1]), 1.0f) << key;
                ++keys;
            }
    EXPECT_GT(keys, 0) << "no opening or closing read";
}

}  // namespace

namespace {

// The spread of light over a rectangle of the frame: a flat box has none.
double Spread(const Pixmap& pm, int x0, int y0, int w, int h) {
    double sum = 0, sq = 0;
    int n = 0;
    for (int y = y0; y < y0 + h; y += 2)
        for (int x = x0; x < x0 + w; x += 2, ++n) {
            uint32_t p = pm.ReadPixel(x, y);
            double l = double((p >> 16) & 255) + double((p >> 8) & 255) + double(p & 255);
            sum += l;
            sq += l * l;
        }
    return n ? std::sqrt(sq / n - (sum / n) * (sum / n)) : 0.0;
}

// The screen as a player sees it a few moves into a level, drawn at the design size and at half
// of it; with EG_CONTENT_SHOTS naming a folder each frame is saved there.
class MainGameLook : public MainGameFile {
protected:
    void TearDown() override {
        Graphics(480, 270, 0, 60);
        SetVirtualResolution(1920, 1080);
        MainGameFile::TearDown();
    }
    Ref<Pixmap> Shot(int w, int h, const std::string& name, const std::string& levelFile = "Level-3-2.ml",
                     const std::function<void()>& before = nullptr) {
        EXPECT_TRUE(Graphics(w, h)) << "no headless GL window";
        SetVirtualResolution(1920, 1080);
        SetViewport(0, 0, 1920, 1080);
        LoadGameTextStyles();
        LoadScreen();

        auto logic = CreateMosaicsLogic();
        logic->Setup("DataFolder/MainGame/", 0);
        logic->SetupData();
        TMosaicsNumberCover_Done::Setup("DataFolder/MainGame/MosaicsData/Cross", 0);
        auto level = LoadMosaicsLevel("DataFolder/MainGame/Levels/" + levelFile);
        EXPECT_TRUE(level);
        if (!level) return nullptr;
        logic->SetLevel(level);
        auto game = New<TMainGame>();
        game->Logic = logic;
        game->Level = level;
        game->State = TMainGame::STATE_GAME;
        game->HintsLabel = Cast<TUILabel>(Find("HintCounter"));
        game->HintDisplayer = Cast<THintDisplayer>(Find("HintDisplayer"));
        game->Particles = Cast<TParticleSystemEmitter>(Find("Particles"));
        playState.MainGame = game;
        auto player = AddProfile("Mia");
        player->Stage = 3;
        player->Level = 2;
        player->Gold = 1240;
        profileState.Profile = player;

        // What the play screen does when a level is handed to it (its panels find the labels of
        // the play screen itself; this stand-in screen is not it).
        RegisterBackgroundClass();
        Cast<TInfoPanel>(Find("Info"))->MistakesLabel = Cast<TUILabel>(Find("MistakesLabel"));
        if (auto bg = LoadBackground(2)) Find("BackgroundHandle")->AddChild(bg);
        Cast<TDisplayer_Tiles>(Find("DisplayerTiles"))->SetLevel(level);
        Cast<TDisplayer_Numbers>(Find("DisplayerNumbers"))->SetLevel(level);
        Find("Backs")->Dim->x = level->CurrX;
        Find("Backs")->Dim->y = level->CurrY;
        const float tile = float(GetMosaicsTileWidth(level->CurrTileSize));
        auto scale = [&](const char* name, float sx, float sy) {
            Find(name)->TFR->sx = sx;
            Find(name)->TFR->sy = sy;
        };
        scale("BackTop", level->Width, (level->NumbersHeight() + tile) / 128.0f);
        scale("BackLeft", (level->NumbersWidth() + tile) / 128.0f, level->Height);
        scale("BackMain", level->Width, level->Height);
        Cast<TStarsPanel>(Find("StarsPanel"))->OnSetLevel(level);
        ChangeScreenInstantly(screen);

        // A few moves in: some rows uncovered, a coin or two, one mistake.
        for (int r = 0; r < level->Rows / 3; ++r)
            for (int c = 0; c < level->Cols; ++c) level->CheatResolve(r, c);
        level->Mistakes = 1;
        level->Score = 37;
        Cast<TUILabel>(Find("HintCounter"))->SetText(std::to_string(level->Hints));
        Cast<TUILabel>(Find("CashLabel"))->SetText(std::to_string(player->Gold + level->Score));
        Cast<TUILabel>(Find("TimeLabel"))->SetText("3");
        auto numbers = Find("DisplayerNumbers");
        Cast<TDisplayer_Numbers>(numbers)->dAlpha = 1;
        numbers->RGB->a = 1;
        Frames(40);
        if (before) before();

        SetClsColor(0, 0, 0);
        Cls();
        screen->DrawScreen();
        auto pm = GrabPixmap(0, 0, w, h);
        const char* folder = std::getenv("EG_CONTENT_SHOTS");
        if (folder && *folder) SavePixmapPNG(*pm, std::string(folder) + "/" + name + ".png");
        return pm;
    }
};

TEST_F(MainGameLook, ALevelInPlayShowsItsBoardAndEveryPanelAtBothSizes) {
    for (auto [w, h, name] : {std::tuple{1920, 1080, "MainGame"}, {960, 540, "MainGame-960"}}) {
        SCOPED_TRACE(name);
        auto pm = Shot(w, h, name);
        ASSERT_TRUE(pm);
        const float k = w / 1920.0f;
        auto area = [&](const char* obj) {
            Ref<TAppObj> o = Find(obj);
            return std::tuple{int(o->x * k), int(o->y * k), std::max(4, int(o->Dim->w * k)), std::max(4, int(o->Dim->h * k))};
        };
        // Every panel is drawn: none is a flat box.
        for (const char* panel : {"MenuButton", "Info", "Colors", "Tools", "Hints", "Gold"}) {
            auto [x, y, pw, ph] = area(panel);
            EXPECT_GT(Spread(*pm, x, y, pw, ph), 12.0) << panel;
        }
        // The board stands where the level put it, clear of the panels.
        auto level = MainGame()->Level;
        EXPECT_GT(Spread(*pm, int(level->CurrX * k), int(level->CurrY * k),
                                                   int(level->Width * k), int(level->Height * k)),
                  12.0);
        EXPECT_LT(level->CurrX + level->Width, 1480);
    }
}

}  // namespace

namespace {

TEST_F(MainGameLook, AHintInFlightTrailsSparksOverALargeBoardOfFourColours) {
    Ref<TMosaicsTile> target[2];
    auto pm = Shot(1920, 1080, "MainGame-Hint", "Level-20-5.ml", [&] {
        auto level = MainGame()->Level;
        auto covered = MainGame()->Logic->GetAllUncoveredTiles();
        ASSERT_GE(covered.size(), 2u);
        target[0] = covered.front();
        target[1] = covered.back();
        CreateFlyingHint(target[0], 90);
        CreateFlyingHint(target[1], -90);
        Frames(45);
    });
    ASSERT_TRUE(pm);
    EXPECT_EQ(MainGame()->State, TMainGame::STATE_HINT);
    EXPECT_GT(Cast<TParticleSystemEmitter>(Find("Particles"))->GetCounter(), 0);
    // The hints land on their tiles and give play back.
    Frames(80);
    EXPECT_TRUE(target[0]->isUncovered);
    EXPECT_TRUE(target[1]->isUncovered);
    EXPECT_EQ(MainGame()->State, TMainGame::STATE_GAME);
}

}  // namespace
