/*
 * Runs the modal cost dialog with its initial cost, running cost and loan and rate pages. The
 * constructor builds the controls and copies the econo's system cost into working_, which the
 * handlers edit; FormShow fills the controls and keeps a snapshot of what OK would store. Typing
 * in a loan or rate field previews or colours it, and leaving the field commits it. OK commits the
 * focused field, checks the loan against the initial total and writes back what differs from the
 * snapshot. Cancel drops working_, but a quotation reported by the initial cost editor is stored
 * at once.
 */
#include "economics/ui/costaccountingfrm.h"

#include "core/currency.h"
#include "core/message.h"
#include "core/numformat.h"
#include "core/textutil.h"
#include "core/ttime.h"
#include "core/ui/dialogcontrols.h"
#include "core/ui/editregulation.h"
#include "core/ui/stringgrid.h"
#include "core/ui/typedkey.h"
#include "economics/econo.h"
#include "economics/initialcostfiles.h"
#include "economics/ui/editexit.h"
#include "economics/ui/frmcosttemplate.h"
#include "economics/ui/initialcosteditor.h"
#include "localisation/transstring.h"
#include "localisation/ui/formtranslation.h"
#include "localisation/ui/layouthelpers.h"
#include "localisation/ui/uifont.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QGroupBox>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QShowEvent>
#include <QStyledItemDelegate>
#include <QTabWidget>
#include <QTableView>

namespace CS = Economy::CostSetting;

namespace {
namespace costaccountingfrm_detail {

// The grid and running_ share these column numbers, and the texts pass between them cell by cell.
// Row 0 holds the headings, so the costs start at row 1.
constexpr int kNameColumn = 0;
constexpr int kAmountColumn = 1;
constexpr int kIntervalColumn = 2;

// The loan page's rows: caption, edit and unit.
constexpr DialogControls::TRowColumns kLoanRow{12, 150, 170, 130, 306, 80};
// These fields sit in a panel placed 4 pixels inside the loan group, so each x position is 4 less
// than in kLoanRow: 166 + 4 puts the edit at 170, in line with the edits above it.
constexpr DialogControls::TRowColumns kEffectiveRow{8, 150, 166, 130, 302, 80};
constexpr DialogControls::TRowColumns kRateRow{12, 156, 170, 130, 306, 80};

const auto& Texts() {
    return Translation::TransString().GetVesmiraIni()->Cost_Accounting_frm;
}

int CurrentYear() {
    return Ttime(Ttime::Now()).GetYear();
}

} // namespace costaccountingfrm_detail
} // namespace

// The running-cost grid's editors: the amount cell's editor with the money
// keys, and the payment interval selector over a named row's interval cell;
// the interval cell is never typed into.
class TRunningCostDelegate : public QStyledItemDelegate {
public:
    // Qt's setItemDelegate does not take ownership, so the grid is made the parent and deletes the
    // delegate. The grid must therefore exist before the delegate is made.
    explicit TRunningCostDelegate(TCost_Accounting_frm& form)
        : QStyledItemDelegate(form.SGrdRunningCost), form_(form) {}

    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                          const QModelIndex& index) const override {
        using namespace costaccountingfrm_detail;
        if (index.column() == kIntervalColumn) {
            // SyncPaymentSelector raises this flag around its openPersistentEditor call. A double
            // click or a typed key on an interval cell arrives with the flag down and gets no
            // editor.
            if (!form_.openingSelector_) {
                return nullptr;
            }
            auto* box = new QComboBox(parent);
            box->setObjectName(QStringLiteral("CbxPaymentType"));
            for (const std::string& name : form_.intervalNames_) {
                box->addItem(QString::fromStdString(name));
            }
            // The form's filter handles Space on the selector, and it recognises the selector by
            // the pointer stored in paymentSelector_ on the next line.
            box->installEventFilter(&form_);
            form_.paymentSelector_ = box;
            // The activated signal comes from a user's choice and not from setCurrentIndex, so
            // filling the box in setEditorData does not come back as a change.
            QObject::connect(box, &QComboBox::activated, &form_,
                             [this](int item) { form_.CbxPaymentChange(item); });
            return box;
        }
        QWidget* editor = QStyledItemDelegate::createEditor(parent, option, index);
        if (index.column() == kAmountColumn) {
            if (auto* line = qobject_cast<QLineEdit*>(editor)) {
                line->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
                // Keys typed into the open editor go to the line edit and not to the grid, so the
                // money key filter has to be installed here as well.
                line->installEventFilter(&form_);
            }
        }
        return editor;
    }
    void setEditorData(QWidget* editor, const QModelIndex& index) const override {
        if (auto* box = qobject_cast<QComboBox*>(editor)) {
            const int interval = form_.running_.IntervalOf(index.row());
            // IntervalOf counts from 1 while the list counts from 0: an interval of 2 selects item
            // 1, every year. A row without an interval gives 0 or less and shows the first item.
            box->setCurrentIndex(interval > 0 ? interval - 1 : 0);
            return;
        }
        QStyledItemDelegate::setEditorData(editor, index);
    }
    void setModelData(QWidget* editor, QAbstractItemModel* model,
                      const QModelIndex& index) const override {
        if (qobject_cast<QComboBox*>(editor)) {
            // The choice has already reached running_ through CbxPaymentChange. The base class
            // would write the box's text into the cell as if it had been typed.
            return;
        }
        QStyledItemDelegate::setModelData(editor, model, index);
    }
    // The alignment the grid gives the cell, as its own delegate does.
    void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override {
        QStyledItemDelegate::initStyleOption(option, index);
        option->displayAlignment = form_.SGrdRunningCost->CellAlignment(index.column(), index.row());
    }
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (qobject_cast<QComboBox*>(watched)) {
            return false; // the selector stays open; its keys are the form's
        }
        return QStyledItemDelegate::eventFilter(watched, event);
    }

private:
    TCost_Accounting_frm& form_;
};

