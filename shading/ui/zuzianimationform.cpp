/*
 * Lets the user choose the period, time range and kind of locus for a shadow or reflected-light
 * run and stores the choice in the document. The time inputs work through input_ and
 * timeControls_, while the custom patterns live in grid_, a model that StringGrid1 only displays.
 * Edits go from the cell editor into the model, the model applies its rules, and FillGrid() copies
 * the result back to the widget. An open editor must therefore be committed before the model is
 * changed or read. The document is written only in OKBtnClick(), once the inputs can be stored.
 */
#include "shading/ui/zuzianimationform.h"

#include "core/ui/dialogcontrols.h"
#include "core/ui/editregulation.h"
#include "core/ui/stringgrid.h"
#include "core/ui/typedkey.h"
#include "document/kage.h"
#include "localisation/formattext.h"
#include "localisation/transstring.h"
#include "localisation/ui/formtranslation.h"
#include "localisation/ui/uifont.h"
#include "model/panel.h"
#include "shading/calctime.h"
#include "shading/ui/locustimecontrols.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QGroupBox>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QShowEvent>
#include <QStyledItemDelegate>

#include <algorithm>
#include <initializer_list>
#include <vector>

namespace {

QString AnimationText(const std::string& text) {
    return QString::fromStdString(text);
}

// The pattern cells: guide lines every 5 and 10 rows, a light red frame
// inside an invalid cell, and an editor whose keys pass the form's filter.
class TPatternGridDelegate : public QStyledItemDelegate {
public:
    // The grid is also the QObject parent and so owns the delegate. The invalid callback is asked
    // at each paint, so no marks have to be kept here.
    TPatternGridDelegate(TStringGrid* grid, QObject* keyFilter,
                         std::function<bool(int, int)> invalid)
        : QStyledItemDelegate(grid), grid_(grid), keyFilter_(keyFilter),
          invalid_(std::move(invalid)) {}

    void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override {
        QStyledItemDelegate::initStyleOption(option, index);
        option->displayAlignment = grid_->CellAlignment(index.column(), index.row());
    }

    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                          const QModelIndex& index) const override {
        QWidget* editor = QStyledItemDelegate::createEditor(parent, option, index);
        // Sends the keys typed in the editor through the form's eventFilter(), which can swallow a
        // character before the line edit sees it.
        editor->installEventFilter(keyFilter_);
        if (auto* line = qobject_cast<QLineEdit*>(editor)) {
            line->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        }
        return editor;
    }

    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override {
        QStyledItemDelegate::paint(painter, option, index);
        const int col = index.column();
        const int row = index.row();
        // The heading row and the first column get neither guide lines nor frames.
        if (col < 1 || row < 1) {
            return;
        }
        const QRect r = option.rect;
        painter->save();
        // Tested before 5, since a multiple of 10 is one of 5 too: row 20 gets the 2 pixel black
        // line, row 15 the 1 pixel grey one.
        if (row % 10 == 0) {
            painter->fillRect(QRect(r.left(), r.bottom() - 1, r.width(), 2), Qt::black);
        } else if (row % 5 == 0) {
            painter->fillRect(QRect(r.left(), r.bottom(), r.width(), 1), QColor(127, 127, 127));
        }
        if (invalid_(col, row)) {
            painter->setPen(QPen(QColor(255, 102, 102), 2));
            painter->setBrush(Qt::NoBrush);
            // The inset keeps the 2 pixel pen within the cell, so neighbouring cells do not paint
            // over the frame.
            painter->drawRect(r.adjusted(2, 2, -1, -1));
        }
        painter->restore();
    }

private:
    TStringGrid* grid_;
    QObject* keyFilter_;
    std::function<bool(int, int)> invalid_;
};

TLocusTimeMessages AnimationMessages() {
    const auto& t = Translation::TransString().GetVesmiraIni()->ZuziAnimation;
    return {t.Msg0, t.Msg1};
}

