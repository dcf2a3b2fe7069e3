/*
 * Builds a grid of letters with hidden words, follows mouse strokes over it and crosses out the
 * words they spell. OnSetup loads the word pool into shared state; OnPrepare clears the board,
 * places random words and fills the other cells. OnUpdate turns presses and releases into a start
 * and an end cell, and CheckLine looks up the letters between them among the board's words. A
 * match marks the word, which the list strikes out, and adds a red line to the grid. The shared
 * text styles must be set before letters and words are measured.
 */
#include "game/minigames/wordsearch_board.h"
#include "game/minigames/minigames_state.h"

#include <algorithm>
#include <cmath>

#include "engine/base/clock.h"
#include "engine/base/folders.h"
#include "engine/services/mouse.h"
#include "platform/files/files.h"
#include "platform/gfx/gfx.h"
#include "core/reflect.h"
#include "platform/os/system.h"
#include "core/text.h"
#include "engine/base/base_state.h"
#include "engine/services/services_state.h"

namespace eg {

namespace {

constexpr int T = TWordSearchGame::TileSize;

int Sign(int v) { return (v > 0) - (v < 0); }

void DrawRedLine(float x1, float y1, float x2, float y2) {
    SetColor(255, 0, 0);
    SetLineWidth(4.0f);
    SetAlpha(1.0f);
    DrawLine(x1, y1, x2, y2);
}

}  // namespace

// ---- TWSChar ----

const ClassInfo* TWSChar::GetClass() const { return FindClass("TWSChar"); }

// The size is measured here once and reused by LetterX and LetterY, so a change of letter has to
// go through this method to stay centred. NormalClass must already be set.
int TWSChar::SetChar(int code) {
    SetTextClass(miniGamesState.TWSChar.NormalClass);
    Char = code;
    w = TextClassWidth(Letter());
    h = TextClassHeight(Letter());
    return 0;
}

std::string TWSChar::Letter() const { return CodepointToUtf8(char32_t(Char)); }

// Centres the letter in its tile and shifts it by Ax. With the board at x = 0, column 3 and a
// letter 20 wide, this gives 126 + 21 - 10 + 2 = 139.
int TWSChar::LetterX(int x) const { return x + c * T + T / 2 - w / 2 + Ax; }
int TWSChar::LetterY(int y) const { return y + r * T + T / 2 - h / 2 + Ay; }

// The hit area is the same 40-pixel square that Draw shades, inset by 1 in the 42-pixel tile.
// Between neighbouring cells there is a narrow gap where no cell is hovered.
int TWSChar::isHover(int x, int y) { return Mouse::InRect(x + c * T + 1, y + r * T + 1, 40, 40); }

int TWSChar::Draw(int x, int y, const Ref<TWSChar>& hovered) {
    if (Char == 0) return 0;
    SetColor(0, 0, 0);
    SetAlpha(0.1f);
    DrawRect(float(x + c * T + 1), float(y + r * T + 1), 40, 40);
    SetColor(255, 255, 255);
    SetAlpha(1.0f);
    SetTextClass(miniGamesState.TWSChar.NormalClass);
    DrawTextClass(Letter(), float(LetterX(x)), float(LetterY(y)));
    if (hovered.get() == this) {
        SetTextClass(miniGamesState.TWSChar.HoverClass);
        DrawTextClass(Letter(), float(LetterX(x)), float(LetterY(y)));
    }
    SetAlpha(1.0f);
    return 0;
}

int TWSChar::DrawHover(int x, int y) {
    SetTextClass(miniGamesState.TWSChar.ClickedClass);
    DrawTextClass(Letter(), float(LetterX(x)), float(LetterY(y)));
    return 0;
}

// ---- TWSWord ----

const ClassInfo* TWSWord::GetClass() const { return FindClass("TWSWord"); }

// Arr holds one code point per letter, not bytes, so its length is the number of cells the word
// needs, even for non-ASCII text. Width and Height are measured in the list style and later size
// the strike-out bar.
int TWSWord::Init() {
    Arr.clear();
    for (char32_t ch : Utf8ToCodepoints(Text)) Arr.push_back(int(ch));
    SetTextClass(miniGamesState.TWSWord.ListClass);
    Width = TextClassWidth(Text);
    Height = TextClassHeight(Text);
    return 0;
}

int TWSWord::Reset() {
    dFoundPer = 0;
    FoundPer = 0;
    return 0;
}

// Sets only the target; Draw moves FoundPer towards it. isCrossed tests the target, so the word
// counts as found at once, before its bar has finished growing.
int TWSWord::Cross() {
    dFoundPer = 1.0f;
    return 0;
}

int TWSWord::Draw(int x, int y) {
    // The animation advances only when the word is drawn. The min stops it exactly at the target,
    // so a long frame cannot overshoot 1 and make the bar wider than the word.
    if (FoundPer < dFoundPer) FoundPer = std::min(dFoundPer, FoundPer + 0.01f * baseState.delta);
    DrawTextClass(Text, float(x), float(y));
    if (FoundPer == 0) return 0;
    if (FoundPer < 1) {
        // Two soft red flashes while the bar grows.
        SetColor(255, 0, 0);
        // FoundPer from 0 to 1 sweeps 720 degrees, two full sine waves. At 0.125 the angle is 90
        // degrees and the alpha peaks at 1; at 0.25 it is back to 0, and the second peak comes at
        // 0.625.
        SetAlpha(float(std::sin(720.0 * FoundPer * M_PI / 180.0)));
        SetBlend(LIGHTBLEND);
        Ref<TTextClass> style = miniGamesState.TWSWord.ListClass;
        SetTextClass(nullptr);
        DrawTextClass(Text, float(x), float(y));
        SetTextClass(style);
        SetBlend(ALPHABLEND);
        SetAlpha(1.0f);
    }
    // The colour current at this point is put back after the bar, so the bar's red does not carry
    // over to the words drawn next.
    int sr, sg, sb;
    GetColor(sr, sg, sb);
    SetColor(255, 0, 0);
    SetAlpha(1.0f);
    DrawRect(float(x), float(y + Height / 2 - 3), float(Width) * FoundPer, 6.0f);
    SetColor(sr, sg, sb);
    return 0;
}

// ---- TWSLine ----

const ClassInfo* TWSLine::GetClass() const { return FindClass("TWSLine"); }

Ref<TWSLine> TWSLine::CreateNew(const Ref<TWSChar>& start, const Ref<TWSChar>& end) {
    auto l = New<TWSLine>();
    l->StartChar = start;
    l->EndChar = end;
    return l;
}

int TWSLine::Free() {
    StartChar.reset();
    EndChar.reset();
    return 0;
}

int TWSLine::Draw(int x, int y) {
    if (!StartChar || !EndChar) return 0;
    DrawRedLine(float(x + StartChar->c * T + T / 2), float(y + StartChar->r * T + T / 2),
                float(x + EndChar->c * T + T / 2), float(y + EndChar->r * T + T / 2));
    SetColor(255, 255, 255);
    SetLineWidth(2.0f);
    return 0;
}

// ---- the word file ----

std::string WordSearchWordsPath() { return baseState.BDir + "Local/" + baseState.LangDir + "/txt/Mini_WordSearch_Words.txt"; }

// A last line without a line feed is still read: the end of the text stands in for it, and from
// then passes text.size() and ends the loop. Empty text takes one pass, whose blank word is
// dropped.
std::vector<std::string> ReadWordSearchWords(const std::string& text) {
    std::vector<std::string> words;
    size_t from = 0;
    while (from <= text.size()) {
        size_t lf = text.find('\n', from);
        if (lf == std::string::npos) lf = text.size();
        std::string word = ToUpper(Trim(text.substr(from, lf - from)));
        const int len = TextLength(word);
        if (len >= 1 && len <= TWordSearchGame::Rows) words.push_back(word);
        from = lf + 1;
    }
    return words;
}

// ---- TWordSearchGame ----

const ClassInfo* TWordSearchGame::GetClass() const { return FindClass("TWordSearchGame"); }

int TWordSearchGame::OnSetup() {
    // Must come before the loop, since each word's Init measures itself in this style.
    miniGamesState.TWSWord.ListClass = GetTextClass("WordSearch_List");
    miniGamesState.TWordSearchGame.AllWordsList.clear();
    const auto text = LoadText(WordSearchWordsPath());
    for (const std::string& w : ReadWordSearchWords(text ? *text : "")) {
        auto word = New<TWSWord>();
        word->Text = w;
        word->Init();
        miniGamesState.TWordSearchGame.AllWordsList.push_back(word);
    }
    return 0;
}

int TWordSearchGame::OnPrepare() {
    FreeGame();
    Holded = 0;
    NewWordSearchGame();
    return 0;
}

// Lines hold references to cells, so they are freed with the grid. The word objects survive in
// AllWordsList, and only this board's selection of them is dropped.
int TWordSearchGame::FreeGame() {
    for (auto& row : Tile)
        for (auto& cell : row)
            if (cell) {
                cell->Free();
                cell.reset();
            }
    CurrWordsList.clear();
    for (auto& l : Lines) l->Free();
    Lines.clear();
    Hover.reset();
    StartTile.reset();
    return 0;
}

int TWordSearchGame::NewWordSearchGame() {
    for (int r = 0; r < Rows; ++r)
        for (int c = 0; c < Cols; ++c) {
            if (Tile[r][c]) Tile[r][c]->Free();
            auto cell = New<TWSChar>();
            cell->r = r;
            cell->c = c;
            Tile[r][c] = cell;
        }
    // Words go in while the cells are still empty; RandomizeTheRest then fills only cells whose
    // Char is 0. In the other order the random letters would block nearly every placement.
    RandomizeWords();
    for (auto& l : Lines) l->Free();
    Lines.clear();
    RandomizeTheRest();
    return 0;
}

int TWordSearchGame::RandomizeWords() {
    CurrWordsList.clear();
    miniGamesState.TWordSearchGame.TempWordsList.clear();
    // The same word objects serve every board, so Reset removes the strike-out left from the
    // previous one. TempWordsList is a working copy from which AddRandomWord takes the words it
    // places.
    for (auto& w : miniGamesState.TWordSearchGame.AllWordsList) {
        miniGamesState.TWordSearchGame.TempWordsList.push_back(w);
        w->Reset();
    }
    for (int i = 0; i < WordsPerBoard; ++i) AddRandomWord();
    return 0;
}

// Tries up to 100 random picks with 10 random positions each, then gives up, so a crowded board
// ends with fewer words instead of looping forever. A placed word leaves the pool and cannot be
// picked again for this board.
int TWordSearchGame::AddRandomWord() {
    for (int pick = 0; pick < 100; ++pick) {
        // A short file runs out of words before the board is full.
        if (miniGamesState.TWordSearchGame.TempWordsList.empty()) return 0;
        const int k = Rand(0, int(miniGamesState.TWordSearchGame.TempWordsList.size()) - 1);
        Ref<TWSWord> word = miniGamesState.TWordSearchGame.TempWordsList[k];
        const int L = word->GetSize();
        if (L < 1 || L > Rows) continue;
        for (int attempt = 0; attempt < 10; ++attempt) {
            const int dir = Rand(0, 2);
            int row = 0, col = 0;
            if (dir == 0) {
                row = Rand(0, Rows - 1);
                // The upper limit keeps the last letter on the grid: a word of 5 letters starts at
                // column 19 at most and ends at column 23. The other directions limit the row, or
                // both row and column, in the same way.
                col = Rand(0, Cols - L);
            } else if (dir == 1) {
                row = Rand(0, Rows - L);
                col = Rand(0, Cols - 1);
            } else {
                row = Rand(0, Rows - L);
                col = Rand(0, Cols - L);
            }
            if (PutWord(word, row, col, dir)) {
                miniGamesState.TWordSearchGame.TempWordsList.erase(miniGamesState.TWordSearchGame.TempWordsList.begin() + k);
                CurrWordsList.push_back(word);
                return 0;
            }
        }
    }
    return 0;
}

// Checks every cell before writing any, so a refused word leaves the grid untouched. dir 0 runs
// across, 1 down and 2 diagonally down-right. A cell is accepted if it is empty or already holds
// the needed letter, which is how words cross.
int TWordSearchGame::PutWord(const Ref<TWSWord>& word, int row, int col, int dir) {
    if (!word || dir < 0 || dir > 2) return 0;
    const int dr = dir == 0 ? 0 : 1, dc = dir == 1 ? 0 : 1;
    const int L = word->GetSize();
    for (int i = 0; i < L; ++i) {
        const int r = row + i * dr, c = col + i * dc;
        if (r < 0 || r >= Rows || c < 0 || c >= Cols || !Tile[r][c]) return 0;
        const int ch = Tile[r][c]->Char;
        if (ch != 0 && ch != word->Arr[i]) return 0;
    }
    for (int i = 0; i < L; ++i) Tile[row + i * dr][col + i * dc]->SetChar(word->Arr[i]);
    return 1;
}

// Codes 65 to 90 are the capital letters A to Z.
int TWordSearchGame::RandomizeTheRest() {
    for (auto& row : Tile)
        for (auto& cell : row)
            if (cell && cell->Char == 0) cell->SetChar(Rand(65, 90));
    return 0;
}

Ref<TWSChar> TWordSearchGame::CellUnderMouse(int x, int y) {
    for (auto& row : Tile)
        for (auto& cell : row)
            if (cell && cell->isHover(x, y)) return cell;
    return nullptr;
}

int TWordSearchGame::OnUpdate() {
    const int bx = int(x), by = int(y);
    // The frame's presses and releases where they happened first, so that a stroke begun and
    // ended between two frames still counts.
    for (const MouseTransition& t : Mouse::LeftTransitions()) {
        MousePointAt at(t.x, t.y);
        if (t.down && !Holded) {
            Hover = CellUnderMouse(bx, by);
            StartTile = Hover;
            Holded = Hover ? 1 : 0;
        } else if (!t.down && Holded) {
            Hover = CellUnderMouse(bx, by);
            CheckLine(StartTile, Hover);
            Holded = 0;
            Hover.reset();
        }
    }
    // Handles the button's state after the transitions. A stroke can also begin here when the
    // button was pressed off the cells and the pointer then moves onto one while it is held.
    if (!Holded) {
        Hover = CellUnderMouse(bx, by);
        if (Hover && servicesState.Mouse.LeftHolded) {
            StartTile = Hover;
            Holded = 1;
        }
    } else if (servicesState.Mouse.LeftHolded) {
        Hover = CellUnderMouse(bx, by);
    } else {
        // The button is up but no release ended the stroke above, so it is closed with the cell
        // hovered last. If that is none, CheckLine ignores the stroke.
        CheckLine(StartTile, Hover);
        Holded = 0;
        Hover.reset();
    }
    return 0;
}

// Accepts cells in one row, one column or on a diagonal, such as (2,3) and (5,6), which differ by
// 3 both ways. A cell paired with itself also passes.
int TWordSearchGame::isLineLegitimate(const Ref<TWSChar>& a, const Ref<TWSChar>& b) {
    if (!a || !b) return 0;
    return (a->r == b->r || a->c == b->c || std::abs(a->r - b->r) == std::abs(a->c - b->c)) ? 1 : 0;
}

int TWordSearchGame::CheckLine(Ref<TWSChar> start, Ref<TWSChar> end) {
    if (!start || !end || !isLineLegitimate(start, end)) return 0;
    int dr = end->r - start->r, dc = end->c - start->c;
    // A stroke dragged backwards is turned round so that its letters are read in the direction
    // words are placed. From (4,7) to (4,3), dc is -4; after the swap it is 4 and columns 3 to 7
    // are read. The parameters are copies, so StartTile and Hover keep their values.
    if (dr < 0 || dc < 0) {
        std::swap(start, end);
        dr = -dr;
        dc = -dc;
    }
    const int sr = Sign(dr), sc = Sign(dc);
    const int n = dr != 0 ? dr : dc;
    std::vector<int> arr;
    for (int i = 0; i <= n; ++i) {
        const int r = start->r + i * sr, c = start->c + i * sc;
        if (r < 0 || r >= Rows || c < 0 || c >= Cols || !Tile[r][c]) return 0;
        arr.push_back(Tile[r][c]->Char);
    }
    // The lookup compares letters, not positions, so a run that spells a listed word by chance
    // counts too.
    if (Ref<TWSWord> word = GetWordByArr(arr)) {
        word->Cross();
        Lines.push_back(TWSLine::CreateNew(start, end));
    }
    return 0;
}

// The letters must match over the whole length; a stroke one cell too long finds nothing. Words
// already crossed are skipped, so dragging over a found word again adds no second line unless the
// list holds the same word twice.
Ref<TWSWord> TWordSearchGame::GetWordByArr(const std::vector<int>& arr) {
    for (auto& w : CurrWordsList)
        if (!w->isCrossed() && w->Arr == arr) return w;
    return nullptr;
}

// A board with no word on it is not won: there was nothing to find.
int TWordSearchGame::isAllFound() {
    if (CurrWordsList.empty()) return 0;
    for (auto& w : CurrWordsList)
        if (!w->isCrossed()) return 0;
    return 1;
}

int TWordSearchGame::OnDraw() {
    const int bx = int(x), by = int(y);
    for (auto& row : Tile)
        for (auto& cell : row)
            if (cell) cell->Draw(bx, by, Hover);
    // Drawn after all the cells so that no tile covers part of a line.
    for (auto& l : Lines) l->Draw(bx, by);
    if (Holded && StartTile && Hover) {
        StartTile->DrawStart(bx, by);
        Hover->DrawHover(bx, by);
        if (isLineLegitimate(StartTile, Hover)) {
            DrawRedLine(float(bx + StartTile->c * T + T / 2), float(by + StartTile->r * T + T / 2),
                        float(bx + Hover->c * T + T / 2), float(by + Hover->r * T + T / 2));
        }
        SetColor(255, 255, 255);
        SetLineWidth(1.0f);
    }
    SetColor(255, 255, 255);
    SetAlpha(1.0f);
    return 0;
}

// ---- TWordSearchList ----

const ClassInfo* TWordSearchList::GetClass() const { return FindClass("TWordSearchList"); }

int TWordSearchList::OnDraw() {
    // The board is looked up on the first draw that can find it and then kept; until then nothing
    // is drawn.
    if (!Game && miniGamesState.TWordSearchList.FindGame) Game = miniGamesState.TWordSearchList.FindGame();
    if (!Game) return 0;
    SetTextClass(miniGamesState.TWSWord.ListClass);
    const float width = Dim ? Dim->w : 0;
    // Three columns (left, centred, right-aligned) of rows tall enough for a style that stays
    // legible at half the design size: two columns of 20-pixel rows would not hold it.
    int k = 0;
    for (auto& w : Game->CurrWordsList) {
        // Words fill the rows from left to right. Word 7 falls in row 2, 54 pixels down, in the
        // centred column; 38 words take 13 rows.
        const float top = y + float(kListRowPitch * (k / kListColumns));
        switch (k % kListColumns) {
        case 0: w->Draw(int(x), int(top)); break;
        case 1: w->Draw(int(x + (width - float(w->Width)) / 2), int(top)); break;
        default: w->Draw(int(x + width - float(w->Width)), int(top)); break;
        }
        ++k;
    }
    return 0;
}

// The names must match those passed to FindClass in the GetClass methods. TWSWord's Arr is not
// registered; Init derives it from Text.
void RegisterWordSearchBoardClasses() {
    {
        ClassInfo& c = RegisterClassOf<TWSLine>("TWSLine", "");
        EG_FIELD(c, TWSLine, StartChar);
        EG_FIELD(c, TWSLine, EndChar);
    }
    {
        ClassInfo& c = RegisterClassOf<TWSChar>("TWSChar", "");
        EG_FIELD(c, TWSChar, Char);
        EG_FIELD(c, TWSChar, r);
        EG_FIELD(c, TWSChar, c);
        EG_FIELD(c, TWSChar, w);
        EG_FIELD(c, TWSChar, h);
    }
    {
        ClassInfo& c = RegisterClassOf<TWSWord>("TWSWord", "");
        EG_FIELD(c, TWSWord, Text);
        EG_FIELD(c, TWSWord, FoundPer);
        EG_FIELD(c, TWSWord, dFoundPer);
        EG_FIELD(c, TWSWord, Width);
        EG_FIELD(c, TWSWord, Height);
    }
    {
        ClassInfo& c = RegisterClassOf<TWordSearchList>("TWordSearchList", "TGameObject");
        EG_FIELD(c, TWordSearchList, Game);
    }
    {
        ClassInfo& c = RegisterClassOf<TWordSearchGame>("TWordSearchGame", "TGameObject");
        EG_FIELD(c, TWordSearchGame, Holded);
        EG_FIELD(c, TWordSearchGame, Hover);
        EG_FIELD(c, TWordSearchGame, StartTile);
    }
}

}  // namespace eg
