#pragma once
// One request and its reply over a plain TCP connection, driven without ever waiting: the caller
// polls it once a frame with the time of its own clock, and each poll does only what the network
// lets it do at once. A host name is looked up on a helper thread; a dotted address needs none.
// Three time limits end a stuck exchange: the look-up, the connection, and the whole exchange.
#include <cstdint>
#include <memory>
#include <string>
#include <utility>

namespace eg {

struct NetLimits {
    int lookUpMs = 3000;
    int connectMs = 3000;
    int exchangeMs = 8000;  // from the start to the server's close
};

enum class NetOutcome {
    Pending,
    Closed,          // the server sent its reply (possibly none) and closed the connection
    NoAddress,       // the host has no IPv4 address
    LookUpTimedOut,
    Refused,         // the connection was refused or could not be made
    ConnectTimedOut,
    TimedOut,        // connected, but the server did not finish in time
    Broken,          // the connection failed while sending or reading
};

// The host's first IPv4 address, most significant byte first; 0 when it has none. A name is
// looked up by the system, which may take a while: not for the frame loop.
uint32_t LookUpIPv4(const std::string& host);

class NetExchange {
public:
    // `address` (most significant byte first) is used when not 0; otherwise `host` is looked up.
    NetExchange(const std::string& host, uint32_t address, int port, std::string request, NetLimits limits,
                int nowMs);
    ~NetExchange();
    NetExchange(const NetExchange&) = delete;
    NetExchange& operator=(const NetExchange&) = delete;

    // Advances as far as it can without waiting; true once the exchange has ended either way.
    bool Poll(int nowMs);
    NetOutcome Outcome() const { return outcome_; }
    // Hands over the bytes received so far, so that a reader judging them as they come keeps
    // only what it needs.
    std::string TakeReceived() { return std::exchange(received_, std::string()); }

private:
    enum class Phase { LookingUp, Connecting, Sending, Receiving, Over };
    struct LookUp;

    void Fail(NetOutcome why);
    bool StartConnect(uint32_t address);

    std::string host_;
    int port_ = 0;
    std::string request_;
    size_t sent_ = 0;
    std::string received_;
    NetLimits limits_;
    int startMs_ = 0;
    int connectStartMs_ = 0;
    int fd_ = -1;
    Phase phase_ = Phase::LookingUp;
    NetOutcome outcome_ = NetOutcome::Pending;
    std::shared_ptr<LookUp> lookUp_;
};

}  // namespace eg
