// Elevation files of a skyline survey, read alone and through the far-shading
// editor's import, and horizon points pasted as comma text.

#include "fuzz/fuzztarget.h"

#include "platform/tests/textforms.h"
#include "shading/elevationfile.h"
#include "shading/farshading.h"

#include <string>
#include <vector>

namespace FuzzElevationFile {

// Only the two low bits of the mode byte count: bit 0 picks the southern layout and bit 1 the
// pasted text instead of the file. Mode 3, for example, pastes into a southern editor.
void Read(std::string_view data) {
    const unsigned char mode = Fuzz::Selector(data);
    const bool southern = (mode & 1) != 0;
    FarShading::TFarShadingEdit edit(southern);
    // This single point is the marker for refused input. A failed paste or import must leave
    // exactly it behind, which is why the checks below compare the count with 1.
    edit.Insert(0.5, 0.25);
    if (mode & 2) {
        const bool pasted = edit.Paste(std::string(data));
        VSM_FUZZ_CHECK(pasted || edit.Count() == 1);
        for (const auto& [azimuth, elevation] : edit.Points()) {
            VSM_FUZZ_CHECK(azimuth >= edit.AzimuthMin() && azimuth <= edit.AzimuthMax());
            VSM_FUZZ_CHECK(elevation >= 0.0 &&
                           elevation <= FarShading::TFarShadingEdit::kElevationMax);
        }
        edit.StorePoints();
        return;
    }
    Fuzz::TInputFile input(data, ".csv");
    const Solmetric::TElevations elevations = Solmetric::LoadElevations(input.Path());
    // A survey is taken whole or not at all, so a reader that returned only the rows before a
    // broken one would fail here.
    VSM_FUZZ_CHECK(elevations.Empty() || elevations.Size() == 360);
    const auto map = Solmetric::ToAzimuthMap(elevations, southern);
    // The conversion may neither drop a direction nor merge two, whichever hemisphere is chosen.
    VSM_FUZZ_CHECK(map.size() == elevations.Size());
    std::vector<std::string> unreadable;
    const auto result = edit.ImportFileList({input.Path()}, unreadable);
    // A successful import replaces the marker point with the 360 directions. Any other result must
    // list the one file as unreadable, once.
    if (result == FarShading::TFarShadingEdit::TImport::kImported) {
        VSM_FUZZ_CHECK(edit.Count() == 360 && unreadable.empty());
        edit.StorePoints();
    } else {
        VSM_FUZZ_CHECK(edit.Count() == 1 && unreadable.size() == 1);
    }
}

void Seeds(const Fuzz::TSeedSink& seed) {
    std::string survey =
        "SunEye Skyline Export\r\nSession,3\r\nbegin data\r\nAzimuth,Heading,Elevation\r\n";
    // Heights run from 0.25 to 39.25 and then start again: i = 45 gives the row "45,N,5.25".
    for (int i = 0; i < 360; ++i) {
        survey += std::to_string(i) + ",N," + std::to_string(i % 40) + ".25\r\n";
    }
    seed("survey", std::string(1, '\0') + survey);
    seed("survey-southern", std::string(1, '\1') + survey);
    // Two rows only, the second ending before its height.
    seed("short-survey", std::string(1, '\0') + "begin data\nA,B,C\n0,N,3\n1,N\n");
    // Selector 2 sets just the paste bit. The lines mix a comma pair, a blank-separated pair, a
    // word as azimuth and a quoted azimuth of 400.
    seed("paste", std::string(1, '\2') + "10,5\r\n20 7\nabc,3\n\"400\",100\n");
    // As editors save it again.
    seed("survey-cr", std::string(1, '\0') + PlatformTest::InForm(survey, "CR"));
    seed("survey-utf8-mark", std::string(1, '\0') + PlatformTest::InForm(survey, "UTF-8 mark"));
    seed("survey-utf16le", std::string(1, '\0') + PlatformTest::InForm(survey, "UTF-16LE mark"));
}

} // namespace FuzzElevationFile

VSM_FUZZ_TARGET(elevationfile, FuzzElevationFile::Read, FuzzElevationFile::Seeds)
