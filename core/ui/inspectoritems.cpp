/*
 * Builds rows for an object's published properties and carries edited text back into the object.
 * Inspect makes one item and one tree row per property; a change of the current row goes through
 * EditCurrent to the delegate, which opens an editor filled from GetDisplayValue. On commit the
 * delegate hands the text to SetDisplayValue, which parses it and calls WriteValue, and that
 * redraws the rows through RefreshValues and ShowRow. The view's filling_ flag marks changes made
 * by code, so its signal handlers neither write nor open an editor, and cancelling_ makes the
 * delegate drop a commit.
 */
#include "core/ui/inspectoritems.h"

#include "core/numformat.h"
#include "core/ui/qtcanvas.h"
#include "core/ui/spinedit.h"
#include "core/ui/subclass.h"

#include <QAbstractItemView>
#include <QColorDialog>
#include <QComboBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QStyledItemDelegate>
#include <QWheelEvent>

#include <algorithm>
#include <cctype>

using Inspector::TPropertyKind;
using Inspector::TPropertyValue;
using Inspector::TPublishedProperty;

namespace {

// Compares byte by byte without regard to ASCII case. The casts to unsigned char matter because
// tolower is undefined for a negative char, which bytes of UTF-8 text can be.
bool InspectorSameText(const std::string& a, const std::string& b) {
    if (a.size() != b.size()) {
        return false;
    }
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (std::tolower(static_cast<unsigned char>(a[i])) !=
            std::tolower(static_cast<unsigned char>(b[i]))) {
            return false;
        }
    }
    return true;
}

// A whole number: optional sign and digits, blanks around allowed.
bool InspectorReadInteger(const std::string& text, int64_t& value) {
    // Narrows the text to [i, end) without its outer spaces. For " -12 " i is 1, end is 4 and
    // digits is 2, so the substring "-12" is converted. Only the space character is trimmed; a tab
    // fails the digit test below.
    std::size_t i = 0;
    while (i < text.size() && text[i] == ' ') {
        ++i;
    }
    std::size_t end = text.size();
    while (end > i && text[end - 1] == ' ') {
        --end;
    }
    std::size_t digits = i;
    if (digits < end && (text[digits] == '-' || text[digits] == '+')) {
        ++digits;
    }
    // Reached by an empty or blank text and by a lone sign, neither of which has a digit.
    if (digits == end) {
        return false;
    }
    // Checked before the conversion because stoll stops at the first character it cannot use and
    // would take "12ab" as 12.
    for (std::size_t k = digits; k < end; ++k) {
        if (!std::isdigit(static_cast<unsigned char>(text[k]))) {
            return false;
        }
    }
    // A digit string too long for 64 bits makes stoll throw out_of_range; it counts as unreadable,
    // and the caller's value stays as it was.
    try {
        value = std::stoll(text.substr(i, end - i));
    } catch (const std::exception&) {
        return false;
    }
    return true;
}

} // namespace

// ---- TInspectorItem -------------------------------------------------------------

TInspectorItem::TInspectorItem(TInspectorView* inspector, Inspector::TInspectable* object,
                               const TPublishedProperty& data)
    : inspector_(inspector), object_(object), name_(data.Name) {}

// Looks the property up by name on each call, so the item keeps no pointer to it. The object
// itself is borrowed: the rows have to be cleared before it is destroyed.
const TPublishedProperty* TInspectorItem::Data() const {
    return object_ ? object_->FindProperty(name_) : nullptr;
}

std::string TInspectorItem::GetDisplayValue() const {
    const TPublishedProperty* data = Data();
    return data ? Inspector::PropertyText(*data, data->Get()) : std::string();
}

