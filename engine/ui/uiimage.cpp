#include "engine/ui/uiimage.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/assets/image_functions.h"
#include "engine/assets/residency.h"
#include "engine/assets/texture.h"
#include "engine/base/paths.h"
#include "engine/data/blockpath.h"
#include "engine/data/numtext.h"
#include "engine/data/textsplit.h"
#include "engine/scene/screen.h"
#include "engine/scene/screen_list.h"
#include "engine/services/display.h"
#include "platform/gfx/gfx.h"
#include "platform/os/system.h"
#include "core/reflect.h"

namespace eg {

namespace {
std::string RemoveAll(std::string text, const std::string& part) {
    if (part.empty()) return text;
    for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at)) text.erase(at, part.size());
    return text;
}
}  // namespace

TUIImage::TUIImage() { NameAfterClass(); }

const ClassInfo* TUIImage::GetClass() const { return FindClass("TUIImage"); }

Ref<TGameObject> TUIImage::Instantiate() { return New<TUIImage>(); }

std::string TUIImage::ScreenUrl() {
    auto screen = RootScreen();
    return screen ? screen->GetUrl() : std::string();
}

int TUIImage::CopyImageData(TUIImage& t) {
    t.Image = Image;
    CopyImageSettings(t);
    return 0;
}

void TUIImage::CopyImageSettings(TUIImage& t) const {
    t.Url = Url;
    t.LoadedUrl = LoadedUrl;
    t.DrawScaleX = DrawScaleX;
    t.DrawScaleY = DrawScaleY;
    t.HandleX = HandleX;
    t.HandleY = HandleY;
    t.isMipMapped = isMipMapped;
    t.isFiltered = isFiltered;
}

int TUIImage::CopyOwn(const Ref<TGameObject>& target) {
    if (auto img = Cast<TUIImage>(target)) CopyImageData(*img);
    return 0;
}

int TUIImage::GetImageFlags() {
    if (isMipMapped && isFiltered) return 6;
    if (isMipMapped) return 4;
    if (isFiltered) return 2;
    return -1;
}

int TUIImage::Reload() {
    if (Url.empty()) return 0;
    Image = LoadAppImage(ConvertPath(Url), GetImageFlags(), isLoadNowOn ? 0 : 1, 1.0f, 1.0f);
    if (Image) {
        Image->SetDrawScale(DrawScaleX, DrawScaleY);
        SetAppImageHandle(Image, HandleX, HandleY);
    }
    return 0;
}

int TUIImage::Reload2() {
    int keep = isLoadNowOn;
    isLoadNowOn = 1;
    Reload();
    isLoadNowOn = keep;
    return 0;
}

int TUIImage::ClearRect() {
    isRectDraw = 0;
    return 0;
}

int TUIImage::SetHandle(int hx, int hy) {
    HandleX = hx;
    HandleY = hy;
    isMidHandled = 0;
    return 0;
}

int TUIImage::MidHandle() {
    isMidHandled = 1;
    return 0;
}

int TUIImage::SetImage(const Ref<TAppImage>& image, int takeSettings) {
    Image = image;
    if (takeSettings && image) {
        HandleX = image->Handle_X;
        HandleY = image->Handle_Y;
        DrawScaleX = image->DrawScaleX;
        DrawScaleY = image->DrawScaleY;
    }
    return 0;
}

int TUIImage::SetRect(float w, float h, float sx, float sy, float sw, float sh) {
    isRectDraw = 1;
    DrawRectW = w;
    DrawRectH = h;
    DrawRectSourceX = static_cast<int>(sx);
    DrawRectSourceY = static_cast<int>(sy);
    DrawRectSourceW = sw;
    DrawRectSourceH = sh;
    return 0;
}

int TUIImage::SetRectPercent(float startX, float startY, float w, float h, float sx, float sy, float sw, float sh) {
    auto image = GetImage();
    if (!image) return 0;
    const float W = static_cast<float>(GetImgWidth()), H = static_cast<float>(GetImgHeight());
    const float w0 = static_cast<float>(image->w), h0 = static_cast<float>(image->h);
    isRectDraw = 1;
    DrawRectStartW = startX * W;
    DrawRectStartH = startY * H;
    DrawRectW = W * w;
    DrawRectH = H * h;
    DrawRectSourceX = static_cast<int>(w0 * sx);
    DrawRectSourceY = static_cast<int>(h0 * sy);
    DrawRectSourceW = w0 * sw;
    DrawRectSourceH = h0 * sh;
    return 0;
}

