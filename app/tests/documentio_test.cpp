#include "app/tests/appfixture.h"
#include "app/tests/locustrace.h"
#include "app/tests/saverecordbytes.h"

#include "app/documentplots.h"
#include "app/saveset.h"
#include "core/moneyscale.h"
#include "core/progress.h"
#include "graphs/plotdefaults.h"
#include "model/sun.h"
#include "document/locus.h"
#include "reports/econochohyo.h"
#include "wizard/calccadwizard.h"

#include <sys/stat.h>

namespace app_documentio_test_file {

namespace {

using namespace AppTest;
using namespace RecordBytes;

// The top-level tags of a current document file, in order; empty when the
// framing is broken.
std::vector<int32_t> TopLevelTags(const std::string& bytes) {
    std::vector<int32_t> tags;
    std::size_t pos = 6;
    while (pos + 8 <= bytes.size()) {
        int32_t tag;
        int32_t length;
        std::memcpy(&tag, bytes.data() + pos, 4);
        std::memcpy(&length, bytes.data() + pos + 4, 4);
        tags.push_back(tag);
        pos += 8 + static_cast<std::size_t>(length);
        if (tag == 1) {
            break;
        }
    }
    return pos == bytes.size() ? tags : std::vector<int32_t>{};
}

class DocumentFileOfCore : public TAppFixture {
protected:
    // What the writer puts into a file, as bytes.
    std::string Written(const std::function<void(HBINFILE file)>& write) {
        const std::string path = Work("written.bin");
        HBINFILE file = BinOpen(path, "wb");
        write(file);
        BinClose(file);
        const std::string bytes = Bytes(path);
        fs::remove(path);
        return bytes;
    }
    // A plot section as the plots write it, with a colour of its own.
    std::string PlotSection(int32_t tag, TColor color) {
        const bool iv = tag == 8;
        const int axes = tag == 24 || tag == 9 ? 8 : 6;
        Tgraph_plot plot(nullptr, axes);
        if (!iv) {
            SetDefaultPowerPlot(plot, tag == 10 ? 1 : tag == 11 ? 2 : 0);
        }
        plot.axes[0].series[0].color = color;
        return Written([&](HBINFILE file) {
            plot.Write(file, App::PlotSectionId(tag), tag == 24 ? 8 : 6);
        });
    }
    std::string PlotSections(int32_t first, int32_t last) {
        std::string sections;
        for (int32_t tag = first; tag <= last; ++tag) {
            sections += Section(tag, PlotSection(tag, 0x010000 * static_cast<TColor>(tag)));
        }
        return sections;
    }
    // An I-V calculator whose settings differ from a fresh one's.
    static TIV EditedIv() {
        TIV iv;
        iv.Reset();
        iv.Irradiance = 0.8;
        iv.Temperature = 45.0;
        iv.FitFlag = 1;
        iv.ShadeDensity = 60;
        return iv;
    }
    // A yield engine's section and result file, as a save writes them.
    struct TYieldBytes {
        std::string section;
        std::string results;
    };
    TYieldBytes EditedYield() {
        Twatt watt;
        watt.calcMode = 3;
        watt.resultConditions.param.calcMode = 3;
        watt.monthSelected[4] = true;
        watt.intervalMinutes = 30;
        TYieldBytes bytes;
        bytes.section = Written([&](HBINFILE file) { watt.WriteDocument(file); });
        const std::string path = Work("results.wdt");
        EXPECT_TRUE(watt.SaveResults(path));
        bytes.results = Bytes(path);
        fs::remove(path);
        return bytes;
    }
    std::string IvResults(const TIV& iv) {
        const std::string path = Work("results.idt");
        EXPECT_TRUE(iv.SaveResultFile(path));
        const std::string bytes = Bytes(path);
        fs::remove(path);
        return bytes;
    }
    // The payload of a top-level section of a fresh document.
    std::string FreshSection(int32_t wanted) {
        App::TApplicationCore core;
        const std::string path = Work("fresh.vsm");
        EXPECT_TRUE(core.WriteDocument(path));
        const std::string bytes = Bytes(path);
        fs::remove(path);
        std::string payload = SectionPayload(bytes, wanted);
        if (payload.empty()) {
            ADD_FAILURE() << "no section " << wanted;
        }
        return payload;
    }
    // The wizard's inputs of a flat roof of three stands across.
    std::string WizardInputs() {
        App::TApplicationCore core;
        core.GetWizard().mountKind = 6;
        core.GetWizard().standW = 3;
        return Written([&](HBINFILE file) { core.GetWizard().Write(file); });
    }
    // The economy report columns of a fresh document once the economy has
    // run: the month column is named by months.
    std::string MonthlyEconomyColumns() {
        App::TApplicationCore core;
        TEconoChohyo& report = core.GetEconomyReport();
        report.columns[0].SetTitle("Term");
        report.columns[0].SetUnit("Unit");
        return Written([&](HBINFILE file) { report.WriteSettings(file, TEconoChohyo::kSettingsTag); });
    }
    // The payload of section 2 of a fresh document.
    std::string DocumentPayload() {
        App::TApplicationCore core;
        const std::string path = Work("payload.vsm");
        EXPECT_TRUE(core.WriteDocument(path));
        const std::string bytes = Bytes(path);
        int32_t length;
        std::memcpy(&length, bytes.data() + 10, 4);
        return bytes.substr(14, static_cast<std::size_t>(length));
    }
};

TEST_F(DocumentFileOfCore, AWrittenDocumentHasTheFixedFrameWithTheOwnedSections) {
    App::TApplicationCore core;
    const std::string path = Work("plan.vsm");
    ASSERT_TRUE(core.WriteDocument(path));
    const std::string bytes = Bytes(path);
    EXPECT_EQ(bytes.substr(0, 6), std::string("\x00\x00\x02\x00\x0A\x00", 6));
    EXPECT_EQ(bytes.substr(bytes.size() - 8), EndSection());
    EXPECT_EQ(TopLevelTags(bytes),
              (std::vector<int32_t>{2, 3, 4, 5, 6, 7, 15, 17, 18, 19, 20, 21, 22, 1}));
    EXPECT_EQ(DocumentFormatVersion(), 10);
}

// The image the changed-document check compares is the file a save writes,
// with the sun placed for the site and time, made without touching the
// process-wide format version or the sun the views drew.
TEST_F(DocumentFileOfCore, TheDocumentImageIsTheFileASaveWrites) {
    for (const char* sample : {"house", "plant", "roofhouse"}) {
        App::TApplicationCore core;
        const std::string source = std::string(VSM_DATA_DIR) + "/samples/" + sample + ".vsm";
        ASSERT_TRUE(core.OpenDocumentFile(source)) << sample;
        Tkage& document = *core.GetDocument();
        Tsun& sun = document.GetSun();
        sun.CalcPosition(document.GetSetubi(), document.GetTime());
        const double drawn = sun.GetAltitude() + 0.25;
        sun.SetAltitude(drawn);
        SetDocumentFormatVersion(7);
        const std::string image = core.DocumentImage();
        EXPECT_EQ(DocumentFormatVersion(), 7) << sample;
        EXPECT_EQ(sun.GetAltitude(), drawn) << sample;
        sun.CalcPosition(document.GetSetubi(), document.GetTime());
        const std::string path = Work(std::string(sample) + ".vsm");
        ASSERT_TRUE(core.WriteDocument(path)) << sample;
        EXPECT_GT(image.size(), 100u) << sample;
        EXPECT_TRUE(image == Bytes(path))
            << sample << ": " << image.size() << " bytes against " << Bytes(path).size();
    }
}

// A project with the owned sections, a section of every owner not built yet
// and all four companions: reading and saving, in place or under a new name,
// keeps every byte. The economy results are run again on the yield result
// when the project opens and written from that run.
TEST_F(DocumentFileOfCore, CarriedSectionsAndCompanionsSurviveSaveAndSaveAs) {
    const TIV edited = EditedIv();
    const std::string ivSection = Written([&](HBINFILE file) { edited.Write(file); });
    const std::string ivResults = IvResults(edited);
    const TYieldBytes yield = EditedYield();
    Report::TFacilityInformation facility;
    facility.FacilityName = "facility";
    const std::string facilityBlock = Written([&](HBINFILE file) { facility.Write(file); });
    const std::string document =
        Le16(0) + Le16(2) + Le16(10) + Section(2, DocumentPayload()) + Section(3, ivSection) +
        Section(4, yield.section) +
        Section(5, FreshSection(5)) + Section(6, FreshSection(6)) +
        Section(7, MonthlyEconomyColumns()) + PlotSections(8, 14) + Section(15, WizardInputs()) +
        Section(17, Le32(4) + Le32(4) + Le32(1) + Le32(9)) + Section(18, FreshSection(18)) +
        Section(19, "c1") + Section(20, "c2") +
        Section(21, "c3") + Section(22, facilityBlock) + Section(23, "report") +
        Section(24, PlotSection(24, 0x123456)) + Section(77, "later writer") + EndSection();
    const std::string path = Work("project.vsm");
    Put(path, document);
    const std::string trace = LocusTrace();
    Put(Work("project.idt"), ivResults);
    Put(Work("project.wdt"), yield.results);
    Put(Work("project.edt"), "economy results");
    Put(Work("project.trc"), trace);

    App::TApplicationCore core;
    core.FinishInitialising();
    ASSERT_TRUE(core.OpenDocumentFile(path));
    EXPECT_EQ(core.GetLoadedVersion(), (std::array<int32_t, 4>{4, 4, 1, 9}));
    EXPECT_EQ(core.GetDocument()->Loci.size(), 1u);
    EXPECT_EQ(App::ProgramValues().DocumentFolder, root_ + "/work");
    EXPECT_EQ(core.GetIV().Irradiance, 0.8);
    EXPECT_EQ(core.GetIV().FitFlag, 1);
    EXPECT_EQ(core.GetWatt().calcMode, 3);
    EXPECT_EQ(core.GetWatt().intervalMinutes, 30);
    EXPECT_EQ(core.GetDocument()->FacilityInformation->FacilityName, "facility");
    EXPECT_EQ(core.GetWizard().mountKind, 6);
    EXPECT_EQ(core.GetWizard().standW, 3);
    // The plots read their sections, the second day plot last.
    EXPECT_EQ(core.GetPlots().IVPlot.axes[0].series[0].color, 0x080000u);
    EXPECT_EQ(core.GetPlots().PowerYearPlot.axes[0].series[0].color, 0x0B0000u);
    EXPECT_EQ(core.GetPlots().EcoChargePlot.axes[0].series[0].color, 0x0E0000u);
    EXPECT_EQ(core.GetPlots().PowerDayPlot.axes[0].series[0].color, 0x123456u);
    // A year's results open on the year graph.
    EXPECT_EQ(core.GetPlots().PowerGraphKind, 2);
    // Money-unit sections without their records leave the defaults.
    EXPECT_EQ(core.GetPlots().EcoYearlyPlot.GetMoneyUnit(), 0);
    EXPECT_EQ(core.GetPlots().EcoRecoveryPlot.GetMoneyUnit(),
              DefaultScaleKind(core.GetEcono().GetCurrency(1)));
    EXPECT_EQ(Messages(), std::vector<std::string>{});

    core.FileSave();
    EXPECT_TRUE(Showed("保存しました"));
    // Section 17 now names this program, the record of the result files saved
    // with it comes last; everything else is as it was.
    const std::string savedWithRecord = Bytes(path);
    const std::string record = SectionPayload(savedWithRecord, App::SaveSet::kTagSaveSet);
    ASSERT_FALSE(record.empty());
    const std::string recordSection = Section(App::SaveSet::kTagSaveSet, record) + EndSection();
    ASSERT_EQ(savedWithRecord.substr(savedWithRecord.size() - recordSection.size()), recordSection);
    const std::string saved =
        savedWithRecord.substr(0, savedWithRecord.size() - recordSection.size()) + EndSection();
    const std::size_t at17 = document.find(Section(17, Le32(4) + Le32(4) + Le32(1) + Le32(9)));
    ASSERT_NE(at17, std::string::npos);
    EXPECT_EQ(saved.substr(0, at17), document.substr(0, at17));
    EXPECT_EQ(saved.substr(at17 + 24), document.substr(at17 + 24));
    EXPECT_EQ(Bytes(Work("project.idt")), ivResults);
    EXPECT_EQ(Bytes(Work("project.wdt")), yield.results);

    core.AskSavePath = [&](const std::string&) { return Work("copy.vsm"); };
    core.FileSaveAs();
    EXPECT_EQ(core.GetDocumentPath(), Work("copy.vsm"));
    // The copy records the same result files, in the record the builds
    // before the trace's own section read whole, and the trace it took along
    // in that section after it.
    const std::string copied = Bytes(Work("copy.vsm"));
    const std::string copyRecord = SectionPayload(copied, App::SaveSet::kTagSaveSet);
    EXPECT_EQ(copyRecord, record);
    const std::optional<App::SaveSet::TSaveRecord> olderBuilds = OlderBuildsRecord(copyRecord);
    ASSERT_TRUE(olderBuilds) << "older builds would refuse every result file of the copy";
    ASSERT_EQ(olderBuilds->Entries.size(), 3u);
    for (const auto& [kind, file] : {std::pair{App::SaveSet::TResultKind::Iv, "copy.idt"},
                                     std::pair{App::SaveSet::TResultKind::Yield, "copy.wdt"},
                                     std::pair{App::SaveSet::TResultKind::Economy, "copy.edt"}}) {
        const App::SaveSet::TResultEntry* entry = olderBuilds->Find(kind);
        ASSERT_NE(entry, nullptr) << file;
        EXPECT_TRUE(App::SaveSet::Matches(*entry, Bytes(Work(file)))) << file;
    }
    App::SaveSet::TSaveRecord traceRecord;
    traceRecord.Entries = {{App::SaveSet::TResultKind::Loci, true,
                            static_cast<int64_t>(trace.size()), App::SaveSet::BytesDigest(trace)}};
    const std::vector<char> traceSection =
        App::SaveSet::RecordSection(traceRecord, App::SaveSet::kTagSaveSetTrace).Payload;
    EXPECT_EQ(SectionPayload(copied, App::SaveSet::kTagSaveSetTrace),
              std::string(traceSection.begin(), traceSection.end()));
    const std::string copyRecords = recordSection.substr(0, recordSection.size() - 8) +
                                    Section(App::SaveSet::kTagSaveSetTrace,
                                            std::string(traceSection.begin(), traceSection.end())) +
                                    EndSection();
    ASSERT_GE(copied.size(), copyRecords.size());
    EXPECT_EQ(copied.substr(copied.size() - copyRecords.size()), copyRecords);
    EXPECT_EQ(copied.substr(0, copied.size() - copyRecords.size()),
              savedWithRecord.substr(0, savedWithRecord.size() - recordSection.size()));
    EXPECT_EQ(Bytes(Work("copy.idt")), ivResults);
    EXPECT_EQ(Bytes(Work("copy.wdt")), yield.results);
    const std::string economyResults = Bytes(Work("project.edt"));
    EXPECT_NE(economyResults, "economy results");
    EXPECT_EQ(Bytes(Work("copy.edt")), economyResults);
    HBINFILE results = BinOpen(Work("copy.edt"), "rb");
    ASSERT_NE(results, nullptr);
    TEcono read;
    read.PaybackMonths = -7;
    read.ReadResults(results);
    BinClose(results);
    EXPECT_EQ(read.PaybackMonths, core.GetEcono().PaybackMonths);
    EXPECT_EQ(Bytes(Work("copy.trc")), trace);
    // Reading left the files beside the document as they were.
    EXPECT_EQ(Bytes(Work("project.trc")), trace);
}

TEST_F(DocumentFileOfCore, DamagedSectionsDropOnlyThemselvesAndAreNamed) {
    const std::string payload = DocumentPayload();
    // Section 17 too short for its four numbers, then a section that must
    // still be read.
    const std::string path = Work("short.vsm");
    Put(path, Le16(0) + Le16(2) + Le16(10) + Section(2, payload) + Section(17, Le32(4)) +
                  Section(23, "report") + EndSection());
    App::TApplicationCore core;
    core.FinishInitialising();
    ASSERT_TRUE(core.OpenDocumentFile(path));
    ASSERT_EQ(core.GetCarry().Sections.size(), 1u);
    EXPECT_EQ(core.GetCarry().Sections[0].Tag, 23);
    // What was lost is named as the user knows it, with its section.
    EXPECT_TRUE(Showed("short.vsm: 保存したプログラムの版 (セクション 17) の全部または一部が読み込めませんでした。"));
    EXPECT_TRUE(core.SaveAsksName());

    // A length beyond the file: what came before it is kept, the rest is named.
    const std::string cut = Work("cut.vsm");
    Put(cut, Le16(0) + Le16(2) + Le16(10) + Section(2, payload) + Section(23, "ok") + Le32(5) +
                 Le32(5000) + "xyz");
    ASSERT_TRUE(core.OpenDocumentFile(cut));
    ASSERT_EQ(core.GetCarry().Sections.size(), 1u);
    EXPECT_EQ(core.GetCarry().Sections[0].Tag, 23);
    const std::string at = std::to_string(6 + 8 + payload.size() + 10);
    const std::string size = std::to_string(Bytes(cut).size());
    EXPECT_TRUE(Showed("cut.vsm: 経済性の設定 (セクション 5、" + at + " バイト目から)がファイルの終わり(" +
                       size + " バイト)を越えています。"));
}

// A plot section that does not hold a plot: the plot keeps its default, the
// message names the section, and the bytes stay in the file while the plot is
// not edited. An edited plot, and one at its defaults that the file lacked,
// are written as the plot is.
TEST_F(DocumentFileOfCore, APlotSectionIsReadKeptWhenDamagedAndWrittenWhenEdited) {
    const std::string path = Work("plots.vsm");
    const std::string damaged = Section(10, "not a plot");
    Put(path, Le16(0) + Le16(2) + Le16(10) + Section(2, DocumentPayload()) + damaged +
                  Section(12, PlotSection(12, 0x00AA00)) + EndSection());
    App::TApplicationCore core;
    core.FinishInitialising();
    ASSERT_TRUE(core.OpenDocumentFile(path));
    EXPECT_TRUE(Showed("plots.vsm: グラフの配置 (セクション 10) の全部または一部が読み込めませんでした。"));
    EXPECT_EQ(core.GetPlots().EcoYearlyPlot.axes[0].series[0].color, 0x00AA00u);
    EXPECT_TRUE(core.GetCarry().Sections.empty());
    const std::string saved = Work("plots-saved.vsm");
    ASSERT_TRUE(core.WriteDocument(saved));
    EXPECT_NE(Bytes(saved).find(damaged), std::string::npos);
    EXPECT_EQ(TopLevelTags(Bytes(saved)),
              (std::vector<int32_t>{2, 3, 4, 5, 6, 7, 10, 12, 15, 17, 18, 19, 20, 21, 22, 1}));

    core.GetPlots().PowerMonthPlot.axes[0].series[0].color = 0x0000AA;
    core.GetPlots().IVPlot.axes[1].series[0].color = 0x00BB00;
    ASSERT_TRUE(core.WriteDocument(saved));
    const std::string edited = Bytes(saved);
    EXPECT_EQ(edited.find(damaged), std::string::npos);
    EXPECT_EQ(TopLevelTags(edited),
              (std::vector<int32_t>{2, 3, 4, 5, 6, 7, 8, 10, 12, 15, 17, 18, 19, 20, 21, 22, 1}));
    App::TApplicationCore again;
    again.FinishInitialising();
    ASSERT_TRUE(again.OpenDocumentFile(saved));
    EXPECT_EQ(again.GetPlots().PowerMonthPlot.axes[0].series[0].color, 0x0000AAu);
    EXPECT_EQ(again.GetPlots().IVPlot.axes[1].series[0].color, 0x00BB00u);
    EXPECT_EQ(again.GetPlots().EcoYearlyPlot.axes[0].series[0].color, 0x00AA00u);
}

// The money units of the economy graphs are the project's: read from their
// sections, run by the economy, written back; a changed one is saved.
TEST_F(DocumentFileOfCore, TheEconomyGraphsMoneyUnitsAreSavedWithTheProject) {
    const std::string recovery = Le32(327) + Le32(4) + Le32(3);
    const std::string path = Work("units.vsm");
    Put(path, Le16(0) + Le16(2) + Le16(10) + Section(2, DocumentPayload()) +
                  Section(20, recovery) + EndSection());
    App::TApplicationCore core;
    core.FinishInitialising();
    int rebuilt = 0;
    core.RebuildOldEconomyGraphs = [&] { ++rebuilt; };
    ASSERT_TRUE(core.OpenDocumentFile(path));
    EXPECT_EQ(rebuilt, 0);
    EXPECT_EQ(core.GetPlots().EcoRecoveryPlot.GetMoneyUnit(), 3);
    EXPECT_EQ(core.GetPlots().EcoYearlyPlot.GetMoneyUnit(), 0);
    const std::string saved = Work("units-saved.vsm");
    ASSERT_TRUE(core.WriteDocument(saved));
    EXPECT_EQ(SectionPayload(Bytes(saved), 20), recovery);
    EXPECT_EQ(SectionPayload(Bytes(saved), 19), Le32(326) + Le32(4) + Le32(0));
    core.GetPlots().EcoChargePlot.SetMoneyUnit(2);
    ASSERT_TRUE(core.WriteDocument(saved));
    EXPECT_EQ(SectionPayload(Bytes(saved), 21), Le32(328) + Le32(4) + Le32(2));
    App::TApplicationCore again;
    again.FinishInitialising();
    ASSERT_TRUE(again.OpenDocumentFile(saved));
    EXPECT_EQ(again.GetPlots().EcoChargePlot.GetMoneyUnit(), 2);
    EXPECT_EQ(again.GetPlots().EcoRecoveryPlot.GetMoneyUnit(), 3);
}

// The economy report's columns are the project's: saved with it and read
// back; a damaged column section is named and leaves the standard columns.
TEST_F(DocumentFileOfCore, TheEconomyReportColumnsAreSavedWithTheProject) {
    const std::string path = Work("columns.vsm");
    {
        App::TApplicationCore core;
        core.FinishInitialising();
        TEconoChohyo& report = core.GetEconomyReport();
        report.SetFieldConfig(2, 4, true, 3, 1, "unit", "Sold");
        ASSERT_TRUE(core.WriteDocument(path));
    }
    App::TApplicationCore core;
    core.FinishInitialising();
    ASSERT_TRUE(core.OpenDocumentFile(path));
    EXPECT_EQ(Messages(), std::vector<std::string>{});
    int32_t channel = 0;
    bool inUse = false;
    int32_t counting = 0;
    int32_t digits = 0;
    std::string unit;
    std::string name;
    ASSERT_TRUE(core.GetEconomyReport().GetFieldConfig(2, channel, inUse, counting, digits, unit, name));
    EXPECT_EQ(channel, 4);
    EXPECT_EQ(counting, 3);
    EXPECT_EQ(digits, 1);
    EXPECT_EQ(name, "Sold");
    ASSERT_TRUE(core.WriteDocument(Work("again.vsm")));
    const std::string columns = SectionPayload(Bytes(path), 7);
    EXPECT_NE(columns.find("Sold"), std::string::npos);
    EXPECT_TRUE(SectionPayload(Bytes(Work("again.vsm")), 7) == columns);

    // A column record that claims more bytes than its section holds.
    const std::string damaged = Work("damaged.vsm");
    Put(damaged, Le16(0) + Le16(2) + Le16(10) + Section(2, DocumentPayload()) +
                     Section(7, Le16(1537) + Le16(40) + Le16(1616) + Le16(90) + "x") +
                     Section(23, "report") + EndSection());
    ASSERT_TRUE(core.OpenDocumentFile(damaged));
    EXPECT_TRUE(Showed("damaged.vsm: 経済性帳票の列の設定 (セクション 7) の"));
    EXPECT_TRUE(core.SaveAsksName());
    ASSERT_TRUE(core.GetEconomyReport().GetFieldConfig(2, channel, inUse, counting, digits, unit, name));
    EXPECT_EQ(channel, 1);
    EXPECT_EQ(core.GetEconomyReport().GetColumnCount(), 7);
    ASSERT_EQ(core.GetCarry().Sections.size(), 1u);
    EXPECT_EQ(core.GetCarry().Sections[0].Tag, 23);
}

// A damaged calculator section or result file: the document opens with the
// rest, the calculator at its initial values, and the message names what was
// lost.
TEST_F(DocumentFileOfCore, ADamagedCalculatorSectionOrResultFileIsDroppedAndNamed) {
    const std::string payload = DocumentPayload();
    const TIV edited = EditedIv();
    const std::string goodIv = Written([&](HBINFILE file) { edited.Write(file); });
    const TYieldBytes yield = EditedYield();
    struct TCase {
        const char* name;
        std::string iv;
        std::string ivResults;
        std::string yield;
        std::string yieldResults;
        const char* dropped;
    };
    // The irradiance record is too short for its three values; the I-V
    // result file's first section claims more bytes than it holds; the yield
    // section's first record runs past its end; the yield result file's first
    // record claims more than the file holds.
    const std::string ivResults = IvResults(edited);
    const std::vector<TCase> cases = {
        {"iv", Section(9, Le32(0)) + EndSection(), ivResults, yield.section, yield.results,
         "calc.vsm: I-V計算の設定 (セクション 3) の"},
        {"idt", goodIv, Le32(2) + Le32(500) + "x", yield.section, yield.results, "calc.idt (I-V計算の結果)"},
        {"yield", goodIv, ivResults, Le32(3) + Le32(400) + "x", yield.results,
         "calc.vsm: 発電量計算と気象データの設定 (セクション 4) の"},
        {"wdt", goodIv, ivResults, yield.section, Le16(0) + Le16(300) + "x", "calc.wdt (発電量計算の結果)"},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string path = Work("calc.vsm");
        Put(path, Le16(0) + Le16(2) + Le16(10) + Section(2, payload) + Section(3, c.iv) +
                      Section(4, c.yield) + Section(23, "report") + EndSection());
        Put(Work("calc.idt"), c.ivResults);
        Put(Work("calc.wdt"), c.yieldResults);
        App::TApplicationCore core;
        core.FinishInitialising();
        const std::size_t shown = Messages().size();
        ASSERT_TRUE(core.OpenDocumentFile(path));
        EXPECT_TRUE(Showed(c.dropped));
        // One message, naming only the damaged part.
        ASSERT_EQ(Messages().size(), shown + 1);
        EXPECT_EQ(Messages().back().find("(セクション 4) の") != std::string::npos,
                  std::string(c.name) == "yield");
        ASSERT_EQ(core.GetCarry().Sections.size(), 1u);
        EXPECT_EQ(core.GetCarry().Sections[0].Tag, 23);
        EXPECT_EQ(core.GetIV().Irradiance, c.iv == goodIv ? 0.8 : TIV().Irradiance);
        EXPECT_EQ(core.GetWatt().calcMode, c.yield == yield.section ? 3 : Twatt().calcMode);
    }
}

// The record of the files saved with a project decides which files beside it
// are its own: one that is not is left unread and named, one that is reads
// without a word, and a project without the record (an older writer's) reads
// the files beside it as before. The result files and the trace have a section
// each: the damage of one never refuses the files of the other, and a trace
// section before the result files' (carried by a writer that does not know it
// to its next save) is not that save's, so the trace is read as before.
TEST_F(DocumentFileOfCore, OnlyTheFilesSavedWithTheProjectAreRead) {
    const TIV edited = EditedIv();
    const std::string ivResults = IvResults(edited);
    const TYieldBytes yield = EditedYield();
    const std::string trace = LocusTrace(2);
    const auto entry = [](App::SaveSet::TResultKind kind, const std::string& bytes) {
        return App::SaveSet::TResultEntry{kind, true, static_cast<int64_t>(bytes.size()),
                                          App::SaveSet::BytesDigest(bytes)};
    };
    const auto payload = [](const App::SaveSet::TSaveRecord& record, int32_t tag) {
        const std::vector<char> bytes = App::SaveSet::RecordSection(record, tag).Payload;
        return std::string(bytes.begin(), bytes.end());
    };
    App::SaveSet::TSaveRecord ownTrace;
    ownTrace.Entries = {entry(App::SaveSet::TResultKind::Loci, trace)};
    App::SaveSet::TSaveRecord otherTrace;
    otherTrace.Entries = {entry(App::SaveSet::TResultKind::Loci, LocusTrace(3))};
    // A trace section whose one entry is of a result file's kind.
    std::string damagedTrace = payload(ownTrace, App::SaveSet::kTagSaveSetTrace);
    damagedTrace[8] = 1;
    enum class TTrace { None, After, Before };
    struct TCase {
        const char* name;
        bool recorded;
        std::string recordedYield; // what the save wrote as the .wdt
        std::vector<std::string> named;
        TTrace traceAt = TTrace::None;
        std::string traceRecord = {};
        bool damagedRecord = false;
    };
    const std::string tracePart = "calc.trc (影の軌跡)";
    const std::string yieldPart = "calc.wdt (発電量計算の結果)";
    const std::string ivPart = "calc.idt (";
    const TCase cases[] = {
        {"own", true, yield.results, {}},
        {"older results beside it", true, yield.results + "newer", {yieldPart}},
        {"no record", false, {}, {}},
        {"own trace", true, yield.results, {}, TTrace::After,
         payload(ownTrace, App::SaveSet::kTagSaveSetTrace)},
        {"older trace beside it", true, yield.results, {tracePart}, TTrace::After,
         payload(otherTrace, App::SaveSet::kTagSaveSetTrace)},
        {"trace record damaged", true, yield.results, {tracePart}, TTrace::After, damagedTrace},
        {"trace record with no trace", true, yield.results, {tracePart}, TTrace::After,
         payload({}, App::SaveSet::kTagSaveSetTrace)},
        {"trace record carried by an older writer", true, yield.results, {}, TTrace::Before,
         payload(otherTrace, App::SaveSet::kTagSaveSetTrace)},
        {"trace record without the result files'", false, {}, {}, TTrace::After,
         payload(otherTrace, App::SaveSet::kTagSaveSetTrace)},
        {"result files' record damaged, own trace", true, yield.results, {ivPart, yieldPart},
         TTrace::After, payload(ownTrace, App::SaveSet::kTagSaveSetTrace), true},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.name);
        std::string sections = Section(2, DocumentPayload()) + Section(4, yield.section) +
                               Section(23, "report");
        const std::string traceSection = Section(App::SaveSet::kTagSaveSetTrace, c.traceRecord);
        if (c.traceAt == TTrace::Before) {
            sections += traceSection;
        }
        if (c.recorded) {
            App::SaveSet::TSaveRecord record;
            record.Entries = {entry(App::SaveSet::TResultKind::Iv, ivResults),
                              entry(App::SaveSet::TResultKind::Yield, c.recordedYield),
                              {App::SaveSet::TResultKind::Economy, false, 0, 0}};
            std::string results = payload(record, App::SaveSet::kTagSaveSet);
            if (c.damagedRecord) {
                results[8] = 4; // the trace's kind, which the section does not hold
            }
            sections += Section(App::SaveSet::kTagSaveSet, results);
        }
        if (c.traceAt == TTrace::After) {
            sections += traceSection;
        }
        const std::string path = Work("calc.vsm");
        Put(path, Le16(0) + Le16(2) + Le16(10) + sections + EndSection());
        Put(Work("calc.idt"), ivResults);
        Put(Work("calc.wdt"), yield.results);
        Put(Work("calc.trc"), trace);
        App::TApplicationCore core;
        core.FinishInitialising();
        const std::size_t shown = Messages().size();
        ASSERT_TRUE(core.OpenDocumentFile(path));
        EXPECT_FALSE(core.IsLastReadDamaged());
        if (c.named.empty()) {
            EXPECT_EQ(Messages().size(), shown);
        } else {
            ASSERT_EQ(Messages().size(), shown + 1);
            EXPECT_NE(Messages().back().find("calc.vsm の横にある次の結果は"), std::string::npos);
            for (const std::string& part : {ivPart, yieldPart, tracePart}) {
                const bool named = std::find(c.named.begin(), c.named.end(), part) != c.named.end();
                EXPECT_EQ(Messages().back().find(part) != std::string::npos, named) << part;
            }
        }
        const bool traceRefused =
            std::find(c.named.begin(), c.named.end(), tracePart) != c.named.end();
        EXPECT_EQ(core.GetDocument()->Loci.size(), traceRefused ? 0u : 1u);
        EXPECT_EQ(core.GetCarry().LociTrace.has_value(), !traceRefused);
        // The records are the save's own, never carried to the next save.
        ASSERT_EQ(core.GetCarry().Sections.size(), 1u);
        EXPECT_EQ(core.GetCarry().Sections[0].Tag, 23);
        // The files beside the document stay as they were.
        EXPECT_EQ(Bytes(Work("calc.wdt")), yield.results);
        EXPECT_EQ(Bytes(Work("calc.trc")), trace);
    }
}

TEST_F(DocumentFileOfCore, AnUnreadableFileChangesNothing) {
    App::TApplicationCore core;
    core.FinishInitialising();
    const std::string good = Work("good.vsm");
    Put(good, Le16(0) + Le16(2) + Le16(10) + Section(2, DocumentPayload()) + Section(23, "kept") +
                  EndSection());
    ASSERT_TRUE(core.OpenDocumentFile(good));
    Tkage* before = core.GetDocument();

    for (const std::string& bytes : {std::string(), std::string("\x05\x00\x02\x00", 4),
                                     std::string("garbage that is no document")}) {
        const std::string bad = ProgramFile("bad.vsm");
        Put(bad, bytes);
        EXPECT_FALSE(core.OpenDocumentFile(bad));
        EXPECT_EQ(core.GetDocument(), before);
        EXPECT_EQ(core.GetDocumentPath(), good);
        EXPECT_EQ(App::ProgramValues().DocumentFolder, root_ + "/work");
        ASSERT_EQ(core.GetCarry().Sections.size(), 1u);
        EXPECT_EQ(DocumentFormatVersion(), 10);
    }
    EXPECT_FALSE(core.OpenDocumentFile(Work("missing.vsm")));
    EXPECT_TRUE(Showed("ファイルの読み込みに失敗しました\n" + Work("missing.vsm")));
    // Not a document: refused without a message.
    const std::size_t shown = Messages().size();
    EXPECT_FALSE(core.OpenDocumentFile(good + ".txt"));
    EXPECT_EQ(Messages().size(), shown);
}

TEST_F(DocumentFileOfCore, EveryTruncationOfAProjectOpensOrIsRefusedCleanly) {
    const std::string document = Le16(0) + Le16(2) + Le16(10) + Section(2, DocumentPayload()) +
                                 Section(3, "iv") + Section(17, std::string(16, '\x01')) +
                                 EndSection();
    App::TApplicationCore core;
    core.FinishInitialising();
    const std::string path = Work("t.vsm");
    for (std::size_t n = 0; n <= document.size(); n += 23) {
        Put(path, document.substr(0, n));
        core.OpenDocumentFile(path);
        ASSERT_NE(core.GetDocument(), nullptr);
    }
    // A damaged trace drops the loci and says so.
    Put(path, document);
    Put(Work("t.trc"), LocusTrace().substr(0, 21));
    ASSERT_TRUE(core.OpenDocumentFile(path));
    EXPECT_TRUE(core.GetDocument()->Loci.empty());
    EXPECT_TRUE(Showed("t.trc (影の軌跡)"));
}

TEST_F(DocumentFileOfCore, AVersionFourDocumentReadsTheOldWayAndSavesAsCurrent) {
    std::string records = Le16(0) + Le16(2) + Le16(4);
    auto record = [&](int16_t tag, const std::string& payload) {
        records += Le16(tag) + Le16(static_cast<int16_t>(payload.size())) + payload;
    };
    record(257, F32(-10) + F32(-5) + F32(10) + F32(5));
    record(262, Le16(90) + Le16(30));
    record(1, "");
    const std::string path = Work("old.vsm");
    Put(path, records);

    App::TApplicationCore core;
    core.FinishInitialising();
    int rebuilt = 0;
    core.RebuildOldEconomyGraphs = [&] { ++rebuilt; };
    ASSERT_TRUE(core.OpenDocumentFile(path));
    EXPECT_EQ(DocumentFormatVersion(), 4);
    // The economy graphs are set up again after an economy run.
    EXPECT_EQ(rebuilt, 1);
    EXPECT_FALSE(core.GetEcono().MonthlySeries.empty());
    EXPECT_EQ(core.GetDocument()->GetViewAzimuth(), 90);
    EXPECT_EQ(core.GetDocument()->GetViewXMin(), -10);
    EXPECT_TRUE(core.GetDocument()->GetSetubi().albedo.annual);
    EXPECT_EQ(core.GetLoadedVersion(), (std::array<int32_t, 4>{}));
    // The calculators read the old file without finding anything damaged.
    EXPECT_FALSE(Showed("old.vsm"));
    core.FileSave();
    const std::string saved = Bytes(path);
    EXPECT_EQ(saved.substr(0, 6), std::string("\x00\x00\x02\x00\x0A\x00", 6));
    // A saved project records its result files last.
    EXPECT_EQ(TopLevelTags(saved), (std::vector<int32_t>{2, 3, 4, 5, 6, 7, 15, 17, 18, 19, 20, 21,
                                                         22, App::SaveSet::kTagSaveSet, 1}));
}

// A document of the version with its own section empty and the given
// top-level sections after it.
std::string DocumentOfVersion(int16_t version, const std::string& sections = "") {
    return Le16(0) + Le16(2) + Le16(version) + Section(2, EndSection()) + sections + EndSection();
}

// The yield section in each form at the version where the form changes: the
// 16-bit sections up to version 7, the 32-bit record from 8 on. Each version
// takes the other form for none of its values.
TEST_F(DocumentFileOfCore, TheYieldSectionChangesItsFormAtVersionEight) {
    const TYieldBytes current = EditedYield(); // an interval of 30 minutes, mode 3
    // 768: six int16, twelve floats, then the interval as the second int16;
    // 783: the calculation mode.
    std::string interval = Le16(0) + Le16(0) + Le16(0) + Le16(0) + Le16(0) + Le16(0);
    for (int i = 0; i < 12; ++i) {
        interval += F32(1.0f);
    }
    interval += Le16(99) + Le16(20) + F32(0.0f) + Le16(0) + Le16(0);
    const std::string legacy = Le16(768) + Le16(static_cast<int16_t>(interval.size())) + interval +
                               Le16(783) + Le16(2) + Le16(1);
    struct TCase {
        int16_t version;
        const std::string& section;
        int32_t interval;
        int32_t mode;
    };
    // What a document of version 8 without a yield section opens with.
    int32_t freshInterval = 0;
    int32_t freshMode = 0;
    {
        const std::string path = Work("no_yield.vsm");
        Put(path, DocumentOfVersion(8));
        App::TApplicationCore core;
        core.FinishInitialising();
        ASSERT_TRUE(core.OpenDocumentFile(path));
        freshInterval = core.GetWatt().intervalMinutes;
        freshMode = core.GetWatt().calcMode;
    }
    ASSERT_NE(freshInterval, 20);
    ASSERT_NE(freshInterval, 30);
    const TCase cases[] = {
        {7, legacy, 20, 1},
        {8, current.section, 30, 3},
        {8, legacy, freshInterval, freshMode},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(std::to_string(c.version) + (&c.section == &legacy ? " 16-bit" : " 32-bit"));
        const std::string path = Work("yield.vsm");
        Put(path, DocumentOfVersion(c.version, Section(4, c.section)));
        App::TApplicationCore core;
        core.FinishInitialising();
        ASSERT_TRUE(core.OpenDocumentFile(path));
        EXPECT_EQ(core.GetWatt().intervalMinutes, c.interval);
        EXPECT_EQ(core.GetWatt().calcMode, c.mode);
    }
    // Version 7 does not read the 32-bit record for its values.
    const std::string path = Work("yield7.vsm");
    Put(path, DocumentOfVersion(7, Section(4, current.section)));
    App::TApplicationCore core;
    core.FinishInitialising();
    core.OpenDocumentFile(path);
    EXPECT_NE(core.GetWatt().intervalMinutes, 30);
}

// The I-V results' picked curves are rebuilt from the per-module values for
// documents before version 7 (the picks stored then are dropped: the
// answers hold no module values to rebuild them from); from 7 on they are
// kept as stored.
TEST_F(DocumentFileOfCore, PickCurvesAreRebuiltBeforeVersionSeven) {
    TIV iv;
    iv.Answers.resize(1);
    iv.Answers[0].Curve.resize(2);
    iv.Answers[0].Curve[1].Picked.push_back({1, 2, 3.0, 4.0});
    const std::string results = IvResults(iv);
    for (const int16_t version : {6, 7}) {
        SCOPED_TRACE(version);
        Put(Work("picks.vsm"), DocumentOfVersion(version));
        Put(Work("picks.idt"), results);
        App::TApplicationCore core;
        core.FinishInitialising();
        ASSERT_TRUE(core.OpenDocumentFile(Work("picks.vsm")));
        const std::vector<TivAns>& answers = core.GetIV().Answers;
        ASSERT_EQ(answers.size(), 1u);
        ASSERT_EQ(answers[0].Curve.size(), 2u);
        ASSERT_EQ(answers[0].Curve[1].Picked.size(), version < 7 ? 0u : 1u);
        if (version >= 7) {
            EXPECT_EQ(answers[0].Curve[1].Picked[0].Voltage, 3.0);
            EXPECT_EQ(answers[0].Curve[1].Picked[0].Current, 4.0);
        }
    }
}

// The albedo of a document before version 6 is its annual value in every
// month; from 6 on the months keep their own values. Neither version is old
// enough for the economy graphs to be set up again (below 5).
TEST_F(DocumentFileOfCore, MonthlyAlbedoIsKeptFromVersionSix) {
    App::TApplicationCore source;
    Tsetubi setubi = source.GetDocument()->GetSetubi();
    setubi.albedo.annual = false;
    setubi.albedo.annualValue = 0.2;
    for (std::size_t m = 0; m < 12; ++m) {
        setubi.albedo.monthly[m] = 0.11 + 0.01 * static_cast<double>(m);
    }
    source.GetDocument()->SetSetubi(setubi);
    const std::string path = Work("albedo.vsm");
    ASSERT_TRUE(source.WriteDocument(path));
    const std::string written = Bytes(path);
    for (const int16_t version : {5, 6}) {
        SCOPED_TRACE(version);
        std::string bytes = written;
        bytes[4] = static_cast<char>(version); // the header's version
        Put(path, bytes);
        App::TApplicationCore core;
        core.FinishInitialising();
        int rebuilt = 0;
        core.RebuildOldEconomyGraphs = [&] { ++rebuilt; };
        ASSERT_TRUE(core.OpenDocumentFile(path));
        const Tmonthly_val& albedo = core.GetDocument()->GetSetubi().albedo;
        EXPECT_EQ(albedo.annual, version < 6);
        EXPECT_EQ(albedo.annualValue, 0.2);
        for (std::size_t m = 0; m < 12; ++m) {
            EXPECT_EQ(albedo.monthly[m], version < 6 ? 0.2 : 0.11 + 0.01 * static_cast<double>(m))
                << m;
        }
        EXPECT_EQ(rebuilt, 0);
    }
}

// The report columns and the plots of a file in the older layout are sought
// in it from version 3 on; a file of version 2 keeps the standard columns and
// the default plots.
TEST_F(DocumentFileOfCore, OldLayoutReportColumnsAndPlotsAreReadFromVersionThree) {
    std::string columns;
    {
        App::TApplicationCore core;
        core.FinishInitialising();
        TEconoChohyo& report = core.GetEconomyReport();
        report.SetFieldConfig(2, 4, true, 3, 1, "unit", "Sold");
        columns =
            Written([&](HBINFILE file) { report.WriteSettings(file, TEconoChohyo::kSettingsTag); });
    }
    for (const int16_t version : {2, 3}) {
        SCOPED_TRACE(version);
        const std::string path = Work("old_columns.vsm");
        Put(path, Le16(0) + Le16(2) + Le16(version) + columns + PlotSection(8, 0x080000) + Le16(1) +
                      Le16(0));
        App::TApplicationCore core;
        core.FinishInitialising();
        ASSERT_TRUE(core.OpenDocumentFile(path));
        int32_t channel = 0;
        bool inUse = false;
        int32_t counting = 0;
        int32_t digits = 0;
        std::string unit;
        std::string name;
        ASSERT_TRUE(core.GetEconomyReport().GetFieldConfig(2, channel, inUse, counting, digits,
                                                           unit, name));
        EXPECT_EQ(channel, version >= 3 ? 4 : 1);
        EXPECT_EQ(name == "Sold", version >= 3);
        EXPECT_EQ(core.GetPlots().IVPlot.axes[0].series[0].color == 0x080000u, version >= 3);
    }
}

TEST_F(DocumentFileOfCore, AReadOnlyDocumentOpens) {
    const std::string path = Work("locked.vsm");
    Put(path, Le16(0) + Le16(2) + Le16(10) + Section(2, DocumentPayload()) + EndSection());
    ::chmod(path.c_str(), 0444);
    App::TApplicationCore core;
    core.FinishInitialising();
    EXPECT_TRUE(core.OpenDocumentFile(path));
}

TEST_F(DocumentFileOfCore, AFailedSaveKeepsTheFilesAndThePath) {
    App::TApplicationCore core;
    core.FinishInitialising();
    core.FileNew();
    const std::string newName = core.GetDocumentPath();
    const std::string folder = App::ProgramValues().DocumentFolder;
    // A regular file stands where the folder should be: no one can write there.
    Put(Work("plain"), "x");
    core.AskSavePath = [&](const std::string&) { return Work("plain/plan.vsm"); };
    core.FileSaveAs();
    EXPECT_TRUE(Showed("保存できませんでした"));
    EXPECT_EQ(core.GetDocumentPath(), newName);
    EXPECT_EQ(App::ProgramValues().DocumentFolder, folder);
    EXPECT_TRUE(core.IsNewDocument());

    // A yield result that cannot be written fails the save; the document
    // beside it was already replaced, the old results stay.
    core.AskSavePath = [&](const std::string&) { return Work("plan.vsm"); };
    core.FileSaveAs();
    ASSERT_EQ(core.GetDocumentPath(), Work("plan.vsm"));
    fs::remove(Work("plan.wdt"));
    fs::create_directory(Work("plan.wdt"));
    EXPECT_FALSE(core.SaveDocument());
    EXPECT_TRUE(fs::is_directory(Work("plan.wdt")));
}

TEST_F(DocumentFileOfCore, ReadingAndSavingReportTheirProgress) {
    std::vector<int> maxima;
    int steps = 0;
    Progress::StepProgressHooks().SetMaximum = [&](int n) { maxima.push_back(n); };
    Progress::StepProgressHooks().Step = [&] { ++steps; };
    const std::string path = Work("progress.vsm");
    Put(path, Le16(0) + Le16(2) + Le16(10) + Section(2, DocumentPayload()) + EndSection());
    {
        App::TApplicationCore core;
        core.FinishInitialising();
        ASSERT_TRUE(core.OpenDocumentFile(path));
        EXPECT_EQ(maxima, (std::vector<int>{0, 22, 0}));
        EXPECT_GT(steps, 0);
        EXPECT_LE(steps, 22);
        maxima.clear();
        EXPECT_TRUE(core.SaveDocument());
        EXPECT_EQ(maxima, (std::vector<int>{0, 16, 0}));
    }
    Progress::StepProgressHooks() = Progress::TStepProgressHooks();
}

TEST_F(DocumentFileOfCore, SavingADocumentWithOldRecordsThatCannotBeKeptAsksFirst) {
    App::TApplicationCore core;
    core.FinishInitialising();
    core.AskSavePath = [&](const std::string&) { return Work("old.vsm"); };
    core.FileNew();
    core.GetDocument()->UnconvertedRecords.push_back(TCarriedSection{271, {'x'}});
    sink_.Answer(Message::mrNo);
    core.FileSave();
    EXPECT_FALSE(Exists(Work("old.vsm")));
    EXPECT_TRUE(core.IsNewDocument());
    EXPECT_FALSE(Showed("保存できませんでした"));
    sink_.Answer(Message::mrYes);
    core.FileSave();
    EXPECT_TRUE(Exists(Work("old.vsm")));
    // The backup writer does not ask.
    const std::size_t shown = Messages().size();
    EXPECT_TRUE(core.WriteDocument(Work("backup.vsm")));
    EXPECT_EQ(Messages().size(), shown);
}

} // namespace

}  // namespace app_documentio_test_file
