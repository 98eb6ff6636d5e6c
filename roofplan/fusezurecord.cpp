// The record of a roof plan, nested as the payload of one section of its
// owner's record.

#include "roofplan/fusezu.h"

#include "core/sections.h"

#include <algorithm>
#include <memory>

namespace {
namespace fusezurecord_detail {

// A list of one kind: int32 count, then the item records, each after its
// int32 number when numbered (else numbered from 0). A count promising more
// than the section holds ends at its end; a damaged item ends the list.
// Items that are not placed are dropped.
template <class Make, class Placed>
void ReadItemList(HBINFILE in, std::vector<TPlanItem*>& out, Make make, Placed placed,
                  bool numbered) {
    const int32_t n = BinReadIntOr(in, 0);
    for (int32_t k = 0; k < n && !BinEof(in); ++k) {
        int32_t number = k;
        if (numbered) {
            if (BinRemaining(in) < 4) {
                break;
            }
            number = BinReadInt(in);
        }
        auto item = make(number);
        if (!item->Read(in)) {
            break;
        }
        // An array's number is the one its list gives it, whatever its own
        // record says.
        if constexpr (requires { item->array_no; }) {
            item->array_no = number;
        }
        if (placed(*item)) {
            out.push_back(item.release());
        }
    }
}

template <class T> void WriteItemList(HBINFILE file, const std::vector<T*>& list) {
    BinWriteLong(file, static_cast<int32_t>(list.size()));
    for (const T* item : list) {
        item->Write(file);
    }
}

} // namespace fusezurecord_detail
} // namespace

int32_t TFusezu::Write(HBINFILE file) const {
    using namespace fusezurecord_detail;
    const int32_t start = BinTell(file);
    TWriteRecord record(file);
    record.Begin(0);
    BinWriteLong(file, 0);
    record.Next(2);
    mdl_set_param.Write(file);
    record.Next(4);
    BinWriteLong(file, sub_roof_shape);
    record.Next(5);
    WriteItemList(file, GetYaneList());
    record.Next(6);
    WriteItemList(file, GetDemadoList());
    record.Next(7);
    WriteItemList(file, GetEntotuList());
    record.Next(8);
    WriteItemList(file, GetShogaiList());
    record.Next(10);
    WriteDxf(file);
    record.Next(11);
    // Each placed array with its position among the arrays as its number.
    const std::vector<TF_Panel*> arrays = GetPanelList();
    int32_t placed = 0;
    for (const TF_Panel* panel : arrays) {
        placed += panel->type >= 0 ? 1 : 0;
    }
    BinWriteLong(file, placed);
    for (std::size_t k = 0; k < arrays.size(); ++k) {
        if (arrays[k]->type >= 0) {
            // The same number in the array's own record, so that a plan read
            // and written again is the same bytes.
            BinWriteLong(file, static_cast<int32_t>(k));
            arrays[k]->WriteNumbered(file, static_cast<int32_t>(k));
        }
    }
    for (const TDraftPicture* picture : pictures) {
        record.Next(13);
        picture->Write(file);
    }
    record.Next(14);
    BinWriteLong(file, roof_shape);
    record.Next(15);
    info.Write(file);
    BinWriteLong(file, info_set ? 1 : 0);
    return record.End() - start;
}

TReadResult TFusezu::Read(HBINFILE file) {
    using namespace fusezurecord_detail;
    // Read into a plan of its own: a damaged record changes nothing here.
    TFusezu read;
    read.info = info;
    read.Reset();
    read.roof_shape = -1;
    const auto placedRoof = [](const TYane& roof) { return roof.roof_no >= 0; };
    const auto placedDormer = [](const TDemado& dormer) { return dormer.DormerKind >= 0; };
    const auto placedChimney = [](const TEntotu& chimney) { return chimney.ObstacleKind >= 0; };
    const auto placedArea = [](const TShogai& area) { return area.RoofNumber >= 0; };
    // An array holds modules when a cell is in use: a cell read with the
    // empty tag is not written again.
    const auto usedArray = [](const TF_Panel& panel) {
        return panel.type >= 0 && panel.maisu >= 1 &&
               std::any_of(panel.cells.begin(), panel.cells.end(),
                           [](const TPlanModule& cell) { return cell.IsUsed(); });
    };
    const TReadResult result = ReadRecord(file, [&](HBINFILE in, int32_t tag, int32_t) {
        switch (tag) {
        case 0:
            read.version = BinReadIntOr(in, read.version);
            break;
        case 2:
            read.mdl_set_param.Read(in);
            break;
        case 3:
            read.info.Read(in);
            read.info_set = true;
            break;
        case 4:
            read.sub_roof_shape = BinReadIntOr(in, read.sub_roof_shape);
            break;
        case 5:
            ReadItemList(
                in, read.items, [](int32_t) { return std::make_unique<TYane>(); }, placedRoof,
                false);
            break;
        case 6:
            ReadItemList(
                in, read.items, [](int32_t) { return std::make_unique<TDemado>(); }, placedDormer,
                false);
            break;
        case 7:
            ReadItemList(
                in, read.items, [](int32_t) { return std::make_unique<TEntotu>(); }, placedChimney,
                false);
            break;
        case 8:
            ReadItemList(
                in, read.items, [](int32_t) { return std::make_unique<TShogai>(); }, placedArea,
                false);
            break;
        case 9:
        case 11: {
            ReadItemList(
                in, read.items, [](int32_t number) { return std::make_unique<TF_Panel>(number); },
                usedArray, tag == 11);
            break;
        }
        case 10:
            // The underlay ends with its section: it has no end section.
            read.ReadDxf(in);
            break;
        case 12:
            read.info.muki = BinReadDoubleOr(in, read.info.muki);
            break;
        case 13: {
            auto picture = std::make_unique<TDraftPicture>();
            picture->Read(in);
            read.pictures.push_back(picture.release());
            break;
        }
        case 14:
            read.roof_shape = BinReadIntOr(in, read.roof_shape);
            break;
        case 15:
            read.info.Read(in);
            read.info_set = BinReadIntOr(in, 0) != 0;
            break;
        default:
            break;
        }
    });
    if (result == TReadResult::BadLength) {
        return result;
    }
    version = read.version;
    mdl_set_param = read.mdl_set_param;
    info = read.info;
    info_set = read.info_set;
    roof_shape = read.roof_shape;
    sub_roof_shape = read.sub_roof_shape;
    dxf = std::move(read.dxf);
    items.insert(items.end(), read.items.begin(), read.items.end());
    read.items.clear();
    pictures.insert(pictures.end(), read.pictures.begin(), read.pictures.end());
    read.pictures.clear();
    return result;
}
