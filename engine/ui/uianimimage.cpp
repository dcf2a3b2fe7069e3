/*
 * An image widget that shows one picture out of a set of frames, chosen by the current step of an
 * animation. LoadOwn reads the drawing settings, the frame source selected by LoadingTechnic and
 * the animations, then loads the frames or leaves them until they are needed. OnStart plays
 * DefaultAnim, UpdateType moves CurrFrame on by the application clock, and DrawType turns
 * CurrFrame into an image and draws it. Each animation step names a frame by index, so Anims and
 * Frames belong together. SaveOwn writes entries in the layout the loaders read.
 */
#include "engine/ui/uianimimage.h"

#include <algorithm>

#include "engine/assets/image_functions.h"
#include "engine/base/clock.h"
#include "engine/base/paths.h"
#include "engine/data/blockpath.h"
#include "engine/scene/screen.h"
#include "platform/gfx/gfx.h"
#include "core/reflect.h"

namespace eg {

TUIAnimImage::TUIAnimImage() { NameAfterClass(); }

// The string must be the one RegisterUIAnimImageClass registers.
const ClassInfo* TUIAnimImage::GetClass() const { return FindClass("TUIAnimImage"); }

Ref<TGameObject> TUIAnimImage::Instantiate() { return New<TUIAnimImage>(); }

// Animations are copied one by one, so changing a step in the copy leaves this widget alone; a
// null entry keeps its slot, so indexes stay the same. Frames copies only the references, and both
// widgets draw the same images.
int TUIAnimImage::CopyAnimImageData(TUIAnimImage& t) {
    t.Anims.clear();
    for (auto& a : Anims) t.Anims.push_back(a ? a->Copy() : nullptr);
    t.Frames = Frames;
    CopyImageSettings(t);
    t.LoadingTechnic = LoadingTechnic;
    t.Rows = Rows;
    t.Cols = Cols;
    t.FrameW = FrameW;
    t.FrameH = FrameH;
    t.FramesCount = FramesCount;
    t.urls = urls;
    return 0;
}

// In place of the image widget's data: the frames are shared, the single picture is not carried.
int TUIAnimImage::CopyOwn(const Ref<TGameObject>& target) {
    if (auto a = Cast<TUIAnimImage>(target)) CopyAnimImageData(*a);
    return 0;
}

int TUIAnimImage::Reload_ColsRowsTexture() {
    // Without a grid there is nothing to cut, and the frames already held are kept.
    if (Cols == 0 || Rows == 0) return 0;
    Frames = LoadAppImageArray(FirstUrl(), Cols, Rows, GetImageFlags(), LoadLater(), DrawScaleX, DrawScaleY);
    return 0;
}

int TUIAnimImage::Reload_ColsRowsAnimImage() {
    if (Cols == 0 || Rows == 0 || FrameW == 0 || FrameH == 0) return 0;
    Frames = LoadAppImageFrames(FirstUrl(), FrameW, FrameH, Cols, Rows, GetImageFlags(), LoadLater(), DrawScaleX,
                                DrawScaleY);
    return 0;
}

int TUIAnimImage::Reload_Texture() {
    if (FirstUrl().empty()) return 0;
    Frames = LoadAppImageTexture(FirstUrl(), GetImageFlags(), LoadLater(), DrawScaleX, DrawScaleY);
    return 0;
}

// 0 cuts the picture by columns and rows, 1 uses a given frame size as well, and 2 loads through
// LoadAppImageTexture without a grid. Other values leave Frames as they are.
int TUIAnimImage::Reload() {
    if (urls.empty()) return 0;
    switch (LoadingTechnic) {
    case 0: return Reload_ColsRowsTexture();
    case 1: return Reload_ColsRowsAnimImage();
    case 2: return Reload_Texture();
    default: return 0;
    }
}

int TUIAnimImage::Reload2() {
    if (urls.empty()) return 0;
    return TUIImage::Reload2();
}

int TUIAnimImage::PauseAnim() {
    CurrAnimPaused = 1;
    return 0;
}

// Without force, an animation starts only if there is no current one. CurrAnim stays set after a
// one-shot ends, so replacing a finished animation needs force too.
int TUIAnimImage::PlayAnimObj(const Ref<TRasterAnim>& anim, int looped, int force) {
    // Cleared before the checks, so a call that starts nothing still resumes a paused animation.
    CurrAnimPaused = 0;
    if (!force && CurrAnim) return 0;
    if (!anim || anim->Frames.empty()) return 0;
    CurrAnim = anim;
    CurrFrame = 0;
    CurrAnimLooped = looped;
    isCurrAnimFinished = 0;
    NextFrameTime = AppMilliSecs() + (anim->Frames[0] ? anim->Frames[0]->FrameTime : 0);
    return 0;
}

// An index out of range does nothing at all; it does not even lift the pause.
int TUIAnimImage::PlayAnimInd(int index, int looped, int force) {
    if (index < 0 || index >= static_cast<int>(Anims.size())) return 0;
    return PlayAnimObj(Anims[index], looped, force);
}

int TUIAnimImage::BuildAnimArrayFromList(const TList<Ref<Object>>& list) {
    Anims.clear();
    for (auto& o : list)
        if (auto a = Cast<TRasterAnim>(o)) Anims.push_back(a);
    return 0;
}

int TUIAnimImage::AddAnim(const Ref<TRasterAnim>& anim) {
    Anims.push_back(anim);
    return 0;
}

// Takes out the first match only, and later animations move down one index. CurrAnim and
// DefaultAnim are left alone, so a removed animation that is playing goes on.
int TUIAnimImage::RemoveAnim(const Ref<TRasterAnim>& anim) {
    for (auto it = Anims.begin(); it != Anims.end(); ++it)
        if (*it == anim) {
            Anims.erase(it);
            // The erase invalidates the iterator, so the loop must stop here.
            break;
        }
    return 0;
}

int TUIAnimImage::ResizeUrls(int count) {
    // A negative count becomes 0; cast to size_t directly, it would ask for a huge list.
    urls.resize(count < 0 ? 0 : static_cast<size_t>(count));
    return 0;
}

// Grows the list when needed, with empty strings in the gap: index 2 on a list of one gives three
// entries, the middle one empty. The frames are reloaded straight away.
int TUIAnimImage::SetTheUrl(const std::string& url, int index) {
    if (index < 0) return 0;
    if (static_cast<int>(urls.size()) < index + 1) urls.resize(static_cast<size_t>(index) + 1);
    urls[static_cast<size_t>(index)] = url;
    return Reload();
}

// The stored scale serves later loads, the loop the frames already held. Copies share those
// images, so the change reaches them as well.
int TUIAnimImage::SetDrawScale(float sx, float sy) {
    DrawScaleX = sx;
    DrawScaleY = sy;
    for (auto& f : Frames)
        if (f) f->SetDrawScale(sx, sy);
    return 0;
}

// Image is set by DrawType, so after UpdateType has moved on, the size is still that of the frame
// drawn before.
int TUIAnimImage::GetFrameWidth() { return AppImageWidth(Image); }
int TUIAnimImage::GetFrameHeight() { return AppImageHeight(Image); }

// CurrAnim must be set and have steps; GetImageFrame checks this before calling.
Ref<TAppImage> TUIAnimImage::GetImageFrame_ByAnim() {
    if (Frames.empty()) return nullptr;
    const int last = static_cast<int>(CurrAnim->Frames.size()) - 1;
    // CurrFrame itself is corrected here, in case the animation has become shorter since it was
    // set.
    if (CurrFrame > last) CurrFrame = last;
    if (CurrFrame < 0) CurrFrame = 0;
    auto& step = CurrAnim->Frames[static_cast<size_t>(CurrFrame)];
    const int index = step ? step->ImageIndex : 0;
    // A step that names a missing image shows the first frame: with 8 frames, index 8 gives
    // Frames[0].
    if (index < 0 || index >= static_cast<int>(Frames.size())) return Frames[0];
    return Frames[static_cast<size_t>(index)];
}

// Also sets CurrDrawDir for DrawType. Without an animation, the first frame is shown in direction
// 0.
Ref<TAppImage> TUIAnimImage::GetImageFrame() {
    CurrDrawDir = 0;
    if (!CurrAnim || CurrAnim->Frames.empty()) return Frames.empty() ? nullptr : Frames[0];
    const int last = static_cast<int>(CurrAnim->Frames.size()) - 1;
    auto& step = CurrAnim->Frames[static_cast<size_t>(std::min(std::max(CurrFrame, 0), last))];
    CurrDrawDir = step ? step->DrawDir : 0;
    return GetImageFrame_ByAnim();
}

std::string TUIAnimImage::GetRelativeUrls(int index) {
    if (index < 0 || index >= static_cast<int>(urls.size())) return "";
    return RelativeToScreen(urls[static_cast<size_t>(index)]);
}

// Moves on by at most one step per call. If a step of 100 ms is due at 1100 and the update comes
// at 1350, CurrFrame rises by one and the next step is due after 1450, so a late update delays the
// animation instead of skipping frames.
int TUIAnimImage::UpdateType() {
    if (isAnimDisabled || !CurrAnim) return 0;
    // The finished flag lasts for one update, so it has to be read before the next one.
    isCurrAnimFinished = 0;
    // NextFrameTime is not moved while paused, so after a long pause the first update steps at
    // once.
    if (CurrAnimPaused || CurrAnim->Frames.empty()) return 0;
    const int now = AppMilliSecs();
    if (now > NextFrameTime) {
        const int last = static_cast<int>(CurrAnim->Frames.size()) - 1;
        ++CurrFrame;
        if (CurrFrame > last) {
            // A one-shot stays on its last step, and the finished flag is raised again each time
            // that step's duration runs out.
            CurrFrame = CurrAnimLooped ? 0 : last;
            isCurrAnimFinished = 1;
        }
        auto& step = CurrAnim->Frames[static_cast<size_t>(CurrFrame)];
        NextFrameTime = now + (step ? step->FrameTime : 0);
    }
    return 0;
}

// Direction 1 mirrors the image by drawing it with the x scale negated; 0, 2 and 3 draw it
// unchanged, and other values draw nothing.
int TUIAnimImage::DrawType() {
    Image = GetImageFrame();
    if (!Image) return 0;
    ApplyHandleAndScale(Image);
    if (isRectDraw) return DrawRectOnly();
    switch (CurrDrawDir) {
    case 0:
    case 2:
    case 3: DrawAppImage(Image, x, y); break;
    case 1: {
        float sx = 1, sy = 1;
        GetScale(sx, sy);
        SetScale(-sx, sy);
        DrawAppImage(Image, x, y);
        // The scale is drawing state that later draws would inherit, so it is put back.
        SetScale(sx, sy);
        break;
    }
    default: break;
    }
    return 0;
}

int TUIAnimImage::OnStart() {
    // Looped and not forced: an animation that is already current keeps its place.
    if (DefaultAnim) PlayAnimObj(DefaultAnim, 1, 0);
    return 0;
}

// Frames may be present but not loaded yet, as the loaders can be told to load later; those are
// loaded here.
int TUIAnimImage::OnPrepareFirst() {
    if (Frames.empty()) return Reload2();
    for (auto& f : Frames)
        if (f && !f->isLoaded) f->Load();
    return 0;
}

int TUIAnimImage::PrepareAsset() {
    if (DoLoadOnDemand && Frames.empty()) Reload2();
    return 0;
}

// ---- Screen file ----

int TUIAnimImage::Load_ImageData(const Ref<TBlockFile>& bf) {
    SetFlagsFromString(GetBFString(bf, "Flags", 0));
    const float sx = GetBfFloat(bf, "DrawScale", 0), sy = GetBfFloat(bf, "DrawScale", 1);
    // An entry sets both factors as given, then a non-zero x with a y of 0 is taken as one factor
    // for both: 2 and 0 end as 2 and 2, while 0 and 3 stay as they are.
    if (isBFEntry(bf, "DrawScale")) {
        DrawScaleX = sx;
        DrawScaleY = sy;
    }
    if (isBFEntry(bf, "Handle")) {
        HandleX = GetBFInt(bf, "Handle", 0);
        HandleY = GetBFInt(bf, "Handle", 1);
    }
    if (sx != 0) {
        DrawScaleX = sx;
        DrawScaleY = sy == 0 ? sx : sy;
    }
    return 0;
}

namespace {
// Replaces the whole list with the one converted path.
void TakeUrl(std::vector<std::string>& urls, const std::string& url) { urls = {ConvertPath(url)}; }
}  // namespace

int TUIAnimImage::Load_FramesData_0(const Ref<TBlockFile>& bf) {
    Cols = GetBFInt(bf, "PackData", 0);
    Rows = GetBFInt(bf, "PackData", 1);
    TakeUrl(urls, GetBFString(bf, "PackData", 2));
    return 0;
}

// The field positions must match Save_FramesData_1. The path comes last, so its position differs
// by technic: 2 for technic 0, 5 here and 0 for technic 2.
int TUIAnimImage::Load_FramesData_1(const Ref<TBlockFile>& bf) {
    Cols = GetBFInt(bf, "PackData", 0);
    Rows = GetBFInt(bf, "PackData", 1);
    FrameW = GetBFInt(bf, "PackData", 2);
    FrameH = GetBFInt(bf, "PackData", 3);
    FramesCount = GetBFInt(bf, "PackData", 4);
    TakeUrl(urls, GetBFString(bf, "PackData", 5));
    return 0;
}

int TUIAnimImage::Load_FramesData_3(const Ref<TBlockFile>& bf) {
    TakeUrl(urls, GetBFString(bf, "PackData", 0));
    return 0;
}

// DefaultAnim is stored as a position among the Anim entries, so their order in the file matters.
// An index out of range leaves DefaultAnim unchanged.
int TUIAnimImage::Load_Animations(const Ref<TBlockFile>& bf) {
    Anims.clear();
    for (auto& entry : GetBlockFileEntrysList(bf, "Anim")) {
        auto a = New<TRasterAnim>();
        a->Load(entry->GetString(0));
        Anims.push_back(a);
    }
    if (isBFEntry(bf, "DefaultAnim")) {
        const int index = GetBFInt(bf, "DefaultAnim", 0);
        if (index >= 0 && index < static_cast<int>(Anims.size())) DefaultAnim = Anims[static_cast<size_t>(index)];
    }
    return 0;
}

int TUIAnimImage::Load_FramesData(const Ref<TBlockFile>& bf) {
    LoadingTechnic = GetBFInt(bf, "LoadingTechnic", 0);
    // The numbers cross over: technic 2 uses Load_FramesData_3 and technic 3 uses
    // Load_FramesData_2. Save_FramesData crosses them the same way, and the two switches must
    // agree.
    switch (LoadingTechnic) {
    case 0: Load_FramesData_0(bf); break;
    case 1: Load_FramesData_1(bf); break;
    case 2: Load_FramesData_3(bf); break;
    case 3: Load_FramesData_2(bf); break;
    default: break;
    }
    return Load_Animations(bf);
}

int TUIAnimImage::Load_AssetData(const Ref<TBlockFile>&) {
    auto screen = RootScreen();
    // Either the screen or the widget can ask for loading on demand. Frames are then not loaded
    // here, and PrepareAsset fetches them if there are none.
    if ((screen && screen->isLoadingOnDemand) || isLoadedOnDemand) DoLoadOnDemand = 1;
    if (!DoLoadOnDemand) Reload();
    return 0;
}

// The order matters: Reload passes on the flags and draw scale from the first step and the grid
// and path from the second. SetDrawScale comes last to reach the frames just loaded.
int TUIAnimImage::LoadOwn(const Ref<TBlockFile>& bf) {
    Load_ImageData(bf);
    Load_FramesData(bf);
    Load_AssetData(bf);
    return SetDrawScale(DrawScaleX, DrawScaleY);
}

// Undoes ConvertPath from loading. Without urls no path is written.
int TUIAnimImage::SavePackUrl(const Ref<TBlockFile>& bf, int index) {
    if (!urls.empty()) AddStringToBlock(bf, "PackData", ConvertPathBack(urls[0]), index);
    return 0;
}

int TUIAnimImage::Save_FramesData_0(const Ref<TBlockFile>& bf) {
    AddIntToBlock(bf, "PackData", Cols, 0);
    AddIntToBlock(bf, "PackData", Rows, 1);
    return SavePackUrl(bf, 2);
}

int TUIAnimImage::Save_FramesData_1(const Ref<TBlockFile>& bf) {
    AddIntToBlock(bf, "PackData", Cols, 0);
    AddIntToBlock(bf, "PackData", Rows, 1);
    AddIntToBlock(bf, "PackData", FrameW, 2);
    AddIntToBlock(bf, "PackData", FrameH, 3);
    AddIntToBlock(bf, "PackData", FramesCount, 4);
    return SavePackUrl(bf, 5);
}

int TUIAnimImage::Save_FramesData_3(const Ref<TBlockFile>& bf) { return SavePackUrl(bf, 0); }

int TUIAnimImage::Save_Animations(const Ref<TBlockFile>& bf) {
    int defaultIndex = -1;
    for (size_t i = 0; i < Anims.size(); ++i) {
        // A null animation is written as an empty entry, so the ones after it keep their index for
        // DefaultAnim.
        AddStringToBlock(bf, "Anim", Anims[i] ? Anims[i]->Save() : std::string(), 0, 1);
        // If the same animation is listed twice, the later index is saved; if it is not listed, no
        // DefaultAnim entry is written.
        if (DefaultAnim && Anims[i] == DefaultAnim) defaultIndex = static_cast<int>(i);
    }
    if (defaultIndex >= 0) AddIntToBlock(bf, "DefaultAnim", defaultIndex);
    return 0;
}

int TUIAnimImage::Save_FramesData(const Ref<TBlockFile>& bf) {
    AddIntToBlock(bf, "LoadingTechnic", LoadingTechnic);
    switch (LoadingTechnic) {
    case 0: Save_FramesData_0(bf); break;
    case 1: Save_FramesData_1(bf); break;
    case 2: Save_FramesData_3(bf); break;
    case 3: Save_FramesData_2(bf); break;
    default: break;
    }
    return Save_Animations(bf);
}

// A scale of 1 and a handle of 0 are left out of the file; when either half differs, both are
// written.
int TUIAnimImage::SaveOwn(const Ref<TBlockFile>& bf) {
    if (DrawScaleX != 1 || DrawScaleY != 1) {
        AddFloatToBlock(bf, "DrawScale", DrawScaleX, 0);
        AddFloatToBlock(bf, "DrawScale", DrawScaleY, 1);
    }
    Save_FramesData(bf);
    if (HandleX != 0 || HandleY != 0) {
        AddIntToBlock(bf, "Handle", HandleX, 0);
        AddIntToBlock(bf, "Handle", HandleY, 1);
    }
    return 0;
}

void RegisterUIAnimImageClass() {
    ClassInfo& c = RegisterClassOf<TUIAnimImage>("TUIAnimImage", "TUIImage");
    EG_FIELD(c, TUIAnimImage, Rows);
    EG_FIELD(c, TUIAnimImage, Cols);
    EG_FIELD(c, TUIAnimImage, FrameW);
    EG_FIELD(c, TUIAnimImage, FrameH);
    EG_FIELD(c, TUIAnimImage, FramesCount);
    EG_FIELD(c, TUIAnimImage, LoadingTechnic);
    EG_FIELD(c, TUIAnimImage, DefaultAnim);
    EG_FIELD(c, TUIAnimImage, CurrAnim);
    EG_FIELD(c, TUIAnimImage, CurrFrame);
    EG_FIELD(c, TUIAnimImage, NextFrameTime);
    EG_FIELD(c, TUIAnimImage, CurrDrawDir);
    EG_FIELD(c, TUIAnimImage, CurrAnimLooped);
    EG_FIELD(c, TUIAnimImage, CurrAnimPaused);
    EG_FIELD(c, TUIAnimImage, isCurrAnimFinished);
    EG_FIELD(c, TUIAnimImage, isAnimDisabled);
    EG_METHOD(c, TUIAnimImage, PauseAnim);
}

}  // namespace eg
