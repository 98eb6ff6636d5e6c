#pragma once
// Process-wide state of the running program: the settings that every subsystem
// shares. Tests may reset it with ResetProgramState().

#include <atomic>
#include <cstdint>
#include <string>

struct TProgramState {
    // Set by the progress window's Cancel button and the Escape key; read by
    // every long calculation after each step.
    std::atomic<bool> Abort{false};

    // User-interface font, set from the locale at start-up.
    uint8_t FontCharset = 0;
    std::string FontName = "Arial";
    int FontHeight = -12;
    std::string FontNameAlt = "Arial";
};

TProgramState& ProgramState();
void ResetProgramState();

// The folder of the running program, without a trailing separator; set by the
// entry point before any window exists.
const std::string& ProgramFolder();
void SetProgramFolder(const std::string& folder);

// Sets the user-interface font of ProgramState from the locale code: for "JPN"
// charset 128, "ＭＳ Ｐゴシック", -12, "メイリオ"; otherwise 0, "Arial", -12, "Arial".
void SetUiFontForLocale(const std::string& locale);

// True from Start Demo until Stop Demo.
extern std::atomic<bool> DemoPlaying;
// Derived at start-up from the fourth number of the program's version.
extern int EditionCode;
