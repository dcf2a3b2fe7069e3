// Block-file speed: generates a 10 MB block file shaped like the engine's screen files, then, in
// fresh processes (so that no heap is warm from making the file), reads it and writes the tree
// back, plain and scrambled. Reports read and write MB/s, the reader's peak heap per MB of file and
// the resident memory the read added per MB (which also counts what the heap does not see: the
// allocator's own overhead and pages touched outside the heap).
//   bench_data [runs]            generate, then measure in that many fresh processes (default 5)
//   bench_data --file PATH [runs]  measure an existing block file instead
//   bench_data --generate PATH     only write the generated file (to profile --measure PATH REPORT)
//   bench_data --read PATH         only read the file once (to profile the reader alone)
// Beside the read's wall-clock rate it prints its rate by the process's CPU time, which other
// work on a busy machine does not slow down nearly as much.
#include <algorithm>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstddef>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <malloc.h>
#include <optional>
#include <string>
#include <vector>

#include "engine/data/blockfile.h"
#include "engine/data/blockparser.h"
#include "engine/data/blockpath.h"
#include "platform/files/files.h"
#include "platform/os/system.h"

// Every allocation of the C heap counted, so that the live and the peak heap bytes can be read:
// the reader takes its tree's large blocks with aligned_alloc and its small ones through operator
// new, which comes here too. glibc's own entry points do the work; the sizes are the blocks' usable
// sizes, so no allocation grows by a header of its own (which would change the very memory use and
// speed being measured).
extern "C" {
void* __libc_malloc(size_t);
void* __libc_calloc(size_t, size_t);
void* __libc_realloc(void*, size_t);
void* __libc_memalign(size_t, size_t);
void __libc_free(void*);
}

namespace {
std::atomic<long long> liveBytes{0}, peakBytes{0};

void* Counted(void* p) {
    if (!p) return p;
    long long live = liveBytes += static_cast<long long>(malloc_usable_size(p));
    long long peak = peakBytes.load();
    while (live > peak && !peakBytes.compare_exchange_weak(peak, live)) {}
    return p;
}
void Uncount(void* p) {
    if (p) liveBytes -= static_cast<long long>(malloc_usable_size(p));
}
}  // namespace

extern "C" {
void* malloc(size_t n) { return Counted(__libc_malloc(n)); }
void* calloc(size_t n, size_t size) { return Counted(__libc_calloc(n, size)); }
void free(void* p) {
    Uncount(p);
    __libc_free(p);
}
void* realloc(void* p, size_t n) {
    // Counted again whatever happens: a failed realloc keeps the old block, a zero size frees it.
    Uncount(p);
    void* q = __libc_realloc(p, n);
    if (q) return Counted(q);
    if (p && n) Counted(p);
    return q;
}
void* memalign(size_t align, size_t n) { return Counted(__libc_memalign(align, n)); }
void* aligned_alloc(size_t align, size_t n) { return Counted(__libc_memalign(align, n)); }
int posix_memalign(void** out, size_t align, size_t n) {
    if (align < sizeof(void*) || (align & (align - 1)) != 0) return EINVAL;
    void* p = __libc_memalign(align, n);
    if (!p && n) return ENOMEM;
    *out = Counted(p);
    return 0;
}
}

