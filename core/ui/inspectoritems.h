#pragma once
// The property inspector control and its rows. The control shows one row per
// published property of one object (core/inspect.h): the name, and the value
// as text, edited in place in a box or a list. Each row is an item object whose
// class decides how the value reads and writes; the owner picks the class of
// every row before it is made (BeforeItemCreate) and sets it up after
// (AfterItemCreate), and gives each row its colours when it is painted.
//
// The item classes: TInspectorItem (text, numbers), TInspectorBooleanItem
// (a check box or False/True), TInspectorEnumItem (the names of an
// enumeration), and the ones of the forms: TdkInspectorColorItem (#RRGGBB, a
// colour dialog on a double click), TdkInspectorEnumItem (names the owner may
// rewrite, a number for a negative ordinal) and TdkInspectorListItem (a text
// chosen from a list the owner gives).

#include "core/color.h"
#include "core/inspect.h"

#include <QColor>
#include <QPointer>
#include <QTreeWidget>

#include <functional>
#include <memory>
#include <string>
#include <vector>

class QAbstractItemView;
class QComboBox;
class TInspectorView;

class TInspectorItem {
public:
    TInspectorItem(TInspectorView* inspector, Inspector::TInspectable* object,
                   const Inspector::TPublishedProperty& data);
    virtual ~TInspectorItem() = default;
    TInspectorItem(const TInspectorItem&) = delete;
    TInspectorItem& operator=(const TInspectorItem&) = delete;

    const std::string& Name() const { return name_; }
    // The property of the inspected object; null once that object is gone
    // from the control.
    const Inspector::TPublishedProperty* Data() const;
    Inspector::TInspectable* Object() const { return object_; }
    TInspectorView* Inspector() const { return inspector_; }

    virtual std::string GetDisplayValue() const;
    // Reads the text as a value of the property's kind and writes it; a text
    // that does not read leaves the value as it was.
    virtual void SetDisplayValue(const std::string& text);
    // Rows edited in a list: its entries, and whether only they are taken.
    virtual bool HasValueList() const { return false; }
    virtual bool ValueListOnly() const { return false; }
    virtual void GetValueList(std::vector<std::string>& list) const;
    // A press of the left button on the row's editor.
    virtual void EditMouseDown(bool doubleClick);

    bool Hidden() const { return hidden_; }
    void SetHidden(bool hidden);
    bool ReadOnly = false;
    // The value was written into the object.
    std::function<void(TInspectorItem* item)> OnValueChanged;

    QTreeWidgetItem* Row() const { return row_; }
    void SetRow(QTreeWidgetItem* row) { row_ = row; }

protected:
    // Writes the value into the object, then fires OnValueChanged. A refusal
    // is handed to the control's OnWriteRefused and changes nothing.
    bool WriteValue(const Inspector::TPropertyValue& value);

    TInspectorView* inspector_;
    Inspector::TInspectable* object_;
    std::string name_;
    QTreeWidgetItem* row_ = nullptr;
    bool hidden_ = false;
};

class TInspectorBooleanItem : public TInspectorItem {
public:
    using TInspectorItem::TInspectorItem;
    // Shown as a check box (a click switches it) or as False/True.
    bool ShowAsCheckBox = false;
    bool Value() const;
    std::string GetDisplayValue() const override;
    void SetDisplayValue(const std::string& text) override;
    bool HasValueList() const override { return !ShowAsCheckBox; }
    bool ValueListOnly() const override { return true; }
    void GetValueList(std::vector<std::string>& list) const override;
};

class TInspectorEnumItem : public TInspectorItem {
public:
    using TInspectorItem::TInspectorItem;
    int64_t Ordinal() const;
    std::string GetDisplayValue() const override;
    void SetDisplayValue(const std::string& text) override;
    bool HasValueList() const override { return true; }
    bool ValueListOnly() const override { return true; }
    // The enumeration's names by ordinal.
    void GetValueList(std::vector<std::string>& list) const override;
};

class TdkInspectorEnumItem : public TInspectorEnumItem {
public:
    using TInspectorEnumItem::TInspectorEnumItem;
    // May rewrite the names (the CAD inspector translates them).
    std::function<void(TdkInspectorEnumItem* item, std::vector<std::string>& list)> OnGetValueList;
    void GetValueList(std::vector<std::string>& list) const override;
    // The entry at the ordinal; a negative ordinal as its number.
    std::string GetDisplayValue() const override;
    // The first entry equal to the text without regard to case; any other
    // text changes nothing.
    void SetDisplayValue(const std::string& text) override;
};

