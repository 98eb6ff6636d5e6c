// Import, export and the module list of the module database editor's rules.
#include "equipment/modulegrid.h"
#include "equipment/tests/cellstore.h"
#include "equipment/tests/equipmentfolders.h"

#include "core/folders.h"
#include "core/numformat.h"
#include "core/writereason.h"
#include "core/tests/filesizelimit.h"
#include "core/tests/recordingsink.h"
#include "core/tests/writerrule.h"
#include "core/tests/zipentries.h"
#include "localisation/formattext.h"
#include "localisation/transstring.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <optional>

namespace equipment_moduleeditorfiles_test_file {

namespace fs = std::filesystem;

namespace {

using G = TModuleGridEditor;

// The numbers come back in the expected CSV rows, for example Isc 8.9 as 8.900, so changing one
// here means changing those texts too. Cell type and temperature coefficient keep their defaults,
// which the list shows as Others and ---.
Tpvmodule Module(const std::string& maker, const std::string& model, double price = 12500) {
    Tpvmodule m;
    m.Valid = true;
    m.Maker = maker;
    m.Model = model;
    m.Price = price;
    m.Pmax = 250;
    m.Voc = 37.5;
    m.Isc = 8.9;
    m.Vpm = 30.2;
    m.Ipm = 8.28;
    m.CellCount = 60;
    m.LongSide = 1640;
    m.ShortSide = 992;
    return m;
}

// Runs the editor on a cell store in place of a visible grid, with an "in" folder for files to
// import and an "out" folder for what is written. Tests type by writing to cells_ and read results
// from the same cells, the messages in sink_ and the folders in remembered_.
class ModuleEditorFiles : public EquipmentFiles {
protected:
    // The separator is set outside the fixture's own members, so it is fixed here for the number
    // texts and the destructor resets it for the tests that follow.
    ModuleEditorFiles() : cells_(G::kColCount, 1001, 1, 2) {
        SetThousandSeparatorChar(',');
        Translation::ResetTransString();
        fs::create_directories(Path("in"));
        fs::create_directories(Path("out"));
    }
    ~ModuleEditorFiles() override { ResetThousandSeparatorChar(); }

    // The makers are rebuilt from the modules before SwitchDatabase(0) shows the user's list,
    // since the modules are put in directly and not through AddModule. A second call destroys the
    // editor that an earlier reference points to.
    G& Open(std::vector<Tpvmodule> modules, const Tpv* photon = nullptr) {
        editor_ = std::make_unique<G>(cells_, TCurrency("円", 0), photon);
        editor_->Working().Modules = std::move(modules);
        editor_->Working().RebuildMakers();
        editor_->SetGridHeaders();
        editor_->SwitchDatabase(0);
        return *editor_;
    }
    // An .MD0 file of the module in the "in" folder.
    std::string Md0(const Tpvmodule& m) const {
        // A failed write is recorded but the path is still returned: the fatal ASSERT macros
        // cannot be used in a function that returns a value. Module N-7 of Nova gives
        // in/Nova/N-7.MD0.
        EXPECT_TRUE(ModuleExchange::WriteMD0(Path("in"), m));
        return Path("in") + "/" + m.Maker + "/" + m.Model + ".MD0";
    }
    // The texts are in the order shown, so back() is the latest message, and the size taken before
    // a step marks where the messages of that step begin.
    std::vector<std::string> Texts() const {
        std::vector<std::string> texts;
        for (const auto& s : sink_.Shown()) {
            texts.push_back(s.text);
        }
        return texts;
    }

