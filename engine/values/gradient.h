#pragma once
// TGradient: a curve of colour and alpha keys (TRGB) placed at positions from 0 to 1. Every gradient
// is listed in valuesState.TGradient.AllGradients from its making until Free.
#include <string>
#include <vector>

#include "engine/values/rgb.h"
#include "platform/gfx/gfx.h"

namespace eg {

class TGradient : public Object {
    EG_REFLECT(TGradient)

    TRGBArray rgb;        // the keys, ascending by position
    float Position = 0;   // not read by the class
    Ref<Image> MiniImg;   // preview made by CreateMyImage

    static int SetupEditor();
    static int SaveAllGradients();

    std::string ToString() const override;

    virtual int CreateMyImage();
    virtual int Free();
    virtual Ref<TGradient> Copy() const;
    virtual int CopyFrom(const Ref<TGradient>& other);
    virtual int GetIndex(const Ref<TRGB>& key) const;
    virtual Ref<TRGB> GetRGB(float position);
    virtual int PutToVar(int& r, int& g, int& b, float& a, float position);
    virtual int PutSolidToVar(int& r, int& g, int& b, float& a, float position);
    // Samples the gradient at the position into the target; without a target there is nothing to
    // fill and nothing happens.
    virtual int PutRGB(const Ref<TRGB>& target, float position);
    virtual int DeleteRGB(const Ref<TRGB>& key);
    virtual int PutIn(const Ref<TRGB>& key);
    virtual Ref<TRGB> SplitIn(float position);
    virtual int Sort();
    static int GradientSortFunction(const Ref<TRGB>& a, const Ref<TRGB>& b);
    virtual int FindTwo(float position);
    virtual int FromString(const std::string& text);
};

// A gradient is always made listed: New<TGradient>() appends it to valuesState.TGradient.AllGradients.
template <> Ref<TGradient> New<TGradient>();

using TGradientArray = std::vector<Ref<TGradient>>;

Ref<TGradient> CreateGradient(TRGBArray keys);
Ref<TGradient> LoadGradientFromString(const std::string& text);
std::string SaveGradientToString(const Ref<TGradient>& gradient);
int SaveGradientArray(const TGradientArray& gradients, const std::string& path);
TGradientArray LoadGradientArray(const std::string& path);
std::vector<float> CreateGradientPositionsTabFromTwoGradients(const Ref<TGradient>& first,
                                                              const Ref<TGradient>& second);
Ref<TGradient> CreateGradientBetweenGradients(const Ref<TGradient>& first, const Ref<TGradient>& second);

// Presets.
Ref<TGradient> CreateDefaultGradient();
Ref<TGradient> CreateBlackWhiteGradient();
Ref<TGradient> CreateRedBlueGradient();
Ref<TGradient> CreateAlpha0to1Gradient();
Ref<TGradient> CreateAlpha1to0Gradient();
Ref<TGradient> CreateColorFullGradient();
Ref<TGradient> Create4ColorGradient();
Ref<TGradient> CreateFullColorGradient();
Ref<TGradient> CreateFullColorGradient2();

// Editor previews and drawing aids.
Ref<Pixmap> CreateAlphaPixMap();
Ref<Pixmap> CreateGradientPixMap100px(const Ref<TGradient>& gradient);
Ref<Image> CreateGradientImage(const Ref<TGradient>& gradient);
Ref<Pixmap> CreateColorsPanel();
int DrawGradientBack(int x, int y);
int DrawGradientBackBar(int x, int y);
int DrawGradientBack100(int x, int y, int height);
int DrawGradient100(const Ref<TGradient>& gradient, int x, int y, int height);
int DrawGradientBar(const Ref<TGradient>& gradient, int x, int y, int height);

void RegisterGradientClass();

}  // namespace eg
