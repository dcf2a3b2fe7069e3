/*
 * Loads a table of tagged texts into dataState and answers lookups from it. AppInit_TextTags has
 * to run first: it sets the isTagTextsInitiated flag that GetAppTagText checks, and refills the
 * list from the file. Tags are upper-cased both when stored and when looked up, which is what
 * makes the search ignore case.
 */
#include "engine/data/tagtexts.h"

#include "engine/data/links_internal.h"
#include "engine/data/txtfile.h"
#include "platform/files/files.h"
#include "core/reflect.h"
#include "core/text.h"
#include "engine/base/base_state.h"
#include "engine/data/data_state.h"

namespace eg {

namespace {
const ClassInfo* tagClass = nullptr;
}

const ClassInfo* TTextTag::GetClass() const { return tagClass; }

int AppInit_TextTags() {
    // Cleared first, so that a failed reload also blocks lookups in a list left from an earlier
    // run.
    dataState.isTagTextsInitiated = 0;
    std::string path = baseState.AppLocalFolder + "txt/TaggedTexts.txt";
    if (FileType(path) == FILETYPE_NONE) {
        Warning_FileNotFound(path, "");
        return 0;
    }
    dataState.isTagTextsInitiated = 1;
    auto file = LoadTxtFile(path);
    dataState.TaggedTextFile = TList<Ref<TTextTag>>();
    for (int n = 1; n <= file->Lines(); ++n) {
        std::string line = ReadTxtData(file, n);
        if (Trim(line).empty()) continue;
        std::vector<char32_t> cps = Utf8ToCodepoints(line);
        if (cps.size() <= 1) {
            Error_TextTag(n, "");
            continue;
        }
        // Lines starting with "//" are comments; this test must come before the '{' test, which
        // would end the loading.
        if (cps[0] == '/' && cps[1] == '/') continue;
        if (cps[0] != '{') {
            Error_TextTag(n, "Tag should start by '{'.");
            // Stops the loading here, unlike the too short line above, which is only skipped;
            // entries read so far stay usable.
            break;
        }
        std::vector<char32_t> tag, text;
        bool inTag = true;
        for (size_t i = 1; i < cps.size(); ++i) {
            // Only the first '}' ends the tag; later ones belong to the text.
            if (inTag && cps[i] == '}') { inTag = false; continue; }
            (inTag ? tag : text).push_back(cps[i]);
        }
        // Drops the character after '}', normally the space: "{HI} Hello" gives "Hello". A text of
        // a single character is kept whole.
        if (text.size() > 1) text.erase(text.begin());
        auto t = New<TTextTag>();
        t->Tag = ToUpper(CodepointsToUtf8(tag));
        t->Text = CodepointsToUtf8(text);
        dataState.TaggedTextFile.AddLast(t);
    }
    return 0;
}

std::string GetAppTagText(const std::string& tag) {
    if (!dataState.isTagTextsInitiated) return "(Text Tags File not initiated!)";
    std::string wanted = ToUpper(tag);
    for (auto& t : dataState.TaggedTextFile)
        if (t && t->Tag == wanted) return t->Text;
    return "";
}

void RegisterTextTagClass() { tagClass = &RegisterClassOf<TTextTag>("TTextTag", ""); }

}  // namespace eg
