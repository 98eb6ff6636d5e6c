/*
 * Pins down the bytes that Report::SaveXmlToStream writes for a facility record. The tests fill a
 * TFacilityInformation, save it and compare the output with a size, a fixture file or one child
 * line cut out by Child; the last test parses the XML again instead. The output is CP932 while the
 * literals here are UTF-8, so expected Japanese text goes through Cp932 or is spelled as bytes.
 * kChildren gives the child order to the layout test and the parsing test.
 */
#include "facility/facilityxml.h"

#include "platform/codec.h"

#include <gtest/gtest.h>
#include <tinyxml2.h>

#include <fstream>
#include <sstream>

namespace facility_facilityxml_test_file {

namespace {

using Report::TFacilityInformation;

std::string Xml(const TFacilityInformation& record) {
    std::vector<char> stream;
    Report::SaveXmlToStream(record, stream);
    return std::string(stream.begin(), stream.end());
}

std::string Cp932(const std::string& utf8) {
    return Platform::Codec::FromUtf8(utf8, Platform::Codec::TCodePage::Cp932);
}

// The lines of the text, each without its CR LF; every line must have one.
std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::size_t at = 0;
    while (at < text.size()) {
        // Example: "a\r\nb\r\n" takes at from 0 to 3 and then to 6, the size, so there are two
        // lines and no empty one after the last CR LF.
        const std::size_t end = text.find("\r\n", at);
        EXPECT_NE(end, std::string::npos) << "a line without CR LF at " << at;
        // Without this break, end + 2 would wrap round from npos to 1 and the loop would go on
        // from there.
        if (end == std::string::npos) {
            break;
        }
        lines.push_back(text.substr(at, end - at));
        at = end + 2;
    }
    return lines;
}

// The line of the child in the XML.
std::string Child(const std::string& xml, const std::string& name) {
    // The blanks and both angle brackets make this match a whole child tag, as escaped text cannot
    // hold a bare "<". The at + 4 below skips the indentation again.
    const std::size_t at = xml.find("    <" + name + ">");
    if (at == std::string::npos) {
        return "(missing)";
    }
    const std::string close = "</" + name + ">";
    const std::size_t end = xml.find(close, at);
    return xml.substr(at + 4, end + close.size() - at - 4);
}

// A record whose children all come out empty: a date of exactly "0" is written as no text, and 2
// is a code without a text for both the facility and the phone types.
TFacilityInformation Blank() {
    TFacilityInformation r;
    for (std::string* date : {&r.Design1Date, &r.Design2Date, &r.Design3Date, &r.ContractDate,
                              &r.GroundbreakingDate, &r.HandoverDate, &r.InterconnectionDate}) {
        *date = "0";
    }
    r.FacilityType = r.Phone1Type = r.Phone2Type = r.OMPhoneType = 2;
    return r;
}

// In the order they are written. The loops index this by position, so a new child belongs at its
// place here and changes the 45, the 48 and the byte counts below.
const char* const kChildren[] = {
    "FacilityName",     "FacilityID",
    "FacilityType",     "ClientName",
    "ClientFurigana",   "ContactPersonnel",
    "ContactFurigana",  "PhoneNumber1",
    "Phone1Type",       "PhoneNumber2",
    "Phone2Type",       "FaxNumber",
    "EMailAddress",     "ClientZipCode",
    "ClientAddress",    "Url",
    "ClientNotes",      "SiteName",
    "SiteZipCode",      "SiteAddress",
    "SellEPCo",         "BuyEPCo",
    "SiteCapacity",     "GridType",
    "InstallationType", "SiteNotes",
    "OMName",           "OMFurigana",
    "OMContact",        "OMContactFurigana",
    "OMPhone",          "OMPhoneType",
    "OMEMail",          "OMZipCode",
    "OMAddress",        "OMNotes",
    "Status",           "Design1Date",
    "Design2Date",      "Design3Date",
    "ContractDate",     "GroundbreakingDate",
    "HandoverDate",     "InterconnectionDate",
    "ManagementNotes",
};

TEST(FacilityXml, TheLayoutOfAnEmptyRecord) {
    const std::string xml = Xml(Blank());
    EXPECT_EQ(xml.size(), 1581u);
    const std::vector<std::string> lines = Lines(xml);
    // Declaration, opening root tag, 45 children and closing root tag make 48. The test stops here
    // on any other count, because the indexing below needs them all.
    ASSERT_EQ(lines.size(), 48u);
    EXPECT_EQ(lines[0], "<?xml version=\"1.0\" encoding=\"SJIS\" standalone=\"no\"?>");
    EXPECT_EQ(lines[1], "<TFacilityInformation>");
    for (std::size_t i = 0; i < 45; ++i) {
        const std::string name = kChildren[i];
        EXPECT_EQ(lines[i + 2], "    <" + name + "></" + name + ">");
    }
    EXPECT_EQ(lines[47], "</TFacilityInformation>");
    EXPECT_EQ(xml.find('\0'), std::string::npos);

    TFacilityInformation zeros = Blank();
    zeros.FacilityType = zeros.Phone1Type = zeros.Phone2Type = zeros.OMPhoneType = 0;
    const std::string withCodes = Xml(zeros);
    // 30 bytes more than the blank record: 家庭用 takes 6 in CP932, and 固定電話 takes 8 in each of the
    // three phone types.
    EXPECT_EQ(withCodes.size(), 1611u);
    EXPECT_EQ(Child(withCodes, "FacilityType"), Cp932("<FacilityType>家庭用</FacilityType>"));
    EXPECT_EQ(Child(withCodes, "OMPhoneType"), Cp932("<OMPhoneType>固定電話</OMPhoneType>"));
    EXPECT_EQ(Xml(TFacilityInformation()).size(), 1587u);
}

TEST(FacilityXml, TheHandMadeFixtureByteForByte) {
    std::ifstream in(std::string(VSM_FACILITY_TEST_DATA) + "/facility.xml", std::ios::binary);
    std::stringstream fixture;
    fixture << in.rdbuf();
    // The 1587 of a default record, plus 8 for 固定電話, 17 for the escaped name, 7 for the notes with
    // two CR LF, 14 for the address and 10 for the date. A fixture that cannot be opened has size
    // 0 and stops the test here.
    ASSERT_EQ(fixture.str().size(), 1643u);
    TFacilityInformation r;
    r.FacilityName = "A&B <1>";
    r.FacilityType = 1;
    r.Phone1Type = 0;
    r.ClientNotes = "a\nb\nc";
    r.ClientAddress = "東京都千代田区";
    r.ContractDate = "2016/08/03";
    EXPECT_EQ(Xml(r), fixture.str());
    // the flags are not written
    r.CopyClientAddress = r.SameEPCo = r.SyncCapacity = true;
    EXPECT_EQ(Xml(r), fixture.str());
}

TEST(FacilityXml, CodeAndDateTexts) {
    // Of these codes only 0 and 1 have a text, and only a date of exactly "0" is blanked: "00", "
    // 0" and "0 " are written as they stand.
    const struct {
        int facilityType;
        int phoneType;
        const char* date;
        const char* facilityText;
        const char* phoneText;
        const char* dateText;
    } cases[] = {
        {0, 0, "0", "家庭用", "固定電話", ""},
        {1, 1, "00", "産業用", "携帯電話", "00"},
        {-1, 2, " 0", "", "", " 0"},
        {7, -1, "0 ", "", "", "0 "},
        {2, 7, "2016/08/03", "", "", "2016/08/03"},
        {0, 0, "", "家庭用", "固定電話", ""},
    };
    for (const auto& c : cases) {
        TFacilityInformation r;
        r.FacilityType = c.facilityType;
        r.Phone2Type = c.phoneType;
        r.HandoverDate = c.date;
        const std::string xml = Xml(r);
        EXPECT_EQ(Child(xml, "FacilityType"),
                  Cp932(std::string("<FacilityType>") + c.facilityText + "</FacilityType>"));
        EXPECT_EQ(Child(xml, "Phone2Type"),
                  Cp932(std::string("<Phone2Type>") + c.phoneText + "</Phone2Type>"));
        EXPECT_EQ(Child(xml, "HandoverDate"),
                  std::string("<HandoverDate>") + c.dateText + "</HandoverDate>");
    }
}

TEST(FacilityXml, TextsAreEscapedAndTheirLineBreaksBecomeCrLf) {
    // Quotes need no escape in element text and stay. LF, CR and CR LF each become one CR LF, so
    // "\n\n" gives two. 表 and ポ have the trail bytes 5C and 7C, the codes of a backslash and a
    // bar, which must not be taken for those. Characters outside CP932 become hexadecimal
    // references.
    const struct {
        std::string text;
        std::string written;
    } cases[] = {
        {"&<>\"'", "&amp;&lt;&gt;\"'"},   {"one\ntwo", "one\r\ntwo"},
        {"one\r\ntwo", "one\r\ntwo"},     {"one\rtwo", "one\r\ntwo"},
        {"one\n\ntwo", "one\r\n\r\ntwo"}, {"tab\there", "tab\there"},
        {"表ポ", "\x95\x5C\x83\x7C"},     {"é😀", "&#xE9;&#x1F600;"},
    };
    for (const auto& c : cases) {
        TFacilityInformation r;
        r.SiteNotes = c.text;
        EXPECT_EQ(Child(Xml(r), "SiteNotes"), "<SiteNotes>" + c.written + "</SiteNotes>") << c.text;
    }
}

TEST(FacilityXml, AlwaysCp932WhateverTheCodePage) {
    // The ANSI code page is shared state, so it is put back before the checks below.
    const Platform::Codec::TCodePage page = Platform::Codec::AnsiCodePage();
    TFacilityInformation r;
    r.ClientName = "表";
    Platform::Codec::SetAnsiCodePage(Platform::Codec::TCodePage::Cp1252);
    const std::string western = Xml(r);
    Platform::Codec::SetAnsiCodePage(Platform::Codec::TCodePage::Cp932);
    const std::string japanese = Xml(r);
    Platform::Codec::SetAnsiCodePage(page);
    EXPECT_EQ(western, japanese);
    EXPECT_EQ(Child(western, "ClientName"), "<ClientName>\x95\x5C</ClientName>");
}

TEST(FacilityXml, AppendsToTheStream) {
    std::vector<char> stream = {'x'};
    Report::SaveXmlToStream(TFacilityInformation(), stream);
    // The one byte already there plus the 1587 of a default record.
    ASSERT_EQ(stream.size(), 1588u);
    EXPECT_EQ(stream[0], 'x');
    EXPECT_EQ(std::string(stream.begin() + 1, stream.begin() + 6), "<?xml");
}

// What a reader of the XML gets back: every child's text as the record holds
// it, line breaks as CR LF.
TEST(FacilityXml, AReaderGetsTheTextsBack) {
    TFacilityInformation r;
    r.FacilityName = "A&B <1> \"q\" 'a'";
    r.ClientNotes = "表\nポ";
    r.OMAddress = "é😀";
    r.ManagementNotes = "x";
    const std::string xml = Xml(r);
    // tinyxml2 reads UTF-8 and does not convert by the declared encoding, so the bytes are
    // converted first. The references for é and 😀 are plain ASCII here and are resolved by the
    // parser.
    const std::string utf8 = Platform::Codec::ToUtf8(xml, Platform::Codec::TCodePage::Cp932);
    tinyxml2::XMLDocument document(true, tinyxml2::PRESERVE_WHITESPACE);
    ASSERT_EQ(document.Parse(utf8.c_str(), utf8.size()), tinyxml2::XML_SUCCESS);
    const tinyxml2::XMLElement* root = document.RootElement();
    ASSERT_NE(root, nullptr);
    auto text = [&](const char* name) {
        const tinyxml2::XMLElement* e = root->FirstChildElement(name);
        return e && e->GetText() ? std::string(e->GetText()) : std::string();
    };
    EXPECT_EQ(text("FacilityName"), r.FacilityName);
    EXPECT_EQ(text("OMAddress"), r.OMAddress);
    EXPECT_EQ(text("ManagementNotes"), "x");
    // the parser turns CR LF back into LF
    EXPECT_EQ(text("ClientNotes"), "表\nポ");
    int children = 0;
    for (const tinyxml2::XMLElement* e = root->FirstChildElement(); e;
         e = e->NextSiblingElement()) {
        EXPECT_STREQ(e->Name(), kChildren[children]);
        ++children;
    }
    EXPECT_EQ(children, 45);
}

} // namespace

} // namespace facility_facilityxml_test_file
