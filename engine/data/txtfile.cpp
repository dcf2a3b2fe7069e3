/*
 * Reads and writes texts as lists of lines and resolves references to a line in another file.
 * ReadTextData recognises a bracketed reference and passes it to ReadTextFromFile, which loads the
 * named file and picks the line with ReadTxtData. Nothing is cached here, so resolving a reference
 * loads its file again.
 */
#include "engine/data/txtfile.h"

#include "engine/data/links_internal.h"
#include "engine/data/numtext.h"
#include "engine/data/textsplit.h"
#include "platform/files/files.h"
#include "core/reflect.h"
#include "core/text.h"

namespace eg {

namespace {
const ClassInfo* txtClass = nullptr;

// Only a line feed ends a line, and a final one adds no empty line: "a\n\nb\n" gives "a", "", "b".
std::vector<std::string> SplitLines(const std::string& text, bool dropCR) {
    std::vector<std::string> lines;
    std::string cur;
    for (char c : text) {
        if (c == '\n') {
            lines.push_back(cur);
            cur.clear();
        } else if (c == '\r' && dropCR) {
            continue;
        } else {
            cur += c;
        }
    }
    if (!cur.empty()) lines.push_back(cur);
    return lines;
}
}  // namespace

const ClassInfo* TTxtFile::GetClass() const { return txtClass; }

int TTxtFile::Lines() { return static_cast<int>(txt.size()); }

Ref<TTxtFile> CreateEmptyTextFile() { return New<TTxtFile>(); }

Ref<TTxtFile> LoadTxtFile(const std::string& url) {
    std::string path = ConvertPath(url, nullptr);
    // Created before the read so that a failed load still returns an object with no lines, and
    // callers need not test for null.
    auto f = New<TTxtFile>();
    auto text = LoadText(path);
    if (!text) {
        Error_FileNotFound(path);
        return f;
    }
    f->txt = SplitLines(*text, true);
    return f;
}

int SaveTxtFile(const Ref<TTxtFile>& file, const std::string& url) {
    std::string text;
    // A null file is written as an empty text, not refused.
    if (file)
        for (auto& l : file->txt) text += l + "\n";
    return SaveText(text, url) ? 0 : -1;
}

std::string ReadTxtData(const Ref<TTxtFile>& file, int index) {
    if (!file || index < 1 || index > file->Lines()) return "";
    return file->txt[index - 1];
}

std::string ReadTextFromFile(const std::string& reference, const std::string& folder) {
    int len = TextLength(reference);
    // Takes off the first and last character without checking that they are brackets:
    // "[names.txt|3]" becomes "names.txt|3", which splits into the file and the line number.
    std::string inner = len >= 2 ? TextMid(reference, 1, len - 2) : std::string();
    auto parts = ExplodeText(inner, "|", "", "");
    if (parts.size() < 2) return "";
    // A reference to a file that is not there reads as the empty text.
    std::string path = ConvertPath(folder + parts[0], nullptr);
    // Tested before loading because LoadTxtFile would report a missing file as an error. The
    // converted path serves this test only, as LoadTxtFile converts the path itself.
    if (FileType(path) != FILETYPE_FILE) return "";
    return ReadTxtData(LoadTxtFile(folder + parts[0]), TextToInt(parts[1]));
}

std::string ReadTextData(const std::string& text) {
    // Brackets at both ends are enough to make a reference, so a text like "[note]" with no "|"
    // reads as empty.
    if (!text.empty() && text.front() == '[' && text.back() == ']') return ReadTextFromFile(text, "");
    return text;
}

std::vector<std::string> LoadTextArray(const std::string& url) {
    auto text = LoadText(url);
    if (!text) {
        Error_FileNotFound(url);
        return {};
    }
    return SplitLines(*text, false);
}

void RegisterTxtFileClass() { txtClass = &RegisterClassOf<TTxtFile>("TTxtFile", ""); }

}  // namespace eg
