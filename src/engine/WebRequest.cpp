/*
 * Runs GET requests in the background and hands out handles that share a State with the list of
 * running requests. start() checks the address, then either attaches a libcurl transfer to the one
 * Multi or marks a zip read as pending. The work is done in pollAll(): it reads pending archives,
 * advances libcurl, passes completed transfers to finish() and drops done states from the list.
 * The list's shared pointer keeps a State at one address while libcurl holds raw pointers into it,
 * so a transfer must be detached before its state leaves the list.
 */
#include "engine/WebRequest.h"

#include <curl/curl.h>
#include <zip.h>

#include <algorithm>
#include <cctype>
#include <cstring>
#include <filesystem>
#include <sstream>

namespace engine {

struct WebRequest::State {
    std::string url;
    Kind kind = Kind::Data;
    WebRequestOptions options;
    bool done = false;
    std::string error;
    long status = 0;
    std::vector<uint8_t> body;
    SpriteRef sprite;
    CURL* easy = nullptr;
    // libcurl reports a refused write as a general write error, so this flag is what lets finish()
    // name the cap as the cause.
    bool overCap = false;
    bool pendingArchive = false;  // a jar:file:// read waits for the next poll
    // libcurl writes here through CURLOPT_ERRORBUFFER, so the buffer has to outlive the easy
    // handle.
    char curlError[CURL_ERROR_SIZE] = {};
};

namespace {

constexpr const char* ARCHIVE_PREFIX = "jar:file://";

// A stream drops trailing zeros: 30 gives "30" and 2.5 gives "2.5", where std::to_string would
// give "30.000000".
std::string formatSeconds(double s) {
    std::ostringstream o;
    o << s;
    return o.str();
}

std::string capMessage(const WebRequest::State& s) {
    return "GET " + s.url + " failed: the response is larger than the cap of " + std::to_string(s.options.maxBytes) +
           " bytes";
}

class Multi {
public:
    Multi() {
        curl_global_init(CURL_GLOBAL_DEFAULT);
        multi_ = curl_multi_init();
    }
    ~Multi() {
        // libcurl wants easy handles removed before the multi handle is cleaned up.
        for (auto& s : active_) detach(*s);
        curl_multi_cleanup(multi_);
        curl_global_cleanup();
    }

    CURLM* handle() const { return multi_; }
    std::vector<std::shared_ptr<WebRequest::State>>& active() { return active_; }

    void add(const std::shared_ptr<WebRequest::State>& s) { active_.push_back(s); }

    void detach(WebRequest::State& s) {
        if (s.easy) {
            curl_multi_remove_handle(multi_, s.easy);
            curl_easy_cleanup(s.easy);
            s.easy = nullptr;
        }
    }

