// Every form of the catalogue, in both editions, as a user meets it and in each
// page of its tabs: each text of a label, button, check box, radio button, group
// title, grid header, edit and combo item fits its control in width and height
// (and its control's parent), a word-wrapped label fits in the lines its box
// shows, and no two visible sibling texts overlap. VSM_UI_GRAB_DIR keeps the
// forms' pictures.
#include "app/applicationcore.h"
#include "app/tools/formcatalogue.h"
#include "app/ui/mainform.h"
#include "app/ui/tests/plainenglish.h"
#include "core/tests/recordingsink.h"
#include "core/ui/stringgrid.h"
#include "core/ui/tests/uigrab.h"
#include "document/kage.h"
#include "electrical/systemdiagnosis.h"
#include "electrical/ui/stringdetailfrm.h"
#include "electrical/ui/stringgridfrm.h"
#include "electrical/ui/systemdetailfrm.h"
#include "equipment/inverter.h"
#include "iv/warningthreshold.h"
#include "localisation/ui/layouthelpers.h"
#include "objectdialogs/ui/objectdialogframe.h"
#include "yield/ui/wattsetteifrm.h"

#include <QAbstractButton>
#include <QAbstractScrollArea>
#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QSpinBox>
#include <QStyle>
#include <QStyleOptionComboBox>
#include <QStyleOptionFrame>
#include <QStyleOptionGroupBox>
#include <QStyleOptionHeader>
#include <QTabWidget>
#include <QTableView>
#include <QTextEdit>
#include <QTextLayout>
#include <QTreeView>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace app_ui_formfit_test_file {

namespace {

const std::string kHouse = std::string(VSM_DATA_DIR) + "/samples/house.vsm";

// Where a control draws its text, in its parent's coordinates, and how much
// room the text needs.
struct TTextPlace {
    QWidget* control = nullptr;
    QString text;
    QRect drawn; // in the parent's coordinates
    int needs = 0;
    int has = 0;
    int needsHeight = 0;
    int hasHeight = 0;
};

QString Shown(QString text) {
    // A mnemonic's ampersand is not drawn; "&&" is one.
    text.replace(QStringLiteral("&&"), QStringLiteral("\x01"));
    text.remove('&');
    text.replace(QChar(1), QChar('&'));
    return text;
}

int LongestLine(const QFontMetrics& metrics, const QString& text) {
    int widest = 0;
    for (const QString& line : text.split('\n')) {
        widest = std::max(widest, metrics.horizontalAdvance(line));
    }
    return widest;
}

// The height the lines of a text take (a glyph's ascent and descent each).
int LinesHeight(const QFontMetrics& metrics, const QString& text) {
    const int lines = static_cast<int>(text.count('\n')) + 1;
    return metrics.height() + (lines - 1) * metrics.lineSpacing();
}

// The widest line of a text wrapped at word boundaries in the width, as a
// label draws it.
int WrappedWidest(const QFont& font, const QString& text, int width) {
    qreal widest = 0;
    for (const QString& paragraph : text.split('\n')) {
        QTextLayout layout(paragraph, font);
        QTextOption option;
        option.setWrapMode(QTextOption::WordWrap);
        layout.setTextOption(option);
        layout.beginLayout();
        for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
            line.setLineWidth(width);
            widest = std::max(widest, line.naturalTextWidth());
        }
        layout.endLayout();
    }
    return static_cast<int>(std::ceil(widest));
}

// The run of width needs placed in has by the alignment (left, right, centre).
int AlignedLeft(Qt::Alignment alignment, int has, int needs) {
    if (alignment & Qt::AlignRight) {
        return std::max(0, has - needs);
    }
    if (alignment & Qt::AlignHCenter) {
        return std::max(0, (has - needs) / 2);
    }
    return 0;
}

bool TextPlace(QWidget* w, TTextPlace& place) {
    place.control = w;
    const QRect g = w->geometry();
    if (auto* label = qobject_cast<QLabel*>(w)) {
        if (label->text().isEmpty()) {
            return false;
        }
        const QFontMetrics metrics = label->fontMetrics();
        place.text = label->text();
        const bool rich = label->textFormat() == Qt::RichText ||
                          (label->textFormat() == Qt::AutoText && Qt::mightBeRichText(place.text));
        const int frame = label->frameWidth() + label->margin() + std::max(0, label->indent());
        place.hasHeight = g.height();
        if (label->wordWrap()) {
            // The lines the text wraps to in the box's width must fit its
            // height, and each line its width (a word longer than the width
            // runs past it).
            place.needs =
                rich ? 0
                     : WrappedWidest(label->font(), Shown(place.text), g.width() - 2 * frame) +
                           2 * frame;
            place.has = g.width();
            place.needsHeight = label->heightForWidth(g.width());
            place.drawn = g;
            return true;
        }
        place.needs = (rich ? label->sizeHint().width()
                            : LongestLine(metrics, Shown(place.text)) + 2 * frame);
        place.needsHeight = (rich ? label->sizeHint().height()
                                  : LinesHeight(metrics, Shown(place.text)) + 2 * frame);
        place.has = g.width();
        const int width = std::min(place.needs, g.width());
        place.drawn = QRect(g.x() + AlignedLeft(label->alignment(), g.width(), width), g.y(),
                            width, g.height());
        return true;
    }
    if (auto* push = qobject_cast<QPushButton*>(w)) {
        if (push->text().isEmpty()) {
            return false;
        }
        place.text = push->text();
        // The style's least button width is no text's need.
        place.needs = push->fontMetrics().horizontalAdvance(Shown(place.text)) + 6 +
                      (push->icon().isNull() ? 0 : push->iconSize().width() + 4);
        place.has = g.width();
        place.needsHeight = LinesHeight(push->fontMetrics(), Shown(place.text));
        place.hasHeight = g.height();
        place.drawn = g;
        return true;
    }
    if (auto* button = qobject_cast<QAbstractButton*>(w)) {
        if (button->text().isEmpty()) {
            return false;
        }
        place.text = button->text();
        place.needs = button->sizeHint().width();
        place.has = g.width();
        place.needsHeight = LinesHeight(button->fontMetrics(), Shown(place.text));
        place.hasHeight = g.height();
        place.drawn = QRect(g.x(), g.y(), std::min(place.needs, g.width()), g.height());
        return true;
    }
    if (auto* group = qobject_cast<QGroupBox*>(w)) {
        if (group->title().isEmpty()) {
            return false;
        }
        QStyleOptionGroupBox option;
        option.initFrom(group);
        option.text = group->title();
        option.lineWidth = 1;
        option.midLineWidth = 0;
        option.textAlignment = Qt::Alignment(group->alignment());
        option.subControls = QStyle::SC_GroupBoxFrame | QStyle::SC_GroupBoxLabel;
        if (group->isCheckable()) {
            option.subControls |= QStyle::SC_GroupBoxCheckBox;
        }
        const QRect label =
            group->style()->subControlRect(QStyle::CC_GroupBox, &option, QStyle::SC_GroupBoxLabel,
                                           group);
        place.text = group->title();
        place.needs = label.left() + group->fontMetrics().horizontalAdvance(Shown(place.text)) + 2;
        place.has = g.width();
        place.drawn = label.translated(g.topLeft()).intersected(g);
        place.needsHeight = group->fontMetrics().height();
        place.hasHeight = g.height();
        return true;
    }
    return false;
}

