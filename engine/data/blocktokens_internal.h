#pragma once
// The block-file tokenizer as the parser uses it: one small token at a time, its text a view into
// the text being read, so that no token list and no token object is ever made.
#include <cstddef>
#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
#include <string_view>
#include <utility>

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

// A value as the entry parser reads it: its position in the entry, its text in the text being
// read and its type code.
struct EntryValue {
    size_t index;
    std::string_view text;
    int type;
};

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
    BlockTokenizer(const BlockTokenizer&) = delete;  // it points into itself
    BlockTokenizer& operator=(const BlockTokenizer&) = delete;

    // The next token with its final kind; false after the last one.
    bool Next(BlockToken& out);

    // Reads a whole entry at once when the next token is its "=" and the rest of it is of the
    // plain kind nearly every file is made of: values bare or in quotes without escapes, one
    // between each two commas, ending at a line feed or ";" on the same line. The values go to
    // values[0, count) and reading goes on after the entry's end, as if the entry parser had
    // taken its tokens one by one. Anything else (an error, a brace, an escape, the end of the
    // text, characters of several bytes) answers false with nothing read, for the token by token
    // path to read.
    bool SimpleEntry(EntryValue* values, size_t& count);
    // At most this many values are read at once (an entry with more takes the token path).
    static constexpr size_t kSimpleValues = 32;

    // What SimpleLine read.
    enum class Line : uint8_t { None, Entry, Block, Close };
    // Reads a whole line at once, after an entry or line read so: blank lines, then a plain
    // entry (as SimpleEntry reads it, its name in `name`), a block name with its "{" and nothing
    // after it on the line (its name and line number in `name` and `line`), or a lone "}". None,
    // with nothing read, when the text goes on otherwise.
    Line SimpleLine(std::string_view& name, int& line, EntryValue* values, size_t& count);

private:
    // The next kept token, before the token after it may reclassify it.
    bool Produce(BlockToken& t);
    template <bool Ascii> bool ProduceFrom(BlockToken& t);
    // The values of a plain entry from b[i] on: the position of its end (a line feed or ";"), or
    // npos when the entry is of another kind.
    size_t ScanValues(size_t i, EntryValue* values, size_t& count) const;
    // Reading goes on at `to`, no line feed read since `lineStart` (npos: since pos_); the next
    // token is cut when it is asked for.
    void SkipTo(size_t to, size_t lineStart, int line);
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

    // The last kept token (*held_): its kind is final only once the next one is known.
    // The next token is cut straight into the other slot: copying a token just written field by
    // field would make the processor wait for those writes.
    BlockToken tokens_[2];
    BlockToken* held_ = &tokens_[0];
    BlockToken* spare_ = &tokens_[1];
    bool hasHeld_ = false;
    bool started_ = false;
    // Everything up to pos_ is taken and no token is cut beyond it yet: the state after a line
    // read at once.
    bool deferred_ = false;
};

// The tokenizer's steps are defined here so that the parser's loop can take them in whole: they run
// once per token.

namespace tokenizer_detail {

// The bytes that end a run of plain characters outside quotes: the separators, the quote and the
// line feed.
inline constexpr std::array<bool, 256> kSpecial = [] {
    std::array<bool, 256> t{};
    for (unsigned char c : {' ', ',', '\t', '=', '{', '}', '\\', ';', '"', '\n'}) t[c] = true;
    return t;
}();

// Length in bytes of the UTF-8 character that starts with byte b.
inline size_t CharBytes(unsigned char b) {
    if (b < 0xC0) return 1;
    if (b < 0xE0) return 2;
    if (b < 0xF0) return 3;
    return 4;
}

// Whether the text holds only characters with codes up to 32.
inline bool Blank(std::string_view s) {
    for (char c : s)
        if (static_cast<unsigned char>(c) > 32) return false;
    return true;
}

// What a byte of a bare value tells about it: whether it ends the value, and else whether it is
// a digit, a point or anything else (for the value's type code).
enum : uint8_t { kValueDigit = 0, kValueOther = 1, kValuePoint = 2, kValueEnds = 4 };
inline constexpr std::array<uint8_t, 256> kValueClass = [] {
    std::array<uint8_t, 256> t{};
    for (int c = 0; c < 256; ++c) t[c] = kSpecial[c] ? kValueEnds : (c >= '0' && c <= '9') ? kValueDigit : kValueOther;
    t['.'] = kValuePoint;
    return t;
}();

inline TokenKind KindOfText(std::string_view t) {
    if (t.size() != 1) return TokenKind::Text;
    switch (t[0]) {
        case '{': return TokenKind::Open;
        case '}': return TokenKind::Close;
        case '=': return TokenKind::Equals;
        case ';':
        case '\n': return TokenKind::End;
        case '"': return TokenKind::Quote;
        case ',': return TokenKind::Comma;
        default: return TokenKind::Text;
    }
}

}  // namespace tokenizer_detail

