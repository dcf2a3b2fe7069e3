#include "engine/data/inifile.h"

#include <vector>

#include "engine/data/links_internal.h"
#include "engine/data/numtext.h"
#include "platform/files/files.h"
#include "core/reflect.h"
#include "core/text.h"

namespace eg {

namespace {
const ClassInfo* paramClass = nullptr;
const ClassInfo* blockClass = nullptr;

struct IniToken {
    std::string text;
    bool quoted = false;
    bool section = false;  // a quoted section name: text is the name itself
};

// The quoted text from just after an opening quote at i: a doubled quote stands for one, the
// closing quote ends it (or the end of the text). i is left on the closing quote.
std::string ReadQuoted(const std::string& text, size_t& i) {
    std::string q;
    const size_t n = text.size();
    for (++i; i < n; ++i) {
        if (text[i] != '"') { q += text[i]; continue; }
        if (i + 1 < n && text[i + 1] == '"') { q += '"'; ++i; continue; }
        break;
    }
    return q;
}

// Blanks, "=" and line feeds end a token; "=" is a token of its own; tokens are trimmed and empty
// ones dropped. A token that begins with a double quote runs to the closing quote.
std::vector<IniToken> SplitIniText(const std::string& text) {
    std::vector<IniToken> out;
    std::string pending;
    auto flush = [&] {
        std::string t = Trim(pending);
        if (!t.empty()) out.push_back({t, false});
        pending.clear();
    };
    const size_t n = text.size();
    for (size_t i = 0; i < n; ++i) {
        char c = text[i];
        if (c == '"' && Trim(pending).empty()) {
            pending.clear();
            out.push_back({ReadQuoted(text, i), true, false});
            continue;
        }
        if (c == '"' && Trim(pending) == "[") {
            // ["name"]: a section name that may hold blanks, "=" and line feeds.
            pending.clear();
            std::string name = ReadQuoted(text, i);
            if (i + 1 < n && text[i + 1] == ']') ++i;
            out.push_back({name, true, true});
            continue;
        }
        if (c == ' ' || c == '=' || c == '\n') {
            flush();
            if (c == '=') out.push_back({"=", false});
        } else {
            pending += c;
        }
    }
    flush();
    return out;
}

bool OpensSection(const IniToken& t) { return t.section || (!t.quoted && !t.text.empty() && t.text[0] == '['); }

std::string QuoteAlways(const std::string& s) {
    std::string q = "\"";
    for (char c : s) {
        if (c == '"') q += '"';
        q += c;
    }
    return q + '"';
}

// The form that SplitIniText reads back as the same text.
std::string IniQuoted(const std::string& s) {
    bool plain = !s.empty() && s[0] != '[' && s[0] != '"' && Trim(s) == s;
    for (char c : s)
        if (c == ' ' || c == '=' || c == '\n') plain = false;
    if (plain) return s;
    return QuoteAlways(s);
}

// The section line: the name between brackets, quoted inside them when the reader would not give
// it back as it stands.
std::string SectionLine(const std::string& name) {
    bool plain = true;
    for (char c : name)
        if (c == ' ' || c == '=' || c == '\n' || c == '"') plain = false;
    return "[" + (plain ? name : QuoteAlways(name)) + "]\n";
}
}  // namespace

// ---- TIniParam ----

std::string TIniParam::ToString() const { return id + " = " + data; }
const ClassInfo* TIniParam::GetClass() const { return paramClass; }
int TIniParam::GetBool() { return ToUpper(data) == "TRUE" ? 1 : 0; }
float TIniParam::GetFloat() { return TextToFloat(data); }
int TIniParam::GetInt() { return TextToInt(data); }

// ---- TIniBlock ----

std::string TIniBlock::ToString() const {
    std::string s = "[" + name + "]\n";
    for (auto& p : params)
        if (p) s += p->ToString() + "\n";
    return s;
}

const ClassInfo* TIniBlock::GetClass() const { return blockClass; }

std::string TIniBlock::GetParam(const std::string& key) {
    for (auto& p : params)
        if (p && EqualsNoCase(p->id, key)) return p->data;
    return "";
}

int TIniBlock::GetParamInt(const std::string& key) { return TextToInt(GetParam(key)); }
float TIniBlock::GetParamFloat(const std::string& key) { return TextToFloat(GetParam(key)); }
int TIniBlock::SetParamInt(const std::string& key, int value) { return SetParam(key, IntToText(value)); }
int TIniBlock::SetParamFloat(const std::string& key, float value) { return SetParam(key, FloatToText(value)); }

int TIniBlock::SetParam(const std::string& key, const std::string& value) {
    for (auto& p : params)
        if (p && EqualsNoCase(p->id, key)) {
            p->data = value;
            return 0;
        }
    params.AddLast(CreateIniParam(key, value));
    return 0;
}

// ---- Files ----

Ref<TIniBlock> CreateIniBlock(const std::string& name) {
    auto b = New<TIniBlock>();
    b->name = name;
    return b;
}

Ref<TIniParam> CreateIniParam(const std::string& id, const std::string& data) {
    auto p = New<TIniParam>();
    p->id = id;
    p->data = data;
    return p;
}

TIniBlockList LoadIniFile(const std::string& path) {
    TIniBlockList blocks;
    auto text = LoadText(path);
    if (!text) {
        Error_FileNotFound(path);
        return blocks;
    }
    std::vector<IniToken> tokens = SplitIniText(*text);
    size_t i = 0;
    while (i < tokens.size()) {
        if (!OpensSection(tokens[i])) { ++i; continue; }
        // The section's name: the token without its first and last character.
        const std::string& open = tokens[i].text;
        auto block = CreateIniBlock(tokens[i].section       ? open
                                    : TextLength(open) >= 2 ? TextMid(open, 1, TextLength(open) - 2)
                                                            : std::string());
        ++i;
        while (i < tokens.size() && !OpensSection(tokens[i])) {
            if (i + 2 >= tokens.size() || OpensSection(tokens[i + 1]) || OpensSection(tokens[i + 2])) {
                // An incomplete three is dropped; a section token inside it opens the next section.
                ++i;
                while (i < tokens.size() && !OpensSection(tokens[i])) ++i;
                break;
            }
            block->params.AddLast(CreateIniParam(ToUpper(tokens[i].text), ToUpper(tokens[i + 2].text)));
            i += 3;
        }
        blocks.AddLast(block);
    }
    return blocks;
}

int SaveIniFile(const TIniBlockList& blocks, const std::string& path) {
    std::string text;
    for (auto& b : blocks) {
        if (!b) continue;
        text += SectionLine(b->name);
        for (auto& p : b->params)
            if (p) text += IniQuoted(p->id) + " = " + IniQuoted(p->data) + "\n";
        text += "\n";
    }
    return SaveText(text, path) ? 0 : -1;
}

void RegisterIniClasses() {
    paramClass = &RegisterClassOf<TIniParam>("TIniParam", "");
    blockClass = &RegisterClassOf<TIniBlock>("TIniBlock", "");
}

}  // namespace eg
