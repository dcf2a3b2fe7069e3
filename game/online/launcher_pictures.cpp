#include "game/online/launcher_pictures.h"

namespace eg {

LauncherPictureLoader::LauncherPictureLoader(std::vector<LauncherPendingPicture> pictures, int flags)
    : pictures_(std::move(pictures)), flags_(flags), decoded_(pictures_.size()), errors_(pictures_.size()) {
    thread_ = std::thread([this] { Decode(); });
}

LauncherPictureLoader::~LauncherPictureLoader() {
    stop_ = true;
    if (thread_.joinable()) thread_.join();
}

void LauncherPictureLoader::Decode() {
    for (size_t i = 0; i < pictures_.size() && !stop_; ++i) {
        std::string error;
        Ref<Pixmap> pixmap = DecodePixmapFile(pictures_[i].path, error);
        std::lock_guard<std::mutex> lock(mutex_);
        if (stop_) break;
        decoded_[i] = std::move(pixmap);
        errors_[i] = std::move(error);
        ready_ = i + 1;
        // A failed picture fails the package: nothing after it is needed.
        if (!decoded_[i]) break;
    }
}

bool LauncherPictureLoader::Take(int64_t pixelBudget) {
    if (failed_) return false;
    int64_t made = 0;
    while (taken_ < pictures_.size()) {
        // A picture that would pass the budget waits for a frame of its own.
        const LauncherPendingPicture& next = pictures_[taken_];
        if (made > 0 && made + int64_t(next.standIn->width) * next.standIn->height > pixelBudget) break;
        Ref<Pixmap> pixmap;
        {
            std::lock_guard<std::mutex> lock(mutex_);
            if (taken_ >= ready_) break;
            pixmap = std::move(decoded_[taken_]);
            failure_ = errors_[taken_];
        }
        const LauncherPendingPicture& p = pictures_[taken_];
        if (!pixmap || !FillImageFromPixmap(*p.standIn, *pixmap, flags_)) {
            failed_ = &p;
            if (failure_.empty()) failure_ = "Cannot load picture \"" + p.path + "\"";
            return false;
        }
        failure_.clear();
        made += int64_t(pixmap->width) * pixmap->height;
        ++taken_;
    }
    return true;
}

void LauncherPictureLoader::Stop() {
    stop_ = true;
    std::lock_guard<std::mutex> lock(mutex_);
    for (auto& pixmap : decoded_) pixmap.reset();
}

bool LauncherPictureLoader::Finish() {
    if (thread_.joinable()) thread_.join();
    return Take(INT64_MAX);
}

}  // namespace eg
