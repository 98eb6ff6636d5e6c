// DXF exchange of the plan editor: a DXF drawing imported under the plan as
// its underlay, and the shown plan written as a DXF file whose blocks each
// item draws on the DXF canvas as it draws itself on screen.

#include "roofplan/ui/fszeditor.h"

#include "cadimport/dxfcanvas.h"
#include "cadimport/dxfentities.h"
#include "cadimport/dxfreader.h"
#include "cadimport/dxfcolor.h"
#include "cadimport/dxfwriter.h"
#include "core/binfile.h"
#include "core/canvasbackend.h"
#include "core/version.h"
#include "localisation/formattext.h"
#include "localisation/transstring.h"
#include "roofplan/fusezu.h"

#include <cstdio>
#include <filesystem>

namespace {
namespace fszeditordxf_detail {

// Builds the block names from one or two indices. A format with a single %d ignores b, and a text
// beyond 63 characters would be cut off, not overrun the buffer.
std::string Format(const char* format, int a, int b = 0) {
    char text[64];
    std::snprintf(text, sizeof text, format, a, b);
    return text;
}

} // namespace fszeditordxf_detail
} // namespace

// The layer table and the blocks both take the name from here, so the layer a module block refers
// to is the one the table lists.
std::string TFszEditor::GetModuleLayerName() const {
    return Translation::Texts().Items.PV_Module;
}

std::string TFszEditor::GetChimneyLayerName() const {
    return Translation::Texts().Items.Chimney;
}

// Converts the drawing to an intermediate file and reads the underlay from that. False comes with
// a text in error; true can still come with notes in skipped, even when nothing was added.
bool TFszEditor::ImportDxf(const std::string& path, std::string& error, std::string& skipped) {
    error.clear();
    skipped.clear();
    // A reference to the program's settings, not a copy: unit and colour choice stay in force
    // after the import, and WriteDxfFile takes its settings from the same place.
    DxfSettings& inForce = ProgramDxfSettings();
    inForce.Unit = dxf_read_settings.metres_per_unit;
    inForce.ColorWtoB = dxf_read_settings.white_to_black;
    TDxfReader reader(inForce);
    std::string intermediate;
    if (!reader.ConvertToTemp(path, intermediate)) {
        error = reader.ErrorText();
        return false;
    }
    skipped = DxfSkippedMessage(reader.Skipped());
    // Each further note goes on a line of its own; the line break is left out when skipped is
    // still empty, so the text does not begin with a blank line.
    for (const std::string& notKept : {DxfTextsNotKeptMessage(reader.TextsNotKept()),
                                       DxfNamesNotKeptMessage(reader.NamesNotKept())}) {
        if (!notKept.empty()) {
            skipped += (skipped.empty() ? "" : "\n") + notKept;
        }
    }
    // Starting from BadLength makes an intermediate file that cannot be opened end in the same
    // error as one that cannot be read.
    TReadResult result = TReadResult::BadLength;
    bool added = false;
    if (HBINFILE file = BinOpen(intermediate, "rb")) {
        result = fusezu->ImportDxf(file, &added);
        BinClose(file);
    }
    // The error_code form of remove does not throw, so a temporary file that cannot be deleted
    // does not spoil the import. It runs after BinClose and before the result is looked at, so a
    // failed read cleans up too.
    std::error_code ignored;
    std::filesystem::remove(intermediate, ignored);
    if (result == TReadResult::BadLength) {
        error = Translation::Texts().Fusezu.Msg0;
        // The notes describe an import that did not happen, so they go and the error stands alone.
        skipped.clear();
        return false;
    }
    if (!added) {
        // As the CAD data import says it: nothing came in, and what the
        // drawing holds instead.
        const auto& texts = Translation::Texts().ErrorCode;
        // This text replaces the notes gathered above. The plan is as before, so the function
        // returns without refreshing the controls or the layers.
        skipped = reader.Held().empty()
                      ? Localisation::FormatText(texts.DxfNoUnderlayEntities, path)
                      : Localisation::FormatText(texts.DxfNoUnderlayItems, path,
                                                 DxfKindCountsText(reader.Held()));
        return true;
    }
    fsz_info->pull_line = true;
    UpdateControls();
    if (OnLayersChanged) {
        OnLayersChanged();
    }
    Invalidate();
    return true;
}

