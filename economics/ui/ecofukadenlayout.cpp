// The load and price dialog's controls in their designed places, and how the
// places change for the residential-only edition and for the sum grid's
// translated headers.

#include "economics/ui/ecofukadenfrm.h"

#include "core/ui/dialogcontrols.h"
#include "core/ui/stringgrid.h"
#include "economics/ui/ecofukadencells.h"
#include "localisation/ui/stdcontrols.h"
#include "yield/ui/filteredcells.h"

#include <QAction>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QFontMetrics>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>

#include <algorithm>

namespace {
namespace ecofukadenlayout_detail {

using P = TLoadPricePresenter;

// These sizes fit the controls placed below: the bottom row starts at y 654 and is 38 high, which
// ends at 692, and the groups run from x 8 for 497 pixels, leaving 8 at the right. Moving or
// adding a row means changing them too.
constexpr int kClientWidth = 513;
constexpr int kClientHeight = 692;
// Serves both as the row height in SetupGrid and as the factor for the grids' heights in
// BuildControls, so rows and frames change together.
constexpr int kRowHeight = 21;
constexpr auto Left = TLabeledEdit::TLabelPosition::Left;
constexpr auto Right = TLabeledEdit::TLabelPosition::Right;

// The parent owns the new widget, so nothing here is deleted by hand. The object name goes through
// Latin-1, so it has to stay plain ASCII, unlike the captions, which are UTF-8.
template <class T> T* Make(QWidget* parent, const char* name) {
    auto* w = new T(parent);
    w->setObjectName(QString::fromLatin1(name));
    return w;
}

QComboBox* MakeList(QWidget* parent, const char* name, int x, int y, int w) {
    auto* combo = Make<QComboBox>(parent, name);
    combo->setGeometry(x, y, w, 22);
    return combo;
}

// An edit with its caption (a unit, or a title) beside it.
TLabeledEdit* MakeEdit(QWidget* parent, const char* name, const char* text, const char* caption,
                       TLabeledEdit::TLabelPosition position, int x, int y, int w) {
    auto* edit = Make<TLabeledEdit>(parent, name);
    edit->SetLabelPosition(position);
    edit->SetLabelSpacing(4);
    edit->setText(QString::fromUtf8(text));
    // The rectangle is the edit's alone, and the caption lies outside it. A caller has to leave
    // room on that side, as LblEdt_reduce does by starting at x 268 with its title to the left.
    edit->setGeometry(x, y, w, 22);
    edit->SetLabelCaption(QString::fromUtf8(caption));
    return edit;
}

// Children are placed relative to the panel, so moving or hiding it takes the whole row along.
QWidget* MakePanel(QWidget* parent, const char* name, int x, int y, int w, int h) {
    auto* panel = Make<QWidget>(parent, name);
    panel->setGeometry(x, y, w, h);
    return panel;
}

// Both grids get the same rows, row height and two fixed header rows. As both also start at y 0 of
// Pnl_Fukaden, a month's loads and its sums stand on one line, so a row setting changed for one
// grid only would break that.
void SetupGrid(TStringGrid* grid, int cols, int fixedCols) {
    grid->SetColCount(cols);
    grid->SetRowCount(P::kGridRows);
    grid->SetFixedCols(fixedCols);
    grid->SetFixedRows(2);
    grid->verticalHeader()->setDefaultSectionSize(kRowHeight);
    // The style's own minimum section height can be larger than 21 pixels. Setting it to the same
    // value keeps the rows at the height from which the grids' geometry is computed.
    grid->verticalHeader()->setMinimumSectionSize(kRowHeight);
    // Without scroll bars the grid has to be large enough for its cells, which is why its size is
    // worked out from the row count and column widths.
    grid->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    grid->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    grid->setSelectionMode(QAbstractItemView::ContiguousSelection);
}

} // namespace ecofukadenlayout_detail
} // namespace

