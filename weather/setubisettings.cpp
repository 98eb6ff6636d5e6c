/*
 * Moves four defaults of Tsetubi to and from an open binary file. Both folders pass through one
 * pair of text helpers and so share one form. The readers take a value into a local first, or
 * check that enough bytes remain, and only then store it, so a failed read leaves the object as it
 * was.
 */
#include "weather/setubisettings.h"

#include "model/setubi.h"

namespace SetubiSettings {

namespace {

bool WriteText(HBINFILE file, const std::string& text) {
    return BinWriteZString(file, text) > 0;
}

// The text up to its NUL; false when the payload ends before one.
bool ReadText(HBINFILE file, std::string& out) {
    // The error flag is cleared so that a failure seen after the read belongs to this text alone.
    // An earlier failure is set again afterwards, so it is not lost to the caller.
    const bool failedBefore = BinFailed(file);
    BinClearError(file);
    std::string text = BinReadZString(file);
    const bool sound = !BinFailed(file);
    if (failedBefore) {
        BinSetError(file);
    }
    if (sound) {
        out = std::move(text);
    }
    return sound;
}

} // namespace

bool WriteMetpvFolder(HBINFILE file, const Tsetubi& setubi) {
    return WriteText(file, setubi.GetMetpvFolder());
}

bool ReadMetpvFolder(HBINFILE file, Tsetubi& setubi) {
    std::string folder;
    if (!ReadText(file, folder)) {
        return false;
    }
    setubi.SetMetpvFolder(folder);
    return true;
}

bool WriteTmy3Folder(HBINFILE file, const Tsetubi& setubi) {
    return WriteText(file, setubi.tmy3Folder);
}

bool ReadTmy3Folder(HBINFILE file, Tsetubi& setubi) {
    return ReadText(file, setubi.tmy3Folder);
}

bool WriteDefaultAlbedo(HBINFILE file, const Tsetubi& setubi) {
    return setubi.defaultAlbedo.Write(file) > 0;
}

bool ReadDefaultAlbedo(HBINFILE file, Tsetubi& setubi) {
    // Read into a copy, since a record that breaks off could leave its target half filled.
    Tmonthly_val value = setubi.defaultAlbedo;
    if (!value.Read(file)) {
        return false; // also a record cut before its end section
    }
    setubi.defaultAlbedo = value;
    return true;
}

bool WriteDefaultUseSnowData(HBINFILE file, const Tsetubi& setubi) {
    return BinWriteInt(file, setubi.defaultUseSnowData ? 1 : 0);
}

bool ReadDefaultUseSnowData(HBINFILE file, Tsetubi& setubi) {
    if (BinRemaining(file) < 4) {
        return false;
    }
    setubi.defaultUseSnowData = BinReadInt(file) != 0;
    return true;
}

} // namespace SetubiSettings
