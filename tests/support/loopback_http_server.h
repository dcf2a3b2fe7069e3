#pragma once
// A real TCP server on 127.0.0.1 for the network tests, on a port the system picks, served from
// its own threads. Each request it reads is answered by the next step of its script (or by the
// default step once the script runs out): reply with given raw bytes, stay silent, trickle the
// reply out slowly, or close the connection at once. Every request's bytes are captured as they
// arrived, so a test can compare them byte for byte.
//
// A request ends after its header block ("\r\n\r\n", or "\n\n" from a sloppy client) and then its
// body: Content-Length bytes, or chunks up to the last one for "Transfer-Encoding: chunked", or
// nothing when it names neither. An "Expect: 100-continue" gets "HTTP/1.1 100 Continue" first.
// After a reply the connection stays open for the next request unless the step says to close
// (the default), so both HTTP/1.0 and keep-alive HTTP/1.1 clients are served.
//
// RefusedPort() gives a port with no listener behind it, for a connection that is refused.
#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cctype>
#include <cerrno>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <cstdlib>
#include <deque>
#include <mutex>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

namespace egtest {

class LoopbackHttpServer {
public:
    enum class Action {
        Reply,        // send `bytes` in one go
        Silent,       // read the request, then say nothing and keep the connection open
        Trickle,      // send `bytes` one byte every `gap`
        CloseAtOnce,  // close the connection as soon as it is accepted, reading nothing
    };
    struct Step {
        Action action = Action::Reply;
        std::string bytes;
        bool closeAfter = true;  // close once the reply is out (else wait for the next request)
        std::chrono::milliseconds gap{1000};
    };

    static Step Reply(std::string bytes, bool closeAfter = true) { return {Action::Reply, std::move(bytes), closeAfter, {}}; }
    static Step Silent() { return {Action::Silent, {}, true, {}}; }
    static Step Trickle(std::string bytes, std::chrono::milliseconds gap = std::chrono::milliseconds(1000)) {
        return {Action::Trickle, std::move(bytes), true, gap};
    }
    static Step CloseAtOnce() { return {Action::CloseAtOnce, {}, true, {}}; }

    // A whole HTTP reply: status line, the extra header lines given (each without its line
    // break), Content-Length when asked for, a blank line and the body.
    static std::string HttpReply(int status, const std::string& body, bool withContentLength = true,
                                 const std::string& version = "HTTP/1.0",
                                 const std::vector<std::string>& headers = {}) {
        std::string r = version + " " + std::to_string(status) + " " + ReasonOf(status) + "\r\n";
        for (auto& h : headers) r += h + "\r\n";
        if (withContentLength) r += "Content-Length: " + std::to_string(body.size()) + "\r\n";
        r += "\r\n";
        r += body;
        return r;
    }

    explicit LoopbackHttpServer(Step defaultStep = Reply(HttpReply(200, "OK")))
        : default_(std::move(defaultStep)) {
        listen_ = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        if (listen_ < 0) throw std::runtime_error("loopback server: no socket");
        int one = 1;
        ::setsockopt(listen_, SOL_SOCKET, SO_REUSEADDR, &one, sizeof one);
        sockaddr_in a{};
        a.sin_family = AF_INET;
        a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        a.sin_port = 0;
        if (::bind(listen_, reinterpret_cast<sockaddr*>(&a), sizeof a) != 0 || ::listen(listen_, 16) != 0) {
            ::close(listen_);
            throw std::runtime_error("loopback server: cannot listen on 127.0.0.1");
        }
        socklen_t len = sizeof a;
        ::getsockname(listen_, reinterpret_cast<sockaddr*>(&a), &len);
        port_ = ntohs(a.sin_port);
        acceptor_ = std::thread([this] { AcceptLoop(); });
    }

    ~LoopbackHttpServer() {
        stop_ = true;
        if (acceptor_.joinable()) acceptor_.join();
        std::vector<std::thread> handlers;
        {
            std::lock_guard<std::mutex> lock(mutex_);
            handlers.swap(handlers_);
        }
        for (auto& t : handlers) t.join();
        ::close(listen_);
    }
    LoopbackHttpServer(const LoopbackHttpServer&) = delete;
    LoopbackHttpServer& operator=(const LoopbackHttpServer&) = delete;

    uint16_t Port() const { return port_; }
    std::string Host() const { return "127.0.0.1"; }
    std::string Url(const std::string& path = "/") const {
        return "http://127.0.0.1:" + std::to_string(port_) + path;
    }

    // While held, a request is read and recorded but its reply waits: what a client shows while a
    // reply is under way can then be seen however fast the machine is.
    void HoldReplies(bool hold) { held_ = hold; }

    // Steps for the coming requests, in order, taken before the default one.
    void Then(Step step) {
        std::lock_guard<std::mutex> lock(mutex_);
        script_.push_back(std::move(step));
    }
    void SetDefault(Step step) {
        std::lock_guard<std::mutex> lock(mutex_);
        default_ = std::move(step);
    }

