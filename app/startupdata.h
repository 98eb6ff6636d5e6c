#pragma once
// What a yield calculation of the program needs besides the document: the
// module database (the user's, else the program folder's) and, unless the
// settings name one, the program folder's TMY3 weather folder. Also the
// bundled sample opened when no document is named.

#include <string>

namespace App {

class TApplicationCore;

void LoadStartupData(TApplicationCore& core);
// The program folder's roof house sample (residential design is the common
// case); empty when it is not there.
std::string StartupSamplePath();

} // namespace App
