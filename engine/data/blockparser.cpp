#include "engine/data/blockparser.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <list>
#include <memory>
#include <new>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

#include "engine/data/blockcompact_internal.h"
#include "engine/data/blockfile_internal.h"
#include "engine/data/blockpool_internal.h"
#include "engine/data/blocktokens_internal.h"
#include "engine/data/links_internal.h"
#include "platform/files/files.h"
#include "platform/memory/memory.h"
#include "core/reflect.h"
#include "platform/os/system.h"
#include "core/text.h"

namespace eg {

using namespace blockfile_internal;

namespace {
const ClassInfo* parserClass = nullptr;

// Characters (code points) of a UTF-8 text.
int CountChars(const std::string& s) {
    int n = 0;
    for (char c : s) n += (static_cast<unsigned char>(c) & 0xC0) != 0x80;
    return n;
}

// Block names are upper-cased, entry names lower-cased; plain ASCII needs no case tables.
std::string UpperName(std::string_view s) {
    if (!IsAscii(s.data(), s.size())) return ToUpper(std::string(s));
    std::string out(s);
    for (char& c : out)
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 32);
    return out;
}

std::string LowerName(std::string_view s) {
    if (!IsAscii(s.data(), s.size())) return ToLower(std::string(s));
    std::string out(s);
    for (char& c : out)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c + 32);
    return out;
}

void ReportAt(const BlockToken& t, const char* message) {
    PrintLine("ERROR (Line " + std::to_string(t.line) + " Char " + std::to_string(t.col) + "): " + message + "!");
}

// The tokens of a text as they are cut; tokens an entry gives back are read again first.
class StreamSource {
public:
    explicit StreamSource(BlockTokenizer& tokens) : tokens_(tokens) {}

    bool Next(BlockToken& t) {
        if (back_.empty()) return tokens_.Next(t);
        t = back_.back();
        back_.pop_back();
        return true;
    }
    // A whole plain entry or line at once, when no token given back is waiting.
    bool SimpleEntry(EntryValue* values, size_t& count) { return back_.empty() && tokens_.SimpleEntry(values, count); }
    BlockTokenizer::Line SimpleLine(std::string_view& name, int& line, EntryValue* values, size_t& count) {
        return back_.empty() ? tokens_.SimpleLine(name, line, values, count) : BlockTokenizer::Line::None;
    }
    // The n tokens at last (in reading order) are read again, before any other.
    void GiveBack(const BlockToken* last, size_t n) {
        for (size_t k = n; k-- > 0;) back_.push_back(last[k]);
    }

private:
    BlockTokenizer& tokens_;
    std::vector<BlockToken> back_;  // the next one at the back
};

// The tokens of a token list, taken from its front.
class ListSource {
public:
    explicit ListSource(TTokenList& tokens) : items_(tokens.Items()) {}

    bool Next(BlockToken& t) {
        if (items_.empty()) return false;
        taken_.push_back(std::move(items_.front()));
        items_.pop_front();
        const TToken& x = *taken_.back();  // alive for as long as the source: t.text points into it
        t.text = x.T;
        t.line = x.Line;
        t.col = x.Char;
        t.kind = x.MyType >= 0 && x.MyType <= 8 ? static_cast<TokenKind>(x.MyType) : TokenKind::Other;
        t.literal = x.Literal;
        return true;
    }
    bool SimpleEntry(EntryValue*, size_t&) { return false; }
    BlockTokenizer::Line SimpleLine(std::string_view&, int&, EntryValue*, size_t&) { return BlockTokenizer::Line::None; }
    // The last n tokens taken go back to the front of the list, as they were.
    void GiveBack(const BlockToken*, size_t n) {
        for (size_t k = 0; k < n; ++k) items_.push_front(taken_[taken_.size() - 1 - k]);
    }

private:
    std::list<Ref<TToken>>& items_;
    std::vector<Ref<TToken>> taken_;
};

// Builds ordinary nodes (for token lists, and for the parser object's own node).
class NodeSink {
public:
    using Open = TBlockFile*;
    explicit NodeSink(BlockNodePool& pool) : pool_(pool) {}

