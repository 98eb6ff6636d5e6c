/*
 * Loads the whole archive into memory, finds the end record, then follows the central directory
 * entry by entry, reaching each member's data through its local header.
 */
#pragma once
// Reads the members of a zip file (an .xlsx workbook) for tests: the central
// directory gives each member's name and data, deflated members are inflated
// with zlib. Empty on any damage.

#include <zlib.h>

#include <cstdint>
#include <fstream>
#include <iterator>
#include <map>
#include <string>

inline std::map<std::string, std::string> ReadZipEntries(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    const std::string zip((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    auto u16 = [&](std::size_t at) -> uint32_t {
        // Zip numbers are little-endian. A read past the end gives 0, so a cut-off header fails
        // later checks instead of reading outside the string.
        return at + 2 > zip.size() ? 0
                                   : uint32_t(uint8_t(zip[at])) | uint32_t(uint8_t(zip[at + 1])) << 8;
    };
    auto u32 = [&](std::size_t at) -> uint32_t { return u16(at) | u16(at + 2) << 16; };
    std::map<std::string, std::string> entries;
    // Searched from the back because the end record is the last structure in the file, followed
    // only by an optional comment.
    const std::size_t eocd = zip.rfind(std::string("PK\x05\x06", 4));
    if (eocd == std::string::npos) return entries;
    std::size_t at = u32(eocd + 16);
    for (uint32_t k = 0, n = u16(eocd + 10); k < n && at + 46 <= zip.size(); ++k) {
        if (u32(at) != 0x02014b50) return {};
        const uint32_t method = u16(at + 10), packed = u32(at + 20), size = u32(at + 24);
        const uint32_t nameLength = u16(at + 28), extra = u16(at + 30), comment = u16(at + 32);
        const std::size_t local = u32(at + 42);
        const std::string name = zip.substr(at + 46, nameLength);
        // The name and extra lengths are read again from the local header, since its extra field
        // may differ in length from the directory's.
        const std::size_t data = local + 30 + u16(local + 26) + u16(local + 28);
        if (data + packed > zip.size()) return {};
        std::string content(size, '\0');
        if (method == 0) {
            content = zip.substr(data, packed);
        } else {
            z_stream z{};
            // Negative window bits select raw deflate, as zip members carry no zlib header.
            inflateInit2(&z, -MAX_WBITS);
            z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(zip.data() + data));
            z.avail_in = packed;
            z.next_out = reinterpret_cast<Bytef*>(content.data());
            // The buffer has exactly the stated size, so a member that inflates to more never
            // reaches the stream end and the whole result is empty.
            z.avail_out = size;
            const int result = inflate(&z, Z_FINISH);
            inflateEnd(&z);
            if (result != Z_STREAM_END) return {};
        }
        entries[name] = content;
        at += 46 + nameLength + extra + comment;
    }
    return entries;
}
