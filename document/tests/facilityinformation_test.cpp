#include "document/documentfile.h"
#include "document/facilityinformation.h"
#include "document/kage.h"

#include "core/tests/recordbytes.h"
#include "model/panel.h"
#include "platform/codec.h"
#include "platform/locale.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>

namespace document_facilityinformation_test_file {

namespace {

using namespace RecordBytes;
using Report::TFacilityInformation;

// The stored forms of the block, written out from the format's tag table.
std::string TextSection(int32_t tag, const std::string& bytes) {
    return Section(tag, bytes + std::string(1, '\0'));
}
std::string IntSection(int32_t tag, int32_t value) {
    return Section(tag, Le32(value));
}

// CP932 bytes of the Japanese texts the fixtures use.
const std::string kHyo = "\x95\x5C";           // 表
const std::string kPo = "\x83\x7C";            // ポ
const std::string kTokyo = "\x93\x8C\x8B\x9E"; // 東京

// A record with every field away from its default, and its block by hand.
TFacilityInformation FullRecord() {
    TFacilityInformation r;
    int n = 0;
    for (std::string* text : {&r.ClientName,       &r.ClientFurigana,     &r.PhoneNumber1,
                              &r.PhoneNumber2,     &r.FaxNumber,          &r.EMailAddress,
                              &r.ClientZipCode,    &r.ClientAddress,      &r.Url,
                              &r.ContactPersonnel, &r.ContactFurigana,    &r.ClientNotes,
                              &r.FacilityName,     &r.FacilityID,         &r.SiteZipCode,
                              &r.SiteAddress,      &r.SiteNotes,          &r.SiteCapacity,
                              &r.OMName,           &r.OMFurigana,         &r.OMPhone,
                              &r.OMEMail,          &r.OMZipCode,          &r.OMAddress,
                              &r.OMContact,        &r.OMContactFurigana,  &r.OMNotes,
                              &r.ManagementNotes,  &r.SiteName,           &r.SellEPCo,
                              &r.BuyEPCo,          &r.GridType,           &r.InstallationType,
                              &r.Status,           &r.Design1Date,        &r.Design2Date,
                              &r.Design3Date,      &r.ContractDate,       &r.GroundbreakingDate,
                              &r.HandoverDate,     &r.InterconnectionDate}) {
        *text = "t" + std::to_string(2 + (n < 34 ? n : n + 7));
        ++n;
    }
    r.ClientAddress = "東京";
    r.ClientNotes = "表\r\nポ";
    r.FacilityType = 1;
    r.Phone1Type = 0;
    r.Phone2Type = 1;
    r.OMPhoneType = 7;
    r.CopyClientAddress = true;
    r.SameEPCo = true;
    r.SyncCapacity = true;
    return r;
}

std::string FullBlock() {
    std::string block;
    for (int32_t tag = 2; tag <= 35; ++tag) {
        std::string text = "t" + std::to_string(tag);
        if (tag == 9) {
            text = kTokyo;
        } else if (tag == 13) {
            text = kHyo + "\r\n" + kPo;
        }
        block += TextSection(tag, text);
    }
    block += IntSection(36, 1) + IntSection(37, 0) + IntSection(38, 1) + IntSection(39, 7);
    block += IntSection(40, 1) + IntSection(41, 1) + IntSection(42, 1);
    for (int32_t tag = 43; tag <= 49; ++tag) {
        block += TextSection(tag, "t" + std::to_string(tag));
    }
    return block + EndSection();
}

// The block of a record whose texts are empty and whose codes and flags are 0.
std::string ZeroBlock() {
    std::string block;
    for (int32_t tag = 2; tag <= 35; ++tag) {
        block += TextSection(tag, "");
    }
    for (int32_t tag = 36; tag <= 42; ++tag) {
        block += IntSection(tag, 0);
    }
    for (int32_t tag = 43; tag <= 49; ++tag) {
        block += TextSection(tag, "");
    }
    return block + EndSection();
}

TFacilityInformation ZeroRecord() {
    TFacilityInformation r;
    for (std::string* date : {&r.Design1Date, &r.Design2Date, &r.Design3Date, &r.ContractDate,
                              &r.GroundbreakingDate, &r.HandoverDate, &r.InterconnectionDate}) {
        date->clear();
    }
    r.Phone1Type = r.Phone2Type = r.OMPhoneType = 0;
    return r;
}

// Files in the temporary folder, removed afterwards; the Japanese edition.
class FacilityBlock : public ::testing::Test {
protected:
    FacilityBlock() : locale_(Platform::ActiveLocale()), page_(Platform::Codec::AnsiCodePage()) {
        Platform::SetActiveLocale("JPN");
    }
    ~FacilityBlock() override {
        Platform::SetActiveLocale(locale_);
        Platform::Codec::SetAnsiCodePage(page_);
        for (const std::string& path : paths_) {
            std::filesystem::remove(path);
        }
    }
    std::string Path(const std::string& name) {
        const std::string path =
            (std::filesystem::temp_directory_path() /
             ("vsm_facility_" + std::to_string(::getpid()) + "_" +
              ::testing::UnitTest::GetInstance()->current_test_info()->name() + "_" + name))
                .string();
        paths_.push_back(path);
        return path;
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
    std::string Written(const TFacilityInformation& record) {
        const std::string path = Path("written.bin");
        HBINFILE file = BinOpen(path, "wb");
        EXPECT_TRUE(record.Write(file));
        BinClose(file);
        return Bytes(path);
    }
    // Reads the bytes as a block that ends at blockEnd (their size when -1);
    // the file's position afterwards goes to position.
    bool ReadBlock(const std::string& bytes, TFacilityInformation& record, int32_t blockEnd = -1,
                   int32_t* position = nullptr) {
        const std::string path = Path("block.bin");
        Put(path, bytes);
        HBINFILE file = BinOpen(path, "rb");
        TBinFileCloser closer(file);
        const bool sound =
            record.Read(file, blockEnd < 0 ? static_cast<int32_t>(bytes.size()) : blockEnd);
        if (position) {
            *position = BinTell(file);
        }
        return sound;
    }
    // The top-level sections of a project file: tag and payload.
    static std::vector<std::pair<int32_t, std::string>> TopLevel(const std::string& bytes) {
        std::vector<std::pair<int32_t, std::string>> sections;
        std::size_t at = 6;
        while (at + 8 <= bytes.size()) {
            int32_t tag = 0;
            int32_t length = 0;
            std::memcpy(&tag, bytes.data() + at, 4);
            std::memcpy(&length, bytes.data() + at + 4, 4);
            sections.emplace_back(tag, bytes.substr(at + 8, static_cast<std::size_t>(length)));
            at += 8 + static_cast<std::size_t>(length);
        }
        return sections;
    }
    std::string FileWith(const std::string& sections) {
        const std::string path = Path("project.vsm");
        Put(path, Le16(0) + Le16(2) + Le16(10) + Section(2, EndSection()) + sections);
        return path;
    }
    bool Open(const std::string& path, Tkage& doc) {
        const Tpv modules;
        std::vector<Tpvmodule> extra;
        return DocumentFile::Read(path, doc, modules, extra, contents_);
    }
    DocumentFile::TContents contents_;

private:
    std::string locale_;
    Platform::Codec::TCodePage page_;
    std::vector<std::string> paths_;
};

// ---- the record ----

TEST(FacilityRecord, DefaultsAndWholeCopies) {
    const TFacilityInformation d;
    EXPECT_TRUE(d.FacilityName.empty() && d.ClientNotes.empty() && d.ManagementNotes.empty());
    for (const std::string* date :
         {&d.Design1Date, &d.Design2Date, &d.Design3Date, &d.ContractDate, &d.GroundbreakingDate,
          &d.HandoverDate, &d.InterconnectionDate}) {
        EXPECT_EQ(*date, "0");
    }
    EXPECT_EQ(d.FacilityType, 0);
    EXPECT_EQ(d.Phone1Type, -1);
    EXPECT_EQ(d.Phone2Type, -1);
    EXPECT_EQ(d.OMPhoneType, -1);
    EXPECT_FALSE(d.CopyClientAddress || d.SameEPCo || d.SyncCapacity);
    EXPECT_EQ(d, TFacilityInformation());

    const TFacilityInformation full = FullRecord();
    EXPECT_NE(full, d);
    TFacilityInformation copy(full);
    EXPECT_EQ(copy, full);
    TFacilityInformation assigned;
    assigned = full;
    EXPECT_EQ(assigned, full);
    copy.ClientName += "x";
    EXPECT_EQ(full.ClientName, "t2");
    const TFacilityInformation& self = assigned;
    assigned = self;
    EXPECT_EQ(assigned, full);
}

// ---- the block ----

TEST_F(FacilityBlock, WrittenBytesAreTheFormatsByteForByte) {
    const std::string zero = Written(ZeroRecord());
    EXPECT_EQ(zero.size(), 461u);
    EXPECT_EQ(zero, ZeroBlock());
    EXPECT_EQ(Written(FullRecord()), FullBlock());
    TFacilityInformation abc;
    abc.ClientName = "abc";
    EXPECT_EQ(Written(abc).substr(0, 12), std::string("\x02\0\0\0\x04\0\0\0abc\0", 12));
}

TEST_F(FacilityBlock, ReadsTheBlockInAnyOrderWithTheLaterDuplicate) {
    TFacilityInformation read;
    EXPECT_TRUE(ReadBlock(FullBlock(), read));
    EXPECT_EQ(read, FullRecord());

    // the field sections in reverse order, then the end section
    std::vector<std::string> sections;
    const std::string full = FullBlock();
    for (std::size_t at = 0; at + 8 < full.size();) {
        int32_t length = 0;
        std::memcpy(&length, full.data() + at + 4, 4);
        sections.push_back(full.substr(at, 8 + static_cast<std::size_t>(length)));
        at += 8 + static_cast<std::size_t>(length);
    }
    std::string reversed;
    for (auto it = sections.rbegin(); it != sections.rend(); ++it) {
        reversed += *it;
    }
    TFacilityInformation backwards;
    EXPECT_TRUE(ReadBlock(reversed + EndSection(), backwards));
    EXPECT_EQ(backwards, FullRecord());

    TFacilityInformation twice;
    EXPECT_TRUE(
        ReadBlock(TextSection(14, "first") + TextSection(14, "second") + EndSection(), twice));
    EXPECT_EQ(twice.FacilityName, "second");
}

TEST_F(FacilityBlock, FieldsTheBlockLacksKeepTheirValues) {
    TFacilityInformation record = FullRecord();
    int32_t position = 0;
    EXPECT_TRUE(ReadBlock(EndSection() + TextSection(2, "after the end"), record, -1, &position));
    EXPECT_EQ(record, FullRecord());
    EXPECT_EQ(position, 8);
    EXPECT_TRUE(ReadBlock(TextSection(30, "site") + EndSection(), record));
    TFacilityInformation expected = FullRecord();
    expected.SiteName = "site";
    EXPECT_EQ(record, expected);
}

TEST_F(FacilityBlock, LongTextsKeepTheirFirstThousandBytesWithoutSplittingACharacter) {
    TFacilityInformation record;
    record.ClientNotes = std::string(1500, 'n');
    record.SiteNotes = std::string(1000, 's');
    record.OMNotes = std::string(999, 'o') + "表";
    const std::string block = Written(record);
    const std::string notes = Section(13, std::string(1000, 'n') + std::string(1, '\0'));
    EXPECT_NE(block.find(Le32(13) + Le32(1001)), std::string::npos);
    EXPECT_NE(block.find(notes), std::string::npos);
    EXPECT_NE(block.find(TextSection(18, std::string(1000, 's'))), std::string::npos);
    EXPECT_NE(block.find(TextSection(28, std::string(999, 'o'))), std::string::npos);
    TFacilityInformation read;
    EXPECT_TRUE(ReadBlock(block, read));
    EXPECT_EQ(read.ClientNotes, std::string(1000, 'n'));
    EXPECT_EQ(read.SiteNotes, record.SiteNotes);
    EXPECT_EQ(read.OMNotes, std::string(999, 'o'));
}

TEST_F(FacilityBlock, PayloadsAreTakenWithinTheirDeclaredLength) {
    const struct {
        const char* what;
        std::string block;
        std::function<void(const TFacilityInformation&)> check;
    } cases[] = {
        {"flags of 2 and -1 are true", IntSection(40, 2) + IntSection(42, -1) + EndSection(),
         [](const TFacilityInformation& r) {
             EXPECT_TRUE(r.CopyClientAddress);
             EXPECT_TRUE(r.SyncCapacity);
             EXPECT_FALSE(r.SameEPCo);
         }},
        {"an unknown tag is passed over by its length",
         TextSection(2, "a") + Section(50, "xyz") + TextSection(3, "b") + EndSection(),
         [](const TFacilityInformation& r) {
             EXPECT_EQ(r.ClientName, "a");
             EXPECT_EQ(r.ClientFurigana, "b");
         }},
        {"bytes after a text's zero byte are skipped",
         Section(2, std::string("abc\0defghi", 10)) + TextSection(3, "next") + EndSection(),
         [](const TFacilityInformation& r) {
             EXPECT_EQ(r.ClientName, "abc");
             EXPECT_EQ(r.ClientFurigana, "next");
         }},
        {"a text without its zero byte ends at its section",
         Section(2, "abc") + TextSection(3, "next") + EndSection(),
         [](const TFacilityInformation& r) {
             EXPECT_EQ(r.ClientName, "abc");
             EXPECT_EQ(r.ClientFurigana, "next");
         }},
        {"an empty payload is an empty text",
         Section(2, "") + TextSection(3, "next") + EndSection(),
         [](const TFacilityInformation& r) {
             EXPECT_EQ(r.ClientName, "");
             EXPECT_EQ(r.ClientFurigana, "next");
         }},
        {"a code longer than 4 bytes",
         Section(36, Le32(1) + Le32(99)) + IntSection(37, 1) + EndSection(),
         [](const TFacilityInformation& r) {
             EXPECT_EQ(r.FacilityType, 1);
             EXPECT_EQ(r.Phone1Type, 1);
         }},
        {"a code shorter than 4 bytes takes only its own bytes",
         Section(36, "\x05\x01") + IntSection(37, 1) + EndSection(),
         [](const TFacilityInformation& r) {
             EXPECT_EQ(r.FacilityType, 0x105);
             EXPECT_EQ(r.Phone1Type, 1);
         }},
        {"tags 0, 1000 and negative ones are passed over",
         Section(0, "zz") + Section(1000, "") + Section(-3, "abcd") + TextSection(14, "name") +
             EndSection(),
         [](const TFacilityInformation& r) { EXPECT_EQ(r.FacilityName, "name"); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        TFacilityInformation record;
        EXPECT_TRUE(ReadBlock(c.block, record));
        c.check(record);
    }
    TFacilityInformation flags;
    flags.SameEPCo = true;
    const std::string block = Written(flags);
    EXPECT_NE(block.find(IntSection(41, 1)), std::string::npos);
    TFacilityInformation read;
    ASSERT_TRUE(ReadBlock(IntSection(41, -1) + EndSection(), read));
    EXPECT_EQ(Written(read), block);
}

TEST_F(FacilityBlock, NothingBeyondTheEnclosingSectionIsRead) {
    // A block without its end section, followed by what the file holds next.
    const std::string block = TextSection(2, "client") + TextSection(14, "name");
    const std::string after = TextSection(14, "not a field") + EndSection();
    TFacilityInformation record;
    int32_t position = 0;
    EXPECT_TRUE(ReadBlock(block + after, record, static_cast<int32_t>(block.size()), &position));
    EXPECT_EQ(record.ClientName, "client");
    EXPECT_EQ(record.FacilityName, "name");
    // a text whose zero byte lies only beyond the section
    TFacilityInformation cut;
    EXPECT_TRUE(ReadBlock(Section(2, "abc") + std::string("def\0", 4), cut, 11));
    EXPECT_EQ(cut.ClientName, "abc");
}

TEST_F(FacilityBlock, DamagedLengthsEndTheReadAndKeepWhatWasRead) {
    const struct {
        const char* what;
        std::string block;
    } cases[] = {
        {"a negative length", TextSection(2, "kept") + Le32(3) + Le32(-8) + TextSection(4, "x")},
        {"a length of -8, which would give the same section again",
         TextSection(2, "kept") + Le32(50) + Le32(-8)},
        {"a length beyond the section", TextSection(2, "kept") + Le32(3) + Le32(1000) + "abc"},
        {"a header cut short", TextSection(2, "kept") + Le32(3) + "\x02"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        TFacilityInformation record;
        EXPECT_FALSE(ReadBlock(c.block, record));
        EXPECT_EQ(record.ClientName, "kept");
        EXPECT_TRUE(record.ClientFurigana.empty());
        EXPECT_TRUE(record.PhoneNumber1.empty());
    }
}

TEST_F(FacilityBlock, AFailedWriteIsReported) {
    const std::string path = Path("readonly.bin");
    Put(path, "");
    HBINFILE file = BinOpen(path, "rb");
    TBinFileCloser closer(file);
    EXPECT_FALSE(FullRecord().Write(file));
}

// ---- in the project file ----

TEST_F(FacilityBlock, AProjectSavesItsRecordAsSection22AndOpensItEqual) {
    Tkage doc;
    *doc.FacilityInformation = FullRecord();
    const std::string path = Path("full.vsm");
    const std::vector<TCarriedSection> others = {
        {21, {'c'}}, {24, {'d'}}, {23, {'r'}}, {22, {'o', 'l', 'd'}}, {18, {'y'}}};
    ASSERT_TRUE(DocumentFile::Write(path, doc, others));
    std::vector<int32_t> tags;
    std::string facility;
    for (const auto& [tag, payload] : TopLevel(Bytes(path))) {
        tags.push_back(tag);
        if (tag == 22) {
            facility = payload;
        }
    }
    EXPECT_EQ(tags, (std::vector<int32_t>{2, 17, 21, 22, 24, 23, 18, 1}));
    EXPECT_EQ(facility, FullBlock());

    Tkage back;
    ASSERT_TRUE(Open(path, back));
    EXPECT_TRUE(contents_.Sound);
    EXPECT_EQ(*back.FacilityInformation, FullRecord());
    for (const TCarriedSection& section : contents_.Others) {
        EXPECT_NE(section.Tag, 22);
    }
    // a default record is written too
    Tkage fresh;
    ASSERT_TRUE(DocumentFile::Write(path, fresh, {}));
    bool found = false;
    for (const auto& [tag, payload] : TopLevel(Bytes(path))) {
        if (tag == 22) {
            found = true;
            TFacilityInformation read = FullRecord();
            const std::string block = Path("default.bin");
            Put(block, payload);
            HBINFILE file = BinOpen(block, "rb");
            EXPECT_TRUE(read.Read(file, static_cast<int32_t>(payload.size())));
            BinClose(file);
            EXPECT_EQ(read, TFacilityInformation());
        }
    }
    EXPECT_TRUE(found);
}

TEST_F(FacilityBlock, ProjectsWithoutTheSectionOpenWithTheDefaults) {
    Tkage doc;
    *doc.FacilityInformation = FullRecord();
    ASSERT_TRUE(Open(FileWith(Section(21, "c") + EndSection()), doc));
    EXPECT_EQ(*doc.FacilityInformation, TFacilityInformation());
    EXPECT_EQ(Section(22, ZeroBlock()).size(), 8u + 461u);
    // files before version 5 have no facility data
    *doc.FacilityInformation = FullRecord();
    const std::string old = Path("old.vsm");
    Put(old, Le16(0) + Le16(2) + Le16(4) + Le16(1) + Le16(0));
    Open(old, doc);
    EXPECT_EQ(contents_.Version, 4);
    EXPECT_EQ(*doc.FacilityInformation, TFacilityInformation());
}

TEST_F(FacilityBlock, ASectionWithoutItsEndSectionNeverReadsTheNextSections) {
    // The block stops after tag 14; section 23 that follows starts with what
    // would read as a field section of tag 19.
    const std::string block = TextSection(2, "client") + TextSection(14, "name");
    Tkage doc;
    ASSERT_TRUE(Open(FileWith(Section(22, block) + Section(19, "x") + EndSection()), doc));
    EXPECT_TRUE(contents_.Sound);
    EXPECT_EQ(doc.FacilityInformation->ClientName, "client");
    EXPECT_EQ(doc.FacilityInformation->FacilityName, "name");
    EXPECT_TRUE(doc.FacilityInformation->SiteCapacity.empty());
    ASSERT_EQ(contents_.Others.size(), 1u);
    EXPECT_EQ(contents_.Others[0].Tag, 19);
}

TEST_F(FacilityBlock, AFileCutAfterTag19KeepsTheFieldsUpToIt) {
    const std::string full = FullBlock();
    const std::size_t cut = full.find(Le32(20) + Le32(4));
    ASSERT_NE(cut, std::string::npos);
    Tkage doc;
    ASSERT_TRUE(Open(FileWith(Section(22, full).substr(0, 8 + cut)), doc));
    EXPECT_FALSE(contents_.Sound);
    EXPECT_EQ(contents_.CutSectionTag, 22);
    const TFacilityInformation& r = *doc.FacilityInformation;
    EXPECT_EQ(r.ClientName, "t2");
    EXPECT_EQ(r.ClientAddress, "東京");
    EXPECT_EQ(r.SiteCapacity, "t19");
    EXPECT_TRUE(r.OMName.empty());
    EXPECT_EQ(r.FacilityType, 0);
    EXPECT_EQ(r.Design1Date, "0");
}

TEST_F(FacilityBlock, ADamagedBlockIsNamedAndTheRestOfTheFileIsRead) {
    const std::string block = TextSection(2, "kept") + Le32(3) + Le32(-1);
    Tkage doc;
    ASSERT_TRUE(Open(FileWith(Section(22, block) + Section(23, "r") + EndSection()), doc));
    EXPECT_FALSE(contents_.Sound);
    EXPECT_EQ(contents_.DamagedSections, std::vector<int32_t>{22});
    EXPECT_EQ(doc.FacilityInformation->ClientName, "kept");
    ASSERT_EQ(contents_.Others.size(), 1u);
    EXPECT_EQ(contents_.Others[0].Tag, 23);
}

TEST_F(FacilityBlock, TextsAreInTheDocumentsCodePageAtTheFile) {
    TFacilityInformation record;
    record.ClientName = "表ポ";
    EXPECT_EQ(Written(record).substr(8, 5), kHyo + kPo + std::string(1, '\0'));
    Platform::SetActiveLocale("ENU");
    record.ClientName = "café";
    EXPECT_EQ(Written(record).substr(8, 5), std::string("caf\xE9\0", 5));
    TFacilityInformation read;
    ASSERT_TRUE(ReadBlock(TextSection(2, "caf\xE9") + EndSection(), read));
    EXPECT_EQ(read.ClientName, "café");
}

// ---- the capacity text ----

TEST(FacilityCapacity, FollowsThePlantOnlyWhenTheRecordSaysSo) {
    Tkage doc;
    EXPECT_EQ(&doc.SyncFacilityCapacity(), doc.FacilityInformation.get());
    EXPECT_TRUE(doc.FacilityInformation->SiteCapacity.empty());
    doc.FacilityInformation->SyncCapacity = true;
    EXPECT_EQ(doc.SyncFacilityCapacity().SiteCapacity, "0.00");

    Tpanel p;
    p.ModuleNumberHorizontal = 1;
    p.ModuleNumberVertical = 1;
    p.Cell(0).StringIndex = 0;
    p.Cell(0).StringPosition = 0;
    doc.AddObject(&p);
    const struct {
        double watts;
        const char* text;
    } cases[] = {{5400.0, "5.40"}, {5405.0, "5.41"}, {2e9, "0.00"}, {-1000.0, "0.00"}};
    for (const auto& c : cases) {
        doc.RatedPower = [&c](const Tpanel&) { return c.watts; };
        EXPECT_EQ(doc.SyncFacilityCapacity().SiteCapacity, c.text) << c.watts;
    }
    doc.FacilityInformation->SyncCapacity = false;
    doc.FacilityInformation->SiteCapacity = "typed";
    EXPECT_EQ(doc.SyncFacilityCapacity().SiteCapacity, "typed");
}

} // namespace

} // namespace document_facilityinformation_test_file
