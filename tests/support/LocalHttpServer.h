#pragma once
// A tiny HTTP server on 127.0.0.1 for tests of web requests, on a thread of
// its own. Each path answers as registered; a path set to hang accepts the
// request and never answers (for timeouts).

#include <atomic>
#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace testing_support {

class LocalHttpServer {
public:
    struct Response {
        int status = 200;
        std::string body;
        std::vector<std::pair<std::string, std::string>> headers;
        bool sendLength = true;  // false: the body ends when the connection closes
        bool hang = false;       // never answer
    };

    LocalHttpServer();
    ~LocalHttpServer();
    LocalHttpServer(const LocalHttpServer&) = delete;
    LocalHttpServer& operator=(const LocalHttpServer&) = delete;

    void on(const std::string& path, Response response);
    // "http://127.0.0.1:<port>" + path
    std::string url(const std::string& path) const;
    int requestsServed() const { return served_; }

private:
    void run();
    void serve(int fd);

    int listenFd_ = -1;
    int stopPipe_[2] = {-1, -1};
    int port_ = 0;
    std::mutex mutex_;
    std::map<std::string, Response> routes_;
    std::vector<int> hanging_;
    std::atomic<int> served_{0};
    std::thread thread_;
};

}  // namespace testing_support
