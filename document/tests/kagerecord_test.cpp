#include "document/documentfile.h"
#include "document/kage.h"
#include "document/kagerecordtags.h"

#include "core/colorsetting.h"
#include "core/documentversion.h"
#include "core/programstate.h"
#include "core/tests/filesizelimit.h"
#include "core/tests/recordbytes.h"
#include "model/build.h"
#include "model/cadtype.h"
#include "model/free.h"
#include "model/house.h"
#include "model/panel.h"
#include "model/polyhedron.h"
#include "model/section.h"
#include "model/site.h"
#include "model/skyline.h"
#include "model/tower.h"
#include "model/tree.h"
#include "platform/codec.h"
#include "platform/locale.h"
#include "roofplan/fpanel.h"
#include "roofplan/panelface.h"
#include "roofplan/yane.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace document_kagerecord_test_file {

namespace {

using namespace RecordBytes;

// Files of one test in the temporary folder, removed afterwards. The tests
// run as the Japanese edition, whose files hold Shift-JIS texts.
class DocumentSection : public ::testing::Test {
protected:
    DocumentSection() : locale_(Platform::ActiveLocale()), page_(Platform::Codec::AnsiCodePage()) {
        Platform::SetActiveLocale("JPN");
    }
    ~DocumentSection() override {
        Platform::SetActiveLocale(locale_);
        Platform::Codec::SetAnsiCodePage(page_);
    }
    std::string Path(const std::string& name) {
        const std::string path =
            (std::filesystem::temp_directory_path() /
             ("vsm_doc_" + std::to_string(::getpid()) + "_" +
              ::testing::UnitTest::GetInstance()->current_test_info()->name() + "_" + name))
                .string();
        paths_.push_back(path);
        return path;
    }
    void TearDown() override {
        for (const std::string& path : paths_) {
            std::filesystem::remove(path);
        }
    }
    static std::string Bytes(const std::string& path) {
        std::ifstream in(path, std::ios::binary);
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }
    static void Put(const std::string& path, const std::string& bytes) {
        std::ofstream(path, std::ios::binary) << bytes;
    }
    // A current file: header of the version, the document section, the end.
    std::string DocumentFileWith(const std::string& documentPayload, int16_t version = 10) {
        const std::string path = Path("fixture.vsm");
        Put(path, Le16(0) + Le16(2) + Le16(version) + Section(2, documentPayload) + EndSection());
        return path;
    }
    bool ReadInto(const std::string& path, Tkage& doc) {
        DocumentFile::TContents contents;
        const bool opened = DocumentFile::Read(path, doc, modules_, extra_, contents);
        contents_ = contents;
        return opened && contents.Sound;
    }

