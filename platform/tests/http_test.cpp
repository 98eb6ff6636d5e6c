// The HTTP client against the local server: what comes back, and that every
// failure is a plain false with status 0.
#include "platform/http.h"
#include "platform/qt/qthttpget.h"
#include "platform/tests/support/localhttpserver.h"

#include <gtest/gtest.h>

#include <utility>

namespace platform_http_test_file {

using Platform::Http::MakeHttpGet;
using Platform::Http::THttpAnswer;
using TestSupport::THttpRoute;
using TestSupport::TLocalHttpServer;

// Gives each test a server of its own and the Qt client. A new fixture is made for each test, so
// the list of requests starts empty and the routes of one test are unknown to the next.
class HttpGet : public ::testing::Test {
protected:
    void SetUp() override {
        Platform::Http::InstallQtHttpGet();
        // A fatal failure in SetUp keeps the test's body from running, so no test asks a server
        // that has no port.
        ASSERT_NE(server.Port(), 0);
    }
    // The factory outlives the fixture; emptying it keeps the Qt client from reaching tests that
    // did not install it.
    void TearDown() override { Platform::Http::SetHttpGetFactory({}); }
    TLocalHttpServer server;
};

TEST_F(HttpGet, AnswerBodyIsAppendedWithStatusAndHeaders) {
    server.SetRoute("/a", THttpRoute{200, std::string("x\0y", 3), "image/png", 0});
    // The byte already there shows that the answer is added behind it: 'k' and the three bytes of
    // the route, one of them NUL, make four.
    std::vector<char> body{'k'};
    THttpAnswer answer;
    ASSERT_TRUE(MakeHttpGet()->Get(server.BaseUrl() + "/a?q=%E6%9D&k=1,2", 5000, body, answer));
    EXPECT_EQ(answer.status, 200);
    EXPECT_EQ(std::string(body.begin(), body.end()), std::string("kx\0y", 4));
    EXPECT_NE(answer.rawHeaders.find("Content-Type: image/png\r\n"), std::string::npos);
    // The query reaches the server as it was written.
    ASSERT_EQ(server.Requests().size(), 1u);
    // The escapes %E6%9D are only the first two bytes of a three-byte UTF-8 character, so a client
    // that decoded the query to text and encoded it again could not be relied on to send the same.
    // The route was set without the query, which plays no part in finding it.
    EXPECT_EQ(server.Requests()[0], "/a?q=%E6%9D&k=1,2");
}

TEST_F(HttpGet, ErrorStatusIsAnAnswer) {
    server.SetRoute("/e", THttpRoute{401, "denied", "text/plain", 0});
    std::vector<char> body;
    THttpAnswer answer;
    // True means that an answer came, not that the server granted the request: callers have to
    // look at the status too.
    EXPECT_TRUE(MakeHttpGet()->Get(server.BaseUrl() + "/e", 5000, body, answer));
    EXPECT_EQ(answer.status, 401);
    EXPECT_EQ(std::string(body.begin(), body.end()), "denied");
}

TEST_F(HttpGet, EmptyBodyLeavesTheVector) {
    server.SetRoute("/empty", THttpRoute{200, "", "text/plain", 0});
    std::vector<char> body{'a', 'b'};
    THttpAnswer answer;
    EXPECT_TRUE(MakeHttpGet()->Get(server.BaseUrl() + "/empty", 5000, body, answer));
    EXPECT_EQ(answer.status, 200);
    EXPECT_EQ(body.size(), 2u);
}

TEST_F(HttpGet, FailuresGiveFalseAndStatusZero) {
    // The answer is held back for 3000 against the 300 allowed below, a wide margin, so that a
    // slow machine does not turn the time-out into an answer.
    server.SetRoute("/late", THttpRoute{200, "too late", "text/plain", 3000});
    using Platform::Http::THttpFailure;
    // Each row names the cause expected. A well-formed address with a scheme other than HTTP
    // counts as a bad one, the same as text that is no address at all.
    const std::pair<std::string, THttpFailure> urls[] = {
        {"http://127.0.0.1:" + std::to_string(TLocalHttpServer::ClosedPort()) + "/x",
         THttpFailure::NoAnswer},
        {server.BaseUrl() + "/late", THttpFailure::TimedOut}, // answered after the time-out
        {"not a url", THttpFailure::BadUrl},
        {"ftp://127.0.0.1/x", THttpFailure::BadUrl},
    };
    for (const auto& [url, cause] : urls) {
        std::vector<char> body{'z'};
        THttpAnswer answer;
        // A value no request here would give, so that the 0 checked below must have been set by
        // Get and is not just the initial one.
        answer.status = 7;
        EXPECT_FALSE(MakeHttpGet()->Get(url, 300, body, answer)) << url;
        EXPECT_EQ(answer.failure, cause) << url;
        EXPECT_EQ(answer.status, 0) << url;
        EXPECT_TRUE(answer.rawHeaders.empty()) << url;
        EXPECT_EQ(body, std::vector<char>{'z'}) << url;
    }
}

// An answer of up to the limit comes whole; one larger fails as soon as it
// says so or brings more, whether or not it announces its length.
TEST_F(HttpGet, AnswersBeyondTheLimitFail) {
    // The limit is taken from the header, so the test follows when it changes. The sizes used are
    // the limit itself, which passes, and one byte more, which fails.
    const auto limit = static_cast<std::size_t>(Platform::Http::kMaxAnswerBytes);
    THttpRoute whole{200, std::string(limit, 'p'), "image/png", 0};
    // With no length announced the client can only count what arrives, and a count off by one
    // would refuse this answer.
    whole.announceLength = false;
    server.SetRoute("/whole", whole);
    std::vector<char> body;
    THttpAnswer answer;
    ASSERT_TRUE(MakeHttpGet()->Get(server.BaseUrl() + "/whole", 20000, body, answer));
    EXPECT_EQ(body.size(), limit);
    EXPECT_FALSE(answer.tooLarge);

    THttpRoute announced{200, std::string(limit + 1, 'q'), "image/png", 0};
    THttpRoute streamed = announced;
    streamed.announceLength = false;
    server.SetRoute("/announced", announced);
    server.SetRoute("/streamed", streamed);
    // The first can be refused from its headers, the second only once the byte beyond the limit
    // has arrived.
    for (const char* path : {"/announced", "/streamed"}) {
        std::vector<char> kept{'z'};
        THttpAnswer refused;
        EXPECT_FALSE(MakeHttpGet()->Get(server.BaseUrl() + path, 20000, kept, refused)) << path;
        EXPECT_TRUE(refused.tooLarge) << path;
        EXPECT_EQ(refused.failure, Platform::Http::THttpFailure::TooLarge) << path;
        EXPECT_EQ(refused.status, 0) << path;
        // By the time the streamed answer is refused, a full limit of bytes has arrived; none of
        // them may show in the caller's vector.
        EXPECT_EQ(kept, std::vector<char>{'z'}) << path;
    }
}

// An answer cut short is no answer: its connection closed or reset before
// the body announced was whole. Each fails with its cause and leaves the
// body; the same answer sent whole is taken, with or without its length (a
// body without a length ends where its connection does, however it ends).
TEST_F(HttpGet, AnswersCutShortFail) {
    const std::string body(3000, 'c');
    // cutAfter is the number of body bytes sent before the connection ends, and -1 sends them all.
    // With 1000 the client gets a third of the 3000 announced; with 0 it gets the headers and no
    // body, which must not pass for an empty answer.
    const struct {
        const char* path;
        bool announced;
        int cutAfter;
        bool reset;
        bool answered;
    } cases[] = {
        {"/whole", true, -1, false, true},
        {"/whole-unannounced", false, -1, false, true},
        {"/closed", true, 1000, false, false},
        {"/closed-empty", true, 0, false, false},
        {"/reset", true, 1000, true, false},
    };
    for (const auto& c : cases) {
        THttpRoute route{200, body, "image/png", 0};
        route.announceLength = c.announced;
        route.cutAfter = c.cutAfter;
        route.reset = c.reset;
        server.SetRoute(c.path, route);
    }
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        std::vector<char> kept{'z'};
        THttpAnswer answer;
        EXPECT_EQ(MakeHttpGet()->Get(server.BaseUrl() + c.path, 5000, kept, answer), c.answered);
        if (c.answered) {
            EXPECT_EQ(answer.status, 200);
            EXPECT_EQ(answer.failure, Platform::Http::THttpFailure::None);
            // The 3000 bytes sent and the 'z' that was there before: 3001.
            EXPECT_EQ(kept.size(), body.size() + 1);
        } else {
            EXPECT_EQ(answer.status, 0);
            EXPECT_TRUE(answer.rawHeaders.empty());
            // A closed and a reset connection give the same cause, so callers cannot tell them
            // apart by it.
            EXPECT_EQ(answer.failure, Platform::Http::THttpFailure::CutShort);
            EXPECT_EQ(kept, std::vector<char>{'z'});
        }
    }
}

