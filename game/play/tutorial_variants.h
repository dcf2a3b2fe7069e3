#pragma once
// The solution-variant switcher of the tutorial: the ways a row's runs can lie that agree with its
// clue numbers, shown one after another every 1500 ms, each as pulsing green tiles with an arc
// from every clue number to the run it counts. The switcher also holds the tiles the player must
// uncover (those every variant fills); it is done once they all are.
#include <vector>

#include "engine/values/dim.h"
#include "game/play/tutorial_marks.h"

namespace eg {

class TMosaicsTile;
class TTutorialWariantSwitcher;

class TTutorialWariantLine : public Object {
public:
    int x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    int isAtDown = 0;  // non-zero bends the arc downward

    const ClassInfo* GetClass() const override;
    virtual int Draw(float alpha);
};

class TTutorialSingleWariant : public Object {
public:
    std::vector<Ref<TDim>> Dim;        // the lit tiles' screen rectangles, taken when the tip starts
    std::vector<Ref<TDim>> TilesDims;  // the lit tiles: x = row, y = column
    std::vector<Ref<TTutorialWariantLine>> Lines;
    float a = 0, dA = 0;
    float Pulse = 0, dPulse = 0;

    const ClassInfo* GetClass() const override;
    virtual int OnTipStart();
    virtual int DrawLines(float alpha);
    virtual int Draw(TTutorialWariantSwitcher& switcher, float alpha);
};

class TTutorialWariantSwitcher : public TTutorialObject {
public:
    static constexpr int kSwitchMs = 1500;

    std::vector<Ref<TMosaicsTile>> ForDone;  // looked up on the board when the tip starts
    std::vector<Ref<TDim>> ForDoneDims;      // x = row, y = column
    std::vector<Ref<TTutorialSingleWariant>> Wariants;
    Ref<TTutorialSingleWariant> CurrWariant;
    int CurrWariantId = 0;
    int NextWariant = 0;
    float dA = 0;

    const ClassInfo* GetClass() const override;
    int OnTipStart() override;
    int OnTipHide() override;
    int Draw() override;
    virtual int isDone();
    virtual int isTileAvailable(int first, int r, int c);
    virtual int isTileDone(int i);
};

Ref<TTutorialWariantSwitcher> CreateTutorialWariant(const std::vector<Ref<TTutorialSingleWariant>>& wariants,
                                                    const std::vector<Ref<TDim>>& forDoneDims);
Ref<TTutorialSingleWariant> CreateTutorialSingleWariant(const std::vector<Ref<TDim>>& tilesDims,
                                                        const std::vector<Ref<TTutorialWariantLine>>& lines);
Ref<TTutorialWariantLine> CreateWariantLine(int x1, int y1, int x2, int y2, int isAtDown);

void RegisterTutorialVariantClasses();

}  // namespace eg