class TdkInspectorColorItem : public TInspectorItem {
public:
    using TInspectorItem::TInspectorItem;
    // The colour; clNone (0x1FFFFFFF) without an object.
    virtual TColor GetColor() const;
    // "#RRGGBB".
    std::string GetDisplayValue() const override;
    // Six or seven characters of hexadecimal digits and '#'; any other text
    // keeps the colour.
    void SetDisplayValue(const std::string& text) override;
    // A double click opens the colour dialog.
    void EditMouseDown(bool doubleClick) override;
    // The colour dialog; a confirmed colour is written.
    virtual void OpenDialog();
};

class TdkInspectorListItem : public TInspectorItem {
public:
    using TInspectorItem::TInspectorItem;
    // The owner gives the entries.
    std::function<void(TdkInspectorListItem* item, std::vector<std::string>& list)> OnGetValueList;
    bool HasValueList() const override { return true; }
    void GetValueList(std::vector<std::string>& list) const override;
    // A double click closes the open list taking the highlighted entry, or
    // opens it.
    void EditMouseDown(bool doubleClick) override;
};

constexpr TColor clNone = 0x1FFFFFFF;

// Makes the item of a row: the item class the owner chooses.
using TInspectorItemClass = std::function<std::unique_ptr<TInspectorItem>(
    TInspectorView*, Inspector::TInspectable*, const Inspector::TPublishedProperty&)>;

template <class TItem> TInspectorItemClass InspectorItemClass() {
    return [](TInspectorView* view, Inspector::TInspectable* object,
              const Inspector::TPublishedProperty& data) -> std::unique_ptr<TInspectorItem> {
        return std::make_unique<TItem>(view, object, data);
    };
}

enum TInspectorItemSortKind : int { iskNone = 0, iskName = 1, iskManual = 2, iskCustom = 3 };

// Scrolls an open value list by the wheel: one line per 120 units of delta,
// never above the first line.
void ScrollValueList(QAbstractItemView* list, int wheelDelta);

class TInspectorView : public QTreeWidget {
    Q_OBJECT
public:
    explicit TInspectorView(QWidget* parent = nullptr);
    ~TInspectorView() override;

    // The class of a new row; it comes in as the control's choice by the
    // property's kind.
    std::function<void(const Inspector::TPublishedProperty& data, TInspectorItemClass& itemClass)>
        BeforeItemCreate;
    std::function<void(TInspectorItem* item)> AfterItemCreate;
    // The colours of a row's value as it is painted; they come in as the
    // control's background and value colour.
    std::function<void(TInspectorItem* item, QColor& background, QColor& text)> OnSetItemColors;
    // An object refused a value written through a row.
    std::function<void(TInspectorItem* item, const std::string& reason)> OnWriteRefused;
    // The order of the rows under iskCustom.
    std::function<int(TInspectorItem* a, TInspectorItem* b)> CompareItems;

    // One row per published property of the object, in declaration order.
    void Inspect(Inspector::TInspectable* object);
    // No rows, no selection.
    void ClearRows();
    const std::vector<std::unique_ptr<TInspectorItem>>& Items() const { return items_; }
    TInspectorItem* ItemOf(const QTreeWidgetItem* row) const;
    TInspectorItem* FindItem(const std::string& name) const;

    TInspectorItemSortKind SortKind() const { return sortKind_; }
    void SetSortKind(TInspectorItemSortKind kind) { sortKind_ = kind; }
    // Orders the rows by the sort kind.
    void Sort();

    // The selected row among the visible ones; -1 for none. Setting clamps to
    // the rows there are.
    int SelectedIndex() const;
    void SetSelectedIndex(int index);
    // Ends the edit of the selected row; with cancel its text is dropped.
    void EndEdit(bool cancel);
    // The row's editor while it is open.
    QWidget* CurrentEditor() const { return editor_; }
    QComboBox* ValueListEditor() const;
    // Shows every row's value again.
    void RefreshValues();

    QColor BackgroundColor() const;
    QColor ValueFontColor() const;

    // The row's colours as painted.
    void ItemColors(TInspectorItem* item, QColor& background, QColor& text);

private:
    friend class TInspectorDelegate;
    friend class TInspectorItem;
    void ShowRow(TInspectorItem* item);
    void EditCurrent();

    std::vector<std::unique_ptr<TInspectorItem>> items_;
    TInspectorItemSortKind sortKind_ = iskNone;
    QPointer<QWidget> editor_;
    bool cancelling_ = false;
    bool filling_ = false;
};
