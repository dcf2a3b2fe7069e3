/*
 * Loads, cuts up and draws images that share a texture, either as the whole picture or as a
 * rectangle within it. OnLoad has the shared texture load its pixels, then settles the image's
 * size and handle; Draw, DrawSub and GetSpriteSource later read those values on their way to the
 * drawing layer. Handles and draw scales belong to the image, while the pixels belong to the
 * texture, so drawing first pushes the image's own settings into shared state. An animation has no
 * drawing of its own: it picks a cell image, lets that draw, and moves on by the application
 * clock.
 */
#include "engine/assets/image.h"

#include "engine/assets/texture.h"
#include "engine/base/clock.h"
#include "engine/base/errors.h"
#include "engine/services/mouse.h"
#include "engine/data/textsplit.h"
#include "platform/gfx/gfx.h"

namespace eg {

// The strong link wins over the weak one. The result is null when neither is set or the owning
// texture is gone, so callers test it.
Ref<TAppTexture> TAppImage::GetTexture() const { return Texture ? Texture : Owner.lock(); }

int TAppImage::OnLoad() {
    auto tex = GetTexture();
    if (!tex) return 0;
    tex->Load();
    if (isSingle) {
        // A missing file is reported and the image goes on as its placeholder: one broken picture
        // must not take the program down.
        if (!tex->HasPicture()) Error("Couldn't load image asset:\n\n " + Url);
        else {
            w = tex->PictureWidth();
            h = tex->PictureHeight();
        }
    }
    // This must follow the size lines above: a mid-handled single of 64 by 48 gets handle 32, 24
    // only once its size is known.
    if (isMidHandled) SetHandle(w / 2, h / 2);
    else SetHandle(Handle_X, Handle_Y);
    return 0;
}

// The call goes to the shared texture, so it reaches the other images that draw from it too.
int TAppImage::OnFree() {
    if (auto tex = GetTexture()) tex->Free();
    return 0;
}

// Cells are new images placed relative to this one's own corner, so a part of an atlas can be cut
// as well as a whole picture. Each holds the texture by a strong link and so keeps it alive
// without this image.
std::vector<Ref<TAppImage>> TAppImage::CutInto(int cols, int rows) {
    std::vector<Ref<TAppImage>> cells;
    if (cols < 1 || rows < 1) return cells;  // no grid to cut
    // Whole-number division drops the remainder: a width of 100 in 3 columns gives cells of 33,
    // and the last pixel column belongs to no cell.
    int cw = w / cols, ch = h / rows;
    auto tex = GetTexture();
    cells.reserve(static_cast<size_t>(cols) * static_cast<size_t>(rows));
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < cols; ++c) {
            auto cell = New<TAppImage>();
            cell->x = x + c * cw;
            cell->y = y + r * ch;
            cell->w = cw;
            cell->h = ch;
            cell->DrawScaleX = DrawScaleX;
            cell->DrawScaleY = DrawScaleY;
            cell->isMidHandled = isMidHandled;
            cell->Texture = tex;
            cells.push_back(cell);
        }
    return cells;
}

std::string TAppImage::GetTheUrl() { return Url; }

int TAppImage::SetHandle(int hx, int hy) {
    if (isSingle) {
        auto tex = GetTexture();
        // A picture not resident yet gets the handle when drawn.
        if (tex && tex->Img) SetImageHandle(tex->Img.get(), static_cast<float>(hx), static_cast<float>(hy));
    }
    Handle_X = hx;
    Handle_Y = hy;
    return 0;
}

// Sets the flag even when the picture is absent, so that a later OnLoad can work out the centre
// from the real size.
int TAppImage::MidHandle() {
    isMidHandled = 1;
    if (!isSingle) {
        Handle_X = w / 2;
        Handle_Y = h / 2;
        return 0;
    }
    auto tex = GetTexture();
    if (tex && tex->HasPicture()) SetHandle(tex->PictureWidth() / 2, tex->PictureHeight() / 2);
    return 0;
}

int TAppImage::DrawNoTex(int px, int py) { return DrawDebugText("NO TEX", px, py); }
int TAppImage::DrawNotLoaded(int px, int py) { return DrawDebugText("NO TEX LOADED", px, py); }
int TAppImage::DrawNoWH(int px, int py) { return DrawDebugText("No Dimensions!", px, py); }

