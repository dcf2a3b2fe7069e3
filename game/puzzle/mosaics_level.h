#pragma once
// TMosaicsLevel: one puzzle in memory: a Rows x Cols grid held once per colour layer, the layers'
// colours (entries of the colour table, shared), the clue lines of every row and column of every
// layer, the player's progress in it and the board's layout on screen.
#include <string>
#include <vector>

#include "core/reflect.h"
#include "engine/data/blockfile.h"
#include "engine/values/rgb.h"

namespace eg {

class TMosaicsTile;
class TMosaicsNumberLine;
class TMosaicsLogic;

class TMosaicsLevel : public Object {
    EG_REFLECT(TMosaicsLevel)
    int CurrTileSize = 0;
    int CurrNumberSize = 0;
    int CurrColor = 0;
    int Mistakes = 0;
    int MaxMistakes = 5;
    int Minutes = 0, Seconds = 0;
    int SecondsForStars = 0;
    int Score = 0;
    int Hints = 0;
    int StarsLost = 0;
    float CurrX = 0, CurrY = 0;
    float Width = 0, Height = 0;
    int Rows = 0, Cols = 0;
    std::vector<Ref<TMosaicsTile>> Tile;  // [layer][row][column], see TileAt
    TRGBArray Colors;
    std::vector<int> ColorsIndex;
    std::vector<Ref<TMosaicsNumberLine>> TopNumbers;   // [layer][column]
    std::vector<Ref<TMosaicsNumberLine>> LeftNumbers;  // [layer][row]

    ~TMosaicsLevel() override;

    int Layers() const { return int(Colors.size()); }
    // The tile of layer L, row r, column c; none outside the grid.
    Ref<TMosaicsTile> TileAt(int L, int r, int c) const;
    Ref<TMosaicsNumberLine> TopLine(int L, int c) const;
    Ref<TMosaicsNumberLine> LeftLine(int L, int r) const;

    virtual int Free();
    virtual int CheatResolve(int r, int c);
    virtual int AddMistake();
    virtual int InitColors(int n);
    virtual int InitTileArray();
    virtual int InitNumbersArrays();
    virtual int InitNumbersPointers();
    virtual int InitInstances(TMosaicsLogic& logic);
    virtual int SetSettings(int size, int numberSize, int rows, int cols);
    virtual int SetPosition(float x, float y);
    virtual int SetSize(int size);
    virtual int SetNumberSize(int size);
    virtual int GetFirstTileX();
    virtual int GetFirstTileY();
    virtual int GetCurrTileSize();
    virtual int GetTileColorIndex(int r, int c);
    virtual Ref<TRGB> GetColorRGB(int L);
    virtual int GetColorArrayIndex(int v);
    virtual int SetColorToCurrent();
    virtual int CalculatePosition();
    virtual float NumbersWidth();
    virtual float NumbersHeight();
    virtual int ClearRow(int L, int r);
    virtual int ClearColumn(int L, int c);
    virtual int BuildTopNumbers(int L);
    virtual int BuildLeftNumbers(int L);
    virtual int BuildNumbers();
    virtual int Prepare();
    virtual Ref<TMosaicsTile> FindHoverTile(int x, int y);
    virtual int isRowUncovered(int L, int r);
    virtual int isColUncovered(int L, int c);
    virtual int isTileColored(int r, int c);
    virtual int isColorDone(int L);
    // The level file (".ml"): the design form and the saved form.
    virtual int SaveColors(const Ref<TBlockFile>& block);
    virtual int SaveData(const Ref<TBlockFile>& block);
    virtual int SaveTiles(const Ref<TBlockFile>& block);
    virtual int Save(const Ref<TBlockFile>& root);
    // The readers answer 0, or -1 with a reason in LoadFault when the data cannot make a playable
    // level (the level is then left half built and must not be played).
    virtual int LoadColors(const std::string& text);
    virtual int LoadData(const Ref<TBlockFile>& block);
    virtual int LoadSavedTiles(const Ref<TBlockFile>& block);
    virtual int LoadTiles(const Ref<TBlockFile>& block);
    virtual int Load(const Ref<TBlockFile>& root);

    std::string LoadFault;  // why the last Load refused the data

private:
    int BuildLine(int L, int rc, bool horizontal);
    int Refuse(const std::string& why);
};

// Reads a level file (either form) into a new level, made current before it is read. A file whose
// data cannot make a playable level is refused: an Error naming the file, and none.
Ref<TMosaicsLevel> LoadMosaicsLevel(const std::string& path);
// Reads a kept puzzle in the saved form; when it is refused (reported), reads the design file.
Ref<TMosaicsLevel> LoadKeptMosaicsLevel(const std::string& savedPath, const std::string& designPath);
// Writes the level in the saved form; 0, or -1 when the file could not be written.
int SaveMosaicsLevel(const Ref<TMosaicsLevel>& level, const std::string& path);
// A developer puzzle built in code: three rings of the table's colours 1, 2 and 4 on 15 x 15.
Ref<TMosaicsLevel> CreateMosaicsTestLeveL();

void RegisterMosaicsLevelClass();

}  // namespace eg