// The texts of an edit or combo box wider than the room the control gives
// them: an edit's text, and every item a combo box can show.
void EntryFaults(QWidget* w, std::vector<std::string>& faults, const std::string& name) {
    const auto check = [&](const QString& text, int needs, int has, int needsHeight,
                           int hasHeight) {
        if (!text.isEmpty() && (needs > has || needsHeight > hasHeight)) {
            faults.push_back(name + " text \"" + text.toStdString() + "\" needs " +
                             std::to_string(needs) + " x " + std::to_string(needsHeight) +
                             " of " + std::to_string(has) + " x " + std::to_string(hasHeight));
        }
    };
    if (auto* edit = qobject_cast<QLineEdit*>(w)) {
        if (edit->echoMode() != QLineEdit::Normal) {
            return;
        }
        QStyleOptionFrame option;
        option.initFrom(edit);
        option.rect = edit->rect();
        option.lineWidth = edit->hasFrame() ? edit->style()->pixelMetric(
                                                  QStyle::PM_DefaultFrameWidth, &option, edit)
                                            : 0;
        const QMargins margins = edit->textMargins();
        const QRect room = edit->style()
                               ->subElementRect(QStyle::SE_LineEditContents, &option, edit)
                               .marginsRemoved(margins);
        const QFontMetrics metrics = edit->fontMetrics();
        // The edit keeps two pixels clear each side of its text.
        check(edit->text(), metrics.horizontalAdvance(edit->text()) + 4, room.width(),
              metrics.height(), room.height() + 2);
        return;
    }
    if (auto* combo = qobject_cast<QComboBox*>(w)) {
        if (combo->isEditable()) {
            return; // its edit is walked as an edit
        }
        QStyleOptionComboBox option;
        option.initFrom(combo);
        option.editable = false;
        option.frame = combo->hasFrame();
        const QRect room = combo->style()->subControlRect(QStyle::CC_ComboBox, &option,
                                                          QStyle::SC_ComboBoxEditField, combo);
        const QFontMetrics metrics = combo->fontMetrics();
        for (int i = 0; i < combo->count(); ++i) {
            const QString text = combo->itemText(i);
            const int icon = combo->itemIcon(i).isNull() ? 0 : combo->iconSize().width() + 4;
            check(text, metrics.horizontalAdvance(text) + icon, room.width(), metrics.height(),
                  room.height() + 2);
        }
    }
}

std::string Name(const QWidget* w) {
    return w->objectName().isEmpty() ? std::string("(unnamed ") + w->metaObject()->className() + ")"
                                     : w->objectName().toStdString();
}

// The width a grid's cell asks for its text: the room its delegate measures
// with the cell's own font and margins, at least the text in the grid's font.
int CellNeeds(QTableView* grid, int col, int row, const QString& text) {
    const int margin =
        2 * (grid->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, grid) + 1);
    int needs = LongestLine(grid->fontMetrics(), text) + margin;
    const QModelIndex index = grid->model()->index(row, col);
    if (QAbstractItemDelegate* delegate = grid->itemDelegateForIndex(index)) {
        QStyleOptionViewItem option;
        option.initFrom(grid);
        option.font = grid->font();
        option.fontMetrics = grid->fontMetrics();
        option.features = QStyleOptionViewItem::HasDisplay;
        needs = std::max(needs, delegate->sizeHint(option, index).width());
    }
    return needs;
}

// The width a cell of the column draws in: the column's less its grid line.
int CellRoom(QTableView* grid, int col) {
    return grid->columnWidth(col) - (grid->showGrid() ? 1 : 0);
}