int TUIImage::GetImgWidth() { return AppImageWidth(GetImage()); }
int TUIImage::GetImgHeight() { return AppImageHeight(GetImage()); }

std::string TUIImage::RelativeToScreen(std::string url) { return RemoveAll(std::move(url), ScreenUrl()); }

std::string TUIImage::GetRelativeUrl() { return RelativeToScreen(Url); }

int TUIImage::DrawRectOnly() {
    DrawSubAppImageRect(GetImage(), x + DrawRectStartW, y + DrawRectStartH, DrawRectW, DrawRectH,
                        static_cast<float>(DrawRectSourceX), static_cast<float>(DrawRectSourceY), DrawRectSourceW,
                        DrawRectSourceH, HandleX, HandleY);
    return 0;
}

bool TUIImage::KeepPixelsNearView() {
    if (!DoLoadOnDemand || !Image) return true;
    const Ref<TAppTexture> tex = Image->GetTexture();
    if (!tex || !tex->byView) return true;
    const float w = float(tex->PictureWidth()) * DrawScaleX, h = float(tex->PictureHeight()) * DrawScaleY;
    const float left = x - (isMidHandled ? w / 2 : HandleX * DrawScaleX);
    const float top = y - (isMidHandled ? h / 2 : HandleY * DrawScaleY);
    const float viewW = float(GetGraphicsWidth()), viewH = float(GetGraphicsHeight());
    // How fast it moves, in design units a millisecond of the clock, over the last stretch of time
    // that passed: frames quicker than the clock's step add up into the next. A move of more than
    // the view at once is a jump (a screen shown at another offset), no scroll. The speed it lately
    // had is kept too, halving every 50 ms, for a scroll that slows.
    const int now = Millisecs();
    if (!seen_) {
        seen_ = true;
        seenLeft_ = left;
        seenTop_ = top;
        seenMs_ = now;
    } else if (now != seenMs_) {
        const float dt = float(now - seenMs_), mx = left - seenLeft_, my = top - seenTop_;
        const bool jump = std::abs(mx) > viewW || std::abs(my) > viewH;
        speedX_ = dt > 0 && !jump ? mx / dt : 0;
        speedY_ = dt > 0 && !jump ? my / dt : 0;
        lateSpeed_ = jump ? 0
                          : std::max(std::max(std::abs(speedX_), std::abs(speedY_)),
                                     dt > 0 ? lateSpeed_ * std::exp2(-dt / 50) : lateSpeed_);
        seenLeft_ = left;
        seenTop_ = top;
        seenMs_ = now;
    }
    if (viewW <= 0 || viewH <= 0) {  // no design size to judge by: always near
        RankPicture(*tex, 0);
        WantPicture(*tex);
        return true;
    }
    // The margins beyond the view's left, right, top and bottom edges.
    auto within = [&](float ml, float mr, float mt, float mb) {
        return std::min(left, left + w) < viewW + mr && std::max(left, left + w) > -ml &&
               std::min(top, top + h) < viewH + mb && std::max(top, top + h) > -mt;
    };
    // Asked for a view's height around the view, let go two heights away, so that scrolling back
    // and forth over an edge does not decode it again and again. On the side it moves in from, it is
    // asked for as far as it moves in the lead a picture takes to be ready, so that a fast scroll
    // finds it whole when it comes into the view (at most six heights), and kept a height further,
    // or as far as the speed it lately had reaches; on the side it moves away to, only as far as it
    // would still be near once ready. While a fast scroll slows (stopping at an end), what it passed
    // is kept as far as it lately reached, for the way back, until it rests. What is kept outside the
    // view is bounded by the residency, which lets the pictures behind go first.
    constexpr float kMostAhead = 6;
    const float lead = float(PictureLeadMs());
    const float near = viewH, far = 2 * viewH;
    auto reach = [&](float speed) { return std::min(kMostAhead * viewH, near + lead * speed); };
    const float sx = std::abs(speedX_), sy = std::abs(speedY_);
    const float aheadX = reach(sx), aheadY = reach(sy);
    const float behindX = std::max(0.0f, near - lead * sx), behindY = std::max(0.0f, near - lead * sy);
    const float keepAhead = std::max(far, reach(lateSpeed_) + near);
    const bool slowing = lateSpeed_ > 2 * std::max(sx, sy);
    const float keep = slowing ? std::max(far, reach(lateSpeed_)) : far;
    // The margins on a side: ahead of a picture moving in from it, behind one moving away to it.
    auto side = [](float speed, bool from, float ahead, float behind, float still) {
        return speed == 0 ? still : (speed > 0) == from ? ahead : behind;
    };
    // Its pixels are prepared for where it lands now (drawn in this frame under this state), and
    // prepared again when that changes while it is resident.
    if (!isRectDraw)
        tex->fit = FitOfDrawing(x, y, isMidHandled ? float(tex->PictureWidth()) / 2 : float(HandleX),
                                isMidHandled ? float(tex->PictureHeight()) / 2 : float(HandleY), DrawScaleX, DrawScaleY);
    // How much the view needs it: 0 in the view, else its distance from the view, and kBehindView
    // more unless it moves toward the view.
    const float gapX = std::max({0.0f, -std::max(left, left + w), std::min(left, left + w) - viewW});
    const float gapY = std::max({0.0f, -std::max(top, top + h), std::min(top, top + h) - viewH});
    const bool towardX = gapX == 0 || (speedX_ > 0 ? std::max(left, left + w) <= 0 : speedX_ < 0 && std::min(left, left + w) >= viewW);
    const bool towardY = gapY == 0 || (speedY_ > 0 ? std::max(top, top + h) <= 0 : speedY_ < 0 && std::min(top, top + h) >= viewH);
    const bool moving = speedX_ != 0 || speedY_ != 0;
    RankPicture(*tex, gapX == 0 && gapY == 0 ? 0
                      : std::max(gapX, gapY) + (moving && towardX && towardY ? 0 : TAppTexture::kBehindView));
    if (within(side(speedX_, true, aheadX, behindX, near), side(speedX_, false, aheadX, behindX, near),
               side(speedY_, true, aheadY, behindY, near), side(speedY_, false, aheadY, behindY, near))) {
        WantPicture(*tex);
        if (tex->Img && !ImageSuits(tex->Img.get(), tex->fit)) RefitPicture(*tex);
    } else if (!within(side(speedX_, true, keepAhead, keep, far), side(speedX_, false, keepAhead, keep, far),
                       side(speedY_, true, keepAhead, keep, far), side(speedY_, false, keepAhead, keep, far))) {
        DropPicture(*tex);
    }
    return within(0, 0, 0, 0);
}