    Open Block(Open& parent, std::string_view name, int line) {
        Ref<TBlockFile> child = pool_.Make();
        child->name = UpperName(name);
        child->line = line;
        TBlockFile* c = child.get();
        parent->SubFiles.AddLast(std::move(child));
        return c;
    }

    // A skipped position (after an empty pair of quotes) holds "" of type 0.
    void Entry(Open& parent, std::string_view name, std::span<const EntryValue> values) {
        Ref<TBlockFile> node = pool_.Make();
        TBlockFile& entry = *node;
        entry.name = LowerName(name);
        entry.MyType = 1;
        parent->SubFiles.AddLast(std::move(node));
        if (values.empty()) return;
        size_t size = values.back().index + 1;
        entry.Value.reserve(size);
        entry.typ.reserve(size);
        for (const EntryValue& v : values) {
            while (entry.Value.size() < v.index) {
                entry.Value.emplace_back();
                entry.typ.push_back(0);
            }
            entry.Value.emplace_back(v.text);
            entry.typ.push_back(v.type);
        }
    }

private:
    BlockNodePool& pool_;
};

// Builds the compact form (for files): the same tree, packed into one arena.
class CompactSink {
public:
    struct Open {
        CompactNode* node;
        const CompactNode** tail;  // where the next child is linked
    };
    explicit CompactSink(CompactArena& arena) : arena_(arena) {}

    Open Root() { return {nullptr, &first_}; }
    const CompactNode* First() const { return first_; }

    Open Block(Open& parent, std::string_view name, int line) {
        const CompactName* interned = Name(upper_, name, true);
        auto* n = new (arena_.Take(CompactNode::BlockBytes(), alignof(CompactNode))) CompactNode{nullptr, interned, line, 0, 0};
        *n->FirstLink() = nullptr;
        *parent.tail = n;
        parent.tail = &n->next;
        return {n, n->FirstLink()};
    }

    // A skipped position (after an empty pair of quotes) holds "" of type 0.
    void Entry(Open& parent, std::string_view name, std::span<const EntryValue> values) {
        const CompactName* interned = Name(lower_, name, false);
        size_t count = values.empty() ? 0 : values.back().index + 1, texts = 0;
        for (const EntryValue& v : values) texts += v.text.size();
        // Made whole, field by field only in stores: the memory is fresh, and setting bits of a
        // field in place would first wait for it to be read.
        auto* n = new (arena_.Take(CompactNode::Bytes(count, texts), alignof(CompactNode)))
            CompactNode{nullptr, interned, 0, static_cast<uint32_t>(count), 1};
        uint32_t* sizes = n->Sizes();
        uint8_t* types = n->Types();
        char* text = n->Texts();
        size_t k = 0;
        for (const EntryValue& v : values) {
            for (; k < v.index; ++k) sizes[k] = 0, types[k] = 0;
            sizes[k] = static_cast<uint32_t>(v.text.size());
            types[k++] = static_cast<uint8_t>(v.type);
            if (!v.text.empty()) std::memcpy(text, v.text.data(), v.text.size());
            text += v.text.size();
        }
        *parent.tail = n;
        parent.tail = &n->next;
    }

private:
    // Names repeat a lot: each is kept once, found by its text as read (open addressing).
    class Names {
    public:
        struct Slot {
            uint64_t hash = 0;
            std::string_view key;
            const CompactName* name = nullptr;
        };
        // The slot of the name, a new one (name null) when it is not kept yet; valid until the
        // next Find.
        Slot& Find(std::string_view raw) {
            if ((used_ + 1) * 2 > slots_.size()) Grow();
            const uint64_t h = Hash(raw);
            for (size_t i = h & (slots_.size() - 1);; i = (i + 1) & (slots_.size() - 1)) {
                Slot& s = slots_[i];
                if (!s.name) {
                    s.hash = h;
                    s.key = raw;
                    ++used_;
                    return s;
                }
                if (s.hash == h && s.key.size() == raw.size() && std::memcmp(s.key.data(), raw.data(), raw.size()) == 0)
                    return s;
            }
        }

