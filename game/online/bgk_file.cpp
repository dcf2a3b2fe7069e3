/*
 * Turns settings text into a tree of groups and entries, and the tree back into text. Load fetches
 * the text, runs the checks ReadGroup relies on and only then replaces the root in _grupa, so a
 * failed read leaves the earlier tree in place. Setters and getters cut a path at "::", walk down
 * from that root and keep the last piece as the entry's key; setters create what is missing,
 * getters answer with an empty value or zero. Values are held as text whatever their kind, and
 * _type decides how toTxt writes them.
 */
#include "game/online/bgk_file.h"

#include <algorithm>
#include <cstdlib>

#include "engine/data/numtext.h"
#include "engine/data/textsplit.h"
#include "platform/files/files.h"
#include "core/reflect.h"
#include "core/text.h"

namespace eg {

namespace {

// The debug print of the original reports nothing; the messages are kept for a debugger.
void DebugPrint(const std::string&) {}

// Leading blanks, an optional sign and the decimal digits up to the first other character.
bool IntegerReading(const std::string& text, long long& out) {
    size_t i = 0;
    while (i < text.size() && static_cast<unsigned char>(text[i]) <= 32) ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == '-' || text[i] == '+')) negative = text[i++] == '-';
    long long v = 0;
    size_t digits = 0;
    // Significant digits past the thirteenth are passed over, so v stays below 10000000000000 and
    // cannot overflow. The shortened value then differs from the float in NumberText, which leaves
    // such long text as it is.
    for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i, ++digits)
        if (v < 1000000000000LL) v = v * 10 + (text[i] - '0');
    out = negative ? -v : v;
    return true;
}

// A whole number is found by reading the text twice: "12.000" gives 12 and 12.0, which agree, so
// "12" is written; "12.5" gives 12 and 12.5, so the text goes out unchanged. An empty value, such
// as a gap filled by setValue, becomes "0".
std::string NumberText(const std::string& v) {
    if (v.empty()) return "0";
    long long whole = 0;
    IntegerReading(v, whole);
    const float f = TextToFloat(v);
    if (static_cast<float>(whole) == f) return std::to_string(whole);
    return v;
}

}  // namespace

// ---- TBGKEntry ----

const ClassInfo* TBGKEntry::GetClass() const { return FindClass("TBGKEntry"); }

// One _type covers all values of the entry, so they are either all quoted or all passed through
// NumberText.
std::string TBGKEntry::toTxt() {
    std::string t = _id + " = ";
    for (size_t i = 0; i < _value.size(); ++i) {
        if (i) t += ", ";
        t += _type == _BGK_number ? NumberText(_value[i]) : "\"" + _value[i] + "\"";
    }
    return t;
}

// With the values {"a"}, index 3 and "x" the result is {"a", "", "", "x"}. A negative index
// changes nothing, and the return value is 0 in that case too.
int TBGKEntry::setValue(const std::string& value, int index) {
    if (index < 0) return 0;
    if (static_cast<size_t>(index) < _value.size()) {
        _value[static_cast<size_t>(index)] = value;
        return 0;
    }
    std::vector<std::string> grown = createArray(index + 1);
    for (size_t i = 0; i < _value.size(); ++i) grown[i] = _value[i];
    grown[static_cast<size_t>(index)] = value;
    _value = std::move(grown);
    return 0;
}

std::vector<std::string> TBGKEntry::createArray(int count) {
    return std::vector<std::string>(count > 0 ? static_cast<size_t>(count) : 0);
}

// ---- TBGKGroup ----

const ClassInfo* TBGKGroup::GetClass() const { return FindClass("TBGKGroup"); }

// Recursion adds one tab per level, and a group's own entries come before its subgroups, whatever
// their order was in the text read. An unnamed group still indents its content by one tab.
std::string TBGKGroup::save(const std::string& indentation) {
    std::string t;
    const bool named = !_id.empty();
    if (named) t += indentation + _id + " {\n";
    if (_listaWpisow.empty()) t += "\n";
    for (auto& e : _listaWpisow) t += indentation + "\t" + e->toTxt() + "\n";
    for (auto& g : _listaGrup) t += g->save(indentation + "\t");
    if (named) t += indentation + "}\n\n";
    return t;
}

int TBGKGroup::showGroup(const std::string& indentation) {
    DebugPrint(indentation + _id + "{");
    if (_listaWpisow.empty()) DebugPrint("");
    for (auto& e : _listaWpisow) DebugPrint(indentation + "\t" + e->toTxt());
    for (auto& g : _listaGrup) g->showGroup(indentation + "\t");
    DebugPrint(indentation + "}");
    return 0;
}

