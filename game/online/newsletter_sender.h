#pragma once
// The newsletter's two halves without a screen: the sign-up request to the maker's web server
// (name and address as a multipart form) with its judging of the answer, and the state that lives
// between runs in "Newsletter.dat" of the game's per-user folder (subscribed, the play time toward
// the next offer, how often it was shown) beside the marker file of "never show it again".
#include <string>
#include <vector>

#include "game/online/bgk_file.h"
#include "game/online/send_http.h"
#include "core/object.h"

namespace eg {

class TNewsletter;

// How a sign-up ended. Only a real, positive answer of the server is a subscription.
enum class SignUp {
    None,            // nothing sent, or its outcome was already taken
    Sending,
    Subscribed,
    InvalidAddress,  // "Invalid email address."
    FieldsMissing,   // "Some fields are missing."
    TooFast,         // within 1000 ms of the last send: nothing sent
    Failed,          // no connection, no or empty answer, an error status, a time-out
};

class TNewsletterSender : public Object {
public:
    static constexpr int kMaxNameLength = 100;     // code points
    static constexpr int kMaxAddressLength = 254;  // the longest address mail can carry

    std::string target_script;
    std::string target_host;
    int target_port = 80;
    std::string referer;
    std::string boundary = tsendhttp::kBoundary;
    int lastSendTime = 0;
    Ref<tsendhttp> http_post;

    const ClassInfo* GetClass() const override;
    virtual int init(const std::string& script, const std::string& host, const std::string& referer);
    // Starts the form's post; "" when under way, else why nothing went out.
    virtual std::string SendToServer();
    virtual int saveVar(const std::string& name, const std::string& value);
    // "Too Fast" within 1000 ms of the last send (nothing is sent); "" when the request is under
    // way; another text when it could not go out.
    virtual std::string SendSub(const std::string& name, const std::string& email);

    // Moves the request on (once a frame); its outcome once ended, Sending while under way.
    SignUp Update();
    bool isSending() const { return sending_; }
    // The server's judged line, or why the request failed.
    const std::string& Detail() const { return detail_; }

    // The text as it may go into the form: control characters removed, cut to `maxLength` code
    // points.
    static std::string CleanValue(const std::string& text, int maxLength);
    // The outcome of the reply's lines: an HTTP status 2xx, then the body's last non-empty line.
    static SignUp Judge(const std::vector<std::string>& lines, std::string* detail = nullptr);

private:
    bool hasSent_ = false;
    bool sending_ = false;
    std::string detail_;
};

// Where the sign-up goes and how long each step of it may take ("Branding/Newsletter/Server.txt").
struct NewsletterServer {
    std::string host = "127.0.0.1";
    int port = 80;
    std::string path = "/newsletter/subscribe";
    NetLimits limits;
};

// Reads the server's address and time limits from the file; what it lacks keeps its default.
NewsletterServer LoadNewsletterServer(const std::string& path);

// Starts the sign-up of the trimmed name and address: "Too Fast", "" when under way, or why it
// could not go out.
std::string SendToNewsletter(const std::string& name, const std::string& email);
// The running sign-up's outcome once it has ended (then None until the next one), else Sending.
SignUp PollNewsletterSend();

int SaveNewsLetter();
int LoadNewsLetter();
int GetNewsLetterFolder();
// The state file's and the marker file's paths ("" without a per-user folder).
std::string NewsletterFilePath();
std::string NewsletterMarkerPath();

void RegisterNewsletterSenderClass();

}  // namespace eg