    Tpv modules_;
    std::vector<Tpvmodule> extra_;
    DocumentFile::TContents contents_;

private:
    std::string locale_;
    Platform::Codec::TCodePage page_;
    std::vector<std::string> paths_;
};

Tpvmodule Module(const std::string& maker, const std::string& model) {
    Tpvmodule m;
    m.Valid = true;
    m.Maker = maker;
    m.Model = model;
    m.LongSide = 1600.0;
    m.ShortSide = 1000.0;
    return m;
}

// A document with one object of every kind built so far and every setting of
// its section away from the defaults.
void Populate(Tkage& doc, const Tpv& modules) {
    TCadManager& model = doc.GetCadManager();
    auto building = std::make_unique<Tbuild>();
    building->SetDefaultShape();
    building->Name = "棟A";
    building->SetPosition({4.0, -2.0, 0.0});
    model.Add(building.release());

    auto panel = std::make_unique<Tpanel>();
    panel->SetDefaultShape();
    panel->SetModuleNumberHorizontal(3);
    panel->SetModuleNumberVertical(2);
    panel->Module = modules.Modules.at(0);
    panel->Name = "Array";
    model.Add(panel.release());

    auto tower = std::make_unique<Ttetto>();
    tower->SetDefaultShape();
    tower->SetHeight(12.5);
    model.Add(tower.release());
    auto tree = std::make_unique<TTree>();
    tree->SetDefaultShape();
    tree->SetTreeHeight(7.0);
    model.Add(tree.release());
    auto polyhedron = std::make_unique<Tpolyhedron>();
    polyhedron->SetDefaultShape();
    model.Add(polyhedron.release());
    auto skyline = std::make_unique<TSkyline>();
    skyline->SetDefaultShape();
    model.Add(skyline.release());
    auto section = std::make_unique<Cad::TSection>();
    section->SetDefaultShape();
    model.Add(section.release());

    auto site = new Tsikiti();
    for (const TPoint2& p : {TPoint2(0, 0), TPoint2(20, 0), TPoint2(20, 15), TPoint2(0, 15)}) {
        site->AddPoint(p);
    }
    site->SetName("敷地");
    model.AddSite(site);

    TDraftPicture picture;
    picture.SetPng({'\x89', 'P', 'N', 'G', '\r', '\n', '\x1a', '\n', 0,   0,  0,
                    13,     'I', 'H', 'D', 'R',  0,    0,      0,    4,   0,  0,
                    0,      2,   8,   6,   0,    0,    0,      'x',  'y', 'z'});
    picture.SetOrigin(3, 4);
    picture.SetName("map");
    doc.AddDraftPicture(picture);

    TGroup group;
    group.Name = "G1";
    group.Objects = {model.Elements()[0], model.Elements()[2]};
    model.SetGroups({group});

    doc.SetViewAzimuth(-30);
    doc.SetViewElevation(45);
    doc.GetTime().SetTotalSeconds(1'000'000'000);
    doc.SetAzimuth(12.5);
    doc.SimStep = 15;
    doc.SimStart.SetHour(6);
    doc.SimEnd.SetHour(18);
    doc.SimEnd.SetMinute(30);
    doc.LociShown = true;
    doc.ShadeMode = 2;
    doc.ShadeOption = 1;
    doc.PeriodMode = 1;
    doc.PeriodAux = 7;
    doc.ReflectionLoci = true;
    Ttime start = doc.GetTime();
    start.SetMonthDay(6, 21);
    start.SetHour(5);
    Ttime end = start;
    end.SetHour(19);
    doc.PeriodStarts = {start};
    doc.PeriodEnds = {end};
    doc.PeriodSteps = {20};
    doc.ShadeCurveKind = 2;
    doc.ShadeCurve[50] = 123;
    doc.PrintTitle = "予測";
    doc.FreeWords = "line one\nline two";
    doc.StoreViewPoint(4);
    Tsetubi setubi = doc.GetSetubi();
    setubi.siteLatitude = 35.5;
    setubi.siteLongitude = 139.25;
    setubi.spareText1 = "first";
    setubi.mapAddress = "東京都";
    setubi.areaName = "関東";
    setubi.placeName = "東京";
    doc.SetSetubi(setubi);
}

TEST_F(DocumentSection, FullRoundTripIsByteIdentical) {
    modules_.Modules.push_back(Module("Acme", "A-100"));
    modules_.Makers = {"Acme"};
    Tkage doc;
    Populate(doc, modules_);
    const std::string first = Path("first.vsm");
    ASSERT_TRUE(DocumentFile::Write(first, doc, {}));
    EXPECT_EQ(DocumentFormatVersion(), 10);

    Tkage back;
    ASSERT_TRUE(ReadInto(first, back));
    EXPECT_EQ(contents_.Version, 10);
    EXPECT_EQ(contents_.WriterVersion, DocumentFile::ProgramVersionNumbers());
    EXPECT_TRUE(extra_.empty()); // the array's module is in the database
    const TCadManager& model = back.GetCadManager();
    ASSERT_EQ(model.Count(), 7);
    EXPECT_EQ(model.Buildings.size(), 1u);
    EXPECT_EQ(model.Buildings[0]->Name, "棟A");
    EXPECT_EQ(model.Panels.size(), 1u);
    EXPECT_EQ(model.Towers[0]->Height, 12.5);
    EXPECT_EQ(model.Trees.size(), 1u);
    EXPECT_EQ(model.Polyhedra.size(), 1u);
    EXPECT_EQ(model.Skylines.size(), 1u);
    EXPECT_EQ(model.Sections.size(), 1u);
    ASSERT_EQ(model.GetSites().Count(), 1);
    EXPECT_EQ(model.GetSites().Elements()[0]->GetName(), "敷地");
    ASSERT_EQ(back.GetDraftPictureList().size(), 1u);
    EXPECT_EQ(back.GetDraftPictureList()[0]->GetName(), "map");
    ASSERT_EQ(model.GetGroups().size(), 1u);
    EXPECT_EQ(model.GetGroups()[0].Objects.size(), 2u);
    EXPECT_EQ(back.GetViewAzimuth(), -30);
    EXPECT_EQ(back.GetViewElevation(), 45);
    EXPECT_EQ(back.GetTime().GetTotalSeconds(), 1'000'000'000);
    EXPECT_EQ(back.GetAzimuth(), 12.5);
    EXPECT_EQ(back.SimStep, 15);
    EXPECT_EQ(back.SimStart.GetHour(), 6);
    EXPECT_EQ(back.SimEnd.GetMinute(), 30);
    EXPECT_TRUE(back.LociShown);
    EXPECT_EQ(back.ShadeMode, 2);
    ASSERT_EQ(back.PeriodStarts.size(), 1u);
    EXPECT_EQ(back.PeriodStarts[0].GetMonth(), 6);
    EXPECT_EQ(back.PeriodStarts[0].GetDay(), 21);
    EXPECT_EQ(back.PeriodEnds[0].GetHour(), 19);
    EXPECT_EQ(back.PeriodSteps[0], 20);
    EXPECT_EQ(back.ShadeCurve[50], 123);
    EXPECT_EQ(back.FreeWords, "line one\nline two");
    EXPECT_TRUE(back.HasViewPoint(4));
    EXPECT_EQ(back.GetSetubi().siteLatitude, 35.5);
    EXPECT_EQ(back.GetSetubi().mapAddress, "東京都");
    EXPECT_EQ(back.GetSetubi().placeName, "東京");
    // loading is not undoable
    EXPECT_EQ(back.GetUndoCount(), 0u);

    const std::string second = Path("second.vsm");
    ASSERT_TRUE(DocumentFile::Write(second, back, contents_.Others));
    EXPECT_EQ(Bytes(first), Bytes(second));
}

// The document's own fields, each set to a value no neighbour holds.
struct TOwnFields {
    int32_t simStep;
    std::array<int32_t, 4> simClock; // start hour, minute, end hour, minute
    bool lociShown;
    bool periodFlag;
    bool reflectionLoci;
    int32_t shadeMode;
    int32_t shadeOption;
    int32_t shadeCurveKind;
    int32_t periodMode;
    int32_t periodAux;
};

void SetOwnFields(Tkage& doc, const TOwnFields& f) {
    doc.SimStep = f.simStep;
    doc.SimStart.SetHour(f.simClock[0]);
    doc.SimStart.SetMinute(f.simClock[1]);
    doc.SimEnd.SetHour(f.simClock[2]);
    doc.SimEnd.SetMinute(f.simClock[3]);
    doc.LociShown = f.lociShown;
    doc.PeriodFlag = f.periodFlag;
    doc.ReflectionLoci = f.reflectionLoci;
    doc.ShadeMode = f.shadeMode;
    doc.ShadeOption = f.shadeOption;
    doc.ShadeCurveKind = f.shadeCurveKind;
    doc.PeriodMode = f.periodMode;
    doc.PeriodAux = f.periodAux;
}

void ExpectOwnFields(const Tkage& doc, const TOwnFields& f) {
    EXPECT_EQ(doc.SimStep, f.simStep);
    EXPECT_EQ(doc.SimStart.GetHour(), f.simClock[0]);
    EXPECT_EQ(doc.SimStart.GetMinute(), f.simClock[1]);
    EXPECT_EQ(doc.SimEnd.GetHour(), f.simClock[2]);
    EXPECT_EQ(doc.SimEnd.GetMinute(), f.simClock[3]);
    EXPECT_EQ(doc.LociShown, f.lociShown);
    EXPECT_EQ(doc.PeriodFlag, f.periodFlag);
    EXPECT_EQ(doc.ReflectionLoci, f.reflectionLoci);
    EXPECT_EQ(doc.ShadeMode, f.shadeMode);
    EXPECT_EQ(doc.ShadeOption, f.shadeOption);
    EXPECT_EQ(doc.ShadeCurveKind, f.shadeCurveKind);
    EXPECT_EQ(doc.PeriodMode, f.periodMode);
    EXPECT_EQ(doc.PeriodAux, f.periodAux);
}

// One period: start month, day, hour, minute, end hour, minute and step.
using TPeriodFields = std::array<int32_t, 7>;

void SetPeriods(Tkage& doc, const std::vector<TPeriodFields>& periods) {
    doc.PeriodStarts.clear();
    doc.PeriodEnds.clear();
    doc.PeriodSteps.clear();
    for (const TPeriodFields& p : periods) {
        Ttime start = doc.GetTime();
        start.SetMonthDay(p[0], p[1]);
        start.SetHour(p[2]);
        start.SetMinute(p[3]);
        Ttime end = start;
        end.SetHour(p[4]);
        end.SetMinute(p[5]);
        doc.PeriodStarts.push_back(start);
        doc.PeriodEnds.push_back(end);
        doc.PeriodSteps.push_back(p[6]);
    }
}

std::vector<TPeriodFields> PeriodsOf(const Tkage& doc) {
    std::vector<TPeriodFields> out;
    for (std::size_t i = 0; i < doc.PeriodStarts.size(); ++i) {
        const Ttime& s = doc.PeriodStarts[i];
        const Ttime& e = doc.PeriodEnds.at(i);
        out.push_back({s.GetMonth(), s.GetDay(), s.GetHour(), s.GetMinute(), e.GetHour(),
                       e.GetMinute(), doc.PeriodSteps.at(i)});
    }
    return out;
}

TEST_F(DocumentSection, OwnFieldsRoundTripEachInItsPlace) {
    // Every number distinct from every other field of the section and of its
    // neighbours; the flags in turn, so that one written or read in place of
    // another shows. Each is read over a document holding other values.
    const TOwnFields cases[] = {
        {17, {6, 7, 18, 43}, true, false, false, 2, 4, 3, 1, 9},
        {23, {5, 11, 19, 38}, false, true, false, 0, 3, 2, 5, 8},
        {41, {4, 13, 20, 52}, false, false, true, 3, 1, 0, 2, 6},
        {1, {0, 0, 23, 59}, true, true, true, 1, 2, 1, 0, 4},
        {180, {3, 29, 21, 47}, false, false, false, 4, 0, 4, 3, 2},
    };
    const TOwnFields other = {29, {9, 31, 14, 22}, false, false, false, 7, 7, 7, 7, 7};
    const std::vector<TPeriodFields> periods = {
        {3, 14, 5, 9, 17, 51, 11}, {8, 23, 4, 13, 19, 37, 29}, {12, 2, 7, 26, 16, 58, 10}};
    int n = 0;
    for (const TOwnFields& f : cases) {
        SCOPED_TRACE("case " + std::to_string(n++));
        Tkage doc;
        SetOwnFields(doc, f);
        SetPeriods(doc, periods);
        for (std::size_t i = 0; i < doc.ShadeCurve.size(); ++i) {
            doc.ShadeCurve[i] = static_cast<int32_t>(200 + 3 * i);
        }
        doc.PrintTitle = "title";
        doc.PrintAddress = "address";
        doc.FreeTitle = "free title";
        doc.FreeWords = "free words";
        const std::string path = Path("own" + std::to_string(n) + ".vsm");
        ASSERT_TRUE(DocumentFile::Write(path, doc, {}));

        Tkage back;
        SetOwnFields(back, other);
        SetPeriods(back, {{1, 1, 1, 1, 2, 2, 2}});
        back.PrintTitle = back.PrintAddress = back.FreeTitle = back.FreeWords = "x";
        ASSERT_TRUE(ReadInto(path, back));
        ExpectOwnFields(back, f);
        EXPECT_EQ(PeriodsOf(back), periods);
        EXPECT_EQ(back.ShadeCurve, doc.ShadeCurve);
        EXPECT_EQ(back.PrintTitle, "title");
        EXPECT_EQ(back.PrintAddress, "address");
        EXPECT_EQ(back.FreeTitle, "free title");
        EXPECT_EQ(back.FreeWords, "free words");
    }
}

TEST_F(DocumentSection, SimulationStepAtTheEndsOfItsRange) {
    using namespace KageRecord;
    // 1 to 180 minutes are kept; a step just outside reads as 60.
    const std::pair<int32_t, int32_t> cases[] = {{0, 60}, {1, 1}, {180, 180}, {181, 60}, {-1, 60}};
    for (const auto& [stored, read] : cases) {
        const std::string payload =
            Section(kPeriod, Le32(stored) + Le32(7) + Le32(15) + Le32(17) + Le32(45) + Le32(1) +
                                 Le32(0)) +
            EndSection();
        Tkage doc;
        EXPECT_TRUE(ReadInto(DocumentFileWith(payload), doc)) << stored;
        EXPECT_EQ(doc.SimStep, read) << stored;
        EXPECT_EQ(doc.SimStart.GetMinute(), 15) << stored;
    }
}

TEST_F(DocumentSection, PeriodListCountAgainstItsRecordSize) {
    using namespace KageRecord;
    // Seven int32 fields a period: three periods in 84 bytes are read; a count
    // of four in 96 bytes would fit records of six fields but not of seven.
    std::string three;
    for (int32_t i = 0; i < 3; ++i) {
        for (int32_t v : {2 + i, 10 + i, 4 + i, 20 + i, 14 + i, 40 + i, 5 + i}) {
            three += Le32(v);
        }
    }
    Tkage whole;
    ASSERT_TRUE(ReadInto(DocumentFileWith(Section(kPeriodList, Le32(2) + Le32(3) + three) +
                                          EndSection()),
                         whole));
    EXPECT_EQ(whole.PeriodMode, 2);
    EXPECT_EQ(PeriodsOf(whole), (std::vector<TPeriodFields>{{2, 10, 4, 20, 14, 40, 5},
                                                            {3, 11, 5, 21, 15, 41, 6},
                                                            {4, 12, 6, 22, 16, 42, 7}}));

    Tkage damaged;
    SetPeriods(damaged, {{9, 9, 9, 9, 10, 10, 10}});
    EXPECT_FALSE(ReadInto(DocumentFileWith(Section(kPeriodList, Le32(2) + Le32(4) + three +
                                                                    std::string(12, '\x01')) +
                                           EndSection()),
                          damaged));
    EXPECT_EQ(PeriodsOf(damaged), (std::vector<TPeriodFields>{{9, 9, 9, 9, 10, 10, 10}}));
    EXPECT_EQ(damaged.PeriodMode, 0);
}

TEST_F(DocumentSection, PeriodListOfNoPeriodsAgainstOneThatEndsAfterItsMode) {
    using namespace KageRecord;
    // A count of 0 in the section's last four bytes empties the list; a
    // section that ends after the mode (or two bytes into a count) keeps it.
    const TPeriodFields kept{9, 9, 9, 9, 10, 10, 10};
    struct TCase {
        const char* name;
        std::string payload;
        int32_t mode;
        std::vector<TPeriodFields> periods;
    };
    const TCase cases[] = {
        {"a count of 0", Le32(2) + Le32(0), 2, {}},
        {"the mode only", Le32(3), 3, {kept}},
        {"half a count", Le32(1) + std::string(2, '\0'), 1, {kept}},
        {"one period", Le32(1) + Le32(1) + Le32(3) + Le32(4) + Le32(5) + Le32(6) + Le32(7) +
                           Le32(8) + Le32(9),
         1,
         {{3, 4, 5, 6, 7, 8, 9}}},
    };
    for (const TCase& c : cases) {
        Tkage doc;
        SetPeriods(doc, {kept});
        EXPECT_TRUE(ReadInto(DocumentFileWith(Section(kPeriodList, c.payload) + EndSection()), doc))
            << c.name;
        EXPECT_EQ(doc.PeriodMode, c.mode) << c.name;
        EXPECT_EQ(PeriodsOf(doc), c.periods) << c.name;
    }
}

TEST_F(DocumentSection, ShadeCurveAtTheEndOfItsCount) {
    using namespace KageRecord;
    // The kind alone, or with a count of 0, sets the kind and keeps the
    // points; a count of one point with the section ending after it is
    // refused and changes nothing; one point given is read.
    TShadeCurve first = ShadeCurves::Default();
    first[0] = 55;
    struct TCase {
        const char* name;
        std::string payload;
        bool read;
        int32_t kind;
        TShadeCurve curve;
    };
    const TCase cases[] = {
        {"the kind only", Le32(2), true, 2, ShadeCurves::Default()},
        {"a count of 0", Le32(2) + Le32(0), true, 2, ShadeCurves::Default()},
        {"a count of 1 without its point", Le32(2) + Le32(1), false, 1, ShadeCurves::Default()},
        {"one point", Le32(2) + Le32(1) + Le32(55), true, 2, first},
    };
    for (const TCase& c : cases) {
        Tkage doc;
        ASSERT_EQ(doc.ShadeCurveKind, 1);
        EXPECT_EQ(ReadInto(DocumentFileWith(Section(kShadeCurve, c.payload) + EndSection()), doc),
                  c.read)
            << c.name;
        EXPECT_EQ(doc.ShadeCurveKind, c.kind) << c.name;
        EXPECT_EQ(doc.ShadeCurve, c.curve) << c.name;
    }
}

TEST_F(DocumentSection, VersionFiveIsTheFirstOfTaggedSections) {
    using namespace KageRecord;
    // The same tagged bytes at 5 and 9: sections (version 5 also has the old
    // object readers); at 4 they are old 16-bit records and read as nothing.
    const std::string payload = Section(kShadeMode, Le32(3)) + EndSection();
    for (const int16_t version : {int16_t{5}, int16_t{9}}) {
        Tkage doc;
        EXPECT_TRUE(ReadInto(DocumentFileWith(payload, version), doc)) << version;
        EXPECT_EQ(contents_.Version, version);
        EXPECT_EQ(doc.ShadeMode, 3) << version;
    }
    Tkage four;
    ReadInto(DocumentFileWith(payload, 4), four);
    EXPECT_EQ(contents_.Version, 4);
    EXPECT_EQ(four.ShadeMode, 1);
}

TEST_F(DocumentSection, ArrayModuleRecordRoundTripsWhole) {
    // The document's copy of the module is kept as written, even where the
    // database holds other values for the same maker and model.
    modules_.Modules.push_back(Module("Acme", "A-100"));
    modules_.Makers = {"Acme"};
    Tpvmodule full = Module("Acme", "A-100");
    full.Pmax = 251.5;
    full.Voc = 37.7;
    full.Isc = 8.95;
    full.Vpm = 30.2;
    full.Ipm = 8.33;
    full.Dn = 1.17;
    full.HasCellCount = false;
    full.CellCount = 60.0;
    full.Df = 70.2;
    full.Dfs = full.Dfb = 4.5;
    full.Io = 2.5e-7;
    full.Ios = full.Iob = 2.5e-6;
    full.Il = 8.96;
    full.Rp = -250.5;
    full.Rs = 0.27;
    full.CellType = 6;
    full.HasTempCoef = true;
    full.TempCoef = -0.29;
    full.HasExpectedYield = true;
    full.ExpectedYield = 1050.0;
    full.UsedVoc = 37.5;
    full.UsedIsc = 8.9;
    full.Adjusted = true;
    full.RpDumpA = 0.3;
    full.RpDumpB = -0.4;
    full.RpNegativeAtLowLight = true;
    full.IscCorrection = 0.9;
    full.PhotonIndex = 3;
    Tpv withFull;
    withFull.Modules.push_back(full);
    Tkage doc;
    Populate(doc, withFull);
    const std::string first = Path("first.vsm");
    ASSERT_TRUE(DocumentFile::Write(first, doc, {}));

    Tkage back;
    ASSERT_TRUE(ReadInto(first, back));
    ASSERT_EQ(back.GetCadManager().Panels.size(), 1u);
    const Tpvmodule& read = back.GetCadManager().Panels[0]->Module;
    EXPECT_TRUE(read.Valid);
    EXPECT_EQ(read.Pmax, 251.5);
    EXPECT_EQ(read.Rp, -250.5);
    EXPECT_EQ(read.TempCoef, -0.29);
    EXPECT_EQ(read.PhotonIndex, 3);
    EXPECT_FALSE(read.HasCellCount);
    const std::string second = Path("second.vsm");
    ASSERT_TRUE(DocumentFile::Write(second, back, contents_.Others));
    EXPECT_EQ(Bytes(first), Bytes(second));
}

TEST_F(DocumentSection, SubSectionsAreWrittenInTheirOrder) {
    modules_.Modules.push_back(Module("Acme", "A-100"));
    Tkage doc;
    Populate(doc, modules_);
    const std::string path = Path("order.vsm");
    ASSERT_TRUE(DocumentFile::Write(path, doc, {}));
    const std::string bytes = Bytes(path);
    auto int32At = [&](std::size_t at) {
        int32_t v = 0;
        std::memcpy(&v, bytes.data() + at, 4);
        return v;
    };
    ASSERT_EQ(int32At(6), 2);
    std::vector<int32_t> tags;
    for (std::size_t at = 14; at + 8 <= bytes.size();) {
        tags.push_back(int32At(at));
        if (tags.back() == 1) {
            break;
        }
        at += 8 + static_cast<std::size_t>(int32At(at + 4));
    }
    // no background data (287): the list is empty
    const std::vector<int32_t> expected = {257, 258, 274, 307, 259, 263, 272, 304, 276, 270, 279,
                                           271, 282, 299, 300, 305, 269, 281, 289, 288, 298, 303,
                                           290, 291, 293, 294, 295, 296, 297, 301, 302, 306, 1};
    EXPECT_EQ(tags, expected);
}

TEST_F(DocumentSection, ArraysWhoseModuleIsNotInTheDatabaseAreListedOnce) {
    modules_.Modules.push_back(Module("Acme", "A-100"));
    modules_.Makers = {"Acme"};
    Tkage doc;
    Populate(doc, modules_);
    auto twin = std::make_unique<Tpanel>(*doc.GetCadManager().Panels[0]);
    doc.GetCadManager().Add(twin.release());
    const std::string path = Path("doc.vsm");
    ASSERT_TRUE(DocumentFile::Write(path, doc, {}));

    modules_.Modules.clear(); // the reading machine lacks the module
    extra_.push_back(Module("stale", "entry"));
    Tkage back;
    ASSERT_TRUE(ReadInto(path, back));
    ASSERT_EQ(extra_.size(), 1u);
    EXPECT_EQ(extra_[0].Maker, "Acme");
    EXPECT_EQ(extra_[0].Model, "A-100");
}

TEST_F(DocumentSection, UnknownOverLongAndRefusedSectionsLeaveTheRestIntact) {
    using namespace KageRecord;
    std::string curve = Le32(3) + Le32(102);
    for (int i = 0; i < 102; ++i) {
        curve += Le32(77);
    }
    const std::string payload =
        Section(999, "junk that nobody reads") +
        Section(kShadeMode, Le32(3) + Le32(0x7fffffff)) +           // longer than its handler reads
        Section(kView, F64(1) + F64(2)) +                           // too short: changes nothing
        Section(kShadeCurve, curve) +                               // more than 101 points: refused
        Section(kPrintTexts, Le32(2000) + std::string(2000, 'x')) + // text over 1,024 bytes
        Section(kPeriod, Le32(500) + Le32(7) + Le32(15) + Le32(17) + Le32(45) + Le32(0) + Le32(1)) +
        Section(kShadeOption, Le32(5)) + EndSection();
    Tkage doc;
    const double xmin = doc.GetViewXMin();
    const std::string title = doc.PrintTitle;
    ASSERT_FALSE(title.empty());
    EXPECT_FALSE(ReadInto(DocumentFileWith(payload), doc));
    EXPECT_EQ(doc.ShadeMode, 3);
    EXPECT_EQ(doc.GetViewXMin(), xmin);
    EXPECT_EQ(doc.ShadeCurveKind, 1);
    EXPECT_EQ(doc.ShadeCurve, ShadeCurves::Default());
    EXPECT_EQ(doc.PrintTitle, title); // the over-long text is refused
    EXPECT_EQ(doc.SimStep, 60);       // a step outside 1..180
    EXPECT_EQ(doc.SimStart.GetHour(), 7);
    EXPECT_EQ(doc.SimEnd.GetMinute(), 45);
    EXPECT_TRUE(doc.PeriodFlag);
    EXPECT_EQ(doc.ShadeOption, 5);
}

TEST_F(DocumentSection, NoHandlerReadsPastItsSection) {
    using namespace KageRecord;
    // A site list that claims one site but holds only a fragment of one,
    // followed by a sound section: the fragment must not eat the next one.
    const std::string payload = Section(kSites, Le32(1) + Le32(2) + Le32(400)) +
                                Section(kShadeMode, Le32(4)) + EndSection();
    Tkage doc;
    EXPECT_FALSE(ReadInto(DocumentFileWith(payload), doc));
    EXPECT_EQ(doc.GetCadManager().GetSites().Count(), 0);
    EXPECT_EQ(doc.ShadeMode, 4);
}

TEST_F(DocumentSection, TruncatedFileKeepsWhatWasRead) {
    using namespace KageRecord;
    const std::string path = Path("cut.vsm");
    Put(path, Le16(0) + Le16(2) + Le16(10) + Le32(2) + Le32(1000) + Section(kShadeMode, Le32(2)) +
                  Le32(kShadeOption) + Le32(64) + Le32(9));
    Tkage doc;
    EXPECT_FALSE(ReadInto(path, doc));
    EXPECT_EQ(doc.ShadeOption, 0);
    // The document section claims more than the file holds (a file cut short):
    // its records before the cut are read.
    EXPECT_EQ(doc.ShadeMode, 2);

    const std::string inner = Path("innercut.vsm");
    const std::string body = Section(kShadeMode, Le32(2)) + Le32(kShadeOption) + Le32(64) + Le32(9);
    Put(inner,
        Le16(0) + Le16(2) + Le16(10) + Le32(2) + Le32(static_cast<int32_t>(body.size())) + body);
    Tkage doc2;
    EXPECT_FALSE(ReadInto(inner, doc2));
    EXPECT_EQ(doc2.ShadeMode, 2);
    EXPECT_EQ(doc2.ShadeOption, 0);
}

// A counted text takes up to its buffer of 1,024 bytes with its terminator;
// one byte more is refused and the text stays as it was.
TEST_F(DocumentSection, CountedTextsAtTheBufferAndOneBeyond) {
    using namespace KageRecord;
    struct TCase {
        int32_t length;
        bool read;
    };
    for (const TCase c : {TCase{1023, true}, TCase{1024, true}, TCase{1025, false}}) {
        const std::string text(static_cast<std::size_t>(c.length - 1), 't');
        const std::string payload =
            Section(kReportTitles, Le32(c.length) + text + std::string(1, '\0') + Le32(3) +
                                       std::string("de\0", 3)) +
            EndSection();
        Tkage doc;
        const std::string before = doc.PowerReportTitle;
        EXPECT_EQ(ReadInto(DocumentFileWith(payload), doc), c.read) << c.length;
        EXPECT_EQ(doc.PowerReportTitle, c.read ? text : before) << c.length;
        EXPECT_EQ(doc.ReflectionReportTitle == "de", c.read) << c.length;
    }
}

TEST_F(DocumentSection, ReadOnlySectionsOfOlderWriters) {
    using namespace KageRecord;
    const std::string payload =
        Section(kReportTitles,
                Le32(4) + std::string("abc\0", 4) + Le32(3) + std::string("de\0", 3)) +
        Section(kIgnored, F64(1) + Fixed("x", 21)) +
        Section(kOldPrintTexts, Fixed("title", 100) + Fixed("addr", 300) + Fixed("free", 100) +
                                    std::string(500, 'w')) +
        Section(kLegacySite, "") + EndSection();
    Tkage doc;
    ReadInto(DocumentFileWith(payload), doc);
    EXPECT_EQ(doc.PowerReportTitle, "abc");
    EXPECT_EQ(doc.ReflectionReportTitle, "de");
    EXPECT_EQ(doc.PrintTitle, "title");
    EXPECT_EQ(doc.PrintAddress, "addr");
    EXPECT_EQ(doc.FreeTitle, "free");
    EXPECT_EQ(doc.FreeWords, std::string(499, 'w')); // the last byte ends the text
}

TEST_F(DocumentSection, SettingsTextsAreCutToTheirFields) {
    Tkage doc;
    Tsetubi setubi = doc.GetSetubi();
    setubi.spareText1 = std::string(150, 'a');
    doc.SetSetubi(setubi);
    const std::string path = Path("doc.vsm");
    ASSERT_TRUE(DocumentFile::Write(path, doc, {}));
    Tkage back;
    ASSERT_TRUE(ReadInto(path, back));
    EXPECT_EQ(back.GetSetubi().spareText1, std::string(100, 'a'));
}

TEST_F(DocumentSection, HaspAndInvalidKindsComeBackAsMonsola) {
    for (const int kind : {6, 14, -1, 9}) {
        Tkage doc;
        Tsetubi setubi = doc.GetSetubi();
        setubi.meteoDB = kind;
        doc.SetSetubi(setubi);
        const std::string path = Path("kind.vsm");
        ASSERT_TRUE(DocumentFile::Write(path, doc, {}));
        Tkage back;
        ASSERT_TRUE(ReadInto(path, back));
        EXPECT_EQ(back.GetSetubi().meteoDB, kind == 9 ? 9 : 12) << kind;
    }
}

TEST_F(DocumentSection, ReadingChoosesTheStationAgain) {
    const std::string savedLocale = Platform::ActiveLocale();
    const std::string savedFolder = ProgramFolder();
    Platform::SetActiveLocale("JPN");
    // The weather tests' station fixtures (the source root is three levels up).
    SetProgramFolder(
        (std::filesystem::path(VSM_TEST_DATA_DIR).parent_path().parent_path().parent_path() /
         "weather/tests/data/stations/jpn")
            .string());
    Tkage doc;
    Tsetubi setubi = doc.GetSetubi();
    ASSERT_EQ(setubi.placeName, "京都"); // the fixture's station nearest the default point
    setubi.stationLatitude = 35.6;
    setubi.stationLongitude = 139.7;
    setubi.placeName = "stale";
    doc.SetSetubi(setubi);
    const std::string path = Path("station.vsm");
    ASSERT_TRUE(DocumentFile::Write(path, doc, {}));
    Tkage back;
    ASSERT_TRUE(ReadInto(path, back));
    EXPECT_EQ(back.GetSetubi().placeName, "東京");
    EXPECT_EQ(back.GetSetubi().areaName, "東京都");
    EXPECT_DOUBLE_EQ(back.GetSetubi().stationLatitude, 35 + 41.0 / 60);
    Platform::SetActiveLocale(savedLocale);
    SetProgramFolder(savedFolder);
}

TEST_F(DocumentSection, SectionsOfUnbuiltSubsystemsAreCarriedThrough) {
    using namespace KageRecord;
    const std::string houses = Le32(0) + Le32(42);
    const std::string free = Le32(0);
    Tkage doc;
    const std::string payload =
        Section(kHouses, houses) + Section(kFreeShapes, free) + EndSection();
    const std::string path = Path("carried.vsm");
    Put(path, Le16(0) + Le16(2) + Le16(10) + Section(2, payload) + Section(3, "iv settings") +
                  Section(24, "day plot") + EndSection());
    ASSERT_TRUE(ReadInto(path, doc));
    ASSERT_EQ(contents_.Others.size(), 2u);
    EXPECT_EQ(contents_.Others[0].Tag, 3);

    const std::string again = Path("again.vsm");
    ASSERT_TRUE(DocumentFile::Write(again, doc, contents_.Others));
    const std::string bytes = Bytes(again);
    EXPECT_NE(bytes.find(Section(3, "iv settings")), std::string::npos);
    // the other owners' sections keep their places around the version section
    EXPECT_LT(bytes.find(Section(3, "iv settings")), bytes.find(Le32(17) + Le32(16)));
    EXPECT_GT(bytes.find(Section(24, "day plot")), bytes.find(Le32(17) + Le32(16)));
}

// ---- versions ----

// One tower in the layout of version 8 and earlier.
std::string OldTowerList(float x) {
    return Le32(1) + Le16(2) + F32(x) + F32(1) + F32(0.5f) + F32(9) + F32(0) + Le16(1);
}

TEST_F(DocumentSection, VersionSelectsTheObjectReaders) {
    using namespace KageRecord;
    const std::string payload = Section(kTowers, OldTowerList(6.0f)) + EndSection();
    Tkage eight;
    EXPECT_TRUE(ReadInto(DocumentFileWith(payload, 8), eight));
    EXPECT_EQ(contents_.Version, 8);
    ASSERT_EQ(eight.GetCadManager().Towers.size(), 1u);
    EXPECT_EQ(eight.GetCadManager().Towers[0]->Height, 9.0);

    // version 9 reads the same bytes with the current reader, which refuses them
    Tkage nine;
    EXPECT_FALSE(ReadInto(DocumentFileWith(payload, 9), nine));
    EXPECT_EQ(nine.GetCadManager().Towers.size(), 0u);

    Ttetto tower;
    tower.SetDefaultShape();
    tower.SetHeight(4.0);
    Tkage source;
    source.GetCadManager().Add(new Ttetto(tower));
    const std::string current = Path("nine.vsm");
    ASSERT_TRUE(DocumentFile::Write(current, source, {}));
    std::string bytes = Bytes(current);
    bytes[4] = 9; // the header's version
    Put(current, bytes);
    Tkage back;
    ASSERT_TRUE(ReadInto(current, back));
    ASSERT_EQ(back.GetCadManager().Towers.size(), 1u);
    EXPECT_EQ(back.GetCadManager().Towers[0]->Height, 4.0);
}

// The records of version 8 and earlier whose reader changes at 9, as those
// writers laid them out, each field a value of its own.
std::string OldSiteRecord() {
    // the outline: an int16 count, float pairs (whole metres), an int16; then the azimuth
    return Le16(3) + F32(3) + F32(2) + F32(17) + F32(5) + F32(11) + F32(23) + Le16(7) + F64(-21.5);
}
std::string OldPolyhedronList() {
    return Le32(1) + Le16(2) + F32(4.5f) + F32(-6.5f) + F32(7.25f) + F32(1.75f) + F32(2.5f) +
           Le16(3) + Le16(PTN_6) + Le16(0) + Le16(5) + F32(33.0f) + Le16(1);
}
std::string OldFreeShapeList() {
    return Le32(1) + Le16(4) + F32(41.0f) + Le16(5) + F32(52.0f) + Le16(7) + F32(6.5f) +
           F32(-7.5f) + Le16(1);
}

TEST_F(DocumentSection, OldRecordsAtVersionsEightAndNine) {
    using namespace KageRecord;
    struct TCase {
        const char* kind;
        std::string payload;
        std::function<void(Tkage&)> expectRead; // at 8
        std::function<bool(Tkage&)> none;       // at 9: nothing of it read
    };
    const TCase cases[] = {
        {"site", Section(kLegacySite, OldSiteRecord()),
         [](Tkage& doc) {
             const auto& sites = doc.GetCadManager().GetSites();
             ASSERT_EQ(sites.Count(), 1);
             const Tsikiti& site = *sites.Elements()[0];
             ASSERT_EQ(site.GetPointCount(), 3);
             EXPECT_TRUE(site.GetPoint(0) == (TPoint2{3, 2}));
             EXPECT_TRUE(site.GetPoint(1) == (TPoint2{17, 5}));
             EXPECT_TRUE(site.GetPoint(2) == (TPoint2{11, 23}));
             EXPECT_EQ(doc.GetAzimuth(), -21.5);
         },
         [](Tkage& doc) {
             return doc.GetCadManager().GetSites().Count() == 0 && doc.GetAzimuth() == 0.0;
         }},
        {"polyhedron", Section(kPolyhedra, OldPolyhedronList()),
         [](Tkage& doc) {
             ASSERT_EQ(doc.GetCadManager().Polyhedra.size(), 1u);
             const Tpolyhedron& p = *doc.GetCadManager().Polyhedra[0];
             EXPECT_EQ(p.X, 4.5);
             EXPECT_EQ(p.Y, -6.5);
             // the centre follows from the base and the radius, the base kept
             EXPECT_EQ(p.GetBaseHeight(), 1.75);
             EXPECT_EQ(p.Radius, 2.5);
             EXPECT_EQ(p.PolyPattern, PTN_6);
             EXPECT_FALSE(p.BaseFixChecked);
             EXPECT_EQ(const_cast<Tpolyhedron&>(p).GetDirection(), 33.0);
         },
         [](Tkage& doc) { return doc.GetCadManager().Polyhedra.empty(); }},
        {"free shape", Section(kFreeShapes, OldFreeShapeList()),
         [](Tkage& doc) {
             ASSERT_EQ(doc.GetCadManager().FreeShapes.size(), 1u);
             const Tfree& f = *doc.GetCadManager().FreeShapes[0];
             EXPECT_EQ(f.GetAzimuth(), 41.0);
             EXPECT_EQ(f.TiltAngle, 52.0);
             EXPECT_EQ(f.OriginX, 6.5);
             EXPECT_EQ(f.OriginY, -7.5);
         },
         [](Tkage& doc) { return doc.GetCadManager().FreeShapes.empty(); }},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.kind);
        Tkage eight;
        ASSERT_TRUE(ReadInto(DocumentFileWith(c.payload + EndSection(), 8), eight));
        c.expectRead(eight);
        // version 9 reads the same bytes with the current reader, which refuses them
        Tkage nine;
        EXPECT_FALSE(ReadInto(DocumentFileWith(c.payload + EndSection(), 9), nine));
        EXPECT_TRUE(c.none(nine));
    }
}

// The current records of the same kinds, written by this program: version 9
// reads them back, version 8 takes them for old records; the sites of 304
// are read with the current reader at every version.
TEST_F(DocumentSection, CurrentRecordsAtVersionsEightAndNine) {
    Tkage source;
    TCadManager& model = source.GetCadManager();
    auto tower = std::make_unique<Ttetto>();
    tower->SetDefaultShape();
    tower->Name = "tower";
    model.Add(tower.release());
    auto polyhedron = std::make_unique<Tpolyhedron>();
    polyhedron->SetDefaultShape();
    polyhedron->Name = "polyhedron";
    model.Add(polyhedron.release());
    auto shape = std::make_unique<Tfree>();
    shape->SetDefaultShape();
    shape->Name = "free shape";
    model.Add(shape.release());
    auto site = new Tsikiti();
    for (const TPoint2& p : {TPoint2{0, 0}, TPoint2{19, 0}, TPoint2{19, 13}}) {
        site->AddPoint(p);
    }
    site->SetName("site");
    model.AddSite(site);
    const std::string path = Path("current.vsm");
    ASSERT_TRUE(DocumentFile::Write(path, source, {}));
    const std::string written = Bytes(path);

    auto names = [](const auto& objects) {
        std::vector<std::string> list;
        for (const auto* object : objects) {
            list.push_back(object->Name);
        }
        return list;
    };
    for (const int16_t version : {8, 9}) {
        SCOPED_TRACE(version);
        std::string bytes = written;
        bytes[4] = static_cast<char>(version); // the header's version
        Put(path, bytes);
        Tkage back;
        ReadInto(path, back);
        const TCadManager& read = back.GetCadManager();
        ASSERT_EQ(read.GetSites().Count(), 1);
        EXPECT_EQ(read.GetSites().Elements()[0]->GetName(), "site");
        EXPECT_EQ(read.GetSites().Elements()[0]->GetPointCount(), 3);
        const bool current = version >= 9;
        EXPECT_EQ(names(read.Towers) == std::vector<std::string>{"tower"}, current);
        EXPECT_EQ(names(read.Polyhedra) == std::vector<std::string>{"polyhedron"}, current);
        EXPECT_EQ(names(read.FreeShapes) == std::vector<std::string>{"free shape"}, current);
    }
}

// The current free-shape list is checked against records of at least 8 bytes,
// the code layout's against 2: at 9 a count that fits 2-byte records but not
// 8-byte ones is refused before any shape is read.
TEST_F(DocumentSection, FreeShapeCountAgainstTheRecordSizeOfEachVersion) {
    using namespace KageRecord;
    Tfree shape;
    shape.SetDefaultShape();
    shape.Name = "first";
    const std::string recordPath = Path("record.bin");
    HBINFILE out = BinOpen(recordPath, "wb");
    ASSERT_NE(out, nullptr);
    shape.Write(out);
    BinClose(out);
    const std::string record = Bytes(recordPath);
    const std::string tail(12, '\0');
    // Records after the count: the written one and 12 bytes.
    const int32_t room = static_cast<int32_t>(record.size() + tail.size());
    struct TCase {
        int16_t version;
        int32_t count;
        std::size_t shapes;
    };
    const TCase cases[] = {
        {9, room / 8, 1},     // fits 8-byte records: the first read, the second damaged
        {9, room / 8 + 1, 0}, // one more than 8-byte records fit: refused unread
        {9, room / 2, 0},     // fits 2-byte records only: refused unread
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.count);
        Tkage doc;
        EXPECT_FALSE(ReadInto(
            DocumentFileWith(Section(kFreeShapes, Le32(c.count) + record + tail) + EndSection(),
                             c.version),
            doc));
        EXPECT_EQ(doc.GetCadManager().FreeShapes.size(), c.shapes);
    }
}

TEST_F(DocumentSection, OldFormatFileBelowVersionFive) {
    std::string records = Le16(0) + Le16(2) + Le16(4);
    auto record = [&](int16_t tag, const std::string& payload) {
        records += Le16(tag) + Le16(static_cast<int16_t>(payload.size())) + payload;
    };
    record(257, F32(-10) + F32(-5) + F32(10) + F32(5));
    record(258, F32(35) + F32(139) + F32(15) + F32(36) + F32(140));
    record(262, Le16(90) + Le16(30));
    record(269, Le16(0) + Le16(5) + Le16(10) + Le16(19) + Le16(20) + Le16(1) + Le16(0));
    record(281, Le16(2));
    record(279, Le16(1) + Le16(2) + F32(1) + F32(2) + F32(0.5f) + F32(8) + F32(0) + Le16(1));
    // a record with the stored length 14470 stands for 80,006 bytes
    records += Le16(515) + Le16(14470) + std::string(80006, '\x05');
    record(286, Fixed("old title", 100) + Fixed("", 300) + Fixed("", 100) + Fixed("", 500));
    record(1, "");
    record(281, Le16(9)); // after the end: not read
    const std::string path = Path("old.vsm");
    Put(path, records);

    Tkage doc;
    ASSERT_TRUE(ReadInto(path, doc));
    EXPECT_EQ(contents_.Version, 4);
    EXPECT_EQ(doc.GetViewXMin(), -10);
    EXPECT_EQ(doc.GetViewYMax(), 5);
    EXPECT_EQ(doc.GetSetubi().siteLatitude, 35);
    EXPECT_EQ(doc.GetSetubi().stationLatitude, 36);
    EXPECT_EQ(doc.GetSetubi().stationLongitude, 140);
    EXPECT_EQ(doc.GetAzimuth(), 15);
    EXPECT_EQ(doc.GetViewAzimuth(), 90);
    EXPECT_EQ(doc.GetViewElevation(), 30);
    EXPECT_EQ(doc.SimStep, 60);
    EXPECT_EQ(doc.SimStart.GetHour(), 5);
    EXPECT_EQ(doc.SimEnd.GetMinute(), 20);
    EXPECT_TRUE(doc.LociShown);
    EXPECT_EQ(doc.ShadeMode, 2);
    ASSERT_EQ(doc.GetCadManager().Towers.size(), 1u);
    EXPECT_EQ(doc.GetCadManager().Towers[0]->Height, 8.0);
    EXPECT_EQ(doc.PrintTitle, "old title");
    EXPECT_EQ(doc.GetUndoCount(), 0u);
}

// The old position record: site latitude, longitude and azimuth (12 bytes),
// the station's own latitude and longitude after them only in a longer
// record; without them the station is the site.
TEST_F(DocumentSection, OldPositionRecordAtTwelveBytesAndWithItsStation) {
    struct TCase {
        std::string payload;
        double stationLatitude;
        double stationLongitude;
    };
    const TCase cases[] = {
        {F32(35) + F32(139) + F32(15), 35, 139},
        {F32(35) + F32(139) + F32(15) + F32(36) + F32(140), 36, 140},
    };
    for (const TCase& c : cases) {
        const std::string path = Path("position.vsm");
        Put(path, Le16(0) + Le16(2) + Le16(4) + Le16(258) +
                      Le16(static_cast<int16_t>(c.payload.size())) + c.payload + Le16(1) +
                      Le16(0));
        Tkage doc;
        EXPECT_TRUE(ReadInto(path, doc)) << c.payload.size();
        EXPECT_EQ(doc.GetSetubi().siteLatitude, 35);
        EXPECT_EQ(doc.GetSetubi().siteLongitude, 139);
        EXPECT_EQ(doc.GetAzimuth(), 15);
        EXPECT_EQ(doc.GetSetubi().stationLatitude, c.stationLatitude) << c.payload.size();
        EXPECT_EQ(doc.GetSetubi().stationLongitude, c.stationLongitude) << c.payload.size();
    }
}

// Documents of version 3 and earlier named no weather source outside Japan
// with kind 0: the English edition reads it as kind 5 up to version 3 and
// keeps 0 from version 4 on; the Japanese edition keeps 0 at every version.
TEST_F(DocumentSection, OldWeatherKindSwitchesAtVersionThree) {
    struct TCase {
        const char* locale;
        int16_t version;
        int32_t kind;
    };
    const TCase cases[] = {{"USA", 2, 5}, {"USA", 3, 5}, {"USA", 4, 0}, {"JPN", 3, 0}};
    for (const TCase& c : cases) {
        Platform::SetActiveLocale(c.locale);
        const std::string settings = Fixed("", 21) + Fixed("one", 101) + Fixed("two", 101) +
                                     Fixed("long", 300) + Le16(0) + Fixed("", 21);
        const std::string path = Path("kind.vsm");
        Put(path, Le16(0) + Le16(2) + Le16(c.version) + Le16(274) +
                      Le16(static_cast<int16_t>(settings.size())) + settings + Le16(1) + Le16(0));
        Tkage doc;
        EXPECT_TRUE(ReadInto(path, doc));
        EXPECT_EQ(doc.GetSetubi().meteoDB, c.kind) << c.locale << " " << c.version;
        EXPECT_EQ(doc.GetSetubi().spareText2, "two");
    }
    Platform::SetActiveLocale("JPN");
}

// An old document holding one house list under the given tag.
std::string OldHouseFile(int16_t tag, const std::string& houses) {
    return Le16(0) + Le16(2) + Le16(4) + Le16(tag) + Le16(static_cast<int16_t>(houses.size())) +
           houses + Le16(1) + Le16(0);
}

// The plates of the house in the document's scene: its walls and roof faces.
int ScenePlatesOf(Tkage& doc, const THouse& house) {
    const TColorSetting colours;
    int count = 0;
    for (const Tplate* plate : doc.GetCadManager().MakeScenePlates(colours, false)) {
        count += plate->owner == &house ? 1 : 0;
    }
    return count;
}

TEST_F(DocumentSection, OldHouseRecordsBecomeHouses) {
    // Tagged records at the body corner (tag 12), hip roofs, no attachments.
    const std::string tagged = Le16(2) + F32(1) + F32(-2) + F32(11) + F32(6) + F32(0) + Le16(3) +
                               F32(8) + F32(6) + F32(0.5f) + F32(0.25f) + F32(3) + Le16(4) +
                               Le16(HUS_YOSEMUNE) + Le16(12) + Le16(0) + Le16(1) + Le16(1);
    const std::string path = Path("old_houses.vsm");
    Put(path, OldHouseFile(270, Le16(2) + tagged + tagged));
    Tkage doc;
    ASSERT_TRUE(ReadInto(path, doc));
    const auto& houses = doc.GetCadManager().Houses;
    ASSERT_EQ(houses.size(), 2u);
    const THouse& house = *houses[1];
    EXPECT_EQ(house.GetRoofShape(), HUS_YOSEMUNE);
    EXPECT_DOUBLE_EQ(house.RoofWidth, 10.5);
    EXPECT_DOUBLE_EQ(house.RoofDepth, 9.0);
    EXPECT_DOUBLE_EQ(house.X, 1.0);
    EXPECT_DOUBLE_EQ(house.Y, 6.0);
    // the roof is built: four walls and the four faces of a hip roof
    EXPECT_EQ(ScenePlatesOf(doc, house), 8);
    EXPECT_TRUE(doc.UnconvertedRecords.empty());
    EXPECT_EQ(doc.GetUndoCount(), 0u);

    // saved in the current format and read back as it was
    const std::string again = Path("old_houses_again.vsm");
    ASSERT_TRUE(DocumentFile::Write(again, doc, {}));
    Tkage back;
    ASSERT_TRUE(ReadInto(again, back));
    ASSERT_EQ(back.GetCadManager().Houses.size(), 2u);
    const THouse& read = *back.GetCadManager().Houses[1];
    EXPECT_EQ(read.GetRoofShape(), HUS_YOSEMUNE);
    EXPECT_DOUBLE_EQ(read.RoofWidth, 10.5);
    EXPECT_DOUBLE_EQ(read.TopHeight, 8.0);
    EXPECT_EQ(ScenePlatesOf(back, read), 8);
}

TEST_F(DocumentSection, OldHouseAttachmentsAreNotedAndACutHouseListIsDamage) {
    // The untagged record of the oldest files, with its first two attachment
    // groups set: the house is read, the attachments noted as not converted.
    const std::string groups = Le16(1) + F32(1) + F32(2) + F32(3) + F32(4) + F32(5) + Le16(1) +
                               F32(6) + F32(7) + F32(8) + F32(9) + F32(10) + Le16(0) + F32(11) +
                               F32(12) + F32(13) + F32(14);
    const std::string untagged = F32(1) + F32(-2) + F32(11) + F32(6) + F32(8) + F32(6) + F32(0.5f) +
                                 F32(0.25f) + F32(3) + F32(30) + Le16(9) + groups +
                                 std::string("old house\0", 10) + Le16(1);
    const std::string path = Path("oldest_houses.vsm");
    Put(path, OldHouseFile(266, Le16(1) + untagged));
    Tkage doc;
    ASSERT_TRUE(ReadInto(path, doc));
    ASSERT_EQ(doc.GetCadManager().Houses.size(), 1u);
    const THouse& house = *doc.GetCadManager().Houses[0];
    EXPECT_EQ(house.Name, "old house");
    EXPECT_EQ(house.GetRoofShape(), HUS_KIRITUMA) << "9 is no shape";
    EXPECT_DOUBLE_EQ(const_cast<THouse&>(house).GetDirection(), 30.0);
    EXPECT_EQ(ScenePlatesOf(doc, house), 6);
    ASSERT_EQ(doc.UnconvertedRecords.size(), 1u);
    EXPECT_EQ(doc.UnconvertedRecords[0].Tag, 266);

    // A list that claims two houses but ends inside the second: the file is
    // damaged and the house read before stays.
    Put(path, OldHouseFile(266, Le16(2) + untagged + untagged.substr(0, 30)));
    Tkage cut;
    EXPECT_FALSE(ReadInto(path, cut));
    EXPECT_EQ(cut.GetCadManager().Houses.size(), 1u);
}

// The 16-bit count of an old list against what is left of the file, records
// of at least one byte: a count of exactly the bytes left is read (the second
// house is cut: damage, the first stays), one more is refused unread.
TEST_F(DocumentSection, OldListCountAtTheBytesLeft) {
    const std::string tagged = Le16(2) + F32(1) + F32(-2) + F32(11) + F32(6) + F32(0) + Le16(3) +
                               F32(8) + F32(6) + F32(0.5f) + F32(0.25f) + F32(3) + Le16(1);
    const auto left = static_cast<int16_t>(tagged.size());
    for (const int16_t count : {left, static_cast<int16_t>(left + 1)}) {
        SCOPED_TRACE(count);
        const std::string path = Path("old_count.vsm");
        Put(path, OldHouseFile(270, Le16(count) + tagged));
        Tkage doc;
        EXPECT_FALSE(ReadInto(path, doc));
        EXPECT_EQ(doc.GetCadManager().Houses.size(), count == left ? 1u : 0u);
    }
}

// The arrays of a file below version 5: record 261 holds a count and the
// records; record 275 announces a count of arrays and each 276 names one of
// them by its index, from 0 to one below the count. An index at the count
// names no array: the record is damage and is passed over. The announced
// count is held against the rest of the file, where its records come.
TEST_F(DocumentSection, OldArraysByTheirAnnouncedIndices) {
    // The old head: width, depth, x, y, two unused floats, tilt; then the end tag.
    auto array = [](float x) {
        return F32(4.25f) + F32(2.75f) + F32(x) + F32(x + 0.5f) + F32(99) + F32(98) + F32(0.25f) +
               Le16(1);
    };
    auto record = [](int16_t tag, const std::string& payload) {
        return Le16(tag) + Le16(static_cast<int16_t>(payload.size())) + payload;
    };
    const std::string header = Le16(0) + Le16(2) + Le16(4);
    const std::string end = Le16(1) + Le16(0);
    const std::string sound = header + record(261, Le16(1) + array(1.0f)) + record(275, Le16(2)) +
                              record(276, Le16(1) + array(5.0f)) +
                              record(276, Le16(0) + array(3.0f)) + end;
    struct TCase {
        const char* what;
        std::string file;
        bool sound;
        std::vector<double> xs;
    };
    const TCase cases[] = {
        {"indices 1 and 0 of two", sound, true, {1.0, 5.0, 3.0}},
        {"index 2 of two",
         header + record(275, Le16(2)) + record(276, Le16(2) + array(7.0f)) +
             record(276, Le16(1) + array(5.0f)) + end,
         false,
         {5.0}},
        {"index 1 twice",
         header + record(275, Le16(2)) + record(276, Le16(1) + array(5.0f)) +
             record(276, Le16(1) + array(7.0f)) + end,
         false,
         {5.0}},
        {"index -1",
         header + record(275, Le16(1)) + record(276, Le16(-1) + array(7.0f)) + end,
         false,
         {}},
        // The count against the rest of the file (40 bytes here), 6 bytes an array.
        {"six announced, one given",
         header + record(275, Le16(6)) + record(276, Le16(0) + array(5.0f)) + end,
         true,
         {5.0}},
        {"seven announced",
         header + record(275, Le16(7)) + record(276, Le16(0) + array(5.0f)) + end,
         false,
         {}},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string path = Path("old_arrays.vsm");
        Put(path, c.file);
        Tkage doc;
        EXPECT_EQ(ReadInto(path, doc), c.sound);
        const auto& panels = doc.GetCadManager().Panels;
        ASSERT_EQ(panels.size(), c.xs.size());
        for (std::size_t i = 0; i < panels.size(); ++i) {
            EXPECT_EQ(panels[i]->Position.x, c.xs[i]) << i;
            EXPECT_EQ(panels[i]->Position.y, c.xs[i] + 0.5) << i;
            EXPECT_EQ(panels[i]->ArrayWidth, 4.25) << i;
            EXPECT_EQ(panels[i]->ArrayDepth, 2.75) << i;
            EXPECT_EQ(panels[i]->Tilt, 0.25) << i;
        }
    }
}

// The weather kind an old file ends with: kind 2 with a METPV version above
// 1.99 (record 285) becomes 3; kind 0 of a file of version 3 or lower becomes
// 5 outside the Japanese edition.
TEST_F(DocumentSection, OldWeatherKindsAtTheirVersions) {
    struct TCase {
        const char* locale;
        int16_t version;
        int16_t kind;
        float metpv; // 0: no record 285
        int32_t expected;
    };
    const TCase cases[] = {
        {"USA", 3, 0, 0.0f, 5}, {"USA", 4, 0, 0.0f, 0},  {"JPN", 3, 0, 0.0f, 0},
        {"USA", 3, 2, 0.0f, 2}, {"JPN", 4, 2, 1.98f, 2}, {"JPN", 4, 2, 2.0f, 3},
        {"JPN", 4, 3, 1.5f, 3}, {"JPN", 4, 0, 2.5f, 0},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(std::string(c.locale) + " version " + std::to_string(c.version) + " kind " +
                     std::to_string(c.kind) + " metpv " + std::to_string(c.metpv));
        Platform::SetActiveLocale(c.locale);
        std::string records = Le16(0) + Le16(2) + Le16(c.version);
        const std::string settings = Fixed("", 21) + Fixed("", 101) + Fixed("", 101) +
                                     Fixed("", 300) + Le16(c.kind) + Fixed("", 21);
        records += Le16(274) + Le16(static_cast<int16_t>(settings.size())) + settings;
        if (c.metpv != 0.0f) {
            records += Le16(285) + Le16(4) + F32(c.metpv);
        }
        records += Le16(1) + Le16(0);
        const std::string path = Path("weather.vsm");
        Put(path, records);
        Tkage doc;
        ASSERT_TRUE(ReadInto(path, doc));
        EXPECT_EQ(doc.GetSetubi().meteoDB, c.expected);
    }
}

TEST_F(DocumentSection, FilesWithoutAHeaderAreRefused) {
    const std::string path = Path("nothing.vsm");
    Put(path, Le16(5) + Le16(2) + Le16(0));
    Tkage doc;
    DocumentFile::TContents contents;
    EXPECT_FALSE(DocumentFile::Read(path, doc, modules_, extra_, contents));
    EXPECT_EQ(contents.Version, 0);
    EXPECT_FALSE(DocumentFile::Read(Path("missing.vsm"), doc, modules_, extra_, contents));
}

TEST_F(DocumentSection, AFailedSaveKeepsThePreviousFile) {
    Tkage doc;
    modules_.Modules.push_back(Module("Acme", "A-100"));
    Populate(doc, modules_);
    // The previous file in a folder that cannot be written: the temporary file
    // cannot be made there. A superuser passes the folder's permissions, so the
    // write is also refused by the file size limit.
    const std::string folder = Path("locked");
    std::filesystem::create_directory(folder);
    const std::string path = folder + "/keep.vsm";
    Put(path, "previous contents");
    std::filesystem::permissions(folder, std::filesystem::perms::owner_read |
                                             std::filesystem::perms::owner_exec);
    {
        TFileSizeLimit limit(8);
        EXPECT_FALSE(DocumentFile::Write(path, doc, {}));
    }
    std::filesystem::permissions(folder, std::filesystem::perms::owner_all);
    EXPECT_EQ(Bytes(path), "previous contents");
    // no temporary file is left behind
    int entries = 0;
    for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(folder)) {
        ++entries;
    }
    EXPECT_EQ(entries, 1);
    // a folder in the way of the rename, and a folder that does not exist
    const std::string inTheWay = Path("folder.vsm");
    std::filesystem::create_directory(inTheWay);
    std::filesystem::create_directory(inTheWay + "/inner");
    EXPECT_FALSE(DocumentFile::Write(inTheWay, doc, {}));
    EXPECT_TRUE(std::filesystem::is_directory(inTheWay + "/inner"));
    std::filesystem::remove_all(inTheWay);
    EXPECT_FALSE(DocumentFile::Write(Path("no/such/folder.vsm"), doc, {}));
    // once the folder can be written the save goes through
    ASSERT_TRUE(DocumentFile::Write(path, doc, {}));
    EXPECT_EQ(Bytes(path).substr(0, 6), Le16(0) + Le16(2) + Le16(10));
    std::filesystem::remove_all(folder);
}