// Controls are created and wired here, while FormShow puts in the values each time the dialog is
// shown. The econo is read in this constructor, in later handlers and on OK, so it must not be
// null and must outlive the dialog.
TCost_Accounting_frm::TCost_Accounting_frm(QWidget* owner, TEcono* econo,
                                           const Report::TFacilityInformation* facility,
                                           const IEquipmentExtractor* extractor,
                                           Common::Print::TPrinter* printer)
    : QDialog(owner, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                         Qt::WindowCloseButtonHint),
      econo_(econo), facility_(facility),
      running_(econo->GetCurrency(1), {costaccountingfrm_detail::Texts().EveryMonth,
                                       costaccountingfrm_detail::Texts().EveryYear}) {
    using namespace costaccountingfrm_detail;
    setObjectName(QStringLiteral("Cost_Accounting_frm"));
    setWindowTitle(QString::fromUtf8("コスト計算"));
    setModal(true);
    // The order fixes the meaning of the selector's item index: 0 is every month and 1 is every
    // year, the same order in which running_ receives the names above.
    intervalNames_ = {Texts().EveryMonth, Texts().EveryYear};

    PageControl = new QTabWidget(this);
    PageControl->setObjectName(QStringLiteral("PageControl"));
    PageControl->setGeometry(4, 4, 591, 466);
    Sht_InitCost = new Economy::InitialCost::TInitialCostPage(PageControl);
    PageControl->addTab(Sht_InitCost, QString::fromUtf8("初期コスト"));
    Sht_RunningCost = new QWidget(PageControl);
    Sht_RunningCost->setObjectName(QStringLiteral("Sht_RunningCost"));
    PageControl->addTab(Sht_RunningCost, QString::fromUtf8("運用コスト"));
    Sht_LoanAndTax = new QWidget(PageControl);
    Sht_LoanAndTax->setObjectName(QStringLiteral("Sht_LoanAndTax"));
    PageControl->addTab(Sht_LoanAndTax, QString::fromUtf8("その他"));
    // The running cost tab has to be built before the loan tab: it registers exit handlers in
    // exits_ that BuildLoanTab attaches to their fields.
    BuildRunningCostTab();
    BuildLoanTab();

    BtnOK =
        DialogControls::MakeButton(this, "BtnOK", QStringLiteral("OK"), 432, 478, 78,
                                   DialogControls::kButtonHeight, DialogControls::TEnter::Default);
    BtnCancel = DialogControls::MakeButton(this, "BtnCancel", QString::fromUtf8("キャンセル"), 516,
                                           478, 78);

    // Font, then translation, then widths: the buttons and controls are measured against their
    // final text, so sizing them any earlier would fit them to the wrong font or caption.
    ApplyUiFont(this);
    Translation::Translate("TCost_Accounting_frm", this);
    WidenButtonToText(BtnOK, true);
    WidenButtonToText(BtnCancel, true);
    FitControlsToTexts(this);
    setFixedSize(599, 510);

    // The editor below keeps working on working_ through its address, so the stored cost is copied
    // in before the editor is made, and working_ must stay in place for as long as the editor
    // lives.
    econo_->GetSystemCost(working_);
    editor_ = std::make_unique<Economy::InitialCost::TInitialCostEditor>(
        this, Sht_InitCost, &working_, facility_, extractor, printer, econo_);
    editor_->OnQuotationStored = [this](const std::vector<char>& quotation) {
        StoreQuotationDocument(quotation);
    };
    running_.BuildLines(working_.RunningCosts);
    const std::string currency = econo_->GetCurrency(1).CurrencyName;
    // The unit labels were built with a fixed 円. The currency's name is set after the translation
    // so that it has the last word.
    LbTotalPaymentUnit->setText(QString::fromStdString(currency));
    LblLoanMoney->setText(QString::fromStdString(currency));

    connect(BtnOK, &QPushButton::clicked, this, [this] { BtnOKClick(); });
    connect(BtnCancel, &QPushButton::clicked, this, &QDialog::reject);
}

TCost_Accounting_frm::~TCost_Accounting_frm() {
    // The editor unbinds from the page before the controls go.
    editor_.reset();
}

