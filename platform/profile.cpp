/*
 * Passes single keys between the string tables and the INI functions, with fixed length limits
 * each way.
 */
#include "platform/profile.h"

#include "platform/codec.h"
#include "platform/ini.h"

#include <cstring>

bool ReadProfileKey(const std::string& fileName, std::string section, std::string key,
                    std::string& text) {
    // The current text is the default: for a missing key it comes back without trailing spaces and
    // cut to 255 bytes.
    text = Platform::Ini::GetPrivateProfileString(section, key, text, 256, fileName);
    return true;
}

bool WriteProfileKey(const std::string& fileName, std::string section, std::string key,
                     const std::string& text) {
    char buffer[1024];
    CopyTextToBuffer(buffer, sizeof buffer, text);
    Platform::Ini::WritePrivateProfileString(section, key, buffer, fileName);
    return true;
}

void CopyTextToBuffer(char* buffer, std::size_t size, std::string text) {
    // With size 0 there is no room for the terminator, and size - 1 would wrap.
    if (size == 0) {
        return;
    }
    const std::string_view cut = Platform::Codec::TruncateUtf8(text, size - 1);
    std::memcpy(buffer, cut.data(), cut.size());
    buffer[cut.size()] = '\0';
}
