/*
 * Copies a block with its items, hands a layer list on to them, and stores the block's own fields
 * as a tagged record. Lines, texts, inserts and circles are held through unique_ptr, so copying a
 * block means cloning them. The record holds none of these items. Each field is a 16-bit tag and a
 * 16-bit length followed by its data, and an end tag closes the record.
 */
#include "cadimport/cadblock.h"

#include "cadimport/cadcircle.h"
#include "cadimport/cadinsert.h"
#include "cadimport/cadline.h"
#include "cadimport/moji.h"
#include "platform/codec.h"

#include <algorithm>

namespace {

// Makes a new object for each item, so both blocks own their own. No entry may be null, as each is
// dereferenced.
template <class T>
void CopyBlockItems(std::vector<std::unique_ptr<T>>& to,
                    const std::vector<std::unique_ptr<T>>& from) {
    to.reserve(from.size());
    for (const auto& item : from) {
        to.push_back(std::make_unique<T>(*item));
    }
}

template <class T>
void FindBlockItemLayers(std::vector<std::unique_ptr<T>>& items, const TLayerList& layers) {
    for (auto& item : items) {
        item->FindLayer(layers);
    }
}

// The length must equal the number of bytes the caller writes next.
void WriteBlockField(HBINFILE file, int16_t tag, int16_t length) {
    BinWriteShort(file, tag);
    BinWriteShort(file, length);
}

// The name field: at most 256 bytes, the 256th taken as 0, the text up to the
// first 0.
std::string ReadBlockName(HBINFILE file, int32_t length) {
    std::string bytes(static_cast<std::size_t>(std::min<int32_t>(length, TBlock::kNameField)),
                      '\0');
    // A short read trims the buffer to the bytes received; a negative result counts as none.
    bytes.resize(static_cast<std::size_t>(
        std::max(0, BinReadRaw(file, bytes.data(), static_cast<int32_t>(bytes.size())))));
    if (bytes.size() == static_cast<std::size_t>(TBlock::kNameField)) {
        bytes.back() = '\0';
    }
    // Without a 0, find returns npos and min keeps the whole text; the bytes A, B, 0, C are cut to
    // 2.
    bytes.resize(std::min(bytes.size(), bytes.find('\0')));
    return Platform::Codec::ToUtf8(bytes);
}

} // namespace

TBlock::TBlock() = default;

// Members are copied by name, so one added to the class must be added here too.
TBlock::TBlock(const TBlock& other)
    : Spare(other.Spare), Name(other.Name), Number(other.Number), LayerName(other.LayerName),
      SecondInt(other.SecondInt), BasePoint(other.BasePoint) {
    CopyBlockItems(Lines, other.Lines);
    CopyBlockItems(Texts, other.Texts);
    CopyBlockItems(Inserts, other.Inserts);
    CopyBlockItems(Circles, other.Circles);
}

TBlock::~TBlock() = default;

void TBlock::FindLayers(const TLayerList& layers) {
    FindBlockItemLayers(Texts, layers);
    FindBlockItemLayers(Lines, layers);
    FindBlockItemLayers(Circles, layers);
    FindBlockItemLayers(Inserts, layers);
}

int32_t TBlock::Write(HBINFILE file) const {
    const int32_t start = BinTell(file);
    WriteBlockField(file, kTagSpare, 2);
    BinWriteShort(file, static_cast<int16_t>(Spare));
    WriteBlockField(file, kTagBasePoint, 8);
    BasePoint.Write(file);
    WriteBlockField(file, kTagName, kNameField);
    // The name is cut to 255 encoded bytes, which leaves the last of the 256 for the 0 that
    // ReadBlockName forces there.
    BinWriteFixedString(file, Platform::Codec::TruncateEncoded(Name, kNameField - 1), kNameField);
    WriteBlockField(file, kTagNumber, 2);
    BinWriteShort(file, static_cast<int16_t>(Number));
    WriteBlockField(file, static_cast<int16_t>(kEndSectionTag), 0);
    return BinTell(file) - start;
}

// Nothing is reset first, so a field missing from the record keeps the block's present value.
TReadResult TBlock::Read(HBINFILE file) {
    return ReadRecord16(file, static_cast<int16_t>(kEndSectionTag),
                        [this](HBINFILE f, int32_t tag, int32_t length) {
                            // The field ends at its length for every read.
                            TBinReadLimit field(f, BinTell(f) + length);
                            switch (tag) {
                            case kTagDropped:
                                BinReadShortOr(f, 0);
                                break;
                            case kTagSpare:
                                Spare = BinReadShortOr(f, static_cast<int16_t>(Spare));
                                break;
                            case kTagBasePoint:
                                ReadItemPoint(f, BasePoint);
                                break;
                            case kTagName:
                                Name = ReadBlockName(f, length);
                                break;
                            case kTagNumber:
                                Number = BinReadShortOr(f, static_cast<int16_t>(Number));
                                break;
                            // Both tags fill the same two members, so the later field in a record
                            // wins.
                            case kTagLayer:
                            case kTagLayerAlt:
                                LayerName = BinReadTextLine(f);
                                SecondInt = BinReadShortOr(f, static_cast<int16_t>(SecondInt));
                                break;
                            default:
                                break;
                            }
                        });
}
