// The colour panels: clicks while enabled, and keys only when asked for.

#include "core/ui/colorpanel.h"
#include "core/ui/tests/widgetdriver.h"

#include <QKeyEvent>
#include <QPushButton>
#include <QTest>
#include <QWidget>

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace core_ui_colorpanel_test_file {

namespace {

// Sends one half of a key stroke, where QTest::keyClick sends a press and a release together. The
// tests need the halves apart, and the auto-repeat mark, to tell a key held down from one let go.
void SendSpace(QWidget* w, QEvent::Type type, bool autoRepeat = false) {
    QKeyEvent event(type, Qt::Key_Space, Qt::NoModifier, QStringLiteral(" "),
                    autoRepeat);
    QApplication::sendEvent(w, &event);
}

class ColorPanel : public ::testing::Test {
protected:
    void SetUp() override {
        panel->setGeometry(10, 10, 40, 20);
        panel->OnClick = [this] { ++clicks; };
        // Keyboard focus needs an active window; without this the hasFocus check on the panel
        // could not hold.
        TestDriver::Activate(&form);
    }

    QWidget form;
    // The form has to be declared before the panel, because it is passed as the parent here. As
    // the parent it also deletes the panel, so the fixture does not.
    TColorPanel* panel = new TColorPanel(&form);
    int clicks = 0;
};

} // namespace

TEST_F(ColorPanel, AClickReportsWhileEnabledOnly) {
    QTest::mouseClick(panel, Qt::LeftButton);
    // The right button must not count: two clicks are sent and one is reported.
    QTest::mouseClick(panel, Qt::RightButton);
    EXPECT_EQ(clicks, 1);
    panel->setEnabled(false);
    QTest::mouseClick(panel, Qt::LeftButton);
    EXPECT_EQ(clicks, 1);
}

TEST_F(ColorPanel, TakesNoKeysUnlessAskedAndThenSpaceReportsOnRelease) {
    EXPECT_EQ(panel->focusPolicy(), Qt::NoFocus);
    QTest::keyClick(panel, Qt::Key_Space);
    EXPECT_EQ(clicks, 0) << "a panel that takes no keys";

    panel->SetTakesKeys(true);
    EXPECT_EQ(panel->focusPolicy(), Qt::StrongFocus);
    panel->setFocus(Qt::TabFocusReason);
    EXPECT_TRUE(panel->hasFocus());
    SendSpace(panel, QEvent::KeyPress);
    SendSpace(panel, QEvent::KeyPress, true);
    // A held key can arrive as repeated presses and releases marked as auto-repeat. Such a release
    // does not mean that the key was let go, so it must not report a click.
    SendSpace(panel, QEvent::KeyRelease, true);
    EXPECT_EQ(clicks, 0) << "held down, not yet released";
    SendSpace(panel, QEvent::KeyRelease);
    EXPECT_EQ(clicks, 1);
    // The release before this one used up the press, so another release finds none to complete.
    SendSpace(panel, QEvent::KeyRelease);
    EXPECT_EQ(clicks, 1) << "a release without its press";
    QTest::keyClick(panel, Qt::Key_Return);
    QTest::keyClick(panel, Qt::Key_A);
    EXPECT_EQ(clicks, 1) << "other keys go on to the window";

    panel->SetTakesKeys(false);
    EXPECT_EQ(panel->focusPolicy(), Qt::NoFocus);
    QTest::keyClick(panel, Qt::Key_Space);
    EXPECT_EQ(clicks, 1);
}

namespace {

// A window of three stops, the middle one the widget under test, with the
// focus on the middle one; Clicks counts its clicks.
struct TThreeStops {
    QWidget form;
    QPushButton* before = new QPushButton(QStringLiteral("before"), &form);
    QWidget* middle = nullptr;
    QPushButton* after = nullptr;
    int clicks = 0;

    explicit TThreeStops(bool panel) {
        if (panel) {
            auto* p = new TColorPanel(&form);
            p->SetTakesKeys(true);
            p->OnClick = [this] { ++clicks; };
            middle = p;
        } else {
            auto* b = new QPushButton(&form);
            // With auto-default off, Return and Enter do not click the push button, and the panel
            // is held to the same behaviour.
            b->setAutoDefault(false);
            // The handlers of both kinds hold this, so the struct must stay where it was built.
            // Its QWidget member already rules out copying it.
            QObject::connect(b, &QPushButton::clicked, [this] { ++clicks; });
            middle = b;
        }
        // Created after the middle stop on purpose: Qt's tab order follows the order of creation,
        // so this gives before, middle, after.
        after = new QPushButton(QStringLiteral("after"), &form);
        before->setGeometry(0, 0, 60, 22);
        middle->setGeometry(70, 0, 60, 22);
        after->setGeometry(140, 0, 60, 22);
    }
    // Where the focus went and how many clicks one key on the middle stop gave.
    std::string After(Qt::Key key) {
        // Activated on every call, because the comparison alternates between two windows and only
        // one of them can hold the focus at a time.
        TestDriver::Activate(&form);
        middle->setFocus(Qt::TabFocusReason);
        // Reset after the focus has moved, so that only clicks caused by the key are counted.
        clicks = 0;
        QTest::keyClick(middle, key);
        const QWidget* f = QApplication::focusWidget();
        const std::string at = f == before   ? "before"
                               : f == middle ? "middle"
                               : f == after  ? "after"
                                             : "elsewhere";
        return at + " " + std::to_string(clicks);
    }
};

} // namespace

TEST(ColorPanelKeys, AreThoseOfAPushButtonInItsPlace) {
    TThreeStops panel(true);
    TThreeStops button(false);
    for (Qt::Key key : {Qt::Key_Space, Qt::Key_Left, Qt::Key_Right, Qt::Key_Up, Qt::Key_Down,
                        Qt::Key_Tab, Qt::Key_Backtab, Qt::Key_Return, Qt::Key_Enter,
                        Qt::Key_Escape, Qt::Key_A, Qt::Key_Home}) {
        EXPECT_EQ(panel.After(key), button.After(key)) << "key " << key;
    }
    // Fixed results beside the comparison: two stops that both lost the focus would agree with
    // each other and still be wrong.
    EXPECT_EQ(panel.After(Qt::Key_Space), "middle 1");
    EXPECT_EQ(panel.After(Qt::Key_Right), "after 0");
    EXPECT_EQ(panel.After(Qt::Key_Left), "before 0");
}

} // namespace core_ui_colorpanel_test_file
