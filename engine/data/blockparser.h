#pragma once
// Reading block files: the tokens (TToken, TokenCreator), the parser (TBlockParser) and
// LoadBlockFile. Faults in the text never stop reading: the three entry faults print
// "ERROR (Line L Char C): message!" to standard output and the rest is skipped.
#include <string>

#include "engine/data/blockfile.h"

namespace eg {

class TToken : public Object {
public:
    int Char = 0;    // column of the first character, from 1
    int Line = 0;    // line of the first character, from 1
    std::string T;   // the text as read
    // 0 text, 1 entry name, 2 block name, 3 "{", 4 "}", 5 ";" or line feed, 6 "=", 7 quote, 8 ","
    int MyType = 0;
    // Quoted text that holds an escaped quote or line feed, or is a lone comma or semicolon: never
    // taken for a separator.
    bool Literal = false;

    std::string ToString() const override;
    const ClassInfo* GetClass() const override;

    // The value type code (0 string, 1 integer, 2 float, 3 raw) of the token's text.
    virtual int GetEntryType();
    // Classifies the token by its text and may reclassify the previous one.
    virtual int FindType(const Ref<TToken>& previous);
};

using TTokenList = TList<Ref<TToken>>;

// Token lists for callers that want to look at the tokens (the reader itself streams them and
// never makes a list).
class TokenCreator {
public:
    // The tokens of the whole text, with their final kinds (also left in dataState.TokenCreator.TokensList).
    static TTokenList CreateTokens(const std::string& text);
    static Ref<TToken> CreateToken(const std::string& text, int lastColumn, int line);
};

class TBlockParser : public Object {
public:
    TBlockParser();
    Ref<TBlockFile> BlockFile;

    const ClassInfo* GetClass() const override;

    static int ParseError(const Ref<TToken>& token, const std::string& message);
    // These take what they read from the front of the tokens, as LoadBlockFile's reading does
    // from the tokens of the file.
    virtual int AddBlock(const std::string& name, TTokenList& tokens);
    virtual int AddEntry(const std::string& name, TTokenList& tokens);
    // Fills the parser's node from the front of the tokens until its closing "}" or their end.
    virtual Ref<TBlockFile> Parse(const std::string& name, TTokenList& tokens);
};

// The tree of the file at the path (through the archive fallback), named by the upper-cased path
// actually read. A file that cannot be read gives an empty tree and an error line. The tokens are
// parsed as they are cut, and the tree's nodes are allocated together.
Ref<TBlockFile> LoadBlockFile(const std::string& path);

void RegisterBlockParserClasses();

}  // namespace eg
