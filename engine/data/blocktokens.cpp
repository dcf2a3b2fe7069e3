// The block-file tokenizer, and the token objects and token lists it gives to callers that ask
// for them (the reader itself never makes either).
#include <algorithm>
#include <array>
#include <cstring>

#include "engine/data/blockparser.h"
#include "engine/data/blockfile_internal.h"
#include "engine/data/blocktokens_internal.h"
#include "platform/reflect.h"
#include "platform/text.h"

namespace eg {

namespace blockfile_internal {

namespace {

// The bytes that end a run of plain characters outside quotes: the separators, the quote and the
// line feed.
constexpr std::array<bool, 256> kSpecial = [] {
    std::array<bool, 256> t{};
    for (unsigned char c : {' ', ',', '\t', '=', '{', '}', '\\', ';', '"', '\n'}) t[c] = true;
    return t;
}();

// Length in bytes of the UTF-8 character that starts with byte b.
size_t CharBytes(unsigned char b) {
    if (b < 0xC0) return 1;
    if (b < 0xE0) return 2;
    if (b < 0xF0) return 3;
    return 4;
}

// Whether the text holds only characters with codes up to 32.
bool Blank(std::string_view s) {
    for (char c : s)
        if (static_cast<unsigned char>(c) > 32) return false;
    return true;
}

TokenKind KindOfText(std::string_view t) {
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

bool EqualsUpperAscii(std::string_view s, std::string_view upper) {
    if (s.size() != upper.size()) return false;
    for (size_t i = 0; i < s.size(); ++i) {
        char c = s[i];
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 32);
        if (c != upper[i]) return false;
    }
    return true;
}

}  // namespace

int EntryTypeOf(std::string_view t) {
    size_t a = 0, b = t.size();
    while (a < b && static_cast<unsigned char>(t[a]) <= 32) ++a;
    if (a == b) return 0;
    while (static_cast<unsigned char>(t[b - 1]) <= 32) --b;
    // TRUE or FALSE as the upper-case form reads (GetBool's reading): 4 or 5 characters, which a
    // non-ASCII spelling such as "falſe" may take more than 5 bytes for.
    size_t len = b - a;
    // An upper-case form starts with T or F only when the text does (or with a character of
    // several bytes).
    const unsigned char first = static_cast<unsigned char>(t[a]);
    const bool maybeWord = first >= 0x80 || first == 't' || first == 'T' || first == 'f' || first == 'F';
    if (maybeWord && len >= 4 && len <= 20) {
        std::string_view w = t.substr(a, len);
        if (IsAscii(w.data(), w.size())) {
            if (EqualsUpperAscii(w, "TRUE") || EqualsUpperAscii(w, "FALSE")) return 3;
        } else {
            std::string u = ToUpper(std::string(w));
            if (u == "TRUE" || u == "FALSE") return 3;
        }
    }
    bool point = false;
    for (size_t i = 0; i < t.size(); ++i) {
        unsigned char c = static_cast<unsigned char>(t[i]);
        if (c >= '0' && c <= '9') continue;
        if (c == '.') { point = true; continue; }
        if (c == 32) return 0;
        if (c < 32) continue;
        if (c == '-' && i == 0) continue;
        return 0;
    }
    return point ? 2 : 1;
}

// ---- BlockTokenizer ----

BlockTokenizer::BlockTokenizer(char* text, size_t size, bool ascii) : buf_(text), size_(size), ascii_(ascii) {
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

template <bool Ascii> bool BlockTokenizer::ProduceFrom(BlockToken& t) {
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
        ++col_;
        std::string_view selfText;
        TokenKind selfKind;
        switch (c) {
            case '"':
                if (quoted_ && i + 1 < n && b[i + 1] == '"') {
                    // A doubled quote inside a quoted value is one quote character of the value.
                    GatherEscaped(i, '"');
                    ++col_;
                    i += 2;
                    continue;
                }
                if (quoted_ && i + 3 < n && b[i + 1] == '\\' && b[i + 2] == 'n' && b[i + 3] == '"') {
                    // Close quote, \n, open quote: a line feed inside the quoted value.
                    GatherEscaped(i, '\n');
                    col_ += 3;
                    i += 4;
                    continue;
                }
                selfText = "\"";
                selfKind = TokenKind::Quote;
                break;
            case '\n': selfText = "\n"; selfKind = TokenKind::End; break;
            case ',': selfText = ","; selfKind = TokenKind::Comma; break;
            case '=': selfText = "="; selfKind = TokenKind::Equals; break;
            case '{': selfText = "{"; selfKind = TokenKind::Open; break;
            case '}': selfText = "}"; selfKind = TokenKind::Close; break;
            case ';': selfText = ";"; selfKind = TokenKind::End; break;
            default: selfText = "\\"; selfKind = TokenKind::Text; break;  // the backslash
        }
        pos_ = i + 1;
        // The text before the character comes out first (judged before a quote flips the state);
        // the character itself then waits as the special token.
        const bool text = TakeText(t);
        BlockToken& self = text ? special_ : t;
        self.text = selfText;
        self.line = line_;
        self.col = col_;
        self.kind = selfKind;
        self.literal = false;
        hasSpecial_ = text;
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
    if (hasSpecial_) {
        hasSpecial_ = false;
        t = special_;
        return true;
    }
    return ascii_ ? ProduceFrom<true>(t) : ProduceFrom<false>(t);
}

bool BlockTokenizer::Next(BlockToken& out) {
    if (!hasHeld_) {
        if (started_) return false;
        started_ = true;
        if (!Produce(tokens_[held_])) return false;
        // The first token is never classified itself; only its successor may reclassify it.
        tokens_[held_].kind = TokenKind::Text;
        hasHeld_ = true;
    }
    BlockToken& held = tokens_[held_];
    BlockToken& t = tokens_[held_ ^ 1];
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
    held_ ^= 1;
    return true;
}

}  // namespace blockfile_internal

// ---- TToken ----

namespace {
const ClassInfo* tokenClass = nullptr;

// Characters (code points) of a UTF-8 text.
int CountChars(const std::string& s) {
    int n = 0;
    for (char c : s) n += (static_cast<unsigned char>(c) & 0xC0) != 0x80;
    return n;
}
}  // namespace

std::string TToken::ToString() const {
    return "<LINE " + std::to_string(Line) + " CHAR " + std::to_string(Char) + " TYPE = " + std::to_string(MyType) +
           " > " + T;
}

const ClassInfo* TToken::GetClass() const { return tokenClass; }

int TToken::GetEntryType() { return blockfile_internal::EntryTypeOf(T); }

int TToken::FindType(const Ref<TToken>& previous) {
    if (Literal) return 0;
    if (T == "{") { MyType = 3; if (previous) previous->MyType = 2; }
    else if (T == "}") MyType = 4;
    else if (T == "=") { MyType = 6; if (previous) previous->MyType = 1; }
    else if (T == ";" || T == "\n") MyType = 5;
    else if (T == "\"") MyType = 7;
    else if (T == ",") MyType = 8;
    return 0;
}

// ---- TokenCreator ----

Ref<TToken> TokenCreator::CreateToken(const std::string& text, int lastColumn, int line) {
    auto t = New<TToken>();
    t->T = text;
    t->Line = line;
    t->Char = lastColumn - CountChars(text) + 1;
    return t;
}

TTokenList TokenCreator::CreateTokens(const std::string& text) {
    using namespace blockfile_internal;
    std::string buf = text;  // the tokenizer undoes escapes in place
    BlockTokenizer tokenizer(buf.data(), buf.size(), IsAscii(buf.data(), buf.size()));
    TTokenList list;
    BlockToken t;
    while (tokenizer.Next(t)) {
        auto token = New<TToken>();
        token->T = std::string(t.text);
        token->Line = t.line;
        token->Char = t.col;
        token->MyType = static_cast<int>(t.kind);
        token->Literal = t.literal;
        list.AddLast(std::move(token));
    }
    TokensList = list;
    return list;
}

void blockfile_internal::RegisterTokenClass() {
    tokenClass = &RegisterClassOf<TToken>("TToken", "");
}

}  // namespace eg