    void forget(WebRequest::State* s) {
        active_.erase(std::remove_if(active_.begin(), active_.end(), [s](const auto& p) { return p.get() == s; }),
                      active_.end());
    }

private:
    CURLM* multi_ = nullptr;
    std::vector<std::shared_ptr<WebRequest::State>> active_;
};

Multi& multi() {
    static Multi m;
    return m;
}

size_t onBody(char* data, size_t size, size_t count, void* user) {
    auto* s = static_cast<WebRequest::State*>(user);
    size_t n = size * count;
    // The cap is on the body as a whole: with 90 bytes held and a cap of 100, a chunk of 10 is
    // taken and one of 11 is refused.
    if (s->body.size() + n > s->options.maxBytes) {
        // Returning less than given stops the transfer: a capped response
        // fails as a whole instead of arriving cut short.
        s->overCap = true;
        return 0;
    }
    s->body.insert(s->body.end(), data, data + n);
    return n;
}

// Leaves failed requests alone, so the body of a 404 answer is kept but not handed to the decoder.
void decodeIfImage(WebRequest::State& s) {
    if (s.kind != WebRequest::Kind::Image || !s.error.empty()) return;
    s.sprite = decodeImage(s.url, s.body);
    if (!s.sprite) s.error = "GET " + s.url + " failed: the response is not a picture that can be decoded";
}

// Turns libcurl's result into the final fields. The cap is tested first, because a transfer
// stopped by onBody() also arrives here as a libcurl error. The status is read before detach()
// frees the easy handle.
void finish(WebRequest::State& s, CURLcode rc) {
    curl_easy_getinfo(s.easy, CURLINFO_RESPONSE_CODE, &s.status);
    if (s.overCap || rc == CURLE_FILESIZE_EXCEEDED) {
        s.error = capMessage(s);
        s.body.clear();
    } else if (rc == CURLE_OPERATION_TIMEDOUT) {
        s.error = "GET " + s.url + " timed out after " + formatSeconds(s.options.timeoutSeconds) + " s";
        s.body.clear();
    } else if (rc != CURLE_OK) {
        s.error = "GET " + s.url + " failed: " + (s.curlError[0] ? s.curlError : curl_easy_strerror(rc));
        s.body.clear();
    } else if (s.status >= 400) {
        s.error = "GET " + s.url + " failed: HTTP status " + std::to_string(s.status);
    }
    decodeIfImage(s);
    multi().detach(s);
    s.done = true;
}

// The packaged-archive address: "jar:file://<zip path>!/<entry>".
void readArchiveEntry(WebRequest::State& s) {
    s.pendingArchive = false;
    s.done = true;
    std::string rest = s.url.substr(std::strlen(ARCHIVE_PREFIX));
    size_t bang = rest.find("!/");
    if (bang == std::string::npos || bang + 2 >= rest.size()) {
        s.error = "GET " + s.url + " failed: a packaged-archive address needs \"!/\" and an entry name";
        return;
    }
    std::string zipPath = rest.substr(0, bang);
    std::string entry = rest.substr(bang + 2);
    int code = 0;
    zip_t* za = zip_open(zipPath.c_str(), ZIP_RDONLY, &code);
    if (!za) {
        zip_error_t ze;
        zip_error_init_with_code(&ze, code);
        s.error = "GET " + s.url + " failed: the archive " + zipPath + " cannot be opened: " + zip_error_strerror(&ze);
        zip_error_fini(&ze);
        return;
    }
    zip_int64_t index = zip_name_locate(za, entry.c_str(), 0);
    zip_stat_t st;
    if (index < 0 || zip_stat_index(za, static_cast<zip_uint64_t>(index), 0, &st) != 0) {
        s.error = "GET " + s.url + " failed: the archive " + zipPath + " holds no entry " + entry;
        zip_close(za);
        return;
    }
    // st.size is the unpacked size, so the cap is checked before a buffer of that size is
    // allocated.
    if (st.size > s.options.maxBytes) {
        s.error = capMessage(s);
        zip_close(za);
        return;
    }
    zip_file_t* f = zip_fopen_index(za, static_cast<zip_uint64_t>(index), 0);
    std::vector<uint8_t> body(static_cast<size_t>(st.size));
    zip_int64_t got = f ? zip_fread(f, body.data(), body.size()) : -1;
    // A short read counts as a failure too, so the body is the whole entry or nothing. The error
    // texts come from f and za, which is why both are closed afterwards.
    if (!f || got != static_cast<zip_int64_t>(body.size())) {
        s.error = "GET " + s.url + " failed: the entry " + entry + " of " + zipPath +
                  " cannot be read: " + (f ? zip_file_strerror(f) : zip_strerror(za));
    } else {
        s.body = std::move(body);
    }
    if (f) zip_fclose(f);
    zip_discard(za);
    decodeIfImage(s);
}

bool startsWith(const std::string& s, const char* prefix) { return s.rfind(prefix, 0) == 0; }

std::shared_ptr<WebRequest::State> start(const std::string& url, WebRequest::Kind kind, WebRequestOptions options) {
    auto s = std::make_shared<WebRequest::State>();
    s->url = url;
    s->kind = kind;
    s->options = options;
    if (startsWith(url, ARCHIVE_PREFIX)) {
        // Listed without an easy handle; the zip is opened in the next pollAll(), so the request
        // is not yet done when the handle is returned.
        s->pendingArchive = true;
        multi().add(s);
        return s;
    }
    if (!startsWith(url, "http://") && !startsWith(url, "https://") && !startsWith(url, "file://")) {
        s->done = true;
        s->error = "GET " + url + " failed: only http://, https://, file:// and jar:file:// addresses are read";
        return s;
    }
    CURL* e = curl_easy_init();
    s->easy = e;
    curl_easy_setopt(e, CURLOPT_URL, url.c_str());
    curl_easy_setopt(e, CURLOPT_PRIVATE, s.get());
    curl_easy_setopt(e, CURLOPT_WRITEFUNCTION, onBody);
    curl_easy_setopt(e, CURLOPT_WRITEDATA, s.get());
    curl_easy_setopt(e, CURLOPT_ERRORBUFFER, s->curlError);
    curl_easy_setopt(e, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(e, CURLOPT_TIMEOUT_MS, static_cast<long>(options.timeoutSeconds * 1000));
    // Lets libcurl refuse early when the size is announced; onBody() covers responses that do not
    // announce it.
    curl_easy_setopt(e, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(options.maxBytes));
    curl_easy_setopt(e, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(e, CURLOPT_MAXREDIRS, 8L);
    curl_easy_setopt(e, CURLOPT_PROTOCOLS_STR, "http,https,file");
    // A web server may send us elsewhere on the web, never into local files.
    curl_easy_setopt(e, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(e, CURLOPT_ACCEPT_ENCODING, "");
    CURLMcode mc = curl_multi_add_handle(multi().handle(), e);
    if (mc != CURLM_OK) {
        s->error = "GET " + url + " failed: " + curl_multi_strerror(mc);
        // The handle never joined the multi handle, so it is freed directly instead of through
        // detach().
        curl_easy_cleanup(e);
        s->easy = nullptr;
        s->done = true;
        return s;
    }
    multi().add(s);
    return s;
}

// A finished request keeps its result, so aborting it changes nothing. The calling WebRequest
// still holds a reference, so forget() does not free s here.
void abortState(WebRequest::State& s) {
    if (s.done) return;
    multi().detach(s);
    s.pendingArchive = false;
    s.done = true;
    s.error = "GET " + s.url + " aborted";
    s.body.clear();
    multi().forget(&s);
}

}  // namespace

WebRequest::~WebRequest() {
    if (state_) abortState(*state_);
}

WebRequest::WebRequest(WebRequest&& other) noexcept : state_(std::move(other.state_)) {}

WebRequest& WebRequest::operator=(WebRequest&& other) noexcept {
    if (this != &other) {
        // The transfer this handle held is cancelled before the new one takes its place; without
        // the self-check, assigning a handle to itself would abort it.
        if (state_) abortState(*state_);
        state_ = std::move(other.state_);
    }
    return *this;
}

WebRequest WebRequest::get(const std::string& url, WebRequestOptions options) {
    return WebRequest(start(url, Kind::Data, options));
}

WebRequest WebRequest::getTexture(const std::string& url, WebRequestOptions options) {
    return WebRequest(start(url, Kind::Image, options));
}

std::string WebRequest::fileUrl(const std::string& path) {
    std::error_code ec;
    std::string abs = std::filesystem::absolute(path, ec).lexically_normal().generic_string();
    if (ec) abs = path;
    static constexpr const char* hex = "0123456789ABCDEF";
    std::string out = "file://";
    // Unsigned, so that bytes above 127 give table indexes from 0 to 15 and valid input to
    // isalnum. A space, 0x20, splits into 2 and 0 and becomes %20.
    for (unsigned char c : abs) {
        bool plain = std::isalnum(c) || std::strchr("/-._~", c) != nullptr;
        if (plain) {
            out += static_cast<char>(c);
        } else {
            out += '%';
            out += hex[c >> 4];
            out += hex[c & 15];
        }
    }
    return out;
}

namespace {
const std::string& noRequest() {
    static const std::string s = "no request was made";
    return s;
}
const std::vector<uint8_t>& noBytes() {
    static const std::vector<uint8_t> b;
    return b;
}
const std::string& emptyText() {
    static const std::string s;
    return s;
}
}  // namespace

const std::string& WebRequest::url() const { return state_ ? state_->url : emptyText(); }
// An empty handle counts as done, so loops that wait on it end, but ok() is false for it.
bool WebRequest::isDone() const { return !state_ || state_->done; }
bool WebRequest::ok() const { return state_ && state_->done && state_->error.empty(); }
const std::string& WebRequest::error() const { return state_ ? state_->error : noRequest(); }
long WebRequest::statusCode() const { return state_ ? state_->status : 0; }
const std::vector<uint8_t>& WebRequest::bytes() const { return state_ ? state_->body : noBytes(); }
std::string WebRequest::text() const {
    const auto& b = bytes();
    return std::string(b.begin(), b.end());
}
SpriteRef WebRequest::texture() const { return state_ ? state_->sprite : nullptr; }

void WebRequest::abort() {
    if (state_) abortState(*state_);
}

void WebRequest::pollAll() {
    Multi& m = multi();
    if (m.active().empty()) return;
    // Copies, so that a finished request can leave the list while we walk it.
    auto running = m.active();
    for (auto& s : running)
        if (s->pendingArchive) readArchiveEntry(*s);
    int stillRunning = 0;
    curl_multi_perform(m.handle(), &stillRunning);
    int left = 0;
    // finish() removes the easy handle, after which msg may no longer be used; the result is
    // passed by value before that.
    while (CURLMsg* msg = curl_multi_info_read(m.handle(), &left)) {
        if (msg->msg != CURLMSG_DONE) continue;
        State* s = nullptr;
        curl_easy_getinfo(msg->easy_handle, CURLINFO_PRIVATE, &s);
        if (s) finish(*s, msg->data.result);
    }
    auto& list = m.active();
    // The callers' handles keep their State, results included, after the list lets go of it.
    list.erase(std::remove_if(list.begin(), list.end(), [](const auto& s) { return s->done; }), list.end());
}

size_t WebRequest::activeCount() { return multi().active().size(); }

void WebRequest::waitForActivity(double seconds) {
    Multi& m = multi();
    bool onNetwork = std::any_of(m.active().begin(), m.active().end(), [](const auto& s) { return s->easy != nullptr; });
    if (!onNetwork || seconds <= 0) return;
    // libcurl takes whole milliseconds: 0.25 s waits at most 250. Data is moved by the next
    // pollAll(), not by this wait.
    curl_multi_poll(m.handle(), nullptr, 0, static_cast<int>(seconds * 1000), nullptr);
}

void WebRequest::waitBlocking() {
    while (!isDone()) {
        // Polled before waiting, so an archive request finishes without any wait. The 50 ms limit
        // bounds each wait when the sockets have no news.
        pollAll();
        if (isDone()) break;
        curl_multi_poll(multi().handle(), nullptr, 0, 50, nullptr);
    }
}

}  // namespace engine