    private:
        // Eight bytes at a time: names are short, and one is looked up for every entry read.
        static uint64_t Hash(std::string_view s) {
            uint64_t h = 0x9E3779B97F4A7C15ull ^ s.size();
            const char* p = s.data();
            size_t n = s.size();
            for (; n >= 8; p += 8, n -= 8) {
                uint64_t w;
                std::memcpy(&w, p, 8);
                h = (h ^ w) * 0xBF58476D1CE4E5B9ull;
                h ^= h >> 31;
            }
            if (n) {
                uint64_t w = 0;
                std::memcpy(&w, p, n);
                h = (h ^ w) * 0xBF58476D1CE4E5B9ull;
                h ^= h >> 31;
            }
            return h ^ (h >> 29);
        }
        void Grow() {
            std::vector<Slot> old(std::max<size_t>(64, slots_.size() * 2));
            old.swap(slots_);
            for (const Slot& s : old) {
                if (!s.name) continue;
                size_t i = s.hash & (slots_.size() - 1);
                while (slots_[i].name) i = (i + 1) & (slots_.size() - 1);
                slots_[i] = s;
            }
        }
        std::vector<Slot> slots_;
        size_t used_ = 0;
    };

    const CompactName* Name(Names& names, std::string_view raw, bool upper) {
        Names::Slot& slot = names.Find(raw);
        if (slot.name) return slot.name;
        std::string cased = upper ? UpperName(raw) : LowerName(raw);
        auto* n = static_cast<CompactName*>(
            arena_.Take(sizeof(CompactName) + cased.size() + raw.size(), alignof(CompactName)));
        n->size = static_cast<uint32_t>(cased.size());
        char* at = reinterpret_cast<char*>(n + 1);
        std::memcpy(at, cased.data(), cased.size());
        std::memcpy(at + cased.size(), raw.data(), raw.size());  // the key: the text read may change
        slot.key = std::string_view(at + cased.size(), raw.size());
        slot.name = n;
        return n;
    }

    CompactArena& arena_;
    const CompactNode* first_ = nullptr;
    Names upper_, lower_;
};

