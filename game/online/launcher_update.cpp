/*
 * Asks a server for a newer launcher package and, when one is offered, downloads its zip archive,
 * unpacks and checks it, and swaps it in for the installed folder. RequestForPackage hooks a poll
 * into the per-frame functions and calls Start; from then on Poll moves the state from Asking to
 * Downloading to Unpacking, ending in Finished with a short outcome text. Both transfers run on
 * the frame thread without blocking, while the disk work runs in one std::async task whose future
 * Poll tests. The installed folder is touched only by the final renames, after the new package has
 * been read through once.
 */
#include "game/online/launcher_update.h"

#include <curl/curl.h>
#include <sys/stat.h>
#include <unzip.h>

#include <cctype>
#include <chrono>
#include <future>
#include <set>
#include <vector>

#include "engine/runtime/callbacks.h"
#include "game/online/launcher_cost.h"
#include "game/online/launcher_package.h"
#include "game/online/online_state.h"
#include "platform/files/files.h"
#include "platform/gfx/gfx.h"
#include "core/text.h"
#include "engine/runtime/runtime_state.h"

namespace eg {


namespace {

// Walks the text one sequence at a time: the lead byte gives the number of continuation bytes and
// the top bits of the code point. Empty text passes. A stray continuation byte, such as 0x80 at
// the start of a sequence, matches none of the lead patterns and fails.
bool ValidUtf8(const std::string& s) {
    size_t i = 0, n = s.size();
    while (i < n) {
        const auto c = static_cast<unsigned char>(s[i]);
        int more;
        uint32_t cp;
        if (c < 0x80) {
            ++i;
            continue;
        } else if ((c & 0xE0) == 0xC0) {
            more = 1, cp = c & 0x1F;
        } else if ((c & 0xF0) == 0xE0) {
            more = 2, cp = c & 0x0F;
        } else if ((c & 0xF8) == 0xF0) {
            more = 3, cp = c & 0x07;
        } else {
            return false;
        }
        // A sequence cut off by the end of the text fails here, before its missing bytes are read:
        // with n = 2 and a three-byte lead at i = 0, 0 + 2 >= 2.
        if (i + static_cast<size_t>(more) >= n) return false;
        for (int k = 1; k <= more; ++k) {
            const auto d = static_cast<unsigned char>(s[i + static_cast<size_t>(k)]);
            if ((d & 0xC0) != 0x80) return false;
            // Each continuation byte adds six bits: C3 A9 starts with cp = 3 and becomes 3 * 64 +
            // 0x29 = 0xE9. C0 AF would give 0x2F, which fits in one byte and so is refused below
            // as overlong.
            cp = (cp << 6) | (d & 0x3F);
        }
        // Overlong forms, surrogates and code points past U+10FFFF are not UTF-8.
        if ((more == 1 && cp < 0x80) || (more == 2 && cp < 0x800) || (more == 3 && cp < 0x10000) || cp > 0x10FFFF ||
            (cp >= 0xD800 && cp <= 0xDFFF))
            return false;
        i += static_cast<size_t>(more) + 1;
    }
    return true;
}

// Keeps empty parts, so positions stay fixed: "a||b" gives "a", "" and "b". The result has at
// least one part, even for empty text, so parts[0] can be read without a check.
std::vector<std::string> SplitBars(const std::string& text) {
    std::vector<std::string> parts(1);
    for (char c : text) {
        if (c == '|') parts.emplace_back();
        else parts.back() += c;
    }
    return parts;
}

}  // namespace

// Answers an offer with valid = false at the first thing that does not fit; version and archiveUrl
// are filled in only once the number has been read. Parts after the third are ignored. The address
// is taken as it stands, and OnReply checks it.
LauncherOffer ParseLauncherReply(const std::string& body) {
    LauncherOffer offer;
    if (!ValidUtf8(body)) return offer;
    const auto parts = SplitBars(body);
    if (parts.size() < 3 || parts[0] != "VelmoraLauncherPackage") return offer;
    // An integer after white space, with an optional sign, or nothing is offered.
    const std::string& v = parts[1];
    size_t i = 0;
    while (i < v.size() && std::isspace(static_cast<unsigned char>(v[i]))) ++i;
    // i stays on the sign, if there is one, while digits moves past it. " -12x" gives i = 1 and
    // digits = 2, and reads as -12, since text after the digits is ignored; "-" alone has no digit
    // and is refused.
    size_t digits = i;
    if (digits < v.size() && (v[digits] == '+' || v[digits] == '-')) ++digits;
    if (digits >= v.size() || !std::isdigit(static_cast<unsigned char>(v[digits]))) return offer;
    long long value = 0;
    const bool negative = v[i] == '-';
    // The limit is tested after each digit, so value never grows past about ten times an int and
    // cannot overflow a long long, however many digits follow.
    for (size_t k = digits; k < v.size() && std::isdigit(static_cast<unsigned char>(v[k])); ++k) {
        value = value * 10 + (v[k] - '0');
        if (value > 2147483647LL) return offer;  // past an int: no sensible version
    }
    offer.version = static_cast<int>(negative ? -value : value);
    offer.archiveUrl = parts[2];
    offer.valid = true;
    return offer;
}

// Eight characters are enough for the longer of the two schemes, and rfind with position 0 matches
// only at the start. Only the scheme is looked at; what follows it is left to libcurl.
bool IsWebAddress(const std::string& url) {
    const std::string head = ToLower(url.substr(0, 8));
    return head.rfind("http://", 0) == 0 || head.rfind("https://", 0) == 0;
}

// Poll uses these texts as the outcome of an update that got as far as unpacking.
const char* LauncherInstallName(LauncherInstall result) {
    switch (result) {
        case LauncherInstall::Installed: return "installed";
        case LauncherInstall::BadArchive: return "bad archive";
        case LauncherInstall::HostileMember: return "hostile member";
        case LauncherInstall::TooLarge: return "too large";
        case LauncherInstall::BadPackage: return "bad package";
        case LauncherInstall::NotInstalled: return "not installed";
    }
    return "";
}

// ---- Unpacking ----

namespace {

constexpr unsigned kUnixHost = 3;

// A member name that stays inside the folder: relative, "/"-separated, no "." or ".." or empty
// parts (a trailing "/" marks a folder), no backslash, colon or control character.
bool SafeMemberName(const std::string& name) {
    if (name.empty() || name.size() > kMaxZipMemberName || name[0] == '/') return false;
    // Only one trailing slash is taken off, so "art/" is checked as "art", while "art//" still
    // ends in an empty part and is refused.
    std::string body = name.back() == '/' ? name.substr(0, name.size() - 1) : name;
    if (body.empty()) return false;
    for (char c : body)
        if (c == '\\' || c == ':' || static_cast<unsigned char>(c) < 32) return false;
    size_t start = 0;
    for (;;) {
        size_t slash = body.find('/', start);
        std::string part = body.substr(start, slash == std::string::npos ? std::string::npos : slash - start);
        if (part.empty() || part == "." || part == "..") return false;
        if (slash == std::string::npos) break;
        start = slash + 1;
    }
    return true;
}

// A member that passed ListMembers. Its position in the archive is kept so that Extract can go
// straight back to it.
struct Entry {
    std::string name;
    bool folder = false;
    unz64_file_pos pos{};
};

// Every member checked before anything is written.
LauncherInstall ListMembers(unzFile uf, std::vector<Entry>& entries) {
    // Holds the upper-case names without a trailing slash, so a folder "Art/" and a file "art"
    // also count as the same name.
    std::set<std::string> seen;
    uint64_t total = 0;
    int r = unzGoToFirstFile(uf);
    while (r == UNZ_OK) {
        unz_file_info64 info;
        // The first call only asks for the length of the name; the second fills a string of
        // exactly that size.
        if (unzGetCurrentFileInfo64(uf, &info, nullptr, 0, nullptr, 0, nullptr, 0) != UNZ_OK)
            return LauncherInstall::BadArchive;
        if (info.size_filename == 0 || info.size_filename > kMaxZipMemberName) return LauncherInstall::HostileMember;
        std::string name(info.size_filename, '\0');
        if (unzGetCurrentFileInfo64(uf, &info, name.data(), static_cast<uLong>(name.size()), nullptr, 0, nullptr, 0) !=
            UNZ_OK)
            return LauncherInstall::BadArchive;
        if (name.find('\0') != std::string::npos || !SafeMemberName(name)) return LauncherInstall::HostileMember;
        const bool folder = name.back() == '/';
        // Links, devices and pipes have their type in the Unix mode bits of the external attributes.
        if ((info.version >> 8) == kUnixHost) {
            // The mode is the upper half of the attributes: 0xA1FF0000 gives 0xA1FF, whose type
            // bits 0xA000 mark a symbolic link. A type of 0 means the archiver stored none, and is
            // accepted.
            const unsigned type = static_cast<unsigned>(info.external_fa >> 16) & S_IFMT;
            if (type != 0 && type != S_IFREG && type != S_IFDIR) return LauncherInstall::HostileMember;
            // Extract tells folders by the trailing slash alone, so a directory without one would
            // be written as a file.
            if (type == S_IFDIR && !folder) return LauncherInstall::HostileMember;
        }
        if (info.flag & 1) return LauncherInstall::BadArchive;  // encrypted
        // Names are resolved without regard to case on reading: two that differ only so collide.
        std::string key = ToUpper(folder ? name.substr(0, name.size() - 1) : name);
        if (!seen.insert(key).second) return LauncherInstall::HostileMember;
        // Tested before the member is added: with a limit of 256, the 256th member still passes
        // and the 257th is refused.
        if (static_cast<int>(entries.size()) >= onlineState.launcherLimits.members) return LauncherInstall::TooLarge;
        if (info.uncompressed_size > onlineState.launcherLimits.memberBytes) return LauncherInstall::TooLarge;
        // Each size has been held to memberBytes and the sum is tested after each member, so the
        // total cannot wrap round.
        total += info.uncompressed_size;
        if (total > onlineState.launcherLimits.unpackedBytes) return LauncherInstall::TooLarge;
        Entry e;
        e.name = std::move(name);
        e.folder = folder;
        unzGetFilePos64(uf, &e.pos);
        entries.push_back(std::move(e));
        r = unzGoToNextFile(uf);
    }
    // Installed here only means that the whole list was read and accepted. Any other end of the
    // walk is a damaged directory.
    return r == UNZ_END_OF_LIST_OF_FILE ? LauncherInstall::Installed : LauncherInstall::BadArchive;
}

// Makes every folder on the way to the member.
bool MakeFolders(const std::string& root, const std::string& relative) {
    // Only parts followed by a slash are made: "a/b/c.png" makes "a" and then "a/b", "a/b/" makes
    // the same two, and "launcher.dat" makes none. The root itself must already exist.
    size_t start = 0;
    for (size_t slash = relative.find('/'); slash != std::string::npos; slash = relative.find('/', start)) {
        const std::string folder = root + "/" + relative.substr(0, slash);
        if (FileType(folder) != FILETYPE_DIR && !CreateDir(folder)) return false;
        start = slash + 1;
    }
    return true;
}

// Writes the listed members below root, which the caller has made. It stops at the first failure
// and leaves what was already written for UnpackLauncherArchive to remove.
LauncherInstall Extract(unzFile uf, const std::vector<Entry>& entries, const std::string& root) {
    uint64_t total = 0;
    for (const Entry& e : entries) {
        if (e.folder) {
            if (!MakeFolders(root, e.name)) return LauncherInstall::NotInstalled;
            continue;
        }
        if (!MakeFolders(root, e.name)) return LauncherInstall::NotInstalled;
        unz64_file_pos pos = e.pos;
        if (unzGoToFilePos64(uf, &pos) != UNZ_OK || unzOpenCurrentFile(uf) != UNZ_OK) return LauncherInstall::BadArchive;
        // The declared size may lie: the bytes themselves are counted against the limits.
        std::string bytes;
        char buf[65536];
        int n;
        bool tooLarge = false;
        // A member is gathered in memory and saved only after its checksum has been checked. The
        // limits are tested after each piece, so at most one buffer of 64 KiB is held beyond them.
        // n keeps the last answer for the test below: 0 at the end, negative on an error.
        while ((n = unzReadCurrentFile(uf, buf, sizeof buf)) > 0) {
            bytes.append(buf, static_cast<size_t>(n));
            total += static_cast<uint64_t>(n);
            if (bytes.size() > onlineState.launcherLimits.memberBytes || total > onlineState.launcherLimits.unpackedBytes) {
                tooLarge = true;
                break;
            }
        }
        const int closed = unzCloseCurrentFile(uf);  // answers a CRC mismatch
        if (tooLarge) return LauncherInstall::TooLarge;
        if (n < 0 || closed != UNZ_OK) return LauncherInstall::BadArchive;
        if (!SaveBytes(bytes, root + "/" + e.name)) return LauncherInstall::NotInstalled;
    }
    return LauncherInstall::Installed;
}

// The unpacked package is within the launcher's caps (judged from the pictures' headers first)
// and reads as the launcher would read it, its pictures decoded one at a time.
bool PackageReads(const std::string& folder) {
    // The cost check comes first so that an oversized picture is turned down before the reading
    // below decodes it.
    if (!LauncherPackageCost(folder).empty()) return false;
    auto text = LoadBytes(folder + "/launcher.dat");
    if (!text) return false;
    // A throwaway launcher takes the description. The callback decodes each picture to prove that
    // it can be, then hands back an Image with only its size set; the pixels go when the callback
    // returns, and no drawing image is made on this worker thread.
    TLauncher check;
    return ReadLauncherDescription(check, *text, folder + "/", [](const std::string& path, LauncherPicture) -> Ref<Image> {
               std::string error;
               Ref<Pixmap> pix = DecodePixmapFile(path, error);
               if (!pix) return nullptr;
               auto img = New<Image>();
               img->width = pix->width;
               img->height = pix->height;
               return img;
           }) == 0;
}

void RemoveFolder(const std::string& path) {
    if (FileType(path) != FILETYPE_NONE) DeleteDir(path, true);
}

}  // namespace

// A folder left by an earlier run is removed first, so its files cannot mix with the new ones. The
// members are listed before the folder is made, so a refused archive writes nothing.
LauncherInstall UnpackLauncherArchive(const std::string& archive, const std::string& folder) {
    RemoveFolder(folder);
    unzFile uf = unzOpen64(ResolvePath(archive).c_str());
    if (!uf) return LauncherInstall::BadArchive;
    std::vector<Entry> entries;
    LauncherInstall result = ListMembers(uf, entries);
    if (result == LauncherInstall::Installed) {
        if (!CreateDir(folder)) result = LauncherInstall::NotInstalled;
        else result = Extract(uf, entries, folder);
    }
    unzClose(uf);
    if (result != LauncherInstall::Installed) RemoveFolder(folder);
    return result;
}

// Needs the unpacked package in destination + ".new". It is read before the installed one is
// moved, so a package that does not read costs only the new folder.
LauncherInstall SwapInLauncherPackage(const std::string& destination) {
    const std::string fresh = destination + ".new", old = destination + ".old";
    if (!PackageReads(fresh)) {
        RemoveFolder(fresh);
        return LauncherInstall::BadPackage;
    }
    // The old package steps aside, the new one takes its name, the old one goes.
    RemoveFolder(old);
    // On a first installation there is nothing to step aside, and nothing to put back if the
    // second rename fails.
    const bool hadOld = FileType(destination) != FILETYPE_NONE;
    if (hadOld && !RenameFile(destination, old)) {
        RemoveFolder(fresh);
        return LauncherInstall::NotInstalled;
    }
    if (!RenameFile(fresh, destination)) {
        if (hadOld) RenameFile(old, destination);
        RemoveFolder(fresh);
        return LauncherInstall::NotInstalled;
    }
    RemoveFolder(old);
    return LauncherInstall::Installed;
}

LauncherInstall InstallLauncherPackage(const std::string& archive, const std::string& destination) {
    const LauncherInstall unpacked = UnpackLauncherArchive(archive, destination + ".new");
    return unpacked == LauncherInstall::Installed ? SwapInLauncherPackage(destination) : unpacked;
}

// ---- Transfers ----

struct LauncherUpdate::Transfer {
    // Write is given this object's address, so a Transfer must stay where it was made;
    // LauncherUpdate holds it through a unique_ptr.
    CURLM* multi = nullptr;
    CURL* easy = nullptr;
    std::string body;
    size_t cap = 0;
    bool overCap = false;