// The general reading by kind, which subclasses replace for names and colours. Nothing is written
// when the text does not parse, and the row goes on showing the stored value because its text is
// set in ShowRow and not by the editor.
void TInspectorItem::SetDisplayValue(const std::string& text) {
    const TPublishedProperty* data = Data();
    if (!data) {
        return;
    }
    switch (data->Kind) {
    case TPropertyKind::Integer:
    case TPropertyKind::Color:
    // At this level an enumeration or a colour is entered as its plain number; the items with
    // names or #RRGGBB have their own override.
    case TPropertyKind::Enumeration: {
        int64_t v = 0;
        if (InspectorReadInteger(text, v)) {
            WriteValue(TPropertyValue(v));
        }
        break;
    }
    case TPropertyKind::Float:
        if (IsValidFloatText(text)) {
            WriteValue(TPropertyValue(FloatOfText(text)));
        }
        break;
    case TPropertyKind::Boolean:
        if (InspectorSameText(text, "True") || InspectorSameText(text, "False")) {
            WriteValue(TPropertyValue(InspectorSameText(text, "True")));
        }
        break;
    case TPropertyKind::String:
        WriteValue(TPropertyValue(text));
        break;
    }
}

void TInspectorItem::GetValueList(std::vector<std::string>& list) const {
    list.clear();
}

void TInspectorItem::EditMouseDown(bool) {}

// The flag is kept beside the row's own state because Inspect and Sort apply it to the row again.
// Before SetRow there is no row, and just the flag is stored.
void TInspectorItem::SetHidden(bool hidden) {
    hidden_ = hidden;
    if (row_) {
        row_->setHidden(hidden);
    }
}

// The one path by which the items change the object. A missing object or a read-only item gives
// false without any callback; a refusal by the object is reported with its reason.
bool TInspectorItem::WriteValue(const TPropertyValue& value) {
    if (!object_ || ReadOnly) {
        return false;
    }
    std::string reason;
    if (!Inspector::WriteProperty(*object_, name_, value, reason)) {
        if (inspector_ && inspector_->OnWriteRefused) {
            inspector_->OnWriteRefused(this, reason);
        }
        // The rows are read again after a refusal, so a check box that the click has already
        // switched goes back to the stored state.
        if (inspector_) {
            inspector_->RefreshValues();
        }
        return false;
    }
    // The handler runs before the rows are redrawn, so further changes it makes to the object show
    // up in the same refresh. It must leave this item alive, since inspector_ is read after it
    // returns.
    if (OnValueChanged) {
        OnValueChanged(this);
    }
    if (inspector_) {
        // Refreshes all rows, not just this one, because writing one property may change what
        // others return.
        inspector_->RefreshValues();
    }
    return true;
}

// ---- TInspectorBooleanItem ------------------------------------------------------

bool TInspectorBooleanItem::Value() const {
    // Gives false both for a stored false and for a missing property or a value of another type;
    // GetDisplayValue asks Data() first to tell a missing property apart.
    const TPublishedProperty* data = Data();
    if (!data) {
        return false;
    }
    const TPropertyValue v = data->Get();
    const bool* b = std::get_if<bool>(&v);
    return b && *b;
}

std::string TInspectorBooleanItem::GetDisplayValue() const {
    return Data() ? (Value() ? "True" : "False") : std::string();
}

void TInspectorBooleanItem::SetDisplayValue(const std::string& text) {
    if (InspectorSameText(text, "True") || InspectorSameText(text, "False")) {
        WriteValue(TPropertyValue(InspectorSameText(text, "True")));
    }
}

void TInspectorBooleanItem::GetValueList(std::vector<std::string>& list) const {
    // The order matches the ordinals of a bool: False at 0, True at 1.
    list = {"False", "True"};
}

// ---- TInspectorEnumItem ---------------------------------------------------------

int64_t TInspectorEnumItem::Ordinal() const {
    // Falls back to 0 when there is no property or the value is not held as int64_t, so 0 alone
    // does not prove that a value was read.
    const TPublishedProperty* data = Data();
    if (!data) {
        return 0;
    }
    const TPropertyValue v = data->Get();
    const int64_t* i = std::get_if<int64_t>(&v);
    return i ? *i : 0;
}

