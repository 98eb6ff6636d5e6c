#include "economics/ui/ecofukadenfrm.h"

#include "core/numformat.h"
#include "core/textutil.h"
#include "core/ui/editregulation.h"
#include "core/ui/stringgrid.h"
#include "economics/econo.h"
#include "economics/ui/yearlyinputfrm.h"
#include "localisation/transstring.h"
#include "localisation/ui/formtranslation.h"
#include "localisation/ui/stdcontrols.h"
#include "localisation/ui/uifont.h"
#include "yield/ui/filteredcells.h"

#include <QAction>
#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QGroupBox>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QFontMetrics>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QShowEvent>

#include <algorithm>

namespace {
namespace ecofukadenfrm_detail {

using P = TLoadPricePresenter;

constexpr int kClientWidth = 513;
constexpr int kClientHeight = 692;
constexpr int kRowHeight = 21;

QString Q(const std::string& text) {
    return QString::fromStdString(text);
}

std::string S(const QString& text) {
    return text.toStdString();
}

void FilterKeys(QWidget* edit, void (*filter)(char&)) {
    FilterEditKeys(edit, [filter](char c) {
        char k = c;
        filter(k);
        return k != 0;
    });
}

// An edit whose caption (a unit) stands at its right, on its text.
class TUnitEdit : public TLabeledEdit {
public:
    using TLabeledEdit::TLabeledEdit;
    void PlaceCaption() {
        if (QLabel* label = EditLabel()) {
            label->adjustSize();
            label->move(x() + width() + 4, y() + (height() - label->height()) / 2);
        }
    }

protected:
    void moveEvent(QMoveEvent* event) override {
        TLabeledEdit::moveEvent(event);
        PlaceCaption();
    }
    void resizeEvent(QResizeEvent* event) override {
        TLabeledEdit::resizeEvent(event);
        PlaceCaption();
    }
};

// An edit whose caption stands at its left, ending 4 pixels before it.
class TCaptionLeftEdit : public TLabeledEdit {
public:
    using TLabeledEdit::TLabeledEdit;
    void PlaceCaption() {
        if (QLabel* label = EditLabel()) {
            label->adjustSize();
            label->move(x() - 4 - label->width(), y() + (height() - label->height()) / 2);
        }
    }

protected:
    void moveEvent(QMoveEvent* event) override {
        TLabeledEdit::moveEvent(event);
        PlaceCaption();
    }
    void resizeEvent(QResizeEvent* event) override {
        TLabeledEdit::resizeEvent(event);
        PlaceCaption();
    }
};

template <class T>
T* Make(QWidget* parent, const char* name) {
    auto* w = new T(parent);
    w->setObjectName(QString::fromLatin1(name));
    return w;
}

QLabel* MakeLabel(QWidget* parent, const char* name, const char* text, int x, int y) {
    auto* label = Make<QLabel>(parent, name);
    label->setText(QString::fromUtf8(text));
    label->move(x, y);
    label->adjustSize();
    return label;
}

QRadioButton* MakeRadio(QWidget* parent, const char* name, const char* text, int x, int y, int w) {
    auto* radio = Make<QRadioButton>(parent, name);
    radio->setText(QString::fromUtf8(text));
    radio->setGeometry(x, y, w, 20);
    return radio;
}

QComboBox* MakeList(QWidget* parent, const char* name, int x, int y, int w) {
    auto* combo = Make<QComboBox>(parent, name);
    combo->setGeometry(x, y, w, 22);
    return combo;
}

template <class E>
E* MakeEdit(QWidget* parent, const char* name, const char* text, const char* caption, int x, int y,
            int w) {
    auto* edit = Make<E>(parent, name);
    edit->setText(QString::fromUtf8(text));
    edit->setGeometry(x, y, w, 22);
    if (caption) {
        edit->SetLabelCaption(QString::fromUtf8(caption));
    }
    edit->PlaceCaption();
    return edit;
}

QWidget* MakePanel(QWidget* parent, const char* name, int x, int y, int w, int h) {
    auto* panel = Make<QWidget>(parent, name);
    panel->setGeometry(x, y, w, h);
    return panel;
}

// The load grid's cells: the total row in the button face with a line along
// its top, the unused second band filled so that its texts vanish.
class TLoadCellDelegate : public TFilteredCellDelegate {
public:
    TLoadCellDelegate(TStringGrid* grid, const P& presenter)
        : TFilteredCellDelegate(grid, FilterDecimalKey), presenter_(presenter) {}
    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override {
        const int col = index.column();
        const int row = index.row();
        const QColor face = option.palette.color(QPalette::Button);
        if (col == 2 && row >= P::kFirstMonthRow && row < P::kTotalRow &&
            !presenter_.SecondBandInUse()) {
            painter->fillRect(option.rect, face);
            return;
        }
        if (row == P::kTotalRow && col >= 1) {
            painter->fillRect(option.rect, face);
            painter->setPen(option.palette.color(QPalette::ButtonText));
            painter->drawText(option.rect.adjusted(2, 0, -3, 0), Qt::AlignRight | Qt::AlignVCenter,
                              index.data().toString());
            painter->setPen(Qt::black);
            painter->drawLine(option.rect.topLeft(), option.rect.topRight());
            return;
        }
        TFilteredCellDelegate::paint(painter, option, index);
    }

private:
    const P& presenter_;
};

// The sum grid's cells: texts right-aligned below the headers, a line above the totals.
class TSumCellDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override {
        QStyleOptionViewItem opt(option);
        initStyleOption(&opt, index);
        opt.displayAlignment =
            Qt::AlignVCenter | (index.row() < 2 ? Qt::AlignHCenter : Qt::AlignRight);
        QStyledItemDelegate::paint(painter, opt, index);
        if (index.row() == P::kTotalRow) {
            painter->setPen(Qt::black);
            painter->drawLine(option.rect.topLeft(), option.rect.topRight());
        }
    }
};

void SetupGrid(TStringGrid* grid, int cols, int fixedCols) {
    grid->SetColCount(cols);
    grid->SetRowCount(P::kGridRows);
    grid->SetFixedCols(fixedCols);
    grid->SetFixedRows(2);
    grid->verticalHeader()->setDefaultSectionSize(kRowHeight);
    grid->verticalHeader()->setMinimumSectionSize(kRowHeight);
    grid->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    grid->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    grid->setSelectionMode(QAbstractItemView::ContiguousSelection);
}

void SetGridText(TStringGrid* grid, int col, int row, const std::string& text) {
    if (grid->Cells(col, row) != text) {
        grid->SetCells(col, row, text);
    }
}

} // namespace ecofukadenfrm_detail
} // namespace

