/*
 * Binds a loopback socket, polls it on one accepting thread and hands each connection to a worker
 * thread, which reads a request's head, logs its target, picks a route and writes one answer. The
 * routes, the log and the adding of workers are guarded by one mutex, while the stop flag is
 * atomic so that the loops can test it without the lock. On destruction the acceptor is joined
 * before the workers, and the listener is closed last.
 */
#include "platform/tests/support/localhttpserver.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <cstring>

namespace TestSupport {

namespace {

// A status not listed still gets a phrase: 503 goes out as "HTTP/1.0 503 Status".
const char* Reason(int status) {
    switch (status) {
    case 200: return "OK";
    case 302: return "Found";
    case 400: return "Bad Request";
    case 401: return "Unauthorized";
    case 404: return "Not Found";
    case 500: return "Internal Server Error";
    default: return "Status";
    }
}

// One send may take only part of the bytes, so it repeats from where the last one stopped.
// MSG_NOSIGNAL turns a peer that has gone into a failed send instead of a SIGPIPE that would end
// the test; the rest is then dropped.
void SendAll(int socket, const std::string& bytes) {
    size_t sent = 0;
    while (sent < bytes.size()) {
        const ssize_t n = ::send(socket, bytes.data() + sent, bytes.size() - sent, MSG_NOSIGNAL);
        if (n <= 0) {
            return;
        }
        sent += static_cast<size_t>(n);
    }
}

// The caller owns the returned socket, which is bound but not yet listening. On failure it returns
// -1 and leaves port as it was.
int BindLoopback(int& port) {
    const int s = ::socket(AF_INET, SOCK_STREAM, 0);
    if (s < 0) {
        return -1;
    }
    const int yes = 1;
    ::setsockopt(s, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    // Port 0 lets the system pick a free one; getsockname below reads the choice back.
    address.sin_port = 0;
    socklen_t length = sizeof address;
    if (::bind(s, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
        ::getsockname(s, reinterpret_cast<sockaddr*>(&address), &length) != 0) {
        ::close(s);
        return -1;
    }
    port = ntohs(address.sin_port);
    return s;
}

} // namespace

TLocalHttpServer::TLocalHttpServer() {
    listener_ = BindLoopback(port_);
    if (listener_ < 0 || ::listen(listener_, 16) != 0) {
        if (listener_ >= 0) {
            ::close(listener_);
        }
        // Keeps the destructor from closing the same descriptor again.
        listener_ = -1;
        port_ = 0;
        return;
    }
    acceptor_ = std::thread([this] { AcceptLoop(); });
}

TLocalHttpServer::~TLocalHttpServer() {
    stopping_ = true;
    wake_.notify_all();
    if (acceptor_.joinable()) {
        acceptor_.join();
    }
    // Read without the lock: only the acceptor adds workers, and it has ended by now.
    for (std::thread& worker : workers_) {
        worker.join();
    }
    if (listener_ >= 0) {
        ::close(listener_);
    }
}

std::string TLocalHttpServer::BaseUrl() const {
    return "http://127.0.0.1:" + std::to_string(port_);
}

void TLocalHttpServer::SetRoute(const std::string& path, THttpRoute route) {
    std::lock_guard<std::mutex> guard(lock_);
    routes_[path] = std::move(route);
}

void TLocalHttpServer::ClearRoutes() {
    std::lock_guard<std::mutex> guard(lock_);
    routes_.clear();
}

std::vector<std::string> TLocalHttpServer::Requests() const {
    std::lock_guard<std::mutex> guard(lock_);
    return requests_;
}

void TLocalHttpServer::ClearRequests() {
    std::lock_guard<std::mutex> guard(lock_);
    requests_.clear();
}

int TLocalHttpServer::ClosedPort() {
    int port = 0;
    const int s = BindLoopback(port);
    if (s >= 0) {
        ::close(s);
    }
    return port;
}

void TLocalHttpServer::AcceptLoop() {
    while (!stopping_) {
        pollfd waiting{listener_, POLLIN, 0};
        // The 50 ms limit lets the loop see the stop flag; a blocking accept could hold up the
        // destructor's join.
        if (::poll(&waiting, 1, 50) <= 0) {
            continue;
        }
        const int client = ::accept(listener_, nullptr, nullptr);
        if (client < 0) {
            continue;
        }
        std::lock_guard<std::mutex> guard(lock_);
        workers_.emplace_back([this, client] { Serve(client); });
    }
}

void TLocalHttpServer::Serve(int socket) {
    std::string request;
    char buffer[4096];
    const auto start = std::chrono::steady_clock::now();
    // Whatever ends the loop, the bytes gathered so far are still parsed: a peer that sends
    // nothing is logged with an empty target.
    while (request.find("\r\n\r\n") == std::string::npos && request.size() < 65536 && !stopping_) {
        pollfd waiting{socket, POLLIN, 0};
        if (::poll(&waiting, 1, 50) <= 0) {
            if (std::chrono::steady_clock::now() - start > std::chrono::seconds(10)) {
                break;
            }
            continue;
        }
        const ssize_t n = ::recv(socket, buffer, sizeof buffer, 0);
        if (n <= 0) {
            break;
        }
        request.append(buffer, static_cast<size_t>(n));
    }
    // "GET /path?query HTTP/1.1"
    std::string target;
    const size_t first = request.find(' ');
    if (first != std::string::npos) {
        const size_t second = request.find(' ', first + 1);
        // For "GET /a?x=1 HTTP/1.1" the spaces are at 3 and 10, so 6 characters from 4 give
        // "/a?x=1"; the route is then looked up as "/a".
        target = request.substr(first + 1, second == std::string::npos ? std::string::npos
                                                                       : second - first - 1);
    }
    THttpRoute route{404, "not found", "text/plain", 0};
    {
        std::lock_guard<std::mutex> guard(lock_);
        requests_.push_back(target);
        const std::string path = target.substr(0, target.find('?'));
        if (auto found = routes_.find(path); found != routes_.end()) {
            // A copy, so the table may change while this answer is delayed or sent.
            route = found->second;
        }
    }
    if (route.delayMs > 0) {
        std::unique_lock<std::mutex> guard(lock_);
        // The wait releases the lock, so other requests are served meanwhile.
        wake_.wait_for(guard, std::chrono::milliseconds(route.delayMs),
                       [this] { return stopping_.load(); });
    }
    if (!stopping_) {
        std::string answer = "HTTP/1.0 " + std::to_string(route.status) + " " +
                             Reason(route.status) + "\r\n";
        answer += "Content-Type: " + route.contentType + "\r\n";
        if (route.announceLength) {
            answer += "Content-Length: " + std::to_string(route.body.size()) + "\r\n";
        }
        // Inserted as it stands: each line must bring its own CR LF.
        answer += route.headers;
        // The map page asks from a local file.
        answer += "Access-Control-Allow-Origin: *\r\n";
        answer += "Connection: close\r\n\r\n";
        // With body "abcdef" and cutAfter 2, "ab" follows a Content-Length of 6; a cutAfter beyond
        // the body sends it whole.
        answer += route.cutAfter >= 0 ? route.body.substr(0, static_cast<size_t>(route.cutAfter))
                                      : route.body;
        SendAll(socket, answer);
    }
    if (route.reset) {
        // A close with unread or unsent data gone: the peer sees a reset.
        const linger abort{1, 0};
        ::setsockopt(socket, SOL_SOCKET, SO_LINGER, &abort, sizeof abort);
        ::close(socket);
        return;
    }
    ::shutdown(socket, SHUT_WR);
    ::close(socket);
}

} // namespace TestSupport
