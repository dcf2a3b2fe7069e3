/*
 * Runs the ordinary description reader with a loader that reads picture headers alone, so a
 * package is counted and measured before its pixels are decoded. A picture that passes becomes an
 * Image with a size and no pixels, shared between the launcher and the list of pictures to decode
 * later. A picture past a cap comes back null, as one that cannot be loaded does, and the reason
 * goes out separately as the answer.
 */
#include "game/online/launcher_cost.h"

#include "game/online/launcher_package.h"
#include "platform/files/files.h"

namespace eg {

namespace {
// Something is at the path that is no plain file: a link, a device, a pipe or a folder.
bool NotPlain(const std::string& path) { return FileType(path) != FILETYPE_NONE && !IsPlainFile(path); }
}  // namespace

std::string ReadCostedLauncherPackage(TLauncher& l, const std::string& folder, std::vector<LauncherPendingPicture>* pictures,
                                      const LauncherCaps& caps) {
    const std::string description = folder + "/launcher.dat";
    if (NotPlain(description)) return "\"" + description + "\" is no plain file";
    auto text = LoadBytes(description);
    if (!text) {
        l.loadError = LauncherLoaderMessage(1);
        l.version = 0;
        l.corrupted = 1;
        return "";
    }
    int icons = 0, banners = 0;
    int64_t decoded = 0;
    std::string refusal;
    // The reader sees just the null and marks l corrupted with a picture error; callers must look
    // at the refusal first to learn the real reason.
    auto refuse = [&](std::string why) -> Ref<Image> {
        refusal = std::move(why);
        return nullptr;
    };
    auto cost = [&](const std::string& path, LauncherPicture kind) -> Ref<Image> {
        if (kind == LauncherPicture::Icon && ++icons > caps.icons)
            return refuse("more than " + std::to_string(caps.icons) + " icons");
        // Banners and alternative banners share one count.
        if (kind != LauncherPicture::Icon && ++banners > caps.banners)
            return refuse("more than " + std::to_string(caps.banners) + " banners");
        if (NotPlain(path)) return refuse("\"" + path + "\" is no plain file");
        int w = 0, h = 0;
        std::string why;
        // A picture whose header does not read fails the reading as a picture that does not load.
        if (!ReadPictureSize(path, w, h, why)) return nullptr;
        const std::string side = std::to_string(caps.pictureSide);
        if (w > caps.pictureSide || h > caps.pictureSide)
            return refuse("\"" + path + "\" is " + std::to_string(w) + "x" + std::to_string(h) +
                          " pixels, larger than " + side + "x" + side);
        // Four bytes a pixel, widened before multiplying so that large sides cannot overflow an
        // int: 1024x1024 adds 4194304 bytes, which the shift by 20 below would show as 4 MB.
        decoded += int64_t(w) * h * 4;
        if (decoded > caps.decodedBytes)
            return refuse("its pictures take more than " + std::to_string(caps.decodedBytes >> 20) + " MB decoded");
        auto standIn = New<Image>();
        standIn->width = w;
        standIn->height = h;
        if (pictures) pictures->push_back({standIn, path, kind});
        return standIn;
    };
    ReadLauncherDescription(l, *text, folder + "/", cost);
    return refusal;
}

std::string LauncherPackageCost(const std::string& folder, const LauncherCaps& caps) {
    TLauncher check;
    return ReadCostedLauncherPackage(check, folder, nullptr, caps);
}

}  // namespace eg
