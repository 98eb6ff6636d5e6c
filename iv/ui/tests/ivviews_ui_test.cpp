// The I-V results window, the saved I-V image and the live I-V chart as the
// user meets them.
#include "core/colorsetting.h"
#include "core/folders.h"
#include "core/message.h"
#include "core/tests/filesizelimit.h"
#include "core/tests/writerrule.h"
#include "core/tests/zipentries.h"
#include "core/ui/print.h"
#include "core/ui/printengine.h"
#include "core/ui/stringgrid.h"
#include "document/kage.h"
#include "iv/iv.h"
#include "iv/ui/ivgraphimage.h"
#include "iv/ui/ivresultsform.h"
#include "iv/ui/wattiv.h"
#include "localisation/formattext.h"
#include "localisation/transstring.h"
#include "model/panel.h"

#include <QComboBox>
#include <QDir>
#include <QImage>
#include <QPageSize>
#include <QPainter>
#include <QPushButton>
#include <QTabBar>

#include <gtest/gtest.h>

#include <unistd.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>

namespace iv_ui_ivviews_ui_test_file {

namespace {

// The picture is checked in every run, but it is written to disk only when the environment
// variable names a folder.
void Grab(QWidget& w, const char* name) {
    const QImage image = w.grab().toImage();
    EXPECT_FALSE(image.isNull());
    if (const char* folder = std::getenv("VSM_UI_GRAB_DIR")) {
        image.save(QDir(folder).filePath(name));
    }
}

// The sink installs itself while it lives and keeps the message texts, so a test can count them
// without a message box waiting for an answer. Its destructor sets the sink to null and does not
// bring back an earlier one, so two of them must not overlap.
class TSilentSink : public Message::IMessageSink {
public:
    TSilentSink() { Message::SetMessageSink(this); }
    ~TSilentSink() override { Message::SetMessageSink(nullptr); }
    int ShowMessage(const std::string& text, Message::TMsgDlgType,
                    Message::TMsgDlgButtons) override {
        texts.push_back(text);
        return Message::mrOk;
    }
    bool NeedsMainThread() const override { return false; }
    std::vector<std::string> texts;
};

// The folder name joins the process id and the running test's name, so parallel test processes do
// not share files. It must be created inside a test, because there is no current test info
// elsewhere. The destructor deletes the folder with everything in it.
class TScratchFolder {
public:
    TScratchFolder() {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        path_ = std::filesystem::temp_directory_path() /
                ("vsm_ivui_" + std::to_string(::getpid()) + "_" + info->name());
        std::filesystem::create_directories(path_);
    }
    ~TScratchFolder() { std::filesystem::remove_all(path_); }
    // This builds the path and creates nothing, so it also serves for files that are meant to be
    // absent.
    std::string File(const std::string& name) const { return (path_ / name).string(); }
    std::string Path() const { return path_.string(); }

private:
    std::filesystem::path path_;
};

// A sweep of a string of modules: the I-V curve from short circuit to open
// circuit, with `skipped` leading points of no load resistance.
TivAns Sweep(int points, int skipped, double isc, double voc) {
    TivAns a;
    for (int k = 0; k < points; ++k) {
        TivDataSeries p;
        if (k < skipped) {
            p.LoadResistance = 0.0;
            p.Voltage = 0.0;
        } else {
            // The voltage stays strictly between 0 and voc. With 50 points, 2 skipped and 300 V,
            // it runs from 300/49, about 6.1 V, to 300*48/49, about 293.9 V. At voc itself the
            // current would be 0 and the load resistance below would divide by it.
            const double v = voc * (k - skipped + 1) / (points - skipped + 1);
            // The current is close to isc at low voltage and falls steeply to 0 towards voc, which
            // gives the curve a clear maximum power point.
            const double i = isc * (1.0 - std::exp((v - voc) / (0.06 * voc)));
            p.Voltage = v;
            p.LoadResistance = v / i;
        }
        a.Curve.push_back(p);
        // Points without a load resistance are left out of the maximum search, as the current is
        // found by dividing by it.
        if (p.LoadResistance > 0.0) {
            const double i = p.Voltage / p.LoadResistance;
            if (p.Voltage * i > a.Pmax) {
                a.Pmax = p.Voltage * i;
                a.Vpm = p.Voltage;
                a.Ipm = i;
            }
        }
    }
    // The nominal ends are stored directly, because the sampled points stop short of both.
    a.Voc = voc;
    a.Isc = isc;
    return a;
}

// This fills in results as if a calculation had run, so the windows can be tested without the
// solver. Each inverter gets its own values, which lets a test tell which one is shown: the third
// has 300 + 20*2 = 340 V and 8 + 2 = 10 A.
TIV Calculated(int inverters) {
    TIV iv;
    iv.InverterCount = inverters;
    iv.StringCount = 2;
    iv.SeriesCount = 8;
    // The list is emptied first so that it ends with exactly one answer per inverter.
    iv.Answers.clear();
    for (int n = 0; n < inverters; ++n) {
        iv.Answers.push_back(Sweep(50, 2, 8.0 + n, 300.0 + 20 * n));
    }
    Tpanel a;
    a.Module.Maker = "maker";
    a.Module.Model = "model";
    // The array's maker and model are passed on here, and the saved file's heading shows them
    // later.
    iv.UpdateSysInf({&a});
    return iv;
}

} // namespace

TEST(IvResultsWindow, OneInverterShowsItsValuesAndGridAtOnce) {
    TIV iv = Calculated(1);
    iv.Answers[0] = Sweep(50, 2, 8.0, 300.0);
    // One point gets round numbers so that its row can be checked by hand: 30 V over 2 ohms is 15
    // A, and 30 V times 15 A is 450 W.
    iv.Answers[0].Curve[10].LoadResistance = 2.0;
    iv.Answers[0].Curve[10].Voltage = 30.0;
    std::string folder = "/previous";
    TIV_Cal_Kekka_frm form(nullptr, nullptr, &iv, &folder);
    form.show();
    EXPECT_EQ(form.Tabs()->count(), 1);
    EXPECT_EQ(form.Tabs()->tabText(0), QStringLiteral("PCS1"));
    EXPECT_FALSE(form.InverterCombo()->isVisible());
    EXPECT_EQ(form.ValueText(0), QStringLiteral("300.00"));
    EXPECT_EQ(form.ValueText(1), QStringLiteral("8.000"));
    // 50 points, 2 without a load resistance: 51 rows, the last two empty.
    const TStringGrid* grid = form.Grid();
    ASSERT_EQ(grid->RowCount(), 51);
    for (int r = 1; r <= 48; ++r) {
        EXPECT_FALSE(grid->Cells(0, r).empty()) << r;
    }
    EXPECT_TRUE(grid->Cells(0, 49).empty());
    EXPECT_TRUE(grid->Cells(3, 50).empty());
    // Curve point 10 is row 9 (points 0 and 1 have no row).
    EXPECT_EQ(grid->Cells(0, 9), "2.00000");
    EXPECT_EQ(grid->Cells(1, 9), "30.00");
    EXPECT_EQ(grid->Cells(2, 9), "15.000");
    EXPECT_EQ(grid->Cells(3, 9), "450.00");
    EXPECT_TRUE(form.SaveButton()->isEnabled());
    Grab(form, "iv_results_one.png");
}

TEST(IvResultsWindow, TabsAndComboStayInStep) {
    TIV iv = Calculated(3);
    std::string folder;
    TIV_Cal_Kekka_frm form(nullptr, nullptr, &iv, &folder);
    form.show();
    ASSERT_EQ(form.Tabs()->count(), 3);
    EXPECT_EQ(form.Tabs()->tabText(2), QStringLiteral("PCS3"));
    EXPECT_TRUE(form.InverterCombo()->isVisible());
    // The combo is moved first and the tabs second, so the link is proved in both directions. The
    // open-circuit voltage then confirms that the values follow: 340 for index 2 and 320 for index
    // 1.
    form.InverterCombo()->setCurrentIndex(2);
    EXPECT_EQ(form.Tabs()->currentIndex(), 2);
    EXPECT_EQ(form.ValueText(0), QStringLiteral("340.00"));
    form.Tabs()->setCurrentIndex(1);
    EXPECT_EQ(form.InverterCombo()->currentIndex(), 1);
    EXPECT_EQ(form.ValueText(0), QStringLiteral("320.00"));
    // Width fixed, height floored.
    EXPECT_EQ(form.minimumWidth(), form.maximumWidth());
    EXPECT_EQ(form.minimumHeight(), form.height());
    Grab(form, "iv_results_three.png");
}

TEST(IvResultsWindow, NoCalculationOrNoPointsDisablesTheSave) {
    TIV fresh;
    // An answer without curve points still gets its tab and zero values, but the grid has just its
    // header and there is nothing to save.
    fresh.Answers = {TivAns()};
    std::string folder;
    TIV_Cal_Kekka_frm form(nullptr, nullptr, &fresh, &folder);
    form.show();
    EXPECT_EQ(form.Tabs()->count(), 1);
    EXPECT_EQ(form.ValueText(4), QStringLiteral("0.00"));
    EXPECT_EQ(form.Grid()->RowCount(), 1);
    EXPECT_FALSE(form.SaveButton()->isEnabled());

    TIV none;
    // With no answers at all there is no tab and no combo selection. The values must still read as
    // formatted zeros and not index into the empty list.
    none.Answers.clear();
    TIV_Cal_Kekka_frm empty(nullptr, nullptr, &none, &folder);
    empty.show();
    EXPECT_EQ(empty.Tabs()->count(), 0);
    EXPECT_EQ(empty.InverterCombo()->currentIndex(), -1);
    EXPECT_EQ(empty.ValueText(1), QStringLiteral("0.000"));
    EXPECT_FALSE(empty.SaveButton()->isEnabled());
}

TEST(IvResultsWindow, SavesTheShownInverterAsCsvOrWorkbook) {
    TSilentSink sink;
    TIV iv = Calculated(2);
    TScratchFolder out;
    std::string folder = "/previous";
    TIV_Cal_Kekka_frm form(nullptr, nullptr, &iv, &folder);
    form.show();
    // The second inverter is selected so that the export can be told from a default of the first.
    form.Tabs()->setCurrentIndex(1);
    std::string offeredFolder;
    std::string offeredFilter;
    TIV_Cal_Kekka_frm::TSaveChoice answer;
    // The hook takes the place of the file dialog. It reads answer by reference, so changing that
    // variable between clicks changes the reply, and its initial state counts as a cancelled
    // dialog.
    form.AskSavePath = [&](const std::string& f, const std::string& filter) {
        offeredFolder = f;
        offeredFilter = filter;
        return answer;
    };

    // Cancelled: nothing written, the folder stays.
    form.BtnCSVOutClick();
    EXPECT_EQ(offeredFolder, "/previous");
    EXPECT_NE(offeredFilter.find("*.xlsx"), std::string::npos);
    EXPECT_EQ(folder, "/previous");

    answer = {out.File("curve.csv"), 1};
    form.BtnCSVOutClick();
    // A successful save stores the chosen file's folder through the pointer given to the form,
    // ready to be offered next time.
    EXPECT_EQ(folder, out.Path());
    std::ifstream csv(out.File("curve.csv"), std::ios::binary);
    const std::string text((std::istreambuf_iterator<char>(csv)), std::istreambuf_iterator<char>());
    // Searching backwards from position 0 can match only at the start, so this tests that the file
    // begins with the heading.
    EXPECT_EQ(text.rfind("Manufacturer,maker,Model,model,", 0), 0u);
    // 320.00 is the second inverter's voltage; the first would give 300.00.
    EXPECT_NE(text.find("Open-circuit Voltage, 320.00,"), std::string::npos);

    // A temporary folder of this test's own, so that other tests' files do
    // not count.
    struct TConfigHome {
        explicit TConfigHome(const std::string& path) {
            if (const char* old = std::getenv("XDG_CONFIG_HOME")) {
                saved = old;
                had = true;
            }
            ::setenv("XDG_CONFIG_HOME", path.c_str(), 1);
        }
        ~TConfigHome() {
            // The flag tells a variable that was unset from one that was set to an empty text, so
            // the destructor restores either state exactly.
            if (had) {
                ::setenv("XDG_CONFIG_HOME", saved.c_str(), 1);
            } else {
                ::unsetenv("XDG_CONFIG_HOME");
            }
        }
        std::string saved;
        bool had = false;
    } configHome(out.File("config"));
    const auto tempCount = [] {
        std::size_t n = 0;
        for (const auto& e : std::filesystem::directory_iterator(GetTempDir())) {
            n += e.is_regular_file() ? 1 : 0;
        }
        return n;
    };
    // The folder is created after the variable has been changed and before the first count, since
    // a directory iterator throws when its folder is missing.
    EnsureTempDir();
    const std::size_t before = tempCount();
    answer = {out.File("curve.xlsx"), 2};
    form.BtnCSVOutClick();
    const auto entries = ReadZipEntries(out.File("curve.xlsx"));
    ASSERT_TRUE(entries.count("xl/workbook.xml"));
    EXPECT_NE(entries.at("xl/workbook.xml").find("name=\"sheet1\""), std::string::npos);
    EXPECT_FALSE(entries.count("xl/worksheets/sheet2.xml"));
    EXPECT_NE(entries.at("xl/worksheets/sheet1.xml").find("<t>Manufacturer"), std::string::npos);
    // An unchanged count shows that the workbook export removes its intermediate files. The same
    // is checked again after the failed save.
    EXPECT_EQ(tempCount(), before);
    EXPECT_TRUE(sink.texts.empty());

    // A workbook that cannot be written is reported; no CSV is left behind.
    answer = {out.File("no such folder/curve.xlsx"), 2};
    form.BtnCSVOutClick();
    ASSERT_EQ(sink.texts.size(), 1u);
    const auto& texts = Translation::TransString().GetVesmiraIni()->Message;
    EXPECT_EQ(sink.texts[0], Localisation::FormatText(texts.SaveFileNotWritable,
                                                      out.File("no such folder/curve.xlsx"),
                                                      texts.ReasonNoFolder));
    EXPECT_EQ(tempCount(), before);
}

// An export that cannot be written says so once, naming the file chosen and
// why, and leaves what stood there: a read-only file, a missing folder, the
// file-size limit (its signal ignored), as CSV and as workbook.
TEST(IvResultsWindow, AnExportThatCannotBeWrittenNamesItsFileAndWhy) {
    TIV iv = Calculated(2);
    TScratchFolder out;
    TIV_Cal_Kekka_frm form(nullptr, nullptr, &iv, nullptr);
    form.show();
    const auto& texts = Translation::TransString().GetVesmiraIni()->Message;
    for (const char* name : {"locked.csv", "locked.xlsx"}) {
        // The stream is a temporary that closes at the end of this statement, so the text is on
        // disk before the file becomes read-only.
        std::ofstream(out.File(name)) << "kept";
        std::filesystem::permissions(out.File(name), std::filesystem::perms::owner_read);
    }
    const struct {
        const char* file;
        int filter;
        rlim_t limit; // 0: none
        std::string reason;
    } cases[] = {
        {"locked.csv", 1, 0, texts.ReasonPermission},
        {"locked.xlsx", 2, 0, texts.ReasonPermission},
        {"missing/curve.csv", 1, 0, texts.ReasonNoFolder},
        {"missing/curve.xlsx", 2, 0, texts.ReasonNoFolder},
        {"big.csv", 1, 64, texts.ReasonTooLarge},
        {"big.xlsx", 2, 64, texts.ReasonTooLarge},
    };
    TIV_Cal_Kekka_frm::TSaveChoice answer;
    form.AskSavePath = [&](const std::string&, const std::string&) { return answer; };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        // A new sink for each case starts with no texts, so the comparison below also proves that
        // exactly one message was shown.
        TSilentSink sink;
        answer = {out.File(c.file), c.filter};
        // The limit is held in an optional so that it applies to the save alone. It is lifted
        // before the check, because test output written to a file would fall under it too.
        std::optional<TFileSizeLimit> limit;
        if (c.limit != 0) {
            limit.emplace(c.limit);
        }
        form.BtnCSVOutClick();
        limit.reset();
        EXPECT_EQ(sink.texts, std::vector<std::string>{Localisation::FormatText(
                                  texts.SaveFileNotWritable, out.File(c.file), c.reason)});
    }
    for (const char* name : {"locked.csv", "locked.xlsx"}) {
        std::ifstream in(out.File(name), std::ios::binary);
        EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), "kept") << name;
        std::filesystem::permissions(out.File(name), std::filesystem::perms::owner_all);
    }
    // A save stopped by the limit after 64 bytes must not leave a partial file.
    EXPECT_FALSE(std::filesystem::exists(out.File("big.csv")));
    EXPECT_FALSE(std::filesystem::exists(out.File("big.xlsx")));
}

