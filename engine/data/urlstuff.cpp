#include "engine/data/links.h"
#include "engine/data/textsplit.h"

namespace eg {

std::string ReplaceAll(std::string text, const std::string& what, const std::string& with) {
    if (what.empty()) return text;
    for (size_t pos = 0; (pos = text.find(what, pos)) != std::string::npos; pos += with.size())
        text.replace(pos, what.size(), with);
    return text;
}

std::string ReplaceURLStuff(const std::string& url) { return ReplaceAll(url, "[BDIR]", BDir); }

}  // namespace eg
