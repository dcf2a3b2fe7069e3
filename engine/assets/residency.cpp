#include "engine/assets/residency.h"

#include <algorithm>
#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>

#include "engine/assets/texture.h"
#include "engine/base/paths.h"
#include "platform/gfx/gfx.h"
#include "platform/input/input.h"
#include "platform/memory/memory.h"
#include "platform/os/system.h"
#include "engine/assets/images_text_state.h"

namespace eg {

namespace {

// One picture to decode: its file was read on the drawing thread; a worker decodes it, and the
// drawing thread uploads it. A picture kept by the view comes while its screen is shown, so the
// worker also makes it ready for upload (masking, scans, mip-map levels) and the drawing thread
// uploads it a slice a frame.
struct Job {
    Ref<TAppTexture> texture;
    PictureFile file;
    int flags = -1;
    bool sliced = false;
    PictureFit fit;       // what a sliced picture is prepared for
    bool refit = false;   // it replaces the resident picture once up
    std::unique_ptr<StagedImage> staged;  // a sliced picture, decoded
    Ref<Image> image;                     // what a sliced picture goes up into
    int64_t bytes = 0;                    // its decoded pixels
    int askedMs = 0;                      // the clock when it was asked for
    bool taken = false, done = false;
};

struct Residency {
    const void* settingUpFor = nullptr;
    int64_t budget = kDefaultPictureBudget;

    // Shared with the workers.
    std::mutex m;
    std::condition_variable cv;
    std::vector<std::shared_ptr<Job>> jobs;  // asked for and not yet uploaded, oldest first
    int64_t inFlight = 0;                    // pixels being decoded or decoded, not yet uploaded
    // Drawing thread only: the sliced pictures taken from `jobs`, going up oldest first.
    std::vector<std::shared_ptr<Job>> uploading;
    std::vector<std::thread> workers;
    bool stopping = false;
    bool held = false;     // a test holds the workers (HoldDecodes)
    bool waiting = false;  // the drawing thread waits for a picture: held or not, the workers go on
    // Drawing thread only: how long a picture kept by the view lately took from being asked for to
    // being whole in its texture, and the frames begun (UploadDecodedPictures), by which the
    // pictures kept by the view are judged and wanted.
    int recentPrepMs = 0;
    int frame = 0;

