// What a launcher package costs: the caps judged from the pictures' headers before anything is
// decoded, a hostile installed package set aside at start for the shipped one, and a package at
// the caps loaded a frame's share at a time beside the frame loop.
#include "game/online/launcher_cost.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <sys/stat.h>

#include "game/online/launcher_pictures.h"
#include "tests/game/online/launcher_fixture.h"
#include "tests/support/png_header.h"
#include "tests/support/report_capture.h"

namespace {

using launchertest::Dat;
using launchertest::Icon;
using launchertest::Join;
using launchertest::LauncherTest;

// Writes package descriptions and pictures into the user's launcher folder and follows them
// through three stages: the cost check, the start of the launcher and the taking in of pictures
// frame by frame. LauncherPackageCost answers with a refusal text, empty when the package is
// acceptable. After InitLauncher, the pictures are known by size but have no frames until
// TakePictures has made them, and the launcher drops its pictureLoader when none are left. Tests
// that count frames call InitLauncher directly, because the fixture's Init finishes all loading at
// once.
std::vector<std::string> Banner(const std::string& gfx) {
    return {"<BANER>", "APPID|other", "URL|https://games.example/b", "GFX|" + gfx};
}

// The count is cast to size_t, so n must not be negative.
std::vector<std::vector<std::string>> Repeat(int n, const std::vector<std::string>& block) {
    return std::vector<std::vector<std::string>>(static_cast<size_t>(n), block);
}

// The blocks of b follow those of a, and the order matters to the tests: the last banner is the
// one shown.
std::vector<std::vector<std::string>> Concat(std::vector<std::vector<std::string>> a,
                                             const std::vector<std::vector<std::string>>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// Both counts are 3 because each block has three entries after its tag: APPID, URL and GFX.
// Version 3 also tells these packages from the shipped one, which is version 1.
std::string Package(std::vector<std::vector<std::string>> blocks) {
    return Dat({"VERSION|3", "ICONVARS|3", "BANERVARS|3"}, Join(std::move(blocks)));
}

class LauncherCost : public LauncherTest {
protected:
    // Some tests shrink the window and the virtual resolution to 256x128. Both are set back here
    // so that the next test does not draw at that size.
    void TearDown() override {
        eg::Graphics(480, 270, 0, 60);
        eg::SetVirtualResolution(1920, 1080);
        LauncherTest::TearDown();
    }
    // There is no slash at the end, so callers add one for a file, and adding ".refused" names the
    // folder beside it.
    std::string Folder() const { return user + "launcher/package"; }
    // A solid picture of that size, written as a real PNG into the package.
    void WritePicture(const std::string& name, int w, int h) {
        auto pm = eg::CreatePixmap(w, h);
        // The colour is opaque; the tests that read it back mask the alpha away and compare with
        // 3FA7D6.
        for (auto& p : pm->pixels) p = 0xFF3FA7D6u;
        // A failed ASSERT leaves only this helper and not the test that called it.
        ASSERT_TRUE(eg::SavePixmapPNG(*pm, Folder() + "/" + name));
    }
};

TEST_F(LauncherCost, PackagesPastTheCapsAreRefusedFromTheirPictureHeaders) {
    struct Case {
        const char* what;
        std::string dat;
        std::string refusal;  // "" for a package within the caps
    };
    const auto icons = [](int n, const std::string& gfx) { return Repeat(n, Icon("g", gfx)); };
    // A 2048x2048 picture takes 16 MB at four bytes a pixel, so four make exactly 64 MB and pass,
    // while five make 80. These cases name the same side.png each time, which shows that the sum
    // counts every block's use of a picture and not each file once.
    const Case cases[] = {
        {"four icons and a banner", Package({Icon("a"), Icon("b", "icon2.png"), Banner("banner.png")}), ""},
        {"64 icons", Package(icons(64, "icon.png")), ""},
        {"65 icons", Package(icons(65, "icon.png")), "more than 64 icons"},
        {"100,000 icons naming one small picture", Package(icons(100000, "icon.png")), "more than 64 icons"},
        {"16 banners", Package(Repeat(16, Banner("banner.png"))), ""},
        {"17 banners", Package(Repeat(17, Banner("banner.png"))), "more than 16 banners"},
        {"one 8192x8192 picture for 24 icons", Package(icons(24, "huge.png")),
         "huge.png\" is 8192x8192 pixels, larger than 2048x2048"},
        {"a picture one pixel wider than the cap", Package(icons(1, "wide.png")),
         "wide.png\" is 2049x1 pixels, larger than 2048x2048"},
        {"four 2048x2048 pictures, 64 MB", Package(Concat(icons(3, "side.png"), {Banner("side.png")})), ""},
        {"five 2048x2048 pictures", Package(Concat(icons(4, "side.png"), {Banner("side.png")})),
         "its pictures take more than 64 MB decoded"},
        {"a picture that is a link", Package(icons(1, "link.png")), "link.png\" is no plain file"},
        {"a picture that is a pipe", Package(icons(1, "pipe.png")), "pipe.png\" is no plain file"},
        // Not refused: the package then fails to read as any broken package does.
        {"a missing picture", Package(icons(1, "gone.png")), ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The folder is emptied for each case because the link and the pipe cannot be created
        // again over existing ones.
        std::filesystem::remove_all(Folder());
        WritePackage(c.dat);
        // These files carry a size but no usable pixels. A correct answer about them can therefore
        // come only from the header.
        eg::SaveBytes(egtest::PngHeaderOnly(8192, 8192), Folder() + "/huge.png");
        eg::SaveBytes(egtest::PngHeaderOnly(2049, 1), Folder() + "/wide.png");
        eg::SaveBytes(egtest::PngHeaderOnly(2048, 2048), Folder() + "/side.png");
        // The link leads to a good small picture, so it can be refused only for being a link.
        std::filesystem::create_symlink(Folder() + "/icon.png", Folder() + "/link.png");
        // Opening a pipe for reading blocks until somebody writes to it. The file's type has to be
        // checked before it is opened, or this case would hang.
        ASSERT_EQ(::mkfifo((Folder() + "/pipe.png").c_str(), 0600), 0);
        const std::string refusal = eg::LauncherPackageCost(Folder());
        // An acceptable package must give exactly the empty text. For the others only a part is
        // compared, since the message also names the file.
        if (c.refusal.empty()) EXPECT_EQ(refusal, "");
        else EXPECT_NE(refusal.find(c.refusal), std::string::npos) << refusal;
    }
    // The description itself as a link.
    std::filesystem::remove_all(Folder());
    WritePackage(Package({Icon("a")}));
    // The content stays valid under another name, and launcher.dat becomes a link to it, so again
    // only the kind of file can cause the refusal.
    std::filesystem::rename(Folder() + "/launcher.dat", Folder() + "/real.dat");
    std::filesystem::create_symlink(Folder() + "/real.dat", Folder() + "/launcher.dat");
    EXPECT_NE(eg::LauncherPackageCost(Folder()).find("launcher.dat\" is no plain file"), std::string::npos);
}

TEST_F(LauncherCost, AHostileInstalledPackageIsSetAsideAndTheShippedOneShown) {
    WritePackage(Package(Repeat(24, Icon("g", "huge.png"))));
    eg::SaveBytes(egtest::PngHeaderOnly(8192, 8192), Folder() + "/huge.png");
    // The capture starts before Init, since the refusal is reported while the launcher is being
    // made.
    egtest::ReportCapture reports;
    eg::TLauncher& l = Init();
    EXPECT_EQ(l.corrupted, 0) << l.loadError;
    // The refused package said version 3, so 1 proves that the description in use is the shipped
    // one.
    EXPECT_EQ(l.version, 1) << "the shipped package";
    EXPECT_EQ(l.icons.Count(), 4);
    for (auto& icon : l.icons) EXPECT_EQ(icon->gfx->FrameCount(), 1) << icon->appId;
    // The shipped description now lies in the user's folder, where the next start will look for
    // it.
    EXPECT_EQ(eg::LoadBytes(Folder() + "/launcher.dat"), eg::LoadBytes(launchertest::kShipped + "launcher.dat"));
    EXPECT_EQ(eg::FileType(Folder() + ".refused/huge.png"), eg::FILETYPE_FILE) << "set aside, not deleted";
    ASSERT_EQ(reports.Lines().size(), 1u);
    EXPECT_NE(reports.Lines()[0].find("ERROR: The launcher package \"" + Folder() + "\" is refused"), std::string::npos)
        << reports.Lines()[0];
    // The next start reads the shipped copy without a word.
    reports.Clear();
    EXPECT_EQ(Init().corrupted, 0);
    EXPECT_TRUE(reports.Lines().empty());
}

TEST_F(LauncherCost, APackageAtTheCapsLoadsAFramesShareAtATime) {
    // 64 icons of 256x512 (32 MB decoded), 15 banners of 2048x128 (15 MB) and the one shown last
    // of 2048x2048 (16 MB): every cap reached.
    WritePackage(Package(Concat(Concat(Repeat(64, Icon("g", "tall.png")), Repeat(15, Banner("strip.png"))),
                                {Banner("big.png")})));
    WritePicture("tall.png", 256, 512);
    WritePicture("strip.png", 2048, 128);
    WritePicture("big.png", 2048, 2048);
    // The package has to pass here. Otherwise the start would put the shipped one in its place and
    // the counts below would be about other pictures.
    ASSERT_EQ(eg::LauncherPackageCost(Folder()), "");
    eg::InitLauncher("copperFenCards3", "http://127.0.0.1:1/launcher/launcher.php", user, 0);
    eg::TLauncher& l = *eg::onlineState.launcher;
    ASSERT_EQ(l.corrupted, 0) << l.loadError;
    ASSERT_EQ(l.icons.Count(), 64);
    ASSERT_TRUE(l.baner);
    // Plain pointers are enough because the launcher keeps the images alive and fills in these
    // same objects later, without replacing them.
    std::vector<eg::Image*> pictures;
    for (auto& icon : l.icons) pictures.push_back(icon->gfx.get());
    pictures.push_back(l.baner->gfx.get());
    // The sizes are known before a pixel is decoded.
    EXPECT_EQ(l.icons.First()->gfx->width, 256);
    EXPECT_EQ(l.baner->gfx->height, 2048);
    // Adds up the pixels of the pictures that have their one frame and writes their number to
    // count. A picture still waiting has no frame and is skipped.
    auto made = [&](int* count) {
        int64_t pixels = 0;
        *count = 0;
        for (eg::Image* p : pictures) {
            if (p->FrameCount() != 1) continue;
            pixels += int64_t(p->width) * p->height;
            ++*count;
        }
        return pixels;
    };
    // Every picture decoded, the frames upload a megatexel each: 16.5 million texels take 16.
    l.pictureLoader->WaitForDecoding();
    // Waiting for the decoder first makes the number depend on the upload share alone and not on
    // the speed of the machine. The limit in the loop only keeps a stuck loader from running for
    // ever.
    int frames = 0;
    for (bool more = true; more && frames < 100000; ++frames) more = l.TakePictures();
    // The icons hold 8,388,608 texels, the strips 3,932,160 and the big banner 4,194,304. Together
    // that is 15.75 shares of 1,048,576, which needs 16 frames.
    EXPECT_GE(frames, 16);
    EXPECT_EQ(l.corrupted, 0) << l.loadError;
    int count = 0;
    // The sum covers the 64 icons and the banner on show, 12,582,912 pixels. The fifteen strips
    // are not in the list.
    EXPECT_EQ(made(&count), 64 * 256 * 512 + 2048 * 2048);
    EXPECT_FALSE(l.pictureLoader) << "the loader is gone once every picture is in";
}

TEST_F(LauncherCost, APictureAtTheCapComesInOverSeveralFramesAndShowsOnlyWhenWhole) {
    // Its top half one colour, its bottom half another: a picture shown half made shows.
    auto pm = eg::CreatePixmap(2048, 2048);
    // Pixels are stored row by row from the top, so the first half of the indices is the upper
    // 1024 rows.
    for (size_t i = 0; i < pm->pixels.size(); ++i) pm->pixels[i] = i < pm->pixels.size() / 2 ? 0xFFD03020u : 0xFF2060C0u;
    // The picture is saved before WritePackage, which would otherwise create the folder.
    std::filesystem::create_directories(Folder());
    ASSERT_TRUE(eg::SavePixmapPNG(*pm, Folder() + "/big.png"));
    WritePackage(Package({Icon("a"), Banner("big.png")}));
    eg::InitLauncher("copperFenCards3", "http://127.0.0.1:1/launcher/launcher.php", user, 0);
    eg::TLauncher& l = *eg::onlineState.launcher;
    ASSERT_EQ(l.corrupted, 0) << l.loadError;
    ASSERT_TRUE(l.baner && l.pictureLoader);
    l.pictureLoader->WaitForDecoding();
    eg::Graphics(256, 128, 0, 60);
    // Window and virtual resolution are equal, so a drawing coordinate is also the pixel that is
    // grabbed.
    eg::SetVirtualResolution(256, 128);
    // The reference stays valid through the loop because the launcher completes this same image.
    eg::Image& banner = *l.baner->gfx;
    int frames = 0, shownFrom = -1;
    for (bool more = true; more && frames < 1000; ++frames) {
        more = l.TakePictures();
        eg::SetClsColor(0, 0, 0);
        eg::Cls();
        // The whole picture over the window, wherever its handle is.
        eg::DrawImageRect(&banner, banner.handleX / 8, banner.handleY / 16, 256, 128);
        auto frame = eg::GrabPixmap(0, 0, 256, 128);
        // Rows 10 and 117 of 128 lie well inside the two halves, away from the seam at 64 where
        // scaling may mix the colours. The mask removes the alpha.
        const uint32_t top = frame->ReadPixel(128, 10) & 0xFFFFFFu, bottom = frame->ReadPixel(128, 117) & 0xFFFFFFu;
        if (banner.FrameCount() == 0) {
            EXPECT_EQ(top, 0u) << "frame " << frames << ": the stand-in draws nothing";
            EXPECT_EQ(bottom, 0u) << "frame " << frames;
            // Skipping the rest still counts the frame, since the loop's own step runs after
            // continue.
            continue;
        }
        if (shownFrom < 0) shownFrom = frames;
        EXPECT_EQ(top, 0xD03020u) << "frame " << frames;
        EXPECT_EQ(bottom, 0x2060C0u) << "frame " << frames;
    }
    // 4 million texels at a megatexel a frame.
    EXPECT_GE(shownFrom, 3);
    // The counter has already moved past the last pass, so frames - 1 is the pass in which
    // TakePictures reported nothing left.
    EXPECT_EQ(shownFrom, frames - 1) << "shown from the frame that finished it";
    EXPECT_FALSE(l.pictureLoader);
}

TEST_F(LauncherCost, TheFirstFrameLeavesTheBigPicturesToTheFramesAfterIt) {
    // The launcher's first frame draws its fixed pictures for the first time; even with every
    // picture of the package decoded before it, it makes none of their textures. The frames after
    // it make them a share each, and every picture is in at the end.
    struct Case {
        const char* what;
        int big;          // pictures of 2048x2048, as icons
        bool smallIcons;  // three of the shipped icons before them
    };
    const Case cases[] = {
        {"one 2048x2048 picture", 1, false},
        {"four 2048x2048 pictures (the decoded cap)", 4, false},
        {"a 2048x2048 picture after small icons", 1, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case starts without a launcher and with an empty folder, so the texels and frames
        // counted belong to its own pictures.
        eg::onlineState.launcher.reset();
        std::filesystem::remove_all(Folder());
        std::vector<std::vector<std::string>> blocks;
        // The small icons come first in the description and thus take indices 0 to 2 in the
        // picture list.
        if (c.smallIcons) blocks = Repeat(3, Icon("small"));
        for (int i = 0; i < c.big; ++i) blocks.push_back(Icon("big", "big" + std::to_string(i) + ".png"));
        WritePackage(Package(blocks));
        for (int i = 0; i < c.big; ++i) WritePicture("big" + std::to_string(i) + ".png", 2048, 2048);
        eg::InitLauncher("copperFenCards3", "http://127.0.0.1:1/launcher/launcher.php", user, 0);
        eg::TLauncher& l = *eg::onlineState.launcher;
        ASSERT_EQ(l.corrupted, 0) << l.loadError;
        ASSERT_TRUE(l.pictureLoader);
        // With everything decoded, an empty first frame must be the launcher's choice. Without the
        // wait it could also mean that no picture was ready yet.
        l.pictureLoader->WaitForDecoding();
        std::vector<eg::Image*> pictures;
        for (auto& icon : l.icons) pictures.push_back(icon->gfx.get());
        ASSERT_EQ(pictures.size(), size_t(c.big + (c.smallIcons ? 3 : 0)));
        // One pass of the screen's loop: pictures are taken in before drawing, and the result
        // tells whether some are still to come.
        auto frame = [&] {
            const bool more = l.TakePictures();
            eg::Cls();
            l.Draw();
            l.Update();
            eg::Flip(false);
            return more;
        };
        // The assertion also protects the next line, since pictureLoader is null once nothing is
        // left to take.
        ASSERT_TRUE(frame());
        EXPECT_EQ(l.pictureLoader->TexelsMade(), 0) << "the first frame made textures of the package";
        for (eg::Image* p : pictures) EXPECT_EQ(p->FrameCount(), 0) << "a picture was made in the first frame";
        // One big picture alone needs four shares, so the loader must still be there after this
        // frame too.
        ASSERT_TRUE(frame());
        EXPECT_GT(l.pictureLoader->TexelsMade(), 0) << "the second frame takes its share";
        int frames = 2;
        while (frame() && frames < 1000) ++frames;
        EXPECT_EQ(l.corrupted, 0) << l.loadError;
        EXPECT_FALSE(l.pictureLoader) << "every picture is in";
        for (eg::Image* p : pictures) EXPECT_EQ(p->FrameCount(), 1);
        // Each big picture shows its own colour over a small window.
        eg::Graphics(256, 128, 0, 60);
        // The small window stays for the following cases of the table and is undone only in
        // TearDown.
        eg::SetVirtualResolution(256, 128);
        // The three small icons are left out, as they have neither the size nor the colour checked
        // here.
        for (size_t i = c.smallIcons ? 3 : 0; i < pictures.size(); ++i) {
            eg::Image& big = *pictures[i];
            EXPECT_EQ(big.width, 2048);
            eg::SetClsColor(0, 0, 0);
            eg::Cls();
            // 256 is an eighth of 2048 and 128 a sixteenth. The handle is scaled by the same
            // factors, which puts the picture's corner at 0, 0.
            eg::DrawImageRect(&big, big.handleX / 8, big.handleY / 16, 256, 128);
            EXPECT_EQ(eg::GrabPixmap(0, 0, 256, 128)->ReadPixel(128, 64) & 0xFFFFFFu, 0x3FA7D6u) << "picture " << i;
        }
    }
}

TEST_F(LauncherCost, APictureWhoseHeaderReadsButNotItsPixelsEndsTheLauncher) {
    WritePackage(Package({Icon("a"), Icon("b", "broken.png")}));
    // The size of 100x140 satisfies the cost check and the start. The fault can come up only when
    // the pixels are decoded.
    eg::SaveBytes(egtest::PngHeaderOnly(100, 140), Folder() + "/broken.png");
    eg::InitLauncher("copperFenCards3", "http://127.0.0.1:1/launcher/launcher.php", user, 0);
    ASSERT_EQ(eg::onlineState.launcher->corrupted, 0) << "its header reads";
    // The capture begins after the start, so what it holds comes from showing the launcher.
    egtest::ReportCapture reports;
    // The launcher's own loop runs here and has to return by itself when the picture fails, since
    // the test gives no input.
    eg::ShowLauncher(0);
    EXPECT_EQ(eg::onlineState.launcher->corrupted, 1);
    EXPECT_EQ(eg::onlineState.launcher->loadError, "loader error12");
    // The package's version 3 is gone after the failure, so nothing can take it for a loaded one.
    EXPECT_EQ(eg::onlineState.launcher->version, 0);
    EXPECT_EQ(eg::onlineState.launcher->dFade, 0) << "ended before Play";
    EXPECT_TRUE(reports.Has("broken.png"));
}

}  // namespace
