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
    auto picture = eg::LoadPixmap(argv[1]);
    if (!picture) return 1;
    const auto alike = eg::minigame_art::FindAlikePieces(*picture, eg::minigame_art::SwapPieces(picture->width, picture->height));
    for (const auto& pair : alike)
        std::fprintf(stderr, "%s: pieces too alike, %s (at least %.1f wanted)\n", argv[1],
                     eg::minigame_art::Describe(pair).c_str(), eg::minigame_art::MinPieceDifference);
    if (!alike.empty()) return 1;
    std::ofstream stamp(argv[2]);
    stamp << "pieces apart\n";
    return stamp ? 0 : 1;
}
