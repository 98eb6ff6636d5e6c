#pragma once
// Tests that need a particular ANSI code page set it for the life of a scope,
// so a failing test leaves the next one the page it expects.

#include "platform/codec.h"

namespace PlatformTest {

class TCodePageScope {
public:
    explicit TCodePageScope(Platform::Codec::TCodePage page)
        : previous_(Platform::Codec::AnsiCodePage()) {
        Platform::Codec::SetAnsiCodePage(page);
    }
    ~TCodePageScope() { Platform::Codec::SetAnsiCodePage(previous_); }
    TCodePageScope(const TCodePageScope&) = delete;
    TCodePageScope& operator=(const TCodePageScope&) = delete;

private:
    Platform::Codec::TCodePage previous_;
};

} // namespace PlatformTest
