#pragma once
// Between the platform's file layer and its zip reader. Not for the engine.
#include <cstdint>
#include <optional>
#include <string>

namespace eg::platform_internal {

// Splits "zip::" + archive + "//" + member; false when the text has no "//".
bool SplitZipUrl(const std::string& url, std::string& archive, std::string& member);
// The whole member, or nullopt (with an error line on standard error when the archive or the member
// is damaged; a missing archive or member is silent).
std::optional<std::string> ReadZipMember(const std::string& url);
// 0 nothing, 1 member, 2 folder inside the archive.
int ZipMemberType(const std::string& url);
int64_t ZipMemberSize(const std::string& url);  // -1 when missing

// Drops every cached folder listing (after the file layer's own changes to the disk).
void InvalidateListings();

// Makes every later save fail at one step, as on a disk without room or inodes, until called with
// None (for tests). Write: the disk takes 4096 bytes of the file, then refuses.
enum class SaveStep { None, Create, Write, Sync, Rename };
void FailSavesAt(SaveStep step);

}  // namespace eg::platform_internal
