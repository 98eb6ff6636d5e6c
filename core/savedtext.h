#pragma once
// The rule of every text field that a save writes in the edition's code page
// (the ANSI code page of the locale): a character the code page cannot hold
// would be written as "?", so the field marks it and names it where it is
// typed, and its length counts the bytes the save writes.

#include <cstddef>
#include <string>
#include <string_view>

struct TSavedTextCheck {
    // The first character the code page cannot hold; empty when it holds all.
    std::string notHeld;
    // The text's length in the code page.
    std::size_t bytes = 0;
    // More bytes than the field's limit.
    bool tooLong = false;

    bool Ok() const { return notHeld.empty() && !tooLong; }
};

// The text as a save writes it in the edition's code page, against a limit of
// maxBytes bytes (none by default).
TSavedTextCheck CheckSavedText(std::string_view text,
                               std::size_t maxBytes = std::string::npos);

// What the field says of a character the code page cannot hold: the
// character and why; empty when the text has none.
std::string NotHeldCharacterText(const TSavedTextCheck& check);

// A text typed where it is taken for a save: when it holds a character the
// code page cannot hold, says which and why as an error and is true (the
// caller keeps the text out); false when the code page holds it all.
bool RefuseNotHeldText(std::string_view text);
