/*
 * Keeps one process-wide factory of HTTP clients behind a mutex and gives each caller a new client
 * from it, or one that fails every request when no factory is set or it returns null.
 */
#include "platform/http.h"

#include <mutex>

namespace Platform::Http {

namespace {

class TNoHttpGet : public IHttpGet {
public:
    bool Get(const std::string&, int, std::vector<char>&, THttpAnswer& answer) override {
        answer = THttpAnswer{};
        answer.failure = THttpFailure::NoAnswer;
        return false;
    }
};

std::mutex& FactoryLock() {
    static std::mutex lock;
    return lock;
}

THttpGetFactory& Factory() {
    static THttpGetFactory factory;
    return factory;
}

} // namespace

void SetHttpGetFactory(THttpGetFactory factory) {
    std::lock_guard<std::mutex> guard(FactoryLock());
    Factory() = std::move(factory);
}

std::unique_ptr<IHttpGet> MakeHttpGet() {
    THttpGetFactory factory;
    {
        // Copied under the lock but called outside it, so a factory may itself call
        // SetHttpGetFactory without deadlock.
        std::lock_guard<std::mutex> guard(FactoryLock());
        factory = Factory();
    }
    if (factory) {
        if (std::unique_ptr<IHttpGet> client = factory()) {
            return client;
        }
    }
    return std::make_unique<TNoHttpGet>();
}

} // namespace Platform::Http
