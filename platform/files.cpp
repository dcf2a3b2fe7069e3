/*
 * Gives the program file access through paths that may differ in case from the names on disk, and
 * that may point at zip members or at data registered in memory as well as at real files. Disk
 * paths go through ResolvePath, which asks MatchEntry for each component's real spelling;
 * MatchEntry works from folder listings cached under one mutex. Code here that adds, removes or
 * renames entries clears that cache afterwards, so later lookups see the change. Whole-file loads
 * and saves sit beside Stream objects, whose typed reads and writes are built on the virtual Read
 * and Write.
 */
#include "platform/files.h"

#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <map>
#include <mutex>
#include <unordered_map>

#include "platform/files_internal.h"
#include "platform/text.h"

namespace eg {

namespace {

// ---- Case-insensitive path resolution ----

struct Listing {
    std::vector<std::string> names;
    std::vector<std::string> upper;  // the names upper-cased, same order
};

// Guards listings. It is not recursive, so nothing called while MatchEntry holds it may call
// InvalidateListings.
std::mutex cacheMutex;
std::unordered_map<std::string, Listing> listings;

// Takes no lock and leaves the cache alone, so ReadDir can use it too. A folder that cannot be
// opened gives an empty listing, the same as an empty folder.
Listing ReadListing(const std::string& dir) {
    Listing l;
    DIR* d = opendir(dir.c_str());
    if (!d) return l;
    while (dirent* e = readdir(d)) {
        if (!std::strcmp(e->d_name, ".") || !std::strcmp(e->d_name, "..")) continue;
        l.names.push_back(e->d_name);
    }
    closedir(d);
    // MatchEntry's binary search needs this order, and upper must be filled after the sort so that
    // index i means the same entry in both vectors.
    std::sort(l.names.begin(), l.names.end());
    for (auto& n : l.names) l.upper.push_back(ToUpper(n));
    return l;
}

// The entry of dir matching name: exact first, then without regard to case. A miss re-reads the
// folder once, since something outside the program may have added the entry.
bool MatchEntry(const std::string& dir, const std::string& name, std::string& found) {
    std::lock_guard<std::mutex> lock(cacheMutex);
    std::string upper = ToUpper(name);
    bool fresh = false;
    // Pass 0 uses the cached listing, or reads one if there is none; pass 1 reads it again. When
    // pass 0 has just read the folder, fresh stops pass 1 from repeating the work.
    for (int pass = 0; pass < 2; ++pass) {
        auto it = listings.find(dir);
        if (it == listings.end() || pass == 1) {
            if (pass == 1 && fresh) break;
            it = listings.insert_or_assign(dir, ReadListing(dir)).first;
            fresh = true;
        }
        const Listing& l = it->second;
        if (std::binary_search(l.names.begin(), l.names.end(), name)) { found = name; return true; }
        // If several names differ only in case, the first in byte order wins: with README and
        // Readme on disk, readme finds README.
        for (size_t i = 0; i < l.names.size(); ++i)
            if (l.upper[i] == upper) { found = l.names[i]; return true; }
    }
    return false;
}

// stat follows symbolic links, so a link that leads nowhere counts as absent.
bool Exists(const std::string& p) {
    struct stat st;
    return stat(p.c_str(), &st) == 0;
}

// The prefix INCBIN:: is 8 characters long, which is also the offset FindIncbin cuts at.
bool IsIncbinUrl(const std::string& path) {
    return path.size() >= 8 && EqualsNoCase(path.substr(0, 8), "INCBIN::");
}

struct Blob {
    const unsigned char* data;
    size_t size;
};
// Being a local static, the map is built on the first call, so registrations made during static
// initialisation find it ready.
std::map<std::string, Blob>& Incbins() {
    static std::map<std::string, Blob> m;
    return m;
}
// Needs a path that passed IsIncbinUrl, since substr(8) throws on a shorter one. Later insertions
// do not move map nodes, so the returned pointer stays valid as more blobs are registered.
const Blob* FindIncbin(const std::string& path) {
    auto it = Incbins().find(ToUpper(path.substr(8)));
    return it == Incbins().end() ? nullptr : &it->second;
}

// ---- Streams ----

class FileStream : public Stream {
public:
    // Takes ownership of f, which the destructor closes. The writable flag must agree with the
    // mode f was opened in, because it decides which of Read and Write does anything.
    FileStream(FILE* f, bool writable) : f_(f), writable_(writable) {}
    ~FileStream() override { std::fclose(f_); }
    size_t Read(void* buf, size_t n) override { return writable_ ? 0 : std::fread(buf, 1, n, f_); }
    size_t Write(const void* buf, size_t n) override { return writable_ ? std::fwrite(buf, 1, n, f_) : 0; }
    // Compares positions instead of using feof, so it is true as soon as the last byte has been
    // read, without a failed read first.
    bool Eof() override { return Pos() >= Size(); }
    int64_t Pos() override { return ftello(f_); }
    int64_t Size() override {
        // Written bytes may still be in the stdio buffer, where fstat would not count them.
        std::fflush(f_);
        struct stat st;
        return fstat(fileno(f_), &st) == 0 ? st.st_size : 0;
    }
    bool Seek(int64_t pos) override { return fseeko(f_, pos, SEEK_SET) == 0; }

private:
    FILE* f_;
    bool writable_;
};

// Reads either from a string it owns or from outside bytes it only points to; a non-null ext_
// selects the latter. Outside bytes must outlive the stream.
class MemoryStream : public Stream {
public:
    explicit MemoryStream(std::string data) : data_(std::move(data)) {}
    MemoryStream(const unsigned char* p, size_t n) : ext_(p), extSize_(n) {}
    size_t Read(void* buf, size_t n) override {
        size_t size = static_cast<size_t>(Size());
        if (pos_ >= size) return 0;
        // Cuts the request to what is left: at position 8 of 10 bytes, asking for 4 gives 2.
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
        // The end itself is a valid position; anything beyond it is refused and leaves the
        // position as it was.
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
    // Must be asked before fopen, since the write and append modes create the file. Only a newly
    // made entry makes the cached listings stale.
    bool existed = Exists(p);
    FILE* f = std::fopen(p.c_str(), mode);
    if (!f) return nullptr;
    if (!existed) platform_internal::InvalidateListings();
    struct stat st;
    // On Linux fopen can open a folder for reading and only the reads fail, so folders are turned
    // away here.
    if (fstat(fileno(f), &st) == 0 && S_ISDIR(st.st_mode)) {
        std::fclose(f);
        return nullptr;
    }
    return std::make_unique<FileStream>(f, writable);
}

}  // namespace

namespace platform_internal {
void InvalidateListings() {
    std::lock_guard<std::mutex> lock(cacheMutex);
    listings.clear();
}
}  // namespace platform_internal

// Rebuilds the path one component at a time, using the spelling on disk. With data/img/A.PNG on
// disk, Data/IMG/a.png grows from data to data/img to data/img/A.PNG. A path that exists as typed
// is returned at once, which also makes an exact match win.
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
                std::string dir = out.empty() ? "." : out;
                // On a miss MatchEntry leaves use as typed. Nothing below a missing component can
                // exist, so the rest is copied without lookups, which lets new files be created
                // under their given names.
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

// Prefixed paths are settled before any disk call. On disk stat follows links, and whatever is not
// a folder, a device for instance, counts as a file.
int FileType(const std::string& path) {
    if (IsZipUrl(path)) return platform_internal::ZipMemberType(path);
    if (IsIncbinUrl(path)) return FindIncbin(path) ? FILETYPE_FILE : FILETYPE_NONE;
    if (path.empty()) return FILETYPE_NONE;
    struct stat st;
    if (stat(ResolvePath(path).c_str(), &st) != 0) return FILETYPE_NONE;
    return S_ISDIR(st.st_mode) ? FILETYPE_DIR : FILETYPE_FILE;
}

// Returns -1 for something missing and 0 for a folder, so 0 does not prove an empty file.
int64_t FileSize(const std::string& path) {
    if (IsZipUrl(path)) return platform_internal::ZipMemberSize(path);
    if (IsIncbinUrl(path)) {
        const Blob* b = FindIncbin(path);
        return b ? static_cast<int64_t>(b->size) : -1;
    }
    struct stat st;
    if (path.empty() || stat(ResolvePath(path).c_str(), &st) != 0) return -1;
    return S_ISDIR(st.st_mode) ? 0 : st.st_size;
}

// Makes one level only; the parent must exist. A folder that is already there counts as success.
bool CreateDir(const std::string& path) {
    if (path.empty() || IsZipUrl(path)) return false;
    std::string p = ResolvePath(path);
    int r = mkdir(p.c_str(), 0777);
    platform_internal::InvalidateListings();
    if (r == 0) return true;
    struct stat st;
    return stat(p.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

bool DeleteFile(const std::string& path) {
    if (path.empty() || IsZipUrl(path)) return false;
    std::string p = ResolvePath(path);
    struct stat st;
    // lstat looks at the link itself, so a link to a folder is not taken for a folder and only the
    // link is removed.
    if (lstat(p.c_str(), &st) != 0 || S_ISDIR(st.st_mode)) return false;
    bool ok = unlink(p.c_str()) == 0;
    platform_internal::InvalidateListings();
    return ok;
}

bool DeleteDir(const std::string& path, bool recursive) {
    if (path.empty() || IsZipUrl(path)) return false;
    std::string p = ResolvePath(path);
    struct stat st;
    // A link to a folder is refused here, again because lstat does not follow it.
    if (lstat(p.c_str(), &st) != 0 || !S_ISDIR(st.st_mode)) return false;
    bool ok;
    if (recursive) {
        std::error_code ec;
        // A failure part of the way through may already have deleted entries, so the listings are
        // cleared whatever the result.
        std::filesystem::remove_all(p, ec);
        ok = !ec;
    } else {
        ok = rmdir(p.c_str()) == 0;
    }
    platform_internal::InvalidateListings();
    return ok;
}

// Goes through memory, so the source may be a zip member or registered data, while SaveBytes
// limits the target to disk paths.
bool CopyFile(const std::string& from, const std::string& to) {
    auto bytes = LoadBytes(from);
    return bytes && SaveBytes(*bytes, to);
}

bool RenameFile(const std::string& from, const std::string& to) {
    if (IsZipUrl(from) || IsZipUrl(to)) return false;
    bool ok = std::rename(ResolvePath(from).c_str(), ResolvePath(to).c_str()) == 0;
    platform_internal::InvalidateListings();
    return ok;
}

// Reads the folder afresh instead of using the cache. Names come back in byte order, without their
// folder.
std::vector<std::string> ReadDir(const std::string& path) {
    if (IsZipUrl(path)) return {};
    return ReadListing(ResolvePath(path.empty() ? "." : path)).names;
}

std::string RealPath(const std::string& path) {
    std::error_code ec;
    std::filesystem::path p = std::filesystem::absolute(ResolvePath(path.empty() ? "." : path), ec);
    if (ec) return path;
    // Resolves links in the part of the path that exists and tidies the rest as text; if that
    // fails, the whole path is only tidied as text.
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

// Gives a/b for a/b/c, an empty string when there is no slash, and / for an entry directly under
// the root.
std::string ExtractDir(const std::string& path) {
    size_t k = path.rfind('/');
    if (k == std::string::npos) return "";
    if (k == 0) return "/";
    return path.substr(0, k);
}

std::string ExtractExt(const std::string& path) {
    size_t dot = path.rfind('.');
    size_t slash = path.rfind('/');
    // A dot before the last slash belongs to a folder name: a.b/c has no extension, while x.tar.gz
    // has gz.
    if (dot == std::string::npos || (slash != std::string::npos && dot < slash)) return "";
    return path.substr(dot + 1);
}

std::string StripExt(const std::string& path) {
    size_t dot = path.rfind('.');
    size_t slash = path.rfind('/');
    if (dot == std::string::npos || (slash != std::string::npos && dot < slash)) return path;
    return path.substr(0, dot);
}

// An empty optional means the load failed; an empty file gives an empty string.
std::optional<std::string> LoadBytes(const std::string& path) {
    if (IsZipUrl(path)) return platform_internal::ReadZipMember(path);
    if (IsIncbinUrl(path)) {
        const Blob* b = FindIncbin(path);
        if (!b) return std::nullopt;
        return std::string(reinterpret_cast<const char*>(b->data), b->size);
    }
    if (path.empty()) return std::nullopt;
    auto s = OpenFileStream(path, "rb", false);
    if (!s) return std::nullopt;
    std::string out;
    char buf[65536];
    size_t n;
    while ((n = s->Read(buf, sizeof buf)) > 0) out.append(buf, n);
    return out;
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

bool SaveBytes(const std::string& bytes, const std::string& path) {
    if (path.empty() || IsZipUrl(path) || IsIncbinUrl(path)) return false;
    // Resolving first means that saving Save.DAT where save.dat exists replaces that file instead
    // of adding a second one.
    std::string p = ResolvePath(path);
    struct stat st;
    bool existed = lstat(p.c_str(), &st) == 0;
    // st is filled only when lstat succeeded, so existed has to be tested first. Links, devices
    // and the like are not plain and are written in place below.
    bool plainTarget = !existed || S_ISREG(st.st_mode);
    // Written beside the target and renamed over it, so that a failed write never leaves a
    // half-written file where a good one was.
    if (plainTarget) {
        // For out.txt in process 4242 this is out.txt.tmp~4242, so two processes saving the same
        // file do not share a temporary one.
        std::string tmp = p + ".tmp~" + std::to_string(getpid());
        if (FILE* f = std::fopen(tmp.c_str(), "wb")) {
            if (existed) fchmod(fileno(f), st.st_mode & 07777);  // the replaced file's permissions
            bool ok = std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
            // Buffered bytes may reach the file only at fclose, so its result counts. It stands
            // first in the expression so that the file is closed even after a short write.
            ok = (std::fclose(f) == 0) && ok;
            if (ok && std::rename(tmp.c_str(), p.c_str()) == 0) {
                platform_internal::InvalidateListings();
                return true;
            }
            unlink(tmp.c_str());
            // A failed write ends here with the target untouched. If only the rename failed,
            // control goes on to the in-place write.
            if (!ok) {
                platform_internal::InvalidateListings();
                return false;
            }
        }
    }
    // Folders that allow writing the file but not creating a neighbour: write in place.
    auto s = OpenFileStream(p, "wb", true);
    if (!s) return false;
    bool ok = s->Write(bytes.data(), bytes.size()) == bytes.size();
    s.reset();
    return ok;
}

// Returns 0 to 255, or -1 at the end, so the result must be kept in an int.
int Stream::ReadByte() {
    unsigned char b;
    return Read(&b, 1) == 1 ? b : -1;
}

// Lowest byte first: 01 02 00 00 gives 1 + 512 = 513. A short read gives 0, the same as a stored
// zero.
int32_t Stream::ReadInt() {
    unsigned char b[4];
    if (Read(b, 4) != 4) return 0;
    return static_cast<int32_t>(static_cast<uint32_t>(b[0]) | (static_cast<uint32_t>(b[1]) << 8) |
                                (static_cast<uint32_t>(b[2]) << 16) | (static_cast<uint32_t>(b[3]) << 24));
}

// The newline is consumed but not returned, and a carriage return before it is dropped. A blank
// line and the end of the stream both give an empty string; Eof tells them apart.
std::string Stream::ReadLine() {
    std::string line;
    int c;
    while ((c = ReadByte()) >= 0 && c != '\n') line += static_cast<char>(c);
    if (!line.empty() && line.back() == '\r') line.pop_back();
    return line;
}

std::string Stream::ReadAll() {
    std::string out;
    char buf[65536];
    size_t n;
    while ((n = Read(buf, sizeof buf)) > 0) out.append(buf, n);
    return out;
}

// Keeps the low 8 bits: 256 writes 0 and -1 writes 255.
bool Stream::WriteByte(int b) {
    unsigned char c = static_cast<unsigned char>(b);
    return Write(&c, 1) == 1;
}

// The mirror of ReadInt: -2 is written as FE FF FF FF.
bool Stream::WriteInt(int32_t v) {
    uint32_t u = static_cast<uint32_t>(v);
    unsigned char b[4] = {static_cast<unsigned char>(u), static_cast<unsigned char>(u >> 8),
                          static_cast<unsigned char>(u >> 16), static_cast<unsigned char>(u >> 24)};
    return Write(b, 4) == 4;
}

bool Stream::WriteString(const std::string& bytes) {
    return Write(bytes.data(), bytes.size()) == bytes.size();
}

bool Stream::WriteLine(const std::string& bytes) { return WriteString(bytes) && WriteByte('\n'); }

// A zip member is unpacked whole into a string the stream owns; registered data is read where it
// lies.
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

std::unique_ptr<Stream> WriteStream(const std::string& path) {
    if (path.empty() || IsZipUrl(path) || IsIncbinUrl(path)) return nullptr;
    return OpenFileStream(path, "wb", true);
}

// In append mode each write goes to the end of the file, even after a Seek.
std::unique_ptr<Stream> AppendStream(const std::string& path) {
    if (path.empty() || IsZipUrl(path) || IsIncbinUrl(path)) return nullptr;
    return OpenFileStream(path, "ab", true);
}

// Keeps the pointer, not a copy, so data must stay valid as long as it can be looked up.
// Registering a name again, in whatever case, replaces the earlier entry.
void RegisterIncbin(const std::string& name, const unsigned char* data, size_t size) {
    Incbins()[ToUpper(name)] = Blob{data, size};
}

}  // namespace eg