    // Declared before editor_, which works on these cells, so that the editor is destroyed first.
    TCellStore cells_;
    std::unique_ptr<G> editor_;
    TRecordingSink sink_;
    TModuleEditorFolders remembered_;
};

TEST_F(ModuleEditorFiles, DroppedFilesImportOnlyModuleFiles) {
    G& g = Open({Module("Acme", "A-1")});
    const std::string md0 = Md0(Module("Nova", "N-7"));
    const std::string text = Path("in") + "/notes.txt";
    Put(text, "not a module");
    // One drop mixes both kinds of file: the module is taken and its maker becomes the current
    // one, while the text file adds nothing.
    g.DropFiles({md0, text}, remembered_);
    EXPECT_EQ(g.Makers().Items(), (std::vector<std::string>{"Acme", "Nova"}));
    EXPECT_EQ(g.Working().Makers, g.Makers().Items());
    EXPECT_EQ(g.CurrentMaker(), "Nova");
    // The models stand in column 1, and the first module of the maker shown is in row 2.
    EXPECT_EQ(cells_.Cell(1, 2), "N-7");
    EXPECT_EQ(remembered_.ModuleData, Path("in") + "/Nova");

    // Valid entries are counted, not the size of the list, because replacing a module leaves the
    // older entry in the list as invalid.
    auto valid = [&g] {
        return std::count_if(g.Working().Modules.begin(), g.Working().Modules.end(),
                             [](const Tpvmodule& m) { return m.Valid; });
    };
    const auto modules = valid();
    g.DropFiles({text}, remembered_);
    // With no module file in the drop the selection is cleared and the grid disabled, although the
    // data stays as it was.
    EXPECT_EQ(g.Makers().ItemIndex(), -1);
    EXPECT_FALSE(g.GridEnabled());
    EXPECT_EQ(valid(), modules);
}

TEST_F(ModuleEditorFiles, DropsOnTheOutsideDataDoNothing) {
    Tpv photon;
    photon.Modules = {Module("Photon", "P-1")};
    photon.RebuildMakers();
    G& g = Open({Module("Acme", "A-1")}, &photon);
    g.SwitchDatabase(1);
    g.DropFiles({Md0(Module("Nova", "N-7"))}, remembered_);
    EXPECT_EQ(g.Makers().Items(), (std::vector<std::string>{"Photon"}));
    // The refused drop must not change the remembered folder either.
    EXPECT_EQ(remembered_.ModuleData, "");
    // Going back to the user's list shows that Nova was not added there out of sight while the
    // outside data was on display.
    g.SwitchDatabase(0);
    EXPECT_EQ(g.Makers().Items(), (std::vector<std::string>{"Acme"}));
}

TEST_F(ModuleEditorFiles, ImportKeepsTheRowsTypedBefore) {
    G& g = Open({Module("Acme", "A-1")});
    g.CommitCell(1, 3);
    cells_.SetCell(1, 3, "A-typed");
    // The typed text is committed by the step to the next column of the same row, before the
    // import fills the grid again. The rows then read A-1 in 2, A-typed in 3 and the imported A-2
    // in 4.
    g.CommitCell(2, 3);
    g.ImportChosenFile(Md0(Module("Acme", "A-2")), remembered_);
    EXPECT_EQ(cells_.Cell(1, 2), "A-1");
    EXPECT_EQ(cells_.Cell(1, 3), "A-typed");
    EXPECT_EQ(cells_.Cell(1, 4), "A-2");
    const std::string damaged = Path("in") + "/bad.MD0";
    // The length is given because the text holds a zero byte; without it the string would end
    // after the first byte.
    Put(damaged, std::string("\x02\x00\xff\x7f", 4));
    g.ImportChosenFile(damaged, remembered_);
    // A damaged file leaves no maker selected, but the list of makers still holds Acme.
    EXPECT_EQ(g.Makers().ItemIndex(), -1);
    EXPECT_EQ(g.Makers().Count(), 1);
}

TEST_F(ModuleEditorFiles, ExportChecksAndReports) {
    G& g = Open({Module("Acme", "A-1"), Module("Acme", "A-2"), Module("Zeta", "Z-1")});
    g.CommitCell(1, 10); // an empty row
    EXPECT_FALSE(g.CanExport(G::TExportChoice::Row));
    ASSERT_EQ(Texts().size(), 1u);
    EXPECT_EQ(Texts()[0],
              "エクスポートできませんでした。\r\nエクスポートの対象となる太陽電池モジュールが"
              "選択されてないか、選択したモジュールに型名がありません。");
    // The empty row matters to the Row choice alone; the list still has modules to export.
    EXPECT_TRUE(g.CanExport(G::TExportChoice::All));

    // A row typed since the last store is exported as shown.
    cells_.SetCell(1, 10, "A-new");
    g.CommitCell(2, 10);
    EXPECT_TRUE(g.CanExport(G::TExportChoice::Row));
    auto count = g.Export(G::TExportChoice::Row, Path("out"));
    EXPECT_EQ(count.written, 1);
    EXPECT_TRUE(fs::exists(Path("out") + "/Acme/A-new.MD0"));
    EXPECT_EQ(Texts().back(), "エクスポートしました");
    EXPECT_EQ(sink_.Shown().back().type, Message::mtInformation);

    count = g.Export(G::TExportChoice::All, Path("out"));
    // The three modules from the start and the typed A-new, whose file from the export before is
    // written again.
    EXPECT_EQ(count.written, 4);
    EXPECT_TRUE(fs::exists(Path("out") + "/Zeta/Z-1.MD0"));

    // A folder that cannot be written reports the failure, naming the first
    // file that failed and why.
    Put(Path("blocked"), "a file, not a folder");
    count = g.Export(G::TExportChoice::Maker, Path("blocked"));
    EXPECT_EQ(count.written, 0);
    // Only the current maker's modules are tried: A-1, A-2 and A-new of Acme, not Z-1 of Zeta. The
    // file standing where the folder should be makes the system answer ENOTDIR for the path below
    // it.
    EXPECT_EQ(count.failed, 3);
    const auto& texts = Translation::TransString().GetVesmiraIni()->Message;
    EXPECT_EQ(Texts().back(), Localisation::FormatText(texts.SaveFileNotWritable,
                                                       Path("blocked") + "/Acme/A-1.MD0",
                                                       Message::WriteFailureReason(ENOTDIR)));
    EXPECT_EQ(sink_.Shown().back().type, Message::mtError);
}

// An export whose files cannot be written says so once, naming the first file
// and why, and leaves what stood there: a folder in the way of the file, the
// file-size limit (its signal ignored).
TEST_F(ModuleEditorFiles, AnExportThatCannotBeWrittenNamesItsFirstFileAndWhy) {
    G& g = Open({Module("Acme", "A-1"), Module("Acme", "A-2")});
    const auto& texts = Translation::TransString().GetVesmiraIni()->Message;
    // A folder takes the name of the first file, and the folder inside it lets the end of the test
    // see that it was not emptied or replaced.
    fs::create_directories(Path("taken") + "/Acme/A-1.MD0/inside");
    const struct {
        const char* folder;
        rlim_t limit; // 0: none
        std::string reason;
        int failed;
    } cases[] = {
        {"taken", 0, texts.ReasonIsFolder, 1},
        {"big", 16, texts.ReasonTooLarge, 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.folder);
        fs::create_directories(Path(c.folder));
        const std::size_t shown = Texts().size();
        std::optional<TFileSizeLimit> limit;
        if (c.limit != 0) {
            limit.emplace(c.limit);
        }
        const auto count = g.Export(G::TExportChoice::All, Path(c.folder));
        // The limit is lifted before the checks, so that it covers the export and nothing the test
        // itself may write.
        limit.reset();
        EXPECT_EQ(count.failed, c.failed);
        const std::vector<std::string> all = Texts();
        // Comparing everything shown since the export began, not just the last text, proves that
        // there was exactly one message.
        EXPECT_EQ(std::vector<std::string>(all.begin() + static_cast<std::ptrdiff_t>(shown), all.end()),
                  std::vector<std::string>{Localisation::FormatText(
                      texts.SaveFileNotWritable, Path(c.folder) + "/Acme/A-1.MD0", c.reason)});
    }
    EXPECT_TRUE(fs::is_directory(Path("taken") + "/Acme/A-1.MD0/inside"));
    // A write stopped by the limit leaves no partial file under the final name.
    EXPECT_FALSE(fs::exists(Path("big") + "/Acme/A-1.MD0"));
}

TEST_F(ModuleEditorFiles, ExportOfAMakerNeedsOne) {
    // With no modules there is no maker to select, so the choices that need one are refused, each
    // with its own text. The list of all makers may still be written, even if empty.
    G& g = Open({});
    EXPECT_FALSE(g.CanExport(G::TExportChoice::Maker));
    EXPECT_EQ(Texts().back(), "エクスポートできませんでした。\r\nメーカー名を選択してください。");
    EXPECT_FALSE(g.CanWriteList(true));
    EXPECT_EQ(Texts().back(), "メーカー名を選択してください。");
    EXPECT_TRUE(g.CanWriteList(false));
}

TEST_F(ModuleEditorFiles, CsvListOfAllOrOneMaker) {
    // The price of -1 appears as --- in the list. Zeta stands between the two Acme modules, so the
    // list of one maker has to pick its rows and not take a run of neighbours.
    G& g = Open({Module("Acme", "A-1", -1), Module("Zeta", "Z-1"), Module("Acme", "A-2")});
    const std::string csv = Path("out") + "/list.csv";
    // The first flag chooses a workbook over CSV, the second limits the list to the current maker,
    // here Acme.
    ASSERT_TRUE(g.WriteList(csv, false, true, remembered_));
    EXPECT_EQ(remembered_.Csv, Path("out"));
    const std::string header = "メーカー名,型式,Price[円],最大出力Pmax,開放電圧Voc,短絡電流Isc,"
                               "最大出力電圧Vpm,最大出力電流Ipm,"
                               "セル枚数,寸法(長辺),寸法(短辺),種別,温度係数\n";
    // Numbers carry no thousands separator although the fixture sets one: 12500 written as 12,500
    // would split into two columns.
    const std::string acme =
        "Acme,A-1,---,250.00,37.50,8.900,30.20,8.280,60,1640,992,Others,---\n"
        "Acme,A-2,12500,250.00,37.50,8.900,30.20,8.280,60,1640,992,Others,---\n";
    // The file is not compared as it stands: its bytes are converted to UTF-8 first, to match the
    // literals here.
    EXPECT_EQ(Platform::Codec::ToUtf8(Bytes(csv)), header + acme);
    ASSERT_TRUE(g.WriteList(csv, false, false, remembered_));
    EXPECT_NE(Platform::Codec::ToUtf8(Bytes(csv)).find("Zeta,Z-1,12500"), std::string::npos);
    // Unlike an export, a list that was written shows no message.
    EXPECT_TRUE(sink_.Shown().empty());

    EXPECT_FALSE(g.WriteList(Path("missing") + "/list.csv", false, false, remembered_));
    const auto& texts = Translation::TransString().GetVesmiraIni()->Message;
    EXPECT_EQ(Texts().back(), Localisation::FormatText(texts.SaveFileNotWritable,
                                                       Path("missing") + "/list.csv",
                                                       texts.ReasonNoFolder));
}

// The CSV list is the user's file: a read-only one is refused and kept, a
// link stays and the file it leads to takes the list, and past the file-size
// limit the write fails and keeps the file that stood there.
TEST_F(ModuleEditorFiles, TheCsvListIsWrittenAsEveryFileOfTheProgram) {
    G& g = Open({Module("Acme", "A-1", -1), Module("Zeta", "Z-1"), Module("Acme", "A-2")});
    // The callback only reports whether the write succeeded; the wording of the messages is
    // checked in the next test.
    WriterRule::ExpectWriterFollowsTheRule(
        Path("out"), "list.csv",
        [&](const std::string& path) { return g.WriteList(path, false, false, remembered_); }, 64);
}

// A list that cannot be written says so once, naming the file chosen and
// why: a read-only file, the file-size limit (its signal ignored), as CSV and
// as workbook; what stood there stays.
TEST_F(ModuleEditorFiles, AListThatCannotBeWrittenNamesItsFileAndWhy) {
    G& g = Open({Module("Acme", "A-1", -1), Module("Zeta", "Z-1"), Module("Acme", "A-2")});
    const auto& texts = Translation::TransString().GetVesmiraIni()->Message;
    fs::create_directories(Path("out"));
    for (const char* name : {"locked.csv", "locked.xlsx"}) {
        // The stream is a temporary and closes at the end of the statement, so "kept" is on disk
        // before the write permission is taken away. The owner can still read, which the
        // comparison at the end needs.
        std::ofstream(Path("out") + "/" + name) << "kept";
        fs::permissions(Path("out") + "/" + name, fs::perms::owner_read);
    }
    const struct {
        const char* file;
        bool workbook;
        rlim_t limit; // 0: none
        std::string reason;
    } cases[] = {
        {"locked.csv", false, 0, texts.ReasonPermission},
        {"locked.xlsx", true, 0, texts.ReasonPermission},
        {"big.csv", false, 16, texts.ReasonTooLarge},
        {"big.xlsx", true, 16, texts.ReasonTooLarge},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        const std::string path = Path("out") + "/" + c.file;
        const std::size_t shown = Texts().size();
        std::optional<TFileSizeLimit> limit;
        if (c.limit != 0) {
            limit.emplace(c.limit);
        }
        EXPECT_FALSE(g.WriteList(path, c.workbook, false, remembered_));
        limit.reset();
        const std::vector<std::string> all = Texts();
        EXPECT_EQ(std::vector<std::string>(all.begin() + static_cast<std::ptrdiff_t>(shown), all.end()),
                  std::vector<std::string>{
                      Localisation::FormatText(texts.SaveFileNotWritable, path, c.reason)});
    }
    for (const char* name : {"locked.csv", "locked.xlsx"}) {
        EXPECT_EQ(Bytes(Path("out") + "/" + name), "kept") << name;
        fs::permissions(Path("out") + "/" + name, fs::perms::owner_all);
    }
    // Neither format leaves a partial file behind when the limit stops it.
    EXPECT_FALSE(fs::exists(Path("out") + "/big.csv"));
    EXPECT_FALSE(fs::exists(Path("out") + "/big.xlsx"));
}

TEST_F(ModuleEditorFiles, WorkbookLeavesNoCsvBehind) {
    // The temporary folder of a configuration folder of the test's own: the
    // user's is shared with every other program and test that runs meanwhile,
    // whose files would change the count.
    const char* config = std::getenv("XDG_CONFIG_HOME");
    // Copied at once, because setenv may invalidate the pointer that getenv returned. The null
    // test is kept apart in restore, so that a variable that was unset is removed again and not
    // set to an empty text.
    const std::string kept = config ? config : "";
    setenv("XDG_CONFIG_HOME", Path("config").c_str(), 1);
    struct TRestore {
        bool was;
        std::string value;
        // Restoring in a destructor also covers the early return of a failed ASSERT, after which
        // later tests would otherwise use this test's folder.
        ~TRestore() {
            if (was) {
                setenv("XDG_CONFIG_HOME", value.c_str(), 1);
            } else {
                unsetenv("XDG_CONFIG_HOME");
            }
        }
    } restore{config != nullptr, kept};
    G& g = Open({Module("Acme", "A-1")});
    // The folder must exist before it is counted, since a directory iterator on a missing folder
    // throws. The variable is already changed here, so the count is of the test's own folder.
    EnsureTempDir();
    auto tempFiles = [] {
        return std::distance(fs::directory_iterator(GetTempDir()), fs::directory_iterator());
    };
    const auto before = tempFiles();
    const std::string book = Path("out") + "/list.xlsx";
    ASSERT_TRUE(g.WriteList(book, true, false, remembered_));
    const auto entries = ReadZipEntries(book);
    // Checked before at(), which would throw if the sheet were missing.
    ASSERT_TRUE(entries.count("xl/worksheets/sheet1.xml"));
    EXPECT_NE(entries.at("xl/worksheets/sheet1.xml").find("12500"), std::string::npos);
    // The workbook is the only entry in the folder, so no CSV was left beside it; the next check
    // covers the temporary folder.
    EXPECT_EQ(std::distance(fs::directory_iterator(Path("out")), fs::directory_iterator()), 1);
    EXPECT_EQ(tempFiles(), before);

    EXPECT_FALSE(g.WriteList(Path("missing") + "/list.xlsx", true, false, remembered_));
    const auto& texts = Translation::TransString().GetVesmiraIni()->Message;
    // The message names the workbook that was chosen, not a temporary file.
    EXPECT_EQ(Texts().back(), Localisation::FormatText(texts.SaveFileNotWritable,
                                                       Path("missing") + "/list.xlsx",
                                                       texts.ReasonNoFolder));
    // The failed write has to clean up as well as the successful one.
    EXPECT_EQ(tempFiles(), before);
}

} // namespace

}  // namespace equipment_moduleeditorfiles_test_file
