#include "cadimport/cadinsert.h"

#include "cadimport/cadblock.h"
#include "cadimport/cadcircle.h"
#include "cadimport/cadline.h"
#include "cadimport/moji.h"

#include <algorithm>

namespace {

// The insert may place its block below the path: it has one, the block is
// not being placed already and the path has room.
bool InsertMayEnter(const TBlock* block, const std::vector<const TBlock*>& path) {
    return block && static_cast<int>(path.size()) < TInsert::kMaxInsertDepth &&
           std::find(path.begin(), path.end(), block) == path.end();
}

} // namespace

void TInsert::Reset() {
    TItem::Reset();
    BlockNumber = -1;
    BlockIndex = -1;
    Block = nullptr;
}

void TInsert::FindBlock(const TBlockList& blocks) {
    if (!blocks.empty() && BlockIndex >= 0 && BlockIndex < static_cast<int32_t>(blocks.size())) {
        Block = blocks[static_cast<std::size_t>(BlockIndex)].get();
    }
}

void TInsert::Combine(const TInsert& outer) {
    Offset.Add(outer.Offset.x, outer.Offset.y);
    Scale.x *= outer.Scale.x;
    Scale.y *= outer.Scale.y;
    Angle += outer.Angle;
}

void TInsert::Draw(TCanvas& canvas, TDvkCanvas& dvkCanvas, const TDrawInfo& view,
                   const TCadSelection& selection) const {
    std::size_t steps = kMaxExpandSteps;
    Draw(canvas, dvkCanvas, view, selection, steps);
}

void TInsert::Draw(TCanvas& canvas, TDvkCanvas& dvkCanvas, const TDrawInfo& view,
                   const TCadSelection& selection, std::size_t& steps) const {
    std::vector<const TBlock*> path;
    DrawNested(canvas, dvkCanvas, view, selection, path, steps);
}

void TInsert::DrawNested(TCanvas& canvas, TDvkCanvas& dvkCanvas, const TDrawInfo& view,
                         const TCadSelection& selection, std::vector<const TBlock*>& path,
                         std::size_t& steps) const {
    if (!InsertMayEnter(Block, path) || steps == 0) {
        return;
    }
    --steps;
    const auto highlighted = [&](std::size_t i) {
        return selection.Active && selection.ClassCode == kSelectionClassDxf &&
               selection.Index == static_cast<int>(i);
    };
    // Each item drawn takes a step; false once none is left.
    const auto step = [&steps] {
        if (steps == 0) {
            return false;
        }
        --steps;
        return true;
    };
    const TBlock& block = *Block;
    for (std::size_t i = 0; i < block.Texts.size(); ++i) {
        if (block.Texts[i]->Kind >= 0) {
            if (!step()) {
                return;
            }
            TMoji text(*block.Texts[i]);
            text.ApplyInsert(*this);
            text.Draw(canvas, view, highlighted(i));
        }
    }
    for (const auto& circle : block.Circles) {
        if (circle->Kind >= 0) {
            if (!step()) {
                return;
            }
            TCircle copy(*circle);
            copy.ApplyInsert(*this);
            copy.Draw(dvkCanvas);
        }
    }
    for (std::size_t i = 0; i < block.Lines.size(); ++i) {
        if (block.Lines[i]->Kind >= 0) {
            if (!step()) {
                return;
            }
            TSen line(*block.Lines[i]);
            line.ApplyInsert(*this);
            line.Draw(canvas, view, highlighted(i));
        }
    }
    path.push_back(Block);
    for (const auto& insert : block.Inserts) {
        if (insert->Kind >= 0) {
            TInsert copy(*insert);
            copy.Combine(*this);
            copy.DrawNested(canvas, dvkCanvas, view, selection, path, steps);
        }
    }
    path.pop_back();
}

void TInsert::ExpandNested(std::vector<std::unique_ptr<TSen>>& lines,
                           std::vector<std::unique_ptr<TCircle>>& circles,
                           std::vector<const TBlock*>& path, std::size_t& steps) const {
    if (!InsertMayEnter(Block, path) || steps == 0) {
        return;
    }
    --steps;
    for (const auto& line : Block->Lines) {
        if (steps == 0) {
            return;
        }
        --steps;
        auto copy = std::make_unique<TSen>(*line);
        copy->ApplyInsert(*this);
        lines.push_back(std::move(copy));
    }
    for (const auto& circle : Block->Circles) {
        if (steps == 0) {
            return;
        }
        --steps;
        auto copy = std::make_unique<TCircle>(*circle);
        copy->ApplyInsert(*this);
        circles.push_back(std::move(copy));
    }
    path.push_back(Block);
    for (const auto& insert : Block->Inserts) {
        TInsert copy(*insert);
        copy.Combine(*this);
        copy.ExpandNested(lines, circles, path, steps);
    }
    path.pop_back();
}

void ExpandInsert(const TInsert& insert, std::vector<std::unique_ptr<TSen>>& lines,
                  std::vector<std::unique_ptr<TCircle>>& circles) {
    std::size_t steps = TInsert::kMaxExpandSteps;
    ExpandInsert(insert, lines, circles, steps);
}

void ExpandInsert(const TInsert& insert, std::vector<std::unique_ptr<TSen>>& lines,
                  std::vector<std::unique_ptr<TCircle>>& circles, std::size_t& steps) {
    std::vector<const TBlock*> path;
    insert.ExpandNested(lines, circles, path, steps);
}

int32_t TInsert::Write(HBINFILE file) const {
    return WriteItemRecord(file, [&](TWriteRecord& record) {
        record.Next(kTagPlacement);
        TWriteRecord placement(file);
        placement.Begin(kTagOffset);
        Offset.Write(file);
        placement.Next(kTagScale);
        Scale.Write(file);
        placement.Next(kTagAngle);
        BinWriteDouble(file, Angle);
        placement.End();
        record.Next(kTagSpare);
        BinWriteLong(file, Spare);
        record.Next(kTagBlockIndex);
        BinWriteLong(file, BlockIndex);
    });
}

TReadResult TInsert::Read(HBINFILE file) {
    Reset();
    TReadResult placementRead = TReadResult::Ok;
    const TReadResult result = ReadItemRecord(file, [&](HBINFILE f, int32_t tag) {
        switch (tag) {
        case kTagPlacement:
            Offset.Set(0.0, 0.0);
            Scale.Set(1.0, 1.0);
            Angle = 0.0;
            placementRead = CombineReadResult(
                placementRead, ReadRecord(f, [this](HBINFILE g, int32_t field, int32_t) {
                    switch (field) {
                    case kTagOffset:
                        ReadItemPoint(g, Offset);
                        break;
                    case kTagScale:
                        ReadItemPoint(g, Scale);
                        break;
                    case kTagAngle:
                        Angle = BinReadDoubleOr(g, Angle);
                        break;
                    default:
                        break;
                    }
                }));
            break;
        case kTagSpare:
            Spare = BinReadIntOr(f, Spare);
            break;
        case kTagBlockIndex:
            BlockIndex = BinReadIntOr(f, BlockIndex);
            break;
        default:
            break;
        }
    });
    return CombineReadResult(result, placementRead);
}
