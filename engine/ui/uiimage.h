#pragma once
// TUIImage: one image asset in a screen (backgrounds, panels, icons, bars, the image children of
// buttons), drawn whole at the widget's position or, once a rectangle is set, as a source rectangle
// stretched to a size. Its url is written relative to its screen's folder. By default the image is
// loaded only when the screen is prepared for showing. A plain image takes no pointer input.
#include <string>

#include "engine/assets/image.h"
#include "engine/ui/uiobject.h"

namespace eg {

class TUIImage : public TUIObject {
public:
    static constexpr int kType = 2;

    Ref<TAppImage> Image;
    std::string Url;        // resolved
    std::string LoadedUrl;  // as written in the screen file, and written back
    float DrawScaleX = 1.0f, DrawScaleY = 1.0f;
    int HandleX = 0, HandleY = 0;
    int isMipMapped = 0;
    int isFiltered = 0;
    int isRectDraw = 0;
    int isLoadedOnDemand = 1;
    int isLoadNowOn = 0;
    int isMidHandled = 0;
    int DoLoadOnDemand = 0;
    float DrawRectW = 0, DrawRectH = 0;
    float DrawRectStartW = 0, DrawRectStartH = 0;
    int DrawRectSourceX = 0, DrawRectSourceY = 0;
    float DrawRectSourceW = 0, DrawRectSourceH = 0;

    TUIImage();
    const ClassInfo* GetClass() const override;

    virtual int CopyImageData(TUIImage& target);
    // Loads from Url; the pixels wait for later unless isLoadNowOn is set.
    virtual int Reload();
    // Loads from Url with the pixels at once.
    virtual int Reload2();
    virtual int ClearRect();
    virtual int SetHandle(int hx, int hy);
    virtual int MidHandle();
    // Not saved with the widget: Url and LoadedUrl stay as they are.
    virtual int SetImage(const Ref<TAppImage>& image, int takeSettings);
    virtual int SetRect(float w, float h, float sx, float sy, float sw, float sh);
    // The same with every value a fraction of the image's size.
    virtual int SetRectPercent(float startX, float startY, float w, float h, float sx, float sy, float sw, float sh);
    virtual Ref<TAppImage> GetImage() { return Image; }
    virtual int GetImgWidth();
    virtual int GetImgHeight();
    // 6 mip-mapped and filtered, 4 mip-mapped, 2 filtered, -1 the drawing layer's defaults.
    virtual int GetImageFlags();
    virtual std::string GetRelativeUrl();
    virtual int DrawRectOnly();
    virtual std::string GetClassString() { return "Image"; }

    int DrawType() override;
    // isEnabled, isMipMapped, isFiltered, isLoadNowOn, isMidHandled, isLoadedOnDemand.
    std::string GetFlagsString() override;
    int GetType() override { return kType; }
    int SetFlagsFromString(const std::string& text) override;
    int ScaleAppObject_Own(float fx, float fy) override;
    int OnFree() override;
    int OnPrepareFirst() override;
    int FreeAsset() override;
    int SaveOwn(const Ref<TBlockFile>& bf) override;
    int LoadOwn(const Ref<TBlockFile>& bf) override;
    Ref<TGameObject> Instantiate() override;
    int PrepareAsset() override;
    int CopyOwn(const Ref<TGameObject>& target) override;

protected:
    // For an image loaded on demand: asks for its pixels as it nears the view and lets them go far
    // from it. False when it lies outside the view (nothing to draw).
    bool KeepPixelsNearView();
    // Where and when (the clock's milliseconds) KeepPixelsNearView last saw the picture's corner
    // move on, and how fast it moved then, in design units a millisecond.
    float seenLeft_ = 0, seenTop_ = 0;
    int seenMs_ = 0;
    float speedX_ = 0, speedY_ = 0, lateSpeed_ = 0;
    bool seen_ = false;
    // The url of the root screen's folder; "" outside a screen.
    std::string ScreenUrl();
    // The url with the screen's folder taken out wherever it stands, as screen files write it.
    std::string RelativeToScreen(std::string url);
    // What a copy takes over besides the image itself: where it comes from and how it is drawn.
    void CopyImageSettings(TUIImage& target) const;
    // Puts the widget's handle and draw scale on the image before it is drawn.
    void ApplyHandleAndScale(const Ref<TAppImage>& image);
    // The flags string of the image kinds; the animated image shares it.
    std::string ImageFlagsString();
    int SetImageFlagsFromString(const std::string& text);
};

int UIImageWidth(const Ref<TUIImage>& widget);
int UIImageHeight(const Ref<TUIImage>& widget);

void RegisterUIImageClass();

}  // namespace eg