// A redirect is the answer itself: its target is never asked.
TEST_F(HttpGet, RedirectsAreNotFollowed) {
    THttpRoute moved{302, "moved", "text/plain", 0};
    // The line carries its own CR LF, as it goes among the headers of the answer.
    moved.headers = "Location: " + server.BaseUrl() + "/target\r\n";
    server.SetRoute("/moved", moved);
    // The target would answer with 200, so a client that followed the redirect would be seen in
    // the status, the body and the list of requests.
    server.SetRoute("/target", THttpRoute{200, "target", "text/plain", 0});
    std::vector<char> body;
    THttpAnswer answer;
    EXPECT_TRUE(MakeHttpGet()->Get(server.BaseUrl() + "/moved", 5000, body, answer));
    EXPECT_EQ(answer.status, 302);
    EXPECT_EQ(std::string(body.begin(), body.end()), "moved");
    // The caller still gets the Location line and can decide for itself whether to ask there.
    EXPECT_NE(answer.rawHeaders.find("/target"), std::string::npos);
    EXPECT_EQ(server.Requests(), std::vector<std::string>{"/moved"});
}

// Uses no fixture, since that would install the Qt client. It empties the factory itself and so
// does not depend on which tests ran before.
TEST(HttpGetFactory, WithoutBackendEveryRequestFails) {
    Platform::Http::SetHttpGetFactory({});
    TLocalHttpServer server;
    server.SetRoute("/a", THttpRoute{});
    std::vector<char> body;
    THttpAnswer answer;
    // MakeHttpGet gives an object that can be called even without a factory; the failure comes
    // from Get, so callers see it the same way as a failed request.
    EXPECT_FALSE(MakeHttpGet()->Get(server.BaseUrl() + "/a", 1000, body, answer));
    EXPECT_EQ(answer.status, 0);
    // The route exists and the server is listening, so an empty list shows that the request was
    // never sent.
    EXPECT_TRUE(server.Requests().empty());
}

} // namespace platform_http_test_file
