// A designer's aid for the level pictures: for every picture of a stage file that row and column
// logic cannot finish, shows the open cells and the single-cell changes that would let line logic
// finish it, the least visible first (a change that agrees with more of its neighbours). When no
// single change does, it follows the changes that leave the fewest cells open. Given a number of
// passes, it lists for a picture that line logic finishes the single changes that keep it finished
// and bring its line passes nearest that number, to tune a level's difficulty.
//
//   eg_level_doctor <stage file> [picture name [passes]]
#include <algorithm>
#include <cstdlib>
#include <cstdio>
#include <string>
#include <vector>

#include "tools/levels/linesolver.h"
#include "tools/levels/pictures.h"

using namespace eg::levels;

namespace {

int OpenCount(const LineSolve& s) {
    int n = 0;
    for (CellMask m : s.masks) n += (m & (m - 1)) != 0;
    return n;
}

bool Finishes(const Grid& g, LineSolve& s) {
    s = SolveByLines(CluesOf(g));
    return s.outcome == LineSolve::Outcome::Solved;
}

struct Change {
    int r, c, to;
    int agree;   // neighbours (of 8) that hold the new value
    int open;    // cells line logic leaves open after the change
    int passes;
};

char Key(const Picture& p, int v) { return v ? p.keys[v - 1] : '.'; }

void Show(const Picture& p, const Grid& g, const LineSolve& s) {
    for (int r = 0; r < g.rows; ++r) {
        std::printf("    ");
        for (int c = 0; c < g.cols; ++c) std::printf("%c", s.Known(r, c, g.cols) ? Key(p, g.At(r, c)) : '?');
        std::printf("   ");
        for (int c = 0; c < g.cols; ++c) std::printf("%c", Key(p, g.At(r, c)));
        std::printf("\n");
    }
}

std::vector<Change> Changes(const Grid& g) {
    std::vector<Change> out;
    for (int r = 0; r < g.rows; ++r) {
        for (int c = 0; c < g.cols; ++c) {
            for (int to = 0; to <= g.layers; ++to) {
                if (to == g.At(r, c)) continue;
                Grid t = g;
                t.At(r, c) = to;
                int agree = 0;
                for (int dr = -1; dr <= 1; ++dr)
                    for (int dc = -1; dc <= 1; ++dc) {
                        int rr = r + dr, cc = c + dc;
                        if ((dr || dc) && rr >= 0 && cc >= 0 && rr < g.rows && cc < g.cols && g.At(rr, cc) == to)
                            ++agree;
                    }
                // A change must not remove a colour from the picture.
                bool keepsColours = true;
                for (int l = 1; l <= g.layers && keepsColours; ++l)
                    keepsColours = std::find(t.cells.begin(), t.cells.end(), l) != t.cells.end();
                if (!keepsColours) continue;
                LineSolve s;
                Finishes(t, s);
                out.push_back({r, c, to, agree, OpenCount(s), s.passes});
            }
        }
    }
    return out;
}

void Tune(const Picture& p, int target) {
    std::vector<Change> keep;
    for (const Change& ch : Changes(p.grid))
        if (ch.open == 0 && ch.passes != SolveByLines(CluesOf(p.grid)).passes) keep.push_back(ch);
    std::sort(keep.begin(), keep.end(), [&](const Change& a, const Change& b) {
        int da = std::abs(a.passes - target), db = std::abs(b.passes - target);
        return da != db ? da < db : a.agree > b.agree;
    });
    std::printf("  single changes towards %d passes:\n", target);
    for (size_t i = 0; i < keep.size() && i < 16; ++i)
        std::printf("    (%d,%d) %c -> %c  agrees with %d neighbours, %d passes\n", keep[i].r, keep[i].c,
                    Key(p, p.grid.At(keep[i].r, keep[i].c)), Key(p, keep[i].to), keep[i].agree, keep[i].passes);
}

void Treat(const Picture& p, int target) {
    LineSolve s;
    if (Finishes(p.grid, s)) {
        std::printf("%-24s ok, %d passes, %d steps\n", p.name.c_str(), s.passes, s.steps);
        if (target > 0) Tune(p, target);
        return;
    }
    std::printf("%-24s %d cells open (line %d):\n", p.name.c_str(), OpenCount(s), p.line);
    Show(p, p.grid, s);
    std::vector<Change> all = Changes(p.grid);
    std::vector<Change> fixes;
    for (const Change& ch : all)
        if (ch.open == 0) fixes.push_back(ch);
    std::sort(fixes.begin(), fixes.end(), [](const Change& a, const Change& b) { return a.agree > b.agree; });
    if (!fixes.empty()) {
        std::printf("  single changes that finish it (row, column from 0):\n");
        for (size_t i = 0; i < fixes.size() && i < 12; ++i)
            std::printf("    (%d,%d) %c -> %c  agrees with %d neighbours, %d passes\n", fixes[i].r, fixes[i].c,
                        Key(p, p.grid.At(fixes[i].r, fixes[i].c)), Key(p, fixes[i].to), fixes[i].agree,
                        fixes[i].passes);
        return;
    }
    std::printf("  no single change finishes it; greedy path:\n");
    Grid g = p.grid;
    for (int step = 0; step < 6; ++step) {
        all = Changes(g);
        auto best = std::min_element(all.begin(), all.end(), [](const Change& a, const Change& b) {
            return a.open != b.open ? a.open < b.open : a.agree > b.agree;
        });
        if (best == all.end()) break;
        std::printf("    (%d,%d) %c -> %c  leaves %d open\n", best->r, best->c, Key(p, g.At(best->r, best->c)),
                    Key(p, best->to), best->open);
        g.At(best->r, best->c) = best->to;
        if (best->open == 0) break;
    }
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: %s <stage file> [picture name]\n", argv[0]);
        return 2;
    }
    Stage stage;
    std::string error;
    if (!ReadStage(argv[1], stage, error)) {
        std::fprintf(stderr, "%s\n", error.c_str());
        return 1;
    }
    const int target = argc > 3 ? std::atoi(argv[3]) : 0;
    for (const Picture& p : stage.pictures)
        if (argc < 3 || p.name == argv[2]) Treat(p, target);
    return 0;
}
