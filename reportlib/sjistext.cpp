/*
 * Converts text between UTF-8 and code page 932 through one iconv helper that gives nothing at
 * all, not a partial text, when iconv reports an error. Both directions and the UTF-8 check go
 * through that helper, which opens and closes its own descriptor on each call.
 */
#include "reportlib/sjistext.h"

#include <iconv.h>

#include <cerrno>

namespace Report::Custom {

namespace {

std::optional<std::string> SjisConvert(const char* to, const char* from, std::string_view in) {
    iconv_t cd = iconv_open(to, from);
    if (cd == reinterpret_cast<iconv_t>(-1)) {
        return std::nullopt;
    }
    std::string out;
    char buffer[4096];
    char* src = const_cast<char*>(in.data());
    std::size_t left = in.size();
    bool ok = true;
    while (left > 0) {
        char* dst = buffer;
        std::size_t room = sizeof buffer;
        const std::size_t r = iconv(cd, &src, &left, &dst, &room);
        out.append(buffer, static_cast<std::size_t>(dst - buffer));
        // E2BIG only means that the 4096-byte buffer is full; its bytes are already in out, so the
        // loop goes on.
        if (r == static_cast<std::size_t>(-1) && errno != E2BIG) {
            ok = false; // EILSEQ or a sequence cut at the end (EINVAL)
            break;
        }
    }
    if (ok) {
        char* dst = buffer;
        std::size_t room = sizeof buffer;
        // A call without input writes out any shift state still pending.
        if (iconv(cd, nullptr, nullptr, &dst, &room) == static_cast<std::size_t>(-1)) {
            ok = false;
        }
        out.append(buffer, static_cast<std::size_t>(dst - buffer));
    }
    iconv_close(cd);
    if (!ok) {
        return std::nullopt;
    }
    return out;
}

} // namespace

bool IsUtf8Text(std::string_view text) {
    return SjisConvert("UTF-8", "UTF-8", text).has_value();
}

std::optional<std::string> Cp932ToUtf8(std::string_view bytes) {
    return SjisConvert("UTF-8", "CP932", bytes);
}

std::optional<std::string> Utf8ToCp932(std::string_view text) {
    return SjisConvert("CP932", "UTF-8", text);
}

} // namespace Report::Custom
