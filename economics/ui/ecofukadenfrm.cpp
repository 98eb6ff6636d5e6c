/*
 * Connects the widgets of the load and price dialog to a presenter that holds the texts, the
 * choices and the rules. Typing copies the raw text into the presenter's record; leaving a field
 * or clicking a choice runs a presenter handler, and ShowControls then writes the record back to
 * the widgets. One flag, syncing_, keeps such writes from being taken for input, and another,
 * shown_, keeps the exit checks quiet until the first show has filled the dialog. The load grid's
 * texts take their own path through the delegate's open editor, which is committed before a paste,
 * a Return or OK goes on.
 */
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
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QPushButton>
#include <QRadioButton>
#include <QShowEvent>

#include <algorithm>

namespace {
namespace ecofukadenfrm_detail {

QString Q(const std::string& text) {
    return QString::fromStdString(text);
}

std::string S(const QString& text) {
    return text.toStdString();
}

// The filters refuse a character by setting it to zero, while FilterEditKeys wants a yes or no;
// the lambda lets the filter work on a copy and tests what is left.
void FilterKeys(QWidget* edit, void (*filter)(char&)) {
    FilterEditKeys(edit, [filter](char c) {
        char k = c;
        filter(k);
        return k != 0;
    });
}

// ShowGrids runs after each keystroke in a cell, so cells that already hold their text are left
// alone.
void SetGridText(TStringGrid* grid, int col, int row, const std::string& text) {
    if (grid->Cells(col, row) != text) {
        grid->SetCells(col, row, text);
    }
}

} // namespace ecofukadenfrm_detail
} // namespace

