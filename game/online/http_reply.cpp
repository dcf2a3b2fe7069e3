/*
 * Runs a state machine over bytes that may arrive cut at any point. Feed hands them to the current
 * part: TakeLine gathers lines for the head and the chunk framing, ReadHead chooses how the body
 * is delimited, and AddBody stores body bytes within the caps. A partial line waits in line_ and a
 * partial body in remaining_ until the next call. Fail and a finished reply both end the reading,
 * so later calls to Feed or Closed just return the settled state.
 */
#include "game/online/http_reply.h"

#include <algorithm>

#include "core/text.h"

namespace eg {

namespace {

// A chunk's size line with its extensions; a real one is a few bytes.
constexpr size_t kChunkLineBytes = 1024;

// Changes ASCII letters alone and needs no locale, which suits header names, since HTTP compares
// them without regard to case.
std::string AsciiLower(std::string s) {
    for (char& c : s)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return s;
}

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

int HexValue(char c) {
    if (IsDigit(c)) return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

}  // namespace

std::vector<std::string> SplitReplyLines(const std::string& bytes) {
    std::vector<std::string> lines;
    size_t start = 0;
    for (;;) {
        size_t lf = bytes.find('\n', start);
        if (lf == std::string::npos) break;
        // The first test keeps lf - 1 from reaching in front of the text when it starts with a
        // line feed.
        size_t end = lf > start && bytes[lf - 1] == '\r' ? lf - 1 : lf;
        // Bytes stay bytes: a reply in another encoding is not mangled here.
        lines.push_back(bytes.substr(start, end - start));
        start = lf + 1;
    }
    lines.push_back(bytes.substr(start));
    return lines;
}

// Drops all gathered text, so a failed reply offers no partial body. This also ends references
// into headLines_, as held in ReadHead, so return at once after calling it.
HttpReplyReader::State HttpReplyReader::Fail(const std::string& why) {
    state_ = State::Failed;
    fault_ = why;
    headLines_.clear();
    body_.clear();
    line_.clear();
    return state_;
}

// Feed counts head lines here one at a time and AddBody counts the body's breaks; chunk size lines
// and trailers are not counted. With the default limit, break 1001 fails.
bool HttpReplyReader::CountLines(std::string_view bytes) {
    lineBreaks_ += static_cast<int>(std::count(bytes.begin(), bytes.end(), '\n'));
    if (lineBreaks_ <= limits_.lines) return true;
    Fail("the reply has more than " + std::to_string(limits_.lines) + " lines");
    return false;
}

bool HttpReplyReader::AddBody(std::string_view bytes) {
    // body_ never grows past the cap, so the subtraction cannot wrap. A piece that is too large is
    // refused whole, before its lines are counted.
    if (bytes.size() > limits_.bodyBytes - body_.size()) {
        Fail("the reply is larger than " + std::to_string(limits_.bodyBytes) + " bytes");
        return false;
    }
    if (!CountLines(bytes)) return false;
    body_.append(bytes);
    return true;
}

int HttpReplyReader::TakeLine(std::string_view& bytes, std::string& line, size_t& budget) {
    const size_t lf = bytes.find('\n');
    const size_t take = lf == std::string_view::npos ? bytes.size() : lf + 1;
    // The budget is charged for the line break too, and across calls, so a line sent byte by byte
    // cannot outgrow it.
    if (take > budget) return -1;
    budget -= take;
    line_.append(bytes.substr(0, take));
    bytes.remove_prefix(take);
    if (lf == std::string_view::npos) return 0;
    line_.pop_back();
    // Looked for in the gathered line, not in the new bytes, since CR and LF may arrive in
    // separate calls.
    if (!line_.empty() && line_.back() == '\r') line_.pop_back();
    line = std::move(line_);
    line_.clear();
    return 1;
}

// Feed calls this after the empty line that ends the head, with at least one stored line and none
// of them empty, so indexing the first line and line[0] is valid.
bool HttpReplyReader::ReadHead() {
    // "HTTP/1.x NNN" and, after a blank, the reason.
    const std::string& s = headLines_[0];
    if (s.size() < 12 || s.compare(0, 7, "HTTP/1.") != 0 || !IsDigit(s[7]) || s[8] != ' ' || !IsDigit(s[9]) ||
        !IsDigit(s[10]) || !IsDigit(s[11]) || (s.size() > 12 && s[12] != ' ')) {
        Fail("not an HTTP reply");
        return false;
    }
    status_ = (s[9] - '0') * 100 + (s[10] - '0') * 10 + (s[11] - '0');
    std::string length;
    bool haveLength = false, haveCoding = false;
    for (size_t i = 1; i < headLines_.size(); ++i) {
        const std::string& line = headLines_[i];
        const size_t colon = line.find(':');
        // A leading blank would continue the previous header, and a blank before the colon would
        // spoil the name; both are refused. With no blank in the line the search gives npos, which
        // is not below colon.
        if (line[0] == ' ' || line[0] == '\t' || colon == std::string::npos || colon == 0 ||
            line.find_first_of(" \t") < colon) {
            Fail("a malformed header line");
            return false;
        }
        const std::string name = AsciiLower(line.substr(0, colon));
        const std::string value = Trim(line.substr(colon + 1));
        if (name == "content-length") {
            // A repeated length is accepted if its text is the same: "5" twice passes, "5" and
            // "05" do not.
            if (value.empty() || !std::all_of(value.begin(), value.end(), IsDigit) || (haveLength && value != length)) {
                Fail("a malformed Content-Length");
                return false;
            }
            length = value;
            haveLength = true;
        } else if (name == "transfer-encoding") {
            // Only chunks are understood; any other coding would be judged as its encoded bytes.
            if (haveCoding || AsciiLower(value) != "chunked") {
                Fail("a transfer coding other than chunked");
                return false;
            }
            haveCoding = true;
        }
    }
    // Two framings at once cannot both be believed.
    if (haveLength && haveCoding) {
        Fail("both a Content-Length and a transfer coding");
        return false;
    }
    // HTTP gives these statuses no body, so a length or coding named in the head is not followed.
    if (status_ / 100 == 1 || status_ == 204 || status_ == 304) {
        part_ = Part::Done;
    } else if (haveCoding) {
        part_ = Part::ChunkSize;
        lineLeft_ = kChunkLineBytes;
    } else if (haveLength) {
        // Leading zeros must not use up the 12 digits allowed, a limit that keeps std::stoull in
        // range. "0005" becomes "5"; "000" becomes an empty string, and the "0" put in front lets
        // it still read as 0.
        const size_t first = std::min(length.find_first_not_of('0'), length.size());
        const std::string digits = length.substr(first);
        if (digits.size() > 12 || std::stoull("0" + digits) > limits_.bodyBytes) {
            Fail("the reply is larger than " + std::to_string(limits_.bodyBytes) + " bytes");
            return false;
        }
        remaining_ = std::stoull("0" + digits);
        // A length of 0 is done at once; waiting in Part::Length would need another byte that may
        // never come.
        part_ = remaining_ ? Part::Length : Part::Done;
    } else {
        part_ = Part::ToClose;
    }
    return true;
}

HttpReplyReader::State HttpReplyReader::Feed(std::string_view bytes) {
    if (state_ != State::Reading) return state_;
    if (!bytes.empty()) anyBytes_ = true;
    while (state_ == State::Reading && part_ != Part::Done && !bytes.empty()) {
        std::string line;
        int got = 0;
        switch (part_) {
            case Part::Head:
                got = TakeLine(bytes, line, headLeft_);
                if (got < 0) return Fail("the reply's head is longer than " + std::to_string(limits_.headBytes) + " bytes");
                // Leaves the switch, not the loop; the loop then ends because the bytes are used
                // up or the state is Failed.
                if (got == 0 || !CountLines("\n")) break;
                if (!line.empty()) {
                    headLines_.push_back(std::move(line));
                } else if (headLines_.empty()) {
                    return Fail("not an HTTP reply");
                } else {
                    // The result can be ignored, since a failure has already set state_.
                    ReadHead();
                }
                break;
            case Part::Length:
            case Part::ChunkData: {
                // Both values are above 0 here, so each round makes progress; bytes beyond n
                // belong to the next part.
                const size_t n = static_cast<size_t>(std::min<uint64_t>(remaining_, bytes.size()));
                if (!AddBody(bytes.substr(0, n))) break;
                bytes.remove_prefix(n);
                remaining_ -= n;
                if (remaining_ == 0) {
                    part_ = part_ == Part::Length ? Part::Done : Part::ChunkEnd;
                    lineLeft_ = kChunkLineBytes;
                }
                break;
            }
            case Part::ToClose:
                if (AddBody(bytes)) bytes = {};
                break;
            // For "5", "hello", "0" and an empty line, each ended by CR LF, the parts run
            // ChunkSize, ChunkData, ChunkEnd, ChunkSize, Trailer, Done.
            case Part::ChunkSize: {
                got = TakeLine(bytes, line, lineLeft_);
                if (got < 0) return Fail("a malformed chunk");
                if (got == 0) break;
                const std::string size = Trim(line.substr(0, line.find(';')));
                // Twelve hex digits are 48 bits, so value cannot overflow; "1A" gives 1 * 16 + 10
                // = 26.
                if (size.empty() || size.size() > 12) return Fail("a malformed chunk");
                uint64_t value = 0;
                for (char c : size) {
                    if (HexValue(c) < 0) return Fail("a malformed chunk");
                    value = value * 16 + static_cast<uint64_t>(HexValue(c));
                }
                // Refuses an oversized chunk from its size line, before any of its data is stored.
                if (value > limits_.bodyBytes - body_.size())
                    return Fail("the reply is larger than " + std::to_string(limits_.bodyBytes) + " bytes");
                remaining_ = value;
                part_ = value ? Part::ChunkData : Part::Trailer;
                lineLeft_ = value ? lineLeft_ : limits_.headBytes;
                break;
            }
            case Part::ChunkEnd:
                got = TakeLine(bytes, line, lineLeft_);
                // Nothing but a line break may follow the data, otherwise the stated size was
                // wrong.
                if (got < 0 || (got > 0 && !line.empty())) return Fail("a malformed chunk");
                if (got > 0) {
                    part_ = Part::ChunkSize;
                    lineLeft_ = kChunkLineBytes;
                }
                break;
            case Part::Trailer:
                // Trailer fields are not used; they only have to end.
                got = TakeLine(bytes, line, lineLeft_);
                if (got < 0) return Fail("the reply's trailer is longer than " + std::to_string(limits_.headBytes) + " bytes");
                if (got > 0 && line.empty()) part_ = Part::Done;
                break;
            case Part::Done: break;
        }
    }
    if (state_ == State::Reading && part_ == Part::Done) state_ = State::Whole;
    return state_;
}

HttpReplyReader::State HttpReplyReader::Closed() {
    if (state_ != State::Reading) return state_;
    // Tested first, so that a connection closed without a byte is reported apart from a reply cut
    // short.
    if (!anyBytes_) return Fail("an empty reply");
    if (part_ != Part::ToClose) return Fail("the reply was cut short");
    state_ = State::Whole;
    return state_;
}

// An empty body still adds one "" after the separating line, so a whole reply with just a status
// line gives three elements.
std::vector<std::string> HttpReplyReader::Lines() const {
    if (state_ != State::Whole) return {};
    std::vector<std::string> lines = headLines_;
    lines.emplace_back();
    for (std::string& line : SplitReplyLines(body_)) lines.push_back(std::move(line));
    return lines;
}

}  // namespace eg
