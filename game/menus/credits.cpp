/*
 * Reads the credits at setup, turns each line into a styled TCreditText and rolls the list up the
 * screen. OnPrepare puts the roll at its start, OnUpdate moves it through Dim and wraps it, and
 * OnDraw stacks the lines downwards by the height that each Draw answers. The text classes are
 * shared through menusState and filled in OnSetup, so that must run before a line is drawn.
 */
#include "game/menus/credits.h"
#include "game/menus/menus_state.h"

#include "engine/base/clock.h"
#include "engine/base/folders.h"
#include "engine/data/txtfile.h"
#include "core/reflect.h"
#include "engine/base/base_state.h"

namespace eg {

namespace {

// What a line's marker decides: classIndex is a position in kStyleNames, and height is the step
// down to the next line.
struct LineKind {
    int classIndex;
    float height;
};

constexpr LineKind kGap{0, 28};
constexpr LineKind kHeading{0, 64};
constexpr LineKind kSubHeading{1, 52};
constexpr LineKind kPlain{2, 40};

const char* const kStyleNames[3] = {"Credits-1", "Credits-2", "Credits-3"};

}  // namespace

const ClassInfo* TCreditText::GetClass() const { return FindClass("TCreditText"); }

int TCreditText::Draw(int x, float y) {
    // An index outside 0 to 2 falls back to the first style instead of reading past the array.
    const int index = ClassIndex >= 0 && ClassIndex < 3 ? ClassIndex : 0;
    SetTextClass(menusState.TCreditText.Class[index]);
    // The width call takes no style of its own, so the class has to be set before measuring.
    const int w = TextClassWidth(Text);
    DrawTextClass(Text, static_cast<float>(x - w / 2), y);
    return static_cast<int>(Height);
}

// Only the first character is a marker, compared exactly.
Ref<TCreditText> MakeCreditText(const std::string& line) {
    auto t = New<TCreditText>();
    LineKind kind = kPlain;
    t->Text = line;
    if (line.empty()) {
        kind = kGap;
    } else if (line.front() == '$') {
        kind = kHeading;
        t->Text = line.substr(1);
    } else if (line.front() == '#') {
        kind = kSubHeading;
        t->Text = line.substr(1);
    }
    t->ClassIndex = kind.classIndex;
    t->Height = kind.height;
    return t;
}

const ClassInfo* TCreditsObject::GetClass() const { return FindClass("TCreditsObject"); }

int TCreditsObject::ReadTexts(const std::string& url) {
    // A file that cannot be read is reported by the reader and gives no lines: nothing rolls.
    auto file = LoadTxtFile(url);
    Texts.clear();
    // The file's lines are numbered from 1, hence the inclusive upper bound.
    for (int n = 1; n <= file->Lines(); ++n) Texts.push_back(MakeCreditText(ReadTxtData(file, n)));
    Height = 0;
    // The lines "$Art", "Music" and an empty one add up to 64 + 40 + 28 = 132.
    for (auto& t : Texts) Height = static_cast<int>(static_cast<float>(Height) + t->Height);
    return 0;
}

int TCreditsObject::OnSetup() {
    ReadTexts(baseState.AppLocalFolder + "txt/CreditsTexts.txt");
    for (int i = 0; i < 3; ++i) menusState.TCreditText.Class[i] = GetTextClass(kStyleNames[i]);
    return 0;
}

// Every opening starts the roll again from the bottom.
int TCreditsObject::OnPrepare() {
    if (Dim) Dim->y = kStartY;
    return 0;
}

int TCreditsObject::OnUpdate() {
    if (!Dim) return 0;
    Dim->y -= menusState.TCreditsObject.Speed * baseState.delta;
    // With a Height of 132 the roll returns to 1080 once y drops below -132, when the end of the
    // last line has passed the top.
    if (Dim->y < -static_cast<float>(Height)) Dim->y = kStartY;
    return 0;
}

int TCreditsObject::OnDraw() {
    CurrY = y;
    for (auto& t : Texts) CurrY += static_cast<float>(t->Draw(kCentreX, CurrY));
    return 0;
}

const ClassInfo* TCredits::GetClass() const { return FindClass("TCredits"); }

int TCredits::OnSetup() {
    CreditsObject = Cast<TCreditsObject>(FindObject("Credits"));
    return 0;
}

int TCredits::OnInterface() {
    if (GetClickedUI()) HideMe();
    return 0;
}

Ref<TCredits> CreateCredits() {
    auto p = New<TCredits>();
    p->Init(9889, "Credits");
    return p;
}

void RegisterCreditsClasses() {
    ClassInfo& t = RegisterClassOf<TCreditText>("TCreditText", "");
    EG_FIELD(t, TCreditText, ClassIndex);
    EG_FIELD(t, TCreditText, Text);
    EG_FIELD(t, TCreditText, Height);
    ClassInfo& o = RegisterClassOf<TCreditsObject>("TCreditsObject", "TGameObject");
    EG_FIELD(o, TCreditsObject, Texts);
    EG_FIELD(o, TCreditsObject, Height);
    EG_FIELD(o, TCreditsObject, CurrY);
    ClassInfo& p = RegisterClassOf<TCredits>("TCredits", "TPopUp");
    EG_FIELD(p, TCredits, CreditsObject);
}

}  // namespace eg
