/*
 * Checks how the host's XML records become structs of value and caption strings. A helper builds a
 * record as CP932 bytes, a second one wraps the bytes without copying them, and a reader turns
 * them into a struct that is compared through the reader's own element table. Three outcomes are
 * told apart: a document that loads fills the values it names, bytes that do not load give empty
 * values without an error, and an element with anything but plain text gives an error that names
 * it. The captions are filled in all three.
 */
#include "reportlib/informationreaders.h"
#include "reportlib/sjistext.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <utility>
#include <vector>

namespace reportlib_informationreaders_test_file {

using namespace Report::Custom;

using TElements = std::vector<std::pair<std::string, std::string>>;

// The two declarations name the encoding differently, but the bytes are CP932 under both, so the
// readers have to take SJIS and Shift_JIS alike.
const char* const kSjisDeclaration =
    "<?xml version=\"1.0\" encoding=\"SJIS\" standalone=\"no\"?>\r\n";
const char* const kShiftJisDeclaration = "<?xml version=\"1.0\" encoding=\"Shift_JIS\"?>\r\n";

// An XML record in CP932, each element on its own line as the host writes it;
// a value is placed as written (escapes and CDATA included).
std::string Xml(const std::string& root, const TElements& elements,
                const char* declaration = kSjisDeclaration) {
    // The text is put together in UTF-8 and converted as a whole at the end. An element with an
    // empty value is written as a single self-closing tag.
    std::string text = declaration;
    text += "<" + root + ">\r\n";
    for (const auto& [name, value] : elements) {
        text += value.empty() ? "    <" + name + "/>\r\n"
                              : "    <" + name + ">" + value + "</" + name + ">\r\n";
    }
    text += "</" + root + ">\r\n";
    const std::optional<std::string> bytes = Utf8ToCp932(text);
    // A text that cannot be converted fails the running test here. The empty string returned then
    // keeps the caller going without a bad access.
    EXPECT_TRUE(bytes.has_value());
    return bytes.value_or(std::string());
}

// The record borrows the string's bytes, so the string must live until the reader returns. A
// temporary in the same expression does, and the results are strings of their own.
ReportObject Object(const std::string& bytes, int32_t status = 0) {
    return ReportObject{const_cast<char*>(bytes.data()), static_cast<int32_t>(bytes.size()), status,
                        nullptr};
}

// Every facility element with a value of its own: "<name>の値".
TElements FacilityElements() {
    TElements elements;
    for (const auto& e : FacilityInformationElements()) {
        // The name makes each value different, so a value stored in the wrong member shows. The
        // circled digit exists in CP932 but not in plain JIS X 0208, so a narrower Shift_JIS table
        // would not read it.
        elements.emplace_back(e.Name, std::string(e.Name) + "の値①");
    }
    return elements;
}

// A table entry holds pointers to the value and caption members, so one loop checks a whole record
// of any type.
template <class TRecord>
void ExpectCaptions(const TRecord& record, const std::vector<TInformationElement<TRecord>>& table) {
    for (const auto& e : table) {
        EXPECT_EQ(record.*(e.Caption), e.CaptionText) << e.Name;
    }
}

// The counterpart for values, used where a document gave nothing or was refused.
template <class TRecord>
void ExpectValuesEmpty(const TRecord& record,
                       const std::vector<TInformationElement<TRecord>>& table) {
    for (const auto& e : table) {
        EXPECT_EQ(record.*(e.Value), "") << e.Name;
    }
}

TEST(InformationReadersTest, TheTablesHoldTheRecordsMembersInOrder) {
    EXPECT_EQ(FacilityInformationElements().size(), 45u);
    EXPECT_EQ(SimulationInformationElements().size(), 29u);
    EXPECT_EQ(ViewPointInformationElements().size(), 8u);
    EXPECT_EQ(TrackImageInformationElements().size(), 1u);
    // 45 elements with a value and a caption each make 90 strings, and 29 make 58. A member added
    // to a struct without a table entry changes the size and fails here.
    EXPECT_EQ(sizeof(TFacilityInformation), 90 * sizeof(std::string));
    EXPECT_EQ(sizeof(TSimulationInformation), 58 * sizeof(std::string));
    // Pins the order of two neighbours that are easily swapped.
    EXPECT_STREQ(SimulationInformationElements()[3].Name, "PlaceName");
    EXPECT_STREQ(SimulationInformationElements()[4].Name, "Country");
    TFacilityInformation f;
    // Index 44 is the last of the 45 entries; together with the check of index 0 it pins both ends
    // of the table.
    EXPECT_EQ(FacilityInformationElements()[44].Value, &TFacilityInformation::ManagementNotes);
    EXPECT_EQ(&(f.*(FacilityInformationElements()[0].Value)), &f.FacilityName);
}

TEST(InformationReadersTest, AFacilityRecordFillsEveryValueWhateverTheOrderAndRoot) {
    const TElements elements = FacilityElements();
    TElements reversed(elements.rbegin(), elements.rend());
    // This reading is checked against the expected values and then serves as the reference for the
    // variants below.
    const TFacilityInformation first =
        ReadFacilityInformation(Object(Xml("TFacilityInformation", elements))).Record;
    for (const auto& e : FacilityInformationElements()) {
        EXPECT_EQ(first.*(e.Value), std::string(e.Name) + "の値①");
    }
    ExpectCaptions(first, FacilityInformationElements());
    EXPECT_EQ(first.GridTypeCaption, "連係区分");
    EXPECT_EQ(first.InterconnectionDateCaption, "連系日");
    EXPECT_EQ(first.Design1DateCaption, "設計日\u2460");

    // Each variant changes one thing: the order of the elements, the name of the root, or the name
    // of the encoding. None may change a value.
    for (const std::string& xml : {Xml("TFacilityInformation", reversed), Xml("AnyRoot", elements),
                                   Xml("TFacilityInformation", elements, kShiftJisDeclaration)}) {
        const auto read = ReadFacilityInformation(Object(xml));
        EXPECT_FALSE(read.Failed());
        for (const auto& e : FacilityInformationElements()) {
            EXPECT_EQ(read.Record.*(e.Value), first.*(e.Value)) << e.Name;
        }
    }
}

TEST(InformationReadersTest, ElementsAreMatchedByExactNameAndTheLastOneWins) {
    // The first two names miss FacilityName by case and by one letter, so that value stays empty.
    // SiteName comes twice and the second text is kept. The last value has escapes, one of them a
    // character number.
    TElements elements = {{"facilityname", "small"}, {"FacilityNames", "longer"},
                          {"SiteName", "第一"},      {"SiteName", "第二"},
                          {"ClientNotes", ""},       {"Status", "A&amp;B &lt;1&gt; &#x9AD9;"}};
    std::string xml = Xml("TFacilityInformation", elements);
    // An empty element written with its end tag as well.
    const std::string end = "</TFacilityInformation>";
    // Placed just before the root's end tag. The comment stands between elements, where it is
    // passed over; inside an element's text it would be an error.
    xml.insert(xml.find(end), "<OMNotes></OMNotes><!-- note --><Url>x</Url>");
    const auto read = ReadFacilityInformation(Object(xml));
    ASSERT_FALSE(read.Failed()) << read.Error;
    EXPECT_EQ(read.Record.FacilityName, "");
    EXPECT_EQ(read.Record.SiteName, "第二");
    EXPECT_EQ(read.Record.ClientNotes, "");
    EXPECT_EQ(read.Record.OMNotes, "");
    EXPECT_EQ(read.Record.Url, "x");
    EXPECT_EQ(read.Record.Status, "A&B <1> 髙");

    elements.erase(std::remove_if(elements.begin(), elements.end(),
                                  [](const auto& e) { return e.first == "Url"; }),
                   elements.end());
    // This document has no Url element: the value is empty, but the caption is still set, as
    // captions do not depend on the document.
    const auto noUrl = ReadFacilityInformation(Object(Xml("TFacilityInformation", elements)));
    EXPECT_EQ(noUrl.Record.Url, "");
    EXPECT_EQ(noUrl.Record.UrlCaption, "URL");
}

// Inside CDATA the sub tags are plain characters and come through in the value. Written without it
// they would be child elements, and the reading would fail.
TEST(InformationReadersTest, TheSimulationSummaryKeepsCdataAsWritten) {
    const std::string xml = Xml("TotalPrint",
                                {{"PrintTitle", "住宅"},
                                 {"PlaceName", "東京"},
                                 {"Country", "(関東)"},
                                 {"SystemWattFlag", "1"},
                                 {"TotalCo2", "<![CDATA[1,234 kg-CO<sub>2</sub>]]>"},
                                 {"TotalCostdown", "98,765 円"}},
                                kShiftJisDeclaration);
    const auto read = ReadSimulationInformation(Object(xml));
    ASSERT_FALSE(read.Failed());
    EXPECT_EQ(read.Record.TotalCo2, "1,234 kg-CO<sub>2</sub>");
    EXPECT_EQ(read.Record.PlaceName, "東京");
    EXPECT_EQ(read.Record.Country, "(関東)");
    EXPECT_EQ(read.Record.SystemWattFlag, "1");
    EXPECT_EQ(read.Record.TotalCostdown, "98,765 円");
    EXPECT_EQ(read.Record.PlaceNameCaption, "地点名");
    EXPECT_EQ(read.Record.CountryCaption, "地方名");
    for (const auto& e : SimulationInformationElements()) {
        // Elements whose names end in Flag have no caption; the other elements in the table must
        // have one.
        if (std::string(e.Name).ends_with("Flag")) {
            EXPECT_EQ(read.Record.*(e.Caption), "") << e.Name;
        } else {
            EXPECT_NE(read.Record.*(e.Caption), "") << e.Name;
        }
    }
}

TEST(InformationReadersTest, AViewpointReadsTheSameWithOrWithoutTheLocusSetting) {
    const TElements elements = {{"viewsiten", "視点　θ=30°　φ=45"},
                                {"viewx", "45"},
                                {"viewy", "30"},
                                {"viewtime", " 6/21 12:00"},
                                {"viewtimemon", "6"},
                                {"viewtimeday", "21"},
                                {"viewtimehour", "12"},
                                {"viewtimemin", "0"}};
    TElements withSetting = elements;
    // The viewpoint record has no member for this element, so its text is passed over and the
    // eight values and captions stay the same.
    withSetting.emplace_back("ShadowTrackSetting", "1");
    const auto a =
        ReadViewPointInformation(Object(Xml("CADViewInfo", elements, kShiftJisDeclaration)));
    const auto b =
        ReadViewPointInformation(Object(Xml("CADViewInfo", withSetting, kShiftJisDeclaration)));
    for (const auto& e : ViewPointInformationElements()) {
        EXPECT_EQ(a.Record.*(e.Value), b.Record.*(e.Value));
        EXPECT_EQ(a.Record.*(e.Caption), b.Record.*(e.Caption));
    }
    EXPECT_EQ(a.Record.viewsiten, "視点　θ=30°　φ=45");
    EXPECT_EQ(a.Record.viewxCaption, "視点φ");

    const auto track = ReadTrackImageInformation(Object(
        Xml("TrackImageInfo", {{"trackimagesetting", " 6月21日  9時00分～15時00分　計算間隔 10分"}},
            kShiftJisDeclaration)));
    // The leading blank, the doubled one and the full-width space are all kept: values are not
    // trimmed.
    EXPECT_EQ(track.Record.trackimagesetting, " 6月21日  9時00分～15時00分　計算間隔 10分");
    EXPECT_EQ(track.Record.trackimagesettingCaption, "軌跡設定");
}

TEST(InformationReadersTest, BytesThatDoNotLoadGiveEmptyValuesAndEveryCaption) {
    const std::string whole = Xml("TFacilityInformation", FacilityElements());
    // Points at the last character of the root's end tag. Any cut at or before it leaves that tag
    // open, so none of the shortened texts is a whole document.
    const std::size_t rootEnd = whole.rfind('>');
    // Among these are an encoding that does not fit the bytes, a CP932 lead byte followed by a
    // character that cannot complete it, the byte FF, which UTF-8 never uses, and a second root
    // element.
    std::vector<std::string> broken = {
        "",
        "not xml at all",
        "<?xml version=\"1.0\" encoding=\"UTF-16\"?><TFacilityInformation/>",
        "<?xml version=\"1.0\" encoding=\"SJIS\"?><a><FacilityName>\x82</FacilityName></a>",
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?><a><FacilityName>\xFF</FacilityName></a>",
        "<a><FacilityName>x</FacilityName></a><b/>",
        std::string("<a><FacilityName>x\0y</FacilityName></a>", 38),
    };
    // Cut anywhere before the end of the root element.
    for (std::size_t size = 0; size < rootEnd; size += 7) {
        broken.push_back(whole.substr(0, size));
    }
    for (const std::string& bytes : broken) {
        const auto read = ReadFacilityInformation(Object(bytes));
        // Bytes that do not load are not reported as a failure. Failed is for a document that
        // loads but has an element the reader refuses.
        EXPECT_FALSE(read.Failed()) << bytes.size();
        ExpectValuesEmpty(read.Record, FacilityInformationElements());
        ExpectCaptions(read.Record, FacilityInformationElements());
    }
    // No bytes at all, and a size the data does not have.
    const auto none = ReadSimulationInformation(ReportObject{nullptr, 100, 0, nullptr});
    // The size says 100 but the pointer is null, so the pointer must be checked before the size is
    // used.
    ExpectCaptions(none.Record, SimulationInformationElements());
    const auto negative =
        ReadSimulationInformation(ReportObject{const_cast<char*>("<a/>"), -4, 0, nullptr});
    // A size of -4 would become a huge length if it were taken as unsigned; the reading has to end
    // without an error instead.
    EXPECT_FALSE(negative.Failed());
}

TEST(InformationReadersTest, AnElementWithChildElementsIsAnErrorThatNamesIt) {
    // Three ways not to be a single text node: text followed by an element, an element alone, and
    // a comment that splits the text in two.
    const char* contents[] = {"自由<b>太字</b>", "<p/>", "a<!--c-->b"};
    for (const char* content : contents) {
        const std::string xml =
            Xml("TotalPrint", {{"PrintTitle", "題"}, {"FreeText", content}}, kShiftJisDeclaration);
        const auto read = ReadSimulationInformation(Object(xml));
        ASSERT_TRUE(read.Failed()) << content;
        EXPECT_EQ(read.Error, "Element \"FreeText\" does not contain a single text node");
        // PrintTitle stands before FreeText and is well formed, yet its value is empty too: an
        // error leaves no half-filled record.
        ExpectValuesEmpty(read.Record, SimulationInformationElements());
        ExpectCaptions(read.Record, SimulationInformationElements());
    }
    // Also an element the record does not hold.
    const auto unknown = ReadViewPointInformation(
        Object(Xml("CADViewInfo", {{"ShadowTrackSetting", "<x/>"}}, kShiftJisDeclaration)));
    // An unknown element with plain text is passed over, but its shape is checked all the same.
    EXPECT_EQ(unknown.Error, "Element \"ShadowTrackSetting\" does not contain a single text node");
}

// The facility writer's own output (facility/facilityxml.cpp) for a record with
// markup characters, kanji, a line break and the industrial facility type.
TEST(InformationReadersTest, TheFacilityWritersXmlReadsBack) {
    std::ifstream in(std::string(VSM_TEST_DATA_DIR) + "/facility-writer.xml", std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // A missing file would read as no bytes, which gives empty values without a failure, so this
    // stops the test with the real cause.
    ASSERT_FALSE(bytes.empty());
    const auto read = ReadFacilityInformation(Object(bytes));
    ASSERT_FALSE(read.Failed()) << read.Error;
    // The markup characters were escaped by the writer and come back as plain text.
    EXPECT_EQ(read.Record.FacilityName, "A&B <1>");
    EXPECT_EQ(read.Record.FacilityType, "産業用");
    EXPECT_EQ(read.Record.ClientAddress, "東京都千代田区");
    EXPECT_EQ(read.Record.SiteCapacity, "5.40");
    EXPECT_EQ(read.Record.ContractDate, "2016/08/03");
    EXPECT_EQ(read.Record.Url, "");
    EXPECT_NE(read.Record.ClientNotes.find("ポ"), std::string::npos);
    ExpectCaptions(read.Record, FacilityInformationElements());
}

TEST(InformationReadersTest, WithoutADeclarationTheTextIsUtf8) {
    const std::string xml =
        "<TrackImageInfo><trackimagesetting>計算</trackimagesetting></TrackImageInfo>";
    EXPECT_EQ(ReadTrackImageInformation(Object(xml)).Record.trackimagesetting, "計算");
    // The three bytes in front are the UTF-8 byte order mark. It must neither stop the parser nor
    // end up in the value.
    EXPECT_EQ(ReadTrackImageInformation(Object("\xEF\xBB\xBF" + xml)).Record.trackimagesetting,
              "計算");
}

} // namespace reportlib_informationreaders_test_file
