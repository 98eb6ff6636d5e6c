#include "core/ui/listform.h"
#include "core/ui/tests/uigrab.h"
#include "core/ui/qtcanvas.h"
#include "widgetdriver.h"

#include <QAction>
#include <QDir>
#include <QHeaderView>
#include <QListView>
#include <QMenu>
#include <QTreeView>
#include <QWindow>

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

namespace core_ui_listform_test_file {

using namespace TestDriver;

namespace {

struct TThing {
    std::string name;
    int size;
    TColor color;
};

class TThingRow : public TListFormItem {
public:
    TThingRow(int index, const TThing* thing) : TListFormItem(index, false), thing_(thing) {}
    bool Less(const TListFormItem* other, int column, bool descending) const override {
        const TThing* o = static_cast<const TThingRow*>(other)->thing_;
        const bool less = column == 1 ? thing_->size < o->size : thing_->name < o->name;
        return descending ? !less : less;
    }
    const TThing* thing_;
};

// A list of things: name, size and colour columns, a disc of the colour as the
// picture.
class TThingListForm : public TdkCustomListForm {
public:
    explicit TThingListForm(std::vector<TThing>& things, QWidget* owner = nullptr)
        : TdkCustomListForm(owner), things_(things) {
        setObjectName(QStringLiteral("ThingListForm"));
        setWindowTitle(QStringLiteral("Things"));
        SetMultiSelect(true);
        InitializeListForm();
    }

    int deleteCalls = 0;
    int selectionChanges = 0;
    bool failTexts = false;