namespace {
using Clock = std::chrono::steady_clock;
constexpr size_t kFileBytes = 10u * 1024u * 1024u;

double Seconds(Clock::time_point a, Clock::time_point b) { return std::chrono::duration<double>(b - a).count(); }

// The CPU time the process has taken so far (user and system), in seconds.
double CpuSeconds() {
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

// The process's resident memory in bytes (VmRSS of /proc/self/status), 0 when unknown.
long long ResidentBytes() {
    std::ifstream status("/proc/self/status");
    std::string word;
    while (status >> word)
        if (word == "VmRSS:") {
            long long kb = 0;
            status >> kb;
            return kb * 1024;
        }
    return 0;
}

// A tree shaped like the engine's screen files: objects with names, positions, flags and lists,
// written one object at a time so that making the file leaves no large heap behind.
void Generate(const std::string& path, size_t targetBytes) {
    std::string text = "Screen{\n\tname = \"Benchmark screen\"\n";
    for (int i = 0; text.size() < targetBytes; ++i) {
        auto obj = eg::CreateBlockFile("Object");
        eg::AddStringToBlock(obj, "Name", "Object number " + std::to_string(i));
        eg::AddIntToBlock(obj, "Id", i);
        eg::AddFloatToBlock(obj, "Pos", i * 0.25f, 0);
        eg::AddFloatToBlock(obj, "Pos", i * -1.5f, 1);
        eg::AddBoolToBlock(obj, "Visible", i % 2);
        eg::AddStringToBlock(obj, "Tags", "red, green", 0);
        eg::AddStringToBlock(obj, "Tags", "layer " + std::to_string(i % 7), 1);
        auto anim = eg::CreateBlockFile("Anim", obj);
        for (int k = 0; k < 3; ++k) eg::AddFloatToBlock(anim, "Key", k * 0.333f + i, k);
        obj->AppendText(text, "\t");
    }
    text += "}\n\n";
    eg::SaveText(text, path);
}

struct Result {
    double readMBs = 0, readCpuMBs = 0, writeMBs = 0, scrambledMBs = 0, peakPerMB = 0, keptPerMB = 0, residentPerMB = 0;
};

// One measurement, in this process: read, then write the tree back plain and scrambled.
int Measure(const std::string& path, const std::string& report) {
    double mb = static_cast<double>(eg::FileSize(path)) / (1024.0 * 1024.0);
    std::string out = path + ".out";

    long long before = liveBytes.load();
    peakBytes = before;
    const long long residentBefore = ResidentBytes();
    const double c0 = CpuSeconds();
    auto t0 = Clock::now();
    auto tree = eg::LoadBlockFile(path);
    auto t1 = Clock::now();
    const double c1 = CpuSeconds();
    const long long resident = ResidentBytes() - residentBefore;
    long long peak = peakBytes.load() - before;
    long long kept = liveBytes.load() - before;

    tree->name = out;
    auto t2 = Clock::now();
    eg::SaveBlockFile(tree, 0);
    auto t3 = Clock::now();
    eg::SaveBlockFile(tree, 1);
    auto t4 = Clock::now();
    eg::DeleteFile(out);

    Result r{mb / Seconds(t0, t1), mb / (c1 - c0), mb / Seconds(t2, t3), mb / Seconds(t3, t4),
             static_cast<double>(peak) / (1024.0 * 1024.0) / mb, static_cast<double>(kept) / (1024.0 * 1024.0) / mb,
             static_cast<double>(resident) / (1024.0 * 1024.0) / mb};
    FILE* f = std::fopen(report.c_str(), "w");
    if (!f) return 1;
    std::fprintf(f, "%f %f %f %f %f %f %f\n", r.readMBs, r.readCpuMBs, r.writeMBs, r.scrambledMBs, r.peakPerMB, r.keptPerMB,
                 r.residentPerMB);
    return std::fclose(f) == 0 ? 0 : 1;
}
}  // namespace

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    if (args.size() == 3 && args[0] == "--measure") return Measure(args[1], args[2]);
    if (args.size() == 2 && args[0] == "--generate") return Generate(args[1], kFileBytes), 0;
    if (args.size() == 2 && args[0] == "--read") return eg::LoadBlockFile(args[1])->SubFiles.IsEmpty() ? 1 : 0;

    auto dir = std::filesystem::temp_directory_path() / ("eg-bench-data-" + std::to_string(eg::Millisecs()));
    std::filesystem::create_directories(dir);
    std::string path, report = (dir / "report.txt").string();
    int runs = 5;
    if (args.size() >= 2 && args[0] == "--file") {
        path = args[1];
        if (args.size() > 2) runs = std::max(1, std::atoi(args[2].c_str()));
    } else {
        path = (dir / "bench.BlockFile").string();
        Generate(path, kFileBytes);
        if (!args.empty()) runs = std::max(1, std::atoi(args[0].c_str()));
    }
    auto tree = eg::LoadBlockFile(path);
    std::printf("block file: %s, %.2f MB, %d top-level nodes\n", path.c_str(),
                static_cast<double>(eg::FileSize(path)) / (1024.0 * 1024.0), tree->SubFiles.Count());
    tree.reset();

    std::vector<Result> results;
    for (int i = 0; i < runs; ++i) {
        eg::DeleteFile(report);
        Result r;
        std::optional<std::string> text;
        if (eg::RunProcess(eg::AppFile(), {"--measure", path, report}) != 0 || !(text = eg::LoadText(report)) ||
            std::sscanf(text->c_str(), "%lf %lf %lf %lf %lf %lf %lf", &r.readMBs, &r.readCpuMBs, &r.writeMBs,
                        &r.scrambledMBs, &r.peakPerMB, &r.keptPerMB, &r.residentPerMB) != 7) {
            std::printf("run %d failed\n", i + 1);
            return 1;
        }
        std::printf("run %d: read %6.1f MB/s (%6.1f by CPU time), write %6.1f MB/s, write scrambled %6.1f MB/s, peak heap %5.2f MB per MB, "
                    "resident %5.2f MB per MB\n",
                    i + 1, r.readMBs, r.readCpuMBs, r.writeMBs, r.scrambledMBs, r.peakPerMB, r.residentPerMB);
        results.push_back(r);
    }
    auto median = [&](double Result::*field) {
        std::vector<double> v;
        for (auto& r : results) v.push_back(r.*field);
        std::sort(v.begin(), v.end());
        return v[v.size() / 2];
    };
    std::printf("median of %d fresh processes:\n", runs);
    std::printf("read:               %8.1f MB/s\n", median(&Result::readMBs));
    std::printf("read by CPU time:   %8.1f MB/s\n", median(&Result::readCpuMBs));
    std::printf("write:              %8.1f MB/s\n", median(&Result::writeMBs));
    std::printf("write scrambled:    %8.1f MB/s\n", median(&Result::scrambledMBs));
    std::printf("reader's peak heap: %8.2f MB per MB of file\n", median(&Result::peakPerMB));
    std::printf("tree kept:          %8.2f MB per MB of file\n", median(&Result::keptPerMB));
    std::printf("resident by read:   %8.2f MB per MB of file\n", median(&Result::residentPerMB));
    std::filesystem::remove_all(dir);
    return 0;
}