// Builds the editable cost grid, the disabled totals grid below it and the template button. An
// edit travels from the grid into running_, which works out the results, and ShowRunningGrid then
// writes the whole table back; the grids hold no figures of their own.
void TCost_Accounting_frm::BuildRunningCostTab() {
    using namespace costaccountingfrm_detail;
    QWidget* page = Sht_RunningCost;
    SGrdRunningCost = new TStringGrid(page);
    SGrdRunningCost->setObjectName(QStringLiteral("SGrdRunningCost"));
    SGrdRunningCost->SetFixedCols(0);
    SGrdRunningCost->SetFixedRows(1);
    SGrdRunningCost->SetColCount(3);
    SGrdRunningCost->SetRowCount(CS::TRunningCostTable::kRows + 1);
    SGrdRunningCost->horizontalHeader()->hide();
    SGrdRunningCost->verticalHeader()->hide();
    SGrdRunningCost->verticalHeader()->setDefaultSectionSize(20);
    SGrdRunningCost->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    SGrdRunningCost->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    SGrdRunningCost->setSelectionMode(QAbstractItemView::ContiguousSelection);
    SGrdRunningCost->setEditTriggers(QAbstractItemView::DoubleClicked |
                                     QAbstractItemView::EditKeyPressed |
                                     QAbstractItemView::AnyKeyPressed);
    // The width is the sum of the three column widths that FormShow sets, plus 4 pixels: 217 + 161
    // + 93 + 4 = 475. The height is eleven rows of 20 pixels plus 4, or 224. Both scroll bars are
    // off, so a change of column widths or row count has to be carried into these sums or cells
    // fall out of view.
    SGrdRunningCost->setGeometry(8, 8, 217 + 161 + 93 + 4, 11 * 20 + 4);
    SGrdRunningCost->OnGetCellAlignment = [](int col, int row) -> Qt::Alignment {
        if (row == 0) {
            return Qt::AlignCenter;
        }
        return Qt::AlignVCenter | (col == kNameColumn ? Qt::AlignLeft : Qt::AlignRight);
    };
    SGrdRunningCost->setItemDelegate(new TRunningCostDelegate(*this));
    // The interval is chosen from its list, never typed: Tab goes from a
    // cost's amount to the next cost's name.
    SGrdRunningCost->SetTypingCells(
        [](int col, int) { return col != costaccountingfrm_detail::kIntervalColumn; });
    // The first key typed on a selected cell reaches the grid before any editor exists, so the
    // form filters the grid's keys as well as those of the amount editor.
    SGrdRunningCost->installEventFilter(this);

    SGrdRunningSumCost = new TStringGrid(page);
    // No component name: the captions come from the program strings.
    SGrdRunningSumCost->SetFixedCols(0);
    SGrdRunningSumCost->SetFixedRows(0);
    SGrdRunningSumCost->SetColCount(2);
    SGrdRunningSumCost->SetRowCount(2);
    SGrdRunningSumCost->horizontalHeader()->hide();
    SGrdRunningSumCost->verticalHeader()->hide();
    SGrdRunningSumCost->verticalHeader()->setDefaultSectionSize(20);
    SGrdRunningSumCost->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    SGrdRunningSumCost->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    SGrdRunningSumCost->setSelectionMode(QAbstractItemView::NoSelection);
    // The totals are for display, and a disabled grid takes neither focus nor clicks.
    SGrdRunningSumCost->setEnabled(false);
    SGrdRunningSumCost->SetTypingCells([](int, int) { return false; }); // the totals
    SGrdRunningSumCost->setGeometry(8, 240, 217 + 161 + 4, 2 * 20 + 4);
    SGrdRunningSumCost->OnGetCellAlignment = [](int col, int) -> Qt::Alignment {
        return Qt::AlignVCenter | (col == 0 ? Qt::AlignHCenter : Qt::AlignRight);
    };

    BtnRunningCostTemplate = DialogControls::MakeButton(
        page, "BtnRunningCostTemplate", QString::fromUtf8("費目テンプレート"), 8, 296, 130);
    CmbRunningTotalCaption = new QComboBox(page);
    CmbRunningTotalCaption->setObjectName(QStringLiteral("CmbRunningTotalCaption"));
    CmbRunningTotalCaption->hide();

    GroupBox3 = new QGroupBox(QString::fromUtf8("運用開始"), page);
    GroupBox3->setObjectName(QStringLiteral("GroupBox3"));
    GroupBox3->setGeometry(8, 330, 200, 56);
    EdtStartYear = DialogControls::MakeEdit(GroupBox3, "EdtStartYear", 12, 22, 50, 0);
    DialogControls::MakeLabel(GroupBox3, "LblStartYear", QString::fromUtf8("年"), 66, 23, 20);
    EdtStartMonth = DialogControls::MakeEdit(GroupBox3, "EdtStartMonth", 92, 22, 30, 0);
    DialogControls::MakeLabel(GroupBox3, "LblStartMonth", QString::fromUtf8("月"), 126, 23, 20);
    // The start of operation passes through unchanged: the group is hidden.
    GroupBox3->hide();

    // Qt reports the row before the column, whereas the form's handler, the grid's Cells and
    // running_ take the column first; the two lambdas below swap them.
    connect(SGrdRunningCost, &QTableWidget::currentCellChanged, this,
            [this](int row, int column, int, int) { SGrdRunningCostSelectCell(column, row); });
    connect(SGrdRunningCost, &QTableWidget::cellChanged, this, [this](int row, int column) {
        // ShowRunningGrid writes every cell, and each changed cell raises this signal again.
        // Without the guard those writes would be taken as typing, and an amount would start
        // another refresh from inside the running one.
        if (showingGrid_) {
            return;
        }
        running_.SetCell(column, row, SGrdRunningCost->Cells(column, row));
        // An amount affects the totals, so it is processed and shown at once. Other text is just
        // recorded and waits for the commit when the cell or the grid is left.
        if (column == kAmountColumn) {
            running_.AmountTyped(row);
            ShowRunningGrid();
        }
    });
    // Moving to another cell commits the one left behind, but moving to another control does not
    // change the current cell, so the grid needs this exit handler too.
    Economy::Ui::OnFieldExit(SGrdRunningCost, &focusWatch_, [this] { CommitRunningCostCell(); });
    connect(BtnRunningCostTemplate, &QPushButton::clicked, this,
            [this] { BtnRunningCostTemplateClick(); });
    connect(CmbRunningTotalCaption, &QComboBox::currentIndexChanged, this, [this] {
        running_.UpdateTotals();
        ShowRunningGrid();
    });
    // These two are merely registered here; the loop at the end of BuildLoanTab connects them to
    // the focus watch together with the loan page's fields.
    exits_[EdtStartYear] = [this] { EdtStartYearExit(); };
    exits_[EdtStartMonth] = [this] { EdtStartMonthExit(); };
    // The filter sets a refused character to 0, and the lambda turns that into the answer whether
    // the key may pass.
    FilterEditKeys(EdtStartYear, [](char c) { FilterDigitKey(c); return c != 0; });
    FilterEditKeys(EdtStartMonth, [](char c) { FilterDigitKey(c); return c != 0; });
}

