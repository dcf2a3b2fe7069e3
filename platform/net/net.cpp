/*
 * Carries one request and its reply over a non-blocking IPv4 socket as a state machine that moves
 * only when polled. The constructor either begins connecting at once or hands the host name to a
 * detached thread. Each poll then falls through as many phases as are ready, from look-up through
 * connecting and sending to receiving, and returns at the first that would wait. The look-up
 * thread shares nothing with the exchange but a mutex-guarded record.
 */
#include "platform/net/net.h"

#include <arpa/inet.h>
#include <netdb.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <mutex>
#include <thread>
#include <utility>

namespace eg {

namespace {

// What one poll reads at most, so that a fast server cannot hold the frame.
constexpr size_t kReadPerPoll = 64 * 1024;

// Differences of the caller's clock, which may wrap like any 32-bit millisecond counter.
int Elapsed(int nowMs, int sinceMs) { return static_cast<int>(static_cast<uint32_t>(nowMs) - static_cast<uint32_t>(sinceMs)); }

}  // namespace

uint32_t LookUpIPv4(const std::string& host) {
    addrinfo hints{};
    hints.ai_family = AF_INET;
    hints.ai_socktype = SOCK_STREAM;
    addrinfo* found = nullptr;
    if (host.empty() || ::getaddrinfo(host.c_str(), nullptr, &hints, &found) != 0 || !found) return 0;
    uint32_t a = 0;
    for (addrinfo* i = found; i; i = i->ai_next)
        if (i->ai_family == AF_INET) {
            a = ntohl(reinterpret_cast<sockaddr_in*>(i->ai_addr)->sin_addr.s_addr);
            break;
        }
    ::freeaddrinfo(found);
    return a;
}

// The look-up runs on a thread of its own that nobody waits for: an exchange that gives up (or
// ends) leaves the record to the thread, which drops it when the system answers.
struct NetExchange::LookUp {
    // Guards both fields below, so a poll that sees done also sees the address stored with it.
    std::mutex mutex;
    bool done = false;
    uint32_t address = 0;
};

NetExchange::NetExchange(const std::string& host, uint32_t address, int port, std::string request, NetLimits limits,
                         int nowMs)
    : host_(host), port_(port), request_(std::move(request)), limits_(limits), startMs_(nowMs) {
    if (port < 1 || port > 65535) {
        Fail(NetOutcome::Refused);
        return;
    }
    if (address) {
        StartConnect(address);
        connectStartMs_ = nowMs;
        return;
    }
    lookUp_ = std::make_shared<LookUp>();
    std::shared_ptr<LookUp> record = lookUp_;
    try {
        // The thread captures copies of the record pointer and host, never this, so the exchange
        // may be destroyed while the system is still answering.
        std::thread([record, host] {
            uint32_t a = LookUpIPv4(host);
            std::lock_guard<std::mutex> lock(record->mutex);
            record->address = a;
            record->done = true;
        }).detach();
    } catch (...) {
        // Starting a thread can throw; that ends the exchange here instead of escaping the
        // constructor.
        Fail(NetOutcome::NoAddress);
    }
}

NetExchange::~NetExchange() {
    if (fd_ >= 0) ::close(fd_);
}

void NetExchange::Fail(NetOutcome why) {
    outcome_ = why;
    phase_ = Phase::Over;
    if (fd_ >= 0) ::close(fd_);
    // Marks the socket as closed, so the destructor does not close a descriptor number that may
    // since have been reused.
    fd_ = -1;
}

bool NetExchange::StartConnect(uint32_t address) {
    fd_ = ::socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
    if (fd_ < 0) {
        Fail(NetOutcome::Refused);
        return false;
    }
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_port = htons(static_cast<uint16_t>(port_));
    a.sin_addr.s_addr = htonl(address);
    phase_ = Phase::Connecting;
    if (::connect(fd_, reinterpret_cast<sockaddr*>(&a), sizeof a) == 0) {
        phase_ = Phase::Sending;
    } else if (errno != EINPROGRESS && errno != EINTR) {
        Fail(NetOutcome::Refused);
        return false;
    }
    return true;
}

bool NetExchange::Poll(int nowMs) {
    if (phase_ == Phase::Over) return true;
    if (phase_ == Phase::LookingUp) {
        bool done;
        uint32_t address;
        {
            std::lock_guard<std::mutex> lock(lookUp_->mutex);
            done = lookUp_->done;
            address = lookUp_->address;
        }
        if (!done) {
            if (Elapsed(nowMs, startMs_) >= limits_.lookUpMs) Fail(NetOutcome::LookUpTimedOut);
            return phase_ == Phase::Over;
        }
        lookUp_.reset();
        if (!address) {
            Fail(NetOutcome::NoAddress);
            return true;
        }
        connectStartMs_ = nowMs;
        // On failure StartConnect has already recorded the outcome; on success the same poll goes
        // on to test the connection.
        if (!StartConnect(address)) return true;
    }
    if (phase_ == Phase::Connecting) {
        // The socket turns writable when the attempt ends, whether it succeeded or not; SO_ERROR
        // below tells which.
        pollfd p{fd_, POLLOUT, 0};
        int r = ::poll(&p, 1, 0);
        if (r <= 0) {
            if (Elapsed(nowMs, connectStartMs_) >= limits_.connectMs) Fail(NetOutcome::ConnectTimedOut);
            return phase_ == Phase::Over;
        }
        int err = 0;
        socklen_t len = sizeof err;
        if (::getsockopt(fd_, SOL_SOCKET, SO_ERROR, &err, &len) != 0 || err != 0) {
            Fail(NetOutcome::Refused);
            return true;
        }
        phase_ = Phase::Sending;
    }
    // Counted from the start, not from the connection: with the default limits, 2000 ms of look-up
    // and 1000 ms of connecting leave 5000 of the 8000 ms.
    if (Elapsed(nowMs, startMs_) >= limits_.exchangeMs) {
        Fail(NetOutcome::TimedOut);
        return true;
    }
    while (phase_ == Phase::Sending) {
        if (sent_ == request_.size()) {
            phase_ = Phase::Receiving;
            break;
        }
        // MSG_NOSIGNAL turns a write to a closed connection into an error; otherwise SIGPIPE would
        // by default end the program.
        ssize_t n = ::send(fd_, request_.data() + sent_, request_.size() - sent_, MSG_NOSIGNAL | MSG_DONTWAIT);
        if (n > 0) {
            sent_ += static_cast<size_t>(n);
        } else if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
            return false;
        } else if (n < 0 && errno == EINTR) {
            continue;
        } else {
            // The server may have answered and closed before taking everything (a refusal of a
            // too long request): what it sent is still read.
            phase_ = Phase::Receiving;
        }
    }
    size_t readNow = 0;
    // The cap is tested before each read, so eight full buffers reach it exactly, while short
    // reads can overshoot by up to 8191 bytes.
    while (phase_ == Phase::Receiving && readNow < kReadPerPoll) {
        char buf[8192];
        ssize_t n = ::recv(fd_, buf, sizeof buf, MSG_DONTWAIT);
        if (n > 0) {
            received_.append(buf, static_cast<size_t>(n));
            readNow += static_cast<size_t>(n);
        } else if (n == 0) {
            // The server's close is what marks the end of the reply; the bytes stay in received_
            // until taken.
            outcome_ = NetOutcome::Closed;
            phase_ = Phase::Over;
            ::close(fd_);
            fd_ = -1;
        } else if (errno == EAGAIN || errno == EWOULDBLOCK) {
            break;
        } else if (errno != EINTR) {
            Fail(NetOutcome::Broken);
        }
    }
    return phase_ == Phase::Over;
}

}  // namespace eg