    Transfer(const std::string& url, size_t limit, long timeoutMs) : cap(limit) {
        multi = curl_multi_init();
        easy = curl_easy_init();
        if (!multi || !easy) return;
        curl_easy_setopt(easy, CURLOPT_URL, url.c_str());
        curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
        curl_easy_setopt(easy, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
        curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 1L);
        curl_easy_setopt(easy, CURLOPT_MAXREDIRS, 3L);
        curl_easy_setopt(easy, CURLOPT_CONNECTTIMEOUT_MS, onlineState.launcherLimits.connectMs);
        curl_easy_setopt(easy, CURLOPT_TIMEOUT_MS, timeoutMs);
        curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
        // Turns down a reply whose announced length is past the limit; Write counts the bytes that
        // really arrive, for a reply that announces none.
        curl_easy_setopt(easy, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(limit));
        // Certificates are checked (libcurl's default), named here so that it stays so.
        curl_easy_setopt(easy, CURLOPT_SSL_VERIFYPEER, 1L);
        curl_easy_setopt(easy, CURLOPT_SSL_VERIFYHOST, 2L);
        curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, &Transfer::Write);
        curl_easy_setopt(easy, CURLOPT_WRITEDATA, this);
        curl_multi_add_handle(multi, easy);
    }
    // The easy handle must leave the multi handle before either is cleaned up. This also ends a
    // transfer still under way, which is how Start drops one.
    ~Transfer() {
        if (multi && easy) curl_multi_remove_handle(multi, easy);
        if (easy) curl_easy_cleanup(easy);
        if (multi) curl_multi_cleanup(multi);
    }
    // libcurl takes any answer other than the number of bytes it handed over as a failed write. A
    // body of exactly cap bytes still passes.
    static size_t Write(char* data, size_t size, size_t count, void* self) {
        auto* t = static_cast<Transfer*>(self);
        const size_t n = size * count;
        if (t->body.size() + n > t->cap) {
            t->overCap = true;
            return 0;  // ends the transfer with an error
        }
        t->body.append(data, n);
        return n;
    }
    // Moves the transfer on; true once it has ended, with *ok when it completed with a reply.
    bool Step(bool* ok, long* status) {
        if (!multi || !easy) {  // libcurl could not make its handles: no transfer at all
            *ok = false;
            *status = 0;
            return true;
        }
        int running = 0;
        // Does what can be done without waiting and returns, so it must be called again until the
        // finished message turns up below. Until then ok and status are left alone.
        curl_multi_perform(multi, &running);
        int left = 0;
        while (CURLMsg* msg = curl_multi_info_read(multi, &left)) {
            if (msg->msg != CURLMSG_DONE) continue;
            *ok = msg->data.result == CURLE_OK && !overCap;
            *status = 0;
            curl_easy_getinfo(easy, CURLINFO_RESPONSE_CODE, status);
            return true;
        }
        return false;
    }
};

