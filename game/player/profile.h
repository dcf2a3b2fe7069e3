#pragma once
// A player's profile: name, picture, gold, mode, where the player stands in the levels and the
// tutorial, one record per level reached, the puzzle in play, the screen to continue on, the
// mini-games' state, the statistics and the awards. One profile is current: Profile.
#include <functional>
#include <string>
#include <vector>

#include "engine/scene/screen.h"
#include "game/frame/mini_game_catalog.h"
#include "game/player/profile_state.h"
#include "game/puzzle/statistics.h"
#include "core/list.h"

namespace eg {

class TMosaicsLevel;
class TAward;
class TAppImage;

class TProfileLevel : public Object {
public:
    int Level = 0;
    int Stage = 0;
    int Stars = 0;
    int Cash = 0;
    int Mistakes = 0;
    int Played = 0;
    int unlocked = 0;

    const ClassInfo* GetClass() const override;
    // "Stage Level Stars Cash Mistakes Played unlocked".
    std::string ToString() const override;
    virtual int FromString(const std::string& text);
};

class TProfile : public Object {
public:
    std::string Name;
    Ref<TAppScreen> Screen;
    int Gold = 0;
    int Mode = 0;
    int MapX = 0;
    int MapY = 0;
    int Level = 1;
    int Stage = 1;
    TList<Ref<TProfileLevel>> Levels;
    Ref<TMosaicsLevel> CurrLevel;
    int CurrChar = 0;
    TList<Ref<TAward>> Awards;
    TList<Ref<TAward>> AwaitingAwards;
    int TutorialLevel = 0;
    int TutorialState = 1;
    int Stars = 0;
    int isMapShowEffectShowed = 0;
    std::vector<int> MiniGamesUnlocked = std::vector<int>(kMiniGamesCount, 0);
    std::vector<int> MiniGamesUnlockAnimShowed = std::vector<int>(kMiniGamesCount, 0);
    std::vector<int> MiniGamesQuestion = std::vector<int>(kMiniGamesCount, 0);
    std::vector<int> MiniGamesTutorialQuestion = std::vector<int>(kMiniGamesCount, 0);
    std::vector<int> Stats = std::vector<int>(kStatsCount, 0);
    // Neither the profile's file nor its backup could be read: the player is listed by name, and
    // their files stay as they are until a new game is started.
    int Unreadable = 0;

    const ClassInfo* GetClass() const override;

    // ---- Record and queries (level first, stage second) ----
    virtual int Free();
    virtual int CountStats();
    virtual int isContinueAvailable();
    virtual int isSceneAvailable(int stage);
    virtual int isLevelPlayed(int level, int stage);
    virtual int isLevelUnlocked(int level, int stage);
    virtual int CanAffordToPay(int price);
    virtual int AddGold(int amount);
    virtual int PayGold(int amount);
    virtual int CHEAT_UnlockAllScenes();
    virtual Ref<TAppImage> GetCharImage();
    virtual Ref<TProfileLevel> GetLevelData(int level, int stage, int create);
    virtual int GetProfileStars(int level, int stage);
    virtual int GetMaxStage();
    virtual int GetMaxLevel(int stage);

    // ---- Game flow (stage first where two numbers are taken) ----
    static int GoNextTutorialFunc();
    static int GoPrevTutorialFunc();
    static int GoSkipTutorialFunc();
    virtual int FLOW_ContinueGame();
    virtual int FLOW_PlayLevelFromMap(int stage, int level);
    virtual int FLOW_PlayFromMap();
    virtual int FLOW_PlayLevelFromDiary(int stage, int level);
    virtual int FLOW_StartNewGame();
    virtual int FLOW_UnlockLevel(int stage, int level);
    virtual Ref<TProfileLevel> FLOW_UpdateLevelData();
    virtual int FLOW_RestartLevel();
    virtual int FLOW_PlayFromDiary();
    static int RestartLevelFunc();
    virtual int FLOW_NextLevel(int changeScreen);
    virtual int FLOW_PlayFromSummary(int changeScreen);
    virtual int LoadCurrLevel();

    // ---- Files ----
    virtual std::string GetProfileUrl();
    virtual std::string GetProfileLevelUrl();
    virtual std::string GetNameId();
    virtual int LoadData(const Ref<TBlockFile>& node);
    virtual int LoadLevels(const Ref<TBlockFile>& node);
    virtual int Load();
    virtual int SaveData(const Ref<TBlockFile>& node);
    virtual int SaveLevels(const Ref<TBlockFile>& node);
    virtual int Save();
    // Save without telling the player: false when a file could not be saved, with the reason.
    bool SaveFiles(std::string* failure);
};

// A name's id, which names the player's files: its UTF-16 code units in decimal, joined by "-".
std::string NameIdOf(const std::string& name);
// The name whose id that text is; "" when it is no name's id.
std::string NameOfNameId(const std::string& id);

void RegisterProfileClasses();

}  // namespace eg
