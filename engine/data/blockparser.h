#pragma once
// Reading block files: the tokenizer (TokenCreator), the parser (TBlockParser) and LoadBlockFile.
// Faults in the text never stop reading: the three entry faults print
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
    // Quoted text that holds an escaped quote or line feed: never taken for a separator.
    bool Literal = false;

    std::string ToString() const override;
    const ClassInfo* GetClass() const override;

    // The value type code (0 string, 1 integer, 2 float, 3 raw) of the token's text.
    virtual int GetEntryType();
    // Classifies the token by its text and may reclassify the previous one.
    virtual int FindType(const Ref<TToken>& previous);
};

using TTokenList = TList<Ref<TToken>>;

// The state of the one tokenization in progress (class-level only).
class TokenCreator {
public:
    static inline TTokenList TokensList;
    static inline int Char = 1;
    static inline int Line = 1;
    static inline int Quote = 0;
    static inline std::string Text;
    static inline std::string LastChar;
    static inline Ref<TToken> LastToken;

    static int Init(const std::string& text);
    static int AddToken(const Ref<TToken>& token);
    static int AddText();
    static int AddSpecialToken(const std::string& ch);
    static int AddQuote();
    static int AddChar(const std::string& ch);
    static int AddLine();
    static TTokenList CreateTokens(const std::string& text);
    // CreateTokens without the copy: the tokens are left in TokensList only.
    static void Tokenize(const std::string& text);
    static Ref<TToken> CreateToken(const std::string& text, int lastColumn, int line);

private:
    static inline int TextStart = 0;      // column of the pending text's first character
    static inline bool TextLiteral = false;  // the pending text holds an escaped character
    static void Gather(const std::string& ch);
};

class TBlockParser : public Object {
public:
    TBlockParser();
    Ref<TBlockFile> BlockFile;

    const ClassInfo* GetClass() const override;

    static int ParseError(const Ref<TToken>& token, const std::string& message);
    virtual int AddBlock(const std::string& name, TTokenList& tokens);
    virtual int AddEntry(const std::string& name, TTokenList& tokens);
    // Fills the parser's node from the front of the tokens until its closing "}" or their end.
    virtual Ref<TBlockFile> Parse(const std::string& name, TTokenList& tokens);
};

// The tree of the file at the path (through the archive fallback), named by the upper-cased path
// actually read. A file that cannot be read gives an empty tree and an error line.
Ref<TBlockFile> LoadBlockFile(const std::string& path);

void RegisterBlockParserClasses();

}  // namespace eg
