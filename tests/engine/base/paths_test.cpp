// Logical paths: placeholders and shortcuts, the way back, and archives standing in for missing
// folders (with a real zip archive read through the file layer).
#include <cstdint>

#include "tests/engine/base/base_fixture.h"
#include "engine/base/base_state.h"

namespace fs = std::filesystem;
using namespace eg;
using basetest::BaseTest;
using basetest::WriteFile;

namespace {

// CRC-32 as zip uses it, one bit at a time from the low end. The mask 0u - (c & 1u) is all ones
// when the bit about to be shifted out is 1 and zero otherwise, so the polynomial is mixed in only
// for set bits. The bytes are read as unsigned, since a negative char would be sign-extended and
// spoil the upper bits of c.
uint32_t Crc32(const std::string& s) {
    uint32_t c = 0xffffffffu;
    for (unsigned char b : s) {
        c ^= b;
        for (int k = 0; k < 8; ++k) c = (c >> 1) ^ (0xedb88320u & (0u - (c & 1u)));
    }
    return ~c;
}

// Low byte first, as zip stores its numbers: 0x1234 is appended as 34 12. Bits above the sixteenth
// are dropped.
void Put16(std::string& o, uint32_t v) { o += char(v & 0xff); o += char((v >> 8) & 0xff); }
// The low half goes first too, so 0x04034b50 becomes the bytes 50 4b 03 04, which begin with "PK".
void Put32(std::string& o, uint32_t v) { Put16(o, v & 0xffff); Put16(o, v >> 16); }

// A zip archive with one stored (uncompressed) member.
void WriteZip(const std::string& path, const std::string& name, const std::string& data) {
    // z grows into the whole archive, while central collects the directory entry that has to
    // follow the data and repeat its checksum, sizes and name.
    std::string z, central;
    uint32_t crc = Crc32(data), size = static_cast<uint32_t>(data.size());
    Put32(z, 0x04034b50); Put16(z, 20); Put16(z, 0); Put16(z, 0); Put16(z, 0); Put16(z, 0x21);
    // The size is written twice, as compressed and as uncompressed length, which are equal for a
    // stored member.
    Put32(z, crc); Put32(z, size); Put32(z, size); Put16(z, static_cast<uint32_t>(name.size())); Put16(z, 0);
    z += name + data;
    Put32(central, 0x02014b50); Put16(central, 20); Put16(central, 20); Put16(central, 0); Put16(central, 0);
    Put16(central, 0); Put16(central, 0x21); Put32(central, crc); Put32(central, size); Put32(central, size);
    Put16(central, static_cast<uint32_t>(name.size())); Put16(central, 0); Put16(central, 0); Put16(central, 0);
    // The last zero is the offset of the member's local header, which is right only because the
    // archive starts with that header.
    Put16(central, 0); Put32(central, 0); Put32(central, 0);
    central += name;
    // Must be taken before the directory is appended, as it is the directory's offset for the end
    // record. For "b.ogg" holding "sound bytes" it is 30 + 5 + 11 = 46.
    uint32_t centralAt = static_cast<uint32_t>(z.size());
    z += central;
    Put32(z, 0x06054b50); Put16(z, 0); Put16(z, 0); Put16(z, 1); Put16(z, 1);
    Put32(z, static_cast<uint32_t>(central.size())); Put32(z, centralAt); Put16(z, 0);
    WriteFile(path, z);
}

class Paths : public BaseTest {
protected:
    void SetUp() override {
        BaseTest::SetUp();
        baseState.BDir = "/A/Res/";
        baseState.LangDir = "en";
        // The shortcut list is global, so entries left in it could match the paths tested here.
        baseState.AppPathsList.Clear();
    }
};

TEST_F(Paths, ConvertPathReplacesPlaceholdersThenShortcuts) {
    baseState.AppPathsList.AddLast(CreateAppPath("[GFX]", "[BDIR]gfx/"));
    baseState.AppPathsList.AddLast(CreateAppPath("", "never"));
    baseState.AppPathsList.AddLast(CreateAppPath("[SND]", "first/"));
    baseState.AppPathsList.AddLast(CreateAppPath("[SND]", "second/"));
    // Matches the text that the first [SND] entry inserts and stands later in the list. If
    // shortcuts were applied to inserted text, "[SND]x.ogg" would end as "chained/x.ogg".
    baseState.AppPathsList.AddLast(CreateAppPath("first/", "chained/"));
    struct Case {
        const char* in;
        const char* out;
    } cases[] = {
        {"[BDIR]Local/[LANG]/txt/a.txt", "/A/Res/Local/en/txt/a.txt"},
        {"[bdir]a.png", "[bdir]a.png"},              // case matters
        {"[SCR]bg.png", "[SCR]bg.png"},              // no screen given
        {"[GFX]a.png", "[BDIR]gfx/a.png"},           // inserted text is not expanded
        {"[SND]x.ogg", "first/x.ogg"},               // first shortcut wins; its text is not expanded
        {"plain/file.txt", "plain/file.txt"},
        {"[BDIR][BDIR]", "/A/Res//A/Res/"},
    };
    for (const Case& c : cases) EXPECT_EQ(ConvertPath(c.in), c.out) << c.in;
}

// Backslashes count as slashes, so "\A\Res\gfx\b.png" still matches the base folder "/A/Res/". A
// path below the program folder becomes relative and gets no placeholder.
TEST_F(Paths, ConvertPathBack) {
    struct Case {
        std::string in, out;
    } cases[] = {
        {"/A/Res/Local/en/txt/a.txt", "[BDIR]Local/[LANG]/txt/a.txt"},
        {"/A/Res/en/a.txt", "[BDIR]en/a.txt"},  // no "/LOCAL/": the language stays
        {"\\A\\Res\\gfx\\b.png", "[BDIR]gfx/b.png"},
        {ProgramFolder() + "/DataFolder/a.png", "DataFolder/a.png"},
        {"/A/Res/local/en/a.txt", "[BDIR]local/[LANG]/a.txt"},  // the test ignores case
    };
    for (const Case& c : cases) EXPECT_EQ(ConvertPathBack(c.in), c.out) << c.in;
    // The export form drops the base folder instead of writing [BDIR] for it.
    EXPECT_EQ(ConvertExportPath("/A/Res/gfx/a.png"), "gfx/a.png");
}

TEST_F(Paths, ArchiveStandsInForAMissingFolder) {
    const std::string res = Tmp("Res");
    // The slash belongs to the value: "[BDIR]gfx" is joined without adding one.
    baseState.BDir = res + "/";
    WriteFile(res + "/have/a.png", "png");
    WriteFile(res + "/keep.txt", "x");
    WriteFile(res + "/gfx.AppData", "");
    // Written as "SND.zip" but asked for as "snd". The answer keeps the spelling of the request
    // and takes the extension from the file found, so opening it at the end also needs a look-up
    // that ignores case.
    WriteZip(res + "/SND.zip", "b.ogg", "sound bytes");
    WriteFile(res + "/pic.png", "");
    WriteFile(res + "/pic.zip", "");
    WriteFile(res + "/plain", "");

    struct Case {
        std::string in, out;
    } cases[] = {
        {"[BDIR]have/a.png", ""},                                       // the file is there
        {"[BDIR]have/missing.png", ""},                                 // its folder is there
        {"[BDIR]gfx/a.png", "zip::[BDIR]gfx.AppData//a.png"},           // logical path kept
        {res + "/snd/b.ogg", "Zip::" + res + "/snd.zip//b.ogg"},         // any case, its extension
        {res + "/pic/a.png", ""},                                       // a resource of that name
        {res + "/plain/a.png", "Zip::" + res + "/plain.//a.png"},       // no extension
        {res + "/none/a/b.png", ""},                                    // only the file's own folder
        {"[BDIR]nothing/c.png", ""},
    };
    for (const Case& c : cases) EXPECT_EQ(isZipPathAvailable(c.in), c.out) << c.in;

    // Where no archive stands in, CheckZipUrl gives the path back as it came, with its placeholder
    // unexpanded.
    EXPECT_EQ(CheckZipUrl("[BDIR]nothing/c.png"), "[BDIR]nothing/c.png");
    EXPECT_EQ(CheckZipUrl("[BDIR]have/a.png"), "[BDIR]have/a.png");
    std::string zipped = CheckZipUrl(res + "/snd/b.ogg");
    EXPECT_EQ(zipped, "Zip::" + res + "/snd.zip//b.ogg");
    // The file layer opens the answer as it stands.
    auto bytes = LoadBytes(zipped);
    ASSERT_TRUE(bytes.has_value());
    EXPECT_EQ(*bytes, "sound bytes");
}

}  // namespace