// The header texts of a grid that do not fit their columns: the fixed cells
// of a string grid and the labels of a shown horizontal header.
void GridFaults(QTableView* grid, std::vector<std::string>& faults) {
    const QFontMetrics metrics = grid->fontMetrics();
    QAbstractItemModel* model = grid->model();
    if (!model) {
        return;
    }
    const auto check = [&](const QString& text, int needs, int has, int col, int row) {
        if (!text.isEmpty() && needs > has) {
            faults.push_back(Name(grid) + " header (" + std::to_string(col) + ", " +
                             std::to_string(row) + ") \"" + text.toStdString() + "\" needs " +
                             std::to_string(needs) + " of " + std::to_string(has));
        }
    };
    if (auto* strings = qobject_cast<TStringGrid*>(grid)) {
        for (int row = 0; row < model->rowCount(); ++row) {
            if (grid->isRowHidden(row)) {
                continue;
            }
            for (int col = 0; col < model->columnCount(); ++col) {
                if (!strings->IsFixedCell(col, row) || grid->isColumnHidden(col) ||
                    grid->columnWidth(col) <= 0) {
                    continue;
                }
                const QString text = QString::fromStdString(strings->Cells(col, row));
                check(text, CellNeeds(grid, col, row, text), CellRoom(grid, col), col, row);
            }
        }
    }
    // The cells' own texts, which the grid cuts with "..." where they do not fit.
    const bool stringGrid = qobject_cast<TStringGrid*>(grid) != nullptr;
    for (int row = 0; row < model->rowCount(); ++row) {
        if (grid->isRowHidden(row)) {
            continue;
        }
        for (int col = 0; col < model->columnCount(); ++col) {
            if (grid->isColumnHidden(col) || grid->columnWidth(col) <= 0 ||
                (stringGrid && static_cast<TStringGrid*>(grid)->IsFixedCell(col, row))) {
                continue;
            }
            const QString text = model->index(row, col).data(Qt::DisplayRole).toString();
            const int needs = text.isEmpty() ? 0 : CellNeeds(grid, col, row, text);
            if (needs > CellRoom(grid, col)) {
                faults.push_back(Name(grid) + " cell (" + std::to_string(col) + ", " +
                                 std::to_string(row) + ") \"" + text.toStdString() + "\" needs " +
                                 std::to_string(needs) + " of " +
                                 std::to_string(CellRoom(grid, col)));
            }
        }
    }
    // Without a horizontal scroll bar to reach them, the visible columns end
    // inside the viewport (not under a vertical scroll bar or past the frame).
    // A column cut within its cell's margin cuts no text.
    if (!grid->horizontalScrollBar()->isVisibleTo(grid)) {
        const int room = grid->viewport()->width() +
                         grid->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, grid) +
                         1;
        for (int col = 0; col < model->columnCount(); ++col) {
            if (grid->isColumnHidden(col) || grid->columnWidth(col) <= 0) {
                continue;
            }
            const int right = grid->columnViewportPosition(col) + grid->columnWidth(col) -
                              (grid->showGrid() ? 1 : 0);
            if (right > room) {
                faults.push_back(Name(grid) + " column " + std::to_string(col) + " ends at " +
                                 std::to_string(right) + " of the " + std::to_string(room) +
                                 " its viewport shows");
            }
        }
    }
    QHeaderView* header = grid->horizontalHeader();
    if (header && header->isVisibleTo(grid->window())) {
        const QFontMetrics headerMetrics = header->fontMetrics();
        for (int col = 0; col < model->columnCount(); ++col) {
            if (header->isSectionHidden(col) || header->sectionSize(col) <= 0) {
                continue;
            }
            // The room the header's own style asks for the label.
            QStyleOptionHeader option;
            option.initFrom(header);
            option.section = col;
            option.text = model->headerData(col, Qt::Horizontal).toString();
            option.fontMetrics = headerMetrics;
            const int needs =
                header->style()->sizeFromContents(QStyle::CT_HeaderSection, &option, QSize(), header)
                    .width();
            check(option.text, needs, header->sectionSize(col), col, -1);
        }
    }
}

// The lines of a tree that its column cuts (with "..." or at the edge): each
// shown item's text, icon and margins against the room its column gives it
// beside its indentation.
void TreeFaults(QTreeView* tree, std::vector<std::string>& faults) {
    QAbstractItemModel* model = tree->model();
    if (!model) {
        return;
    }
    const std::function<void(const QModelIndex&)> walk = [&](const QModelIndex& parent) {
        for (int row = 0; row < model->rowCount(parent); ++row) {
            const QModelIndex index = model->index(row, 0, parent);
            if (tree->isRowHidden(row, parent)) {
                continue;
            }
            QStyleOptionViewItem option;
            option.initFrom(tree);
            option.font = tree->font();
            option.fontMetrics = tree->fontMetrics();
            option.features = QStyleOptionViewItem::HasDisplay;
            const int needs = tree->itemDelegateForIndex(index)->sizeHint(option, index).width();
            const int has = tree->visualRect(index).width();
            if (needs > has) {
                faults.push_back(
                    Name(tree) + " line \"" + index.data(Qt::DisplayRole).toString().toStdString() +
                    "\" needs " + std::to_string(needs) + " of " + std::to_string(has));
            }
            if (tree->isExpanded(index)) {
                walk(index);
            }
        }
    };
    walk(QModelIndex());
}

// A control that takes typed or chosen values and draws over what lies under it.
bool IsField(const QWidget* w) {
    return qobject_cast<const QLineEdit*>(w) || qobject_cast<const QComboBox*>(w) ||
           qobject_cast<const QAbstractSpinBox*>(w) || qobject_cast<const QAbstractItemView*>(w) ||
           qobject_cast<const QPlainTextEdit*>(w) || qobject_cast<const QTextEdit*>(w);
}

// The part of a rectangle in the coordinates of w's parent that shows in the
// form (each ancestor cuts what lies outside it), in the form's coordinates.
QRect ShownInForm(const QWidget* w, QRect r, const QWidget* form) {
    for (const QWidget* p = w->parentWidget(); p; p = p->parentWidget()) {
        r = r.intersected(p->rect());
        if (p == form || p->isWindow()) {
            break;
        }
        r.translate(p->pos());
    }
    return r;
}