    // The bytes of every request read so far, in the order they were complete. A request cut off
    // by its client is kept as far as it came.
    std::vector<std::string> Requests() const {
        std::lock_guard<std::mutex> lock(mutex_);
        return requests_;
    }
    std::string LastRequest() const {
        std::lock_guard<std::mutex> lock(mutex_);
        return requests_.empty() ? std::string() : requests_.back();
    }
    int Accepted() const { return accepted_.load(); }

    // Waits (up to `limit`, a safety net rather than a speed goal) until `n` requests are in.
    bool WaitForRequests(size_t n, std::chrono::milliseconds limit = std::chrono::milliseconds(60000)) const {
        std::unique_lock<std::mutex> lock(mutex_);
        return changed_.wait_for(lock, limit, [&] { return requests_.size() >= n; });
    }
    // Waits until `n` connections have been accepted.
    bool WaitForAccepted(int n, std::chrono::milliseconds limit = std::chrono::milliseconds(60000)) const {
        std::unique_lock<std::mutex> lock(mutex_);
        return changed_.wait_for(lock, limit, [&] { return accepted_.load() >= n; });
    }

    // A loopback port nobody listens on: bound for a moment to learn a free number, then let go.
    static uint16_t RefusedPort() {
        int s = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        if (s < 0) throw std::runtime_error("loopback server: no socket");
        sockaddr_in a{};
        a.sin_family = AF_INET;
        a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t len = sizeof a;
        uint16_t port = 0;
        if (::bind(s, reinterpret_cast<sockaddr*>(&a), sizeof a) == 0 &&
            ::getsockname(s, reinterpret_cast<sockaddr*>(&a), &len) == 0)
            port = ntohs(a.sin_port);
        ::close(s);
        if (!port) throw std::runtime_error("loopback server: no free port");
        return port;
    }

private:
    static const char* ReasonOf(int status) {
        switch (status) {
            case 200: return "OK";
            case 204: return "No Content";
            case 301: return "Moved Permanently";
            case 302: return "Found";
            case 304: return "Not Modified";
            case 400: return "Bad Request";
            case 403: return "Forbidden";
            case 404: return "Not Found";
            case 500: return "Internal Server Error";
            case 503: return "Service Unavailable";
            default: return "Status";
        }
    }

    // Waits for the socket to be readable or writable, a short while at a time so that a stop is
    // noticed. False once the server stops.
    bool WaitFor(int fd, short events) const {
        while (!stop_) {
            pollfd p{fd, events, 0};
            int r = ::poll(&p, 1, 20);
            if (r > 0) return true;
            if (r < 0 && errno != EINTR) return false;
        }
        return false;
    }

    void AcceptLoop() {
        while (WaitFor(listen_, POLLIN)) {
            int c = ::accept4(listen_, nullptr, nullptr, SOCK_CLOEXEC);
            if (c < 0) continue;
            std::lock_guard<std::mutex> lock(mutex_);
            ++accepted_;
            handlers_.emplace_back([this, c] { Serve(c); });
            changed_.notify_all();
        }
    }

    Step NextStep() {
        std::lock_guard<std::mutex> lock(mutex_);
        if (script_.empty()) return default_;
        Step s = std::move(script_.front());
        script_.pop_front();
        return s;
    }

    void Record(const std::string& request) {
        std::lock_guard<std::mutex> lock(mutex_);
        requests_.push_back(request);
        changed_.notify_all();
    }

    static std::string Lower(std::string s) {
        for (auto& ch : s) ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
        return s;
    }
    // The value of a header line in a header block (name without the colon, any case), or "".
    static std::string HeaderValue(const std::string& head, const std::string& name) {
        std::string low = Lower(head);
        std::string key = "\n" + Lower(name) + ":";
        size_t at = low.find(key);
        if (at == std::string::npos) return {};
        size_t from = at + key.size();
        size_t end = head.find('\n', from);
        std::string v = head.substr(from, end == std::string::npos ? std::string::npos : end - from);
        while (!v.empty() && (v.front() == ' ' || v.front() == '\t')) v.erase(v.begin());
        while (!v.empty() && (v.back() == '\r' || v.back() == ' ' || v.back() == '\t')) v.pop_back();
        return v;
    }

    // Reads more bytes into `buf`; false when the client closed or the server stops.
    bool ReadMore(int fd, std::string& buf) const {
        if (!WaitFor(fd, POLLIN)) return false;
        char chunk[4096];
        ssize_t n = ::recv(fd, chunk, sizeof chunk, 0);
        if (n <= 0) return false;
        buf.append(chunk, static_cast<size_t>(n));
        return true;
    }

    bool SendAll(int fd, const char* data, size_t size) const {
        while (size > 0) {
            if (!WaitFor(fd, POLLOUT)) return false;
            ssize_t n = ::send(fd, data, size, MSG_NOSIGNAL);
            if (n < 0) {
                if (errno == EINTR || errno == EAGAIN) continue;
                return false;
            }
            data += n;
            size -= static_cast<size_t>(n);
        }
        return true;
    }

