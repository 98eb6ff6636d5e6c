/*
 * Runs the modal dialog in which the shadow judgement and the shadow density are set. The rules
 * and the working copy live in edit_: user input from the radio buttons, pattern list, grid and
 * density box is handed to it, and ControlsChanged, FillGrid and RepaintGraphs then bring its
 * state back to the widgets. The three paint boxes draw from edit_ at paint time, so they need no
 * data of their own. Since filling the grid raises the same signals as typing in it, filling_
 * marks the program's own changes. Document and density are written only by OKBtnClick, after the
 * leave rules of grid and density have run.
 */
#include "shading/ui/zuzihandanfrm.h"

#include "core/canvas.h"
#include "core/programstate.h"
#include "core/ui/dialogcontrols.h"
#include "core/ui/editregulation.h"
#include "core/ui/qtcanvas.h"
#include "core/ui/stringgrid.h"
#include "document/kage.h"
#include "localisation/transstring.h"
#include "localisation/ui/formtranslation.h"
#include "localisation/ui/uifont.h"
#include "platform/files.h"
#include "platform/locale.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPixmap>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QStyledItemDelegate>

#include <algorithm>

#include <functional>

// A paint box that draws through the canvas.
class TShadePaintBox : public QWidget {
public:
    // The callback runs at each paint, so whatever it captures must stay valid as long as the box
    // can be painted. The dialog passes lambdas that hold its own pointer, and the boxes are its
    // descendants.
    TShadePaintBox(QWidget* parent, const char* name,
                   std::function<void(TCanvas&, const TRect&)> paint)
        : QWidget(parent), paint_(std::move(paint)) {
        setObjectName(name);
    }

protected:
    // Painter, backend and canvas live for one paint event only. They are declared in order of
    // dependence, so the canvas goes first and the painter on this widget ends last.
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        TQtCanvasBackend backend(&painter);
        TCanvas canvas;
        canvas.SetHandle(&backend);
        canvas.Font.SetHeight(-12);
        paint_(canvas, TRect(0, 0, width(), height()));
    }

private:
    std::function<void(TCanvas&, const TRect&)> paint_;
};

namespace {

// The value cells' editor: its keys pass the grid's key filter.
class THandanGridDelegate : public QStyledItemDelegate {
public:
    THandanGridDelegate(QObject* parent, QObject* keyFilter)
        : QStyledItemDelegate(parent), keyFilter_(keyFilter) {}
    // While a cell is being edited the focus is in this editor and not in the grid, so a filter on
    // the grid alone would miss the typed keys.
    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                          const QModelIndex& index) const override {
        QWidget* editor = QStyledItemDelegate::createEditor(parent, option, index);
        editor->installEventFilter(keyFilter_);
        if (auto* line = qobject_cast<QLineEdit*>(editor)) {
            line->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        }
        return editor;
    }

private:
    QObject* keyFilter_;
};

// A picture that fails to load leaves an empty label with its name and geometry, so the
// constructor can still place the other controls around it.
QLabel* HandanImage(QWidget* parent, const char* name, const char* file, const QRect& geometry) {
    auto* image = new QLabel(parent);
    image->setObjectName(name);
    image->setGeometry(geometry);
    QPixmap picture;
    const std::string path = Platform::Files::NativePath(ProgramFolder() + "\\Images\\" + file);
    if (picture.load(QString::fromStdString(path))) {
        image->setPixmap(picture);
    }
    return image;
}

// The character a key event types, 0 when it types none.
char TypedChar(const QKeyEvent* key) {
    // Backspace is tested first because the range check below turns control characters into 0, and
    // the key filters are meant to see it as 8.
    if (key->key() == Qt::Key_Backspace) {
        return 8;
    }
    const QString text = key->text();
    // Enter, Tab and the arrow keys give 0 here, which eventFilter takes as nothing to filter. A
    // typed 5 comes back as '5', code 53.
    if (text.size() != 1 || text[0].unicode() < 32 || text[0].unicode() > 126) {
        return 0;
    }
    return static_cast<char>(text[0].unicode());
}

} // namespace

