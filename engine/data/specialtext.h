#pragma once
// Direct text drawing with the drawing layer's image fonts: word-wrapped paragraphs in a column
// (left, centre, right or justified), their height, strokes over their lines, and one line
// shortened with "..".
#include <string>

#include "platform/gfx/gfx.h"

namespace eg {

int myDrawText(const std::string& text, int x, int y);
// Alignment code: 0 left, 1 centre, 2 right, 3 justify (last line left); any other: left.
int drawSpecText(const std::string& text, int x, int y, float width, int alignment, const Ref<ImageFont>& font,
                 int lineGap);
// Alignment names "LEFT", "CENTER", "RIGHT", "JUSTIFY" (trimmed, any case); any other: left.
float countSpecText(const std::string& text, int x, int y, float width, const std::string& alignment,
                    const Ref<ImageFont>& font, int lineGap);
int drawSpecTextCrossed(const std::string& text, int x, int y, float width, const std::string& alignment,
                        const Ref<ImageFont>& font, int lineGap);
int drawSpecTextCrossedPer(const std::string& text, int x, int y, float width, float fraction,
                           const std::string& alignment, const Ref<ImageFont>& font, int lineGap);
// The text when it fits, else its longest beginning followed by ".." that fits ("" when none).
std::string cutText(const std::string& text, int width);
// Draws and returns ".." + the longest tail of the text that fits ("" when none does).
std::string drawCutText(const std::string& text, int x, int y, int width);
// 0 when the text fits, else the number of leading characters to cut off for the rest to fit.
int isStringLongerThanWidth(const std::string& text, int width);

}  // namespace eg