// The first ancestor of a text's control, up to the form, whose edge cuts
// the text drawn at `drawn` (in the control's parent's coordinates), with
// the text's place in its coordinates; none when the text shows whole.
const QWidget* CuttingAncestor(const QWidget* control, QRect drawn, const QWidget* form,
                               QRect& in) {
    for (const QWidget* p = control->parentWidget(); p; p = p->parentWidget()) {
        // What a scroll area holds is brought into its view by scrolling.
        if (auto* area = qobject_cast<const QAbstractScrollArea*>(p->parentWidget());
            area && area->viewport() == p) {
            break;
        }
        if (drawn.left() < 0 || drawn.top() < -2 || drawn.right() >= p->width() ||
            drawn.bottom() >= p->height() + 2) {
            in = drawn;
            return p;
        }
        if (p == form || p->isWindow()) {
            break;
        }
        drawn.translate(p->pos());
    }
    return nullptr;
}

// Every fault of the form: texts that need more room than their control or
// its parent gives, and sibling texts drawn over each other.
std::vector<std::string> FormFaults(QWidget* form) {
    std::vector<std::string> faults;
    std::vector<TTextPlace> places;
    for (QWidget* w : form->findChildren<QWidget*>()) {
        if (!w->isVisibleTo(form) || w->isWindow()) {
            continue;
        }
        if (auto* grid = qobject_cast<QTableView*>(w)) {
            GridFaults(grid, faults);
            continue;
        }
        if (auto* tree = qobject_cast<QTreeView*>(w)) {
            TreeFaults(tree, faults);
            continue;
        }
        if (qobject_cast<QLineEdit*>(w) || qobject_cast<QComboBox*>(w)) {
            EntryFaults(w, faults, Name(w));
            continue;
        }
        TTextPlace place;
        if (!TextPlace(w, place)) {
            continue;
        }
        if (place.needs > place.has) {
            faults.push_back(Name(w) + " \"" + place.text.toStdString() + "\" needs " +
                             std::to_string(place.needs) + " of " + std::to_string(place.has));
        } else if (place.needsHeight > place.hasHeight) {
            faults.push_back(Name(w) + " \"" + place.text.toStdString() + "\" needs " +
                             std::to_string(place.needsHeight) + " of " +
                             std::to_string(place.hasHeight) + " high");
        } else if (QRect in; const QWidget* cut = CuttingAncestor(w, place.drawn, form, in)) {
            // Drawn past an edge of its parent, or of a panel or the dialog
            // around it, so cut there.
            faults.push_back(Name(w) + " \"" + place.text.toStdString() + "\" runs past " +
                             Name(cut) + " (" + std::to_string(in.left()) + " to " +
                             std::to_string(in.right() + 1) + " of " +
                             std::to_string(cut->width()) + " wide, " +
                             std::to_string(in.top()) + " to " + std::to_string(in.bottom() + 1) +
                             " of " + std::to_string(cut->height()) + " high)");
        }
        places.push_back(place);
    }
    // A text drawn under a field of its own parent (an edit, combo box, spin
    // box, grid or tree) is hidden by it, and a group box runs past its
    // parent's edges.
    for (QWidget* w : form->findChildren<QWidget*>()) {
        if (!w->isVisibleTo(form) || w->isWindow()) {
            continue;
        }
        QWidget* parent = w->parentWidget();
        if (qobject_cast<QGroupBox*>(w) && parent && parent != form->parentWidget()) {
            const QRect g = w->geometry();
            if (g.left() < -1 || g.top() < -1 || g.right() > parent->width() ||
                g.bottom() > parent->height()) {
                faults.push_back(Name(w) + " (group) runs past " + Name(parent) + " (" +
                                 std::to_string(g.left()) + " to " + std::to_string(g.right() + 1) +
                                 " of " + std::to_string(parent->width()) + " wide, " +
                                 std::to_string(g.top()) + " to " + std::to_string(g.bottom() + 1) +
                                 " of " + std::to_string(parent->height()) + " high)");
            }
        }
        if (!IsField(w)) {
            continue;
        }
        // A text of another parent (a panel's field over a label of the
        // dialog, a dialog's field over a panel's label) is compared where
        // both show in the form.
        const QRect fieldShown = ShownInForm(w, w->geometry(), form);
        for (const TTextPlace& place : places) {
            if (place.control == w || w->isAncestorOf(place.control) ||
                place.control->isAncestorOf(w)) {
                continue;
            }
            const bool sibling = place.control->parentWidget() == parent;
            const QRect both =
                sibling ? place.drawn.intersected(w->geometry())
                        : ShownInForm(place.control, place.drawn, form).intersected(fieldShown);
            if (both.width() > 2 && both.height() > 2) {
                faults.push_back(Name(place.control) + " \"" + place.text.toStdString() +
                                 "\" lies under " + Name(w) +
                                 (sibling ? std::string() : " of " + Name(parent)));
            }
        }
    }
    for (std::size_t i = 0; i < places.size(); ++i) {
        for (std::size_t k = i + 1; k < places.size(); ++k) {
            const TTextPlace& a = places[i];
            const TTextPlace& b = places[k];
            if (a.control->parentWidget() != b.control->parentWidget()) {
                continue;
            }
            const QRect both = a.drawn.intersected(b.drawn);
            // A pixel or two of shared edge is no overlap a reader sees.
            if (both.width() > 2 && both.height() > 2) {
                faults.push_back(Name(a.control) + " \"" + a.text.toStdString() +
                                 "\" overlaps " + Name(b.control) + " \"" +
                                 b.text.toStdString() + "\"");
            }
        }
    }
    return faults;
}

// What an object dialog shows in the walk's existing-object state, against the
// objects of the project its list held as it opened (`projectNames`): the walk
// selects the last of them, and the dialog shows that one, with no object
// added. Empty when it does.
std::string ExistingObjectFault(TObjectDialogFrame* dialog,
                                const std::vector<std::string>& projectNames) {
    if (projectNames.empty()) {
        return "the project has no object to show";
    }
    const std::string shown = dialog->ObjectList->currentText().toStdString();
    const int last = static_cast<int>(projectNames.size()) - 1;
    if (dialog->ObjectCount() != last + 1 || dialog->Index() != last ||
        dialog->ObjectList->currentIndex() != last || shown != projectNames.back()) {
        return "shows \"" + shown + "\" (object " + std::to_string(dialog->Index() + 1) + " of " +
               std::to_string(dialog->ObjectCount()) + ") in place of the selected \"" +
               projectNames.back() + "\" (object " + std::to_string(last + 1) + " of " +
               std::to_string(last + 1) + ")";
    }
    return {};
}

