#pragma once
// Texts and numbers: booleans and blend modes written as words or numbers, number tests, floats
// without needless decimals, and lists of integers kept as one text.
#include <string>
#include <vector>

namespace eg {

int ReadBoolString(const std::string& text);
int ReadBlendString(const std::string& text);
int isStringFloat(const std::string& text);
int isStringInt(const std::string& text);
int isStringBool(const std::string& text);
int isASCIIInt(int code);
int isASCIIFloat(int code);
// An integral value as an integer ("3", "-2", "3000000000"), any other in the "%#.9g" form.
std::string FloatToString(float x);
std::string IntArrayToSingleString(const std::vector<int>& values, const std::string& separator);
std::vector<int> IntArrayFromSingleString(const std::string& text, const std::string& separator);

}  // namespace eg
