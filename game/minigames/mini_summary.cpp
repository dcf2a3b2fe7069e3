/*
 * Runs the won and lost pop-ups and works out what a win pays. For a win, SetMiniGame stores the
 * game, its reward and its texts and clears isPaid; OnPrepare then pays the stored amount and sets
 * isPaid. The reward follows the game's catalog row, either a fixed sum or a rate times a counter
 * read from the game object by reflection, so no game class is named here. Both pop-ups start
 * their dark layer at zero and deepen it on each update, and both use Source as the screen to
 * replay.
 */
#include "game/minigames/mini_summary.h"

#include <algorithm>

#include "engine/base/clock.h"
#include "engine/runtime/mainloop.h"
#include "engine/values/rgb.h"
#include "game/player/profile.h"
#include "core/reflect.h"
#include "engine/base/base_state.h"

namespace eg {

namespace {

// The alpha grows by this much per unit of delta: at a delta of 1 the layer takes about 28 updates
// to reach 0.7.
constexpr float kBlackStep = 0.025f;
constexpr float kBlackMax = 0.7f;

void SetBlack(const Ref<TGameObject>& black, float a) {
    if (black && black->RGB) black->RGB->a = a;
}

void FadeBlackIn(const Ref<TGameObject>& black) {
    // The minimum stops a long frame from overshooting: 0.69 plus 0.025 gives 0.7, not 0.715.
    if (black && black->RGB) black->RGB->a = std::min(kBlackMax, black->RGB->a + kBlackStep * baseState.delta);
}

// An int counter of the game object of a game screen: its field "Game", else its child "Game".
int GameObjectCount(const Ref<TMiniGameBase>& game, const char* counter) {
    if (!game) return 0;
    Ref<Object> object;
    // This finds only a field registered under that name; a game without one falls through to its
    // scene child.
    if (const FieldInfo* f = game->FindField("Game"); f && f->isObject()) object = GetFieldObject(*f, *game, 0);
    if (!object) object = game->FindGameObject("Game");
    if (!object) return 0;
    const ClassInfo* c = ClassOf(object.get());
    const FieldInfo* n = c ? c->FindField(counter) : nullptr;
    // A counter that is unknown, has no text form, or is an array or object counts as 0, so a
    // misspelt name in the catalog pays nothing.
    if (!n || !n->getText || n->isArray() || n->isObject()) return 0;
    // The value goes through its text form, which spares this code from knowing the field's
    // integer type.
    return int(reflect_detail::ParseInteger(n->getText(*object)));
}

// The catalog index of a game by its global; -1 for none or a screen no global holds.
int GlobalIndexOf(const Ref<TMiniGameBase>& game) {
    // Without this check a null game would equal the first empty slot and pass for that game.
    if (!game) return -1;
    for (int i = 0; i < kMiniGamesCount; ++i)
        if (MiniGameGlobal(i) == game) return i;
    return -1;
}

}  // namespace

int MiniGameReward(const Ref<TMiniGameBase>& game) {
    const int index = GlobalIndexOf(game);
    if (index < 0) return 0;
    const MiniGameRewardRule& rule = MiniGameAt(index).reward;
    // A row without a counter pays its fixed sum. Otherwise a perCount of 5 and a counter at 12,
    // for example, pay 60.
    if (!rule.counter) return rule.fixed;
    return rule.perCount * GameObjectCount(game, rule.counter);
}

const ClassInfo* TMiniSummary::GetClass() const { return FindClass("TMiniSummary"); }

int TMiniSummary::OnSetup() {
    Time = Cast<TUILabel>(FindGameObject("Time"));
    ButtonReplay = Cast<TUILightButton>(FindGameObject("Replay"));
    ButtonBack = Cast<TUILightButton>(FindGameObject("Menu"));
    Minis = FindGameObject("Minis");
    Black = FindGameObject("Black");
    Cash = Cast<TUILabel>(FindGameObject("Cash"));
    Heading = Cast<TUILabel>(FindGameObject("Heading"));
    return 0;
}

// The counters are read here and not when the gold is paid, so call this once the game has its
// final counts and before showing the pop-up.
int TMiniSummary::SetMiniGame(const Ref<TMiniGameBase>& game, const std::string& name) {
    Source = game;
    if (Time) Time->SetText(game ? game->GetTimeString() : std::string());
    AddCash = MiniGameReward(game);
    // This arms the payment for the new win; calling SetMiniGame twice for one win would let it be
    // paid twice if the pop-up is shown after each call.
    isPaid = 0;
    if (Cash) Cash->SetText("+" + std::to_string(AddCash));
    // The two games that pay what was cleared say so when nothing was, rather than praise.
    int heading = kWellPlayedLine;
    // The index is tested before the row is read, because a game that no global holds gives -1.
    if (const int index = GlobalIndexOf(game); AddCash == 0 && index >= 0 && MiniGameAt(index).noRewardLine)
        heading = MiniGameAt(index).noRewardLine;
    if (Heading) Heading->SetText(GetTxt(heading));
    if (Minis) {
        // All pictures are hidden first, so a name that matches no child leaves none showing
        // rather than the last game's.
        for (auto& child : Minis->Children)
            if (auto picture = Cast<TGameObject>(child)) picture->Disable();
        if (auto picture = Minis->FindGameObject(name)) picture->Enable();
    }
    return 0;
}

int TMiniSummary::OnPrepare() {
    SetBlack(Black, 0);
    // A win pays once: showing the pop-up again for the same win pays nothing more.
    if (profileState.Profile && isPaid == 0) {
        // Without a profile isPaid stays 0, so a later showing can still pay this win.
        profileState.Profile->AddGold(AddCash);
        isPaid = 1;
    }
    return 0;
}

int TMiniSummary::OnUpdate() {
    FadeBlackIn(Black);
    return 0;
}

int TMiniSummary::OnInterface() {
    auto clicked = GetClickedUI();
    if (!clicked) return 0;
    if (ButtonReplay && clicked == ButtonReplay) {
        if (Source) {
            // Restart runs before the screen change, so a game that overrides it can act before
            // its screen is entered again.
            Source->Restart();
            ChangeScreen(Source);
        }
        return 0;
    }
    // Leaving from here asks no question, unlike the game's own Menu button, since the game is
    // already over.
    if (ButtonBack && clicked == ButtonBack) return MiniGameGoMenu();
    return 0;
}

const ClassInfo* TMiniLose::GetClass() const { return FindClass("TMiniLose"); }

int TMiniLose::OnSetup() {
    Black = FindGameObject("Black");
    ButtonBack = Cast<TUILightButton>(FindGameObject("Menu"));
    ButtonReplay = Cast<TUILightButton>(FindGameObject("Replay"));
    return 0;
}

int TMiniLose::OnPrepare() {
    // The fade adds to the alpha left in the object, so each showing has to start from 0 again.
    SetBlack(Black, 0);
    return 0;
}

int TMiniLose::OnUpdate() {
    FadeBlackIn(Black);
    return 0;
}

int TMiniLose::OnInterface() {
    auto clicked = GetClickedUI();
    if (!clicked) return 0;
    if (ButtonBack && clicked == ButtonBack) return MiniGameGoMenu();
    // Only the screen change is needed here; Restart belongs to the won pop-up.
    if (ButtonReplay && clicked == ButtonReplay && Source) ChangeScreen(Source);
    return 0;
}

Ref<TMiniSummary> CreateMiniSummary() {
    auto p = New<TMiniSummary>();
    p->Init(110, "MiniSummary");
    // Games look for the pop-up in this slot; while it is empty, a win in the mine field shows and
    // pays nothing.
    miniGamesState.MiniSummary = p;
    return p;
}

Ref<TMiniLose> CreateMiniLose() {
    auto p = New<TMiniLose>();
    p->Init(111, "MiniLose");
    miniGamesState.MiniLose = p;
    return p;
}

void RegisterMiniSummaryClasses() {
    // The class name must match the string that GetClass passes to FindClass.
    ClassInfo& s = RegisterClassOf<TMiniSummary>("TMiniSummary", "TPopUp");
    EG_FIELD(s, TMiniSummary, Time);
    EG_FIELD(s, TMiniSummary, ButtonReplay);
    EG_FIELD(s, TMiniSummary, ButtonBack);
    EG_FIELD(s, TMiniSummary, Minis);
    EG_FIELD(s, TMiniSummary, Source);
    EG_FIELD(s, TMiniSummary, Black);
    EG_FIELD(s, TMiniSummary, Cash);
    EG_FIELD(s, TMiniSummary, AddCash);
    EG_FIELD(s, TMiniSummary, isPaid);
    ClassInfo& l = RegisterClassOf<TMiniLose>("TMiniLose", "TPopUp");
    EG_FIELD(l, TMiniLose, ButtonBack);
    EG_FIELD(l, TMiniLose, ButtonReplay);
    EG_FIELD(l, TMiniLose, Source);
    EG_FIELD(l, TMiniLose, Black);
}

}  // namespace eg
