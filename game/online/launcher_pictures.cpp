/*
 * Decodes the pictures in order on one thread and uploads them from the frame loop within a texel
 * budget. The mutex guards the handover: Decode fills a slot and raises ready_, and Take moves out
 * the slot at taken_ once ready_ has passed it. The first failure on either side ends the work.
 */
#include "game/online/launcher_pictures.h"

namespace eg {

LauncherPictureLoader::LauncherPictureLoader(std::vector<LauncherPendingPicture> pictures, int flags)
    : pictures_(std::move(pictures)), flags_(flags), decoded_(pictures_.size()), errors_(pictures_.size()) {
    // Started in the body, when the members the thread uses are all built.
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
        const bool decoded = pixmap != nullptr;
        auto staged = decoded ? std::make_unique<StagedImage>(std::move(pixmap), flags_) : nullptr;
        std::lock_guard<std::mutex> lock(mutex_);
        // Asked again under the lock, since Stop may have emptied the slots during the decoding
        // and this would refill one.
        if (stop_) break;
        decoded_[i] = std::move(staged);
        errors_[i] = std::move(error);
        ready_ = i + 1;
        // A failed picture fails the package: nothing after it is needed.
        if (!decoded) break;
    }
}

bool LauncherPictureLoader::Take(int64_t texelBudget) {
    if (failed_) return false;
    int64_t left = texelBudget;
    while (taken_ < pictures_.size() && left > 0) {
        if (!taking_) {
            std::lock_guard<std::mutex> lock(mutex_);
            // Nothing ready is no failure: the answer stays true.
            if (taken_ >= ready_) break;
            taking_ = std::move(decoded_[taken_]);
            failure_ = errors_[taken_];
            if (!taking_) {
                failed_ = &pictures_[taken_];
                break;
            }
        }
        const LauncherPendingPicture& p = pictures_[taken_];
        const int64_t before = taking_->TexelsLeft();
        const bool whole = taking_->Step(*p.standIn, left);
        made_ += before - taking_->TexelsLeft();
        // Unused budget goes to the next picture: four of 512x512 use up 1048576 texels.
        left -= before - taking_->TexelsLeft();
        if (!whole) break;
        if (taking_->Failed()) {
            failed_ = &p;
            break;
        }
        taking_.reset();
        failure_.clear();
        ++taken_;
    }
    if (failed_ && failure_.empty()) failure_ = "Cannot load picture \"" + failed_->path + "\"";
    return !failed_;
}

void LauncherPictureLoader::Stop() {
    stop_ = true;
    std::lock_guard<std::mutex> lock(mutex_);
    // An emptied slot looks like a failed picture to Take, so Take must not follow Stop.
    for (auto& staged : decoded_) staged.reset();
}

void LauncherPictureLoader::WaitForDecoding() {
    if (thread_.joinable()) thread_.join();
}

bool LauncherPictureLoader::Finish() {
    WaitForDecoding();
    return Take(INT64_MAX);
}

}  // namespace eg