TEST(IvGraphImage, ThreeArraysUnderTheChartSavedAsBitmap) {
    Tkage document;
    const int columns[3] = {6, 10, 4};
    const int rows[3] = {3, 2, 5};
    for (int j = 0; j < 3; ++j) {
        Tpanel p;
        p.Name = "Array " + std::to_string(j + 1);
        p.ArrayShape = PANEL_KUKEI;
        p.ModuleNumberHorizontal = columns[j];
        p.ModuleNumberVertical = rows[j];
        p.Module.Maker = "maker";
        p.Module.Model = "model";
        p.Module.Pmax = 250.0;
        p.Module.Voc = 37.0;
        p.Module.Isc = 8.5;
        // Cells are numbered row by row. With 6 columns, cell 8 lies in column 2 of row 1.
        for (int i = 0; i < columns[j] * rows[j]; ++i) {
            Tmodule& c = p.Cell(i);
            c.Column = i % columns[j];
            c.Row = i / columns[j];
            // The first 16 cells of the first two arrays form two strings of eight: cell 11 is
            // position 3 of string 1. Their remaining 2 and 4 cells, and the whole third array,
            // stay without wiring, so the picture covers both kinds.
            if (j < 2 && i < 16) {
                c.CircuitIndex = j;
                c.StringIndex = i / 8;
                c.StringPosition = i % 8;
            }
        }
        p.Cell(0).Excluded = j == 2;
        document.AddObject(&p);
    }
    TIV iv = Calculated(2);
    iv.VoltMax = 400.0;
    iv.CurrentMax = 10.0;
    iv.PowerMax = 3000.0;
    // The size has to be set before single modules are addressed. It matches the wiring above, two
    // circuits of two strings with eight modules, so the shaded positions 3 and 4 are cells 11 and
    // 12 of the second array.
    iv.Syst.SetSize(2, 2, 8);
    iv.Syst.At(1, 1, 3).Shaded = true;
    iv.Syst.At(1, 1, 4).Shaded = true;
    TScratchFolder out;
    const std::string path = out.File("iv.bmp");
    ASSERT_TRUE(SaveGraphImage(iv, document, path, {0, 0, 800, 500}, nullptr, 0));
    QImage image(QString::fromStdString(path));
    ASSERT_FALSE(image.isNull());
    EXPECT_EQ(image.width(), 800);
    EXPECT_EQ(image.height(), GraphImageHeight(800));
    EXPECT_GE(image.height(), 50 + 1000);
    // Shaded modules are black squares in the band.
    int black = 0;
    // The count starts below the chart, 50 + 500 pixels down, so that black lines in the chart
    // itself do not add to it.
    for (int y = 50 + 500; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            // The mask removes the alpha byte, which would otherwise keep an opaque black pixel
            // from comparing equal to 0.
            black += (image.pixel(x, y) & 0xFFFFFF) == 0 ? 1 : 0;
        }
    }
    EXPECT_GT(black, 20);
    if (const char* folder = std::getenv("VSM_UI_GRAB_DIR")) {
        image.save(QDir(folder).filePath("iv_image_three_arrays.png"));
    }
    // Too narrow a page: no file.
    const std::string small = out.File("small.bmp");
    EXPECT_FALSE(SaveGraphImage(iv, document, small, {0, 0, 60, 500}, nullptr, 0));
    EXPECT_FALSE(std::filesystem::exists(small));
    // The bitmap is the user's file: a read-only one is refused and kept, a
    // link stays and the file it leads to takes the image, and past the
    // file-size limit the save fails and keeps the file that stood there.
    WriterRule::ExpectWriterFollowsTheRule(out.Path(), "iv.bmp", [&](const std::string& file) {
        return SaveGraphImage(iv, document, file, {0, 0, 800, 500}, nullptr, 0);
    });
}

