#pragma once
// One HTTP GET, as the map service's requests need it: the answer's status,
// its body appended to what the caller holds and its raw header text. A
// failure of any kind (no connection, a refused or unresolvable host, no
// answer within the time-out, an answer larger than kMaxAnswerBytes, an answer
// cut short: its connection lost before its end or its body shorter than its
// Content-Length) gives false and status 0, names its cause and leaves the
// body as it was; nothing throws. The client
// follows no redirect (a redirect is an answer of its own status, read as any
// other) and sends no body.
//
// An object serves one thread; a thread makes its own (MakeHttpGet). The
// program installs the Qt Network backend (platform/qt/qthttpget.h); until
// then every request fails.

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace Platform::Http {

// The most a body may hold: a map picture takes a few hundred kB.
inline constexpr long long kMaxAnswerBytes = 4LL * 1024 * 1024;

// Why a request gave no answer.
enum class THttpFailure {
    None,      // an answer came
    BadUrl,    // not an http or https address; nothing was sent
    NoAnswer,  // no connection, or it ended before an answer began
    TimedOut,  // nothing whole within the time-out
    TooLarge,  // more than kMaxAnswerBytes
    CutShort,  // the answer began and its connection failed or ended before its end
};

struct THttpAnswer {
    int status = 0;         // 0 when no answer came
    std::string rawHeaders; // "Name: value\r\n" lines, empty when no answer came
    bool tooLarge = false;  // the answer was refused for its size
    THttpFailure failure = THttpFailure::None;
};

class IHttpGet {
public:
    virtual ~IHttpGet() = default;
    // True when an answer came, whatever its status; the body is appended only then.
    virtual bool Get(const std::string& url, int timeoutMs, std::vector<char>& body,
                     THttpAnswer& answer) = 0;
};

using THttpGetFactory = std::function<std::unique_ptr<IHttpGet>()>;
// Replaces the process's factory; an empty one restores the failing client.
void SetHttpGetFactory(THttpGetFactory factory);
// A new client for the calling thread.
std::unique_ptr<IHttpGet> MakeHttpGet();

} // namespace Platform::Http