void TInspectorEnumItem::GetValueList(std::vector<std::string>& list) const {
    const TPublishedProperty* data = Data();
    list = data ? data->EnumNames : std::vector<std::string>();
}

std::string TInspectorEnumItem::GetDisplayValue() const {
    std::vector<std::string> list;
    // The qualified name switches off virtual dispatch, so this reads the property's own names
    // even in a subclass that rewrites the list. Such a subclass has to override the display
    // methods too, as TdkInspectorEnumItem does.
    TInspectorEnumItem::GetValueList(list);
    return Inspector::EnumDisplayValue(list, Ordinal());
}

void TInspectorEnumItem::SetDisplayValue(const std::string& text) {
    std::vector<std::string> list;
    TInspectorEnumItem::GetValueList(list);
    // The match is exact, case included, and the position found is the ordinal. With the names
    // {"Left", "Right"}, "Right" writes 1 while "right" writes nothing.
    const auto it = std::find(list.begin(), list.end(), text);
    if (it != list.end()) {
        WriteValue(TPropertyValue(static_cast<int64_t>(it - list.begin())));
    }
}

// ---- TdkInspectorEnumItem -------------------------------------------------------

void TdkInspectorEnumItem::GetValueList(std::vector<std::string>& list) const {
    // Starts from the property's names and lets the handler edit them in place. Position still
    // means ordinal, so a handler that reorders or removes entries changes which value a name
    // stands for.
    TInspectorEnumItem::GetValueList(list);
    if (OnGetValueList) {
        OnGetValueList(const_cast<TdkInspectorEnumItem*>(this), list);
    }
}

std::string TdkInspectorEnumItem::GetDisplayValue() const {
    if (!Data()) {
        return std::string();
    }
    std::vector<std::string> list;
    // A virtual call, unlike in the base class, so the text comes from the rewritten names.
    // SetDisplayValue builds the same list, which lets a displayed name be read back to its
    // ordinal.
    GetValueList(list);
    return Inspector::EnumDisplayValue(list, Ordinal());
}

void TdkInspectorEnumItem::SetDisplayValue(const std::string& text) {
    std::vector<std::string> list;
    GetValueList(list);
    int64_t ordinal = 0;
    if (Inspector::ParseEnumDisplayValue(list, text, ordinal)) {
        WriteValue(TPropertyValue(ordinal));
    }
}

// ---- TdkInspectorColorItem ------------------------------------------------------

TColor TdkInspectorColorItem::GetColor() const {
    // clNone stands for both a missing property and a value that is not an int64_t.
    const TPublishedProperty* data = Data();
    if (!data) {
        return clNone;
    }
    const TPropertyValue v = data->Get();
    const int64_t* i = std::get_if<int64_t>(&v);
    return i ? static_cast<TColor>(*i) : clNone;
}

std::string TdkInspectorColorItem::GetDisplayValue() const {
    return Inspector::ColorDisplayValue(GetColor());
}

void TdkInspectorColorItem::SetDisplayValue(const std::string& text) {
    TColor color = GetColor();
    if (Inspector::ParseColorDisplayValue(text, color)) {
        // The colour is widened to int64_t because that is the type GetColor looks for in the
        // value.
        WriteValue(TPropertyValue(static_cast<int64_t>(color)));
    } else if (inspector_) {
        // Nothing was written, so WriteValue did not refresh the rows; this does it here.
        inspector_->RefreshValues();
    }
}

void TdkInspectorColorItem::EditMouseDown(bool doubleClick) {
    if (doubleClick) {
        OpenDialog();
    }
}

// Runs the dialog modally and writes the colour only when it is accepted.
void TdkInspectorColorItem::OpenDialog() {
    QColorDialog dialog(inspector_);
    if (dialog.exec() == QDialog::Accepted) {
        WriteValue(TPropertyValue(static_cast<int64_t>(FromQColor(dialog.selectedColor()))));
    }
    if (inspector_) {
        // The open editor still holds the text from before the dialog. Left alone, that text would
        // differ from the new display value, and the next commit would write the old colour back.
        // If no line edit is open the cast gives null and nothing is done.
        if (auto* edit = qobject_cast<QLineEdit*>(inspector_->CurrentEditor())) {
            edit->setText(QString::fromStdString(GetDisplayValue()));
        }
    }
}

