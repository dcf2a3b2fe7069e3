// The whole game played through by a scripted player, headless, as the built program (see
// road/road_main.cpp): from an empty user folder through every screen to the quit, then a second
// start that continues the game. The launcher's package server and the newsletter's server are
// loopback servers of the test, named in the program's resource folder. Each run leaves a
// screenshot of every screen and pop-up it showed; EG_PLAYTHROUGH_SHOTS=<folder> keeps them there,
// and EG_PLAYTHROUGH_MARKERS="Developer.txt ..." puts marker files beside the program (the
// developer's mode draws at 1920x1080).
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "engine/data/savedfile.h"
#include "platform/files/files.h"
#include "platform/gfx/gfx.h"
#include "platform/os/system.h"
#include "tests/game/diary_map/level_pictures.h"
#include "tests/game/online/launcher_zip.h"
#include "tests/support/loopback_http_server.h"
#include "tests/support/temp_dir.h"

namespace {

namespace fs = std::filesystem;
using egtest::LoopbackHttpServer;

std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> out;
    size_t at = 0;
    while (at < text.size()) {
        size_t end = text.find('\n', at);
        if (end == std::string::npos) end = text.size();
        out.push_back(text.substr(at, end - at));
        at = end + 1;
    }
    return out;
}

std::vector<std::string> Words(const std::string& text) {
    std::vector<std::string> out;
    std::string cur;
    for (char c : text + " ") {
        if (c != ' ') cur += c;
        else if (!cur.empty()) out.push_back(std::move(cur)), cur.clear();
    }
    return out;
}

// The screens and pop-ups a run showed, in order, from the names of its screenshots
// ("012-Title.png" -> "Title").
std::vector<std::string> ShownScreens(const std::string& folder) {
    std::vector<std::string> files;
    for (auto& e : fs::directory_iterator(folder)) files.push_back(e.path().filename().string());
    std::sort(files.begin(), files.end());
    std::vector<std::string> out;
    for (auto& f : files)
        if (f.size() > 8 && f[3] == '-' && f.ends_with(".png")) out.push_back(f.substr(4, f.size() - 8));
    return out;
}

// Whether `part` occurs in `whole` in its order (other entries may stand between).
bool InOrder(const std::vector<std::string>& whole, const std::vector<std::string>& part) {
    size_t at = 0;
    for (auto& w : whole)
        if (at < part.size() && w == part[at]) ++at;
    return at == part.size();
}

std::string Joined(const std::vector<std::string>& v) {
    std::string s;
    for (auto& e : v) s += e + " ";
    return s;
}