// Design widths without and with the pattern panel. The panel gets 786 - 266 - 8 = 512 pixels;
// FitToTexts() widens both figures when the texts need more room.
constexpr int kNarrowWidth = 266;
constexpr int kWideWidth = 786;
constexpr int kFormHeight = 412;

} // namespace

// Builds the controls first, then applies font and translation, and connects the signals last, so
// that no handler runs on a half-built form. The document's values are mostly read later, in
// FormShow().
TZuziAnimationForm::TZuziAnimationForm(QWidget* owner, Tkage& document)
    : QDialog(owner, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                         Qt::WindowCloseButtonHint),
      document_(document), input_(document, AnimationMessages()),
      grid_(document.GetTime().GetYear()) {
    setObjectName(QStringLiteral("ZuziAnimationForm"));
    setWindowTitle(QStringLiteral("Shadow Simulating"));
    setModal(true);

    term_RG = new QGroupBox(QString::fromUtf8("期間指定"), this);
    term_RG->setObjectName(QStringLiteral("term_RG"));
    term_RG->setGeometry(8, 8, 250, 122);
    Sel_season_RB = DialogControls::MakeRadio(term_RG, "Sel_season_RB", "春分・夏至・秋分・冬至",
                                              12, 22, 230, 22);
    Sel_mntly_RB =
        DialogControls::MakeRadio(term_RG, "Sel_mntly_RB", "各月(15日)", 12, 46, 230, 22);
    Sel_free_RB = DialogControls::MakeRadio(term_RG, "Sel_free_RB", "任意設定", 12, 70, 230, 22);
    Sel_oneday_RB = DialogControls::MakeRadio(term_RG, "Sel_oneday_RB", "", 12, 94, 230, 22);
    // The starting choice, on which the default branch in FormShow() relies.
    Sel_oneday_RB->setChecked(true);

    Time_Grp = new QGroupBox(QString::fromUtf8("開始・終了・間隔"), this);
    Time_Grp->setObjectName(QStringLiteral("Time_Grp"));
    Time_Grp->setGeometry(8, 138, 250, 112);
    DialogControls::MakeFittedLabel(Time_Grp, "Label2", "From", 12, 27);
    Date_hour_1_csedt = new TLocusTimeSpin(Time_Grp, "Date_hour_1_csedt", 23);
    Date_hour_1_csedt->setGeometry(56, 22, 48, 24);
    DialogControls::MakeFittedLabel(Time_Grp, "Label3", ":", 108, 27);
    Date_min_1_csedt = new TLocusTimeSpin(Time_Grp, "Date_min_1_csedt", 59);
    Date_min_1_csedt->setGeometry(116, 22, 48, 24);
    DialogControls::MakeFittedLabel(Time_Grp, "Label4", "～", 172, 27);
    DialogControls::MakeFittedLabel(Time_Grp, "Label5", "To", 12, 55);
    Date_hour_2_csedt = new TLocusTimeSpin(Time_Grp, "Date_hour_2_csedt", 23);
    Date_hour_2_csedt->setGeometry(56, 50, 48, 24);
    DialogControls::MakeFittedLabel(Time_Grp, "Label6", ":", 108, 55);
    Date_min_2_csedt = new TLocusTimeSpin(Time_Grp, "Date_min_2_csedt", 59);
    Date_min_2_csedt->setGeometry(116, 50, 48, 24);
    Date_kankaku_edt = new QLineEdit(Time_Grp);
    Date_kankaku_edt->setObjectName(QStringLiteral("Date_kankaku_edt"));
    Date_kankaku_edt->setGeometry(56, 80, 48, 22);
    DialogControls::MakeFittedLabel(Time_Grp, "Label7", "minute intervals", 110, 83);

    GroupBoxKiseki = new QGroupBox(QString::fromUtf8("軌跡種別"), this);
    GroupBoxKiseki->setObjectName(QStringLiteral("GroupBoxKiseki"));
    GroupBoxKiseki->setGeometry(8, 258, 250, 74);
    RadioButtonZuzi =
        DialogControls::MakeRadio(GroupBoxKiseki, "RadioButtonZuzi", "影軌跡", 12, 22, 230, 22);
    RadioButtonHansha = DialogControls::MakeRadio(GroupBoxKiseki, "RadioButtonHansha", "反射光軌跡",
                                                  12, 46, 230, 22);
    RadioButtonZuzi->setChecked(true);

    OKBtn = DialogControls::MakeButton(this, "OKBtn", "実行", 8, 342, 120, 26);
    OKBtn->setDefault(true);
    OKBtn->setAutoDefault(true);
    CancelBtn = DialogControls::MakeButton(this, "CancelBtn", "キャンセル", 138, 342, 120, 26);
    Save_btn =
        DialogControls::MakeButton(this, "Save_btn", "設定を保存して閉じる", 8, 376, 250, 26);
    // OKBtnClick() serves both buttons and recognises this one by its tag.
    Save_btn->setProperty("Tag", 3);

    Pattern_pnl = new QWidget(this);
    Pattern_pnl->setObjectName(QStringLiteral("Pattern_pnl"));
    Pattern_pnl->setGeometry(kNarrowWidth, 8, kWideWidth - kNarrowWidth - 8, kFormHeight - 16);
    Label1 = DialogControls::MakeFittedLabel(Pattern_pnl, "Label1", "", 0, 4);
    StringGrid1 = new TStringGrid(Pattern_pnl);
    StringGrid1->setObjectName(QStringLiteral("StringGrid1"));
    StringGrid1->SetColCount(TLocusPatternGrid::kColumns);
    StringGrid1->SetRowCount(TLocusPatternGrid::kDesignRows);
    StringGrid1->SetFixedCols(1);
    StringGrid1->SetFixedRows(1);
    StringGrid1->horizontalHeader()->setDefaultSectionSize(62);
    StringGrid1->horizontalHeader()->resizeSection(0, 40);
    StringGrid1->verticalHeader()->setDefaultSectionSize(20);
    StringGrid1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    StringGrid1->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    StringGrid1->setGeometry(0, 24, Pattern_pnl->width(), 330);
    StringGrid1->setEditTriggers(QAbstractItemView::DoubleClicked |
                                 QAbstractItemView::EditKeyPressed |
                                 QAbstractItemView::AnyKeyPressed);
    StringGrid1->setItemDelegate(new TPatternGridDelegate(
        StringGrid1, this, [this](int col, int row) { return grid_.IsInvalidCell(col, row); }));
    StringGrid1->OnGetCellAlignment = [](int col, int row) -> Qt::Alignment {
        return Qt::AlignVCenter | (col >= 1 && row >= 1 ? Qt::AlignRight : Qt::AlignHCenter);
    };
    // The grid itself is filtered as well as its editors: Ctrl+V and the key press that would open
    // an editor arrive here.
    StringGrid1->installEventFilter(this);
    StringGrid1->setContextMenuPolicy(Qt::CustomContextMenu);
    Button1 = DialogControls::MakeButton(Pattern_pnl, "Button1", "削除", 0, 364, 100, 26);
    Button2 = DialogControls::MakeButton(Pattern_pnl, "Button2", "整列", 108, 364, 100, 26);
    Button3 =
        DialogControls::MakeButton(Pattern_pnl, "Button3", "時間帯自動設定", 216, 364, 140, 26);
    Pattern_pnl->hide();

    PopupMenu = new QMenu(this);
    PopupMenu->setObjectName(QStringLiteral("PopupMenu"));
    auto menuItem = [this](const char* name, const char* text) {
        QAction* action = PopupMenu->addAction(QString::fromUtf8(text));
        action->setObjectName(QString::fromLatin1(name));
        return action;
    };
    CutItem = menuItem("CutItem", "切り取り(&T)");
    CopyItem = menuItem("CopyItem", "コピー(&C)");
    // The two items stay in the menu object but can be neither seen nor triggered.
    for (QAction* hidden : {CutItem, CopyItem}) {
        hidden->setVisible(false);
        hidden->setEnabled(false);
    }
    PasteItem = menuItem("PasteItem", "貼り付け(&P)");
    PopupMenu->addSeparator();
    InsertItem = menuItem("InsertItem", "1行挿入(&I)");
    DeleteItem = menuItem("DeleteItem", "1行削除(&D)");

    narrowWidth_ = kNarrowWidth;
    wideWidth_ = kWideWidth;
    resize(kNarrowWidth, kFormHeight);
    setFixedSize(size());

    ApplyUiFont(this);
    ApplyUiFont(StringGrid1);
    Translation::Translate("TZuziAnimationForm", this);
    const auto& t = Translation::TransString().GetVesmiraIni()->ZuziAnimation;
    Label1->setText(AnimationText(t.CalcPattern));
    Label1->adjustSize();
    Sel_oneday_RB->setText(AnimationText(Localisation::FormatText(
        t.CadDay, document.GetTime().GetMonth(), document.GetTime().GetDay())));
    // Without a panel that shows reflected light the count stays 0; FormShow() then disables the
    // reflection choice and OKBtnClick() stores it as off.
    for (unsigned i = 0; i < document.GetPanelCount(); ++i) {
        if (document.GetPanel(i)->ReflectedLightVisible) {
            ++reflectingArrays_;
        }
    }
    periodMode_ = document.PeriodMode;
    // The first data cell; row 0 and column 0 are headings.
    grid_.SetCurrent(1, 1);

    timeControls_ = new TLocusTimeControls(
        this, input_, Date_kankaku_edt,
        {Date_hour_1_csedt, Date_min_1_csedt, Date_hour_2_csedt, Date_min_2_csedt});
    // toggled() fires both for the button switched on and for the one switched off. The handler
    // only reads the present state, so the second run ends in the same result.
    for (QRadioButton* radio : {Sel_season_RB, Sel_mntly_RB, Sel_free_RB, Sel_oneday_RB}) {
        connect(radio, &QRadioButton::toggled, this, [this] { Sel_season_RBClick(); });
    }
    connect(OKBtn, &QPushButton::clicked, this, [this] { OKBtnClick(OKBtn); });
    connect(Save_btn, &QPushButton::clicked, this, [this] { OKBtnClick(Save_btn); });
    connect(CancelBtn, &QPushButton::clicked, this, &QDialog::reject);
    connect(Button1, &QPushButton::clicked, this, &TZuziAnimationForm::Button1Click);
    connect(Button2, &QPushButton::clicked, this, &TZuziAnimationForm::Button2Click);
    connect(Button3, &QPushButton::clicked, this, &TZuziAnimationForm::Button3Click);
    connect(PasteItem, &QAction::triggered, this, &TZuziAnimationForm::PasteItemClick);
    connect(InsertItem, &QAction::triggered, this, &TZuziAnimationForm::InsertItemClick);
    connect(DeleteItem, &QAction::triggered, this, &TZuziAnimationForm::DeleteItemClick);
    connect(StringGrid1, &QWidget::customContextMenuRequested, this, [this](const QPoint& at) {
        // A scroll area reports the position relative to its viewport, so the viewport has to do
        // the mapping to the screen.
        PopupMenu->popup(StringGrid1->viewport()->mapToGlobal(at));
    });
    connect(StringGrid1, &QTableWidget::itemChanged, this, [this](QTableWidgetItem* item) {
        // FillGrid() is copying from the model; passing its writes back would only store the same
        // texts again.
        if (filling_) {
            return;
        }
        grid_.SetCell(item->column(), item->row(), item->text().toStdString());
        // The invalid frames are asked from the model during painting, so the view is repainted to
        // bring them up to date.
        StringGrid1->viewport()->update();
    });
    connect(StringGrid1, &QTableWidget::currentCellChanged, this,
            [this](int row, int col, int, int) {
                // Row and column are -1 when the grid has no current cell.
                if (filling_ || row < 0 || col < 0) {
                    return;
                }
                // At this point the model's current cell is still the one being left. The editor's
                // text has to go there before LeaveCell() is given the cell being entered.
                CommitEditor();
                LeaveCell(col, row);
            });
    // focusWatch_ is the context object of the connection, so this handler is disconnected when it
    // is destroyed.
    connect(qApp, &QApplication::focusChanged, &focusWatch_, [this](QWidget* old, QWidget* now) {
        auto inside = [this](QWidget* w) {
            return w && (w == StringGrid1 || StringGrid1->isAncestorOf(w));
        };
        // Moving between the grid and its own editor is no leave, and neither is opening the popup
        // menu, whose items act on the current cell. A null target, when the application loses
        // focus, does count as leaving.
        if (inside(old) && !inside(now) && (!now || !PopupMenu->isAncestorOf(now)) &&
            now != PopupMenu) {
            CommitEditor();
            LeaveCell(grid_.CurrentCol(), grid_.CurrentRow());
        }
    });
}

