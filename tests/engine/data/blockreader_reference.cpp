#include "blockreader_reference.h"

#include <vector>

#include "engine/data/links_internal.h"
#include "platform/files/files.h"
#include "platform/os/system.h"
#include "core/text.h"

namespace eg::reference {

namespace {
bool IsSeparator(char c) {
    return c == ' ' || c == ',' || c == '\t' || c == '=' || c == '{' || c == '}' || c == '\\' || c == ';';
}
// Characters (code points) of a UTF-8 text.
int CountChars(const std::string& s) {
    int n = 0;
    for (char c : s) n += (static_cast<unsigned char>(c) & 0xC0) != 0x80;
    return n;
}
// Whether the text holds only characters with codes up to 32 (empty after trimming).
bool Blank(const std::string& s) {
    for (char c : s)
        if (static_cast<unsigned char>(c) > 32) return false;
    return true;
}
// Length in bytes of the UTF-8 character that starts with byte b.
size_t CharBytes(unsigned char b) {
    if (b < 0xC0) return 1;
    if (b < 0xE0) return 2;
    if (b < 0xF0) return 3;
    return 4;
}
}  // namespace

// ---- TToken ----

std::string TToken::ToString() const {
    return "<LINE " + std::to_string(Line) + " CHAR " + std::to_string(Char) + " TYPE = " + std::to_string(MyType) +
           " > " + T;
}

int TToken::GetEntryType() {
    if (Blank(T)) return 0;
    // Only a text of 4 or 5 characters after trimming can be TRUE or FALSE.
    size_t a = 0, b = T.size();
    while (static_cast<unsigned char>(T[a]) <= 32) ++a;
    while (static_cast<unsigned char>(T[b - 1]) <= 32) --b;
    if (b - a == 4 || b - a == 5) {
        std::string u = ToUpper(T.substr(a, b - a));
        if (u == "TRUE" || u == "FALSE") return 3;
    }
    bool point = false;
    for (size_t i = 0; i < T.size(); ++i) {
        unsigned char c = static_cast<unsigned char>(T[i]);
        if (c >= '0' && c <= '9') continue;
        if (c == '.') { point = true; continue; }
        if (c == 32) return 0;
        if (c < 32) continue;
        if (c == '-' && i == 0) continue;
        return 0;
    }
    return point ? 2 : 1;
}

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

int TokenCreator::Init(const std::string& text) {
    Char = 1;
    Line = 1;
    Text.clear();
    LastToken = nullptr;
    TokensList = TTokenList();
    TextStart = 1;
    TextLiteral = false;
    if (!text.empty()) {
        Quote = 0;
        size_t n = CharBytes(static_cast<unsigned char>(text[0]));
        Text = text.substr(0, n);
        LastChar = Text;
    }
    return 0;
}

Ref<TToken> TokenCreator::CreateToken(const std::string& text, int lastColumn, int line) {
    auto t = New<TToken>();
    t->T = text;
    t->Line = line;
    t->Char = lastColumn - CountChars(text) + 1;
    return t;
}

int TokenCreator::AddToken(const Ref<TToken>& token) {
    if (token->T != "\n" && Blank(token->T)) return 0;
    TokensList.AddLast(token);
    if (LastToken) token->FindType(LastToken);
    LastToken = token;
    return 0;
}

int TokenCreator::AddText() {
    if (!Text.empty() && !(TextLiteral && Blank(Text))) {
        // The token's place is where its first character stood (escapes inside quotes take more
        // columns than the characters they give).
        auto t = CreateToken(Text, TextStart + CountChars(Text) - 1, Line);
        t->Literal = TextLiteral;
        AddToken(t);
    }
    Text.clear();
    TextLiteral = false;
    return 0;
}

int TokenCreator::AddSpecialToken(const std::string& ch) {
    // A blank or tab would be dropped as empty text: no token need be made for it.
    if (ch == " " || ch == "\t") return 0;
    AddToken(CreateToken(ch, Char, Line));
    return 0;
}

int TokenCreator::AddQuote() {
    AddToken(CreateToken("\"", Char, Line));
    Quote = 1 - Quote;
    return 0;
}

void TokenCreator::Gather(const std::string& ch) {
    if (Text.empty()) TextStart = Char;
    Text += ch;
}

int TokenCreator::AddChar(const std::string& ch) {
    if (Quote == 0 && ch.size() == 1 && IsSeparator(ch[0])) {
        AddText();
        AddSpecialToken(ch);
    } else {
        Gather(ch);
    }
    return 0;
}

int TokenCreator::AddLine() {
    AddToken(CreateToken("\n", Char, Line));
    ++Line;
    Char = 0;
    return 0;
}

TTokenList TokenCreator::CreateTokens(const std::string& text) {
    Tokenize(text);
    return TokensList;
}

void TokenCreator::Tokenize(const std::string& text) {
    Init(text);
    size_t i = text.empty() ? 0 : CharBytes(static_cast<unsigned char>(text[0]));
    const size_t n = text.size();
    while (i < n) {
        ++Char;
        char c = text[i];
        if (c == '"') {
            if (Quote == 1 && i + 1 < n && text[i + 1] == '"') {
                // A doubled quote inside a quoted value is one quote character of the value.
                Gather("\"");
                TextLiteral = true;
                ++Char;
                i += 2;
                LastChar = "\"";
                continue;
            }
            if (Quote == 1 && i + 3 < n && text[i + 1] == '\\' && text[i + 2] == 'n' && text[i + 3] == '"') {
                // Close quote, \n, open quote: a line feed inside the quoted value.
                Gather("\n");
                TextLiteral = true;
                Char += 3;
                i += 4;
                LastChar = "\"";
                continue;
            }
            AddText();
            AddQuote();
            LastChar = "\"";
            ++i;
        } else if (c == '\n') {
            AddText();
            AddLine();
            LastChar = "\n";
            ++i;
        } else {
            size_t len = CharBytes(static_cast<unsigned char>(c));
            if (i + len > n) len = n - i;
            std::string ch = text.substr(i, len);
            AddChar(ch);
            LastChar = ch;
            i += len;
        }
    }
    // The end of the text ends the pending token as a line feed would: a last line without a line
    // feed keeps its last word.
    AddText();
}

// ---- TBlockParser ----

TBlockParser::TBlockParser() : BlockFile(New<TBlockFile>()) {}

int TBlockParser::ParseError(const Ref<TToken>& token, const std::string& message) {
    int line = token ? token->Line : 0, col = token ? token->Char : 0;
    PrintLine("ERROR (Line " + std::to_string(line) + " Char " + std::to_string(col) + "): " + message + "!");
    return 0;
}

int TBlockParser::AddBlock(const std::string& name, TTokenList& tokens) {
    auto child = New<TBlockParser>();
    child->Parse(name, tokens);
    BlockFile->AddBlock(child->BlockFile);
    return 0;
}

namespace {
// One entry of the block `into`, read from the front of the tokens. A "}" that is looked at is not
// taken from the list, so after a "}" stored as a value every later removal takes the token before
// the one being looked at, and the token that ends the entry stays for the block loop.
void ParseEntry(TBlockFile& into, const std::string& name, TTokenList& tokens) {
    auto entry = New<TBlockFile>();
    entry->name = ToLower(name);
    entry->MyType = 1;
    into.AddBlock(entry);
    bool eqSeen = false, pending = false, quoted = false;
    int index = 0;
    auto& items = tokens.Items();
    auto it = items.begin();
    while (it != items.end()) {
        Ref<TToken> t = *it;
        ++it;
        if (t->MyType != 4) items.pop_front();
        if (t->MyType == 5) return;
        if (t->MyType == 7 || (t->T == "\"" && !t->Literal)) {
            quoted = !quoted;
            if (!quoted) pending = true;
            continue;
        }
        if (t->MyType != 6 && !eqSeen) { TBlockParser::ParseError(t, "No '=' character"); return; }
        if (t->MyType == 6 && eqSeen && !quoted) {
            TBlockParser::ParseError(t, "Character '=' found again in the same entry");
            return;
        }
        if (t->MyType == 8 && !pending) { TBlockParser::ParseError(t, "Coma (',') before data entry!"); return; }
        if (t->MyType == 6 && !eqSeen) { eqSeen = true; continue; }
        if (t->MyType == 8 && pending) { ++index; pending = false; continue; }
        if (pending) return;
        entry->AddEntry(t->T, index, t->GetEntryType());
        pending = true;
    }
}
}  // namespace

int TBlockParser::AddEntry(const std::string& name, TTokenList& tokens) {
    ParseEntry(*BlockFile, name, tokens);
    return 0;
}

Ref<TBlockFile> TBlockParser::Parse(const std::string& name, TTokenList& tokens) {
    BlockFile->name = ToUpper(name);
    // Nested blocks are parsed with a stack of open blocks rather than by recursion, so that no
    // nesting depth can exhaust the call stack; a block joins its parent when it opens, which
    // gives the same order as joining when it closes.
    std::vector<Ref<TBlockFile>> open{BlockFile};
    auto& items = tokens.Items();
    while (!items.empty()) {
        Ref<TToken> t = items.front();
        items.pop_front();
        switch (t->MyType) {
            case 2: {
                auto child = New<TBlockFile>();
                child->name = ToUpper(t->T);
                open.back()->AddBlock(child);
                open.push_back(child);
                break;
            }
            case 1: ParseEntry(*open.back(), t->T, tokens); break;
            case 4:
                if (open.size() == 1) return BlockFile;
                open.pop_back();
                break;
            default: break;
        }
    }
    return BlockFile;
}

// ---- Loading ----

Ref<TBlockFile> LoadBlockFile(const std::string& path) {
    std::string real = CheckZipUrl(path);
    auto text = LoadText(real);
    if (!text) {
        Error_FileNotFound(real);
        auto root = New<TBlockFile>();
        root->name = ToUpper(real);
        return root;
    }
    std::string& s = *text;
    if (s.size() > 3 && s[0] == '%' && s[1] == '%' && CountChars(s) > 3) s = DecriptText(s.substr(2));
    TokenCreator::Tokenize(s);
    TTokenList tokens = std::move(TokenCreator::TokensList);
    TokenCreator::TokensList = TTokenList();
    TokenCreator::LastToken = nullptr;
    auto parser = New<TBlockParser>();
    return parser->Parse(real, tokens);
}

}  // namespace eg::reference