// Lays out the loan, price rise and deterioration groups and wires their typed fields in three
// ways: a text change previews or colours, leaving the field commits, and a key filter limits what
// can be typed. The total and the effective rate are results and therefore read-only.
void TCost_Accounting_frm::BuildLoanTab() {
    using namespace costaccountingfrm_detail;
    QWidget* page = Sht_LoanAndTax;
    ChkUseLoan = DialogControls::MakeCheckBox(page, "ChkUseLoan",
                                              QString::fromUtf8("ローンを利用する"), 16, 10, 240);

    GbxLoanGroup = new QGroupBox(QString::fromUtf8("ローン設定"), page);
    GbxLoanGroup->setObjectName(QStringLiteral("GbxLoanGroup"));
    GbxLoanGroup->setGeometry(8, 36, 400, 200);
    QWidget* g = GbxLoanGroup;
    using DialogControls::MakeEditRow;
    using DialogControls::TEditRow;
    const TEditRow duration = MakeEditRow(g, kLoanRow, 26, "LblDuration", "ローン期間",
                                          "LEdtDuration", 0, "LblDurationUnit", "年");
    LEdtDuration = duration.Edit;
    LblDurationUnit = duration.Unit;
    const TEditRow money = MakeEditRow(g, kLoanRow, 54, "LblLoanMoneyCaption", "借入額",
                                       "LEdtLoanMoney", 0, "LblLoanMoney", "円");
    LEdtLoanMoney = money.Edit;
    LblLoanMoney = money.Unit;
    const TEditRow rate = MakeEditRow(g, kLoanRow, 82, "LblLoanRate", "利率", "LEdtLoanRate", 0,
                                      "LblLoanRateUnit", "%/年");
    LblLoanRate = rate.Label;
    LEdtLoanRate = rate.Edit;
    LblLoanRateUnit = rate.Unit;
    // The rows of this group are 28 pixels apart, at 26, 54, 82, 110 and 138. The selector takes
    // the fourth place, so it is laid out by hand with the columns of kLoanRow.
    LblLoanKind = DialogControls::MakeLabel(g, "LblLoanKind", QString::fromUtf8("ローン種別"),
                                            kLoanRow.LabelX, 111, kLoanRow.LabelWidth);
    CbxLoanKind = new QComboBox(g);
    CbxLoanKind->setObjectName(QStringLiteral("CbxLoanKind"));
    CbxLoanKind->setGeometry(kLoanRow.EditX, 110, 210, 22);
    const TEditRow total = MakeEditRow(g, kLoanRow, 138, "LblTotalPayment", "返済総額",
                                       "LEdtTotalPayment", 0, "LbTotalPaymentUnit", "円");
    LEdtTotalPayment = total.Edit;
    LEdtTotalPayment->setReadOnly(true);
    LbTotalPaymentUnit = total.Unit;
    effective_pnl = new QFrame(g);
    effective_pnl->setObjectName(QStringLiteral("effective_pnl"));
    effective_pnl->setGeometry(4, 164, 390, 30);
    effective_edt = MakeEditRow(effective_pnl, kEffectiveRow, 4, "LblEffective", "実質年率",
                                "effective_edt", 0, "LblEffectiveUnit", "%/年")
                        .Edit;
    effective_edt->setReadOnly(true);
    effective_pnl->setEnabled(false);

    GB_rate_increase = new QGroupBox(QString::fromUtf8("電気料金上昇率設定"), page);
    GB_rate_increase->setObjectName(QStringLiteral("GB_rate_increase"));
    GB_rate_increase->setGeometry(8, 246, 400, 58);
    LEdt_rate_increase_buy =
        MakeEditRow(GB_rate_increase, kRateRow, 26, "LblRateIncrease", "電気(買電)料金上昇率",
                    "LEdt_rate_increase_buy", 0, "LblRateIncreaseUnit", "%/年")
            .Edit;

    GB_Deterioration = new QGroupBox(QString::fromUtf8("経年劣化設定"), page);
    GB_Deterioration->setObjectName(QStringLiteral("GB_Deterioration"));
    GB_Deterioration->setGeometry(8, 314, 400, 58);
    LEdt_Deterioration =
        MakeEditRow(GB_Deterioration, kRateRow, 26, "LblDeterioration", "経年劣化係数",
                    "LEdt_Deterioration", 0, "LblDeteriorationUnit", "%/年")
            .Edit;

    // The clicked signal of the check box and the activated signal of the loan kind box come from
    // the user alone. Code that sets either control has to call the handler itself, as
    // LoadLoanAndStartDate does.
    connect(ChkUseLoan, &QCheckBox::clicked, this, [this] { ChkUseLoanClick(); });
    // Unlike those two, textChanged also fires when code sets a different text, so filling a field
    // or rewriting it on exit runs its change handler as well.
    connect(LEdtDuration, &QLineEdit::textChanged, this, [this] { LEdtDurationChange(); });
    connect(LEdtLoanMoney, &QLineEdit::textChanged, this, [this] { LEdtLoanMoneyChange(); });
    connect(LEdtLoanRate, &QLineEdit::textChanged, this, [this] { LEdtLoanRateChange(); });
    connect(CbxLoanKind, &QComboBox::activated, this, [this] { CbxLoanKindChange(); });
    connect(LEdt_rate_increase_buy, &QLineEdit::textChanged, this,
            [this] { LEdt_rate_increase_buyChange(); });
    connect(LEdt_Deterioration, &QLineEdit::textChanged, this,
            [this] { LEdt_DeteriorationChange(); });
    exits_[LEdtDuration] = [this] { LEdtDurationExit(); };
    exits_[LEdtLoanMoney] = [this] { LEdtLoanMoneyExit(); };
    exits_[LEdtLoanRate] = [this] { LEdtLoanRateExit(); };
    exits_[LEdt_rate_increase_buy] = [this] { LEdt_rate_increase_buyExit(); };
    exits_[LEdt_Deterioration] = [this] { LEdt_DeteriorationExit(); };
    // Walks the whole map, including the start year and month entered by BuildRunningCostTab. A
    // handler added to exits_ after this loop would run from CommitFocusedField but not when its
    // field loses the focus.
    for (const auto& [field, handler] : exits_) {
        Economy::Ui::OnFieldExit(field, &focusWatch_, handler);
    }
    const auto digits = [](char c) {
        FilterDigitKey(c);
        return c != 0;
    };
    const auto numeric = [](char c) { return FilterNumericKey(c) && c != 0; };
    FilterEditKeys(LEdtDuration, digits);
    FilterEditKeys(LEdtLoanRate, numeric);
    FilterEditKeys(LEdt_rate_increase_buy, numeric);
    FilterEditKeys(LEdt_Deterioration, numeric);
    // The key filter keeps this pointer for as long as the field lives and reads the decimal
    // places at each key, so the currency object must stay where it is in the econo.
    const TCurrency* currency = &econo_->GetCurrency(1);
    FilterEditKeys(LEdtLoanMoney, [currency](char c) {
        // A currency with 0 decimal places has its amount filtered as a signed whole number, any
        // other as a general number. The amount column of the running cost grid makes the same
        // choice in eventFilter.
        if (currency->DecimalPlaces != 0) {
            FilterNumericKey(c);
        } else {
            FilterSignedIntKey(c);
        }
        return c != 0;
    });
}

