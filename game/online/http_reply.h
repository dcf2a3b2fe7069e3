#pragma once
// An HTTP/1.x reply read as its bytes arrive and judged by HTTP's own framing: a body of
// Content-Length bytes, chunks up to the last one ("Transfer-Encoding: chunked"), or everything
// up to the close when the head names neither. A reply cut short, malformed or past its caps is a
// failure; what could grow without bound (the head, the body, the number of lines) is capped while
// it is read, so a hostile server costs at most the caps.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace eg {

// Bytes cut at CR LF or a lone LF; the rest after the last break is the last element ("" when
// the bytes end with a break).
std::vector<std::string> SplitReplyLines(const std::string& bytes);

struct HttpReplyLimits {
    size_t headBytes = 16 * 1024;  // the status line and the header lines (chunk trailers too)
    size_t bodyBytes = 64 * 1024;  // the body as decoded
    int lines = 1000;              // line breaks in the head and the body together
};

class HttpReplyReader {
public:
    using Limits = HttpReplyLimits;
    enum class State { Reading, Whole, Failed };

    explicit HttpReplyReader(Limits limits = {}) : limits_(limits) {}

    // Takes the next bytes from the connection; bytes after a whole reply are ignored.
    State Feed(std::string_view bytes);
    // The server closed the connection: a body that runs to the close is whole now, any other
    // reply that is not whole yet was cut short.
    State Closed();

    State state() const { return state_; }
    // Why the reply failed ("" otherwise).
    const std::string& Fault() const { return fault_; }
    // Once whole: the status code and the decoded body.
    int Status() const { return status_; }
    const std::string& Body() const { return body_; }
    // Once whole: the head's lines (the status line first), an empty line, then the body cut at
    // CR LF or a lone LF with the rest after the last break as the last element.
    std::vector<std::string> Lines() const;

private:
    enum class Part { Head, Length, ChunkSize, ChunkData, ChunkEnd, Trailer, ToClose, Done };

    State Fail(const std::string& why);
    bool CountLines(std::string_view bytes);
    bool AddBody(std::string_view bytes);
    bool ReadHead();
    // Moves bytes up to a line feed into the line being gathered, within budget: 1 once the line
    // is whole (into line, its CR LF or LF dropped), 0 while it goes on, -1 past the budget.
    int TakeLine(std::string_view& bytes, std::string& line, size_t& budget);

    Limits limits_;
    State state_ = State::Reading;
    Part part_ = Part::Head;
    std::string fault_;
    std::string head_;
    std::vector<std::string> headLines_;
    std::string body_;
    std::string line_;
    uint64_t remaining_ = 0;
    size_t headLeft_ = limits_.headBytes;
    size_t lineLeft_ = 0;  // of the chunk line or the trailer being read
    int lineBreaks_ = 0;
    int status_ = 0;
    bool anyBytes_ = false;
};

}  // namespace eg
