// The reply reader: HTTP's three framings, the replies it refuses and its caps, each reply fed in
// one piece and byte by byte (a server may send it either way).
#include "game/online/http_reply.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using eg::HttpReplyReader;
using State = HttpReplyReader::State;

// Feeds written-out replies to HttpReplyReader and compares the state it ends in, the body and the
// fault text. Read drives one reader from the first byte to the optional close and packs the
// result into an Outcome. The table runs each reply twice, whole and in single bytes, and expects
// the same outcome, so the reader may not depend on where the network splits the data. The last
// test looks at the lines a finished reply is divided into.
struct Outcome {
    State state;
    std::string body;  // once whole
    std::string fault;
};

Outcome Read(const std::string& bytes, bool close, HttpReplyReader::Limits limits, bool byteByByte) {
    HttpReplyReader r(limits);
    if (byteByByte) {
        // Feeding stops as soon as the state leaves Reading, as a caller would stop once the reply
        // is settled. In one piece, the reader itself has to ignore what follows the end.
        for (char c : bytes)
            if (r.Feed(std::string_view(&c, 1)) != State::Reading) break;
    } else {
        r.Feed(bytes);
    }
    // The close is also reported to a reader that has already failed. The first fault has to stay,
    // so a malformed header is not turned into "the reply was cut short".
    if (close) r.Closed();
    // The body is taken only from a whole reply; for the other states the expected body in the
    // table is empty.
    return {r.state(), r.state() == State::Whole ? r.Body() : "", r.Fault()};
}

