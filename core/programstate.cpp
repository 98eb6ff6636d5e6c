/*
 * Keeps the shared settings and the program folder in function-local statics, which are built on
 * first use and so are ready even for code that runs during static initialisation.
 */
#include "core/programstate.h"

#include "platform/locale.h"

std::atomic<bool> DemoPlaying{false};
int EditionCode = 0;

namespace {
std::string& ProgramFolderValue() {
    static std::string folder;
    return folder;
}
}  // namespace

TProgramState& ProgramState() {
    static TProgramState state;
    return state;
}

// The program folder and EditionCode keep their values.
void ResetProgramState() {
    TProgramState& s = ProgramState();
    s.Abort = false;
    SetUiFontForLocale(Platform::ActiveLocale());
    DemoPlaying = false;
}

const std::string& ProgramFolder() { return ProgramFolderValue(); }

void SetProgramFolder(const std::string& folder) {
    std::string f = folder;
    // The size test keeps a lone root: "/" stays, while "/opt/app//" becomes "/opt/app".
    while (f.size() > 1 && (f.back() == '/' || f.back() == '\\')) {
        f.pop_back();
    }
    ProgramFolderValue() = f;
}

void SetUiFontForLocale(const std::string& locale) {
    TProgramState& s = ProgramState();
    if (locale == "JPN") {
        s.FontCharset = 128;
        s.FontName = "ＭＳ Ｐゴシック";
        s.FontHeight = -12;
        s.FontNameAlt = "メイリオ";
    } else {
        s.FontCharset = 0;
        s.FontName = "Arial";
        s.FontHeight = -12;
        s.FontNameAlt = "Arial";
    }
}