TEST_F(DocumentSection, RooftopBlocksOfOldDocumentsAreBuildingsThatSurviveASave) {
    // An old document's building with one rooftop block: the conversion makes
    // the block a building on the roof, which a save and a read keep as it is
    // and do not make again.
    Tkage doc;
    auto host = std::make_unique<Tbuild>();
    host->SetDefaultShape();
    host->Height = 10.0;
    host->Vertices[0] = TPoint2(2.0, 3.0);
    host->LegacyBlockCount = 1;
    TLegacyRoofBlock& block = host->LegacyBlocks[0];
    block.name = "塔屋";
    block.nameVisible = true;
    block.xs = {0.0, 2.0, 2.0, 0.0};
    block.ys = {0.0, 0.0, 1.5, 1.5};
    block.height = 3.0f;
    doc.GetCadManager().Add(host.release());
    doc.SplitOldAttachments();
    ASSERT_EQ(doc.GetBuildingCount(), 2u);
    EXPECT_EQ(doc.GetBuilding(0)->LegacyBlockCount, 0);
    const auto expectBlock = [](const Tbuild& b) {
        EXPECT_EQ(b.Name, "塔屋");
        EXPECT_TRUE(b.NameVisible);
        EXPECT_EQ(b.VertexCount, 4);
        EXPECT_TRUE(b.Vertices[0] == TPoint2(2.0, 3.0));
        EXPECT_TRUE(b.Vertices[2] == TPoint2(4.0, 4.5));
        EXPECT_EQ(b.Height, 3.0);
        EXPECT_EQ(b.Z, 10.0); // on the host's roof
    };
    expectBlock(*doc.GetBuilding(1));

    const std::string first = Path("first.vsm");
    ASSERT_TRUE(DocumentFile::Write(first, doc, {}));
    Tkage back;
    ASSERT_TRUE(ReadInto(first, back));
    ASSERT_EQ(back.GetBuildingCount(), 2u);
    expectBlock(*back.GetBuilding(1));
    EXPECT_EQ(back.GetBuilding(0)->Height, 10.0);
    const std::string second = Path("second.vsm");
    ASSERT_TRUE(DocumentFile::Write(second, back, contents_.Others));
    EXPECT_EQ(Bytes(first), Bytes(second));
}

