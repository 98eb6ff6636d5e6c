// The module database editor as the user meets it.
#include "core/ui/setnamefrm.h"
#include "equipment/ui/moduledatabasefrm.h"
#include "equipment/ui/pvdbexportfrm.h"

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
#include <QLineEdit>
#include <QMimeData>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QUrl>

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

namespace equipment_ui_moduledatabasefrm_test_file {

namespace {

void Grab(QWidget& w, const char* name) {
    const QImage image = w.grab().toImage();
    EXPECT_FALSE(image.isNull());
    if (const char* folder = std::getenv("VSM_UI_GRAB_DIR")) {
        image.save(QDir(folder).filePath(name));
    }
}

// Only maker, model and the fitted flag vary; the data sheet is the same for each module, so texts
// expected later, such as "98,000", "37.50" and "8.900", come from the numbers below.
Tpvmodule Module(const std::string& maker, const std::string& model, bool adjusted = true) {
    Tpvmodule m;
    m.Valid = true;
    m.Maker = maker;
    m.Model = model;
    m.Price = 98000;
    m.Pmax = 250;
    m.Voc = 37.5;
    m.Isc = 8.9;
    m.Vpm = 30.2;
    m.Ipm = 8.28;
    m.CellCount = 60;
    m.LongSide = 1640;
    m.ShortSide = 992;
    m.CellType = 1;
    m.HasTempCoef = true;
    m.TempCoef = -0.45;
    m.Adjusted = adjusted;
    return m;
}

// Read in binary, so no line ending is translated and two results compare byte for byte. A file
// that cannot be opened gives an empty string.
std::string Bytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Gives each test a user folder holding thirteen modules of two makers, and a queue of answers
// that replaces the name dialog. Forms are made with Form(), after the test has set up the files
// it needs.
class ModuleDatabaseForm : public ::testing::Test {
protected:
    ModuleDatabaseForm() {
        SetThousandSeparatorChar(',');
        Translation::ResetTransString();
        folders_.User = dir_.path().toStdString() + "/user";
        folders_.Program = dir_.path().toStdString() + "/program";
        std::filesystem::create_directories(folders_.User);
        std::filesystem::create_directories(folders_.Program);
        Tpv db;
        for (int i = 0; i < 12; ++i) {
            // i = 3, AS-265, is the one module not yet fitted; with two heading rows it stands in
            // grid row 3 + 2 = 5.
            db.Modules.push_back(Module("Acme Solar", "AS-" + std::to_string(250 + 5 * i), i != 3));
        }
        db.Modules.push_back(Module("Zenith", "ZN-300"));
        EXPECT_TRUE(ModuleDatabase::SaveFile(File(), db));
    }
    ~ModuleDatabaseForm() override { ResetThousandSeparatorChar(); }
    std::string File() const { return folders_.User + "/MODULE.MDL"; }
    // A null photon opens the user's table alone; a given one also sets the flag argument, and the
    // database choice is then available.
    std::unique_ptr<TPV_Module_DataBase_frm> Form(const Tpv* photon = nullptr) {
        auto form = std::make_unique<TPV_Module_DataBase_frm>(
            nullptr, TCurrency("円", 0), photon, photon != nullptr, remembered_, folders_);
        form->AskName = [this](const std::string& caption, std::string& name) {
            asked_.push_back(caption);
            // An empty queue stands for a cancelled dialog: name is left alone and false returned.
            // The caption is noted before that, so cancelled questions are listed too.
            if (answers_.empty()) {
                return false;
            }
            name = answers_.front();
            // Each answer serves one question, so a second command without a new answer is a
            // cancel.
            answers_.erase(answers_.begin());
            return true;
        };
        return form;
    }

