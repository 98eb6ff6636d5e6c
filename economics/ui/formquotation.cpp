/*
 * Edits a quotation document beside a live picture of its pages. ShowTables and ShowElement fill
 * the widgets from document_, and Store reads them back; showing_ keeps the signals raised by
 * filling from starting a store halfway. A user's edit goes through Changed, which stores at once
 * and redraws the pages after a short delay. The visibility, text and font widgets serve whichever
 * element is selected, while the tables and remarks belong to the whole document. PutBack makes
 * document_ the current document, and has to run before a template is saved or pages are printed.
 */
#include "economics/ui/formquotation.h"

#include "core/message.h"
#include "core/textutil.h"
#include "core/ui/dialogcontrols.h"
#include "core/ui/stringgrid.h"
#include "economics/quotationfrontend.h"
#include "economics/ui/quotationpages.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFontDatabase>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPicture>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QSpinBox>
#include <QStackedWidget>
#include <QTableWidget>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

namespace Quotation::Ui {

namespace {
namespace formquotation_detail {

// The values are indexes into PageOptions, so their order must match the order in which the
// constructor adds the pages.
enum TOptionPage { PageText, PageSubject, PageTable, PageRemarks, PageHeaderOptions };

constexpr double kSmallestZoom = 0.1;
constexpr double kLargestZoom = 2.0;

QString T(const char* key) {
    return QString::fromStdString(Host().Text(key));
}

std::string S(const QString& text) {
    return text.toStdString();
}

// Elements without a page of their own share the text page; Store relies on this to know which
// elements own the text field.
TOptionPage PageOf(int element) {
    switch (element) {
    case ElementSubjectTable:
        return PageSubject;
    case ElementQuotationTable:
        return PageTable;
    case ElementRemarks:
        return PageRemarks;
    case ElementPageHeader:
        return PageHeaderOptions;
    default:
        return PageText;
    }
}

// The item names in the first column are the grid's fixed cells: Tab goes
// from text to text and never onto a name.
QTableWidget* NewGrid(QWidget* parent, const char* name, const QStringList& headers, int rows) {
    auto* grid = new TStringGrid(parent);
    // The columns come before the labels, because setHorizontalHeaderLabels labels only columns
    // that exist. With no fixed rows, grid row r is simply entry r; the titles stand in the header
    // view.
    grid->SetColCount(static_cast<int>(headers.size()));
    grid->SetRowCount(rows);
    grid->SetFixedRows(0);
    grid->SetFixedCols(1);
    grid->setObjectName(QString::fromUtf8(name));
    grid->horizontalHeader()->show();
    grid->setHorizontalHeaderLabels(headers);
    grid->verticalHeader()->hide();
    grid->horizontalHeader()->setStretchLastSection(true);
    grid->setSelectionMode(QAbstractItemView::SingleSelection);
    return grid;
}

QTableWidgetItem* FixedItem(const QString& text) {
    auto* item = new QTableWidgetItem(text);
    // Enabled alone means the name is drawn normally but can be neither selected nor edited.
    item->setFlags(Qt::ItemIsEnabled);
    return item;
}

std::string CellText(const QTableWidget* grid, int row, int column) {
    // A QTableWidget cell has no item until one is set; such a cell reads as empty.
    const QTableWidgetItem* item = grid->item(row, column);
    return item ? S(item->text()) : std::string();
}

void SetCell(QTableWidget* grid, int row, int column, const std::string& text) {
    // An existing item is written only when its text differs, so an unchanged cell raises no
    // itemChanged signal.
    QTableWidgetItem* item = grid->item(row, column);
    if (!item) {
        grid->setItem(row, column, new QTableWidgetItem(QString::fromStdString(text)));
    } else if (S(item->text()) != text) {
        item->setText(QString::fromStdString(text));
    }
}

// The grid shows every row and column without scrolling; the last column,
// where the texts are typed, has room for them.
void FitColumns(QTableWidget* grid) {
    // The widths are measured from the texts, so this has to run after the cells are filled.
    grid->resizeColumnsToContents();
    const int last = grid->columnCount() - 1;
    grid->setColumnWidth(last, std::max(grid->columnWidth(last), 150));
    grid->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    grid->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    int width = grid->frameWidth() * 2;
    for (int c = 0; c < grid->columnCount(); ++c) {
        // Each column adds 12 spare pixels: with a frame of 1 and columns of 80, 90 and 150, the
        // width is 2 + 92 + 102 + 162 = 358.
        width += grid->columnWidth(c) + 12;
    }
    grid->setMinimumWidth(width);
    int height = grid->frameWidth() * 2 + grid->horizontalHeader()->sizeHint().height();
    for (int r = 0; r < grid->rowCount(); ++r) {
        height += grid->rowHeight(r);
    }
    grid->setMinimumHeight(height);
}

} // namespace formquotation_detail
} // namespace

using namespace formquotation_detail;

TQuotationForm::TQuotationForm(QWidget* owner) : QDialog(owner), document_(CurrentDocument()) {
    setObjectName(QStringLiteral("QuotationForm"));
    setWindowTitle(T("QuoationForm_Caption"));

    auto* left = new QVBoxLayout;
    ComboBoxSelector = new QComboBox(this);
    ComboBoxSelector->setObjectName(QStringLiteral("ComboBoxSelector"));
    // The items are added in element order, so the list's index is the element number that
    // SelectElement receives.
    for (int e = 0; e < kElementCount; ++e) {
        ComboBoxSelector->addItem(T(ElementNameKey(static_cast<TElement>(e))));
    }
    left->addWidget(ComboBoxSelector);
    CheckBoxVisible =
        DialogControls::MakeCheckBox(this, "CheckBoxVisible", T("CheckBoxVisible_Text"));
    left->addWidget(CheckBoxVisible);
    PageOptions = new QStackedWidget(this);
    PageOptions->setObjectName(QStringLiteral("PageOptions"));
    // The order follows TOptionPage. The pages are built without a parent, and addWidget gives
    // them to the stack.
    PageOptions->addWidget(BuildTextPage());
    PageOptions->addWidget(BuildSubjectPage());
    PageOptions->addWidget(BuildQuotationPage());
    PageOptions->addWidget(BuildRemarksPage());
    PageOptions->addWidget(BuildPageHeaderPage());
    left->addWidget(PageOptions);
    left->addWidget(BuildStyleGroup());
    left->addStretch(1);

    auto* right = new QVBoxLayout;
    auto* zoomRow = new QHBoxLayout;
    ButtonZoomOut = DialogControls::MakeButton(this, "ButtonZoomOut", T("ButtonZoomOut_Text"));
    ButtonZoomIn = DialogControls::MakeButton(this, "ButtonZoomIn", T("ButtonZoomIn_Text"));
    ButtonZoomWholePage =
        DialogControls::MakeButton(this, "ButtonZoomWholePage", T("ButtonZoomWholePage_Text"));
    ButtonZoomPageWidth =
        DialogControls::MakeButton(this, "ButtonZoomPageWidth", T("ButtonZoomPageWidth_Text"));
    for (QPushButton* b : {ButtonZoomOut, ButtonZoomIn, ButtonZoomWholePage, ButtonZoomPageWidth}) {
        zoomRow->addWidget(b);
    }
    zoomRow->addStretch(1);
    right->addLayout(zoomRow);
    PageView = new QScrollArea(this);
    PageView->setObjectName(QStringLiteral("PageView"));
    PageView->setBackgroundRole(QPalette::Dark);
    PageView->setAlignment(Qt::AlignHCenter);
    pagesHolder_ = new QWidget;
    pagesHolder_->setObjectName(QStringLiteral("PagesHolder"));
    pagesLayout_ = new QVBoxLayout(pagesHolder_);
    pagesLayout_->setSpacing(12);
    PageView->setWidget(pagesHolder_);
    // The holder keeps the size that adjustSize gives it in RefreshPages, and the area scrolls
    // over it.
    PageView->setWidgetResizable(false);
    PageView->setMinimumSize(420, 520);
    right->addWidget(PageView, 1);

    auto* buttons = new QHBoxLayout;
    ButtonTemplateSave =
        DialogControls::MakeButton(this, "ButtonTemplateSave", T("ButtonTemplateSave_Text"));
    ButtonTemplateLoad =
        DialogControls::MakeButton(this, "ButtonTemplateLoad", T("ButtonTemplateLoad_Text"));
    ButtonPrint = DialogControls::MakeButton(this, "ButtonPrint", T("ButtonPrint_Text"));
    ButtonPreview = DialogControls::MakeButton(this, "ButtonPreview", T("ButtonPreview_Text"));
    ButtonSave = DialogControls::MakeButton(this, "ButtonSave", T("ButtonSave_Text"));
    ButtonCancel = DialogControls::MakeButton(this, "ButtonCancel", T("ButtonCancel_Text"));
    for (QPushButton* b : {ButtonTemplateSave, ButtonTemplateLoad, ButtonPrint, ButtonPreview}) {
        buttons->addWidget(b);
    }
    buttons->addStretch(1);
    buttons->addWidget(ButtonSave);
    buttons->addWidget(ButtonCancel);

    auto* top = new QHBoxLayout;
    top->addLayout(left, 0);
    top->addLayout(right, 1);
    auto* whole = new QVBoxLayout(this);
    whole->addLayout(top, 1);
    whole->addLayout(buttons);
    // Buttons are as wide as their texts and never narrower than 75.
    for (QPushButton* b : findChildren<QPushButton*>()) {
        b->setMinimumWidth(std::max(75, b->sizeHint().width()));
    }

    refresh_ = new QTimer(this);
    // Each change starts the timer again, so the pages are redrawn once the edits pause: edits at
    // 0, 100 and 200 ms give one redraw at 450 ms.
    refresh_->setSingleShot(true);
    refresh_->setInterval(250);
    connect(refresh_, &QTimer::timeout, this, &TQuotationForm::RefreshPages);

    connect(ComboBoxSelector, &QComboBox::currentIndexChanged, this,
            [this](int index) { SelectElement(index); });
    connect(CheckBoxVisible, &QCheckBox::toggled, this, &TQuotationForm::Changed);
    // textEdited comes only from the user, not from setText. Signals such as toggled and
    // itemChanged also follow changes made by code, and for those Changed tests showing_.
    connect(EditText, &QLineEdit::textEdited, this, &TQuotationForm::Changed);
    connect(ButtonFacility, &QPushButton::clicked, this, &TQuotationForm::ButtonFacilityClick);
    connect(ComboBoxSubjectTableType, &QComboBox::currentIndexChanged, this,
            &TQuotationForm::Changed);
    connect(CheckBoxAutoFill, &QCheckBox::toggled, this, &TQuotationForm::Changed);
    connect(GridSubject, &QTableWidget::itemChanged, this, &TQuotationForm::Changed);
    connect(GridQuotation, &QTableWidget::itemChanged, this, &TQuotationForm::Changed);
    connect(CheckBoxRemarksFrame, &QCheckBox::toggled, this, &TQuotationForm::Changed);
    connect(EditRemarksHeader, &QLineEdit::textEdited, this, &TQuotationForm::Changed);
    connect(MemoRemarks, &QPlainTextEdit::textChanged, this, &TQuotationForm::Changed);
    for (QCheckBox* c : {CheckBoxPageNumber, CheckBoxNo, CheckBoxDate, CheckBoxBold, CheckBoxItalic,
                         CheckBoxUnderline, CheckBoxStrikeOut}) {
        connect(c, &QCheckBox::toggled, this, &TQuotationForm::Changed);
    }
    connect(ComboBoxFontName, &QComboBox::currentTextChanged, this, &TQuotationForm::Changed);
    connect(SpinFontSize, &QSpinBox::valueChanged, this, &TQuotationForm::Changed);
    // A step out undoes a step in, except at the limits: 1.8 goes in to 2.0 rather than 2.25, and
    // a step out from there gives 1.6.
    connect(ButtonZoomOut, &QPushButton::clicked, this, [this] { SetZoom(zoom_ / 1.25); });
    connect(ButtonZoomIn, &QPushButton::clicked, this, [this] { SetZoom(zoom_ * 1.25); });
    connect(ButtonZoomWholePage, &QPushButton::clicked, this, &TQuotationForm::FitWholePage);
    connect(ButtonZoomPageWidth, &QPushButton::clicked, this, &TQuotationForm::FitPageWidth);
    connect(ButtonTemplateSave, &QPushButton::clicked, this,
            &TQuotationForm::ButtonTemplateSaveClick);
    connect(ButtonTemplateLoad, &QPushButton::clicked, this,
            &TQuotationForm::ButtonTemplateLoadClick);
    connect(ButtonPrint, &QPushButton::clicked, this, &TQuotationForm::ButtonPrintClick);
    connect(ButtonPreview, &QPushButton::clicked, this, &TQuotationForm::ButtonPreviewClick);
    connect(ButtonSave, &QPushButton::clicked, this, &TQuotationForm::ButtonSaveClick);
    connect(ButtonCancel, &QPushButton::clicked, this, &QDialog::reject);

    // The widgets are filled after the signals are connected, which works because showing_ keeps
    // Changed quiet. All values must be in place before the first drawing.
    ShowTables();
    SelectElement(ElementTitle);
    RefreshPages();
    resize(sizeHint().expandedTo(QSize(1000, 700)));
}

// One page for the elements that consist of a single text; ShowElement decides whose text stands
// in the field.
QWidget* TQuotationForm::BuildTextPage() {
    auto* page = new QWidget;
    page->setObjectName(QStringLiteral("PageText"));
    auto* grid = new QGridLayout(page);
    grid->setContentsMargins(0, 0, 0, 0);
    LabelText = DialogControls::MakeLabel(page, "LabelText", T("LabelText_Text"));
    EditText = DialogControls::MakeEdit(page, "EditText", 0);
    ButtonFacility = DialogControls::MakeButton(page, "ButtonFacility", T("ButtonFacility_Text"));
    grid->addWidget(LabelText, 0, 0);
    grid->addWidget(EditText, 0, 1);
    grid->addWidget(ButtonFacility, 1, 1, Qt::AlignLeft);
    // The empty row below takes the spare height, so the fields stay together at the top.
    grid->setRowStretch(2, 1);
    return page;
}

QWidget* TQuotationForm::BuildSubjectPage() {
    auto* page = new QWidget;
    page->setObjectName(QStringLiteral("PageSubject"));
    auto* grid = new QGridLayout(page);
    grid->setContentsMargins(0, 0, 0, 0);
    LabelSubjectTableType =
        DialogControls::MakeLabel(page, "LabelSubjectTableType", T("LabelSubjectTableType_Text"));
    ComboBoxSubjectTableType = new QComboBox(page);
    ComboBoxSubjectTableType->setObjectName(QStringLiteral("ComboBoxSubjectTableType"));
    ComboBoxSubjectTableType->addItems({T("ComboBoxSubjectTableType_Type1"),
                                        T("ComboBoxSubjectTableType_Type2"),
                                        T("ComboBoxSubjectTableType_Type3")});
    CheckBoxAutoFill =
        DialogControls::MakeCheckBox(page, "CheckBoxAutoFill", T("CheckBoxAutoFill_Text"));
    GridSubject =
        NewGrid(page, "GridSubject",
                {T("GridHeader_ItemName"), T("GridHeader_Header"), T("GridHeader_Content")},
                kSubjectRowCount);
    // Grid row r is subject row r, with its header in column 1 and its content in column 2;
    // ShowTables and Store count on the same places.
    for (int r = 0; r < kSubjectRowCount; ++r) {
        GridSubject->setItem(r, 0, FixedItem(T(SubjectNameKey(static_cast<TSubjectRow>(r)))));
    }
    grid->addWidget(LabelSubjectTableType, 0, 0);
    grid->addWidget(ComboBoxSubjectTableType, 0, 1, Qt::AlignLeft);
    grid->addWidget(CheckBoxAutoFill, 1, 0, 1, 2);
    grid->addWidget(GridSubject, 2, 0, 1, 2);
    return page;
}

QWidget* TQuotationForm::BuildQuotationPage() {
    auto* page = new QWidget;
    page->setObjectName(QStringLiteral("PageQuotation"));
    auto* layout = new QVBoxLayout(page);
    layout->setContentsMargins(0, 0, 0, 0);
    GridQuotation = NewGrid(page, "GridQuotation",
                            {T("GridHeader_ItemName"), T("GridHeader_Header")}, kHeadingCount);
    // Grid row r stands for heading r, and Store reads column 1 back by the same index.
    for (int r = 0; r < kHeadingCount; ++r) {
        GridQuotation->setItem(r, 0,
                               FixedItem(T(HeadingNameKey(static_cast<TQuotationHeading>(r)))));
    }
    layout->addWidget(GridQuotation);
    return page;
}

// These fields edit the document's remarks, not the settings of the selected element, so
// ShowTables fills them and ShowElement only brings the page to the front.
QWidget* TQuotationForm::BuildRemarksPage() {
    auto* page = new QWidget;
    page->setObjectName(QStringLiteral("PageRemarks"));
    auto* grid = new QGridLayout(page);
    grid->setContentsMargins(0, 0, 0, 0);
    CheckBoxRemarksFrame =
        DialogControls::MakeCheckBox(page, "CheckBoxRemarksFrame", T("CheckBoxRemarksFrame_Text"));
    LabelRemarksHeader =
        DialogControls::MakeLabel(page, "LabelRemarksHeader", T("LabelRemarksHeader_Text"));
    EditRemarksHeader = DialogControls::MakeEdit(page, "EditRemarksHeader", 0);
    LabelRemarksCell =
        DialogControls::MakeLabel(page, "LabelRemarksCell", T("LabelRemarksCell_Text"));
    MemoRemarks = new QPlainTextEdit(page);
    MemoRemarks->setObjectName(QStringLiteral("MemoRemarks"));
    MemoRemarks->setMinimumHeight(100);
    grid->addWidget(CheckBoxRemarksFrame, 0, 0, 1, 2);
    grid->addWidget(LabelRemarksHeader, 1, 0);
    grid->addWidget(EditRemarksHeader, 1, 1);
    grid->addWidget(LabelRemarksCell, 2, 0, Qt::AlignTop);
    grid->addWidget(MemoRemarks, 2, 1);
    return page;
}

// The three boxes apply to the whole document too, although they are on view only while the page
// header is selected.
QWidget* TQuotationForm::BuildPageHeaderPage() {
    auto* page = new QWidget;
    page->setObjectName(QStringLiteral("PageHeaderOptions"));
    auto* layout = new QVBoxLayout(page);
    layout->setContentsMargins(0, 0, 0, 0);
    CheckBoxPageNumber =
        DialogControls::MakeCheckBox(page, "CheckBoxPageNumber", T("CheckBoxPageNumber_Text"));
    CheckBoxNo = DialogControls::MakeCheckBox(page, "CheckBoxNo", T("CheckBoxNo_Text"));
    CheckBoxDate = DialogControls::MakeCheckBox(page, "CheckBoxDate", T("CheckBoxDate_Text"));
    layout->addWidget(CheckBoxPageNumber);
    layout->addWidget(CheckBoxNo);
    layout->addWidget(CheckBoxDate);
    layout->addStretch(1);
    return page;
}

QGroupBox* TQuotationForm::BuildStyleGroup() {
    GroupBoxStyle = new QGroupBox(T("GroupBoxStyle_Text"), this);
    GroupBoxStyle->setObjectName(QStringLiteral("GroupBoxStyle"));
    auto* grid = new QGridLayout(GroupBoxStyle);
    LabelFontName =
        DialogControls::MakeLabel(GroupBoxStyle, "LabelFontName", T("LabelFontName_Text"));
    ComboBoxFontName = new QComboBox(GroupBoxStyle);
    ComboBoxFontName->setObjectName(QStringLiteral("ComboBoxFontName"));
    // Being editable, the box can show a font name from the document even when no such font is
    // installed here, and Store then keeps that name.
    ComboBoxFontName->setEditable(true);
    ComboBoxFontName->addItems(QFontDatabase::families());
    // With the adjust policy below, the width comes from 16 characters and not from the longest
    // family name, which could make the dialog very wide.
    ComboBoxFontName->setMinimumContentsLength(16);
    ComboBoxFontName->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    LabelFontSize =
        DialogControls::MakeLabel(GroupBoxStyle, "LabelFontSize", T("LabelFontSize_Text"));
    SpinFontSize = new QSpinBox(GroupBoxStyle);
    SpinFontSize->setObjectName(QStringLiteral("SpinFontSize"));
    // A stored size outside the range is shown at the nearer end, and the next Store writes the
    // shown value: 0 becomes 1.
    SpinFontSize->setRange(1, 200);
    LabelFontStyle =
        DialogControls::MakeLabel(GroupBoxStyle, "LabelFontStyle", T("LabelFontStyle_Text"));
    CheckBoxBold =
        DialogControls::MakeCheckBox(GroupBoxStyle, "CheckBoxBold", T("CheckBoxBold_Text"));
    CheckBoxItalic =
        DialogControls::MakeCheckBox(GroupBoxStyle, "CheckBoxItalic", T("CheckBoxItalic_Text"));
    CheckBoxUnderline = DialogControls::MakeCheckBox(GroupBoxStyle, "CheckBoxUnderline",
                                                     T("CheckBoxUnderline_Text"));
    CheckBoxStrikeOut = DialogControls::MakeCheckBox(GroupBoxStyle, "CheckBoxStrikeOut",
                                                     T("CheckBoxStrikeOut_Text"));
    grid->addWidget(LabelFontName, 0, 0);
    grid->addWidget(ComboBoxFontName, 0, 1, 1, 2);
    grid->addWidget(LabelFontSize, 1, 0);
    grid->addWidget(SpinFontSize, 1, 1, Qt::AlignLeft);
    grid->addWidget(LabelFontStyle, 2, 0);
    grid->addWidget(CheckBoxBold, 2, 1);
    grid->addWidget(CheckBoxItalic, 2, 2);
    grid->addWidget(CheckBoxUnderline, 3, 1);
    grid->addWidget(CheckBoxStrikeOut, 3, 2);
    return GroupBoxStyle;
}

void TQuotationForm::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // The first page as wide as the view once the view has its size.
    if (!fitted_) {
        fitted_ = true;
        FitPageWidth();
    }
}

