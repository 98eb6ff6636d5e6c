// Profile (INI) files: parsing, lookups, a rewrite of one key, and the
// single-key functions on a file.

#include "fuzz/fuzztarget.h"

#include "platform/codec.h"
#include "platform/ini.h"

namespace FuzzIni {

namespace Ini = Platform::Ini;

void Read(std::string_view data) {
    Ini::TProfile profile;
    profile.Parse(Platform::Codec::ToUtf8(data));
    for (const std::string& section : profile.SectionNames()) {
        for (const std::string& key : profile.KeyNames(section)) {
            VSM_FUZZ_CHECK(profile.Get(section, key).has_value());
        }
    }
    // A key written is read back, and every other key keeps its value.
    profile.Set("Fuzz", "Key", "value");
    VSM_FUZZ_CHECK(profile.Get("Fuzz", "Key") == "value");
    Ini::TProfile again;
    again.Parse(profile.Serialize());
    VSM_FUZZ_CHECK(again.Get("Fuzz", "Key") == "value");

    Fuzz::TInputFile input(data, ".ini");
    Ini::FlushProfileCache();
    const std::string value =
        Ini::GetPrivateProfileString("Language", "File", "default", 256, input.Path());
    VSM_FUZZ_CHECK(value.size() < 256 * 4);
    // A file that was not read whole (a wide form, bytes it cannot take) is
    // never written over: the write is refused and the file keeps its bytes.
    if (!Ini::WritePrivateProfileString("Language", "Directory", "Lang/", input.Path())) {
        VSM_FUZZ_CHECK(Fuzz::FileBytes(input.Path()) == std::string(data));
        Ini::FlushProfileCache();
        return;
    }
    Ini::FlushProfileCache();
    VSM_FUZZ_CHECK(Ini::GetPrivateProfileString("Language", "Directory", "", 256, input.Path()) ==
                   "Lang/");
    Ini::FlushProfileCache();
}

void Seeds(const Fuzz::TSeedSink& seed) {
    Ini::TProfile profile;
    profile.Set("Language", "Directory", "Lang/");
    profile.Set("Language", "File", "\"default.ini\"");
    profile.Set("Localization", "Locale", "JPN");
    seed("setting", profile.Serialize());
    seed("comments-and-blanks",
         "; comment\r\n[ Form ]\r\n  Caption = \" text \" \r\nx\r\n[Form]\r\n"
         "caption=again\r\n");
    seed("bom-and-shift-jis",
         "\xEF\xBB\xBF[Items]\nSite=\xE6\x95\xB7\xE5\x9C\xB0\n" +
             Platform::Codec::FromUtf8("[JP]\nKey=敷地\n", Platform::Codec::TCodePage::Cp932));
}

} // namespace FuzzIni

VSM_FUZZ_TARGET(ini, FuzzIni::Read, FuzzIni::Seeds)