// The control pointers in the header have no initial value, so nothing may read them before this
// has run. Within it a parent comes before its children, and FukaGrid is placed before SumGrid,
// which takes its position from it. All coordinates are fixed pixels; there is no layout manager
// to correct an overlap.
void TEco_Fukaden_frm::BuildControls() {
    using namespace ecofukadenlayout_detail;
    using DialogControls::MakeFittedLabel;
    using DialogControls::MakeRadio;
    Lbl_ECom = MakeFittedLabel(this, "Lbl_ECom", "電力会社", 8, 12);
    Cmb_ECom = MakeList(this, "Cmb_ECom", 80, 8, 130);
    RBtn_katei = MakeRadio(this, "RBtn_katei", "家庭用", 236, 9, 110);
    RBtn_sangyo = MakeRadio(this, "RBtn_sangyo", "産業用", 356, 9, 110);
    auto* useGroup = new QButtonGroup(this);
    useGroup->addButton(RBtn_katei);
    useGroup->addButton(RBtn_sangyo);

    // Residential contract.
    Fuka_input_GB = Make<QGroupBox>(this, "Fuka_input_GB");
    Fuka_input_GB->setTitle(QString::fromUtf8("【負荷入力】"));
    Fuka_input_GB->setGeometry(8, 36, 497, 108);
    RBtn_KWTanka = MakeRadio(Fuka_input_GB, "RBtn_KWTanka", "kWh単価で計算", 10, 22, 150);
    // Occupies nearly the same spot as RBtn_KWTanka, so only one of the two may be visible. It
    // stays hidden until AdaptLayoutToLocale shows it and hides the radio button.
    Lbl_KWTanka = MakeFittedLabel(Fuka_input_GB, "Lbl_KWTanka", "買電kWh単価", 12, 24);
    Lbl_KWTanka->hide();
    KWTanka_pnl = MakePanel(Fuka_input_GB, "KWTanka_pnl", 164, 19, 326, 24);
    Lbl_KWTanka_Title = MakeFittedLabel(KWTanka_pnl, "Lbl_KWTanka_Title", "kWh単価", 0, 4);
    Edt_KWTanka = MakeEdit(KWTanka_pnl, "Edt_KWTanka", "10", "円/kWh", Right, 96, 1, 80);
    RadioButtonSelectPlan =
        MakeRadio(Fuka_input_GB, "RadioButtonSelectPlan", "プラン選択", 10, 50, 150);
    RadioButtonSelectPlan->setChecked(true);
    auto* residentialGroup = new QButtonGroup(this);
    residentialGroup->addButton(RBtn_KWTanka);
    residentialGroup->addButton(RadioButtonSelectPlan);
    PanelResidentialPlanSelect =
        MakePanel(Fuka_input_GB, "PanelResidentialPlanSelect", 164, 47, 326, 56);
    Lbl_ResidentialPlan =
        MakeFittedLabel(PanelResidentialPlanSelect, "Lbl_ResidentialPlan", "プラン名", 0, 4);
    ComboBoxResidentialPlanList =
        MakeList(PanelResidentialPlanSelect, "ComboBoxResidentialPlanList", 96, 0, 226);
    Capacity_edt_pnl = MakePanel(PanelResidentialPlanSelect, "Capacity_edt_pnl", 0, 28, 326, 26);
    Lbl_Capacity = MakeFittedLabel(Capacity_edt_pnl, "Lbl_Capacity", "契約容量", 0, 4);
    Edt_Capacity = MakeEdit(Capacity_edt_pnl, "Edt_Capacity", "10", "A", Right, 96, 1, 80);
    // Lies over Edt_Capacity: the panel starts at x 96 and its list at 0, 1 inside it, which is
    // the edit's own position. Whoever shows the panel has to hide the edit, and the other way
    // round.
    PanelComboBoxCapacity = MakePanel(Capacity_edt_pnl, "PanelComboBoxCapacity", 96, 0, 200, 24);
    ComboBoxCapacity = MakeList(PanelComboBoxCapacity, "ComboBoxCapacity", 0, 1, 80);
    Lbl_CapacityUnit = MakeFittedLabel(PanelComboBoxCapacity, "Lbl_CapacityUnit", "A", 84, 5);
    PanelComboBoxCapacity->hide();

    // Industrial contract, in the same place.
    Fuka_input_GB_s = Make<QGroupBox>(this, "Fuka_input_GB_s");
    Fuka_input_GB_s->setTitle(QString::fromUtf8("【負荷入力】"));
    Fuka_input_GB_s->setGeometry(8, 36, 497, 108);
    RBtn_KWTanka_s = MakeRadio(Fuka_input_GB_s, "RBtn_KWTanka_s", "kWh単価で計算", 10, 22, 150);
    RBtn_KWTanka_s->setChecked(true);
    RBtn_kisetsu = MakeRadio(Fuka_input_GB_s, "RBtn_kisetsu", "季節別", 10, 50, 150);
    RBtn_kiji = MakeRadio(Fuka_input_GB_s, "RBtn_kiji", "季節別時間帯別", 10, 78, 150);
    auto* typeGroup = new QButtonGroup(this);
    // The ids are given explicitly because Qt assigns negative ones to buttons added without an
    // id, as happens in the groups above. Here the position in the list, 0 to 2, can be read from
    // the group.
    typeGroup->addButton(RBtn_KWTanka_s, 0);
    typeGroup->addButton(RBtn_kisetsu, 1);
    typeGroup->addButton(RBtn_kiji, 2);
    kWTanka_edt_pnl_s = MakePanel(Fuka_input_GB_s, "kWTanka_edt_pnl_s", 164, 19, 326, 24);
    Lbl_KWTanka_s = MakeFittedLabel(kWTanka_edt_pnl_s, "Lbl_KWTanka_s", "kWh単価", 0, 4);
    Edt_KWTanka_s = MakeEdit(kWTanka_edt_pnl_s, "Edt_KWTanka_s", "10", "円/kWh", Right, 96, 1, 80);
    // Starts at the same point as kWTanka_edt_pnl_s and would cover it, and neither is hidden
    // here, so the choice of contract type has to show just one. The height of 82 holds three rows
    // at 0, 28 and 56.
    Pnl_plan_denatsu = MakePanel(Fuka_input_GB_s, "Pnl_plan_denatsu", 164, 19, 326, 82);
    Lbl_plan = MakeFittedLabel(Pnl_plan_denatsu, "Lbl_plan", "プラン名", 0, 4);
    Cmb_plan = MakeList(Pnl_plan_denatsu, "Cmb_plan", 96, 0, 226);
    Lbl_denatsu = MakeFittedLabel(Pnl_plan_denatsu, "Lbl_denatsu", "供給電圧", 0, 32);
    Cmb_denatsu = MakeList(Pnl_plan_denatsu, "Cmb_denatsu", 96, 28, 100);
    Lbl_kV = MakeFittedLabel(Pnl_plan_denatsu, "Lbl_kV", "kV", 200, 32);
    Lbl_Capacity_s = MakeFittedLabel(Pnl_plan_denatsu, "Lbl_Capacity_s", "契約容量", 0, 60);
    Edt_Capacity_s = MakeEdit(Pnl_plan_denatsu, "Edt_Capacity_s", "500", "kW", Right, 96, 56, 80);

    // The load and sum grids.
    Pnl_Fukaden = MakePanel(this, "Pnl_Fukaden", 4, 150, 505, 322);
    FukaGrid = Make<TStringGrid>(Pnl_Fukaden, "FukaGrid");
    SetupGrid(FukaGrid, TLoadPricePresenter::kLoadCols, 1);
    FukaGrid->setColumnWidth(0, 50);
    for (int col = 1; col < TLoadPricePresenter::kLoadCols; ++col) {
        FukaGrid->setColumnWidth(col, 85);
    }
    // A single click only selects, so a cell can be made current without opening an editor; a
    // double click, the edit key or typing starts one.
    FukaGrid->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                              QAbstractItemView::AnyKeyPressed);
    // The width is the month column, three band columns of 85 and 4 for the frame, 309 in all. The
    // 3 is written out while the loop above follows kLoadCols, so a change in the bands has to be
    // made in both.
    FukaGrid->setGeometry(4, 0, 50 + 3 * 85 + 4, TLoadPricePresenter::kGridRows * kRowHeight + 4);
    SumGrid = Make<TStringGrid>(Pnl_Fukaden, "SumGrid");
    SetupGrid(SumGrid, TLoadPricePresenter::kSumCols, 0);
    SumGrid->setColumnWidth(0, 85);
    SumGrid->setColumnWidth(1, 85);
    InstallSumCellDelegate(SumGrid);
    SumGrid->SetTypingCells([](int, int) { return false; }); // the sums, shown only
    // QRect::right() is x + width - 1, here 4 + 309 - 1 = 312, so the sum grid starts at 322.
    SumGrid->setGeometry(FukaGrid->geometry().right() + 10, 0, 2 * 85 + 4,
                         TLoadPricePresenter::kGridRows * kRowHeight + 4);
    {
        // An item view paints its cells on the Base colour. Taking the button colour for it sets
        // the sums apart from the load cells that can be typed into.
        QPalette palette = SumGrid->palette();
        palette.setColor(QPalette::Base, palette.color(QPalette::Button));
        SumGrid->setPalette(palette);
    }
    loadDelegate_ = MakeLoadCellDelegate(FukaGrid, presenter_);

    // Selling.
    Uriden_GB = Make<QGroupBox>(this, "Uriden_GB");
    Uriden_GB->setTitle(QString::fromUtf8("【売電設定】"));
    Uriden_GB->setGeometry(8, 476, 497, 176);
    CB_UridenTanka = DialogControls::MakeCheckBox(
        Uriden_GB, "CB_UridenTanka", QString::fromUtf8("売電料金を設定する"), 10, 20, 170);
    // Neither button of this pair is checked here, unlike the ratio choice below, so the pair has
    // no selection until one is set.
    RBtn_SellValue_fixed = MakeRadio(Uriden_GB, "RBtn_SellValue_fixed", "一定", 190, 20, 80);
    RBtn_SellValue_year = MakeRadio(Uriden_GB, "RBtn_SellValue_year", "年別", 276, 20, 80);
    auto* sellGroup = new QButtonGroup(this);
    sellGroup->addButton(RBtn_SellValue_fixed);
    sellGroup->addButton(RBtn_SellValue_year);
    Btn_SellValue_set = DialogControls::MakeButton(Uriden_GB, "Btn_SellValue_set",
                                                   QString::fromUtf8("設定"), 366, 17, 80);
    Lbl_UridenTanka_TItle = MakeFittedLabel(Uriden_GB, "Lbl_UridenTanka_TItle", "kWh単価", 12, 50);
    // The qualifier matters: a bare MakeEdit is the captioned TLabeledEdit maker above. This one
    // is a plain line edit with its title and unit as separate labels.
    Edt_UridenTanka = DialogControls::MakeEdit(Uriden_GB, "Edt_UridenTanka", 108, 46, 80, 0);
    Edt_UridenTanka->setText(QStringLiteral("10"));
    Lbl_UridenTanka_Unit = MakeFittedLabel(Uriden_GB, "Lbl_UridenTanka_Unit", "円/kWh", 192, 50);
    Uriden_r_GB = Make<QGroupBox>(Uriden_GB, "Uriden_r_GB");
    Uriden_r_GB->setTitle(QString::fromUtf8("売電率 (%)"));
    Uriden_r_GB->setGeometry(8, 72, 481, 100);
    U_Year_RB = MakeRadio(Uriden_r_GB, "U_Year_RB", "一律設定", 8, 22, 130);
    U_Year_RB->setChecked(true);
    U_Season_RB = MakeRadio(Uriden_r_GB, "U_Season_RB", "季節ごとの設定", 8, 46, 130);
    U_Month_RB = MakeRadio(Uriden_r_GB, "U_Month_RB", "各月ごとの設定", 8, 70, 130);
    auto* ratioGroup = new QButtonGroup(this);
    ratioGroup->addButton(U_Year_RB, 0);
    ratioGroup->addButton(U_Season_RB, 1);
    ratioGroup->addButton(U_Month_RB, 2);
    // Only the yearly ratio edit is made here. The pointers in U_Season_edt and U_Month_edt are
    // null until those edits are made.
    U_Year_edt = Make<TLabeledEdit>(Uriden_r_GB, "U_Year_edt");
    U_Year_edt->setGeometry(144, 52, 57, 20);
    U_Year_edt->SetLabelCaption(QString::fromUtf8("年間"));

    // The bottom row.
    OK_pnl = MakePanel(this, "OK_pnl", 0, 654, kClientWidth, 38);
    LblEdt_reduce = MakeEdit(OK_pnl, "LblEdt_reduce", "0.00", "省エネ意識率(負荷電力削減率）", Left,
                             268, 8, 50);
    Lbl_reduce_unit = MakeFittedLabel(OK_pnl, "Lbl_reduce_unit", "%", 322, 12);
    Btn_OK = DialogControls::MakeButton(OK_pnl, "Btn_OK", QStringLiteral("OK"), 346, 6,
                                        DialogControls::kButtonWidth, DialogControls::kButtonHeight,
                                        DialogControls::TEnter::Default);
    Btn_Cancel =
        DialogControls::MakeButton(OK_pnl, "Btn_Cancel", QString::fromUtf8("キャンセル"), 428, 6);

    PopupMenu = new QMenu(this);
    PopupMenu->setObjectName(QStringLiteral("PopupMenu"));
    // An entry that is not shown is disabled as well. The hidden ones are still created, so their
    // members point to real actions; only PasteItem is offered.
    auto addItem = [this](const char* name, const char* text, bool shown) {
        QAction* action = PopupMenu->addAction(QString::fromUtf8(text));
        action->setObjectName(QString::fromLatin1(name));
        action->setVisible(shown);
        action->setEnabled(shown);
        return action;
    };
    CutItem = addItem("CutItem", "切り取り(&T)", false);
    CopyItem = addItem("CopyItem", "コピー(&C)", false);
    PasteItem = addItem("PasteItem", "貼り付け(&P)", true);
    PopupMenu->addSeparator()->setVisible(false);
    InsertItem = addItem("InsertItem", "1行挿入(&I)", false);
    DeleteItem = addItem("DeleteItem", "1行削除(&D)", false);

    setFixedSize(kClientWidth, kClientHeight);
}

