// A server's reply of any content, as the newsletter's sign-up reads it: cut into lines and
// judged, without a crash or a sanitizer report; the lines and their breaks give the reply back.
#include <cstddef>
#include <cstdint>
#include <string>

#include "fuzz_input.h"
#include "game/online/newsletter_sender.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    eg::fuzz::QuietStdout();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string reply(reinterpret_cast<const char*>(data), size);
    const auto lines = eg::tsendhttp::SplitLines(reply);
    size_t breaks = 0;
    for (char c : reply) breaks += c == '\n';
    if (lines.size() != breaks + 1) __builtin_trap();
    size_t bytes = 0;
    for (auto& l : lines) bytes += l.size();
    if (bytes > reply.size()) __builtin_trap();
    std::string detail;
    const eg::SignUp outcome = eg::TNewsletterSender::Judge(lines, &detail);
    if (outcome == eg::SignUp::Subscribed && detail.empty()) __builtin_trap();
    return 0;
}