// The first match wins: of two groups whose names differ only in case, the later one is not
// reachable by path, though save still writes both. getEntry treats keys the same way.
Ref<TBGKGroup> TBGKGroup::getGroup(const std::string& name) {
    const std::string key = ToUpper(name);
    for (auto& g : _listaGrup)
        if (ToUpper(g->_id) == key) return g;
    return nullptr;
}

Ref<TBGKEntry> TBGKGroup::getEntry(const std::string& key) {
    const std::string k = ToUpper(key);
    for (auto& e : _listaWpisow)
        if (ToUpper(e->_id) == k) return e;
    return nullptr;
}

// An entry that exists keeps its _type and gets just the new text; the type is set here for a
// newly added entry alone. setFloatEntry follows the same rule.
int TBGKGroup::setStringEntry(const std::string& key, const std::string& value, int index) {
    if (auto e = getEntry(key)) return e->setValue(value, index);
    _addEntry(key, value, index)->_type = _BGK_string;
    return 0;
}

int TBGKGroup::setFloatEntry(const std::string& key, float value, int index) {
    const std::string text = FloatToText(value);
    if (auto e = getEntry(key)) return e->setValue(text, index);
    _addEntry(key, text, index)->_type = _BGK_number;
    return 0;
}

// Does not look for an entry of the same key, so callers try getEntry first. The new entry has the
// default text type until the caller sets another.
Ref<TBGKEntry> TBGKGroup::_addEntry(const std::string& key, const std::string& value, int index) {
    auto e = New<TBGKEntry>();
    e->_id = key;
    e->setValue(value, index);
    _listaWpisow.push_back(e);
    return e;
}

// ---- TBGKFile ----

const ClassInfo* TBGKFile::GetClass() const { return FindClass("TBGKFile"); }

// The root's groups are saved one by one with no indentation, so the root's own name, "MAINGROUP"
// after a read, does not reach the text.
std::string TBGKFile::ToString() const {
    std::string t;
    if (_grupa)
        for (auto& g : _grupa->_listaGrup) t += g->save("");
    return t;
}

bool TBGKFile::save(const std::string& path) { return SaveText(ToString(), path); }

// Returns 0 on success and on failure alike, so the result tells a caller nothing. _path,
// _realPath and _txt already describe the new file when a later check fails, while _grupa still
// holds the old tree.
int TBGKFile::Load(const std::string& path) {
    _path = path;
    _realPath = RealPath(path);
    if (FileType(path) != FILETYPE_FILE) {
        errorMsg("Nie znaleziono pliku : " + path);
        return 0;
    }
    auto text = LoadText(path);
    _txt = text ? *text : std::string();
    if (_txt.empty()) return 0;
    checkTxt();
    if (!checkGroups()) return 0;
    // This must come before readAll: past the limit ReadGroup would stop in the middle of the text
    // and give a partial tree instead of a refusal.
    if (Depth() > kMaxDepth) {
        errorMsg("groups nested too deep");
        return 0;
    }
    _grupa = readAll(_txt, "MAINGROUP");
    return 0;
}

// ReadGroup ends a subgroup's range one character before the range around it, so something must
// follow the last brace. In "A{}" the range of A would end at index 2, just before its own "}";
// with the line feed added it ends at 3 and the brace is inside.
int TBGKFile::checkTxt() {
    if (!_txt.empty() && _txt.back() == '}') _txt += "\n";
    return 1;
}

// Compares totals, not order, and skips braces between double quotes. A text such as "}{" passes
// here; the reader then stops at the first brace.
int TBGKFile::checkGroups() {
    int open = 0, close = 0;
    bool quoted = false;
    for (char c : _txt) {
        if (c == '"') quoted = !quoted;
        else if (!quoted && c == '{') ++open;
        else if (!quoted && c == '}') ++close;
    }
    if (open != close) {
        errorMsg("Blad nawiasow klamrowych! \"{\" - " + std::to_string(open) + " \"}\" - " + std::to_string(close));
        return 0;
    }
    return 1;
}

