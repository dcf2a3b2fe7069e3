/*
 * Turns image urls into images, grid cells and animations, and passes drawing calls and state
 * records on to the drawing layer. A plain url goes through the texture cache and yields either a
 * named part or a new single. Grid loaders instead build their own pack, filling its fields first,
 * then making the cells, and only then loading pixels if asked. The drawing half tolerates null
 * images and records by doing nothing, and its transform helpers read the current state, change it
 * and write it back.
 */
#include "engine/assets/image_functions.h"

#include "engine/assets/appfont.h"
#include "engine/base/paths.h"
#include "engine/data/numtext.h"
#include "engine/data/textsplit.h"
#include "engine/values/rgb.h"
#include "engine/values/tfr.h"
#include "platform/gfx/gfx.h"
#include "core/text.h"

namespace eg {

namespace {

// A cell owned by its pack reaches it only through a weak link, and the loader's own reference to
// the pack ends on return. The cells are therefore handed out through Share and not as plain
// references.
std::vector<Ref<TAppImage>> Shared(TAppTexture& tex, const std::vector<Ref<TAppImage>>& cells) {
    std::vector<Ref<TAppImage>> out;
    out.reserve(cells.size());
    for (auto& c : cells) out.push_back(tex.Share(c));
    return out;
}

// Only fills in fields. LoadFirst reads the grid size and, for frame strips, the scale, so it has
// to be called after this.
template <class Pack>
Ref<Pack> MakePack(const std::string& url, int cols, int rows, int flags, float scaleX, float scaleY) {
    auto pack = New<Pack>();
    pack->Cols = cols;
    pack->Rows = rows;
    pack->Flags = flags;
    pack->Url = CheckZipUrl(url);
    pack->ScaleX = scaleX;
    pack->ScaleY = scaleY;
    return pack;
}

}  // namespace

Ref<TAppImage> LoadAppImage(const std::string& url, int flags, int loadLater, float scaleX, float scaleY) {
    if (url.empty()) return nullptr;
    std::string resolved = ToUpper(CheckZipUrl(ConvertPath(ToUpper(url))));
    // Textures are shared without regard to case, but the file keeps its own spelling, so that
    // messages name the file as it is.
    std::string spelled = CheckZipUrl(ConvertPath(url));
    // The caller's spelling is used only when it names the same path apart from case; if resolving
    // it led elsewhere, the upper-cased result wins. The split then gives the file first and the
    // part name second.
    auto pieces = ExplodeText(ToUpper(spelled) == resolved ? spelled : resolved, "|");
    if (pieces.empty()) return nullptr;
    auto tex = ImagesManager::GetAppTexture(pieces[0], flags, loadLater);
    if (pieces.size() > 1) {
        auto part = tex->GetImage(ToUpper(pieces[1]));
        if (!part) return nullptr;
        part->SetDrawScale(scaleX, scaleY);
        part->Flags = flags;
        if (loadLater == 0) part->OnLoad();
        if (loadLater == 0 && !tex->HasPicture()) return nullptr;  // its picture failed: there is no part to draw
        return part;
    }
    auto img = tex->CreateSingle();
    img->SetDrawScale(scaleX, scaleY);
    img->Flags = flags;
    // A single to be loaded later leaves here without the size being read from the picture; its
    // OnLoad does that.
    if (loadLater != 0) return img;
    // The picture may already be there from an earlier user of the same texture, so loading is
    // tried only when it is missing.
    if (!tex->HasPicture()) tex->Load();
    if (!tex->HasPicture()) return nullptr;
    img->w = tex->PictureWidth();
    img->h = tex->PictureHeight();
    return img;
}

std::vector<Ref<TAppImage>> LoadAppImageTexture(const std::string& url, int flags, int loadLater, float scaleX,
                                                float scaleY) {
    auto tex = ImagesManager::GetAppTexture(CheckZipUrl(url), flags, loadLater);
    // These are the atlas's own parts, so the scale and flags of the latest call replace those set
    // by earlier ones.
    for (auto& part : tex->images) {
        part->SetDrawScale(scaleX, scaleY);
        part->Flags = flags;
    }
    if (loadLater != 0 && !tex->HasPicture()) tex->Load();
    return tex->GetImageArray();
}

Ref<TAppImagePack> LoadAppImagePack(const std::string& url, int cols, int rows, int flags, int loadLater,
                                    float scaleX, float scaleY) {
    auto pack = MakePack<TAppImagePack>(url, cols, rows, flags, scaleX, scaleY);
    // The cells must exist before Load, which gives places and sizes to the cells it finds and
    // creates none.
    pack->LoadFirst();
    if (loadLater == 0) pack->Load();
    return pack;
}

std::vector<Ref<TAppImage>> LoadAppImageArray(const std::string& url, int cols, int rows, int flags, int loadLater,
                                              float scaleX, float scaleY) {
    auto pack = MakePack<TAppImageArray>(url, cols, rows, flags, scaleX, scaleY);
    pack->LoadFirst();
    // The array holds references to the pack's cells, so sizes filled in by Load afterwards show
    // up in it as well.
    pack->MakeArray();
    if (loadLater == 0) pack->Load();
    return Shared(*pack, pack->Array);
}

std::vector<Ref<TAppImage>> LoadAppImageFrames(const std::string& url, int width, int height, int cols, int rows,
                                               int flags, int loadLater, float scaleX, float scaleY) {
    auto pack = MakePack<TAppImageFrames>(url, cols, rows, flags, scaleX, scaleY);
    // The strip size has to be set before LoadFirst, which divides it into the cell size that Load
    // later needs.
    pack->Width = width;
    pack->Height = height;
    pack->LoadFirst();
    pack->MakeArray();
    if (loadLater == 0) pack->Load();
    return Shared(*pack, pack->Array);
}

std::vector<Ref<TAppImage>> LoadAppImageFramesFromTexture(const std::string& url, int, int, int cols, int rows) {
    auto img = LoadAppImage(url, -1, 1, 1.0f, 1.0f);
    if (!img) return {};
    // A column or row count below 1 gives an empty list, the same result as a url without an
    // image.
    return img->CutInto(cols, rows);
}

// The play list "0,100 1 2,50" gives cells 0, 1, 2 with times 100, 100, 50. Cell indexes count
// from 0, and entries before the first given time get 0.
Ref<TAppImageAnim> LoadAppImageAnim(const std::string& url, int cols, int rows, const std::string& playList,
                                    int flags, int loadLater, float scaleX, float scaleY) {
    auto anim = New<TAppImageAnim>();
    anim->FramesImage = LoadAppImageArray(CheckZipUrl(url), cols, rows, flags, loadLater, scaleX, scaleY);
    int lastTime = 0;
    for (auto& entry : ExplodeText(playList, " ")) {
        auto parts = ExplodeText(entry, ",");
        anim->Frames.push_back(parts.empty() ? 0 : TextToInt(parts[0]));
        if (parts.size() > 1) lastTime = TextToInt(parts[1]);
        anim->FramesTime.push_back(lastTime);
    }
    if (!anim->FramesImage.empty()) {
        // The animation takes the first cell's size with its draw scale already applied, as it
        // stands at this moment.
        anim->w = AppImageWidth(anim->FramesImage[0], 0);
        anim->h = AppImageHeight(anim->FramesImage[0], 0);
    }
    return anim;
}

// The last argument reaches Draw as skipPart.
int DrawAppImage(const Ref<TAppImage>& image, float x, float y, int a, int b) {
    if (image) image->Draw(x, y, a, b);
    return 0;
}

int DrawSubAppImageRect(const Ref<TAppImage>& image, float x, float y, float w, float h, float sx, float sy,
                        float sw, float sh, int hx, int hy) {
    if (image) image->DrawSub(x, y, w, h, sx, sy, sw, sh, hx, hy);
    return 0;
}

int MidHandleAppImage(const Ref<TAppImage>& image) {
    if (image) image->MidHandle();
    return 0;
}

int SetAppImageHandle(const Ref<TAppImage>& image, int x, int y) {
    if (image) image->SetHandle(x, y);
    return 0;
}

int AppImageWidth(const Ref<TAppImage>& image, int raw) { return image ? image->GetWidth(raw) : 0; }
int AppImageHeight(const Ref<TAppImage>& image, int raw) { return image ? image->GetHeight(raw) : 0; }

int SetColorRGB(const Ref<TRGB>& colour) {
    if (colour) SetColor(colour->r, colour->g, colour->b);
    return 0;
}

int SetRGB(const Ref<TRGB>& colour) {
    if (!colour) return 0;
    SetColor(colour->r, colour->g, colour->b);
    SetAlpha(colour->a);
    return 0;
}

// Replaces the current scale and rotation, unlike IncTFR and MultiplyTFR, which build on them.
int SetTFR(const Ref<TTFR>& tfr) {
    if (!tfr) return 0;
    SetScale(tfr->sx, tfr->sy);
    SetRotation(tfr->Rotation);
    return 0;
}

int SetAppFont(const Ref<TAppFont>& font) {
    if (font) SetImageFont(font->Font);
    return 0;
}

int IncRotation(float degrees) {
    SetRotation(GetRotation() + degrees);
    return 0;
}

int IncScale(float x, float y) {
    float sx = 1, sy = 1;
    GetScale(sx, sy);
    SetScale(sx + x, sy + y);
    return 0;
}

// The record's values are added, so one that changes nothing holds zeros: a current scale of 2
// with sx 0.5 becomes 2.5.
int IncTFR(const Ref<TTFR>& tfr) {
    if (!tfr) return 0;
    IncRotation(tfr->Rotation);
    IncScale(tfr->sx, tfr->sy);
    return 0;
}

int MultiplyRotation(float factor) {
    SetRotation(GetRotation() * factor);
    return 0;
}

int MultiplyScale(float x, float y) {
    float sx = 1, sy = 1;
    GetScale(sx, sy);
    SetScale(sx * x, sy * y);
    return 0;
}

// Here the record's Rotation is a factor and not an angle, so 0 turns the rotation back to 0, and
// a record that changes nothing holds ones. A current scale of 2 with sx 0.5 becomes 1.
int MultiplyTFR(const Ref<TTFR>& tfr) {
    if (!tfr) return 0;
    MultiplyRotation(tfr->Rotation);
    MultiplyScale(tfr->sx, tfr->sy);
    return 0;
}

}  // namespace eg