TZuziAnimationForm::~TZuziAnimationForm() = default;

void TZuziAnimationForm::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // Spontaneous show events come from the window system, for instance when a minimised window is
    // restored. Loading again then would throw away the user's edits.
    if (!event->spontaneous()) {
        FormShow();
    }
}

// Fills the controls from the document at each real show. The period choice comes from
// periodMode_, which was read in the constructor.
void TZuziAnimationForm::FormShow() {
    timeControls_->Show();
    RadioButtonHansha->setEnabled(reflectingArrays_ > 0);
    // A stored wish for reflection loci is followed only while there is a panel to reflect;
    // otherwise the shadow loci are selected.
    if (reflectingArrays_ > 0 && document_.ReflectionLoci) {
        RadioButtonHansha->setChecked(true);
    } else {
        RadioButtonZuzi->setChecked(true);
    }
    switch (periodMode_) {
    case Shadow::LocusPeriodSeasons:
        Sel_season_RB->setChecked(true);
        break;
    case Shadow::LocusPeriodMonthly:
        Sel_mntly_RB->setChecked(true);
        break;
    case Shadow::LocusPeriodPatterns:
        Sel_free_RB->setChecked(true);
        break;
    // One day, or an unknown mode: the button checked in the constructor stays checked.
    default:
        break;
    }
    // toggled() is not emitted for a button that was checked already, so the caption, panel and
    // width are set explicitly.
    Sel_season_RBClick();
    grid_.Load({document_.PeriodStarts, document_.PeriodEnds, document_.PeriodSteps});
    FillGrid();
    // Comes after FillGrid(), because the column widths are measured from the headings it has just
    // written.
    FitToTexts();
}

