// Loading one day of hourly weather into Tsetubi::dayData.

#include "model/setubi.h"

#include "core/folders.h"
#include "core/message.h"
#include "core/progress.h"
#include "core/textutil.h"
#include "localisation/transstring.h"
#include "model/weatherfileerror.h"
#include "platform/files.h"
#include "weather/hourlydb.h"
#include "weather/jwa.h"
#include "weather/metpvday.h"

namespace {

void ShowDayLoadError(const std::string& text) {
    Message::TErrorDialog dialog;
    dialog.Show(text);
}

} // namespace

// A database kind not listed returns false without a dialog or an abort request and leaves dayData
// as it was.
bool Tsetubi::LoadHourlyDay(int month, int day) {
    switch (meteoDB) {
    case 2:
    case 3:
    case 4:
    case 10:
        return LoadMetpvDay(month, day);
    case 9:
        return LoadTmy3Day(month, day);
    case 13:
        return LoadUserHourlyDay(month, day);
    default:
        return false;
    }
}

// The day is cleared first, so a failure leaves it empty. A date without a day number returns
// false silently; a missing file or an unusable record shows a dialog and requests the abort of
// the run.
bool Tsetubi::LoadMetpvDay(int month, int day) {
    namespace Metpv = Meteo::Metpv;
    dayData.Clear();
    const int yearKind = metpvInfo.yearKind;
    const int n = Metpv::DayNumber(meteoDB, yearKind, month, day);
    if (n <= 0) {
        return false;
    }
    const int station = selectedStation.hourlyNo;
    // Any year kind but 1 or 2 becomes 0, the average year, which matches how DayNumber treats it.
    const int series = yearKind == 1 || yearKind == 2 ? yearKind : 0;
    HBINFILE file = BinOpen(
        Platform::Files::NativePath(Metpv::FileName(metpvInfo.folder, meteoDB, series, station, month)),
        "r");
    // Kind 10 gets a second try in the first subfolder that holds files of the series. The name is
    // empty when there is none, and nothing is opened then.
    if (!file && meteoDB == 10) {
        const std::string name = Metpv::SeriesFileIn(
            Metpv::FindSeriesFolder(metpvInfo.folder, series), series, station);
        if (!name.empty()) {
            file = BinOpen(Platform::Files::NativePath(name), "r");
        }
    }
    const auto* texts = Translation::TransString().GetVesmiraIni();
    if (!file) {
        ShowDayLoadError(UnescapeNewlines(texts->Message.NoMETPV));
        Progress::RequestAbort();
        return false;
    }
    METPV_Data record;
    // Starting from Short makes a failed seek count as a record cut off by the end of the file.
    Metpv::TRecordResult result = Metpv::TRecordResult::Short;
    if (BinSeek(file, Metpv::RecordOffset(meteoDB, n), BIN_BEGIN) >= 0) {
        result = Metpv::ReadDayRecord(file, record);
    }
    // Closed before the result is judged, so that both outcomes release the file.
    BinClose(file);
    if (result != Metpv::TRecordResult::Read) {
        // A day past the end of the file is as unusable as a flagged one.
        Progress::RequestAbort();
        ShowDayLoadError(UnescapeNewlines(texts->Message.FaultMETPV));
        return false;
    }
    dayData = SimulationSetting::Meteo::TDayData::FromMetpvData(record, *this, month, day);
    dayData.FillMissingTemperatures();
    return true;
}

// Station 12 gives 12TY.csv in tmy3Folder for kind 9 and Hourly\12.CSV otherwise. The text from
// GetMeteoDir is joined without a separator, while tmy3Folder gets one.
std::string Tsetubi::HourlyFileName() const {
    const std::string station = std::to_string(selectedStation.hourlyNo);
    return meteoDB == 9 ? tmy3Folder + "\\" + station + "TY.csv"
                        : GetMeteoDir() + "Hourly\\" + station + ".CSV";
}

// LoadDatabaseDay stays silent on failure because OpenHourlyFile uses it too; the dialog and the
// abort request are added here.
bool Tsetubi::LoadTmy3Day(int month, int day) {
    if (LoadDatabaseDay(HourlyFileName(), month, day)) {
        return true;
    }
    ShowDayLoadError(WeatherFileErrorText(databaseSelector.LastError()));
    Progress::RequestAbort();
    return false;
}

