/*
 * Runs three pop-ups that work on the current profile and find each other through miniGamesState.
 * A click on a game in the chooser either changes to that game's screen or, when it is locked,
 * compares its price with the profile's gold and opens the confirmation or the missing-gold
 * notice. Each of those two is filled with its data before it is shown. A confirmed purchase
 * changes the profile, has the chooser prepare itself again and then saves. Prices sit in
 * miniGamesState and must be known before the chooser's set-up writes them on its labels. A light
 * button with its own hover drawing is defined here as well.
 */
#include "game/minigames/pick_mini_games.h"

#include "engine/assets/image_functions.h"
#include "engine/runtime/mainloop.h"
#include "engine/scene/registry.h"
#include "game/minigames/register.h"
#include "game/player/profile.h"
#include "game/player/profile_manager.h"
#include "game/frame/frame_state.h"
#include "platform/gfx/gfx.h"
#include "platform/input/input.h"
#include "core/reflect.h"

namespace eg {

namespace {

constexpr int kKeyC = 67;
constexpr float kHoverSquare = 128;

// A null object is skipped, so a row without a lock, coin or price label needs no check where this
// is called.
void SetEnabled(const Ref<TAppObj>& o, bool on) {
    if (!o) return;
    if (on) o->Enable();
    else o->Disable();
}

}  // namespace

// ---- the chooser ----

const ClassInfo* TPickMiniGames::GetClass() const { return FindClass("TPickMiniGames"); }

int TPickMiniGames::RegisterVariables() {
    // Each price slot is handed over by address under its row's key. Index i must mean the same
    // game here, in the price table and in the profile's MiniGamesUnlocked.
    for (int i = 0; i < MiniGamesCount; ++i) Register_IntVar(&miniGamesState.TPickMiniGames.UnlockPrice[size_t(i)], MiniGameAt(i).priceKey);
    return 0;
}

int TPickMiniGames::OnSetup() {
    // Names count from 0 here ("MiniGame0"), while the confirmation's pictures count from 1
    // ("Game1").
    for (int i = 0; i < MiniGamesCount; ++i) MiniButton[size_t(i)] = Cast<TUILightButton>(FindGameObject("MiniGame" + std::to_string(i)));
    ButtonExit = Cast<TUILightButton>(FindGameObject("ExitButton"));
    for (int i = 0; i < MiniGamesCount; ++i) {
        const auto& button = MiniButton[size_t(i)];
        // A missing button leaves its lock, label and coin null, which OnPrepare tolerates.
        if (!button) continue;
        // The lookup goes through the button, not the pop-up, because every row uses the same
        // three child names.
        LockedGame[size_t(i)] = button->FindGameObject("Locked");
        PriceLabel[size_t(i)] = Cast<TUILabel>(button->FindGameObject("Price"));
        PriceCoin[size_t(i)] = button->FindGameObject("Coin");
        // The global variables are read at start-up, before any set-up: the price is known here.
        if (PriceLabel[size_t(i)]) PriceLabel[size_t(i)]->SetText(std::to_string(miniGamesState.TPickMiniGames.UnlockPrice[size_t(i)]));
    }
    GoldLabel = Cast<TUILabel>(FindGameObject("GoldValue"));
    // Slot 0 is the text class for a price beyond the gold and slot 1 for one within reach;
    // OnPrepare indexes the pair with the result of the affordability test.
    miniGamesState.TPickMiniGames.ClassAfford[0] = GetTextClass("MiniGamesCantAfford");
    miniGamesState.TPickMiniGames.ClassAfford[1] = GetTextClass("MiniGameText_Normal");
    // Emptied first, so a repeated set-up does not append a second run of screens. An entry that
    // is null now is looked up again at the click.
    MiniGamesArray.clear();
    for (int i = 0; i < MiniGamesCount; ++i) MiniGamesArray.push_back(MiniGameScreenAt(i));
    return 0;
}

int TPickMiniGames::OnPrepare() {
    // A game started from here returns to the title screen.
    miniGamesState.TPickMiniGames.BackTo = nullptr;
    // Without a profile the gold, locks and prices stay as they were last shown.
    const Ref<TProfile> p = profileState.Profile;
    if (!p) return 0;
    if (GoldLabel) GoldLabel->SetText(std::to_string(p->Gold));
    for (int i = 0; i < MiniGamesCount; ++i) {
        // A bought game shows no lock and no price.
        const bool locked = p->MiniGamesUnlocked[size_t(i)] == 0;
        SetEnabled(LockedGame[size_t(i)], locked);
        SetEnabled(PriceLabel[size_t(i)], locked);
        SetEnabled(PriceCoin[size_t(i)], locked);
        if (PriceLabel[size_t(i)])
            PriceLabel[size_t(i)]->SetClass(miniGamesState.TPickMiniGames.ClassAfford[p->CanAffordToPay(miniGamesState.TPickMiniGames.UnlockPrice[size_t(i)]) ? 1 : 0]);
    }
    return 0;
}

int TPickMiniGames::OnInterface() {
    const Ref<TProfile> p = profileState.Profile;
    // The cheat key unlocks every game without payment. It does not save by itself; OnPrepare is
    // called so that the locks vanish at once.
    if (frameState.Cheats && p && KeyHit(kKeyC)) {
        for (int& unlocked : p->MiniGamesUnlocked) unlocked = 1;
        OnPrepare();
    }
    auto clicked = GetClickedUI();
    if (!clicked) return 0;
    if (ButtonExit && clicked == ButtonExit) return HidePop(Self<TPopUp>());
    for (int i = 0; i < MiniGamesCount; ++i) {
        // The null test comes first, so a row without a button is passed over and cannot match the
        // click.
        if (!MiniButton[size_t(i)] || clicked != MiniButton[size_t(i)]) continue;
        if (!p) return 0;
        if (p->MiniGamesUnlocked[size_t(i)] != 0) {
            // The size test covers a list that set-up has not filled; a null entry falls through
            // to a fresh lookup by index.
            Ref<TAppScreen> game = i < int(MiniGamesArray.size()) ? MiniGamesArray[size_t(i)] : nullptr;
            if (!game) game = MiniGameScreenAt(i);
            if (game) ChangeScreen(game);
            return 0;
        }
        // Affordable when the price is at most the gold: equal gold buys, leaving none.
        if (!p->CanAffordToPay(miniGamesState.TPickMiniGames.UnlockPrice[size_t(i)])) return ShowInfoWrong(i);
        if (miniGamesState.PayForMiniGame) {
            // SetGame comes before ShowPop so that the picture, heading and price already belong
            // to this game when the pop-up appears.
            miniGamesState.PayForMiniGame->SetGame(i);
            ShowPop(miniGamesState.PayForMiniGame);
        }
        return 0;
    }
    return 0;
}

int TPickMiniGames::ShowInfoWrong(int index) { return ShowLockedBonusGame(MiniGamePrice(index)); }

// ---- the purchase confirmation ----

const ClassInfo* TPayForMiniGame::GetClass() const { return FindClass("TPayForMiniGame"); }

int TPayForMiniGame::OnSetup() {
    // Object "Game1" goes to slot 0, so the slots share the index used by prices and unlock flags.
    for (int i = 0; i < kMiniGamesCount; ++i) Games[size_t(i)] = FindGameObject("Game" + std::to_string(i + 1));
    ButtonOk = Cast<TUILightButton>(FindGameObject("Button_Ok"));
    ButtonCancel = Cast<TUILightButton>(FindGameObject("Button_Cancel"));
    Price = Cast<TUILabel>(FindGameObject("Price"));
    Heading = Cast<TUILabel>(FindGameObject("Heading"));
    return 0;
}

std::string MiniGameName(int index) {
    if (!miniGamesState.PickMiniGames || index < 0 || index >= kMiniGamesCount) return "";
    return miniGamesState.PickMiniGames->GetTxt(TPickMiniGames::kFirstGameNameLine + index);
}

int TPayForMiniGame::SetGame(int index) {
    // CurrGame is what the OK button buys later, so this has to run for the right game before each
    // showing.
    ShowOnlyGame(Games, index);
    CurrGame = index;
    // "Buy Marbles?": the game's name as the chooser writes it.
    if (Heading) {
        const std::string name = MiniGameName(index);
        // A game without a name gets the plain heading, so no gap is left where the name would
        // stand.
        std::string text = GetTxt(name.empty() ? kHeadingLine : kNamedHeadingLine);
        // Only the first "%1" is replaced, and a line without one is shown unchanged.
        if (const size_t at = text.find("%1"); at != std::string::npos) text.replace(at, 2, name);
        Heading->SetText(text);
    }
    if (Price) Price->SetText(std::to_string(MiniGamePrice(index)));
    return 0;
}

int TPayForMiniGame::OnInterface() {
    auto clicked = GetClickedUI();
    if (!clicked) return 0;
    if (ButtonOk && clicked == ButtonOk) return UnlockBonusGame(CurrGame);
    if (ButtonCancel && clicked == ButtonCancel) return HideMe();
    return 0;
}

int TPayForMiniGame::UnlockBonusGame(int index) {
    const Ref<TProfile> p = profileState.Profile;
    // The range test protects the index into MiniGamesUnlocked and the price lookup; a bad index
    // or a missing profile changes nothing.
    if (!p || index < 0 || index >= kMiniGamesCount) return 0;
    // The flag and the payment come before the refresh and the save below, so that both work on
    // the finished purchase.
    p->MiniGamesUnlocked[size_t(index)] = 1;
    p->PayGold(MiniGamePrice(index));
    HideMe();
    // The chooser below shows the new lock and the new gold at once; the player starts the game
    // with a further click.
    if (miniGamesState.PickMiniGames) miniGamesState.PickMiniGames->OnPrepare();
    if (profileState.Profiles) profileState.Profiles->SaveProfiles();
    return 0;
}

// ---- the missing-gold notice ----

const ClassInfo* TLockedBonusGamePopUp::GetClass() const { return FindClass("TLockedBonusGamePopUp"); }

int TLockedBonusGamePopUp::OnSetup() {
    Price = Cast<TUILabel>(FindGameObject("Price"));
    OkButton = Cast<TUILightButton>(FindGameObject("Button_Ok"));
    return 0;
}

int TLockedBonusGamePopUp::SetData(int price) {
    // No profile counts as no gold, so the whole price is shown as missing. With a price of 500
    // and 320 gold the label reads 180.
    const int gold = profileState.Profile ? profileState.Profile->Gold : 0;
    if (Price) Price->SetText(std::to_string(price - gold));
    return 0;
}

int TLockedBonusGamePopUp::OnInterface() {
    auto clicked = GetClickedUI();
    if (clicked && OkButton && clicked == OkButton) HidePop(Self<TPopUp>());
    return 0;
}

int ShowLockedBonusGame(int price) {
    if (!miniGamesState.LockedBonusGame) return 0;
    // The amount is written before the pop-up is shown, so it does not appear with the figure of
    // an earlier call.
    miniGamesState.LockedBonusGame->SetData(price);
    ShowPop(miniGamesState.LockedBonusGame);
    return 0;
}

// ---- the square-lit button ----

const ClassInfo* TUILightButton2::GetClass() const { return FindClass("TUILightButton2"); }

// Creates an object of this very class, so a button made through the base type keeps the drawing
// overrides below.
Ref<TGameObject> TUILightButton2::Instantiate() { return New<TUILightButton2>(); }

int TUILightButton2::DrawType() {
    if (!Image) return 0;
    // Handle and scale are set on the image, not passed to the draw call, so they are set again
    // before each draw in case another user of the image changed them.
    SetAppImageHandle(Image, HandleX, HandleY);
    Image->SetDrawScale(DrawScaleX, DrawScaleY);
    DrawAppImage(Image, x, y);
    return 0;
}

int TUILightButton2::OnDrawEnd() {
    // Without hover there is nothing to add, and the blend mode is left alone.
    if (OverPer == 0) return 0;
    SetBlend(LIGHTBLEND);
    // The glow follows both the button's own alpha and the hover progress: Alpha 1 and OverPer 0.5
    // give 0.1.
    SetAlpha(Alpha * OverPer * 0.2f);
    DrawRect(x, y, kHoverSquare, kHoverSquare);
    // Put back so that whatever is drawn next is not added as light.
    SetBlend(ALPHABLEND);
    return 0;
}

// ---- making and registering ----

Ref<TPickMiniGames> CreatePickMiniGames() {
    auto p = New<TPickMiniGames>();
    // Stored before Init, unlike the two pop-ups below, so code that runs during Init can already
    // find the chooser.
    miniGamesState.PickMiniGames = p;
    p->Init(109, "PickMiniGames");
    InstallMiniGameHooks();
    return p;
}

Ref<TPayForMiniGame> CreatePayForMiniGame() {
    auto p = New<TPayForMiniGame>();
    p->Init(21324, "PayForMiniGame");
    miniGamesState.PayForMiniGame = p;
    return p;
}

Ref<TLockedBonusGamePopUp> CreateLockedBonusGamePopUp() {
    auto p = New<TLockedBonusGamePopUp>();
    p->Init(3233, "LockedBonusGame");
    miniGamesState.LockedBonusGame = p;
    return p;
}

void RegisterPickMiniGamesClasses() {
    // The first string of each registration must equal the one its GetClass looks up; the second
    // names the parent class.
    RegisterClassOf<TUILightButton2>("TUILightButton2", "TUILightButton");
    ClassInfo& c = RegisterClassOf<TPickMiniGames>("TPickMiniGames", "TPopUp");
    EG_FIELD(c, TPickMiniGames, MiniButton);
    EG_FIELD(c, TPickMiniGames, ButtonExit);
    EG_FIELD(c, TPickMiniGames, PriceLabel);
    EG_FIELD(c, TPickMiniGames, LockedGame);
    EG_FIELD(c, TPickMiniGames, MiniGamesArray);
}

void RegisterLockedBonusGameClass() {
    ClassInfo& l = RegisterClassOf<TLockedBonusGamePopUp>("TLockedBonusGamePopUp", "TPopUp");
    EG_FIELD(l, TLockedBonusGamePopUp, Price);
    EG_FIELD(l, TLockedBonusGamePopUp, OkButton);
}

void RegisterPayForMiniGameClass() {
    ClassInfo& p = RegisterClassOf<TPayForMiniGame>("TPayForMiniGame", "TPopUp");
    EG_FIELD(p, TPayForMiniGame, Games);
    EG_FIELD(p, TPayForMiniGame, ButtonOk);
    EG_FIELD(p, TPayForMiniGame, ButtonCancel);
    EG_FIELD(p, TPayForMiniGame, Price);
    EG_FIELD(p, TPayForMiniGame, CurrGame);
}

}  // namespace eg