    void BuildItems() override {
        for (std::size_t i = 0; i < things_.size(); ++i) {
            Items.push_back(std::make_unique<TThingRow>(static_cast<int>(i), &things_[i]));
        }
    }
    int GetColumnCount() override { return 3; }
    std::string GetColumnCaption(int column) override {
        static const char* captions[] = {"Name", "Size", "Colour"};
        return captions[column];
    }
    std::string GetItemText(int column, TListFormItem* item) override {
        if (failTexts) {
            throw std::runtime_error("object gone");
        }
        const TThing* t = static_cast<TThingRow*>(item)->thing_;
        switch (column) {
        case 0:
            return t->name;
        case 1:
            return std::to_string(t->size);
        default: {
            char buffer[16];
            std::snprintf(buffer, sizeof buffer, "#%06X", t->color);
            return buffer;
        }
        }
    }
    TAlignment GetColumnAlignment(int column) override {
        return column == 1 ? taRightJustify : taLeftJustify;
    }
    void DrawItem(TCanvas* canvas, TRect rect, int position) override {
        const TThing* t =
            static_cast<TThingRow*>(Items[static_cast<std::size_t>(position)].get())->thing_;
        canvas->Brush.Color = t->color;
        canvas->Pen.Color = t->color;
        canvas->Ellipse(rect.left + 1, rect.top + 1, rect.right - 1, rect.bottom - 1);
    }
    void SelectionChanged() override { ++selectionChanges; }
    void DeleteSelectedItems() override { ++deleteCalls; }

private:
    std::vector<TThing>& things_;
};

std::vector<std::string> Names(TdkCustomListForm& form) {
    std::vector<std::string> names;
    for (int row = 0; row < static_cast<int>(form.Items.size()); ++row) {
        names.push_back(form.CellText(row, 0).toStdString());
    }
    return names;
}

std::vector<std::string> SelectedNames(TdkCustomListForm& form) {
    std::vector<std::string> names;
    for (int p : form.SelectedPositions()) {
        names.push_back(form.CellText(p, 0).toStdString());
    }
    return names;
}

class ListForm : public ::testing::Test {
protected:
    std::vector<TThing> things = {{"cedar", 30, ColorRGB(200, 40, 40)},
                                  {"alder", 10, ColorRGB(40, 160, 40)},
                                  {"birch", 30, ColorRGB(40, 40, 200)},
                                  {"maple", 20, ColorRGB(220, 160, 0)},
                                  {"ash", 10, ColorRGB(120, 0, 160)}};
};

TEST_F(ListForm, HeaderClicksSortAscendingThenDescending) {
    TThingListForm form(things);
    Activate(&form);
    EXPECT_EQ(Names(form), (std::vector<std::string>{"cedar", "alder", "birch", "maple", "ash"}));
    form.ListViewColumnClick(1);
    EXPECT_EQ(Names(form), (std::vector<std::string>{"alder", "ash", "maple", "cedar", "birch"}));
    form.ListViewColumnClick(1);
    EXPECT_TRUE(form.SortDescending);
    EXPECT_EQ(Names(form), (std::vector<std::string>{"cedar", "birch", "maple", "alder", "ash"}));
    form.ListViewColumnClick(0);
    EXPECT_EQ(form.SortColumn, 0);
    EXPECT_FALSE(form.SortDescending);
    EXPECT_EQ(Names(form), (std::vector<std::string>{"alder", "ash", "birch", "cedar", "maple"}));
}

TEST_F(ListForm, ClickOnTheHeaderSorts) {
    TThingListForm form(things);
    Activate(&form);
    QHeaderView* header = form.ListView->header();
    const QPoint at(header->sectionViewportPosition(1) + 5, header->height() / 2);
    Press(header->viewport(), at, Qt::LeftButton, Qt::LeftButton);
    Release(header->viewport(), at, Qt::LeftButton, Qt::NoButton);
    EXPECT_EQ(form.SortColumn, 1);
    EXPECT_EQ(Names(form).front(), "alder");
}

TEST_F(ListForm, SortKeepsTheSelectedObjects) {
    TThingListForm form(things);
    Activate(&form);
    form.SelectPosition(0, true); // cedar
    form.SelectPosition(3, true); // maple
    form.ListViewColumnClick(0);
    EXPECT_EQ(SelectedNames(form), (std::vector<std::string>{"cedar", "maple"}));
    form.ListViewColumnClick(1);
    EXPECT_EQ(SelectedNames(form), (std::vector<std::string>{"maple", "cedar"}));
}

TEST_F(ListForm, RebuildOnActivationKeepsTheSelection) {
    QWidget other;
    TThingListForm form(things);
    Activate(&form);
    form.SelectPosition(1, true); // alder
    Activate(&other);
    things.push_back({"oak", 50, ColorRGB(0, 0, 0)});
    things[4].name = "rowan";
    Activate(&form);
    EXPECT_FALSE(form.NeedsRefresh);
    EXPECT_EQ(Names(form),
              (std::vector<std::string>{"cedar", "alder", "birch", "maple", "rowan", "oak"}));
    EXPECT_EQ(SelectedNames(form), (std::vector<std::string>{"alder"}));
}

TEST_F(ListForm, FailingTextsMarkTheRowsForRebuilding) {
    TThingListForm form(things);
    form.RefreshItems();
    form.failTexts = true;
    EXPECT_EQ(form.CellText(0, 0), QString());
    EXPECT_TRUE(form.NeedsRefresh);
    form.failTexts = false;
    QApplication::processEvents(); // the queued rebuild
    EXPECT_FALSE(form.NeedsRefresh);
    EXPECT_EQ(form.CellText(0, 0), QStringLiteral("cedar"));
}

TEST_F(ListForm, ColumnMenuHidesAndRestoresColumns) {
    TThingListForm form(things);
    Activate(&form);
    const QList<QAction*> items = form.PopupMenuColumn->actions();
    ASSERT_EQ(items.size(), 3);
    EXPECT_TRUE(items[1]->isChecked());
    items[1]->trigger(); // hide Size
    EXPECT_EQ(form.ColumnOrder, (std::vector<int>{0, 2}));
    EXPECT_EQ(form.ListView->header()->count(), 2);
    items[1]->trigger(); // back at its place
    EXPECT_EQ(form.ColumnOrder, (std::vector<int>{0, 1, 2}));
    QHeaderView* header = form.ListView->header();
    EXPECT_EQ(form.ListColumns()[static_cast<std::size_t>(header->logicalIndex(1))], 1);
    EXPECT_EQ(header->model()->headerData(header->logicalIndex(1), Qt::Horizontal).toString(),
              QStringLiteral("Size"));

    items[0]->trigger();
    items[1]->trigger(); // only Colour left
    EXPECT_EQ(form.ColumnOrder, (std::vector<int>{2}));
    items[1]->trigger(); // fewer visible than its id: at the end
    EXPECT_EQ(form.ColumnOrder, (std::vector<int>{2, 1}));
}

TEST_F(ListForm, DraggedColumnsGiveTheOrder) {
    TThingListForm form(things);
    Activate(&form);
    QHeaderView* header = form.ListView->header();
    header->moveSection(2, 0);
    EXPECT_EQ(form.ColumnOrder, (std::vector<int>{2, 0, 1}));
    header->resizeSection(0, 0); // a column of width 0 is left out
    form.ReadColumnOrder();
    EXPECT_EQ(form.ColumnOrder, (std::vector<int>{2, 1}));
}

TEST_F(ListForm, DeleteWithNothingSelectedClearsThePreview) {
    TThingListForm form(things);
    Activate(&form);
    form.SelectPosition(0, true);
    const QColor background = form.PaintBox->palette().color(QPalette::Window);
    const QPoint centre(form.PaintBox->width() / 2, form.PaintBox->height() / 2);
    EXPECT_EQ(form.PaintBox->grab().toImage().pixelColor(centre), QColor(200, 40, 40));
    form.Unselect();
    form.ListView->setFocus();
    Key(form.ListView, Qt::Key_Delete);
    EXPECT_EQ(form.deleteCalls, 1);
    EXPECT_EQ(form.PaintBox->grab().toImage().pixelColor(centre), background);
}

TEST_F(ListForm, CtrlASelectsAllWithOneNotification) {
    TThingListForm form(things);
    Activate(&form);
    form.ListView->setFocus();
    form.selectionChanges = 0;
    Key(form.ListView, Qt::Key_A, QStringLiteral("a"));
    EXPECT_EQ(form.selectionChanges, 0);
    EXPECT_TRUE(form.SelectedPositions().empty());
    Key(form.ListView, Qt::Key_A, QStringLiteral("\x01"), Qt::ControlModifier);
    EXPECT_EQ(form.selectionChanges, 1);
    EXPECT_EQ(form.SelectedPositions().size(), 5u);

    form.selectionChanges = 0;
    form.SelectPosition(1, false);
    form.SelectPosition(3, false);
    form.selectionChanges = 0;
    form.InvertSelection();
    EXPECT_EQ(form.selectionChanges, 1);
    EXPECT_EQ(form.SelectedPositions(), (std::vector<int>{1, 3}));
}

TEST_F(ListForm, SpaceAndTheCheckPictureSwitchChecked) {
    TThingListForm form(things);
    Activate(&form);
    form.SelectPosition(2, true);
    form.ListView->setFocus();
    Key(form.ListView, Qt::Key_Space, QStringLiteral(" "));
    EXPECT_TRUE(form.Items[2]->Checked);
    EXPECT_TRUE(form.IsSelected(2)); // the view's own Space reaction is off
    form.ListViewClick(2, 0, true);
    EXPECT_FALSE(form.Items[2]->Checked);
}

TEST_F(ListForm, OddRowsAreTintedInTheReportViewOnly) {
    TThingListForm form(things);
    Activate(&form);
    const QImage view = form.ListView->viewport()->grab().toImage();
    const int rowHeight = form.ListView->sizeHintForRow(0);
    QHeaderView* header = form.ListView->header();
    const int last = header->logicalIndex(2);
    const int x = header->sectionViewportPosition(last) + header->sectionSize(last) - 3;
    EXPECT_EQ(view.pixelColor(x, 2 * rowHeight + rowHeight / 2), QColor(Qt::white));
    EXPECT_EQ(view.pixelColor(x, 3 * rowHeight + rowHeight / 2), QColor(230, 240, 255));
    form.SetViewStyle(TdkCustomListForm::vsList);
    EXPECT_FALSE(form.ListView->isVisible());
    EXPECT_TRUE(form.ListViewIcon->isVisible());
    EXPECT_FALSE(form.ListViewIcon->alternatingRowColors());
    form.CycleViewStyle();
    EXPECT_EQ(form.ViewStyle(), TdkCustomListForm::vsReport);
}

TEST_F(ListForm, ActionsOnlyWhileTheFormIsActive) {
    QWidget other;
    TThingListForm form(things);
    Activate(&form);
    EXPECT_TRUE(form.ActionEditSelectAll->isEnabled());
    EXPECT_TRUE(form.MenuSelectAll->isEnabled());
    Activate(&other);
    for (QAction* a : {form.ActionEditDeleteItem, form.ActionEditSelectAll,
                       form.ActionEditInvertSelection, form.ActionEditUnselect, form.ActionViewIcon,
                       form.ActionViewSmallIcon, form.ActionViewList, form.ActionViewReport,
                       form.ActionViewRefresh, form.ActionFrontMode}) {
        EXPECT_FALSE(a->isEnabled()) << a->objectName().toStdString();
    }
}

TEST_F(ListForm, FrontModeKeepsTheFormAboveItsOwner) {
    QWidget owner;
    owner.show();
    auto* form = new TThingListForm(things, &owner);
    EXPECT_TRUE(form->GetFrontMode());
    EXPECT_TRUE(form->ActionFrontMode->isChecked());
    Activate(form);
    EXPECT_TRUE(form->isWindow());
    EXPECT_EQ(form->windowHandle()->transientParent(), owner.windowHandle());
    form->SetFrontMode(false);
    EXPECT_FALSE(form->MenuItemFrontMode->isChecked());
    EXPECT_EQ(form->windowHandle()->transientParent(), nullptr);
    form->MenuItemFrontMode->trigger();
    EXPECT_TRUE(form->GetFrontMode());
}

TEST_F(ListForm, PicturesOfTheRows) {
    TThingListForm form(things);
    Activate(&form);
    ASSERT_EQ(form.RowIcons.size(), 5u);
    const QImage large = form.RowIcons[3].pixmap(QSize(160, 160)).toImage();
    EXPECT_EQ(large.size(), QSize(160, 160));
    EXPECT_EQ(large.pixelColor(80, 80), QColor(220, 160, 0));
    EXPECT_EQ(large.pixelColor(0, 0).alpha(), 0);
    const QImage small = form.RowIcons[3].pixmap(QSize(16, 16)).toImage();
    EXPECT_EQ(small.size(), QSize(16, 16));
}

TEST_F(ListForm, Grab) {
    TThingListForm form(things);
    Activate(&form);
    form.ListViewColumnClick(1);
    form.SelectPosition(2, true);
    form.Items[1]->Checked = true;
    QApplication::processEvents();
    const QImage picture = form.grab().toImage();
    UiGrab::Save(picture, QStringLiteral("listform.png"));

    // The picture shows the rows as drawn: the selected row in the highlight
    // colour, the rows below it in the odd rows' tint and in white, at a place
    // of the last column where no text is (row 0 holds the current item).
    const int rowHeight = form.ListView->sizeHintForRow(0);
    QHeaderView* header = form.ListView->header();
    const int last = header->logicalIndex(2);
    const int x = header->sectionViewportPosition(last) + header->sectionSize(last) - 3;
    const auto at = [&](int row) {
        return picture.pixelColor(
            form.ListView->viewport()->mapTo(&form, QPoint(x, row * rowHeight + rowHeight / 2)));
    };
    const QPalette& palette = form.ListView->palette();
    const QColor selected = at(2);
    EXPECT_TRUE(selected == palette.color(QPalette::Active, QPalette::Highlight) ||
                selected == palette.color(QPalette::Inactive, QPalette::Highlight))
        << selected.name().toStdString();
    EXPECT_EQ(at(3), QColor(230, 240, 255));
    EXPECT_EQ(at(4), QColor(Qt::white));
}

} // namespace

}  // namespace core_ui_listform_test_file