// A single uses the handle passed in; a part ignores hx and hy and uses its own. The source
// rectangle of a part is relative to the part, so its x and y are added before drawing.
int TAppImage::DrawSub(float px, float py, float pw, float ph, float sx, float sy, float sw, float sh, int hx, int hy) {
    auto tex = GetTexture();
    if (!tex || !tex->Pixels()) return 0;
    ImagesManager::CheckTextureSwap(this);
    if (isSingle) {
        DrawSubImageRect(tex->Img.get(), px, py, pw, ph, sx, sy, sw, sh, static_cast<float>(hx),
                         static_cast<float>(hy), Frame);
        return 0;
    }
    // A mid-handled part whose handle is still 0, 0 takes the centre of the size drawn now, and
    // keeps it: a first draw at 40 by 20 stores 20, 10 for the draws after it.
    if (Handle_X == 0 && Handle_Y == 0 && isMidHandled == 1) {
        Handle_X = static_cast<int>(pw / 2);
        Handle_Y = static_cast<int>(ph / 2);
    }
    DrawSubImageRect(tex->Img.get(), px, py, pw, ph, static_cast<float>(x) + sx, static_cast<float>(y) + sy, sw, sh,
                     static_cast<float>(Handle_X), static_cast<float>(Handle_Y), Frame);
    return 0;
}

// Works under the caller's scale times the image's own, and puts the caller's scale back at the
// end. Without any texture nothing is drawn. For a part, skipPart is tested after the checks for
// loading and size, so those placeholder texts still appear when it is set.
int TAppImage::Draw(float px, float py, int, int skipPart) {
    float sx = 1, sy = 1;
    GetScale(sx, sy);
    SetScale(sx * DrawScaleX, sy * DrawScaleY);
    const int ix = static_cast<int>(px), iy = static_cast<int>(py);
    if (auto tex = GetTexture()) {
        if (isSingle) {
            if (tex->Pixels()) {
                ImagesManager::CheckTextureSwap(this);
                // The handle is stored in the picture, which singles of one texture share, so it
                // is set again before each draw; otherwise the handle of another single would
                // apply.
                SetImageHandle(tex->Img.get(), static_cast<float>(Handle_X), static_cast<float>(Handle_Y));
                DrawImage(tex->Img.get(), px, py, Frame);
            } else {
                DrawNotLoaded(ix, iy);
            }
        } else if (!tex->isLoaded) {
            DrawNotLoaded(ix, iy);
        } else if (w == 0 || h == 0) {
            // The caller's scale is restored early so that this text is not stretched by the
            // image's draw scale.
            SetScale(sx, sy);
            DrawNoWH(ix, iy);
        } else if (skipPart) {
        } else if (!tex->Pixels()) {
            DrawNotLoaded(ix, iy);
        } else {
            ImagesManager::CheckTextureSwap(this);
            DrawSubImageRect(tex->Img.get(), px, py, static_cast<float>(w), static_cast<float>(h),
                             static_cast<float>(x), static_cast<float>(y), static_cast<float>(w),
                             static_cast<float>(h), static_cast<float>(Handle_X), static_cast<float>(Handle_Y), Frame);
        }
    }
    SetScale(sx, sy);
    return 0;
}

// Follows the same checks as Draw, and out is written only when the result is true.
bool TAppImage::GetSpriteSource(SpriteSource& out) {
    auto tex = GetTexture();
    if (!tex || !tex->Pixels()) return false;
    if (isSingle) {
        ImagesManager::CheckTextureSwap(this);
        SetImageHandle(tex->Img.get(), static_cast<float>(Handle_X), static_cast<float>(Handle_Y));
        out = ImageSpriteSource(tex->Img.get(), Frame);
        return true;
    }
    if (!tex->isLoaded || w == 0 || h == 0) return false;
    ImagesManager::CheckTextureSwap(this);
    out = SubImageSpriteSource(tex->Img.get(), static_cast<float>(w), static_cast<float>(h), static_cast<float>(x),
                               static_cast<float>(y), static_cast<float>(w), static_cast<float>(h),
                               static_cast<float>(Handle_X), static_cast<float>(Handle_Y), Frame);
    return true;
}

