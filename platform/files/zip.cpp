// Members of zip archives, read whole through minizip.
#include <sys/stat.h>
#include <unzip.h>

#include <cstdio>
#include <map>
#include <mutex>

#include "platform/files/files.h"
#include "platform/files/files_internal.h"
#include "platform/os/system.h"
#include "core/text.h"

namespace eg {

namespace {

struct Member {
    std::string name;
    std::string upper;
    unz64_file_pos pos{};
    int64_t size = 0;
};

// The member list of one archive, kept while the archive file is unchanged.
struct Index {
    int64_t mtime = 0, fileSize = -1;
    bool ok = false;
    std::vector<Member> members;
};

std::mutex zipMutex;
std::map<std::string, Index> indexes;

void ZipError(const std::string& text) { ResourceError(text); }

bool ReadIndex(const std::string& path, const std::string& shown, Index& idx) {
    unzFile uf = unzOpen64(path.c_str());
    if (!uf) return false;
    bool ok = true;
    size_t refused = 0;
    int r = unzGoToFirstFile(uf);
    while (r == UNZ_OK) {
        // minizip neither terminates a name it cuts nor says it cut one: the length comes first,
        // then the name is read into a buffer of exactly that size.
        unz_file_info64 info;
        if (unzGetCurrentFileInfo64(uf, &info, nullptr, 0, nullptr, 0, nullptr, 0) != UNZ_OK) {
            ok = false;
            break;
        }
        if (info.size_filename == 0 || info.size_filename > kMaxZipMemberName) {
            ++refused;
            r = unzGoToNextFile(uf);
            continue;
        }
        std::string name(info.size_filename, '\0');
        if (unzGetCurrentFileInfo64(uf, &info, name.data(), static_cast<uLong>(name.size()), nullptr, 0, nullptr,
                                    0) != UNZ_OK) {
            ok = false;
            break;
        }
        // A name with a NUL inside could never be asked for by its text.
        if (name.find('\0') != std::string::npos) {
            ++refused;
            r = unzGoToNextFile(uf);
            continue;
        }
        Member m;
        m.name = std::move(name);
        m.upper = ToUpper(m.name);
        m.size = static_cast<int64_t>(info.uncompressed_size);
        unzGetFilePos64(uf, &m.pos);
        idx.members.push_back(std::move(m));
        r = unzGoToNextFile(uf);
    }
    if (r != UNZ_OK && r != UNZ_END_OF_LIST_OF_FILE) ok = false;
    unzClose(uf);
    if (refused)
        ZipError("zip archive '" + shown + "': " + std::to_string(refused) + " member(s) with an empty name or one longer than " +
                 std::to_string(kMaxZipMemberName) + " bytes left out");
    return ok;
}

// The archive's index, or null when the archive is missing (silently) or unreadable (reported).
const Index* GetIndex(const std::string& archive, std::string& resolved) {
    resolved = ResolvePath(archive);
    struct stat st;
    if (stat(resolved.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return nullptr;
    Index& idx = indexes[resolved];
    // To the nanosecond: an archive rewritten within a second at the same size is still new.
    const int64_t mtime = static_cast<int64_t>(st.st_mtim.tv_sec) * 1000000000 + st.st_mtim.tv_nsec;
    if (idx.mtime != mtime || idx.fileSize != static_cast<int64_t>(st.st_size)) {
        idx = Index{};
        idx.mtime = mtime;
        idx.fileSize = st.st_size;
        idx.ok = ReadIndex(resolved, archive, idx);
    }
    if (!idx.ok) {
        ZipError("cannot open zip archive '" + archive + "' (damaged or not a zip archive)");
        return nullptr;
    }
    return &idx;
}

std::string CleanMember(const std::string& member) {
    size_t a = 0;
    while (a < member.size() && member[a] == '/') ++a;
    return member.substr(a);
}

const Member* FindMember(const Index& idx, const std::string& member) {
    for (auto& m : idx.members)
        if (m.name == member) return &m;
    std::string upper = ToUpper(member);
    for (auto& m : idx.members)
        if (m.upper == upper) return &m;
    return nullptr;
}

}  // namespace

bool IsZipUrl(const std::string& path) {
    return path.size() >= 5 && EqualsNoCase(path.substr(0, 5), "zip::");
}

std::vector<std::string> ZipMembers(const std::string& archivePath) {
    std::lock_guard<std::mutex> lock(zipMutex);
    std::string resolved;
    const Index* idx = GetIndex(archivePath, resolved);
    std::vector<std::string> out;
    if (idx)
        for (auto& m : idx->members) out.push_back(m.name);
    return out;
}

namespace platform_internal {

bool SplitZipUrl(const std::string& url, std::string& archive, std::string& member) {
    if (!IsZipUrl(url)) return false;
    std::string rest = url.substr(5);
    // The archive ends at the first "//" behind which an archive file stands; else at the first "//".
    size_t first = std::string::npos;
    for (size_t k = rest.find("//"); k != std::string::npos; k = rest.find("//", k + 1)) {
        if (first == std::string::npos) first = k;
        if (k > 0) {
            struct stat st;
            if (stat(ResolvePath(rest.substr(0, k)).c_str(), &st) == 0 && S_ISREG(st.st_mode)) {
                first = k;
                break;
            }
        }
    }
    if (first == std::string::npos) return false;
    archive = rest.substr(0, first);
    member = CleanMember(rest.substr(first + 2));
    return true;
}

std::optional<std::string> ReadZipMember(const std::string& url) {
    std::string archive, member;
    if (!SplitZipUrl(url, archive, member)) return std::nullopt;
    std::lock_guard<std::mutex> lock(zipMutex);
    std::string resolved;
    const Index* idx = GetIndex(archive, resolved);
    if (!idx) return std::nullopt;
    const Member* m = FindMember(*idx, member);
    if (!m || (!m->name.empty() && m->name.back() == '/')) return std::nullopt;

    unzFile uf = unzOpen64(resolved.c_str());
    if (!uf) {
        ZipError("cannot open zip archive '" + archive + "'");
        return std::nullopt;
    }
    std::string out;
    bool ok = unzGoToFilePos64(uf, &m->pos) == UNZ_OK && unzOpenCurrentFile(uf) == UNZ_OK;
    if (ok) {
        // The declared size is only a hint: a damaged header must not make us allocate wildly.
        out.reserve(static_cast<size_t>(std::min<int64_t>(m->size, 64 << 20)));
        char buf[65536];
        int n;
        // A member that gives more than its declared size, past the read limit, is refused.
        const auto limit = static_cast<size_t>(FileReadLimit());
        while ((n = unzReadCurrentFile(uf, buf, sizeof buf)) > 0 && out.size() <= limit)
            out.append(buf, static_cast<size_t>(n));
        if (out.size() > limit) ok = false;
        if (n < 0) ok = false;
        if (unzCloseCurrentFile(uf) != UNZ_OK) ok = false;  // CRC mismatch included
    }
    unzClose(uf);
    if (!ok) {
        ZipError("cannot read '" + member + "' from zip archive '" + archive + "' (damaged)");
        return std::nullopt;
    }
    return out;
}

int ZipMemberType(const std::string& url) {
    std::string archive, member;
    if (!SplitZipUrl(url, archive, member)) return FILETYPE_NONE;
    std::lock_guard<std::mutex> lock(zipMutex);
    std::string resolved;
    const Index* idx = GetIndex(archive, resolved);
    if (!idx) return FILETYPE_NONE;
    while (!member.empty() && member.back() == '/') member.pop_back();
    if (member.empty()) return FILETYPE_DIR;
    if (const Member* m = FindMember(*idx, member)) return m->name.back() == '/' ? FILETYPE_DIR : FILETYPE_FILE;
    std::string prefix = ToUpper(member) + "/";
    for (auto& m : idx->members)
        if (m.upper.compare(0, prefix.size(), prefix) == 0) return FILETYPE_DIR;
    return FILETYPE_NONE;
}

int64_t ZipMemberSize(const std::string& url) {
    std::string archive, member;
    if (!SplitZipUrl(url, archive, member)) return -1;
    std::lock_guard<std::mutex> lock(zipMutex);
    std::string resolved;
    const Index* idx = GetIndex(archive, resolved);
    if (!idx) return -1;
    const Member* m = FindMember(*idx, member);
    return m ? m->size : -1;
}

}  // namespace platform_internal

}  // namespace eg
