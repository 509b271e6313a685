#pragma once
// Web requests: a GET of text, bytes or an image that runs in the background
// (libcurl's multi interface, advanced once a frame by the world) with a
// timeout and a size cap. Addresses: http(s)://, file:// and the packaged
// archive "jar:file://<zip path>!/<entry>", read from the zip.
//
//   WebRequest req = WebRequest::get(url);
//   co_await untilDone(req);
//   if (req.ok()) use(req.text()); else Logs::warn(req.error());
//
// A request is a move-only handle: dropping it cancels the transfer.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/Resources.h"

namespace engine {

struct WebRequestOptions {
    double timeoutSeconds = 30;            // the whole transfer, connection included
    size_t maxBytes = 16u * 1024u * 1024u;  // a larger response fails, it is never cut short
};

class WebRequest {
public:
    enum class Kind { Data, Image };

    WebRequest() = default;  // an empty handle: done, with an error
    ~WebRequest();
    WebRequest(WebRequest&& other) noexcept;
    WebRequest& operator=(WebRequest&& other) noexcept;
    WebRequest(const WebRequest&) = delete;
    WebRequest& operator=(const WebRequest&) = delete;

    // Text or bytes.
    static WebRequest get(const std::string& url, WebRequestOptions options = {});
    // A picture, decoded when the transfer completes.
    static WebRequest getTexture(const std::string& url, WebRequestOptions options = {});

    const std::string& url() const;
    bool isDone() const;
    // Done without an error.
    bool ok() const;
    // Why it failed ("" while running or after success). An HTTP status of 400
    // or above is an error; its body is still kept.
    const std::string& error() const;
    // The HTTP status (0 for file:// and jar:file://, or before an answer).
    long statusCode() const;
    const std::vector<uint8_t>& bytes() const;
    std::string text() const;
    // The decoded picture of getTexture (nullptr until done, or on failure).
    SpriteRef texture() const;

    // Blocks until this request is done, advancing every request meanwhile.
    void waitBlocking();
    // Stops the transfer; it is done with the error "aborted".
    void abort();

    // Advances every running request without blocking; the world calls it
    // once a frame, before the routines run.
    static void pollAll();
    // Requests still running.
    static size_t activeCount();
    // Waits until a running transfer has news, or `seconds` of real time
    // pass; returns at once when no transfer is on the network. Headless
    // runs give requests real time this way while their clock races ahead.
    static void waitForActivity(double seconds);
    // "file://" and the absolute path of a local file, percent-encoded.
    static std::string fileUrl(const std::string& path);

    struct State;

private:
    explicit WebRequest(std::shared_ptr<State> s) : state_(std::move(s)) {}
    std::shared_ptr<State> state_;
};

}  // namespace engine
