#pragma once
// The credits: lines of text, read once from the language's "txt/CreditsTexts.txt", that roll up
// over the screen and start again from the bottom when the last one has gone; a click on any widget
// of the pop-up closes it. A line's first character picks its style and height: "$" a heading, "#" a
// sub-heading, anything else a plain line; an empty line is a gap.
#include <array>
#include <string>
#include <vector>

#include "engine/assets/textclass.h"
#include "engine/scene/gameobject.h"
#include "game/frame/game_screen.h"
#include "game/menus/menus_state.h"

namespace eg {

class TCreditText : public Object {
public:
    // Which of the three credits styles draws the line.
    int ClassIndex = 0;
    std::string Text;
    // How far below this line's top the next one starts.
    float Height = 0;

    const ClassInfo* GetClass() const override;
    // Draws the line centred on x with its top at y; answers its height in whole pixels.
    virtual int Draw(int x, float y);
};

// One credits line from a line of the file.
Ref<TCreditText> MakeCreditText(const std::string& line);

class TCreditsObject : public TGameObject {
public:
    std::vector<Ref<TCreditText>> Texts;
    // The sum of the lines' heights.
    int Height = 0;
    // Where the next line is drawn in this frame.
    float CurrY = 0;

    // Where the roll starts: the bottom of the screen.
    static constexpr float kStartY = 1080.0f;
    // The lines are centred on the middle of the screen.
    static constexpr int kCentreX = 960;

    const ClassInfo* GetClass() const override;
    int OnSetup() override;
    int OnPrepare() override;
    int OnUpdate() override;
    int OnDraw() override;

    // The lines of the credits file, replacing those held.
    int ReadTexts(const std::string& url);
};

class TCredits : public TPopUp {
public:
    Ref<TCreditsObject> CreditsObject;

    const ClassInfo* GetClass() const override;
    int OnSetup() override;
    int OnInterface() override;
};

Ref<TCredits> CreateCredits();

void RegisterCreditsClasses();

}  // namespace eg