// Makes and connects the controls but does not fill them: lists and values come with FormShow. The
// currency captions are set after the translation, so that they are the texts that stay.
TEco_Fukaden_frm::TEco_Fukaden_frm(QWidget* owner, TEcono* econo)
    : QDialog(owner, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                         Qt::WindowCloseButtonHint),
      presenter_(*econo), econo_(econo) {
    using namespace ecofukadenfrm_detail;
    setObjectName(QStringLiteral("Eco_Fukaden_frm"));
    setWindowTitle(QString::fromUtf8("負荷電力量\u3000（税込み）"));
    setModal(true);

    BuildControls();
    ApplyUiFont(this);
    Translation::Translate("TEco_Fukaden_frm", this);

    // The price labels carry the project's currency.
    const std::string perKwh = presenter_.Currency().CurrencyName + "/kWh";
    Edt_KWTanka->SetLabelCaption(Q(perKwh));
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
        // textEdited comes from the user's typing only, not from setText, so the texts
        // ShowControls writes do not come back here. The text is stored unchecked; the event
        // filter installed below sees the edit being left and has it checked.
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

    // activated comes only from the user's choice, unlike currentIndexChanged, so refilling a list
    // in ShowControls does not reach the presenter.
    connect(Cmb_ECom, qOverload<int>(&QComboBox::activated), this,
            [this](int index) { Act([&] { presenter_.CompanyChange(index); }); });
    // clicked also comes for a button that is already chosen, so a handler can run with the value
    // already set. setChecked does not emit it.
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
    // The group's id goes on unchanged; ShowControls reads the plan type as 0 for RBtn_KWTanka_s,
    // 1 for RBtn_kisetsu and 2 for RBtn_kiji.
    connect(RBtn_KWTanka_s->group(), &QButtonGroup::idClicked, this,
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
    connect(U_Year_RB->group(), &QButtonGroup::idClicked, this,
            [this](int id) { Act([&] { presenter_.RatioModeClick(id); }); });
    // The yearly dialog gets a pointer to the presenter's values, so nothing is read back from it
    // after exec.
    connect(Btn_SellValue_set, &QPushButton::clicked, this, [this] {
        TYearlyInput_frm dialog(this, presenter_.Currency(), &presenter_.SellValuesOfUse());
        dialog.exec();
    });
    connect(Btn_OK, &QPushButton::clicked, this, [this] { Btn_OKClick(); });
    connect(Btn_Cancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(PasteItem, &QAction::triggered, this, [this] { PasteItemClick(); });

    // The load grid: Tab goes from load to load the plan takes, past the
    // second band's column while no second band is in use.
    FukaGrid->SetTypingCells(
        [this](int col, int row) { return presenter_.IsLoadCellEditable(col, row); });
    // Both the grid and its viewport are watched: keys are looked for on the grid, mouse releases
    // on the viewport and context menus on either.
    FukaGrid->installEventFilter(this);
    FukaGrid->viewport()->installEventFilter(this);
    SumGrid->installEventFilter(this);
    connect(FukaGrid, &QTableWidget::currentCellChanged, this,
            [this](int row, int col, int previousRow, int previousCol) {
                OnCurrentCellChanged(row, col, previousRow, previousCol);
            });
    // Each opened editor is a new widget to connect. While the user types, the text goes to the
    // presenter at once, so the sums follow before the cell is committed.
    loadDelegate_->OnOpen = [this](int, int) {
        if (QLineEdit* editor = loadDelegate_->OpenEditor()) {
            editor->installEventFilter(this); // its Return
            connect(editor, &QLineEdit::textEdited, this, [this](const QString& text) {
                presenter_.SetEditText(FukaGrid->Col(), FukaGrid->Row(), S(text));
                ShowGrids();
            });
        }
    };
    // The cell comes with the call rather than from Col and Row, so the text reaches its own cell
    // even if the current cell has moved on.
    loadDelegate_->OnExit = [this](int col, int row, const std::string& text) {
        presenter_.SetEditText(col, row, text);
        ShowGrids();
    };
    // focusChanged reports the whole application, with null for no widget. A move between the grid
    // and its cell editor stays inside and is no exit; a move to another control, or to no widget
    // at all, is one. The connection ends with focusWatch_, its context object.
    connect(qApp, &QApplication::focusChanged, &focusWatch_, [this](QWidget* old, QWidget* now) {
        auto inside = [this](QWidget* w) {
            return w && (w == FukaGrid || FukaGrid->isAncestorOf(w));
        };
        if (shown_ && inside(old) && !inside(now)) {
            presenter_.GridExit();
            ShowGrids();
        }
    });
}

// Runs one presenter handler for a user's choice and shows the whole state again, since one choice
// can change lists, captions and enabled states elsewhere. Calls made while the controls are being
// written are dropped.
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
        // Two rows of six: i = 7 is the second edit of the second row, at x = 144 + 56 = 200 and y
        // = 32 + 40 = 72.
        edit->setGeometry(144 + 56 * (i % 6), 32 + 40 * (i / 6), 49, 20);
        edit->SetLabelCaption(Q(std::string(i >= 10 ? 4 : 5, ' ') + trans.GetMonthName(i + 1)));
        // Only a start text: ShowControls replaces it with the presenter's ratio.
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
    // The seasons side by side, each caption clear of the next and the last
    // one inside the group: the row starts further left when its captions
    // need the room.
    int pitch = 88;
    // A widest caption of 100 pixels gives a pitch of 106. The row then needs 3 * 106 + 100 = 418,
    // and in a group 500 wide it starts at min(144, 500 - 6 - 418) = 76. Captions of up to 82 keep
    // the pitch of 88.
    for (const TLabeledEdit* edit : U_Season_edt) {
        pitch = std::max(pitch, edit->EditLabel()->width() + 6);
    }
    const TLabeledEdit* last = U_Season_edt.back();
    const int row = 3 * pitch + std::max(last->width(), last->EditLabel()->width());
    const int left = std::min(144, Uriden_r_GB->width() - 6 - row);
    for (int k = 0; k < 4; ++k) {
        U_Season_edt[static_cast<std::size_t>(k)]->move(left + pitch * k, 52);
    }
    for (int element = 0; element < TLoadPricePresenter::kRatioCount; ++element) {
        TLabeledEdit* edit = RatioEdit(element);
        // Element 0 is U_Year_edt, which exists from the start and got its key filter in the
        // constructor.
        if (element > 0) {
            ecofukadenfrm_detail::FilterKeys(edit, FilterDecimalKey);
        }
        connect(edit, &QLineEdit::textEdited, this, [this, element](const QString& text) {
            presenter_.c.Ratios[static_cast<std::size_t>(element)] = text.toStdString();
        });
        edit->installEventFilter(this);
    }
}

// Maps the presenter's flat ratio index to an edit: 0 is the year, 1 to 4 are the seasons and 5
// onwards the months, so element 7 is U_Month_edt[2], the third month. Anything above 0 needs
// MakeRatioEdits to have run, and 16 is the last index the twelve months allow.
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
    // Qt sends a show event each time the dialog appears again; the filling is done for the first
    // one only.
    if (!shown_) {
        FormShow();
    }
}

