#pragma once
// The block-file reader as it was before the streaming tokenizer: every character through the
// tokenizer's class state, the whole text as a list of token objects, then the parser over that
// list. Kept unchanged as the reference that the differential test compares the engine's reader
// with; nothing outside the tests uses it.
#include <string>

#include "engine/data/blockfile.h"

namespace eg::reference {

class TToken : public Object {
public:
    int Char = 0;
    int Line = 0;
    std::string T;
    int MyType = 0;
    bool Literal = false;

    std::string ToString() const override;
    virtual int GetEntryType();
    virtual int FindType(const Ref<TToken>& previous);
};

using TTokenList = TList<Ref<TToken>>;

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
    static void Tokenize(const std::string& text);
    static Ref<TToken> CreateToken(const std::string& text, int lastColumn, int line);

private:
    static inline int TextStart = 0;
    static inline bool TextLiteral = false;
    static void Gather(const std::string& ch);
};

class TBlockParser : public Object {
public:
    TBlockParser();
    Ref<TBlockFile> BlockFile;

    static int ParseError(const Ref<TToken>& token, const std::string& message);
    virtual int AddBlock(const std::string& name, TTokenList& tokens);
    virtual int AddEntry(const std::string& name, TTokenList& tokens);
    virtual Ref<TBlockFile> Parse(const std::string& name, TTokenList& tokens);
};

Ref<TBlockFile> LoadBlockFile(const std::string& path);

}  // namespace eg::reference
