#include "game/online/launcher_package.h"

#include <algorithm>
#include <vector>

#include "engine/base/errors.h"
#include "engine/base/folders.h"
#include "engine/data/numtext.h"
#include "game/online/launcher_cost.h"
#include "game/online/launcher_pictures.h"
#include "game/online/online_state.h"
#include "platform/files/files.h"
#include "platform/os/system.h"
#include "core/text.h"
#include "engine/base/base_state.h"

namespace eg {

namespace {

constexpr int kDefaultImageFlags = MASKEDIMAGE | FILTEREDIMAGE;

// The file's lines: split at line feeds, carriage returns dropped; past the end every line is
// empty. Each is cut from the text when it is asked for, so a file of millions of empty lines
// costs no more than its bytes.
class Lines {
public:
    explicit Lines(const std::string& text) : text_(text) {}
    bool AtEnd() const { return next_ >= text_.size(); }
    std::string Next() {
        if (AtEnd()) return std::string();
        // Without a last line feed the search gives npos, which min turns into the text's end. For
        // "a\nb" the first call leaves next_ at 2, the second at 4, and AtEnd holds from there on.
        const size_t lf = std::min(text_.find('\n', next_), text_.size());
        std::string line;
        for (size_t i = next_; i < lf; ++i)
            if (text_[i] != '\r') line += text_[i];
        next_ = lf + 1;
        return line;
    }

private:
    // A reference, so the text must outlive this object.
    const std::string& text_;
    size_t next_ = 0;
};

// A key and a value joined by exactly one "|".
bool SplitPair(const std::string& line, std::string& key, std::string& value) {
    // "A|B" splits, "A" and "A|B|C" do not, so a value cannot hold a bar itself. An empty key or
    // value passes, and on failure key and value keep what they held.
    size_t bar = line.find('|');
    if (bar == std::string::npos || line.find('|', bar + 1) != std::string::npos) return false;
    key = line.substr(0, bar);
    value = line.substr(bar + 1);
    return true;
}

// A conversion to 0 may mean a zero or no number at all, so 0 counts just when the text is exactly
// "0".
bool ValidNumber(const std::string& value) { return TextToInt(value) != 0 || value == "0"; }

Ref<Image> LoadPackageImage(const std::string& folder, const std::string& name, LauncherPicture kind,
                            const LauncherImageLoader& load) {
    // The value is joined into a path: anything but a plain name would reach outside the package.
    if (!IsPlainPackageFileName(name)) return nullptr;
    return load(folder + name, kind);
}

}  // namespace

bool IsPlainPackageFileName(const std::string& name) {
    // The separators of both path styles are refused on every platform, the colon because of
    // Windows drive prefixes, and the zero byte because it would cut a C path short.
    if (name.empty() || name == "." || name == "..") return false;
    for (char c : name)
        if (c == '/' || c == '\\' || c == '\0' || c == ':') return false;
    return true;
}

std::string LauncherLoaderMessage(int error) {
    if (error == 4) return "loder error4";
    return "loader error" + std::to_string(error);
}

int ReadLauncherDescription(TLauncher& l, const std::string& text, const std::string& folder,
                            const LauncherImageLoader& load) {
    // -1 stands for "no VERSION seen", so a description that gives -1 as its version also ends in
    // error 10. The icons are cleared here but the banner is not: a caller that reads twice into
    // one launcher must reset it.
    l.version = -1;
    l.icons.Clear();
    int error = 0;
    // The lambda lets "return void(error = n)" leave all the nested loops at once and still reach
    // the common failure handling below.
    [&] {
        Lines lines(text);
        // Each is the number of pairs in a block of that kind. Left at -1, the kind was not
        // declared and its blocks are passed over like unknown lines; 0 makes a block without a
        // picture, which fails.
        int iconVars = -1, banerVars = -1, altBanerVars = -1;
        if (lines.Next() != "<HEADER>") return void(error = 2);
        std::string key, value;
        if (!SplitPair(lines.Next(), key, value)) return void(error = 3);
        if (key != "HEADERVARS" || TextToInt(value) == 0) return void(error = 4);
        // The count includes the HEADERVARS line itself, hence the loop from 1: "HEADERVARS|5" is
        // followed by four more pairs. A negative count reads none and ends in error 10 for want
        // of a version.
        const int n = TextToInt(value);
        // Past the end every line is empty and fails the split, so a huge count ends there.
        for (int i = 1; i < n; ++i) {
            if (!SplitPair(lines.Next(), key, value)) return void(error = 5);
            int* target = nullptr;
            int code = 0;
            if (key == "ICONVARS") target = &iconVars, code = 6;
            else if (key == "BANERVARS") target = &banerVars, code = 7;
            else if (key == "ALTBANERVARS") target = &altBanerVars, code = 8;
            else if (key == "VERSION") target = &l.version, code = 9;
            // An unknown key still uses up one of the counted lines.
            if (!target) continue;
            if (!ValidNumber(value)) return void(error = code);
            *target = TextToInt(value);
        }
        if (l.version == -1) return void(error = 10);

        bool altWanted = false;
        // Blocks have no end mark, just their declared number of pairs. With too small a count the
        // leftover pairs are skipped here as unknown lines; with too large a one the next tag is
        // read as a pair, has no bar and fails the description.
        while (!lines.AtEnd()) {
            const std::string line = lines.Next();
            if (line == "<ICON>" && iconVars >= 0) {
                auto icon = New<TLauncherIcon>();
                for (int i = 0; i < iconVars; ++i) {
                    if (!SplitPair(lines.Next(), key, value)) return void(error = 11);
                    if (key == "APPID") icon->appId = value;
                    else if (key == "URL") icon->url = ReplaceAll(value, "$UTMSOURCE$", l.appId);
                    else if (key == "GFX") icon->gfx = LoadPackageImage(folder, value, LauncherPicture::Icon, load);
                }
                if (!icon->gfx) return void(error = 12);
                SetImageHandle(icon->gfx.get(), static_cast<float>(icon->gfx->width / 2), 0);
                // The running game's own icon is read in full, and its picture must load, but it
                // is not listed. Since nr is the count before adding, the listed icons are still
                // numbered 0, 1, 2 without a gap.
                icon->nr = l.icons.Count();
                if (icon->appId != l.appId) l.icons.AddLast(icon);
            } else if (line == "<BANER>" && banerVars >= 0) {
                auto baner = New<TLauncherBaner>();
                int showIfBuy = 0;
                for (int i = 0; i < banerVars; ++i) {
                    if (!SplitPair(lines.Next(), key, value)) return void(error = 13);
                    if (key == "APPID") baner->appId = value;
                    else if (key == "URL") baner->url = value;
                    else if (key == "GFX") baner->gfx = LoadPackageImage(folder, value, LauncherPicture::Banner, load);
                    else if (key == "SHOWIFBUY") {
                        if (!ValidNumber(value)) return void(error = 14);
                        showIfBuy = TextToInt(value);
                    }
                }
                if (!baner->gfx) return void(error = 15);
                MidHandleImage(baner->gfx.get());
                // A banner for the running game is held back unless SHOWIFBUY is other than 0, and
                // asks for the alternative instead. Otherwise the banner is taken, and a later one
                // replaces it.
                if (baner->appId == l.appId && showIfBuy == 0) {
                    altWanted = true;
                } else {
                    baner->x = 512;
                    baner->y = 670;
                    l.baner = baner;
                }
            } else if (line == "<ALTBANER>" && altBanerVars >= 0 && altWanted) {
                // Reached only after a held-back banner, so an ALTBANER block placed before that
                // banner is skipped without loading its picture. It replaces whatever banner was
                // taken so far.
                auto baner = New<TLauncherBaner>();
                for (int i = 0; i < altBanerVars; ++i) {
                    if (!SplitPair(lines.Next(), key, value)) return void(error = 16);
                    if (key == "APPID") baner->appId = value;
                    else if (key == "URL") baner->url = value;
                    else if (key == "GFX") baner->gfx = LoadPackageImage(folder, value, LauncherPicture::AltBanner, load);
                }
                if (!baner->gfx) return void(error = 17);
                MidHandleImage(baner->gfx.get());
                baner->x = 512;
                baner->y = 670;
                l.baner = baner;
            }
        }
    }();
    if (error) {
        // Icons and a banner read before the error stay in the launcher, so corrupted is what
        // tells whether they are to be used.
        l.loadError = LauncherLoaderMessage(error);
        mPrint(l.loadError);
        l.version = 0;
        l.corrupted = 1;
        return error;
    }
    l.loadError.clear();
    // One to four icons shift the row by half an icon and half a gap for each one short of five.
    // With Setup's size 100 and space 50, three icons give 100 + 512 + 50 = 662; no icons, or five
    // and more, leave iconsX alone. Setup must therefore set the sizes before the reading.
    const int c = l.icons.Count();
    if (c >= 1 && c <= 4)
        l.iconsX = ((5 - c) * l.iconsSize) / 2 + 512 + ((5 - c) * l.iconsSpace) / 2;
    return 0;
}

// ---- The launcher object ----

std::string TLauncher::PackageBase() const {
    if (FileType(baseState.BDir + "localLauncher.txt") != FILETYPE_NONE) return baseState.BDir + "branding";
    return preferencesLocation;
}

namespace {

// A lone "/" is kept, so the root folder does not turn into an empty path.
std::string WithoutTrailingSlash(std::string path) {
    while (path.size() > 1 && path.back() == '/') path.pop_back();
    return path;
}

// Copies the folder's files and subfolders into an existing folder; false on any failure.
bool CopyFolder(const std::string& from, const std::string& to) {
    // The copy stands before "&& ok" in both branches, so one failure does not keep the remaining
    // entries from being copied. Entries that are neither file nor folder are left out and do not
    // count as failures.
    bool ok = true;
    for (const std::string& name : ReadDir(from)) {
        const std::string src = from + "/" + name, dst = to + "/" + name;
        const int type = FileType(src);
        if (type == FILETYPE_DIR) ok = (CreateDir(dst) && CopyFolder(src, dst)) && ok;
        else if (type == FILETYPE_FILE) ok = CopyFile(src, dst) && ok;
    }
    return ok;
}

// Renames a refused package folder out of the way ("<folder>.refused", an earlier one replaced),
// saying so on the console; false when it stays where it is.
bool SetAside(const std::string& folder, const std::string& why) {
    const std::string aside = folder + ".refused";
    // The name is used again for each refusal, so an earlier folder has to go before the rename.
    if (FileType(aside) != FILETYPE_NONE) DeleteDir(aside, true);
    if (!RenameFile(folder, aside)) {
        Error("The launcher package \"" + folder + "\" is refused (" + why + ") and cannot be set aside");
        return false;
    }
    Error("The launcher package \"" + folder + "\" is refused (" + why + "); it is set aside as \"" + aside + "\"");
    return true;
}

}  // namespace

// Copies the shipped package just when nothing is at the user's path; a package already there is
// kept, whatever its state. The answer is 0 even if copying fails, which shows later when the
// description is read.
int TLauncher::CheckPackage() {
    const std::string root = WithoutTrailingSlash(preferencesLocation);
    const std::string package = root + "/launcher/package";
    if (FileType(package) != FILETYPE_NONE) return 0;
    CreateDir(root + "/launcher");
    CreateDir(package);
    CopyFolder(baseState.BDir + "branding/launcher/package", package);
    return 0;
}

int TLauncher::Setup() {
    const std::string base = WithoutTrailingSlash(PackageBase());
    if (base != WithoutTrailingSlash(preferencesLocation)) mPrint("Local launcher");
    version = -1;
    iconsSize = 100;
    iconsInRow = 5;
    iconsX = 512;
    iconsY = 90;
    iconsSpace = 50;
    icons.Clear();

    // With the values above w is 5 * 150 = 750, so the arrows start at x 132 and 892, y 140. Their
    // handles are at the centre, so each then moves outward by half its picture's width, which
    // keeps it clear of the icon row.
    const int w = iconsInRow * (iconsSize + iconsSpace);
    const std::string fixed = baseState.BDir + "branding/launcher/";
    bLeft = TLauncherButton::Create(1, fixed + "left.png", iconsX - w / 2 - 5, iconsY + iconsSize / 2);
    if (bLeft->gfx) bLeft->x -= static_cast<float>(bLeft->gfx->width / 2);
    bRight = TLauncherButton::Create(1, fixed + "right.png", iconsX + w / 2 + 5, iconsY + iconsSize / 2);
    if (bRight->gfx) bRight->x += static_cast<float>(bRight->gfx->width / 2);
    bPlay = TLauncherButton::Create(1, fixed + "play.png", 512, 548);
    bBack = TLauncherButton::Create(1, fixed + "back.png", 512, 548);
    // A data folder made for an earlier build holds the background as a PNG; it stands in when the
    // JPEG is missing (without either, the error names the JPEG).
    const std::string jpeg = fixed + "background.jpg", png = fixed + "background.png";
    const bool pngOnly = FileType(jpeg) == FILETYPE_NONE && FileType(png) != FILETYPE_NONE;
    background = LoadImage(pngOnly ? png : jpeg, FILTEREDIMAGE);
    if (background) SetImageHandle(background.get(), 171, 0);
    moreGames = LoadImage(fixed + "moreGames.png", kDefaultImageFlags);

    loading = 1;
    framesSinceSetup = 0;
    const std::string folder = base + "/launcher/package";
    mPrint("DD: " + folder + "/launcher.dat");
    std::vector<LauncherPendingPicture> pictures;
    std::string refusal = ReadCostedLauncherPackage(*this, folder, &pictures);
    // A package past the caps is never loaded: the user's copy steps aside for the shipped one.
    if (!refusal.empty() && base == WithoutTrailingSlash(preferencesLocation) && SetAside(folder, refusal)) {
        CheckPackage();
        // The reader sets corrupted on failure but does not clear it, and it leaves the banner
        // alone, so traces of the refused package are removed before the second reading. The
        // pending list would otherwise still hold its pictures.
        corrupted = 0;
        baner.reset();
        pictures.clear();
        refusal = ReadCostedLauncherPackage(*this, folder, &pictures);
    }
    if (!refusal.empty()) {
        // Covers a refused package that was not set aside and a shipped copy that is refused as
        // well. The refusal replaces the reader's picture error, which would hide the cause.
        loadError = refusal;
        version = 0;
        corrupted = 1;
    } else if (!corrupted && !pictures.empty()) {
        pictureLoader = std::make_shared<LauncherPictureLoader>(std::move(pictures), kDefaultImageFlags);
    }
    loading = 0;
    return 0;
}

bool TLauncher::TakePictures() {
    if (!pictureLoader) return false;
    // The first frame draws the fixed pictures for the first time, which costs it as much as a
    // frame may take; the package's textures begin with the next one.
    if (framesSinceSetup++ == 0) return true;
    // Uploading is the frame's own work: a megatexel a frame, about 4 ms on the software renderer.
    constexpr int64_t kTexelsPerFrame = int64_t(1024) * 1024;
    // Take also answers true when nothing is decoded yet, so the launcher keeps asking. Loading
    // ends when a picture failed or the last one is made.
    if (pictureLoader->Take(kTexelsPerFrame) && !pictureLoader->Done()) return true;
    EndPictureLoading();
    return false;
}

void TLauncher::FinishLoading() {
    if (!pictureLoader) return;
    // The result can be ignored, as EndPictureLoading asks the loader itself for a failure.
    pictureLoader->Finish();
    EndPictureLoading();
}

void TLauncher::EndPictureLoading() {
    if (const LauncherPendingPicture* failed = pictureLoader->Failed()) {
        ResourceError(pictureLoader->Failure());
        // The same numbers the description reader gives for a missing picture of that kind, so a
        // late failure looks like an early one.
        const int error = failed->kind == LauncherPicture::Icon ? 12 : failed->kind == LauncherPicture::Banner ? 15 : 17;
        loadError = LauncherLoaderMessage(error);
        mPrint(loadError);
        version = 0;
        corrupted = 1;
    }
    // Must come last: failed points into the loader's own list. Destroying the loader also joins
    // its thread.
    pictureLoader.reset();
}

int InitLauncher(const std::string& appId, const std::string& packageUrl, const std::string& preferencesLocation,
                 int purchased) {
    onlineState.launcher = New<TLauncher>();
    // The fields come before the two calls below: CheckPackage needs preferencesLocation, and the
    // reading in Setup compares and inserts appId.
    onlineState.launcher->appId = appId;
    onlineState.launcher->preferencesLocation = preferencesLocation;
    onlineState.launcher->packageUrl = packageUrl;
    onlineState.launcher->purchased = purchased;
    onlineState.launcher->CheckPackage();
    onlineState.launcher->Setup();
    return 0;
}

std::string LauncherPackageAddress() {
    std::string server = LoadBytes(baseState.BDir + "Branding/Launcher/PackageServer.txt").value_or("");
    // Without a line break the search gives npos and the whole text is kept. "host//" ends as
    // "host/launcher/launcher.php".
    server = server.substr(0, server.find_first_of("\r\n"));
    server = Trim(server);
    while (!server.empty() && server.back() == '/') server.pop_back();
    return server + "/launcher/launcher.php";
}

int InitLauncherAtStart(const std::string& appId, const std::string& packageUrl) {
    // Holds a file type, not a plain yes or no, so test it against 0 and not against 1.
    onlineState.isLauncherAvailable = FileType(baseState.BDir + "Branding/Launcher");
    if (FileType("NoLauncher.txt") != FILETYPE_NONE) onlineState.isLauncherAvailable = 0;
    if (onlineState.isLauncherAvailable) InitLauncher(appId, packageUrl, baseState.AppFolder, 0);
    return 0;
}

// Makes the listed fields known to reflection by name; a new member needs its own line here. The
// pictures, the icon list, loadError and the loading state are not registered.
void RegisterLauncherClasses() {
    ClassInfo& i = RegisterClassOf<TLauncherIcon>("TLauncherIcon", "");
    EG_FIELD(i, TLauncherIcon, x);
    EG_FIELD(i, TLauncherIcon, y);
    EG_FIELD(i, TLauncherIcon, per);
    EG_FIELD(i, TLauncherIcon, dPer);
    EG_FIELD(i, TLauncherIcon, over);
    EG_FIELD(i, TLauncherIcon, lock);
    EG_FIELD(i, TLauncherIcon, nr);
    EG_FIELD(i, TLauncherIcon, url);
    EG_FIELD(i, TLauncherIcon, appId);
    ClassInfo& b = RegisterClassOf<TLauncherBaner>("TLauncherBaner", "");
    EG_FIELD(b, TLauncherBaner, x);
    EG_FIELD(b, TLauncherBaner, y);
    EG_FIELD(b, TLauncherBaner, per);
    EG_FIELD(b, TLauncherBaner, dPer);
    EG_FIELD(b, TLauncherBaner, over);
    EG_FIELD(b, TLauncherBaner, lock);
    EG_FIELD(b, TLauncherBaner, url);
    EG_FIELD(b, TLauncherBaner, appId);
    ClassInfo& u = RegisterClassOf<TLauncherButton>("TLauncherButton", "");
    EG_FIELD(u, TLauncherButton, x);
    EG_FIELD(u, TLauncherButton, y);
    EG_FIELD(u, TLauncherButton, per);
    EG_FIELD(u, TLauncherButton, dPer);
    EG_FIELD(u, TLauncherButton, over);
    EG_FIELD(u, TLauncherButton, lock);
    EG_FIELD(u, TLauncherButton, clicked);
    EG_FIELD(u, TLauncherButton, id);
    ClassInfo& l = RegisterClassOf<TLauncher>("TLauncher", "");
    EG_FIELD(l, TLauncher, version);
    EG_FIELD(l, TLauncher, appId);
    EG_FIELD(l, TLauncher, purchased);
    EG_FIELD(l, TLauncher, packageUrl);
    EG_FIELD(l, TLauncher, preferencesLocation);
    EG_FIELD(l, TLauncher, baner);
    EG_FIELD(l, TLauncher, loading);
    EG_FIELD(l, TLauncher, corrupted);
    EG_FIELD(l, TLauncher, iconsInRow);
    EG_FIELD(l, TLauncher, iconsSize);
    EG_FIELD(l, TLauncher, iconsX);
    EG_FIELD(l, TLauncher, iconsY);
    EG_FIELD(l, TLauncher, iconsSpace);
    EG_FIELD(l, TLauncher, tx);
    EG_FIELD(l, TLauncher, dTx);
    EG_FIELD(l, TLauncher, fade);
    EG_FIELD(l, TLauncher, dFade);
    EG_FIELD(l, TLauncher, bLeft);
    EG_FIELD(l, TLauncher, bRight);
    EG_FIELD(l, TLauncher, bPlay);
    EG_FIELD(l, TLauncher, bBack);
    EG_FIELD(l, TLauncher, inGame);
}

}  // namespace eg
