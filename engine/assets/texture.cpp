/*
 * Turns an image url into one cached texture with its named parts, and reads the picture at once
 * or when first needed. GetAppTexture makes the texture, reads the atlas description, then calls
 * Load. While a screen or pop-up is being set up, Load may keep just the picture's size, and
 * Pixels decodes it later. The texture owns its parts and hands them out through Share. The cache,
 * its index and the swap counters live in imagesTextState.
 */
#include "engine/assets/texture.h"

#include "engine/assets/image.h"
#include "engine/assets/images_text_state.h"
#include "engine/assets/residency.h"
#include "engine/base/errors.h"
#include "engine/base/paths.h"
#include "engine/data/numtext.h"
#include "platform/files/files.h"
#include "platform/input/input.h"
#include "core/text.h"
#include "platform/xml/xml.h"

namespace eg {

namespace {

// The url without the extension of its file name: the base of the description files.
std::string DescriptionBase(const std::string& url) {
    // Only a dot in the file name counts: "art/v1.2/hero.png" gives "art/v1.2/hero", while
    // "art/v1.2/hero" has its last dot before the name and comes back whole.
    size_t slash = url.find_last_of('/');
    size_t nameStart = slash == std::string::npos ? 0 : slash + 1;
    size_t dot = url.find_last_of('.');
    if (dot == std::string::npos || dot < nameStart) return url;
    return url.substr(0, dot);
}

std::vector<std::string> SplitLines(const std::string& text) {
    std::vector<std::string> lines;
    size_t start = 0;
    while (true) {
        size_t nl = text.find('\n', start);
        lines.push_back(text.substr(start, nl == std::string::npos ? std::string::npos : nl - start));
        if (nl == std::string::npos) break;
        start = nl + 1;
    }
    return lines;
}

}  // namespace

TAppTexture::~TAppTexture() = default;

std::string TAppTexture::ToString() const {
    std::string s = "Texture: " + Url + "\n";
    for (auto& part : images) s += part->Url + "\n";
    return s;
}

int TAppTexture::Free() {
    if (isLoaded == 1) {
        FinishPictures();
        Img = nullptr;
        // Lets Load read the file again; the parts, Width and Height stay as they are.
        isLoaded = 0;
        onDemand = decodeFailed = false;
    }
    return 0;
}

const Ref<Image>& TAppTexture::Pixels() {
    FinishPicture(*this);
    if (onDemand && !Img && !decodeFailed) {
        Img = LoadImage(ConvertPath(Url), Flags);
        // A failed decode is remembered, so a broken file is not read again on each call; Free
        // clears the mark.
        decodeFailed = !Img;
    }
    lastUsedFrame = InputFrame();
    return Img;
}

int64_t TAppTexture::PictureBytes() const {
    const int flags = Flags == -1 ? GetDefaultImageFlags() : Flags;
    // A picture prepared for where it is drawn holds the texels the window shows of it.
    const PictureFit fit = ImageFit(Img.get());
    const bool prepared = fit.scaleX != 1 || fit.scaleY != 1;
    // Four bytes a texel; mip-maps add about a third. A plain 256 x 256 picture with them gives
    // 262144 + 87381 = 349525.
    const int64_t base = (prepared ? ImageTexels(Img.get()) : int64_t(Width) * Height) * 4;
    return flags & MIPMAPPEDIMAGE ? base + base / 3 : base;
}

Ref<TAppImage> TAppTexture::AddPart(const std::string& name, int px, int py, int pw, int ph) {
    auto part = New<TAppImage>();
    part->Url = name;
    part->x = px;
    part->y = py;
    part->w = pw;
    part->h = ph;
    part->Owner = Self<TAppTexture>();
    images.AddLast(part);
    return part;
}

Ref<TAppImage> TAppTexture::Share(const Ref<TAppImage>& part) {
    if (!part) return nullptr;
    // The reference keeps the texture alive but not the part itself, so a part that was handed out
    // must stay in images or detached.
    return Ref<TAppImage>(Self<TAppTexture>(), part.get());
}

int TAppTexture::LoadDataXML(const std::string& path) {
    // Cleared before reading, so an unreadable description leaves no parts.
    images.Clear();
    auto root = LoadXmlFile(path);
    if (!root) {
        // Every part of the atlas is lost with it: say so.
        std::string why = FileFailure(path);
        Error("Cannot read the atlas description '" + path + "': " + (why.empty() ? "not well-formed XML" : why) + "!");
        return 0;
    }
    for (auto& e : root->children) {
        auto num = [&](const char* key) { return TextToInt(e.Attribute(key).value_or("")); };
        AddPart(ToUpper(Trim(e.Attribute("name").value_or(""))), num("x"), num("y"), num("width"), num("height"));
    }
    return 0;
}

// Unlike the XML form, parts read from text are added to those already there.
int TAppTexture::LoadDataTXT(const std::string& path) {
    auto text = LoadText(path);
    if (!text) {
        Error_FileNotFound(path, "The atlas description is not read.");
        return 0;
    }
    std::string body = Trim(*text);
    if (body.empty()) return 0;
    auto lines = SplitLines(body);
    // An incomplete last group reads its missing numbers as 0, like a missing XML attribute.
    auto line = [&](size_t i) { return i < lines.size() ? lines[i] : std::string(); };
    for (size_t i = 1; i < lines.size(); i += 5)
        AddPart(ToUpper(Trim(lines[i])), TextToInt(line(i + 1)), TextToInt(line(i + 2)), TextToInt(line(i + 3)),
                TextToInt(line(i + 4)));
    return 0;
}

// Archive urls find no description: the existence test does not look into archives.
int TAppTexture::LoadData() {
    if (IsZipUrl(Url)) return 0;
    std::string base = DescriptionBase(Url);
    // The XML description wins when both exist; the text one is then not read.
    if (FileType(base + ".xml") == FILETYPE_FILE) LoadDataXML(base + ".xml");
    else if (FileType(base + ".txt") == FILETYPE_FILE) LoadDataTXT(base + ".txt");
    return 0;
}

int TAppTexture::Load() {
    // Comes before the early return, so that a texture already loaded is noted too.
    NoteHolder(*this);
    if (isLoaded == 1) return 0;
    // Set before reading, so a file that fails is not tried again until Free.
    isLoaded = 1;
    PictureFile file;
    if (!ReadPictureFile(ConvertPath(Url), file)) return 0;
    // Decoding is put off only when the size can be read; otherwise the picture is decoded below,
    // even during set-up.
    if (SettingUpFor() && PictureFileSize(file, Width, Height)) {
        onDemand = true;
        return 0;
    }
    DecodePictureFile(file);
    Img = LoadDecodedImage(file, Flags);
    Width = ImageWidth(Img.get());
    Height = ImageHeight(Img.get());
    lastUsedFrame = InputFrame();
    return 0;
}

Ref<TAppImage> TAppTexture::GetImage(const std::string& name) {
    // The name is trimmed but keeps its case. Parts from a description are stored upper-cased, so
    // " HERO " finds HERO and "hero" does not.
    std::string n = Trim(name);
    for (auto& part : images)
        if (part->Url == n) return Share(part);
    return nullptr;
}

std::vector<Ref<TAppImage>> TAppTexture::GetImageArray() {
    std::vector<Ref<TAppImage>> out;
    out.reserve(static_cast<size_t>(images.Count()));
    for (auto& part : images) out.push_back(Share(part));
    return out;
}

Ref<TAppImage> TAppTexture::CreateSingle() {
    auto img = New<TAppImage>();
    img->Texture = Self<TAppTexture>();
    img->isSingle = 1;
    img->Url = Url;
    return img;
}

int ImagesManager::Reset() {
    imagesTextState.Que.Clear();
    imagesTextState.Swaps = 0;
    imagesTextState.LastTexture = nullptr;
    return 0;
}

int ImagesManager::CheckTextureSwap(const TAppImage* image) {
    if (!imagesTextState.isSwapCounterOn || !image) return 0;
    auto tex = image->GetTexture();
    // Compares the pictures themselves, so draws in a row from one texture count once: resident
    // textures drawn A, A, B, A after Reset give 3 swaps.
    if (!tex || tex->Img.get() == imagesTextState.LastTexture) return 0;
    imagesTextState.LastTexture = tex->Img.get();
    ++imagesTextState.Swaps;
    imagesTextState.Que.AddLast(tex->Url);
    return 0;
}

int ImagesManager::mPrintSwaps() {
    if (KeyHit(163) == 0) return 0;
    mPrint("TEXTURES" + std::string(25, '.'));
    for (auto& url : imagesTextState.Que) mPrint(url);
    return 0;
}

Ref<TAppTexture> ImagesManager::GetAppTexture(const std::string& url, int flags, int loadLater) {
    auto& byKey = imagesTextState.TexturesByKey;
    // The index follows the list; should the list have been changed by hand, it is made anew.
    if (byKey.size() != static_cast<size_t>(imagesTextState.TexturesList.Count())) {
        byKey.clear();
        for (auto& t : imagesTextState.TexturesList) byKey.emplace(ToUpper(t->Url), t);
    }
    std::string key = ToUpper(url);
    // A cached texture keeps the url spelling and flags it was made with. This call's flags and
    // loadLater have no effect, so one made with loadLater stays unloaded until Load is called.
    if (auto it = byKey.find(key); it != byKey.end()) {
        NoteHolder(*it->second);
        return it->second;
    }
    auto t = New<TAppTexture>();
    t->Url = url;
    t->Flags = flags;
    // Runs even with loadLater, so the parts can be found by name before the picture is loaded.
    t->LoadData();
    if (loadLater == 0) t->Load();
    imagesTextState.TexturesList.AddLast(t);
    byKey.emplace(std::move(key), t);
    return t;
}

void RegisterTextureClass() {
    ClassInfo& c = RegisterClassOf<TAppTexture>("TAppTexture", "");
    EG_FIELD(c, TAppTexture, Url);
    EG_FIELD(c, TAppTexture, Flags);
    EG_FIELD(c, TAppTexture, isLoaded);
}

}  // namespace eg
