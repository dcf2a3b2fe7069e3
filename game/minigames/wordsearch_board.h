#pragma once
// The word-search board: an 18 × 24 grid of letters hiding up to 38 words of the word file (across,
// down or diagonally down-right, crossing where their letters agree), straight selections dragged
// over it, the found lines, and the list object that shows the words with their strike-out.
#include <functional>
#include <string>
#include <vector>

#include "engine/assets/textclass.h"
#include "engine/scene/gameobject.h"

namespace eg {

class TWordSearchGame;

// One letter cell of the grid.
class TWSChar : public Object {
public:
    int Char = 0;  // code point; 0 = empty, drawn as nothing
    int r = 0, c = 0;
    int w = 0, h = 0;  // the letter's size in the normal style

    static constexpr int Ax = 2, Ay = 2;

    const ClassInfo* GetClass() const override;
    virtual int Free() { return 0; }
    virtual int Draw(int x, int y, const Ref<TWSChar>& hovered);
    virtual int DrawHover(int x, int y);
    virtual int DrawStart(int x, int y) { return DrawHover(x, y); }
    virtual int isHover(int x, int y);
    virtual int SetChar(int code);

    int LetterX(int x) const;
    int LetterY(int y) const;
    std::string Letter() const;
};

// One word to find, with its strike-out animation.
class TWSWord : public Object {
public:
    std::string Text;
    std::vector<int> Arr;
    float FoundPer = 0, dFoundPer = 0;
    int Width = 0, Height = 0;

    const ClassInfo* GetClass() const override;
    virtual int Init();
    virtual int Draw(int x, int y);
    virtual int GetSize() { return int(Arr.size()); }
    virtual int Reset();
    virtual int Cross();
    virtual int isCrossed() { return dFoundPer == 1.0f ? 1 : 0; }
};

// The red line left over a found word.
class TWSLine : public Object {
public:
    Ref<TWSChar> StartChar, EndChar;

    const ClassInfo* GetClass() const override;
    static Ref<TWSLine> CreateNew(const Ref<TWSChar>& start, const Ref<TWSChar>& end);
    virtual int Free();
    virtual int Draw(int x, int y);
};

class TWordSearchGame : public TGameObject {
public:
    static constexpr int Rows = 18, Cols = 24, TileSize = 42;
    static constexpr int WordsPerBoard = 38;

    Ref<TWSChar> Tile[Rows][Cols];
    std::vector<Ref<TWSWord>> CurrWordsList;
    std::vector<Ref<TWSLine>> Lines;
    int Holded = 0;
    Ref<TWSChar> Hover, StartTile;

    const ClassInfo* GetClass() const override;
    int OnSetup() override;
    int OnPrepare() override;
    int OnUpdate() override;
    int OnDraw() override;

    virtual int FreeGame();
    virtual int isAllFound();
    virtual int isLineLegitimate(const Ref<TWSChar>& a, const Ref<TWSChar>& b);
    virtual int CheckLine(Ref<TWSChar> start, Ref<TWSChar> end);
    virtual Ref<TWSWord> GetWordByArr(const std::vector<int>& arr);
    virtual int NewWordSearchGame();
    virtual int RandomizeTheRest();
    virtual int RandomizeWords();
    virtual int AddRandomWord();
    virtual int PutWord(const Ref<TWSWord>& word, int row, int col, int dir);

    // The cell under the pointer for the board at (x, y), or none.
    Ref<TWSChar> CellUnderMouse(int x, int y);
};

// The word list of the screen: the board's words in two columns, 20 pixels a row.
class TWordSearchList : public TGameObject {
public:
    static constexpr int kListColumns = 3;
    static constexpr int kListRowPitch = 27;
    Ref<TWordSearchGame> Game;

    const ClassInfo* GetClass() const override;
    int OnDraw() override;
};

// The words of a word file's text, in file order: one a line, trimmed of codes 0..32 at both ends,
// upper-cased. Blank lines and words that cannot stand in the grid's down direction (more than 18
// characters) are left out, so every word read can be placed somewhere.
std::vector<std::string> ReadWordSearchWords(const std::string& text);
// BDir + "Local/" + LangDir + "/txt/Mini_WordSearch_Words.txt".
std::string WordSearchWordsPath();

void RegisterWordSearchBoardClasses();

}  // namespace eg
