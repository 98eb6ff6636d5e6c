/*
 * Exercises an inspector frame that turns the published properties of objects into rows and writes
 * edits made in the rows back to the objects. Two small inspectable classes act as subjects: a
 * test puts pointers to them in InspectList, reads the resulting rows, edits through an item, a
 * line edit, a list or a colour dialog, and then compares the objects' public fields and the
 * frame's callbacks. With several objects the rows are merged, so the tests also cover values that
 * differ and values that one object refuses. Hooks that choose or complete the row items are set
 * before the list is filled. The last test checks the painted result pixel by pixel.
 */
#include "core/ui/frameinspector.h"
#include "core/ui/tests/uigrab.h"
#include "core/ui/qtcanvas.h"
#include "widgetdriver.h"

#include <QAbstractItemView>
#include <QColorDialog>
#include <QComboBox>
#include <QDir>
#include <QHeaderView>
#include <QLineEdit>
#include <QScrollBar>
#include <QStringListModel>
#include <QWheelEvent>

#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

namespace core_ui_frameinspector_test_file {

using namespace Inspector;
using namespace TestDriver;

namespace {

// A wall has a name, a height, a colour, a kind, a flag and a read-only area;
// a fence has a name and a height that refuses values above 3 m.
class TWall : public TInspectable {
public:
    // The fields are public so that a test can compare them with what the inspector wrote, or
    // change them behind its back. The expected texts depend on these defaults: 2.5 is shown as
    // "2.5" and the colour as "#FF8000".
    std::string name = "wall";
    double height = 2.5;
    TColor color = ColorRGB(255, 128, 0);
    // Position in the list of names published for Kind, counted from 0, so 1 is Wood. The type
    // also admits values outside the list, which EnumItems uses with -3.
    int64_t kind = 1;
    bool visible = true;
    TWall() {
        // The accessors capture this and so work on the object at this address. The order of the
        // Publish calls is the custom row order that the tests expect, so moving one changes their
        // row numbers.
        PublishString(
            "Name", [this] { return name; }, [this](const std::string& v) { name = v; });
        PublishFloat(
            "Height", [this] { return height; }, [this](double v) { height = v; });
        PublishColor(
            "Color", [this] { return color; }, [this](TColor v) { color = v; });
        PublishEnum(
            "Kind", "TWallKind", {"Brick", "Wood", "Glass"}, [this] { return kind; },
            [this](int64_t v) { kind = v; });
        PublishBool(
            "Visible", [this] { return visible; }, [this](bool v) { visible = v; });
        // Without a setter the property is read-only, which the first test checks on its row.
        PublishFloat("Area", [] { return 12.0; });
    }
    std::string ClassName() const override { return "TWall"; }
};

class TFence : public TInspectable {
public:
    std::string name = "fence";
    double height = 1.0;
    TFence() {
        // Name and Height have the same names and kinds as in TWall, which makes them the rows
        // that remain when a fence and a wall are inspected together.
        PublishString(
            "Name", [this] { return name; }, [this](const std::string& v) { name = v; });
        PublishFloat(
            "Height", [this] { return height; },
            [this](double v) {
                // The check comes before the assignment, so a refused value leaves the height as
                // it was. Exactly 3 is accepted. The text of the exception is what the tests
                // expect back as the Reason of the refusal.
                if (v > 3) {
                    throw std::out_of_range("a fence is at most 3 m high");
                }
                height = v;
            });
    }
    std::string ClassName() const override { return "TFence"; }
};

// Collects the captions from column 0 in the order of the view and leaves out hidden rows. Only
// top-level items are visited, not items nested below them.
std::vector<std::string> VisibleRows(TInspectorView* view) {
    std::vector<std::string> rows;
    for (int i = 0; i < view->topLevelItemCount(); ++i) {
        if (!view->topLevelItem(i)->isHidden()) {
            rows.push_back(view->topLevelItem(i)->text(0).toStdString());
        }
    }
    return rows;
}

// ItemColors returns both colours through its reference arguments, and only the text colour is
// passed on. The tests use it to tell whether a value can be seen: text in the background colour
// means that the value is blanked out.
QColor TextColorOf(TdkFrameInspector& frame, const std::string& name) {
    QColor background;
    QColor text;
    frame.Inspector->ItemColors(frame.Inspector->FindItem(name), background, text);
    return text;
}

TEST(FrameInspector, OneObjectShowsEveryPropertyInDeclarationOrder) {
    TdkFrameInspector frame;
    TWall wall;
    frame.InspectList->Add(&wall);
    EXPECT_EQ(VisibleRows(frame.Inspector),
              (std::vector<std::string>{"Name", "Height", "Color", "Kind", "Visible", "Area"}));
    TInspectorView* view = frame.Inspector;
    EXPECT_EQ(view->topLevelItem(1)->text(1), QStringLiteral("2.5"));
    // Column 1 holds the value as text. An enumeration shows its name, not its number: kind is 1,
    // the second entry of Brick, Wood, Glass.
    EXPECT_EQ(view->topLevelItem(3)->text(1), QStringLiteral("Wood"));
    EXPECT_NE(dynamic_cast<TdkInspectorColorItem*>(view->FindItem("Color")), nullptr);
    auto* visible = dynamic_cast<TInspectorBooleanItem*>(view->FindItem("Visible"));
    ASSERT_NE(visible, nullptr);
    EXPECT_TRUE(visible->ShowAsCheckBox);
    EXPECT_EQ(view->topLevelItem(4)->checkState(1), Qt::Checked);
    EXPECT_TRUE(view->FindItem("Area")->ReadOnly);
    EXPECT_FALSE(view->FindItem("Height")->ReadOnly);
    // A single object has no other to disagree with, so its value appears in the normal font
    // colour.
    EXPECT_EQ(TextColorOf(frame, "Height"), view->ValueFontColor());
}

TEST(FrameInspector, SortKindByName) {
    TdkFrameInspector frame;
    TWall wall;
    frame.InspectList->Add(&wall);
    frame.SetSortKind(iskName);
    EXPECT_EQ(VisibleRows(frame.Inspector),
              (std::vector<std::string>{"Area", "Color", "Height", "Kind", "Name", "Visible"}));
    // Returning to the custom order must bring back the order of publishing, so sorting by name
    // may not lose it.
    frame.SetSortKind(iskCustom);
    EXPECT_EQ(VisibleRows(frame.Inspector).front(), "Name");
}

TEST(FrameInspector, TwoClassesMergeAndAnEditGoesToBoth) {
    TdkFrameInspector frame;
    TWall wall;
    TFence fence;
    int changes = 0;
    frame.OnValueChanged = [&](TInspectorItem* sender) {
        ++changes;
        EXPECT_EQ(sender->Name(), "Height");
    };
    frame.InspectList->Assign({&wall, &fence});
    // Only the properties that both classes publish are left; the wall's Color, Kind, Visible and
    // Area drop out.
    EXPECT_EQ(VisibleRows(frame.Inspector), (std::vector<std::string>{"Name", "Height"}));
    // Values that differ are not shown.
    EXPECT_EQ(TextColorOf(frame, "Height"), frame.Inspector->BackgroundColor());
    // One edit of the row is written to both objects, and 2 is within the fence's limit, so
    // neither refuses. OnValueChanged counts edits and not objects, hence a single change.
    frame.Inspector->FindItem("Height")->SetDisplayValue("2");
    EXPECT_EQ(wall.height, 2.0);
    EXPECT_EQ(fence.height, 2.0);
    EXPECT_EQ(changes, 1);
    // Both heights are now 2.0, so the value is visible again.
    EXPECT_EQ(TextColorOf(frame, "Height"), frame.Inspector->ValueFontColor());
}

TEST(FrameInspector, EditThroughTheRowsEditor) {
    TdkFrameInspector frame;
    TWall a;
    TWall b;
    // The names have to differ at the start, so that finding "north wall" in both afterwards
    // proves that both were written.
    b.name = "other";
    frame.InspectList->Assign({&a, &b});
    Activate(&frame);
    // Row 0 is Name. Selecting it makes its line edit available from CurrentEditor.
    frame.Inspector->SetSelectedIndex(0);
    auto* edit = qobject_cast<QLineEdit*>(frame.Inspector->CurrentEditor());
    ASSERT_NE(edit, nullptr);
    edit->setText(QStringLiteral("north wall"));
    Key(edit, Qt::Key_Return);
    QApplication::processEvents(); // the view commits once the editor had the key
    EXPECT_EQ(a.name, "north wall");
    EXPECT_EQ(b.name, "north wall");
}

TEST(FrameInspector, RefusingObjectKeepsItsValueAndIsReported) {
    TdkFrameInspector frame;
    TWall first;
    TFence fence;
    TWall last;
    // The callback gets references to the name and the refusals, so both are copied into locals
    // for the checks after the edit.
    std::vector<TPropertyRefusal> reported;
    std::string property;
    frame.OnValueRefused = [&](TdkFrameInspector*, const std::string& name,
                               const std::vector<TPropertyRefusal>& refusals) {
        property = name;
        reported = refusals;
    };
    // The fence stands between the walls to show that an object after the refusing one still gets
    // the value. Positions count from 0 in this order, so the refusal is reported at 1.
    frame.InspectList->Assign({&first, &fence, &last});
    frame.Inspector->FindItem("Height")->SetDisplayValue("4.5");
    EXPECT_EQ(first.height, 4.5);
    EXPECT_EQ(fence.height, 1.0);
    EXPECT_EQ(last.height, 4.5);
    EXPECT_EQ(property, "Height");
    ASSERT_EQ(reported.size(), 1u);
    EXPECT_EQ(reported[0].Position, 1);
    EXPECT_EQ(reported[0].Reason, "a fence is at most 3 m high");
}

TEST(FrameInspector, FirstObjectRefusingIsReportedToo) {
    TdkFrameInspector frame;
    TFence fence;
    TWall wall;
    int reports = 0;
    int changes = 0;
    frame.OnValueRefused = [&](TdkFrameInspector*, const std::string&,
                               const std::vector<TPropertyRefusal>&) { ++reports; };
    frame.OnValueChanged = [&](TInspectorItem*) { ++changes; };
    // The fence now comes first, and 9 is above its limit of 3. In this case nothing is written to
    // the wall, which keeps 2.5, and no change is reported. This differs from the test above,
    // where a later object refuses and the others still take the value.
    frame.InspectList->Assign({&fence, &wall});
    frame.Inspector->FindItem("Height")->SetDisplayValue("9");
    EXPECT_EQ(reports, 1);
    EXPECT_EQ(changes, 0);
    EXPECT_EQ(wall.height, 2.5);
}

TEST(FrameInspector, EmptyListLeavesNoRows) {
    TdkFrameInspector frame;
    TWall wall;
    frame.InspectList->Add(&wall);
    // A row is selected before the list is emptied, so the test also covers a selection whose row
    // disappears: the index has to fall back to -1.
    frame.Inspector->SetSelectedIndex(2);
    frame.InspectList->Clear();
    EXPECT_EQ(frame.Inspector->topLevelItemCount(), 0);
    EXPECT_EQ(frame.Inspector->SelectedIndex(), -1);
}

TEST(FrameInspector, IdleUpdatesCoalesceAndKeepTheSelectedRow) {
    TdkFrameInspector frame;
    TWall wall;
    TFence fence;
    frame.InspectList->Add(&wall);
    // Row 4 is Visible, a position that the fence with its two rows does not have.
    frame.Inspector->SetSelectedIndex(4);
    int updates = 0;
    frame.OnIdleUpdate = [&](QObject* sender) {
        EXPECT_EQ(sender, &frame);
        ++updates;
        // Replaces six rows by two while row 4 is selected. The fence has rows 0 and 1, so the
        // selection has to end on 1.
        frame.InspectList->Assign({&fence}); // two rows only
    };
    // Two requests made before the event loop runs have to end in one OnIdleUpdate. Events are
    // processed twice so that a second update still waiting would be counted.
    frame.UpdateOnIdle();
    frame.UpdateOnIdle();
    QApplication::processEvents();
    QApplication::processEvents();
    EXPECT_EQ(updates, 1);
    EXPECT_EQ(frame.Inspector->SelectedIndex(), 1); // clamped
}

TEST(FrameInspector, ColorItem) {
    TdkFrameInspector frame;
    TWall wall;
    frame.InspectList->Add(&wall);
    auto* item = dynamic_cast<TdkInspectorColorItem*>(frame.Inspector->FindItem("Color"));
    ASSERT_NE(item, nullptr);
    // The text is a # followed by two hexadecimal digits each for red, green and blue: 255, 128, 0
    // gives FF, 80, 00.
    EXPECT_EQ(item->GetDisplayValue(), "#FF8000");
    // The first text has too few digits and the second has letters that are not hexadecimal. Both
    // have to leave the colour alone.
    for (const char* bad : {"#FF80", "#GG0000"}) {
        item->SetDisplayValue(bad);
        EXPECT_EQ(wall.color, ColorRGB(255, 128, 0)) << bad;
    }
    // On input the # may be missing, and lower-case digits are accepted.
    item->SetDisplayValue("00ff00");
    EXPECT_EQ(wall.color, ColorRGB(0, 255, 0));
    item->SetDisplayValue("#ff8000");
    EXPECT_EQ(wall.color, ColorRGB(255, 128, 0));
    // The value cell is a swatch of the colour.
    QColor background;
    QColor text;
    frame.Inspector->ItemColors(item, background, text);
    EXPECT_EQ(background, QColor(255, 128, 0));
    // The text has to stand out from the swatch; equal colours are the sign for differing values.
    EXPECT_NE(text, background);
    // An item built with null for its first two arguments has no colour to read and answers
    // clNone.
    TdkInspectorColorItem orphan(nullptr, nullptr, *wall.FindProperty("Color"));
    EXPECT_EQ(orphan.GetColor(), clNone);
}

TEST(FrameInspector, ColorDialogOnDoubleClick) {
    TdkFrameInspector frame;
    TWall wall;
    frame.InspectList->Add(&wall);
    auto* item = dynamic_cast<TdkInspectorColorItem*>(frame.Inspector->FindItem("Color"));
    // The driver has to exist before the double click, because the dialog is modal and
    // EditMouseDown returns after it is closed. A failing ASSERT_NE leaves only this lambda, not
    // the test.
    TModalDriver driver([](QWidget* modal) {
        auto* dialog = qobject_cast<QColorDialog*>(modal);
        ASSERT_NE(dialog, nullptr);
        dialog->setCurrentColor(QColor(10, 20, 30));
        dialog->accept();
    });
    // The argument tells a double click from a single press. A single press must not open the
    // dialog, so the driver still has nothing done.
    item->EditMouseDown(false);
    EXPECT_FALSE(driver.Done());
    item->EditMouseDown(true);
    EXPECT_TRUE(driver.Done());
    EXPECT_EQ(wall.color, ColorRGB(10, 20, 30));
}

TEST(FrameInspector, EnumItems) {
    TdkFrameInspector frame;
    TWall wall;
    // The frame's own method runs first, so other kinds keep the item class it chooses; the choice
    // is then overridden for enumerations.
    frame.Inspector->BeforeItemCreate = [&](const TPublishedProperty& data,
                                            TInspectorItemClass& itemClass) {
        frame.InspectorBeforeItemCreate(data, itemClass);
        if (data.Kind == TPropertyKind::Enumeration) {
            itemClass = InspectorItemClass<TdkInspectorEnumItem>();
        }
    };
    frame.Inspector->AfterItemCreate = [&](TInspectorItem* item) {
        frame.InspectorAfterItemCreate(item);
        if (auto* e = dynamic_cast<TdkInspectorEnumItem*>(item)) {
            // These texts take the place of the published names by position: kind 1 now reads 木
            // where the property itself says Wood.
            e->OnGetValueList = [](TdkInspectorEnumItem*, std::vector<std::string>& list) {
                list = {"煉瓦", "木", "ガラス"};
            };
        }
    };
    frame.InspectList->Add(&wall);
    auto* item = dynamic_cast<TdkInspectorEnumItem*>(frame.Inspector->FindItem("Kind"));
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->GetDisplayValue(), "木");
    // The third text stands for the value 2. "Steel" is not in the list, so the value stays 2 in
    // the next step.
    item->SetDisplayValue("ガラス");
    EXPECT_EQ(wall.kind, 2);
    item->SetDisplayValue("Steel");
    EXPECT_EQ(wall.kind, 2);
    // The field is changed without telling the inspector. The item reads the object again and, as
    // -3 has no text in the list, shows the number itself.
    wall.kind = -3;
    EXPECT_EQ(item->GetDisplayValue(), "-3");
}

TEST(FrameInspector, ListItemWheelMovesOneLinePerNotch) {
    TdkFrameInspector frame;
    TWall wall;
    frame.Inspector->BeforeItemCreate = [&](const TPublishedProperty& data,
                                            TInspectorItemClass& itemClass) {
        frame.InspectorBeforeItemCreate(data, itemClass);
        // The choice goes by property name here, so an ordinary string property gets a drop-down
        // list.
        if (data.Name == "Name") {
            itemClass = InspectorItemClass<TdkInspectorListItem>();
        }
    };
    frame.Inspector->AfterItemCreate = [&](TInspectorItem* item) {
        frame.InspectorAfterItemCreate(item);
        if (auto* l = dynamic_cast<TdkInspectorListItem*>(item)) {
            l->OnGetValueList = [](TdkInspectorListItem*, std::vector<std::string>& list) {
                // The list has to be longer than the part that the popup shows, or the wheel would
                // have nothing to scroll.
                for (int i = 0; i < 40; ++i) {
                    list.push_back("maker " + std::to_string(i));
                }
            };
        }
    };
    frame.InspectList->Add(&wall);
    Activate(&frame);
    frame.Inspector->SetSelectedIndex(0);
    QComboBox* combo = frame.Inspector->ValueListEditor();
    ASSERT_NE(combo, nullptr);
    EXPECT_EQ(combo->count(), 40);
    auto* item = frame.Inspector->FindItem("Name");
    item->EditMouseDown(true); // opens the list
    ASSERT_TRUE(combo->view()->isVisible());
    QAbstractItemView* list = combo->view();
    // Starts from a known position, so that the rows expected below can be counted from 0.
    list->scrollToTop();
    // The entry under a point just inside the top-left corner is the first visible one.
    auto topRow = [&] { return list->indexAt(QPoint(1, 1)).row(); };
    // A wheel notch is 120 units, and negative values scroll down. So -360 is three notches and
    // leads to row 3, 120 goes back to row 2, and 1200 asks for ten rows but stops at row 0.
    ScrollValueList(list, -360);
    EXPECT_EQ(topRow(), 3);
    ScrollValueList(list, 120);
    EXPECT_EQ(topRow(), 2);
    ScrollValueList(list, 1200);
    EXPECT_EQ(topRow(), 0);
    // Moves the highlight inside the popup; the combo box takes the entry over when the list
    // closes.
    list->setCurrentIndex(list->model()->index(5, 0));
    item->EditMouseDown(true); // closes it, taking the highlighted entry
    EXPECT_FALSE(combo->view()->isVisible());
    EXPECT_EQ(combo->currentText(), QStringLiteral("maker 5"));
}

TEST(FrameInspector, Grab) {
    TdkFrameInspector frame;
    frame.resize(260, 200);
    TWall a;
    TWall b;
    // Only the heights differ, so the picture should have a blank Height cell next to filled ones.
    b.height = 3.0;
    frame.InspectList->Assign({&a, &b});
    Activate(&frame);
    // A fixed caption column makes the position of the value cells predictable.
    frame.Inspector->header()->resizeSection(0, 100);
    frame.Inspector->SetSelectedIndex(0);
    // Ends the editing begun by the selection, so that the Name cell is painted by the view and
    // not covered by an editor.
    frame.Inspector->EndEdit(true);
    QApplication::processEvents();
    const QImage picture = frame.grab().toImage();
    UiGrab::Save(picture, QStringLiteral("inspector.png"));

    // What the picture shows of the rows: the value cell of each, in the
    // frame's pixels.
    TInspectorView* view = frame.Inspector;
    // Finds a row by its caption and returns its value cell. EXPECT_NE is used because ASSERT_NE
    // cannot stand in a lambda that returns a value. A missing row gives a rectangle of negative
    // size, which counts no pixels.
    const auto valueCell = [&](const char* name) {
        QTreeWidgetItem* row = nullptr;
        for (int i = 0; i < view->topLevelItemCount(); ++i) {
            if (view->topLevelItem(i)->text(0) == QLatin1String(name)) {
                row = view->topLevelItem(i);
            }
        }
        EXPECT_NE(row, nullptr) << name;
        const QRect cell = row ? view->visualItemRect(row) : QRect();
        const QPoint topLeft = view->viewport()->mapTo(&frame, cell.topLeft());
        // visualItemRect is relative to the viewport, while the picture is of the whole frame,
        // hence the mapping. The caption column and one pixel on each edge are cut off: with a
        // column of 100 the cell starts 101 to the right and is 102 narrower than the row.
        return QRect(topLeft.x() + view->header()->sectionSize(0) + 1, topLeft.y() + 1,
                     cell.width() - view->header()->sectionSize(0) - 2, cell.height() - 2);
    };
    const auto count = [&](const QRect& r, const std::function<bool(QColor)>& test) {
        int n = 0;
        // QRect's bottom and right are still inside the rectangle, so both loops include them.
        for (int y = r.top(); y <= r.bottom(); ++y) {
            for (int x = r.left(); x <= r.right(); ++x) {
                n += test(picture.pixelColor(x, y)) ? 1 : 0;
            }
        }
        return n;
    };
    const QColor base = view->BackgroundColor();
    // Both walls have the colour: its cell is filled with it.
    const QRect colour = valueCell("Color");
    ASSERT_FALSE(colour.isEmpty());
    // More than half of the cell is enough, which leaves room for text drawn on the swatch.
    EXPECT_GT(count(colour, [](QColor c) { return c == QColor(255, 128, 0); }),
              colour.width() * colour.height() / 2);
    // The heights differ: the cell is blank; the shared name is written.
    EXPECT_EQ(count(valueCell("Height"), [&](QColor c) { return c != base; }), 0);
    EXPECT_GT(count(valueCell("Name"), [&](QColor c) { return c != base; }), 10);
}

} // namespace

}  // namespace core_ui_frameinspector_test_file
