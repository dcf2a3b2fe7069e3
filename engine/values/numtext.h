#pragma once
// The float text of the value records' comma forms.
#include <string>

namespace eg::valtext {

// An integral float as a plain integer, any other in the "%#.9g" form. A value beyond the 32-bit
// range never counts as integral, so 3e9 keeps its exponent form.
std::string Float(float v);

}  // namespace eg::valtext
