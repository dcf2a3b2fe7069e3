/*
 * Sends one sign-up at a time, interprets the answer and keeps the newsletter's counters on disk.
 * SendToNewsletter fits the shared sender with the configured server, and SendSub enforces the
 * pause between sends, cleans the values and posts the form through tsendhttp. PollNewsletterSend
 * must then be called until it stops returning Sending; the sender's Update names a network
 * failure or passes the reply to Judge, and reports each outcome once. Separately, SaveNewsLetter
 * and LoadNewsLetter move the counters between onlineState and a file, while a refusal is a marker
 * file whose mere presence counts.
 */
#include "game/online/newsletter_sender.h"

#include <cstdint>

#include "engine/base/folders.h"
#include "engine/data/blockparser.h"
#include "engine/data/blockpath.h"
#include "game/online/online_state.h"
#include "platform/files/files.h"
#include "core/reflect.h"
#include "platform/os/system.h"
#include "core/text.h"
#include "engine/base/base_state.h"

namespace eg {

namespace {

constexpr uint32_t kTooFastMs = 1000;
// The sign-up's answer is one short line; anything near this is no answer of the sign-up.
constexpr size_t kReplyBytes = 64 * 1024;

// Every folder of the path that is missing, from the top down.
void MakeFolders(const std::string& path) {
    std::string so;
    // Runs one step past the end so that the last folder is made too: "/home/a/b" gives "/home",
    // "/home/a" and "/home/a/b". The leading slash yields an empty name and is skipped. Parents
    // come first because a folder cannot be made inside a missing one.
    for (size_t i = 0; i <= path.size(); ++i) {
        if (i == path.size() || path[i] == '/') {
            if (!so.empty() && FileType(so) == FILETYPE_NONE) CreateDir(so);
        }
        if (i < path.size()) so += path[i];
    }
}

std::string KeyPart() {
    // Turns the title into one part of a "::" key: "My Game-2" becomes "My_Game_2". Saving and
    // loading both use it, so a change here loses sight of counters already saved.
    return ReplaceAll(ReplaceAll(baseState.AppFolderTitle, "-", "_"), " ", "_");
}

}  // namespace

// ---- The request ----

const ClassInfo* TNewsletterSender::GetClass() const { return FindClass("TNewsletterSender"); }

int TNewsletterSender::init(const std::string& script, const std::string& host, const std::string& referer_) {
    target_script = script;
    target_host = host;
    referer = referer_;
    // A new form for each attempt: addinput appends, so a reused one would send the fields of the
    // earlier attempt again.
    http_post = New<tsendhttp>();
    return 0;
}

int TNewsletterSender::saveVar(const std::string& name, const std::string& value) {
    if (http_post) http_post->addinput(name, value);
    return 0;
}

std::string TNewsletterSender::CleanValue(const std::string& text, int maxLength) {
    std::vector<char32_t> kept;
    for (char32_t c : Utf8ToCodepoints(text)) {
        // Skipped before the length is checked, so control characters take no room: "A", a tab and
        // "nn" with a limit of 3 give "Ann". Counting code points keeps a multi-byte letter from
        // being cut in half.
        if (c < 32 || c == 127 || (c >= 0x80 && c < 0xA0)) continue;
        if (static_cast<int>(kept.size()) == maxLength) break;
        kept.push_back(c);
    }
    return CodepointsToUtf8(kept);
}

std::string TNewsletterSender::SendSub(const std::string& name, const std::string& email) {
    if (sending_) return "Too Fast";
    const int now = Millisecs();
    // The unsigned difference stays right when the millisecond clock wraps to negative: from
    // 2147483600 to -2147483600 it is 96. hasSent_ lets the first send through, when lastSendTime
    // is still only its start value.
    if (hasSent_ && static_cast<uint32_t>(now) - static_cast<uint32_t>(lastSendTime) < kTooFastMs) return "Too Fast";
    hasSent_ = true;
    // Noted before the send, so an attempt that fails to go out starts the pause as well.
    lastSendTime = now;
    saveVar("name", CleanValue(name, kMaxNameLength));
    saveVar("email", CleanValue(email, kMaxAddressLength));
    saveVar("boolean", "true");
    return SendToServer();
}

std::string TNewsletterSender::SendToServer() {
    if (!http_post) return "no form";
    http_post->limits = onlineState.server.limits;
    http_post->replyLimits.bodyBytes = kReplyBytes;
    detail_.clear();
    // send refuses for two reasons, a bad form or a dotted host that gives no address; an empty
    // FormProblem therefore means the second.
    if (!http_post->send(target_host, target_port, target_script)) {
        std::string why = http_post->FormProblem();
        return why.empty() ? "no address for " + target_host : why;
    }
    sending_ = true;
    return "";
}

SignUp TNewsletterSender::Update() {
    if (!sending_) return SignUp::None;
    if (!http_post->Poll(Millisecs())) return SignUp::Sending;
    // Cleared before the outcome is worked out, so the next call returns None and an outcome is
    // not handled twice.
    sending_ = false;
    switch (http_post->Outcome()) {
        // Closed stands for a complete reply, whose status and body still have to be judged; the
        // other outcomes end as Failed with the reason in detail_.
        case NetOutcome::Closed: return Judge(http_post->ReplyLines(), &detail_);
        case NetOutcome::NoAddress: detail_ = "no address for " + target_host; break;
        case NetOutcome::LookUpTimedOut: detail_ = "the look-up of " + target_host + " took too long"; break;
        case NetOutcome::Refused: detail_ = "no connection"; break;
        case NetOutcome::ConnectTimedOut: detail_ = "the connection took too long"; break;
        case NetOutcome::TimedOut: detail_ = "no answer in time"; break;
        case NetOutcome::Broken:
            detail_ = http_post->ReplyFault().empty() ? "the connection broke" : http_post->ReplyFault();
            break;
        default: detail_ = "the connection broke"; break;
    }
    return SignUp::Failed;
}

SignUp TNewsletterSender::Judge(const std::vector<std::string>& lines, std::string* detail) {
    auto fail = [&](const std::string& why) {
        if (detail) *detail = why;
        return SignUp::Failed;
    };
    if (lines.empty() || (lines.size() == 1 && lines[0].empty())) return fail("an empty answer");
    // "HTTP/1.x 2xx ...": anything else is no answer of the sign-up at all.
    const std::string& status = lines[0];
    if (status.rfind("HTTP/", 0) != 0) return fail("not an HTTP answer");
    const size_t blank = status.find(' ');
    // Only the first digit after the blank counts: "HTTP/1.0 200 OK" passes, "HTTP/1.1 302 Found"
    // fails.
    if (blank == std::string::npos || blank + 1 >= status.size() || status[blank + 1] != '2')
        return fail("the server answered " + status);
    size_t i = 1;
    while (i < lines.size() && !lines[i].empty()) ++i;  // the headers
    std::string last;
    // Steps over the blank line that ends the headers. If there is none, i is already at the end,
    // the loop does not run and the answer counts as empty.
    for (++i; i < lines.size(); ++i)
        if (!Trim(lines[i]).empty()) last = Trim(lines[i]);
    if (last.empty()) return fail("an empty answer");
    if (detail) *detail = last;
    if (last == "Invalid email address.") return SignUp::InvalidAddress;
    if (last == "Some fields are missing.") return SignUp::FieldsMissing;
    return SignUp::Subscribed;
}

std::string SendToNewsletter(const std::string& name, const std::string& email) {
    auto& s = onlineState;
    // Kept in onlineState between attempts, because it remembers the time of the last send; only
    // its form is renewed.
    if (!s.sender) s.sender = New<TNewsletterSender>();
    // Has to come before init, which would replace the form of a request still under way.
    if (s.sender->isSending()) return "Too Fast";
    s.sender->init(s.server.path, s.server.host, "");
    s.sender->target_port = s.server.port;
    return s.sender->SendSub(name, email);
}

SignUp PollNewsletterSend() {
    auto& s = onlineState;
    return s.sender ? s.sender->Update() : SignUp::None;
}

NewsletterServer LoadNewsletterServer(const std::string& path) {
    NewsletterServer server;
    if (FileType(path) != FILETYPE_FILE) return server;
    Ref<TBlockFile> root = LoadBlockFile(path);
    if (!root) return server;
    const std::string host = Trim(GetBFString(root, "Server::Host"));
    if (!host.empty()) server.host = host;
    auto number = [&](const char* key, int& into, int low, int high) {
        // An empty or out-of-range entry leaves the default alone: a Port of 70000 keeps 80.
        const std::string text = Trim(GetBFString(root, std::string("Server::") + key));
        if (text.empty()) return;
        const int v = GetBFInt(root, std::string("Server::") + key);
        if (v >= low && v <= high) into = v;
    };
    number("Port", server.port, 1, 65535);
    number("LookUpMs", server.limits.lookUpMs, 100, 60000);
    number("ConnectMs", server.limits.connectMs, 100, 60000);
    number("ExchangeMs", server.limits.exchangeMs, 100, 120000);
    const std::string p = Trim(GetBFString(root, "Server::Path"));
    // Request writes the path straight after the host, so one without a leading slash is ignored.
    if (!p.empty() && p[0] == '/') server.path = p;
    return server;
}

// ---- The state ----

std::string NewsletterFilePath() {
    auto& s = onlineState;
    return s.VelmoraFolder.empty() ? std::string() : s.VelmoraFolder + "/Newsletter.dat";
}

std::string NewsletterMarkerPath() {
    auto& s = onlineState;
    return s.VelmoraFolder.empty() ? std::string() : s.VelmoraFolder + "/DontShowMeNewsLetter.txt";
}

// The game's own per-user folder (SaveNewsLetter makes it, with its parents, when missing).
// Without a per-user folder nothing is saved: a path at the root of the disk is no place for it.
int GetNewsLetterFolder() {
    // Trailing slashes go because the file names are added with their own: "/a/b//" becomes
    // "/a/b". A path of nothing but slashes shrinks to "/" and is turned down below.
    std::string folder = baseState.AppFolder;
    while (folder.size() > 1 && folder.back() == '/') folder.pop_back();
    if (folder.empty() || folder == "/") {
        onlineState.VelmoraFolder.clear();
        return 0;
    }
    onlineState.VelmoraFolder = folder;
    return 0;
}

int SaveNewsLetter() {
    auto& s = onlineState;
    if (!s.NewsLetterOn) return 0;
    if (!s.NewsLetterFile) s.NewsLetterFile = createBGKFile();
    GetNewsLetterFolder();
    s.MyAppName = KeyPart();
    auto& f = *s.NewsLetterFile;
    const std::string game = "NewsLetter::" + s.MyAppName + "::";
    // The subscription has a key without the game's part, while the counters sit under the game's
    // own.
    f.setFloat("NewsLetter::Subscribed", static_cast<float>(s.Newsletter_Zapisany), 0);
    f.setFloat(game + "Seconds", static_cast<float>(s.Newsletter_Seconds), 0);
    f.setFloat(game + "Minutes", static_cast<float>(s.Newsletter_Minutes), 0);
    f.setFloat(game + "HowManyTimes", static_cast<float>(s.Newsletter_IleRazy), 0);
    // The values are already in the file object, so without a folder they last for this run only.
    if (s.VelmoraFolder.empty()) return 0;
    if (FileType(s.VelmoraFolder) == FILETYPE_NONE) MakeFolders(s.VelmoraFolder);
    f.save(NewsletterFilePath());
    // Nothing in the save or the load removes the marker, so a refusal outlasts the run.
    if (s.Newsletter_NiePokazujWiecej) SaveText("Dont show newsletter in this game", NewsletterMarkerPath());
    return 0;
}

int LoadNewsLetter() {
    auto& s = onlineState;
    if (!s.NewsLetterOn) return 0;
    GetNewsLetterFolder();
    if (s.VelmoraFolder.empty()) return 0;
    const std::string path = NewsletterFilePath();
    // On a first run the current state is written out, so that the load below finds a file.
    if (FileType(path) == FILETYPE_NONE) SaveNewsLetter();
    Ref<TBGKFile> f = loadBGKFile(path);
    s.MyAppName = KeyPart();
    const std::string game = "NewsLetter::" + s.MyAppName + "::";
    s.Newsletter_Zapisany = static_cast<int>(f->getFloat("NewsLetter::Subscribed", 0, 0));
    s.Newsletter_Seconds = static_cast<int>(f->getFloat(game + "Seconds", 0, 0));
    s.Newsletter_Minutes = static_cast<int>(f->getFloat(game + "Minutes", 0, 0));
    s.Newsletter_NiePokazujWiecej = FileType(NewsletterMarkerPath()) != FILETYPE_NONE ? 1 : 0;
    s.Newsletter_IleRazy = static_cast<int>(f->getFloat(game + "HowManyTimes", 0, 0));
    // Kept so that later saves set their values in this same file object.
    s.NewsLetterFile = f;
    return 0;
}

void RegisterNewsletterSenderClass() {
    // The registered name must match the string in GetClass. The private send state is not among
    // the registered fields.
    ClassInfo& c = RegisterClassOf<TNewsletterSender>("TNewsletterSender", "Object");
    EG_FIELD(c, TNewsletterSender, target_script);
    EG_FIELD(c, TNewsletterSender, target_host);
    EG_FIELD(c, TNewsletterSender, target_port);
    EG_FIELD(c, TNewsletterSender, referer);
    EG_FIELD(c, TNewsletterSender, boundary);
    EG_FIELD(c, TNewsletterSender, lastSendTime);
    EG_FIELD(c, TNewsletterSender, http_post);
}

}  // namespace eg