// Widens the controls to the translated texts and never makes one narrower than designed. It ends
// by calling Sel_season_RBClick(), which puts the new widths into effect.
void TZuziAnimationForm::FitToTexts() {
    // The left column: each radio button's text, the custom option's in both
    // its captions.
    const auto& t = Translation::TransString().GetVesmiraIni()->ZuziAnimation;
    // The size hint depends on the caption a button has at the moment, so the text is swapped in,
    // measured and put back.
    const auto needs = [](QRadioButton* radio, const QString& text) {
        const QString had = radio->text();
        radio->setText(text);
        const int width = radio->sizeHint().width();
        radio->setText(had);
        return width;
    };
    const std::vector<QRadioButton*> radios = {Sel_season_RB, Sel_mntly_RB, Sel_free_RB,
                                               Sel_oneday_RB, RadioButtonZuzi, RadioButtonHansha};
    // 230 is the design width. If no text is wider, the groups get 230 + 20 = 250 and the form 250
    // + 16 = 266, the same as kNarrowWidth.
    int radioWidth = 230;
    for (QRadioButton* radio : radios) {
        radioWidth = std::max(radioWidth, radio->sizeHint().width());
    }
    // The caption of this button changes with its state, so room is kept for the longer one;
    // otherwise it could be cut off after a click.
    for (const std::string& text : {t.CalcWithRight, t.OptionSetting}) {
        radioWidth = std::max(radioWidth, needs(Sel_free_RB, AnimationText(text)));
    }
    const int groupWidth = radioWidth + 20;
    for (QRadioButton* radio : radios) {
        radio->resize(radioWidth, radio->height());
    }
    for (QWidget* group : std::initializer_list<QWidget*>{term_RG, Time_Grp, GroupBoxKiseki}) {
        group->resize(groupWidth, group->height());
    }
    Save_btn->resize(groupWidth, Save_btn->height());
    narrowWidth_ = groupWidth + 16;

    // The pattern grid: each column as wide as its heading, the panel as wide
    // as the grid and its buttons.
    int gridWidth = 2 * StringGrid1->frameWidth() + StringGrid1->verticalScrollBar()->sizeHint().width();
    // gridWidth already holds both frame edges and the scroll bar, which is always shown; the
    // columns are added to it.
    for (int col = 0; col < StringGrid1->ColCount(); ++col) {
        const QString heading = QString::fromStdString(StringGrid1->Cells(col, 0));
        const int width =
            std::max(StringGrid1->columnWidth(col), StringGrid1->TextColumnWidth(heading));
        StringGrid1->setColumnWidth(col, width);
        gridWidth += width;
    }
    Button3->resize(std::max(Button3->width(), Button3->sizeHint().width()), Button3->height());
    // The widest of three needs decides: the design width of 512, the grid with all its columns,
    // or the right edge of the last button.
    const int panelWidth = std::max({kWideWidth - kNarrowWidth - 8, gridWidth,
                                     Button3->x() + Button3->width()});
    StringGrid1->resize(panelWidth, StringGrid1->height());
    Pattern_pnl->setGeometry(narrowWidth_, Pattern_pnl->y(), panelWidth, Pattern_pnl->height());
    // With the design widths this gives 266 + 512 + 8 = 786, the same as kWideWidth.
    wideWidth_ = narrowWidth_ + panelWidth + 8;
    Sel_season_RBClick();
}

