/*
 * Checks that the saved defaults of a `Tsetubi` (METPV folder, TMY3 folder, albedo and snow flag)
 * survive being written and read back, and that a damaged payload is refused without touching the
 * settings. `Payload` runs a writer against a scratch file and returns the raw bytes;
 * `ReadPayload` puts bytes back into that file and runs a reader over them. Both share one scratch
 * file, so a payload has to be held as a string before the next call overwrites it.
 */
#include "weather/setubisettings.h"

#include "model/setubi.h"
#include "weather/tests/scratchtext.h"

#include <gtest/gtest.h>

namespace weather_setubisettings_test_file {

namespace {

using Writer = bool (*)(HBINFILE, const Tsetubi&);
using Reader = bool (*)(HBINFILE, Tsetubi&);

// The payload bytes a writer gives for the settings.
std::string Payload(Writer write, const Tsetubi& s, const TScratchText& file) {
    // The file must be closed before the stream below opens it, otherwise buffered bytes could be
    // absent from the result.
    HBINFILE f = BinOpen(file.path(), "wb");
    EXPECT_TRUE(write(f, s));
    BinClose(f);
    std::string bytes;
    std::ifstream in(file.path(), std::ios::binary);
    bytes.assign(std::istreambuf_iterator<char>(in), {});
    return bytes;
}

// Reads the bytes as one section payload.
bool ReadPayload(Reader read, const std::string& bytes, Tsetubi& s, const TScratchText& file) {
    file.Write(bytes);
    HBINFILE f = BinOpen(file.path(), "rb");
    bool ok = false;
    {
        // The limit tells the reader where its section ends, which is how a cut payload is
        // noticed. Its block ends before `BinClose`, so the limit is gone while the handle is
        // still open.
        TBinReadLimit limit(f, static_cast<int32_t>(bytes.size()));
        ok = read(f, s);
    }
    BinClose(f);
    return ok;
}

} // namespace

TEST(SetubiSettings, PayloadsRoundTripAndDamagedOnesChangeNothing) {
    TScratchText file("", ".set");
    Tsetubi s;
    s.SetMetpvFolder("/data/METPV-11");
    s.tmy3Folder = "/data/tmy3 ü";
    // The values set here differ from those of a fresh `Tsetubi` (annual true, 0.2, snow data
    // true), so a reader that does nothing cannot pass.
    s.defaultAlbedo.annual = false;
    s.defaultAlbedo.monthly[4] = 0.35;
    s.defaultUseSnowData = false;

    const std::string metpv = Payload(SetubiSettings::WriteMetpvFolder, s, file);
    // A folder is stored as its text plus a closing NUL; the snow flag takes four bytes, all zero
    // for false.
    EXPECT_EQ(metpv, std::string("/data/METPV-11") + '\0');
    const std::string tmy = Payload(SetubiSettings::WriteTmy3Folder, s, file);
    const std::string albedo = Payload(SetubiSettings::WriteDefaultAlbedo, s, file);
    const std::string snow = Payload(SetubiSettings::WriteDefaultUseSnowData, s, file);
    EXPECT_EQ(snow, std::string(4, '\0'));

    Tsetubi back;
    EXPECT_TRUE(ReadPayload(SetubiSettings::ReadMetpvFolder, metpv, back, file));
    EXPECT_TRUE(ReadPayload(SetubiSettings::ReadTmy3Folder, tmy, back, file));
    EXPECT_TRUE(ReadPayload(SetubiSettings::ReadDefaultAlbedo, albedo, back, file));
    EXPECT_TRUE(ReadPayload(SetubiSettings::ReadDefaultUseSnowData, snow, back, file));
    EXPECT_EQ(back.GetMetpvFolder(), "/data/METPV-11");
    EXPECT_EQ(back.tmy3Folder, "/data/tmy3 ü");
    EXPECT_FALSE(back.defaultAlbedo.annual);
    EXPECT_EQ(back.defaultAlbedo.monthly[4], 0.35);
    EXPECT_FALSE(back.defaultUseSnowData);

    // Cut payloads: a text without its NUL, a record without its end, a
    // flag of two bytes.
    Tsetubi kept;
    kept.SetMetpvFolder("keep");
    kept.tmy3Folder = "keep";
    const struct {
        Reader read;
        std::string bytes;
    } damaged[] = {
        {SetubiSettings::ReadMetpvFolder, metpv.substr(0, metpv.size() - 1)},
        {SetubiSettings::ReadTmy3Folder, ""},
        {SetubiSettings::ReadDefaultAlbedo, albedo.substr(0, albedo.size() - 4)},
        {SetubiSettings::ReadDefaultAlbedo, albedo.substr(0, 30)},
        {SetubiSettings::ReadDefaultUseSnowData, std::string(2, '\0')},
    };
    // All damaged payloads go into the same object. The albedo ones were written with annual
    // false, and the two snow bytes are zero, so a reader that stored values before checking the
    // length would flip a setting tested below.
    for (const auto& d : damaged) {
        EXPECT_FALSE(ReadPayload(d.read, d.bytes, kept, file)) << d.bytes.size();
    }
    EXPECT_EQ(kept.GetMetpvFolder(), "keep");
    EXPECT_EQ(kept.tmy3Folder, "keep");
    EXPECT_TRUE(kept.defaultAlbedo.annual);
    EXPECT_EQ(kept.defaultAlbedo.monthly[4], 0.2);
    EXPECT_TRUE(kept.defaultUseSnowData);
}

}  // namespace weather_setubisettings_test_file