TEco_Fukaden_frm::TEco_Fukaden_frm(QWidget* owner, TEcono* econo)
    : QDialog(owner, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                         Qt::WindowCloseButtonHint),
      presenter_(*econo), econo_(econo) {
    using namespace ecofukadenfrm_detail;
    setObjectName(QStringLiteral("Eco_Fukaden_frm"));
    setWindowTitle(QString::fromUtf8("負荷電力量\u3000（税込み）"));
    setModal(true);

    Lbl_ECom = MakeLabel(this, "Lbl_ECom", "電力会社", 8, 12);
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
    Lbl_KWTanka = MakeLabel(Fuka_input_GB, "Lbl_KWTanka", "買電kWh単価", 12, 24);
    Lbl_KWTanka->hide();
    KWTanka_pnl = MakePanel(Fuka_input_GB, "KWTanka_pnl", 164, 19, 326, 24);
    Lbl_KWTanka_Title = MakeLabel(KWTanka_pnl, "Lbl_KWTanka_Title", "kWh単価", 0, 4);
    Edt_KWTanka = MakeEdit<TUnitEdit>(KWTanka_pnl, "Edt_KWTanka", "10", "円/kWh", 96, 1, 80);
    RadioButtonSelectPlan =
        MakeRadio(Fuka_input_GB, "RadioButtonSelectPlan", "プラン選択", 10, 50, 150);
    RadioButtonSelectPlan->setChecked(true);
    auto* residentialGroup = new QButtonGroup(this);
    residentialGroup->addButton(RBtn_KWTanka);
    residentialGroup->addButton(RadioButtonSelectPlan);
    PanelResidentialPlanSelect =
        MakePanel(Fuka_input_GB, "PanelResidentialPlanSelect", 164, 47, 326, 56);
    Lbl_ResidentialPlan = MakeLabel(PanelResidentialPlanSelect, "Lbl_ResidentialPlan", "プラン名", 0, 4);
    ComboBoxResidentialPlanList =
        MakeList(PanelResidentialPlanSelect, "ComboBoxResidentialPlanList", 96, 0, 226);
    Capacity_edt_pnl = MakePanel(PanelResidentialPlanSelect, "Capacity_edt_pnl", 0, 28, 326, 26);
    Lbl_Capacity = MakeLabel(Capacity_edt_pnl, "Lbl_Capacity", "契約容量", 0, 4);
    Edt_Capacity = MakeEdit<TUnitEdit>(Capacity_edt_pnl, "Edt_Capacity", "10", "A", 96, 1, 80);
    PanelComboBoxCapacity = MakePanel(Capacity_edt_pnl, "PanelComboBoxCapacity", 96, 0, 200, 24);
    ComboBoxCapacity = MakeList(PanelComboBoxCapacity, "ComboBoxCapacity", 0, 1, 80);
    Lbl_CapacityUnit = MakeLabel(PanelComboBoxCapacity, "Lbl_CapacityUnit", "A", 84, 5);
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
    typeGroup->addButton(RBtn_KWTanka_s, 0);
    typeGroup->addButton(RBtn_kisetsu, 1);
    typeGroup->addButton(RBtn_kiji, 2);
    kWTanka_edt_pnl_s = MakePanel(Fuka_input_GB_s, "kWTanka_edt_pnl_s", 164, 19, 326, 24);
    Lbl_KWTanka_s = MakeLabel(kWTanka_edt_pnl_s, "Lbl_KWTanka_s", "kWh単価", 0, 4);
    Edt_KWTanka_s =
        MakeEdit<TUnitEdit>(kWTanka_edt_pnl_s, "Edt_KWTanka_s", "10", "円/kWh", 96, 1, 80);
    Pnl_plan_denatsu = MakePanel(Fuka_input_GB_s, "Pnl_plan_denatsu", 164, 19, 326, 82);
    Lbl_plan = MakeLabel(Pnl_plan_denatsu, "Lbl_plan", "プラン名", 0, 4);
    Cmb_plan = MakeList(Pnl_plan_denatsu, "Cmb_plan", 96, 0, 226);
    Lbl_denatsu = MakeLabel(Pnl_plan_denatsu, "Lbl_denatsu", "供給電圧", 0, 32);
    Cmb_denatsu = MakeList(Pnl_plan_denatsu, "Cmb_denatsu", 96, 28, 100);
    Lbl_kV = MakeLabel(Pnl_plan_denatsu, "Lbl_kV", "kV", 200, 32);
    Lbl_Capacity_s = MakeLabel(Pnl_plan_denatsu, "Lbl_Capacity_s", "契約容量", 0, 60);
    Edt_Capacity_s =
        MakeEdit<TUnitEdit>(Pnl_plan_denatsu, "Edt_Capacity_s", "500", "kW", 96, 56, 80);

    // The load and sum grids.
    Pnl_Fukaden = MakePanel(this, "Pnl_Fukaden", 4, 150, 505, 322);
    FukaGrid = Make<TStringGrid>(Pnl_Fukaden, "FukaGrid");
    SetupGrid(FukaGrid, TLoadPricePresenter::kLoadCols, 1);
    FukaGrid->setColumnWidth(0, 50);
    for (int col = 1; col < TLoadPricePresenter::kLoadCols; ++col) {
        FukaGrid->setColumnWidth(col, 85);
    }
    FukaGrid->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                              QAbstractItemView::AnyKeyPressed);
    FukaGrid->setGeometry(4, 0, 50 + 3 * 85 + 4, TLoadPricePresenter::kGridRows * ecofukadenfrm_detail::kRowHeight + 4);
    SumGrid = Make<TStringGrid>(Pnl_Fukaden, "SumGrid");
    SetupGrid(SumGrid, TLoadPricePresenter::kSumCols, 0);
    SumGrid->setColumnWidth(0, 85);
    SumGrid->setColumnWidth(1, 85);
    SumGrid->setItemDelegate(new TSumCellDelegate(SumGrid));
    SumGrid->setGeometry(FukaGrid->geometry().right() + 10, 0, 2 * 85 + 4,
                         TLoadPricePresenter::kGridRows * ecofukadenfrm_detail::kRowHeight + 4);
    {
        QPalette palette = SumGrid->palette();
        palette.setColor(QPalette::Base, palette.color(QPalette::Button));
        SumGrid->setPalette(palette);
    }
    loadDelegate_ = new TLoadCellDelegate(FukaGrid, presenter_);

    // Selling.
    Uriden_GB = Make<QGroupBox>(this, "Uriden_GB");
    Uriden_GB->setTitle(QString::fromUtf8("【売電設定】"));
    Uriden_GB->setGeometry(8, 476, 497, 176);
    CB_UridenTanka = Make<QCheckBox>(Uriden_GB, "CB_UridenTanka");
    CB_UridenTanka->setText(QString::fromUtf8("売電料金を設定する"));
    CB_UridenTanka->setGeometry(10, 20, 170, 20);
    RBtn_SellValue_fixed = MakeRadio(Uriden_GB, "RBtn_SellValue_fixed", "一定", 190, 20, 80);
    RBtn_SellValue_year = MakeRadio(Uriden_GB, "RBtn_SellValue_year", "年別", 276, 20, 80);
    auto* sellGroup = new QButtonGroup(this);
    sellGroup->addButton(RBtn_SellValue_fixed);
    sellGroup->addButton(RBtn_SellValue_year);
    Btn_SellValue_set = Make<QPushButton>(Uriden_GB, "Btn_SellValue_set");
    Btn_SellValue_set->setText(QString::fromUtf8("設定"));
    Btn_SellValue_set->setGeometry(366, 17, 80, 25);
    Btn_SellValue_set->setAutoDefault(false);
    Lbl_UridenTanka_TItle = MakeLabel(Uriden_GB, "Lbl_UridenTanka_TItle", "kWh単価", 12, 50);
    Edt_UridenTanka = Make<QLineEdit>(Uriden_GB, "Edt_UridenTanka");
    Edt_UridenTanka->setText(QStringLiteral("10"));
    Edt_UridenTanka->setGeometry(108, 46, 80, 22);
    Lbl_UridenTanka_Unit = MakeLabel(Uriden_GB, "Lbl_UridenTanka_Unit", "円/kWh", 192, 50);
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
    U_Year_edt = Make<TLabeledEdit>(Uriden_r_GB, "U_Year_edt");
    U_Year_edt->setGeometry(144, 52, 57, 20);
    U_Year_edt->SetLabelCaption(QString::fromUtf8("年間"));

    // The bottom row.
    OK_pnl = MakePanel(this, "OK_pnl", 0, 654, ecofukadenfrm_detail::kClientWidth, 38);
    LblEdt_reduce = MakeEdit<TCaptionLeftEdit>(OK_pnl, "LblEdt_reduce", "0.00",
                                               "省エネ意識率(負荷電力削減率）", 268, 8, 50);
    Lbl_reduce_unit = MakeLabel(OK_pnl, "Lbl_reduce_unit", "%", 322, 12);
    Btn_OK = Make<QPushButton>(OK_pnl, "Btn_OK");
    Btn_OK->setText(QStringLiteral("OK"));
    Btn_OK->setGeometry(346, 6, 75, 25);
    Btn_OK->setDefault(true);
    Btn_Cancel = Make<QPushButton>(OK_pnl, "Btn_Cancel");
    Btn_Cancel->setText(QString::fromUtf8("キャンセル"));
    Btn_Cancel->setGeometry(428, 6, 75, 25);
    Btn_Cancel->setAutoDefault(false);

    PopupMenu = new QMenu(this);
    PopupMenu->setObjectName(QStringLiteral("PopupMenu"));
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

    ApplyUiFont(this);
    Translation::Translate("TEco_Fukaden_frm", this);
    for (auto* edit : {static_cast<TUnitEdit*>(Edt_KWTanka), static_cast<TUnitEdit*>(Edt_Capacity),
                       static_cast<TUnitEdit*>(Edt_KWTanka_s),
                       static_cast<TUnitEdit*>(Edt_Capacity_s)}) {
        edit->PlaceCaption();
    }
    static_cast<TCaptionLeftEdit*>(LblEdt_reduce)->PlaceCaption();
    setFixedSize(ecofukadenfrm_detail::kClientWidth, ecofukadenfrm_detail::kClientHeight);

    // The price labels carry the project's currency.
    const std::string perKwh = presenter_.Currency().CurrencyName + "/kWh";
    Edt_KWTanka->SetLabelCaption(Q(perKwh));
    static_cast<TUnitEdit*>(Edt_KWTanka)->PlaceCaption();
    Lbl_UridenTanka_Unit->setText(Q(perKwh));
    Lbl_UridenTanka_Unit->adjustSize();

    // Key filters.
    for (QWidget* edit : {static_cast<QWidget*>(Edt_KWTanka), static_cast<QWidget*>(Edt_UridenTanka),
                          static_cast<QWidget*>(U_Year_edt), static_cast<QWidget*>(Edt_KWTanka_s),
                          static_cast<QWidget*>(LblEdt_reduce)}) {
        FilterKeys(edit, FilterDecimalKey);
    }
    FilterKeys(Edt_Capacity, FilterDigitKey);
    FilterKeys(Edt_Capacity_s, FilterDigitKey);

    // Texts follow the typing; the checks run when an edit is left.
    auto bindText = [this](QLineEdit* edit, std::string TLoadPricePresenter::TControls::*field) {
        connect(edit, &QLineEdit::textEdited, this,
                [this, field](const QString& text) { presenter_.c.*field = S(text); });
        edit->installEventFilter(this);
    };
    bindText(Edt_KWTanka, &TLoadPricePresenter::TControls::KWTanka);
    bindText(Edt_Capacity, &TLoadPricePresenter::TControls::Capacity);
    bindText(Edt_KWTanka_s, &TLoadPricePresenter::TControls::KWTankaS);
    bindText(Edt_Capacity_s, &TLoadPricePresenter::TControls::CapacityS);
    bindText(Edt_UridenTanka, &TLoadPricePresenter::TControls::UridenTanka);
    bindText(LblEdt_reduce, &TLoadPricePresenter::TControls::Reduce);

    connect(Cmb_ECom, qOverload<int>(&QComboBox::activated), this,
            [this](int index) { Act([&] { presenter_.CompanyChange(index); }); });
    connect(RBtn_katei, &QRadioButton::clicked, this, [this](bool) { Act([&] { presenter_.UseClick(false); }); });
    connect(RBtn_sangyo, &QRadioButton::clicked, this, [this](bool) { Act([&] { presenter_.UseClick(true); }); });
    connect(RBtn_KWTanka, &QRadioButton::clicked, this,
            [this](bool) { Act([&] { presenter_.ResidentialRadioButtonClick(true); }); });
    connect(RadioButtonSelectPlan, &QRadioButton::clicked, this,
            [this](bool) { Act([&] { presenter_.ResidentialRadioButtonClick(false); }); });
    connect(ComboBoxResidentialPlanList, qOverload<int>(&QComboBox::activated), this,
            [this](int index) { Act([&] { presenter_.ResidentialPlanListChange(index); }); });
    connect(ComboBoxCapacity, qOverload<int>(&QComboBox::activated), this,
            [this](int index) { Act([&] { presenter_.CapacityChange(index); }); });
    connect(typeGroup, &QButtonGroup::idClicked, this,
            [this](int id) { Act([&] { presenter_.PlanTypeClick(id); }); });
    connect(Cmb_plan, qOverload<int>(&QComboBox::activated), this,
            [this](int index) { Act([&] { presenter_.PlanChange(index); }); });
    connect(Cmb_denatsu, qOverload<int>(&QComboBox::activated), this,
            [this](int index) { Act([&] { presenter_.VoltageChange(index); }); });
    connect(CB_UridenTanka, &QCheckBox::clicked, this,
            [this](bool checked) { Act([&] { presenter_.SellEnabledClick(checked); }); });
    connect(RBtn_SellValue_fixed, &QRadioButton::clicked, this,
            [this](bool) { Act([&] { presenter_.SellValueFixedClick(true); }); });
    connect(RBtn_SellValue_year, &QRadioButton::clicked, this,
            [this](bool) { Act([&] { presenter_.SellValueFixedClick(false); }); });
    connect(ratioGroup, &QButtonGroup::idClicked, this,
            [this](int id) { Act([&] { presenter_.RatioModeClick(id); }); });
    connect(Btn_SellValue_set, &QPushButton::clicked, this, [this] {
        TYearlyInput_frm dialog(this, presenter_.Currency(), &presenter_.SellValuesOfUse());
        dialog.exec();
    });
    connect(Btn_OK, &QPushButton::clicked, this, [this] { Btn_OKClick(); });
    connect(Btn_Cancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(PasteItem, &QAction::triggered, this, [this] { PasteItemClick(); });

    // The load grid.
    FukaGrid->installEventFilter(this);
    FukaGrid->viewport()->installEventFilter(this);
    SumGrid->installEventFilter(this);
    connect(FukaGrid, &QTableWidget::currentCellChanged, this,
            [this](int row, int col, int previousRow, int previousCol) {
                OnCurrentCellChanged(row, col, previousRow, previousCol);
            });
    loadDelegate_->OnOpen = [this](int, int) {
        if (QLineEdit* editor = loadDelegate_->OpenEditor()) {
            connect(editor, &QLineEdit::textEdited, this, [this](const QString& text) {
                presenter_.SetEditText(FukaGrid->Col(), FukaGrid->Row(), S(text));
                ShowGrids();
            });
        }
    };
    loadDelegate_->OnExit = [this](int col, int row, const std::string& text) {
        presenter_.SetEditText(col, row, text);
        ShowGrids();
    };
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget* old, QWidget* now) {
        auto inside = [this](QWidget* w) {
            return w && (w == FukaGrid || FukaGrid->isAncestorOf(w));
        };
        if (shown_ && inside(old) && !inside(now)) {
            presenter_.GridExit();
            ShowGrids();
        }
    });
}