void TCost_Accounting_frm::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // Spontaneous show events come from the window system, for example when a minimised window is
    // restored. Running FormShow for those would reload the fields and replace the snapshot in the
    // middle of an edit.
    if (!event->spontaneous()) {
        FormShow();
    }
}

// Fills the pages from working_ and the econo, then records the snapshot that BtnOKClick compares
// against. The editor comes first because its width decides the window's, and the snapshot comes
// last because it needs the filled state.
void TCost_Accounting_frm::FormShow() {
    using namespace costaccountingfrm_detail;
    const auto& texts = Texts();
    const std::string tag = econo_->GetCurrency(1).GetBracketedName();
    updating_ = false;
    editor_->Initialize();
    // Item names wider than the grid's columns widened the page: the window
    // and its buttons follow.
    const int width =
        599 + editor_->WidthTotal() - Economy::InitialCost::TInitialCostEditor::kWidthTotal;
    PageControl->resize(width - 8, PageControl->height());
    BtnCancel->move(width - 5 - BtnCancel->width(), BtnCancel->y());
    BtnOK->move(BtnCancel->x() - 6 - BtnOK->width(), BtnOK->y());
    setFixedSize(width, height());

    SGrdRunningCost->setColumnWidth(0, 217);
    SGrdRunningCost->setColumnWidth(1, 161);
    SGrdRunningCost->setColumnWidth(2, 93);
    // The headings go into running_ and not straight into the grid, because ShowRunningGrid copies
    // row 0 too and would overwrite a heading that running_ does not hold.
    running_.SetCell(0, 0, texts.ExpenditureItem);
    running_.SetCell(1, 0, texts.Money + tag);
    running_.SetCell(2, 0, texts.ExpensesType);
    SGrdRunningSumCost->setColumnWidth(0, 217);
    SGrdRunningSumCost->setColumnWidth(1, 161);
    SGrdRunningSumCost->SetCells(0, 0, texts.YearCost + tag);
    SGrdRunningSumCost->SetCells(0, 1, texts.MonthCost + tag);
    // Captions longer than the column (translations) widen it and the grid.
    FitGridCell(SGrdRunningSumCost, 0, 0, 0, 360, 0, 0, QStringLiteral("  "));
    FitGridCell(SGrdRunningSumCost, 0, 1, 0, 360, 0, 0, QStringLiteral("  "));
    SGrdRunningSumCost->resize(SGrdRunningSumCost->columnWidth(0) +
                                   SGrdRunningSumCost->columnWidth(1) + 4,
                               SGrdRunningSumCost->height());
    SGrdRunningSumCost->setCurrentCell(-1, -1);
    intervalNames_ = {texts.EveryMonth, texts.EveryYear};

    // This call clears running_, so it has to come before Fill puts the cost lines in.
    LoadLoanAndStartDate();
    running_.Fill(working_.RunningCosts);
    ShowRunningGrid();
    updating_ = false;
    templateKind_ = 1;

    // The econo holds the rate as a fraction and the form as a percentage: 0.025 becomes 2.5 and
    // is shown as 2.50. BtnOKClick multiplies by 0.01 on the way back. The deterioration rate
    // below is treated alike.
    priceRise_ = static_cast<float>(econo_->GetPriceIncreaseRate() * 100.0);
    LEdt_rate_increase_buy->setText(QString::fromStdString(FormatFixed(priceRise_, 2)));
    deterioration_ = static_cast<float>(econo_->GetDeteriorationRate() * 100.0);
    LEdt_Deterioration->setText(QString::fromStdString(FormatFixed(deterioration_, 2)));
    PageControl->setCurrentWidget(Sht_InitCost);
    running_.TakeNameSnapshot();
    for (QLineEdit* edit : {LEdtDuration, LEdtLoanRate, LEdtLoanMoney, EdtStartYear,
                            EdtStartMonth, LEdt_rate_increase_buy, LEdtTotalPayment,
                            effective_edt, LEdt_Deterioration}) {
        SetEditRightAligned(edit);
    }
    // The next commit acts on this remembered cell, so it starts at the name of the first cost,
    // just below the headings.
    selectedColumn_ = 0;
    selectedRow_ = 1;
    // The rows as OK writes them (a record without rows shows the default
    // list, numbered by row).
    editor_->StoreItems();
    TSystemCost cost;
    // Copied after StoreItems, since OK stores the items as well. A copy taken earlier could lack
    // the default rows, and OK would then see a change where the user made none.
    cost.Assign(working_);
    // The lines as OK commits them from the grid, on a copy of the table.
    Economy::CostSetting::TRunningCostTable committed = running_;
    // OK commits the selected cell before it reads the lines, so the snapshot goes through the
    // same step. Using a copy leaves the table on screen as it is.
    committed.Commit(selectedColumn_, selectedRow_);
    cost.RunningCosts = committed.Lines();
    shown_.emplace(TShown{std::move(cost), priceRise_, deterioration_});
}

