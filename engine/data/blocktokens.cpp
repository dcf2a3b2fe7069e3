// The block-file tokenizer, and the token objects and token lists it gives to callers that ask
// for them (the reader itself never makes either).
#include <algorithm>
#include <array>
#include <cstring>

#include "engine/data/blockparser.h"
#include "engine/data/blockfile_internal.h"
#include "engine/data/blocktokens_internal.h"
#include "core/reflect.h"
#include "core/text.h"
#include "engine/data/data_state.h"

namespace eg {

namespace blockfile_internal {

namespace {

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
    // Most texts that are no number tell so by their first character: a plain one that can start
    // neither a number nor TRUE or FALSE.
    if (!t.empty()) {
        const unsigned char c = static_cast<unsigned char>(t[0]);
        if (c > 32 && c < 0x80 && !(c >= '0' && c <= '9') && c != '.' && c != '-' && c != 't' && c != 'T' &&
            c != 'f' && c != 'F')
            return 0;
    }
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
    dataState.TokenCreator.TokensList = list;
    return list;
}

void blockfile_internal::RegisterTokenClass() {
    tokenClass = &RegisterClassOf<TToken>("TToken", "");
}

}  // namespace eg