// The document and the int behind density must outlive the dialog, since OK writes to them. A null
// density reaches edit_ as -1. The order below matters: build the controls, set font and texts,
// place what depends on text width, show the values, and only then connect the signals.
TZuzi_Zuzi_Handan_Frm::TZuzi_Zuzi_Handan_Frm(QWidget* owner, Tkage& document, int* density)
    : QDialog(owner, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                         Qt::WindowCloseButtonHint),
      document_(document), density_(density), edit_(document, density ? *density : -1) {
    setObjectName("Zuzi_Zuzi_Handan_Frm");
    setWindowTitle(QString::fromUtf8("影判断の条件"));
    setModal(true);
    const bool japanese = Platform::ActiveLocale() == "JPN";
    // Other languages get 40 more pixels of width and grid columns of 100 instead of 80. The group
    // box is then 600 wide instead of 560 and the dialog 616 instead of 576.
    const int wide = japanese ? 0 : 40;
    gridColumnWidth_ = japanese ? 80 : 100;

    GroupBox_Cnd = new QGroupBox(QString::fromUtf8("【影判断の条件】"), this);
    GroupBox_Cnd->setObjectName("GroupBox_Cnd");
    GroupBox_Cnd->setGeometry(8, 8, 560 + wide, 505);
    RadioButton_Center = new QRadioButton(QStringLiteral("Center Point"), GroupBox_Cnd);
    RadioButton_Center->setObjectName("RadioButton_Center");
    RadioButton_Center->setGeometry(12, 20, 140, 20);
    RadioButton_Area = new QRadioButton(QStringLiteral("Area"), GroupBox_Cnd);
    RadioButton_Area->setObjectName("RadioButton_Area");
    RadioButton_Area->setGeometry(12, 160, 140, 20);

    CenterPoint_Img =
        HandanImage(GroupBox_Cnd, "CenterPoint_Img", "Center.bmp", QRect(20, 44, 60, 60));
    CenterPoint_Img2 =
        HandanImage(GroupBox_Cnd, "CenterPoint_Img2", "Center2.bmp", QRect(90, 44, 60, 60));
    Label_C_in = DialogControls::MakeFittedLabel(GroupBox_Cnd, "Label_C_in", "中心が影外", 20, 108);
    Label_C_out =
        DialogControls::MakeFittedLabel(GroupBox_Cnd, "Label_C_out", "中心が影内", 90, 108);
    Label_Center1 =
        DialogControls::MakeFittedLabel(GroupBox_Cnd, "Label_Center1", "日射低減[%]", 170, 18);
    Label_Center2 =
        DialogControls::MakeFittedLabel(GroupBox_Cnd, "Label_Center2", "日射低減[%]", 260, 18);
    for (QLabel* label : {Label_Center1, Label_Center2}) {
        QPalette p = label->palette();
        p.setColor(QPalette::WindowText, Qt::red);
        label->setPalette(p);
    }
    // Makes the paint callback of one bar: 0 draws with density 0, 1 with the current
    // GraphDensity. The inner lambda copies this and which, so it stays valid after the
    // constructor returns, and it asks for the density at each paint, so a repaint is enough after
    // a change.
    auto bar = [this](int which) {
        return [this, which](TCanvas& canvas, const TRect& box) {
            TShadeGraphLook look;
            look.face = FromQColor(palette().color(QPalette::Button));
            look.shadow = FromQColor(palette().color(QPalette::Dark));
            DrawCentreBar(canvas, box, which == 0 ? 0 : edit_.GraphDensity(), edit_, look);
        };
    };
    PaintBox_nisha1 = new TShadePaintBox(GroupBox_Cnd, "PaintBox_nisha1", bar(0));
    PaintBox_nisha1->setGeometry(170, 36, 80, 120);
    PaintBox_nisha2 = new TShadePaintBox(GroupBox_Cnd, "PaintBox_nisha2", bar(1));
    PaintBox_nisha2->setGeometry(260, 36, 80, 120);

    Area_Img = HandanImage(GroupBox_Cnd, "Area_Img", "Area.bmp", QRect(20, 184, 60, 60));
    ComboBox_Ptn = new QComboBox(GroupBox_Cnd);
    ComboBox_Ptn->setObjectName("ComboBox_Ptn");
    ComboBox_Ptn->setGeometry(90, 184, 2 * gridColumnWidth_ + 20, 22);
    // Row 0 and column 0 are fixed, so the values stand in column 1 from row 1 on. The alignment
    // callback and the itemChanged handler rely on this layout.
    StringGrid1 = new TStringGrid(GroupBox_Cnd);
    StringGrid1->setObjectName("StringGrid1");
    StringGrid1->SetColCount(2);
    StringGrid1->SetFixedCols(1);
    StringGrid1->SetFixedRows(1);
    StringGrid1->horizontalHeader()->setDefaultSectionSize(gridColumnWidth_);
    // The minimum lies below the row height of 25, so a larger minimum from the style cannot
    // stretch the rows. ControlsChanged calculates the grid's height from exactly 25 per row.
    StringGrid1->verticalHeader()->setMinimumSectionSize(20);
    StringGrid1->verticalHeader()->setDefaultSectionSize(25);
    StringGrid1->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    StringGrid1->setEditTriggers(QAbstractItemView::DoubleClicked |
                                 QAbstractItemView::EditKeyPressed |
                                 QAbstractItemView::AnyKeyPressed);
    // The view does not take ownership of a delegate, so the grid is made its parent. The dialog
    // is passed as the key filter.
    StringGrid1->setItemDelegate(new THandanGridDelegate(StringGrid1, this));
    StringGrid1->OnGetCellAlignment = [](int col, int row) -> Qt::Alignment {
        return Qt::AlignVCenter | (col == 1 && row >= 1 ? Qt::AlignRight : Qt::AlignHCenter);
    };
    // The grid needs the filter too: the key press that opens an editor arrives here, before the
    // editor exists.
    StringGrid1->installEventFilter(this);
    CheckBox_all = new QCheckBox(QString::fromUtf8("表展開"), GroupBox_Cnd);
    CheckBox_all->setObjectName("CheckBox_all");
    PaintBox_s_efct = new TShadePaintBox(
        GroupBox_Cnd, "PaintBox_s_efct", [this, japanese](TCanvas& canvas, const TRect& box) {
            TShadeGraphLook look;
            look.face = FromQColor(palette().color(QPalette::Button));
            look.shadow = FromQColor(palette().color(QPalette::Dark));
            look.japanese = japanese;
            DrawShadeEffectGraph(canvas, box, edit_, look);
        });
    const int extra = japanese ? 0 : fontMetrics().height();
    // The left edge follows the column width: 290 for columns of 80 and 330 for columns of 100.
    // The pattern list ends at 270 or 310, so the gap stays 20. Outside Japanese the graph starts
    // 8 higher and is one text line taller.
    PaintBox_s_efct->setGeometry(2 * gridColumnWidth_ + 130, 184 - (japanese ? 0 : 8), 200,
                                 200 + extra);

    GroupBox_nodo = new QGroupBox(QString::fromUtf8("【影濃度】"), this);
    GroupBox_nodo->setObjectName("GroupBox_nodo");
    GroupBox_nodo->setGeometry(8, 520, 200, 52);
    Edt_nodo = new QLineEdit(GroupBox_nodo);
    Edt_nodo->setObjectName("Edt_nodo");
    Edt_nodo->setGeometry(12, 20, 60, 22);
    Edt_nodo->setMaxLength(4);
    SetEditRightAligned(Edt_nodo);
    Edt_nodo->installEventFilter(this);
    DialogControls::MakeFittedLabel(GroupBox_nodo, "Label_nodo", "[%]", 78, 23);
    // Without a density the group stays visible but takes no input.
    GroupBox_nodo->setEnabled(density != nullptr);

    OKBtn = new QPushButton(QStringLiteral("OK"), this);
    OKBtn->setObjectName("OKBtn");
    OKBtn->setDefault(true);
    OKBtn->setGeometry(400 + wide, 540, 80, 25);
    CancelBtn = new QPushButton(QStringLiteral("Cancel"), this);
    CancelBtn->setObjectName("CancelBtn");
    CancelBtn->setAutoDefault(false);
    CancelBtn->setGeometry(488 + wide, 540, 80, 25);
    resize(576 + wide, 580);
    setFixedSize(size());

    // Font and translated texts must be in place before the moves below, which measure the labels.
    ApplyUiFont(this);
    Translation::Translate("TZuzi_Zuzi_Handan_Frm", this);
    // The two pictures with their captions and the two bars with their titles
    // stand side by side, each as wide as its text needs (the English texts
    // are wider than the pictures and bars).
    CenterPoint_Img2->move(std::max(90, Label_C_in->geometry().right() + 10), CenterPoint_Img2->y());
    // Each position builds on the one before, so the moves must stay in this order. If both
    // captions are 100 wide, the first ends at 119, the second picture and its caption go to 129,
    // that caption ends at 228 and the first bar goes to 244. With a title 70 wide the second bar
    // stands at 244 + 90 = 334.
    Label_C_out->move(CenterPoint_Img2->x(), Label_C_out->y());
    PaintBox_nisha1->move(std::max(170, Label_C_out->geometry().right() + 16), PaintBox_nisha1->y());
    Label_Center1->move(PaintBox_nisha1->x(), Label_Center1->y());
    PaintBox_nisha2->move(PaintBox_nisha1->x() + std::max(90, Label_Center1->width() + 10),
                          PaintBox_nisha2->y());
    Label_Center2->move(PaintBox_nisha2->x(), Label_Center2->y());
    const auto& t = Translation::TransString().GetVesmiraIni()->Zuzi_Handan_frm;
    // The position in this list is the index that SelectPattern gets and patternIndex holds: 0 is
    // Proportion, 1 to 4 the patterns, 5 and 6 the user settings. The entries must exist before
    // setCurrentIndex below, which has no effect on an empty list.
    for (const std::string* item : {&t.Proportion, &t.Pattern1, &t.Pattern2, &t.Pattern3,
                                    &t.Pattern4, &t.UserSetting1, &t.UserSetting2}) {
        ComboBox_Ptn->addItem(QString::fromStdString(*item));
    }

    // Showing.
    RadioButton_Center->setChecked(edit_.centreChecked);
    RadioButton_Area->setChecked(!edit_.centreChecked);
    ComboBox_Ptn->setCurrentIndex(edit_.patternIndex);
    Edt_nodo->setText(QString::fromStdString(edit_.densityText));
    ControlsChanged();

    // The buttons and the list are connected through clicked and activated, which setChecked and
    // setCurrentIndex do not emit. ControlsChanged can therefore set them without calling these
    // handlers again.
    connect(RadioButton_Center, &QRadioButton::clicked, this, [this] {
        edit_.SetCentreChecked(true);
        ControlsChanged();
    });
    connect(RadioButton_Area, &QRadioButton::clicked, this, [this] {
        edit_.SetCentreChecked(false);
        ControlsChanged();
    });
    connect(ComboBox_Ptn, &QComboBox::activated, this, [this](int index) {
        edit_.SelectPattern(index);
        ControlsChanged();
    });
    connect(CheckBox_all, &QCheckBox::clicked, this, [this](bool checked) {
        edit_.SetShowAllRows(checked);
        ControlsChanged();
    });
    // This signal also comes when FillGrid writes a cell, hence the test of filling_. The typed
    // text is passed on as it is, and the grid is filled again only when another cell is selected
    // or the grid is left.
    connect(StringGrid1, &QTableWidget::itemChanged, this, [this](QTableWidgetItem* item) {
        if (filling_ || item->column() != 1) {
            return;
        }
        edit_.SetCellText(item->row(), item->text().toStdString());
        RepaintGraphs();
    });
    // The row or column is -1 when no cell is current. SelectCell takes the column first, the
    // signal gives the row first. FillGrid then shows what edit_ made of the move, including the
    // cell it holds as current.
    connect(StringGrid1, &QTableWidget::currentCellChanged, this,
            [this](int row, int col, int, int) {
                if (filling_ || row < 0 || col < 0) {
                    return;
                }
                edit_.SelectCell(col, row);
                FillGrid();
            });
    // Watches the whole application, because the focus may go from the grid to its cell editor,
    // which is a child of the grid and does not count as leaving. Either widget can be null, for
    // instance when another program gets the focus; the grid then counts as left.
    connect(qApp, &QApplication::focusChanged, &focusWatch_, [this](QWidget* old, QWidget* now) {
        auto inside = [](QWidget* w, QWidget* control) {
            return w && (w == control || control->isAncestorOf(w));
        };
        if (inside(old, StringGrid1) && !inside(now, StringGrid1)) {
            edit_.GridExit();
            FillGrid();
        }
        if (old == Edt_nodo && now != Edt_nodo) {
            edit_.DensityExit();
            Edt_nodo->setText(QString::fromStdString(edit_.densityText));
        }
    });
    // textChanged also fires for setText, so the arrow keys and the leave rule update the colour
    // and the graphs through this handler as well.
    connect(Edt_nodo, &QLineEdit::textChanged, this, [this](const QString& text) {
        edit_.SetDensityText(text.toStdString());
        SetEditValidColor(Edt_nodo, !edit_.densityYellow);
        RepaintGraphs();
    });
    connect(OKBtn, &QPushButton::clicked, this, &TZuzi_Zuzi_Handan_Frm::OKBtnClick);
    connect(CancelBtn, &QPushButton::clicked, this, &QDialog::reject);
}