// The deepest nesting the reader would meet: "{" opens a level wherever it stands (quotes do not
// protect it from the reader) and "}" closes one; the reading ends at a "}" on the root.
int TBGKFile::Depth() const {
    int depth = 0, deepest = 0;
    for (char c : _txt) {
        // The decrement runs for each "}" reached, not just for the one that ends the loop.
        // "A{B{}}C{}" steps through 1, 2, 1, 0, 1, 0 and gives 2.
        if (c == '{') deepest = std::max(deepest, ++depth);
        else if (c == '}' && --depth < 0) break;
    }
    return deepest;
}

Ref<TBGKGroup> TBGKFile::readAll(const std::string& text, const std::string& name) {
    return ReadGroup(text, 0, text.size(), name, 0);
}

// One group body from `from` to `end` of the text. A subgroup's body reaches from just after its
// "{" to one character before the end of the body around it; `_pos` counts from the body's start.
Ref<TBGKGroup> TBGKFile::ReadGroup(const std::string& text, size_t from, size_t end, const std::string& name,
                                   int depth) {
    auto group = New<TBGKGroup>();
    group->_id = name;
    // Both buffers collect the same characters, and a line feed clears them only after an entry. A
    // name therefore survives a line break: "Audio", a new line and "{" still open the group
    // "Audio".
    std::string nameBuf, entryBuf;
    bool equals = false;
    size_t i = from;
    while (i < end) {
        const char c = text[i];
        if (c == '{') {
            // The character held back is the place of this body's own closing brace. With no room
            // left the subgroup gets an empty range instead of one that ends before it starts.
            const size_t subEnd = end > i + 1 ? end - 1 : i + 1;
            Ref<TBGKGroup> sub;
            // Load has refused deeper text already, but readAll can be called directly, so the
            // recursion keeps its own limit. When it is reached, sub stays null and this body
            // counts as read to its end.
            if (depth < kMaxDepth) sub = ReadGroup(text, i + 1, subEnd, Trim(nameBuf), depth + 1);
            if (!sub) break;
            group->_listaGrup.push_back(sub);
            // Moves just past the subgroup's "}". In "A{}" plus a line feed, "{" is at index 1 and
            // _pos is 1, so reading goes on at index 3.
            i = i + 1 + static_cast<size_t>(sub->_pos);
            nameBuf.clear();
            entryBuf.clear();
            equals = false;
            continue;
        }
        if (c == '}') {
            group->_pos = static_cast<int>(i + 1 - from);
            return group;
        }
        // An entry is taken when its line ends and an "=" was seen on the way. Lines without "="
        // stay in the buffers as the possible start of a group name.
        if (c == '\n') {
            if (equals) group->_listaWpisow.push_back(readEntry(Trim(entryBuf)));
            if (equals) nameBuf.clear(), entryBuf.clear(), equals = false;
        } else {
            nameBuf += c;
            entryBuf += c;
            if (c == '=') equals = true;
        }
        ++i;
    }
    // The body ran out before a closing brace: the caller goes on where it ended.
    group->_pos = static_cast<int>((end > from ? end : from) - from);
    return group;
}

Ref<TBGKEntry> TBGKFile::readEntry(const std::string& text) {
    auto e = New<TBGKEntry>();
    std::vector<std::string> parts = rozbijTekst(text, "=");
    e->_id = parts.empty() ? std::string() : Trim(parts[0]);
    const std::string valueText = parts.size() > 1 ? parts[1] : std::string();
    const std::string trimmed = Trim(valueText);
    const char first = trimmed.empty() ? '\0' : trimmed[0];
    // The first character after the "=" settles the type for the whole list: a digit or a minus
    // sign means numbers, anything else, an empty value included, means text.
    e->_type = (first >= '0' && first <= '9') || first == '-' ? _BGK_number : _BGK_string;
    for (const std::string& piece : rozbijTekstQ(valueText, ",")) {
        if (e->_type == _BGK_number) {
            e->_value.push_back(piece);
        } else {
            // Drops two characters in front, the blank and the opening quote, and the closing
            // quote at the end. A piece of a blank and "abc" in quotes has 6 characters, so 3 are
            // kept from index 2; a blank and two quotes have 3 and give "".
            const int n = TextLength(piece);
            e->_value.push_back(n > 3 ? TextMid(piece, 2, n - 3) : std::string());
        }
    }
    // An entry that was read has at least one value, so index 0 exists for it.
    if (e->_value.empty()) e->_value.push_back("");
    return e;
}

std::string TBGKFile::myTrim(const std::string& text) { return ReplaceAll(Trim(text), "*", "0"); }

