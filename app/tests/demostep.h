#pragma once
// A step of a demonstration script as the tests write them.

#include "app/demodirector.h"

#include <cstdint>
#include <string>

namespace AppTest {

// The command, its wait in seconds, its file and the first two captions.
inline App::TDemoAction DemoStep(int32_t command, int32_t wait, const std::string& file,
                                 const std::string& first = "", const std::string& second = "") {
    App::TDemoAction action;
    action.SetCommand(command);
    action.SetWait(wait);
    action.SetFile(file);
    action.SetCaption(0, first);
    action.SetCaption(1, second);
    return action;
}

} // namespace AppTest