// Lists what the current view shows as named blocks, each with a layer and a function that draws
// it. Nothing is drawn yet: WriteDxfBlocks calls the functions later, and they hold pointers into
// the plan, so the plan must stay unchanged until the file is written.
std::vector<TFszEditor::TDxfBlock> TFszEditor::CollectDxfBlocks() {
    const auto& strings = Translation::Texts();
    const std::string dimensions = ToDxfName(strings.Fusezu.Sunpo);
    // Dimensions are either individual, with sunpo_type 1, or overall, with 0. The two share the
    // name D0, which does not clash because one sunpo_type cannot satisfy both tests.
    const bool individual = fsz_info->disp_sunpo && fsz_info->sunpo_type == 1;
    // Copied into the drawing functions, so view.Fit has to have run before the blocks are
    // collected.
    const double scale = view.scale;
    std::vector<TDxfBlock> blocks;

    const std::vector<TYane*> roofs = fusezu->GetYaneList();
    for (std::size_t i = 0; i < roofs.size(); ++i) {
        TYane* roof = roofs[i];
        if (fsz_info->disp_yane) {
            for (int j = 0; j < roof->GetYanemenCount(); ++j) {
                const TYanemen* face = roof->GetYanemen(j);
                // Block names have to differ, since the insertions find their blocks by name. Roof
                // and face index together ensure that: face 2 of the first roof is Yanemen0_2.
                blocks.push_back({fszeditordxf_detail::Format("Yanemen%d_%d", static_cast<int>(i), j),
                                  ToDxfName(strings.Items.Yanemen), [face](TDvkCanvas& canvas) {
                                      if (face && face->outline) {
                                          face->outline->DrawOnCanvas(canvas, clBlack, 1, clBlack,
                                                                      bsClear, clNoColor);
                                      }
                                  }});
            }
        }
        if (individual) {
            blocks.push_back({fszeditordxf_detail::Format("D%d", static_cast<int>(i)), dimensions,
                              [roof](TDvkCanvas& canvas) {
                                  roof->GetOutline().DrawDimensions(canvas, true, clRed, 0.5, -0.3,
                                                                    1.0);
                              }});
        }
    }
    if (fsz_info->disp_module) {
        TYane* first = fusezu->GetYane(0);
        const std::vector<TF_Panel*> arrays = fusezu->GetPanelList();
        for (std::size_t k = 0; k < arrays.size(); ++k) {
            const TF_Panel* array = arrays[k];
            // Arrays look up their face on the first roof; without that roof or that face there is
            // no frame to draw them in, and they are passed over. The index k still counts them,
            // so the block numbers can have gaps.
            const TYanemen* face = first ? first->GetYanemen(array->face_index) : nullptr;
            if (array->type == -1 || (face_mode && array->face_index != yanemen_index) || !face) {
                continue;
            }
            const bool picked = pick.Active && pick.Mode == TPlanCommandState::kModuleArray &&
                                pick.PickedArray == array;
            // The picked array is drawn as picked in the file too; for the others the cell is -1,
            // so none of their modules is marked.
            const int cell = picked ? pick.ItemIndex : -1;
            const bool faceView = face_mode;
            blocks.push_back({fszeditordxf_detail::Format("Module%d", static_cast<int>(k)), ToDxfName(GetModuleLayerName()),
                              [array, face, scale, picked, cell, faceView](TDvkCanvas& canvas) {
                                  array->Draw(canvas, scale, picked, cell, face->GetPanelFace(),
                                              faceView, -1);
                              }});
        }
    }
    if (fsz_info->disp_shogai) {
        const bool faceView = face_mode;
        // In the plan view every item passes; the face view lets through the items of the face
        // being edited.
        const auto onFace = [this](const TPlanItem* item) {
            return !face_mode || item->face_index == yanemen_index;
        };
        const std::vector<TDemado*> dormers = fusezu->GetDemadoList();
        for (std::size_t l = 0; l < dormers.size(); ++l) {
            const TDemado* d = dormers[l];
            // A negative kind leaves the dormer out. Its list position l is still counted, because
            // IsPicked below compares by that position.
            if (d->DormerKind < 0 || !onFace(d)) {
                continue;
            }
            const bool picked = pick.IsPicked(TPlanCommandState::kDormer, static_cast<int32_t>(l));
            blocks.push_back({fszeditordxf_detail::Format("DemadoBody%d", static_cast<int>(l)),
                              ToDxfName(strings.Items.Domer), [=](TDvkCanvas& canvas) {
                                  d->DrawBody(canvas, scale, picked, faceView);
                              }});
            // Body and dimensions are separate blocks because a block is drawn on one layer, and
            // the dimensions of all kinds share theirs.
            blocks.push_back({fszeditordxf_detail::Format("DemadoSunpo%d", static_cast<int>(l)), dimensions,
                              [=](TDvkCanvas& canvas) {
                                  d->DrawDimensions(canvas, scale, individual, faceView);
                              }});
        }
        const std::vector<TEntotu*> chimneys = fusezu->GetEntotuList();
        for (std::size_t m = 0; m < chimneys.size(); ++m) {
            const TEntotu* c = chimneys[m];
            if (c->ObstacleKind < 0 || !onFace(c)) {
                continue;
            }
            const bool picked = pick.IsPicked(TPlanCommandState::kChimney, static_cast<int32_t>(m));
            blocks.push_back({fszeditordxf_detail::Format("EntotuBody%d", static_cast<int>(m)),
                              ToDxfName(GetChimneyLayerName()), [=](TDvkCanvas& canvas) {
                                  c->DrawBody(canvas, scale, picked, faceView);
                              }});
            blocks.push_back({fszeditordxf_detail::Format("EntotuSunpo%d", static_cast<int>(m)), dimensions,
                              [=](TDvkCanvas& canvas) {
                                  c->DrawDimensions(canvas, scale, individual, faceView);
                              }});
        }
        const std::vector<TShogai*> areas = fusezu->GetShogaiList();
        for (std::size_t n = 0; n < areas.size(); ++n) {
            const TShogai* a = areas[n];
            if (a->RoofNumber < 0 || !onFace(a)) {
                continue;
            }
            const bool picked =
                pick.IsPicked(TPlanCommandState::kNoInstallArea, static_cast<int32_t>(n));
            blocks.push_back({fszeditordxf_detail::Format("ShogaiBody%d", static_cast<int>(n)),
                              ToDxfName(strings.Items.Banned), [=](TDvkCanvas& canvas) {
                                  a->DrawBody(canvas, scale, picked, faceView);
                              }});
            blocks.push_back({fszeditordxf_detail::Format("ShogaiSunpo%d", static_cast<int>(n)), dimensions,
                              [=](TDvkCanvas& canvas) {
                                  a->DrawDimensions(canvas, individual, faceView);
                              }});
        }
    }
    if (fsz_info->disp_sunpo && fsz_info->sunpo_type == 0) {
        // Drawn through the editor itself, so this block needs the editor alive as well as the
        // plan.
        blocks.push_back(
            {"D0", dimensions, [this](TDvkCanvas& canvas) { DrawOverallDimensions(canvas); }});
    }
    return blocks;
}

