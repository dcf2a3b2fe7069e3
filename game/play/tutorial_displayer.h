#pragma once
// The tutorial on the play screen: the tip panel (the player's character and one tip's text on a
// translucent bar, with the tip's marks on the board) and the tip contract every lesson builds on.
// The panel starts the first tip whose start test passes, hides it once its task is done, and asks
// the current tip before every hand or hammer action: during a tutorial level only what the tip
// asks for can be done, and nothing while no tip is shown.
#include <array>
#include <string>
#include <vector>

#include "engine/scene/gameobject.h"

namespace eg {

class TMosaicsTile;
class TUIImage;
class TUITextBox;
class TAppPrimitive;
class TTextClass;
class TTxtFile;
class TTutorialObject;
class TTutorialTip;
class TTutorialDisplayer;

class TTutorialTip : public Object {
public:
    int Id = 0;
    int Line = 0;  // line of the tips file holding this tip's text, from 1
    std::string Name;
    std::vector<Ref<TTutorialObject>> Objects;  // the board marks, in drawing order
    std::string Text;
    int WaitTime = 0;  // ms; 0 starts the marks with the tip
    int Time = 0;      // not 0 while the marks wait to be started
    int TilesAreToBeShow = 1;  // 1: the tip's tiles are for the hand, 0: for the hammer

    const ClassInfo* GetClass() const override;
    // The panel's vertical centre while this tip is shown.
    virtual int GetY();
    virtual int Draw(float alpha);
    virtual int Check(TTutorialDisplayer& displayer);
    virtual int CheckHide(TTutorialDisplayer& displayer);
    virtual int LoadTxt(const Ref<TTxtFile>& file);
    virtual int StartNow();
    virtual int Start();
    virtual int Hide();
    virtual int OnStart() { return 0; }
    virtual int OnHide() { return 0; }
    virtual int isTileAvailable_SHOW(int first, int r, int c);
    virtual int isTileAvailable_BRAKE(int first, int r, int c);

protected:
    // Whether one of the tip's tile marks stands at (r, c).
    int hasTileAt(int r, int c);
};

class TTutorialDisplayer : public TGameObject {
public:
    static constexpr int kBarHeight = 160;
    static constexpr int kBarMargin = 20;

    Ref<TUIImage> CharImage;
    Ref<TUITextBox> Text;
    Ref<TAppPrimitive> Bar;
    Ref<TTutorialTip> CurrTip;
    float ShowA = 0;
    float dShowA = 0;

    const ClassInfo* GetClass() const override;
    Ref<TGameObject> Instantiate() override;

    int OnSetup() override;
    int OnDraw() override;
    int OnUpdate() override;
    int OnPrepare() override;

    virtual int DrawTileLighter(TMosaicsTile& tile);
    virtual int UpdateCurrTip();
    virtual int ClearTutorial();
    virtual int StartTip(const Ref<TTutorialTip>& tip);
    virtual int HideTip();
    virtual int UpdatePositions();
    virtual int isTileAvailable_SHOW(int first, int r, int c);
    virtual int isTileAvailable_BRAKE(int first, int r, int c);

protected:
    // 1 when the tutorial does not filter tile actions at all (switched off, or no tutorial level).
    int isGateOpen();
    // The bar's height, 0 without a bar.
    float BarHeight();
};

void RegisterTutorialDisplayerClass();
void RegisterTutorialTipClass();

}  // namespace eg
