// The colour panels: clicks while enabled, and keys only when asked for.

#include "core/ui/colorpanel.h"
#include "core/ui/tests/widgetdriver.h"

#include <QKeyEvent>
#include <QTest>
#include <QWidget>

#include <gtest/gtest.h>

namespace core_ui_colorpanel_test_file {

namespace {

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
        TestDriver::Activate(&form);
    }

    QWidget form;
    TColorPanel* panel = new TColorPanel(&form);
    int clicks = 0;
};

} // namespace

TEST_F(ColorPanel, AClickReportsWhileEnabledOnly) {
    QTest::mouseClick(panel, Qt::LeftButton);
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
    SendSpace(panel, QEvent::KeyRelease, true);
    EXPECT_EQ(clicks, 0) << "held down, not yet released";
    SendSpace(panel, QEvent::KeyRelease);
    EXPECT_EQ(clicks, 1);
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

} // namespace core_ui_colorpanel_test_file