    ~Residency() {
        {
            std::lock_guard lock(m);
            stopping = true;
        }
        cv.notify_all();
        for (auto& w : workers) w.join();
    }
};
Residency& R() {
    static Residency r;
    return r;
}

bool HeldBy(const TAppTexture& t, const void* holder) {
    return std::find(t.holders.begin(), t.holders.end(), holder) != t.holders.end();
}

// The texels of sliced pictures one frame uploads: a quarter of a 2048-pixel square, so that a
// map strip goes up over four frames.
constexpr int64_t kSliceTexels = int64_t(1) << 20;

// The oldest job a worker may take: decoded pixels wait for the drawing thread, so no more than
// this many bytes of them are made ahead of it (one picture always may).
constexpr int64_t kInFlightCap = int64_t(64) << 20;
std::shared_ptr<Job> NextJob(Residency& r) {
    if (r.held && !r.waiting) return nullptr;
    for (auto& job : r.jobs)
        if (!job->taken) return r.inFlight == 0 || r.inFlight + job->bytes <= kInFlightCap ? job : nullptr;
    return nullptr;
}

void Work(Residency& r) {
    std::unique_lock lock(r.m);
    for (;;) {
        std::shared_ptr<Job> job;
        r.cv.wait(lock, [&] { return r.stopping || (job = NextJob(r)) != nullptr; });
        if (r.stopping) return;
        job->taken = true;
        r.inFlight += job->bytes;
        lock.unlock();
        if (job->sliced)
            job->staged = StagePictureFile(job->file, job->flags, job->fit);
        else
            DecodePictureFile(job->file);
        lock.lock();
        job->done = true;
        r.cv.notify_all();
    }
}

// Reads the texture's file and hands it to the workers (`refit`: to take the place of the resident
// picture); false when the file cannot be read.
bool Ask(TAppTexture& t, bool refit = false) {
    auto job = std::make_shared<Job>();
    if (!ReadPictureFile(ConvertPath(t.Url), job->file)) {
        t.decodeFailed = true;
        return false;
    }
    job->texture = t.Self<TAppTexture>();
    job->flags = t.Flags;
    job->sliced = t.byView;
    job->fit = t.fit;
    job->refit = refit;
    job->bytes = int64_t(t.Width) * t.Height * 4;
    job->askedMs = Millisecs();
    t.decoding = true;
    Residency& r = R();
    {
        std::lock_guard lock(r.m);
        r.jobs.push_back(std::move(job));
        const unsigned cores = std::max(1u, std::thread::hardware_concurrency());
        if (r.workers.size() < std::min(cores, 4u)) r.workers.emplace_back([&r] { Work(r); });
    }
    r.cv.notify_all();
    return true;
}

bool Wanted(const TAppTexture& t) { return t.onDemand && !t.Img && !t.decodeFailed && !t.decoding; }

// Whether the picture was freed, or loaded while it was to come, since it was asked for.
bool Stale(const Job& job) { return !job.texture->onDemand || (job.texture->Img && !job.refit); }

void Upload(Job& job) {
    TAppTexture& t = *job.texture;
    t.decoding = false;
    if (Stale(job)) return;
    t.Img = LoadDecodedImage(job.file, t.Flags);
    t.decodeFailed = !t.Img;
    t.lastUsedFrame = InputFrame();
}

// Uploads about `texels` texels of a sliced picture; true once it is whole (or not wanted).
bool UploadSlice(Job& job, int64_t& texels) {
    TAppTexture& t = *job.texture;
    if (Stale(job) || !job.staged) {
        Upload(job);  // a failed decode is reported there
        return true;
    }
    if (!job.image) job.image = New<Image>();
    const int64_t before = job.staged->TexelsLeft();
    const bool whole = job.staged->Step(*job.image, texels);
    texels -= before - job.staged->TexelsLeft();
    if (!whole) return false;
    t.decoding = false;
    // A picture prepared again that cannot be made keeps the one drawn so far.
    if (job.staged->Failed() && job.refit && t.Img) return true;
    t.decodeFailed = job.staged->Failed();
    if (!t.decodeFailed) t.Img = std::move(job.image);
    t.lastUsedFrame = InputFrame();
    // A slower one counts at once, a quicker one a quarter: a lead that falls short costs a wait.
    const int took = std::max(0, Millisecs() - job.askedMs);
    int& recent = R().recentPrepMs;
    recent = took >= recent ? took : (3 * recent + took) / 4;
    return true;
}

// Uploads the decoded pictures, oldest first, the sliced ones about `texels` texels in all. With
// `until`, waits for the decodes and uploads every picture whole until it returns true.
void UploadJobs(int64_t texels, const std::function<bool()>& until = nullptr) {
    Residency& r = R();
    if (until) texels = INT64_MAX;
    std::unique_lock lock(r.m);
    for (;;) {
        for (auto it = r.jobs.begin(); it != r.jobs.end();) {
            if (!(*it)->done) {
                ++it;
                continue;
            }
            std::shared_ptr<Job> job = std::move(*it);
            it = r.jobs.erase(it);
            if (job->sliced) {
                // Its pixels count until its last slice is up.
                r.uploading.push_back(std::move(job));
                continue;
            }
            // Counted as uploaded before it is, so that a worker starts the next one meanwhile.
            r.inFlight -= job->bytes;
            lock.unlock();
            r.cv.notify_all();
            Upload(*job);
            job.reset();
            lock.lock();
            it = r.jobs.begin();
        }
        lock.unlock();
        while (!r.uploading.empty() && texels > 0) {
            std::shared_ptr<Job> job = r.uploading.front();
            if (!UploadSlice(*job, texels)) break;
            r.uploading.erase(r.uploading.begin());
            {
                std::lock_guard relock(r.m);
                r.inFlight -= job->bytes;
            }
            r.cv.notify_all();
        }
        lock.lock();
        if (!until || until() || r.jobs.empty()) {
            r.waiting = false;
            return;
        }
        r.waiting = true;
        r.cv.notify_all();
        r.cv.wait(lock, [&] {
            return std::any_of(r.jobs.begin(), r.jobs.end(), [](const auto& j) { return j->done; });
        });
    }
}

// Makes room for `t`, outside the view, among the pictures kept by the view outside it (judged in
// frame `drawn`): false when those there are all needed more.
bool RoomOutsideView(const TAppTexture& t, int drawn) {
    int outside = 0;
    TAppTexture* least = nullptr;
    for (auto& o : imagesTextState.TexturesList) {
        if (o.get() == &t || !o->byView || !o->onDemand || (!o->Img && !o->decoding) || o->viewFrame < drawn ||
            o->viewRank <= 0)
            continue;
        ++outside;
        // One on its way cannot be let go.
        if (!o->decoding && (!least || o->viewRank > least->viewRank)) least = o.get();
    }
    if (outside < kMostOutsideView) return true;
    if (!least || least->viewRank <= t.viewRank) return false;
    DropPicture(*least);
    return outside - 1 < kMostOutsideView;
}

}  // namespace

void SetSettingUpFor(const void* holder) { R().settingUpFor = holder; }
const void* SettingUpFor() { return R().settingUpFor; }

void NoteHolder(TAppTexture& texture) {
    const void* holder = R().settingUpFor;
    if (holder && !HeldBy(texture, holder)) texture.holders.push_back(holder);
}

void BeginPictures(const void* holder) {
    if (!holder) return;
    // The storage kept for the next strip of a picture just shown is no use to a new screen: its
    // memory goes back to the heap for the new screen's pictures.
    DropSpareTexture();
    for (auto& t : imagesTextState.TexturesList)
        if (Wanted(*t) && HeldBy(*t, holder) && (!t->byView || t->nearView)) Ask(*t);
}

void FinishPictures() {
    Residency& r = R();
    UploadJobs(0, [&r] { return r.jobs.empty(); });
}

void WaitForDecodes() {
    Residency& r = R();
    std::unique_lock lock(r.m);
    r.cv.wait(lock, [&] {
        return NextJob(r) == nullptr &&
               std::none_of(r.jobs.begin(), r.jobs.end(), [](const auto& j) { return j->taken && !j->done; });
    });
}

void FinishPicture(TAppTexture& texture) {
    if (texture.decoding && !texture.Img) UploadJobs(0, [&texture] { return !texture.decoding; });
}

void UploadDecodedPictures() {
    // Those kept outside the view that are over the number (the view left them) go, the least
    // needed first; then the pictures wanted outside the view in the last frame are asked for, the
    // most needed first.
    std::vector<TAppTexture*> outside, wanted;
    const int drawn = R().frame++;
    for (auto& t : imagesTextState.TexturesList) {
        if (!t->byView || !t->onDemand || t->viewFrame < drawn || t->viewRank <= 0) continue;
        if (t->Img || t->decoding) outside.push_back(t.get());
        if (Wanted(*t) && t->wantedFrame >= drawn) wanted.push_back(t.get());
    }
    std::stable_sort(outside.begin(), outside.end(),
                     [](const TAppTexture* a, const TAppTexture* b) { return a->viewRank > b->viewRank; });
    size_t left = outside.size();
    for (TAppTexture* t : outside)
        if (left > size_t(kMostOutsideView) && !t->decoding) {
            DropPicture(*t);
            --left;
        }
    std::stable_sort(wanted.begin(), wanted.end(),
                     [](const TAppTexture* a, const TAppTexture* b) { return a->viewRank < b->viewRank; });
    for (TAppTexture* t : wanted)
        if (RoomOutsideView(*t, drawn)) {
            t->nearView = true;
            Ask(*t);
        }
    UploadJobs(kSliceTexels);
}

void PreparePictures(const void* holder) {
    BeginPictures(holder);
    FinishPictures();
}

void WantPicture(TAppTexture& texture) {
    texture.wantedFrame = R().frame;
    // One outside the view waits for the frame's start, when every such picture has been judged;
    // it counts as near (decoded with its screen's others when shown again) once it is asked for.
    const bool now = !texture.byView || texture.viewRank <= 0;
    if (now || texture.Img || texture.decoding) texture.nearView = true;
    if (Wanted(texture) && now) Ask(texture);
}

void RankPicture(TAppTexture& texture, float rank) {
    texture.viewRank = rank;
    texture.viewFrame = R().frame;
}

void HoldDecodes(bool hold) {
    Residency& r = R();
    {
        std::lock_guard lock(r.m);
        r.held = hold;
    }
    r.cv.notify_all();
}

int PictureLeadMs() { return std::max(kLeastLeadMs, R().recentPrepMs * 3 / 2); }

void RefitPicture(TAppTexture& texture) {
    if (texture.onDemand && texture.byView && texture.Img && !texture.decoding && !texture.decodeFailed)
        Ask(texture, true);
}

void DropPicture(TAppTexture& texture) {
    texture.nearView = false;
    if (!texture.onDemand || texture.decoding || !texture.Img) return;
    texture.Img = nullptr;
    // A big picture's pixels are one block the heap would keep.
    ReturnFreedMemory();
}

int64_t ResidentPictureBytes() {
    int64_t total = 0;
    for (auto& t : imagesTextState.TexturesList)
        if (t->onDemand && t->Img) total += t->PictureBytes();
    return total;
}

void ReleasePictures(const std::vector<const void*>& shown, const std::vector<const void*>& left) {
    int64_t total = ResidentPictureBytes();
    if (total <= R().budget) return;
    std::vector<TAppTexture*> idle;
    const int recent = InputFrame() - 1;
    auto heldByOneOf = [](const TAppTexture& t, const std::vector<const void*>& holders) {
        return std::any_of(holders.begin(), holders.end(), [&](const void* h) { return h && HeldBy(t, h); });
    };
    for (auto& t : imagesTextState.TexturesList) {
        if (!t->onDemand || !t->Img || t->decoding || heldByOneOf(*t, shown)) continue;
        if (t->lastUsedFrame >= recent && !heldByOneOf(*t, left)) continue;
        idle.push_back(t.get());
    }
    std::stable_sort(idle.begin(), idle.end(),
                     [](const TAppTexture* a, const TAppTexture* b) { return a->lastUsedFrame < b->lastUsedFrame; });
    for (TAppTexture* t : idle) {
        if (total <= R().budget) break;
        total -= t->PictureBytes();
        t->Img = nullptr;
    }
}

void SetPictureBudget(int64_t bytes) { R().budget = bytes > 0 ? bytes : kDefaultPictureBudget; }
int64_t PictureBudget() { return R().budget; }

}  // namespace eg
