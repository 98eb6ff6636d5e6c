/*
 * Holds one process-wide locale code; setting it also switches the ANSI code page, so cached INI
 * files decoded in another page are parsed anew.
 */
#include "platform/locale.h"

#include "platform/codec.h"

namespace Platform {

namespace {
std::string& LocaleValue() {
    static std::string value = "USA";
    return value;
}
}  // namespace

const std::string& ActiveLocale() { return LocaleValue(); }

void SetActiveLocale(const std::string& locale) {
    LocaleValue() = locale;
    Codec::SetAnsiCodePage(Codec::CodePageForLocale(locale));
}

bool IsJapaneseEdition() { return ActiveLocale() == "JPN"; }

}  // namespace Platform