// Puts the loan and the start of operation from working_ into their fields and empties the running
// cost table, which the caller has to fill again afterwards.
void TCost_Accounting_frm::LoadLoanAndStartDate() {
    using namespace costaccountingfrm_detail;
    const auto& texts = Texts();
    // While updating_ is set, CommitRunningCostCell does nothing, so a focus or cell change during
    // the fill cannot commit a half-loaded table. The earlier value is put back at the end rather
    // than false, so a caller that had set the flag keeps it.
    const bool was = updating_;
    updating_ = true;
    running_.Clear();
    ChkUseLoan->setChecked(working_.LoanUsed);
    // setChecked raises no clicked signal, so the enabling of the loan fields is brought up to
    // date by hand.
    ChkUseLoanClick();
    const int decimals = econo_->GetCurrency(1).DecimalPlaces;
    LEdtDuration->setText(QString::number(working_.Loan.GetYears()));
    LEdtLoanMoney->setText(
        QString::fromStdString(CS::StoredMoneyText(working_.Loan.GetAmount(), decimals)));
    LEdtLoanRate->setText(QString::fromStdString(CS::PercentText(working_.Loan.GetRate())));
    CbxLoanKind->clear();
    CbxLoanKind->addItem(QString::fromStdString(texts.PrincipalAndInterest));
    CbxLoanKind->addItem(QString::fromStdString(texts.Principal));
    CbxLoanKind->addItem(QString::fromStdString(texts.AddOn));
    const int kind = working_.Loan.GetKind();
    // The item index doubles as the loan kind, so the three items have to stay in the order of the
    // kinds. A stored kind other than 1 or 2 selects item 0, and the call below then writes 0 into
    // working_; a kind of 7, for instance, becomes 0.
    CbxLoanKind->setCurrentIndex(kind == 1 || kind == 2 ? kind : 0);
    CbxLoanKindChange();
    // The shown year and month may differ from the stored ones. This changes the text alone;
    // working_ keeps its values until the exit handlers run.
    EdtStartYear->setText(
        QString::number(CS::ShownStartYear(working_.StartYear, CurrentYear())));
    EdtStartMonth->setText(QString::number(CS::ShownStartMonth(working_.StartMonth)));
    updating_ = was;
    selectedColumn_ = 0;
    selectedRow_ = 1;
}

// Works from the committed loan in working_, so it replaces whatever figures a preview left in the
// two fields.
void TCost_Accounting_frm::ShowLoanDisplays() {
    const int decimals = econo_->GetCurrency(1).DecimalPlaces;
    LEdtTotalPayment->setText(
        QString::fromStdString(CS::TotalRepaymentText(working_.Loan, decimals)));
    effective_edt->setText(QString::fromStdString(CS::EffectiveRateText(working_.Loan)));
}

void TCost_Accounting_frm::ColourField(CS::TCostField field, QLineEdit* edit) {
    SetEditValidColor(edit, CS::CheckCostField(field, edit->text().toStdString()));
}

// Shows the total repayment and effective rate that the text typed so far would give for one loan
// term; the term itself is stored by the field's exit handler. Empty text returns at once and
// leaves the last figures and colour standing, so clearing a field to retype it does not flicker.
// Text that gives no preview keeps the old figures, but the field is still coloured by its check.
void TCost_Accounting_frm::PreviewLoanField(CS::TCostField field, QLineEdit* edit) {
    const std::string text = edit->text().toStdString();
    if (text.empty()) {
        return;
    }
    std::string total;
    std::string effective;
    if (CS::PreviewLoan(working_.Loan, field, text, econo_->GetCurrency(1).DecimalPlaces, total,
                        effective)) {
        LEdtTotalPayment->setText(QString::fromStdString(total));
        effective_edt->setText(QString::fromStdString(effective));
    }
    ColourField(field, edit);
}

// Greys the loan fields in or out and records the choice. The terms stay in working_.Loan while
// the loan is off, so switching it on again brings back the same values.
void TCost_Accounting_frm::ChkUseLoanClick() {
    const bool on = ChkUseLoan->isChecked();
    for (QWidget* w : std::initializer_list<QWidget*>{
             GbxLoanGroup, LEdtDuration, LblDurationUnit, LblLoanKind, LEdtLoanMoney, LblLoanMoney,
             LEdtLoanRate, LblLoanRateUnit, CbxLoanKind, LEdtTotalPayment, LbTotalPaymentUnit}) {
        w->setEnabled(on);
    }
    working_.LoanUsed = on;
}

void TCost_Accounting_frm::LEdtDurationChange() {
    PreviewLoanField(CS::LoanDuration, LEdtDuration);
}

void TCost_Accounting_frm::LEdtLoanMoneyChange() {
    PreviewLoanField(CS::LoanAmount, LEdtLoanMoney);
}

void TCost_Accounting_frm::LEdtLoanRateChange() {
    PreviewLoanField(CS::LoanRate, LEdtLoanRate);
}

// The typed text and the last committed value together decide the new value, which goes back into
// the field so that the text and the loan agree. Rewriting the text can start a preview against
// the old loan, so the displays are refreshed last, after SetYears. The amount and rate handlers
// follow the same order.
void TCost_Accounting_frm::LEdtDurationExit() {
    const int32_t years = CS::DurationOnExit(LEdtDuration->text().toStdString(),
                                             working_.Loan.GetYears());
    LEdtDuration->setText(QString::number(years));
    working_.Loan.SetYears(years);
    ShowLoanDisplays();
}

void TCost_Accounting_frm::LEdtLoanMoneyExit() {
    const int decimals = econo_->GetCurrency(1).DecimalPlaces;
    const double amount = CS::LoanAmountOnExit(LEdtLoanMoney->text().toStdString(),
                                               working_.Loan.GetAmount(), decimals);
    LEdtLoanMoney->setText(QString::fromStdString(FormatNumber(amount, decimals)));
    working_.Loan.SetAmount(amount);
    ShowLoanDisplays();
}

