/*
 * Shows the cost names of one of two templates, simple or detailed, in a one-column grid where
 * they can be edited, reset to standard names or saved. templateKind_ decides which template is
 * loaded: showing the dialog or clicking a radio button runs LoadTemplate, which fills the grid
 * from the file and notes the path for saving. The grid holds the only copy of the edits until the
 * save button writes them. OK writes no file; it settles the chosen kind and asks for
 * confirmation.
 */
#include "economics/ui/frmcosttemplate.h"

#include "core/message.h"
#include "core/savedtext.h"
#include "core/textutil.h"
#include "core/writereason.h"
#include "core/ui/dialogcontrols.h"
#include "core/ui/stringgrid.h"
#include "economics/initialcostfiles.h"
#include "localisation/transstring.h"
#include "localisation/ui/formtranslation.h"
#include "localisation/ui/layouthelpers.h"
#include "localisation/ui/uifont.h"

#include <QApplication>
#include <QFrame>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QShowEvent>

#include <cerrno>
#include <vector>

namespace Economy::InitialCost {

// Only builds the controls and keeps kind and mode; no template file is read until the dialog is
// shown.
TFrmCostTemplate::TFrmCostTemplate(QWidget* owner, int kind, int mode)
    : QDialog(owner, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                         Qt::WindowCloseButtonHint),
      templateKind_(kind), mode_(mode) {
    setObjectName(QStringLiteral("FrmCostTemplate"));
    setWindowTitle(QString::fromUtf8("費目テンプレート"));
    setModal(true);

    using DialogControls::kButtonHeight;
    using DialogControls::MakeButton;
    using DialogControls::MakeRadio;
    constexpr auto kFocused = DialogControls::TEnter::Focused;
    Label1 = DialogControls::MakeLabel(
        this, "Label1", QString::fromUtf8("呼び出す費目テンプレートを選択してください。"), 12, 10,
        270);
    Panel1 = new QFrame(this);
    Panel1->setObjectName(QStringLiteral("Panel1"));
    Panel1->setFrameShape(QFrame::StyledPanel);
    Panel1->setFrameShadow(QFrame::Sunken);
    Panel1->setGeometry(8, 34, 274, 56);
    RBtnSimple =
        MakeRadio(this, "RBtnSimple", QString::fromUtf8("簡易入力テンプレート"), 20, 40, 250);
    RBtnSimple->setChecked(true);
    RBtnDetail =
        MakeRadio(this, "RBtnDetail", QString::fromUtf8("詳細入力テンプレート"), 20, 64, 250);

    SGrd_template = new TStringGrid(this);
    // No component name: the rows hold the user's names, nothing for form
    // translation.
    SGrd_template->SetFixedCols(0);
    SGrd_template->SetFixedRows(1);
    SGrd_template->SetColCount(1);
    // Row 0 is the fixed row, so the names occupy rows 1 to kCostTemplateRows; the loops below
    // count the same way.
    SGrd_template->SetRowCount(kCostTemplateRows + 1);
    SGrd_template->horizontalHeader()->hide();
    SGrd_template->verticalHeader()->hide();
    SGrd_template->verticalHeader()->setDefaultSectionSize(20);
    SGrd_template->setColumnWidth(0, 242);
    SGrd_template->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    SGrd_template->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    SGrd_template->setEditTriggers(QAbstractItemView::DoubleClicked |
                                   QAbstractItemView::EditKeyPressed |
                                   QAbstractItemView::AnyKeyPressed);
    SGrd_template->setGeometry(8, 98, 274, 224);

    Btn_set_template = MakeButton(this, "Btn_set_template", QString::fromUtf8("標準設定"), 8, 330,
                                  90, kButtonHeight, kFocused);
    Btn_save = MakeButton(this, "Btn_save", QString::fromUtf8("保存"), 104, 330, 90, kButtonHeight,
                          kFocused);
    Bevel = new QFrame(this);
    Bevel->setObjectName(QStringLiteral("Bevel"));
    Bevel->setFrameShape(QFrame::HLine);
    Bevel->setFrameShadow(QFrame::Sunken);
    Bevel->setGeometry(8, 362, 274, 2);
    BtnOK = MakeButton(this, "BtnOK", "OK", 120, 372, 78, kButtonHeight,
                       DialogControls::TEnter::Default);
    BtnCancel = MakeButton(this, "BtnCancel", QString::fromUtf8("キャンセル"), 204, 372, 78,
                           kButtonHeight, kFocused);

    ApplyUiFont(this);
    Translation::Translate("TFrmCostTemplate", this);
    WidenButtonToText(Btn_set_template);
    WidenButtonToText(Btn_save);
    // Runs after the widening, as a longer translated caption changes where the second button must
    // start. The 6 is the gap of the untranslated layout: 8 + 90 + 6 = 104.
    FlowRow({Btn_set_template, Btn_save}, 6);
    WidenButtonToText(BtnOK, true);
    WidenButtonToText(BtnCancel, true);
    setFixedSize(std::max(290, ChildrenRight(this) + 8), 405);

    // Connected to clicked, which setChecked does not emit, so LoadTemplate can set the radio
    // buttons without starting another load.
    connect(RBtnSimple, &QRadioButton::clicked, this, [this] { RBtnSimpleClick(); });
    connect(RBtnDetail, &QRadioButton::clicked, this, [this] { RBtnDetailClick(); });
    connect(Btn_set_template, &QPushButton::clicked, this, [this] { Btn_set_templateClick(); });
    connect(Btn_save, &QPushButton::clicked, this, [this] { Btn_saveClick(); });
    connect(BtnOK, &QPushButton::clicked, this, [this] { BtnOKClick(); });
    connect(BtnCancel, &QPushButton::clicked, this, &QDialog::reject);
}

void TFrmCostTemplate::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // Loads only when the program shows the dialog; a restore by the window system must not
    // replace unsaved names with the file's.
    if (!event->spontaneous()) {
        FormShow();
    }
}