std::vector<std::string> ListedObjects(const TObjectDialogFrame* dialog) {
    std::vector<std::string> names;
    for (int i = 0; i < dialog->ObjectList->count(); ++i) {
        names.push_back(dialog->ObjectList->itemText(i).toStdString());
    }
    return names;
}

// Forms the catalogue builds in one variant, in their others: each is walked
// under its section's name with the variant added.
std::vector<App::TCatalogueForm> Variants() {
    using C = App::TApplicationCore;
    using W = QWidget;
    // The system check with a warning on the rated capacity: an inverter of
    // 4.5 kW with no modules wired.
    struct TSystemCheck {
        TwiringControl wiring;
        std::vector<Tinv> inverters = std::vector<Tinv>(1);
        std::vector<TMpptBooster> inputs{PcsMppt};
        TWarningThreshold thresholds;
        TSystemCheck() {
            wiring.SetSize(1, 10, 1);
            inverters.front().NominalAcPower = 4.5;
        }
    };
    static TSystemCheck check;
    // The series/parallel dialogs on two strings of 10 with 16 modules placed
    // (4 more in the strings) and with 24 (4 in no string): each state of
    // their caution.
    static TStringCounts counts{{10, 10}};
    const auto stringDialogs = [](int modules) {
        return std::vector<App::TCatalogueForm>{
            {std::string("TIV_string_kosei_frm_") + std::to_string(modules) + "_placed",
             [modules](C&, W* w) {
                 return std::unique_ptr<QObject>(
                     new TIV_string_kosei_frm(w, 2, 10, modules, 0, counts));
             }},
            {std::string("TFormStringDetail_") + std::to_string(modules) + "_placed",
             [modules](C&, W* w) {
                 return std::unique_ptr<QObject>(
                     new TFormStringDetail(w, 2, 10, modules, 0, counts, {"PCS"}, nullptr));
             }},
        };
    };
    std::vector<App::TCatalogueForm> forms = {
        {"TFormSystemDetail_warnings",
         [](C&, W* w) {
             return std::unique_ptr<QObject>(
                 new TFormSystemDetail(w, check.inputs, &check.thresholds, check.wiring,
                                       ArrayModulesOf(nullptr, 0), nullptr, true, check.inverters));
         }},
        {"TFormSystemConfirmation_warnings",
         [](C&, W* w) {
             auto* confirmation = new TFormSystemConfirmation(w);
             FillWarningTree(confirmation->TreeView,
                             TSystemDiagnosis(check.wiring, check.inverters, check.thresholds,
                                              check.inputs, ArrayModulesOf(nullptr, 0))
                                 .Build(true));
             return std::unique_ptr<QObject>(confirmation);
         }},
        {"TWatt_Settei_frm_standard",
         [](C& c, W* w) {
             return std::unique_ptr<QObject>(
                 new TWatt_Settei_frm(w, true, c.GetDocument()->GetSetubi(), c.GetWatt()));
         }},
    };
    for (const int modules : {16, 24}) {
        for (App::TCatalogueForm& form : stringDialogs(modules)) {
            forms.push_back(std::move(form));
        }
    }
    return forms;
}

// The walk of every form in each of its states; with `english`, it also
// collects the English words each state shows and those of the new project's
// graphs.
void WalkEdition(const char* locale, const std::string& languageFile,
                 const std::string& sample = kHouse, std::set<std::string>* english = nullptr) {
    App::TCatalogueWorld world(sample, locale, languageFile);
    const std::string sampleBytes = english ? PlainEnglish::FileBytes(sample) : std::string();
    // The message boxes the walk brings up, with their captions and buttons.
    std::optional<TRecordingSink> messages;
    if (english) {
        messages.emplace();
    }
    std::vector<App::TCatalogueForm> forms = App::FormCatalogue();
    for (App::TCatalogueForm& variant : Variants()) {
        forms.push_back(std::move(variant));
    }
    for (const App::TCatalogueForm& form : forms) {
        SCOPED_TRACE(form.section);
        std::unique_ptr<QObject> built = form.build(world.Core(), world.Window());
        auto* widget = qobject_cast<QWidget*>(built.get());
        if (!widget) {
            continue;
        }
        App::ShowCatalogueForm(widget);
        // The form as it opens, then each further state it names; an object
        // dialog shows one of the project's objects as well as a new one.
        bool existing = false;
        auto* objects = dynamic_cast<TObjectDialogFrame*>(widget);
        const std::vector<std::string> projectNames =
            objects ? ListedObjects(objects) : std::vector<std::string>();
        App::WalkCatalogueForm(world.Core(), widget, form, [&](const std::string& view) {
            if (view == "existing_object") {
                existing = true;
                const std::string fault = ExistingObjectFault(objects, projectNames);
                EXPECT_TRUE(fault.empty()) << form.section << " (" << locale << ") " << fault;
            }
            const std::string name = view.empty() ? form.section : form.section + "_" + view;
            UiGrab::Save(widget->grab(),
                         QString::fromUtf8(locale) +
                             (sample == kHouse ? QStringLiteral("_") : QStringLiteral("_roof_")) +
                             QString::fromStdString(name) + QStringLiteral(".png"));
            const std::vector<std::string> faults = FormFaults(widget);
            std::string list;
            for (const std::string& fault : faults) {
                list += "  " + fault + "\n";
            }
            EXPECT_TRUE(faults.empty()) << name << " (" << locale << "):\n" << list;
            if (english) {
                PlainEnglish::CollectFormWords(widget, form.section, *english, sampleBytes);
            }
        });
        if (objects) {
            EXPECT_TRUE(existing) << form.section << " never showed an object of the project";
        }
        widget->hide();
    }
    if (english) {
        for (const TRecordingSink::TShown& shown : messages->Shown()) {
            PlainEnglish::CollectMessageWords(shown.text, shown.type, shown.buttons, *english);
        }
        PlainEnglish::CollectOutputWords(world.Core(), *english, sampleBytes);
        PlainEnglish::CollectPlotWords(world.Core().GetPlots(), *english, sampleBytes);
        PlainEnglish::CollectStoredTitleWords(world.Core(), *english, sampleBytes);
        // A new project's graphs, as the program folder's default plots give them.
        std::filesystem::copy(std::string(VSM_DATA_DIR) + "/Env_data",
                              world.Root() + "/program/Env_data",
                              std::filesystem::copy_options::recursive);
        // The walk's edits of the sample go without a question (and without a
        // save into the checkout's samples).
        world.Core().CloseDocument();
        world.Core().FileNew();
        std::set<std::string> fresh;
        PlainEnglish::CollectPlotWords(world.Core().GetPlots(), fresh);
        for (const std::string& line : fresh) {
            english->insert("new project " + line);
        }
    }
}

