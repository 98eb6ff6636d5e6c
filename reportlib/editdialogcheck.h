#pragma once
// The caption table of a bound picture: seven rows of caption and value that
// say in words what the picture is bound to. Row i answers to bit i of the
// picture's status word; the placeholder of a picture without image lists the
// rows that have a value. No window, despite the name.

#include "reportlib/referencestatus.h"

#include <string>
#include <vector>

namespace Report::Custom {

// One row (TCaptionEditDialog::TItem).
struct TCaptionEditDialogItem {
    std::string Caption;
    std::string Value; // empty: the row shows nothing, whatever its caption
};

class TCaptionEditDialog : public std::vector<TCaptionEditDialogItem> {
public:
    using TItem = TCaptionEditDialogItem;
    // Seven empty rows.
    TCaptionEditDialog();
};

constexpr int CaptionTableRows = 7;

// The table of a record: kind, Item, SubItem, Day, Inverter and Background in
// words. Kinds 8 to 11 follow the table's own numbering: 8 simulation, 9
// facility, 10 user text, 11 user picture.
TCaptionEditDialog MakeCaptionTable(const ReferenceStatus& record);

} // namespace Report::Custom
