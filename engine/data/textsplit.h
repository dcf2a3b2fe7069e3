#pragma once
// Splitting texts at separators (empty pieces between separators count, an empty last piece is
// dropped), marked stretches, and small string helpers.
#include <string>
#include <vector>

#include "core/list.h"
#include "core/text.h"

namespace eg {

using TStringList = TList<std::string>;

// Splits at the separator; between the open and close marker (single characters, "" for none)
// the text is not split and the markers are dropped.
std::vector<std::string> ExplodeText(const std::string& text, const std::string& separator,
                                     const std::string& open = "", const std::string& close = "");
std::vector<std::string> rozbijTekst(const std::string& text, const std::string& separator,
                                     const std::string& open = "", const std::string& close = "");
// ExplodeText that does not split inside double quotes either (the quotes stay in the piece).
std::vector<std::string> rozbijTekstQ(const std::string& text, const std::string& separator,
                                      const std::string& open = "", const std::string& close = "");
// Simple splits at one character.
TStringList SplitTextToList(const std::string& text, const std::string& separator);
std::vector<std::string> SplitTextToArray(const std::string& text, const std::string& separator);
TStringList splitString(const std::string& text);
TStringList splitStringSpaces(const std::string& text);
std::vector<std::string> SplitStringToArray(const std::string& text);
TStringList CreateSimpleTokensList(const std::string& text);

// The marked stretches / the text without them. mode 0: markers everywhere; 1: only outside
// double quotes; other: never. Double quotes are never copied.
std::vector<std::string> wyciagnijZnaczniki(const std::string& text, const std::string& open,
                                            const std::string& close, int mode);
std::string usunZnaczniki(const std::string& text, const std::string& open, const std::string& close, int mode);
std::string usunCytat(const std::string& text);
std::vector<std::string> usunPuste(const std::vector<std::string>& items);
int jestCalkowita(const std::string& text);
std::string GetStringLineFromList(const TStringList& list, const std::string& separator);
std::string ReplaceURLStuff(const std::string& url);
// x cut (not rounded) to the number of decimals, the decimals padded with leading zeros.
std::string CutFloatString(float x, int digits);
std::string UpperFirst(const std::string& text);
// 1 a float text, 0 an integer or TRUE/FALSE, 2 anything else.
int GetStringConvert(const std::string& text);

}  // namespace eg
