/*
 * Collects typed characters into CurrText and draws its visible end with a blinking caret.
 * OnUpdate changes the text while isTurnedOn is set; OnDraw picks the text class, asks VisibleText
 * for the part that fits and then advances the blink. Lengths and cuts go through the text
 * helpers, since CurrText is UTF-8 and a character may take several bytes.
 */
#include "game/online/enter_text.h"
#include "game/online/newsletter_sender.h"
#include "game/online/online_state.h"

#include "engine/assets/textclass.h"
#include "engine/base/clock.h"
#include "engine/values/dim.h"
#include "platform/gfx/gfx.h"
#include "platform/input/input.h"
#include "core/reflect.h"
#include "core/text.h"

namespace eg {

namespace {

// The caret is shown for one such phase and hidden for the next, so a full blink takes about a
// second.
constexpr int kCaretPhaseMs = 500;

}  // namespace

const ClassInfo* TEnterTextObject::GetClass() const { return FindClass("TEnterTextObject"); }

int TEnterTextObject::OnPrepare() {
    CurrText.clear();
    return 0;
}

int TEnterTextObject::OnUpdate() {
    if (!isTurnedOn) return 0;
    const int c = GetChar();
    if (c == 0 || c == KEY_ENTER || c == KEY_TAB) return 0;
    if (c == KEY_BACKSPACE) {
        const int n = TextLength(CurrText);
        if (n > 0) CurrText = TextMid(CurrText, 0, n - 1);
        return 0;
    }
    // Escape and the other control characters are keys, not text: they would go into the form
    // unseen.
    if (c < 32 || c == 127 || (c >= 0x80 && c < 0xA0) || c > 0x10FFFF) return 0;
    if (TextLength(CurrText) >= kMaxLength) return 0;
    CurrText += CodepointToUtf8(static_cast<char32_t>(c));
    return 0;
}

// Measures with the current text class, so OnDraw sets it first. Characters are dropped from the
// front until the text and a caret one blank wide fit; without a width the whole text is returned.
std::string TEnterTextObject::VisibleText() {
    const float room = Dim ? Dim->w : 0;
    if (room <= 0) return CurrText;
    const int caret = TextClassWidth(" ");
    std::string shown = CurrText;
    int n = TextLength(shown);
    while (n > 0 && TextClassWidth(shown) + caret > room) {
        shown = TextMid(shown, 1);
        --n;
    }
    return shown;
}

int TEnterTextObject::OnDraw() {
    // Looked up once and kept in the shared online state, so later frames skip the search.
    if (!onlineState.TEnterTextObject.Class) onlineState.TEnterTextObject.Class = GetTextClass("HeroPanel_Title");
    SetTextClass(onlineState.TEnterTextObject.Class);
    const std::string shown = VisibleText();
    SetColor(0, 0, 0);
    DrawTextClass(shown, x, y);
    if (isTurnedOn && isSwitch) {
        SetColor(0, 0, 0);
        DrawRect(x + static_cast<float>(TextClassWidth(shown)), y, static_cast<float>(TextClassWidth(" ")),
                 static_cast<float>(TextClassHeight(shown.empty() ? " " : shown)));
    }
    SetColor(255, 255, 255);
    const int now = AppMilliSecs();
    // The phase also runs while the entry is turned off.
    if (now > SwitchTime) {
        SwitchTime = now + kCaretPhaseMs;
        isSwitch = !isSwitch;
    }
    return 0;
}

void RegisterEnterTextClass() {
    ClassInfo& c = RegisterClassOf<TEnterTextObject>("TEnterTextObject", "TGameObject");
    EG_FIELD(c, TEnterTextObject, CurrText);
    EG_FIELD(c, TEnterTextObject, isTurnedOn);
    EG_FIELD(c, TEnterTextObject, isSwitch);
    EG_FIELD(c, TEnterTextObject, SwitchTime);
}

}  // namespace eg
