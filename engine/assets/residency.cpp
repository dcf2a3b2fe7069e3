#include "engine/assets/residency.h"

#include <algorithm>
#include <atomic>
#include <memory>
#include <thread>

#include "engine/assets/texture.h"
#include "engine/base/paths.h"
#include "platform/gfx.h"
#include "platform/input.h"

namespace eg {

namespace {

// One round of decoding: the files were read on the drawing thread; the workers take them in turn.
struct DecodeBatch {
    std::vector<Ref<TAppTexture>> textures;
    std::vector<PictureFile> files;
    std::vector<std::thread> workers;
    std::atomic<size_t> next{0};

    void Work() {
        for (size_t i; (i = next++) < files.size();) DecodePictureFile(files[i]);
    }
    ~DecodeBatch() {
        for (auto& w : workers) w.join();
    }
};

struct Residency {
    const void* settingUpFor = nullptr;
    int64_t budget = kDefaultPictureBudget;
    std::vector<std::unique_ptr<DecodeBatch>> batches;
};
Residency& R() {
    static Residency r;
    return r;
}

bool HeldBy(const TAppTexture& t, const void* holder) {
    return std::find(t.holders.begin(), t.holders.end(), holder) != t.holders.end();
}

int Workers(size_t files) {
    const unsigned cores = std::max(1u, std::thread::hardware_concurrency());
    return int(std::min<size_t>({files, size_t(std::min(cores, 4u))}));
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
    auto batch = std::make_unique<DecodeBatch>();
    for (auto& t : ImagesManager::TexturesList) {
        if (!t->onDemand || t->Img || t->decodeFailed || t->decoding || !HeldBy(*t, holder)) continue;
        PictureFile file;
        if (!ReadPictureFile(ConvertPath(t->Url), file)) {
            t->decodeFailed = true;
            continue;
        }
        t->decoding = true;
        batch->textures.push_back(t);
        batch->files.push_back(std::move(file));
    }
    if (batch->files.empty()) return;
    for (int i = Workers(batch->files.size()); i > 0; --i)
        batch->workers.emplace_back([b = batch.get()] { b->Work(); });
    R().batches.push_back(std::move(batch));
}

void FinishPictures() {
    // Taken out first: an upload may draw nothing, but a texture's Pixels() comes back here.
    auto batches = std::move(R().batches);
    R().batches.clear();
    for (auto& batch : batches) {
        for (auto& w : batch->workers) w.join();
        batch->workers.clear();
        for (size_t i = 0; i < batch->files.size(); ++i) {
            TAppTexture& t = *batch->textures[i];
            t.decoding = false;
            if (!t.onDemand || t.Img) continue;  // freed or loaded meanwhile
            t.Img = LoadDecodedImage(batch->files[i], t.Flags);
            t.decodeFailed = !t.Img;
            t.lastUsedFrame = InputFrame();
        }
    }
}

void PreparePictures(const void* holder) {
    BeginPictures(holder);
    FinishPictures();
}

int64_t ResidentPictureBytes() {
    int64_t total = 0;
    for (auto& t : ImagesManager::TexturesList)
        if (t->onDemand && t->Img) total += t->PictureBytes();
    return total;
}

void ReleasePictures(const std::vector<const void*>& shown) {
    int64_t total = ResidentPictureBytes();
    if (total <= R().budget) return;
    std::vector<TAppTexture*> idle;
    const int recent = InputFrame() - 1;
    for (auto& t : ImagesManager::TexturesList) {
        if (!t->onDemand || !t->Img || t->decoding || t->lastUsedFrame >= recent) continue;
        if (std::any_of(shown.begin(), shown.end(), [&](const void* s) { return s && HeldBy(*t, s); })) continue;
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
