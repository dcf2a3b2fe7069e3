// Block-file speed: generates a 10 MB block file, then reads and writes it, printing MB/s for
// each and the memory the reader needs per MB of file (at its peak and for the tree it keeps).
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstddef>
#include <cstdlib>
#include <filesystem>
#include <new>
#include <string>

#include "engine/data/blockfile.h"
#include "engine/data/blockparser.h"
#include "engine/data/blockpath.h"
#include "platform/files.h"

// Every allocation counted, so that the live and the peak heap bytes can be read.
namespace {
std::atomic<long long> liveBytes{0}, peakBytes{0};
constexpr size_t kHeader = alignof(std::max_align_t);

void* Allocate(size_t n) {
    void* p = std::malloc(n + kHeader);
    if (!p) throw std::bad_alloc();
    *static_cast<size_t*>(p) = n;
    long long live = liveBytes += static_cast<long long>(n);
    long long peak = peakBytes.load();
    while (live > peak && !peakBytes.compare_exchange_weak(peak, live)) {}
    return static_cast<char*>(p) + kHeader;
}
void Release(void* p) {
    if (!p) return;
    char* base = static_cast<char*>(p) - kHeader;
    liveBytes -= static_cast<long long>(*reinterpret_cast<size_t*>(base));
    std::free(base);
}
}  // namespace

void* operator new(size_t n) { return Allocate(n); }
void* operator new[](size_t n) { return Allocate(n); }
void operator delete(void* p) noexcept { Release(p); }
void operator delete[](void* p) noexcept { Release(p); }
void operator delete(void* p, size_t) noexcept { Release(p); }
void operator delete[](void* p, size_t) noexcept { Release(p); }

namespace {
double Seconds(std::chrono::steady_clock::time_point a, std::chrono::steady_clock::time_point b) {
    return std::chrono::duration<double>(b - a).count();
}

// A tree shaped like the engine's screen files: objects with names, positions, flags and lists.
eg::Ref<eg::TBlockFile> Generate(const std::string& path, size_t targetBytes) {
    auto root = eg::CreateBlockFile(path);
    auto screen = eg::CreateBlockFile("Screen", root);
    eg::AddStringToBlock(screen, "Name", "Benchmark screen");
    size_t approx = 0;
    for (int i = 0; approx < targetBytes; ++i) {
        auto obj = eg::CreateBlockFile("Object", screen);
        eg::AddStringToBlock(obj, "Name", "Object number " + std::to_string(i));
        eg::AddIntToBlock(obj, "Id", i);
        eg::AddFloatToBlock(obj, "Pos", i * 0.25f, 0);
        eg::AddFloatToBlock(obj, "Pos", i * -1.5f, 1);
        eg::AddBoolToBlock(obj, "Visible", i % 2);
        eg::AddStringToBlock(obj, "Tags", "red, green", 0);
        eg::AddStringToBlock(obj, "Tags", "layer " + std::to_string(i % 7), 1);
        auto anim = eg::CreateBlockFile("Anim", obj);
        for (int k = 0; k < 3; ++k) eg::AddFloatToBlock(anim, "Key", k * 0.333f + i, k);
        approx += 190;
    }
    return root;
}
}  // namespace

int main() {
    const size_t target = 10u * 1024u * 1024u;
    auto dir = std::filesystem::temp_directory_path() / "eg-bench-data";
    std::filesystem::create_directories(dir);
    std::string path = (dir / "bench.BlockFile").string();

    auto tree = Generate(path, target);
    auto t0 = std::chrono::steady_clock::now();
    eg::SaveBlockFile(tree, 0);
    auto t1 = std::chrono::steady_clock::now();
    tree.reset();
    double mb = static_cast<double>(eg::FileSize(path)) / (1024.0 * 1024.0);

    long long before = liveBytes.load();
    peakBytes = before;
    auto t2 = std::chrono::steady_clock::now();
    auto read = eg::LoadBlockFile(path);
    auto t3 = std::chrono::steady_clock::now();
    long long peak = peakBytes.load() - before;
    long long kept = liveBytes.load() - before;

    read->name = (dir / "bench-out.BlockFile").string();
    auto t4 = std::chrono::steady_clock::now();
    eg::SaveBlockFile(read, 0);
    auto t5 = std::chrono::steady_clock::now();
    auto t6 = std::chrono::steady_clock::now();
    eg::SaveBlockFile(read, 1);
    auto t7 = std::chrono::steady_clock::now();

    std::printf("block file: %.2f MB, %d objects\n", mb, eg::GetBlockFilesList(read->SubFiles.First(), "Object").Count());
    std::printf("read:            %8.1f MB/s\n", mb / Seconds(t2, t3));
    std::printf("write:           %8.1f MB/s (first write of the generated tree %.1f MB/s)\n", mb / Seconds(t4, t5),
                mb / Seconds(t0, t1));
    std::printf("write scrambled: %8.1f MB/s\n", mb / Seconds(t6, t7));
    std::printf("reader's peak heap: %8.1f MB per MB of file\n", static_cast<double>(peak) / (1024.0 * 1024.0) / mb);
    std::printf("tree kept:          %8.1f MB per MB of file\n", static_cast<double>(kept) / (1024.0 * 1024.0) / mb);
    read.reset();
    std::filesystem::remove_all(dir);
    return 0;
}
