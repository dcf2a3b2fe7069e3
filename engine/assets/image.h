#pragma once
// Image assets: a part of a shared texture, a whole image ("single") or one frame of a multi-frame
// image, with its own handle, draw scale and frame; placeholder texts stand in for what is missing.
#include <string>
#include <vector>

#include "engine/assets/asset.h"
#include "platform/gfx/gfx.h"
#include "core/reflect.h"

namespace eg {

class TAppTexture;

class TAppImage : public TAppAsset {
    EG_REFLECT(TAppImage)
    // The texture a single or a cut cell draws from. A part owned by its texture reaches it
    // through Owner instead (the texture holds the part; a strong link back would be a cycle).
    Ref<TAppTexture> Texture;
    WeakRef<TAppTexture> Owner;
    int Flags = -1;
    int isSingle = 0;
    int isMidHandled = 0;
    int x = 0, y = 0;
    int w = 0, h = 0;
    int Handle_X = 0, Handle_Y = 0;
    float DrawScaleX = 1.0f, DrawScaleY = 1.0f;
    int Frame = 0;

    Ref<TAppTexture> GetTexture() const;

    int OnFree() override;
    int OnLoad() override;

    virtual std::vector<Ref<TAppImage>> CutInto(int cols, int rows);
    virtual std::string GetTheUrl();
    virtual int SetHandle(int hx, int hy);
    virtual int MidHandle();
    virtual int DrawNoTex(int px, int py);
    virtual int DrawNotLoaded(int px, int py);
    virtual int DrawNoWH(int px, int py);
    virtual int DrawSub(float px, float py, float pw, float ph, float sx, float sy, float sw, float sh, int hx, int hy);
    // skipPart: an atlas part is not drawn (singles still are). The third argument is not read.
    virtual int Draw(float px, float py, int unused = 0, int skipPart = 0);
    // What Draw draws, before the draw scale (the caller multiplies it into each copy's scale), for
    // drawing many copies in one batch; the texture swap is counted and the handle set as Draw
    // does. False when Draw draws something else (a placeholder, an animation): only Draw can.
    virtual bool GetSpriteSource(SpriteSource& out);
    virtual int GetWidth(int raw);
    virtual int GetHeight(int raw);
    virtual int GetHandleX();
    virtual int GetHandleY();
    virtual int SetDrawScale(float sx, float sy);
    virtual int Reload();
};

// Plays grid cells by a list of entries, each shown for its own time of the application clock.
class TAppImageAnim : public TAppImage {
    EG_REFLECT(TAppImageAnim)
    std::vector<int> Frames;
    std::vector<Ref<TAppImage>> FramesImage;
    std::vector<int> FramesTime;
    int CurrFrame = 0;
    int CurrTime = 0;

    int Draw(float px, float py, int unused = 0, int skipPart = 0) override;
    bool GetSpriteSource(SpriteSource&) override { return false; }
};

void RegisterImageClasses();

}  // namespace eg
