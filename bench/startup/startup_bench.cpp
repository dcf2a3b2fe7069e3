// Starts the built program several times headless with its bundled resource folder; each run reports
// the milliseconds from its process start to its first flipped frame and to the title screen, with
// its resident memory at both, and is ended with SIGTERM (its orderly quit) once the title is up.
// The logos are clicked away as a player in a hurry would.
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
    // The more-games launcher's Play (the middle of its 1024x768 design) first, then the logos.
    std::string clicks = "1 move 512 548\n2 press 1\n3 release 1\n4 move 0 0\n";
    for (int f = 80; f <= 400; f += 10) clicks += std::to_string(f) + " press 1\n" + std::to_string(f + 1) + " release 1\n";
    SaveText(clicks, script);
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    setenv("XDG_CONFIG_HOME", (tmp + "/config").c_str(), 1);
    setenv("EG_INPUT_SCRIPT", script.c_str(), 1);
    setenv("EG_STARTUP_REPORT", report.c_str(), 1);
    // Ended once the report names the title, or after 60 s.
    const std::string run = "./ember-glass & p=$!; i=0; "
                            "while ! grep -q title-ms '" + report + "' 2>/dev/null && [ $i -lt 600 ]; do "
                            "sleep 0.05; i=$((i+1)); done; kill -TERM $p; wait $p";

    std::vector<int> firstFrame, rss, title, titleRss;
    for (int i = 0; i < runs; ++i) {
        DeleteFile(report);
        int rc = RunProcess("/bin/sh", {"-c", run});
        auto text = LoadText(report);
        int ms = 0, kb = 0, tms = 0, tkb = 0;
        if (rc != 0 || !text ||
            std::sscanf(text->c_str(), "first-frame-ms=%d rss-kb=%d title-ms=%d title-rss-kb=%d", &ms, &kb, &tms,
                        &tkb) != 4) {
            std::printf("run %d failed (exit code %d)\n", i + 1, rc);
            return 1;
        }
        firstFrame.push_back(ms);
        rss.push_back(kb);
        title.push_back(tms);
        titleRss.push_back(tkb);
        std::printf("run %d: first frame %d ms (%d KB), title %d ms (%d KB)\n", i + 1, ms, kb, tms, tkb);
    }
    auto median = [](std::vector<int> v) {
        std::sort(v.begin(), v.end());
        return v[v.size() / 2];
    };
    std::printf("median: first frame %d ms, resident %.1f MB; title %d ms, resident %.1f MB\n", median(firstFrame),
                median(rss) / 1024.0, median(title), median(titleRss) / 1024.0);
    DeleteDir(tmp, true);
    return 0;
}
