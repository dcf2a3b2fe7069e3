// The test server itself, driven by a plain blocking socket client.
#include "tests/support/loopback_http_server.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using egtest::LoopbackHttpServer;

// Checks the loopback server from the client's side with bare sockets, so that the bytes on the
// wire are compared exactly. Connect opens a connection, Send writes a request, Receive collects
// the reply, and the server's record of requests is read after WaitForRequests. A step given to
// the constructor answers when no step queued by Then is left.
int Connect(uint16_t port) {
    int s = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    a.sin_port = htons(port);
    if (::connect(s, reinterpret_cast<sockaddr*>(&a), sizeof a) != 0) {
        ::close(s);
        return -1;
    }
    timeval tv{10, 0};  // a safety net only
    ::setsockopt(s, SOL_SOCKET, SO_RCVTIMEO, &tv, sizeof tv);
    return s;
}

// MSG_NOSIGNAL turns a write to a closed connection into a failed check; without it SIGPIPE would
// end the whole test program.
void Send(int s, const std::string& bytes) { ASSERT_EQ(::send(s, bytes.data(), bytes.size(), MSG_NOSIGNAL), (ssize_t)bytes.size()); }

// Reads until the server closes (or `want` bytes came).
std::string Receive(int s, size_t want = std::string::npos) {
    std::string got;
    char buf[1024];
    // Asking for no more than is still wanted leaves later bytes in the socket for the next call.
    while (got.size() < want) {
        ssize_t n = ::recv(s, buf, std::min(sizeof buf, want - got.size()), 0);
        // 0 is the server's close, a negative value an error or the 10-second time-out; either way
        // what came so far is returned.
        if (n <= 0) break;
        got.append(buf, static_cast<size_t>(n));
    }
    return got;
}

TEST(LoopbackHttpServer, CapturesAPostWithItsBodyAndRepliesWithTheGivenBytes) {
    LoopbackHttpServer server(LoopbackHttpServer::Reply("HTTP/1.0 200 OK\r\n\r\nhello\n"));
    int s = Connect(server.Port());
    ASSERT_GE(s, 0);
    // The body is 5 bytes, a, b, CR, LF and c, so the length and not the line break must end it.
    const std::string req = "POST /x HTTP/1.0\r\nContent-Length: 5\r\n\r\nab\r\nc";
    Send(s, req);
    EXPECT_EQ(Receive(s), "HTTP/1.0 200 OK\r\n\r\nhello\n");
    ::close(s);
    ASSERT_TRUE(server.WaitForRequests(1));
    EXPECT_EQ(server.LastRequest(), req);
}

TEST(LoopbackHttpServer, ServesSeveralRequestsOnOneKeptAliveConnectionInScriptOrder) {
    LoopbackHttpServer server;
    server.Then(LoopbackHttpServer::Reply(LoopbackHttpServer::HttpReply(200, "one", true, "HTTP/1.1"), false));
    server.Then(LoopbackHttpServer::Reply(LoopbackHttpServer::HttpReply(404, "", false, "HTTP/1.1")));
    int s = Connect(server.Port());
    ASSERT_GE(s, 0);
    Send(s, "GET /a HTTP/1.1\r\nHost: x\r\n\r\n");
    const std::string first = "HTTP/1.1 200 OK\r\nContent-Length: 3\r\n\r\none";
    EXPECT_EQ(Receive(s, first.size()), first);
    // A chunked body announces no total length: the empty chunk, a 0 and a blank line, ends the
    // request.
    Send(s, "POST /b HTTP/1.1\r\nTransfer-Encoding: chunked\r\n\r\n3\r\nabc\r\n0\r\n\r\n");
    EXPECT_EQ(Receive(s), "HTTP/1.1 404 Not Found\r\n\r\n");
    ::close(s);
    ASSERT_TRUE(server.WaitForRequests(2));
    auto r = server.Requests();
    EXPECT_EQ(r[0], "GET /a HTTP/1.1\r\nHost: x\r\n\r\n");
    EXPECT_EQ(r[1], "POST /b HTTP/1.1\r\nTransfer-Encoding: chunked\r\n\r\n3\r\nabc\r\n0\r\n\r\n");
}

TEST(LoopbackHttpServer, AnswersExpectContinueBeforeReadingTheBody) {
    LoopbackHttpServer server(LoopbackHttpServer::Reply("done"));
    int s = Connect(server.Port());
    ASSERT_GE(s, 0);
    Send(s, "PUT / HTTP/1.1\r\nExpect: 100-continue\r\nContent-Length: 2\r\n\r\n");
    const std::string cont = "HTTP/1.1 100 Continue\r\n\r\n";
    EXPECT_EQ(Receive(s, cont.size()), cont);
    Send(s, "hi");
    EXPECT_EQ(Receive(s), "done");
    ::close(s);
}

TEST(LoopbackHttpServer, CloseAtOnceEndsTheConnectionWithNoReply) {
    LoopbackHttpServer server(LoopbackHttpServer::CloseAtOnce());
    int s = Connect(server.Port());
    ASSERT_GE(s, 0);
    EXPECT_EQ(Receive(s), "");
    ::close(s);
    EXPECT_EQ(server.Accepted(), 1);
}

TEST(LoopbackHttpServer, SilentKeepsTheConnectionOpenAndTrickleSendsByteByByte) {
    // The queued trickle serves the first connection and the constructor's silent step the second,
    // which is why the trickle is tested first.
    LoopbackHttpServer server(LoopbackHttpServer::Silent());
    server.Then(LoopbackHttpServer::Trickle("ab", std::chrono::milliseconds(1)));
    int t = Connect(server.Port());
    ASSERT_GE(t, 0);
    Send(t, "GET / HTTP/1.0\r\n\r\n");
    EXPECT_EQ(Receive(t), "ab");
    ::close(t);

    int s = Connect(server.Port());
    ASSERT_GE(s, 0);
    Send(s, "GET / HTTP/1.0\r\n\r\n");
    ASSERT_TRUE(server.WaitForRequests(2));
    // A close would also make the socket readable, so 0 after 100 ms rules out both data and an
    // end.
    pollfd p{s, POLLIN, 0};
    EXPECT_EQ(::poll(&p, 1, 100), 0) << "the silent server sent something or closed";
    ::close(s);
}

TEST(LoopbackHttpServer, TheRefusedPortHasNoListener) {
    EXPECT_EQ(Connect(LoopbackHttpServer::RefusedPort()), -1);
}

}  // namespace
