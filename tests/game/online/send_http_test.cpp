// The form sender: the bytes it puts on the wire, the reply's lines and its exchanges with a real
// server on 127.0.0.1.
#include "game/online/send_http.h"

#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>

#include "platform/files/files.h"
#include "platform/os/system.h"
#include "tests/support/loopback_http_server.h"
#include "tests/support/temp_dir.h"

namespace {

using namespace eg;
using egtest::LoopbackHttpServer;

// A line that opens a part is two dashes followed by the boundary named in the Content-Type
// header. It is 43 bytes long, a figure the length sums below use.
const std::string kDelimiter = "-----------------------------23281168279961";

// The exchanges run on a held driven clock: no time limit of theirs passes, so only a hang reaches
// the bound of the polling.
class SendHttp : public ::testing::Test {
protected:
    void SetUp() override { SetMillisecsSource([] { return 50000; }); }
    // An empty source takes the held clock away again, so it does not carry over into tests that
    // run later in the same program.
    void TearDown() override { SetMillisecsSource({}); }
};

// Polls once a frame until the exchange ends; false when it never did.
bool RunToEnd(tsendhttp& form) {
    // The loop yields instead of sleeping, which lets the server's thread run without slowing the
    // exchange. The bound turns a hang into a failed assertion.
    for (int frame = 0; frame < 600000; ++frame) {
        if (form.Poll(Millisecs())) return true;
        std::this_thread::yield();
    }
    return false;
}

TEST_F(SendHttp, TheSignUpFormGoesOutByteForByte) {
    LoopbackHttpServer server(LoopbackHttpServer::Reply("HTTP/1.0 200 OK\r\n\r\nOK"));
    tsendhttp form;
    form.addinput("name", "Ann");
    form.addinput("email", "ann@ex.com");
    form.addinput("boolean", "true");
    // send only starts the exchange and returns 1; the Poll calls in RunToEnd carry it through to
    // its end.
    ASSERT_EQ(form.send("127.0.0.1", server.Port(), "/newsletter/subscribe"), 1);
    ASSERT_TRUE(RunToEnd(form));
    ASSERT_TRUE(server.WaitForRequests(1));
    // Each part costs 90 bytes plus its name and value: 97 for name, 105 for email and 101 for
    // boolean. With the 49 of the closing line that makes 352. The request line holds the full
    // URL, but not the port.
    const std::string expected =
        "POST http://127.0.0.1/newsletter/subscribe HTTP/1.0\r\n"
        "Content-Type: multipart/form-data; boundary=---------------------------23281168279961\r\n"
        "Content-Length: 352\r\n"
        "\r\n" +
        kDelimiter + "\r\nContent-Disposition: form-data; name=\"name\"\r\n\r\nAnn\r\n" +
        kDelimiter + "\r\nContent-Disposition: form-data; name=\"email\"\r\n\r\nann@ex.com\r\n" +
        kDelimiter + "\r\nContent-Disposition: form-data; name=\"boolean\"\r\n\r\ntrue\r\n" +
        kDelimiter + "--\r\n\r\n";
    EXPECT_EQ(server.LastRequest(), expected);
    EXPECT_EQ(form.ContentLength(), 352u);
    // The reply gives no length, so the server closing the connection is what marks its end.
    EXPECT_EQ(form.Outcome(), NetOutcome::Closed);
    EXPECT_EQ(form.ReplyLines(), (std::vector<std::string>{"HTTP/1.0 200 OK", "", "OK"}));
}

TEST_F(SendHttp, AnEmptyFormSendsOnlyTheClose) {
    LoopbackHttpServer server;
    tsendhttp form;
    ASSERT_EQ(form.send("127.0.0.1", server.Port(), "/x"), 1);
    ASSERT_TRUE(RunToEnd(form));
    ASSERT_TRUE(server.WaitForRequests(1));
    const std::string request = server.LastRequest();
    // With no fields the body is the closing line alone: 43 bytes of delimiter, two dashes and two
    // line breaks of two bytes each, 49 in all.
    EXPECT_NE(request.find("\r\nContent-Length: 49\r\n\r\n"), std::string::npos);
    EXPECT_EQ(request.substr(request.find("\r\n\r\n") + 4), kDelimiter + "--\r\n\r\n");
}

TEST_F(SendHttp, ValuesGoOutAsUtf8AndAreCountedInBytes) {
    LoopbackHttpServer server;
    tsendhttp form;
    const std::string name = "Zoë Łucja 山田";
    form.addinput("name", name);
    ASSERT_EQ(form.send("127.0.0.1", server.Port(), "/x"), 1);
    ASSERT_TRUE(RunToEnd(form));
    ASSERT_TRUE(server.WaitForRequests(1));
    const std::string request = server.LastRequest();
    EXPECT_NE(request.find("\r\n\r\n" + name + "\r\n"), std::string::npos);
    // The terms are delimiter, header text up to the opening quote, field name, closing quote,
    // value, four line breaks and the closing line. The value has 12 characters but 18 bytes, so
    // the length is 161; counting characters would give 155 and cut the body short.
    const size_t length = 43 + 38 + 4 + 1 + name.size() + 8 + 49;
    EXPECT_NE(request.find("Content-Length: " + std::to_string(length) + "\r\n"), std::string::npos);
    EXPECT_EQ(request.size() - (request.find("\r\n\r\n") + 4), length);
}

TEST_F(SendHttp, AFileFieldCarriesTheFileWithItsMediaType) {
    egtest::TempDir dir("form");
    ASSERT_TRUE(SaveBytes("line one\nline two", dir.Str("notes.TXT")));
    tsendhttp form;
    // A refused path returns an empty result and must add nothing to inputs, or the form would go
    // out with a broken part.
    EXPECT_FALSE(form.addfile("f", dir.Str()));                // a folder
    EXPECT_FALSE(form.addfile("f", dir.Str("missing.png")));  // nothing there
    EXPECT_TRUE(form.inputs.empty());
    auto field = form.addfile("upload", dir.Str("notes.TXT"));
    ASSERT_TRUE(field);
    EXPECT_EQ(field->mode, 1);
    EXPECT_EQ(field->filename, "notes.TXT");
    // The subtype is the extension in lower case, while the file name keeps its capitals.
    EXPECT_EQ(field->filecontenttype, "text/txt");
    LoopbackHttpServer server;
    ASSERT_EQ(form.send("127.0.0.1", server.Port(), "/up"), 1);
    ASSERT_TRUE(RunToEnd(form));
    ASSERT_TRUE(server.WaitForRequests(1));
    const std::string body = server.LastRequest().substr(server.LastRequest().find("\r\n\r\n") + 4);
    EXPECT_EQ(body, kDelimiter + "\r\nContent-Disposition: form-data; name=\"upload\"; filename=\"notes.TXT\"\r\n"
                                 "Content-Type: text/txt\r\n\r\nline one\nline two\r\n" + kDelimiter + "--\r\n\r\n");
    // The terms follow the body in order: 17 is the file's content with its lone line feed
    // unchanged, and 10 is five line breaks. The total is 208.
    EXPECT_EQ(body.size(), 43 + 38 + 6 + 13 + 9 + 1 + 14 + 8 + 17 + 10 + 49u);
    EXPECT_EQ(body.size(), form.ContentLength());
}

TEST_F(SendHttp, MediaTypesByExtension) {
    // Case does not matter, and both spellings of jpeg give image/jpg. An extension that is not
    // known, or none at all, falls back to text/plain.
    const std::pair<const char*, const char*> cases[] = {
        {"a.gif", "image/gif"}, {"a.PNG", "image/png"}, {"a.jpeg", "image/jpg"}, {"a.jpg", "image/jpg"},
        {"a.bmp", "image/bmp"}, {"a.htm", "text/htm"},  {"a.html", "text/html"}, {"a.doc", "text/doc"},
        {"a.css", "text/css"},  {"a.exe", "application/exe"}, {"a.zip", "application/zip"},
        {"a.rar", "application/rar"}, {"a.ogg", "text/plain"}, {"noext", "text/plain"},
    };
    for (auto& [path, type] : cases) EXPECT_EQ(tsendhttp::MediaTypeOf(path), type) << path;
}

TEST_F(SendHttp, ReplyLinesSplitAtCrLfAndAtALoneLf) {
    struct Case { const char* bytes; std::vector<std::string> lines; };
    // A line ends at each LF, which takes at most one CR before it along; any other CR stays in
    // the text. What follows the last LF always counts as a line, even when empty, so there is one
    // line more than there are LFs.
    const Case cases[] = {
        {"a\r\nb\nc", {"a", "b", "c"}},
        {"OK", {"OK"}},
        {"OK\r\n", {"OK", ""}},
        {"", {""}},
        {"a\rb\r\n", {"a\rb", ""}},
        {"a\r\r\nb", {"a\r", "b"}},
        {"\n\n", {"", "", ""}},
    };
    for (const Case& c : cases) EXPECT_EQ(tsendhttp::SplitLines(c.bytes), c.lines) << c.bytes;
}

TEST_F(SendHttp, DottedAddressesAndNames) {
    EXPECT_EQ(tsendhttp::ressolvename("192.168.1.10"), (192u << 24) + (168u << 16) + (1u << 8) + 10u);
    EXPECT_EQ(tsendhttp::ressolvename("127.0.0.1"), 0x7F000001u);
    EXPECT_EQ(tsendhttp::ressolvename("1.2.3"), 0u);
    EXPECT_EQ(tsendhttp::ressolvename("300.1.1.1"), 0u);
    EXPECT_EQ(tsendhttp::ressolvename("localhost"), 0x7F000001u);
}

TEST_F(SendHttp, AHostOfTwoDotsSendsNothing) {
    tsendhttp form;
    form.addinput("a", "b");
    EXPECT_EQ(form.send("10.0.1", 80, "/x"), 0);
    // After a failed send the exchange has already ended, so the first Poll returns true. No reply
    // came, so there are no lines at all, not the single empty line that SplitLines gives for
    // empty text.
    EXPECT_TRUE(form.Poll(Millisecs()));
    EXPECT_EQ(form.Outcome(), NetOutcome::NoAddress);
    EXPECT_TRUE(form.ReplyLines().empty());
}

TEST_F(SendHttp, AValueHoldingTheBoundaryIsRefusedBeforeAnythingGoesOut) {
    LoopbackHttpServer server;
    tsendhttp form;
    // Sent as it is, this value would close its own part early, and a server would read a second
    // field called "extra" out of it.
    form.addinput("name", std::string("x\r\n") + kDelimiter + "\r\nContent-Disposition: form-data; name=\"extra\"");
    EXPECT_FALSE(form.FormProblem().empty());
    EXPECT_EQ(form.send("127.0.0.1", server.Port(), "/x"), 0);
    // Nothing signals that a connection was not made, so the test allows a stray one 50 ms to
    // arrive before it counts.
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    EXPECT_EQ(server.Accepted(), 0);
}

TEST_F(SendHttp, ANameIsLookedUpWithoutHoldingThePoll) {
    LoopbackHttpServer server(LoopbackHttpServer::Reply("HTTP/1.0 200 OK\r\n\r\nhi"));
    tsendhttp form;
    ASSERT_EQ(form.send("localhost", server.Port(), "/x"), 1);
    ASSERT_TRUE(RunToEnd(form));
    EXPECT_EQ(form.Outcome(), NetOutcome::Closed);
    ASSERT_TRUE(server.WaitForRequests(1));
    // rfind from position 0 can only match at the very start. The request line keeps the name as
    // it was given, not the address it was resolved to.
    EXPECT_EQ(server.LastRequest().rfind("POST http://localhost/x HTTP/1.0\r\n", 0), 0u);
}

}  // namespace