// ---- TdkInspectorListItem -------------------------------------------------------

void TdkInspectorListItem::GetValueList(std::vector<std::string>& list) const {
    // Cleared first, so without a handler the list is empty and not whatever the caller passed in.
    list.clear();
    if (OnGetValueList) {
        OnGetValueList(const_cast<TdkInspectorListItem*>(this), list);
    }
}

// Toggles the popup on a double click; single presses are ignored here. The combo is null when the
// open editor is a plain line edit or there is none.
void TdkInspectorListItem::EditMouseDown(bool doubleClick) {
    if (!doubleClick || !inspector_) {
        return;
    }
    QComboBox* combo = inspector_->ValueListEditor();
    if (!combo) {
        return;
    }
    if (combo->view()->isVisible()) {
        const int highlighted = combo->view()->currentIndex().row();
        if (highlighted >= 0) {
            // setCurrentIndex does not send activated, so this choice is not written at once; it
            // reaches the object when the editor is committed.
            combo->setCurrentIndex(highlighted);
        }
        combo->hidePopup();
    } else {
        combo->showPopup();
    }
}

void ScrollValueList(QAbstractItemView* list, int wheelDelta) {
    QScrollBar* bar = list->verticalScrollBar();
    // An equal range means that all entries fit, and there is nothing to scroll.
    if (!bar || bar->maximum() <= bar->minimum()) {
        return;
    }
    // The entry under the top left corner of the viewport is taken as the first visible line.
    const QModelIndex top = list->indexAt(QPoint(1, 1));
    const int topRow = top.isValid() ? top.row() : 0;
    // A positive delta moves up. From top row 5, a delta of 120 gives 4 and -240 gives 7; from row
    // 0, 120 would give -1 and is held at 0. Integer division turns a delta smaller than 120 into
    // no movement.
    const int newTop = std::max(0, topRow - wheelDelta / 120);
    const QModelIndex target = list->model()->index(newTop, top.isValid() ? top.column() : 0);
    list->scrollTo(target, QAbstractItemView::PositionAtTop);
    list->viewport()->update();
}

// ---- The editors of the rows ----------------------------------------------------

