// A server's reply of any content, as the newsletter's sign-up reads it: read by its framing in
// one piece and in pieces (both alike, within the caps), cut into lines and judged, without a
// crash or a sanitizer report; the lines and their breaks give the reply back.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "fuzz_input.h"
#include "game/online/http_reply.h"
#include "game/online/newsletter_sender.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    eg::fuzz::QuietStdout();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string reply(reinterpret_cast<const char*>(data), size);
    eg::HttpReplyReader::Limits limits;
    limits.headBytes = 512;
    limits.bodyBytes = 4096;
    limits.lines = 64;
    eg::HttpReplyReader whole(limits), pieces(limits);
    whole.Feed(reply);
    whole.Closed();
    const size_t step = size ? 1 + data[0] % 7 : 1;
    for (size_t i = 0; i < reply.size(); i += step) pieces.Feed(std::string_view(reply).substr(i, step));
    pieces.Closed();
    if (whole.state() != pieces.state() || whole.Body() != pieces.Body() || whole.Fault() != pieces.Fault())
        __builtin_trap();
    if (whole.state() == eg::HttpReplyReader::State::Reading) __builtin_trap();
    if (whole.state() == eg::HttpReplyReader::State::Whole &&
        (whole.Body().size() > limits.bodyBytes || whole.Lines().size() > size_t(limits.lines) + 1))
        __builtin_trap();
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