void TCost_Accounting_frm::LEdtLoanRateExit() {
    const double rate =
        CS::LoanRateOnExit(LEdtLoanRate->text().toStdString(), working_.Loan.GetRate());
    LEdtLoanRate->setText(QString::fromStdString(CS::PercentText(rate)));
    working_.Loan.SetRate(rate);
    ShowLoanDisplays();
}

// The kind is stored first because the rest reads it back. An add-on loan shows the effective rate
// panel and names its rate differently; for the other kinds the panel is hidden.
void TCost_Accounting_frm::CbxLoanKindChange() {
    const auto& texts = costaccountingfrm_detail::Texts();
    working_.Loan.SetKind(CbxLoanKind->currentIndex());
    const bool addOn = working_.Loan.GetKind() == TLoan::AddOn;
    effective_pnl->setVisible(addOn);
    LblLoanRate->setText(QString::fromStdString(addOn ? texts.AddOnRate : texts.InterestRate));
    ShowLoanDisplays();
}

void TCost_Accounting_frm::LEdt_rate_increase_buyChange() {
    ColourField(CS::PriceRise, LEdt_rate_increase_buy);
}

void TCost_Accounting_frm::LEdt_DeteriorationChange() {
    ColourField(CS::Deterioration, LEdt_Deterioration);
}

// The result stays in priceRise_ and reaches the econo on OK, so Cancel needs nothing undone. The
// text is rewritten with two decimals, so 2.5 reads 2.50.
void TCost_Accounting_frm::LEdt_rate_increase_buyExit() {
    priceRise_ = CS::PercentOnExit(LEdt_rate_increase_buy->text().toStdString(), priceRise_);
    LEdt_rate_increase_buy->setText(QString::fromStdString(FormatFixed(priceRise_, 2)));
}

void TCost_Accounting_frm::LEdt_DeteriorationExit() {
    deterioration_ = CS::PercentOnExit(LEdt_Deterioration->text().toStdString(), deterioration_);
    LEdt_Deterioration->setText(QString::fromStdString(FormatFixed(deterioration_, 2)));
}

void TCost_Accounting_frm::EdtStartYearExit() {
    const int32_t year = CS::StartYearOnExit(EdtStartYear->text().toStdString(),
                                             working_.StartYear,
                                             costaccountingfrm_detail::CurrentYear());
    EdtStartYear->setText(QString::number(year));
    working_.StartYear = year;
}

void TCost_Accounting_frm::EdtStartMonthExit() {
    const int32_t month =
        CS::StartMonthOnExit(EdtStartMonth->text().toStdString(), working_.StartMonth);
    EdtStartMonth->setText(QString::number(month));
    working_.StartMonth = month;
}

// Copies the headings, all the cost rows and the two totals from running_ to the grids. The flag
// tells the cellChanged handler that these writes are not typing.
void TCost_Accounting_frm::ShowRunningGrid() {
    showingGrid_ = true;
    for (int row = 0; row <= CS::TRunningCostTable::kRows; ++row) {
        for (int column = 0; column < 3; ++column) {
            SGrdRunningCost->SetCells(column, row, running_.Cell(column, row));
        }
    }
    SGrdRunningSumCost->SetCells(1, 0, running_.YearlyTotal());
    SGrdRunningSumCost->SetCells(1, 1, running_.MonthlyTotal());
    // Keeps the totals grid without a current or highlighted cell.
    SGrdRunningSumCost->setCurrentItem(nullptr);
    SGrdRunningSumCost->clearSelection();
    showingGrid_ = false;
}

// Commits the cell remembered in selectedColumn_ and selectedRow_, not the grid's current one:
// when the selection moves, the grid already stands on the new cell by the time this runs.
void TCost_Accounting_frm::CommitRunningCostCell() {
    if (updating_) {
        return;
    }
    running_.Commit(selectedColumn_, selectedRow_);
    ShowRunningGrid();
}

// The commit has to come before the new position is stored. Going from the amount in row 2 to the
// name in row 3, it still sees column 1, row 2, the cell being left. The selector is looked at
// last, because the commit may have changed whether a row has a name.
void TCost_Accounting_frm::SGrdRunningCostSelectCell(int column, int row) {
    CommitRunningCostCell();
    selectedColumn_ = column;
    selectedRow_ = row;
    SyncPaymentSelector();
}

// The selector stands over the interval cell of a named row while it is the
// selected cell.
void TCost_Accounting_frm::SyncPaymentSelector() {
    using namespace costaccountingfrm_detail;
    // The row test leaves out the headings as well as the -1 that Qt reports when there is no
    // current cell.
    const bool wanted = selectedColumn_ == kIntervalColumn && selectedRow_ >= 1 &&
                        !running_.Cell(kNameColumn, selectedRow_).empty();
    // An open selector is closed when it is no longer wanted or belongs to another row: going from
    // the interval of row 3 to that of row 4 closes the one and opens the other. Clearing the
    // pointer lets the code below open a new selector and stops eventFilter from matching the old
    // one.
    if (paymentSelector_ && (!wanted || paymentSelectorRow_ != selectedRow_)) {
        SGrdRunningCost->closePersistentEditor(
            SGrdRunningCost->item(paymentSelectorRow_, kIntervalColumn));
        paymentSelector_ = nullptr;
    }
    if (!wanted || paymentSelector_) {
        return;
    }
    QTableWidgetItem* cell = SGrdRunningCost->item(selectedRow_, kIntervalColumn);
    // The table has no item for a cell that was never written, and a persistent editor needs one,
    // so an empty text is written to create it.
    if (!cell) {
        SGrdRunningCost->SetCells(kIntervalColumn, selectedRow_, std::string());
        cell = SGrdRunningCost->item(selectedRow_, kIntervalColumn);
    }
    // The delegate's createEditor runs inside this call and fills paymentSelector_. The flag must
    // be down again afterwards, or ordinary editing could open further selectors.
    openingSelector_ = true;
    SGrdRunningCost->openPersistentEditor(cell);
    openingSelector_ = false;
    paymentSelectorRow_ = selectedRow_;
}