using namespace tokenizer_detail;

// ---- BlockTokenizer ----

inline BlockTokenizer::BlockTokenizer(char* text, size_t size, bool ascii) : buf_(text), size_(size), ascii_(ascii) {
    if (size == 0) return;
    // The first character is an ordinary character whatever it is, and its text's column is 1.
    size_t len = ascii ? 1 : CharBytes(static_cast<unsigned char>(text[0]));
    pos_ = std::min(len, size);
    hasText_ = true;
    textBegin_ = 0;
    textEnd_ = pos_;
    textCol_ = 1;
}

inline void BlockTokenizer::GatherEscaped(size_t at, char c) {
    // Behind an undone escape the text lies further left than the characters being read, so
    // what follows is moved up to it.
    if (!hasText_) {
        hasText_ = true;
        textBegin_ = textEnd_ = at;
        textCol_ = col_;
    }
    buf_[textEnd_++] = c;
    textLiteral_ = true;
}

inline bool BlockTokenizer::TakeText(BlockToken& t) {
    if (!hasText_) return false;
    hasText_ = false;
    bool literal = textLiteral_;
    textLiteral_ = false;
    std::string_view s(buf_ + textBegin_, textEnd_ - textBegin_);
    // Blank texts are dropped; only the text that is exactly a line feed (which only the first
    // character can give) is kept, and that only without escapes.
    if (static_cast<unsigned char>(s[0]) <= 32 && Blank(s) && (literal || s != "\n")) return false;
    // A quoted comma or semicolon is a value, not a separator.
    if (!literal && quoted_ && (s == "," || s == ";")) literal = true;
    t.text = s;
    t.line = line_;
    t.col = textCol_;
    t.kind = literal ? TokenKind::Text : KindOfText(s);
    t.literal = literal;
    return true;
}

template <bool Ascii> inline bool BlockTokenizer::ProduceFrom(BlockToken& t) {
    char* const b = buf_;
    const size_t n = size_;
    size_t i = pos_;
    for (;;) {
        if (i >= n) {
            // The end of the text ends the pending token as a line feed would: a last line
            // without a line feed keeps its last word.
            pos_ = i;
            if (ended_) return false;
            ended_ = true;
            return TakeText(t);
        }
        unsigned char c = static_cast<unsigned char>(b[i]);
        // A run of plain characters: inside quotes everything but a quote or a line feed, outside
        // quotes everything but those and the separators. A character of several bytes is never
        // one of them (its following bytes are taken with it as they come).
        bool plain;
        if (quoted_) {
            plain = c != '"' && c != '\n';
        } else {
            plain = !kSpecial[c];
            if (c == ' ' || c == '\t') {
                // Blanks and tabs end the text without a token of their own.
                size_t j = i + 1;
                while (j < n && (b[j] == ' ' || b[j] == '\t')) ++j;
                col_ += static_cast<int>(j - i);
                i = j;
                if (TakeText(t)) {
                    pos_ = i;
                    return true;
                }
                continue;
            }
        }
        if (plain) {
            const size_t start = i;
            int cols;
            if constexpr (Ascii) {
                if (quoted_)
                    while (++i < n && b[i] != '"' && b[i] != '\n') {}
                else
                    while (++i < n && !kSpecial[static_cast<unsigned char>(b[i])]) {}
                cols = static_cast<int>(i - start);
            } else {
                cols = 0;
                while (i < n) {
                    unsigned char d = static_cast<unsigned char>(b[i]);
                    if (d < 0x80) {
                        if (quoted_ ? (d == '"' || d == '\n') : kSpecial[d]) break;
                        ++i;
                    } else {
                        i += std::min(CharBytes(d), n - i);
                    }
                    ++cols;
                }
            }
            if (!hasText_) {
                hasText_ = true;
                textBegin_ = textEnd_ = start;
                textCol_ = col_ + 1;
            } else if (textEnd_ != start) {
                std::memmove(b + textEnd_, b + start, i - start);
            }
            textEnd_ += i - start;
            col_ += cols;
            continue;
        }
        if (c == '"' && quoted_) {
            if (i + 1 < n && b[i + 1] == '"') {
                // A doubled quote inside a quoted value is one quote character of the value.
                ++col_;
                GatherEscaped(i, '"');
                ++col_;
                i += 2;
                continue;
            }
            if (i + 3 < n && b[i + 1] == '\\' && b[i + 2] == 'n' && b[i + 3] == '"') {
                // Close quote, \n, open quote: a line feed inside the quoted value.
                ++col_;
                GatherEscaped(i, '\n');
                col_ += 3;
                i += 4;
                continue;
            }
        }
        // The text before the character comes out first (judged before a quote flips the state);
        // the character is read again by the next call, which then gives it as its own token.
        if (hasText_) {
            pos_ = i;
            if (TakeText(t)) return true;
        }
        ++col_;
        std::string_view selfText;
        TokenKind selfKind;
        switch (c) {
            case '"': selfText = "\""; selfKind = TokenKind::Quote; break;
            case '\n': selfText = "\n"; selfKind = TokenKind::End; break;
            case ',': selfText = ","; selfKind = TokenKind::Comma; break;
            case '=': selfText = "="; selfKind = TokenKind::Equals; break;
            case '{': selfText = "{"; selfKind = TokenKind::Open; break;
            case '}': selfText = "}"; selfKind = TokenKind::Close; break;
            case ';': selfText = ";"; selfKind = TokenKind::End; break;
            default: selfText = "\\"; selfKind = TokenKind::Text; break;  // the backslash
        }
        pos_ = i + 1;
        t.text = selfText;
        t.line = line_;
        t.col = col_;
        t.kind = selfKind;
        t.literal = false;
        if (c == '"') {
            quoted_ = !quoted_;
        } else if (c == '\n') {
            ++line_;
            col_ = 0;
        }
        return true;
    }
}

