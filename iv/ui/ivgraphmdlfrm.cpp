/*
 * Draws one inverter at a time as a grid of strings and modules, and turns clicks into changes of
 * the calculator's picks. The constructor saves the picks, measures the tree once and builds a tab
 * per inverter; the layout, the painting and the hit test then work from that. The current tab
 * index decides which inverter is meant, and the combo box only moves the tab. As clicks write
 * straight into the calculator, accepting has nothing left to store and rejecting restores the
 * backup.
 */
#include "iv/ui/ivgraphmdlfrm.h"

#include "core/canvas.h"
#include "core/drawfunc.h"
#include "core/palette.h"
#include "core/ui/dialogcontrols.h"
#include "core/ui/qtcanvas.h"
#include "document/kage.h"
#include "iv/iv.h"
#include "iv/ui/ivpaintbox.h"
#include "localisation/transstring.h"
#include "localisation/ui/formtranslation.h"
#include "localisation/ui/uifont.h"

#include <QComboBox>
#include <QFrame>
#include <QPainter>
#include <QPushButton>
#include <QScrollArea>
#include <QTabBar>

namespace {

constexpr int kPickRadius = IvGraphOptions::kBoxSize / 3;

} // namespace

// The backup is taken in the initialiser list, before a click can change a pick. A document
// without colour settings gets the default ones.
TIV_Graph_mdl_frm::TIV_Graph_mdl_frm(QWidget* owner, Tkage& document, TIV& iv)
    : QDialog(owner, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                         Qt::WindowCloseButtonHint),
      iv_(iv), colours_(document.ColorSetting ? *document.ColorSetting : TColorSetting()),
      backup_(iv) {
    setObjectName("IV_Graph_mdl_frm");
    setWindowTitle(QString::fromUtf8("モジュール選択"));
    setModal(true);

    TabControl1 = new QTabBar(this);
    TabControl1->setObjectName("TabControl1");
    TabControl1->setDrawBase(true);
    ScrollBox = new QScrollArea(this);
    ScrollBox->setObjectName("ScrollBox");
    ModulePaintBox = new IvDialogUi::TPaintBox(nullptr, "ModulePaintBox");
    ScrollBox->setWidget(ModulePaintBox);
    ScrollBox->setWidgetResizable(false);
    ComboBox_Inv = new QComboBox(this);
    ComboBox_Inv->setObjectName("ComboBox_Inv");
    Bevel1 = new QFrame(this);
    Bevel1->setObjectName("Bevel1");
    Bevel1->setFrameShape(QFrame::VLine);
    Bevel1->setFrameShadow(QFrame::Sunken);
    OKBtn = DialogControls::MakeButton(this, "OKBtn", "OK", 0, 8);
    CancelBtn =
        DialogControls::MakeButton(this, "CancelBtn", QString::fromUtf8("キャンセル"), 0, 40);
    OKBtn->setDefault(true);

    ApplyUiFont(this);
    Translation::Translate("TIV_Graph_mdl_frm", this);

    extent_ = IvGraphOptions::TreeExtent(iv_.Syst);
    const std::string& pcs = Translation::TransString().GetVesmiraIni()->Common.Pcs;
    for (int n = 1; n <= iv_.InverterCount; ++n) {
        // Names count from 1 and tabs from 0: the second inverter is named with 2 and sits at tab
        // index 1.
        const QString name = QString::fromStdString(pcs + std::to_string(n));
        TabControl1->addTab(name);
        ComboBox_Inv->addItem(name);
    }
    ComboBox_Inv->setVisible(iv_.InverterCount != 1);
    plotColours_ = iv_.PickColor;

    // The handlers are attached after the tabs are added, because the first tab added becomes
    // current and would already signal a change.
    ModulePaintBox->OnPaint = [this](QPainter& p) { ModulePaintBoxPaint(p); };
    ModulePaintBox->OnMouseDown = [this](QPoint at) { ModulePaintBoxMouseDown(at); };
    connect(TabControl1, &QTabBar::currentChanged, this, &TIV_Graph_mdl_frm::TabControl1Change);
    connect(ComboBox_Inv, &QComboBox::activated, this, &TIV_Graph_mdl_frm::ComboBox_InvChange);
    connect(OKBtn, &QPushButton::clicked, this, &TIV_Graph_mdl_frm::OKBtnClick);
    connect(CancelBtn, &QPushButton::clicked, this, &TIV_Graph_mdl_frm::reject);
    LayoutPicker();
}

void TIV_Graph_mdl_frm::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    if (!shown_) {
        shown_ = true;
        // Laid out again on the first show, with the button widths and scroll frame as they are by
        // then.
        LayoutPicker();
        update();
    }
}

