// The game's libraries reach their changeable state one way: through their library's one record,
// by its full name (profileState.Profile). No reference gives a record's field a second,
// free-standing name, no class keeps static data of its own, and no variable outside a record
// holds state at namespace scope.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "tests/support/temp_dir.h"

namespace {

namespace fs = std::filesystem;

// The line without its comment and string contents, so that prose and texts are not read as code.
std::string CodeOf(const std::string& line, bool& inBlockComment) {
    std::string code;
    for (size_t i = 0; i < line.size(); ++i) {
        if (inBlockComment) {
            if (line.compare(i, 2, "*/") == 0) {
                inBlockComment = false;
                ++i;
            }
            continue;
        }
        if (line.compare(i, 2, "//") == 0) break;
        if (line.compare(i, 2, "/*") == 0) {
            inBlockComment = true;
            ++i;
            continue;
        }
        if (line[i] == '"' || line[i] == '\'') {
            const char quote = line[i];
            code += quote;
            for (++i; i < line.size() && line[i] != quote; ++i)
                if (line[i] == '\\') ++i;
            code += quote;
            continue;
        }
        code += line[i];
    }
    return code;
}

// The declaration without its template arguments and initializer: what is left tells a variable
// (no parenthesis) from a function.
std::string Declarator(std::string code) {
    std::string flat;
    int depth = 0;
    for (char c : code) {
        if (c == '<') ++depth;
        else if (c == '>' && depth > 0) --depth;
        else if (depth == 0) flat += c;
    }
    for (const char* end : {"=", "{"}) {
        const size_t at = flat.find(end);
        if (at != std::string::npos) flat.erase(at);
    }
    return flat;
}

// "file:line: what" for every way around the records in the sources under root/folder.
std::vector<std::string> StateOutsideRecords(const fs::path& root, const std::string& folder) {
    const std::regex alias(R"re(^\s*(static\s+)?inline\s+[^=(;]*&\s*\w+\s*=\s*\w+(\.\w+)+\s*;)re");
    const std::regex opener(R"re(^\s*(template\s*<.*>\s*)?(class|struct|union)\s+\w+[^;]*$)re");
    const std::regex nsOpener(R"re(^\s*(inline\s+)?namespace\b[^;=]*$)re");
    const std::regex staticData(R"re(^\s*static\s+(inline\s+)?)re");
    const std::regex constant(R"re(\b(constexpr|const|consteval|constinit\s+const)\b)re");
    const std::regex notAVariable(
        R"re(^\s*(using|typedef|friend|template|class|struct|union|enum|namespace|extern|return|static_assert|public|private|protected|case|default)\b)re");
    const std::regex variable(R"re(^\s*((static|inline)\s+)*[A-Za-z_][\w:]*\s*[*&]*\s+[*&]*\s*[\w:]+\s*(\[[^\]]*\]\s*)?;?\s*$)re");
    std::vector<std::string> found;
    if (!fs::is_directory(root / folder)) return found;
    for (auto& entry : fs::recursive_directory_iterator(root / folder)) {
        const std::string ext = entry.path().extension().string();
        if (!entry.is_regular_file() || (ext != ".cpp" && ext != ".h")) continue;
        const std::string file = fs::relative(entry.path(), root).generic_string();
        std::ifstream in(entry.path());
        // What each open brace opened: 'n' a namespace, 'c' a class body, 'b' any other block.
        std::string open;
        bool comment = false;
        bool classPending = false, namespacePending = false;
        int parens = 0;
        std::string line;
        for (int n = 1; std::getline(in, line); ++n) {
            const std::string code = CodeOf(line, comment);
            const std::string where = file + ":" + std::to_string(n) + ": ";
            const char scope = open.empty() ? 'n' : open.back();
            // A line inside a parameter or argument list that goes on over lines starts nothing.
            if (parens == 0 && std::regex_search(code, alias)) {
                found.push_back(where + "alias of a record's field");
            } else if (parens == 0 && scope == 'c' && std::regex_search(code, staticData) &&
                       !std::regex_search(code, constant) && code.find(';') != std::string::npos &&
                       Declarator(code).find('(') == std::string::npos) {
                found.push_back(where + "static data of a class");
            } else if (parens == 0 && scope == 'n' && std::regex_match(Declarator(code), variable) &&
                       (code.find('=') != std::string::npos || code.find(';') != std::string::npos) &&
                       !std::regex_search(code, notAVariable) && !std::regex_search(code, constant)) {
                // A record's own object is the one variable a library keeps at namespace scope.
                static const std::regex record(R"re(^\s*\w+State\s+\w+State\s*;\s*$)re");
                if (!std::regex_match(code, record)) found.push_back(where + "variable outside the records");
            }
            if (std::regex_search(code, opener)) classPending = true;
            if (std::regex_search(code, nsOpener)) namespacePending = true;
            for (char c : code) {
                if (c == '(') ++parens;
                else if (c == ')' && parens > 0) --parens;
                else if (c == '{') {
                    open += namespacePending ? 'n' : classPending ? 'c' : 'b';
                    classPending = namespacePending = false;
                } else if (c == '}' && !open.empty()) {
                    open.pop_back();
                } else if (c == ';') {
                    classPending = namespacePending = false;  // a forward declaration or an alias
                }
            }
        }
    }
    return found;
}

TEST(GameState, TheGameReachesItsStateThroughTheRecordsOnly) {
    std::vector<std::string> found = StateOutsideRecords(EG_SOURCE_DIR, "game");
    std::ostringstream all;
    for (auto& f : found) all << f << "\n";
    EXPECT_TRUE(found.empty()) << all.str();
    EXPECT_TRUE(fs::is_directory(fs::path(EG_SOURCE_DIR) / "game/puzzle")) << "the game's sources were not found";
}

void Write(const fs::path& path, const std::string& text) {
    fs::create_directories(path.parent_path());
    std::ofstream(path) << text;
}

TEST(GameState, TheCheckFindsStateOutsideTheRecords) {
    egtest::TempDir tmp("game-state");
    const fs::path root = tmp.Path();
    struct Case {
        const char* code;
        const char* finding;  // "" when the line is fine
    };
    const std::vector<Case> cases = {
        // Aliases of a record's field, at namespace or class scope.
        {"inline Ref<TProfile>& Profile = profileState.Profile;", "alias of a record's field"},
        {"struct S {\n    static inline int& Max = profileState.MaxProfiles;\n};", "alias of a record's field"},
        {"inline Ref<TProfile>& p = profileState.Flow.Profile;", "alias of a record's field"},
        // Static data of a class, and what a class may keep static.
        {"class T {\n    static inline Ref<TAppImage> Image;\n};", "static data of a class"},
        {"class T {\npublic:\n    static inline std::function<void(T&)> OnLose;\n};", "static data of a class"},
        {"struct T {\n    static std::vector<int> List;\n};", "static data of a class"},
        {"class T {\n    static constexpr float Speed = 1.0f;\n};", ""},
        {"class T {\n    static inline const std::string kName = \"x\";\n};", ""},
        {"class T {\n    static T* Make(int a);\n    static inline int Count() { return 1; }\n};", ""},
        {"class T {\n    static std::function<void()> Hook(int (*f)(int));\n};", ""},
        // Variables at namespace scope; a function's own statics and locals are not looked at.
        {"namespace eg {\nRef<TLauncher> launcher;\n}", "variable outside the records"},
        {"namespace eg {\nnamespace {\nbool pressedInFrame = false;\n}\n}", "variable outside the records"},
        {"namespace eg {\nstatic int counter = 0;\n}", "variable outside the records"},
        {"namespace eg {\nint TMapScroller::Count = 0;\n}", "variable outside the records"},
        {"namespace eg {\nstd::function<void(int&)> Area = [](int& w) {\n    w = 1;\n};\n}", "variable outside the records"},
        {"namespace eg {\nProfileState profileState;\nEG_STATE_RECORD(profileState);\n}", ""},
        {"namespace eg {\nconstexpr int kMax = 3;\nextern int shared;\nusing Hook = std::function<void()>;\n}", ""},
        {"namespace eg {\nint Count(int a);\nclass T;\n}", ""},
        {"namespace eg {\nstd::vector<int> Parse(const std::string& bytes,\n                       int count = kCount);\n}", ""},
        {"int F() {\n    static int spare = 0;\n    int local = 1;\n    return spare + local;\n}", ""},
        // Comments and texts are not code.
        {"// inline int& Cheats = frameState.Cheats;\nconst char* t = \"static inline int x;\";", ""},
    };
    for (size_t i = 0; i < cases.size(); ++i) {
        const std::string folder = "game/case" + std::to_string(i);
        Write(root / folder / "a.h", cases[i].code);
        const std::vector<std::string> found = StateOutsideRecords(root, folder);
        if (*cases[i].finding == '\0') {
            EXPECT_TRUE(found.empty()) << cases[i].code << "\n" << (found.empty() ? "" : found[0]);
        } else {
            ASSERT_EQ(found.size(), 1u) << cases[i].code;
            EXPECT_NE(found[0].find(cases[i].finding), std::string::npos) << cases[i].code << "\n" << found[0];
        }
    }
}

}  // namespace
