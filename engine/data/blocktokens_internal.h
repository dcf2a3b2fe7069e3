#pragma once
// The block-file tokenizer as the parser uses it: one small token at a time, its text a view into
// the text being read, so that no token list and no token object is ever made.
#include <cstddef>
#include <cstdint>
#include <string_view>

namespace eg::blockfile_internal {

// The token kinds, numbered as TToken::MyType.
enum class TokenKind : uint8_t {
    Text = 0,
    EntryName = 1,  // the next token is "="
    BlockName = 2,  // the next token is "{"
    Open = 3,       // "{"
    Close = 4,      // "}"
    End = 5,        // ";" or a line feed
    Equals = 6,     // "="
    Quote = 7,      // a double quote
    Comma = 8,      // ","
    Other = 9,      // a kind number outside the ones above (only in hand-made token lists)
};

struct BlockToken {
    std::string_view text;
    int line = 0;
    int col = 0;  // column of the first character, from 1
    TokenKind kind = TokenKind::Text;
    // Quoted text that is never taken for a separator: it holds an escaped quote or line feed, or
    // it is a lone comma or semicolon.
    bool literal = false;

    // A double quote that the entry parser takes as one, whatever its kind became.
    bool IsQuote() const {
        return kind == TokenKind::Quote || (!literal && text.size() == 1 && text[0] == '"');
    }
};

// The value type code (0 string, 1 integer, 2 float, 3 raw) of a value's text.
int EntryTypeOf(std::string_view text);

// Cuts a text into tokens. The rules are the block-file format's: the first character always
// starts the first token; a double quote, a line feed and, outside quotes, blank, comma, tab, "=",
// "{", "}", backslash and ";" end the pending text; blank texts are dropped; a "{" or "=" makes the
// token before it a block or entry name. Inside quotes a doubled quote and close-quote \n
// open-quote give a quote and a line feed; they are undone in place, so the buffer is changed and
// must outlive the tokens, whose texts point into it.
class BlockTokenizer {
public:
    // ascii: no byte of the text is 128 or more (characters are then single bytes).
    BlockTokenizer(char* text, size_t size, bool ascii);

    // The next token with its final kind; false after the last one.
    bool Next(BlockToken& out);

private:
    // The next kept token, before the token after it may reclassify it.
    bool Produce(BlockToken& t);
    template <bool Ascii> bool ProduceFrom(BlockToken& t);
    // Ends the pending text: true (and the token in t) when it is kept.
    bool TakeText(BlockToken& t);
    // An escape inside quotes at buf_[at] adds one character to the pending text.
    void GatherEscaped(size_t at, char c);

    char* buf_;
    size_t size_;
    size_t pos_ = 0;
    bool ascii_;
    int line_ = 1;
    int col_ = 1;  // column of the last character read
    bool quoted_ = false;
    bool ended_ = false;

    // The pending text: buf_[textBegin_, textEnd_), starting at column textCol_.
    bool hasText_ = false;
    bool textLiteral_ = false;
    size_t textBegin_ = 0;
    size_t textEnd_ = 0;
    int textCol_ = 0;

    // A character that ended a text and is a token itself comes out after that text.
    BlockToken special_;
    bool hasSpecial_ = false;
    // The last kept token (tokens_[held_]): its kind is final only once the next one is known.
    // The next token is cut straight into the other slot: copying a token just written field by
    // field would make the processor wait for those writes.
    BlockToken tokens_[2];
    int held_ = 0;
    bool hasHeld_ = false;
    bool started_ = false;
};

// Registers TToken with the reflection registry (a step of RegisterBlockParserClasses).
void RegisterTokenClass();

}  // namespace eg::blockfile_internal
