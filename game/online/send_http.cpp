/*
 * Builds a multipart form post and carries its HTTP exchange through in small steps. Fields
 * collected by addinput and addfile wait in inputs; send checks them, turns them into one request
 * and opens the exchange. Poll must then be called until it returns true: it feeds the received
 * bytes to a reply reader and, at the end, stores the outcome with the reply's lines or its fault.
 * A new send clears the earlier result but keeps the inputs.
 */
#include "game/online/send_http.h"

#include "platform/files/files.h"
#include "core/reflect.h"
#include "platform/os/system.h"
#include "core/text.h"

namespace eg {

namespace {

const std::string kCrLf = "\r\n";

// The two dashes belong to the delimiter inside the body; the Content-Type header names the
// boundary without them.
std::string Delimiter() { return std::string("--") + tsendhttp::kBoundary; }

bool DottedOnly(const std::string& host) {
    // Tells only which characters occur, not whether the address is complete: "1.2.3" passes here
    // and is turned down by ressolvename.
    if (host.empty()) return false;
    for (char c : host)
        if (!(c == '.' || (c >= '0' && c <= '9'))) return false;
    return true;
}

}  // namespace

const ClassInfo* thttpinput::GetClass() const { return FindClass("thttpinput"); }
const ClassInfo* tsendhttp::GetClass() const { return FindClass("tsendhttp"); }

uint32_t tsendhttp::ressolvename(const std::string& host) {
    if (!DottedOnly(host)) return LookUpIPv4(host);
    std::vector<uint32_t> parts;
    uint32_t v = 0;
    bool digits = false;
    for (char c : host) {
        if (c == '.') {
            parts.push_back(v);
            v = 0;
            digits = false;
        } else {
            v = v * 10 + static_cast<uint32_t>(c - '0');
            // Checked after each digit, so v never exceeds 2559 and cannot overflow however long
            // the run of digits is.
            if (v > 255) return 0;
            digits = true;
        }
    }
    // The last part has no dot behind it that would have stored it in the loop.
    if (digits || host.back() == '.') parts.push_back(v);
    if (parts.size() < 4) return 0;
    return (parts[0] << 24) | (parts[1] << 16) | (parts[2] << 8) | parts[3];
}

Ref<thttpinput> tsendhttp::addinput(const std::string& name, const std::string& value) {
    auto in = New<thttpinput>();
    in->mode = 0;
    in->name = name;
    in->value = value;
    inputs.push_back(in);
    return in;
}

std::string tsendhttp::MediaTypeOf(const std::string& path) {
    static const std::vector<std::pair<std::string, std::string>> types = {
        {"gif", "image/gif"},  {"png", "image/png"},       {"jpg", "image/jpg"},       {"jpeg", "image/jpg"},
        {"bmp", "image/bmp"},  {"txt", "text/txt"},        {"htm", "text/htm"},        {"html", "text/html"},
        {"doc", "text/doc"},   {"css", "text/css"},        {"exe", "application/exe"}, {"zip", "application/zip"},
        {"rar", "application/rar"},
    };
    // Lower-cased first, so "PIC.PNG" finds the png entry; an extension that is not in the table
    // falls back to plain text.
    const std::string ext = ToLower(ExtractExt(path));
    for (auto& [e, t] : types)
        if (e == ext) return t;
    return "text/plain";
}

Ref<thttpinput> tsendhttp::addfile(const std::string& name, const std::string& path) {
    // A file that cannot be opened returns null and adds nothing to the form. For the others only
    // the path is kept: FormProblem and Request read the contents when the form is sent.
    if (FileType(path) != FILETYPE_FILE || !ReadStream(path)) return nullptr;
    auto in = New<thttpinput>();
    in->mode = 1;
    in->name = name;
    in->filepath = path;
    in->filename = StripDir(path);
    in->filecontenttype = MediaTypeOf(path);
    inputs.push_back(in);
    return in;
}

size_t tsendhttp::ContentLength() const {
    size_t n = 0;
    for (auto& in : inputs) {
        if (in->mode == 1) {
            // Only the size is asked for, without reading the file; a size of zero or less adds
            // nothing. Request does not use this count for its header.
            const int64_t size = FileSize(in->filepath);
            n += 43 + 38 + in->name.size() + 13 + in->filename.size() + 1 + 14 + in->filecontenttype.size() +
                 static_cast<size_t>(size > 0 ? size : 0) + 10;
        } else {
            n += 43 + 38 + in->name.size() + 1 + in->value.size() + 8;
        }
    }
    return n + 49;
}

std::string tsendhttp::FormProblem() const {
    for (auto& in : inputs) {
        // Names are written between quotes in a header line, so a quote or line break in one would
        // end it early and change the part's headers.
        if (in->name.find_first_of("\"\r\n") != std::string::npos) return "a field name holds a quote or a line break";
        if (in->mode == 1) {
            if (in->filename.find_first_of("\"\r\n") != std::string::npos) return "a file name holds a quote or a line break";
            auto bytes = LoadBytes(in->filepath);
            if (!bytes) return "the file " + in->filepath + " cannot be read";
            // The receiver splits the body at the boundary, so contents that hold it would be cut
            // in two.
            if (bytes->find(kBoundary) != std::string::npos) return "a file holds the form's boundary";
        } else if (in->value.find(kBoundary) != std::string::npos) {
            return "a value holds the form's boundary";
        }
    }
    return "";
}

std::string tsendhttp::Request(const std::string& host, const std::string& path) const {
    std::string body;
    for (auto& in : inputs) {
        body += Delimiter() + kCrLf;
        if (in->mode == 1) {
            body += "Content-Disposition: form-data; name=\"" + in->name + "\"; filename=\"" + in->filename + "\"" + kCrLf;
            body += "Content-Type: " + in->filecontenttype + kCrLf + kCrLf;
            // An unreadable file would go out as an empty part; send runs FormProblem first, which
            // refuses such a form.
            body += LoadBytes(in->filepath).value_or(std::string()) + kCrLf;
        } else {
            body += "Content-Disposition: form-data; name=\"" + in->name + "\"" + kCrLf + kCrLf;
            body += in->value + kCrLf;
        }
    }
    // The dashes after the delimiter mark the end of the whole form.
    body += Delimiter() + "--" + kCrLf + kCrLf;
    // The length is the body's real size: a file that changed since it was added is still counted
    // right (the form's own count reads the size at the same moment and agrees otherwise).
    std::string head = "POST http://" + host + path + " HTTP/1.0" + kCrLf;
    head += std::string("Content-Type: multipart/form-data; boundary=") + kBoundary + kCrLf;
    // The second line break makes the blank line that separates the head from the body.
    head += "Content-Length: " + std::to_string(body.size()) + kCrLf + kCrLf;
    return head + body;
}

int tsendhttp::send(const std::string& host, int port, const std::string& path) {
    // Cleared before any check, so the result of an earlier post cannot pass for this one's. A
    // return of 0 means that nothing was started, with the reason in outcome_.
    exchange_.reset();
    lines_.clear();
    fault_.clear();
    outcome_ = NetOutcome::Pending;
    if (!FormProblem().empty()) {
        outcome_ = NetOutcome::Broken;
        return 0;
    }
    // Stays 0 for a host name, which is handed to the exchange together with the host; for a
    // dotted host 0 means a malformed address and ends the send here.
    uint32_t address = 0;
    if (DottedOnly(host)) {
        address = ressolvename(host);
        if (!address) {
            outcome_ = NetOutcome::NoAddress;
            return 0;
        }
    }
    exchange_ = std::make_unique<NetExchange>(host, address, port, Request(host, path), limits, Millisecs());
    reply_ = std::make_unique<HttpReplyReader>(replyLimits);
    // Takes the first step at once. Its result can be ignored: if the exchange ends here, the next
    // Poll returns true and the outcome is kept.
    Poll(Millisecs());
    return 1;
}

bool tsendhttp::Poll(int nowMs) {
    // Without a running exchange there is nothing to wait for, so callers see it as ended.
    if (!exchange_) return true;
    const bool ended = exchange_->Poll(nowMs);
    // The reply is judged as it comes: a whole one ends the exchange even while the server keeps
    // the connection open, and one past its caps ends it before more is read.
    HttpReplyReader::State state = reply_->Feed(exchange_->TakeReceived());
    // A reply may be ended by nothing but the closing of the connection, so the reader is told and
    // can still declare it whole. After a time-out or a break it is not told, and the exchange's
    // own outcome stands.
    if (state == HttpReplyReader::State::Reading && ended && exchange_->Outcome() == NetOutcome::Closed)
        state = reply_->Closed();
    if (state == HttpReplyReader::State::Whole) {
        // Copied first, because EndExchange destroys the reader that holds the lines.
        lines_ = reply_->Lines();
        EndExchange(NetOutcome::Closed);
    } else if (state == HttpReplyReader::State::Failed) {
        fault_ = reply_->Fault();
        EndExchange(NetOutcome::Broken);
    } else if (ended) {
        EndExchange(exchange_->Outcome());
    } else {
        return false;
    }
    return true;
}

void tsendhttp::EndExchange(NetOutcome outcome) {
    // The outcome comes by value, so it survives the reset of the exchange it was read from.
    outcome_ = outcome;
    exchange_.reset();
    reply_.reset();
}

std::vector<std::string> tsendhttp::SplitLines(const std::string& bytes) { return SplitReplyLines(bytes); }

void RegisterSendHttpClasses() {
    {
        // The names must match the strings that the two GetClass methods look up.
        ClassInfo& c = RegisterClassOf<tsendhttp>("tsendhttp", "Object");
        EG_FIELD(c, tsendhttp, inputs);
    }
    {
        ClassInfo& c = RegisterClassOf<thttpinput>("thttpinput", "Object");
        EG_FIELD(c, thttpinput, mode);
        EG_FIELD(c, thttpinput, name);
        EG_FIELD(c, thttpinput, filepath);
        EG_FIELD(c, thttpinput, filename);
        EG_FIELD(c, thttpinput, filecontenttype);
        EG_FIELD(c, thttpinput, value);
    }
}

}  // namespace eg
