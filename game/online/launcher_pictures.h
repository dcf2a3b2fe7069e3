#pragma once
// The launcher package's pictures decoded on a thread of their own, so that the launcher's frames
// never wait on the disk or the decoder; each frame makes the textures of a share of the pictures
// decoded so far, which take the places of their stand-ins.
#include <atomic>
#include <cstdint>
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

    // Makes the textures of decoded pictures, in order, as long as they stay within pixelBudget
    // pixels (a larger picture is made alone) and are ready. False once a picture failed to decode.
    bool Take(int64_t pixelBudget);
    // Waits for every picture and makes them all; false when one failed.
    bool Finish();
    // Gives up the pictures not taken yet without waiting: the thread ends after the picture it
    // is decoding (the destructor waits for that).
    void Stop();
    bool Done() const { return taken_ == pictures_.size(); }
    // The picture that failed, and why.
    const LauncherPendingPicture* Failed() const { return failed_; }
    const std::string& Failure() const { return failure_; }

private:
    void Decode();

    std::vector<LauncherPendingPicture> pictures_;
    int flags_;
    std::mutex mutex_;
    std::vector<Ref<Pixmap>> decoded_;  // filled in order by the thread
    std::vector<std::string> errors_;
    size_t ready_ = 0;                  // decoded so far (under mutex_)
    size_t taken_ = 0;                  // textures made so far (frame loop only)
    std::atomic<bool> stop_{false};
    const LauncherPendingPicture* failed_ = nullptr;
    std::string failure_;
    std::thread thread_;
};

}  // namespace eg
