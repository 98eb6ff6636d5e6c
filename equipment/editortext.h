#pragma once
// Number texts typed into the database editors' grids.

#include <string>

namespace EditorText {

// The whole text, blanks around it aside, as a finite number.
bool ReadFloat(const std::string& text, double& value);
// A text with thousands separators (a price: commas, or the user's own
// separator) as a finite number.
bool ReadSeparated(const std::string& text, double& value);
// The text without thousands separators of any kind, for the decimal cut.
std::string WithoutSeparators(const std::string& text);

} // namespace EditorText