// Derives caption, panel and form width from the state of Sel_free_RB alone, so it can be called
// at any time and repeated.
void TZuziAnimationForm::Sel_season_RBClick() {
    const bool free = Sel_free_RB->isChecked();
    const auto& t = Translation::TransString().GetVesmiraIni()->ZuziAnimation;
    Sel_free_RB->setText(AnimationText(free ? t.CalcWithRight : t.OptionSetting));
    Pattern_pnl->setVisible(free);
    // The size is fixed, so the user cannot resize the form; only this call switches it between
    // narrow and wide.
    setFixedSize(free ? wideWidth_ : narrowWidth_, kFormHeight);
}

int TZuziAnimationForm::PeriodMode() const {
    if (Sel_season_RB->isChecked()) {
        return Shadow::LocusPeriodSeasons;
    }
    if (Sel_mntly_RB->isChecked()) {
        return Shadow::LocusPeriodMonthly;
    }
    if (Sel_free_RB->isChecked()) {
        return Shadow::LocusPeriodPatterns;
    }
    // Reached when none of the other three is checked, so one day is also the fallback.
    return Shadow::LocusPeriodOneDay;
}

// Copies the model into the widget. filling_ silences the cell handlers meanwhile; without it
// setCurrentCell() below would call LeaveCell(), which calls FillGrid() again.
void TZuziAnimationForm::FillGrid() {
    filling_ = true;
    // The model's row count can differ from the widget's, so the widget is matched before its
    // cells are written.
    if (StringGrid1->RowCount() != grid_.RowCount()) {
        StringGrid1->SetRowCount(grid_.RowCount());
    }
    for (int row = 0; row < grid_.RowCount(); ++row) {
        for (int col = 0; col < grid_.ColCount(); ++col) {
            const std::string text = grid_.Cell(col, row);
            // Only cells that differ are written, which spares the widget needless change signals.
            if (StringGrid1->Cells(col, row) != text) {
                StringGrid1->SetCells(col, row, text);
            }
        }
    }
    // The model decides which cell is current. Note the order of arguments: setCurrentCell() takes
    // the row first, the model's methods the column.
    if (StringGrid1->Col() != grid_.CurrentCol() || StringGrid1->Row() != grid_.CurrentRow()) {
        StringGrid1->setCurrentCell(grid_.CurrentRow(), grid_.CurrentCol());
    }
    filling_ = false;
    StringGrid1->viewport()->update();
}