TEST(HttpReply, FramingsAndRefusals) {
    struct Case {
        const char* what;
        std::string bytes;
        bool close;  // the server closes after the bytes
        State state;
        std::string body;
        std::string fault;
    };
    const std::string chunkedHead = "HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n";
    // Chunk sizes are hexadecimal: A announces the ten bytes of "Invalid em", and 401 announces
    // 1025, one more than the cap. A chunk's extension and the trailer lines do not reach the
    // body, so sizes 6 and 3 give "Thank you". Without a length or chunks the body ends at the
    // close, so such a reply stays Reading while the connection is open.
    const Case cases[] = {
        {"Content-Length, connection left open", "HTTP/1.0 200 OK\r\nContent-Length: 5\r\n\r\nThank", false,
         State::Whole, "Thank", ""},
        {"bytes past Content-Length", "HTTP/1.0 200 OK\r\nContent-Length: 2\r\n\r\nOK and more", false, State::Whole,
         "OK", ""},
        {"Content-Length 0", "HTTP/1.0 200 OK\r\nContent-Length: 0\r\n\r\n", false, State::Whole, "", ""},
        {"chunks with an extension and a trailer",
         chunkedHead + "6;x=1\r\nThank \r\n3\r\nyou\r\n0\r\nX-Trailer: a\r\n\r\n", false, State::Whole, "Thank you", ""},
        {"chunks with bare line feeds", "HTTP/1.1 200 OK\nTransfer-Encoding: Chunked\n\nA\nInvalid em\n0\n\n", false,
         State::Whole, "Invalid em", ""},
        {"to the close", "HTTP/1.0 200 OK\r\nX: y\r\n\r\nThanks\r\n", true, State::Whole, "Thanks\r\n", ""},
        {"a 204 has no body", "HTTP/1.1 204 No Content\r\n\r\n", false, State::Whole, "", ""},
        {"still open without a length", "HTTP/1.0 200 OK\r\n\r\nThanks", false, State::Reading, "", ""},
        {"cut short of its length", "HTTP/1.0 200 OK\r\nContent-Length: 100\r\n\r\nThank you", true, State::Failed, "",
         "the reply was cut short"},
        {"cut short before the last chunk", chunkedHead + "4\r\nThan", true, State::Failed, "",
         "the reply was cut short"},
        {"cut short in the head", "HTTP/1.0 200 OK\r\nContent-Le", true, State::Failed, "", "the reply was cut short"},
        {"nothing at all", "", true, State::Failed, "", "an empty reply"},
        {"no status line", "Thank you\n\nThanks", true, State::Failed, "", "not an HTTP reply"},
        {"a blank line first", "\r\nHTTP/1.0 200 OK\r\n\r\n", true, State::Failed, "", "not an HTTP reply"},
        {"a status of two digits", "HTTP/1.0 20 OK\r\n\r\n", true, State::Failed, "", "not an HTTP reply"},
        {"a header without a colon", "HTTP/1.0 200 OK\r\nBroken\r\n\r\nThanks", true, State::Failed, "",
         "a malformed header line"},
        {"a folded header", "HTTP/1.0 200 OK\r\nX: a\r\n b\r\n\r\nThanks", true, State::Failed, "",
         "a malformed header line"},
        {"a length that is no number", "HTTP/1.0 200 OK\r\nContent-Length: 5x\r\n\r\nThanks", true, State::Failed, "",
         "a malformed Content-Length"},
        {"two lengths that differ", "HTTP/1.0 200 OK\r\nContent-Length: 2\r\nContent-Length: 3\r\n\r\nabc", true,
         State::Failed, "", "a malformed Content-Length"},
        {"a length and chunks", "HTTP/1.1 200 OK\r\nContent-Length: 5\r\nTransfer-Encoding: chunked\r\n\r\n0\r\n\r\n",
         true, State::Failed, "", "both a Content-Length and a transfer coding"},
        {"a coding not understood", "HTTP/1.1 200 OK\r\nTransfer-Encoding: gzip, chunked\r\n\r\n0\r\n\r\n", true,
         State::Failed, "", "a transfer coding other than chunked"},
        {"a chunk size that is no number", chunkedHead + "zz\r\nabc\r\n0\r\n\r\n", true, State::Failed, "",
         "a malformed chunk"},
        {"a chunk longer than it says", chunkedHead + "2\r\nabc\r\n0\r\n\r\n", true, State::Failed, "",
         "a malformed chunk"},
        {"a length past the cap", "HTTP/1.0 200 OK\r\nContent-Length: 1025\r\n\r\n", false, State::Failed, "",
         "the reply is larger than 1024 bytes"},
        {"a length past any number", "HTTP/1.0 200 OK\r\nContent-Length: 99999999999999999999999\r\n\r\n", false,
         State::Failed, "", "the reply is larger than 1024 bytes"},
        {"a chunk past the cap", chunkedHead + "401\r\n", false, State::Failed, "",
         "the reply is larger than 1024 bytes"},
        {"a body to the close past the cap", "HTTP/1.0 200 OK\r\n\r\n" + std::string(1025, 'x'), false, State::Failed,
         "", "the reply is larger than 1024 bytes"},
        {"more lines than the cap", "HTTP/1.0 200 OK\r\n\r\n" + std::string(99, '\n'), false, State::Failed, "",
         "the reply has more than 100 lines"},
        {"the lines at the cap", "HTTP/1.0 200 OK\r\n\r\n" + std::string(98, '\n'), true, State::Whole,
         std::string(98, '\n'), ""},
        {"a head past its cap", "HTTP/1.0 200 OK\r\nX: " + std::string(300, 'a'), false, State::Failed, "",
         "the reply's head is longer than 256 bytes"},
    };
    HttpReplyReader::Limits limits;
    // The head cap applies before the head has ended: the long X line brings it to 320 bytes
    // without a blank line, and the reader fails without waiting for more.
    limits.headBytes = 256;
    // An announced size is judged at once. A Content-Length of 1025 or a chunk of 401 fails before
    // a body byte arrives, and a length too big for any integer counts as too large, not as
    // malformed.
    limits.bodyBytes = 1024;
    // The status line and the blank line count as well. With 98 line feeds in the body the reply
    // has exactly 100 lines and passes; with 99 it has 101 and is refused.
    limits.lines = 100;
    for (const Case& c : cases) {
        // Single bytes split line ends, chunk sizes and header names in the middle, which the
        // whole piece never does.
        for (bool byteByByte : {false, true}) {
            SCOPED_TRACE(std::string(c.what) + (byteByByte ? ", byte by byte" : ", in one piece"));
            const Outcome o = Read(c.bytes, c.close, limits, byteByByte);
            EXPECT_EQ(o.state, c.state);
            EXPECT_EQ(o.body, c.body);
            EXPECT_EQ(o.fault, c.fault);
        }
    }
}

TEST(HttpReply, AWholeReplysLinesAreTheHeadABlankAndTheBody) {
    HttpReplyReader r;
    // The first chunk's eight bytes are Hello, a line end and the T; the second chunk holds "hank
    // you". The word Thank is cut by the framing, so lines must be split after the chunks are
    // joined.
    ASSERT_EQ(r.Feed("HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n"
                     "8\r\nHello\r\nT\r\n8\r\nhank you\r\n0\r\n\r\n"),
              State::Whole);
    EXPECT_EQ(r.Status(), 200);
    // The lines come without their line ends, and the last one counts although no line feed
    // follows it.
    EXPECT_EQ(r.Lines(), (std::vector<std::string>{"HTTP/1.1 200 OK", "Transfer-Encoding: chunked", "", "Hello",
                                                    "Thank you"}));
    HttpReplyReader cut;
    // Five of the nine announced bytes arrive, so the reader is still waiting and has not failed.
    cut.Feed("HTTP/1.0 200 OK\r\nContent-Length: 9\r\n\r\nThank");
    EXPECT_TRUE(cut.Lines().empty()) << "no lines of a reply that is not whole";
}

}  // namespace