// Brings the widgets in line with edit_ after a change that can alter the number of rows or what
// is enabled. A plain cell edit does not need it and only repaints the graphs.
void TZuzi_Zuzi_Handan_Frm::ControlsChanged() {
    CheckBox_all->setChecked(edit_.showAllRows);
    ComboBox_Ptn->setEnabled(edit_.patternEnabled);
    StringGrid1->setEnabled(edit_.gridEnabled);
    CheckBox_all->setEnabled(edit_.showAllEnabled);
    // Both colours come from the dialog's palette and not from the grid's, which this code
    // overwrites. Otherwise the normal background could not be brought back.
    QPalette p = StringGrid1->palette();
    p.setColor(QPalette::Base,
               palette().color(edit_.gridReadOnlyLook ? QPalette::Button : QPalette::Base));
    StringGrid1->setPalette(p);
    FillGrid();
    const int rows = edit_.RowCount();
    const int width = 2 * gridColumnWidth_ + 4;
    // Ten rows need 25 * 10 + 4 = 254 pixels, which is also the fixed height used with the scroll
    // bar, so the grid never grows beyond it. Five rows give 129.
    if (rows > 10) {
        StringGrid1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
        StringGrid1->setGeometry(90, 212,
                                 width + StringGrid1->verticalScrollBar()->sizeHint().width(), 254);
    } else {
        StringGrid1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        StringGrid1->setGeometry(90, 212, width, 25 * rows + 4);
    }
    // Keeps the box just below the grid: at y 472 under the full height of 254, at 347 under five
    // rows.
    CheckBox_all->setGeometry(90, StringGrid1->geometry().bottom() + 7, 120, 20);
    RepaintGraphs();
}

