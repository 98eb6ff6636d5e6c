/*
 * Checks the azimuth dialog on its own and behind the document's azimuth command. The first test
 * types into the edit and calls its leave handler directly, so that an accepted or refused text
 * shows in the edit and in GetValue. The second connects the dialogs to a document with
 * InstallSiteDialogs and answers the modal window from a callback, then reads the azimuth and the
 * undo list.
 */
#include "sitetools/ui/formdirectionsetting.h"

#include "core/ui/tests/modalanswers.h"
#include "document/kage.h"
#include "sitetools/ui/installsitedialogs.h"

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

namespace sitetools_ui_formdirectionsetting_test_file {

namespace {

void Grab(QWidget* widget, const char* name) {
    if (const char* folder = std::getenv("VSM_GRAB_DIR")) {
        widget->grab().toImage().save(QString::fromUtf8(folder) + "/" + name + ".png");
    }
}

std::string Shown(const TFormDirectionSetting& form) {
    return form.EditValue->text().toStdString();
}

// Types the text and leaves the edit.
void TypeAndLeave(TFormDirectionSetting& form, const char* text) {
    form.EditValue->setText(QString::fromUtf8(text));
    form.EditValueExit();
}

} // namespace

TEST(FormDirectionSetting, ShowsAndKeepsOnlyAnglesWithinHalfATurn) {
    TFormDirectionSetting form(nullptr, 12.3);
    EXPECT_EQ(Shown(form), "12.30");
    EXPECT_EQ(Shown(TFormDirectionSetting(nullptr, -90)), "-90.00");
    form.show();
    Grab(&form, "formdirectionsetting");
    TypeAndLeave(form, "180");
    EXPECT_EQ(Shown(form), "180.00");
    // Just over the half turn, so leaving the edit puts back the last accepted text, 180.00, and
    // GetValue stays with it.
    TypeAndLeave(form, "180.01");
    EXPECT_EQ(Shown(form), "180.00");
    EXPECT_DOUBLE_EQ(form.GetValue(), 180.0);
    // A lone minus sign may still become a number: the edit turns yellow while it stands there,
    // and leaving the edit restores 180.00.
    form.EditValue->setText(QStringLiteral("-"));
    EXPECT_EQ(form.EditValue->palette().color(QPalette::Base), QColor(Qt::yellow));
    form.EditValueExit();
    EXPECT_EQ(Shown(form), "180.00");
    form.EditValue->setText(QStringLiteral("45"));
    EXPECT_EQ(form.EditValue->palette().color(QPalette::Base), QColor(Qt::white));
    // EditValueExit is not called by the test here; the 45 still standing in the edit has to count
    // when OK is pressed.
    form.ButtonOk->click();
    EXPECT_EQ(form.result(), QDialog::Accepted);
    EXPECT_DOUBLE_EQ(form.GetValue(), 45.0);
}

TEST(FormDirectionSetting, TheAzimuthCommandSetsTheAzimuthAsOneStep) {
    Tkage document;
    InstallSiteDialogs(document, nullptr);
    // The azimuth command with the text typed and OK or Cancel pressed.
    const auto answer = [&document](const char* text, bool ok) {
        // Has to exist before EditAzimuth, which returns only after the modal window has been
        // answered.
        TestDriver::TModalAnswers answers({[text, ok](QWidget* modal) {
            auto* direction = dynamic_cast<TFormDirectionSetting*>(modal);
            ASSERT_NE(direction, nullptr);
            direction->EditValue->setText(QString::fromUtf8(text));
            (ok ? direction->ButtonOk : direction->ButtonCancel)->click();
        }});
        const int result = document.EditAzimuth();
        EXPECT_TRUE(answers.Done());
        return result;
    };
    // Cancel gives 2 and drops the 30 without an undo step; OK gives 1 and adds one.
    EXPECT_EQ(answer("30", false), 2);
    EXPECT_DOUBLE_EQ(document.GetAzimuth(), 0.0);
    EXPECT_EQ(document.GetUndoCount(), 0u);
    EXPECT_EQ(answer("45", true), 1);
    EXPECT_DOUBLE_EQ(document.GetAzimuth(), 45.0);
    ASSERT_EQ(document.GetUndoCount(), 1u);
    EXPECT_EQ(document.GetUndoNames().front(), "[編集]方位設定");
    document.Undo(1);
    EXPECT_DOUBLE_EQ(document.GetAzimuth(), 0.0);
}

} // namespace sitetools_ui_formdirectionsetting_test_file