    QTemporaryDir dir_;
    TEquipmentFolders folders_;
    // The form writes the folders it used back into this object, and tests read them from here.
    TModuleEditorFolders remembered_;
    TRecordingSink sink_;
    std::vector<std::string> asked_;
    std::vector<std::string> answers_;
};

TEST_F(ModuleDatabaseForm, ShowsTheFirstMakerAndItsNamedControls) {
    auto form = Form();
    TestDriver::Activate(form.get());
    EXPECT_EQ(form->windowTitle(), QString::fromUtf8("太陽電池データベース"));
    EXPECT_EQ(form->CombMaker->count(), 2);
    EXPECT_EQ(form->CombMaker->currentText(), "Acme Solar");
    EXPECT_TRUE(form->ModulesGrid->isEnabled());
    EXPECT_FALSE(form->RadioGroup_DB->isEnabled());
    EXPECT_FALSE(form->Shubetu_CB->isVisible());
    EXPECT_EQ(form->Shubetu_CB->count(), 9);
    EXPECT_EQ(form->ModulesGrid->Cells(2, 1), "[円]");
    EXPECT_EQ(form->ModulesGrid->Cells(2, 2), "98,000");
    EXPECT_EQ(form->ModulesGrid->Cells(11, 2), "Monocrystalline");
    EXPECT_EQ(form->Editor().RowState(5).Adjusted, "yet");
    // The buttons are looked up by object name and type, so renaming one or changing its class
    // fails here.
    for (const char* name : {"BtnAddMaker", "BtnModifyMaker", "BtnDeleteMaker", "BtnImport",
                             "BtnExport", "CSV_Btn", "BtnOK", "BtnCancel"}) {
        EXPECT_NE(form->findChild<QPushButton*>(name), nullptr) << name;
    }
    // The width is fixed; only the height may grow.
    EXPECT_EQ(form->minimumWidth(), form->maximumWidth());
    // Selecting a cell of the cell type shows the box over it.
    form->ModulesGrid->setCurrentCell(3, 11);
    // Column 11 is the cell type; the box shows while a cell of it is selected and goes away when
    // column 4 is selected below.
    EXPECT_TRUE(form->Shubetu_CB->isVisible());
    EXPECT_EQ(form->Shubetu_CB->currentText(), "Monocrystalline");
    Grab(*form, "module_database_editor.png");
    form->ModulesGrid->setCurrentCell(3, 4);
    EXPECT_FALSE(form->Shubetu_CB->isVisible());
}

TEST_F(ModuleDatabaseForm, EditsReachTheFileOnlyWithOk) {
    const std::string before = Bytes(File());
    {
        auto form = Form();
        TestDriver::Activate(form.get());
        answers_ = {"Renamed"};
        form->BtnModifyMakerClick();
        ASSERT_EQ(asked_.size(), 1u);
        EXPECT_EQ(asked_[0], "メーカー名変更");
        EXPECT_EQ(form->CombMaker->itemText(0), "Renamed");
        // reject drops the rename, which lived only in the form; the bytes on disk must equal
        // those taken at the start.
        form->reject();
    }
    EXPECT_EQ(Bytes(File()), before);

    auto form = Form();
    TestDriver::Activate(form.get());
    TStringGrid* grid = form->ModulesGrid;
    grid->setCurrentCell(2, 4);
    grid->SetCells(4, 2, "36");
    grid->setCurrentCell(3, 4); // leaves the row
    EXPECT_EQ(grid->Cells(4, 2), "36.00");
    // The module was saved as fitted; a changed data sheet value takes that back, and the flag is
    // saved with it.
    EXPECT_EQ(form->Editor().RowState(2).Adjusted, "yet");
    form->BtnOK->click();
    EXPECT_EQ(form->result(), QDialog::Accepted);
    Tpv read;
    ASSERT_TRUE(ModuleDatabase::LoadFile(File(), false, read));
    // Module() fills in Voc 37.5 and Adjusted true, so the values 36 and false below can only come
    // from the record FindModule found.
    Tpvmodule find = Module("Acme Solar", "AS-250");
    ASSERT_TRUE(read.FindModule(find));
    EXPECT_EQ(find.Voc, 36);
    EXPECT_FALSE(find.Adjusted);
    EXPECT_EQ(read.Modules.size(), 13u);
}

// A price typed with commas for thousands is read whatever the user's
// separator: none (the C locale), a blank, or the comma itself.
TEST_F(ModuleDatabaseForm, APriceTypedWithThousandsCommasIsStored) {
    for (const char separator : {'\0', ' ', ','}) {
        SCOPED_TRACE(std::string("separator '") + separator + "'");
        SetThousandSeparatorChar(separator);
        auto form = Form();
        TestDriver::Activate(form.get());
        TStringGrid* grid = form->ModulesGrid;
        grid->setCurrentCell(2, 2);
        grid->SetCells(2, 2, "12,500");
        grid->setCurrentCell(2, 3);
        // The price stays as typed while the row is still selected; leaving the row, below, is
        // what rewrites it in the current format.
        EXPECT_EQ(grid->Cells(2, 2), "12,500") << "kept on leaving the cell";
        grid->setCurrentCell(3, 3); // leaves the row
        EXPECT_EQ(grid->Cells(2, 2), FormatNumber(12500, 0));
        form->BtnOK->click();
        EXPECT_EQ(form->result(), QDialog::Accepted);
        Tpv read;
        ASSERT_TRUE(ModuleDatabase::LoadFile(File(), false, read));
        Tpvmodule find = Module("Acme Solar", "AS-250");
        ASSERT_TRUE(read.FindModule(find));
        EXPECT_EQ(find.Price, 12500);
    }
}

// OK without an edit leaves MODULE.MDL as it stands, byte for byte, though
// the load repairs its entries in memory (a used Voc and Isc of none are
// taken as the data sheet's): the file the program wrote itself was written
// anew with them on the first OK, every maker shown or not.
TEST_F(ModuleDatabaseForm, OkWithoutAnEditLeavesTheFileAsItStands) {
    const std::string before = Bytes(File());
    // Both rounds compare with the bytes from before the first one, so a change made by either OK
    // is caught.
    for (const bool visit : {false, true}) {
        SCOPED_TRACE(visit ? "every maker shown" : "as opened");
        auto form = Form();
        TestDriver::Activate(form.get());
        if (visit) {
            // Going to the second maker and back fills the grid with each maker's rows, and
            // selecting a cell in row 3 then moves within the first maker's; none of this counts
            // as an edit.
            form->CombMaker->setCurrentIndex(1);
            form->CombMaker->setCurrentIndex(0);
            form->ModulesGrid->setCurrentCell(3, 4);
        }
        form->BtnOK->click();
        EXPECT_EQ(form->result(), QDialog::Accepted);
        // Compared inside EXPECT_TRUE, so a failure prints the short message and not the two
        // binary contents.
        EXPECT_TRUE(Bytes(File()) == before) << "MODULE.MDL changed";
    }
}

// A number typed past what MODULE.MDL's fields hold (the data sheet, the cell
// count and the sides are 32-bit floats there) is refused as an unreadable
// one: the cell shows what it showed, the row stays fitted, and OK leaves the
// file as it was. A Pmax of 1e300 was taken and written as an infinity, and
// any refused text marked the row to be fitted again.
TEST_F(ModuleDatabaseForm, ANumberTypedPastWhatTheFileHoldsIsRefused) {
    const std::string before = Bytes(File());
    struct TCase {
        int col;
        const char* typed;
        const char* shown;
    };
    // A 32-bit float ends near 3.4e38, so 3.5e38 is just too large, and the sign makes no
    // difference: -1e39 is refused as well. "abc" covers text that is no number.
    const TCase cases[] = {
        {3, "1e300", "250.00"}, {4, "1e39", "37.50"},  {5, "-1e39", "8.900"},
        {6, "3.5e38", "30.20"}, {9, "1e300", "1640"}, {10, "-1e300", "992"},
        {7, "abc", "8.280"},
    };
    // One form serves all cases and row 2 stays selected throughout, so a refused value left
    // behind by one case would still show up in the file at the end.
    auto form = Form();
    TestDriver::Activate(form.get());
    TStringGrid* grid = form->ModulesGrid;
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.typed);
        grid->setCurrentCell(2, c.col);
        grid->SetCells(c.col, 2, c.typed);
        // From column 10 it goes back to column 3, since column 11 is the cell type with its box.
        grid->setCurrentCell(2, c.col == 10 ? 3 : c.col + 1); // leaves the cell
        EXPECT_EQ(grid->Cells(c.col, 2), c.shown);
    }
    grid->setCurrentCell(3, 4); // leaves the row
    form->BtnOK->click();
    EXPECT_EQ(form->result(), QDialog::Accepted);
    EXPECT_TRUE(Bytes(File()) == before) << "MODULE.MDL changed";
}

