// The building editor's DXF export: the roof-plan editor's file with the
// building's layer names and without dormers, which a building has none of.

#include "roofplan/ui/fszbuildingeditor.h"

#include "localisation/transstring.h"

#include <algorithm>

std::string TFszBuildingEditor::GetModuleLayerName() const {
    return Translation::Texts().Items.Array;
}

std::string TFszBuildingEditor::GetChimneyLayerName() const {
    return Translation::Texts().Items.Structure;
}

std::vector<TFszEditor::TDxfBlock> TFszBuildingEditor::CollectDxfBlocks() {
    // The building editor has no single-face mode, so the base walk already
    // takes every rack, structure and no-install area.
    std::vector<TDxfBlock> blocks = TFszEditor::CollectDxfBlocks();
    blocks.erase(std::remove_if(blocks.begin(), blocks.end(),
                                [](const TDxfBlock& block) {
                                    return block.Name.rfind("Demado", 0) == 0;
                                }),
                 blocks.end());
    return blocks;
}
