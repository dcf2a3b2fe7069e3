#pragma once
// Tagged texts: "{TAG} text" lines of txt/TaggedTexts.txt in the language folder, looked up by
// tag without regard to case.
#include <string>

#include "core/list.h"
#include "core/object.h"

namespace eg {

class TTextTag : public Object {
public:
    std::string Tag;   // upper-cased
    std::string Text;

    const ClassInfo* GetClass() const override;
};

int AppInit_TextTags();
// The text of the first entry with that tag; "" when there is none;
// "(Text Tags File not initiated!)" before the file was found.
std::string GetAppTagText(const std::string& tag);

void RegisterTextTagClass();

}  // namespace eg