// A building's plan holds three placed module arrays and one 3D array renders
// the middle one: the read document's plan keeps that one alone and the 3D
// array is the host's first.
TEST_F(DocumentSection, ReadingDropsThePlanArraysNoArrayRenders) {
    Tkage doc;
    TCadManager& model = doc.GetCadManager();
    auto building = std::make_unique<Tbuild>();
    building->SetDefaultShape();
    for (int k = 0; k < 3; ++k) {
        auto array = std::make_unique<TF_Panel>(k);
        array->mdl_xw = 1.0;
        array->mdl_yw = 0.5;
        TPanelFace face;
        face.number = 0;
        face.xw = 10.0;
        face.yw = 6.0;
        array->Place(TPoint2(0.5, 0.5 + 2.0 * k), 0, 0, face, true, 0, -1);
        building->Plan.AddItem(std::move(array));
    }
    Tbuild* host = building.get();
    model.Add(building.release());
    auto panel = std::make_unique<Tpanel>();
    panel->SetDefaultShape();
    panel->HostKind = CAD_BUILDING;
    panel->HostId = host->Id;
    panel->HostItem = 1;
    model.Add(panel.release());
    const std::string first = Path("first.vsm");
    ASSERT_TRUE(DocumentFile::Write(first, doc, {}));

    Tkage back;
    ASSERT_TRUE(ReadInto(first, back));
    ASSERT_EQ(back.GetBuildingCount(), 1u);
    ASSERT_EQ(back.GetPanelCount(), 1u);
    const TFusezu& plan = back.GetBuilding(0)->Plan;
    ASSERT_EQ(plan.GetPanelCount(), 1);
    EXPECT_EQ(plan.GetPanel(0)->array_no, 1);
    EXPECT_EQ(back.GetPanel(0)->HostId, back.GetBuilding(0)->Id);
    EXPECT_EQ(back.GetPanel(0)->HostItem, 0);
}

