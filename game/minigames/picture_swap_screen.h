#pragma once
// The picture-swap screen (mini-game 2, "Mini_Puzzles") and its picture chooser
// ("Mini_PuzzlesPick"). With no picture loaded the screen opens the chooser, which loads the chosen
// picture cut 6 × 10; Replay shuffles the picture anew, an unsolved board is resumed on every other
// entry, a solved one sends the player to the chooser again. The chooser's Close leaves the game.
#include <array>

#include "engine/ui/uibutton.h"
#include "engine/ui/uilabel.h"
#include "engine/ui/uilightbutton.h"
#include "game/minigames/minigame_base.h"
#include "game/minigames/picture_swap_board.h"
#include "game/frame/game_screen.h"

namespace eg {

class TMiniPickPuzzles : public TPopUp {
public:
    static constexpr int kPictures = 6;
    std::array<Ref<TUIButton>, kPictures> Sets;
    std::array<Ref<TGameObject>, kPictures> PickedSets;
    Ref<TUILightButton> ButtonOK;
    // "Button_Close" (Escape too, by the file): back to where the game was entered from.
    Ref<TUILightButton> ButtonClose;
    int PickedSet = 0;

    const ClassInfo* GetClass() const override;
    int OnSetup() override;
    int OnUpdate() override;
    int OnPrepare() override;
    int OnInterface() override;
    virtual int GoOk();
    virtual int GoClose();
};

class TMiniPuzzles : public TMiniGameBase {
public:
    static constexpr int kRows = 6, kCols = 10;
    Ref<TPuzzleSet> PuzzleSet;
    Ref<TPuzzleGameObject> PuzzleGame;
    Ref<TUILabel> LabelTime;
    // The picture loaded last, and whether the next entry is a replay of it.
    int Picture = 0;
    int isReplayDue = 0;

    const ClassInfo* GetClass() const override;
    int OnSetup() override;
    int OnUpdate() override;
    int OnPrepare() override;
    int Interface() override;

    virtual int SetPuzzleSet(int picture, int rows, int cols);
    virtual int Win();
    virtual int ShowSummary();
    // The next entry shuffles the picture anew (Replay, in the game or in the won pop-up).
    int Restart() override;
    static int GoMenu();
    static int GoReplay();
};

// BDir + "Mini_Puzzles/Puzzle" + n + ".jpg".
std::string PuzzlePictureUrl(int picture);

// Pop-up 1001 "Mini_PuzzlesPick", kept in MiniPuzzlesPick; screen 205 "Mini_Puzzles", kept in
// MiniPuzzles.
Ref<TMiniPickPuzzles> CreateMiniPickPuzzles();
Ref<TMiniPuzzles> CreateMiniPuzzles();

// TMiniPickPuzzles, TSinglePuzzle, TPuzzleSet, TPuzzlePair, TPuzzleGameObject, TMiniPuzzles.
void RegisterPictureSwapClasses();

}  // namespace eg
