/*
 * Holds one player's progress in memory: a flat list of level records, the star total and the
 * gold. Questions about a single level go through one linear lookup that makes a record only when
 * asked to, so asking never adds one. Each record also writes itself as a line of seven numbers
 * and reads itself back, which is the form the profile's file stores.
 */
#include "game/player/profile.h"

#include <algorithm>

#include "engine/data/numtext.h"
#include "engine/data/textsplit.h"
#include "game/player/award.h"
#include "game/player/puzzle_hooks.h"
#include "game/puzzle/mosaics_level.h"
#include "core/reflect.h"
#include "platform/os/system.h"

namespace eg {

// ---- Level records ----

const ClassInfo* TProfileLevel::GetClass() const { return FindClass("TProfileLevel"); }

// FromString assigns these numbers by position, so a changed order here would misread profiles
// already saved.
std::string TProfileLevel::ToString() const {
    return std::to_string(Stage) + " " + std::to_string(Level) + " " + std::to_string(Stars) + " " +
           std::to_string(Cash) + " " + std::to_string(Mistakes) + " " + std::to_string(Played) + " " +
           std::to_string(unlocked);
}

int TProfileLevel::FromString(const std::string& text) {
    int* fields[] = {&Stage, &Level, &Stars, &Cash, &Mistakes, &Played, &unlocked};
    auto pieces = ExplodeText(text, " ", "", "");
    // Text with fewer numbers leaves the remaining fields as they were: "2 3 1" sets stage 2,
    // level 3 and one star. Pieces past the seventh are ignored.
    for (size_t i = 0; i < pieces.size() && i < std::size(fields); ++i) *fields[i] = TextToInt(pieces[i]);
    return 0;
}

// ---- The profile ----

const ClassInfo* TProfile::GetClass() const { return FindClass("TProfile"); }

int TProfile::Free() {
    Levels.Clear();
    Screen = nullptr;
    return 0;
}

// Level and stage together are the key, and the first match wins. Null comes back only when there
// is no record and create is 0; a new record starts with zeros, so it is locked and unplayed.
Ref<TProfileLevel> TProfile::GetLevelData(int level, int stage, int create) {
    for (auto& rec : Levels)
        if (rec->Level == level && rec->Stage == stage) return rec;
    if (!create) return nullptr;
    auto rec = New<TProfileLevel>();
    rec->Level = level;
    rec->Stage = stage;
    Levels.AddLast(rec);
    return rec;
}

int TProfile::isLevelPlayed(int level, int stage) {
    auto rec = GetLevelData(level, stage, 0);
    return rec ? rec->Played : 0;
}

int TProfile::isLevelUnlocked(int level, int stage) {
    auto rec = GetLevelData(level, stage, 0);
    return rec ? rec->unlocked : 0;
}

// -1 tells a level without a record from a level with no stars.
int TProfile::GetProfileStars(int level, int stage) {
    auto rec = GetLevelData(level, stage, 0);
    return rec ? rec->Stars : -1;
}

// A stage after the first opens as soon as its level 1 has a record, whatever that record holds.
int TProfile::isSceneAvailable(int stage) {
    if (stage == 1) return 1;
    return GetLevelData(1, stage, 0) ? 1 : 0;
}

int TProfile::GetMaxStage() {
    int most = 0;
    for (auto& rec : Levels) most = std::max(most, rec->Stage);
    return most;
}

int TProfile::GetMaxLevel(int stage) {
    int most = 0;
    for (auto& rec : Levels)
        if (rec->Stage == stage && rec->unlocked) most = std::max(most, rec->Level);
    return most;
}

// The sum starts from zero each time, so repeated calls do not count a star twice.
int TProfile::CountStats() {
    Stars = 0;
    for (auto& rec : Levels) Stars = SaturatingAdd(Stars, rec->Stars);
    Stats[STAT_Stars] = Stars;
    return 0;
}

int TProfile::isContinueAvailable() { return Screen ? 1 : 0; }

int TProfile::CanAffordToPay(int price) { return price <= Gold ? 1 : 0; }

int TProfile::AddGold(int amount) {
    Gold = SaturatingAdd(Gold, amount);
    Stats[STAT_CashEarned] = SaturatingAdd(Stats[STAT_CashEarned], amount);
    return 0;
}

// Only the balance changes; the earned total in Stats stays, as spending does not undo earning.
int TProfile::PayGold(int amount) {
    Gold = SaturatingAdd(Gold, -amount);
    return 0;
}

int TProfile::CHEAT_UnlockAllScenes() {
    // Making the records is what opens the stages for isSceneAvailable. A Played of 2 is above the
    // first win that FLOW_PlayFromSummary sends to the diary.
    for (int stage = 1; stage <= 20; ++stage)
        for (int level = 1; level <= 5; ++level) GetLevelData(level, stage, 1)->Played = 2;
    return 0;
}

Ref<TAppImage> TProfile::GetCharImage() {
    return profileState.Flow.MapCharImage ? profileState.Flow.MapCharImage(CurrChar) : nullptr;
}

void RegisterProfileClasses() {
    ClassInfo& p = RegisterClassOf<TProfile>("TProfile", "");
    EG_FIELD(p, TProfile, Name);
    EG_FIELD(p, TProfile, Screen);
    EG_FIELD(p, TProfile, Gold);
    EG_FIELD(p, TProfile, Mode);
    EG_FIELD(p, TProfile, MapX);
    EG_FIELD(p, TProfile, MapY);
    EG_FIELD(p, TProfile, Level);
    EG_FIELD(p, TProfile, Stage);
    EG_FIELD(p, TProfile, CurrChar);
    EG_FIELD(p, TProfile, TutorialLevel);
    EG_FIELD(p, TProfile, TutorialState);
    EG_FIELD(p, TProfile, Stars);
    EG_FIELD(p, TProfile, isMapShowEffectShowed);
    ClassInfo& l = RegisterClassOf<TProfileLevel>("TProfileLevel", "");
    EG_FIELD(l, TProfileLevel, Level);
    EG_FIELD(l, TProfileLevel, Stage);
    EG_FIELD(l, TProfileLevel, Stars);
    EG_FIELD(l, TProfileLevel, Cash);
    EG_FIELD(l, TProfileLevel, Mistakes);
    EG_FIELD(l, TProfileLevel, Played);
    EG_FIELD(l, TProfileLevel, unlocked);
    RegisterProfilePuzzleHooks();
}

}  // namespace eg
