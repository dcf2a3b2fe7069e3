/*
 * Runs one stage's page of five pictures and the background behind it. SetupScene fills the Levels
 * and Pics slots by name, PrepareLevels sets the looks at once on entry, and OnUpdate keeps them
 * up to date afterwards. The scene steers its background through dPer, the target that Per moves
 * toward in the background's own update. SetLevelNew returns a picture to sepia, resets the
 * background and hands the picture to the diary's reveal effect.
 */
#include "game/diary_map/diary_scene.h"

#include <algorithm>
#include <cstdio>

#include "engine/assets/image_functions.h"
#include "engine/base/clock.h"
#include "engine/base/folders.h"
#include "engine/scene/animator.h"
#include "game/diary_map/diary.h"
#include "game/diary_map/diary_mini_level.h"
#include "game/diary_map/diary_pics.h"
#include "game/diary_map/diary_reveal.h"
#include "game/frame/game_sounds.h"
#include "game/player/profile.h"
#include "platform/gfx/gfx.h"
#include "core/reflect.h"
#include "engine/base/base_state.h"

namespace eg {

namespace {
// The image holds two strips of 100 by 256, the completed look at x 0 and the uncompleted one at x
// 132. Stretched, a strip covers 900 by about 755.
constexpr float kStripW = 100, kStripH = 256, kUncompletedX = 132;
constexpr float kStretchX = 9.0f, kStretchY = 2.95f;
// Filtered and mipmapped: the strips are stretched nine times.
constexpr int kBackImageFlags = MASKEDIMAGE | FILTEREDIMAGE | MIPMAPPEDIMAGE;
}  // namespace

// ---- Backgrounds ----

const ClassInfo* TDiaryBackground::GetClass() const { return FindClass("TDiaryBackground"); }

int TDiaryBackground::OnRegisterFields() {
    RegisterField("BackUrl");
    return 0;
}

int TDiaryBackground::OnSetup() {
    Image = LoadAppImage(baseState.BDir + BackUrl, kBackImageFlags);
    return 0;
}

int TDiaryBackground::OnUpdate() {
    const float step = 0.02f * baseState.delta;
    // The clamp lands Per exactly on dPer, which the exact comparisons with 0 in OnDraw and in the
    // scene's OnUpdate rely on. A full fade takes 50 units of delta.
    if (Per < dPer) Per = std::min(dPer, Per + step);
    else if (Per > dPer) Per = std::max(dPer, Per - step);
    return 0;
}

// Per is the weight of the completed strip and 1 - Per that of the other: at Per 0.25 they are
// drawn with a quarter and three quarters of the object's alpha. A strip of weight 0 is skipped,
// so a background at rest costs one draw.
int TDiaryBackground::OnDraw() {
    if (!Image) return 0;
    const float a = GetAlpha();
    SetScale(kStretchX, kStretchY);
    if (Per != 0) {
        SetAlpha(a * Per);
        DrawSubAppImageRect(Image, x, y, kStripW, kStripH, 0, 0, kStripW, kStripH, 0, 0);
    }
    if (1 - Per != 0) {
        SetAlpha(a * (1 - Per));
        DrawSubAppImageRect(Image, x, y, kStripW, kStripH, kUncompletedX, 0, kStripW, kStripH, 0, 0);
    }
    SetAlpha(a);
    SetScale(ScaleX, ScaleY);
    return 0;
}

const ClassInfo* TDiaryStarBackground::GetClass() const { return FindClass("TDiaryStarBackground"); }

// Draws the whole image once, so Per and dPer do not affect its look.
int TDiaryStarBackground::OnDraw() {
    DrawAppImage(Image, x, y);
    return 0;
}

// ---- Scenes ----

const ClassInfo* TDiaryScene::GetClass() const { return FindClass("TDiaryScene"); }

int TDiaryScene::OnRegisterFields() {
    RegisterField("AnimationTime");
    RegisterField("Background");
    return 0;
}

Ref<TDiaryBackground> TDiaryScene::GetFirstBackground() { return mapState.Diary ? mapState.Diary->GetFirstBackground() : nullptr; }

// The list may hold objects of other types, even with the same name; the cast passes over them.
// The first match wins and no match gives null.
Ref<TDiaryMiniPic> TDiaryScene::FindMiniPic(const TAppObjList& list, int n) {
    const std::string name = "Level" + std::to_string(n);
    for (auto& o : list)
        if (auto p = Cast<TDiaryMiniPic>(o); p && p->Name == name) return p;
    return nullptr;
}

Ref<TDiaryMiniLevel> TDiaryScene::FindMiniLevel(const TAppObjList& list, int n) {
    const std::string name = "Level" + std::to_string(n);
    for (auto& o : list)
        if (auto m = Cast<TDiaryMiniLevel>(o); m && m->Name == name) return m;
    return nullptr;
}

// Levels are numbered 1 to 5 and kept in slots 0 to 4. A missing group gives an empty list, so its
// slots become null, which the other methods check for.
int TDiaryScene::SetupScene() {
    auto pics = FindGameObject("Pics");
    auto minis = FindGameObject("Minis");
    const TAppObjList picList = pics ? pics->FindAllObjects2() : TAppObjList();
    const TAppObjList miniList = minis ? minis->FindAllObjects2() : TAppObjList();
    for (int n = 1; n <= 5; ++n) {
        Levels[size_t(n - 1)] = FindMiniLevel(miniList, n);
        Pics[size_t(n - 1)] = FindMiniPic(picList, n);
        if (auto& m = Levels[size_t(n - 1)]) {
            m->NumberIndex = n - 1;
            m->Stage = Stage;
        }
    }
    return 0;
}

int TDiaryScene::OnSetup() {
    BackObj = Cast<TDiaryBackground>(Background);
    // Reached when the scene has no background of its own or one of another type. The diary's
    // first background is then shared.
    if (!BackObj) BackObj = GetFirstBackground();
    if (!BackObj) std::printf("NO BACK STILL: %s\n", Name.c_str());
    return 0;
}

int TDiaryScene::OnEnable() {
    for (auto& m : Levels)
        if (m) m->Enable();
    // Enables the scene's own Background; one borrowed through BackObj is left as it is.
    if (Background) Background->Enable();
    return 0;
}

// The slot is read before any check, so n must be from 1 to 5. A missing picture or profile counts
// as not coloured.
int TDiaryScene::isPicColoured(int n) {
    auto& p = Pics[size_t(n - 1)];
    if (!p || !profileState.Profile) return 0;
    return profileState.Profile->isLevelPlayed(n, Stage) != 0 && p->isColorOk() ? 1 : 0;
}

int TDiaryScene::PrepareLevels() {
    int coloured = 0;
    for (int n = 1; n <= 5; ++n) {
        auto& p = Pics[size_t(n - 1)];
        const int c = isPicColoured(n);
        coloured += c;
        if (!p) continue;
        if (c) p->ChangeToColor();
        else p->ChangeToSepia();
    }
    // Setting both values skips the fade, so a page completed earlier opens in its completed look.
    if (BackObj) BackObj->Per = BackObj->dPer = coloured == 5 ? 1.0f : 0.0f;
    return 0;
}

int TDiaryScene::OnUpdate() {
    bool anyNew = false;
    int coloured = 0;
    for (int n = 1; n <= 5; ++n) {
        auto& p = Pics[size_t(n - 1)];
        // A picture still marked new holds back the background's fade, even when all five count as
        // coloured.
        if (p && p->isNew) anyNew = true;
    }
    for (int n = 1; n <= 5; ++n) {
        if (!isPicColoured(n)) continue;
        ++coloured;
        // No null check is needed, as isPicColoured gives 0 for an empty slot.
        Pics[size_t(n - 1)]->ChangeToColor();
    }
    if (coloured == 5) AnimateScene();
    if (!BackObj) return 0;
    if (coloured == 5 && !anyNew) BackObj->dPer = 1;
    // Per still 0 with the target at 1 marks the moment before the fade begins, so the sound
    // starts with it. It plays for the diary's current scene alone, and isShowedStart keeps it
    // from repeating. A page prepared as complete has Per 1 and stays silent.
    if (BackObj->Per == 0 && mapState.Diary && mapState.Diary->CurrScene.get() == this && BackObj->dPer == 1 && isShowedStart == 0) {
        GameSounds::SceneShow();
        isShowedStart = 1;
    }
    return 0;
}

int TDiaryScene::AnimateScene() {
    // OnUpdate calls this on each update with five coloured pictures; the flag lets the first call
    // alone start the animations. It is set before the group is looked up, so a missing group is
    // not searched for again.
    if (isAnimatingSceneNow) return 0;
    isAnimatingSceneNow = 1;
    auto pics = FindGameObject("Pics");
    if (!pics) return 0;
    for (auto& o : pics->Children) {
        if (auto p = Cast<TDiaryMiniPic>(o)) {
            p->AnimatePic(AnimationTime);
        } else if (auto g = Cast<TGameObject>(o); g && g->Animator) {
            g->Animator->PlayAnimInd(0, AnimationTime, 1);
        }
    }
    return 0;
}

int TDiaryScene::SetLevelNew(int n) {
    if (n < 1 || n > 5) return 0;
    CalculateChildren();
    auto& m = Levels[size_t(n - 1)];
    auto& p = Pics[size_t(n - 1)];
    if (m) m->SetAsNew();
    if (p) {
        p->SetAsNew();
        // Back to sepia, so that the landing tiles have cells to turn to colour one by one.
        p->ChangeToSepia();
    }
    if (mapState.Diary && mapState.Diary->ShowEffect && m && p) mapState.Diary->ShowEffect->StartEffect(m, p);
    // Puts the background back to the uncompleted look without a fade. With isShowedStart cleared
    // as well, completing the page can play its fade and sound again.
    if (BackObj) BackObj->Per = BackObj->dPer = 0;
    isShowedStart = 0;
    return 0;
}

void RegisterDiaryBackgroundClasses() {
    ClassInfo& b = RegisterClassOf<TDiaryBackground>("TDiaryBackground", "TGameObject");
    EG_FIELD(b, TDiaryBackground, BackUrl);
    EG_FIELD(b, TDiaryBackground, Image);
    EG_FIELD(b, TDiaryBackground, Per);
    EG_FIELD(b, TDiaryBackground, dPer);
    RegisterClassOf<TDiaryStarBackground>("TDiaryStarBackground", "TDiaryBackground");
}

void RegisterDiarySceneClass() {
    ClassInfo& c = RegisterClassOf<TDiaryScene>("TDiaryScene", "TGameObject");
    EG_FIELD(c, TDiaryScene, Stage);
    EG_FIELD(c, TDiaryScene, AnimationTime);
    EG_FIELD(c, TDiaryScene, Background);
    EG_FIELD(c, TDiaryScene, BackObj);
    EG_FIELD(c, TDiaryScene, isAnimatingSceneNow);
    EG_FIELD(c, TDiaryScene, isShowedStart);
}

}  // namespace eg
