/*
 * Resolves paths without regard to case and loads, saves, lists and streams files, zip members and
 * data registered in memory. Disk paths pass through ResolvePath, which uses folder listings
 * cached under a mutex; operations here that change folders clear them. LoadBytes enforces a size
 * limit, and SaveBytes writes a temporary file, flushes it and renames it over the target. Both
 * clear the path's old failure when they start on a zip or disk path and record a new one for
 * FileFailure, per thread. RemoveSaveLeftovers later deletes temporary files whose process has
 * gone.
 */
#include "platform/files/files.h"

#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <map>
#include <mutex>
#include <unordered_map>

#include "platform/files/files_internal.h"
#include "platform/os/system.h"
#include "platform/os/system_internal.h"
#include "core/text.h"

namespace eg {

namespace {

// ---- Case-insensitive path resolution ----

struct Listing {
    std::vector<std::string> names;
    std::vector<std::string> upper;  // the names upper-cased, same order
    timespec changed{};              // the folder's change time when it was read
    bool settled = false;            // read well after that change (a change within one clock tick shows no new time)
};

// A folder that cannot be examined gives a zero time, so its later appearance shows up as a
// change.
timespec FolderChanged(const std::string& dir) {
    struct stat st;
    return stat(dir.c_str(), &st) == 0 ? st.st_mtim : timespec{};
}

bool Same(const timespec& a, const timespec& b) { return a.tv_sec == b.tv_sec && a.tv_nsec == b.tv_nsec; }

std::mutex cacheMutex;
std::unordered_map<std::string, Listing> listings;

Listing ReadListing(const std::string& dir) {
    Listing l;
    // Taken before the entries are read: if the folder changes in between, the stored time is the
    // older one and the next miss reads the folder again.
    l.changed = FolderChanged(dir);
    timespec now{};
    clock_gettime(CLOCK_REALTIME, &now);
    // With a change at second 100, a read at 101 is not settled and a read at 103 is. A change
    // time in the future gives a negative difference and so also counts as unsettled.
    l.settled = now.tv_sec - l.changed.tv_sec >= 2;
    DIR* d = opendir(dir.c_str());
    if (!d) return l;
    while (dirent* e = readdir(d)) {
        if (!std::strcmp(e->d_name, ".") || !std::strcmp(e->d_name, "..")) continue;
        l.names.push_back(e->d_name);
    }
    closedir(d);
    // Sorting must come before upper is filled, because both vectors share their indexes and the
    // names are searched by bisection.
    std::sort(l.names.begin(), l.names.end());
    for (auto& n : l.names) l.upper.push_back(ToUpper(n));
    return l;
}

// The entry of dir matching name: exact first, then without regard to case. A miss re-reads the
// folder once if it has changed since it was read, since something outside the program may have
// added the entry.
bool MatchEntry(const std::string& dir, const std::string& name, std::string& found) {
    std::lock_guard<std::mutex> lock(cacheMutex);
    std::string upper = ToUpper(name);
    bool fresh = false;
    for (int pass = 0; pass < 2; ++pass) {
        auto it = listings.find(dir);
        if (it == listings.end() || pass == 1) {
            // The second pass is skipped when the listing was read a moment ago, or when it is
            // settled and the folder's time has not moved. An unsettled listing is read again on
            // each miss. The iterator is valid here because pass 0 found or inserted the entry and
            // the lock is still held.
            if (pass == 1 && (fresh || (it->second.settled && Same(it->second.changed, FolderChanged(dir))))) break;
            it = listings.insert_or_assign(dir, ReadListing(dir)).first;
            fresh = true;
        }
        const Listing& l = it->second;
        if (std::binary_search(l.names.begin(), l.names.end(), name)) { found = name; return true; }
        // Entries that differ only in case are tried in byte order, so the lookup readme prefers
        // README to Readme.
        for (size_t i = 0; i < l.names.size(); ++i)
            if (l.upper[i] == upper) { found = l.names[i]; return true; }
    }
    return false;
}

// Follows links, so a link whose target is gone counts as missing and ResolvePath goes on to look
// for another spelling.
bool Exists(const std::string& p) {
    struct stat st;
    return stat(p.c_str(), &st) == 0;
}

bool IsIncbinUrl(const std::string& path) {
    return path.size() >= 8 && EqualsNoCase(path.substr(0, 8), "INCBIN::");
}

struct Blob {
    const unsigned char* data;
    size_t size;
};
// A function-local static is constructed on first use, whatever the order in which source files
// are initialised.
std::map<std::string, Blob>& Incbins() {
    static std::map<std::string, Blob> m;
    return m;
}
// Call only after IsIncbinUrl has accepted the path: the name starts at offset 8, and substr
// throws if the path is shorter. incbin::logo.png looks up logo.png upper-cased.
const Blob* FindIncbin(const std::string& path) {
    auto it = Incbins().find(ToUpper(path.substr(8)));
    return it == Incbins().end() ? nullptr : &it->second;
}

// ---- Failures ----

using platform_internal::SaveStep;
// Shared by all threads, unlike the failure list, so a step set here affects saves on each of
// them.
std::atomic<SaveStep> failSavesAt{SaveStep::None};
// 64 shifted left by 20 is 67108864 bytes, the limit until SetFileReadLimit changes it.
std::atomic<int64_t> readLimit{int64_t(64) << 20};

// Per path, this thread's last failed load or save whose cause was more than a missing file.
thread_local std::map<std::string, std::string> failures;

// The key is the path as the caller spelled it, not the resolved one, so FileFailure has to be
// asked with the same spelling.
void ClearFailure(const std::string& path) { failures.erase(path); }

// err is an errno value whose text is added in brackets; 0 adds nothing. Callers must pass the
// value before another system call can overwrite it.
void Fail(const std::string& path, std::string reason, int err = 0) {
    if (err) reason += std::string(" (") + std::strerror(err) + ")";
    if (FailureLinesOnStderr()) std::fprintf(stderr, "ERROR: %s\n", reason.c_str());
    if (failures.size() >= 64) failures.clear();  // old news; the list must not grow for ever
    failures[path] = std::move(reason);
}

void TooLarge(const std::string& path, int64_t limit) {
    // Whole multiples of 1048576 are shown in MB and others exactly: 67108864 reads as 64 MB and
    // 1000 as 1000 bytes.
    std::string size = limit % (1 << 20) == 0 ? std::to_string(limit >> 20) + " MB" : std::to_string(limit) + " bytes";
    Fail(path, "cannot read '" + path + "': larger than the limit of " + size);
}

// A save step that a test has told to fail, as on a full disk.
bool Injected(SaveStep step, int err) {
    // Sets errno like a real failure would, so the caller's ordinary error path produces the
    // message. Callers test this before the real call, which is then skipped.
    if (failSavesAt.load() != step) return false;
    errno = err;
    return true;
}

// One write call; a test's full disk takes 4096 bytes and then refuses.
ssize_t WriteSome(int fd, const char* p, size_t n, size_t done) {
    constexpr size_t kRoom = 4096;
    if (failSavesAt.load() == SaveStep::Write) {
        if (done >= kRoom) {
            errno = ENOSPC;
            return -1;
        }
        // A 10000-byte save gets 4096 bytes written and fails on the next call, while one of 4096
        // bytes or fewer finishes before the refusal is reached.
        n = std::min(n, kRoom - done);
    }
    return write(fd, p, n);
}

// ---- Streams ----

class FileStream : public Stream {
public:
    // The stream owns f from here on and closes it when destroyed. A stream opened for writing
    // reads nothing, and one opened for reading writes nothing.
    FileStream(FILE* f, bool writable) : f_(f), writable_(writable) {}
    ~FileStream() override { std::fclose(f_); }
    size_t Read(void* buf, size_t n) override { return writable_ ? 0 : std::fread(buf, 1, n, f_); }
    size_t Write(const void* buf, size_t n) override { return writable_ ? std::fwrite(buf, 1, n, f_) : 0; }
    // True once the position reaches the size, so a loop can test it before reading.
    bool Eof() override { return Pos() >= Size(); }
    int64_t Pos() override { return ftello(f_); }
    int64_t Size() override {
        // Pushes buffered writes out first; otherwise fstat would report a size that lacks them.
        std::fflush(f_);
        struct stat st;
        return fstat(fileno(f_), &st) == 0 ? st.st_size : 0;
    }
    bool Seek(int64_t pos) override { return fseeko(f_, pos, SEEK_SET) == 0; }

private:
    FILE* f_;
    bool writable_;
};

// Serves bytes from memory, either an owned string or a borrowed block chosen by a non-null ext_.
// The borrowed block is not copied and must outlive the stream.
class MemoryStream : public Stream {
public:
    explicit MemoryStream(std::string data) : data_(std::move(data)) {}
    MemoryStream(const unsigned char* p, size_t n) : ext_(p), extSize_(n) {}
    size_t Read(void* buf, size_t n) override {
        size_t size = static_cast<size_t>(Size());
        // This test also protects the subtraction below, which is unsigned and would wrap if the
        // position were past the size.
        if (pos_ >= size) return 0;
        n = std::min(n, size - pos_);
        std::memcpy(buf, Bytes() + pos_, n);
        pos_ += n;
        return n;
    }
    size_t Write(const void*, size_t) override { return 0; }
    bool Eof() override { return pos_ >= static_cast<size_t>(Size()); }
    int64_t Pos() override { return static_cast<int64_t>(pos_); }
    int64_t Size() override { return static_cast<int64_t>(ext_ ? extSize_ : data_.size()); }
    bool Seek(int64_t pos) override {
        // Seeking exactly to the end is allowed; a refused seek does not move the position.
        if (pos < 0 || pos > Size()) return false;
        pos_ = static_cast<size_t>(pos);
        return true;
    }

private:
    const char* Bytes() const { return ext_ ? reinterpret_cast<const char*>(ext_) : data_.data(); }
    std::string data_;
    const unsigned char* ext_ = nullptr;
    size_t extSize_ = 0;
    size_t pos_ = 0;
};

std::unique_ptr<Stream> OpenFileStream(const std::string& path, const char* mode, bool writable) {
    std::string p = ResolvePath(path);
    // Asked before fopen because opening for writing may create the file, and only a new entry
    // makes the listings out of date.
    bool existed = Exists(p);
    FILE* f = std::fopen(p.c_str(), mode);
    if (!f) return nullptr;
    if (!existed) platform_internal::InvalidateListings();
    struct stat st;
    // Opening a folder for reading can succeed on Linux, so the type is checked on the open file
    // and folders yield no stream.
    if (fstat(fileno(f), &st) == 0 && S_ISDIR(st.st_mode)) {
        std::fclose(f);
        return nullptr;
    }
    return std::make_unique<FileStream>(f, writable);
}

}  // namespace

namespace platform_internal {
// Takes cacheMutex itself, so it must not be called from code that already holds it.
void InvalidateListings() {
    std::lock_guard<std::mutex> lock(cacheMutex);
    listings.clear();
}

void FailSavesAt(SaveStep step) { failSavesAt = step; }
}  // namespace platform_internal

// Returns an existing path untouched; otherwise it replaces each component by its spelling on
// disk. If only data/img exists, Data/IMG/new.txt becomes data/img/new.txt. Prefixed and empty
// paths come back unchanged.
std::string ResolvePath(const std::string& path) {
    if (path.empty() || IsZipUrl(path) || IsIncbinUrl(path) || Exists(path)) return path;
    bool absolute = path[0] == '/';
    std::string out = absolute ? "/" : "";
    bool missing = false;
    size_t i = absolute ? 1 : 0;
    while (i <= path.size()) {
        size_t j = path.find('/', i);
        if (j == std::string::npos) j = path.size();
        std::string comp = path.substr(i, j - i);
        if (!comp.empty()) {
            std::string use = comp;
            if (!missing && comp != "." && comp != "..") {
                // A relative path starts with nothing collected, so its first component is looked
                // up in the current folder.
                std::string dir = out.empty() ? "." : out;
                // After the first miss the remaining components keep their given spelling, since
                // there is no folder left to search.
                if (!MatchEntry(dir, comp, use)) missing = true;
            }
            if (!out.empty() && out.back() != '/') out += '/';
            out += use;
        }
        if (j < path.size() && j + 1 == path.size()) out += '/';  // keep a trailing slash
        i = j + 1;
    }
    return out;
}

void FlushPathCache() { platform_internal::InvalidateListings(); }

namespace {
// Folders the system services make and programs they run change the disk behind the listings.
[[maybe_unused]] const bool flushRegistered = (platform_internal::SetPathCacheFlush(FlushPathCache), true);
}  // namespace

int FileType(const std::string& path) {
    if (IsZipUrl(path)) return platform_internal::ZipMemberType(path);
    if (IsIncbinUrl(path)) return FindIncbin(path) ? FILETYPE_FILE : FILETYPE_NONE;
    if (path.empty()) return FILETYPE_NONE;
    struct stat st;
    if (stat(ResolvePath(path).c_str(), &st) != 0) return FILETYPE_NONE;
    return S_ISDIR(st.st_mode) ? FILETYPE_DIR : FILETYPE_FILE;
}

// Uses lstat, so a link is not a plain file even when it leads to one.
bool IsPlainFile(const std::string& path) {
    struct stat st;
    if (path.empty() || IsZipUrl(path) || IsIncbinUrl(path)) return false;
    return lstat(ResolvePath(path).c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

int64_t FileSize(const std::string& path) {
    if (IsZipUrl(path)) return platform_internal::ZipMemberSize(path);
    if (IsIncbinUrl(path)) {
        const Blob* b = FindIncbin(path);
        return b ? static_cast<int64_t>(b->size) : -1;
    }
    struct stat st;
    // -1 stands for missing or unreadable, while a folder reports 0.
    if (path.empty() || stat(ResolvePath(path).c_str(), &st) != 0) return -1;
    return S_ISDIR(st.st_mode) ? 0 : st.st_size;
}

bool CreateDir(const std::string& path) {
    if (path.empty() || IsZipUrl(path)) return false;
    std::string p = ResolvePath(path);
    int r = mkdir(p.c_str(), 0777);
    platform_internal::InvalidateListings();
    if (r == 0) return true;
    struct stat st;
    // mkdir also fails when the folder already exists, which is accepted here; a file of that name
    // is not.
    return stat(p.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

bool DeleteFile(const std::string& path) {
    if (path.empty() || IsZipUrl(path)) return false;
    std::string p = ResolvePath(path);
    struct stat st;
    // Without following links, a link to a folder passes this test and unlink removes just the
    // link.
    if (lstat(p.c_str(), &st) != 0 || S_ISDIR(st.st_mode)) return false;
    bool ok = unlink(p.c_str()) == 0;
    platform_internal::InvalidateListings();
    return ok;
}

bool DeleteDir(const std::string& path, bool recursive) {
    if (path.empty() || IsZipUrl(path)) return false;
    std::string p = ResolvePath(path);
    struct stat st;
    // Only a real folder passes; a link to one is refused, so its target is not emptied through
    // the link.
    if (lstat(p.c_str(), &st) != 0 || !S_ISDIR(st.st_mode)) return false;
    bool ok;
    if (recursive) {
        std::error_code ec;
        std::filesystem::remove_all(p, ec);
        ok = !ec;
    } else {
        ok = rmdir(p.c_str()) == 0;
    }
    platform_internal::InvalidateListings();
    return ok;
}

// The whole file is held in memory, so the read limit applies. A recorded failure is filed under
// from if loading failed and under to if saving did.
bool CopyFile(const std::string& from, const std::string& to) {
    auto bytes = LoadBytes(from);
    return bytes && SaveBytes(*bytes, to);
}

// rename replaces an existing file at the target and cannot move between file systems.
bool RenameFile(const std::string& from, const std::string& to) {
    if (IsZipUrl(from) || IsZipUrl(to)) return false;
    bool ok = std::rename(ResolvePath(from).c_str(), ResolvePath(to).c_str()) == 0;
    platform_internal::InvalidateListings();
    return ok;
}

// Bypasses the cache and so shows the folder as it is now. An unreadable folder gives an empty
// list.
std::vector<std::string> ReadDir(const std::string& path) {
    if (IsZipUrl(path)) return {};
    return ReadListing(ResolvePath(path.empty() ? "." : path)).names;
}

std::string RealPath(const std::string& path) {
    std::error_code ec;
    std::filesystem::path p = std::filesystem::absolute(ResolvePath(path.empty() ? "." : path), ec);
    if (ec) return path;
    // Works even if the end of the path does not exist: the existing part has its links resolved
    // and the rest is only normalised.
    auto c = std::filesystem::weakly_canonical(p, ec);
    std::string s = ec ? p.lexically_normal().string() : c.string();
    while (s.size() > 1 && s.back() == '/') s.pop_back();
    return s;
}

std::string CurrentDir() {
    std::error_code ec;
    auto p = std::filesystem::current_path(ec);
    return ec ? std::string() : p.string();
}

bool ChangeDir(const std::string& path) {
    bool ok = chdir(ResolvePath(path).c_str()) == 0;
    platform_internal::InvalidateListings();  // relative listings now mean other folders
    return ok;
}

std::string StripDir(const std::string& path) {
    size_t k = path.rfind('/');
    return k == std::string::npos ? path : path.substr(k + 1);
}

std::string ExtractDir(const std::string& path) {
    size_t k = path.rfind('/');
    if (k == std::string::npos) return "";
    if (k == 0) return "/";
    return path.substr(0, k);
}

// Both positions are needed: in a.b/c the last dot comes before the last slash and belongs to the
// folder. The result has no dot, so x.tar.gz gives gz.
std::string ExtractExt(const std::string& path) {
    size_t dot = path.rfind('.');
    size_t slash = path.rfind('/');
    if (dot == std::string::npos || (slash != std::string::npos && dot < slash)) return "";
    return path.substr(dot + 1);
}

std::string StripExt(const std::string& path) {
    size_t dot = path.rfind('.');
    size_t slash = path.rfind('/');
    if (dot == std::string::npos || (slash != std::string::npos && dot < slash)) return path;
    return path.substr(0, dot);
}

std::optional<std::string> LoadBytes(const std::string& path) {
    // Read once, so a change made by another thread during the load does not alter the limit
    // halfway.
    const int64_t limit = readLimit.load();
    if (IsZipUrl(path)) {
        ClearFailure(path);
        // The size is checked before unpacking, so an oversized member is never expanded into
        // memory.
        if (platform_internal::ZipMemberSize(path) > limit) {
            TooLarge(path, limit);
            return std::nullopt;
        }
        return platform_internal::ReadZipMember(path);
    }
    if (IsIncbinUrl(path)) {
        const Blob* b = FindIncbin(path);
        if (!b) return std::nullopt;
        return std::string(reinterpret_cast<const char*>(b->data), b->size);
    }
    if (path.empty()) return std::nullopt;
    ClearFailure(path);
    // Opened without waiting, so that a pipe nobody writes to reads as empty instead of holding
    // the program up; then read with waiting.
    int fd = open(ResolvePath(path).c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) return std::nullopt;
    struct stat st;
    // Checked on the open descriptor, so it describes the very file that will be read. A folder
    // gives no bytes and no recorded failure.
    if (fstat(fd, &st) != 0 || S_ISDIR(st.st_mode)) {
        close(fd);
        return std::nullopt;
    }
    // Clears only O_NONBLOCK and keeps the other flags. Otherwise a pipe with a writer that is
    // briefly idle would fail with EAGAIN.
    if (int flags = fcntl(fd, F_GETFL); flags >= 0) fcntl(fd, F_SETFL, flags & ~O_NONBLOCK);
    // A file's size is known before reading; a device or a pipe is read up to one byte past the
    // limit, which is how it shows it has more.
    if (S_ISREG(st.st_mode) && st.st_size > limit) {
        close(fd);
        TooLarge(path, limit);
        return std::nullopt;
    }
    std::string out;
    if (S_ISREG(st.st_mode)) out.reserve(static_cast<size_t>(st.st_size));
    char buf[65536];
    for (;;) {
        // With a limit of 100 and 60 bytes read, room is 41, so at most 101 bytes are ever
        // collected. Room is at least 1 at this point, so a read of 0 really means the end.
        size_t room = static_cast<size_t>(limit + 1 - static_cast<int64_t>(out.size()));
        ssize_t n = read(fd, buf, std::min(sizeof buf, room));
        // A signal interrupted the call before it read anything; trying again loses nothing.
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            // Recorded before close, which could overwrite errno.
            Fail(path, "cannot read '" + path + "'", errno);
            close(fd);
            return std::nullopt;
        }
        if (n == 0) break;
        out.append(buf, static_cast<size_t>(n));
        if (static_cast<int64_t>(out.size()) > limit) {
            close(fd);
            TooLarge(path, limit);
            return std::nullopt;
        }
    }
    close(fd);
    return out;
}

void SetFileReadLimit(int64_t bytes) {
    // Zero and negative values are ignored and leave the current limit in place.
    if (bytes > 0) readLimit = bytes;
}

int64_t FileReadLimit() { return readLimit.load(); }

// Returns an empty string when nothing is recorded, which includes a missing file. It sees only
// failures of the calling thread.
std::string FileFailure(const std::string& path) {
    auto it = failures.find(path);
    return it == failures.end() ? std::string() : it->second;
}

std::optional<std::string> LoadText(const std::string& path) {
    auto bytes = LoadBytes(path);
    if (!bytes) return std::nullopt;
    return DecodeTextBytes(*bytes);
}

bool SaveText(const std::string& text, const std::string& path) {
    return SaveBytes(EncodeTextBytes(text), path);
}

bool SaveString(const std::string& text, const std::string& path) {
    return SaveBytes(TextToLatin1(text), path);
}

namespace {
constexpr const char* kSaveTempMark = ".tmp~";

std::string SaveTempPath(const std::string& path) { return path + kSaveTempMark + std::to_string(getpid()); }

// The process id a save's temporary file name ends in, or 0 when the name is not one.
pid_t SaveTempOwner(const std::string& name) {
    // The last mark is used, so a target whose own name contains the mark still works.
    // game.sav.tmp~4242 gives 4242; a name that begins with the mark has no target and gives 0.
    size_t mark = name.rfind(kSaveTempMark);
    if (mark == std::string::npos || mark == 0) return 0;
    std::string digits = name.substr(mark + std::strlen(kSaveTempMark));
    // At most 9 digits means at most 999999999, which fits a 32-bit pid_t, and the digits-only
    // test keeps stol from throwing.
    if (digits.empty() || digits.size() > 9 || digits.find_first_not_of("0123456789") != std::string::npos) return 0;
    return static_cast<pid_t>(std::stol(digits));
}
}  // namespace

void RemoveSaveLeftovers(const std::string& folder) {
    std::string dir = ResolvePath(folder);
    if (!dir.empty() && dir.back() != '/') dir += '/';
    bool removed = false;
    for (const std::string& name : ReadDir(dir)) {
        pid_t owner = SaveTempOwner(name);
        if (owner <= 0) continue;
        // Signal 0 sends nothing and only asks whether the process exists. Any error but ESRCH,
        // such as EPERM, means it may be alive, so its file stays. Files with this process's own
        // id are removed, so no save may be running in this folder at the time.
        if (owner != getpid() && (kill(owner, 0) == 0 || errno != ESRCH)) continue;
        struct stat st;
        if (lstat((dir + name).c_str(), &st) != 0 || !S_ISREG(st.st_mode)) continue;
        // unlink stands on the left so that it runs even after an earlier removal has set the
        // flag.
        removed = unlink((dir + name).c_str()) == 0 || removed;
    }
    if (removed) platform_internal::InvalidateListings();
}

bool SaveBytes(const std::string& bytes, const std::string& path) {
    if (path.empty() || IsZipUrl(path) || IsIncbinUrl(path)) return false;
    ClearFailure(path);
    std::string p = ResolvePath(path);
    struct stat st;
    bool existed = lstat(p.c_str(), &st) == 0;
    if (existed && S_ISLNK(st.st_mode)) {
        // The link stays; the file it leads to is the one replaced.
        if (char* real = realpath(p.c_str(), nullptr)) {
            // From here on p is the real file, so the temporary file lands in its folder and the
            // rename replaces it instead of the link. st is read again for the real file's type
            // and permissions.
            p = real;
            std::free(real);
            existed = stat(p.c_str(), &st) == 0;
        } else {
            existed = false;
        }
    }
    // A folder comes this way as well; it cannot be opened for writing, so the save fails.
    if (existed && !S_ISREG(st.st_mode)) {
        // A device or a pipe cannot be replaced: it is written to as it is.
        auto s = OpenFileStream(p, "wb", true);
        bool ok = s && s->Write(bytes.data(), bytes.size()) == bytes.size();
        if (!ok) Fail(path, "cannot write '" + path + "'", errno);
        return ok;
    }
    // Written beside the target, flushed to disk and renamed over it, so that a failed save never
    // leaves a half-written file where a good one was. Nothing is ever written in place: a folder
    // that cannot take the temporary file cannot take the save.
    std::string tmp = SaveTempPath(p);
    // 0666 is narrowed by the umask, giving a new file the usual permissions. O_TRUNC clears
    // whatever an earlier save with the same name left behind.
    int fd = Injected(SaveStep::Create, ENOSPC) ? -1 : open(tmp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
    if (fd < 0) {
        Fail(path, "cannot save '" + path + "': no temporary file can be made beside it", errno);
        return false;
    }
    if (existed) fchmod(fd, st.st_mode & 07777);  // the replaced file's permissions
    // The shared exit for failures once the temporary file exists. It saves errno first because
    // close and unlink may change it, and returns false so that callers can return its result
    // directly.
    auto abandon = [&](const char* what) {
        int err = errno;
        if (fd >= 0) close(fd);
        unlink(tmp.c_str());
        platform_internal::InvalidateListings();
        Fail(path, "cannot save '" + path + "': " + what, err);
        return false;
    };
    // write may take fewer bytes than offered, so the loop goes on from done. Empty input skips
    // the loop and produces an empty file.
    for (size_t done = 0; done < bytes.size();) {
        ssize_t n = WriteSome(fd, bytes.data() + done, bytes.size() - done, done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            // A result of 0 sets no errno, so one is supplied for the message; trying again could
            // loop for ever.
            if (n == 0) errno = ENOSPC;
            return abandon("writing failed");
        }
        done += static_cast<size_t>(n);
    }
    // The data must be on disk before the rename; otherwise a crash could leave the target's name
    // on a file whose contents were never stored.
    if (Injected(SaveStep::Sync, EIO) || fsync(fd) != 0) return abandon("flushing to disk failed");
    int closed = close(fd);
    // Set before the result is checked, so that abandon does not close the number again; another
    // thread may already have been given it.
    fd = -1;
    if (closed != 0) return abandon("flushing to disk failed");
    // rename swaps the name in one step, so a reader opening the path finds either the old file or
    // the complete new one.
    if (Injected(SaveStep::Rename, EACCES) || std::rename(tmp.c_str(), p.c_str()) != 0)
        return abandon("the new file cannot take the old one's place");
    platform_internal::InvalidateListings();
    return true;
}

// The byte comes back as 0 to 255, which leaves -1 free to mean that nothing could be read.
int Stream::ReadByte() {
    unsigned char b;
    return Read(&b, 1) == 1 ? b : -1;
}

// Joins four bytes, lowest first: 00 01 00 00 gives 256. The casts to unsigned come first because
// shifting a byte of 128 or more by 24 would overflow a signed int. Fewer than four bytes give 0.
int32_t Stream::ReadInt() {
    unsigned char b[4];
    if (Read(b, 4) != 4) return 0;
    return static_cast<int32_t>(static_cast<uint32_t>(b[0]) | (static_cast<uint32_t>(b[1]) << 8) |
                                (static_cast<uint32_t>(b[2]) << 16) | (static_cast<uint32_t>(b[3]) << 24));
}

// Accepts both line endings: the bytes of ab, carriage return, newline return ab. A last line
// without a newline is returned too.
std::string Stream::ReadLine() {
    std::string line;
    int c;
    while ((c = ReadByte()) >= 0 && c != '\n') line += static_cast<char>(c);
    if (!line.empty() && line.back() == '\r') line.pop_back();
    return line;
}

// Reads from the current position, not from the start, until Read returns 0.
std::string Stream::ReadAll() {
    std::string out;
    char buf[65536];
    size_t n;
    while ((n = Read(buf, sizeof buf)) > 0) out.append(buf, n);
    return out;
}

// Values outside 0 to 255 wrap to their low 8 bits, so 257 writes 1.
bool Stream::WriteByte(int b) {
    unsigned char c = static_cast<unsigned char>(b);
    return Write(&c, 1) == 1;
}

// Splits the value lowest byte first whatever the machine's byte order, so 256 is written as 00 01
// 00 00 and ReadInt gets it back.
bool Stream::WriteInt(int32_t v) {
    uint32_t u = static_cast<uint32_t>(v);
    unsigned char b[4] = {static_cast<unsigned char>(u), static_cast<unsigned char>(u >> 8),
                          static_cast<unsigned char>(u >> 16), static_cast<unsigned char>(u >> 24)};
    return Write(b, 4) == 4;
}

// Adds neither a length nor a terminator, so a reader has to know where the string ends.
bool Stream::WriteString(const std::string& bytes) {
    return Write(bytes.data(), bytes.size()) == bytes.size();
}

bool Stream::WriteLine(const std::string& bytes) { return WriteString(bytes) && WriteByte('\n'); }

// Zip members are held unpacked in the stream, registered data is borrowed, and disk files are
// read as they go.
std::unique_ptr<Stream> ReadStream(const std::string& path) {
    if (IsZipUrl(path)) {
        auto bytes = platform_internal::ReadZipMember(path);
        if (!bytes) return nullptr;
        return std::make_unique<MemoryStream>(std::move(*bytes));
    }
    if (IsIncbinUrl(path)) {
        const Blob* b = FindIncbin(path);
        if (!b) return nullptr;
        return std::make_unique<MemoryStream>(b->data, b->size);
    }
    if (path.empty()) return nullptr;
    return OpenFileStream(path, "rb", false);
}

// Opening empties an existing file at once and writes straight into it, without SaveBytes's
// temporary file.
std::unique_ptr<Stream> WriteStream(const std::string& path) {
    if (path.empty() || IsZipUrl(path) || IsIncbinUrl(path)) return nullptr;
    return OpenFileStream(path, "wb", true);
}

// Creates the file if it is missing; writes go to the end wherever Seek has moved.
std::unique_ptr<Stream> AppendStream(const std::string& path) {
    if (path.empty() || IsZipUrl(path) || IsIncbinUrl(path)) return nullptr;
    return OpenFileStream(path, "ab", true);
}

// Stores the pointer and size under the upper-cased name, replacing an earlier entry. The bytes
// are not copied and must outlive lookups and the streams opened on them.
void RegisterIncbin(const std::string& name, const unsigned char* data, size_t size) {
    Incbins()[ToUpper(name)] = Blob{data, size};
}

}  // namespace eg