class TInspectorDelegate : public QStyledItemDelegate {
public:
    explicit TInspectorDelegate(TInspectorView* view) : QStyledItemDelegate(view), view_(view) {}

    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem&,
                          const QModelIndex& index) const override {
        TInspectorItem* item = view_->ItemOf(view_->itemFromIndex(index));
        // Returning null tells Qt to open no editor: for the name column, for read-only rows and,
        // below, for check boxes, which are switched in the row itself.
        if (!item || index.column() != 1 || item->ReadOnly) {
            return nullptr;
        }
        if (auto* b = dynamic_cast<TInspectorBooleanItem*>(item); b && b->ShowAsCheckBox) {
            return nullptr;
        }
        QWidget* editor = nullptr;
        QWidget* pressTarget = nullptr;
        if (item->HasValueList()) {
            auto* combo = new QComboBox(parent);
            // Free typing is allowed only where the item takes values outside its list. NoInsert
            // keeps typed text from being added as an entry.
            combo->setEditable(!item->ValueListOnly());
            combo->setInsertPolicy(QComboBox::NoInsert);
            combo->setFrame(false);
            std::vector<std::string> list;
            item->GetValueList(list);
            for (const std::string& entry : list) {
                combo->addItem(QString::fromStdString(entry));
            }
            // A choice from the list is written at once.
            QObject::connect(combo, qOverload<int>(&QComboBox::activated), view_,
                             [this, combo](int) {
                                 // createEditor is const while the signal is not, hence the cast.
                                 // activated is sent for choices by the user only, so filling the
                                 // combo in setEditorData does not trigger a commit.
                                 auto* self = const_cast<TInspectorDelegate*>(this);
                                 emit self->commitData(combo);
                             });
            // The wheel scrolls the open list by lines and leaves a closed one.
            auto* wheel = new TSubClass(combo);
            wheel->OnMessageBefore = [](TSubClass*, QEvent* e, bool& handled) {
                if (e->type() == QEvent::Wheel) {
                    handled = true;
                }
            };
            wheel->SetTarget(combo);
            auto* listWheel = new TSubClass(combo);
            listWheel->OnMessageBefore = [combo](TSubClass*, QEvent* e, bool& handled) {
                if (e->type() == QEvent::Wheel) {
                    ScrollValueList(combo->view(), static_cast<QWheelEvent*>(e)->angleDelta().y());
                    handled = true;
                }
            };
            // The target is the popup's viewport, because that is the widget that receives wheel
            // events over the list.
            listWheel->SetTarget(combo->view()->viewport());
            editor = combo;
            // In an editable combo the line edit covers the text area and gets the mouse presses,
            // so it has to be watched instead of the combo.
            pressTarget = combo->isEditable() ? static_cast<QWidget*>(combo->lineEdit()) : combo;
        } else {
            auto* edit = new QLineEdit(parent);
            edit->setFrame(false);
            editor = edit;
            pressTarget = edit;
        }
        auto* presses = new TSubClass(editor);
        // The lambda holds the bare item pointer, so the editor must be closed before the item
        // goes; ClearRows does it in that order. The handled flag is left untouched here.
        presses->OnMessageBefore = [item](TSubClass*, QEvent* e, bool&) {
            if (e->type() == QEvent::MouseButtonDblClick &&
                static_cast<QMouseEvent*>(e)->button() == Qt::LeftButton) {
                item->EditMouseDown(true);
            } else if (e->type() == QEvent::MouseButtonPress &&
                       static_cast<QMouseEvent*>(e)->button() == Qt::LeftButton) {
                item->EditMouseDown(false);
            }
        };
        presses->SetTarget(pressTarget);
        // Remembered for EndEdit, CurrentEditor and ValueListEditor. The member is a QPointer, so
        // it becomes null by itself when Qt deletes the editor.
        view_->editor_ = editor;
        return editor;
    }

    void setEditorData(QWidget* editor, const QModelIndex& index) const override {
        TInspectorItem* item = view_->ItemOf(view_->itemFromIndex(index));
        if (!item) {
            return;
        }
        const QString text = QString::fromStdString(item->GetDisplayValue());
        if (auto* combo = qobject_cast<QComboBox*>(editor)) {
            // A value that is not among the entries is shown as typed text if the combo is
            // editable, otherwise as no selection.
            const int at = combo->findText(text);
            if (at >= 0) {
                combo->setCurrentIndex(at);
            } else if (combo->isEditable()) {
                combo->setEditText(text);
            } else {
                combo->setCurrentIndex(-1);
            }
        } else if (auto* edit = qobject_cast<QLineEdit*>(editor)) {
            edit->setText(text);
        }
    }

    void setModelData(QWidget* editor, QAbstractItemModel*,
                      const QModelIndex& index) const override {
        // Set while EndEdit closes the editor, so a commit arriving during the closing writes
        // nothing.
        if (view_->cancelling_) {
            return;
        }
        TInspectorItem* item = view_->ItemOf(view_->itemFromIndex(index));
        if (!item) {
            return;
        }
        QString text;
        if (auto* combo = qobject_cast<QComboBox*>(editor)) {
            text = combo->currentText();
        } else if (auto* edit = qobject_cast<QLineEdit*>(editor)) {
            text = edit->text();
        } else {
            return;
        }
        // Opening and leaving an editor without a change must not write, or OnValueChanged would
        // fire for it. The model is not touched here; the row gets its new text through WriteValue
        // and RefreshValues.
        if (text.toStdString() != item->GetDisplayValue()) {
            item->SetDisplayValue(text.toStdString());
        }
    }

    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override {
        TInspectorItem* item = view_->ItemOf(view_->itemFromIndex(index));
        if (!item || index.column() != 1) {
            QStyledItemDelegate::paint(painter, option, index);
            return;
        }
        QColor background;
        QColor text;
        // Asked at each paint, so a change in what OnSetItemColors answers shows after a repaint
        // without rebuilding the rows.
        view_->ItemColors(item, background, text);
        QStyleOptionViewItem opt = option;
        initStyleOption(&opt, index);
        painter->fillRect(opt.rect, background);
        opt.backgroundBrush = QBrush(background);
        // The selection colours are replaced and the selected state is removed, so the value cell
        // keeps the owner's colours on the selected row too.
        opt.palette.setColor(QPalette::Text, text);
        opt.palette.setColor(QPalette::HighlightedText, text);
        opt.palette.setColor(QPalette::Highlight, background);
        opt.state &= ~QStyle::State_Selected;
        const QWidget* widget = opt.widget ? opt.widget : view_;
        widget->style()->drawControl(QStyle::CE_ItemViewItem, &opt, painter, widget);
    }

