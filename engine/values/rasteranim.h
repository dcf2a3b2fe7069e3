#pragma once
// TRasterAnim: a numbered, named sequence of frames (image index, time, drawing direction), each with
// a one-line text form. It holds no images and no time: the player owns both.
#include <string>
#include <vector>

#include "core/object.h"
#include "core/reflect.h"

namespace eg {

class TRasterAnimFrame : public Object {
    EG_REFLECT(TRasterAnimFrame)

    int ImageIndex = 0;  // index in the player's image list
    int FrameTime = 0;   // milliseconds
    int DrawDir = 0;     // 1 mirrored left to right; 0, 2, 3 unmirrored; other values not drawn

    virtual Ref<TRasterAnimFrame> Copy() const;
    virtual std::string Save() const;
    virtual int Load(const std::string& text);
};

class TRasterAnim : public Object {
    EG_REFLECT(TRasterAnim)

    int Id = 0;
    std::string Name;
    std::vector<Ref<TRasterAnimFrame>> Frames;

    virtual Ref<TRasterAnim> Copy() const;
    virtual int GetFrameIndex(const Ref<TRasterAnimFrame>& frame) const;
    virtual int SwapFramesIndex(int first, int second);
    virtual int SwapFrames(const Ref<TRasterAnimFrame>& first, const Ref<TRasterAnimFrame>& second);
    virtual int AddFrame(const Ref<TRasterAnimFrame>& frame);
    virtual int RemoveFrame(const Ref<TRasterAnimFrame>& frame);
    virtual int RemoveFrameIndex(int index);
    virtual std::string Save() const;
    virtual int LoadFrames(const std::string& text);
    virtual int Load(const std::string& text);
};

// Fades a sequence of images in one after another over a progress from 0 to 1.
int UpdateAnimationAlpha(float progress, std::vector<float>& alphas, int crossFade);

void RegisterRasterAnimClasses();

}  // namespace eg
