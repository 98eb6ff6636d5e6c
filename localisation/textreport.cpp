/*
 * Reports each message id once until the ids are forgotten, handing the text to the installed
 * handler or else to standard error. Handler and ids share one static state guarded by its mutex.
 */
#include "localisation/textreport.h"

#include <cstdio>
#include <mutex>
#include <set>

namespace Localisation {

namespace {

struct TReportState {
    std::mutex mutex;
    TTextReportHandler handler;
    std::set<std::string> reported;
};

TReportState& State() {
    static TReportState state;
    return state;
}

} // namespace

void SetTextReportHandler(TTextReportHandler handler) {
    TReportState& s = State();
    std::lock_guard lock(s.mutex);
    s.handler = std::move(handler);
}

bool ReportTextOnce(const std::string& id, const std::string& message) {
    TReportState& s = State();
    TTextReportHandler handler;
    {
        std::lock_guard lock(s.mutex);
        if (!s.reported.insert(id).second) {
            return false;
        }
        // Copied so that it runs after the lock is released; a handler that calls these functions
        // again would otherwise deadlock.
        handler = s.handler;
    }
    if (handler) {
        handler(message);
    } else {
        std::fprintf(stderr, "Vesmira: %s\n", message.c_str());
    }
    return true;
}

void ForgetReportedTexts() {
    TReportState& s = State();
    std::lock_guard lock(s.mutex);
    s.reported.clear();
}

} // namespace Localisation
