#pragma once
// Line text files: one item per line, lines addressed by number from 1, and line references
// "[file|n]" that stand for line n of another file.
#include <string>
#include <vector>

#include "core/object.h"

namespace eg {

class TTxtFile : public Object {
public:
    std::vector<std::string> txt;  // the lines, without line ends

    const ClassInfo* GetClass() const override;
    virtual int Lines();
};

Ref<TTxtFile> CreateEmptyTextFile();
// The lines of the file at the logical path (carriage returns dropped). A file that cannot be read
// gives no lines and an error line.
Ref<TTxtFile> LoadTxtFile(const std::string& url);
// Every line followed by a line feed, to url itself. 0 when written, -1 when it could not be.
int SaveTxtFile(const Ref<TTxtFile>& file, const std::string& url);
// Line index (from 1); "" out of range.
std::string ReadTxtData(const Ref<TTxtFile>& file, int index);
// "[" + file + "|" + n + "]": line n of folder + file; "" when the file or the line is missing.
std::string ReadTextFromFile(const std::string& reference, const std::string& folder);
// The line a "[...]" reference names, else the text itself.
std::string ReadTextData(const std::string& text);
// The lines of the file at url itself (no path conversion, carriage returns kept).
std::vector<std::string> LoadTextArray(const std::string& url);

void RegisterTxtFileClass();

}  // namespace eg
