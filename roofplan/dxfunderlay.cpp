/*
 * Fills, copies, stores and draws the tracing drawing. Items come in through the Add methods,
 * which look up their layer and block in the lists as they stand at that moment, so layers and
 * blocks have to be there before the items that name them; Write puts its sections in that order
 * and Read depends on it. The exploded lists are a separate derived copy which only Rebuild fills.
 * Adding an item does not refresh them, so a run of additions ends with Rebuild, as the assignment
 * and Read do.
 */
#include "roofplan/dxfunderlay.h"

#include "core/message.h"
#include "localisation/transstring.h"

#include <limits>

namespace {
namespace dxfunderlay_detail {

// The length is known only after the object has written itself, so the section's position is
// carried from the begin call to the end call.
template <class T> void WriteUnderlaySection(HBINFILE file, int32_t tag, const T& object) {
    int32_t position = 0;
    BinBeginSection(file, tag, position);
    object.Write(file);
    BinEndSection(file, position);
}

// The entries are dereferenced unchecked, so a list must hold no null pointer; the Add methods
// keep to this by dropping null items.
template <class T>
void WriteUnderlaySections(HBINFILE file, int32_t tag,
                           const std::vector<std::unique_ptr<T>>& list) {
    for (const auto& object : list) {
        WriteUnderlaySection(file, tag, *object);
    }
}

// A block number or index of a drawing added after `base` blocks; -1 and
// other negatives stay, a sum beyond the int range names no block either.
int32_t ShiftedBlockNumber(int32_t number, std::size_t base) {
    // With 3 blocks already held, block 2 of the added drawing becomes 5, while -1 still means the
    // drawing's own items.
    if (number < 0) {
        return number;
    }
    // Added in 64 bits because the int32 sum could overflow. The clamped value is not negative, so
    // it cannot be mistaken for -1.
    const int64_t shifted = static_cast<int64_t>(number) + static_cast<int64_t>(base);
    return shifted > std::numeric_limits<int32_t>::max() ? std::numeric_limits<int32_t>::max()
                                                         : static_cast<int32_t>(shifted);
}

} // namespace dxfunderlay_detail
} // namespace

TDxfUnderlay::TDxfUnderlay(const TDxfUnderlay& other) {
    *this = other;
}

TDxfUnderlay& TDxfUnderlay::operator=(const TDxfUnderlay& other) {
    if (&other == this) {
        return *this;
    }
    // Clear leaves a default layer "0" in front, so the other underlay's layer "0" is merged into
    // it by AddLayer and not held twice.
    Clear();
    for (const auto& layer : other.Layers) {
        AddLayer(std::make_unique<TLayer>(*layer));
    }
    for (const auto& block : other.Blocks) {
        auto copy = std::make_unique<TBlock>(*block);
        // The copies still point at the other underlay's layers and blocks.
        for (auto& text : copy->Texts) {
            LinkLayer(*text);
        }
        for (auto& line : copy->Lines) {
            LinkLayer(*line);
        }
        for (auto& circle : copy->Circles) {
            LinkLayer(*circle);
        }
        for (auto& insert : copy->Inserts) {
            LinkLayer(*insert);
        }
        Blocks.push_back(std::move(copy));
    }
    // A second pass, because a block may insert one that stands later in the list; all copies must
    // exist before an index is looked up.
    for (auto& block : Blocks) {
        for (auto& insert : block->Inserts) {
            // Reset first, so that an index naming no block leaves no pointer into the other
            // underlay.
            insert->Block = nullptr;
            insert->FindBlock(Blocks);
        }
    }
    // The top-level items come after layers and blocks: linking and the block lookup of inserts
    // use the lists of this underlay.
    for (const auto& line : other.Lines) {
        AddLine(std::make_unique<TSen>(*line));
    }
    for (const auto& text : other.Texts) {
        AddText(std::make_unique<TMoji>(*text));
    }
    for (const auto& insert : other.Inserts) {
        AddInsert(std::make_unique<TInsert>(*insert));
    }
    for (const auto& circle : other.Circles) {
        AddCircle(std::make_unique<TCircle>(*circle));
    }
    Rebuild();
    return *this;
}

// The items go before the blocks and layers they point into.
void TDxfUnderlay::Clear() {
    Texts.clear();
    Lines.clear();
    Circles.clear();
    Inserts.clear();
    Blocks.clear();
    Layers.clear();
    Layers.push_back(std::make_unique<TLayer>());
    ExplodedLines.clear();
    ExplodedCircles.clear();
}

