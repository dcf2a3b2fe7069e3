#pragma once
// Battleships boards drawn as text for the tests: '.' water, 'o' shot water, a capital letter (not O) a
// ship's cell, the same letter in lower case a shot cell of that ship. Ships are straight runs.
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "game/minigames/bs_play_field.h"
#include "game/minigames/bs_ship.h"

namespace bstest {

using Cell = std::pair<int, int>;

struct Board {
    eg::Ref<eg::TBSPlayField> grid;
    std::map<char, eg::Ref<eg::TBSShip>> ships;  // by capital letter
    eg::Ref<eg::TBSShipList> fleet = eg::New<eg::TBSShipList>();
};

inline Board MakeBoard(const std::vector<std::string>& rows, int player = 1, int x = 1000, int y = 330) {
    Board b;
    b.grid = eg::New<eg::TBSPlayField>();
    b.grid->SetPosition(x, y);
    std::map<char, std::vector<Cell>> cells;
    for (int r = 0; r < int(rows.size()); ++r)
        for (int c = 0; c < int(rows[r].size()); ++c) {
            const char ch = rows[r][c];
            if (ch >= 'A' && ch <= 'Z') cells[ch].push_back({r, c});
            if (ch >= 'a' && ch <= 'z' && ch != 'o') cells[char(ch - 32)].push_back({r, c});
        }
    for (auto& [letter, list] : cells) {
        auto ship = eg::CreateBattleShip(player, int(list.size()), 0, 0);
        const int vertical = list.size() > 1 && list[0].first != list[1].first ? 1 : 0;
        ship->PutToField(list[0].first, list[0].second, vertical, b.grid);
        b.ships[letter] = ship;
        b.fleet->AddLast(ship);
    }
    for (int r = 0; r < int(rows.size()); ++r)
        for (int c = 0; c < int(rows[r].size()); ++c) {
            const char ch = rows[r][c];
            if (ch == 'o') b.grid->At(r, c)->isHit = 1;
            if (ch >= 'a' && ch <= 'z' && ch != 'o') b.grid->At(r, c)->Hit();
        }
    return b;
}

// The cells holding a ship, row by row.
inline std::set<Cell> ShipCells(const eg::TBSPlayField& grid) {
    std::set<Cell> out;
    for (auto& row : grid.Fields)
        for (auto& cell : row)
            if (cell->Ship) out.insert({cell->r, cell->c});
    return out;
}

}  // namespace bstest