LauncherUpdate::LauncherUpdate() {
    // The static makes libcurl's global set-up run once, with the first LauncherUpdate, however
    // many are made.
    static const bool once = [] { return curl_global_init(CURL_GLOBAL_DEFAULT) == CURLE_OK; }();
    (void)once;
}

// Lets a running installation finish, so that it is not cut off between its two renames.
LauncherUpdate::~LauncherUpdate() {
    if (unpacking_.valid()) unpacking_.wait();
}

void LauncherUpdate::Start(const std::string& packageUrl, int version, const std::string& destination) {
    // Unlike a transfer, an installation cannot be dropped: it is waited for, since a second one
    // for the same destination would use the same ".new" folder. Its result is discarded.
    if (unpacking_.valid()) unpacking_.wait();
    unpacking_ = {};
    transfer_.reset();
    outcome_.clear();
    version_ = version;
    destination_ = destination;
    if (!IsWebAddress(packageUrl)) return Finish("no reply");
    transfer_ = std::make_unique<Transfer>(packageUrl, onlineState.launcherLimits.replyBytes, onlineState.launcherLimits.replyMs);
    state_ = State::Asking;
}

void LauncherUpdate::Finish(const std::string& outcome) {
    transfer_.reset();
    outcome_ = outcome;
    state_ = State::Finished;
}