    // Cuts one whole request off the front of `buf` into `request`; false while more bytes are
    // needed (or the client went away first: then `request` holds what came).
    bool ReadRequest(int fd, std::string& buf, std::string& request) {
        size_t headEnd;
        size_t sepLen;
        for (;;) {
            size_t crlf = buf.find("\r\n\r\n");
            size_t lf = buf.find("\n\n");
            if (crlf != std::string::npos && (lf == std::string::npos || crlf < lf)) {
                headEnd = crlf;
                sepLen = 4;
                break;
            }
            if (lf != std::string::npos) {
                headEnd = lf;
                sepLen = 2;
                break;
            }
            if (!ReadMore(fd, buf)) {
                request = buf;
                buf.clear();
                return false;
            }
        }
        std::string head = "\n" + buf.substr(0, headEnd) + "\n";
        size_t bodyStart = headEnd + sepLen;
        if (Lower(HeaderValue(head, "Expect")) == "100-continue") {
            static const char cont[] = "HTTP/1.1 100 Continue\r\n\r\n";
            SendAll(fd, cont, sizeof cont - 1);
        }
        size_t total = bodyStart;
        if (Lower(HeaderValue(head, "Transfer-Encoding")).find("chunked") != std::string::npos) {
            size_t at = bodyStart;
            for (;;) {
                size_t eol;
                while ((eol = buf.find("\r\n", at)) == std::string::npos)
                    if (!ReadMore(fd, buf)) return Partial(buf, request);
                size_t size = std::strtoul(buf.substr(at, eol - at).c_str(), nullptr, 16);
                at = eol + 2;
                if (size == 0) {
                    // Trailer lines up to the blank one.
                    size_t end;
                    while ((end = buf.find("\r\n", at)) == std::string::npos)
                        if (!ReadMore(fd, buf)) return Partial(buf, request);
                    while (end != at) {
                        at = end + 2;
                        while ((end = buf.find("\r\n", at)) == std::string::npos)
                            if (!ReadMore(fd, buf)) return Partial(buf, request);
                    }
                    total = end + 2;
                    break;
                }
                while (buf.size() < at + size + 2)
                    if (!ReadMore(fd, buf)) return Partial(buf, request);
                at += size + 2;
            }
        } else {
            std::string cl = HeaderValue(head, "Content-Length");
            total = bodyStart + (cl.empty() ? 0 : std::strtoul(cl.c_str(), nullptr, 10));
            while (buf.size() < total)
                if (!ReadMore(fd, buf)) return Partial(buf, request);
        }
        request = buf.substr(0, total);
        buf.erase(0, total);
        return true;
    }
    static bool Partial(std::string& buf, std::string& request) {
        request = buf;
        buf.clear();
        return false;
    }

    void Serve(int fd) {
        std::string buf;
        for (;;) {
            Step step = NextStep();
            if (step.action == Action::CloseAtOnce) break;
            std::string request;
            bool whole = ReadRequest(fd, buf, request);
            if (!request.empty()) Record(request);
            if (!whole) break;
            if (step.action == Action::Silent) {
                // Hold the line open until the client gives up or the server stops.
                while (ReadMore(fd, buf)) buf.clear();
                break;
            }
            while (held_ && !stop_) std::this_thread::sleep_for(std::chrono::milliseconds(2));
            if (step.action == Action::Trickle) {
                bool ok = true;
                for (size_t i = 0; ok && i < step.bytes.size(); ++i) {
                    ok = SendAll(fd, &step.bytes[i], 1);
                    auto until = std::chrono::steady_clock::now() + step.gap;
                    while (ok && !stop_ && std::chrono::steady_clock::now() < until)
                        std::this_thread::sleep_for(std::chrono::milliseconds(10));
                    if (stop_) ok = false;
                }
                if (!ok) break;
            } else if (!SendAll(fd, step.bytes.data(), step.bytes.size())) {
                break;
            }
            if (step.closeAfter) break;
        }
        // A half close and a short drain, so that bytes the client still sends do not turn the
        // close into a reset that could throw away the reply before the client read it.
        ::shutdown(fd, SHUT_WR);
        auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(2000);
        while (std::chrono::steady_clock::now() < until && ReadMore(fd, buf)) buf.clear();
        ::close(fd);
    }

    int listen_ = -1;
    uint16_t port_ = 0;
    std::atomic<bool> stop_{false};
    std::atomic<bool> held_{false};
    std::atomic<int> accepted_{0};
    mutable std::mutex mutex_;
    mutable std::condition_variable changed_;
    std::deque<Step> script_;
    Step default_;
    std::vector<std::string> requests_;
    std::vector<std::thread> handlers_;
    std::thread acceptor_;
};

}  // namespace egtest
