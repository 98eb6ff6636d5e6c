// The inverter database editor as the user meets it.
#include "equipment/ui/inverterdatabasefrm.h"

#include "core/numformat.h"
#include "core/tests/recordingsink.h"
#include "core/ui/stringgrid.h"
#include "core/ui/tests/widgetdriver.h"
#include "localisation/transstring.h"
#include "platform/tests/codepagescope.h"
#include "localisation/ui/stdcontrols.h"

#include <QComboBox>
#include <QDir>
#include <QImage>
#include <QPushButton>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

namespace equipment_ui_inverterdatabasefrm_test_file {

namespace {

// The picture is written only when VSM_UI_GRAB_DIR names a folder; an ordinary run checks just
// that the window renders to an image.
void GrabInverterForm(QWidget& w, const char* name) {
    const QImage image = w.grab().toImage();
    EXPECT_FALSE(image.isNull());
    if (const char* folder = std::getenv("VSM_UI_GRAB_DIR")) {
        image.save(QDir(folder).filePath(name));
    }
}

// Builds a complete record in which price, first stage power and input type follow from the power,
// so a test can work out what a row shows.
Tinv Record(const std::string& maker, const std::string& model, double power) {
    Tinv v(0.95, 202.0);
    v.Maker = maker;
    v.Model = model;
    // A power of 3.0 gives 180000 + 30000 = 210000, the price the first inverter's row is expected
    // to show.
    v.Price = 180000 + 10000 * power;
    v.NominalAcPower = power;
    v.NominalDcVoltage = 320;
    v.DcVoltageMin = 50;
    v.DcVoltageMax = 450;
    v.MaxDcCurrent = 11.5;
    v.Frequency = "50/60";
    v.Width = 450;
    v.Height = 300;
    v.Length = 160;
    v.StagePower[0] = 0.3 * power;
    v.StageEfficiency[0] = 0.92;
    v.StageEfficiency[1] = 0.955;
    // Powers of 5 and below get type 0, so AP-30 to AP-50 are 0 while AP-55, AP-60, AP-65 and
    // ZP-55 are 1.
    v.InputType = power > 5 ? 1 : 0;
    v.Validate();
    return v;
}

// Gives each test its own temporary folders with a table of nine inverters from two makers, and a
// sink whose recorded messages the test can read.
class InverterDatabaseForm : public ::testing::Test {
protected:
    InverterDatabaseForm() {
        // The separator outlives a single form, so the destructor resets it; expected texts such
        // as "12,345" depend on the comma.
        SetThousandSeparatorChar(',');
        Translation::ResetTransString();
        folders_.User = dir_.path().toStdString() + "/user";
        folders_.Program = dir_.path().toStdString() + "/program";
        std::filesystem::create_directories(folders_.User);
        std::filesystem::create_directories(folders_.Program);
        Tinv_DataBase table;
        // i runs from 0 to 7: models AP-30 to AP-65 in steps of 5, with powers 3.0 to 6.5.
        for (int i = 0; i < 8; ++i) {
            table.Inverters.push_back(
                Record("Acme Power", "AP-" + std::to_string(30 + 5 * i), 3.0 + 0.5 * i));
        }
        table.Inverters.push_back(Record("Zenith", "ZP-55", 5.5));
        // EXPECT and not ASSERT, because GoogleTest's ASSERT macros return from the function and
        // cannot be used in a constructor.
        EXPECT_TRUE(table.SaveFile(File()));
    }
    ~InverterDatabaseForm() override { ResetThousandSeparatorChar(); }
    std::string File() const { return folders_.User + "/inverters.inv"; }

