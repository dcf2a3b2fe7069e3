#pragma once
// The data library's changeable state in one record, so that a test puts it back with one call:
// the last token list made, the tagged texts and the scrambler's key.
#include <vector>

#include "core/list.h"
#include "core/object.h"
#include "engine/data/blockfile.h"

namespace eg {

class TToken;
class TTextTag;

struct DataState {
    struct TokenCreatorState {
        TList<Ref<TToken>> TokensList;  // the last list CreateTokens made
    };
    TokenCreatorState TokenCreator;
    // The lines of "TaggedTexts.txt", and whether it was found.
    TList<Ref<TTextTag>> TaggedTextFile;
    int isTagTextsInitiated = 0;
    // The scrambler's repeating key of 7 words; the engine's configuration may replace it.
    std::vector<int> EncriptionKeyWord = DefaultEncriptionKeyWord;

    // Everything back to its value at program start.
    void Reset();
};

extern DataState dataState;

}  // namespace eg
