// Proving the level pictures: reads the stage files, then builds the clues of every picture and
// solves them by line logic, round after round, printing the time of one round (all 100 pictures)
// and of the slowest picture.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "tools/levels/level_rules.h"
#include "tools/levels/linesolver.h"
#include "tools/levels/pictures.h"

using namespace eg::levels;
using Clock = std::chrono::steady_clock;

int main(int argc, char** argv) {
    const int rounds = argc > 1 ? std::atoi(argv[1]) : 20;
    std::vector<Stage> stages;
    std::string error;
    auto t0 = Clock::now();
    if (!ReadStages(EG_LEVEL_PICTURES, StageCount, stages, error)) {
        std::fprintf(stderr, "%s\n", error.c_str());
        return 1;
    }
    const double readMs = std::chrono::duration<double, std::milli>(Clock::now() - t0).count();
    double best = 1e30, slowest = 0;
    std::string slowestName;
    for (int round = 0; round < rounds; ++round) {
        auto start = Clock::now();
        for (const Stage& s : stages) {
            for (const Picture& p : s.pictures) {
                auto one = Clock::now();
                LineSolve proof = SolveByLines(CluesOf(p.grid));
                if (proof.outcome != LineSolve::Outcome::Solved) {
                    std::fprintf(stderr, "%s is not solved by line logic\n", p.name.c_str());
                    return 1;
                }
                double ms = std::chrono::duration<double, std::milli>(Clock::now() - one).count();
                if (ms > slowest) {
                    slowest = ms;
                    slowestName = p.name;
                }
            }
        }
        best = std::min(best, std::chrono::duration<double, std::milli>(Clock::now() - start).count());
    }
    std::printf("read 20 stage files: %.2f ms\n", readMs);
    std::printf("prove 100 pictures: %.2f ms (best of %d rounds)\n", best, rounds);
    std::printf("slowest picture: %s, %.3f ms\n", slowestName.c_str(), slowest);
    return 0;
}