TEST(LiveIvWindow, DrawsTheModelOfTheRun) {
    TColorSetting colours;
    TWatt_IV window(nullptr, 2, colours);
    EXPECT_EQ(window.windowTitle(), QStringLiteral("I-V graph"));
    window.resize(480, 320);
    // The curves are handed over through the sink interface, the way a running simulation delivers
    // them, and not through the window's own type.
    TLiveIvSink& sink = window;
    for (int step = 0; step < 6; ++step) {
        std::vector<TWatt_IV_data> data(2);
        for (int n = 0; n < 2; ++n) {
            // The current grows with each step, from 4 to 9 A for the first inverter and 1.3 times
            // that for the second, so the operating point moves and leaves a visible trail.
            const double isc = (4.0 + step) * (1.0 + 0.3 * n);
            const double voc = 300.0 + 10.0 * n;
            double best = 0.0;
            // Both ends are left out: at k = 40 the voltage equals voc, the current is 0 and v / i
            // would not be finite.
            for (int k = 1; k < 40; ++k) {
                const double v = voc * k / 40.0;
                const double i = isc * (1.0 - std::exp((v - voc) / 18.0));
                data[n].Voltages.push_back(v);
                data[n].LoadResistances.push_back(v / i);
                if (v * i > best) {
                    best = v * i;
                    data[n].OperatingVoltage = v;
                    data[n].OperatingPower = v * i;
                }
            }
        }
        sink.UpdateCurves(data);
    }
    // The six updates arrived before the window was shown, so the chart must collect its trail,
    // one point per update, independently of painting.
    EXPECT_EQ(window.Chart().Series[0].IvTrail.size(), 6u);
    EXPECT_GT(window.Chart().PowerMax, 0.0);
    window.show();
    Grab(window, "live_iv_chart.png");
}

