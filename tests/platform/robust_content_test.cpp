// Hostile resource files handed to the platform's readers: zip archives with absurd member names,
// sound streams with impossible layouts or sizes, pictures that declare more pixels than the
// budget. Each is refused with an error naming the file, before the bulk of it is decoded.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "io_fixture.h"
#include "platform/audio/audio.h"
#include "platform/files/files.h"
#include "platform/gfx/gfx.h"
#include "platform/os/system.h"

namespace eg {
namespace {

using test::ReadRaw;
using test::TempDir;
using test::WriteRaw;

// ---- Fixture builders ----

void Put16(std::string& s, uint32_t v) {
    // Low byte first, as zip, WAV and BMP store numbers; bits above the sixteenth are dropped.
    // 60000, or 0xEA60, becomes the bytes 60 EA.
    s += static_cast<char>(v & 0xFF);
    s += static_cast<char>((v >> 8) & 0xFF);
}
// The low half goes first, so 0x04034b50 is written as 50 4B 03 04, which starts with "PK".
void Put32(std::string& s, uint32_t v) {
    Put16(s, v & 0xFFFF);
    Put16(s, v >> 16);
}
// High byte first, as PNG stores numbers: 16384 becomes 00 00 40 00.
void PutBE32(std::string& s, uint32_t v) {
    for (int k = 3; k >= 0; --k) s += static_cast<char>((v >> (8 * k)) & 0xFF);
}

// CRC-32 of zip and PNG.
uint32_t Crc32(const std::string& bytes) {
    uint32_t c = 0xFFFFFFFFu;
    for (unsigned char b : bytes) {
        c ^= b;
        // 0u - (c & 1u) is all ones when the low bit is set and zero otherwise, so the polynomial
        // is applied without a branch.
        for (int k = 0; k < 8; ++k) c = (c >> 1) ^ (0xEDB88320u & (0u - (c & 1u)));
    }
    return ~c;
}

// A zip archive of stored members, the names written byte for byte whatever they hold.
std::string StoredZip(const std::vector<std::pair<std::string, std::string>>& members) {
    // Local records go to one string and directory entries to another, which is appended once all
    // members are written. The length field has 16 bits, so names must stay below 65536 bytes for
    // it to be true; the longest used here has 60000.
    std::string out, central;
    for (const auto& member : members) {
        const std::string& name = member.first;
        const std::string& data = member.second;
        // Taken before the local header is written, because the directory entry must point at that
        // header's first byte.
        const auto offset = static_cast<uint32_t>(out.size());
        const uint32_t crc = Crc32(data), size = static_cast<uint32_t>(data.size());
        // The run of fields that local header and directory entry share. The size is written twice
        // since a stored member is as large packed as unpacked, and 0x21 packs month 1 and day 1
        // as 1 << 5 | 1.
        auto common = [&](std::string& s) {
            Put16(s, 20), Put16(s, 0), Put16(s, 0), Put16(s, 0), Put16(s, 0x21);  // version, flags, stored, time, date
            Put32(s, crc), Put32(s, size), Put32(s, size), Put16(s, static_cast<uint32_t>(name.size())), Put16(s, 0);
        };
        Put32(out, 0x04034b50);
        common(out);
        out += name + data;
        Put32(central, 0x02014b50);
        // The directory entry has one version field more than the local header, ahead of the
        // shared run.
        Put16(central, 20);
        common(central);
        // Comment length, disk number and attributes are zero; the offset of the local header
        // closes the fixed part, and the name must follow it directly.
        Put16(central, 0), Put16(central, 0), Put16(central, 0), Put32(central, 0), Put32(central, offset);
        central += name;
    }
    const auto at = static_cast<uint32_t>(out.size());
    out += central;
    Put32(out, 0x06054b50);
    // Two disk numbers, then the member count twice: for this disk and for the whole archive.
    Put16(out, 0), Put16(out, 0), Put16(out, static_cast<uint32_t>(members.size()));
    Put16(out, static_cast<uint32_t>(members.size()));
    Put32(out, static_cast<uint32_t>(central.size())), Put32(out, at), Put16(out, 0);
    return out;
}

// A PCM WAV file of silence with any declared layout.
std::string Wav(uint32_t rate, uint32_t channels, uint32_t frames, uint32_t bits = 16) {
    // Bytes per frame: 2 channels of 16 bits give 4. With 0 channels it is 0, and the file carries
    // no sample data.
    const uint32_t block = channels * bits / 8;
    std::string w = "RIFF";
    // The RIFF size leaves out its own 8 bytes: 4 for "WAVE", 24 for the format chunk and 8 for
    // the data chunk's header make 36.
    Put32(w, 36 + frames * block);
    w += "WAVEfmt ";
    // The byte rate wraps in 32 bits for the largest rates, which is harmless here: the rate field
    // itself still holds the declared value.
    Put32(w, 16), Put16(w, 1), Put16(w, channels), Put32(w, rate), Put32(w, rate * block), Put16(w, block);
    Put16(w, bits);
    w += "data";
    Put32(w, frames * block);
    return w + std::string(frames * block, '\0');
}

// The CRC of Ogg pages (polynomial 0x04C11DB7, not reflected), over the page with its CRC field
// zeroed.
uint32_t OggCrc(const std::string& page) {
    // Unlike Crc32 this starts at zero, takes each byte in at the top, shifts left and is not
    // inverted at the end.
    uint32_t c = 0;
    for (unsigned char b : page) {
        c ^= uint32_t(b) << 24;
        for (int k = 0; k < 8; ++k) c = (c & 0x80000000u) ? (c << 1) ^ 0x04C11DB7u : c << 1;
    }
    return c;
}

// The test tone with another rate or channel count in its identification header (first page).
std::string OggWithLayout(uint32_t rate, int channels) {
    std::string b = ReadRaw(EG_TEST_SOURCE_DIR "/data/io_tone.ogg");
    // 58 is the 27-byte page header, a segment table of one byte and the 30-byte identification
    // packet. An empty result tells the caller that the tone could not be used.
    if (b.size() < 58 || b.compare(0, 4, "OggS") != 0) return "";
    // The segment count is at byte 26 and the table follows it, so with one segment the packet
    // starts at byte 28.
    const size_t segments = static_cast<unsigned char>(b[26]), packet = 27 + segments;
    size_t body = 0;
    // The table's entries add up to the length of the page's body, which the CRC has to cover.
    for (size_t i = 0; i < segments; ++i) body += static_cast<unsigned char>(b[27 + i]);
    if (b.compare(packet, 7, "\x01vorbis") != 0) return "";
    // The channel count comes after the 7-byte packet mark and a 4-byte version, and the rate, low
    // byte first, right behind it. The sound data stays as it was; only the declaration changes.
    b[packet + 11] = static_cast<char>(channels);
    for (int k = 0; k < 4; ++k) b[packet + 12 + k] = static_cast<char>((rate >> (8 * k)) & 0xFF);
    // Each Ogg page has a CRC of its own, so only the first page is summed again. The field is
    // zeroed in a copy and the result goes into the full stream; without it a reader would drop
    // the page as damaged.
    std::string page = b.substr(0, packet + body);
    for (int k = 22; k < 26; ++k) page[k] = 0;
    const uint32_t crc = OggCrc(page);
    for (int k = 0; k < 4; ++k) b[22 + k] = static_cast<char>((crc >> (8 * k)) & 0xFF);
    return b;
}

// A PNG whose header declares the size, with one tiny data chunk behind it: enough for the
// reader to reach its size check.
std::string PngHeader(uint32_t w, uint32_t h) {
    std::string out = "\x89PNG\r\n\x1a\n";
    auto chunk = [&](const std::string& type, const std::string& data) {
        // The length counts the data alone, while the CRC covers type and data but not the length.
        PutBE32(out, static_cast<uint32_t>(data.size()));
        out += type + data;
        PutBE32(out, Crc32(type + data));
    };
    std::string ihdr;
    PutBE32(ihdr, w), PutBE32(ihdr, h);
    // The explicit length keeps the zero bytes, at which a plain literal would end. With width and
    // height the header has its 13 bytes.
    ihdr += std::string("\x08\x06\x00\x00\x00", 5);
    chunk("IHDR", ihdr);
    chunk("IDAT", std::string("\x78\x9c\x03\x00\x00\x00\x00\x01", 8));
    chunk("IEND", "");
    return out;
}

// A 54-byte BMP header declaring the size, with no pixels.
std::string BmpHeader(int32_t w, int32_t h) {
    std::string b = "BM";
    // 14 bytes of file header and 40 of picture header make 54, given both as the file's size and
    // as the start of the pixels. The casts keep a negative height's bits: -16384 is written as
    // 0xFFFFC000.
    Put32(b, 54), Put32(b, 0), Put32(b, 54), Put32(b, 40), Put32(b, uint32_t(w)), Put32(b, uint32_t(h));
    Put16(b, 1), Put16(b, 24), Put32(b, 0), Put32(b, 0), Put32(b, 2835), Put32(b, 2835), Put32(b, 0), Put32(b, 0);
    return b;
}

// ---- The errors, as the console would get them ----

std::vector<std::string>& Errors() {
    static std::vector<std::string> e;
    return e;
}

class HostileFiles : public testing::Test {
protected:
    void SetUp() override {
        Errors().clear();
        SetResourceErrorSink([](const std::string& m) { Errors().push_back(m); });
        // googletest allows one stderr capture at a time, so TearDown must end this one before the
        // next test begins.
        testing::internal::CaptureStderr();
    }
    void TearDown() override {
        testing::internal::GetCapturedStderr();
        SetResourceErrorSink(nullptr);
        // Put back here and not in the tests, so a lowered limit does not carry over even when an
        // ASSERT ends a test early.
        SetSoundDecodeLimit(0);
        SetPicturePixelLimit(0);
    }
    // One error reached the sink naming the file and holding the part.
    static bool Reported(const std::string& file, const std::string& part) {
        // Both parts must be in the same message. An empty part matches every message that names
        // the file.
        for (auto& e : Errors())
            if (e.find(file) != std::string::npos && e.find(part) != std::string::npos) return true;
        return false;
    }
    TempDir dir;
};

TEST_F(HostileFiles, ZipMemberNamesAreReadWithTheirLengthAndAbsurdOnesAreLeftOut) {
    // The lengths sit on both sides of the limit, which is itself allowed. The last name is given
    // with its length of 7, so that the NUL and the text behind it reach the archive.
    struct Case {
        const char* what;
        std::string name;
        bool kept;
    } cases[] = {
        {"short", "a.txt", true},
        {"just under the limit", std::string(kMaxZipMemberName - 1, 'n'), true},
        {"at the limit", std::string(kMaxZipMemberName, 'm'), true},
        {"one past the limit", std::string(kMaxZipMemberName + 1, 'p'), false},
        {"far past the limit", std::string(60000, 'f'), false},
        {"empty", "", false},
        {"with a NUL inside", std::string("a\0b.txt", 7), false},
    };
    int k = 0;
    for (const Case& c : cases) {
        Errors().clear();
        const std::string path = dir / ("n" + std::to_string(k++) + ".zip");
        // The second member shows that leaving one out does not stop the reader from finding the
        // next.
        WriteRaw(path, StoredZip({{c.name, "payload"}, {"after.txt", "still here"}}));
        // WriteRaw goes past the platform, so its cached view of the folder has to be dropped
        // before the new file is looked up.
        FlushPathCache();
        const auto members = ZipMembers(path);
        // An ASSERT, because back() and front() below need a list that is not empty.
        ASSERT_EQ(members.size(), c.kept ? 2u : 1u) << c.what;
        EXPECT_EQ(members.back(), "after.txt") << c.what;
        EXPECT_EQ(LoadBytes("zip::" + path + "//after.txt").value_or(""), "still here") << c.what;
        if (c.kept) {
            EXPECT_EQ(members.front(), c.name) << c.what;
            EXPECT_EQ(LoadBytes("zip::" + path + "//" + c.name).value_or(""), "payload") << c.what;
            EXPECT_TRUE(Errors().empty()) << c.what;
        } else {
            EXPECT_TRUE(Reported(path, "left out")) << c.what;
        }
    }
}

TEST_F(HostileFiles, ZipArchivesThatCannotBeReadReachTheSink) {
    const std::string path = dir / "junk.zip";
    // Begins with the signature of a zip's end record, but what follows is plain text.
    WriteRaw(path, "PK\x05\x06 this is not an archive");
    FlushPathCache();
    EXPECT_TRUE(ZipMembers(path).empty());
    EXPECT_TRUE(Reported(path, "cannot open zip archive"));
}

TEST_F(HostileFiles, SoundStreamsOutsideTheMixersLayoutsAreRefusedFromTheirHeaders) {
    // Both ends of the rate range, 8000 and 192000, are accepted and the values next to them
    // refused; likewise 8 channels pass and 9 do not.
    struct Case {
        const char* what;
        std::string bytes;
        bool loads;
        const char* reason;
    } cases[] = {
        {"WAV at 1 Hz", Wav(1, 1, 4), false, "1 Hz"},
        {"WAV below 8000 Hz", Wav(7999, 1, 4), false, "7999 Hz"},
        {"WAV at 8000 Hz", Wav(8000, 1, 4), true, ""},
        {"WAV at 192000 Hz", Wav(192000, 2, 4), true, ""},
        {"WAV above 192000 Hz", Wav(192001, 2, 4), false, "192001 Hz"},
        {"WAV at 4294967295 Hz", Wav(0xFFFFFFFFu, 2, 4), false, "Hz"},
        {"WAV with 8 channels", Wav(44100, 8, 4), true, ""},
        {"WAV with 9 channels", Wav(44100, 9, 4), false, "9 channels"},
        {"WAV with no channel", Wav(44100, 0, 4, 16), false, "0 channels"},
        {"Ogg as it is", OggWithLayout(22050, 1), true, ""},
        {"Ogg at 1 Hz", OggWithLayout(1, 1), false, "1 Hz"},
        {"Ogg above 192000 Hz", OggWithLayout(384000, 1), false, "384000 Hz"},
    };
    int k = 0;
    for (const Case& c : cases) {
        // OggWithLayout returns an empty string when the tone cannot be read or patched, which
        // would otherwise pass for a refused file.
        ASSERT_FALSE(c.bytes.empty()) << c.what;
        Errors().clear();
        // The first byte tells the formats apart, "OggS" or "RIFF", and picks the matching
        // extension.
        const std::string path = dir / ("s" + std::to_string(k++) + (c.bytes[0] == 'O' ? ".ogg" : ".wav"));
        WriteRaw(path, c.bytes);
        FlushPathCache();
        auto s = LoadSound(path);
        EXPECT_EQ(s != nullptr, c.loads) << c.what;
        if (!c.loads) {
            EXPECT_TRUE(Reported(path, c.reason)) << c.what << ": " << (Errors().empty() ? "" : Errors()[0]);
        }
    }
}

TEST_F(HostileFiles, SoundsPastTheDecodeLimitAreRefusedBeforeTheyAreConverted) {
    // 8000 Hz mono grows 5.5 times, and doubles for stereo, on its way to the mixer.
    SetSoundDecodeLimit(96 << 10);
    // The limit is 98304 bytes. The long 8000 Hz WAV holds only 20000 * 2 = 40000 bytes of
    // samples, so it is refused for what it would grow to: 11 times as much, 440000, even at 16
    // bits.
    struct Case {
        const char* what;
        std::string bytes;
        bool loads;
    } cases[] = {
        {"short WAV", Wav(8000, 1, 1000), true},
        {"long WAV", Wav(8000, 1, 20000), false},
        {"long WAV at the mixer's rate", Wav(44100, 2, 20000), false},
        {"Ogg within the limit", OggWithLayout(22050, 1), true},
    };
    int k = 0;
    for (const Case& c : cases) {
        Errors().clear();
        const std::string path = dir / ("d" + std::to_string(k++) + (c.bytes[0] == 'O' ? ".ogg" : ".wav"));
        WriteRaw(path, c.bytes);
        FlushPathCache();
        EXPECT_EQ(LoadSound(path) != nullptr, c.loads) << c.what;
        if (!c.loads) {
            EXPECT_TRUE(Reported(path, "past the limit")) << c.what;
        }
    }
    // The tone's quarter second at 22050 Hz passes a limit a little below what it decodes to.
    SetSoundDecodeLimit(32 << 10);
    // The same bytes loaded under the higher limit above, so here it is the lowered one, 32768,
    // that turns them away.
    const std::string tone = dir / "tone.ogg";
    WriteRaw(tone, OggWithLayout(22050, 1));
    FlushPathCache();
    EXPECT_FALSE(LoadSound(tone));
    EXPECT_TRUE(Reported(tone, "past the limit"));
}

TEST_F(HostileFiles, PicturesPastThePixelBudgetAreRefusedFromTheirHeaders) {
    // 16 * 16 = 256 pixels fit the budget of 1000 set below, 64 * 40 = 2560 do not.
    auto small = CreatePixmap(16, 16), big = CreatePixmap(64, 40);
    ASSERT_TRUE(SavePixmapPNG(*small, dir / "small.png") && SavePixmapPNG(*big, dir / "big.png"));
    ASSERT_TRUE(SavePixmapJPeg(*small, dir / "small.jpg") && SavePixmapJPeg(*big, dir / "big.jpg"));
    WriteRaw(dir / "huge.png", PngHeader(16384, 16384));
    WriteRaw(dir / "wide.png", PngHeader(16385, 1));
    // A negative BMP height means rows stored from the top. The pixel count has to use its
    // magnitude, since a negative product would pass under any limit.
    WriteRaw(dir / "huge.bmp", BmpHeader(16384, -16384));
    // INT32_MIN has no positive counterpart in 32 bits, so this height is expected to be refused
    // as out of range and not by the budget.
    WriteRaw(dir / "tall.bmp", BmpHeader(1, INT32_MIN));
    FlushPathCache();
    SetPicturePixelLimit(1000);
    struct Case {
        const char* file;
        bool loads;
        const char* reason;
    } cases[] = {
        {"small.png", true, ""},           {"big.png", false, "budget"},   {"small.jpg", true, ""},
        {"big.jpg", false, "budget"},      {"huge.png", false, "budget"},  {"huge.bmp", false, "budget"},
        {"wide.png", false, ""}, {"tall.bmp", false, "out of range"},
    };
    for (const Case& c : cases) {
        Errors().clear();
        const std::string path = dir / c.file;
        EXPECT_EQ(LoadPixmap(path) != nullptr, c.loads) << c.file;
        if (!c.loads) {
            EXPECT_TRUE(Reported(path, c.reason)) << c.file << ": " << (Errors().empty() ? "" : Errors()[0]);
        }
    }
    // Images are refused alike, before any texture is made.
    Errors().clear();
    EXPECT_FALSE(LoadImage(dir / "huge.png"));
    EXPECT_TRUE(Reported(dir / "huge.png", "budget"));
    // The default budget still refuses the 16384 by 16384 header.
    SetPicturePixelLimit(0);
    // The earlier refusals of huge.png also hold "budget", so without clearing them the last check
    // would prove nothing.
    Errors().clear();
    EXPECT_FALSE(LoadPixmap(dir / "huge.png"));
    EXPECT_TRUE(Reported(dir / "huge.png", "budget"));
}

TEST_F(HostileFiles, MissingPicturesFontsAndSoundsReachTheSinkWithTheirPath) {
    const std::string gone = dir / "Gone/Particles.png";
    EXPECT_FALSE(LoadPixmap(gone));
    // The list is not cleared between these checks; each looks for a path of its own, so an
    // earlier message cannot satisfy a later one.
    EXPECT_TRUE(Reported(gone, "not found"));
    EXPECT_FALSE(LoadImageFont(dir / "Gone.ttf", 12));
    EXPECT_TRUE(Reported(dir / "Gone.ttf", "not found"));
    // This file exists, so the load gets past the lookup and fails on the contents, with a
    // different message.
    WriteRaw(dir / "text.ttf", "not a font");
    FlushPathCache();
    EXPECT_FALSE(LoadImageFont(dir / "text.ttf", 12));
    EXPECT_TRUE(Reported(dir / "text.ttf", "not a usable font"));
    EXPECT_FALSE(LoadSound(dir / "gone.ogg"));
    EXPECT_TRUE(Reported(dir / "gone.ogg", "not found"));
}

}  // namespace
}  // namespace eg