QLineEdit* TZuziAnimationForm::OpenEditor() const {
    for (auto* editor : StringGrid1->viewport()->findChildren<QLineEdit*>()) {
        // A closed editor can remain a child of the viewport until Qt deletes it, so only a
        // visible one counts as open.
        if (editor->isVisible()) {
            return editor;
        }
    }
    return nullptr;
}

// Puts the text of an open editor into the model's current cell and leaves the editor open.
// Without an editor it does nothing, so callers need not check first.
void TZuziAnimationForm::CommitEditor() {
    if (QLineEdit* editor = OpenEditor()) {
        grid_.SetCell(grid_.CurrentCol(), grid_.CurrentRow(), editor->text().toStdString());
    }
}

void TZuziAnimationForm::CloseEditor() {
    CommitEditor();
    if (QLineEdit* editor = OpenEditor()) {
        // Closed without writing back: the model holds its text already.
        emit StringGrid1->itemDelegate()->closeEditor(editor, QAbstractItemDelegate::NoHint);
        // Deletion by the view may come later; hiding the editor now makes OpenEditor() return
        // null from here on, so its old text cannot be committed again.
        editor->hide();
    }
}

// Takes the cell that becomes current; passing the current cell itself applies the rules without
// moving. The model may have altered texts, so the widget is filled again.
void TZuziAnimationForm::LeaveCell(int col, int row) {
    grid_.LeaveCell(col, row);
    FillGrid();
}