// Before Start and after Finished there is neither a task nor a transfer, so the hook can go on
// calling this at no cost.
bool LauncherUpdate::Poll() {
    if (state_ == State::Unpacking) {
        if (unpacking_.wait_for(std::chrono::seconds(0)) != std::future_status::ready) return true;
        // get() empties the future, so a later Start finds nothing to wait for.
        Finish(LauncherInstallName(unpacking_.get()));
        return false;
    }
    if (!transfer_) return false;
    bool ok = false;
    long status = 0;
    if (!transfer_->Step(&ok, &status)) return true;
    if (state_ == State::Asking) {
        // Any body of the right form counts, whatever the status.
        if (!ok) return Finish("no reply"), false;
        OnReply();
    } else {
        // Only a whole archive answered with success is unpacked.
        if (!ok || status != 200) return Finish("download failed"), false;
        OnArchive();
    }
    // OnReply and OnArchive either finish the update or set the next state, so this is true when a
    // download or the unpacking has just begun.
    return state_ != State::Finished;
}

void LauncherUpdate::OnReply() {
    const LauncherOffer offer = ParseLauncherReply(transfer_->body);
    if (!offer.valid) return Finish("bad reply");
    // An equal version is not fetched again: with 3 installed, an offer of 3 ends here and an
    // offer of 4 goes on.
    if (offer.version <= version_) return Finish("not newer");
    // The address comes from an unauthenticated server: nothing but the web is fetched.
    if (!IsWebAddress(offer.archiveUrl)) return Finish("bad reply");
    // Replaces the question's transfer and frees its body; offer holds its own copy of the
    // address, so it outlives that.
    transfer_ = std::make_unique<Transfer>(offer.archiveUrl, onlineState.launcherLimits.archiveBytes, onlineState.launcherLimits.archiveMs);
    state_ = State::Downloading;
}

