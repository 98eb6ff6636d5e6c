#pragma once
// What the object-name dialog accepts, apart from its form: without a name
// maker any text; the caller's own current name typed back unchanged; else a
// name that passes the name maker's check (not blank, at most 20 bytes in the
// ANSI code page, not in use), refused with the check's error box.

#include "model/namemaker.h"

#include <optional>
#include <string>
#include <vector>

class Tbuttai;

class TObjectNameRule {
public:
    // Any text is accepted.
    TObjectNameRule() = default;
    // Names base + "-%03d" from start on against the names (or the objects'
    // names); currentName is the name the object has now, empty for none.
    TObjectNameRule(const std::string& currentName, int start, const std::string& base,
                    const std::vector<std::string>& names);
    TObjectNameRule(const std::string& currentName, int start, const std::string& base,
                    const std::vector<Tbuttai*>& objects);

    bool HasNameMaker() const { return maker_.has_value(); }
    const std::string& GetEntryName() const { return entryName_; }
    // What the edit shows first: the current name, else the maker's proposal;
    // empty without a name maker.
    std::string GetInitialText() const;
    // True when the dialog may close with the text; false after the error box.
    bool Accept(const std::string& text) const;

private:
    std::optional<TButtaiNameMaker> maker_;
    std::string entryName_;
};