// The check itself, on forms built with the faults it looks for: a label
// whose translated text runs under the field beside it (an edit, a combo box,
// a spin box, a grid), and a group box past its parent's edge.
TEST(FormTexts, TheCheckSeesALabelUnderItsFieldAndAGroupPastItsParent) {
    struct TCase {
        const char* field;
        std::function<QWidget*(QWidget*)> make;
    };
    const std::vector<TCase> cases{
        {"edit", [](QWidget* p) { return new QLineEdit(p); }},
        {"combo", [](QWidget* p) { return new QComboBox(p); }},
        {"spin", [](QWidget* p) { return new QSpinBox(p); }},
        {"grid", [](QWidget* p) { return new TStringGrid(p); }},
        {"memo", [](QWidget* p) { return new QPlainTextEdit(p); }},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.field);
        QWidget form;
        form.resize(300, 120);
        auto* label = new QLabel(QStringLiteral("Month"), &form);
        label->setObjectName(QStringLiteral("Label1"));
        label->setGeometry(10, 12, 80, 16);
        QWidget* field = c.make(&form);
        field->setObjectName(QStringLiteral("Field"));
        // Where a label of two characters would end.
        field->setGeometry(34, 10, 60, 22);
        form.show();
        const std::vector<std::string> faults = FormFaults(&form);
        EXPECT_NE(std::find(faults.begin(), faults.end(), "Label1 \"Month\" lies under Field"),
                  faults.end());
        // Placed after the text, the same form is clean.
        field->move(label->x() + label->fontMetrics().horizontalAdvance(label->text()) + 6,
                    field->y());
        EXPECT_TRUE(FormFaults(&form).empty());
    }
    QWidget form;
    form.resize(200, 100);
    auto* group = new QGroupBox(QStringLiteral("From an object"), &form);
    group->setObjectName(QStringLiteral("GroupBox2"));
    group->setGeometry(60, 10, 180, 60);
    form.show();
    const std::vector<std::string> faults = FormFaults(&form);
    ASSERT_FALSE(faults.empty());
    EXPECT_NE(faults.front().find("GroupBox2 (group) runs past"), std::string::npos)
        << faults.front();
    group->setGeometry(10, 10, 180, 60);
    EXPECT_TRUE(FormFaults(&form).empty());
}

// A field of a panel drawn over a label of the dialog, and a label of a panel
// under a field of the dialog: compared where both show in the window, a
// pixel of the panel's offset apart from where they would be siblings.
TEST(FormTexts, TheCheckSeesALabelUnderAFieldOfAnotherParent) {
    for (const bool labelInPanel : {false, true}) {
        SCOPED_TRACE(labelInPanel ? "label in the panel" : "field in the panel");
        QWidget form;
        form.setObjectName(QStringLiteral("Dialog"));
        form.resize(300, 120);
        auto* panel = new QWidget(&form);
        panel->setObjectName(QStringLiteral("Panel"));
        panel->setGeometry(20, 30, 200, 60);
        auto* label = new QLabel(QStringLiteral("Month"), labelInPanel ? panel : &form);
        label->setObjectName(QStringLiteral("Label1"));
        auto* field = new QLineEdit(labelInPanel ? &form : panel);
        field->setObjectName(QStringLiteral("Field"));
        // The field starts where the label's second character does.
        const QPoint labelAt = labelInPanel ? QPoint(10, 12) : QPoint(30, 42);
        label->setGeometry(QRect(labelAt, QSize(80, 16)));
        const QPoint fieldAt = labelInPanel ? QPoint(20 + 24, 30 + 10) : QPoint(24, 10);
        field->setGeometry(QRect(fieldAt, QSize(60, 22)));
        form.show();
        const std::string fault = std::string("Label1 \"Month\" lies under Field of ") +
                                  (labelInPanel ? "Dialog" : "Panel");
        std::vector<std::string> faults = FormFaults(&form);
        EXPECT_NE(std::find(faults.begin(), faults.end(), fault), faults.end())
            << PlainEnglish::Listed({faults.begin(), faults.end()});
        // The panel moved down below the label's line: clean.
        panel->move(panel->x(), labelInPanel ? 60 : 70);
        if (labelInPanel) {
            field->move(field->x(), 10);
        }
        faults = FormFaults(&form);
        EXPECT_TRUE(faults.empty()) << PlainEnglish::Listed({faults.begin(), faults.end()});
    }
}