template <class Source, class Sink> class Parser {
public:
    Parser(Source& source, Sink& sink) : src_(source), sink_(sink) {}

    // Fills the block from the tokens until its closing "}" or their end. Nested blocks are
    // parsed with a stack of open blocks rather than by recursion, so that no nesting depth can
    // exhaust the call stack; a block joins its parent when it opens, which gives the same order
    // as joining when it closes.
    void Blocks(typename Sink::Open root) {
        std::vector<typename Sink::Open> open{root};
        BlockToken t;
        for (;;) {
            // Plain lines at once, as their tokens would have been taken.
            std::string_view name;
            int line = 0;
            size_t count = 0;
            switch (src_.SimpleLine(name, line, simple_.data(), count)) {
                case BlockTokenizer::Line::Entry: sink_.Entry(open.back(), name, {simple_.data(), count}); continue;
                case BlockTokenizer::Line::Block: {
                    auto child = sink_.Block(open.back(), name, line);
                    open.push_back(child);
                    continue;
                }
                case BlockTokenizer::Line::Close:
                    if (open.size() == 1) return;
                    open.pop_back();
                    continue;
                case BlockTokenizer::Line::None: break;
            }
            if (!src_.Next(t)) break;
            switch (t.kind) {
                case TokenKind::BlockName: {
                    auto child = sink_.Block(open.back(), t.text, t.line);
                    open.push_back(child);
                    break;
                }
                case TokenKind::EntryName: Entry(open.back(), t.text); break;
                case TokenKind::Close:
                    if (open.size() == 1) return;
                    open.pop_back();
                    break;
                default: break;
            }
        }
    }

    // One entry of the block `into`, read from the front of the tokens. The reading this format
    // always had does not take a "}" that it looks at from the tokens, so after a "}" stored as a
    // value every later step took the token before the one being looked at: in effect, as many
    // tokens as "}" were looked at go back to the block loop, the last ones looked at.
    void Entry(typename Sink::Open& into, std::string_view name) {
        if (size_t count = 0; src_.SimpleEntry(simple_.data(), count)) {
            sink_.Entry(into, name, {simple_.data(), count});
            return;
        }
        values_.clear();
        seen_.clear();
        size_t closes = 0;
        bool eqSeen = false, pending = false, quoted = false;
        size_t index = 0;
        BlockToken t;
        while (src_.Next(t)) {
            if (t.kind == TokenKind::Close) ++closes;
            if (closes) seen_.push_back(t);
            if (t.kind == TokenKind::End) break;
            if (t.IsQuote()) {
                quoted = !quoted;
                if (!quoted) pending = true;
                continue;
            }
            if (!eqSeen) {
                if (t.kind != TokenKind::Equals) { ReportAt(t, "No '=' character"); break; }
                eqSeen = true;
                continue;
            }
            if (t.kind == TokenKind::Equals && !quoted) {
                ReportAt(t, "Character '=' found again in the same entry");
                break;
            }
            if (t.kind == TokenKind::Comma) {
                if (!pending) { ReportAt(t, "Coma (',') before data entry!"); break; }
                ++index;
                pending = false;
                continue;
            }
            if (pending) break;
            values_.push_back({index, t.text, EntryTypeOf(t.text)});
            pending = true;
        }
        // The values are stored once, at the end (the name token's text is still unchanged).
        sink_.Entry(into, name, values_);
        if (closes) src_.GiveBack(seen_.data() + seen_.size() - closes, closes);
    }

private:
    Source& src_;
    Sink& sink_;
    std::vector<EntryValue> values_;  // of the entry being read
    std::array<EntryValue, BlockTokenizer::kSimpleValues> simple_;  // of an entry read at once
    std::vector<BlockToken> seen_;    // of the entry being read, from its first "}" on
};

}  // namespace

// ---- TBlockParser ----

TBlockParser::TBlockParser() : BlockFile(New<TBlockFile>()) {}

const ClassInfo* TBlockParser::GetClass() const { return parserClass; }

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

int TBlockParser::AddEntry(const std::string& name, TTokenList& tokens) {
    BlockNodePool pool;
    NodeSink sink(pool);
    ListSource source(tokens);
    TBlockFile* into = BlockFile.get();
    Parser<ListSource, NodeSink>(source, sink).Entry(into, name);
    return 0;
}

Ref<TBlockFile> TBlockParser::Parse(const std::string& name, TTokenList& tokens) {
    BlockFile->name = ToUpper(name);
    BlockNodePool pool;
    NodeSink sink(pool);
    ListSource source(tokens);
    Parser<ListSource, NodeSink>(source, sink).Blocks(BlockFile.get());
    return BlockFile;
}

// ---- Loading ----

namespace {

// A file's bytes read straight into memory of their own: no copy on the way, and a big file's
// buffer on huge pages, since in a fresh process the first touch of each small page costs more
// than reading the bytes into it.
class FileBuffer {
public:
    FileBuffer() = default;
    FileBuffer(const FileBuffer&) = delete;
    FileBuffer& operator=(const FileBuffer&) = delete;
    ~FileBuffer() { Release(); }

    char* data() const { return data_; }
    size_t size() const { return size_; }

