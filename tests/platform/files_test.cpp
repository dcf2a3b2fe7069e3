/*
 * Checks the file layer on real files in a temporary folder: paths, listings, text encodings,
 * streams, built-in blobs and zip members. Many tests write through one route and read through
 * another, with ReadRaw and WriteRaw giving the exact bytes on disk, so that an error made alike
 * in saving and loading cannot cancel itself out. Lookups without regard to case run through
 * nearly all of it, for folders, blobs and archives alike. The zip tests run the external zip tool
 * to make their archives.
 */
#include <gtest/gtest.h>
#include <fcntl.h>
#include <sys/stat.h>

#include <filesystem>

#include "platform/files/files.h"
#include "platform/os/system.h"
#include "io_fixture.h"

namespace eg {
namespace {

using test::ReadRaw;
using test::TempDir;
using test::WriteRaw;

TEST(Files, TypesFoldersAndListings) {
    TempDir t;
    EXPECT_EQ(FileType(t / "none"), FILETYPE_NONE);
    EXPECT_TRUE(CreateDir(t / "dir"));
    EXPECT_FALSE(CreateDir(t / "a/b"));  // one level only
    EXPECT_EQ(FileType(t / "dir"), FILETYPE_DIR);
    ASSERT_TRUE(SaveBytes("xyz", t / "dir/b.txt"));
    ASSERT_TRUE(SaveBytes("", t / "dir/a.txt"));
    EXPECT_EQ(FileType(t / "dir/b.txt"), FILETYPE_FILE);
    EXPECT_EQ(FileSize(t / "dir/b.txt"), 3);
    EXPECT_EQ(FileSize(t / "dir/zz"), -1);
    // The listing comes back sorted, though b.txt was made first, and includes the empty file.
    EXPECT_EQ(ReadDir(t / "dir"), (std::vector<std::string>{"a.txt", "b.txt"}));
    EXPECT_TRUE(CopyFile(t / "dir/b.txt", t / "c.txt"));
    EXPECT_TRUE(RenameFile(t / "c.txt", t / "d.txt"));
    EXPECT_EQ(*LoadBytes(t / "d.txt"), "xyz");
    // Without the second argument a folder that has contents is refused; with it the contents go
    // too.
    EXPECT_FALSE(DeleteDir(t / "dir"));  // not empty
    EXPECT_TRUE(DeleteDir(t / "dir", true));
    EXPECT_TRUE(DeleteFile(t / "d.txt"));
    EXPECT_TRUE(ReadDir(t.path).empty());
    // The folder x does not exist, yet the ".." takes it away. Both sides go through RealPath
    // because the temporary folder's own path may contain links.
    EXPECT_EQ(RealPath(t / "x/../y"), RealPath(t.path) + "/y");
}

// Covers the kinds of entry that can stand under a picture's name. A pipe matters most: opening
// one to read normally waits until something opens it for writing.
TEST(Files, OnlyARegularFileThatIsNoLinkIsPlain) {
    TempDir t;
    ASSERT_TRUE(SaveBytes("x", t / "file.png"));
    std::filesystem::create_symlink(t / "file.png", t / "link.png");
    ASSERT_EQ(::mkfifo((t / "pipe.png").c_str(), 0600), 0);
    ASSERT_TRUE(CreateDir(t / "folder.png"));
    EXPECT_TRUE(IsPlainFile(t / "file.png"));
    EXPECT_TRUE(IsPlainFile(t / "FILE.PNG")) << "names resolve without regard to case";
    for (const char* name : {"link.png", "pipe.png", "folder.png", "none.png"}) {
        EXPECT_FALSE(IsPlainFile(t / name)) << name;
    }
    // FileType follows the link to its target, so it cannot stand in for IsPlainFile.
    EXPECT_EQ(FileType(t / "link.png"), FILETYPE_FILE) << "where FileType sees a file";
}

TEST(Files, PathPieces) {
    struct Case { const char* path; const char* dir; const char* file; const char* ext; const char* noExt; };
    // Only the last dot of the last piece starts an extension: "c.tar.gz" gives "gz", and the dot
    // in "a.d/c" belongs to the folder. The root keeps its slash as the folder of "/c".
    const Case cases[] = {
        {"a/b/c.txt", "a/b", "c.txt", "txt", "a/b/c"},
        {"c.tar.gz", "", "c.tar.gz", "gz", "c.tar"},
        {"a.d/c", "a.d", "c", "", "a.d/c"},
        {"/c", "/", "c", "", "/c"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ExtractDir(c.path), c.dir) << c.path;
        EXPECT_EQ(StripDir(c.path), c.file) << c.path;
        EXPECT_EQ(ExtractExt(c.path), c.ext) << c.path;
        EXPECT_EQ(StripExt(c.path), c.noExt) << c.path;
    }
}

TEST(Files, EveryComponentResolvesWithoutRegardToCase) {
    TempDir t;
    WriteRaw(t / "Data/Sub/File.TXT", "hello");
    for (const char* p : {"Data/Sub/File.TXT", "DATA/SUB/FILE.TXT", "data/sub/file.txt", "dAtA/./sUb/fIlE.tXt"}) {
        EXPECT_EQ(FileType(t / p), FILETYPE_FILE) << p;
        EXPECT_EQ(FileSize(t / p), 5) << p;
        auto s = LoadBytes(t / p);
        ASSERT_TRUE(s) << p;
        EXPECT_EQ(*s, "hello");
    }
    EXPECT_EQ(FileType(t / "DATA/SUB"), FILETYPE_DIR);
    // Pieces that exist take their spelling from the disk, while the missing last one keeps the
    // caller's.
    EXPECT_EQ(ResolvePath(t / "data/sub/none.txt"), t / "Data/Sub/none.txt");

    // Writing onto an existing file under another case replaces that file; a new file lands in the
    // existing folders.
    ASSERT_TRUE(SaveBytes("again", t / "DATA/sub/file.txt"));
    ASSERT_TRUE(SaveBytes("new", t / "data/SUB/New.txt"));
    // Two entries prove that the first save reused File.TXT and the second made no new SUB folder.
    EXPECT_EQ(ReadDir(t / "Data/Sub"), (std::vector<std::string>{"File.TXT", "New.txt"}));
    EXPECT_EQ(ReadRaw(t / "Data/Sub/File.TXT"), "again");
    EXPECT_EQ(*LoadBytes(t / "DATA/SUB/NEW.TXT"), "new");

    // The cached listings follow the platform's own deletes and outside changes.
    ASSERT_TRUE(DeleteFile(t / "data/sub/new.txt"));
    // A listing still cached from before the delete would answer wrongly here.
    EXPECT_EQ(FileType(t / "DATA/SUB/NEW.TXT"), FILETYPE_NONE);
    WriteRaw(t / "Data/Sub/Outside.bin", "o");
    EXPECT_EQ(FileType(t / "data/sub/OUTSIDE.BIN"), FILETYPE_FILE);
    // A folder listed long after its last change is read again only once it changes.
    const timespec anHourAgo[2] = {{time(nullptr) - 3600, 0}, {time(nullptr) - 3600, 0}};
    // Sets the folder's time back an hour, so that the listing read next belongs to a folder that
    // looks long unchanged. Creating Later.bin then moves that time forward, which is the sign to
    // read it again.
    ASSERT_EQ(utimensat(AT_FDCWD, (t / "Data/Sub").c_str(), anHourAgo, 0), 0);
    // Drops what the earlier lookups cached, so the next one has to read the folder with its old
    // time.
    FlushPathCache();
    EXPECT_EQ(FileType(t / "data/sub/LATER.BIN"), FILETYPE_NONE);
    WriteRaw(t / "Data/Sub/Later.bin", "l");
    EXPECT_EQ(FileType(t / "data/sub/LATER.BIN"), FILETYPE_FILE);
    auto w = AppendStream(t / "data/sub/FILE.txt");
    ASSERT_TRUE(w);
    w->WriteString("!");
    // Releases the stream before the file is read from the disk.
    w.reset();
    EXPECT_EQ(ReadRaw(t / "Data/Sub/File.TXT"), "again!");
}

TEST(Files, TextFilesSaveInTheNarrowestFormAndLoadBack) {
    TempDir t;
    struct Case { std::string text; std::string bytes; };
    // In the first text é is U+00E9 and fits one byte, E9. In the second Ł is U+0141 and does not,
    // so the whole text becomes UTF-16, low byte first: the mark FF FE and four characters of two
    // bytes, 10 in all. The literal is split before "d" because d would otherwise count as a digit
    // of the hex escape.
    const Case cases[] = {
        {"caf\xC3\xA9\nline", "caf\xE9\nline"},
        {"\xC5\x81\xC3\xB3" "d\xC5\xBA", std::string("\xFF\xFE\x41\x01\xF3\x00\x64\x00\x7A\x01", 10)},
    };
    for (const Case& c : cases) {
        ASSERT_TRUE(SaveText(c.text, t / "t.txt"));
        EXPECT_EQ(ReadRaw(t / "t.txt"), c.bytes);
        EXPECT_EQ(*LoadText(t / "T.TXT"), c.text);
    }
    // The mark FE FF announces the high byte first: 00 41 is A and 01 41 is Ł. The length is given
    // because the text holds a zero byte.
    WriteRaw(t / "be.txt", std::string("\xFE\xFF\x00\x41\x01\x41", 6));
    EXPECT_EQ(*LoadText(t / "be.txt"), "A\xC5\x81");
    ASSERT_TRUE(SaveString("\xC3\xA9\xC5\x81", t / "s.txt"));  // é and Ł as one byte each
    // Only the low byte of each character is kept, so Ł (U+0141) turns into 41, the letter A, and
    // cannot be read back.
    EXPECT_EQ(ReadRaw(t / "s.txt"), "\xE9\x41");
    EXPECT_FALSE(LoadText(t / "missing.txt"));
    EXPECT_FALSE(LoadText(t.path));  // a folder is not a file
    // Saving does not create missing folders.
    EXPECT_FALSE(SaveText("x", t / "no/such/folder.txt"));
}

TEST(Files, StreamsWriteLittleEndianAndAppend) {
    TempDir t;
    {
        auto s = WriteStream(t / "log.bin");
        ASSERT_TRUE(s);
        EXPECT_TRUE(s->WriteInt(0x01020304));
        EXPECT_TRUE(s->WriteInt(-2));
        EXPECT_TRUE(s->WriteLine("one\r"));
    }
    {
        auto s = AppendStream(t / "LOG.BIN");
        ASSERT_TRUE(s);
        s->WriteLine("two");
    }
    // The size adds up as 4 + 4 for the integers, 5 for "one" with CR and LF, and 4 for "two" with
    // LF. WriteLine adds only the LF; the CR was in the text.
    EXPECT_EQ(ReadRaw(t / "log.bin"), std::string("\x04\x03\x02\x01\xFE\xFF\xFF\xFFone\r\ntwo\n", 17));
    auto r = ReadStream(t / "log.bin");
    ASSERT_TRUE(r);
    EXPECT_EQ(r->Size(), 17);
    EXPECT_EQ(r->ReadInt(), 0x01020304);
    EXPECT_EQ(r->ReadInt(), -2);
    // ReadLine takes off either line ending, so both lines read back bare.
    EXPECT_EQ(r->ReadLine(), "one");
    EXPECT_EQ(r->ReadLine(), "two");
    EXPECT_TRUE(r->Eof());
    // At the end ReadInt gives 0, which a stored zero would give too; Eof tells them apart.
    // ReadByte has -1 for it, outside the range of a byte.
    EXPECT_EQ(r->ReadInt(), 0);
    EXPECT_EQ(r->ReadByte(), -1);
    EXPECT_EQ(r->Write("x", 1), 0u);  // read streams do not write
    EXPECT_FALSE(ReadStream(t / "nothing"));
}

TEST(Files, BuiltInBlobsReadLikeFiles) {
    // The zero in the middle shows that the length comes from the registered size and not from a
    // terminator.
    static const unsigned char blob[] = {'a', 'b', 0, 'c'};
    RegisterIncbin("Fonts/Test.bin", blob, sizeof blob);
    EXPECT_EQ(*LoadBytes("INCBIN::fonts/test.bin"), std::string("ab\0c", 4));
    EXPECT_EQ(FileType("incbin::Fonts/Test.bin"), FILETYPE_FILE);
    EXPECT_EQ(FileSize("INCBIN::Fonts/Test.bin"), 4);
    auto s = ReadStream("INCBIN::Fonts/Test.bin");
    ASSERT_TRUE(s);
    EXPECT_EQ(s->ReadAll(), std::string("ab\0c", 4));
    EXPECT_FALSE(LoadBytes("INCBIN::other"));
}

// Builds an archive with the zip tool from a folder laid out under t/src.
std::string MakeZip(const TempDir& t, const std::string& name, const std::vector<std::string>& extra = {}) {
    // The zip tool stores names relative to the current folder, so the function moves into t/src
    // to get "Sub/Member.txt" and not a full path. That folder must exist already. The current
    // folder belongs to the whole process and is put back before returning.
    std::string here = CurrentDir();
    EXPECT_TRUE(ChangeDir(t / "src"));
    std::vector<std::string> args = {"-q", "-r"};
    args.insert(args.end(), extra.begin(), extra.end());
    args.push_back(t / name);
    args.push_back(".");
    EXPECT_EQ(RunProcess("zip", args), 0);
    ChangeDir(here);
    return t / name;
}

TEST(Zip, MembersResolveWithoutRegardToCase) {
    TempDir t;
    WriteRaw(t / "src/Sub/Member.txt", "inside");
    WriteRaw(t / "src/top.bin", std::string(5000, 'z'));
    MakeZip(t, "Pack.zip");
    // The prefix, the archive's name and the member's path each vary in case, and a third slash
    // before the member is accepted.
    const std::string urls[] = {
        "zip::" + t.path + "/Pack.zip//Sub/Member.txt",
        "ZIP::" + t.path + "/PACK.ZIP//sub/MEMBER.TXT",
        "Zip::" + t.path + "/pack.zip///sub/member.txt",
    };
    for (const std::string& u : urls) {
        ASSERT_TRUE(IsZipUrl(u));
        auto s = LoadBytes(u);
        ASSERT_TRUE(s) << u;
        EXPECT_EQ(*s, "inside");
        EXPECT_EQ(FileType(u), FILETYPE_FILE);
        EXPECT_EQ(FileSize(u), 6);
        EXPECT_EQ(*LoadText(u), "inside");
    }
    std::string base = "zip::" + t.path + "/pack.zip//";
    EXPECT_EQ(FileType(base + "SUB"), FILETYPE_DIR);
    EXPECT_EQ(FileType(base + "nothing"), FILETYPE_NONE);
    EXPECT_FALSE(LoadBytes(base + "nothing"));
    auto s = ReadStream(base + "TOP.BIN");
    ASSERT_TRUE(s);
    EXPECT_EQ(s->Size(), 5000);
    // Leaves the last 2 of 5000 bytes to read.
    EXPECT_TRUE(s->Seek(4998));
    EXPECT_EQ(s->ReadAll(), "zz");
    auto members = ZipMembers(t / "PACK.zip");
    // Members are listed under their stored spelling, even when the archive is named in another
    // case.
    EXPECT_NE(std::find(members.begin(), members.end(), "Sub/Member.txt"), members.end());
    // Archives are only read; no stream opens for writing inside one.
    EXPECT_FALSE(WriteStream(base + "new.txt"));
}

TEST(Zip, DamagedArchivesReportTheFileAndAnswerNothing) {
    TempDir t;
    WriteRaw(t / "src/data.txt", std::string(3000, 'q'));
    std::string good = MakeZip(t, "good.zip", {"-0"});  // stored, so the bytes can be damaged by hand
    std::string bytes = ReadRaw(good);
    ASSERT_GT(bytes.size(), 3000u);

    // A zip file keeps its directory of members at the end, so the first half has none.
    WriteRaw(t / "cut.zip", bytes.substr(0, bytes.size() / 2));
    WriteRaw(t / "junk.zip", "this is not an archive at all");
    std::string flipped = bytes;
    size_t at = flipped.find(std::string(100, 'q'));
    ASSERT_NE(at, std::string::npos);
    // Changes one byte inside the stored data and leaves all sizes alone, so only the checksum can
    // tell. The search for 100 letters q finds the data and not the member's name.
    flipped[at + 50] = 'X';
    WriteRaw(t / "crc.zip", flipped);

    for (const char* name : {"cut.zip", "junk.zip", "crc.zip"}) {
        testing::internal::CaptureStderr();
        auto r = LoadBytes("zip::" + (t / name) + "//data.txt");
        std::string err = testing::internal::GetCapturedStderr();
        EXPECT_FALSE(r) << name;
        EXPECT_NE(err.find(name), std::string::npos) << err;
        // This capture only keeps the second report out of the test's output; its text is not
        // checked.
        testing::internal::CaptureStderr();
        EXPECT_FALSE(ReadStream("zip::" + (t / name) + "//data.txt"));
        testing::internal::GetCapturedStderr();
    }
    // A missing archive is just a missing file.
    testing::internal::CaptureStderr();
    EXPECT_FALSE(LoadBytes("zip::" + (t / "none.zip") + "//data.txt"));
    // No report at all, unlike the damaged archives above.
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
}

}  // namespace
}  // namespace eg