// While filling_ is set, the itemChanged and currentCellChanged handlers return at once. Without
// it the fill would feed its own writes back into edit_ and call itself through the cell
// selection.
void TZuzi_Zuzi_Handan_Frm::FillGrid() {
    filling_ = true;
    StringGrid1->SetRowCount(edit_.RowCount());
    for (int row = 0; row < edit_.RowCount(); ++row) {
        StringGrid1->verticalHeader()->resizeSection(row, 25);
        for (int col = 0; col < 2; ++col) {
            // Writes only cells that differ, so unchanged ones raise no signal.
            if (StringGrid1->Cells(col, row) != edit_.Cell(col, row)) {
                StringGrid1->SetCells(col, row, edit_.Cell(col, row));
            }
        }
    }
    // With one row there is only the fixed one and no value cell to select. Note that
    // setCurrentCell takes the row first, while Cells and SetCells take the column first.
    if (edit_.RowCount() > 1 &&
        (StringGrid1->Col() != edit_.CurrentCol() || StringGrid1->Row() != edit_.CurrentRow())) {
        StringGrid1->setCurrentCell(edit_.CurrentRow(), edit_.CurrentCol());
    }
    filling_ = false;
    RepaintGraphs();
}

// update only schedules a paint, so several calls in one handler, as from ControlsChanged and the
// FillGrid inside it, end in a single one.
void TZuzi_Zuzi_Handan_Frm::RepaintGraphs() {
    PaintBox_s_efct->update();
    PaintBox_nisha1->update();
    PaintBox_nisha2->update();
}

