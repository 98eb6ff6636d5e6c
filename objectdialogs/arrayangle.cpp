/*
 * Judges an angle text by the value left after formatting to two decimals, and filters typed keys
 * one at a time without regard to the text already there.
 */
#include "objectdialogs/arrayangle.h"

#include "core/numformat.h"

namespace ObjectDialogs {

bool IsValidSurfaceAngle(const std::string& text, TSurfaceAngleKind kind) {
    if (text.empty()) {
        return false;
    }
    double value = 0.0;
    try {
        // Rounding comes before the range test: -179.999 becomes -180.00 and fails as an azimuth,
        // while 180.004 becomes 180.00 and passes.
        value = ParseNumber(FormatSurfaceAngle(ParseNumber(text)));
    } catch (const EConvertError&) {
        return false;
    }
    if (kind == TSurfaceAngleKind::Azimuth) {
        return value > -180.0 && value <= 180.0;
    }
    return value >= 0.0 && value <= 180.0;
}

bool AcceptsSurfaceAngleKey(char key, TSurfaceAngleKind kind) {
    if ((key >= '0' && key <= '9') || key == 8 || key == '.') {
        return true;
    }
    return key == '-' && kind == TSurfaceAngleKind::Azimuth;
}

std::string FormatSurfaceAngle(double degrees) {
    return FormatFixed(degrees, 2);
}

} // namespace ObjectDialogs
