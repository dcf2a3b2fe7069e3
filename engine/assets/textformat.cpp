/*
 * Builds the table of inline colours from the "Format" blocks of one block file and looks them up
 * by tag. AppInit_Formats fills imagesTextState.AppTextFormats, where each entry reads itself
 * through Load, so it has to run before the first lookup. GetAppTextFormat searches that list from
 * the front.
 */
#include "engine/assets/textformat.h"

#include "engine/base/folders.h"
#include "engine/data/blockparser.h"
#include "engine/data/blockpath.h"
#include "engine/values/rgb.h"
#include "platform/files/files.h"
#include "engine/assets/images_text_state.h"
#include "engine/base/base_state.h"

namespace eg {

namespace {

// A comma text may be one quoted value or the plain values of the entry: both read alike.
std::string CommaText(const Ref<TBlockFile>& block, const std::string& key) {
    auto e = block->isBlock(key);
    if (!e) return "";
    std::string s;
    // Values 255, 128 and 0 become "255,128,0"; a single quoted "255,128,0" comes out unchanged.
    for (size_t i = 0; i < e->Value.size(); ++i) s += (i ? "," : "") + e->Value[i];
    return s;
}

}  // namespace

std::string TAppTextFormat::ToString() const {
    int r = rgb ? rgb->r : 0, g = rgb ? rgb->g : 0, b = rgb ? rgb->b : 0;
    return "TAG: " + Tag + " (" + std::to_string(r) + ", " + std::to_string(g) + ", " + std::to_string(b) + ")";
}

int TAppTextFormat::Load(const Ref<TBlockFile>& block) {
    // The file names the tag without its backslash, but GetAppTextFormat must be given it with
    // one.
    Tag = "\\" + GetBFString(block, "Tag");
    rgb = LoadRGBFromString(CommaText(block, "RGB"));
    // When no colour comes back a default one stands in, so rgb is not null after Load.
    if (!rgb) rgb = New<TRGB>();
    return 0;
}

int AppInit_Formats() {
    std::string path = baseState.AppData + "Formats.BlockFile";
    if (FileType(path) == FILETYPE_NONE) return 0;
    auto root = LoadBlockFile(path);
    auto blocks = GetBlockFilesList(root, "Format");
    // Cleared only once the file is found; a missing file leaves the list as it was.
    imagesTextState.AppTextFormats.Clear();
    for (auto& b : blocks) {
        auto f = New<TAppTextFormat>();
        f->Load(b);
        imagesTextState.AppTextFormats.AddLast(f);
    }
    return 0;
}

Ref<TAppTextFormat> GetAppTextFormat(const std::string& tag) {
    for (auto& f : imagesTextState.AppTextFormats)
        if (f->Tag == tag) return f;
    return nullptr;
}

void RegisterTextFormatClass() {
    ClassInfo& c = RegisterClassOf<TAppTextFormat>("TAppTextFormat", "");
    EG_FIELD(c, TAppTextFormat, Tag);
    EG_FIELD(c, TAppTextFormat, rgb);
}

}  // namespace eg