void TQuotationForm::SelectElement(int element) {
    // A combo box reports -1 when nothing is selected; that must not become an index into the
    // elements.
    if (element < 0 || element >= kElementCount) {
        return;
    }
    element_ = element;
    if (ComboBoxSelector->currentIndex() != element) {
        // This raises the list's signal, which calls SelectElement again. By then the index equals
        // the element, so the nesting ends there.
        ComboBoxSelector->setCurrentIndex(element);
    }
    ShowElement();
}

void TQuotationForm::ShowElement() {
    // Without the flag, the first box that changes would call Store while the other widgets still
    // show the previous element, and its text and font would overwrite those of the new one.
    showing_ = true;
    const TElementSettings& e = document_.Elements[element_];
    CheckBoxVisible->setChecked(e.Visible);
    PageOptions->setCurrentIndex(PageOf(element_));
    // Set for table elements too, whose page does not show the field; Store writes it back only
    // for elements of the text page.
    EditText->setText(QString::fromStdString(e.Text));
    ButtonFacility->setVisible(element_ == ElementClientCompany ||
                               element_ == ElementClientContact);
    QString title = T("GroupBoxStyleRef_Text");
    // The translated title has a %s where the element's name goes.
    title.replace(QStringLiteral("%s"), ComboBoxSelector->itemText(element_));
    GroupBoxStyle->setTitle(title);
    ComboBoxFontName->setCurrentText(QString::fromStdString(e.Font.Name));
    SpinFontSize->setValue(e.Font.Size);
    CheckBoxBold->setChecked(e.Font.Bold);
    CheckBoxItalic->setChecked(e.Font.Italic);
    CheckBoxUnderline->setChecked(e.Font.Underline);
    CheckBoxStrikeOut->setChecked(e.Font.StrikeOut);
    showing_ = false;
}

