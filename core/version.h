#pragma once
// The version texts of the program, from the build's project version.

#include <string>

// The value of a key of the program's version information ("FileVersion",
// "ProductVersion", "ProductName"); empty for a key it does not hold.
std::string GetVersionString(const std::string& key);
// The four-part file version, such as "4.4.0.0".
std::string GetFileVersion();
