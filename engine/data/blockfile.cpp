#include "engine/data/blockfile.h"

#include <charconv>
#include <cstdint>
#include <cstring>
#include <string_view>
#include <utility>

#include "engine/data/blockcompact_internal.h"
#include "engine/data/blockfile_internal.h"
#include "engine/data/numtext.h"
#include "platform/files/files.h"
#include "core/reflect.h"
#include "core/text.h"
#include "engine/data/data_state.h"

namespace eg {

using blockfile_internal::CompactNode;

namespace {
const ClassInfo* blockFileClass = nullptr;

// A string value between quotes. A quote inside is doubled and a line feed becomes the
// quote-bracketed "\n", so that the reader gives back the text; other texts are written unchanged
// between quotes.
void AppendQuoted(std::string& out, std::string_view v) {
    out += '"';
    size_t from = 0;
    for (size_t i = v.find_first_of("\"\n"); i != std::string::npos; i = v.find_first_of("\"\n", from)) {
        out.append(v.substr(from, i - from));
        out += v[i] == '"' ? "\"\"" : "\"\\n\"";
        from = i + 1;
    }
    out.append(v.substr(from));
    out += '"';
}

// Whether a raw text written bare reads back as itself: one run of plain characters, not all of
// them blank (a blank run is dropped). A separator, quote or backslash anywhere would split or
// change it, and a blank, tab or line feed at either end would be lost.
bool ReadsBackBare(std::string_view v) {
    bool ink = false;
    for (char ch : v) {
        const unsigned char c = static_cast<unsigned char>(ch);
        switch (c) {
            case ' ': case ',': case '\t': case '=': case '{': case '}': case '\\': case ';': case '"': case '\n':
                return false;
            default: ink = ink || c > 32;
        }
    }
    return ink;
}

// A value's printed form in the text of a block file.
void AppendValue(std::string& out, std::string_view v, int type) {
    switch (type) {
        case 0: AppendQuoted(out, v); break;
        case 1: {
            char buf[16];
            auto r = std::to_chars(buf, buf + sizeof buf, TextToInt(std::string(v)));
            out.append(buf, r.ptr);
            break;
        }
        case 2: out += FloatToText(TextToFloat(std::string(v))); break;
        case 3:
            // Quoted, the reader gives the whole text back; TRUE and FALSE keep their type, which
            // does not look at the ends.
            if (v.empty() || ReadsBackBare(v)) out += v;
            else AppendQuoted(out, v);
            break;
        default: break;
    }
}

// The tabs of a line at the depth.
size_t IndentTabs(size_t depth) { return depth < kMaxIndentTabs ? depth : kMaxIndentTabs; }

void AppendIndent(std::string& out, const std::string& indent, size_t depth) {
    out += indent;
    out.append(IndentTabs(depth), '\t');
}

void AppendOwnLine(std::string& out, const TBlockFile& node, const std::string& indent, size_t depth) {
    if (node.MyType != 1 || node.Value.empty()) return;
    AppendIndent(out, indent, depth);
    out += node.name;
    out += " = ";
    for (size_t i = 0; i < node.Value.size(); ++i) {
        if (i) out += ", ";
        AppendValue(out, node.Value[i], node.typ[i]);
    }
    out += '\n';
}

// An entry of the reader's compact form, as AppendOwnLine prints the node made from it.
void AppendCompactLine(std::string& out, const CompactNode& node, const std::string& indent, size_t depth) {
    if (node.kind != 1 || node.count == 0) return;
    AppendIndent(out, indent, depth);
    out += node.name->View();
    out += " = ";
    const char* text = node.Texts();
    for (uint32_t i = 0; i < node.count; ++i) {
        if (i) out += ", ";
        AppendValue(out, std::string_view(text, node.Sizes()[i]), node.Types()[i]);
        text += node.Sizes()[i];
    }
    out += '\n';
}

// Compact children from first on, each line behind the indent and depth tabs.
void AppendCompact(std::string& out, const CompactNode* first, const std::string& indent, size_t depth) {
    std::vector<const CompactNode*> stack{first};  // the next node of each open list
    while (!stack.empty()) {
        const CompactNode* c = stack.back();
        if (!c) {
            stack.pop_back();
            if (!stack.empty()) {
                AppendIndent(out, indent, depth + stack.size() - 1);
                out += "}\n";
            }
            continue;
        }
        stack.back() = c->next;
        const size_t d = depth + stack.size() - 1;
        if (c->kind == 0) {
            AppendIndent(out, indent, d);
            out += c->name->View();
            out += "{\n";
            stack.push_back(c->First());
        } else {
            AppendCompactLine(out, *c, indent, d);
        }
    }
}

// A block's children at the depth, then its closing line one tab further out.
void AppendPendingBlock(std::string& out, const CompactNode* first, const std::string& indent, size_t depth) {
    AppendCompact(out, first, indent, depth + 1);
    AppendIndent(out, indent, depth);
    out += "}\n";
}

// What TextSizeGuess counts for compact children at the depth (and their subtrees).
size_t CompactSizeGuess(const CompactNode* first, size_t depth) {
    size_t size = 0;
    std::vector<const CompactNode*> stack{first};
    while (!stack.empty()) {
        const CompactNode* c = stack.back();
        if (!c) { stack.pop_back(); continue; }
        stack.back() = c->next;
        const size_t d = depth + stack.size() - 1;
        if (c->kind == 0) {
            size += 2 * IndentTabs(d) + c->name->size + 4;
            stack.push_back(c->First());
        } else if (c->kind == 1 && c->count) {
            size += IndentTabs(d) + c->name->size + 4;
            for (uint32_t i = 0; i < c->count; ++i) size += c->Sizes()[i] + 4;
        }
    }
    return size;
}
}  // namespace

// Defined here, not defaulted in the class, so that a node made by value-initialisation (as
// std::make_shared does) is not zeroed before its members are set.
TBlockFile::TBlockFile() = default;

TBlockFile::~TBlockFile() {
    // Deep trees are taken apart with an explicit stack: nested destructors could exhaust the call
    // stack on a file with very deep nesting.
    // Only the nodes made so far: compact children not made into nodes go with their arena.
    if (SubFiles.Loaded().IsEmpty()) return;
    std::vector<Ref<TBlockFile>> pending(SubFiles.Loaded().begin(), SubFiles.Loaded().end());
    SubFiles.Loaded().Clear();
    while (!pending.empty()) {
        Ref<TBlockFile> n = std::move(pending.back());
        pending.pop_back();
        if (n && n.use_count() == 1 && !n->SubFiles.Loaded().IsEmpty()) {
            for (auto& c : n->SubFiles.Loaded()) pending.push_back(std::move(c));
            n->SubFiles.Loaded().Clear();
        }
    }
}

const ClassInfo* TBlockFile::GetClass() const { return blockFileClass; }

int TBlockFile::isABlock() { return Value.empty() ? 1 : 0; }

int TBlockFile::isIndex(int i) { return i >= 0 && i < static_cast<int>(Value.size()) ? 1 : 0; }

Ref<TBlockFile> TBlockFile::isBlock(const std::string& wanted) {
    for (auto& c : SubFiles)
        if (c && EqualsNoCase(c->name, wanted)) return c;
    return nullptr;
}

Ref<TBlockFile> TBlockFile::GetBlock(const std::string& wanted) {
    if (auto c = isBlock(wanted)) return c;
    return New<TBlockFile>();
}

Ref<TBlockFile> TBlockFile::GetBlockNO_NEW(const std::string& wanted) { return isBlock(wanted); }

std::string TBlockFile::GetString(int i) { return isIndex(i) ? Value[i] : std::string(); }

float TBlockFile::GetFloat(int i) { return isIndex(i) ? TextToFloat(Value[i]) : 0.0f; }

int TBlockFile::GetInt(int i) { return isIndex(i) ? TextToInt(Value[i]) : 0; }

int TBlockFile::GetBool(int i) {
    if (!isIndex(i)) return 0;
    std::string t = ToUpper(Trim(Value[i]));
    if (t == "TRUE") return 1;
    if (t == "FALSE") return 0;
    return TextToInt(Value[i]);
}

int TBlockFile::AddBlock(const Ref<TBlockFile>& node) {
    SubFiles.AddLast(node);
    return 0;
}

int TBlockFile::AddEntry(const std::string& v, int i, int type) {
    if (i < 0) return 0;
    if (i >= static_cast<int>(Value.size())) Resize(i + 1);
    Value[i] = v;
    typ[i] = type;
    return 0;
}

int TBlockFile::Resize(int n) {
    if (n < 0) n = 0;
    Value.resize(n);
    typ.resize(n, 0);
    return 0;
}

int TBlockFile::GetSize() { return static_cast<int>(Value.size()); }

std::string TBlockFile::ToString2(const std::string& indent) {
    std::string out;
    AppendText(out, indent);
    return out;
}

void TBlockFile::AppendText(std::string& out, const std::string& indent) const {
    if (MyType == 1) { AppendOwnLine(out, *this, indent, 0); return; }
    if (MyType != 0) return;
    // Depth-first with an explicit stack of open blocks; a node's indent is the given one and a
    // tab per open block around it.
    struct Frame { const TBlockFile* node; TBlockFileList::const_iterator next; };
    std::vector<Frame> stack;
    AppendIndent(out, indent, 0);
    out += name;
    out += "{\n";
    if (const CompactNode* p = SubFiles.Pending()) return AppendPendingBlock(out, p, indent, 0);
    stack.push_back({this, SubFiles.begin()});
    while (!stack.empty()) {
        Frame& f = stack.back();
        size_t depth = stack.size();
        if (f.next == f.node->SubFiles.end()) {
            AppendIndent(out, indent, depth - 1);
            out += "}\n";
            stack.pop_back();
            continue;
        }
        const TBlockFile* c = (f.next++)->get();
        if (!c) continue;
        if (c->MyType == 0) {
            AppendIndent(out, indent, depth);
            out += c->name;
            out += "{\n";
            if (const CompactNode* p = c->SubFiles.Pending()) AppendPendingBlock(out, p, indent, depth);
            else stack.push_back({c, c->SubFiles.begin()});
        } else {
            AppendOwnLine(out, *c, indent, depth);
        }
    }
}

int TBlockFile::SaveData(Stream& out) {
    struct Frame { TBlockFile* node; TBlockFileList::iterator next; };
    std::vector<Frame> stack;
    auto begin = [&](TBlockFile* n) {
        out.WriteString(TextToLatin1(n->name));
        out.WriteInt(n->MyType);
        if (n->MyType == 1) {
            for (size_t i = 0; i < n->Value.size(); ++i) {
                out.WriteInt(n->typ[i]);
                out.WriteString(TextToLatin1(n->Value[i]));
                out.WriteInt(-514);
            }
        }
        if (n->MyType == 0) stack.push_back({n, n->SubFiles.begin()});
        else out.WriteString("#}#");
    };
    begin(this);
    while (!stack.empty()) {
        Frame& f = stack.back();
        if (f.next == f.node->SubFiles.end()) {
            out.WriteString("#}#");
            stack.pop_back();
            continue;
        }
        TBlockFile* c = (f.next++)->get();
        if (c) begin(c);
    }
    return 0;
}

// ---- Scrambling ----


int SetEncriptionKeyWord(const std::vector<int>& key) {
    if (key.size() != 7) return -1;
    dataState.EncriptionKeyWord = key;
    return 0;
}

namespace {
const std::vector<int>& Key() { return dataState.EncriptionKeyWord.size() == 7 ? dataState.EncriptionKeyWord : DefaultEncriptionKeyWord; }

std::string Scramble(const std::string& text, int sign) {
    std::vector<char32_t> cps = Utf8ToCodepoints(text);
    const std::vector<int>& key = Key();
    for (size_t i = 0; i < cps.size(); ++i) {
        if (cps[i] > 255) continue;
        int k = key[i % 7] * sign;
        cps[i] = static_cast<char32_t>((static_cast<int>(cps[i]) + (k % 256) + 256) & 0xFF);
    }
    return CodepointsToUtf8(cps);
}
}  // namespace

void blockfile_internal::ScrambleBytes(char* p, size_t n, int sign) {
    const std::vector<int>& key = Key();
    int add[7];
    for (int j = 0; j < 7; ++j) add[j] = (key[j] * sign) % 256 + 256;
    for (size_t i = 0, j = 0; i < n; ++i) {
        p[i] = static_cast<char>((static_cast<unsigned char>(p[i]) + add[j]) & 0xFF);
        if (++j == 7) j = 0;
    }
}

std::string EncriptText(const std::string& text) { return Scramble(text, 1); }
std::string DecriptText(const std::string& text) { return Scramble(text, -1); }

// ---- Saving ----

bool blockfile_internal::IsAscii(const char* p, size_t n) {
    // Eight bytes at a time: this runs over whole files.
    size_t i = 0;
    uint64_t any = 0;
    for (; i + 8 <= n; i += 8) {
        uint64_t w;
        std::memcpy(&w, p + i, 8);
        any |= w;
    }
    for (; i < n; ++i) any |= static_cast<unsigned char>(p[i]);
    return (any & 0x8080808080808080ull) == 0;
}

namespace {
// Every byte below 128, or every other character a well-formed two-byte one of U+0080 to U+00FF:
// a text of one byte per character that TextToLatin1 gives exactly.
bool IsPlainLatin1(const std::string& s) {
    for (size_t i = 0; i < s.size(); ++i) {
        unsigned char b = static_cast<unsigned char>(s[i]);
        if (b < 0x80) continue;
        if ((b != 0xC2 && b != 0xC3) || i + 1 == s.size() || (static_cast<unsigned char>(s[i + 1]) & 0xC0) != 0x80)
            return false;
        ++i;
    }
    return true;
}

// Characters (one per byte in the file) that the reader would take for a byte-order mark.
template <class Seq> bool StartsWithMark(const Seq& s) {
    auto at = [&](size_t i) -> char32_t {
        if constexpr (sizeof(s[0]) == 1) return static_cast<unsigned char>(s[i]);
        else return s[i];
    };
    if (s.size() >= 2 && ((at(0) == 0xFF && at(1) == 0xFE) || (at(0) == 0xFE && at(1) == 0xFF))) return true;
    return s.size() >= 3 && at(0) == 0xEF && at(1) == 0xBB && at(2) == 0xBF;
}

// The file's bytes: one byte per character when every character is at most 255, else FF FE and
// UTF-16LE (as SaveText encodes). Bytes that would read as a byte-order mark are written in the
// UTF-16 form as well, which reads back as the same characters. A text to scramble comes with
// its "%%" in front.
std::string FileBytes(std::string text, bool scrambled) {
    bool ascii = blockfile_internal::IsAscii(text.data(), text.size());
    if (ascii || IsPlainLatin1(text)) {
        std::string bytes = ascii ? std::move(text) : TextToLatin1(text);
        if (scrambled) {
            blockfile_internal::ScrambleBytes(bytes.data() + 2, bytes.size() - 2, 1);
            return bytes;
        }
        if (!StartsWithMark(bytes)) return bytes;
        text = Latin1ToText(bytes);
    } else if (scrambled) {
        text = "%%" + EncriptText(text.substr(2));
    }
    std::vector<char32_t> cps = Utf8ToCodepoints(text);
    bool narrow = true;
    for (char32_t c : cps)
        if (c > 255) { narrow = false; break; }
    if (!narrow || StartsWithMark(cps)) return Utf16LEBytes(cps);
    std::string out;
    out.reserve(cps.size());
    for (char32_t c : cps) out += static_cast<char>(c);
    return out;
}

// About the length of the text of the root's children (a number may print longer or shorter than
// it is held): reserved at once, the text is not copied into ever larger memory as it grows.
size_t TextSizeGuess(const TBlockFile& root) {
    struct Frame { const TBlockFile* node; TBlockFileList::const_iterator next; };
    if (const CompactNode* p = root.SubFiles.Pending()) return 1 + CompactSizeGuess(p, 0);
    std::vector<Frame> stack{{&root, root.SubFiles.begin()}};
    size_t size = 1;
    while (!stack.empty()) {
        Frame& f = stack.back();
        if (f.next == f.node->SubFiles.end()) {
            stack.pop_back();
            continue;
        }
        const TBlockFile* c = (f.next++)->get();
        if (!c) continue;
        size_t depth = stack.size() - 1;
        if (c->MyType == 0) {
            size += 2 * IndentTabs(depth) + c->name.size() + 4;
            if (const CompactNode* p = c->SubFiles.Pending()) size += CompactSizeGuess(p, depth + 1);
            else stack.push_back({c, c->SubFiles.begin()});
        } else if (c->MyType == 1 && !c->Value.empty()) {
            size += IndentTabs(depth) + c->name.size() + 4;
            for (const std::string& v : c->Value) size += v.size() + 4;
        }
    }
    return size;
}

void AppendChildrenText(std::string& text, const TBlockFile& root) {
    if (const CompactNode* p = root.SubFiles.Pending()) {
        AppendCompact(text, p, "", 0);
        text += '\n';
        return;
    }
    for (auto& c : root.SubFiles)
        if (c) c->AppendText(text, "");
    text += '\n';
}
}  // namespace

std::string BlockFileText(const Ref<TBlockFile>& root) {
    std::string text;
    if (!root) return "\n";
    text.reserve(TextSizeGuess(*root));
    AppendChildrenText(text, *root);
    return text;
}

int SaveBlockFile(const Ref<TBlockFile>& root, int scrambled) {
    if (!root) return -1;
    std::string text;
    text.reserve(2 + TextSizeGuess(*root));
    if (scrambled) text = "%%";
    AppendChildrenText(text, *root);
    // A plain text that starts with "%%" would be read as scrambled: written scrambled, it reads
    // back as it is.
    if (!scrambled && text.size() >= 2 && text[0] == '%' && text[1] == '%') {
        text.insert(0, "%%");
        scrambled = 1;
    }
    return SaveBytes(FileBytes(std::move(text), scrambled != 0), root->name) ? 0 : -1;
}

void RegisterBlockFileClass() {
    ClassInfo& c = RegisterClassOf<TBlockFile>("TBlockFile", "");
    blockFileClass = &c;
}

}  // namespace eg