void LauncherUpdate::OnArchive() {
    // Writing, unpacking, checking and swapping in the package wait on the disk and the decoder:
    // all of it runs beside the frame loop, which no longer reads the package once the launcher
    // has closed, and reports nothing.
    auto bytes = std::make_shared<std::string>(std::move(transfer_->body));
    transfer_.reset();
    const std::string archive = destination_ + ".zip", destination = destination_;
    // The task captures copies and not this object; the bytes go through a shared_ptr, so copying
    // the task does not copy the archive. It still reads onlineState.launcherLimits, which must
    // not change meanwhile. Without launch::async the task could be deferred, and Poll's wait_for
    // would never find it ready.
    unpacking_ = std::async(std::launch::async, [bytes, archive, destination] {
        if (!SaveBytes(*bytes, archive)) return LauncherInstall::NotInstalled;
        return InstallLauncherPackage(archive, destination);
    });
    state_ = State::Unpacking;
}

LauncherUpdate& LauncherPackageUpdate() {
    if (!onlineState.LauncherPackage) onlineState.LauncherPackage = std::make_unique<LauncherUpdate>();
    return *onlineState.LauncherPackage;
}

namespace {
void PollLauncherPackageUpdate() { LauncherPackageUpdate().Poll(); }
// target answers null unless the hook holds a plain void() function pointer, so lambdas and other
// callables are passed over before the addresses are compared.
bool IsLauncherPoll(const Ref<TInSystemFunction>& f) {
    auto* target = f->f.target<void (*)()>();
    return target && *target == &PollLauncherPackageUpdate;
}
}  // namespace