private:
    TInspectorView* view_;
};

// ---- TInspectorView -------------------------------------------------------------

TInspectorView::TInspectorView(QWidget* parent) : QTreeWidget(parent) {
    setColumnCount(2);
    setHeaderHidden(true);
    setRootIsDecorated(false);
    setUniformRowHeights(true);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    // Qt's own clicks and keys open no editor; EditCurrent opens it explicitly when the current
    // row changes.
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setItemDelegate(new TInspectorDelegate(this));
    header()->setStretchLastSection(true);
    header()->resizeSection(0, 120);

    connect(this, &QTreeWidget::currentItemChanged, this,
            [this](QTreeWidgetItem* current, QTreeWidgetItem*) {
                // A click on the name makes column 0 current. Moving to column 1 sends this signal
                // again, and that second pass opens the editor, so this one returns.
                if (current && currentColumn() != 1) {
                    setCurrentItem(current, 1);
                    return;
                }
                EditCurrent();
            });
    connect(this, &QTreeWidget::itemChanged, this, [this](QTreeWidgetItem* row, int column) {
        // ShowRow also changes the check state; without this test, displaying a value would count
        // as a click of the user.
        if (filling_ || column != 1) {
            return;
        }
        auto* item = dynamic_cast<TInspectorBooleanItem*>(ItemOf(row));
        if (item && item->ShowAsCheckBox && !item->ReadOnly) {
            const bool checked = row->checkState(1) == Qt::Checked;
            // itemChanged comes for any data of the cell, so only a state that differs from the
            // stored value is written.
            if (checked != item->Value()) {
                item->SetDisplayValue(checked ? "True" : "False");
            }
        }
    });
}

TInspectorView::~TInspectorView() {
    // Done here while the members are still alive; any text not yet committed is dropped.
    EndEdit(true);
}

// Matches rows by pointer. Null comes back for a null row and for one that belongs to no item, and
// callers test for it.
TInspectorItem* TInspectorView::ItemOf(const QTreeWidgetItem* row) const {
    if (!row) {
        return nullptr;
    }
    for (const auto& item : items_) {
        if (item->Row() == row) {
            return item.get();
        }
    }
    return nullptr;
}

TInspectorItem* TInspectorView::FindItem(const std::string& name) const {
    for (const auto& item : items_) {
        if (item->Name() == name) {
            return item.get();
        }
    }
    return nullptr;
}

void TInspectorView::ClearRows() {
    // The order counts: the editor refers to its item, so it closes first; then the selection is
    // emptied, the tree rows are deleted, and the items that point to them go last.
    EndEdit(true);
    filling_ = true;
    setCurrentItem(nullptr);
    clearSelection();
    clear();
    items_.clear();
    filling_ = false;
}

