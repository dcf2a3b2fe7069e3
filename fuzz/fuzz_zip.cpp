// Zip archives of any content (the launcher unpacks downloaded ones with this reader): the member
// list, each member's type and size, and the members' bytes, without a crash or a sanitizer report.
#include <cstddef>
#include <cstdint>

#include "engine/base/errors.h"
#include "fuzz_input.h"
#include "platform/files/files.h"
#include "platform/os/system.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    eg::fuzz::QuietStdout();
    // The reader's refusals of damaged archives would fill the log and slow the fuzzer down; they
    // go only to the engine's reports, and those nowhere. Standard error stays for the sanitizers
    // and the fuzzer.
    eg::SetFailureLinesOnStderr(false);
    eg::SetReportSink([](eg::ReportKind, const std::string&) {});
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string& path = eg::fuzz::WriteInput("input.zip", data, size);
    const auto members = eg::ZipMembers(path);
    size_t n = 0;
    for (const std::string& m : members) {
        if (m.size() > eg::kMaxZipMemberName) __builtin_trap();
        const std::string url = "zip::" + path + "//" + m;
        eg::FileType(url);
        eg::FileSize(url);
        if (auto bytes = eg::LoadBytes(url); bytes && bytes->size() > static_cast<size_t>(eg::FileReadLimit()))
            __builtin_trap();
        if (++n == 16) break;  // enough to reach every code path; more only costs time
    }
    return 0;
}
