// Starts the built program several times headless with its bundled resource folder; each run reports
// the milliseconds from its process start to its first flipped frame and its resident memory then,
// and quits on a scripted Command+Q a few frames later.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "platform/files.h"
#include "platform/system.h"

int main(int argc, char** argv) {
    using namespace eg;
    EnterAppDir();
    int runs = argc > 1 ? std::max(1, std::atoi(argv[1])) : 5;
    char tmpl[] = "/tmp/eg-startup-XXXXXX";
    std::string tmp = mkdtemp(tmpl);
    std::string script = tmp + "/script.txt", report = tmp + "/report.txt";
    SaveText("5 keydown 91\n6 keydown 81\n", script);
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    setenv("XDG_CONFIG_HOME", (tmp + "/config").c_str(), 1);
    setenv("EG_INPUT_SCRIPT", script.c_str(), 1);
    setenv("EG_STARTUP_REPORT", report.c_str(), 1);

    std::vector<int> firstFrame, rss, whole;
    for (int i = 0; i < runs; ++i) {
        DeleteFile(report);
        int t0 = Millisecs();
        int rc = RunProcess("./ember-glass", {});
        int t1 = Millisecs();
        auto text = LoadText(report);
        int ms = 0, kb = 0;
        if (rc != 0 || !text || std::sscanf(text->c_str(), "first-frame-ms=%d rss-kb=%d", &ms, &kb) != 2) {
            std::printf("run %d failed (exit code %d)\n", i + 1, rc);
            return 1;
        }
        firstFrame.push_back(ms);
        rss.push_back(kb);
        whole.push_back(t1 - t0);
        std::printf("run %d: first frame %d ms, resident %d KB, whole run %d ms\n", i + 1, ms, kb, t1 - t0);
    }
    auto median = [](std::vector<int> v) {
        std::sort(v.begin(), v.end());
        return v[v.size() / 2];
    };
    std::printf("median: first frame %d ms, resident %d KB (%.1f MB), whole run %d ms\n", median(firstFrame),
                median(rss), median(rss) / 1024.0, median(whole));
    DeleteDir(tmp, true);
    return 0;
}
