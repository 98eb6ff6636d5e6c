/*
 * Checks the facility dialog's rules without widgets. Most tests load a record into a
 * TFacilityFormModel, play events such as SetText, Enter and Exit, then read the control states or
 * save into a second record and compare. The key filters and the phone, postal-code and date
 * helpers are also called directly. Each test builds its own models, so none depends on another
 * having run. The two tests about byte limits and unkeepable characters fix the code page with a
 * TCodePageScope, because their results change with it.
 */
#include "facility/facilityform.h"

#include "platform/tests/codepagescope.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <unistd.h>

namespace facility_facilityform_test_file {

using namespace Facility;
using C = TFacilityControl;
using Report::TFacilityInformation;

// Red is the lowest byte and blue the highest of the three, so 0x0000FFFF is red plus green. Read
// as RGB it would be cyan.
constexpr TColor kYellow = 0x0000FFFF;
constexpr TColor kWhite = 0x00FFFFFF;

// The count is of pieces, not bytes: 100 times "あ" is 300 bytes in UTF-8 but 200 in CP932. Zero or
// a negative count gives an empty text.
std::string Repeat(const std::string& piece, int count) {
    std::string out;
    for (int i = 0; i < count; ++i) out += piece;
    return out;
}

TEST(FacilityForm, DefaultRecordOpensResidentialWithNothingChosenOrYellow) {
    const TFacilityFormModel model(TFacilityInformation{}, "0.00");
    EXPECT_EQ(model.State(C::RadioGroupType).index, 0);
    for (C list : {C::ComboBoxClientPhone1, C::ComboBoxClientPhone2, C::ComboBoxOMPhone})
        EXPECT_EQ(model.State(list).index, -1);
    // Walks the enum by number up to Count, so a control added before Count is checked here
    // without a change to the test.
    for (std::size_t i = 0; i < FacilityControlCount; ++i) {
        const auto& state = model.State(static_cast<C>(i));
        EXPECT_EQ(state.colour, kWhite) << FacilityControlName(static_cast<C>(i));
        EXPECT_TRUE(state.enabled) << FacilityControlName(static_cast<C>(i));
    }
    EXPECT_TRUE(model.State(C::JvDateEditDesign1).text.empty());
    EXPECT_FALSE(model.FirstOverLimit());
    TFacilityInformation saved;
    // The name is filled in first to show that SaveTo overwrites it with the empty control text.
    // With an untouched record, a SaveTo that did nothing would pass too.
    saved.ClientName = "x";
    model.SaveTo(saved);
    EXPECT_EQ(saved, TFacilityInformation{});  // every date back as "0"
}

// The radio group and the phone lists treat a code that is too high differently: type 5 ends on
// the last item, index 1, while phone type 2 selects nothing. A negative type such as -3 also
// selects nothing.
TEST(FacilityForm, FacilityTypeOutsideTheItems) {
    TFacilityInformation record;
    record.FacilityType = 5;
    EXPECT_EQ(TFacilityFormModel(record, "").State(C::RadioGroupType).index, 1);
    record.FacilityType = -3;
    EXPECT_EQ(TFacilityFormModel(record, "").State(C::RadioGroupType).index, -1);
    record.Phone2Type = 2;
    EXPECT_EQ(TFacilityFormModel(record, "").State(C::ComboBoxClientPhone2).index, -1);
}

TEST(FacilityForm, SyncedCapacityShowsTheComputedTextLocked) {
    TFacilityInformation record;
    record.SiteCapacity = "10.00";
    record.SyncCapacity = true;
    TFacilityFormModel model(record, "12.34");
    // With syncing on, the plant's capacity replaces the stored "10.00" as soon as the record is
    // loaded.
    EXPECT_EQ(model.State(C::EditSiteCapacity).text, "12.34");
    EXPECT_FALSE(model.State(C::EditSiteCapacity).enabled);
    // Unticking the box only unlocks the field. The stored "10.00" does not come back; the user
    // goes on from "12.34".
    model.SetChecked(C::CheckBoxCapacity, false);
    EXPECT_TRUE(model.State(C::EditSiteCapacity).enabled);
    EXPECT_EQ(model.State(C::EditSiteCapacity).text, "12.34");

    // The same record without the flag shows its own text, and the plant's capacity is ignored.
    record.SyncCapacity = false;
    const TFacilityFormModel free(record, "12.34");
    EXPECT_EQ(free.State(C::EditSiteCapacity).text, "10.00");
    EXPECT_TRUE(free.State(C::EditSiteCapacity).enabled);
}

TEST(FacilityForm, CopiedAddressShowsTheClientsValuesLocked) {
    TFacilityInformation record;
    record.ClientZipCode = "600-8216";
    record.ClientAddress = "京都府京都市下京区";
    // The stored site values differ from the client's, so the checks below can tell a copied value
    // from a loaded one.
    record.SiteZipCode = "100-0001";
    record.SiteAddress = "東京都千代田区";
    record.CopyClientAddress = true;
    TFacilityFormModel model(record, "");
    EXPECT_EQ(model.State(C::EditSiteZipCode).text, "600-8216");
    EXPECT_EQ(model.State(C::ComboBoxSiteAddress).text, "京都府京都市下京区");
    EXPECT_FALSE(model.State(C::EditSiteZipCode).enabled);
    EXPECT_FALSE(model.State(C::ComboBoxSiteAddress).enabled);
    EXPECT_FALSE(model.SiteZipSearchEnabled());
    // The client address reaches the site only when its field is left.
    model.SetText(C::EditClientAddress, "大阪府");
    EXPECT_EQ(model.State(C::ComboBoxSiteAddress).text, "京都府京都市下京区");
    model.Exit(C::EditClientAddress);
    EXPECT_EQ(model.State(C::ComboBoxSiteAddress).text, "大阪府");
    // Saving writes what the locked fields show, so the site values the record came with are
    // replaced by the client's.
    TFacilityInformation saved;
    model.SaveTo(saved);
    EXPECT_EQ(saved.SiteZipCode, "600-8216");
    EXPECT_EQ(saved.SiteAddress, "大阪府");
}

TEST(FacilityForm, SameEPCoKeepsTheStoredBuyingTextAndFollowsTyping) {
    TFacilityInformation record;
    record.SellEPCo = "関西電力";
    record.BuyEPCo = "中部電力";
    record.SameEPCo = true;
    TFacilityFormModel model(record, "");
    // Loading locks the buying field but does not copy into it, unlike the site address above: two
    // different stored names both survive until the selling name changes.
    EXPECT_EQ(model.State(C::ComboBoxBuyEPCo).text, "中部電力");
    EXPECT_FALSE(model.State(C::ComboBoxBuyEPCo).enabled);
    // One character over the limit of 200. The copied text must be measured in the buying field as
    // well, so both turn yellow.
    model.SetText(C::ComboBoxSellEPCo, Repeat("a", 201));
    EXPECT_EQ(model.State(C::ComboBoxBuyEPCo).text, Repeat("a", 201));
    EXPECT_EQ(model.State(C::ComboBoxBuyEPCo).colour, kYellow);
    EXPECT_EQ(model.State(C::ComboBoxSellEPCo).colour, kYellow);
}

TEST(FacilityForm, ByteLimitsInCp932GateOk) {
    // Has to be in place before the first model measures a text, and stays until the test ends. In
    // CP932 "あ" takes two bytes, so 100 of them are exactly 200 and still fit.
    const PlatformTest::TCodePageScope page(Platform::Codec::TCodePage::Cp932);
    struct Case {
        C control;
        std::string text;
        bool ok;
    };
    // The rows sit on either side of each limit: 200 and 201 for edits and combos, 1000 and 1001
    // for memos. The row "a?b" shows that a question mark the user typed is not taken for a lost
    // character.
    const Case cases[] = {
        {C::EditFacilityName, Repeat("a", 200), true},
        {C::EditFacilityName, Repeat("a", 201), false},
        {C::EditFacilityName, Repeat("あ", 100), true},
        {C::EditClient, Repeat("あ", 101), false},  // 101 characters, 202 bytes
        {C::MemoClientNotes, Repeat("a", 1000), true},
        {C::MemoSiteNotes, Repeat("a", 1001), false},
        {C::ComboBoxStatus, Repeat("a", 201), false},
        {C::EditSiteName, "Grüße 😀", false},  // no CP932 code: would be lost as "?"
        {C::EditSiteName, "a?b", true},
    };
    for (const Case& c : cases) {
        TFacilityFormModel model(TFacilityInformation{}, "");
        model.SetText(c.control, c.text);
        EXPECT_EQ(model.State(c.control).colour, c.ok ? kWhite : kYellow) << c.text;
        EXPECT_EQ(model.FirstOverLimit().has_value(), !c.ok) << c.text;
        // A field that was refused must open OK again once its text is short enough; the refusal
        // does not stick.
        if (!c.ok) {
            model.SetText(c.control, "short");
            EXPECT_FALSE(model.FirstOverLimit()) << c.text;
        }
    }
    // A text that is already too long in the record is caught on loading, with no typing needed.
    TFacilityInformation record;
    record.ClientName = Repeat("a", 201);
    EXPECT_EQ(TFacilityFormModel(record, "").FirstOverLimit(), C::EditClient);
}

// Each edition's save writes the texts in its own code page: a character that
// page cannot hold turns the field yellow and is named, in both editions; the
// limits count the bytes of that page.
TEST(FacilityForm, ACharacterTheEditionsCodePageCannotHoldIsNamed) {
    using Platform::Codec::TCodePage;
    struct Case {
        TCodePage page;
        C control;
        std::string text;
        std::string named;  // empty: the text is kept as typed
    };
    // Where a page lacks several characters of a text, the row expects the first: "Müller é 太陽"
    // names "ü", although CP932 has no "é" either. The row with 200 "é" would fail if UTF-8 bytes
    // were counted, since those come to 400.
    const Case cases[] = {
        {TCodePage::Cp1252, C::EditFacilityName, "山田邸 太陽光 <&>", "山"},
        {TCodePage::Cp1252, C::EditClientAddress, "東京都千代田区1-2-3", "東"},
        {TCodePage::Cp1252, C::MemoClientNotes, "ノート\n2行目", "ノ"},
        {TCodePage::Cp1252, C::EditFacilityName, "Résumé Müller é", ""},
        {TCodePage::Cp1252, C::EditFacilityName, Repeat("é", 200), ""},  // 200 bytes here
        {TCodePage::Cp932, C::EditFacilityName, "Müller é 太陽", "ü"},
        {TCodePage::Cp932, C::MemoSiteNotes, "太陽光 <&>", ""},
    };
    for (const Case& c : cases) {
        // The scope stands before the model, so the model's checks already run in this row's page,
        // and it ends with the row.
        const PlatformTest::TCodePageScope page(c.page);
        TFacilityFormModel model(TFacilityInformation{}, "");
        model.SetText(c.control, c.text);
        const bool kept = c.named.empty();
        EXPECT_EQ(model.State(c.control).colour, kept ? kWhite : kYellow) << c.text;
        EXPECT_EQ(model.FirstOverLimit().has_value(), !kept) << c.text;
        if (kept) {
            EXPECT_EQ(model.State(c.control).hint, "") << c.text;
        } else {
            // Only the character and the page's name are looked for, so the wording of the hint
            // may change freely.
            EXPECT_NE(model.State(c.control).hint.find(c.named), std::string::npos)
                << model.State(c.control).hint;
            EXPECT_NE(model.State(c.control).hint.find(Platform::Codec::CodePageName(c.page)),
                      std::string::npos)
                << model.State(c.control).hint;
        }
    }
    // The English limit counts single bytes: 201 "é" are too long, and
    // nothing is named.
    const PlatformTest::TCodePageScope page(TCodePage::Cp1252);
    TFacilityFormModel model(TFacilityInformation{}, "");
    model.SetText(C::EditFacilityName, Repeat("é", 201));
    EXPECT_EQ(model.State(C::EditFacilityName).colour, kYellow);
    EXPECT_EQ(model.State(C::EditFacilityName).hint, "");
}

TEST(FacilityForm, CapacityIsNormalisedOnExit) {
    TFacilityFormModel model(TFacilityInformation{}, "");
    // Enter has to come before the typing, because it notes the value that Exit may fall back on.
    model.Enter(C::EditSiteCapacity);
    model.SetText(C::EditSiteCapacity, "12.3");
    model.Exit(C::EditSiteCapacity);
    EXPECT_EQ(model.State(C::EditSiteCapacity).text, "12.30");

    model.Enter(C::EditSiteCapacity);  // 12.30 read on entry
    // 2000000 is above FacilityCapacityMaximum, 1000000. The field turns yellow while it holds
    // this text, and leaving it brings back the 12.30 noted on entry.
    model.SetText(C::EditSiteCapacity, "2000000");
    EXPECT_EQ(model.State(C::EditSiteCapacity).colour, kYellow);
    model.Exit(C::EditSiteCapacity);
    EXPECT_EQ(model.State(C::EditSiteCapacity).text, "12.30");
    EXPECT_EQ(model.State(C::EditSiteCapacity).colour, kWhite);

    model.Enter(C::EditSiteCapacity);
    // An emptied field stays empty; it is neither set to zero nor put back to 12.30.
    model.SetText(C::EditSiteCapacity, "");
    model.Exit(C::EditSiteCapacity);
    EXPECT_EQ(model.State(C::EditSiteCapacity).text, "");
    // The capacity colour never blocks OK.
    model.SetText(C::EditSiteCapacity, "abc");
    EXPECT_FALSE(model.FirstOverLimit());

    // The filter judges single typed keys. It does not guard SetText, which is how "abc" got in
    // above.
    EXPECT_TRUE(AcceptCapacityKey(U'5') && AcceptCapacityKey(U',') && AcceptCapacityKey(BackspaceKey));
    EXPECT_FALSE(AcceptCapacityKey(U'-') || AcceptCapacityKey(U'e'));
}

TEST(FacilityForm, PhoneTypeIsGuessedOnExitOverAHandPick) {
    // Commas and blanks both separate items, so this mixed text gives three prefixes.
    const std::vector<std::string> prefixes = SplitCommaText("090,080 070");
    ASSERT_EQ(prefixes, (std::vector<std::string>{"090", "080", "070"}));
    TFacilityFormModel model(TFacilityInformation{}, "");
    // Index 0 is picked by hand first, to show that leaving the field overrules the pick:
    // "080-1234-5678" begins with the prefix "080" and gives 1. "03-1234-5678" matches no prefix
    // and gives 0, and an empty number gives -1.
    model.SetIndex(C::ComboBoxClientPhone1, 0);
    model.Enter(C::EditClientPhone1);
    model.SetText(C::EditClientPhone1, "080-1234-5678");
    model.Exit(C::EditClientPhone1, prefixes);
    EXPECT_EQ(model.State(C::ComboBoxClientPhone1).index, 1);
    model.SetText(C::EditClientPhone1, "03-1234-5678");
    model.Exit(C::EditClientPhone1, prefixes);
    EXPECT_EQ(model.State(C::ComboBoxClientPhone1).index, 0);
    model.SetText(C::EditClientPhone1, "");
    model.Exit(C::EditClientPhone1, prefixes);
    EXPECT_EQ(model.State(C::ComboBoxClientPhone1).index, -1);
    // Without prefixes every number is a fixed line.
    EXPECT_EQ(GuessPhoneType("080-1", {}), 0);

    // Pasted text with other characters is undone on exit.
    model.SetText(C::EditOMPhone, "075");
    // Enter notes "075", set just before. The letters typed next fail the phone filter, so Exit
    // puts "075" back.
    model.Enter(C::EditOMPhone);
    model.SetText(C::EditOMPhone, "075abc");
    model.Exit(C::EditOMPhone, prefixes);
    EXPECT_EQ(model.State(C::EditOMPhone).text, "075");
    // The fax field follows the same undo rule, but was empty on entry and so ends empty. It has
    // no type list, hence no prefixes are passed.
    model.Enter(C::EditClientFax);
    model.SetText(C::EditClientFax, "tel:1");
    model.Exit(C::EditClientFax);
    EXPECT_EQ(model.State(C::EditClientFax).text, "");
    EXPECT_TRUE(IsValidPhoneText("+81 (75) 123-4567 #1*"));
}

TEST(FacilityForm, CellPhonePrefixesComeFromSettingIni) {
    // The process number keeps test runs that go on at the same time out of each other's folder.
    const auto folder = std::filesystem::temp_directory_path() / ("vsm_facility_cellphone_" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder);
    EXPECT_TRUE(ReadCellPhonePrefixes((folder / "none").string()).empty());
    // The unnamed stream is closed at the end of this statement, so the file is complete before it
    // is read. The value begins and ends with a quote: a reader that stripped an outer pair would
    // spoil the items. The quoted "0 70" keeps its blank, and the blank after the comma adds no
    // empty item.
    std::ofstream(folder / "setting.ini") << "[FacilityInformation]\nCellPhone=\"090\",080, \"0 70\"\n";
    EXPECT_EQ(ReadCellPhonePrefixes(folder.string()), (std::vector<std::string>{"090", "080", "0 70"}));
    std::filesystem::remove_all(folder);
}

TEST(FacilityForm, ZipCodeKeysAndForms) {
    // Seven characters leave room for one more; eight leave none, except that backspace still
    // works so the text can be shortened.
    EXPECT_TRUE(AcceptZipKey("600-821", U'6'));
    EXPECT_FALSE(AcceptZipKey("600-8216", U'1'));
    EXPECT_TRUE(AcceptZipKey("600-8216", BackspaceKey));
    EXPECT_FALSE(AcceptZipKey("", U'a'));
    // The filter does not look at the hyphen's place, so one is taken even as the first character.
    // The form is judged separately, by IsValidZipCode.
    EXPECT_TRUE(AcceptZipKey("", U'-'));
    struct Case {
        const char* text;
        bool valid;
    };
    // "600-82a1" and "60082a6" have a fitting length but hold a letter, and "6008-216" has its
    // hyphen in the wrong place.
    for (const Case& c : {Case{"6008216", true}, Case{"600-8216", true}, Case{"600821", false},
                          Case{"6008-216", false}, Case{"600-821-", true}, Case{"600-82a1", false}, Case{"60082a6", false}})
        EXPECT_EQ(IsValidZipCode(c.text), c.valid) << c.text;
    EXPECT_FALSE(HasNonHyphen("---"));
    EXPECT_FALSE(HasNonHyphen(""));
    EXPECT_TRUE(HasNonHyphen("-1"));
}

TEST(FacilityForm, DatesReadSeveralSeparatorsAndKeepUnreadText) {
    EXPECT_EQ(ParseFacilityDate("2016/08/03"), (TFacilityDate{2016, 8, 3}));
    EXPECT_EQ(ParseFacilityDate("2016-08-03"), (TFacilityDate{2016, 8, 3}));
    // Month and day may have a single digit.
    EXPECT_EQ(ParseFacilityDate("2016.8.3"), (TFacilityDate{2016, 8, 3}));
    // Besides impossible dates, a mix of separators ("2016/08-03") and anything after the day
    // ("2016/08/03x") are refused.
    for (const char* bad : {"0", "", "abc", "2016/13/01", "2015/02/29", "2016/08-03", "2016/08/03x"})
        EXPECT_FALSE(ParseFacilityDate(bad)) << bad;
    // 2016 is a leap year, which sets it apart from the refused 2015/02/29.
    EXPECT_TRUE(ParseFacilityDate("2016/02/29"));
    EXPECT_EQ(FacilityDateText({2016, 8, 3}), "2016/08/03");

    TFacilityInformation record;
    // One date that reads and one that does not: the first is shown and saved with slashes, while
    // the second leaves its edit empty although its text is kept for saving.
    record.Design1Date = "2016-08-03";
    record.ContractDate = "abc";
    TFacilityFormModel model(record, "");
    EXPECT_EQ(model.State(C::JvDateEditDesign1).text, "2016/08/03");
    EXPECT_EQ(model.State(C::JvDateEditContract).text, "");
    TFacilityInformation saved;
    model.SaveTo(saved);
    EXPECT_EQ(saved.Design1Date, "2016/08/03");
    EXPECT_EQ(saved.ContractDate, "abc");  // kept until edited
    EXPECT_EQ(saved.HandoverDate, "0");
    // The edit is already empty, yet setting no date counts as a change: the kept "abc" is dropped
    // and "0" is saved.
    model.SetDate(C::JvDateEditContract, std::nullopt);
    model.SetDate(C::JvDateEditHandover, TFacilityDate{2015, 4, 1});
    model.SaveTo(saved);
    EXPECT_EQ(saved.ContractDate, "0");
    EXPECT_EQ(saved.HandoverDate, "2015/04/01");
}

TEST(FacilityForm, EveryFieldMakesTheRoundTrip) {
    // The text fields all hold different values, so two that were swapped in the transfers would
    // show up. A new record field needs a line here as well: left at its default, it would compare
    // equal even if a transfer forgot it.
    TFacilityInformation record;
    record.FacilityName = "物件";
    record.FacilityID = "ID-1";
    record.FacilityType = 1;
    record.ClientName = "顧客";
    record.ClientFurigana = "こきゃく";
    record.ContactPersonnel = "担当";
    record.ContactFurigana = "たんとう";
    record.PhoneNumber1 = "03-1";
    record.Phone1Type = 0;
    record.PhoneNumber2 = "090-1";
    record.Phone2Type = 1;
    record.FaxNumber = "03-2";
    record.EMailAddress = "a@b.jp";
    record.ClientZipCode = "100-0001";
    record.ClientAddress = "東京都";
    record.Url = "https://example.jp";
    // The line break in the notes must come back as the same CR LF.
    record.ClientNotes = "line 1\r\nline 2";
    record.SiteName = "サイト";
    record.SiteZipCode = "600-8216";
    record.SiteAddress = "京都府";
    record.SellEPCo = "関西電力";
    record.BuyEPCo = "中部電力";
    record.SiteCapacity = "5.40";
    record.GridType = "その他";
    record.InstallationType = "野立て";
    record.SiteNotes = "s";
    record.OMName = "O&M";
    record.OMFurigana = "おーあんどえむ";
    record.OMContact = "c";
    record.OMContactFurigana = "cf";
    record.OMPhone = "06-1";
    record.OMPhoneType = 0;
    record.OMEMail = "o@m.jp";
    record.OMZipCode = "530-0001";
    record.OMAddress = "大阪府";
    record.OMNotes = "o";
    record.Status = "設計中";
    record.Design1Date = "2015/04/01";
    record.Design2Date = "2015/05/01";
    record.Design3Date = "2015/06/01";
    record.ContractDate = "2015/07/01";
    record.GroundbreakingDate = "2015/08/01";
    record.HandoverDate = "2015/09/01";
    record.InterconnectionDate = "2015/10/01";
    record.ManagementNotes = "m";
    TFacilityInformation saved;
    // The plant capacity "1.00" differs from the stored "5.40" to show that it stays out of the
    // record while syncing is off. The three check-box flags are left at their defaults, since a
    // ticked copy or sync box would replace site values and break the comparison.
    TFacilityFormModel(record, "1.00").SaveTo(saved);
    EXPECT_EQ(saved, record);
}

} // namespace facility_facilityform_test_file