// Fills the widgets that do not depend on the selected element. Besides the start and a loaded
// template, Store needs it when auto-fill is switched, because the total's cell then changes its
// role.
void TQuotationForm::ShowTables() {
    showing_ = true;
    // A type outside 0 to 2 is shown at the nearest item, and the next Store writes that: 5
    // becomes 2.
    ComboBoxSubjectTableType->setCurrentIndex(std::clamp(document_.SubjectTableType, 0, 2));
    CheckBoxAutoFill->setChecked(document_.AutoFillTotal);
    for (int r = 0; r < kSubjectRowCount; ++r) {
        SetCell(GridSubject, r, 1, document_.Subject[r].Header);
        SetCell(GridSubject, r, 2, document_.Subject[r].Content);
    }
    // The total's text is filled in while the auto-fill is on.
    if (QTableWidgetItem* total = GridSubject->item(SubjectTotal, 2)) {
        total->setFlags(document_.AutoFillTotal
                            ? Qt::ItemIsEnabled
                            : Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsEditable);
        // The notice replaces the total only in the cell; document_ keeps the typed total for the
        // time auto-fill is switched off again.
        if (document_.AutoFillTotal) {
            total->setText(T("GridCell_AutoFill"));
        }
    }
    for (int r = 0; r < kHeadingCount; ++r) {
        SetCell(GridQuotation, r, 1, document_.Headings[r]);
    }
    CheckBoxRemarksFrame->setChecked(document_.RemarksFrame);
    EditRemarksHeader->setText(QString::fromStdString(document_.RemarksHeader));
    // setPlainText would reset the cursor and the undo history, so an equal text is left alone.
    if (S(MemoRemarks->toPlainText()) != document_.RemarksText) {
        MemoRemarks->setPlainText(QString::fromStdString(document_.RemarksText));
    }
    CheckBoxPageNumber->setChecked(document_.PageNumbers);
    CheckBoxNo->setChecked(document_.NoOnLaterPages);
    CheckBoxDate->setChecked(document_.DateOnLaterPages);
    FitColumns(GridSubject);
    FitColumns(GridQuotation);
    showing_ = false;
}