inline bool BlockTokenizer::Produce(BlockToken& t) {
    return ascii_ ? ProduceFrom<true>(t) : ProduceFrom<false>(t);
}

inline bool BlockTokenizer::Next(BlockToken& out) {
    if (deferred_) {
        deferred_ = false;
        hasHeld_ = Produce(*held_);
        if (!hasHeld_) return false;
    } else if (!hasHeld_) {
        if (started_) return false;
        started_ = true;
        if (!Produce(*held_)) return false;
        // The first token is never classified itself; only its successor may reclassify it.
        held_->kind = TokenKind::Text;
        hasHeld_ = true;
    }
    BlockToken& held = *held_;
    BlockToken& t = *spare_;
    if (!Produce(t)) {
        out = held;
        hasHeld_ = false;
        return true;
    }
    if (!t.literal) {
        if (t.kind == TokenKind::Open) held.kind = TokenKind::BlockName;
        else if (t.kind == TokenKind::Equals) held.kind = TokenKind::EntryName;
    }
    out = held;
    std::swap(held_, spare_);
    return true;
}

inline size_t BlockTokenizer::ScanValues(size_t i, EntryValue* values, size_t& count) const {
    constexpr size_t npos = static_cast<size_t>(-1);
    count = 0;
    const char* const b = buf_;
    const size_t n = size_;
    size_t index = 0;
    bool pending = false;  // a value (or a pair of quotes) since the last comma
    for (;;) {
        if (i >= n) return npos;
        const unsigned char c = static_cast<unsigned char>(b[i]);
        if (c == ' ' || c == '\t') {
            ++i;
            continue;
        }
        if (c == '\n' || c == ';') {
            // An end right after "=" or a comma would be taken for a value when a "{" or "="
            // follows it: the token path judges that.
            return pending ? i : npos;
        }
        if (c == ',') {
            if (!pending) return npos;
            ++index;
            pending = false;
            ++i;
            continue;
        }
        if (pending) return npos;  // a second value without a comma ends the entry early
        if (c == '"') {
            const size_t start = ++i;
            while (i < n && b[i] != '"' && b[i] != '\n') ++i;
            if (i >= n || b[i] != '"') return npos;
            // An escape (a doubled quote, or close-quote \n open-quote) goes on with a quote or a
            // backslash, which after a value sends the entry to the token path below.
            const std::string_view s(b + start, i - start);
            ++i;
            // The closing quote makes the position taken even when the text is dropped as blank.
            pending = true;
            if (s.empty() || (static_cast<unsigned char>(s[0]) <= 32 && Blank(s))) continue;
            // Quoted "{", "}" or "=" still count as those tokens.
            if (s.size() == 1 && (s[0] == '{' || s[0] == '}' || s[0] == '=')) return npos;
            if (count == kSimpleValues) return npos;
            values[count++] = {index, s, EntryTypeOf(s)};
            continue;
        }
        if (kSpecial[c]) return npos;  // "=", "{", "}" or a backslash
        // A bare value: its type is seen while it is read when it holds only digits and points
        // (after a leading minus).
        const size_t start = i;
        if (c == '-') ++i;
        unsigned seen = 0;
        for (; i < n; ++i) {
            const unsigned f = kValueClass[static_cast<unsigned char>(b[i])];
            if (f & kValueEnds) break;
            seen |= f;
        }
        const std::string_view s(b + start, i - start);
        if (c <= 32 && Blank(s)) continue;  // a blank text is no token
        if (count == kSimpleValues) return npos;
        values[count++] = {index, s, seen == kValueDigit ? 1 : seen == kValuePoint ? 2 : EntryTypeOf(s)};
        pending = true;
    }
}

