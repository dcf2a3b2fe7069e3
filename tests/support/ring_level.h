#pragma once
// A 25 x 25 four-colour level for the board's tests and benchmark: rings of the four colours
// around the centre, broken by diagonal gaps, so that every line holds several runs.
#include <algorithm>
#include <cstdlib>
#include <string>

namespace egtest {

inline std::string RingLevel25() {
    std::string t = "Data{\nColors = \"1 4 5 8 \"\nSize = 0\nNumberSize = 0\nDims = 25, 25\nMistakes = 0, 5\n"
                    "Position = 760, 380\n}\nRows{\n";
    for (int r = 0; r < 25; ++r) {
        t += "Row" + std::to_string(r) + " = \"";
        for (int c = 0; c < 25; ++c) {
            int ring = std::max(std::abs(r - 12), std::abs(c - 12));
            int v = (r + c) % 7 == 0 || (r - c + 25) % 9 == 0 ? 0 : "1458"[ring % 4] - '0';
            t += (c ? " " : "") + std::to_string(ring % 5 == 4 ? 0 : v);
        }
        t += "\"\n";
    }
    return t + "}\n";
}

}  // namespace egtest
