// The old form of SETTING.SET: 16-bit tags, each followed directly by its
// values, without lengths. Still read from the program folder's copy.

#include "app/applicationcore.h"

#include "core/textutil.h"
#include "localisation/transstring.h"

#include <cmath>

namespace App {

namespace {

enum : int16_t {
    kOldVersion = 0,
    kOldEnd = 1,
    kOldSiteCoordinates = 16,
    kOldModules = 17,
    kOldGraphColors = 19,
    kOldTime = 20,
    kOldCadColors = 22,
    kOldSun = 23,
    kOldFlag = 24,
    kOldEconomy = 25,
    kOldMetpvFolder = 32,
    kOldEconomyTexts = 33,
};

// The current form begins with its version record: int32 tag 0, int32 length 4.
bool IsCurrentForm(HBINFILE file) {
    BinSeek(file, 0, BIN_BEGIN);
    const bool current = BinRemaining(file) >= 8 && BinReadInt(file) == 0 && BinReadInt(file) == 4;
    BinSeek(file, 0, BIN_BEGIN);
    return current;
}

} // namespace

bool TApplicationCore::ReadOldSettingFile(const std::string& path) {
    HBINFILE file = BinOpen(path, "rb");
    if (!file) {
        return false;
    }
    TBinFileCloser closer(file);
    // An old file starts with its version tag; anything else (a current file
    // that ended early, a file of another kind) is not read this way.
    if (BinRemaining(file) < 4 || IsCurrentForm(file) || BinReadShort(file) != kOldVersion) {
        return false;
    }
    BinSeek(file, 0, BIN_BEGIN);
    Tkage& document = *document_;
    TViewSetting& view = document.ViewSetting;
    bool ended = false;
    bool damaged = false;
    // A record whose values do not fit what is left of the file is not applied.
    auto fits = [&](int32_t bytes) {
        if (BinRemaining(file) < bytes) {
            damaged = true;
            return false;
        }
        return true;
    };
    while (!ended && !damaged && BinRemaining(file) >= 2) {
        switch (BinReadShort(file)) {
        case kOldVersion:
            if (fits(2)) {
                BinReadShort(file);
            }
            break;
        case kOldEnd:
            ended = true;
            break;
        case kOldSiteCoordinates:
            if (fits(2)) {
                view.SiteCoordinatesVisible = BinReadShort(file) != 0;
            }
            break;
        case kOldModules:
            if (fits(2)) {
                view.ModulesVisible = BinReadShort(file) != 0;
            }
            break;
        case kOldGraphColors:
            damaged = !ColorSetting.ReadGraphColorsOld(file);
            break;
        case kOldTime:
            damaged = !TimeConfig.ReadOld(file);
            break;
        case kOldCadColors:
            damaged = !ColorSetting.ReadCadColorsOld(file);
            break;
        case kOldSun:
            if (fits(18)) {
                const bool visible = BinReadShort(file) != 0;
                const double sky = BinReadDouble(file);
                const double sun = BinReadDouble(file);
                if (!std::isfinite(sky) || !std::isfinite(sun)) {
                    damaged = true;
                    break;
                }
                view.SunVisible = visible;
                view.SkyRadius = sky;
                document.GetSun().SetRadius(sun);
            }
            break;
        case kOldFlag:
            if (fits(2)) {
                SettingsFlag = BinReadShort(file) != 0;
            }
            break;
        // The economy settings and the METPV folder belong to owners not built
        // yet; their values are passed over.
        case kOldEconomy:
            if (fits(22)) {
                BinSeek(file, 22, BIN_CURRENT);
            }
            break;
        case kOldMetpvFolder:
            if (fits(100)) {
                BinSeek(file, 100, BIN_CURRENT);
            }
            break;
        case kOldEconomyTexts:
            if (fits(1504)) {
                BinSeek(file, 1504, BIN_CURRENT);
            }
            break;
        default:
            // Unknown tags carry no length: the next two bytes are read as a tag.
            break;
        }
    }
    // The report column settings after the end tag are their owners' to read.
    if (damaged) {
        Message::TInfoDialog report;
        report.Show(
            UnescapeNewlines(Translation::TransString().GetVesmiraIni()->Message.FailureRead) +
            "\n" + path);
    }
    return true;
}

} // namespace App