    QTemporaryDir dir_;
    TEquipmentFolders folders_;
    TRecordingSink sink_;
};

TEST_F(InverterDatabaseForm, ShowsTheMakersInverters) {
    TInverter_DataBase_frm form(nullptr, TCurrency("円", 0), false, folders_);
    TestDriver::Activate(&form);
    EXPECT_EQ(form.windowTitle(), QString::fromUtf8("パワーコンディショナーデータベース"));
    EXPECT_FALSE(form.RadioGroup_DB->isEnabled());
    EXPECT_FALSE(form.BtnImport->isVisible());
    EXPECT_EQ(form.CombMaker->currentText(), "Acme Power");
    EXPECT_EQ(form.InvDataGrid->ColCount(), 43);
    EXPECT_EQ(form.InvDataGrid->Cells(2, 1), "[円]");
    // Cells takes column then row, while setCurrentCell below takes row then column. Row 1 holds
    // the units, so the first inverter, AP-30, is in row 2.
    EXPECT_EQ(form.InvDataGrid->Cells(2, 2), "210000");
    EXPECT_EQ(form.InvDataGrid->Cells(10, 2), "一括入力方式");
    EXPECT_EQ(form.minimumWidth(), form.width());
    GrabInverterForm(form, "inverter_database_editor.png");
    // The input type is chosen in the box over its cell.
    form.InvDataGrid->setCurrentCell(3, 10);
    EXPECT_TRUE(form.ComboBoxInputType->isVisible());
    EXPECT_EQ(form.ComboBoxInputType->currentIndex(), 0);
    form.ComboBoxInputType->setCurrentIndex(1);
    form.ComboBoxInputTypeExit();
    EXPECT_EQ(form.InvDataGrid->Cells(10, 3), "マルチストリング方式");
    GrabInverterForm(form, "inverter_database_input_type.png");
    form.InvDataGrid->setCurrentCell(3, 2);
    EXPECT_FALSE(form.ComboBoxInputType->isVisible());
}

TEST_F(InverterDatabaseForm, PriceCutAndOkWritesTheTable) {
    TInverter_DataBase_frm form(nullptr, TCurrency("円", 0), false, folders_);
    TestDriver::Activate(&form);
    TStringGrid* grid = form.InvDataGrid;
    grid->setCurrentCell(2, 2);
    // The text is taken when the cell is left on the next line. The fraction is cut, not rounded:
    // 12345.75 becomes 12,345 and not 12,346.
    grid->SetCells(2, 2, "12345.75");
    grid->setCurrentCell(2, 3);
    EXPECT_EQ(grid->Cells(2, 2), "12,345");
    // Letters do not reach a size cell.
    grid->setCurrentCell(2, 16);
    TestDriver::Key(grid, Qt::Key_X, "x");
    EXPECT_EQ(grid->Cells(16, 2), "450");
    form.BtnOK->click();
    EXPECT_EQ(form.result(), QDialog::Accepted);
    // A fresh table is read from disk, so the checks see what was saved and not what the form
    // holds in memory.
    Tinv_DataBase read;
    ASSERT_TRUE(read.LoadFile(File()));
    Tinv find;
    find.Maker = "Acme Power";
    find.Model = "AP-30";
    // The record is looked up by maker and model and its other fields are filled in, which is why
    // Price can be read from find afterwards.
    ASSERT_TRUE(read.Find(find));
    EXPECT_EQ(find.Price, 12345);
    EXPECT_EQ(read.Inverters.size(), 9u);
}

// A price typed with commas for thousands is read whatever the user's
// separator: none (the C locale), a blank, or the comma itself.
TEST_F(InverterDatabaseForm, APriceTypedWithThousandsCommasIsStored) {
    for (const char separator : {'\0', ' ', ','}) {
        SCOPED_TRACE(std::string("separator '") + separator + "'");
        // Set before the form is built, so loading, display and reading back all use this round's
        // separator.
        SetThousandSeparatorChar(separator);
        TInverter_DataBase_frm form(nullptr, TCurrency("円", 0), false, folders_);
        TestDriver::Activate(&form);
        TStringGrid* grid = form.InvDataGrid;
        grid->setCurrentCell(2, 2);
        grid->SetCells(2, 2, "12,500");
        grid->setCurrentCell(3, 2); // leaves the row
        EXPECT_EQ(grid->Cells(2, 2), FormatNumber(12500, 0));
        form.BtnOK->click();
        EXPECT_EQ(form.result(), QDialog::Accepted);
        Tinv_DataBase read;
        ASSERT_TRUE(read.LoadFile(File()));
        Tinv find;
        find.Maker = "Acme Power";
        find.Model = "AP-30";
        ASSERT_TRUE(read.Find(find));
        EXPECT_EQ(find.Price, 12500);
    }
}

// The model typed is saved in the edition's code page: a character that page
// cannot hold is named when the cell is left and the model stays as it was,
// in both editions; what the page holds reaches the file as typed.
TEST_F(InverterDatabaseForm, AModelTheSaveCannotKeepIsNamedAndRefused) {
    using Platform::Codec::TCodePage;
    // Each page gets one model it can hold and one it cannot. Cp1252 has é but no kanji, Cp932 has
    // kanji but no ü; of two characters not held, the test looks for the first.
    const struct {
        TCodePage page;
        const char* typed;
        const char* named; // nullptr: kept as typed
    } cases[] = {
        {TCodePage::Cp1252, "AP-\u592a\u967d", "\u592a"},
        {TCodePage::Cp1252, "AP-30 \u00e9t\u00e9", nullptr},
        {TCodePage::Cp932, "AP-M\u00fcller", "\u00fc"},
        {TCodePage::Cp932, "AP-\u592a\u967d", nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        // Lives to the end of the round, so saving, editing and reading back all run under the
        // same code page.
        const PlatformTest::TCodePageScope page(c.page);
        Tinv_DataBase table;
        table.Inverters.push_back(Record("Acme Power", "AP-30", 3.0));
        ASSERT_TRUE(table.SaveFile(File()));
        // The sink keeps its messages across rounds, so the count before the edit is what tells a
        // new message from an old one.
        const std::size_t shown = sink_.Shown().size();
        TInverter_DataBase_frm form(nullptr, TCurrency("\u5186", 0), false, folders_);
        TestDriver::Activate(&form);
        TStringGrid* grid = form.InvDataGrid;
        grid->setCurrentCell(2, 1);
        grid->SetCells(1, 2, c.typed);
        grid->setCurrentCell(2, 2);
        EXPECT_EQ(grid->Cells(1, 2), c.named ? "AP-30" : c.typed);
        form.BtnOK->click();
        EXPECT_EQ(form.result(), QDialog::Accepted);
        Tinv_DataBase read;
        ASSERT_TRUE(read.LoadFile(File()));
        ASSERT_EQ(read.Inverters.size(), 1u);
        if (c.named) {
            ASSERT_EQ(sink_.Shown().size(), shown + 1);
            EXPECT_NE(sink_.Shown().back().text.find(c.named), std::string::npos)
                << sink_.Shown().back().text;
            EXPECT_EQ(sink_.Shown().back().type, Message::mtError);
            EXPECT_EQ(read.Inverters[0].Model, "AP-30");
        } else {
            EXPECT_EQ(sink_.Shown().size(), shown);
            EXPECT_EQ(read.Inverters[0].Model, c.typed);
        }
    }
}

TEST_F(InverterDatabaseForm, CancelLeavesTheFileAndNamesAreAsked) {
    const auto before = std::filesystem::last_write_time(File());
    TInverter_DataBase_frm form(nullptr, TCurrency("円", 0), false, folders_);
    TestDriver::Activate(&form);
    // Takes the place of the name dialog: name arrives with the current maker and leaves with the
    // new one, and true means confirmed.
    form.AskName = [](const std::string& caption, std::string& name) {
        EXPECT_EQ(caption, "メーカー名変更");
        EXPECT_EQ(name, "Acme Power");
        name = "Renamed";
        return true;
    };
    form.BtnModifyMakerClick();
    EXPECT_EQ(form.CombMaker->itemText(0), "Renamed");
    form.BtnCancel->click();
    EXPECT_EQ(form.result(), QDialog::Rejected);
    EXPECT_EQ(std::filesystem::last_write_time(File()), before);
}

TEST_F(InverterDatabaseForm, AFailedSaveKeepsTheWindowOpen) {
    TInverter_DataBase_frm form(nullptr, TCurrency("円", 0), false, folders_);
    TestDriver::Activate(&form);
    std::filesystem::remove_all(folders_.User);
    // A plain file where the folder was makes the save fail even if a missing folder would be
    // created. It is put there after Activate, so the form has already loaded its table.
    std::ofstream(folders_.User) << "not a folder";
    form.BtnOK->click();
    EXPECT_TRUE(form.isVisible());
    ASSERT_FALSE(sink_.Shown().empty());
    EXPECT_EQ(sink_.Shown().back().type, Message::mtError);
}

} // namespace

}  // namespace equipment_ui_inverterdatabasefrm_test_file
