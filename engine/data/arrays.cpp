/*
 * Reads name=value text into arrays of the values, in file order. LoadArray does the parsing, and
 * the int and float loaders convert each string it returns. It also keeps the class record that
 * THTMLDocument reports.
 */
#include "engine/data/arrays.h"

#include "engine/data/numtext.h"
#include "platform/files/files.h"
#include "core/reflect.h"

namespace eg {

namespace {
// Null until RegisterArrayClasses runs, and GetClass returns null until then.
const ClassInfo* htmlClass = nullptr;
}

std::vector<std::string> LoadArray(const std::string& path) {
    std::vector<std::string> out;
    if (path.empty() || FileType(path) != FILETYPE_FILE) return out;
    auto text = LoadText(path);
    if (!text) return out;
    bool inValue = false;
    std::string value;
    for (char c : *text) {
        // A line without "=" adds no element: "a=1", "b", "c=2=3" gives "1" and "2=3", since only
        // the first "=" starts a value.
        if (!inValue) {
            if (c == '=') inValue = true;
        } else if (c == '\n') {
            out.push_back(value);
            value.clear();
            inValue = false;
        } else {
            value += c;
        }
    }
    // The end of the file ends its last line.
    if (inValue) out.push_back(value);
    return out;
}

std::vector<int> LoadIntArray(const std::string& path) {
    std::vector<int> out;
    for (auto& v : LoadArray(path)) out.push_back(TextToInt(v));
    return out;
}

std::vector<float> LoadFloatArray(const std::string& path) {
    std::vector<float> out;
    for (auto& v : LoadArray(path)) out.push_back(TextToFloat(v));
    return out;
}

const ClassInfo* THTMLDocument::GetClass() const { return htmlClass; }

void RegisterArrayClasses() { htmlClass = &RegisterClassOf<THTMLDocument>("THTMLDocument", ""); }

}  // namespace eg