class PlayThrough : public testing::Test {
protected:
    void SetUp() override {
        ASSERT_EQ(eg::FileType("eg_playthrough"), eg::FILETYPE_FILE) << "run from the build's bin folder";
        // The program runs from a folder of its own, so that its marker files and its user folder
        // are this test's. Its resource folder is the built one but for the two servers' files.
        const std::string here = fs::current_path().string();
        fs::copy_file(here + "/eg_playthrough", dir.Str("eg_playthrough"));
        eg::SaveText("", dir.Str("Cheats.txt"));
        if (const char* markers = std::getenv("EG_PLAYTHROUGH_MARKERS"))
            for (const std::string& m : Words(markers)) eg::SaveText("", dir.Str(fs::path(m).filename().string()));
        const std::string built = here + "/DataFolder";
        LinkAllBut(built, dir.Str("DataFolder"), "Branding");
        fs::remove(dir.Str("DataFolder/App"));
        LinkAllBut(built + "/App", dir.Str("DataFolder/App"), "Graphics.ini");
        auto graphics = eg::LoadText(built + "/App/Graphics.ini").value_or("");
        if (!std::getenv("EG_PLAYTHROUGH_SHOTS")) graphics = WithSmallWindow(graphics);
        eg::SaveText(graphics, dir.Str("DataFolder/App/Graphics.ini"));
        LinkAllBut(built + "/Branding", dir.Str("DataFolder/Branding"), "Newsletter");
        fs::remove(dir.Str("DataFolder/Branding/Launcher"));
        LinkAllBut(built + "/Branding/Newsletter", dir.Str("DataFolder/Branding/Newsletter"), "Server.txt");
        LinkAllBut(built + "/Branding/Launcher", dir.Str("DataFolder/Branding/Launcher"), "PackageServer.txt");
        eg::SaveText("Server{\n\tHost = \"127.0.0.1\"\n\tPort = " + std::to_string(newsletter.Port()) +
                         "\n\tPath = \"/newsletter/subscribe\"\n\tLookUpMs = 3000\n\tConnectMs = 3000\n"
                         "\tExchangeMs = 8000\n}\n",
                     dir.Str("DataFolder/Branding/Newsletter/Server.txt"));
        eg::SaveText(launcher.Url("") + "\n",
                     dir.Str("DataFolder/Branding/Launcher/PackageServer.txt"));
        setenv("HOME", dir.Str("home").c_str(), 1);
        setenv("XDG_CONFIG_HOME", dir.Str("home/.config").c_str(), 1);
        setenv("XDG_CACHE_HOME", dir.Str("home/.cache").c_str(), 1);
        unsetenv("EG_INPUT_SCRIPT");
        unsetenv("EG_STARTUP_REPORT");
    }
    // A folder whose entries link to those of `from`, but for `except`, which is made a real
    // folder (or left out, for a file) so that the test can fill it.
    static void LinkAllBut(const std::string& from, const std::string& to, const std::string& except) {
        fs::create_directories(to);
        for (auto& e : fs::directory_iterator(from)) {
            const std::string name = e.path().filename().string();
            if (name == except) {
                if (e.is_directory()) fs::create_directories(to + "/" + name);
                continue;
            }
            if (e.is_directory()) fs::create_directory_symlink(e.path(), to + "/" + name);
            else fs::create_symlink(e.path(), to + "/" + name);
        }
    }
    // The display settings with one windowed mode, a quarter of the smallest shipped one: the
    // software renderer's fill is most of a long road's time. The design size stays 1920x1080.
    static std::string WithSmallWindow(const std::string& ini) {
        const size_t from = ini.find("Windowed {"), to = ini.find("Fullscreen {");
        EXPECT_TRUE(from != std::string::npos && to != std::string::npos && from < to) << ini;
        if (from == std::string::npos || to == std::string::npos || to < from) return ini;
        std::string mode;
        for (auto [option, vro] : {std::pair{"StretchedOptionOn", "ASPECT_STRETCH"},
                                   std::pair{"StretchedOptionOff", "ASPECT_LETTERBOX_BORDER"}})
            mode += std::string("\t") + option + " {\n\t\tWidth = 480\n\t\tHeight = 270\n\t\tVRO = " + vro +
                    "\n\t\tOrigin = 0, 0\n\t}\n";
        return ini.substr(0, from) + "Windowed {\n" + mode + "}\n\n" + ini.substr(to);
    }
    // The shipped launcher package as the server offers it, one version newer.
    std::string NewerLauncherPackage(int version) {
        std::vector<launchertest::ZipMember> members;
        for (auto& e : fs::directory_iterator("DataFolder/Branding/Launcher/package")) {
            std::string bytes = eg::LoadBytes(e.path().string()).value_or("");
            const std::string name = e.path().filename().string();
            if (name.ends_with(".svg")) continue;
            if (name == "launcher.dat") {
                const size_t at = bytes.find("VERSION|");
                bytes = bytes.substr(0, at) + "VERSION|" + std::to_string(version) +
                        bytes.substr(bytes.find('\n', at));
            }
            members.push_back({name, bytes});
        }
        EXPECT_TRUE(launchertest::WriteZip(dir.Str("package.zip"), members));
        return eg::LoadBytes(dir.Str("package.zip")).value_or("");
    }
    static std::string Offer(int version, const std::string& url) {
        return LoopbackHttpServer::HttpReply(200, "VelmoraLauncherPackage|" + std::to_string(version) + "|" + url);
    }
    // Runs one road, with every click a tap between two frames when asked; answers the stages it
    // passed.
    std::vector<std::string> Run(const std::string& which, bool taps = false) {
        if (taps) setenv("EG_ROAD_TAPS", "1", 1);
        else unsetenv("EG_ROAD_TAPS");
        const std::string shots = dir.Str("shots-" + which), report = dir.Str("report-" + which + ".txt");
        console = dir.Str("console-" + which + ".txt");
        setenv("EG_SHOTS", shots.c_str(), 1);
        setenv("EG_CONSOLE_LOG", console.c_str(), 1);
        const int rc = eg::RunProcess("/usr/bin/timeout", {"-s", "TERM", "-k", "30", "1500", dir.Str("eg_playthrough"),
                                                           which, report});
        auto text = eg::LoadText(report).value_or("");
        EXPECT_EQ(rc, 0) << "the " << which << " road (124: it did not end):\n" << text;
        EXPECT_EQ(text.find("road failed"), std::string::npos) << text;
        screens = ShownScreens(shots);
        if (const char* keep = std::getenv("EG_PLAYTHROUGH_SHOTS"); keep && *keep) {
            fs::create_directories(std::string(keep) + "/" + which);
            for (auto& e : fs::directory_iterator(shots))
                fs::copy_file(e.path(), std::string(keep) + "/" + which + "/" + e.path().filename().string(),
                              fs::copy_options::overwrite_existing);
        }
        // No level's picture shows anywhere before the level is won: the only level the roads win
        // is 1-1, whose level-complete pop-up of the first road comes after its hint in flight.
        // The frames are drawn in the table's own colours: the strict search.
        auto finder = maptest::LevelPictureFinder("DataFolder", 16, 12);
        EXPECT_TRUE(finder);
        std::vector<fs::path> files;
        for (auto& e : fs::directory_iterator(shots)) files.push_back(e.path());
        std::sort(files.begin(), files.end());
        bool firstWon = which != "first";
        bool hinted = false;
        for (const fs::path& file : files) {
            const std::string name = file.filename().string();
            auto pix = eg::LoadPixmap(file.string());
            if (!pix) {
                ADD_FAILURE() << file;
                continue;
            }
            std::set<uint32_t> colours;
            for (size_t i = 0; i < pix->pixels.size(); i += 97) colours.insert(pix->pixels[i]);
            EXPECT_GT(colours.size(), 20u) << name << " shows hardly anything";
            hinted = hinted || name.ends_with("-HintInFlight.png");
            firstWon = firstWon || (hinted && name.ends_with("-Summary.png"));
            if (!finder) continue;
            const float scale = float(pix->width) / 1920.0f;
            for (const auto& seen : finder->Find(*pix, std::max(2.0f, 3 * scale), 48 * scale))
                EXPECT_TRUE(firstWon && seen.picture == 0)
                    << name << " shows the picture of level " << seen.picture + 1 << ", not won";
        }
        std::vector<std::string> stages;
        for (auto& line : Lines(text)) {
            size_t space = line.find(' ');
            if (space != std::string::npos) stages.push_back(line.substr(space + 1));
        }
        return stages;
    }
    // Lines of the run's console, errors and warnings among them.
    std::vector<std::string> ConsoleLines() { return Lines(eg::LoadText(console).value_or("")); }