// Must run once: a second call would make another set of ratio edits and append the company names
// again. The ratio edits come first because the alignment loop and ShowControls reach them through
// RatioEdit.
void TEco_Fukaden_frm::FormShow() {
    // Made when the dialog is shown: their captions come from the string table.
    MakeRatioEdits();
    // The first item added to an empty combo box becomes its current one; with the flag set, Act
    // would drop a handler started by that.
    syncing_ = true;
    for (int i = 0; i < TEnergyPrice::kCompanyCount; ++i) {
        // The position in this table is the company index that CompanyChange receives and
        // ShowControls selects, so the order must be kept. The table must hold at least
        // kCompanyCount names.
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
    // Set only after the filling, so that focus and cell changes up to here run no checks on
    // half-filled controls.
    shown_ = true;
    ShowControls();
    // Leaves the sum grid without a current or selected cell when the dialog opens.
    SumGrid->setCurrentCell(-1, -1);
    SumGrid->clearSelection();
}


// Copies the presenter's texts, indexed by column first and then row, into both grids. It is cheap
// enough to call after any change, as equal cells are skipped.
void TEco_Fukaden_frm::ShowGrids() {
    const auto& c = presenter_.c;
    const QLineEdit* editor = loadDelegate_->OpenEditor();
    for (int col = 0; col < TLoadPricePresenter::kLoadCols; ++col) {
        for (int row = 0; row < TLoadPricePresenter::kGridRows; ++row) {
            // The cell being edited is left out: writing its item can make the view reload the
            // editor from it, over the user's typing and cursor.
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
    // The second band can go in or out of use without a text changing. The delegate looks that up
    // while painting, so the repaint is asked for in any case.
    FukaGrid->viewport()->update();
}

// Moves the grid to the presenter's current cell, which need not be the one the user picked. The
// flag stops OnCurrentCellChanged from reporting the move back, and its earlier value is restored
// because ShowControls calls this with the flag already set. Note that setCurrentCell takes the
// row first.
void TEco_Fukaden_frm::ShowCurrentCell() {
    const auto& c = presenter_.c;
    if (FukaGrid->Col() != c.CurrentCol || FukaGrid->Row() != c.CurrentRow) {
        const bool was = syncing_;
        syncing_ = true;
        FukaGrid->setCurrentCell(c.CurrentRow, c.CurrentCol);
        syncing_ = was;
    }
}

// Writes the presenter's whole state to the controls, whatever changed. It can be called
// repeatedly, and the old flag value is put back at the end so that nested calls do not end the
// outer one's protection.
void TEco_Fukaden_frm::ShowControls() {
    using ecofukadenfrm_detail::Q;
    const auto& c = presenter_.c;
    const bool was = syncing_;
    syncing_ = true;
    auto setText = [](QLineEdit* edit, const std::string& text) {
        // setText moves the cursor to the end and drops the undo history, so an edit that already
        // has the text is not touched.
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
        // The list is rebuilt only when its texts differ, which spares an unchanged list the
        // clearing and the loss of its current item.
        if (held != wanted) {
            combo->clear();
            combo->addItems(wanted);
        }
        // An index past the end selects nothing: index 3 in a list of three items becomes -1.
        combo->setCurrentIndex(index < combo->count() ? index : -1);
    };

    Cmb_ECom->setCurrentIndex(c.Company);
    // In an exclusive group Qt ignores setChecked(false) on the chosen button; it is the
    // setChecked(true) on its partner that moves the choice.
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
    // The capacity is either picked from a list or typed, so just one of the two controls is
    // visible inside the panel.
    PanelComboBoxCapacity->setVisible(c.CapacityListShown);
    Edt_Capacity->setVisible(!c.CapacityListShown);
    setText(Edt_Capacity, c.Capacity);
    setList(ComboBoxCapacity, c.CapacityList, c.CapacityIndex);
    Lbl_Capacity->setText(Q(c.CapacityCaption));
    Lbl_Capacity->adjustSize();
    Edt_Capacity->SetLabelCaption(Q(c.CapacityUnit));
    // Without a unit from the presenter this label falls back to A, while the edit's own caption
    // stays empty.
    Lbl_CapacityUnit->setText(Q(c.CapacityUnit.empty() ? std::string("A") : c.CapacityUnit));
    Lbl_CapacityUnit->adjustSize();

    RBtn_KWTanka_s->setChecked(c.PlanType == 0);
    RBtn_kisetsu->setChecked(c.PlanType == 1);
    RBtn_kiji->setChecked(c.PlanType == 2);
    // In restricted mode the two captions are not replaced here and keep the texts they already
    // have.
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
    // These two come from separate fields, not from one flag and its opposite as the pairs above
    // do, so the presenter has to keep them consistent.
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
    // The year, season and month edits share one group, and only those of the current mode are
    // visible: element 3 belongs to mode 1, the seasons. The hidden ones get their texts too, so a
    // change of mode shows current values.
    for (int element = 0; element < TLoadPricePresenter::kRatioCount; ++element) {
        TLabeledEdit* edit = RatioEdit(element);
        const int mode = element == 0 ? 0 : element <= 4 ? 1 : 2;
        edit->setVisible(c.RatioMode == mode);
        setText(edit, c.Ratios[static_cast<std::size_t>(element)]);
    }
    setText(LblEdt_reduce, c.Reduce);

    ShowGrids();
    // Still under the flag, so that a moved cell is not taken for the user's selection.
    ShowCurrentCell();
    syncing_ = was;
}

// Passes a cell picked by the user to the presenter, then moves the grid to whatever cell the
// presenter holds afterwards. Negative indices mean that no cell is current. The signal gives the
// row first, while SelectCell takes the column first.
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

// Finishes the current cell and moves on to the next one that takes typing. The position is read
// first, so that the search starts from the cell Return was pressed in. Focus going from the
// editor to the grid does not count as leaving the grid, which is why GridExit is called here.
void TEco_Fukaden_frm::LoadGridReturn() {
    const int col = FukaGrid->Col();
    const int row = FukaGrid->Row();
    // The editor hands its text over and gives the focus back to the grid.
    loadDelegate_->CommitOpenEditor();
    FukaGrid->setFocus();
    presenter_.GridExit();
    ShowGrids();
    // The point holds the column in x and the row in y; a negative x means there is no cell to go
    // to, and the current one stays.
    const QPoint next = GridTypingCell(FukaGrid, col, row, true);
    if (next.x() >= 0) {
        FukaGrid->setCurrentCell(next.y(), next.x());
    }
}

void TEco_Fukaden_frm::ExitOf(QWidget* w) {
    // Before the first show the season and month edits may not exist yet, so RatioEdit could not
    // be compared against.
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
        // The remaining edits are the ratios. A widget that matches none of them runs no check and
        // only has the controls shown again.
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
    if (event->type() == QEvent::KeyPress &&
        (watched == FukaGrid || (watched == loadDelegate_->OpenEditor() && watched))) {
        auto* key = static_cast<QKeyEvent*>(event);
        // The keypad's Enter carries KeypadModifier and is accepted; Return with Shift, Ctrl or
        // Alt is left to the normal handling.
        if ((key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) &&
            !(key->modifiers() & ~Qt::KeypadModifier)) {
            // On the grid itself no editor text is on its way, so the move can run at once.
            if (watched == FukaGrid) {
                LoadGridReturn();
                return true;
            }
            // The editor's Return has had its text handed over (queued) by
            // the time the move runs; the key goes no further (the grid
            // would take it for a second Return).
            QMetaObject::invokeMethod(
                this, [this] { LoadGridReturn(); }, Qt::QueuedConnection);
            return true;
        }
    }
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
    if (event->type() == QEvent::FocusOut && qobject_cast<QLineEdit*>(watched) &&
        watched->parent() != FukaGrid->viewport()) {
        // Cell editors, whose parent is the viewport, are excluded above because their text
        // arrives through OnExit. The event is not consumed, so the edit still does its own focus
        // handling.
        ExitOf(static_cast<QWidget*>(watched));
    }
    if (watched == FukaGrid->viewport() && event->type() == QEvent::MouseButtonRelease) {
        auto* mouse = static_cast<QMouseEvent*>(event);
        if (mouse->button() == Qt::RightButton) {
            const QModelIndex index = FukaGrid->indexAt(mouse->position().toPoint());
            // Only a cell the presenter accepts is made current here; the event goes on to the
            // grid in either case.
            if (index.isValid() && presenter_.IsLoadCellEditable(index.column(), index.row())) {
                FukaGrid->setCurrentCell(index.row(), index.column());
            }
        }
    }
    if ((watched == FukaGrid || watched == FukaGrid->viewport()) &&
        event->type() == QEvent::ContextMenu) {
        auto* menu = static_cast<QContextMenuEvent*>(event);
        // A menu opened by key belongs to the current cell, not to the mouse position, so it is
        // placed at that cell's corner.
        if (menu->reason() == QContextMenuEvent::Keyboard) {
            const int col = FukaGrid->Col();
            const int row = FukaGrid->Row();
            if (presenter_.IsLoadCellEditable(col, row)) {
                const QRect cell = FukaGrid->CellRect(col, row);
                OpenPopup(col, row, FukaGrid->mapToGlobal(cell.topRight()));
            }
        } else {
            // The event may come from the grid or from its viewport, each with its own
            // coordinates; going through the global position gives viewport coordinates for both.
            const QPoint at = FukaGrid->viewport()->mapFromGlobal(menu->globalPos());
            const QModelIndex index = FukaGrid->indexAt(at);
            if (index.isValid() && presenter_.IsLoadCellEditable(index.column(), index.row())) {
                FukaGrid->setCurrentCell(index.row(), index.column());
                OpenPopup(index.column(), index.row(), menu->globalPos());
            }
        }
        // Consumed even when no menu was opened, so that nothing else answers the request on a
        // cell that takes no input.
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

void TEco_Fukaden_frm::OpenPopup(int, int, const QPoint& global) {
    // popup returns at once, unlike exec. The paste runs later from the action's signal and so
    // takes its cell from the presenter and the grid's selection, not from the arguments here.
    PopupMenu->popup(global);
}

// Pastes the clipboard from the selection's top left corner on. It does nothing while the
// presenter's current cell is in the caption column or a header row.
void TEco_Fukaden_frm::PasteItemClick() {
    if (presenter_.GridCol() == 0 || presenter_.GridRow() < TLoadPricePresenter::kFirstMonthRow) {
        return;
    }
    // Noted before the commit, which closes the editor. The commit has to come before the paste,
    // or the editor's old text could later overwrite the pasted value.
    const bool editing = loadDelegate_->OpenEditor() != nullptr;
    loadDelegate_->CommitOpenEditor();
    const QString text = QApplication::clipboard()->text();
    if (!text.isEmpty()) {
        // Fixed cells are never part of the paste's corner, even when Qt
        // left one in the selection while the current cell was refused.
        const QRect selection = GridSelection(FukaGrid);
        // A selection starting at column 0 and row 0 is thus pasted from column 1 and the first
        // month row.
        presenter_.Paste(text.toStdString(), std::max(selection.left(), 1),
                         std::max(selection.top(), TLoadPricePresenter::kFirstMonthRow));
    }
    ShowGrids();
    if (editing) {
        // A user who was typing gets the editor back, now opened on the pasted text.
        FukaGrid->editItem(FukaGrid->currentItem());
    }
}

// Runs the check that leaving the focused control would have run. An open cell editor is looked
// for first: it is a line edit as well, but ExitOf knows no check for it.
void TEco_Fukaden_frm::RunFocusedExit() {
    if (loadDelegate_->OpenEditor()) {
        loadDelegate_->CommitOpenEditor();
        presenter_.GridExit();
        ShowGrids();
        return;
    }
    // With the focus on a button or nowhere there is nothing to do, as the edit left before has
    // had its check on FocusOut.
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
    // Cancel goes straight to reject and never makes this call.
    presenter_.Ok();
    accept();
}