void TZuziAnimationForm::PasteText(const std::string& text) {
    // Checked before the editor is closed, so a refused paste changes nothing at all.
    if (!grid_.IsDataCell(grid_.CurrentCol(), grid_.CurrentRow())) {
        return;
    }
    CloseEditor();
    grid_.Paste(text);
    FillGrid();
}

void TZuziAnimationForm::PasteItemClick() {
    PasteText(QApplication::clipboard()->text().toStdString());
}

// The row and button handlers share one pattern: close the editor so that its text is in the
// model, change the model, then copy it back. Without the last step the widget would go on showing
// the old rows.
void TZuziAnimationForm::InsertItemClick() {
    CloseEditor();
    grid_.InsertRow();
    FillGrid();
}

void TZuziAnimationForm::DeleteItemClick() {
    CloseEditor();
    grid_.DeleteRow();
    FillGrid();
}

void TZuziAnimationForm::Button1Click() {
    // Closing first matters here too: an editor left open could write its text back into the
    // cleared grid.
    CloseEditor();
    grid_.Clear();
    FillGrid();
}

void TZuziAnimationForm::Button2Click() {
    CloseEditor();
    // The cell just edited has not been left yet, so its leave rules are run in place before the
    // rows are arranged.
    grid_.LeaveCell(grid_.CurrentCol(), grid_.CurrentRow());
    grid_.Arrange();
    FillGrid();
}

void TZuziAnimationForm::Button3Click() {
    CloseEditor();
    grid_.LeaveCell(grid_.CurrentCol(), grid_.CurrentRow());
    // The hours and minutes come from the input state, but the interval is passed as the text now
    // in its field.
    grid_.FillTimeBand(input_.spins[TLocusTimeInput::StartHour],
                       input_.spins[TLocusTimeInput::StartMinute],
                       input_.spins[TLocusTimeInput::EndHour],
                       input_.spins[TLocusTimeInput::EndMinute],
                       Date_kankaku_edt->text().toStdString());
    FillGrid();
}

