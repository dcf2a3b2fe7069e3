#pragma once
// Files and streams. Every path component is resolved without regard to case (with cached folder
// listings), for reads, inside zip archives, and for writes onto files that already exist.
// Paths that begin "zip::" (protocol matched without regard to case) name a member of a zip archive:
// "zip::" + archive path + "//" + member name.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace eg {

enum { FILETYPE_NONE = 0, FILETYPE_FILE = 1, FILETYPE_DIR = 2 };

// The path as it stands on disk after case-insensitive resolution of every component; components
// that do not exist are kept as given.
std::string ResolvePath(const std::string& path);
// Forgets cached folder listings (the platform's own writes keep the cache right by themselves).
void FlushPathCache();

int FileType(const std::string& path);      // 0 nothing, 1 file, 2 folder; zip members too
// A regular file that is no symbolic link (FileType also answers 1 for links, devices and pipes).
bool IsPlainFile(const std::string& path);
int64_t FileSize(const std::string& path);   // -1 when missing
bool CreateDir(const std::string& path);     // one level; false on failure
bool DeleteFile(const std::string& path);
bool DeleteDir(const std::string& path, bool recursive = false);
bool CopyFile(const std::string& from, const std::string& to);
bool RenameFile(const std::string& from, const std::string& to);
std::vector<std::string> ReadDir(const std::string& path);  // names without "." and "..", sorted
std::string RealPath(const std::string& path);
std::string CurrentDir();
bool ChangeDir(const std::string& path);
std::string StripDir(const std::string& path);   // "a/b/c.txt" -> "c.txt"
std::string ExtractDir(const std::string& path); // "a/b/c.txt" -> "a/b"
std::string ExtractExt(const std::string& path); // "a/b/c.txt" -> "txt"
std::string StripExt(const std::string& path);   // "a/b/c.txt" -> "a/b/c"

// Whole files. A missing or unreadable file answers nullopt, and so does one larger than the read
// limit: a device or a pipe is read up to the limit and refused when it gives more.
std::optional<std::string> LoadBytes(const std::string& path);
// The most bytes a whole-file read takes (64 MB unless set); values below 1 are ignored.
void SetFileReadLimit(int64_t bytes);
int64_t FileReadLimit();
// Why the last failed load or save of this path on this thread failed, when it was more than a
// missing file (too large, a full disk, ...): a sentence naming the file; "" otherwise. Such
// failures are also written to standard error (unless failure lines are off, platform/os/system.h).
std::string FileFailure(const std::string& path);
// Text decoded as the text model says (byte-order mark, else Latin-1).
std::optional<std::string> LoadText(const std::string& path);
// Text encoded as the text model says. False when the file cannot be written.
// Every save goes to a temporary file beside the target, flushed to disk and then renamed over it:
// a save that fails leaves the old file as it was (devices and pipes are written to directly).
bool SaveText(const std::string& text, const std::string& path);
// Each character's low 8 bits, one byte per character.
bool SaveString(const std::string& text, const std::string& path);
bool SaveBytes(const std::string& bytes, const std::string& path);
// Removes from the folder the temporary files of saves that were cut short (a crash, a kill);
// those of a process still running stay, since its save may be under way.
void RemoveSaveLeftovers(const std::string& folder);

// A byte stream over a file or a zip member (read only).
class Stream {
public:
    virtual ~Stream() = default;
    virtual size_t Read(void* buf, size_t n) = 0;
    virtual size_t Write(const void* buf, size_t n) = 0;
    virtual bool Eof() = 0;
    virtual int64_t Pos() = 0;
    virtual int64_t Size() = 0;
    virtual bool Seek(int64_t pos) = 0;

    int ReadByte();    // -1 at the end
    int32_t ReadInt(); // little-endian; 0 past the end
    std::string ReadLine();  // bytes up to LF, CR LF dropped
    std::string ReadAll();
    bool WriteByte(int b);
    bool WriteInt(int32_t v);  // little-endian
    bool WriteString(const std::string& bytes);  // the bytes as they are
    bool WriteLine(const std::string& bytes);    // bytes then LF
};

std::unique_ptr<Stream> ReadStream(const std::string& path);   // file or "zip::" member; null on failure
std::unique_ptr<Stream> WriteStream(const std::string& path);  // creates or truncates
std::unique_ptr<Stream> AppendStream(const std::string& path); // creates or appends

// Bytes built into the executable, reached as "INCBIN::" + name by LoadBytes and ReadStream.
void RegisterIncbin(const std::string& name, const unsigned char* data, size_t size);

// Zip archives (minizip). Member names are matched without regard to case.
bool IsZipUrl(const std::string& path);
std::vector<std::string> ZipMembers(const std::string& archivePath);  // empty on failure
// Members with an empty name, a longer one or a NUL in it are left out (with an error).
constexpr size_t kMaxZipMemberName = 1024;

}  // namespace eg
