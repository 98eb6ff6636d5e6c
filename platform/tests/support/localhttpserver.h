#pragma once
// A small HTTP/1.0 server on 127.0.0.1 for tests of the clients of the map
// service (and of anything else that speaks HTTP): it listens on a free port,
// answers each request from a table of routes (path without the query), can
// hold an answer back for a while, and logs every request target. Each answer
// closes its connection. Nothing else is ever contacted.

#include <atomic>
#include <condition_variable>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <utility>
#include <vector>

namespace TestSupport {

struct THttpRoute {
    THttpRoute(int status_ = 200, std::string body_ = {}, std::string contentType_ = "text/plain",
               int delayMs_ = 0)
        : status(status_), body(std::move(body_)), contentType(std::move(contentType_)),
          delayMs(delayMs_) {}

    int status;
    std::string body;
    std::string contentType;
    int delayMs; // before the answer is written
    // Without Content-Length, the body runs until the connection closes.
    bool announceLength = true;
    std::string headers; // further "Name: value\r\n" lines
    // The answer cut short: at most this many bytes of the body are sent
    // (its Content-Length still the whole body's), then the connection
    // ends; with reset, by a reset in place of an orderly close. -1: whole.
    int cutAfter = -1;
    bool reset = false;
};

class TLocalHttpServer {
public:
    // Listens at once; Port() is 0 when that failed.
    TLocalHttpServer();
    ~TLocalHttpServer();
    TLocalHttpServer(const TLocalHttpServer&) = delete;
    TLocalHttpServer& operator=(const TLocalHttpServer&) = delete;

    int Port() const { return port_; }
    // "http://127.0.0.1:PORT"
    std::string BaseUrl() const;
    // Routes are looked up by the path before any "?"; unknown paths get 404.
    void SetRoute(const std::string& path, THttpRoute route);
    void ClearRoutes();
    // Request targets (path and query as sent), in arrival order.
    std::vector<std::string> Requests() const;
    void ClearRequests();
    // A port on which nothing listens (bound, then closed).
    static int ClosedPort();

private:
    void AcceptLoop();
    void Serve(int socket);

    int listener_ = -1;
    int port_ = 0;
    std::atomic<bool> stopping_{false};
    mutable std::mutex lock_;
    std::condition_variable wake_;
    std::map<std::string, THttpRoute> routes_;
    std::vector<std::string> requests_;
    std::vector<std::thread> workers_;
    std::thread acceptor_;
};

} // namespace TestSupport
