#pragma once
// Texts a file keeps as the program wrote them: a report column's heading, a
// print title or a placeholder that came from a text of the program string
// table in the edition that saved the file. The current edition shows such a
// text in its own words; a text the user wrote stays as written.
//
// An edition's text of a key is its built-in text or its text in one of the
// language files of the language folder (every *.ini file there).

#include <string>

namespace Translation {

// current (what the current edition gives in the place of stored) when stored
// is an edition's text of a key of the program string table whose current
// text is current, and no text of the language file in effect (which is in
// the current edition's words already); otherwise stored as it is, and always
// without a language file in effect (the built-in texts alone are no edition). A line
// break is the same text as CR LF and as the tables' "\n". The language
// files are read once and again only when the folder's files change.
std::string ShownStoredText(const std::string& stored, const std::string& current);

} // namespace Translation