// The series/parallel dialogs' caution in each of its states (more modules
// in the strings than placed, placed modules in no string): shown whole in
// the dialog as built, and seen past the dialog's edge when the dialog is
// narrowed to 4 pixels short of its end; the detail dialog's caution stands
// in a panel, which the dialog's edge cuts.
TEST(FormTexts, TheCheckSeesACautionPastItsDialogsEdgeInEachState) {
    for (const char* edition : {"USA", "JPN"}) {
        SCOPED_TRACE(edition);
        App::TCatalogueWorld world(kHouse, edition,
                                   std::string(VSM_DATA_DIR) +
                                       (std::string(edition) == "JPN" ? "/Lang/japanese.ini"
                                                                      : "/Lang/default.ini"));
        for (const int modules : {16, 24}) {
            for (const bool detail : {false, true}) {
                SCOPED_TRACE(std::to_string(modules) + (detail ? " detail" : " wizard"));
                TStringCounts counts{{10, 10}};
                std::unique_ptr<TStringCountGridDialog> dialog;
                if (detail) {
                    dialog = std::make_unique<TFormStringDetail>(nullptr, 2, 10, modules, 0,
                                                                 counts,
                                                                 std::vector<std::string>{"PCS"},
                                                                 nullptr);
                } else {
                    dialog = std::make_unique<TIV_string_kosei_frm>(nullptr, 2, 10, modules, 0,
                                                                    counts);
                }
                dialog->show();
                QApplication::processEvents();
                const QString caution = dialog->Caution_lbl->text();
                ASSERT_FALSE(caution.isEmpty());
                EXPECT_EQ(caution.startsWith(QStringLiteral("4 ")), true) << caution.toStdString();
                std::vector<std::string> faults = FormFaults(dialog.get());
                EXPECT_TRUE(faults.empty()) << PlainEnglish::Listed({faults.begin(), faults.end()});
                const int end = dialog->Caution_lbl
                                    ->mapTo(dialog.get(),
                                            QPoint(dialog->Caution_lbl->fontMetrics()
                                                       .horizontalAdvance(caution),
                                                   0))
                                    .x();
                dialog->setMinimumSize(0, 0);
                dialog->resize(end - 4, dialog->height());
                QApplication::processEvents();
                faults = FormFaults(dialog.get());
                const std::string past = "Caution_lbl \"" + caution.toStdString() + "\" runs past";
                EXPECT_NE(std::find_if(faults.begin(), faults.end(),
                                       [&](const std::string& f) { return f.rfind(past, 0) == 0; }),
                          faults.end())
                    << PlainEnglish::Listed({faults.begin(), faults.end()});
            }
        }
    }
}

// The existing-object check of the walk: an object dialog that shows the
// object the walk selected passes; one that shows another of the project's
// objects, or a new object in its place, fails.
TEST(FormTexts, TheCheckSeesAnObjectDialogShowingAnotherObjectThanTheSelected) {
    App::TCatalogueWorld world(kHouse, "USA", std::string(VSM_DATA_DIR) + "/Lang/default.ini");
    const std::vector<App::TCatalogueForm>& forms = App::FormCatalogue();
    const auto entry = std::find_if(forms.begin(), forms.end(), [](const App::TCatalogueForm& f) {
        return f.section == "TZuzi_Panel_frm";
    });
    ASSERT_NE(entry, forms.end());
    std::unique_ptr<QObject> built = entry->build(world.Core(), world.Window());
    auto* dialog = dynamic_cast<TObjectDialogFrame*>(built.get());
    ASSERT_NE(dialog, nullptr);
    App::ShowCatalogueForm(dialog);
    const std::vector<std::string> names = ListedObjects(dialog);
    ASSERT_EQ(names.size(), 2u);
    world.Core().GetDocument()->RunObjectDialog(
        [&] {
            dialog->SelectionChange(1);
            QApplication::processEvents();
            EXPECT_EQ(ExistingObjectFault(dialog, names), "");
            dialog->SelectionChange(0);
            QApplication::processEvents();
            EXPECT_EQ(ExistingObjectFault(dialog, names),
                      "shows \"" + names[0] + "\" (object 1 of 2) in place of the selected \"" +
                          names[1] + "\" (object 2 of 2)");
            dialog->CreateNewObject("New object 1");
            QApplication::processEvents();
            EXPECT_EQ(ExistingObjectFault(dialog, names),
                      "shows \"New object 1\" (object 3 of 3) in place of the selected \"" +
                          names[1] + "\" (object 2 of 2)");
            return 2;
        },
        "fixture");
}

// A grid without a horizontal scroll bar whose last column runs under its
// vertical one, as a grid sized for its columns alone leaves it; sized for
// its columns beside the bar, it is clean.
TEST(FormTexts, TheCheckSeesAColumnUnderTheScrollBar) {
    QWidget form;
    form.resize(400, 200);
    auto* grid = new TStringGrid(&form);
    grid->setObjectName(QStringLiteral("SGrid"));
    grid->SetColCount(3);
    grid->SetRowCount(20);
    for (int c = 0; c < 3; ++c) {
        grid->setColumnWidth(c, 100);
    }
    grid->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    grid->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    grid->setGeometry(8, 8, 10, 150);
    grid->verticalHeader()->hide();
    grid->resize(300 + 2 * grid->frameWidth(), grid->height());
    form.show();
    const std::vector<std::string> faults = FormFaults(&form);
    ASSERT_EQ(faults.size(), 1u);
    EXPECT_EQ(faults.front().rfind("SGrid column 2 ends at", 0), 0u) << faults.front();
    FitGridClientSize(grid, 3, 0);
    EXPECT_TRUE(FormFaults(&form).empty());
}

