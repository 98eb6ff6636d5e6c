#pragma once
// The module-data conversion of start-up and of the module database editor's
// OK: the fixed corrections of the user's database, the notice of entries
// that need new data, the question, then the optimiser over every entry not
// yet adjusted, with its progress window. What the window shows is composed
// here; the window only puts it on screen.

#include "model/pvmodule.h"

#include <functional>
#include <string>

namespace App {

// What the conversion shows of its progress window; any may be empty.
struct TModuleConversionDisplay {
    std::function<void()> Open;
    // Before each entry's run: the window's caption and label, and whether
    // some conversion failed (the label then moves to the left edge).
    std::function<void(const std::string& caption, const std::string& label, bool failures)> Step;
    std::function<void()> Close;
};

// Maker " : " model and the "converting" text.
std::string ModuleConversionCaption(const Tpvmodule& module);
// "converted / to convert", with " (failed : n )" once some failed.
std::string ModuleConversionLabel(int converted, int toConvert, int failed);

} // namespace App