// ---- houses ----

// A house in plan mode on a 12 x 9 roof whose first face carries a plan array
// of three modules.
std::unique_ptr<THouse> HouseWithRoofArray(int32_t id, int32_t shape = HUS_KIRITUMA) {
    auto house = std::make_unique<THouse>();
    house->SetDefaultShape();
    house->Id = id;
    house->Name = "home";
    house->IsPlanMode = true;
    house->SetRoofShape(shape);
    std::vector<TPoint2> outline = {{0, 0}, {0, 9}, {12, 9}, {12, 0}, {0, 0}};
    auto roof = std::make_unique<TYane>();
    roof->SetOutline(outline);
    house->Plan.AddItem(std::move(roof));
    house->MakeFromRoofPlan();
    TF_Panel array(0);
    array.mdl_xw = 1.0;
    array.mdl_yw = 1.6;
    array.Place(TPoint2(2.0, 1.0), 0, 0, house->Plan.GetYane(0)->GetYanemen(0)->GetPanelFace(),
                true, 0, -1);
    array.SetModule(-1, 2, 0, false);
    array.SetModule(-1, 4, 0, false);
    house->Plan.AddItemCopy(array);
    Thansha_moni monitor;
    monitor.Reset(nullptr);
    monitor.Name = "check";
    house->Monitors.push_back(monitor);
    return house;
}

