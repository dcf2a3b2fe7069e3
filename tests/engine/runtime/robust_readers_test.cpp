// Configuration readers refuse a file above the read limit with an error naming the file; the
// limit is a setting of "App.ini".
#include "engine/assets/residency.h"
#include "tests/engine/runtime/runtime_fixture.h"

#include "engine/data/blockparser.h"
#include "engine/data/blockpath.h"
#include "engine/data/inifile.h"
#include "core/text.h"
#include "engine/base/base_state.h"
#include "engine/runtime/runtime_state.h"

using namespace eg;
using namespace runtimetest;

namespace {

// Writes files into the temporary folder, lets the configuration readers load them and judges the
// outcome by the values returned and the text in the console log. The limits are global to the
// program, so they are put back after each test.
class OversizedFiles : public RuntimeTest {
protected:
    void TearDown() override {
        SetFileReadLimit(int64_t(64) << 20);
        RuntimeTest::TearDown();
    }
    std::vector<std::string> Log() {
        std::vector<std::string> out;
        // LogList holds the newest line first; inserting each at the front gives them back oldest
        // first.
        for (auto& l : runtimeState.Console.LogList) out.insert(out.begin(), Trim(l->GetText()));
        return out;
    }
    // Everything logged, as one line (the console wraps long lines).
    std::string LogText() {
        std::string all;
        for (auto& l : Log()) all += l + " ";
        return all;
    }
};

TEST_F(OversizedFiles, AreRefusedWithAnErrorNamingTheFile) {
    SetFileReadLimit(4096);
    std::string big = Tmp("Settings.txt"), ini = Tmp("Big.ini");
    // The setting stands at the very start, well within 4096 bytes, so its absence shows that the
    // file was refused whole and not cut at the limit.
    SaveText("SoundVolume = 0.5\n" + std::string(5000, '#') + "\n", big);
    SaveText("[App]\nA = " + std::string(5000, 'a') + "\n", ini);
    Ref<TBlockFile> tree = LoadBlockFile(big);
    // A refused block file still yields a tree, only without entries.
    ASSERT_NE(tree, nullptr);
    EXPECT_FALSE(isBFEntry(tree, "SoundVolume"));
    EXPECT_TRUE(LoadIniFile(ini).IsEmpty());
    std::string log = LogText();
    for (const std::string& path : {big, ini}) {
        EXPECT_NE(log.find("ERROR: cannot read '" + path + "': larger than the limit of 4096 bytes!"), std::string::npos)
            << log;
    }
    EXPECT_EQ(log.find("File not found"), std::string::npos) << log;
}

TEST_F(OversizedFiles, TheReadLimitAndThePictureBudgetAreSettingsOfAppIni) {
    // Values count in units of 1 << 20 bytes, so "2" means 2097152. Blanks around a number are
    // accepted; zero, negative, too large or suffixed values bring a warning and leave 64 MB.
    struct Case {
        const char* value;
        int64_t limit;
        bool warned;
    } cases[] = {
        {"2", int64_t(2) << 20, false},
        {" 128 ", int64_t(128) << 20, false},
        {"0", int64_t(64) << 20, true},
        {"-3", int64_t(64) << 20, true},
        {"99999999999999999999", int64_t(64) << 20, true},
        {"1048577", int64_t(64) << 20, true},
        {"12MB", int64_t(64) << 20, true},
    };
    struct Setting {
        std::string key;
        void (*set)(int64_t);
        int64_t (*get)();
    };
    for (const Setting& s : {Setting{"MAXFILEMB", SetFileReadLimit, FileReadLimit},
                             Setting{"TEXTUREBUDGETMB", SetPictureBudget, PictureBudget}}) {
        for (const Case& c : cases) {
            // Start from the value that the refused cases expect to find afterwards.
            s.set(int64_t(64) << 20);
            runtimeState.Console.LogList.Clear();
            SaveText("[App]\n" + s.key + " = " + c.value + "\n", baseState.AppData + "App.ini");
            AppInit_AppData();
            EXPECT_EQ(s.get(), c.limit) << s.key << " = " << c.value;
            EXPECT_EQ(LogText().find("WARNING: " + s.key) != std::string::npos, c.warned)
                << s.key << " = " << c.value << ": " << LogText();
        }
    }
    SetFileReadLimit(int64_t(64) << 20);
    SetPictureBudget(0);
    // Later tests share this folder and would read the file.
    DeleteFile(baseState.AppData + "App.ini");
}

}  // namespace
