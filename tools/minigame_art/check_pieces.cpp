// check_pieces PICTURE STAMP: fails (exit status 1) when two pieces the picture-swap board cuts
// PICTURE into are so alike that the eye cannot tell their cells apart, naming every such pair;
// else writes STAMP for the build.
#include <cstdio>
#include <fstream>

#include "tools/minigame_art/piece_likeness.h"

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: check_pieces PICTURE STAMP\n");
        return 2;
    }
    const std::string report = eg::minigame_art::CheckPicture(argv[1]);
    if (!report.empty()) {
        std::fputs(report.c_str(), stderr);
        return 1;
    }
    std::ofstream stamp(argv[2]);
    stamp << "pieces apart\n";
    return stamp ? 0 : 1;
}
