#pragma once
// Number texts of the value records: floats written without needless decimals, numbers read the
// lenient way data files need (never failing, 0 when there is nothing to read).
#include <string>
#include <vector>

namespace eg::valtext {

// An integral float as a plain integer, any other in the "%#.9g" form.
std::string Float(float v);
// Always the "%#.9g" form.
std::string Float9g(float v);
// Leading blanks, an optional sign, then "$" hex, "%" binary or decimal digits; 0 without digits.
int ToInt(const std::string& s);
// The longest leading decimal number; 0 when there is none.
float ToFloat(const std::string& s);
// Splits at a separator: empty inner pieces count, an empty last piece is dropped.
std::vector<std::string> Split(const std::string& text, const std::string& sep);
// Characters of code 32 or below removed from both ends.
std::string Trim(const std::string& s);

}  // namespace eg::valtext