int TUIImage::DrawType() {
    if (!Image || GetAlpha() == 0) return 0;
    if (!KeepPixelsNearView()) return 0;
    ApplyHandleAndScale(Image);
    if (isRectDraw)
        DrawRectOnly();
    else
        DrawAppImage(Image, x, y);
    return 0;
}

void TUIImage::ApplyHandleAndScale(const Ref<TAppImage>& image) {
    if (isMidHandled)
        MidHandleAppImage(image);
    else
        SetAppImageHandle(image, HandleX, HandleY);
    image->SetDrawScale(DrawScaleX, DrawScaleY);
}

std::string TUIImage::ImageFlagsString() {
    return std::to_string(isEnabled) + " " + std::to_string(isMipMapped) + " " + std::to_string(isFiltered) + " " +
           std::to_string(isLoadNowOn) + " " + std::to_string(isMidHandled) + " " + std::to_string(isLoadedOnDemand);
}

int TUIImage::SetImageFlagsFromString(const std::string& text) {
    int* fields[] = {&isEnabled, &isMipMapped, &isFiltered, &isLoadNowOn, &isMidHandled, &isLoadedOnDemand};
    size_t i = 0;
    for (auto& piece : splitStringSpaces(text)) {
        if (i >= std::size(fields)) break;
        *fields[i++] = TextToInt(piece);
    }
    return 0;
}

std::string TUIImage::GetFlagsString() { return ImageFlagsString(); }
int TUIImage::SetFlagsFromString(const std::string& text) { return SetImageFlagsFromString(text); }

int TUIImage::ScaleAppObject_Own(float fx, float fy) {
    DrawScaleX *= fx;
    DrawScaleY *= fy;
    if (Image) Image->SetDrawScale(DrawScaleX, DrawScaleY);
    return 0;
}

int TUIImage::OnFree() {
    TUIObject::OnFree();
    return FreeAsset();
}

int TUIImage::FreeAsset() {
    if (Image) {
        Image->Free();
        Image.reset();
    }
    return 0;
}

int TUIImage::OnPrepareFirst() {
    if (!Image)
        Reload2();
    else if (!Image->isLoaded)
        Image->Load();
    return 0;
}

int TUIImage::PrepareAsset() {
    if (DoLoadOnDemand && !Image) Reload2();
    return 0;
}