void TDxfUnderlay::AddLayer(std::unique_ptr<TLayer> layer) {
    if (!layer) {
        return;
    }
    // The values are assigned into the existing object, not swapped for a new one, so items
    // already linked to the first layer keep a valid pointer.
    if (layer->Name == "0" && !Layers.empty()) {
        Layers.front()->Assign(*layer);
        return;
    }
    // Items hold raw pointers to layers. They survive growth of the list because each layer is
    // allocated on its own.
    Layers.push_back(std::move(layer));
}

void TDxfUnderlay::LinkLayer(TItem& item) const {
    if (!item.FindLayer(Layers)) {
        // Overwritten even when there is no layer, since a copied item arrives with a pointer into
        // the underlay it was copied from.
        item.Layer = Layers.empty() ? nullptr : Layers.front().get();
    }
}

// The member pointer names which of a block's lists to use, as the block is known only here. With
// 3 blocks, number -1 goes to the top level, 2 into the last block, and 3 or -2 match neither
// branch, so the item is destroyed on return.
template <class T>
void TDxfUnderlay::File(std::unique_ptr<T> item, std::vector<std::unique_ptr<T>>& topLevel,
                        std::vector<std::unique_ptr<T>> TBlock::*inBlock) {
    if (!item) {
        return;
    }
    LinkLayer(*item);
    if (item->BlockNumber == -1) {
        topLevel.push_back(std::move(item));
    } else if (item->BlockNumber >= 0 &&
               static_cast<std::size_t>(item->BlockNumber) < Blocks.size()) {
        TBlock& block = *Blocks[static_cast<std::size_t>(item->BlockNumber)];
        (block.*inBlock).push_back(std::move(item));
    }
}

void TDxfUnderlay::AddText(std::unique_ptr<TMoji> text) {
    File(std::move(text), Texts, &TBlock::Texts);
}

void TDxfUnderlay::AddLine(std::unique_ptr<TSen> line) {
    File(std::move(line), Lines, &TBlock::Lines);
}

void TDxfUnderlay::AddCircle(std::unique_ptr<TCircle> circle) {
    File(std::move(circle), Circles, &TBlock::Circles);
}

void TDxfUnderlay::AddInsert(std::unique_ptr<TInsert> insert) {
    if (!insert) {
        return;
    }
    insert->Block = nullptr;
    // Resolved before filing, because File takes the insert over and may discard it.
    insert->FindBlock(Blocks);
    File(std::move(insert), Inserts, &TBlock::Inserts);
}

// Works from the top-level lists alone and empties its results first, so it can be called
// repeatedly without doubling lines.
void TDxfUnderlay::Rebuild() {
    ExplodedLines.clear();
    ExplodedCircles.clear();
    for (const auto& line : Lines) {
        ExplodedLines.push_back(std::make_unique<TSen>(*line));
    }
    for (const auto& circle : Circles) {
        ExplodedCircles.push_back(std::make_unique<TCircle>(*circle));
    }
    // Each insert's path of blocks cuts blocks that insert themselves; one
    // budget of steps for all of them bounds what a small file can make.
    std::size_t steps = TInsert::kMaxExpandSteps;
    for (const auto& insert : Inserts) {
        ExpandInsert(*insert, ExplodedLines, ExplodedCircles, steps);
    }
}

int32_t TDxfUnderlay::Write(HBINFILE file) const {
    using namespace dxfunderlay_detail;
    const int32_t start = BinTell(file);
    // All block headers precede any block's contents: an insert in the first block may refer to
    // the last one, and Read resolves it as soon as it arrives. Each item's record carries its own
    // block number, so Read needs no nesting.
    WriteUnderlaySections(file, kTagLayerRecord, Layers);
    WriteUnderlaySections(file, kTagBlockRecord, Blocks);
    for (const auto& block : Blocks) {
        WriteUnderlaySections(file, kTagSenRecord, block->Lines);
        WriteUnderlaySections(file, kTagMojiRecord, block->Texts);
        WriteUnderlaySections(file, kTagCircleRecord, block->Circles);
        WriteUnderlaySections(file, kTagInsertRecord, block->Inserts);
    }
    WriteUnderlaySections(file, kTagSenRecord, Lines);
    WriteUnderlaySections(file, kTagMojiRecord, Texts);
    WriteUnderlaySections(file, kTagCircleRecord, Circles);
    WriteUnderlaySections(file, kTagInsertRecord, Inserts);
    return BinTell(file) - start;
}