// Reads all the widgets into document_. They must be showing element_ at this moment, or the
// visibility, text and font would land in the wrong element.
void TQuotationForm::Store() {
    TElementSettings& e = document_.Elements[element_];
    e.Visible = CheckBoxVisible->isChecked();
    if (PageOf(element_) == PageText) {
        e.Text = S(EditText->text());
    }
    e.Font.Name = S(ComboBoxFontName->currentText());
    e.Font.Size = SpinFontSize->value();
    e.Font.Bold = CheckBoxBold->isChecked();
    e.Font.Italic = CheckBoxItalic->isChecked();
    e.Font.Underline = CheckBoxUnderline->isChecked();
    e.Font.StrikeOut = CheckBoxStrikeOut->isChecked();
    document_.SubjectTableType = ComboBoxSubjectTableType->currentIndex();
    // The old state tells what the total's cell holds now, as the cell has not yet followed the
    // check box.
    const bool wasAutoFill = document_.AutoFillTotal;
    document_.AutoFillTotal = CheckBoxAutoFill->isChecked();
    for (int r = 0; r < kSubjectRowCount; ++r) {
        document_.Subject[r].Header = CellText(GridSubject, r, 1);
        // While auto-fill was on, the cell holds the notice, which must not become the total. Take
        // a typed total of 500: switching on stores 500 and then shows the notice; switching off
        // skips the cell, and ShowTables brings 500 back.
        if (r != SubjectTotal || !wasAutoFill) {
            document_.Subject[r].Content = CellText(GridSubject, r, 2);
        }
    }
    for (int r = 0; r < kHeadingCount; ++r) {
        document_.Headings[r] = CellText(GridQuotation, r, 1);
    }
    document_.RemarksFrame = CheckBoxRemarksFrame->isChecked();
    document_.RemarksHeader = S(EditRemarksHeader->text());
    document_.RemarksText = S(MemoRemarks->toPlainText());
    document_.PageNumbers = CheckBoxPageNumber->isChecked();
    document_.NoOnLaterPages = CheckBoxNo->isChecked();
    document_.DateOnLaterPages = CheckBoxDate->isChecked();
    // This comes last because ShowTables refills the widgets from document_ and would undo edits
    // not stored yet.
    if (wasAutoFill != document_.AutoFillTotal) {
        ShowTables();
    }
}

