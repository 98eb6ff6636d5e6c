#pragma once
// The rows of the demonstration script editor as texts: the command name, the
// wait in seconds, the document's file name in the demo folder and the two
// captions. Apply turns them into steps; opening the editor shows steps as rows.

#include "app/demodirector.h"

#include <array>
#include <string>
#include <vector>

namespace App {

using TDemoRow = std::array<std::string, 5>;

// The steps of the rows that name a command and a file, in order: the
// command by its name (an unknown name gives no command), the wait as a
// decimal whole number (0 when empty or not a number, -1 out of 0..599), the
// file under the demo folder, the captions.
std::vector<TDemoAction> DemoActionsFromRows(const std::vector<TDemoRow>& rows);
// The first row (counted from 1) whose file name or captions hold a character
// that the ANSI code page cannot hold (the script file would keep a '?' for
// it); 0 when every text can be saved.
int DemoRowNotInCodePage(const std::vector<TDemoRow>& rows);
// A step's row: its command's name, wait, file name without folder, captions.
TDemoRow DemoRowOf(const TDemoAction& action);

} // namespace App