    egtest::TempDir dir{"playthrough"};
    LoopbackHttpServer newsletter{LoopbackHttpServer::Reply(LoopbackHttpServer::HttpReply(200, "Thank you!"))};
    LoopbackHttpServer launcher;
    std::string console;
    std::vector<std::string> screens;
    const std::string appFolder = dir.Str("home/.config/EmberGlassPuzzles");
};

TEST_F(PlayThrough, EveryScreenFromAnEmptyUserFolderToTheQuitAndThenContinued) {
    // The first start's question is offered a newer launcher package, which is fetched while the
    // game runs and shown from the next start on.
    launcher.Then(LoopbackHttpServer::Reply(Offer(2, launcher.Url("/launcher/package.zip"))));
    launcher.Then(LoopbackHttpServer::Reply(LoopbackHttpServer::HttpReply(200, NewerLauncherPackage(2))));
    launcher.SetDefault(LoopbackHttpServer::Reply(Offer(2, launcher.Url("/launcher/package.zip"))));

    auto stages = Run("first");
    EXPECT_TRUE(InOrder(stages, {"the EnterName pop-up", "the Title screen", "the Profiles pop-up",
                                 "ACE is the player", "the Options pop-up", "the Credits pop-up", "the Awards pop-up", "the GameMode pop-up",
                                 "the tip of line 1", "the tip of line 23", "the Map screen",
                                 "the tutorial is over: level 1-1 is next", "a hint in flight",
                                 "the first win's award on the banner", "the Diary screen",
                                 "every tile of the picture landed", "the Map screen", "mistakes until the level is lost",
                                 "the Lose pop-up", "a fresh board", "the InGameMenu pop-up", "the Title screen",
                                 "the Info pop-up", "press Button_Ok"}))
        << Joined(stages);
    EXPECT_TRUE(InOrder(screens, {"Launcher", "Logos", "LoadingScreen", "Title", "EnterName", "Profiles",
                                  "EnterName", "Options", "Credits", "Awards", "GameMode", "MainGame", "Summary", "MainGame", "Summary",
                                  "MainGame", "Summary", "MainGame", "Summary", "Map", "MainGame", "HintInFlight",
                                  "Summary", "Diary", "DiaryRevealing", "DiaryRevealed", "Map", "MainGame", "AMistake",
                                  "Lose", "MainGame", "InGameMenu", "Title", "Info"}))
        << Joined(screens);
    EXPECT_EQ(ConsoleLines(), std::vector<std::string>{}) << "no error and no warning on the way";
    auto list = eg::LoadText(appFolder + "/Profiles.dat");
    ASSERT_TRUE(list) << "no player was made";
    EXPECT_NE(list->find("Name = \"ACE\""), std::string::npos) << *list;
    EXPECT_NE(list->find("Name = \"BEA\""), std::string::npos) << *list;
    EXPECT_NE(list->find("CurrProfile = \"65-67-69\""), std::string::npos) << *list;
    const std::string profile = appFolder + "/65-67-69.Profile";
    auto saved = eg::LoadText(profile);
    ASSERT_TRUE(saved);
    EXPECT_NE(saved->find("Stage = 1"), std::string::npos) << *saved;
    auto requests = launcher.Requests();
    ASSERT_EQ(requests.size(), 2u) << "the question and the download";
    EXPECT_EQ(requests[0].rfind("GET /launcher/launcher.php", 0), 0u) << requests[0];
    EXPECT_EQ(requests[1].rfind("GET /launcher/package.zip", 0), 0u) << requests[1];

    // Between the runs the player has saved up gold enough for every mini-game.
    const size_t gold = saved->find("Gold = ");
    ASSERT_NE(gold, std::string::npos) << *saved;
    eg::SaveText(saved->substr(0, gold) + "Gold = 20000" + saved->substr(saved->find('\n', gold)), profile);
    // With its check file, as the game saves it: a changed file whose check no longer matches is
    // taken for a damaged one and read from its backup.
    eg::SaveBytes(eg::CheckText(eg::LoadBytes(profile).value_or("")), eg::CheckPath(profile));

    // The second start clicks as quick fingers and touchpads do: each press released before the
    // next frame.
    stages = Run("again", true);
    EXPECT_TRUE(InOrder(stages, {"the Title screen", "the ContinueGame pop-up", "the level left off in play",
                                 "the Newsletter pop-up", "the sign-up paid 1000 gold", "the Map screen",
                                 "the Title screen", "the Info pop-up", "press Button_Ok"}))
        << Joined(stages);
    std::vector<std::string> road = {"Launcher", "Logos", "LoadingScreen", "Title", "ContinueGame", "MainGame",
                                     "NewsletterFilledIn", "InGameMenu", "Info", "Map", "Title"};
    for (const char* game : {"Mini_BattleShips", "Mini_Balls", "Mini_Blocks", "Mini_WordSearch", "Mini_Mines",
                             "Mini_Puzzles"})
        road.insert(road.end(), {"PickMiniGames", "PayForMiniGame", game, "MiniTutorial", "MiniSummary", "Title"});
    road.push_back("Info");
    EXPECT_TRUE(InOrder(screens, road)) << Joined(screens);
    EXPECT_EQ(std::count(screens.begin(), screens.end(), "EnterName"), 0) << "the player is known";
    EXPECT_EQ(ConsoleLines(), std::vector<std::string>{});
    // The newsletter's server got the sign-up, once.
    auto signUps = newsletter.Requests();
    ASSERT_EQ(signUps.size(), 1u);
    EXPECT_EQ(signUps[0].rfind("POST http://127.0.0.1/newsletter/subscribe HTTP/1.0\r\n", 0), 0u) << signUps[0];
    EXPECT_NE(signUps[0].find("ace@example.org"), std::string::npos) << signUps[0];
    // The second start had the newer package already, so it only asked.
    requests = launcher.Requests();
    ASSERT_EQ(requests.size(), 3u);
    EXPECT_EQ(requests[2].rfind("GET /launcher/launcher.php", 0), 0u) << requests[2];
    EXPECT_NE(eg::LoadText(appFolder + "/launcher/package/launcher.dat").value_or("").find("VERSION|2"),
              std::string::npos);
}

// The keys a desktop player reaches for: from an empty user folder to the quit, every screen and
// pop-up left or answered with Escape and Return (the road's rows say what each key must lead to,
// and the road fails at the first that does not).
TEST_F(PlayThrough, EscapeAndReturnLeaveOrAnswerEveryScreen) {
    launcher.SetDefault(LoopbackHttpServer::Reply(Offer(1, launcher.Url("/launcher/package.zip"))));
    auto stages = Run("keys");
    EXPECT_TRUE(InOrder(stages, {"Escape: Info on top", "Escape: the quit question", "Escape: Title on top",
                                 "Escape: GameMode on top", "Escape: still in the tutorial",
                                 "Return: the tutorial skipped", "press Play: the hard rules explained",
                                 "Return: UnlockMini on top", "Escape: the offer declined, nothing bought",
                                 "key: Lose on top", "Escape: Title on top", "Return: bought",
                                 "Escape: Mini_Mines on top", "key 13"}))
        << Joined(stages);
    EXPECT_EQ(ConsoleLines(), std::vector<std::string>{}) << "no error and no warning on the way";
}

}  // namespace