void TEco_Fukaden_frm::Act(const std::function<void()>& handler) {
    if (syncing_) {
        return;
    }
    handler();
    ShowControls();
}

void TEco_Fukaden_frm::MakeRatioEdits() {
    using ecofukadenfrm_detail::Q;
    const auto& trans = Translation::TransString();
    const auto& texts = trans.GetVesmiraIni()->ChUnit;
    for (int i = 0; i < 12; ++i) {
        auto* edit = new TLabeledEdit(Uriden_r_GB);
        edit->setObjectName(QStringLiteral("U_Month_edt%1").arg(i));
        edit->setGeometry(144 + 56 * (i % 6), 32 + 40 * (i / 6), 49, 20);
        edit->SetLabelCaption(Q(std::string(i >= 10 ? 4 : 5, ' ') + trans.GetMonthName(i + 1)));
        edit->setText(QStringLiteral("60"));
        U_Month_edt[static_cast<std::size_t>(i)] = edit;
    }
    const std::array<const std::string*, 4> seasons = {&texts.UridenSpring, &texts.UridenSummer,
                                                       &texts.UridenAutumn, &texts.UridenWinter};
    for (int k = 0; k < 4; ++k) {
        auto* edit = new TLabeledEdit(Uriden_r_GB);
        edit->setObjectName(QStringLiteral("U_Season_edt%1").arg(k));
        edit->setGeometry(144 + 88 * k, 52, 57, 20);
        edit->SetLabelCaption(Q(UnescapeNewlines(*seasons[static_cast<std::size_t>(k)])));
        edit->setText(QStringLiteral("60"));
        U_Season_edt[static_cast<std::size_t>(k)] = edit;
    }
    for (int element = 0; element < TLoadPricePresenter::kRatioCount; ++element) {
        TLabeledEdit* edit = RatioEdit(element);
        if (element > 0) {
            ecofukadenfrm_detail::FilterKeys(edit, FilterDecimalKey);
        }
        connect(edit, &QLineEdit::textEdited, this, [this, element](const QString& text) {
            presenter_.c.Ratios[static_cast<std::size_t>(element)] = text.toStdString();
        });
        edit->installEventFilter(this);
    }
}

