/*
 * Measures a text against the ANSI code page and reports the first character it cannot hold.
 * CheckSavedText does the measuring; the other two turn its result into a message and an error
 * dialog.
 */
#include "core/savedtext.h"

#include "core/message.h"

#include "localisation/formattext.h"
#include "localisation/transstring.h"
#include "platform/codec.h"

TSavedTextCheck CheckSavedText(std::string_view text, std::size_t maxBytes) {
    namespace Codec = Platform::Codec;
    TSavedTextCheck check;
    check.notHeld = Codec::FirstCharacterNotHeld(text);
    check.bytes = Codec::EncodedLength(text);
    // A text of exactly maxBytes still fits; the default limit, npos, is never exceeded.
    check.tooLong = check.bytes > maxBytes;
    return check;
}

std::string NotHeldCharacterText(const TSavedTextCheck& check) {
    if (check.notHeld.empty()) {
        return {};
    }
    const auto& texts = Translation::TransString().GetVesmiraIni()->Message;
    return Localisation::FormatText(
        texts.CharacterNotInCodePage, check.notHeld,
        Platform::Codec::CodePageName(Platform::Codec::AnsiCodePage()));
}

bool RefuseNotHeldText(std::string_view text) {
    // No limit is passed, so length alone never refuses a text.
    const TSavedTextCheck check = CheckSavedText(text);
    if (check.notHeld.empty()) {
        return false;
    }
    Message::TErrorDialog().Show(NotHeldCharacterText(check));
    return true;
}
