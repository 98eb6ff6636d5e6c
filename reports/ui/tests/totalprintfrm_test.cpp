// The summary print dialog: its controls filled from the models and applied
// back, the model check box that enables the model-type box, the factor edits
// (yellow while out of range, repaired when left), the default button, the
// preview and print buttons without a print driver, and the refusals of a
// page without annual results or with overlapping objects.

#include "reports/ui/totalprintfrm.h"

#include "core/colorsetting.h"
#include "core/tests/recordingsink.h"
#include "core/ui/print.h"
#include "document/kage.h"
#include "economics/econo.h"
#include "graphs/plotchart.h"
#include "localisation/transstring.h"
#include "platform/tests/codepagescope.h"
#include "model/build.h"
#include "reports/econochohyo.h"
#include "reports/powerchohyo.h"
#include "yield/watt.h"

#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

namespace reports_ui_totalprintfrm_test_file {

namespace {

class TotalPrintDialog : public ::testing::Test {
protected:
    TotalPrintDialog()
        : power(&watt, nullptr, &document), economy(&econo), year(nullptr, 8),
          recovery(nullptr, 2, false, 8) {
        document.PrintTitle = "Title";
        document.PrintAddress = "line 1\r\nline 2";
        econo.Notes = {"note", "", ""};
        econo.DefaultNotes = {"default note", "", ""};
        econo.CrudeOilFactor = 0.3;
        econo.Co2Factor = 0.5045;
        document.SummaryFlags = {true, false, false, true};
        dialog = std::make_unique<TTotalPrint_frm>(nullptr, &document, &watt, &econo, &power,
                                                   &economy, &year, &recovery);
        dialog->SaveSettings = [this] { ++saves; };
    }

