// The simulation summary document: the golden document byte for byte, the
// number and angle rules at their edges, user texts with XML specials and
// characters outside code page 932, and the document read back by the report
// library's own reader.

#include "reports/simulationinformation.h"

#include "core/numformat.h"
#include "document/kage.h"
#include "economics/econo.h"
#include "model/setubi.h"
#include "platform/codec.h"
#include "reportlib/informationreaders.h"
#include "yield/coveredperiod.h"
#include "yield/watt.h"

#include <gtest/gtest.h>

#include <string>

namespace reports_simulationinformation_test_file {

namespace {

using Platform::Codec::TCodePage;

// Holds one complete set of inputs whose results can be worked out by hand. A test changes single
// fields and has the summary made again, so the members must be filled before any text is
// requested.
class SimulationInformation : public ::testing::Test {
protected:
    void SetUp() override {
        // The separator is shared by the whole process, so it is fixed here for figures such as
        // 5,123 and has to be put back in TearDown.
        SetThousandSeparatorChar(',');
        // This is a copy; the changes reach the document only through SetSetubi below.
        Tsetubi site = document.GetSetubi();
        site.siteLatitude = 35.01;
        site.siteLongitude = 135.73;
        site.placeName = "京都";
        site.areaName = "京都府";
        document.SetSetubi(site);
        document.PrintTitle = "太陽光発電システム";
        document.PrintAddress = "京都市\r\n左京区";
        document.FreeTitle = "[Title]";
        document.FreeWords = "[Words]";

        TSysInf& info = watt.resultConditions;
        info.spec.capacity = 4.5;
        info.spec.inverterCount = 1;
        info.spec.parallelCount = 2;
        info.spec.seriesCount = 10;
        // Two panels of different maker and model lead to "Aetc" and "M1etc": the first name, then
        // "etc" for the rest.
        info.panelInfos.resize(2);
        info.panelInfos[0].makerModel = {"A", "M1"};
        info.panelInfos[1].makerModel = {"B", "M2"};
        // One step of 5123 kWh in a run of selected months.
        watt.calcMode = 3;
        TDataEachTime step;
        step.chCount = 46;
        step.time = Ttime(2013, 6, 1, 12, 0, 0);
        step.SetInverterCount(1);
        // With a single inverter, the total at -1 and the value at 0 have to be the same.
        step.SetValue(ChAcEnergy, 5123.0, -1);
        step.SetValue(ChAcEnergy, 5123.0, 0);
        watt.results.push_back(step);
        watt.resultConditions.param.calcMode = 3;
        watt.monthSelected.fill(true);

        // Twelve months of 300 give the yearly load of 3,600 kWh.
        econo.MonthlySeries.assign(12, Tch());
        for (Tch& row : econo.MonthlySeries) {
            row.values[1] = 300.0;
        }
        // The sum is 84567.6 and prints as 84,568. Rounding each part first would give 40000 +
        // 44567 = 84567, so the values show that rounding comes after adding.
        econo.ChargeSeries.assign(2, Tch());
        econo.ChargeSeries[0].values[2] = 40000.2;
        econo.ChargeSeries[1].values[2] = 44567.4;
        // 125 months are 10 * 12 + 5, printed as 10 years 5 months.
        econo.PaybackMonths = 125;
        // The factors apply to the year's energy: 5123 * 0.257 = 1316.6 gives 1,317 litres of oil,
        // and 5123 * 0.579 = 2966.2 gives 2,966 kg of CO2.
        econo.CrudeOilFactor = 0.257;
        econo.Co2Factor = 0.579;
        econo.GetCurrency(1).CurrencyName = "円";
        // The empty notes still produce their elements, Note2 and Note3.
        econo.Notes = {"実際の発電電力量は目安です。", "", ""};
    }
    void TearDown() override { ResetThousandSeparatorChar(); }