// The model typed is saved in the edition's code page: a character that page
// cannot hold is named when the cell is left and the model stays as it was,
// in both editions; what the page holds reaches the file as typed.
TEST_F(ModuleDatabaseForm, AModelTheSaveCannotKeepIsNamedAndRefused) {
    using Platform::Codec::TCodePage;
    // The same kanji model is refused under Cp1252 and kept under Cp932, so the outcome must
    // follow the page and not the text. é and ü test the opposite direction.
    const struct {
        TCodePage page;
        const char* typed;
        const char* named; // nullptr: kept as typed
    } cases[] = {
        {TCodePage::Cp1252, "AS-\u592a\u967d", "\u592a"},
        {TCodePage::Cp1252, "AS-250 \u00e9t\u00e9", nullptr},
        {TCodePage::Cp932, "AS-M\u00fcller", "\u00fc"},
        {TCodePage::Cp932, "AS-\u592a\u967d", nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        const PlatformTest::TCodePageScope page(c.page);
        Tpv db;
        db.Modules.push_back(Module("Acme Solar", "AS-250"));
        ASSERT_TRUE(ModuleDatabase::SaveFile(File(), db));
        const std::size_t shown = sink_.Shown().size();
        auto form = Form();
        TestDriver::Activate(form.get());
        TStringGrid* grid = form->ModulesGrid;
        grid->setCurrentCell(2, 1);
        grid->SetCells(1, 2, c.typed);
        grid->setCurrentCell(2, 3);
        // Leaving the cell has already reported the character; leaving the row must not report it
        // again, as the count below allows one message.
        grid->setCurrentCell(3, 3); // leaves the row
        form->BtnOK->click();
        EXPECT_EQ(form->result(), QDialog::Accepted);
        Tpv read;
        ASSERT_TRUE(ModuleDatabase::LoadFile(File(), false, read));
        ASSERT_EQ(read.Modules.size(), 1u);
        if (c.named) {
            ASSERT_EQ(sink_.Shown().size(), shown + 1);
            EXPECT_NE(sink_.Shown().back().text.find(c.named), std::string::npos)
                << sink_.Shown().back().text;
            EXPECT_EQ(sink_.Shown().back().type, Message::mtError);
            EXPECT_EQ(read.Modules[0].Model, "AS-250");
        } else {
            EXPECT_EQ(sink_.Shown().size(), shown);
            EXPECT_EQ(read.Modules[0].Model, c.typed);
        }
    }
}

TEST_F(ModuleDatabaseForm, MakerCommandsAskForNames) {
    auto form = Form();
    TestDriver::Activate(form.get());
    // Differs from "Acme Solar" only in case and is still refused as existing, so maker names are
    // compared without regard to case.
    answers_ = {"acme solar"};
    form->BtnAddMakerClick();
    EXPECT_EQ(asked_.back(), "メーカー追加");
    ASSERT_FALSE(sink_.Shown().empty());
    EXPECT_EQ(sink_.Shown().back().text, "既に存在するメーカー名です。");
    EXPECT_EQ(form->CombMaker->count(), 2);
    answers_ = {"Borealis"};
    form->BtnAddMakerClick();
    EXPECT_EQ(form->CombMaker->currentText(), "Borealis");
    EXPECT_EQ(form->ModulesGrid->Cells(1, 2), "");
    form->BtnAddMakerClick(); // cancelled
    EXPECT_EQ(form->CombMaker->count(), 3);
    // Deleting asks first; the reply has to be in place before the call because the question is
    // answered within it.
    sink_.Answer(Message::mrYes);
    form->BtnDeleteMakerClick();
    EXPECT_EQ(form->CombMaker->count(), 2);
    EXPECT_EQ(form->CombMaker->currentText(), "Zenith");
}

TEST_F(ModuleDatabaseForm, DroppedModuleFilesAndOutsideData) {
    const std::string in = dir_.path().toStdString() + "/in";
    std::filesystem::create_directories(in);
    // Writes in/Nova/N-1.MD0: one folder per maker, one file per model.
    ASSERT_TRUE(ModuleExchange::WriteMD0(in, Module("Nova", "N-1")));
    // Comes first in the drop, so the import has to pass over a file it cannot use and go on to
    // the next.
    const std::string notes = in + "/notes.txt";
    std::ofstream(notes) << "text";
    Tpv photon;
    Tpvmodule p = Module("Photon Maker", "P-1");
    p.PhotonIndex = 3;
    photon.Modules = {p};
    // Modules was set directly, so the maker list has to be rebuilt from it before the form uses
    // the table.
    photon.RebuildMakers();
    auto form = Form(&photon);
    TestDriver::Activate(form.get());

    QMimeData mime;
    mime.setUrls({QUrl::fromLocalFile(QString::fromStdString(notes)),
                  QUrl::fromLocalFile(QString::fromStdString(in + "/Nova/N-1.MD0"))});
    // A drop reaches the window that accepted the drag's entry.
    QDragEnterEvent enter(QPoint(10, 10), Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
    // sendEvent delivers at once and takes no ownership, so the events and the mime data can live
    // on the stack.
    QApplication::sendEvent(form.get(), &enter);
    EXPECT_TRUE(enter.isAccepted());
    QDropEvent drop(QPointF(10, 10), Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(form.get(), &drop);
    EXPECT_EQ(form->CombMaker->currentText(), "Nova");
    EXPECT_EQ(form->ModulesGrid->Cells(1, 2), "N-1");
    EXPECT_EQ(remembered_.ModuleData, in + "/Nova");

    EXPECT_TRUE(form->RadioGroup_DB->isEnabled());
    form->RadioGroup_DB->SetItemIndex(1);
    form->RadioGroup_DBClick();
    EXPECT_EQ(form->CombMaker->currentText(), "Photon Maker");
    EXPECT_FALSE(form->BtnAddMaker->isEnabled());
    EXPECT_FALSE(form->CSV_Btn->isEnabled());
    ASSERT_TRUE(ModuleExchange::WriteMD0(in, Module("Other", "O-1")));
    form->DropFiles({QString::fromStdString(in + "/Other/O-1.MD0")});
    // A drop onto the outside data is ignored: there is still one maker here, and back in the
    // user's table the count is 3 (Acme Solar, Zenith, Nova) without Other.
    EXPECT_EQ(form->CombMaker->count(), 1);
    form->RadioGroup_DB->SetItemIndex(0);
    form->RadioGroup_DBClick();
    EXPECT_EQ(form->CombMaker->count(), 3);
}

TEST_F(ModuleDatabaseForm, ExportAndListThroughTheirDialogs) {
    auto form = Form();
    TestDriver::Activate(form.get());
    const std::string out = dir_.path().toStdString() + "/out";
    std::filesystem::create_directories(out);
    form->AskExportChoice = [] { return 1; };
    form->AskExportFolder = [&](const std::string& title) {
        EXPECT_EQ(title, "エクスポート先のフォルダを指定してください。");
        return out;
    };
    form->BtnExportClick();
    EXPECT_TRUE(std::filesystem::exists(out + "/Acme Solar/AS-250.MD0"));
    EXPECT_EQ(sink_.Shown().back().text, "エクスポートしました");

    form->AskListFile = [&](const std::string&, bool& workbook) {
        // The flag set here decides the format: an .xlsx is written and no .csv beside it.
        workbook = true;
        return out + "/list.xlsx";
    };
    form->Maker_RB->setChecked(true);
    form->CSV_BtnClick();
    EXPECT_TRUE(std::filesystem::exists(out + "/list.xlsx"));
    EXPECT_FALSE(std::filesystem::exists(out + "/list.csv"));
    EXPECT_EQ(remembered_.Csv, out);
}

TEST_F(ModuleDatabaseForm, ImportStartsInTheRememberedFolder) {
    const std::string in = dir_.path().toStdString() + "/in";
    std::filesystem::create_directories(in);
    ASSERT_TRUE(ModuleExchange::WriteMD0(in, Module("Nova", "N-1")));
    // Set before the form is opened, so the import starts there; after the import the folder moves
    // on to that of the chosen file.
    remembered_.ModuleData = in;
    auto form = Form();
    TestDriver::Activate(form.get());
    std::string started;
    form->AskImportFile = [&](const std::string& folder) {
        started = folder;
        return in + "/Nova/N-1.MD0";
    };
    form->BtnImportClick();
    EXPECT_EQ(started, in);
    EXPECT_EQ(remembered_.ModuleData, in + "/Nova");
    EXPECT_EQ(form->CombMaker->currentText(), "Nova");
    form->AskImportFile = [](const std::string&) { return std::string(); };
    form->BtnImportClick(); // cancelled: nothing changes
    EXPECT_EQ(form->CombMaker->currentText(), "Nova");
}

TEST_F(ModuleDatabaseForm, AFailedSaveKeepsTheWindowOpen) {
    auto form = Form();
    TestDriver::Activate(form.get());
    // The settings folder is gone and a file stands in its place.
    std::filesystem::remove_all(folders_.User);
    // With a plain file under the folder's name the save cannot succeed even by creating the
    // folder again.
    std::ofstream(folders_.User) << "not a folder";
    form->BtnOK->click();
    EXPECT_TRUE(form->isVisible());
    EXPECT_NE(form->result(), QDialog::Accepted);
    ASSERT_FALSE(sink_.Shown().empty());
    EXPECT_EQ(sink_.Shown().back().type, Message::mtError);
}

TEST_F(ModuleDatabaseForm, ExportMenuGivesTheChoice) {
    // The menu reports through this pointer. -1 is also what Cancel gives, so the second showing
    // starts from 2 and proves that Cancel writes the value.
    int result = -1;
    TPVDBExport_frm menu(nullptr, 1, &result);
    TestDriver::Activate(&menu);
    EXPECT_EQ(menu.windowTitle(), "Export Menu");
    EXPECT_EQ(menu.RBtnAllModules->text(), "All Inverter Data");
    EXPECT_TRUE(menu.RBtnOneRecord->isChecked());
    menu.RBtnAllModules->setChecked(true);
    menu.BtnOK->click();
    EXPECT_EQ(result, 2);
    EXPECT_FALSE(menu.isVisible());
    menu.show();
    menu.BtnCancel->click();
    EXPECT_EQ(result, -1);
}

TEST_F(ModuleDatabaseForm, NameDialogWidened) {
    QWidget owner;
    std::string name = "Old";
    // The driver must exist before AskMakerName is called, as that call returns only when the
    // dialog has closed; the lambda works on the open dialog in the meantime.
    TestDriver::TModalDriver driver([](QWidget* modal) {
        auto* dialog = qobject_cast<TZuzi_Set_Name_frm*>(modal);
        ASSERT_NE(dialog, nullptr);
        EXPECT_EQ(dialog->windowTitle(), QString::fromUtf8("メーカー名変更"));
        EXPECT_EQ(dialog->name_edt->text(), "Old");
        EXPECT_EQ(dialog->name_edt->width(), 320);
        EXPECT_EQ(dialog->width(), 344);
        dialog->name_edt->setText("New");
        dialog->OKBtn->click();
    });
    EXPECT_TRUE(AskMakerName(&owner, "メーカー名変更", name));
    // Without this a dialog that did not open could go unnoticed, since the checks on it sit
    // inside the lambda.
    EXPECT_TRUE(driver.Done());
    EXPECT_EQ(name, "New");
}

} // namespace

}  // namespace equipment_ui_moduledatabasefrm_test_file
