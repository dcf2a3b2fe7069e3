/*
 * Loads the award definitions and queues those the current profile has earned. Each definition
 * ties one statistics counter to a threshold; the two check functions walk the same list, one for
 * awards due during play and one for those due at the summary. An earned award only joins the
 * profile's awaiting list here, and showing it and making it owned happen elsewhere.
 */
#include "game/player/award.h"

#include "engine/base/folders.h"
#include "engine/data/blockparser.h"
#include "engine/data/blockpath.h"
#include "engine/data/numtext.h"
#include "engine/data/textsplit.h"
#include "engine/data/txtfile.h"
#include "game/player/profile.h"
#include "core/reflect.h"
#include "core/text.h"
#include "engine/base/base_state.h"

namespace eg {

namespace {

// The counter a condition names: exact but for letter case (blanks count), -1 for none.
int CounterIndex(const std::string& name) {
    for (size_t i = 0; i < profileState.ProfileVariables.size(); ++i)
        if (EqualsNoCase(profileState.ProfileVariables[i], name)) return int(i);
    return -1;
}

int CheckAwards(bool atSummary) {
    const Ref<TProfile> p = profileState.Profile;
    if (!p) return 0;
    for (const Ref<TAward>& a : profileState.AwardsList) {
        // The flag is compared as a truth value, so any nonzero number from the file, such as 2,
        // counts as a summary award.
        if (!a || (a->isCheckedAtSummary != 0) != atSummary) continue;
        // A counter stays past its threshold after the award is won, so without this test every
        // later check would queue the award again.
        if (p->Awards.Contains(a) || isAwardAwaiting(a)) continue;
        if (a->Check()) p->AwaitingAwards.AddLast(a);
    }
    return 0;
}

}  // namespace

const ClassInfo* TAward::GetClass() const { return FindClass("TAward"); }

// The range test comes before the read, so an award without a counter, or one whose index lies
// beyond this profile's statistics, is simply not won. With Value 10, a counter of 9 gives 0 and
// 10 gives 1.
int TAward::Check() {
    const Ref<TProfile> p = profileState.Profile;
    if (Variable < 0 || !p || Variable >= int(p->Stats.size())) return 0;
    return p->Stats[size_t(Variable)] >= Value ? 1 : 0;
}

int SetupAwards() {
    Ref<TBlockFile> bf = LoadBlockFile(baseState.BDir + "Awards/Awards.BlockFile");
    Ref<TTxtFile> texts = LoadTxtFile(baseState.AppLocalFolder + "txt/Awards.txt");
    // Each call creates new objects. Since the profile lists compare by identity, references taken
    // before a reload no longer match the definitions.
    profileState.AwardsList.clear();
    for (const Ref<TBlockFile>& block : GetBlockFilesList(bf, "Award")) {
        auto a = New<TAward>();
        // A condition written as a counter name, "=" and 25 splits into the name and the
        // threshold.
        const std::vector<std::string> condition = ExplodeText(GetBFString(block, "Condition"), "=");
        a->id = GetBFInt(block, "Id");
        a->Name = ReadTxtData(texts, GetBFInt(block, "Name"));
        a->Descr = ReadTxtData(texts, GetBFInt(block, "Descr"));
        a->isCheckedAtSummary = GetBFInt(block, "isAtSummary");
        if (!condition.empty()) {
            const int index = CounterIndex(condition[0]);
            // An unknown counter leaves Variable at -1: the award stays in the list and GetAward
            // finds it, but Check answers 0. A known counter without a threshold keeps Value 0.
            if (index >= 0) {
                a->Variable = index;
                if (condition.size() > 1) a->Value = TextToInt(condition[1]);
            }
        }
        profileState.AwardsList.push_back(a);
    }
    return 0;
}

Ref<TAward> GetAward(int id) {
    for (auto& a : profileState.AwardsList)
        if (a && a->id == id) return a;
    return nullptr;
}

int isAwardAwaiting(const Ref<TAward>& award) {
    const Ref<TProfile> p = profileState.Profile;
    return p && award && p->AwaitingAwards.Contains(award) ? 1 : 0;
}

int CheckAwards_DuringGame() { return CheckAwards(false); }
int CheckAwards_AfterSummary() { return CheckAwards(true); }

void RegisterAwardClass() {
    ClassInfo& c = RegisterClassOf<TAward>("TAward", "");
    EG_FIELD(c, TAward, id);
    EG_FIELD(c, TAward, Name);
    EG_FIELD(c, TAward, Descr);
    EG_FIELD(c, TAward, Variable);
    EG_FIELD(c, TAward, Value);
    EG_FIELD(c, TAward, isCheckedAtSummary);
    EG_METHOD(c, TAward, Check);
}

}  // namespace eg
