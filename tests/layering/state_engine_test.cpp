// The lower libraries (core, platform, the engine) keep their changeable state in their records and
// reach it by the record's name: no header or source gives a record's field a name of its own (an
// alias line, "inline T& Name = record.Name;", or "extern T& Name;" beside its definition), and no
// class keeps static data of its own outside the records, and no engine source keeps a file-local
// "g_" variable (a hook a higher library installs, or state) beside them. Constants and
// function-local caches stay where they are.
#include <gtest/gtest.h>

#include "engine/services/services_state.h"

#include "engine/base/base_state.h"

#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "tests/support/temp_dir.h"

namespace {

namespace fs = std::filesystem;

// The text with comments, string and character literals and preprocessor lines blanked out (line
// breaks kept), so that braces and semicolons in them do not count.
std::string Code(const std::string& text) {
    std::string out = text;
    size_t i = 0;
    bool lineStart = true;
    while (i < out.size()) {
        const bool atLineStart = lineStart;
        lineStart = out[i] == '\n' || (lineStart && (out[i] == ' ' || out[i] == '\t'));
        if (atLineStart && out[i] == '#') {
            while (i < out.size() && (out[i] != '\n' || out[i - 1] == '\\'))
                if (out[i] != '\n') out[i++] = ' ';
                else ++i;
        } else if (out.compare(i, 2, "//") == 0) {
            while (i < out.size() && out[i] != '\n') out[i++] = ' ';
        } else if (out.compare(i, 2, "/*") == 0) {
            size_t end = out.find("*/", i + 2);
            end = end == std::string::npos ? out.size() : end + 2;
            for (; i < end; ++i)
                if (out[i] != '\n') out[i] = ' ';
        } else if (out.compare(i, 2, "R\"") == 0) {
            size_t open = out.find('(', i);
            std::string close = ")" + out.substr(i + 2, open - i - 2) + "\"";
            size_t end = out.find(close, open);
            end = end == std::string::npos ? out.size() : end + close.size();
            for (; i < end; ++i)
                if (out[i] != '\n') out[i] = ' ';
        } else if (out[i] == '"' || out[i] == '\'') {
            const char quote = out[i++];
            while (i < out.size() && out[i] != quote && out[i] != '\n') {
                if (out[i] == '\\') out[i++] = ' ';
                if (i < out.size()) out[i++] = ' ';
            }
            ++i;
        } else {
            ++i;
        }
    }
    return out;
}

// The declaration without its template arguments, so that a function type in them
// (std::function<int()>) does not read as a function declaration.
std::string WithoutTemplateArguments(const std::string& s) {
    std::string out;
    int depth = 0;
    for (char c : s) {
        if (c == '<') ++depth;
        if (depth == 0) out += c;
        if (c == '>' && depth > 0) --depth;
    }
    return out;
}

enum class Scope { Namespace, Class, Block };

// The name of a variable declared at namespace scope, where it begins with "g_": a plain
// declarator, an array, or a pointer to a function ("void (*g_hook)(int)").
bool DeclaresGlobal(const std::string& declaration) {
    static const std::regex global(R"re((^|[\s*&])g_\w+\s*(\[[^\]]*\]\s*)?$|\(\s*\*\s*g_\w+\s*\)\s*\()re");
    return std::regex_search(declaration, global);
}

// "file:line: what", one line per alias line, class-level static data member or (in engine/) file-local
// "g_" variable found in the text.
std::vector<std::string> StateReachedTwoWays(const std::string& file, const std::string& text) {
    const std::string code = Code(text);
    const std::regex alias(R"re(^(static\s+)?inline\s+[^=;]*&\s*\w+\s*=)re");
    const std::regex externAlias(R"re(^extern\s+[^;(]*&\s*\w+)re");
    const std::regex recordAlias(R"re(&\s*\w+\s*=\s*\w+\s*\.\s*\w+)re");
    const std::regex staticMember(R"re(^static\s+)re");
    const std::regex constant(R"re(^static\s+(inline\s+)?(constexpr|const)\b)re");
    const std::regex outOfClassStatic(R"re(^[\w:<>,\s*&]*[\s*&>]\w+::\w+\s*(=[^;]*|\{[^;]*\})?$)re");
    static const std::regex namespaceHead(R"re(\bnamespace\b)re");
    static const std::regex externBlock(R"re(^\s*extern\s*$)re");
    static const std::regex classHead(R"re(^\s*(template\s*)?(class|struct|union)\b)re");
    static const std::regex notClassHead(R"re(\benum\b|[(=])re");
    static const std::regex accessLabel(R"re(^\s*(public|private|protected)\s*$)re");
    static const std::regex trim(R"re(^\s+|\s+$)re");
    static const std::regex notDeclaration(R"re(^(using|typedef|return|friend)\b)re");
    static const std::regex constantDefinition(R"re(^(inline\s+)?(constexpr|const)\b)re");
    static const std::regex constantGlobal(R"re(^(static\s+)?(inline\s+)?(constexpr|const|constinit\s+const)\b)re");
    const bool inEngine = file.rfind("engine/", 0) == 0;
    std::vector<std::string> found;
    std::vector<Scope> scopes{Scope::Namespace};
    std::string statement;
    int line = 1, statementLine = 1;
    auto Report = [&](const std::string& what) {
        found.push_back(file + ":" + std::to_string(statementLine) + ": " + what);
    };
    for (char c : code) {
        if (c == '\n') ++line;
        if (c == '{') {
            // What opens here: a class body, a namespace, or a block (function, initializer, lambda).
            const std::string head = WithoutTemplateArguments(statement);
            // A brace initializer: "Hooks g_hooks{...};", "int g_order[] = {...};".
            if (inEngine && scopes.back() == Scope::Namespace &&
                DeclaresGlobal(std::regex_replace(head.substr(0, head.find('=')), trim, "")) &&
                !std::regex_search(head, constantGlobal))
                Report("file-local state: " + std::regex_replace(statement, trim, ""));
            Scope s = Scope::Block;
            if (std::regex_search(head, namespaceHead) || std::regex_search(head, externBlock))
                s = Scope::Namespace;  // also extern "C" { ... }
            else if (std::regex_search(head, classHead) && !std::regex_search(head, notClassHead))
                s = Scope::Class;
            scopes.push_back(s);
            statement.clear();
            continue;
        }
        if (c == '}') {
            if (scopes.size() > 1) scopes.pop_back();
            statement.clear();
            continue;
        }
        if (c == ';') {
            const std::string s = std::regex_replace(statement, trim, "");
            const std::string bare = WithoutTemplateArguments(s);
            const size_t assign = bare.find('=');
            const bool isFunction = bare.substr(0, assign).find('(') != std::string::npos;
            if (scopes.back() == Scope::Class) {
                if (std::regex_search(s, staticMember) && !std::regex_search(s, constant) && !isFunction)
                    Report(std::regex_search(s, alias) ? "alias line: " + s : "class-level static data: " + s);
            } else if (scopes.back() == Scope::Namespace) {
                const std::string declarator = std::regex_replace(bare.substr(0, assign), trim, "");
                if (inEngine && !std::regex_search(bare, notDeclaration) && DeclaresGlobal(declarator) &&
                    !std::regex_search(bare, constantGlobal))
                    Report("file-local state: " + s);
                else if (std::regex_search(s, alias) || std::regex_search(s, externAlias))
                    Report("alias line: " + s);
                else if (!isFunction && !std::regex_search(s, notDeclaration)) {
                    if (std::regex_search(bare, recordAlias) && bare.find('&') < assign)
                        Report("alias line: " + s);
                    else if (std::regex_search(bare, outOfClassStatic) &&
                             !std::regex_search(bare, constantDefinition))
                        Report("class-level static data: " + s);
                }
            }
            statement.clear();
            continue;
        }
        // An access label ends where a statement would begin.
        if (c == ':' && std::regex_match(statement, accessLabel)) {
            statement.clear();
            continue;
        }
        if (statement.empty()) {
            if (c == ' ' || c == '\t' || c == '\n' || c == '\r') continue;
            statementLine = line;
        }
        statement += c;
    }
    return found;
}

std::vector<std::string> StateReachedTwoWaysIn(const fs::path& root, const std::vector<std::string>& folders) {
    std::vector<std::string> found;
    for (const std::string& folder : folders) {
        if (!fs::is_directory(root / folder)) continue;
        for (auto& entry : fs::recursive_directory_iterator(root / folder)) {
            std::string ext = entry.path().extension().string();
            if (!entry.is_regular_file() || (ext != ".cpp" && ext != ".h")) continue;
            std::ifstream in(entry.path());
            std::stringstream text;
            text << in.rdbuf();
            for (auto& f : StateReachedTwoWays(fs::relative(entry.path(), root).generic_string(), text.str()))
                found.push_back(f);
        }
    }
    return found;
}

TEST(StateEngine, TheLowerLibrariesReachTheirStateOnlyThroughTheirRecords) {
    std::vector<std::string> found = StateReachedTwoWaysIn(EG_SOURCE_DIR, {"core", "platform", "engine"});
    std::ostringstream all;
    for (auto& f : found) all << f << "\n";
    EXPECT_TRUE(found.empty()) << all.str();
    EXPECT_TRUE(fs::is_regular_file(fs::path(EG_SOURCE_DIR) / "engine/base/base_state.h")) << "the tree was not found";
}

TEST(StateEngine, TheCheckFindsAliasLinesAndStaticDataOutsideTheRecords) {
    struct Case {
        const char* text;
        std::vector<std::string> found;
        std::string file = "a.h";
    };
    const std::vector<Case> cases = {
        // Alias lines, in a namespace, in a class, and as a reference defined beside its extern.
        {"namespace eg {\ninline int& Count = baseState.Count;\n}\n", {"a.h:2: alias line: inline int& Count = baseState.Count"}},
        {"class Mouse {\npublic:\n    static inline int& x = servicesState.x;\n};\n",
         {"a.h:3: alias line: static inline int& x = servicesState.x"}},
        {"extern std::string& BDir;\n", {"a.h:1: alias line: extern std::string& BDir"}},
        {"float &A = s.A, &B = s.B;\n", {"a.h:1: alias line: float &A = s.A, &B = s.B"}},
        // Static data of a class, inside it or defined outside it.
        {"class Mouse : public Object {\n    static inline int x = 0, y = 0;\n    static inline Ref<Image> Cursor;\n};",
         {"a.h:2: class-level static data: static inline int x = 0, y = 0",
          "a.h:3: class-level static data: static inline Ref<Image> Cursor"}},
        {"struct T {\n    static inline std::function<int()> Hook;\n};\n",
         {"a.h:2: class-level static data: static inline std::function<int()> Hook"}},
        {"const int C::K = 3;\nTList<Ref<TDeltaTime>> TDeltaTime::DeltaTList;\n",
         {"a.h:2: class-level static data: TList<Ref<TDeltaTime>> TDeltaTime::DeltaTList"}},
        // Not state of a class: constants, functions, function-local caches, a record's own fields,
        // references inside functions, and text in comments and strings.
        {"class C {\n    static constexpr int Max = 3;\n    static inline const std::string Name = \"n\";\n"
         "    static const int K;\n    static int Update();\n    static std::vector<int> Left(int a = 0);\n"
         "    static int Inline() { static int cache = 0; return cache; }\n};\n",
         {}},
        {"struct ServicesState {\n    struct MouseState {\n        int x = 0;\n    };\n    MouseState Mouse;\n};\n"
         "ServicesState servicesState;\n",
         {}},
        {"int F() {\n    int& x = servicesState.Mouse.x;\n    static std::vector<int> table;\n    return x;\n}\n",
         {}},
        {"// static inline int& x = s.x;\nconst char* t = \"static inline int x = 0;\";\nint C::Update() { return 0; }\n",
         {}},
        {"#include <x>\n#define M(a) \\\n    static int a;\nenum class K { A, B };\nstruct P { int a; };\n", {}},
        // File-local "g_" variables of the engine: a hook, the state it feeds, a pointer to a function,
        // one set up in braces; not constants, functions, or locals of a function, nor outside engine/.
        {"namespace {\nReportSink g_sink = nullptr;\nstd::vector<std::pair<int, std::string>> g_pending;\n}\n",
         {"engine/b/a.cpp:2: file-local state: ReportSink g_sink = nullptr",
          "engine/b/a.cpp:3: file-local state: std::vector<std::pair<int, std::string>> g_pending"},
         "engine/b/a.cpp"},
        {"static int (*g_hook)(const std::string& line) = nullptr;\nHooks g_hooks{};\nint g_counts[4];\n"
         "int g_order[] = {1, 2};\n",
         {"engine/b/a.cpp:1: file-local state: static int (*g_hook)(const std::string& line) = nullptr",
          "engine/b/a.cpp:2: file-local state: Hooks g_hooks", "engine/b/a.cpp:3: file-local state: int g_counts[4]",
          "engine/b/a.cpp:4: file-local state: int g_order[] ="},
         "engine/b/a.cpp"},
        {"constexpr int g_max = 3;\nstatic const char* const g_names[] = {\"a\"};\nvoid g_run(int n);\n"
         "int F() {\n    static int g_cache = 0;\n    g_cache = g_max;\n    return g_cache;\n}\n",
         {},
         "engine/b/a.cpp"},
        {"namespace {\nbool g_abort = true;\n}\n", {}, "core/a.cpp"},
    };
    for (const Case& c : cases) EXPECT_EQ(StateReachedTwoWays(c.file, c.text), c.found) << c.text;

    // The folders are searched through, sources and headers alike; other files are not read.
    egtest::TempDir tmp("state_engine");
    fs::path root = tmp.Path();
    fs::create_directories(root / "engine/room");
    fs::create_directories(root / "core");
    std::ofstream(root / "engine/room/b.cpp") << "TList<int> B::All;\n";
    std::ofstream(root / "engine/room/b.txt") << "TList<int> B::All;\n";
    std::ofstream(root / "core/c.h") << "";
    EXPECT_EQ(StateReachedTwoWaysIn(root, {"core", "engine"}),
              (std::vector<std::string>{"engine/room/b.cpp:1: class-level static data: TList<int> B::All"}));
}

}  // namespace
