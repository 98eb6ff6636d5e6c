#pragma once
// The locale code of the edition ("JPN", "USA", ...): "USA" until the translation
// object reads setting.ini. Setting it also selects the ANSI code page in which
// the system's files are read and written.

#include <string>

namespace Platform {

const std::string& ActiveLocale();
void SetActiveLocale(const std::string& locale);
// The Japanese edition: ActiveLocale() == "JPN".
bool IsJapaneseEdition();

}  // namespace Platform