    // Reads a plain file whole. False (and nothing kept) when LoadBytes is to read it instead:
    // archive members, built-in files, anything but a regular file, a file over the read limit or
    // one that failed before (LoadBytes is the one that reports failures and forgets old ones).
    bool Read(const std::string& path) {
        if (path.empty() || IsZipUrl(path) || (path.size() >= 8 && EqualsNoCase(path.substr(0, 8), "INCBIN::")))
            return false;
        if (!FileFailure(path).empty()) return false;
        std::error_code ec;
        // Only a regular file: opening a pipe or a device could wait for a writer.
        if (!std::filesystem::is_regular_file(ResolvePath(path), ec) || ec) return false;
        auto stream = ReadStream(path);
        if (!stream) return false;
        const int64_t size = stream->Size();
        if (size < 0 || size > FileReadLimit()) return false;
        // One byte more than the size, so that a file that grew since is seen to have.
        Allocate(static_cast<size_t>(size) + 1);
        for (;;) {
            size_t n = stream->Read(data_ + size_, capacity_ - size_);
            if (n == 0) break;
            size_ += n;
            if (size_ == capacity_) {
                Release();
                return false;
            }
        }
        // Stopped short of the end: a read error, which LoadBytes reports.
        if (!stream->Eof()) {
            Release();
            return false;
        }
        return true;
    }

private:
    void Allocate(size_t bytes) {
        capacity_ = bytes;
        if (bytes >= kLargeBlockAlign / 2) {
            data_ = static_cast<char*>(AllocateLargeBlock(bytes));
            large_ = data_ != nullptr;
        }
        if (!data_) data_ = std::allocator<char>().allocate(bytes);
    }
    void Release() {
        if (data_) {
            if (large_)
                FreeLargeBlock(data_);
            else
                std::allocator<char>().deallocate(data_, capacity_);
        }
        data_ = nullptr;
        size_ = capacity_ = 0;
        large_ = false;
    }

    char* data_ = nullptr;
    size_t size_ = 0;
    size_t capacity_ = 0;
    bool large_ = false;
};

}  // namespace

Ref<TBlockFile> LoadBlockFile(const std::string& path) {
    std::string real = CheckZipUrl(path);
    FileBuffer file;
    std::optional<std::string> bytes;
    if (!file.Read(real)) {
        bytes = LoadBytes(real);  // bounded by the read limit
        if (!bytes) {
            Error_FileNotFound(real);
            auto root = New<TBlockFile>();
            root->name = ToUpper(real);
            return root;
        }
    }
    // The text as the text model decodes it, without a copy when it is plain ASCII. A text of
    // more than 3 characters that starts with "%%" is scrambled.
    char* text = bytes ? bytes->data() : file.data();
    size_t size = bytes ? bytes->size() : file.size();
    std::string decoded;  // the text, when it had to be decoded
    bool ascii;
    if (size >= 2 && text[0] == '%' && text[1] == '%') {
        // No byte-order mark: one character per byte, unscrambled in place.
        if (size > 3) {
            text += 2;
            size -= 2;
            ScrambleBytes(text, size, -1);
        }
        ascii = IsAscii(text, size);
        if (!ascii) {
            decoded = Latin1ToText(std::string(text, size));
            text = decoded.data();
            size = decoded.size();
        }
    } else {
        ascii = IsAscii(text, size);
        if (!ascii) {
            decoded = DecodeTextBytes(std::string(text, size));
            if (decoded.size() > 3 && decoded[0] == '%' && decoded[1] == '%' && CountChars(decoded) > 3)
                decoded = DecriptText(decoded.substr(2));
            ascii = IsAscii(decoded.data(), decoded.size());
            text = decoded.data();
            size = decoded.size();
        }
    }
    Ref<TBlockFile> root = New<TBlockFile>();
    root->name = UpperName(real);
    // A tree takes about twice its text; a big one starts on large blocks, so that none of it
    // goes through the many small pages of blocks that grow from a few kilobytes.
    const size_t firstBlock = size >= kLargeBlockAlign / 2 ? std::min<size_t>(2 * size, size_t(16) << 20) : 4096;
    struct Reading {
        CompactArena* arena;
        ~Reading() { arena->Drop(); }
    } reading{new CompactArena(firstBlock)};
    CompactSink sink(*reading.arena);
    BlockTokenizer tokens(text, size, ascii);
    StreamSource source(tokens);
    Parser<StreamSource, CompactSink>(source, sink).Blocks(sink.Root());
    root->SubFiles.SetPending(sink.First(), reading.arena);
    return root;
}

void RegisterBlockParserClasses() {
    RegisterTokenClass();
    parserClass = &RegisterClassOf<TBlockParser>("TBlockParser", "");
    RegisterClass("TokenCreator", "");
}

}  // namespace eg
