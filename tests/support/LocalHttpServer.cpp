/*
 * Serves registered responses from one background thread that waits on the listening socket and on
 * a pipe. Each accepted connection is read up to the end of its headers, looked up by path,
 * answered and closed, one at a time. Tests may register paths while the thread runs, since mutex_
 * guards the routes. The destructor writes to the pipe to end the thread.
 */
#include "support/LocalHttpServer.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <stdexcept>

namespace testing_support {

LocalHttpServer::LocalHttpServer() {
    listenFd_ = socket(AF_INET, SOCK_STREAM, 0);
    int yes = 1;
    setsockopt(listenFd_, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    // Port 0 lets the system pick a free port; getsockname then reads which one it was.
    addr.sin_port = 0;
    if (bind(listenFd_, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0 || listen(listenFd_, 16) != 0)
        throw std::runtime_error("cannot listen on 127.0.0.1");
    socklen_t len = sizeof addr;
    getsockname(listenFd_, reinterpret_cast<sockaddr*>(&addr), &len);
    port_ = ntohs(addr.sin_port);
    if (pipe(stopPipe_) != 0) throw std::runtime_error("cannot make a pipe");
    // Started last, because run uses the socket and the pipe at once.
    thread_ = std::thread([this] { run(); });
}

LocalHttpServer::~LocalHttpServer() {
    char c = 'q';
    (void)!write(stopPipe_[1], &c, 1);
    // Joining comes before closing: the thread still uses these descriptors and hanging_, which
    // has no lock.
    thread_.join();
    for (int fd : hanging_) close(fd);
    close(listenFd_);
    close(stopPipe_[0]);
    close(stopPipe_[1]);
}

void LocalHttpServer::on(const std::string& path, Response response) {
    std::lock_guard<std::mutex> lock(mutex_);
    routes_[path] = std::move(response);
}

std::string LocalHttpServer::url(const std::string& path) const {
    return "http://127.0.0.1:" + std::to_string(port_) + path;
}

void LocalHttpServer::run() {
    while (true) {
        pollfd fds[2] = {{listenFd_, POLLIN, 0}, {stopPipe_[0], POLLIN, 0}};
        if (poll(fds, 2, -1) < 0) continue;
        if (fds[1].revents) return;
        if (fds[0].revents & POLLIN) {
            int fd = accept(listenFd_, nullptr, nullptr);
            if (fd >= 0) serve(fd);
        }
    }
}

void LocalHttpServer::serve(int fd) {
    std::string request;
    char buf[2048];
    while (request.find("\r\n\r\n") == std::string::npos) {
        ssize_t n = read(fd, buf, sizeof buf);
        if (n <= 0) {
            close(fd);
            return;
        }
        request.append(buf, static_cast<size_t>(n));
    }
    size_t sp1 = request.find(' ');
    size_t sp2 = request.find(' ', sp1 + 1);
    // "GET /a HTTP/1.1" gives "/a"; a query string stays part of the path.
    std::string path = request.substr(sp1 + 1, sp2 - sp1 - 1);
    Response r;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        auto it = routes_.find(path);
        if (it == routes_.end()) {
            r.status = 404;
            r.body = "not found";
        } else {
            // Copied under the lock, so sending does not hold up on().
            r = it->second;
        }
    }
    ++served_;
    if (r.hang) {
        // Left open so the client sees silence, not a closed connection, until the destructor
        // runs.
        hanging_.push_back(fd);
        return;
    }
    std::string head = "HTTP/1.1 " + std::to_string(r.status) + " X\r\nConnection: close\r\n";
    if (r.sendLength) head += "Content-Length: " + std::to_string(r.body.size()) + "\r\n";
    for (const auto& [k, v] : r.headers) head += k + ": " + v + "\r\n";
    head += "\r\n";
    std::string all = head + r.body;
    size_t sent = 0;
    while (sent < all.size()) {
        // send may take only part of the data, hence the loop. MSG_NOSIGNAL turns a client that
        // has gone into an error instead of a SIGPIPE.
        ssize_t n = send(fd, all.data() + sent, all.size() - sent, MSG_NOSIGNAL);
        if (n <= 0) break;
        sent += static_cast<size_t>(n);
    }
    close(fd);
}

}  // namespace testing_support
