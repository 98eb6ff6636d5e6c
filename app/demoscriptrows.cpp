/*
 * Translates between the editor's text rows and script actions in both directions, leaving range
 * checks to the action's setters. A separate check finds rows whose texts would change in the ANSI
 * code page.
 */
#include "app/demoscriptrows.h"

#include "platform/codec.h"

#include <cerrno>
#include <cstdlib>

namespace App {

namespace {

int32_t WaitOf(const std::string& text) {
    const char* begin = text.c_str();
    char* end = nullptr;
    errno = 0;
    const long value = std::strtol(begin, &end, 10);
    // strtol skips blanks before the number but not after it: "12 " gives 12, while "12a" gives 0.
    while (end && (*end == ' ' || *end == '\t')) {
        ++end;
    }
    // The explicit bounds matter where long is wider than 32 bits and ERANGE does not catch the
    // excess.
    if (end == begin || !end || *end != '\0' || errno == ERANGE || value < INT32_MIN ||
        value > INT32_MAX) {
        return 0;
    }
    return static_cast<int32_t>(value);
}

} // namespace

int DemoRowNotInCodePage(const std::vector<TDemoRow>& rows) {
    namespace Codec = Platform::Codec;
    for (std::size_t r = 0; r < rows.size(); ++r) {
        for (std::size_t c = 2; c < rows[r].size(); ++c) {
            const std::string& text = rows[r][c];
            // A text fits the code page when it survives the round trip unchanged.
            if (Codec::ToUtf8(Codec::FromUtf8(text)) != text) {
                return static_cast<int>(r) + 1;
            }
        }
    }
    return 0;
}

std::vector<TDemoAction> DemoActionsFromRows(const std::vector<TDemoRow>& rows) {
    std::vector<TDemoAction> actions;
    for (const TDemoRow& row : rows) {
        if (row[0].empty() || row[2].empty()) {
            continue;
        }
        TDemoAction action;
        action.SetCommand(DemoCommandCode(row[0]));
        if (!row[1].empty()) {
            action.SetWait(WaitOf(row[1]));
        }
        action.SetFile(DemoFolderFile(row[2]));
        action.SetCaption(0, row[3]);
        action.SetCaption(1, row[4]);
        actions.push_back(action);
    }
    return actions;
}

// A command without a name gives an empty first cell, and DemoActionsFromRows skips such a row.
TDemoRow DemoRowOf(const TDemoAction& action) {
    return {DemoCommandName(action.GetCommand()), std::to_string(action.GetWait()),
            DemoBareName(action.GetFile()), action.GetCaption(0), action.GetCaption(1)};
}

} // namespace App