TLabeledEdit* TEco_Fukaden_frm::RatioEdit(int element) const {
    if (element == 0) {
        return U_Year_edt;
    }
    if (element <= 4) {
        return U_Season_edt[static_cast<std::size_t>(element - 1)];
    }
    return U_Month_edt[static_cast<std::size_t>(element - 5)];
}

void TEco_Fukaden_frm::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    if (!shown_) {
        FormShow();
    }
}

void TEco_Fukaden_frm::FormShow() {
    // Made when the dialog is shown: their captions come from the string table.
    MakeRatioEdits();
    syncing_ = true;
    for (int i = 0; i < TEnergyPrice::kCompanyCount; ++i) {
        static const char* const kNames[] = {"北海道電力", "東北電力", "東京電力", "中部電力",
                                             "北陸電力",   "関西電力", "中国電力", "四国電力",
                                             "九州電力",   "沖縄電力"};
        Cmb_ECom->addItem(QString::fromUtf8(kNames[i]));
    }
    syncing_ = false;
    presenter_.FormShow();
    ShowGrids();
    FitSumGrid();
    if (presenter_.Restricted()) {
        AdaptLayoutToLocale();
    }
    for (QWidget* edit : {static_cast<QWidget*>(Edt_Capacity), static_cast<QWidget*>(LblEdt_reduce),
                          static_cast<QWidget*>(Edt_KWTanka), static_cast<QWidget*>(Edt_UridenTanka),
                          static_cast<QWidget*>(Edt_KWTanka_s),
                          static_cast<QWidget*>(Edt_Capacity_s)}) {
        SetEditRightAligned(edit);
    }
    for (int element = 0; element < TLoadPricePresenter::kRatioCount; ++element) {
        SetEditRightAligned(RatioEdit(element));
    }
    shown_ = true;
    ShowControls();
    SumGrid->setCurrentCell(-1, -1);
    SumGrid->clearSelection();
}