int RequestForPackage(const std::string& packageUrl, int version, const std::string& destination) {
    // Polled at the start of every frame; hooked once (the hooks are never removed).
    bool hooked = false;
    for (auto& f : runtimeState.InSystemFunctions) hooked = hooked || IsLauncherPoll(f);
    if (!hooked) AddInSystemFunction(PollLauncherPackageUpdate);
    LauncherPackageUpdate().Start(packageUrl, version, destination);
    return 0;
}

// Asks with the version of the package this launcher has read, which OnReply compares with the
// offer. Trailing slashes are cut from the preferences path, so "/prefs//" gives
// "/prefs/launcher/package".
int TLauncher::Request() {
    if (loading != 0) return 0;
    std::string root = preferencesLocation;
    while (root.size() > 1 && root.back() == '/') root.pop_back();
    RequestForPackage(packageUrl, version, root + "/launcher/package");
    return 0;
}

int RequestLauncherPackage() {
    if (onlineState.launcher) onlineState.launcher->Request();
    return 0;
}

int LauncherAppInitiation() {
    if (!onlineState.isLauncherAvailable) return 0;
    ShowLauncher(0);
    // ShowLauncher returns only once its screen has closed, so the package folder is no longer
    // being read when an update may replace it.
    RequestLauncherPackage();
    return 0;
}

}  // namespace eg
