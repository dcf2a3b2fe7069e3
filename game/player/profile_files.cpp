// A player's two files: "<name id>.Profile" (the record, a block file with "Data" and "Log") and
// "<name id>.Level" (the puzzle in play with its state).
#include <algorithm>

#include "engine/base/folders.h"
#include "engine/data/blockpath.h"
#include "engine/data/helpers.h"
#include "engine/data/numtext.h"
#include "engine/data/savedfile.h"
#include "engine/data/strconv.h"
#include "engine/data/textsplit.h"
#include "engine/runtime/mainloop.h"
#include "game/player/award.h"
#include "game/player/profile.h"
#include "game/player/save_report.h"
#include "game/puzzle/mosaics_level.h"
#include "platform/files/files.h"
#include "core/text.h"
#include "engine/base/base_state.h"

namespace eg {

namespace {

// The stored numbers, padded with zeros or cut to the array's own length.
std::vector<int> FittedArray(const std::string& text, size_t length) {
    std::vector<int> numbers = IntArrayFromSingleString(text, " ");
    // With a length of 3, "4 5" becomes 4 5 0 and "4 5 6 7" becomes 4 5 6, so code that indexes
    // the array by its fixed count stays in range.
    numbers.resize(length, 0);
    return numbers;
}

std::string AwardIds(const TList<Ref<TAward>>& awards) {
    std::vector<int> ids;
    for (auto& a : awards) ids.push_back(a->id);
    return IntArrayToString(ids);
}

// Ids that GetAward does not know are dropped. Awards found in exclude are left out too; a null
// exclude keeps them all.
TList<Ref<TAward>> AwardsOf(const std::string& text, const TList<Ref<TAward>>* exclude) {
    TList<Ref<TAward>> out;
    for (auto& piece : ExplodeText(text, " ", "", "")) {
        auto award = GetAward(TextToInt(piece));
        if (award && !(exclude && exclude->Contains(award))) out.AddLast(award);
    }
    return out;
}

// The screens a player continues on; a stored name of any other screen continues on the map.
Ref<TAppScreen> ContinueScreen(const std::string& name) {
    // The search uses the spelling from this list, so a stored name that differs only in letter
    // case still finds its screen.
    for (const char* allowed : {"MainGame", "Map", "Diary"})
        if (EqualsNoCase(name, allowed)) return FindAppScreen(allowed);
    return FindAppScreen("Map");
}

}  // namespace

// "AB" gives "65-66". A character above 0xFFFF takes two units: for U+1F600 the rest 0xF600 splits
// into 0x3D and 0x200, giving "55357-56832". An empty name gives an empty id.
std::string NameIdOf(const std::string& name) {
    std::string id;
    for (char32_t c : Utf8ToCodepoints(name)) {
        auto unit = [&](unsigned u) { id += (id.empty() ? "" : "-") + std::to_string(u); };
        if (c >= 0x10000) {
            unit(0xD800 + ((c - 0x10000) >> 10));
            unit(0xDC00 + ((c - 0x10000) & 0x3FF));
        } else {
            unit(static_cast<unsigned>(c));
        }
    }
    return id;
}

// Reads the id unit by unit and holds a high surrogate back until its low one arrives. A broken
// pair, a zero or a unit above 0xFFFF makes the whole id invalid.
std::string NameOfNameId(const std::string& id) {
    auto isHigh = [](char32_t u) { return u >= 0xD800 && u < 0xDC00; };
    auto isLow = [](char32_t u) { return u >= 0xDC00 && u < 0xE000; };
    std::vector<char32_t> name;
    char32_t high = 0;
    for (auto& piece : ExplodeText(id, "-", "", "")) {
        // At most five digits and nothing else reach stoul, so it can neither throw nor overflow.
        if (piece.empty() || piece.size() > 5 || piece.find_first_not_of("0123456789") != std::string::npos) return "";
        const auto unit = static_cast<char32_t>(std::stoul(piece));
        if (high) {
            if (!isLow(unit)) return "";
            // Undoes the split in NameIdOf: 55357 and 56832 give 61 * 1024 + 512 + 65536 = 128512,
            // which is U+1F600.
            name.push_back(0x10000 + ((high - 0xD800) << 10) + (unit - 0xDC00));
            high = 0;
        } else if (isHigh(unit)) {
            high = unit;
        } else if (unit == 0 || isLow(unit) || unit > 0xFFFF) {
            return "";
        } else {
            name.push_back(unit);
        }
    }
    // Only the id's own spelling (no leading zeros) names a player.
    const std::string text = CodepointsToUtf8(name);
    // A high surrogate still waiting at the end fails the id. "065" decodes to "A", whose id is
    // "65", so it is refused as well.
    return !high && NameIdOf(text) == id ? text : "";
}

std::string TProfile::GetNameId() { return NameIdOf(Name); }

std::string TProfile::GetProfileUrl() { return baseState.AppFolder + GetNameId() + ".Profile"; }

std::string TProfile::GetProfileLevelUrl() { return baseState.AppFolder + GetNameId() + ".Level"; }

// LoadData looks values up by these keys, so a key renamed on one side only loses the stored
// value. Stars has no key of its own, because CountStats can rebuild it from the records.
int TProfile::SaveData(const Ref<TBlockFile>& node) {
    AddStringToBlock(node, "Name", Name, 0, 0);
    AddIntToBlock(node, "Mode", Mode);
    AddIntToBlock(node, "Gold", Gold);
    AddIntToBlock(node, "Level", Level);
    AddIntToBlock(node, "Stage", Stage);
    AddIntToBlock(node, "Char", CurrChar);
    AddIntToBlock(node, "TutorialLevel", TutorialLevel);
    AddIntToBlock(node, "isMapShowEffectShowed", isMapShowEffectShowed);
    AddIntToBlock(node, "MapX", MapX);
    AddIntToBlock(node, "MapY", MapY);
    AddStringToBlock(node, "MiniGames", IntArrayToString(MiniGamesUnlocked), 0, 0);
    AddStringToBlock(node, "MiniGamesEffectShowed", IntArrayToString(MiniGamesUnlockAnimShowed), 0, 0);
    AddStringToBlock(node, "MiniGamesQuestion", IntArrayToString(MiniGamesQuestion), 0, 0);
    AddStringToBlock(node, "MiniGamesTutorialQuestion", IntArrayToString(MiniGamesTutorialQuestion), 0, 0);
    AddStringToBlock(node, "Stats", IntArrayToString(Stats), 0, 0);
    AddIntToBlock(node, "TutorialState", TutorialState);
    // Without a screen the key is left out, and a profile loaded from such a file offers nothing
    // to continue.
    if (Screen) AddStringToBlock(node, "Screen", Screen->Name, 0, 0);
    AddStringToBlock(node, "Awards", AwardIds(Awards), 0, 0);
    AddStringToBlock(node, "AwaitingAwards", AwardIds(AwaitingAwards), 0, 0);
    return 0;
}

int TProfile::SaveLevels(const Ref<TBlockFile>& node) {
    for (auto& rec : Levels) AddStringToBlock(node, "Level", rec->ToString(), 0, 1);
    return 0;
}

int TProfile::Save() {
    std::string failure;
    bool saved = SaveFiles(&failure);
    ReportSave(saved, failure);
    return saved ? 0 : -1;
}

bool TProfile::SaveFiles(std::string* failure) {
    // Leaving unreadable files alone counts as success, so such a player does not make the whole
    // save report a failure.
    if (Unreadable) return true;
    auto root = CreateBlockFile(GetProfileUrl());
    SaveData(CreateBlockFile("Data", root));
    SaveLevels(CreateBlockFile("Log", root));
    bool saved = true;
    if (CurrLevel) {
        const std::string url = GetProfileLevelUrl();
        // The puzzle's file goes first. Without a current puzzle this step is skipped, and an
        // existing level file is not touched here.
        saved = SaveSavedFile(url, [&] { return SaveMosaicsLevel(CurrLevel, url) == 0; }, failure);
    }
    // The save stands left of the && so that the record is written even when the puzzle's file
    // failed. The failure text is passed on only if nothing has failed yet, which keeps the first
    // reason.
    return SaveSavedBlockFile(root, saved ? failure : nullptr) && saved;
}

int TProfile::LoadData(const Ref<TBlockFile>& node) {
    // The list names the player: a file without a name keeps it (and the files it names).
    if (std::string name = GetBFString(node, "Name"); !name.empty()) Name = name;
    Mode = GetBFInt(node, "Mode");
    Gold = GetBFInt(node, "Gold");
    Level = GetBFInt(node, "Level");
    Stage = GetBFInt(node, "Stage");
    TutorialLevel = GetBFInt(node, "TutorialLevel");
    CurrChar = GetBFInt(node, "Char");
    isMapShowEffectShowed = GetBFInt(node, "isMapShowEffectShowed");
    MapX = GetBFInt(node, "MapX");
    MapY = GetBFInt(node, "MapY");
    struct Array {
        const char* key;
        // A reference, so the loop below writes straight into the profile's own arrays.
        std::vector<int>& field;
    };
    for (Array a : {Array{"MiniGames", MiniGamesUnlocked}, Array{"MiniGamesEffectShowed", MiniGamesUnlockAnimShowed},
                    Array{"MiniGamesQuestion", MiniGamesQuestion},
                    Array{"MiniGamesTutorialQuestion", MiniGamesTutorialQuestion}})
        a.field = isBFEntry(node, a.key) ? FittedArray(GetBFString(node, a.key), kMiniGamesCount)
                                         : std::vector<int>(kMiniGamesCount, 0);
    // Without the key the statistics keep their present values, unlike the mini-game arrays above,
    // which are reset to zeros.
    if (isBFEntry(node, "Stats")) Stats = FittedArray(GetBFString(node, "Stats"), kStatsCount);
    if (std::string screen = GetBFString(node, "Screen"); !screen.empty()) Screen = ContinueScreen(screen);
    Awards = AwardsOf(GetBFString(node, "Awards"), nullptr);
    // Awards has to be filled before this line, since an award already given must not wait to be
    // given again.
    AwaitingAwards = AwardsOf(GetBFString(node, "AwaitingAwards"), &Awards);
    return 0;
}

int TProfile::LoadLevels(const Ref<TBlockFile>& node) {
    Levels.Clear();
    for (auto& entry : GetBlockFileEntrysList(node, "Level")) {
        auto rec = New<TProfileLevel>();
        rec->FromString(entry->GetString(0));
        Levels.AddLast(rec);
    }
    return 0;
}

// Name must be set before the call, because both file paths are built from it. Returns -1 only for
// an unreadable record, before any other field is changed; a missing file counts as an empty one
// and returns 0.
int TProfile::Load() {
    SavedRead read = SavedRead::Missing;
    // A file that names another player is not this player's (a pair copied over it): damage.
    auto ours = [&](const Ref<TBlockFile>& tree) {
        // Names are compared by id, the same form that names the file. A tree without a name is
        // accepted, and LoadData then keeps the listed name.
        const std::string named = GetBFString(GetBlockFile(tree, "Data"), "Name");
        return named.empty() || NameIdOf(named) == GetNameId();
    };
    auto root = LoadSavedBlockFile(GetProfileUrl(), &read, {"Data", "Log"}, ours);
    if (read == SavedRead::Unreadable) {
        Unreadable = 1;
        return -1;
    }
    if (!root) root = CreateBlockFile(GetProfileUrl());
    LoadData(GetBlockFile(root, "Data"));
    LoadLevels(GetBlockFile(root, "Log"));
    // TutorialLevel has just come from LoadData, so this test cannot move above it. A tutorial
    // puzzle starts afresh from its level file; only a main level resumes from the player's own
    // ".Level" file.
    if (TutorialLevel != 0) {
        LoadCurrLevel();
    } else {
        // A level file the level reader refuses is read from its backup like a damaged one.
        ReadSavedFile(GetProfileLevelUrl(), [&](const std::string& path) {
            CurrLevel = LoadMosaicsLevel(path);
            return CurrLevel != nullptr;
        });
    }
    return 0;
}

}  // namespace eg