inline void BlockTokenizer::SkipTo(size_t to, size_t lineStart, int line) {
    // One column a byte (the text is ASCII, and nothing read so holds an escape).
    if (lineStart == static_cast<size_t>(-1)) {
        col_ += static_cast<int>(to - pos_);
    } else {
        col_ = static_cast<int>(to - lineStart);
        line_ = line;
    }
    pos_ = to;
    hasHeld_ = false;
    deferred_ = true;
}

inline bool BlockTokenizer::SimpleEntry(EntryValue* values, size_t& count) {
    // The held token must be an "=" cut from its own character (not a quoted text "="), with
    // nothing of the text after it read yet.
    if (!ascii_ || !hasHeld_ || held_->kind != TokenKind::Equals || held_->literal || quoted_ || ended_ || hasText_)
        return false;
    const size_t end = ScanValues(pos_, values, count);
    if (end == static_cast<size_t>(-1)) return false;
    // The "=" held and every token up to the end are taken.
    if (buf_[end] == '\n')
        SkipTo(end + 1, end + 1, line_ + 1);
    else
        SkipTo(end + 1, static_cast<size_t>(-1), line_);
    return true;
}

inline BlockTokenizer::Line BlockTokenizer::SimpleLine(std::string_view& name, int& line,
                                                       EntryValue* values, size_t& count) {
    constexpr size_t npos = static_cast<size_t>(-1);
    if (!deferred_ || quoted_ || hasText_) return Line::None;
    const char* const b = buf_;
    const size_t n = size_;
    size_t i = pos_, lineStart = npos;
    int at = line_;
    // Blank lines: line feeds that are then followed by a name, so that none is taken for one.
    for (;; ++i) {
        if (i >= n) return Line::None;
        if (b[i] == '\n') {
            ++at;
            lineStart = i + 1;
        } else if (b[i] != ' ' && b[i] != '\t') {
            break;
        }
    }
    // A text after "{" or "}" on its line would make them other tokens (or none).
    auto endsLine = [&](size_t j) {
        while (j < n && (b[j] == ' ' || b[j] == '\t')) ++j;
        return j < n && b[j] == '\n';
    };
    if (b[i] == '}') {
        if (!endsLine(i + 1)) return Line::None;
        SkipTo(i + 1, lineStart, at);
        return Line::Close;
    }
    const size_t start = i;
    while (i < n && static_cast<unsigned char>(b[i]) > 32 && !kSpecial[static_cast<unsigned char>(b[i])]) ++i;
    if (i == start) return Line::None;
    const size_t nameEnd = i;
    while (i < n && (b[i] == ' ' || b[i] == '\t')) ++i;
    if (i >= n) return Line::None;
    if (b[i] == '{') {
        if (!endsLine(i + 1)) return Line::None;
        name = std::string_view(b + start, nameEnd - start);
        line = at;
        SkipTo(i + 1, lineStart, at);
        return Line::Block;
    }
    if (b[i] != '=') return Line::None;
    const size_t end = ScanValues(i + 1, values, count);
    if (end == npos) return Line::None;
    name = std::string_view(b + start, nameEnd - start);
    if (b[end] == '\n')
        SkipTo(end + 1, end + 1, at + 1);
    else
        SkipTo(end + 1, lineStart, at);
    return Line::Entry;
}

// Registers TToken with the reflection registry (a step of RegisterBlockParserClasses).
void RegisterTokenClass();

}  // namespace eg::blockfile_internal
