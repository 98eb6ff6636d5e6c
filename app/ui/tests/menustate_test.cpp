/*
 * Pins the window's menu and keyboard rules as plain function calls, with no window built. Menu
 * rules go from an item name, a document state and a printer flag to an optional bool, which is
 * compared with a table of expected answers. Keyboard rules run in two steps: VirtualKeyOf turns a
 * key event into a key code, and ClassifyKey turns that code and the modifiers into a class
 * number, 0 where no shortcut row matches. The tests share only the three constants for the
 * optional's values.
 */
#include "app/ui/keyclass.h"
#include "app/ui/menustate.h"

#include <QKeyEvent>

#include <gtest/gtest.h>

#include <optional>
#include <set>
#include <string>

namespace app_ui_menustate_test_file {

namespace {

using App::TMenuDocumentState;

constexpr std::optional<bool> on = true;
constexpr std::optional<bool> off = false;
// An empty optional means the rule has no say and the item keeps its present state. It never
// compares equal to off, so a rule that disables an item instead of leaving it alone fails.
constexpr std::optional<bool> kept = std::nullopt;

// One row of expected answers. The initialisers are positional, so TotalPrintItem's kept, on,
// kept, off reads: untouched without a document, enabled with one, untouched under the lock,
// disabled with a document but no printer.
struct TMenuCase {
    const char* item;
    // No document, document, editing lock; then the document column without a printer.
    std::optional<bool> none, document, locked, documentWithoutPrinter;
};

TEST(MenuState, TheTableInEveryStateWithAndWithoutAPrinter) {
    const TMenuCase cases[] = {
        {"File", on, on, on, on},
        {"Help_menu", on, on, on, on},
        {"FileNewItem", on, on, off, on},
        {"ApplicationExitItem", on, on, off, on},
        {"FileSaveItem", off, on, off, on},
        {"PolyItem", off, on, off, on},
        {"TotalPrintItem", kept, on, kept, off},
        {"KessenPrintPreviewItem", kept, on, kept, off},
        {"PrintLocusItem", off, on, off, off},
        {"TotalPrintV2Item", kept, off, kept, off},
        {"HanshaItem", off, off, off, off},
        {"CadOptionItem", off, on, off, on},
        {"ViewPointItem", off, on, kept, on},
        {"TitenTimeItem", off, on, kept, on},
        {"ZoomInItem", off, on, on, on},
        {"TimeBarItem", off, on, off, on},
        {"SaveInCSVItem", off, on, off, on},
        {"SaveInBMPItem", off, on, off, on},
        {"ShowReportItem", off, on, off, on},
        {"Eco_ReportSetingsItem", off, on, off, on},
        {"SettingForAutoSaveItem", on, on, on, on},
        {"VersionInfoItem", on, on, on, on},
        {"StartDemoItem", off, off, off, off},
        // Not in the table: its own state.
        {"ConvertCoefficientItem", kept, kept, kept, kept},
    };
    for (const TMenuCase& c : cases) {
        SCOPED_TRACE(c.item);
        EXPECT_EQ(App::MenuEnabledFor(c.item, TMenuDocumentState::NoDocument, true), c.none);
        // The printer flag may matter only while a document is open and editable; without a
        // document, and under the lock, both flag values must give the same column.
        EXPECT_EQ(App::MenuEnabledFor(c.item, TMenuDocumentState::NoDocument, false), c.none);
        EXPECT_EQ(App::MenuEnabledFor(c.item, TMenuDocumentState::Document, true), c.document);
        EXPECT_EQ(App::MenuEnabledFor(c.item, TMenuDocumentState::Document, false),
                  c.documentWithoutPrinter);
        EXPECT_EQ(App::MenuEnabledFor(c.item, TMenuDocumentState::EditingLocked, true), c.locked);
        EXPECT_EQ(App::MenuEnabledFor(c.item, TMenuDocumentState::EditingLocked, false), c.locked);
    }
    EXPECT_EQ(App::MenuVisibleFor("DraftPictureItem"), on);
    EXPECT_EQ(App::MenuVisibleFor("HaikeiItem"), off);
    EXPECT_EQ(App::MenuVisibleFor("FileNewItem"), kept);
}

TEST(MenuState, EveryItemOfTheTableAppearsOnce) {
    std::set<std::string> seen;
    // Counts visits, not distinct names, so a duplicate raises the total as well as failing the
    // insert. The total below has to be updated whenever the table gains or loses an item.
    int count = 0;
    App::ForEachMenuStateItem([&](std::string_view item) {
        ++count;
        EXPECT_TRUE(seen.insert(std::string(item)).second) << item;
    });
    EXPECT_EQ(count, 106);
}

TEST(ClassifyKey, TheFirstMatchingRowWins) {
    const Qt::KeyboardModifiers none;
    const Qt::KeyboardModifiers ctrl = Qt::ControlModifier;
    const Qt::KeyboardModifiers ctrlShift = Qt::ControlModifier | Qt::ShiftModifier;
    const Qt::KeyboardModifiers alt = Qt::AltModifier;
    // Several rows overlap, so order decides: Ctrl+A is 2 and Ctrl+7 is 6, though both would also
    // fit the class 7 that Ctrl+Up gets. Shift alone leaves a digit at 0.
    const struct {
        int key;
        Qt::KeyboardModifiers modifiers;
        int keyClass;
    } cases[] = {
        {Qt::Key_Delete, none, 1},
        {Qt::Key_Delete, ctrlShift, 1},
        {Qt::Key_Delete, alt, 1},
        {Qt::Key_A, ctrl, 2},
        {Qt::Key_A, ctrlShift, 2},
        {Qt::Key_Z, ctrl, 3},
        {Qt::Key_Y, ctrl, 4},
        {Qt::Key_Z, ctrlShift, 4},
        {Qt::Key_1, ctrlShift, 5},
        {Qt::Key_9, ctrlShift, 5},
        {Qt::Key_0, ctrlShift, 6},
        {Qt::Key_0, ctrl, 6},
        {Qt::Key_7, ctrl, 6},
        {Qt::Key_Up, ctrl, 7},
        {Qt::Key_Control, ctrl, 7},
        {Qt::Key_Left, alt, 8},
        {Qt::Key_Right, alt, 9},
        {Qt::Key_Left, none, 0},
        {Qt::Key_Z, none, 0},
        {Qt::Key_Escape, none, 0},
        {Qt::Key_1, Qt::ShiftModifier, 0},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(App::ClassifyKey(c.key, c.modifiers), c.keyClass)
            << "key " << c.key << " modifiers " << c.modifiers.toInt();
    }
}

TEST(ClassifyKey, ShiftedDigitsCountAsTheirDigit) {
    // With Shift held, Qt reports the symbol typed, here the one over 1 on a US layout. Unless it
    // is mapped back to the digit, the Ctrl+Shift digit rows would not match.
    const QKeyEvent store(QEvent::KeyPress, Qt::Key_Exclam, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(App::VirtualKeyOf(store), Qt::Key_1);
    const QKeyEvent zero(QEvent::KeyPress, Qt::Key_ParenRight,
                         Qt::ControlModifier | Qt::ShiftModifier);
    // Both steps chained: the closing parenthesis becomes 0, and Ctrl+Shift+0 is class 6, not the
    // 5 of digits 1 and 9.
    EXPECT_EQ(App::ClassifyKey(App::VirtualKeyOf(zero), zero.modifiers()), 6);
    // Without Shift the symbol is itself.
    const QKeyEvent plain(QEvent::KeyPress, Qt::Key_Exclam, Qt::ControlModifier);
    EXPECT_EQ(App::VirtualKeyOf(plain), int(Qt::Key_Exclam));
}

} // namespace

}  // namespace app_ui_menustate_test_file
