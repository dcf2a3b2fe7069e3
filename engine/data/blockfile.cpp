#include "engine/data/blockfile.h"

#include <utility>

#include "engine/data/numtext.h"
#include "platform/files.h"
#include "platform/reflect.h"
#include "platform/text.h"

namespace eg {

namespace {
const ClassInfo* blockFileClass = nullptr;

// A value's printed form in the text of a block file.
void AppendValue(std::string& out, const std::string& v, int type) {
    switch (type) {
        case 0:
            out += '"';
            // A quote inside is doubled and a line feed becomes the quote-bracketed "\n", so that
            // the reader gives back the text; other texts are written unchanged between quotes.
            for (char c : v) {
                if (c == '"') out += "\"\"";
                else if (c == '\n') out += "\"\\n\"";
                else out += c;
            }
            out += '"';
            break;
        case 1: out += IntToText(TextToInt(v)); break;
        case 2: out += FloatToText(TextToFloat(v)); break;
        case 3: out += v; break;
        default: break;
    }
}

void AppendOwnLine(std::string& out, const TBlockFile& node, const std::string& indent) {
    if (node.MyType != 1 || node.Value.empty()) return;
    out += indent;
    out += node.name;
    out += " = ";
    for (size_t i = 0; i < node.Value.size(); ++i) {
        if (i) out += ", ";
        AppendValue(out, node.Value[i], node.typ[i]);
    }
    out += '\n';
}
}  // namespace

TBlockFile::~TBlockFile() {
    // Deep trees are taken apart with an explicit stack: nested destructors could exhaust the call
    // stack on a file with very deep nesting.
    if (SubFiles.IsEmpty()) return;
    std::vector<Ref<TBlockFile>> pending(SubFiles.begin(), SubFiles.end());
    SubFiles.Clear();
    while (!pending.empty()) {
        Ref<TBlockFile> n = std::move(pending.back());
        pending.pop_back();
        if (n && n.use_count() == 1 && !n->SubFiles.IsEmpty()) {
            for (auto& c : n->SubFiles) pending.push_back(std::move(c));
            n->SubFiles.Clear();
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
    if (MyType == 1) { AppendOwnLine(out, *this, indent); return; }
    if (MyType != 0) return;
    // Depth-first with an explicit stack of open blocks.
    struct Frame { const TBlockFile* node; TBlockFileList::const_iterator next; std::string indent; };
    std::vector<Frame> stack;
    out += indent + name + "{\n";
    stack.push_back({this, SubFiles.begin(), indent});
    while (!stack.empty()) {
        Frame& f = stack.back();
        if (f.next == f.node->SubFiles.end()) {
            out += f.indent + "}\n";
            stack.pop_back();
            continue;
        }
        const TBlockFile* c = (f.next++)->get();
        if (!c) continue;
        std::string inner = f.indent + '\t';
        if (c->MyType == 0) {
            out += inner + c->name + "{\n";
            stack.push_back({c, c->SubFiles.begin(), std::move(inner)});
        } else {
            AppendOwnLine(out, *c, inner);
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

const std::vector<int> DefaultEncriptionKeyWord = {17, 3, 29, 11, 5, 23, 13};
std::vector<int> EncriptionKeyWord = DefaultEncriptionKeyWord;

int SetEncriptionKeyWord(const std::vector<int>& key) {
    if (key.size() != 7) return -1;
    EncriptionKeyWord = key;
    return 0;
}

namespace {
std::string Scramble(const std::string& text, int sign) {
    std::vector<char32_t> cps = Utf8ToCodepoints(text);
    const std::vector<int>& key = EncriptionKeyWord.size() == 7 ? EncriptionKeyWord : DefaultEncriptionKeyWord;
    for (size_t i = 0; i < cps.size(); ++i) {
        if (cps[i] > 255) continue;
        int k = key[i % 7] * sign;
        cps[i] = static_cast<char32_t>((static_cast<int>(cps[i]) + (k % 256) + 256) & 0xFF);
    }
    return CodepointsToUtf8(cps);
}
}  // namespace

std::string EncriptText(const std::string& text) { return Scramble(text, 1); }
std::string DecriptText(const std::string& text) { return Scramble(text, -1); }

// ---- Saving ----

std::string BlockFileText(const Ref<TBlockFile>& root) {
    std::string text;
    if (root)
        for (auto& c : root->SubFiles)
            if (c) c->AppendText(text, "");
    text += '\n';
    return text;
}

int SaveBlockFile(const Ref<TBlockFile>& root, int scrambled) {
    if (!root) return -1;
    std::string text = BlockFileText(root);
    if (scrambled) text = "%%" + EncriptText(text);
    return SaveText(text, root->name) ? 0 : -1;
}

void RegisterBlockFileClass() {
    ClassInfo& c = RegisterClassOf<TBlockFile>("TBlockFile", "");
    blockFileClass = &c;
}

}  // namespace eg
