/*
 * Sets up the album screen and pages through its scenes. OnSetup finds the objects by name,
 * gathers the scenes' pictures into one flat array and fills them from the picture table. Colours,
 * greys, images and slot positions go into mapState, where the miniatures and pictures read them
 * when they draw. On a visit, OnPrepare picks a scene through SetScene and then passes on a
 * pending reveal, which the hook installed by CreateDiary left in NewLevel and NewStage. After
 * that Interface turns clicks into scene changes or calls to the profile's flow.
 */
#include "game/diary_map/diary.h"

#include <string>

#include "engine/assets/image_functions.h"
#include "engine/assets/sound.h"
#include "engine/base/errors.h"
#include "engine/base/folders.h"
#include "engine/runtime/mainloop.h"
#include "engine/services/settings.h"
#include "game/diary_map/diary_mini_level.h"
#include "game/diary_map/diary_pics.h"
#include "game/diary_map/diary_reveal.h"
#include "game/diary_map/diary_scene.h"
#include "game/frame/frame_state.h"
#include "game/player/profile.h"
#include "game/player/profile_state.h"
#include "game/puzzle/mosaics_settings.h"
#include "platform/files/files.h"
#include "core/reflect.h"
#include "engine/base/base_state.h"

namespace eg {

namespace {
constexpr int kDiaryMusic = 12;
// The tile image is 16 pixels wide; drawn at scale 1 it covers one pixel, so a picture's scale is
// its tile pitch.
constexpr float kPixSide = 16.0f;
}  // namespace

const ClassInfo* TDiary::GetClass() const { return FindClass("TDiary"); }

// Object names count from 1 and the array from 0, so "Scene1" goes to slot 0. A scene that is not
// found leaves a null slot, which later loops skip.
int TDiary::SetupScenes() {
    auto scenes = FindGameObject("Scenes");
    for (int n = 1; n <= kDiaryScenes; ++n) {
        auto scene = scenes ? Cast<TDiaryScene>(scenes->FindGameObject("Scene" + std::to_string(n))) : nullptr;
        Scenes[size_t(n - 1)] = scene;
        if (!scene) continue;
        scene->Stage = n;
        scene->SetupScene();
    }
    return 0;
}

// Packs the pictures in scene order without gaps, and this order ties each one to its table
// record. With five pictures in every scene, stage 3 level 2 lands at index 2 * 5 + 1 = 11.
int TDiary::SetupLevelsArrays() {
    size_t k = 0;
    for (auto& scene : Scenes) {
        if (!scene) continue;
        for (auto& p : scene->Pics)
            if (p && k < MiniPics.size()) MiniPics[k++] = p;
    }
    return 0;
}

// Keeps Greys parallel to RGBS, so one colour index works in both; a null colour still takes a
// slot, as black. The list is cleared first because SetupMiniPics may call this twice.
int TDiary::SetupGrayScale() {
    mapState.TDiaryMiniPic.Greys.clear();
    for (auto& c : mapState.TDiaryMiniPic.RGBS) {
        const int g = c ? GreyLevel(c->r, c->g, c->b) : 0;
        mapState.TDiaryMiniPic.Greys.push_back(CreateRGB(g, g, g, 1.0f));
    }
    return 0;
}

int TDiary::SetupMiniPics() {
    mapState.TDiaryMiniPic.RGBS = LoadMosaicsRGBSArray(baseState.BDir + "MainGame/MosaicsData/RGBS.txt");
    mapState.TDiaryMiniPic.pix = LoadAppImage(baseState.BDir + "Diary/Pix.png", -1, 0, 1.0f / kPixSide, 1.0f / kPixSide);
    const std::string path = baseState.BDir + "Diary/LevelPics.dat";
    std::optional<std::vector<PictureRecord>> table;
    // The colours must be loaded before this, since their number is the highest tile value the
    // parser accepts. A refused table leaves the optional empty, just like a missing file.
    if (auto bytes = LoadBytes(path)) table = ParsePictureTable(*bytes, int(mapState.TDiaryMiniPic.RGBS.size()));
    else Error_FileNotFound(path, "the diary shows grey pictures");
    SetupGrayScale();
    if (!table) {
        // Without a sound table every picture is a plain block held in its grey.
        if (mapState.TDiaryMiniPic.RGBS.empty()) mapState.TDiaryMiniPic.RGBS.push_back(CreateRGB(140, 140, 140));
        // Runs again because the line above may have added a colour: 140, 140, 140 becomes grey
        // 97. Copying Greys over RGBS then makes DrawTile give the same grey whether or not it is
        // asked for colour.
        SetupGrayScale();
        mapState.TDiaryMiniPic.RGBS = mapState.TDiaryMiniPic.Greys;
    }
    for (size_t k = 0; k < MiniPics.size(); ++k) {
        auto& pic = MiniPics[k];
        if (!pic) continue;
        if (!table) {
            // Init has to come before SetTile, because it sizes the grid that SetTile writes into.
            // Value 1 means colour index 0, which exists even when no colours were loaded.
            pic->Init(10, 10);
            for (int r = 0; r < 10; ++r)
                for (int c = 0; c < 10; ++c) pic->SetTile(r, c, 1);
            continue;
        }
        // The parser returns exactly 100 records by default, as many as MiniPics has slots, so k
        // stays in range.
        const PictureRecord& rec = (*table)[k];
        pic->Init(rec.Rows, rec.Cols);
        // Tiles are stored row by row: with 12 columns, row 2 column 3 is entry 2 * 12 + 3 = 27.
        for (int r = 0; r < rec.Rows; ++r)
            for (int c = 0; c < rec.Cols; ++c) pic->SetTile(r, c, rec.Tiles[size_t(r * rec.Cols + c)]);
    }
    return 0;
}

int TDiary::SetupMiniLevelImages() {
    mapState.TDiaryMiniLevel.BackImg[0] = LoadAppImage(baseState.BDir + "Diary/MiniLevel.png");
    mapState.TDiaryMiniLevel.BackImg[1] = LoadAppImage(baseState.BDir + "Diary/MiniLevel-2.png");
    mapState.TDiaryMiniLevel.BackShadow = LoadAppImage(baseState.BDir + "Diary/MiniLevel-Shadow.png");
    return 0;
}

int TDiary::SetupLevelPositions() {
    for (int k = 0; k < 5; ++k) LevelPosition[size_t(k)] = FindGameObject("LevelPosition" + std::to_string(k));
    return 0;
}

// The first three calls depend on each other: scenes supply the pictures, the flat array collects
// them, and only then can the table fill them.
int TDiary::OnSetup() {
    SetupScenes();
    SetupLevelsArrays();
    SetupMiniPics();
    SetupMiniLevelImages();
    SetupLevelPositions();
    auto stages = FindGameObject("Stages");
    for (int n = 1; n <= kDiaryScenes; ++n) {
        auto stage = stages ? stages->FindGameObject("Stage" + std::to_string(n)) : nullptr;
        ScenePoints[size_t(n - 1)] = stage ? stage->FindGameObject("Light") : nullptr;
        ScenePointsCurr[size_t(n - 1)] = stage ? stage->FindGameObject("LightCurr") : nullptr;
    }
    for (int k = 0; k < 7; ++k) Backgrounds[size_t(k)] = FindGameObject("Background" + std::to_string(k + 1));
    ButtonExit = Cast<TUILightButton>(FindGameObject("Button_Exit"));
    ButtonLeft = Cast<TUILightButton>(FindGameObject("Button_Left"));
    ButtonRight = Cast<TUILightButton>(FindGameObject("Button_Right"));
    ButtonPlay = Cast<TUILightButton>(FindGameObject("Button_Play"));
    SceneTitleLabel = Cast<TUILabel>(FindGameObject("SceneTitleLabel"));
    ShowEffect = Cast<TDiaryShowEffect>(FindGameObject("ShowEffect"));
    return 0;
}

// Copies the five marker positions on each draw, cut to whole pixels, so miniatures follow a
// marker that moves. A missing marker leaves the last stored position unchanged.
int TDiary::OnDraw() {
    for (size_t k = 0; k < 5; ++k) {
        if (!LevelPosition[k]) continue;
        mapState.TDiaryMiniLevel.LevelX[k] = int(LevelPosition[k]->x);
        mapState.TDiaryMiniLevel.LevelY[k] = int(LevelPosition[k]->y);
    }
    return 0;
}

int TDiary::OnPrepare() {
    SoundManager::FinishMusicIntermission();
    if (ShowEffect) ShowEffect->Disable();
    if (profileState.Profile) profileState.Profile->Screen = Self<TAppScreen>();
    for (int n = 1; n <= kDiaryScenes; ++n) {
        auto& point = ScenePoints[size_t(n - 1)];
        if (!point) continue;
        if (profileState.Profile && profileState.Profile->isSceneAvailable(n)) point->Enable();
        else point->Disable();
    }
    // A picture still waiting for its reveal opens its own scene: the player may have moved on to
    // the next stage before the diary was shown.
    const bool pending = NewLevel != 0 && NewStage != 0;
    const int stage = pending ? NewStage : (profileState.Profile ? profileState.Profile->Stage : 1);
    // Stages count from 1 and scenes from 0; the clamp keeps a stage past the end on the last
    // scene, so 21 gives index 19.
    SetScene(std::clamp(stage, 1, kDiaryScenes) - 1);
    // Comes last because it clears NewLevel and NewStage, which were needed above to choose the
    // scene.
    if (pending) PrepareNew();
    CheckMusic();
    return 0;
}

int TDiary::CheckMusic() {
    if (auto music = GetGlobalAppMusicId(kDiaryMusic)) PlayAppMusic(music, 1.0f, 0);
    return 0;
}

// Hands the reveal over once. The request is cleared even when its stage is out of range or has no
// scene, so it does not come back on the next visit.
int TDiary::PrepareNew() {
    if (NewStage >= 1 && NewStage <= kDiaryScenes) {
        if (auto& scene = Scenes[size_t(NewStage - 1)]) scene->SetLevelNew(NewLevel);
    }
    NewLevel = 0;
    NewStage = 0;
    return 0;
}

// Takes an index from 0; one out of range changes nothing. All scenes are hidden before the chosen
// one is enabled, so two pages never show together.
int TDiary::SetScene(int index) {
    if (index < 0 || index >= kDiaryScenes) return 0;
    for (auto& b : Backgrounds)
        if (b) b->Disable();
    CurrSceneInd = index;
    HideAllScenes();
    CurrScene = Scenes[size_t(index)];
    if (CurrScene) {
        CurrScene->Enable();
        CurrScene->PrepareLevels();
        if (CurrScene->Background) CurrScene->Enable();
        else if (Backgrounds[0]) Backgrounds[0]->Enable();
    }
    if (SceneTitleLabel)
        SceneTitleLabel->SetText(GetTxt(1) + " " + std::to_string(index + 1) + " - " + GetTxt(index + 2));
    for (auto& p : ScenePointsCurr)
        if (p) p->Disable();
    if (auto& p = ScenePointsCurr[size_t(index)]) p->Enable();
    return 0;
}

int TDiary::HideAllScenes() {
    for (auto& s : Scenes)
        if (s) s->Disable();
    return 0;
}

// Searches down from the last scene and returns an index from 0: if scene 4 is the highest
// available, the result is 3. Without a profile or an available scene it is 0.
int TDiary::GetMaxCurrScene() {
    for (int i = kDiaryScenes - 1; i >= 0; --i)
        if (profileState.Profile && profileState.Profile->isSceneAvailable(i + 1)) return i;
    return 0;
}

int TDiary::PlayFirstUnplayed() {
    if (!profileState.Profile) return 0;
    int s = profileState.Profile->GetMaxStage();
    int l = profileState.Profile->GetMaxLevel(s);
    if (s <= kDiaryScenes) {
        // No unlocked record of the top stage would ask for level 0, which has no file: the current
        // level is played instead, else the first.
        if (s < 1 || l < 1) {
            const bool current = profileState.Profile->Stage >= 1 && profileState.Profile->Stage <= kDiaryScenes && profileState.Profile->Level >= 1 &&
                                 profileState.Profile->Level <= 5;
            s = current ? profileState.Profile->Stage : 1;
            l = current ? profileState.Profile->Level : 1;
        }
        // Stage and level are stored first because the flow call takes no arguments.
        profileState.Profile->Stage = s;
        profileState.Profile->Level = l;
        profileState.Profile->FLOW_PlayFromDiary();
    } else {
        ChangeScreen(GameScreenNamed("MapScreen"));
    }
    return 0;
}

// Takes a picture number from 1 to 100, not an array index; anything else gives null.
Ref<TDiaryMiniPic> TDiary::GetLevelMiniature(int id) {
    if (id < 1 || id > int(MiniPics.size())) return nullptr;
    return MiniPics[size_t(id - 1)];
}

Ref<TDiaryBackground> TDiary::GetFirstBackground() { return Cast<TDiaryBackground>(Backgrounds[0]); }

int TDiary::Interface() {
    if (ShowEffect && ShowEffect->isEnabled && ShowEffect->isAnimatingNow()) return 0;
    auto clicked = GetClickedUI();
    // This return also protects the comparisons below: a button that was not found is null and
    // would otherwise equal "nothing clicked".
    if (!clicked) return 0;
    if (clicked == ButtonExit) {
        // Without a screen set by the reveal hook, Exit continues through the profile's flow.
        if (!GoToScreen) {
            if (profileState.Profile) profileState.Profile->FLOW_NextLevel(1);
        } else {
            ChangeScreen(GoToScreen);
        }
    } else if (clicked == ButtonLeft) {
        CurrSceneInd -= 1;
        // Paging left from the first scene wraps to the furthest one available, not to the last of
        // all.
        if (CurrSceneInd < 0) CurrSceneInd = GetMaxCurrScene();
        SetScene(CurrSceneInd);
    } else if (clicked == ButtonRight) {
        // The next scene has index CurrSceneInd + 1 and so number CurrSceneInd + 2: from index 3
        // this asks for scene 5. If that is not available, paging wraps to the first scene.
        if (!profileState.Profile || !profileState.Profile->isSceneAvailable(CurrSceneInd + 2)) {
            SetScene(0);
        } else {
            CurrSceneInd += 1;
            if (CurrSceneInd > kDiaryScenes - 1) CurrSceneInd = 0;
            SetScene(CurrSceneInd);
        }
    } else if (clicked == ButtonPlay) {
        PlayFirstUnplayed();
    }
    return 0;
}

Ref<TDiary> CreateDiary() {
    auto diary = New<TDiary>();
    diary->Init(101, "Diary");
    mapState.Diary = diary;
    // The hook looks up mapState.Diary when it is called and does nothing if that is empty. It
    // only stores the request; OnPrepare acts on it at the next visit.
    profileState.Flow.SetDiaryNewLevel = [](int level, int stage, const Ref<TAppScreen>& goTo) {
        if (!mapState.Diary) return;
        mapState.Diary->NewLevel = level;
        mapState.Diary->NewStage = stage;
        mapState.Diary->GoToScreen = goTo;
    };
    return diary;
}

// One call registers the diary's helper classes as well as the screen itself.
void RegisterDiaryClasses() {
    RegisterDiarySceneClass();
    RegisterDiaryPicsClasses();
    RegisterDiaryMiniLevelClass();
    RegisterDiaryRevealClasses();
    RegisterDiaryBackgroundClasses();
    ClassInfo& c = RegisterClassOf<TDiary>("TDiary", "TGameScreen");
    EG_FIELD(c, TDiary, GoToScreen);
    EG_FIELD(c, TDiary, ButtonExit);
    EG_FIELD(c, TDiary, ButtonLeft);
    EG_FIELD(c, TDiary, ButtonRight);
    EG_FIELD(c, TDiary, ButtonPlay);
    EG_FIELD(c, TDiary, ShowEffect);
    EG_FIELD(c, TDiary, CurrScene);
    EG_FIELD(c, TDiary, CurrSceneInd);
    EG_FIELD(c, TDiary, SceneTitleLabel);
    EG_FIELD(c, TDiary, NewLevel);
    EG_FIELD(c, TDiary, NewStage);
    EG_METHOD(c, TDiary, PrepareNew);
    EG_METHOD(c, TDiary, PlayFirstUnplayed);
    EG_METHOD(c, TDiary, GetMaxCurrScene);
}

}  // namespace eg