void TEco_Fukaden_frm::FitSumGrid() {
    using ecofukadenfrm_detail::Q;
    // The headers come from the string table: each column is widened to its
    // text, and the grid keeps its right edge under the panel's.
    const QFontMetrics metrics(SumGrid->font());
    int width = 4;
    for (int col = 0; col < TLoadPricePresenter::kSumCols; ++col) {
        int w = 85;
        for (int row = 0; row < 2; ++row) {
            w = std::max(w, metrics.horizontalAdvance(Q(SumGrid->Cells(col, row))) + 8);
        }
        SumGrid->setColumnWidth(col, w);
        width += w;
    }
    const int left = std::max(FukaGrid->geometry().right() + 4, Pnl_Fukaden->width() - 4 - width);
    SumGrid->setGeometry(left, SumGrid->y(), width, SumGrid->height());
}

void TEco_Fukaden_frm::AdaptLayoutToLocale() {
    Lbl_KWTanka->show();
    Lbl_KWTanka_Title->hide();
    KWTanka_pnl->move(KWTanka_pnl->x() - Edt_KWTanka->x() + 0, KWTanka_pnl->y());
    Edt_KWTanka->move(0, Edt_KWTanka->y());
    KWTanka_pnl->move(Lbl_KWTanka->geometry().right() + 12, KWTanka_pnl->y());
    for (QWidget* w : {static_cast<QWidget*>(Lbl_ECom), static_cast<QWidget*>(Cmb_ECom),
                       static_cast<QWidget*>(RBtn_KWTanka),
                       static_cast<QWidget*>(RadioButtonSelectPlan),
                       static_cast<QWidget*>(PanelResidentialPlanSelect),
                       static_cast<QWidget*>(RBtn_katei), static_cast<QWidget*>(RBtn_sangyo)}) {
        w->hide();
    }
    const int lost = PanelResidentialPlanSelect->height();
    Fuka_input_GB->setGeometry(Fuka_input_GB->x(), Fuka_input_GB->y() - 30, Fuka_input_GB->width(),
                               Fuka_input_GB->height() - lost);
    for (QWidget* w : {Pnl_Fukaden, static_cast<QWidget*>(Uriden_GB), OK_pnl}) {
        w->move(w->x(), w->y() - lost - 30);
    }
    // The second band's column gives its width to the others.
    const int w = FukaGrid->columnWidth(2) + FukaGrid->GridLineWidth();
    const int c = w / 5;
    SumGrid->setGeometry(SumGrid->x() - 2 * c, SumGrid->y(), SumGrid->width() + 2 * c,
                         SumGrid->height());
    SumGrid->setColumnWidth(0, SumGrid->columnWidth(0) + c);
    SumGrid->setColumnWidth(1, SumGrid->columnWidth(1) + c);
    FukaGrid->resize(FukaGrid->width() - 2 * c, FukaGrid->height());
    FukaGrid->setColumnWidth(1, FukaGrid->columnWidth(1) + c);
    FukaGrid->setColumnWidth(3, FukaGrid->columnWidth(3) + c);
    FukaGrid->setColumnWidth(0, FukaGrid->columnWidth(0) + w - 4 * c);
    FukaGrid->setColumnHidden(2, true);
    setFixedSize(ecofukadenfrm_detail::kClientWidth, ecofukadenfrm_detail::kClientHeight - lost - 30);
}

