// The record of a module array inside the plan record.

#include "roofplan/fpanel.h"

#include "core/sections.h"

#include <algorithm>

namespace {
namespace fpanelrecord_detail {

// Three four-byte integers per cell: link, column and row. It has to change together with the
// loops that read and write them, as the reader derives the number of cells from it.
constexpr int32_t kCellBytes = 12;

// The current coordinates serve as the fallback for each read. The order, x before y, must match
// WritePoint.
TPoint2 ReadPoint(HBINFILE file, TPoint2 current) {
    current.x = BinReadDoubleOr(file, current.x);
    current.y = BinReadDoubleOr(file, current.y);
    return current;
}

void WritePoint(HBINFILE file, TPoint2 p) {
    BinWriteDouble(file, p.x);
    BinWriteDouble(file, p.y);
}

} // namespace fpanelrecord_detail
} // namespace

// Reset comes first, so a section absent from the record leaves its fields at their reset values.
// The array number is carried over the reset and stands unless section 9 brings another. An
// unknown tag changes no field.
bool TF_Panel::Read(HBINFILE file) {
    using namespace fpanelrecord_detail;
    Reset(array_no);
    const TReadResult result = ReadRecord(file, [this](HBINFILE in, int32_t tag, int32_t length) {
        switch (tag) {
        case 2:
            type = BinReadIntOr(in, type);
            face_index = BinReadIntOr(in, face_index);
            break;
        case 3:
            origin = ReadPoint(in, origin);
            break;
        case 4:
            mdl_xw = BinReadDoubleOr(in, mdl_xw);
            mdl_yw = BinReadDoubleOr(in, mdl_yw);
            pitch_LR = BinReadDoubleOr(in, pitch_LR);
            pitch_UD = BinReadDoubleOr(in, pitch_UD);
            break;
        case 5: {
            if (length < 4) {
                break;
            }
            // The table holds 400 cells and the section what its length says:
            // a larger count is cut to both.
            const int32_t stored = BinReadInt(in);
            // A stored count of 500 in a section of 3604 bytes gives min(400, 300) = 300 cells,
            // and a negative count gives 0. The length check above keeps the upper bound from
            // going below 0, which std::clamp requires.
            const int32_t n = std::clamp(stored, 0, std::min(kMaxModules, (length - 4) / kCellBytes));
            // Cells fill the table from index 0 without gaps, because the writer leaves out unused
            // ones: cells 0, 2 and 5 come back as 0, 1 and 2. A cell's index is therefore not kept
            // across a save, while its link value is stored unchanged.
            for (int32_t i = 0; i < n; ++i) {
                TPlanModule& cell = cells[static_cast<std::size_t>(i)];
                cell.link = BinReadInt(in);
                cell.col = BinReadInt(in);
                cell.row = BinReadInt(in);
            }
            // The count follows the cells really read, not the stored number.
            maisu = n;
            break;
        }
        case 6:
            ksha = BinReadDoubleOr(in, ksha);
            Z0 = BinReadDoubleOr(in, Z0);
            muki = BinReadDoubleOr(in, muki);
            group_muki = BinReadDoubleOr(in, group_muki);
            break;
        case 7:
            p_pitch = ReadPoint(in, p_pitch);
            break;
        case 8:
            keijo_LR = BinReadIntOr(in, keijo_LR);
            keijo_UD = BinReadIntOr(in, keijo_UD);
            break;
        case 9:
            group_no = BinReadIntOr(in, group_no);
            array_no = BinReadIntOr(in, array_no);
            break;
        case 10:
            group_origin = ReadPoint(in, group_origin);
            break;
        case 11:
            group_corner = BinReadIntOr(in, group_corner);
            break;
        default:
            break;
        }
    });
    return result != TReadResult::BadLength;
}

int32_t TF_Panel::Write(HBINFILE file) const {
    return WriteNumbered(file, array_no);
}

// arrayNo replaces only the array number in section 9, so a caller can number arrays while writing
// without changing the object.
int32_t TF_Panel::WriteNumbered(HBINFILE file, int32_t arrayNo) const {
    using namespace fpanelrecord_detail;
    // Taken before the record is opened, so that the returned size covers everything the record
    // writes.
    const int32_t start = BinTell(file);
    TWriteRecord record(file);
    record.Begin(2);
    BinWriteLong(file, type);
    BinWriteLong(file, face_index);
    record.Next(3);
    WritePoint(file, origin);
    record.Next(4);
    BinWriteDouble(file, mdl_xw);
    BinWriteDouble(file, mdl_yw);
    BinWriteDouble(file, pitch_LR);
    BinWriteDouble(file, pitch_UD);
    record.Next(5);
    // The count is that of the cells that follow, so the section always
    // matches its length.
    const auto used = std::count_if(cells.begin(), cells.end(),
                                    [](const TPlanModule& cell) { return cell.IsUsed(); });
    BinWriteLong(file, static_cast<int32_t>(used));
    for (const TPlanModule& cell : cells) {
        if (cell.IsUsed()) {
            BinWriteLong(file, cell.link);
            BinWriteLong(file, cell.col);
            BinWriteLong(file, cell.row);
        }
    }
    record.Next(6);
    BinWriteDouble(file, ksha);
    BinWriteDouble(file, Z0);
    BinWriteDouble(file, muki);
    BinWriteDouble(file, group_muki);
    record.Next(7);
    WritePoint(file, p_pitch);
    record.Next(8);
    BinWriteLong(file, keijo_LR);
    BinWriteLong(file, keijo_UD);
    record.Next(9);
    BinWriteLong(file, group_no);
    BinWriteLong(file, arrayNo);
    record.Next(10);
    WritePoint(file, group_origin);
    record.Next(11);
    BinWriteLong(file, group_corner);
    return record.End() - start;
}
