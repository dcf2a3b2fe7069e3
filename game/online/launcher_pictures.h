#pragma once
// The launcher package's pictures decoded and made ready for upload on a thread of their own, so
// that the launcher's frames never wait on the disk, the decoder or a scan of the pixels; each
// frame uploads a share of the texels of the pictures ready so far, and a picture takes the place
// of its stand-in once it is whole.
#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "game/online/launcher_cost.h"

namespace eg {

class LauncherPictureLoader {
public:
    LauncherPictureLoader(std::vector<LauncherPendingPicture> pictures, int flags);
    // Stops after the picture being decoded, and waits for that one.
    ~LauncherPictureLoader();
    LauncherPictureLoader(const LauncherPictureLoader&) = delete;
    LauncherPictureLoader& operator=(const LauncherPictureLoader&) = delete;

    // Uploads about texelBudget texels of the pictures ready, in order; a picture whose last texels
    // go up takes its stand-in's place. False once a picture failed.
    bool Take(int64_t texelBudget);
    // Waits until every picture is decoded (or one failed, or Stop).
    void WaitForDecoding();
    // Waits for every picture and makes them all; false when one failed.
    bool Finish();
    // Gives up the pictures not taken yet without waiting: the thread ends after the picture it
    // is decoding (the destructor waits for that).
    void Stop();
    bool Done() const { return taken_ == pictures_.size(); }
    // The texels uploaded so far.
    int64_t TexelsMade() const { return made_; }
    // The picture that failed, and why.
    const LauncherPendingPicture* Failed() const { return failed_; }
    const std::string& Failure() const { return failure_; }

private:
    void Decode();

    std::vector<LauncherPendingPicture> pictures_;
    int flags_;
    std::mutex mutex_;
    std::vector<std::unique_ptr<StagedImage>> decoded_;  // filled in order by the thread
    std::vector<std::string> errors_;
    size_t ready_ = 0;                  // decoded so far (under mutex_)
    size_t taken_ = 0;                  // pictures made so far (frame loop only)
    int64_t made_ = 0;                  // texels uploaded so far (frame loop only)
    std::unique_ptr<StagedImage> taking_;  // the picture being uploaded (frame loop only)
    std::atomic<bool> stop_{false};
    const LauncherPendingPicture* failed_ = nullptr;
    std::string failure_;
    std::thread thread_;
};

}  // namespace eg