bool Tsetubi::LoadUserHourlyDay(int month, int day) {
    if (LoadDatabaseDay(HourlyFileName(), month, day)) {
        return true;
    }
    // The run ends: the user learns why.
    ShowDayLoadError(WeatherFileErrorText(databaseSelector.LastError()));
    Progress::RequestAbort();
    return false;
}

// Turns an exception into false, and the callers take the reason from
// databaseSelector.LastError(). When GetDayData throws, the assignment is not reached and dayData
// keeps its former value.
bool Tsetubi::LoadDatabaseDay(const std::string& fileName, int month, int day) {
    try {
        dayData =
            databaseSelector.GetDayData(Platform::Files::NativePath(fileName), meteoDB, month, day);
    } catch (const std::exception&) {
        return false;
    }
    // Once per day read, so no step looks for a neighbouring hour.
    dayData.FillMissingTemperatures();
    if (meteoDB == 9) {
        const auto* database = databaseSelector.Database();
        const bool known = database && database->HasUtcOffset();
        // The offset is stored with the station it belongs to; -1 marks it as unknown, which tells
        // the fallback 0.0 from a real offset of zero.
        tmy3OffsetStation = known ? selectedStation.hourlyNo : -1;
        tmy3UtcOffset = known ? database->UtcOffset() : 0.0;
    }
    return true;
}

// Sets the same two fields as LoadDatabaseDay, but from the file header and without touching
// dayData. A negative station number skips the read and leaves the offset unknown.
void Tsetubi::ReadTmy3Clock() {
    if (meteoDB != 9) {
        return;
    }
    double offset = 0.0;
    const bool known = selectedStation.hourlyNo >= 0 &&
                       SimulationSetting::Meteo::ReadTmy3HeaderUtcOffset(HourlyFileName(), offset);
    tmy3OffsetStation = known ? selectedStation.hourlyNo : -1;
    tmy3UtcOffset = known ? offset : 0.0;
}

// Tries the file by loading 1 January and puts dayData back whatever the outcome; for kind 9 a
// success also updates the stored offset. A failure shows the dialog but requests no abort. Kinds
// other than 9 and 13 return true untested.
bool Tsetubi::OpenHourlyFile() {
    if (meteoDB != 9 && meteoDB != 13) {
        return true;
    }
    const SimulationSetting::Meteo::TDayData kept = dayData;
    const bool ok = LoadDatabaseDay(HourlyFileName(), 1, 1);
    dayData = kept;
    if (!ok) {
        ShowDayLoadError(WeatherFileErrorText(databaseSelector.LastError()));
    }
    return ok;
}

bool Tsetubi::OpenHaspFile(const std::string& fileName) {
    // Site and time settings go in ahead of Load, so they are in place while the file is read.
    hasp->SetLatitude(static_cast<float>(siteLatitude));
    hasp->SetLongitude(static_cast<float>(siteLongitude));
    hasp->SetTimeConfig(GetTimeConfig());
    return hasp->Load(fileName);
}

bool Tsetubi::HaspCoversPeriod(int year, int month, int day) const {
    return hasp->HasPeriod(year, month, day);
}

// When the reader has no such day, dayData is left cleared and no message appears, so reporting is
// up to the caller.
bool Tsetubi::LoadHaspDay(int year, int month, int day) {
    dayData.Clear();
    METPV_Data record;
    if (!hasp->GetDayData(record, Ttime(year, month, day, 0, 0, 0))) {
        return false;
    }
    dayData = SimulationSetting::Meteo::TDayData::FromMetpvData(record, *this, month, day);
    dayData.FillMissingTemperatures();
    return true;
}

// Follows the same steps as LoadHaspDay, but works on data the caller has already loaded and has
// no path that returns false.
bool Tsetubi::LoadJwaDay(int year, int month, int day, const JWAFileData& data) {
    dayData.Clear();
    METPV_Data record;
    GetJwaDay(data, record, Ttime(year, month, day, 0, 0, 0), *this);
    dayData = SimulationSetting::Meteo::TDayData::FromMetpvData(record, *this, month, day);
    dayData.FillMissingTemperatures();
    return true;
}
