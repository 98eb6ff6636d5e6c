#pragma once
// Unique object names: a base name and a numeric suffix against the names in
// use ("Building-001"), the check of a name typed by the user, and the names of
// PV arrays made from roof-plan arrays. Lengths are counted in bytes of the
// ANSI code page, where a full-width character takes two.

#include <string>
#include <vector>

class Tbuttai;

class TNameMaker {
public:
    // The names are copied: later changes to the caller's list are not seen.
    // suffix holds one integer conversion ("-%03d", "_%d"); only the number is
    // formatted with it, the base is copied unchanged.
    TNameMaker(const std::vector<std::string>& names, std::string base, std::string suffix,
               int start);

    // No name in the list equals it exactly (byte-wise, case-sensitive).
    bool IsUnique(const std::string& name) const;
    // The first of base + suffix(start), base + suffix(start + 1), ... that is
    // unique; it always carries the suffix.
    std::string GetName() const;

private:
    std::string MakeName(int number) const;

    std::vector<std::string> names_;
    std::string base_;
    std::string suffix_;
    int start_;
};

// Why a typed name is refused.
enum class TNameCheck { Ok, Empty, TooLong, NotUnique };

// Names of model objects: base + "-%03d".
class TButtaiNameMaker {
public:
    static constexpr std::size_t kMaxNameBytes = 20;

    TButtaiNameMaker(const std::vector<std::string>& names, const std::string& base, int start);
    // Over the names of the objects.
    TButtaiNameMaker(const std::vector<Tbuttai*>& objects, const std::string& base, int start);

    bool IsUnique(const std::string& name) const { return maker_.IsUnique(name); }
    std::string GetName() const { return maker_.GetName(); }

    // The checks of a typed name in their order: not blank (blanks and control
    // characters trimmed), at most 20 bytes (untrimmed), unique.
    TNameCheck Check(const std::string& name) const;
    // Check, showing the error box of a refused name; true when accepted.
    bool Validate(const std::string& name) const;

private:
    TNameMaker maker_;
};

// A TButtaiNameMaker's GetName: new objects are named with the kind's display
// name as base, Building-001, Building-002 and so on.
std::string MakeUniqueObjectName(const std::vector<std::string>& names, const std::string& base,
                                 int start);

// The name of the PV array made from roof-plan array number index (from 0) of
// the host named base: base cut to 80 bytes, "_PV" and index + 1, then "_1",
// "_2", ... when that is taken.
std::string MakeUniquePanelName(const std::vector<std::string>& names, const std::string& base,
                                int index);