// Writes the layer table. A layer is listed when its display flag is on and, the dimensions aside,
// at least one item of its kind exists, so hidden kinds leave no empty layer behind.
void TFszEditor::WriteDxfTables(HBINFILE file, const DxfSettings& settings) {
    const auto& strings = Translation::Texts();
    DxfWriteText(file, 0, "SECTION", settings);
    DxfWriteText(file, 2, "TABLES", settings);
    DxfWriteText(file, 0, "TABLE", settings);
    DxfWriteText(file, 2, "LAYER", settings);
    // The table's maximum is 6 whatever number of entries follows.
    DxfWriteInt(file, 70, 6);
    const bool obstacles = fsz_info->disp_shogai;
    const std::pair<bool, std::string> layers[] = {
        {fsz_info->disp_sunpo, strings.Fusezu.Sunpo},
        {GetRoofCount() != 0 && fsz_info->disp_yane, strings.Items.Yanemen},
        {GetModuleCount() != 0 && fsz_info->disp_module, GetModuleLayerName()},
        {GetDormerCount() != 0 && obstacles, strings.Items.Domer},
        {GetChimneyCount() != 0 && obstacles, GetChimneyLayerName()},
        {GetNoInstallAreaCount() != 0 && obstacles, strings.Items.Banned}};
    for (const auto& [shown, name] : layers) {
        if (shown) {
            TDXF_TABLE_LAYER layer;
            // The name goes through ToDxfName exactly as the blocks' layer names do; if one side
            // left it out, the blocks could refer to layers that the table does not hold.
            layer.Name = ToDxfName(name);
            layer.Write(file, settings);
        }
    }
    DxfWriteText(file, 0, "ENDTAB", settings);
    DxfWriteText(file, 0, "ENDSEC", settings);
}