void TInspectorView::Inspect(Inspector::TInspectable* object) {
    // The old rows go even when the new object is null, so Inspect(nullptr) empties the control.
    ClearRows();
    if (!object) {
        return;
    }
    filling_ = true;
    for (const TPublishedProperty& data : object->Properties()) {
        TInspectorItemClass itemClass;
        switch (data.Kind) {
        case TPropertyKind::Boolean:
            itemClass = InspectorItemClass<TInspectorBooleanItem>();
            break;
        case TPropertyKind::Enumeration:
            itemClass = InspectorItemClass<TInspectorEnumItem>();
            break;
        default:
            itemClass = InspectorItemClass<TInspectorItem>();
            break;
        }
        // The handler may replace the class chosen by kind, but it must leave a callable one,
        // since it is invoked right after.
        if (BeforeItemCreate) {
            BeforeItemCreate(data, itemClass);
        }
        std::unique_ptr<TInspectorItem> item = itemClass(this, object, data);
        auto* row = new QTreeWidgetItem(this);
        row->setText(0, QString::fromStdString(data.Name));
        row->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
        // Row and ReadOnly are set before AfterItemCreate, so the handler can hide the row or
        // override ReadOnly. The row is drawn after it, because ShowAsCheckBox may be set there.
        item->SetRow(row);
        item->ReadOnly = !data.HasWriter();
        TInspectorItem* raw = item.get();
        items_.push_back(std::move(item));
        if (AfterItemCreate) {
            AfterItemCreate(raw);
        }
        row->setHidden(raw->Hidden());
        ShowRow(raw);
    }
    filling_ = false;
}

void TInspectorView::ShowRow(TInspectorItem* item) {
    QTreeWidgetItem* row = item->Row();
    if (!row) {
        return;
    }
    // The earlier value is put back instead of false because Inspect calls this with the flag
    // already set and still needs it afterwards.
    const bool was = filling_;
    filling_ = true;
    auto* boolean = dynamic_cast<TInspectorBooleanItem*>(item);
    if (boolean && boolean->ShowAsCheckBox) {
        row->setText(1, QString());
        row->setCheckState(1, boolean->Value() ? Qt::Checked : Qt::Unchecked);
        Qt::ItemFlags flags = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
        if (!item->ReadOnly) {
            flags |= Qt::ItemIsUserCheckable;
        }
        row->setFlags(flags);
    } else {
        // An empty check state removes the box, in case the row was shown as a check box before.
        row->setData(1, Qt::CheckStateRole, QVariant());
        row->setText(1, QString::fromStdString(item->GetDisplayValue()));
        row->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable |
                      (item->ReadOnly ? Qt::NoItemFlags : Qt::ItemIsEditable));
    }
    filling_ = was;
}

void TInspectorView::RefreshValues() {
    for (const auto& item : items_) {
        ShowRow(item.get());
    }
    viewport()->update();
}

void TInspectorView::Sort() {
    // items_ stays in creation order; only the tree rows are rearranged, through this list of
    // pointers.
    std::vector<TInspectorItem*> order;
    for (const auto& item : items_) {
        order.push_back(item.get());
    }
    // The rows as they stand first: iskNone and iskManual keep them.
    std::stable_sort(order.begin(), order.end(), [this](TInspectorItem* a, TInspectorItem* b) {
        return indexOfTopLevelItem(a->Row()) < indexOfTopLevelItem(b->Row());
    });
    // Stable sorting on top of the present order keeps rows that compare equal where they stood.
    // iskCustom without CompareItems leaves the order alone.
    if (sortKind_ == iskName) {
        std::stable_sort(order.begin(), order.end(), [](TInspectorItem* a, TInspectorItem* b) {
            return QString::fromStdString(a->Name()).compare(QString::fromStdString(b->Name()),
                                                             Qt::CaseInsensitive) < 0;
        });
    } else if (sortKind_ == iskCustom && CompareItems) {
        std::stable_sort(order.begin(), order.end(), [this](TInspectorItem* a, TInspectorItem* b) {
            return CompareItems(a, b) < 0;
        });
    }
    // Pending text is committed before the rows are taken out, since an editor is bound to its
    // row's place in the tree.
    EndEdit(false);
    const bool was = filling_;
    filling_ = true;
    QTreeWidgetItem* current = currentItem();
    for (TInspectorItem* item : order) {
        takeTopLevelItem(indexOfTopLevelItem(item->Row()));
    }
    for (TInspectorItem* item : order) {
        addTopLevelItem(item->Row());
        // The tree forgets that a row was hidden when the row is taken out, so it is set again
        // from the item.
        item->Row()->setHidden(item->Hidden());
    }
    if (current) {
        // Taking out the rows moved the current one. filling_ is still set, so selecting it again
        // does not reopen the editor.
        setCurrentItem(current, 1);
    }
    filling_ = was;
}

