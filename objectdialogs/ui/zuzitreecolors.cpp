// The colours and the leaf-shed months of the tree dialog: four colour panels
// (leaves and trunk, sunlit and shaded), the two brush panels and the twelve
// month panels.

#include "objectdialogs/ui/zuzitreefrm.h"

#include "cadview/ui/frameinputtree.h"
#include "core/colorsetting.h"

#include <QCheckBox>

// ---- colours ----

void TZuzi_Tree_frm::ShowColors() {
    // Without a current tree the panels keep their colours, but the enabled state and the drawings
    // below are still updated.
    if (const TTree* t = Current()) {
        Pnl_Sun_Leaves_Color->SetColor(t->ColorMain);
        Pnl_Shade_Leaves_Color->SetColor(t->ColorMainShade);
        Pnl_Sun_Trunk_Color->SetColor(t->ColorSub);
        Pnl_Shade_Trunk_Color->SetColor(t->ColorSubShade);
    }
    const bool own = OwnColorBox->isChecked();
    for (TColorPanel* panel : {Pnl_Sun_Leaves_Color, Pnl_Shade_Leaves_Color, Pnl_Sun_Trunk_Color,
                               Pnl_Shade_Trunk_Color}) {
        panel->setEnabled(own);
    }
    RefreshPreview();
    // The frame must have the new colours before it is repainted.
    ApplyColorsToFrame();
    RepaintFrame();
}

void TZuzi_Tree_frm::Btn_ShadeColorAutoSetClick() {
    if (TTree* t = Current()) {
        // Each shaded colour is derived from its sunlit one; a shade picked by hand is
        // overwritten.
        t->ColorMainShade = DarkenColor64(t->ColorMain);
        t->ColorSubShade = DarkenColor64(t->ColorSub);
    }
    ShowColors();
}

void TZuzi_Tree_frm::Btn_Color_DefaultClick() {
    if (TTree* t = Current()) {
        // DefaultColors covers the leaves only, so the trunk pair is set here. Without a colour
        // setting its shade is the darkened default.
        DefaultColors(t->ColorMain, t->ColorMainShade);
        t->ColorSub = colors_ ? colors_->TreeTrunk : TTree::kDefaultTrunkColor;
        t->ColorSubShade =
            colors_ ? colors_->TreeTrunkShade : DarkenColor64(TTree::kDefaultTrunkColor);
    }
    ShowColors();
}

// ---- leaf-shed months ----

void TZuzi_Tree_frm::SwitchDeciduousTree(TColorPanel* brush) {
    // Raising both first leaves exactly one brush sunken.
    Pnl_NotShedMonth->setFrameShadow(QFrame::Raised);
    Pnl_ShedMonth->setFrameShadow(QFrame::Raised);
    brush->setFrameShadow(QFrame::Sunken);
}

void TZuzi_Tree_frm::SwitchDeciduousMonth(TColorPanel* month) {
    // The sunken brush gives its colour to the month. Before a brush has been picked both are
    // raised, and a click changes no month.
    for (TColorPanel* brush : {Pnl_NotShedMonth, Pnl_ShedMonth}) {
        if (brush->frameShadow() == QFrame::Sunken && brush->Color() != month->Color()) {
            month->SetColor(brush->Color());
        }
    }
    RefreshPreview();
}

// Only redraws; StoreKindChoices stores the rate.
void TZuzi_Tree_frm::JvSEdt_ShedRateChange() {
    RefreshPreview();
}
