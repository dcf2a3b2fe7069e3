#pragma once
// Text boxes: a text laid out in lines wrapped to a width, drawn centred on a point.
#include <string>
#include <vector>

#include "platform/object.h"

namespace eg {

class TTextClass;

class TTextBox : public Object {
public:
    std::vector<std::string> lines;
    float width = 0;   // of the widest line
    float height = 0;
    float lineSpacing = 1;

    const ClassInfo* GetClass() const override;
    // alignment 0 left, 1 centre, 2 right (3, justified, is drawn flush left); snap rounds the position.
    virtual int Draw(float x, float y, int alignment, int snap);
};

Ref<TTextBox> CreateTextBox(const std::string& text, const Ref<TTextClass>& style, float width, float lineSpacing);

void RegisterTextBoxClass();

}  // namespace eg