void TEco_Fukaden_frm::ShowGrids() {
    const auto& c = presenter_.c;
    const QLineEdit* editor = loadDelegate_->OpenEditor();
    for (int col = 0; col < TLoadPricePresenter::kLoadCols; ++col) {
        for (int row = 0; row < TLoadPricePresenter::kGridRows; ++row) {
            if (editor && col == FukaGrid->Col() && row == FukaGrid->Row()) {
                continue;
            }
            ecofukadenfrm_detail::SetGridText(
                FukaGrid, col, row, c.Load[static_cast<std::size_t>(col)][static_cast<std::size_t>(row)]);
        }
    }
    for (int col = 0; col < TLoadPricePresenter::kSumCols; ++col) {
        for (int row = 0; row < TLoadPricePresenter::kGridRows; ++row) {
            ecofukadenfrm_detail::SetGridText(
                SumGrid, col, row, c.Sum[static_cast<std::size_t>(col)][static_cast<std::size_t>(row)]);
        }
    }
    FukaGrid->viewport()->update();
}

void TEco_Fukaden_frm::ShowCurrentCell() {
    const auto& c = presenter_.c;
    if (FukaGrid->Col() != c.CurrentCol || FukaGrid->Row() != c.CurrentRow) {
        const bool was = syncing_;
        syncing_ = true;
        FukaGrid->setCurrentCell(c.CurrentRow, c.CurrentCol);
        syncing_ = was;
    }
}