void TQuotationForm::Changed() {
    if (showing_) {
        return;
    }
    // Stored without delay, so nothing is lost when the user turns to another element; only the
    // drawing waits for the timer.
    Store();
    refresh_->start();
}

// The handlers for templates, printing, preview and saving begin with this, so what they work on
// matches the widgets.
void TQuotationForm::PutBack() {
    Store();
    SetCurrentDocument(document_);
}

void TQuotationForm::ButtonFacilityClick() {
    // The button is visible only for the client's company and contact, so an element other than
    // the contact means the company.
    const std::string text =
        element_ == ElementClientContact ? Host().ContactPerson() : Host().ClientName();
    EditText->setText(QString::fromStdString(text));
    // setText raises no textEdited, so the change has to be reported by hand.
    Changed();
}

void TQuotationForm::ButtonTemplateSaveClick() {
    PutBack();
    Host().SaveTemplate(this);
}

void TQuotationForm::ButtonTemplateLoadClick() {
    PutBack();
    // When nothing was loaded, the form and its widgets stay as they are.
    if (!Host().LoadTemplate(this)) {
        return;
    }
    if (CurrentIsForeign()) {
        // Not a template of ours: the dialog's document stays.
        Message::TInfoDialog().Show(UnescapeNewlines(Host().Text("Msg_ForeignNoPages")));
        // The load has already replaced the current document, so the form's own is put in its
        // place again.
        SetCurrentDocument(document_);
        return;
    }
    // The widgets have to be refilled before the next Store, which would otherwise write the old
    // values over the loaded document. The pages are redrawn at once, without the timer.
    document_ = CurrentDocument();
    ShowTables();
    ShowElement();
    RefreshPages();
}