    Tkage document;
    Twatt watt;
    TEcono econo;
    TPowerChohyo power;
    TEconoChohyo economy;
    Tgraph_plot year;
    TGraphPlotEconomy recovery;
    std::unique_ptr<TTotalPrint_frm> dialog;
    int saves = 0;
};

TEST_F(TotalPrintDialog, ControlsShowTheModelsAndApplyBack) {
    EXPECT_EQ(dialog->Title_edt->text(), "Title");
    EXPECT_EQ(dialog->Addr_memo->toPlainText(), "line 1\nline 2");
    EXPECT_EQ(dialog->Oil_EB->text(), "0.300");
    EXPECT_EQ(dialog->CO2_EB->text(), "0.5045");
    EXPECT_EQ(dialog->Note1_memo->toPlainText(), "note");
    EXPECT_TRUE(dialog->Yoryo_CB->isChecked());
    EXPECT_FALSE(dialog->Module_CB->isChecked());
    EXPECT_TRUE(dialog->Kata_CB->isChecked());
    EXPECT_FALSE(dialog->Kata_CB->isEnabled()); // exactly when Module_CB is checked
    dialog->Module_CB->setChecked(true);
    EXPECT_TRUE(dialog->Kata_CB->isEnabled());
    dialog->Module_CB->setChecked(false);
    EXPECT_FALSE(dialog->Kata_CB->isEnabled());

    dialog->Title_edt->setText("New title");
    dialog->Cmnt_memo->setPlainText("a\nb");
    dialog->Note3_memo->setPlainText("third");
    dialog->Load_CB->setChecked(false);
    dialog->Kosei_CB->setChecked(true);
    dialog->Oil_EB->setText("0.25");
    dialog->Ok_Button->click();
    EXPECT_EQ(document.PrintTitle, "New title");
    EXPECT_EQ(document.FreeWords, "a\r\nb");
    EXPECT_EQ(econo.Notes[2], "third");
    EXPECT_FALSE(econo.TotalLoadFlag);
    EXPECT_DOUBLE_EQ(econo.CrudeOilFactor, 0.25);
    EXPECT_EQ(document.SummaryFlags, (std::array<bool, 4>{true, true, false, true}));
    EXPECT_EQ(saves, 1);
    EXPECT_EQ(dialog->result(), QDialog::Accepted);
}

// The texts the document and the economy save in the edition's code page: a
// character that page cannot hold turns its field yellow and is named, in both
// editions, and OK and printing refuse until it is gone; what the page holds
// is kept as typed.
TEST_F(TotalPrintDialog, ACharacterTheSaveCannotKeepIsNamedAndRefused) {
    using Platform::Codec::TCodePage;
    const QColor yellow(255, 255, 0);
    struct Case {
        TCodePage page;
        const char* typed;
        const char* named;
    };
    for (const Case& c : {Case{TCodePage::Cp1252, "Résumé 太陽光発電", "太"},
                          Case{TCodePage::Cp932, "M\u00fcller 太陽", "\u00fc"}}) {
        SCOPED_TRACE(c.typed);
        const PlatformTest::TCodePageScope page(c.page);
        TRecordingSink sink;
        for (QWidget* field : std::initializer_list<QWidget*>{
                 dialog->Title_edt, dialog->FreeTitle_edt, dialog->Cmnt_memo, dialog->Note2_memo}) {
            SCOPED_TRACE(field->objectName().toStdString());
            const QString typed = QString::fromUtf8(c.typed);
            if (auto* edit = qobject_cast<QLineEdit*>(field)) {
                edit->setText(typed);
            } else {
                static_cast<QPlainTextEdit*>(field)->setPlainText(typed);
            }
            EXPECT_EQ(field->palette().color(QPalette::Base), yellow);
            EXPECT_TRUE(field->toolTip().contains(QString::fromUtf8(c.named)))
                << field->toolTip().toStdString();
            const std::size_t shown = sink.Shown().size();
            dialog->Ok_Button->click();
            EXPECT_NE(dialog->result(), QDialog::Accepted);
            ASSERT_EQ(sink.Shown().size(), shown + 1);
            EXPECT_EQ(sink.Shown().back().text, field->toolTip().toStdString());
            EXPECT_EQ(document.PrintTitle, "Title");
            if (auto* edit = qobject_cast<QLineEdit*>(field)) {
                edit->setText(QStringLiteral("Resume"));
            } else {
                static_cast<QPlainTextEdit*>(field)->setPlainText(QStringLiteral("Resume"));
            }
            EXPECT_NE(field->palette().color(QPalette::Base), yellow);
        }
    }
    dialog->Ok_Button->click();
    EXPECT_EQ(dialog->result(), QDialog::Accepted);
    EXPECT_EQ(document.PrintTitle, "Resume");
    EXPECT_EQ(econo.Notes[1], "Resume");
}

// The title, the free title and the free text say when they do not fit their
// frames on the page (the title wider than its frame at its size, the free
// title wider than its room right of the location heading, the free text
// past its five lines) where the page would run them off or drop a line; OK
// refuses until they fit.
TEST_F(TotalPrintDialog, TextsTooLongForTheirFramesAreRefused) {
    const auto& texts = Translation::TransString().GetVesmiraIni()->TotalPrint;
    const std::string wide(200, 'W');
    const struct {
        QWidget* field;
        std::string typed;
        std::string said;
    } cases[] = {
        {dialog->Title_edt, wide, texts.TooLongPrintTitle},
        {dialog->FreeTitle_edt, wide, texts.TooLongFreeTitle},
        {dialog->Cmnt_memo, "1\n2\n3\n4\n5\n6", texts.TooLongFreeWords},
    };
    const auto put = [](QWidget* field, const std::string& text) {
        if (auto* edit = qobject_cast<QLineEdit*>(field)) {
            edit->setText(QString::fromStdString(text));
        } else {
            static_cast<QPlainTextEdit*>(field)->setPlainText(QString::fromStdString(text));
        }
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.field->objectName().toStdString());
        TRecordingSink sink;
        put(c.field, c.typed);
        dialog->Ok_Button->click();
        EXPECT_NE(dialog->result(), QDialog::Accepted);
        ASSERT_EQ(sink.Shown().size(), 1u);
        EXPECT_EQ(sink.Shown()[0].text, c.said);
        EXPECT_EQ(document.PrintTitle, "Title");
        put(c.field, "Fits");
    }
    // Five lines fit the free text's frame.
    dialog->Cmnt_memo->setPlainText(QStringLiteral("1\n2\n3\n4\n5"));
    TRecordingSink sink;
    dialog->Ok_Button->click();
    EXPECT_EQ(dialog->result(), QDialog::Accepted);
    EXPECT_TRUE(sink.Shown().empty());
    EXPECT_EQ(document.PrintTitle, "Fits");
    EXPECT_EQ(document.FreeTitle, "Fits");
    EXPECT_EQ(document.FreeWords, "1\r\n2\r\n3\r\n4\r\n5");
}

TEST_F(TotalPrintDialog, FactorEditsAreCheckedAndRepairedWhenLeft) {
    const QColor yellow(255, 255, 0);
    const QColor white(255, 255, 255);
    dialog->show();
    QLineEdit* oil = dialog->Oil_EB;
    oil->setFocus();
    oil->selectAll();
    QTest::keyClicks(oil, "150");
    EXPECT_EQ(oil->text(), "150");
    EXPECT_EQ(oil->palette().color(QPalette::Base), yellow);
    dialog->eco_edtExit(0);
    EXPECT_EQ(oil->text(), "0.300"); // the stored factor back
    EXPECT_EQ(oil->palette().color(QPalette::Base), white);
    oil->selectAll();
    QTest::keyClicks(oil, "12.5x-");
    EXPECT_EQ(oil->text(), "12.5"); // letters and signs never get in
    dialog->eco_edtExit(0);
    EXPECT_EQ(oil->text(), "12.500");
    dialog->CO2_EB->setText("abc");
    dialog->eco_edtExit(1);
    EXPECT_EQ(dialog->CO2_EB->text(), "0.5045");
    EXPECT_DOUBLE_EQ(econo.CrudeOilFactor, 0.3); // the model changes only when applied
}

TEST_F(TotalPrintDialog, DefaultsGoIntoTheModelsAtOnce) {
    econo.NoteFlag = false;
    dialog->Default_Btn->click();
    EXPECT_TRUE(econo.NoteFlag);
    EXPECT_TRUE(dialog->Note_CB->isChecked());
    EXPECT_DOUBLE_EQ(econo.CrudeOilFactor, 0.257);
    EXPECT_DOUBLE_EQ(econo.Co2Factor, 0.579);
    EXPECT_EQ(dialog->Oil_EB->text(), "0.257");
    EXPECT_EQ(econo.Notes[0], "default note");
    EXPECT_EQ(dialog->Note1_memo->toPlainText(), "default note");
    EXPECT_EQ(document.SummaryFlags, (std::array<bool, 4>{true, true, true, true}));
    EXPECT_TRUE(dialog->Kata_CB->isEnabled());
}

TEST_F(TotalPrintDialog, PrintingNeedsADriverAnnualResultsAndNoOverlap) {
    EXPECT_FALSE(dialog->Prev_btn->isEnabled());
    EXPECT_FALSE(dialog->Print_btn->isEnabled());
    Common::Print::TPrinter printer;
    dialog->SetPrinter(&printer);
    EXPECT_TRUE(dialog->Prev_btn->isEnabled());
    EXPECT_TRUE(dialog->Print_btn->isEnabled());

    const auto& ini = Translation::Texts();
    TRecordingSink sink;
    // No report rows, then one-day and one-month results: refused.
    for (const int mode : {2, 0, 1}) {
        TDataEachTime step;
        step.chCount = 46;
        step.time = Ttime(2013, 6, 1, 12, 0, 0);
        step.SetInverterCount(1);
        watt.results.assign(1, step);
        watt.monthSelected.fill(true);
        watt.resultConditions.param.calcMode = mode;
        if (mode != 2) {
            power.BuildRows(-1, -999, -999);
            ASSERT_GT(power.GetRowCount(), 0);
        }
        EXPECT_FALSE(dialog->CheckPrintable()) << mode;
        dialog->Prev_btn->click();
        dialog->Print_btn->click();
    }
    ASSERT_EQ(sink.Shown().size(), 9u);
    for (const auto& shown : sink.Shown()) {
        EXPECT_EQ(shown.text, ini.TotalPrint.WorkWithAnnualTransition);
        EXPECT_EQ(shown.type, Message::mtError);
    }
    EXPECT_EQ(saves, 0); // nothing was applied
    watt.resultConditions.param.calcMode = 2;
    EXPECT_TRUE(dialog->CheckPrintable());
    // Two buildings in one place overlap.
    Tbuild building;
    building.SetDefaultShape();
    document.AddObject(&building);
    document.AddObject(&building);
    document.GetCadManager().MakeScenePlates(TColorSetting(), false);
    ASSERT_FALSE(document.GetCadManager().GetIntersections().empty());
    EXPECT_FALSE(dialog->CheckPrintable());
    EXPECT_EQ(sink.Shown().back().text, ini.Message.ObjectIntersectError);
    dialog->SetPrinter(nullptr);
    EXPECT_FALSE(dialog->Print_btn->isEnabled());
}

TEST(TotalPrintFactor, ThreeToFiveDecimals) {
    EXPECT_EQ(TotalPrintFactorText(12.5), "12.500");
    EXPECT_EQ(TotalPrintFactorText(0.5045), "0.5045");
    EXPECT_EQ(TotalPrintFactorText(0.123456), "0.12346");
    EXPECT_EQ(TotalPrintFactorText(100), "100.000");
    EXPECT_EQ(TotalPrintFactorText(0), "0.000");
}

} // namespace

} // namespace reports_ui_totalprintfrm_test_file
