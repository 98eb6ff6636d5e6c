/*
 * Runs the background dialog as a user would and compares the document's list of background sets
 * before and after. Each test fills the list with small blocks, opens the dialog through the
 * fixture and lets a script click and type while it is up. Questions for a name, a colour, an
 * import or a file path go through hooks on the form, which must be set before it is shown.
 * Messages land in a sink that also supplies the answers.
 */
#include "objectdialogs/ui/zuzihaikeifrm.h"

#include "cadimport/cad3dface.h"
#include "core/colorsetting.h"
#include "core/tests/recordingsink.h"
#include "core/ui/colorpanel.h"
#include "core/ui/tests/modalanswers.h"
#include "core/ui/tests/uigrab.h"
#include "document/kage.h"
#include "localisation/formattext.h"
#include "localisation/transstring.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <string>

namespace objectdialogs_ui_zuzihaikeifrm_test_file {

namespace {

namespace fs = std::filesystem;
using F = ObjectDialogs::TBackgroundField;

// A 4 m x 3 m block, 2 m high.
THaikei Block(const std::string& name) {
    std::vector<T3Dface> faces;
    // The corners go round the edge of each face. Three faces are enough for the size: the top at
    // z = 2, the wall on y = 0 and the wall on x = 0 together span 4 by 3 by 2.
    const auto face = [&](TPoint3 a, TPoint3 b, TPoint3 c, TPoint3 d) {
        T3Dface f;
        f.SetCorner(0, a);
        f.SetCorner(1, b);
        f.SetCorner(2, c);
        f.SetCorner(3, d);
        faces.push_back(f);
    };
    face({0, 0, 2}, {4, 0, 2}, {4, 3, 2}, {0, 3, 2});
    face({0, 0, 0}, {4, 0, 0}, {4, 0, 2}, {0, 0, 2});
    face({0, 0, 0}, {0, 3, 0}, {0, 3, 2}, {0, 0, 2});
    THaikei set;
    set.Name = name;
    set.SetFaces(faces);
    return set;
}

class BackgroundDialog : public ::testing::Test {
protected:
    // Shows the dialog, runs the script once it is up and closes it with
    // Cancel unless the script closed it.
    int Run(const std::function<void(TZuzi_Haikei_frm&)>& script,
            const std::function<void(TZuzi_Haikei_frm&)>& setUp = {}) {
        // The form is built and its hooks are set before it is shown, so a script can rely on them
        // from its first click.
        TZuzi_Haikei_frm form(nullptr, &colors_, doc_);
        if (setUp)
            setUp(form);
        // The answers must be queued before Exec, which blocks until the form is closed.
        TestDriver::TModalAnswers answers({[&](QWidget*) {
            script(form);
            // An OK that was refused leaves the form visible, so Cancel ends that run too, and
            // Exec returns.
            if (form.isVisible()) {
                form.CancelBtn->click();
            }
        }});
        return answers.Exec(form);
    }
    // Selecting everything first makes the first key replace the old text. Real key events are
    // sent, so the form reacts to each key as it does for a user.
    static void Type(QLineEdit* edit, const char* text) {
        edit->selectAll();
        QTest::keyClicks(edit, QString::fromUtf8(text));
    }