TReadResult TDxfUnderlay::Read(HBINFILE file, int32_t* version) {
    using namespace dxfunderlay_detail;
    // Taken before anything is read; it must not follow the growing list, or the numbers of later
    // items would shift too far.
    const std::size_t base = Blocks.size();
    bool textCut = false;
    // Stays the result when the data runs out without an end section.
    TReadResult result = TReadResult::EndOfFile;
    while (!BinEof(file)) {
        if (BinRemaining(file) < 4) {
            BinSetError(file);
            result = TReadResult::BadLength;
            break;
        }
        const int32_t tag = BinReadLong(file);
        // Tested before the length is asked for, because the bare terminator has none and would
        // otherwise count as damage.
        if (tag == kEndSectionTag && BinRemaining(file) < 4) {
            result = TReadResult::Ok; // the intermediate file's bare terminator
            break;
        }
        if (BinRemaining(file) < 4) {
            BinSetError(file);
            result = TReadResult::BadLength;
            break;
        }
        const int32_t length = BinReadLong(file);
        // Checked before the end is computed. With a tag at 100 the content starts at 108, and a
        // length of -8 would lead back to 100 and read the same section for ever.
        if (length < 0 || length > BinRemaining(file)) {
            BinSetError(file);
            result = TReadResult::BadLength;
            break;
        }
        const int32_t end = BinTell(file) + length;
        if (tag == kEndSectionTag) {
            BinSeek(file, end, BIN_BEGIN);
            result = TReadResult::Ok;
            break;
        }
        {
            // Remembered so that only a failure raised by this record is cleared below, not an
            // earlier one.
            const bool failedBefore = BinFailed(file);
            TBinReadLimit section(file, end);
            switch (tag) {
            case 0:
                if (version) {
                    *version = BinReadIntOr(file, *version);
                }
                break;
            case kTagSenRecord: {
                auto line = std::make_unique<TSen>();
                line->Read(file);
                line->BlockNumber = ShiftedBlockNumber(line->BlockNumber, base);
                AddLine(std::move(line));
                break;
            }
            case kTagMojiRecord: {
                auto text = std::make_unique<TMoji>();
                // Read stands first in the condition, so later texts are still read after one was
                // cut.
                textCut = text->Read(file) != TReadResult::Ok || textCut;
                text->BlockNumber = ShiftedBlockNumber(text->BlockNumber, base);
                AddText(std::move(text));
                break;
            }
            case kTagCircleRecord: {
                auto circle = std::make_unique<TCircle>();
                circle->Read(file);
                circle->BlockNumber = ShiftedBlockNumber(circle->BlockNumber, base);
                AddCircle(std::move(circle));
                break;
            }
            case kTagBlockRecord: {
                auto block = std::make_unique<TBlock>();
                block->Read(file);
                Blocks.push_back(std::move(block));
                break;
            }
            case kTagInsertRecord: {
                auto insert = std::make_unique<TInsert>();
                insert->Read(file);
                insert->BlockNumber = ShiftedBlockNumber(insert->BlockNumber, base);
                // An insert has two numbers, the block it stands in and the block it shows; both
                // count from the drawing's own first block.
                insert->BlockIndex = ShiftedBlockNumber(insert->BlockIndex, base);
                AddInsert(std::move(insert));
                break;
            }
            case kTagLayerRecord: {
                auto layer = std::make_unique<TLayer>();
                layer->Read(file);
                AddLayer(std::move(layer));
                break;
            }
            default:
                break;
            }
            // A record damaged inside its own section is no damage of the
            // underlay: the section's length still holds.
            if (!failedBefore && BinFailed(file) && !BinFailedBeyondSection(file)) {
                BinClearError(file);
            }
        }
        // Goes to the section's end however much the record consumed, which also skips unknown
        // tags and extra fields.
        BinSeek(file, end, BIN_BEGIN);
    }
    // Runs after a damaged section too, so the exploded lists match whatever was added.
    Rebuild();
    if (textCut) {
        Message::TErrorDialog().Show(Translation::Texts().ErrorCode.DxfTextCut);
    }
    return result;
}

// Draws from the top-level lists, not the exploded ones, which hold no texts. The order is also
// the stacking: inserts come last.
void TDxfUnderlay::Draw(TCanvas& canvas, TDvkCanvas& dvkCanvas, const TDrawInfo& view) {
    for (const auto& text : Texts) {
        if (text->Kind >= 0) {
            text->Draw(canvas, view, false);
        }
    }
    for (const auto& circle : Circles) {
        if (circle->Kind >= 0) {
            circle->Draw(dvkCanvas);
        }
    }
    for (const auto& line : Lines) {
        if (line->Kind >= 0) {
            line->Draw(canvas, view, false);
        }
    }
    const TCadSelection none;
    // A fresh budget for each drawing pass, shared by the inserts in list order.
    std::size_t steps = TInsert::kMaxExpandSteps;
    for (const auto& insert : Inserts) {
        if (insert->Kind >= 0) {
            insert->Draw(canvas, dvkCanvas, view, none, steps);
        }
    }
}