// Sees the keys of the density box, the grid and its cell editor. Returning true swallows the key
// before the widget gets it.
bool TZuzi_Zuzi_Handan_Frm::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() != QEvent::KeyPress) {
        return QDialog::eventFilter(watched, event);
    }
    auto* key = static_cast<QKeyEvent*>(event);
    if (watched == Edt_nodo) {
        const int code = key->key();
        if (code == Qt::Key_PageUp || code == Qt::Key_PageDown || code == Qt::Key_Up ||
            code == Qt::Key_Down) {
            // Steps the density and swallows the key. The new text set below reaches the colour
            // and the graphs through textChanged.
            edit_.DensityKey(code == Qt::Key_PageUp     ? TShadeJudgementEdit::PageUp
                             : code == Qt::Key_PageDown ? TShadeJudgementEdit::PageDown
                             : code == Qt::Key_Up       ? TShadeJudgementEdit::Up
                                                        : TShadeJudgementEdit::Down);
            Edt_nodo->setText(QString::fromStdString(edit_.densityText));
            return true;
        }
        char typed = TypedChar(key);
        // Combinations with Ctrl skip the filter, so shortcuts such as copy and paste keep
        // working. The filter refuses a character by setting typed to 0, and the key is then
        // swallowed.
        if (typed != 0 && !(key->modifiers() & Qt::ControlModifier)) {
            TShadeJudgementEdit::FilterDensityKey(typed);
            return typed == 0;
        }
        return false;
    }
    // The grid and its cell editor.
    char typed = TypedChar(key);
    if (typed != 0 && !(key->modifiers() & Qt::ControlModifier)) {
        edit_.FilterGridKey(typed);
        return typed == 0;
    }
    return QDialog::eventFilter(watched, event);
}

void TZuzi_Zuzi_Handan_Frm::OKBtnClick() {
    // The leave rules of the grid and the density edit run first. They change
    // nothing for a control that was left already, so both run whether or not
    // the focus change reached them.
    if (auto* editor = StringGrid1->findChild<QLineEdit*>(); editor && editor->isVisible()) {
        // An open editor holds text that the grid does not have yet, so it is handed over here
        // before the leave rules judge the table.
        edit_.SetCellText(edit_.CurrentRow(), editor->text().toStdString());
    }
    OKBtn->setFocus();
    edit_.GridExit();
    edit_.DensityExit();
    // density_ may be null here, as in the constructor. Cancel goes to reject and skips this
    // write, so the edits are dropped with edit_.
    edit_.OK(document_, density_);
    accept();
}
