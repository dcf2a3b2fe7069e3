#pragma once
// The mini-game chooser ("PickMiniGames", opened by the title's "BonusGames"): the six games, their
// locks and prices; a bought game starts at a click, a locked one is bought through the
// confirmation "PayForMiniGame" when the gold reaches its price, else "LockedBonusGame" tells how
// much gold is missing. A price is affordable when it is at most the gold.
#include <array>
#include <vector>

#include "engine/assets/textclass.h"
#include "engine/scene/gameobject.h"
#include "engine/ui/uilabel.h"
#include "engine/ui/uilightbutton.h"
#include "game/minigames/minigames_state.h"
#include "game/frame/game_screen.h"

namespace eg {

class TPickMiniGames : public TPopUp {
public:
    static constexpr int MiniGamesCount = kMiniGamesCount;

    std::vector<Ref<TUILightButton>> MiniButton = std::vector<Ref<TUILightButton>>(kMiniGamesCount);
    Ref<TUILightButton> ButtonExit;
    std::vector<Ref<TUILabel>> PriceLabel = std::vector<Ref<TUILabel>>(kMiniGamesCount);
    std::vector<Ref<TGameObject>> LockedGame = std::vector<Ref<TGameObject>>(kMiniGamesCount);
    std::vector<Ref<TGameObject>> PriceCoin = std::vector<Ref<TGameObject>>(kMiniGamesCount);
    // The player's gold ("GoldValue").
    Ref<TUILabel> GoldLabel;
    // The chooser's text line of the first game's name; the others follow in index order.
    static constexpr int kFirstGameNameLine = 3;
    std::vector<Ref<TAppScreen>> MiniGamesArray;

    const ClassInfo* GetClass() const override;
    int OnSetup() override;
    // The rows' price keys ("UnlockGame_0", ...) name the prices for "GlobalVariables.ini".
    int RegisterVariables() override;
    // Clears the back target and shows each game's lock and whether its price is affordable.
    int OnPrepare() override;
    int OnInterface() override;
    // The missing-gold notice for that game.
    virtual int ShowInfoWrong(int index);
};

class TPayForMiniGame : public TPopUp {
public:
    std::vector<Ref<TGameObject>> Games = std::vector<Ref<TGameObject>>(kMiniGamesCount);
    Ref<TUILightButton> ButtonOk;
    Ref<TUILightButton> ButtonCancel;
    Ref<TUILabel> Price;
    Ref<TUILabel> Heading;
    int CurrGame = 0;
    // The heading's lines: without a name, and with "%1" for the game's name.
    static constexpr int kHeadingLine = 1, kNamedHeadingLine = 4;

    const ClassInfo* GetClass() const override;
    int OnSetup() override;
    int OnInterface() override;
    // Shows that game's picture only and its price.
    virtual int SetGame(int index);
    // Buys it for the current profile, closes, refreshes the chooser and saves every profile.
    virtual int UnlockBonusGame(int index);
};

class TLockedBonusGamePopUp : public TPopUp {
public:
    Ref<TUILabel> Price;
    Ref<TUILightButton> OkButton;

    const ClassInfo* GetClass() const override;
    int OnSetup() override;
    int OnInterface() override;
    // Shows price minus the current profile's gold.
    virtual int SetData(int price);
};

// A light button whose hover is a soft additive square of 128 x 128 over it instead of a second
// copy of its picture.
class TUILightButton2 : public TUILightButton {
public:
    const ClassInfo* GetClass() const override;
    int DrawType() override;
    int OnDrawEnd() override;
    Ref<TGameObject> Instantiate() override;
};

// The missing-gold notice for a price.
int ShowLockedBonusGame(int price);
// The game of that index by its one name, as the chooser shows it; "" without the chooser.
std::string MiniGameName(int index);

// Pop-ups 109 "PickMiniGames", 21324 "PayForMiniGame" and 3233 "LockedBonusGame", kept in
// PickMiniGames, PayForMiniGame and LockedBonusGame.
Ref<TPickMiniGames> CreatePickMiniGames();
Ref<TPayForMiniGame> CreatePayForMiniGame();
Ref<TLockedBonusGamePopUp> CreateLockedBonusGamePopUp();

// TUILightButton2 and TPickMiniGames; TLockedBonusGamePopUp; TPayForMiniGame.
void RegisterPickMiniGamesClasses();
void RegisterLockedBonusGameClass();
void RegisterPayForMiniGameClass();

}  // namespace eg