// Measures the two header rows, so their texts have to be in the cells beforehand. It sets widths
// and position anew from a minimum of 85, so the extra width AdaptLayoutToLocale gives the sum
// columns is lost if this runs after it.
void TEco_Fukaden_frm::FitSumGrid() {
    // The headers come from the string table: each column is widened to its
    // text, and the grid keeps its right edge under the panel's.
    const QFontMetrics metrics(SumGrid->font());
    int width = 4;
    for (int col = 0; col < TLoadPricePresenter::kSumCols; ++col) {
        int w = 85;
        for (int row = 0; row < 2; ++row) {
            w = std::max(
                w, metrics.horizontalAdvance(QString::fromStdString(SumGrid->Cells(col, row))) + 8);
        }
        SumGrid->setColumnWidth(col, w);
        width += w;
    }
    // Two columns of 85 give a width of 174 and a left of 505 - 4 - 174 = 327. Beyond a width of
    // 185 the first term takes over and holds the left at 316, so the sum grid never covers the
    // load grid.
    const int left = std::max(FukaGrid->geometry().right() + 4, Pnl_Fukaden->width() - 4 - width);
    SumGrid->setGeometry(left, SumGrid->y(), width, SumGrid->height());
}

// Meant to run once, on the layout BuildControls leaves. The shifts are relative to the current
// positions, so a second run would pull the lower panels up by another 86 pixels.
void TEco_Fukaden_frm::AdaptLayoutToLocale() {
    using namespace ecofukadenlayout_detail;
    Lbl_KWTanka->show();
    Lbl_KWTanka_Title->hide();
    KWTanka_pnl->move(KWTanka_pnl->x() - Edt_KWTanka->x() + 0, KWTanka_pnl->y());
    // The edit takes the place of the hidden title at the panel's left edge, so the panel can
    // follow directly after Lbl_KWTanka.
    Edt_KWTanka->move(0, Edt_KWTanka->y());
    KWTanka_pnl->move(Lbl_KWTanka->geometry().right() + 12, KWTanka_pnl->y());
    for (QWidget* w :
         {static_cast<QWidget*>(Lbl_ECom), static_cast<QWidget*>(Cmb_ECom),
          static_cast<QWidget*>(RBtn_KWTanka), static_cast<QWidget*>(RadioButtonSelectPlan),
          static_cast<QWidget*>(PanelResidentialPlanSelect), static_cast<QWidget*>(RBtn_katei),
          static_cast<QWidget*>(RBtn_sangyo)}) {
        w->hide();
    }
    // The plan panel is 56 high and the hidden top row frees 30 more. The contract group goes from
    // y 36 and height 108 to 6 and 52, the grids from 150 to 64, and the dialog from 692 to 606.
    // Fuka_input_GB_s is not moved, so this arrangement holds only for residential use.
    const int lost = PanelResidentialPlanSelect->height();
    Fuka_input_GB->setGeometry(Fuka_input_GB->x(), Fuka_input_GB->y() - 30, Fuka_input_GB->width(),
                               Fuka_input_GB->height() - lost);
    for (QWidget* w : {Pnl_Fukaden, static_cast<QWidget*>(Uriden_GB), OK_pnl}) {
        w->move(w->x(), w->y() - lost - 30);
    }
    // The second band's column gives its width to the others.
    const int w = FukaGrid->columnWidth(2) + FukaGrid->GridLineWidth();
    // The freed width is split in fifths: two go to the sum columns, two to load columns 1 and 3,
    // and the rest to column 0. With w = 86, c is 17 and column 0 gains 86 - 68 = 18, which
    // absorbs the rounding.
    const int c = w / 5;
    // Moving left by 2c while growing by 2c keeps the right edge where it was. The load grid
    // shrinks by the same 2c below, so the gap between the grids is unchanged.
    SumGrid->setGeometry(SumGrid->x() - 2 * c, SumGrid->y(), SumGrid->width() + 2 * c,
                         SumGrid->height());
    SumGrid->setColumnWidth(0, SumGrid->columnWidth(0) + c);
    SumGrid->setColumnWidth(1, SumGrid->columnWidth(1) + c);
    FukaGrid->resize(FukaGrid->width() - 2 * c, FukaGrid->height());
    FukaGrid->setColumnWidth(1, FukaGrid->columnWidth(1) + c);
    FukaGrid->setColumnWidth(3, FukaGrid->columnWidth(3) + c);
    FukaGrid->setColumnWidth(0, FukaGrid->columnWidth(0) + w - 4 * c);
    FukaGrid->setColumnHidden(2, true);
    setFixedSize(kClientWidth, kClientHeight - lost - 30);
}
