#pragma once
// The main road as a scripted player walks it in the built program, for the benchmarks that run
// it: a new player skips the tutorial, then each round plays the current level from the map, wins
// it (the developer's win key, so Cheats.txt must lie beside the program), goes on from the
// level-complete pop-up to the diary and back to the map.
#include <sys/types.h>
#include <unistd.h>

#include <fstream>
#include <string>

#include "platform/files/files.h"
#include "platform/os/system.h"

namespace benchroad {

// The resident memory of a process in kilobytes, 0 when it is gone.
inline long ResidentKb(pid_t pid) {
    std::ifstream f("/proc/" + std::to_string(pid) + "/status");
    std::string key;
    while (f >> key) {
        if (key == "VmRSS:") {
            long kb = 0;
            f >> kb;
            return kb;
        }
        f.ignore(1 << 12, '\n');
    }
    return 0;
}

// A folder to run the built program from (this process's folder holds it) in a window of w×h: a
// copy of the program, its resource folder as links but for "Graphics.ini", whose developer mode
// (Developer.txt beside the program) takes that size, and with `cheats` the developer's switch
// (Cheats.txt, which the road's win key needs).
inline bool PrepareWindowedRun(const std::string& dir, int w, int h, bool cheats) {
    const std::string here = eg::CurrentDir();
    const std::string data = here + "/DataFolder";
    if (eg::RunProcess("/bin/mkdir", {"-p", dir + "/DataFolder/App", dir + "/home"}) != 0 ||
        !eg::CopyFile(here + "/ember-glass", dir + "/ember-glass") ||
        eg::RunProcess("/bin/chmod", {"+x", dir + "/ember-glass"}) != 0)
        return false;
    for (const std::string& name : eg::ReadDir(data))
        if (name != "App" && symlink((data + "/" + name).c_str(), (dir + "/DataFolder/" + name).c_str()) != 0)
            return false;
    for (const std::string& name : eg::ReadDir(data + "/App"))
        if (name != "Graphics.ini" &&
            symlink((data + "/App/" + name).c_str(), (dir + "/DataFolder/App/" + name).c_str()) != 0)
            return false;
    std::string ini = eg::LoadText(data + "/App/Graphics.ini").value_or("");
    const size_t dev = ini.find("Developer {");
    if (dev == std::string::npos)
        return false;
    ini.replace(dev, ini.find('}', dev) - dev, "Developer {\n\tWidth = " + std::to_string(w) + "\n\tHeight = " +
                                                    std::to_string(h) + "\n\tVRO = ASPECT_LETTERBOX_BORDER\n\tOrigin = 0, 0\n");
    return eg::SaveText(ini, dir + "/DataFolder/App/Graphics.ini") && eg::SaveText("", dir + "/Developer.txt") &&
           (!cheats || eg::SaveText("", dir + "/Cheats.txt"));
}

// The window the start-up and the soak are measured in, as the goals are set.
constexpr int kWindowW = 1600, kWindowH = 900;

// The frames of the road, as the screens take them.
constexpr int kFirstRound = 2100;  // the map is up and settled after the first visit's glide
constexpr int kRoundFrames = 1620;

inline std::string Click(int frame, int x, int y) {
    return std::to_string(frame) + " move " + std::to_string(x) + " " + std::to_string(y) + "\n" +
           std::to_string(frame + 10) + " press 1\n" + std::to_string(frame + 14) + " release 1\n";
}

inline std::string Key(int frame, int code) {
    return std::to_string(frame) + " keydown " + std::to_string(code) + "\n" + std::to_string(frame + 4) + " keyup " +
           std::to_string(code) + "\n";
}

inline std::string Shot(int frame, const std::string& name) { return std::to_string(frame) + " shot " + name + "\n"; }

// With `shots`, the first two rounds leave a screenshot of each screen on the way.
inline std::string RoadScript(int rounds, bool shots) {
    // Play in the more-games launcher; a new player named ACE, Play, the easy rules, the tutorial
    // skipped.
    std::string s = "1 move 512 548\n2 press 1\n3 release 1\n900 char 97\n901 char 99\n902 char 101\n903 char 13\n";
    s += Click(1000, 960, 867) + Click(1100, 710, 580) + Click(1300, 1700, 1020) + Click(1400, 780, 664);
    for (int r = 0; r < rounds; ++r) {
        const int b = kFirstRound + r * kRoundFrames;
        s += Click(b, 1730, 56);         // the map's Play
        s += Key(b + 620, 87);           // W: the level is won
        s += Click(b + 910, 1140, 822);  // the level-complete pop-up's Play: on to the diary
        s += Click(b + 1410, 512, 940);  // the diary's map button
        if (shots && r < 2) {
            const std::string n = "round" + std::to_string(r + 1);
            s += Shot(b + 400, n + "-level") + Shot(b + 880, n + "-summary") + Shot(b + 1380, n + "-diary") +
                 Shot(b + kRoundFrames - 10, n + "-map");
        }
    }
    return s;
}

}  // namespace benchroad