TEST_F(DocumentSection, AHipAndGableHouseAndItsRoofArrayShowAndSaveAsRead) {
    using namespace KageRecord;
    modules_.Modules.push_back(Module("Acme", "A-100"));
    Tkage doc;
    auto panel = std::make_unique<Tpanel>();
    panel->SetDefaultShape();
    panel->Module = modules_.Modules.at(0);
    panel->ArrayShape = PANEL_BARA;
    panel->HostKind = CAD_HOUSE;
    panel->HostId = 1;
    panel->HostItem = 0;
    panel->ScatteredModuleCount = 3;
    doc.GetCadManager().Add(panel.release());
    doc.GetCadManager().Add(HouseWithRoofArray(1, HUS_IRIMOYA).release());
    const std::string first = Path("irimoya.vsm");
    ASSERT_TRUE(DocumentFile::Write(first, doc, {}));

    Tkage back;
    ASSERT_TRUE(ReadInto(first, back));
    ASSERT_EQ(back.GetCadManager().Houses.size(), 1u);
    const THouse& house = *back.GetCadManager().Houses[0];
    EXPECT_EQ(house.GetRoofShape(), HUS_IRIMOYA);
    const TColorSetting colours;
    const std::vector<Tplate*> plates = back.GetCadManager().MakeScenePlates(colours, false);
    int housePlates = 0;
    int modulePlates = 0;
    for (const Tplate* plate : plates) {
        housePlates += plate->owner == &house ? 1 : 0;
        modulePlates += plate->owner == back.GetPanel(0) ? 1 : 0;
    }
    // the hip-and-gable house's 10 plates (a gable house has 6) and the three
    // modules in the scene
    EXPECT_EQ(housePlates, 10);
    EXPECT_EQ(modulePlates, 3);
    const std::string second = Path("irimoya2.vsm");
    ASSERT_TRUE(DocumentFile::Write(second, back, contents_.Others));
    EXPECT_EQ(Bytes(first), Bytes(second));
}

