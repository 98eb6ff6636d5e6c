#include "cadimport/caditem.h"

#include "cadimport/cadlayer.h"
#include "platform/codec.h"

#include <algorithm>
#include <cmath>

std::string ItemRecordText(const std::string& text) {
    return Platform::Codec::TruncateEncoded(text, kItemTextLimit);
}

namespace {

// The stored double of a colour back to a colour: truncated toward zero;
// values beyond the 32-bit range (damaged data) are held at its ends.
TColor CadItemColorFromDouble(double value) {
    if (std::isnan(value)) {
        return 0;
    }
    const double t = std::trunc(std::clamp(value, -2147483648.0, 2147483647.0));
    return static_cast<TColor>(static_cast<int32_t>(t));
}

} // namespace

void TItem::Reset() {
    Kind = -1;
    BlockNumber = -1;
    LayerName = "0";
    Layer = nullptr;
}

bool TItem::FindLayer(const TLayerList& layers) {
    for (const auto& layer : layers) {
        if (layer && layer->Name == LayerName) {
            Layer = layer.get();
            return true;
        }
    }
    return false;
}

bool TItem::LessByColor(const TItem& a, const TItem& b) {
    return static_cast<int32_t>(a.Color) < static_cast<int32_t>(b.Color);
}

bool TItem::LessByLayer(const TItem& a, const TItem& b) {
    const auto less = [](const std::string& x, const std::string& y) {
        return std::lexicographical_compare(
            x.begin(), x.end(), y.begin(), y.end(), [](char p, char q) {
                return static_cast<unsigned char>(p) < static_cast<unsigned char>(q);
            });
    };
    const std::string x = Platform::Codec::FromUtf8(a.LayerName);
    const std::string y = Platform::Codec::FromUtf8(b.LayerName);
    return x == y ? less(a.LayerName, b.LayerName) : less(x, y);
}

TColor TItem::GetDrawColor() const {
    return Color == kColorByLayer && Layer ? Layer->Color : Color;
}

bool TItem::IsOnVisibleLayer() const {
    return Layer && Layer->Visible != 0;
}

int32_t TItem::WriteItemPart(HBINFILE file) const {
    const int32_t start = BinTell(file);
    TWriteRecord record(file);
    record.Begin(kTagBlockNumber);
    BinWriteLong(file, BlockNumber);
    record.Next(kTagKind);
    BinWriteLong(file, Kind);
    record.Next(kTagColor);
    BinWriteDouble(file, static_cast<double>(static_cast<int32_t>(Color)));
    record.Next(kTagSelected);
    BinWriteLong(file, Selected ? 1 : 0);
    record.Next(kTagLayerName);
    BinWriteZString(file, ItemRecordText(LayerName));
    record.End();
    return BinTell(file) - start;
}

TReadResult TItem::ReadItemPart(HBINFILE file) {
    Reset();
    return ReadRecord(file, [this](HBINFILE f, int32_t tag, int32_t) {
        switch (tag) {
        case kTagBlockNumber:
            BlockNumber = BinReadIntOr(f, BlockNumber);
            break;
        case kTagKind:
            Kind = BinReadIntOr(f, Kind);
            break;
        case kTagColor:
            if (BinRemaining(f) >= 8) {
                Color = CadItemColorFromDouble(BinReadDouble(f));
            }
            break;
        case kTagSelected:
            Selected = BinReadIntOr(f, Selected ? 1 : 0) != 0;
            break;
        case kTagLayerName:
            LayerName = BinReadTextLine(f);
            break;
        default:
            break;
        }
    });
}
