#pragma once
// The form sender: an HTML form (text and file fields) posted as multipart/form-data in one
// HTTP/1.0 request over a plain TCP connection, and the reply judged by HTTP's framing and cut into
// lines. The exchange never waits: send starts it, Poll (once a frame) moves it on, and it ends
// when the reply is whole (or fails), when the server closes the connection or when a time limit
// runs out. Texts go out as their UTF-8 bytes.
#include <memory>
#include <string>
#include <vector>

#include "game/online/http_reply.h"
#include "platform/net/net.h"
#include "core/object.h"

namespace eg {

class thttpinput : public Object {
public:
    int mode = 0;  // 0 text field, 1 file field
    std::string name;
    std::string filepath;
    std::string filename;
    std::string filecontenttype;
    std::string value;

    const ClassInfo* GetClass() const override;
};

class tsendhttp : public Object {
public:
    static constexpr const char* kBoundary = "---------------------------23281168279961";

    std::vector<Ref<thttpinput>> inputs;

    const ClassInfo* GetClass() const override;

    // The IPv4 address of a host, most significant byte first; 0 when none. A dotted address
    // (digits and dots only) needs at least three dots; a name is looked up by the system, which
    // may wait: the frame loop never calls it (send looks names up on a helper thread).
    static uint32_t ressolvename(const std::string& host);
    // Starts posting the form to host:port at path ("/..."). 0 when nothing went out: a dotted
    // host that is no address, or a field that would break the form (see FormProblem).
    virtual int send(const std::string& host, int port, const std::string& path);
    virtual Ref<thttpinput> addinput(const std::string& name, const std::string& value);
    // A file field for a file that can be read; null (and the form unchanged) otherwise.
    virtual Ref<thttpinput> addfile(const std::string& name, const std::string& path);

    // Moves the exchange on without waiting; true once it has ended (or none was started).
    bool Poll(int nowMs);
    // How the last exchange ended (Pending while under way or when none was started): Closed for
    // a whole reply, Broken (with ReplyFault) for one cut short, malformed or past its caps.
    NetOutcome Outcome() const { return outcome_; }
    // Why the reply was refused, "" otherwise.
    const std::string& ReplyFault() const { return fault_; }
    // A whole reply's lines: the status line and the header lines, an empty line, then the body
    // (chunks joined) cut at CR LF or a lone LF, the rest after the last break as the last element
    // ("" when the body ends with a break). Empty unless the reply was whole.
    const std::vector<std::string>& ReplyLines() const { return lines_; }

    NetLimits limits;
    HttpReplyReader::Limits replyLimits;

    // The request's bytes as send puts them on the wire (the files read now).
    std::string Request(const std::string& host, const std::string& path) const;
    // The body's length by the form's own count of its parts.
    size_t ContentLength() const;
    // Why the form cannot be sent as it stands, or "": a field holding the boundary, a name with
    // a quote or a line break, a file that cannot be read.
    std::string FormProblem() const;

    static std::vector<std::string> SplitLines(const std::string& bytes);
    static std::string MediaTypeOf(const std::string& path);

private:
    void EndExchange(NetOutcome outcome);

    std::unique_ptr<NetExchange> exchange_;
    std::unique_ptr<HttpReplyReader> reply_;
    NetOutcome outcome_ = NetOutcome::Pending;
    std::string fault_;
    std::vector<std::string> lines_;
};

void RegisterSendHttpClasses();

}  // namespace eg