// Counts visible rows only: with A, a hidden B and C, a current C gives 1. A current row that is
// itself hidden gives -1.
int TInspectorView::SelectedIndex() const {
    const QTreeWidgetItem* current = currentItem();
    if (!current) {
        return -1;
    }
    int visible = 0;
    for (int i = 0; i < topLevelItemCount(); ++i) {
        const QTreeWidgetItem* row = topLevelItem(i);
        if (row->isHidden()) {
            continue;
        }
        if (row == current) {
            return visible;
        }
        ++visible;
    }
    return -1;
}

void TInspectorView::SetSelectedIndex(int index) {
    std::vector<QTreeWidgetItem*> visible;
    for (int i = 0; i < topLevelItemCount(); ++i) {
        if (!topLevelItem(i)->isHidden()) {
            visible.push_back(topLevelItem(i));
        }
    }
    if (index < 0 || visible.empty()) {
        setCurrentItem(nullptr);
        return;
    }
    // With four visible rows an index of 9 selects the last one, 3. A negative index or no visible
    // row clears the selection above.
    index = std::min(index, static_cast<int>(visible.size()) - 1);
    setCurrentItem(visible[static_cast<std::size_t>(index)], 1);
}

void TInspectorView::EditCurrent() {
    QTreeWidgetItem* current = currentItem();
    // Does nothing while rows are being built, cleared or sorted, when the current row changes
    // without the user.
    if (!current || filling_) {
        return;
    }
    TInspectorItem* item = ItemOf(current);
    if (!item || item->ReadOnly) {
        return;
    }
    editItem(current, 1);
}

void TInspectorView::EndEdit(bool cancel) {
    QWidget* editor = editor_.data();
    if (!editor) {
        return;
    }
    if (!cancel) {
        // Leads through the view to setModelData and so must come before cancelling_ is set, or
        // the text would be dropped. The cast relies on the delegate installed in the constructor.
        emit static_cast<TInspectorDelegate*>(itemDelegate())->commitData(editor);
    }
    cancelling_ = true;
    closeEditor(editor, QAbstractItemDelegate::NoHint);
    cancelling_ = false;
    // Qt deletes a closed editor later, so the QPointer would still be set here; clearing it by
    // hand makes a second EndEdit do nothing.
    editor_ = nullptr;
}

// Null when no editor is open and also when the open one is not a list.
QComboBox* TInspectorView::ValueListEditor() const {
    return qobject_cast<QComboBox*>(editor_.data());
}

QColor TInspectorView::BackgroundColor() const {
    return palette().color(QPalette::Base);
}

QColor TInspectorView::ValueFontColor() const {
    return palette().color(QPalette::Text);
}

void TInspectorView::ItemColors(TInspectorItem* item, QColor& background, QColor& text) {
    // The palette colours are filled in first, so a handler that changes one colour or none still
    // leaves both valid.
    background = BackgroundColor();
    text = ValueFontColor();
    if (OnSetItemColors) {
        OnSetItemColors(item, background, text);
    }
}