// The scaled size is cut to a whole number: 15 at scale 0.5 gives 7. A nonzero raw skips the
// scale.
int TAppImage::GetWidth(int raw) { return raw ? w : static_cast<int>(static_cast<float>(w) * DrawScaleX); }
int TAppImage::GetHeight(int raw) { return raw ? h : static_cast<int>(static_cast<float>(h) * DrawScaleY); }
int TAppImage::GetHandleX() { return Handle_X; }
int TAppImage::GetHandleY() { return Handle_Y; }

int TAppImage::SetDrawScale(float sx, float sy) {
    DrawScaleX = sx;
    DrawScaleY = sy;
    return 0;
}

// Turns this image into a single on the texture its url names now. A url with a part name stops
// after the cache request, leaving the image's own fields as they were.
int TAppImage::Reload() {
    if (Url.empty()) return 0;
    auto pieces = ExplodeText(Url, "|");
    if (pieces.empty()) return 0;
    auto tex = ImagesManager::GetAppTexture(pieces[0], Flags, 0);
    if (pieces.size() > 1) return 0;
    if (auto old = Owner.lock()) {
        // Holders of this part keep the old texture alive; it keeps the part alive in turn.
        for (auto it = old->images.begin(); it != old->images.end(); ++it)
            if (it->get() == this) {
                // The part is added to the detached list before it is erased, so a reference to it
                // remains throughout. The loop must then stop, as the iterator is no longer good
                // to advance.
                old->detached.push_back(*it);
                old->images.Erase(it);
                break;
            }
        Owner.reset();
    }
    Texture = tex;
    w = tex->HasPicture() ? tex->PictureWidth() : 0;
    h = tex->HasPicture() ? tex->PictureHeight() : 0;
    isSingle = 1;
    return 0;
}

int TAppImageAnim::Draw(float px, float py, int, int) {
    // Also catches an empty play list, so the remainder taken further down never divides by zero.
    if (CurrFrame < 0 || CurrFrame >= static_cast<int>(Frames.size())) return 0;
    int cell = Frames[static_cast<size_t>(CurrFrame)];
    if (cell >= 0 && cell < static_cast<int>(FramesImage.size()) && FramesImage[static_cast<size_t>(cell)])
        FramesImage[static_cast<size_t>(cell)]->Draw(px, py, 0, 0);
    // CurrTime is the moment after which the entry changes. With now at 1000 and a time of 100 it
    // becomes 1100, and the first draw past 1100 moves on. Counting from now means a late draw
    // advances by one entry instead of catching up on several.
    int now = AppMilliSecs();
    if (now > CurrTime) {
        CurrFrame = (CurrFrame + 1) % static_cast<int>(Frames.size());
        int t = CurrFrame < static_cast<int>(FramesTime.size()) ? FramesTime[static_cast<size_t>(CurrFrame)] : 0;
        CurrTime = now + t;
    }
    return 0;
}

// The base class is registered before the animation that names it. Owner has no entry here, while
// Texture does.
void RegisterImageClasses() {
    ClassInfo& c = RegisterClassOf<TAppImage>("TAppImage", "TAppAsset");
    EG_FIELD(c, TAppImage, Texture);
    EG_FIELD(c, TAppImage, Flags);
    EG_FIELD(c, TAppImage, isSingle);
    EG_FIELD(c, TAppImage, isMidHandled);
    EG_FIELD(c, TAppImage, x);
    EG_FIELD(c, TAppImage, y);
    EG_FIELD(c, TAppImage, w);
    EG_FIELD(c, TAppImage, h);
    EG_FIELD(c, TAppImage, Handle_X);
    EG_FIELD(c, TAppImage, Handle_Y);
    EG_FIELD(c, TAppImage, DrawScaleX);
    EG_FIELD(c, TAppImage, DrawScaleY);
    EG_FIELD(c, TAppImage, Frame);
    ClassInfo& a = RegisterClassOf<TAppImageAnim>("TAppImageAnim", "TAppImage");
    EG_FIELD(a, TAppImageAnim, Frames);
    EG_FIELD(a, TAppImageAnim, FramesImage);
    EG_FIELD(a, TAppImageAnim, FramesTime);
    EG_FIELD(a, TAppImageAnim, CurrFrame);
    EG_FIELD(a, TAppImageAnim, CurrTime);
}

}  // namespace eg
