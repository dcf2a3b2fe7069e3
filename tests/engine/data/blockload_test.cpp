// Where the reader takes a file's bytes from: a plain file straight from the disk (a big one into
// a buffer on huge pages), anything else through the platform's whole-file read, whose read limit
// and failure reports stay as they were.
#include <gtest/gtest.h>

#include <vector>

#include "blockreader_reference.h"
#include "data_fixture.h"
#include "engine/data/blockfile.h"
#include "engine/data/blockparser.h"
#include "platform/files/files.h"
#include "core/text.h"
#include "tests/engine/data/block_dump.h"

namespace eg {
namespace {

using test::DataDir;

const auto Dump = test::DumpBlockTree;

// Objects enough for the given number of bytes, with escapes and faults among them.
std::string Objects(size_t bytes) {
    std::string text;
    for (int i = 0; text.size() < bytes; ++i) {
        text += "Object {\n\tname = \"Object \"\"" + std::to_string(i) + "\"\"\"\n\tpos = " + std::to_string(i) + ".5, -1\n";
        text += "\tlines = \"a\"\\n\"b\", TRUE\n\tbad , = 1\n}\n";
    }
    return text;
}

// Sets the read limit for the scope of a test and puts the old one back.
struct ReadLimit {
    int64_t old = FileReadLimit();
    explicit ReadLimit(int64_t bytes) { SetFileReadLimit(bytes); }
    ~ReadLimit() { SetFileReadLimit(old); }
};

TEST(BlockFileLoad, PlainFilesOfEverySizeReadAsTheReferenceReadsThem) {
    struct Case {
        const char* onDisk;
        const char* asked;  // the path is found without regard to case
        size_t bytes;
        bool scrambled;
    };
    const Case cases[] = {
        {"small.txt", "small.txt", 100, false},
        {"Mixed.Txt", "MIXED.TXT", 100, false},
        {"half.txt", "half.txt", size_t(1) << 20, false},  // the first size with a buffer of its own
        {"big.txt", "big.txt", size_t(3) << 20, false},    // a buffer over several huge pages
        {"big.sav", "big.sav", size_t(5) << 19, true},     // unscrambled in its buffer
    };
    DataDir dir;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.onDisk);
        std::string text = Objects(c.bytes);
        dir.Write(c.onDisk, c.scrambled ? "%%" + EncriptText(text) : text);
        std::string printed, refPrinted;
        testing::internal::CaptureStdout();
        auto root = LoadBlockFile(dir / c.asked);
        printed = testing::internal::GetCapturedStdout();
        testing::internal::CaptureStdout();
        auto refRoot = reference::LoadBlockFile(dir / c.asked);
        refPrinted = testing::internal::GetCapturedStdout();
        ASSERT_GT(root->SubFiles.Count(), 0);
        EXPECT_EQ(Dump(root), Dump(refRoot));
        EXPECT_EQ(printed, refPrinted);
    }
}

TEST(BlockFileLoad, WhatCannotBeReadGivesAnEmptyTreeAndTheReasonStays) {
    DataDir dir;
    const std::string text = "Block {\n\tk = 1\n}\n";
    std::string file = dir.Write("limit.txt", text);
    std::string folder = dir / "folder";
    CreateDir(folder);
    struct Case {
        std::string path;
        int64_t limit;
        bool failureKept;  // the platform names why, beyond a missing file
    };
    const Case cases[] = {
        {dir / "missing.txt", 1 << 20, false},
        {folder, 1 << 20, false},
        {file, static_cast<int64_t>(text.size()) - 1, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        ReadLimit limit(c.limit);
        auto root = LoadBlockFile(c.path);
        EXPECT_TRUE(root->SubFiles.IsEmpty());
        EXPECT_EQ(root->name, reference::LoadBlockFile(c.path)->name);
        EXPECT_EQ(FileFailure(c.path).empty(), !c.failureKept) << FileFailure(c.path);
    }
    // Once the limit allows the file, it is read and its old failure is forgotten.
    ASSERT_FALSE(FileFailure(file).empty());
    auto root = LoadBlockFile(file);
    ASSERT_EQ(root->SubFiles.Count(), 1);
    EXPECT_EQ(root->SubFiles.First()->SubFiles.First()->Value[0], "1");
    EXPECT_EQ(FileFailure(file), "");
}

}  // namespace
}  // namespace eg
