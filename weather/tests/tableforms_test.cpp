// The weather tables as editors save them: the station, prefecture and
// monthly-mean files of a folder, the user station files and the TMY3
// station list, each saved with CR LF, CR alone or LF, with a UTF-8 mark or
// in UTF-16 with a mark, give the records the files as shipped give.

#include "model/setubi.h"

#include "platform/codec.h"
#include "platform/files.h"
#include "platform/tests/textforms.h"
#include "weather/meteodb.h"

#include "weather/tests/settingsfixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <sstream>

namespace weather_tableforms_test_file {

namespace {

namespace Codec = Platform::Codec;

std::string Bytes(const fs::path& path) {
    std::string bytes;
    EXPECT_TRUE(Platform::Files::ReadWholeFile(path.string(), bytes)) << path;
    return bytes;
}

std::string Number(double v) {
    char text[40];
    std::snprintf(text, sizeof text, "%.17g", v);
    return text;
}

// Every record the settings read from the program folder, the user files and
// the TMY3 list, one line each.
std::string Records(Tsetubi& s) {
    std::ostringstream out;
    out << "station " << s.placeName << " | " << s.areaName << " " << Number(s.stationLatitude)
        << " " << Number(s.stationLongitude) << " key " << s.FindNearestDataKey() << "\n";
    std::vector<Tken_data> prefectures;
    s.LoadPrefectureTable(prefectures);
    for (const Tken_data& p : prefectures) {
        out << "prefecture " << p.prefectureCode << " " << p.prefectureName << " | "
            << p.regionName << " " << p.regionIndex << "\n";
    }
    for (int kind = 0; kind <= 13; ++kind) {
        s.LoadStationTable(kind, true);
        for (const Ttiten_data& r : s.GetStationTable(kind)) {
            out << "kind " << kind << ": " << r.placeName << " | " << r.areaName << " "
                << r.areaCode << " " << r.regionIndex << " " << r.hourlyNo << " "
                << Number(r.latitude) << " " << Number(r.longitude) << " "
                << Number(r.elevation) << "\n";
        }
    }
    s.RefreshMonthlyMeteo();
    for (int element = 0; element < 12; ++element) {
        out << "element " << element << ":";
        for (int month = 1; month <= 12; ++month) {
            out << " " << Number(s.GetMonthlyMeteo(month, element));
        }
        out << "\n";
    }
    return out.str();
}

class TableForms : public StationTables {
protected:
    // The folder's files, the user station files and the TMY3 list, each
    // given by the function of its bytes (in the code page, CR LF) and copied
    // under root_/name, read by settings of the locale.
    std::string RecordsOf(const std::string& locale, const fs::path& shipped,
                          const std::string& name,
                          const std::function<std::string(const std::string&)>& form) {
        const fs::path folder = root_ / name;
        for (const auto& entry : fs::recursive_directory_iterator(shipped)) {
            if (entry.is_regular_file()) {
                WriteFile(folder / fs::relative(entry.path(), shipped), form(Bytes(entry.path())));
            }
        }
        const bool japanese = locale == "JPN";
        setenv("XDG_DOCUMENTS_DIR", (folder / "docs").c_str(), 1);
        Platform::SetActiveLocale(locale);
        // Written in the code page with CR LF, as the program's tables ship.
        const std::string monthly =
            japanese ? Codec::FromUtf8("7,札幌,北海道,2,1,33,51,1,151,12,40\r\n8,孤島,無し\r\n",
                                       Codec::TCodePage::Cp932)
                     : Codec::FromUtf8("7,Zürich,Schweiz,2,1,33,51,1,151,12,40\r\n8,Perú,Lima\r\n",
                                       Codec::TCodePage::Cp1252);
        const std::string hourly = "\"12\",3,\"Area, X\",Hut,-33.5,151.25,12\r\n5,1\r\n";
        WriteFile(Meteo::GetStationFileName(8), form(monthly));
        WriteFile(Meteo::GetStationFileName(13), form(hourly));
        WriteFile(folder / "tmy3" / "TMY3_StationsMeta.csv",
                  form(Bytes(Data("TMY3_StationsMeta.csv"))));
        Tsetubi s = Settings(locale, folder.string());
        s.tmy3Folder = (folder / "tmy3").string();
        if (!japanese) {
            s.stationLatitude = -33.85;
            s.stationLongitude = 151.2;
            s.SelectNearestStation();
        }
        return Records(s);
    }
};

std::string Replaced(std::string text, const std::string& from, const std::string& to) {
    for (std::size_t at = text.find(from); at != std::string::npos;
         at = text.find(from, at + to.size())) {
        text.replace(at, from.size(), to);
    }
    return text;
}

} // namespace

TEST_F(TableForms, EveryFormGivesTheRecordsOfTheShippedFiles) {
    const struct {
        const char* locale;
        const char* folder;
        Codec::TCodePage page;
        std::size_t minimumLines;
    } folders[] = {{"JPN", "stations/jpn", Codec::TCodePage::Cp932, 30},
                   {"USA", "stations/other", Codec::TCodePage::Cp1252, 25}};
    for (const auto& f : folders) {
        const std::string shipped =
            RecordsOf(f.locale, Data(f.folder), "shipped", [](const std::string& b) { return b; });
        // The shipped records are the fixtures' own (their values are checked
        // by the station and selection tests).
        ASSERT_GE(std::count(shipped.begin(), shipped.end(), '\n'), f.minimumLines) << shipped;
        ASSERT_NE(shipped.find("kind 9: TWENTYNINE PALMS"), std::string::npos) << shipped;
        ASSERT_NE(shipped.find(f.page == Codec::TCodePage::Cp932 ? "kind 8: 札幌" : "kind 8: Zürich"),
                  std::string::npos)
            << shipped;

        const std::string crOnly = RecordsOf(f.locale, Data(f.folder), "code-page-CR",
                                             [](const std::string& b) {
                                                 return Replaced(b, "\r\n", "\r");
                                             });
        EXPECT_EQ(crOnly, shipped) << f.locale << ": the code page with CR alone";
        const std::size_t forms = PlatformTest::TextForms("").size();
        for (std::size_t i = 0; i < forms; ++i) {
            const Codec::TCodePage page = f.page;
            std::string formName;
            const std::string read = RecordsOf(
                f.locale, Data(f.folder), "form-" + std::to_string(i),
                [page, i, &formName](const std::string& b) {
                    const std::string lf = Replaced(Codec::ToUtf8(b, page), "\r\n", "\n");
                    const PlatformTest::TTextForm form = PlatformTest::TextForms(lf)[i];
                    formName = form.Name;
                    return form.Bytes;
                });
            EXPECT_EQ(read, shipped) << f.locale << ": " << formName;
        }
    }
}

} // namespace weather_tableforms_test_file