void TIV_Graph_mdl_frm::LayoutPicker() {
    const IvGraphOptions::TPickerLayout l =
        IvGraphOptions::LayoutPicker(extent_, OKBtn->width(), CancelBtn->width());
    ModulePaintBox->resize(l.PaintWidth, l.PaintHeight);
    // The frame is added on both sides, so the visible area inside it keeps the full computed
    // scroll size.
    const int frame = 2 * ScrollBox->frameWidth();
    ScrollBox->setGeometry(8, 8 + 26, l.ScrollWidth + frame, l.ScrollHeight + frame);
    TabControl1->setGeometry(8, 8, l.TabWidth, 26);
    // The minimum of 120 leaves room for the combo box, which ends at 76 + 22 = 98.
    setFixedSize(l.ClientWidth, std::max(l.ClientHeight + frame + 8, 120));
    OKBtn->move(l.OkLeft, 8);
    CancelBtn->move(l.CancelLeft, 40);
    ComboBox_Inv->setGeometry(l.ComboLeft, 76, CancelBtn->width() + 15, 22);
    Bevel1->setGeometry(l.BevelLeft, 4, 2, height() - 8);
}

void TIV_Graph_mdl_frm::ModulePaintBoxPaint(QPainter& painter) {
    TQtCanvasBackend backend(&painter);
    TCanvas canvas(&backend);
    canvas.Brush.Color = FromQColor(palette().color(QPalette::Button));
    canvas.FillRect(TRect(0, 0, ModulePaintBox->width(), ModulePaintBox->height()));
    const int tab = TabControl1->currentIndex();
    // With no tabs the index is -1, and only the background is painted.
    if (tab < 0 || tab >= static_cast<int>(iv_.Syst.Inverters.size())) {
        return;
    }
    const TivInv& inv = iv_.Syst.Inverters[static_cast<std::size_t>(tab)];
    const int s = inv.StringCount, n = inv.SeriesCount;
    // One pitch more than the modules need: with three modules the lower line lies at four
    // pitches.
    const int bottom = IvGraphOptions::kPitch * (n + 1);
    SetLineStyle(0, 1, PaletteColor(0));
    DrawStyledLine(canvas, IvGraphOptions::PickerBoxX(0), 0, IvGraphOptions::PickerBoxX(s - 1), 0);
    DrawStyledLine(canvas, IvGraphOptions::PickerBoxX(0), bottom, IvGraphOptions::PickerBoxX(s - 1),
                   bottom);
    // The string lines are drawn before the boxes, so that filled boxes cover them.
    for (int i = 0; i < s; ++i) {
        DrawStyledLine(canvas, IvGraphOptions::PickerBoxX(i), 0, IvGraphOptions::PickerBoxX(i),
                       bottom);
    }
    for (int j = 0; j < s; ++j) {
        for (int i = 0; i < n; ++i) {
            const int cx = IvGraphOptions::PickerBoxX(j), cy = IvGraphOptions::PickerBoxY(i);
            const TRect box(cx - IvGraphOptions::kHalfBox, cy - IvGraphOptions::kHalfBox,
                            cx + IvGraphOptions::kHalfBox, cy + IvGraphOptions::kHalfBox);
            // A position without a module gets just a frame with a clear brush, and the loop goes
            // on before the cell is read.
            if (iv_.Syst.GetArrayIndex(tab, j, i) < 0) {
                FillRectWithFrame(canvas, colours_.PanelFrame, 1, colours_.Panel, bsClear, box);
                continue;
            }
            const bool shaded = iv_.Syst.At(tab, j, i).Shaded;
            FillRectWithFrame(canvas, colours_.PanelFrame, 1,
                              shaded ? colours_.PanelShade : colours_.Panel, bsSolid, box);
            // The result is the pick's slot, which also selects its plot colour; a negative result
            // means not picked.
            const int k = IvGraphOptions::FindPick(iv_, tab, j, i);
            if (k >= 0) {
                DrawEllipse(
                    canvas,
                    TRect(cx - kPickRadius, cy - kPickRadius, cx + kPickRadius, cy + kPickRadius),
                    plotColours_[static_cast<std::size_t>(k)], true);
            }
        }
    }
}

// A click that hits no module position changes nothing and causes no repaint.
void TIV_Graph_mdl_frm::ModulePaintBoxMouseDown(QPoint at) {
    int string = 0, module = 0;
    const int tab = TabControl1->currentIndex();
    if (IvGraphOptions::HitPickerPosition(iv_, extent_, tab, at.x(), at.y(), string, module)) {
        IvGraphOptions::TogglePick(iv_, tab, string, module);
        ModulePaintBox->update();
    }
}

void TIV_Graph_mdl_frm::TabControl1Change(int) {
    ModulePaintBox->update();
}

// Moving the tab is what switches the inverter, since painting and clicks read the tab's index.
void TIV_Graph_mdl_frm::ComboBox_InvChange(int index) {
    TabControl1->setCurrentIndex(index);
    ModulePaintBox->update();
}

void TIV_Graph_mdl_frm::OKBtnClick() {
    accept();
}

// The picks are put back before the dialog closes, so the caller finds them restored when the
// modal call returns.
void TIV_Graph_mdl_frm::reject() {
    backup_.Restore(iv_);
    QDialog::reject();
}
