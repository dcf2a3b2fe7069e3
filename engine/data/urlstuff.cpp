#include "engine/data/links_internal.h"
#include "engine/data/textsplit.h"

namespace eg {

std::string ReplaceURLStuff(const std::string& url) { return ReplaceAll(url, "[BDIR]", BDir); }

}  // namespace eg