namespace {

// The wiring pages of a print job: every array's box from the page's
// printable rectangle on.
struct TWiringPages {
    // The calculator and the arrays are borrowed, not owned, so they have to outlive the layout of
    // the pages.
    const TIV* iv = nullptr;
    std::vector<const Tpanel*> arrays;
    // The page is passed on by reference and the arrays in one call, so starting further pages is
    // left to PrintArrayPatterns.
    void Draw(Common::Print::TPage& page) {
        PrintArrayPatterns(*iv, page, page.GetPrintRect(), arrays, 4.0);
    }
};

} // namespace

TEST(IvPrintedBoxes, FullPagesContinueOnNewPreviewPages) {
    std::vector<Tpanel> arrays(30);
    TIV iv;
    // The size covers each index assigned below: circuits 0 to 2, strings 0 to 3 and positions 0
    // to 9. Cell 37, for example, is position 7 of string 3.
    iv.Syst.SetSize(3, 4, 10);
    for (std::size_t j = 0; j < arrays.size(); ++j) {
        Tpanel& p = arrays[j];
        p.Name = "Array " + std::to_string(j + 1);
        p.ArrayShape = PANEL_KUKEI;
        p.ModuleNumberHorizontal = 10;
        p.ModuleNumberVertical = 4;
        for (int i = 0; i < 40; ++i) {
            p.Cell(i).Column = i % 10;
            p.Cell(i).Row = i / 10;
            p.Cell(i).CircuitIndex = static_cast<int>(j % 3);
            p.Cell(i).StringIndex = i / 10;
            p.Cell(i).StringPosition = i % 10;
        }
    }
    TWiringPages pages{&iv, {}};
    for (const Tpanel& p : arrays) {
        // The pointers lead into the vector's elements, so arrays must not grow or shrink from
        // here on.
        pages.arrays.push_back(&p);
    }
    Common::Print::TContent<TWiringPages> content(&pages, &TWiringPages::Draw);
    Common::Print::TPrinter printer;
    QPrinter& q = printer.Engine().SetPrinter().Printer();
    // Output format, paper and orientation are set explicitly so that the page count does not
    // depend on the machine's default printer.
    q.setOutputFormat(QPrinter::PdfFormat);
    q.setPageSize(QPageSize(QPageSize::A4));
    q.setPageOrientation(QPageLayout::Portrait);
    ASSERT_TRUE(Common::Print::LayoutContent(&content, printer.Engine()));
    const int count = printer.Engine().PageCount();
    EXPECT_GE(count, 2);
    for (int page = 1; page <= count; ++page) {
        // Page numbers start at 1. Each page must have recorded some drawing, so an empty page
        // added at the end would fail.
        EXPECT_GT(printer.Engine().PageMetafile(page).size(), 0u) << page;
    }
    if (const char* folder = std::getenv("VSM_UI_GRAB_DIR")) {
        // At a scale of one half the image covers 2100 by 2970 units, the proportions of an A4
        // page of 210 by 297 mm.
        QImage image(1050, 1485, QImage::Format_RGB32);
        image.fill(Qt::white);
        QPainter painter(&image);
        painter.scale(0.5, 0.5);
        painter.drawPicture(0, 0, printer.Engine().PageMetafile(1));
        // Painting has to be ended before the image is saved, while the painter is still in scope.
        painter.end();
        image.save(QDir(folder).filePath("iv_print_page1.png"));
    }
}

}  // namespace iv_ui_ivviews_ui_test_file