// The walk reaches the modes a check box or a list chooses: a form whose
// check box and list each bring up a label too narrow for its text shows the
// fault only in the state that mode gives.
TEST(FormTexts, TheWalkLooksAtTheModesOfCheckBoxesAndLists) {
    App::TCatalogueWorld world(kHouse, "USA", std::string(VSM_DATA_DIR) + "/Lang/default.ini");
    QWidget form;
    form.setObjectName(QStringLiteral("ModeForm"));
    form.resize(300, 120);
    auto* box = new QCheckBox(QStringLiteral("Price the energy sold"), &form);
    box->setObjectName(QStringLiteral("SellBox"));
    box->setGeometry(8, 8, 200, 22);
    auto* sale = new QLabel(QStringLiteral("Selling price of every month"), &form);
    sale->setObjectName(QStringLiteral("SaleLabel"));
    sale->setGeometry(8, 36, 40, 16);
    sale->hide();
    QObject::connect(box, &QCheckBox::toggled, sale, &QLabel::setVisible);
    auto* formula = new QComboBox(&form);
    formula->setObjectName(QStringLiteral("Formula"));
    formula->addItems({QStringLiteral("Simple"), QStringLiteral("Wind")});
    formula->setGeometry(8, 60, 120, 22);
    auto* wind = new QLabel(QStringLiteral("Wind speed coefficient"), &form);
    wind->setObjectName(QStringLiteral("WindLabel"));
    wind->setGeometry(8, 90, 40, 16);
    wind->hide();
    QObject::connect(formula, &QComboBox::activated, wind,
                     [wind](int i) { wind->setVisible(i == 1); });
    form.show();
    std::vector<std::string> states;
    std::vector<std::string> faults;
    App::WalkCatalogueForm(world.Core(), &form, App::TCatalogueForm{"ModeForm", {}},
                           [&](const std::string& state) {
                               states.push_back(state);
                               for (const std::string& fault : FormFaults(&form)) {
                                   faults.push_back(state + ": " + fault);
                               }
                           });
    EXPECT_EQ(states, (std::vector<std::string>{"", "SellBox_on", "Formula_1"}));
    ASSERT_EQ(faults.size(), 2u);
    EXPECT_EQ(faults[0].rfind("SellBox_on: SaleLabel", 0), 0u) << faults[0];
    EXPECT_EQ(faults[1].rfind("Formula_1: WindLabel", 0), 0u) << faults[1];
    // Each mode is set back as it was.
    EXPECT_FALSE(box->isChecked());
    EXPECT_EQ(formula->currentIndex(), 0);
}

// The same walk lists every English word the Japanese edition shows in its
// forms and graphs beyond the units, codes and names of the reviewed list.
TEST(FormTexts, FitTheirControlsInTheJapaneseEdition) {
    std::set<std::string> english;
    WalkEdition("JPN", std::string(VSM_DATA_DIR) + "/Lang/japanese.ini", kHouse, &english);
    EXPECT_TRUE(english.empty()) << english.size() << " English words:\n"
                                 << PlainEnglish::Listed(english);
}

// Every key of the Japanese language file holds Japanese, but for the codes,
// units and names of the allowed list; a file with a key left in English
// fails naming it.
TEST(FormTexts, TheJapaneseLanguageFileHoldsNoEnglishText) {
    const std::vector<std::string> english =
        PlainEnglish::EnglishKeys(std::string(VSM_DATA_DIR) + "/Lang/japanese.ini");
    EXPECT_TRUE(english.empty()) << english.size() << " keys in English:\n"
                                 << PlainEnglish::Listed({english.begin(), english.end()});
    const std::string planted =
        (std::filesystem::temp_directory_path() / "vsm_planted_japanese.ini").string();
    {
        std::ofstream out(planted, std::ios::binary);
        out << "\xEF\xBB\xBF[CalAbort_frm]\r\ntyudan=Interruption\r\n[Common]\r\n"
               "MonDayHourMinCalculatingStep_d_d_d_d=%2d/%2d %02d:%02d...\\nContinue?\r\n"
               "new_file=new_file\r\nHP=https://www.dravik.example/vesmira/\r\n"
               "[Unit]\r\nkW=[kW]\r\n[IV]\r\nIV_graph1=\xE5\x85\xAC\xE7\xA7\xB0:\r\n";
    }
    EXPECT_EQ(PlainEnglish::EnglishKeys(planted),
              (std::vector<std::string>{"[CalAbort_frm] tyudan=Interruption",
                                        "[Common] MonDayHourMinCalculatingStep_d_d_d_d=%2d/%2d "
                                        "%02d:%02d...\\nContinue?"}));
    std::filesystem::remove(planted);
}

// The titles each bundled sample keeps as the English edition saved them (its
// report columns, its summary print's texts, its graphs' texts) read in
// Japanese in the Japanese edition.
TEST(FormTexts, TheSamplesStoredTitlesReadInTheJapaneseEdition) {
    for (const char* sample : {"house", "roofhouse", "plant"}) {
        SCOPED_TRACE(sample);
        const std::string path = std::string(VSM_DATA_DIR) + "/samples/" + sample + ".vsm";
        const std::string bytes = PlainEnglish::FileBytes(path);
        ASSERT_FALSE(bytes.empty());
        App::TCatalogueWorld world(path, "JPN", std::string(VSM_DATA_DIR) + "/Lang/japanese.ini");
        std::set<std::string> english;
        PlainEnglish::CollectStoredTitleWords(world.Core(), english, bytes);
        PlainEnglish::CollectPlotWords(world.Core().GetPlots(), english, bytes);
        EXPECT_TRUE(english.empty()) << english.size() << " English words:\n"
                                     << PlainEnglish::Listed(english);
    }
}

TEST(FormTexts, FitTheirControlsInTheEnglishEdition) {
    WalkEdition("USA", std::string(VSM_DATA_DIR) + "/Lang/default.ini");
}

// The roof house's names and values (its houses, roofs and faces) are longer
// than the flat house's.
TEST(FormTexts, FitTheirControlsOnTheRoofHouseInBothEditions) {
    const std::string roofHouse = std::string(VSM_DATA_DIR) + "/samples/roofhouse.vsm";
    WalkEdition("JPN", std::string(VSM_DATA_DIR) + "/Lang/japanese.ini", roofHouse);
    WalkEdition("USA", std::string(VSM_DATA_DIR) + "/Lang/default.ini", roofHouse);
}

} // namespace

}  // namespace app_ui_formfit_test_file