void TQuotationForm::ButtonPrintClick() {
    PutBack();
    // The page block is asked for after PutBack, so that it is made with the latest edits in the
    // current document.
    Host().Print(CurrentPageBlock(), this);
}

void TQuotationForm::ButtonPreviewClick() {
    PutBack();
    Host().Preview(CurrentPageBlock());
}

void TQuotationForm::ButtonSaveClick() {
    PutBack();
    accept();
}

void TQuotationForm::RefreshPages() {
    // Drops a delayed redraw still waiting, which would only repeat this one.
    refresh_->stop();
    // takeAt hands over the layout item but does not delete its widget, so both are deleted here,
    // the widget first because it is reached through the item.
    while (QLayoutItem* item = pagesLayout_->takeAt(0)) {
        delete item->widget();
        delete item;
    }
    // One entry for each page, holding the row numbers that DrawQuotationPage gets for it.
    const std::vector<std::vector<int>> pages = PageRows(document_, Host());
    const QSize size(static_cast<int>(std::lround(kSheetWidth * zoom_)),
                     static_cast<int>(std::lround(kSheetHeight * zoom_)));
    for (std::size_t i = 0; i < pages.size(); ++i) {
        QImage image(size, QImage::Format_RGB32);
        image.fill(Qt::white);
        {
            // The inner block ends the painter before the image is turned into a pixmap. Scaling
            // the painter lets the page be drawn in sheet units at every zoom.
            QPainter painter(&image);
            painter.setRenderHint(QPainter::Antialiasing);
            painter.setRenderHint(QPainter::TextAntialiasing);
            painter.scale(zoom_, zoom_);
            DrawQuotationPage(painter, document_, Host(), pages[i], static_cast<int>(i),
                              static_cast<int>(pages.size()));
        }
        auto* label = new QLabel(pagesHolder_);
        label->setObjectName(QStringLiteral("PageImage%1").arg(i + 1));
        label->setPixmap(QPixmap::fromImage(image));
        label->setFixedSize(size);
        pagesLayout_->addWidget(label);
        // A new child starts hidden, and a hidden widget does not count in the layout's size;
        // without this, adjustSize below would miss the page.
        label->show();
    }
    pagesHolder_->adjustSize();
}

int TQuotationForm::PageViewCount() const {
    // RefreshPages empties the layout before it adds one label per page, so the items are exactly
    // the pages.
    return pagesLayout_->count();
}

void TQuotationForm::SetZoom(double zoom) {
    // The lower limit also catches a zero or negative zoom, which the fit functions produce when
    // the view is smaller than their margins.
    zoom_ = std::clamp(zoom, kSmallestZoom, kLargestZoom);
    RefreshPages();
}

void TQuotationForm::FitWholePage() {
    // 30 pixels are kept free each way, so a view of 420 by 520 leaves 390 by 490. The smaller of
    // the two ratios is taken, because with the larger one the other side would not fit.
    const QSize view = PageView->viewport()->size() - QSize(30, 30);
    SetZoom(std::min(view.width() / double(kSheetWidth), view.height() / double(kSheetHeight)));
}

void TQuotationForm::FitPageWidth() {
    // The scroll bar's width is taken off whether or not it is showing, so the page still fits
    // when the bar appears: a view of 420 with a bar of 16 leaves 374.
    const int width =
        PageView->viewport()->width() - 30 - PageView->verticalScrollBar()->sizeHint().width();
    SetZoom(width / double(kSheetWidth));
}

} // namespace Quotation::Ui
