#include "engine/data/links.h"
#include "engine/data/textsplit.h"

namespace eg {

std::string ReplaceURLStuff(const std::string& url) {
    const std::string key = "[BDIR]";
    std::string out;
    size_t i = 0;
    for (size_t k; (k = url.find(key, i)) != std::string::npos; i = k + key.size()) out += url.substr(i, k - i) + BDir;
    return out + url.substr(i);
}

}  // namespace eg