    Tkage doc_;
    TColorSetting colors_;
    TRecordingSink sink_;
};

TEST_F(BackgroundDialog, TypedPlacementIsKeptOnOkAndDroppedOnCancel) {
    doc_.GetHaikeiList() = {Block("A"), Block("B")};
    doc_.SetHaikeiIndex(1);
    // A copy, because the list itself is what the dialog works on and could change.
    const std::vector<THaikei> before = doc_.GetHaikeiList();
    const int cancelled = Run([&](TZuzi_Haikei_frm& form) {
        EXPECT_EQ(form.Haikei_cmb->currentIndex(), 1);
        // Y changes sign between the field and the set: 1 is stored as -1. The chosen set follows
        // the typing at once, without leaving the field, but Cancel must still restore the
        // document.
        Type(form.Field(F::BiasY), "1");
        EXPECT_DOUBLE_EQ(form.Editor().Chosen()->GetBiasY(), -1.0);
        Type(form.Field(F::Turn), "15");
        EXPECT_DOUBLE_EQ(form.Editor().Chosen()->GetTurnAngle(), 15.0);
    });
    EXPECT_EQ(cancelled, TZuzi_Haikei_frm::kResultCancel);
    ASSERT_EQ(doc_.GetHaikeiList().size(), 2u);
    EXPECT_DOUBLE_EQ(doc_.GetHaikeiList()[1].GetBiasY(), before[1].GetBiasY());

    const int accepted = Run([&](TZuzi_Haikei_frm& form) {
        Type(form.Field(F::Bottom), "1.5");
        Type(form.Field(F::RotationZ), "30");
        form.CheckBoxNamePrint->click();
        // A field that is no number turns yellow and OK says the data are bad.
        Type(form.Field(F::BiasX), "x");
        EXPECT_EQ(form.Field(F::BiasX)->palette().color(QPalette::Base), QColor(255, 255, 0));
        // With one bad field OK keeps the dialog open and shows a single message. Nothing is lost:
        // after the field is corrected to 2, the second OK stores all the values typed before.
        form.OKBtn->click();
        EXPECT_TRUE(form.isVisible());
        ASSERT_EQ(sink_.Shown().size(), 1u);
        EXPECT_EQ(sink_.Shown()[0].text, Translation::Texts().IV_Parameter_frm.StrangeData);
        Type(form.Field(F::BiasX), "2");
        EXPECT_EQ(form.Field(F::BiasX)->palette().color(QPalette::Base), QColor(Qt::white));
        UiGrab::Save(form.grab(), "zuzi_haikei_frm.png");
        form.OKBtn->click();
    });
    EXPECT_EQ(accepted, TZuzi_Haikei_frm::kResultOk);
    const THaikei& set = doc_.GetHaikeiList()[1];
    EXPECT_NEAR(set.GetBottom(), 1.5, 1e-9);
    EXPECT_DOUBLE_EQ(set.GetRotationZ(), 30.0);
    EXPECT_DOUBLE_EQ(set.GetBiasX(), 2.0);
    EXPECT_TRUE(set.NameVisible);
    EXPECT_EQ(doc_.GetHaikeiIndex(), 1);
}

TEST_F(BackgroundDialog, CopyRenameAndDelete) {
    doc_.GetHaikeiList() = {Block("CADデータ-001"), Block("CADデータ-003")};
    const int result = Run(
        [&](TZuzi_Haikei_frm& form) {
            // The list holds 001 and 003, so the proposed name is the free number 002. One click
            // asks twice, because the first answer is already taken.
            form.Haikei_Cpy_btn->click(); // "CADデータ-001" refused, then the proposal
            ASSERT_EQ(form.Haikei_cmb->count(), 3);
            EXPECT_EQ(form.Haikei_cmb->itemText(2).toStdString(), "CADデータ-002");
            EXPECT_EQ(form.Haikei_cmb->currentIndex(), 2);
            form.Haikei_Chg_btn->click(); // "   " refused as empty
            EXPECT_EQ(form.Haikei_cmb->itemText(2).toStdString(), "CADデータ-002");
            form.Haikei_Chg_btn->click();
            EXPECT_EQ(form.Haikei_cmb->itemText(2).toStdString(), "塀");
            // Delete asks; Cancel keeps the set.
            sink_.Answer(Message::mrCancel);
            form.Haikei_Del_btn->click();
            EXPECT_EQ(form.Haikei_cmb->count(), 3);
            // The Cancel set above served the first click only, and this deletion goes through.
            // Both clicks ask, so the question appears twice in the messages. The last entry is
            // gone, and the choice moves to index 1.
            form.Haikei_Del_btn->click();
            EXPECT_EQ(form.Haikei_cmb->count(), 2);
            EXPECT_EQ(form.Haikei_cmb->currentIndex(), 1);
            form.OKBtn->click();
        },
        [&](TZuzi_Haikei_frm& form) {
            std::vector<std::string> answers = {"CADデータ-001", "", "   ", "塀"};
            // The lambda owns its copy of the answers and its counter, because the set-up function
            // has returned before the first question comes. An empty answer, or a call past the
            // end of the list, takes the proposed name.
            form.AskName = [answers, i = std::size_t{0}](const std::string& proposed,
                                                         std::string& entered) mutable {
                entered = i < answers.size() && !answers[i].empty() ? answers[i] : proposed;
                ++i;
                return true;
            };
        });
    EXPECT_EQ(result, TZuzi_Haikei_frm::kResultOk);
    EXPECT_EQ(doc_.GetHaikeiList().size(), 2u);
    // The order matters: the refused copy, the refused rename, then one question for each click on
    // delete.
    std::vector<std::string> messages;
    for (const auto& shown : sink_.Shown())
        messages.push_back(shown.text);
    const auto& names = Translation::Texts().CAD_Name;
    const std::string question =
        Localisation::FormatText(Translation::Texts().Zuzi_Haikei_frm.DeleteSet, "塀");
    EXPECT_EQ(messages,
              (std::vector<std::string>{names.SameName, names.InputName, question, question}));

    // Deleting the only set empties the document and ends with OK.
    doc_.GetHaikeiList() = {Block("only")};
    // Nothing clicks OK here. The dialog closes itself when the list is empty, so the fixture
    // finds it hidden and does not press Cancel.
    EXPECT_EQ(Run([&](TZuzi_Haikei_frm& form) { form.Haikei_Del_btn->click(); }),
              TZuzi_Haikei_frm::kResultOk);
    EXPECT_TRUE(doc_.GetHaikeiList().empty());
}

TEST_F(BackgroundDialog, ColoursAddAndDxf) {
    doc_.GetHaikeiList() = {Block("A")};
    // The process number keeps the folders of test processes running side by side apart.
    const fs::path folder =
        fs::temp_directory_path() / ("vsm_haikeifrm_" + std::to_string(::getpid()));
    fs::create_directories(folder);
    std::string proposed;
    Run(
        [&](TZuzi_Haikei_frm& form) {
            EXPECT_FALSE(form.Haikei_Haiti_btn->isVisible());
            EXPECT_TRUE(form.Haikei_Add_btn->isEnabled());
            // Picking a colour for the wall also switches to the second colour mode. The shaded
            // colour is then derived from it: the darkened form of (10, 20, 30).
            QTest::mouseClick(form.Haikei_wall_scolor_pnl, Qt::LeftButton);
            EXPECT_TRUE(form.ColorModes[1]->isChecked());
            EXPECT_EQ(form.Haikei_wall_scolor_pnl->Color(), ColorRGB(10, 20, 30));
            form.Haikei_zuzi_color_autoset_btn->click();
            EXPECT_EQ(form.Haikei_wall_kcolor_pnl->Color(), DarkenColor64(ColorRGB(10, 20, 30)));
            // Restores the colours but not the mode, which stays on the second button.
            form.Dflt_col_btn->click();
            EXPECT_EQ(form.Haikei_wall_scolor_pnl->Color(), colors_.CadData);
            EXPECT_TRUE(form.ColorModes[1]->isChecked());

            form.Haikei_Add_btn->click();
            ASSERT_EQ(form.Haikei_cmb->count(), 2);
            EXPECT_EQ(form.Haikei_cmb->currentIndex(), 1);

            // The first path lies in the folder made above, so the file is written without a
            // message. The proposed file name is that of the set just imported, as it is the
            // chosen one.
            form.ButtonOutputDXFAll->click();
            EXPECT_EQ(proposed, "imported");
            EXPECT_TRUE(fs::exists(folder / "all.DXF"));
            EXPECT_TRUE(sink_.Shown().empty());
            form.ButtonOutputDXF->click(); // into a folder that does not exist
            ASSERT_EQ(sink_.Shown().size(), 1u);
            EXPECT_EQ(sink_.Shown()[0].text, Translation::Texts().Message.CantSave);
        },
        [&](TZuzi_Haikei_frm& form) {
            form.ChooseColor = [](TColor) { return ColorRGB(10, 20, 30); };
            // The import writes straight into the document's list and not into the dialog's copy,
            // which is why the set is still there after Cancel.
            form.RunImport = [](QWidget*, Tkage& document) {
                document.GetHaikeiList().push_back(Block("imported"));
            };
            int calls = 0;
            // The counter is captured by value because it is gone once the set-up function
            // returns. The folder and the proposed name belong to the test itself and outlive the
            // dialog, so references to them are fine.
            form.ChooseDxfPath = [&, calls](const std::string& name) mutable {
                proposed = name;
                return (++calls == 1 ? folder / "all.DXF" : folder / "no" / "one.DXF").string();
            };
        });
    // Cancel after Add: the dialog gave the document the imported set; the
    // main window's backup puts the list back.
    EXPECT_EQ(doc_.GetHaikeiList().size(), 2u);
    // Removed only after the dialog has closed, since both exports use this folder.
    fs::remove_all(folder);

    // Without an import Add is disabled.
    Run([&](TZuzi_Haikei_frm& form) { EXPECT_FALSE(form.Haikei_Add_btn->isEnabled()); });
}

} // namespace

} // namespace objectdialogs_ui_zuzihaikeifrm_test_file
