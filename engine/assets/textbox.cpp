#include "engine/assets/textbox.h"

#include <cmath>

#include "platform/gfx.h"
#include "platform/reflect.h"

namespace eg {

const ClassInfo* TTextBox::GetClass() const { return FindClass("TTextBox"); }

Ref<TTextBox> CreateTextBox(const std::string& text, const Ref<TTextClass>&, float width, float lineSpacing) {
    auto box = New<TTextBox>();
    box->lineSpacing = lineSpacing;
    SetImageFont(nullptr);
    std::vector<std::string> words;
    std::string cur;
    for (char c : text + " ") {
        if (c == ' ' || c == '\n') {
            if (!cur.empty()) words.push_back(cur);
            cur.clear();
        } else {
            cur += c;
        }
    }
    std::string line;
    for (auto& w : words) {
        std::string cand = line.empty() ? w : line + " " + w;
        if (!line.empty() && TextWidth(cand) > width) {
            box->lines.push_back(line);
            line = w;
        } else {
            line = cand;
        }
    }
    if (!line.empty() || box->lines.empty()) box->lines.push_back(line);
    for (auto& l : box->lines) box->width = std::max(box->width, TextWidth(l));
    box->height = TextHeight("") * lineSpacing * static_cast<float>(box->lines.size());
    return box;
}

int TTextBox::Draw(float x, float y, int alignment, int snap) {
    float left = x - width * 0.5f, top = y - height * 0.5f;
    if (snap) { left = std::round(left); top = std::round(top); }
    float lh = TextHeight("") * lineSpacing;
    for (size_t i = 0; i < lines.size(); ++i) {
        float w = TextWidth(lines[i]);
        float lx = alignment == 1 ? left + (width - w) * 0.5f : alignment == 2 ? left + width - w : left;
        DrawText(lines[i], lx, top + lh * static_cast<float>(i));
    }
    return 0;
}

void RegisterTextBoxClass() {
    RegisterClassOf<TTextBox>("TTextBox", "");
}

}  // namespace eg