int TUIImage::LoadOwn(const Ref<TBlockFile>& bf) {
    auto screen = RootScreen();
    const std::string screenUrl = screen ? screen->GetUrl() : std::string();
    SetFlagsFromString(GetBFString(bf, "Flags", 0));
    const float sx = GetBfFloat(bf, "DrawScale", 0), sy = GetBfFloat(bf, "DrawScale", 1);
    DrawScaleX = sx == 0 ? 1.0f : sx;
    DrawScaleY = sy == 0 ? 1.0f : sy;
    LoadedUrl = GetBFString(bf, "Url", 0);
    if (LoadedUrl.empty()) {
        Url.clear();
    } else {
        const bool absolute = LoadedUrl.compare(0, 6, "[BDIR]") == 0 || LoadedUrl.compare(0, 5, "zip::") == 0;
        Url = absolute ? LoadedUrl : screenUrl + LoadedUrl;
        std::string zip = isZipPathAvailable(Url);
        if (!zip.empty()) Url = zip;
    }
    HandleX = GetBFInt(bf, "Handle", 0);
    HandleY = GetBFInt(bf, "Handle", 1);
    // A single value scales both axes.
    if (sx != 0) {
        DrawScaleX = sx;
        DrawScaleY = sy == 0 ? sx : sy;
    }
    if ((screen && screen->isLoadingOnDemand) || isLoadedOnDemand) DoLoadOnDemand = 1;
    if (!DoLoadOnDemand) {
        Reload();
    } else if (SettingUpFor()) {
        // Its size now; its pixels only while it is near the view (KeepPixelsNearView).
        Reload2();
        if (auto tex = Image ? Image->GetTexture() : nullptr; tex && tex->onDemand) tex->byView = true;
    }
    if (screen) {
        if (!Url.empty() && Image && !DoLoadOnDemand) screen->AddAsset(Image);
    } else if (Image && !DoLoadOnDemand) {
        ScreenList::AddGlobalAsset(Image);
    }
    return 0;
}

int TUIImage::SaveOwn(const Ref<TBlockFile>& bf) {
    LoadedUrl = ConvertPathBack(LoadedUrl);
    AddFloatToBlock(bf, "DrawScale", DrawScaleX, 0);
    AddFloatToBlock(bf, "DrawScale", DrawScaleY, 1);
    AddStringToBlock(bf, "Url", LoadedUrl, 0);
    AddIntToBlock(bf, "Handle", HandleX, 0);
    AddIntToBlock(bf, "Handle", HandleY, 1);
    return 0;
}

int UIImageWidth(const Ref<TUIImage>& widget) { return widget ? widget->GetImgWidth() : 0; }
int UIImageHeight(const Ref<TUIImage>& widget) { return widget ? widget->GetImgHeight() : 0; }

void RegisterUIImageClass() {
    ClassInfo& c = RegisterClassOf<TUIImage>("TUIImage", "TUIObject");
    EG_FIELD(c, TUIImage, Image);
    EG_FIELD(c, TUIImage, Url);
    EG_FIELD(c, TUIImage, LoadedUrl);
    EG_FIELD(c, TUIImage, DrawScaleX);
    EG_FIELD(c, TUIImage, DrawScaleY);
    EG_FIELD(c, TUIImage, HandleX);
    EG_FIELD(c, TUIImage, HandleY);
    EG_FIELD(c, TUIImage, isMipMapped);
    EG_FIELD(c, TUIImage, isFiltered);
    EG_FIELD(c, TUIImage, isRectDraw);
    EG_FIELD(c, TUIImage, isLoadedOnDemand);
    EG_FIELD(c, TUIImage, isLoadNowOn);
    EG_FIELD(c, TUIImage, isMidHandled);
    EG_FIELD(c, TUIImage, DoLoadOnDemand);
    EG_FIELD(c, TUIImage, DrawRectW);
    EG_FIELD(c, TUIImage, DrawRectH);
    EG_FIELD(c, TUIImage, DrawRectStartW);
    EG_FIELD(c, TUIImage, DrawRectStartH);
    EG_FIELD(c, TUIImage, DrawRectSourceX);
    EG_FIELD(c, TUIImage, DrawRectSourceY);
    EG_FIELD(c, TUIImage, DrawRectSourceW);
    EG_FIELD(c, TUIImage, DrawRectSourceH);
    EG_METHOD(c, TUIImage, Reload);
    EG_METHOD(c, TUIImage, Reload2);
    EG_METHOD(c, TUIImage, ClearRect);
    EG_METHOD(c, TUIImage, MidHandle);
}

}  // namespace eg
