#pragma once
// TUIAnimImage: a frame animation in a screen. The frames are made from one image file by one of
// its loading technics (a grid of equal cells, a frame strip, or every part of the file's atlas);
// named raster animations say which frame each step shows, for how long and in which direction, and
// one of them plays at a time on the application clock. Unlike the other widgets it takes no
// pointer input: its update advances the animation instead.
#include <string>
#include <vector>

#include "engine/ui/uiimage.h"
#include "engine/values/rasteranim.h"
#include "core/list.h"

namespace eg {

class TUIAnimImage : public TUIImage {
public:
    static constexpr int kType = 15;

    std::vector<Ref<TAppImage>> Frames;
    int Rows = 0;
    int Cols = 0;
    int FrameW = 0;  // technic 1: the whole strip's width
    int FrameH = 0;
    int FramesCount = 0;
    std::vector<std::string> urls;
    int LoadingTechnic = 0;  // 0 grid, 1 strip, 2 atlas parts, 3 none
    std::vector<Ref<TRasterAnim>> Anims;
    Ref<TRasterAnim> DefaultAnim;
    Ref<TRasterAnim> CurrAnim;
    int CurrFrame = 0;
    int NextFrameTime = 0;
    int CurrDrawDir = 0;
    int CurrAnimLooped = 0;
    int CurrAnimPaused = 0;
    int isCurrAnimFinished = 0;
    int isAnimDisabled = 0;

    TUIAnimImage();
    const ClassInfo* GetClass() const override;

    virtual int CopyAnimImageData(TUIAnimImage& target);
    virtual int Reload_ColsRowsTexture();
    virtual int Reload_ColsRowsAnimImage();
    virtual int Reload_Texture();
    virtual int PauseAnim();
    virtual int PlayAnimInd(int index, int looped, int force);
    virtual int PlayAnimObj(const Ref<TRasterAnim>& anim, int looped, int force);
    virtual int BuildAnimArrayFromList(const TList<Ref<Object>>& list);
    virtual int AddAnim(const Ref<TRasterAnim>& anim);
    virtual int RemoveAnim(const Ref<TRasterAnim>& anim);
    virtual int ResizeUrls(int count);
    virtual int SetTheUrl(const std::string& url, int index);
    virtual int SetDrawScale(float sx, float sy);
    virtual int GetFrameWidth();
    virtual int GetFrameHeight();
    virtual Ref<TAppImage> GetImageFrame_ByAnim();
    virtual Ref<TAppImage> GetImageFrame();
    virtual std::string GetRelativeUrls(int index);
    virtual int Load_FramesData_0(const Ref<TBlockFile>& bf);
    virtual int Load_FramesData_1(const Ref<TBlockFile>& bf);
    virtual int Load_FramesData_2(const Ref<TBlockFile>&) { return 0; }
    virtual int Load_FramesData_3(const Ref<TBlockFile>& bf);
    virtual int Load_Animations(const Ref<TBlockFile>& bf);
    virtual int Load_FramesData(const Ref<TBlockFile>& bf);
    virtual int Load_ImageData(const Ref<TBlockFile>& bf);
    virtual int Load_AssetData(const Ref<TBlockFile>& bf);
    virtual int Save_FramesData_0(const Ref<TBlockFile>& bf);
    virtual int Save_FramesData_1(const Ref<TBlockFile>& bf);
    virtual int Save_FramesData_2(const Ref<TBlockFile>&) { return 0; }
    virtual int Save_FramesData_3(const Ref<TBlockFile>& bf);
    virtual int Save_Animations(const Ref<TBlockFile>& bf);
    virtual int Save_FramesData(const Ref<TBlockFile>& bf);

    int DrawType() override;
    int UpdateType() override;
    int GetType() override { return kType; }
    int OnStart() override;
    int OnPrepareFirst() override;
    int FreeAsset() override { return 0; }
    int SaveOwn(const Ref<TBlockFile>& bf) override;
    int LoadOwn(const Ref<TBlockFile>& bf) override;
    Ref<TGameObject> Instantiate() override;
    int PrepareAsset() override;
    int CopyOwn(const Ref<TGameObject>& target) override;
    int UpdateUIType() override { return 0; }
    int Reload() override;
    int Reload2() override;
    int SetImage(const Ref<TAppImage>&, int) override { return 0; }
    int GetImgWidth() override { return GetFrameWidth(); }
    int GetImgHeight() override { return GetFrameHeight(); }
    std::string GetClassString() override { return "AnimImage"; }

private:
    // The url the frames are made from; "" when there is none.
    std::string FirstUrl() const { return urls.empty() ? std::string() : urls[0]; }
    int LoadLater() const { return isLoadNowOn ? 0 : 1; }
    int SavePackUrl(const Ref<TBlockFile>& bf, int index);
};

void RegisterUIAnimImageClass();

}  // namespace eg
