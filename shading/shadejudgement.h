#pragma once
// The rules of the shadow-judgement settings: how shade on a module is judged
// (centre point, or shaded share through a reduction table) and how dense a
// full shadow is. They work on copies of the document's settings and of the
// density; OK writes them back, and the dialog only mirrors the texts and
// states kept here. The two small graphs draw through the canvas.

#include "core/canvas.h"
#include "document/shadecurve.h"

#include <array>
#include <string>
#include <vector>

class Tkage;

namespace ShadeCurves {

constexpr int kPatternCount = 7;
// The first user pattern; it and the next one are the document's own tables.
constexpr int kFirstUserPattern = 5;

// The built-in reduction patterns 0..4 (proportion, patterns 1 to 4), and for
// 5 and 6 the defaults of the two user tables.
TShadeCurve Pattern(int index);

} // namespace ShadeCurves

class TShadeJudgementEdit {
public:
    // Density given -1: the density is not edited and OK leaves it alone.
    TShadeJudgementEdit(const Tkage& document, int density);

    // ---- State the dialog shows ----
    bool centreChecked = false;
    int patternIndex = 1;
    bool showAllRows = false;
    bool patternEnabled = true;
    bool gridEnabled = false;
    bool showAllEnabled = false;
    // The grid is drawn in the button-face colour: its pattern cannot be edited.
    bool gridReadOnlyLook = true;
    std::string densityText;
    bool densityYellow = false;

    // Grid cells: column 0 the shaded share, column 1 the effect; row 0 is the
    // title row and stays empty.
    int RowCount() const { return static_cast<int>(cells_.size()); }
    const std::string& Cell(int col, int row) const;
    int CurrentCol() const { return curCol_; }
    int CurrentRow() const { return curRow_; }
    const std::string& EntryText() const { return entryText_; }
    const TShadeCurve& WorkingTable(int pattern) const;
    int WorkingDensity() const { return workingDensity_; }

    // ---- The user's actions ----
    void SetCentreChecked(bool centre);
    void SelectPattern(int index);
    void SetShowAllRows(bool all);
    // Fills the controls and the grid from the working state (the radio, list
    // and check box handler); the current cell becomes (1, 1).
    void UpdateControls();
    // The key filter of the current cell: the key becomes 0 when refused.
    void FilterGridKey(char& key) const;
    void SetCellText(int row, const std::string& text);
    // Commits the current cell, then makes (col, row) current.
    void SelectCell(int col, int row);
    // Leaving the grid: commits the current cell.
    void GridExit();

    enum TDensityKey { PageUp, PageDown, Up, Down };
    static void FilterDensityKey(char& key);
    void DensityKey(TDensityKey key);
    void SetDensityText(const std::string& text);
    void DensityExit();
    // The density the graphs use: the edit's whole number from 0 to 100, else
    // the working density.
    int GraphDensity() const;

    // Writes the settings (the caller has let the grid and the density edit
    // run their leave rules first).
    void OK(Tkage& document, int* density) const;

private:
    void FillGrid();
    void CommitCell();

    std::array<TShadeCurve, ShadeCurves::kPatternCount> tables_;
    int workingDensity_ = 100;
    bool densityEdited_ = true;
    std::vector<std::array<std::string, 2>> cells_;
    int curCol_ = 1;
    int curRow_ = 1;
    std::string entryText_;
};

// Colours of the graphs' background and frame (the system's button face and
// shadow), and whether the captions take the extra line of other locales.
struct TShadeGraphLook {
    TColor face = 0xF0F0F0;
    TColor shadow = 0xA0A0A0;
    bool japanese = true;
};

// The table graph: the shadow effect (blue) and the irradiance reduction at
// the density (red) over the shaded share, one pixel per percent.
void DrawShadeEffectGraph(TCanvas& canvas, const TRect& box, const TShadeJudgementEdit& edit,
                          const TShadeGraphLook& look);
// A centre bar: the irradiance left (light red) below the share h removed
// (grey); the bar is left out while the grid has no value row after row 1.
void DrawCentreBar(TCanvas& canvas, const TRect& box, int h, const TShadeJudgementEdit& edit,
                   const TShadeGraphLook& look);