// The last piece is the key and is not walked: "A::B::key" finds or creates A and B and returns B.
// A path of one piece returns the root itself. The root must not be null here, unlike in getGroup.
Ref<TBGKGroup> TBGKFile::getGroupSet(const std::vector<std::string>& pieces) {
    Ref<TBGKGroup> g = _grupa;
    for (size_t i = 0; i + 1 < pieces.size(); ++i) {
        Ref<TBGKGroup> next = g->getGroup(pieces[i]);
        if (!next) {
            next = New<TBGKGroup>();
            next->_id = pieces[i];
            g->_listaGrup.push_back(next);
        }
        g = next;
    }
    return g;
}

// Creates nothing, so a lookup leaves the tree as it was; the first missing group ends the walk
// with null.
Ref<TBGKGroup> TBGKFile::getGroup(const std::vector<std::string>& pieces) {
    Ref<TBGKGroup> g = _grupa;
    for (size_t i = 0; g && i + 1 < pieces.size(); ++i) g = g->getGroup(pieces[i]);
    return g;
}

int TBGKFile::setString(const std::string& path, const std::string& value, int index) {
    auto pieces = rozbijTekst(path, "::");
    // Without this check, pieces.back() would be called on an empty list.
    if (pieces.empty()) return 0;
    return getGroupSet(pieces)->setStringEntry(pieces.back(), value, index);
}

int TBGKFile::setFloat(const std::string& path, float value, int index) {
    auto pieces = rozbijTekst(path, "::");
    if (pieces.empty()) return 0;
    return getGroupSet(pieces)->setFloatEntry(pieces.back(), value, index);
}

// A missing group, a missing key and an index out of range all give "", which a caller cannot tell
// from a stored empty value. getFloat does the same with 0.
std::string TBGKFile::getString(const std::string& path, int index) {
    auto pieces = rozbijTekst(path, "::");
    if (pieces.empty()) return "";
    Ref<TBGKGroup> g = getGroup(pieces);
    Ref<TBGKEntry> e = g ? g->getEntry(pieces.back()) : nullptr;
    if (!e || index < 0 || static_cast<size_t>(index) >= e->_value.size()) return "";
    return e->_value[static_cast<size_t>(index)];
}

float TBGKFile::getFloat(const std::string& path, int index, int dump) {
    auto pieces = rozbijTekst(path, "::");
    if (pieces.empty()) return 0.0f;
    Ref<TBGKGroup> g = getGroup(pieces);
    // A nonzero dump shows the group holding the key before the key is looked up, so a missing key
    // can be seen in it.
    if (g && dump) g->showGroup("");
    Ref<TBGKEntry> e = g ? g->getEntry(pieces.back()) : nullptr;
    if (!e || index < 0 || static_cast<size_t>(index) >= e->_value.size()) return 0.0f;
    return TextToFloat(e->_value[static_cast<size_t>(index)]);
}

int TBGKFile::mPrintAll() { return _grupa ? _grupa->showGroup("") : 0; }

int TBGKFile::errorMsg(const std::string& message) {
    DebugPrint("Napotkano problem : " + message);
    return 0;
}

Ref<TBGKFile> createBGKFile() { return New<TBGKFile>(); }

Ref<TBGKFile> loadBGKFile(const std::string& path) {
    auto f = createBGKFile();
    // The object is returned whatever Load met.
    f->Load(path);
    return f;
}

// The names registered here are those the GetClass methods look up, so the two must change
// together.
void RegisterBGKClasses() {
    {
        ClassInfo& c = RegisterClassOf<TBGKEntry>("TBGKEntry", "Object");
        EG_FIELD(c, TBGKEntry, _id);
        EG_FIELD(c, TBGKEntry, _value);
        EG_FIELD(c, TBGKEntry, _type);
    }
    {
        ClassInfo& c = RegisterClassOf<TBGKGroup>("TBGKGroup", "Object");
        EG_FIELD(c, TBGKGroup, _id);
        EG_FIELD(c, TBGKGroup, _pos);
        EG_FIELD(c, TBGKGroup, _listaGrup);
        EG_FIELD(c, TBGKGroup, _listaWpisow);
    }
    {
        ClassInfo& c = RegisterClassOf<TBGKFile>("TBGKFile", "Object");
        EG_FIELD(c, TBGKFile, _grupa);
        EG_FIELD(c, TBGKFile, _path);
        EG_FIELD(c, TBGKFile, _realPath);
        EG_FIELD(c, TBGKFile, _txt);
        EG_METHOD(c, TBGKFile, mPrintAll);
    }
}

}  // namespace eg