// The selector stands over the selected row, so selectedRow_ is the row whose interval was chosen.
// A new interval changes what a cost adds up to, so the totals are worked out before the grid is
// shown.
void TCost_Accounting_frm::CbxPaymentChange(int itemIndex) {
    running_.SetInterval(selectedRow_, itemIndex);
    running_.UpdateTotals();
    ShowRunningGrid();
}

// Does not empty the table first; the template button clears running_ before it calls this.
void TCost_Accounting_frm::LoadRunningCostTemplate(const std::string& path) {
    running_.LoadTemplate(path);
    ShowRunningGrid();
}

void TCost_Accounting_frm::BtnRunningCostTemplateClick() {
    Economy::InitialCost::TFrmCostTemplate chooser(this, templateKind_, 0);
    if (chooser.exec() != QDialog::Accepted) {
        return;
    }
    const int kind = chooser.TemplateKind();
    // Checked before anything is cleared, so an unknown kind leaves the present cost lines
    // untouched, as cancelling the chooser does.
    if (kind != Economy::InitialCost::SimpleTemplate &&
        kind != Economy::InitialCost::DetailedTemplate) {
        return;
    }
    running_.Clear();
    LoadRunningCostTemplate(Economy::InitialCost::FindCostTemplate(kind));
    // The template may have given the selected row a name or taken it away, which decides whether
    // the selector belongs there.
    SyncPaymentSelector();
    templateKind_ = 1;
}

// Sees the keys of the running cost grid, its amount editor and the interval selector. Returning
// true swallows a key, and returning false lets its receiver handle it.
bool TCost_Accounting_frm::eventFilter(QObject* watched, QEvent* event) {
    using namespace costaccountingfrm_detail;
    if (event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        if (watched == paymentSelector_) {
            // Space moves between the two: on the selector it gives the focus back to the grid,
            // and on the interval cell, further down, it goes to the selector. All other keys stay
            // with the selector, so the arrows still change the choice.
            if (key->key() == Qt::Key_Space) {
                SGrdRunningCost->setFocus();
                return true;
            }
            return false;
        }
        // The grid's current column also serves for keys from the amount editor, since the cell
        // being edited is the current one.
        const int column = SGrdRunningCost->currentColumn();
        if (watched == SGrdRunningCost && column == kIntervalColumn &&
            key->key() == Qt::Key_Space) {
            if (paymentSelector_) {
                paymentSelector_->setFocus();
            }
            return true;
        }
        char c = 0;
        // Keys that yield no character go on to normal handling.
        if (!TypedCharacter(*key, 'x', c)) {
            return false;
        }
        // A key typed on the interval goes on to the next cost's name, by the
        // grid's typing rule.
        if (column == kAmountColumn) {
            if (econo_->GetCurrency(1).DecimalPlaces != 0) {
                FilterNumericKey(c);
            } else {
                FilterSignedIntKey(c);
            }
            // A refused character has been set to 0 and is swallowed here; an accepted one passes
            // on to the grid or the editor.
            return c == 0;
        }
    }
    return QDialog::eventFilter(watched, event);
}

// OK takes the focus first so that the field being edited commits; where the
// window is not active and no focus change happens, that field is committed
// here.
void TCost_Accounting_frm::CommitFocusedField() {
    QWidget* focus = QApplication::focusWidget();
    BtnOK->setFocus(Qt::OtherFocusReason);
    // If the focus did move, the focus watch has already run the exit handler, so it is called
    // here just when the focus stayed put. The running cost grid has no entry in exits_, which is
    // why BtnOKClick commits its cell separately.
    if (focus && QApplication::focusWidget() == focus) {
        if (auto exit = exits_.find(focus); exit != exits_.end()) {
            exit->second();
        }
    }
}

// The focused field is committed first, because both the loan check and the comparison below read
// working_. A refused loan returns before anything reaches the econo and leaves the dialog open.
void TCost_Accounting_frm::BtnOKClick() {
    CommitFocusedField();
    // The initial total is read from the text of the sum grid. Text that is not a number counts as
    // 0, so any positive loan amount would then be refused.
    const double sum = ParseNumberOrZero(Sht_InitCost->SGrdInitSumCost->Cells(1, 0));
    // A loan may equal the initial cost but not exceed it: 3,000,000 against a total of 2,500,000
    // is refused, while 2,500,000 passes. With the loan switched off the amount is not checked.
    if (ChkUseLoan->isChecked() && working_.Loan.GetAmount() > sum) {
        Message::TErrorDialog().Show(costaccountingfrm_detail::Texts().LoanOver);
        return;
    }
    // Both the initial cost items and the running cost lines have to be in working_ before it is
    // compared with the snapshot, or edits on those pages would be missed.
    editor_->StoreItems();
    CommitRunningCostCell();
    working_.RunningCosts = running_.Lines();
    // Without a snapshot everything is written. With one, pressing OK on an unchanged form leaves
    // the econo's stored cost alone.
    if (!shown_ || !(working_ == shown_->cost)) {
        econo_->SetSystemCost(working_);
    }
    // The snapshot holds the same converted float, so an unchanged rate compares equal and the
    // stored double is not replaced by a rounded one. A changed 2.5 is stored as 0.025.
    if (!shown_ || priceRise_ != shown_->priceRise) {
        econo_->SetPriceIncreaseRate(static_cast<double>(priceRise_) * 0.01);
    }
    if (!shown_ || deterioration_ != shown_->deterioration) {
        econo_->SetDeteriorationRate(static_cast<double>(deterioration_) * 0.01);
    }
    accept();
}

// Reads the stored cost afresh and replaces just its quotation. Saving working_ here would carry
// along edits that the user has not confirmed and may still cancel.
void TCost_Accounting_frm::StoreQuotationDocument(const std::vector<char>& quotation) {
    TSystemCost stored;
    econo_->GetSystemCost(stored);
    stored.Quotation = quotation;
    econo_->SetSystemCost(stored);
}
