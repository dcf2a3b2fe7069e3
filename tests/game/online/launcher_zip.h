#pragma once
// Zip archives written for the launcher's tests, member by member, with Unix modes (links too).
#include <zip.h>

#include <string>
#include <vector>

namespace launchertest {

struct ZipMember {
    std::string name;
    std::string bytes;
    unsigned mode = 0100644;  // a plain file; 0120777 a link, 040755 a folder
};

inline bool WriteZip(const std::string& path, const std::vector<ZipMember>& members) {
    zipFile zf = zipOpen64(path.c_str(), APPEND_STATUS_CREATE);
    if (!zf) return false;
    bool ok = true;
    for (const ZipMember& m : members) {
        zip_fileinfo info{};
        info.external_fa = static_cast<uLong>(m.mode) << 16;
        const uLong madeByUnix = (3u << 8) | 20u;
        ok = ok &&
             zipOpenNewFileInZip4_64(zf, m.name.c_str(), &info, nullptr, 0, nullptr, 0, nullptr, Z_DEFLATED, 6, 0,
                                     -MAX_WBITS, DEF_MEM_LEVEL, Z_DEFAULT_STRATEGY, nullptr, 0, madeByUnix, 0,
                                     0) == ZIP_OK;
        ok = ok && zipWriteInFileInZip(zf, m.bytes.data(), static_cast<unsigned>(m.bytes.size())) == ZIP_OK;
        ok = ok && zipCloseFileInZip(zf) == ZIP_OK;
    }
    return zipClose(zf, nullptr) == ZIP_OK && ok;
}

}  // namespace launchertest
