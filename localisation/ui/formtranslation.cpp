/*
 * Moves the texts of Qt objects into or out of one section of a language file, with the same walk
 * serving both directions. ComponentTexts wraps that walk as a function, which Translate and Dump
 * hand to a translation object; the mode of the TTextTransfer decides the direction. For a named
 * object the walk picks the texts by class and passes the current text and a setter to Text or
 * PlainText, which call the setter only for a changed text that was read. Translate must first
 * record the tree through the shared openingTexts pointer, because the walk overwrites the texts
 * that TOpeningTexts::Write later looks up.
 */
#include "localisation/ui/formtranslation.h"

#include "localisation/ui/layouthelpers.h"

#include "core/textutil.h"
#include "localisation/stringtable.h"
#include "localisation/transstring.h"
#include "localisation/ui/stdcontrols.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QAction>
#include <QComboBox>
#include <QDialog>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QMenu>
#include <QPlainTextEdit>
#include <QSignalBlocker>
#include <QStackedWidget>
#include <QStatusBar>
#include <QTabWidget>
#include <QTableWidget>
#include <QTextEdit>
#include <QVariant>

#include <algorithm>
#include <optional>

namespace Translation {

namespace {

// Texts with the line-break rule: "\n" (two characters) in the file, a line
// break in the widget.
QString FromFileLines(const std::string& text) {
    QString lines = QString::fromStdString(UnescapeNewlines(text));
    // With pairs folded to a single "\n", a value with Windows line breaks compares equal to the
    // same text in a widget, and no needless setter call follows.
    lines.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    return lines;
}

// The inverse of FromFileLines. Carriage returns go first, so "One\r\nTwo" ends up as One, a
// backslash, the letter n and Two on one line, which keeps the value a single entry of the file.
std::string ToFileLines(const QString& text) {
    QString line = text;
    line.remove(QLatin1Char('\r'));
    line.replace(QLatin1Char('\n'), QStringLiteral("\\n"));
    return line.toStdString();
}

// Moves one text; in read mode returns the new text when it differs from the
// current one (so unchanged widgets see no setter call at all).
std::optional<QString> TransferText(TTextTransfer& t, const std::string& key,
                                    const QString& current) {
    // Writing hands over the escaped copy and leaves the widget alone, hence the empty result.
    if (!t.Reading()) {
        std::string text = ToFileLines(current);
        t.Transfer(key, text);
        return std::nullopt;
    }
    // Reading passes in the current text and converts whatever the transfer leaves in the
    // variable. The comparison comes after the conversion, since the widget holds real line breaks
    // and not the two characters.
    std::string text = current.toStdString();
    t.Transfer(key, text);
    QString result = FromFileLines(text);
    return result != current ? std::optional<QString>(result) : std::nullopt;
}

// Works like TransferText but without the line-break rule: a backslash followed by n stays two
// characters in both directions.
std::optional<QString> TransferPlainText(TTextTransfer& t, const std::string& key,
                                         const QString& current) {
    std::string text = current.toStdString();
    t.Transfer(key, text);
    if (!t.Reading()) {
        return std::nullopt;
    }
    QString result = QString::fromStdString(text);
    return result != current ? std::optional<QString>(result) : std::nullopt;
}

template <class Setter>
void Text(TTextTransfer& t, const std::string& key, const QString& current, Setter set) {
    if (std::optional<QString> v = TransferText(t, key, current)) {
        set(*v);
    }
}

// The setter runs at most once and before this function returns, so a lambda passed here may
// capture the caller's locals by reference, as the one in TransferItem does.
template <class Setter>
void PlainText(TTextTransfer& t, const std::string& key, const QString& current, Setter set) {
    if (std::optional<QString> v = TransferPlainText(t, key, current)) {
        set(*v);
    }
}

// A hint "short|long": the short part is the tool tip, the long part the status
// tip; without "|" both are the whole hint.
QString JoinHint(const QString& toolTip, const QString& statusTip) {
    // An empty tool tip with the status tip "Ready" gives "|Ready", which SetHint splits back into
    // the same two parts.
    if (statusTip.isEmpty() || statusTip == toolTip) {
        return toolTip;
    }
    return toolTip + QLatin1Char('|') + statusTip;
}

// The first bar splits: "Save|Save the file" has it at index 4, giving the tool tip "Save" and the
// status tip "Save the file", while "a|b|c" gives "a" and "b|c". An empty hint clears both tips.
template <class T> void SetHint(T* object, const QString& hint) {
    const qsizetype bar = hint.indexOf(QLatin1Char('|'));
    object->setToolTip(bar < 0 ? hint : hint.left(bar));
    object->setStatusTip(bar < 0 ? hint : hint.mid(bar + 1));
}

// An action without a tool tip of its own reports its text as the tool tip;
// that is no hint.
QString ActionHint(const QAction* action) {
    // Qt derives the missing tool tip from the text, dropping mnemonics and dots, so "&Open..."
    // reports "Open". A probe with the same text yields exactly that derived value, and equality
    // with it means that no tool tip needs to be stored.
    QAction probe;
    probe.setText(action->text());
    const QString toolTip = action->toolTip() == probe.toolTip() ? QString() : action->toolTip();
    return JoinHint(toolTip, action->statusTip());
}

// Both tips travel as one value under one key, so a change in either part sets both of them again.
void TransferHint(TTextTransfer& t, const std::string& name, QWidget* w) {
    Text(t, name + "_Hint", JoinHint(w->toolTip(), w->statusTip()),
         [w](const QString& v) { SetHint(w, v); });
}

void TransferActionHint(TTextTransfer& t, const std::string& name, QAction* a) {
    Text(t, name + "_Hint", ActionHint(a), [a](const QString& v) { SetHint(a, v); });
}

// The column comes before the row, the reverse of the argument order of QTableWidget::item: column
// 2 in row 0 of "Grid" is "Grid_2_0". Swapping them would look up other cells' texts.
std::string CellKey(const std::string& name, int col, int row) {
    return name + "_" + std::to_string(col) + "_" + std::to_string(row);
}

// Repaints once, after all cells changed; visibility is left alone.
class TSuspendedUpdates {
public:
    // Remembers the state found, so a widget whose updates were already off is not switched on
    // again by the destructor.
    explicit TSuspendedUpdates(QWidget* w) : w_(w), enabled_(w->updatesEnabled()) {
        w_->setUpdatesEnabled(false);
    }
    ~TSuspendedUpdates() { w_->setUpdatesEnabled(enabled_); }
    TSuspendedUpdates(const TSuspendedUpdates&) = delete;
    TSuspendedUpdates& operator=(const TSuspendedUpdates&) = delete;

private:
    QWidget* w_;
    bool enabled_;
};

// A missing item counts as an empty text. The create callback runs only when a different, hence
// non-empty, text was read, so writing or reading an empty value adds no items to the grid. The
// callback must also install the item it returns, because the grid then owns it.
void TransferItem(TTextTransfer& t, const std::string& key, QTableWidgetItem* item,
                  const std::function<QTableWidgetItem*()>& create) {
    PlainText(t, key, item ? item->text() : QString(), [&](const QString& v) {
        QTableWidgetItem* target = item ? item : create();
        target->setText(v);
    });
}

// Fixed cells column by column (column 0 first, rows upwards): every row of a
// fixed column, the fixed rows of the other columns.
void TransferGrid(TTextTransfer& t, const std::string& name, QTableWidget* grid) {
    // Keeps handlers connected to the grid's own signals, such as cellChanged, from taking
    // translated cells for user edits. The grid's model is a separate object, so the view still
    // learns of the changes.
    const QSignalBlocker block(grid);
    const TSuspendedUpdates suspend(grid);
    const QVariant fixedColsValue = grid->property("FixedCols");
    const QVariant fixedRowsValue = grid->property("FixedRows");
    // One of the two properties is enough to choose this branch; the absent one converts to 0.
    // Their presence also means that header items are not transferred.
    if (fixedColsValue.isValid() || fixedRowsValue.isValid()) {
        const int fixedCols = fixedColsValue.toInt();
        const int fixedRows = fixedRowsValue.toInt();
        const int cols = grid->columnCount();
        const int rows = grid->rowCount();
        for (int c = 0; c < cols; ++c) {
            // With 4 columns, 5 rows, FixedCols 1 and FixedRows 1, column 0 gives rows 0 to 4 and
            // columns 1 to 3 give row 0 only, 8 keys in total. The minimum keeps a FixedRows
            // larger than the grid within its rows.
            const int lastRow = c < fixedCols ? rows : std::min(fixedRows, rows);
            for (int r = 0; r < lastRow; ++r) {
                TransferItem(t, CellKey(name, c, r), grid->item(r, c), [grid, r, c] {
                    auto* item = new QTableWidgetItem;
                    grid->setItem(r, c, item);
                    return item;
                });
            }
        }
        return;
    }
    // Headers as one fixed column and one fixed row; the corner cell (0, 0)
    // has no text in a table widget.
    for (int r = 0; r < grid->rowCount(); ++r) {
        // Shifted by one to leave index 0 to the other header: the header of row 0 is "Grid_0_1",
        // and that of column 0 is "Grid_1_0".
        TransferItem(t, CellKey(name, 0, r + 1), grid->verticalHeaderItem(r), [grid, r] {
            auto* item = new QTableWidgetItem;
            grid->setVerticalHeaderItem(r, item);
            return item;
        });
    }
    for (int c = 0; c < grid->columnCount(); ++c) {
        TransferItem(t, CellKey(name, c + 1, 0), grid->horizontalHeaderItem(c), [grid, c] {
            auto* item = new QTableWidgetItem;
            grid->setHorizontalHeaderItem(c, item);
            return item;
        });
    }
}

// QTabWidget keeps its pages in an inner QStackedWidget, so the tab widget is the page's
// grandparent. The indexOf test makes sure that the widget really is one of its pages; otherwise
// the result is null.
QTabWidget* TabWidgetOfPage(QWidget* w) {
    auto* stack = qobject_cast<QStackedWidget*>(w->parentWidget());
    auto* tabs = stack ? qobject_cast<QTabWidget*>(stack->parentWidget()) : nullptr;
    return tabs && tabs->indexOf(w) >= 0 ? tabs : nullptr;
}

void TransferStatusBar(TTextTransfer& t, const std::string& name, QStatusBar* bar) {
    if (auto* panels = qobject_cast<TStatusBar*>(bar)) {
        Text(t, name, panels->SimpleText(),
             [panels](const QString& v) { panels->SetSimpleText(v); });
        // Panels count from 0, so the second panel of "Bar" is "Bar_1", beside the simple text
        // under "Bar" itself.
        for (int i = 0; i < panels->PanelCount(); ++i) {
            PlainText(t, name + "_" + std::to_string(i), panels->PanelText(i),
                      [panels, i](const QString& v) { panels->SetPanelText(i, v); });
        }
        return;
    }
    Text(t, name, bar->currentMessage(), [bar](const QString& v) {
        if (v.isEmpty()) {
            bar->clearMessage();
        } else {
            // Without a timeout the message stays until it is replaced or cleared.
            bar->showMessage(v);
        }
    });
}

// The texts of one widget by its class (the hint comes separately).
void TransferWidgetTexts(TTextTransfer& t, const std::string& name, QWidget* w) {
    // The order of the tests matters, as the first match wins. A tab page comes first because it
    // may itself be a group box or panel, and its name then stands for the tab's text. A class
    // must be tested before its base: QTableWidget is also a QAbstractItemView, and below that
    // test its cells would never be transferred.
    if (QTabWidget* tabs = TabWidgetOfPage(w)) {
        // The setter asks for the index again instead of keeping the number, so it addresses the
        // tab by its page.
        Text(t, name, tabs->tabText(tabs->indexOf(w)),
             [tabs, w](const QString& v) { tabs->setTabText(tabs->indexOf(w), v); });
    } else if (auto* labeled = qobject_cast<TLabeledEdit*>(w)) {
        Text(t, name, labeled->text(), [labeled](const QString& v) { labeled->setText(v); });
        // An edit without a caption label gets no "_Label" key. The new caption goes through the
        // edit and not straight to the label.
        if (TBoundLabel* label = labeled->EditLabel()) {
            Text(t, name + "_Label", label->text(),
                 [labeled](const QString& v) { labeled->SetLabelCaption(v); });
        }
    } else if (qobject_cast<TBoundLabel*>(w)) {
        // The caption belongs to its edit.
    } else if (auto* label = qobject_cast<QLabel*>(w)) {
        Text(t, name, label->text(), [label](const QString& v) {
            label->setText(v);
            // Without the property the QVariant is invalid and converts to false, so the label
            // keeps its size here.
            if (label->property(kAutoSizeProperty).toBool()) {
                label->adjustSize();
            }
        });
    } else if (auto* button = qobject_cast<QAbstractButton*>(w)) {
        Text(t, name, button->text(), [button](const QString& v) { button->setText(v); });
    } else if (auto* combo = qobject_cast<QComboBox*>(w)) {
        // On a combo box that is not editable, setCurrentText selects the item with that text and
        // changes nothing if there is none.
        Text(t, name, combo->currentText(),
             [combo](const QString& v) { combo->setCurrentText(v); });
    } else if (auto* grid = qobject_cast<QTableWidget*>(w)) {
        TransferGrid(t, name, grid);
    } else if (qobject_cast<QLineEdit*>(w) || qobject_cast<QAbstractSpinBox*>(w) ||
               qobject_cast<QTextEdit*>(w) || qobject_cast<QPlainTextEdit*>(w) ||
               qobject_cast<QAbstractItemView*>(w)) {
        // Edits and lists keep what the user or the code put there.
    } else if (auto* radios = qobject_cast<TRadioGroup*>(w)) {
        Text(t, name, radios->title(), [radios](const QString& v) { radios->setTitle(v); });
        for (int i = 0; i < radios->ItemCount(); ++i) {
            Text(t, name + "_" + std::to_string(i), radios->Item(i),
                 [radios, i](const QString& v) { radios->SetItem(i, v); });
        }
    } else if (auto* group = qobject_cast<QGroupBox*>(w)) {
        Text(t, name, group->title(), [group](const QString& v) { group->setTitle(v); });
    } else if (auto* panel = qobject_cast<TPanel*>(w)) {
        Text(t, name, panel->Caption(), [panel](const QString& v) { panel->SetCaption(v); });
    } else if (auto* bar = qobject_cast<QStatusBar*>(w)) {
        TransferStatusBar(t, name, bar);
    } else if (qobject_cast<QDialog*>(w) || qobject_cast<QMainWindow*>(w)) {
        Text(t, name, w->windowTitle(), [w](const QString& v) { w->setWindowTitle(v); });
    }
}

// Fills name only when it returns true; on false the caller's string is untouched and must not be
// used as a key.
bool IsNamed(const QObject* o, std::string& name) {
    const QString objectName = o->objectName();
    if (objectName.isEmpty() || objectName.startsWith(QLatin1String("qt_"))) {
        return false;
    }
    name = objectName.toStdString();
    return true;
}

void TranslateComponent(TTextTransfer& t, QObject* o) {
    std::string name;
    if (!IsNamed(o, name)) {
        return;
    }
    // Must precede the QWidget test, since a QMenu is a widget too. Its hint belongs to
    // menuAction(), the entry that stands for the menu in its parent menu or menu bar.
    if (auto* menu = qobject_cast<QMenu*>(o)) {
        // A menu is a menu item with children, not a control.
        Text(t, name, menu->title(), [menu](const QString& v) { menu->setTitle(v); });
        TransferActionHint(t, name, menu->menuAction());
    } else if (auto* w = qobject_cast<QWidget*>(o)) {
        TransferWidgetTexts(t, name, w);
        TransferHint(t, name, w);
    } else if (auto* action = qobject_cast<QAction*>(o)) {
        Text(t, name, action->text(), [action](const QString& v) { action->setText(v); });
        TransferActionHint(t, name, action);
    }
}

// Visits the parent before its children. The recursion does not depend on whether the object had a
// name, so named controls inside an unnamed container are reached.
void TranslateTree(TTextTransfer& t, QObject* o) {
    TranslateComponent(t, o);
    // The count is read again at every step: a text change may add children.
    for (qsizetype i = 0; i < o->children().size(); ++i) {
        TranslateTree(t, o->children().at(i));
    }
}

// "App::TFormMain" becomes "TFormMain" and then "FormMain". The name comes from the meta object,
// so a class without Q_OBJECT reports its nearest base that has it. A class name of one letter
// gives an empty key.
QString ClassKeyOf(const QWidget* control) {
    QString cls = QString::fromLatin1(control->metaObject()->className());
    const qsizetype colons = cls.lastIndexOf(QLatin1String("::"));
    if (colons >= 0) {
        cls = cls.mid(colons + 2);
    }
    return cls.mid(1);
}

// Handles the control alone, without its children, and ignores its objectName. An empty key ends
// it early, as there would be nothing to look the text up by.
void TranslateSingle(TTextTransfer& t, QWidget* w) {
    const std::string key = ClassKeyOf(w).toStdString();
    if (key.empty()) {
        return;
    }
    // Asked first, so a top-level control uses its window title whatever its class. A control
    // matching none of the tests still has its hint transferred.
    if (w->isWindow()) {
        Text(t, key, w->windowTitle(), [w](const QString& v) { w->setWindowTitle(v); });
    } else if (auto* label = qobject_cast<QLabel*>(w)) {
        Text(t, key, label->text(), [label](const QString& v) { label->setText(v); });
    } else if (auto* button = qobject_cast<QAbstractButton*>(w)) {
        Text(t, key, button->text(), [button](const QString& v) { button->setText(v); });
    } else if (auto* group = qobject_cast<QGroupBox*>(w)) {
        Text(t, key, group->title(), [group](const QString& v) { group->setTitle(v); });
    }
    TransferHint(t, key, w);
}

} // namespace

TComponentTexts ComponentTexts(QObject* component) {
    // The function holds a plain pointer, so it must run while the component is alive; a null
    // component makes it do nothing.
    return [component](TTextTransfer& t) {
        if (component) {
            TranslateTree(t, component);
        }
    };
}

TComponentTexts ControlTexts(QWidget* control) {
    return [control](TTextTransfer& t) {
        if (control) {
            TranslateSingle(t, control);
        }
    };
}

namespace {

// The innermost living TOpeningTexts, or null when none lives; outer_ links to the one around it.
// It has no lock, so it belongs to the thread that works with the widgets.
TOpeningTexts* openingTexts = nullptr;
// The section name under which a tree's texts are taken apart from a file.
const char* const kOpeningSection = "Texts";

// Runs the ordinary walk in write mode into a fresh profile. The keys are therefore the same as in
// a language file, and captions already have their line breaks escaped.
Platform::Ini::TProfile TextsNow(QObject* component) {
    Platform::Ini::TProfile texts;
    TTextTransfer transfer(texts, kOpeningSection, TTranslateMode::Write);
    ComponentTexts(component)(transfer);
    return texts;
}

// An object counts as within itself; a null object is within nothing.
bool IsWithin(const QObject* object, const QObject* tree) {
    for (; object; object = object->parent()) {
        if (object == tree) {
            return true;
        }
    }
    return false;
}

} // namespace

TOpeningTexts::TOpeningTexts() : outer_(openingTexts) {
    openingTexts = this;
}

// Puts back the pointer found at construction, so nested objects have to be destroyed in the
// reverse order of their creation.
TOpeningTexts::~TOpeningTexts() {
    openingTexts = outer_;
}

void TOpeningTexts::Record(QObject* component, const std::string& section) {
    // Only the innermost object records; an outer one gets no captures while an inner one lives.
    if (!openingTexts || !component) {
        return;
    }
    std::vector<TCapture>& captures = openingTexts->captures_;
    // A component's later translations (after a language change) do not open
    // it; a form built on another translates itself under each class's name.
    if (std::none_of(captures.begin(), captures.end(), [&](const TCapture& c) {
            return c.component == component && c.section == section;
        })) {
        // The component is held by a QPointer, which turns null when it is destroyed. A new form
        // at the same address therefore does not match the old capture and is recorded afresh.
        captures.push_back(TCapture{component, section, TextsNow(component)});
    }
}

void TOpeningTexts::Write(QObject* component, Platform::Ini::TProfile& file,
                          const std::string& section) const {
    // The present tree decides which keys are written; a recorded text whose control is gone is
    // left out. The recorded captures only supply the values.
    const Platform::Ini::TProfile now = TextsNow(component);
    const auto first = std::find_if(captures_.begin(), captures_.end(), [&](const TCapture& c) {
        return c.component == component && c.section == section;
    });
    for (const auto& [key, current] : now.Entries(kOpeningSection)) {
        // The sources are tried in order: the first capture of this component and section, then
        // captures within the tree, then the present text. If a label was recorded as "Region" and
        // now shows "Region 5", "Region" is written.
        std::optional<std::string> value;
        if (first != captures_.end()) {
            value = first->texts.Get(kOpeningSection, key);
        }
        // A control made after the component translated itself, inside a
        // frame that translated itself when it was made.
        for (auto c = captures_.begin(); !value && c != captures_.end(); ++c) {
            // IsWithin also accepts the component itself, so its captures under another section
            // are searched too. Captures stand in the order they were made, so the earliest one
            // that has the key wins.
            if (c != first && c->component && IsWithin(c->component, component)) {
                value = c->texts.Get(kOpeningSection, key);
            }
        }
        file.Set(section, key, Localisation::ProfileValueOf(value.value_or(current)));
    }
}

bool Translate(TCustomTransString& translation, const std::string& section, QObject* component) {
    // Has to come before the translation, which replaces the very texts to be recorded.
    TOpeningTexts::Record(component, section);
    const bool translated = translation.Translate(section, ComponentTexts(component));
    // The texts now shown get the room they need, in every edition.
    FitControlsToTexts(qobject_cast<QWidget*>(component));
    return translated;
}

bool Dump(TCustomTransString& translation, const std::string& section, QObject* component) {
    return translation.Dump(section, ComponentTexts(component));
}

// Unlike Translate, this neither records opening texts nor fits sizes afterwards.
bool TranslateControl(TCustomTransString& translation, const std::string& section,
                      QWidget* control) {
    return translation.TranslateControl(section, ControlTexts(control));
}

bool DumpControl(TCustomTransString& translation, const std::string& section, QWidget* control) {
    return translation.DumpControl(section, ControlTexts(control));
}

bool Translate(const std::string& section, QObject* component) {
    return Translate(TransString(), section, component);
}

bool Dump(const std::string& section, QObject* component) {
    return Dump(TransString(), section, component);
}

bool TranslateControl(const std::string& section, QWidget* control) {
    return TranslateControl(TransString(), section, control);
}

bool DumpControl(const std::string& section, QWidget* control) {
    return DumpControl(TransString(), section, control);
}

} // namespace Translation
