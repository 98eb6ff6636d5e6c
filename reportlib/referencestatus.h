#pragma once
// The binding of a report object to one piece of the host's information: eight
// integers that the object carries as comma text in its tag text. A picture or
// memo whose tag text is exactly "User" is free and carries no record.

#include <string>
#include <string_view>

namespace Report::Custom {

// The kinds of report object; the number is the record's first field and the
// kind argument of a picture request.
enum class TObjectId : int {
    PowerGraph = 0,
    PowerReport = 1,
    EconomyGraph = 2,
    EconomyReport = 3,
    CadView = 4,
    ShadowLocus = 5,
    ReflectionLocus = 6,
    IvGraph = 7,
    ViewPoint = 8,
    SimulationSettings = 9,
    SimulationResults = 10,
    Facility = 11,
    UserText = 12,
    UserPicture = 13,
};

constexpr int ObjectIdCount = 14;

// The kind's list text; empty for a number outside 0 to 13.
std::string ObjectIdText(int kind);

// The tag text of a free object.
inline constexpr std::string_view FreeObjectTag = "User";
inline bool IsFreeObjectTag(std::string_view tag) {
    return tag == FreeObjectTag;
}

// Kinds 5 and 6.
bool IsLocusKind(int kind);
// The integer as decimal text ("%i").
std::string IntToText(int value);

struct ReferenceStatus {
    int Kind = -1;
    int Item = -1;
    int SubItem = -1;
    int Day = -1;
    int Inverter = -1;
    int Background = -1;
    int LocusRequest = -1;
    int Status = -1;

    void SetValues(int kind, int item, int subItem, int day, int inverter, int background,
                   int locusRequest, int status);

    // Reads a tag text: values by the comma-text rules, the first eight taken
    // in field order, later ones ignored; fields without a value read -1. A
    // value that is not an integer refuses the text: false, the record
    // unchanged, and the conversion's error in error when given.
    bool Parse(std::string_view text, std::string* error = nullptr);
    // The eight fields as "%i" joined by commas.
    std::string ToText() const;

    bool operator==(const ReferenceStatus&) const = default;
};

// The passes of the refresh of bound objects.
enum class BoundRefreshMode {
    Initial,         // the editor is shown; a report is opened or imported
    Ordinary,        // after undo, redo and paste; before output
    LocusCalculation // the locus-calculation command; before output when the user agrees
};

// What a pass does with one bound picture's record before its request: sets
// the locus fields as the pass asks, and says whether the picture is requested.
// The caller writes the record's text back when it changed.
bool PreparePictureRequest(BoundRefreshMode mode, ReferenceStatus& record);

// After a picture request: the status word of the answer is stored in the record.
inline void StorePictureStatus(ReferenceStatus& record, int status) {
    record.Status = status;
}

} // namespace Report::Custom