void TFrmCostTemplate::ClearRows() {
    for (int row = 1; row <= kCostTemplateRows; ++row) {
        SGrd_template->SetCells(0, row, std::string());
    }
}

// Clears the grid first, so a short or unreadable file leaves empty rows and no names of the
// template shown before. A kind that is neither simple nor detailed ends with the empty grid and
// the radio buttons as they were.
void TFrmCostTemplate::LoadTemplate() {
    ClearRows();
    if (templateKind_ == SimpleTemplate) {
        RBtnSimple->setChecked(true);
    } else if (templateKind_ == DetailedTemplate) {
        RBtnDetail->setChecked(true);
    } else {
        return;
    }
    std::vector<std::string> lines;
    if (!ReadCostTemplateLines(FindCostTemplate(templateKind_), lines)) {
        const auto& texts = Translation::TransString().GetVesmiraIni()->Message;
        Message::TErrorDialog().Show(UnescapeNewlines(texts.FailToAccess));
        return;
    }
    for (std::size_t i = 0; i < lines.size() && i < kCostTemplateRows; ++i) {
        SGrd_template->SetCells(0, static_cast<int>(i) + 1, lines[i]);
    }
    // The place to save is worked out separately from the file found for reading, so the two paths
    // need not be equal.
    templatePath_ = CostTemplateSavePath(templateKind_);
}

void TFrmCostTemplate::FormShow() {
    LoadTemplate();
}

void TFrmCostTemplate::RBtnSimpleClick() {
    // The kind must be set before the load, which reads it. Loading replaces the grid's contents,
    // so names not yet saved are lost, even when the button clicked was already the checked one.
    templateKind_ = SimpleTemplate;
    LoadTemplate();
}

void TFrmCostTemplate::RBtnDetailClick() {
    templateKind_ = DetailedTemplate;
    LoadTemplate();
}

// Fills the grid only; the file keeps its old names until they are saved. The simple template gets
// one name and the detailed one three, with the remaining rows left empty.
void TFrmCostTemplate::Btn_set_templateClick() {
    const auto& texts = Translation::TransString().GetVesmiraIni()->CostSetting;
    ClearRows();
    if (RBtnSimple->isChecked()) {
        SGrd_template->SetCells(0, 1, texts.OperationalCosts);
    } else if (RBtnDetail->isChecked()) {
        SGrd_template->SetCells(0, 1, texts.RunnningCosts);
        SGrd_template->SetCells(0, 2, texts.ManpowerCosts);
        SGrd_template->SetCells(0, 3, texts.OtherCosts);
    }
}

void TFrmCostTemplate::Btn_saveClick() {
    if (templatePath_.empty()) {
        return;
    }
    // An open cell editor holds the latest text.
    const QWidget* focus = QApplication::focusWidget();
    // Moving the focus to the grid makes the cell editor hand its text over; without this, Cells
    // would still return the name from before the edit.
    if (focus && focus != SGrd_template && SGrd_template->isAncestorOf(focus)) {
        SGrd_template->setFocus();
    }
    std::vector<std::string> names;
    for (int row = 1; row <= kCostTemplateRows; ++row) {
        // Empty rows are collected too, so the list has kCostTemplateRows entries and each name
        // keeps its position.
        names.push_back(SGrd_template->Cells(0, row));
        // The template is written in the edition's code page: a name holding
        // a character it cannot hold is said, and nothing is written.
        if (RefuseNotHeldText(names.back())) {
            return;
        }
    }
    // Cleared so that the message cannot report an error number left by an earlier call.
    errno = 0;
    if (!SaveCostTemplateLines(templatePath_, names)) {
        Message::ShowFileNotWritten(templatePath_, errno);
    }
}

// Takes the kind from the radio buttons before asking. Any answer but yes closes the dialog as
// rejected and does not return to it. Names edited but not saved are not written here.
void TFrmCostTemplate::BtnOKClick() {
    if (RBtnSimple->isChecked()) {
        templateKind_ = SimpleTemplate;
    } else if (RBtnDetail->isChecked()) {
        templateKind_ = DetailedTemplate;
    }
    const auto& texts = Translation::TransString().GetVesmiraIni()->FrmCostTemplate;
    Message::TConfirmDialog question;
    if (question.Show(UnescapeNewlines(texts.Msg0)) == Message::mrYes) {
        accept();
    } else {
        reject();
    }
}

} // namespace Economy::InitialCost