// Watches the grid and its cell editors. Returning true swallows the key; everything that is not a
// key press goes on to QDialog.
bool TZuziAnimationForm::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() != QEvent::KeyPress) {
        return QDialog::eventFilter(watched, event);
    }
    const auto* key = static_cast<QKeyEvent*>(event);
    // Ctrl+V pastes into the grid only while no editor is open.
    if (watched == StringGrid1 && key->key() == Qt::Key_V &&
        (key->modifiers() & Qt::ControlModifier) && !OpenEditor()) {
        if (grid_.IsDataCell(grid_.CurrentCol(), grid_.CurrentRow())) {
            PasteItemClick();
        }
        // Swallowed even if the current cell takes no paste, so the grid does not go on to handle
        // the key itself.
        return true;
    }
    char typed = 0;
    if (TypedCharacter(*key, '\x7f', typed)) {
        // The filter sets a refused character to 0, and the key is then swallowed; an accepted one
        // goes on unchanged.
        TLocusTimeInput::FilterKey(typed);
        return typed == 0;
    }
    return QDialog::eventFilter(watched, event);
}

// Takes a snapshot of the settings this dialog can change. Times are reduced to total seconds, so
// two snapshots compare as plain numbers.
TZuziAnimationForm::TStoredSettings TZuziAnimationForm::Stored() const {
    const auto seconds = [](const std::vector<Ttime>& times) {
        std::vector<int32_t> totals;
        totals.reserve(times.size());
        for (const Ttime& time : times) {
            totals.push_back(time.GetTotalSeconds());
        }
        return totals;
    };
    return {document_.SimStep,
            document_.SimStart.GetTotalSeconds(),
            document_.SimEnd.GetTotalSeconds(),
            document_.PeriodMode,
            document_.ReflectionLoci,
            seconds(document_.PeriodStarts),
            seconds(document_.PeriodEnds),
            document_.PeriodSteps};
}

// Commits all pending input, checks it, stores it and closes the dialog. It serves both the run
// button and the save button.
void TZuziAnimationForm::OKBtnClick(QPushButton* sender) {
    // Done before the focus moves, because leaving the grid can close the editor.
    CommitEditor();
    OKBtn->setFocus();
    // The leave rules of the input being left; they change nothing for one
    // that was left already.
    timeControls_->RunExitRules();
    // Runs the leave rules for the current pattern cell, as if the user had moved away from it.
    LeaveCell(grid_.CurrentCol(), grid_.CurrentRow());
    // The dialog stays open and the document has not been touched yet.
    if (!input_.CanStore()) {
        return;
    }
    // Must be taken before input_.Store(), the first step that writes to the document.
    const TStoredSettings before = Stored();
    input_.Store(document_);
    document_.PeriodMode = PeriodMode();
    // A checked button is not enough: without a reflecting panel the setting is stored as off.
    document_.ReflectionLoci = reflectingArrays_ > 0 && RadioButtonHansha->isChecked();
    // Built only after input_.Store(), so the patterns are based on SimStart as it stands after
    // storing.
    TLocusPatternGrid::TPatterns patterns = grid_.Patterns(document_.SimStart);
    document_.PeriodStarts = std::move(patterns.Starts);
    document_.PeriodEnds = std::move(patterns.Ends);
    document_.PeriodSteps = std::move(patterns.Intervals);
    // The flag marks settings stored by this dialog; settings stored as they
    // were read change nothing the project saves.
    if (!(Stored() == before)) {
        // The flag is only ever set here; unchanged settings leave it as it was and do not clear
        // it.
        document_.PeriodFlag = true;
    }
    // The caller tells the two buttons apart by the result: the tag 3 of the save button gives
    // kSaveResult, and any other sender, or none, gives Accepted.
    done(sender && sender->property("Tag").toInt() == 3 ? kSaveResult : QDialog::Accepted);
}