// The canvas writes to the same file as the headers, so what a block draws has to fall between its
// header and its end mark. Any other output in between would become part of the block.
void TFszEditor::WriteDxfBlocks(HBINFILE file, TDXFCanvas& canvas,
                                const std::vector<TDxfBlock>& blocks, const DxfSettings& settings) {
    DxfWriteText(file, 0, "SECTION", settings);
    DxfWriteText(file, 2, "BLOCKS", settings);
    for (const TDxfBlock& block : blocks) {
        TDXF_BLOCK header;
        header.Name = block.Name;
        header.Write(file, settings);
        canvas.SetLayerName(block.Layer);
        // The pen is set again for each block, so that a colour or width left by the previous item
        // does not carry over.
        canvas.SetPen(psSolid, 1, clBlack);
        block.Draw(canvas);
        TDXF_BLOCK::WriteEnd(file);
    }
    DxfWriteText(file, 0, "ENDSEC", settings);
}

void TFszEditor::WriteDxfEntities(HBINFILE file, const std::vector<TDxfBlock>& blocks,
                                  const DxfSettings& settings) {
    DxfWriteText(file, 0, "SECTION", settings);
    DxfWriteText(file, 2, "ENTITIES", settings);
    for (const TDxfBlock& block : blocks) {
        TDXF_ENTITIES_INSERT insert;
        // The insertion itself sits on layer 0; the lines inside the block have the layer that was
        // set on the canvas while they were drawn.
        insert.LayerName = "0";
        insert.BlockName = block.Name;
        insert.WriteDxf(file, settings);
    }
    DxfWriteText(file, 0, "ENDSEC", settings);
}

// Writes the whole file in the order tables, blocks, insertions. The single writes are not checked
// one by one: BinFailed is asked once at the end, and the file is then either discarded or
// committed.
bool TFszEditor::WriteDxfFile(const std::string& path, std::string& error) {
    const auto& strings = Translation::Texts();
    // A copy, so the whole file is written with one set of settings.
    const DxfSettings settings = ProgramDxfSettings();
    // Written as a negation so that a unit that is not a number is refused along with zero and
    // negative ones. The test comes before the file is created, so a refusal leaves the target
    // untouched.
    if (!(settings.Unit > 0.0)) {
        // Every length would be divided by it: a file without any line.
        error = strings.Fusezu.Msg0;
        return false;
    }
    HBINFILE file = BinCreateForSave(path);
    if (!file) {
        error = strings.Message.CantSave + "\n" + path;
        return false;
    }
    // The view the user sees: what items draw in pixels lands where it shows.
    view.Fit(view_width_px_, view_height_px_);
    TDXFCanvas canvas(file, settings);
    // Canvas and blocks both take view.scale after the fit; a scale read earlier could differ from
    // the one the items are drawn with.
    canvas.SetPixelsPerMetre(view.scale);
    canvas.SetTransform(view.scale, view.view_xmin, view.scale, view.view_ymin, 0, 0,
                        view_width_px_, view_height_px_);

    DxfWriteComment(file, "Vesmira " + GetFileVersion(), settings);
    TDXF_HEADER::Write(file, settings);
    WriteDxfTables(file, settings);
    // The insertions place exactly the blocks written, in their order.
    const std::vector<TDxfBlock> blocks = CollectDxfBlocks();
    WriteDxfBlocks(file, canvas, blocks, settings);
    WriteDxfEntities(file, blocks, settings);
    DxfWriteText(file, 0, "EOF", settings);
    if (BinFailed(file)) {
        BinDiscard(file);
        error = strings.Message.CantSave + "\n" + path;
        return false;
    }
    if (!BinCommit(file)) {
        error = strings.Message.CantSave + "\n" + path;
        return false;
    }
    return true;
}
