/*
 * Puts baseState.BDir in place of the "[BDIR]" marker in an address.
 */
#include "engine/data/links_internal.h"
#include "engine/data/textsplit.h"
#include "engine/base/base_state.h"

namespace eg {

std::string ReplaceURLStuff(const std::string& url) { return ReplaceAll(url, "[BDIR]", baseState.BDir); }

}  // namespace eg