TEST_F(DocumentSection, ArraysOnHousesKeepTheirModulesAndHouseIdsStay) {
    using namespace KageRecord;
    modules_.Modules.push_back(Module("Acme", "A-100"));
    Tkage doc;
    TCadManager& model = doc.GetCadManager();
    // The array is object 0; the house on which it lies has id 1.
    auto panel = std::make_unique<Tpanel>();
    panel->SetDefaultShape();
    panel->Module = modules_.Modules.at(0);
    panel->ArrayShape = PANEL_BARA;
    panel->HostKind = CAD_HOUSE;
    panel->HostId = 1;
    panel->HostItem = 0;
    panel->ScatteredModuleCount = 3;
    for (int k = 0; k < 3; ++k) {
        panel->Cell(k).CircuitIndex = 0;
        panel->Cell(k).StringIndex = 1;
        panel->Cell(k).StringPosition = k;
    }
    model.Add(panel.release());
    doc.GetCadManager().Add(HouseWithRoofArray(1).release());
    ASSERT_EQ(doc.GetCadManager().Houses.size(), 1u);
    ASSERT_EQ(doc.GetCadManager().Houses[0]->Plan.GetPanel(0)->maisu, 3);
    const std::string first = Path("first.vsm");
    ASSERT_TRUE(DocumentFile::Write(first, doc, {}));

    const auto expectArray = [](const Tkage& d) {
        ASSERT_EQ(d.GetPanelCount(), 1u);
        const Tpanel& array = *d.GetPanel(0);
        EXPECT_EQ(array.ScatteredModuleCount, 3);
        EXPECT_EQ(array.HostId, 1);
        EXPECT_EQ(array.CountWiredModules(), 3);
        EXPECT_EQ(array.Cell(2).StringPosition, 2);
    };
    Tkage back;
    ASSERT_TRUE(ReadInto(first, back));
    expectArray(back);
    // a scene build, then a save and a read
    const TColorSetting colours;
    back.GetCadManager().MakeScenePlates(colours, false);
    expectArray(back);
    const std::string second = Path("second.vsm");
    ASSERT_TRUE(DocumentFile::Write(second, back, contents_.Others));
    Tkage again;
    ASSERT_TRUE(ReadInto(second, again));
    expectArray(again);
    EXPECT_EQ(Bytes(first), Bytes(second));

    // A building added afterwards does not take the house's id.
    auto building = std::make_unique<Tbuild>();
    building->SetDefaultShape();
    again.AddObject(building.get());
    ASSERT_EQ(again.GetBuildingCount(), 1u);
    const int32_t id = again.GetBuilding(0)->Id;
    EXPECT_NE(id, 1);
    EXPECT_NE(id, again.GetPanel(0)->Id);
    EXPECT_TRUE(again.GetCadManager().GetPanelsOnHost(id).empty());
    // nor does a copy of an object that claims it
    auto claimant = std::make_unique<Tbuild>();
    claimant->SetDefaultShape();
    claimant->Id = 1;
    again.AddObject(claimant.get());
    ASSERT_EQ(again.GetBuildingCount(), 2u);
    EXPECT_NE(again.GetBuilding(1)->Id, 1);
}

// ---- site and weather settings ----

