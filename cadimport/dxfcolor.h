#pragma once
// DXF colour numbers and the settings that one DXF conversion runs with.

#include "core/color.h"

#include <cstdint>
#include <string>

// The settings of one DXF conversion, handed to the reader instead of
// process-wide values.
struct DxfSettings {
    // Metres per DXF drawing unit: 0.001 millimetres, 1 metres, 0.0254 inches.
    double Unit = 0.001;
    // Colour number 7: black while set, white while clear.
    bool ColorWtoB = true;
    // Locale code ("JPN", "ENG", ...): the face name of texts and the code page
    // of drawings that declare none. Empty: the active locale.
    std::string Locale;
    // The header variable table; empty: Env_data/DXF_Head.CSV in the program folder.
    std::string HeaderTablePath;
};

// The settings in force for the program's DXF reads and writes (the roof-plan
// editor's DXF settings and the CAD-data import set their unit here). Tests
// put it back with ResetProgramDxfSettings.
DxfSettings& ProgramDxfSettings();
void ResetProgramDxfSettings();

// A Windows HLS colour, each value on the 0..240 scale, as RGB.
TColor DxfHlsToRgb(int32_t hue, int32_t luminance, int32_t saturation);

// Colour number to colour: 0 and 256 the by-block and by-layer markers, 1..9
// fixed colours (7 black or white by the switch), 10..249 the HLS rule
// (hue (n / 10) x 10, luminance 120, saturation (n % 10) x 10 + 30), 250..255
// greys 40 x (n - 249). Numbers outside 0..256 (a switched-off layer has a
// negative one) give the by-layer marker.
TColor DxfColorToRGB(int32_t number, bool colorWtoB);

// Colour to the nearest colour number: the by-block marker gives 0, the
// by-layer marker 256; any other colour (its low three bytes) the first number
// of 0..255 whose colour (by the switch) is nearest by the sum of the absolute
// differences of red, green and blue. Number 0 counts as black, so black and
// the colours nearest to it give 0, never 7.
int32_t RGBToDxfColor(TColor color, bool colorWtoB);