void TEco_Fukaden_frm::ShowControls() {
    using ecofukadenfrm_detail::Q;
    const auto& c = presenter_.c;
    const bool was = syncing_;
    syncing_ = true;
    auto setText = [](QLineEdit* edit, const std::string& text) {
        if (edit->text() != Q(text)) {
            edit->setText(Q(text));
        }
    };
    auto setList = [](QComboBox* combo, const std::vector<std::string>& items, int index) {
        QStringList wanted;
        for (const auto& item : items) {
            wanted << Q(item);
        }
        QStringList held;
        for (int i = 0; i < combo->count(); ++i) {
            held << combo->itemText(i);
        }
        if (held != wanted) {
            combo->clear();
            combo->addItems(wanted);
        }
        combo->setCurrentIndex(index < combo->count() ? index : -1);
    };

    Cmb_ECom->setCurrentIndex(c.Company);
    RBtn_katei->setChecked(!c.Industrial);
    RBtn_sangyo->setChecked(c.Industrial);
    Fuka_input_GB->setVisible(!c.Industrial);
    Fuka_input_GB_s->setVisible(c.Industrial);

    RBtn_KWTanka->setChecked(c.FlatPrice);
    RadioButtonSelectPlan->setChecked(!c.FlatPrice);
    Edt_KWTanka->setEnabled(presenter_.KWTankaEnabled());
    Lbl_KWTanka_Title->setEnabled(presenter_.KWTankaEnabled());
    setText(Edt_KWTanka, c.KWTanka);
    setList(ComboBoxResidentialPlanList, c.ResidentialPlanList, c.ResidentialPlanIndex);
    ComboBoxResidentialPlanList->setEnabled(presenter_.PlanListEnabled());
    Capacity_edt_pnl->setVisible(presenter_.PlanListEnabled());
    PanelComboBoxCapacity->setVisible(c.CapacityListShown);
    Edt_Capacity->setVisible(!c.CapacityListShown);
    setText(Edt_Capacity, c.Capacity);
    setList(ComboBoxCapacity, c.CapacityList, c.CapacityIndex);
    Lbl_Capacity->setText(Q(c.CapacityCaption));
    Lbl_Capacity->adjustSize();
    Edt_Capacity->SetLabelCaption(Q(c.CapacityUnit));
    static_cast<ecofukadenfrm_detail::TUnitEdit*>(Edt_Capacity)->PlaceCaption();
    Lbl_CapacityUnit->setText(Q(c.CapacityUnit.empty() ? std::string("A") : c.CapacityUnit));
    Lbl_CapacityUnit->adjustSize();

    RBtn_KWTanka_s->setChecked(c.PlanType == 0);
    RBtn_kisetsu->setChecked(c.PlanType == 1);
    RBtn_kiji->setChecked(c.PlanType == 2);
    if (!presenter_.Restricted()) {
        RBtn_kisetsu->setText(Q(c.KisetsuCaption));
        RBtn_kiji->setText(Q(c.KijiCaption));
    }
    kWTanka_edt_pnl_s->setVisible(presenter_.FlatPanelShown());
    Pnl_plan_denatsu->setVisible(!presenter_.FlatPanelShown());
    setText(Edt_KWTanka_s, c.KWTankaS);
    setText(Edt_Capacity_s, c.CapacityS);
    setList(Cmb_plan, c.PlanList, c.PlanIndex);
    setList(Cmb_denatsu, c.VoltageList, c.VoltageIndex);
    Cmb_denatsu->setEnabled(c.VoltageEnabled);

    CB_UridenTanka->setChecked(c.SellEnabled);
    RBtn_SellValue_fixed->setChecked(c.SellFixed);
    RBtn_SellValue_year->setChecked(c.SellByYear);
    RBtn_SellValue_fixed->setEnabled(presenter_.SellChoiceEnabled());
    RBtn_SellValue_year->setEnabled(presenter_.SellChoiceEnabled());
    Lbl_UridenTanka_TItle->setEnabled(presenter_.SellPriceEnabled());
    Edt_UridenTanka->setEnabled(presenter_.SellPriceEnabled());
    Lbl_UridenTanka_Unit->setEnabled(presenter_.SellPriceEnabled());
    Btn_SellValue_set->setEnabled(presenter_.SellYearButtonEnabled());
    setText(Edt_UridenTanka, c.UridenTanka);
    U_Year_RB->setChecked(c.RatioMode == 0);
    U_Season_RB->setChecked(c.RatioMode == 1);
    U_Month_RB->setChecked(c.RatioMode == 2);
    for (int element = 0; element < TLoadPricePresenter::kRatioCount; ++element) {
        TLabeledEdit* edit = RatioEdit(element);
        const int mode = element == 0 ? 0 : element <= 4 ? 1 : 2;
        edit->setVisible(c.RatioMode == mode);
        setText(edit, c.Ratios[static_cast<std::size_t>(element)]);
    }
    setText(LblEdt_reduce, c.Reduce);

    ShowGrids();
    ShowCurrentCell();
    syncing_ = was;
}

void TEco_Fukaden_frm::OnCurrentCellChanged(int row, int col, int previousRow, int previousCol) {
    if (syncing_ || !shown_ || row < 0 || col < 0) {
        return;
    }
    (void)previousRow;
    (void)previousCol;
    presenter_.SelectCell(col, row);
    ShowGrids();
    ShowCurrentCell();
}