    // Returns the finished document in its stored encoding. The bytes are copied into the string
    // before the record is released, because the record's memory must not be used after that.
    std::string Bytes() {
        const ReportObject record = Report::MakeSimulationInformationXml(document, watt, econo);
        EXPECT_EQ(record.Status, StatusOk);
        EXPECT_NE(record.Owner, nullptr);
        std::string bytes(ReportObjectBytes(record));
        ReleaseReportObject(record);
        return bytes;
    }
    // Makes the whole text anew on each call and therefore sees every change made to the members.
    // The result is the raw content, with any CDATA wrapper or escapes left in place. "(missing)"
    // separates an absent element from an empty one.
    std::string Element(const std::string& name) {
        const std::string text = Report::SimulationInformationText(document, watt, econo);
        // The closing bracket is part of the search, so "Manufacture" does not stop at
        // ManufactureFlag.
        const std::string open = "<" + name + ">";
        const std::size_t at = text.find(open);
        if (at == std::string::npos) {
            return "(missing)";
        }
        const std::size_t end = text.find("</" + name + ">", at);
        return text.substr(at + open.size(), end - at - open.size());
    }

    Tkage document;
    Twatt watt;
    TEcono econo;
};

// The angles come from the fraction of a degree times 60: 0.01 gives 0.6 minutes and 0.73 gives
// 43.8.
TEST_F(SimulationInformation, GoldenDocumentByteForByte) {
    const std::string expected = "<?xml version=\"1.0\" encoding=\"Shift_JIS\"?>\r\n"
                                 "<TotalPrint>\r\n"
                                 "\t\t<PrintTitle>太陽光発電システム</PrintTitle>\r\n"
                                 "\t\t<ido>N.L.35度0.6分</ido>\r\n"
                                 "\t\t<kdo>E.L.135度43.8分</kdo>\r\n"
                                 "\t\t<PlaceName>京都</PlaceName>\r\n"
                                 "\t\t<Country>(京都府)</Country>\r\n"
                                 "\t\t<PrintAddr>京都市\r\n左京区</PrintAddr>\r\n"
                                 "\t\t<SystemWattFlag>1</SystemWattFlag>\r\n"
                                 "\t\t<SystemWatt>4.50kW</SystemWatt>\r\n"
                                 "\t\t<SeriParaFlag>1</SeriParaFlag>\r\n"
                                 "\t\t<SeriPara>1 INV, 2 Parallel, 10 Series</SeriPara>\r\n"
                                 "\t\t<ManufactureFlag>1</ManufactureFlag>\r\n"
                                 "\t\t<ModelFlag>1</ModelFlag>\r\n"
                                 "\t\t<Manufacture>Aetc</Manufacture>\r\n"
                                 "\t\t<Model>M1etc</Model>\r\n"
                                 "\t\t<FreeTitle>[Title]</FreeTitle>\r\n"
                                 "\t\t<FreeText>[Words]</FreeText>\r\n"
                                 "\t\t<TotalPower>5,123 kWh</TotalPower>\r\n"
                                 "\t\t<TotalLoadFlag>1</TotalLoadFlag>\r\n"
                                 "\t\t<TotalLoad>3,600 kWh</TotalLoad>\r\n"
                                 "\t\t<CostDownFlag>1</CostDownFlag>\r\n"
                                 "\t\t<TotalCostdown>84,568円</TotalCostdown>\r\n"
                                 "\t\t<CostReturnFlag>1</CostReturnFlag>\r\n"
                                 "\t\t<CostReturn>10 years  5 months</CostReturn>\r\n"
                                 "\t\t<TotalOil>1,317 [L]</TotalOil>\r\n"
                                 "\t\t<TotalCo2><![CDATA[2,966 kg-CO<sub>2</sub>]]></TotalCo2>\r\n"
                                 "\t\t<NoteFlag>1</NoteFlag>\r\n"
                                 "\t\t<Note1>実際の発電電力量は目安です。</Note1>\r\n"
                                 "\t\t<Note2></Note2>\r\n"
                                 "\t\t<Note3></Note3>\r\n"
                                 "</TotalPrint>\r\n";
    const std::string bytes = Bytes();
    EXPECT_EQ(bytes, Platform::Codec::FromUtf8(expected, TCodePage::Cp932));
    // The way back shows that no character was lost. A substitute character would go unnoticed in
    // the comparison above, where both sides would contain it.
    EXPECT_EQ(Platform::Codec::ToUtf8(bytes, TCodePage::Cp932), expected);
    // The declaration names Shift_JIS, so a UTF-8 byte order mark in front would contradict it.
    EXPECT_NE(bytes.substr(0, 3), "\xEF\xBB\xBF");
}

// The minutes are rounded by themselves and the degrees stay: 0.99999 * 60 = 59.9994 prints as
// 60.0 beside 34 degrees. The sign only picks the letter, and exactly zero counts as south and
// west.
TEST_F(SimulationInformation, AnglesRoundMinutesWithoutCarry) {
    struct Case {
        double latitude, longitude;
        const char* ido;
        const char* kdo;
    };
    const Case cases[] = {
        {0.0, 0.0, "S.L.0度0.0分", "W.L.0度0.0分"},
        {-33.5, -70.25, "S.L.33度30.0分", "W.L.70度15.0分"},
        {34.99999, 135.0, "N.L.34度60.0分", "E.L.135度0.0分"},
        {35.5, 139.9999, "N.L.35度30.0分", "E.L.139度60.0分"},
    };
    for (const Case& c : cases) {
        Tsetubi site = document.GetSetubi();
        site.siteLatitude = c.latitude;
        site.siteLongitude = c.longitude;
        document.SetSetubi(site);
        EXPECT_EQ(Element("ido"), c.ido) << c.latitude;
        EXPECT_EQ(Element("kdo"), c.kdo) << c.longitude;
    }
}

TEST_F(SimulationInformation, NumbersPaybackAndMakers) {
    watt.resultConditions.spec.capacity = 4.567;
    EXPECT_EQ(Element("SystemWatt"), "4.57kW");
    watt.resultConditions.spec.capacity = 1234.5;
    EXPECT_EQ(Element("SystemWatt"), "1,234.50kW");

    // Years and months are padded to two places, hence the double blanks. 1199 is 99 * 12 + 11,
    // the last value written out; from 1200 on a fixed phrase replaces it. The value for no
    // initial cost has a phrase of its own.
    const std::pair<int, const char*> paybacks[] = {{0, " 0 years  0 months"},
                                                    // No costs, nothing to pay off.
                                                    {TEcono::kNoInitialCost, "No costs entered"},
                                                    {1199, "99 years 11 months"},
                                                    {1200, "more than 100 years"}};
    for (const auto& [months, text] : paybacks) {
        econo.PaybackMonths = months;
        EXPECT_EQ(Element("CostReturn"), text) << months;
    }

    // Makers A, A, B: "A" then "etc"; one maker alone; the model only when shown.
    watt.resultConditions.panelInfos.resize(3);
    // Maker and model are judged separately: the makers differ and give "Aetc", while the model is
    // M three times and gets no "etc".
    watt.resultConditions.panelInfos[0].makerModel = {"A", "M"};
    watt.resultConditions.panelInfos[1].makerModel = {"A", "M"};
    watt.resultConditions.panelInfos[2].makerModel = {"B", "M"};
    EXPECT_EQ(Element("Manufacture"), "Aetc");
    EXPECT_EQ(Element("Model"), "M");
    // Switching the entry off empties the text and sets the flag to 0, but both elements stay in
    // the document.
    document.SummaryFlags[3] = false;
    EXPECT_EQ(Element("Model"), "");
    EXPECT_EQ(Element("ModelFlag"), "0");
    watt.resultConditions.panelInfos.clear();
    // No panels give an empty element, not a missing one.
    EXPECT_EQ(Element("Manufacture"), "");

    // Modes 0 and 1 give no annual energy: 0 with every unit.
    watt.calcMode = 0;
    EXPECT_EQ(Element("TotalPower"), "0 kWh");
    EXPECT_EQ(Element("TotalOil"), "0 [L]");
    EXPECT_EQ(Element("TotalCo2"), "<![CDATA[0 kg-CO<sub>2</sub>]]>");
    // Empty series add up to zero, and the unit is still printed.
    econo.MonthlySeries.clear();
    econo.ChargeSeries.clear();
    EXPECT_EQ(Element("TotalLoad"), "0 kWh");
    EXPECT_EQ(Element("TotalCostdown"), "0円");
}

// The year's figures of a stopped run are those of its records: every row
// made from them (the energy, the load, the bill's reduction, the oil and
// the CO2) says which period they cover, as the summary print's line does,
// and a whole run's rows stay the bare figures.
TEST_F(SimulationInformation, StoppedRunNamesItsPeriodBesideTheEnergy) {
    EXPECT_EQ(Element("TotalPower"), "5,123 kWh");
    EXPECT_EQ(Element("TotalLoad"), "3,600 kWh");
    // Taken before the run is marked as cut, so the later comparisons allow nothing but the added
    // period to differ.
    const std::string bare[] = {Element("TotalCostdown"), Element("TotalOil")};
    econo.PricedPeriod.cut = true;
    econo.PricedPeriod.first = Ttime(2013, 1, 1, 0, 0, 0);
    econo.PricedPeriod.last = Ttime(2013, 3, 10, 11, 50, 0);
    const std::string period = CutPeriodText(econo.PricedPeriod);
    // The expected rows are built from this same text, so a wrong or empty period would match
    // itself. Checking for the end time here rules that out.
    ASSERT_NE(period.find(" 3/10 11:50"), std::string::npos) << period;
    EXPECT_EQ(Element("TotalPower"), "5,123 kWh (" + period + ")");
    EXPECT_EQ(Element("TotalLoad"), "3,600 kWh (" + period + ")");
    EXPECT_EQ(Element("TotalCostdown"), bare[0] + " (" + period + ")");
    EXPECT_EQ(Element("TotalOil"), bare[1] + " (" + period + ")");
    // The period stands inside the CDATA section, after the markup of the unit.
    EXPECT_EQ(Element("TotalCo2"), "<![CDATA[2,966 kg-CO<sub>2</sub> (" + period + ")]]>");
}

// Every user text reads back as typed: the ones code page 932 holds, and
// those it cannot hold (the English edition's "é", "€" and "ü" among them),
// which go as character references.
TEST_F(SimulationInformation, UserTextsReadBackThroughTheLibrary) {
    // The characters <, & and > would break the XML if written as they are, so they have to be
    // escaped on the way out and restored by the reader.
    document.FreeWords = "a < b & c > d";
    document.PrintTitle = "髙橋邸 ①号";            // both in code page 932
    econo.Notes[1] = "emoji \xF0\x9F\x98\x80 out"; // not in code page 932
    document.FreeTitle = "R\u00e9sum\u00e9 \u20ac5 M\u00fcller"; // typed in the English edition
    // Kept in a named variable because the reader is given a pointer into it, which has to stay
    // valid during the read.
    const std::string bytes = Bytes();
    const auto read = Report::Custom::ReadSimulationInformation(
        ViewReportObject(bytes.data(), static_cast<int32_t>(bytes.size())));
    ASSERT_FALSE(read.Failed()) << read.Error;
    EXPECT_EQ(read.Record.FreeText, "a < b & c > d");
    EXPECT_EQ(read.Record.PrintTitle, "髙橋邸 ①号");
    EXPECT_EQ(read.Record.Note2, "emoji \xF0\x9F\x98\x80 out");
    EXPECT_EQ(read.Record.FreeTitle, "R\u00e9sum\u00e9 \u20ac5 M\u00fcller");
    // The address was set with CR LF. XML readers turn that pair into a single line feed, so the
    // carriage return does not come back.
    EXPECT_EQ(read.Record.PrintAddr, "京都市\n左京区");
    EXPECT_EQ(read.Record.ido, "N.L.35度0.6分");
    EXPECT_EQ(read.Record.TotalPower, "5,123 kWh");
    // The CDATA wrapper is gone after reading, while the sub tags survive as plain characters.
    EXPECT_EQ(read.Record.TotalCo2, "2,966 kg-CO<sub>2</sub>");
    EXPECT_EQ(read.Record.TotalCostdown, "84,568円");
    EXPECT_EQ(read.Record.CostReturnFlag, "1");
}

} // namespace

} // namespace reports_simulationinformation_test_file