// Every stored field of the site and weather settings, with a value none of
// the others holds: the numbers, the texts (each shorter than its field) and
// the twelve monthly albedos.
Tsetubi DistinctSetubi(const Tsetubi& base, int seed) {
    Tsetubi s = base;
    const double d = 0.125 * seed;
    s.siteLatitude = 31.25 + d;
    s.siteLongitude = 131.5 + d;
    s.stationLatitude = 32.75 + d;
    s.stationLongitude = 132.875 + d;
    const std::string n = std::to_string(seed);
    s.areaName = "area" + n;
    s.placeName = "place" + n;
    s.spareText1 = "first spare" + n;
    s.spareText2 = "second spare" + n;
    s.spareLongText = "long spare" + n;
    s.mapAddress = "address" + n;
    s.mapSearchText = "search" + n;
    s.albedo.annual = seed % 2 == 0;
    s.albedo.annualValue = 0.3 + 0.001 * seed;
    for (int m = 0; m < 12; ++m) {
        s.albedo.monthly[static_cast<std::size_t>(m)] = 0.05 + 0.01 * m + 0.001 * seed;
    }
    s.meteoDB = seed % 2 == 0 ? 9 : 5;
    s.SetMetpvYearKind(seed % 3);
    s.useSnowData = seed % 2 == 1;
    return s;
}

void ExpectSetubi(const Tsetubi& read, const Tsetubi& want, const std::string& what) {
    EXPECT_EQ(read.siteLatitude, want.siteLatitude) << what;
    EXPECT_EQ(read.siteLongitude, want.siteLongitude) << what;
    EXPECT_EQ(read.stationLatitude, want.stationLatitude) << what;
    EXPECT_EQ(read.stationLongitude, want.stationLongitude) << what;
    EXPECT_EQ(read.areaName, want.areaName) << what;
    EXPECT_EQ(read.placeName, want.placeName) << what;
    EXPECT_EQ(read.spareText1, want.spareText1) << what;
    EXPECT_EQ(read.spareText2, want.spareText2) << what;
    EXPECT_EQ(read.spareLongText, want.spareLongText) << what;
    EXPECT_EQ(read.mapAddress, want.mapAddress) << what;
    EXPECT_EQ(read.mapSearchText, want.mapSearchText) << what;
    EXPECT_EQ(read.albedo.annual, want.albedo.annual) << what;
    EXPECT_EQ(read.albedo.annualValue, want.albedo.annualValue) << what;
    EXPECT_EQ(read.albedo.monthly, want.albedo.monthly) << what;
    EXPECT_EQ(read.meteoDB, want.meteoDB) << what;
    EXPECT_EQ(read.GetMetpvYearKind(), want.GetMetpvYearKind()) << what;
    EXPECT_EQ(read.useSnowData, want.useSnowData) << what;
}

TEST_F(DocumentSection, SiteAndWeatherSettingsComeBackEachInItsPlace) {
    // Two settings of different values in turn, each read over the other.
    for (const int seed : {1, 2, 3}) {
        Tkage doc;
        const Tsetubi want = DistinctSetubi(doc.GetSetubi(), seed);
        doc.SetSetubi(want);
        const std::string path = Path("setubi" + std::to_string(seed) + ".vsm");
        ASSERT_TRUE(DocumentFile::Write(path, doc, {}));
        Tkage back;
        back.SetSetubi(DistinctSetubi(back.GetSetubi(), seed + 10));
        ASSERT_TRUE(ReadInto(path, back));
        ExpectSetubi(back.GetSetubi(), want, "seed " + std::to_string(seed));
    }
}

TEST_F(DocumentSection, EveryWeatherKindAndYearSeriesComesBack) {
    // Kinds 0 to 13 are kept but HASP (6), which a document cannot carry;
    // one past either end reads as the default kind.
    for (int kind = -1; kind <= 14; ++kind) {
        for (int32_t year = 0; year < 3; ++year) {
            Tkage doc;
            Tsetubi setubi = doc.GetSetubi();
            setubi.meteoDB = kind;
            setubi.SetMetpvYearKind(year);
            setubi.useSnowData = (kind + year) % 2 == 0;
            doc.SetSetubi(setubi);
            const std::string path = Path("kind.vsm");
            ASSERT_TRUE(DocumentFile::Write(path, doc, {}));
            Tkage back;
            Tsetubi other = back.GetSetubi();
            other.SetMetpvYearKind((year + 1) % 3);
            other.useSnowData = !setubi.useSnowData;
            back.SetSetubi(other);
            ASSERT_TRUE(ReadInto(path, back));
            const bool kept = kind >= 0 && kind <= 13 && kind != 6;
            EXPECT_EQ(back.GetSetubi().meteoDB, kept ? kind : 12) << kind;
            EXPECT_EQ(back.GetSetubi().GetMetpvYearKind(), year) << kind;
            EXPECT_EQ(back.GetSetubi().useSnowData, setubi.useSnowData) << kind << " " << year;
        }
    }
}

TEST_F(DocumentSection, SettingsTextsAtTheirFieldLengths) {
    // A text of one byte less than its field comes back whole; the field's
    // length and one more are cut to one byte less.
    struct TText {
        const char* name;
        std::string Tsetubi::*text;
        std::size_t field;
    };
    const TText texts[] = {
        {"spareText1", &Tsetubi::spareText1, 101},   {"spareText2", &Tsetubi::spareText2, 101},
        {"spareLongText", &Tsetubi::spareLongText, 300},
        {"mapAddress", &Tsetubi::mapAddress, 101},   {"mapSearchText", &Tsetubi::mapSearchText, 101},
    };
    for (const TText& t : texts) {
        for (const std::size_t length : {t.field - 1, t.field, t.field + 1}) {
            Tkage doc;
            Tsetubi setubi = doc.GetSetubi();
            for (const TText& other : texts) {
                setubi.*other.text = other.name;
            }
            setubi.*t.text = std::string(length, 'a');
            doc.SetSetubi(setubi);
            const std::string path = Path("texts.vsm");
            ASSERT_TRUE(DocumentFile::Write(path, doc, {}));
            Tkage back;
            ASSERT_TRUE(ReadInto(path, back));
            for (const TText& other : texts) {
                const std::string want =
                    &other == &t ? std::string(std::min(length, t.field - 1), 'a') : other.name;
                EXPECT_EQ(back.GetSetubi().*other.text, want)
                    << t.name << " of " << length << ": " << other.name;
            }
        }
    }
}

TEST_F(DocumentSection, ADamagedAlbedoRecordIsDamageAndChangesNoAlbedo) {
    using namespace KageRecord;
    // A monthly record whose second section claims more than the file holds,
    // and one that ends before its end section, beside a sound one.
    const std::string annual = Section(2, Le32(1)) + Section(3, F64(0.45));
    struct TCase {
        const char* what;
        std::string record;
        bool sound;
        double albedo;
    };
    const TCase cases[] = {
        {"sound", annual + EndSection(), true, 0.45},
        {"bad length", Section(2, Le32(1)) + Le32(3) + Le32(100000) + F64(0.45), false, 0.2},
        {"no end section", annual, false, 0.45},
    };
    for (const TCase& c : cases) {
        Tkage doc;
        const bool sound = ReadInto(
            DocumentFileWith(Section(kAlbedo, c.record) + Section(kShadeMode, Le32(3)) +
                             EndSection()),
            doc);
        EXPECT_EQ(sound, c.sound) << c.what;
        EXPECT_EQ(doc.GetSetubi().albedo.annualValue, c.albedo) << c.what;
        EXPECT_EQ(doc.ShadeMode, 3) << c.what << ": the sections after it are read";
    }
}

TEST_F(DocumentSection, AnObjectListPromisingMoreObjectsThanItHoldsIsDamage) {
    using namespace KageRecord;
    // Lists of the document whose count fits records of the smallest size (an
    // end section) but not the records they hold: one object stored, two
    // promised. The file is damaged and the object read before stays; no
    // blank object takes the missing one's place.
    THouse house;
    house.SetDefaultShape();
    house.Name = "stored house";
    Tpanel panel;
    panel.SetDefaultShape();
    panel.Name = "stored array";
    Ttetto tower;
    tower.SetDefaultShape();
    tower.Name = "stored tower";
    const std::string path = Path("one.bin");
    auto record = [&](const auto& object) {
        HBINFILE out = BinOpen(path, "wb");
        object.Write(out);
        BinClose(out);
        return Bytes(path);
    };
    struct TCase {
        const char* what;
        int32_t tag;
        std::string head;
        std::string one;
        std::size_t (*count)(const Tkage&);
    };
    const TCase cases[] = {
        {"houses", kHouses, Le32(2) + Le32(7), record(house),
         [](const Tkage& d) { return d.GetCadManager().Houses.size(); }},
        {"arrays", kPanels, Le32(2), record(panel),
         [](const Tkage& d) { return d.GetCadManager().Panels.size(); }},
        {"towers", kTowers, Le32(2), record(tower),
         [](const Tkage& d) { return d.GetCadManager().Towers.size(); }},
    };
    for (const TCase& c : cases) {
        ASSERT_GT(c.one.size(), 2u * 8u) << c.what;
        // As many as it holds: sound.
        std::string whole = c.head;
        whole.replace(0, 4, Le32(1));
        Tkage sound;
        EXPECT_TRUE(ReadInto(DocumentFileWith(Section(c.tag, whole + c.one) +
                                              Section(kShadeMode, Le32(3)) + EndSection()),
                             sound))
            << c.what;
        EXPECT_EQ(c.count(sound), 1u) << c.what;
        // One more than it holds.
        Tkage damaged;
        EXPECT_FALSE(ReadInto(DocumentFileWith(Section(c.tag, c.head + c.one) +
                                               Section(kShadeMode, Le32(3)) + EndSection()),
                              damaged))
            << c.what;
        EXPECT_EQ(c.count(damaged), 1u) << c.what;
        EXPECT_EQ(damaged.ShadeMode, 3) << c.what << ": the sections after it are read";
    }
}

TEST_F(DocumentSection, PeriodsAtTheEndsOfTheirFields) {
    // The first and the last month, day, hour and minute, each period unlike
    // its neighbours.
    const std::vector<TPeriodFields> periods = {{1, 1, 0, 0, 23, 59, 1},
                                                {12, 31, 23, 59, 0, 0, 180},
                                                {2, 28, 12, 30, 13, 1, 60}};
    Tkage doc;
    SetPeriods(doc, periods);
    doc.PeriodMode = 3;
    const std::string path = Path("periods.vsm");
    ASSERT_TRUE(DocumentFile::Write(path, doc, {}));
    for (const int32_t mode : {0, 1, 2, 3}) {
        doc.PeriodMode = mode;
        ASSERT_TRUE(DocumentFile::Write(path, doc, {}));
        Tkage back;
        SetPeriods(back, {{5, 5, 5, 5, 6, 6, 6}});
        back.PeriodMode = (mode + 1) % 4;
        ASSERT_TRUE(ReadInto(path, back));
        EXPECT_EQ(back.PeriodMode, mode);
        EXPECT_EQ(PeriodsOf(back), periods) << mode;
    }
}

} // namespace

} // namespace document_kagerecord_test_file