void TEco_Fukaden_frm::ExitOf(QWidget* w) {
    if (!shown_) {
        return;
    }
    if (w == Edt_KWTanka) {
        presenter_.PriceEditExit(TLoadPricePresenter::KWTanka);
    } else if (w == Edt_Capacity) {
        presenter_.PriceEditExit(TLoadPricePresenter::Capacity);
    } else if (w == Edt_UridenTanka) {
        presenter_.PriceEditExit(TLoadPricePresenter::UridenTanka);
    } else if (w == Edt_KWTanka_s) {
        presenter_.PriceEditExit(TLoadPricePresenter::KWTankaS);
    } else if (w == Edt_Capacity_s) {
        presenter_.PriceEditExit(TLoadPricePresenter::CapacityS);
    } else if (w == LblEdt_reduce) {
        presenter_.ReduceExit();
    } else {
        for (int element = 0; element < TLoadPricePresenter::kRatioCount; ++element) {
            if (w == RatioEdit(element)) {
                presenter_.RatioEditExit(element);
            }
        }
    }
    ShowControls();
}

bool TEco_Fukaden_frm::eventFilter(QObject* watched, QEvent* event) {
    // Ctrl+C copies the grid's selection, Ctrl+V pastes into the load grid
    // while no cell editor is open; the grid's own copy of one cell is not used.
    if ((watched == FukaGrid || watched == SumGrid) && event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        if ((key->modifiers() & Qt::ControlModifier) && !loadDelegate_->OpenEditor()) {
            if (key->key() == Qt::Key_C) {
                CopyGridSelectionToClipboard(static_cast<TStringGrid*>(watched));
                return true;
            }
            if (key->key() == Qt::Key_V && watched == FukaGrid) {
                PasteItemClick();
                return true;
            }
        }
    }
    if (event->type() == QEvent::FocusOut && qobject_cast<QLineEdit*>(watched)) {
        ExitOf(static_cast<QWidget*>(watched));
    }
    if (watched == FukaGrid->viewport() && event->type() == QEvent::MouseButtonRelease) {
        auto* mouse = static_cast<QMouseEvent*>(event);
        if (mouse->button() == Qt::RightButton) {
            const QModelIndex index = FukaGrid->indexAt(mouse->position().toPoint());
            if (index.isValid() && presenter_.IsLoadCellEditable(index.column(), index.row())) {
                FukaGrid->setCurrentCell(index.row(), index.column());
            }
        }
    }
    if ((watched == FukaGrid || watched == FukaGrid->viewport()) &&
        event->type() == QEvent::ContextMenu) {
        auto* menu = static_cast<QContextMenuEvent*>(event);
        if (menu->reason() == QContextMenuEvent::Keyboard) {
            const int col = FukaGrid->Col();
            const int row = FukaGrid->Row();
            if (presenter_.IsLoadCellEditable(col, row)) {
                const QRect cell = FukaGrid->CellRect(col, row);
                OpenPopup(col, row, FukaGrid->mapToGlobal(cell.topRight()));
            }
        } else {
            const QPoint at = FukaGrid->viewport()->mapFromGlobal(menu->globalPos());
            const QModelIndex index = FukaGrid->indexAt(at);
            if (index.isValid() && presenter_.IsLoadCellEditable(index.column(), index.row())) {
                FukaGrid->setCurrentCell(index.row(), index.column());
                OpenPopup(index.column(), index.row(), menu->globalPos());
            }
        }
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

void TEco_Fukaden_frm::OpenPopup(int, int, const QPoint& global) {
    PopupMenu->popup(global);
}

void TEco_Fukaden_frm::PasteItemClick() {
    if (presenter_.GridCol() == 0 || presenter_.GridRow() < TLoadPricePresenter::kFirstMonthRow) {
        return;
    }
    const bool editing = loadDelegate_->OpenEditor() != nullptr;
    loadDelegate_->CommitOpenEditor();
    const QString text = QApplication::clipboard()->text();
    if (!text.isEmpty()) {
        // Fixed cells are never part of the paste's corner, even when Qt
        // left one in the selection while the current cell was refused.
        const QRect selection = GridSelection(FukaGrid);
        presenter_.Paste(text.toStdString(), std::max(selection.left(), 1),
                         std::max(selection.top(), TLoadPricePresenter::kFirstMonthRow));
    }
    ShowGrids();
    if (editing) {
        FukaGrid->editItem(FukaGrid->currentItem());
    }
}

void TEco_Fukaden_frm::RunFocusedExit() {
    if (loadDelegate_->OpenEditor()) {
        loadDelegate_->CommitOpenEditor();
        presenter_.GridExit();
        ShowGrids();
        return;
    }
    QWidget* focus = QApplication::focusWidget();
    if (focus && qobject_cast<QLineEdit*>(focus)) {
        ExitOf(focus);
    } else if (focus == FukaGrid) {
        presenter_.GridExit();
        ShowGrids();
    }
}

void TEco_Fukaden_frm::Btn_OKClick() {
    // Enter presses OK without leaving the edit: its check runs first, so
    // that no unchecked text is stored.
    RunFocusedExit();
    presenter_.Ok();
    accept();
}
