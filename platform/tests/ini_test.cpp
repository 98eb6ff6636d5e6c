#include "platform/codec.h"
#include "platform/files.h"
#include "platform/ini.h"
#include "platform/profile.h"
#include "platform/tests/noreadaccess.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>

namespace platform_ini_test_file {

namespace fs = std::filesystem;
using namespace Platform;

namespace {

class IniTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir_ = fs::temp_directory_path() /
               ("vsm_ini_" + std::to_string(::getpid()) + "_" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::create_directories(dir_);
        file_ = (dir_ / "test.ini").string();
        saved_ = Codec::AnsiCodePage();
    }
    void TearDown() override {
        Codec::SetAnsiCodePage(saved_);
        fs::remove_all(dir_);
        Ini::FlushProfileCache();
    }
    void WriteRaw(const std::string& bytes) {
        std::ofstream(file_, std::ios::binary) << bytes;
        Ini::FlushProfileCache();
    }
    std::string ReadRaw() {
        std::string bytes;
        Files::ReadWholeFile(file_, bytes);
        return bytes;
    }
    std::string Get(const std::string& s, const std::string& k, const std::string& d = "DEF",
                    std::size_t size = 256) {
        return Ini::GetPrivateProfileString(s, k, d, size, file_);
    }

    fs::path dir_;
    std::string file_;
    Codec::TCodePage saved_;
};

}  // namespace

TEST_F(IniTest, ReadsWithProfileSemantics) {
    WriteRaw("; comment\r\n"
             "[Message]\r\n"
             "  FailToAccess  =  Cannot open  \r\n"
             "Quoted=\"  spaced  \"\r\n"
             "Single='x'\r\n"
             "Inner=a\"b\"\r\n"
             "Empty=\r\n"
             "NoValue\r\n"
             "[ Other ]\n"
             "key=second\n"
             "[message]\n"
             "FailToAccess=shadowed by the first section\n");
    EXPECT_EQ(Get("Message", "FailToAccess"), "Cannot open");
    EXPECT_EQ(Get("MESSAGE", "failtoaccess"), "Cannot open");
    // Keys padded with blanks to 17 characters are found too.
    EXPECT_EQ(Get("Message", "FailToAccess     "), "Cannot open");
    EXPECT_EQ(Get("Message", "Quoted"), "  spaced  ");
    EXPECT_EQ(Get("Message", "Single"), "x");
    EXPECT_EQ(Get("Message", "Inner"), "a\"b\"");
    EXPECT_EQ(Get("Message", "Empty"), "");
    EXPECT_EQ(Get("Message", "NoValue"), "");
    EXPECT_EQ(Get("Other", "key"), "second");
    // Missing key, section or file: the default less its trailing blanks.
    EXPECT_EQ(Get("Message", "Missing", "dflt  "), "dflt");
    EXPECT_EQ(Get("Nowhere", "key", " x "), " x");
    EXPECT_EQ(Ini::GetPrivateProfileString("A", "B", "d", 256, (dir_ / "none.ini").string()), "d");
}

TEST_F(IniTest, ReadLimitCountsEncodedBytes) {
    WriteRaw("[S]\r\nlong=" + std::string(300, 'x') + "\r\n");
    EXPECT_EQ(Get("S", "long").size(), 255u);
    std::string value;
    value = "unchanged";
    ReadProfileKey(file_, "S", "long", value);
    EXPECT_EQ(value, std::string(255, 'x'));

    // 200 two-byte characters in CP932: the 255-byte cut keeps 127 of them.
    Codec::SetAnsiCodePage(Codec::TCodePage::Cp932);
    std::string kanji;
    for (int i = 0; i < 200; ++i) {
        kanji += "日";
    }
    WriteRaw("[S]\r\nk=" + Codec::FromUtf8(kanji) + "\r\n");
    const std::string got = Get("S", "k");
    EXPECT_EQ(Codec::EncodedLength(got), 254u);
    EXPECT_EQ(got.size(), 127u * 3);
}

TEST_F(IniTest, WritingOneKeyKeepsEveryOtherLine) {
    WriteRaw("; header comment\r\n"
             "[FormA]\r\n"
             "Caption=Form A\r\n"
             "\r\n"
             "[Message]\r\n"
             "FailToAccess=old\r\n"
             "Other = keep me\r\n");
    ASSERT_TRUE(Ini::WritePrivateProfileString("Message", "FailToAccess     ", "new", file_));
    ASSERT_TRUE(Ini::WritePrivateProfileString("message", "Added", "1", file_));
    ASSERT_TRUE(Ini::WritePrivateProfileString("NewSection", "K", "v", file_));
    EXPECT_EQ(ReadRaw(), "; header comment\r\n"
                         "[FormA]\r\n"
                         "Caption=Form A\r\n"
                         "\r\n"
                         "[Message]\r\n"
                         "FailToAccess=new\r\n"
                         "Other = keep me\r\n"
                         "Added=1\r\n"
                         "\r\n"
                         "[NewSection]\r\n"
                         "K=v\r\n");
    EXPECT_EQ(Get("Message", "FailToAccess"), "new");
}

TEST_F(IniTest, WritesAndReadsInTheAnsiCodePage) {
    Codec::SetAnsiCodePage(Codec::TCodePage::Cp932);
    ASSERT_TRUE(Ini::WritePrivateProfileString("Message", "Hello", "日本語", file_));
    EXPECT_EQ(ReadRaw(), "[Message]\r\nHello=\x93\xFA\x96\x7B\x8C\xEA\r\n");
    Ini::FlushProfileCache();
    EXPECT_EQ(Get("Message", "Hello"), "日本語");

    // A file with a UTF-8 byte-order mark stays UTF-8.
    WriteRaw("\xEF\xBB\xBF[S]\r\nk=日本\r\n");
    EXPECT_EQ(Get("S", "k"), "日本");
    ASSERT_TRUE(Ini::WritePrivateProfileString("S", "j", "語", file_));
    EXPECT_EQ(ReadRaw(), "\xEF\xBB\xBF[S]\r\nk=日本\r\nj=語\r\n");
}

// Profiles as editors write them: lines ended by CR alone are lines, and a
// file of UTF-8 without its mark is UTF-8 whatever the code page and is
// written back so.
TEST_F(IniTest, ProfilesAsEditorsWriteThemAreReadAndKeepTheirForm) {
    for (const Codec::TCodePage page : {Codec::TCodePage::Cp932, Codec::TCodePage::Cp1252}) {
        SCOPED_TRACE(Codec::CodePageName(page));
        Codec::SetAnsiCodePage(page);
        WriteRaw("[S]\rk=日本\rl=café\r");
        EXPECT_EQ(Get("S", "k"), "日本");
        EXPECT_EQ(Get("S", "l"), "café");
        ASSERT_TRUE(Ini::WritePrivateProfileString("S", "j", "語", file_));
        EXPECT_EQ(ReadRaw(), "[S]\r\nk=日本\r\nl=café\r\nj=語\r\n");
    }
}

TEST_F(IniTest, CreatesMissingFileAndSeesOutsideChanges) {
    ASSERT_TRUE(Ini::WritePrivateProfileString("Language", "File", "default.ini", file_));
    EXPECT_EQ(Get("Language", "File"), "default.ini");
    // Another program rewrites the file (different size): the next read sees it.
    std::ofstream(file_, std::ios::binary) << "[Language]\r\nFile=english.ini\r\n";
    EXPECT_EQ(Get("Language", "File"), "english.ini");
    EXPECT_FALSE(Ini::WritePrivateProfileString("S", "k", "v", (dir_ / "no/such/x.ini").string()));
}

// The parsed copy kept between reads stands for the file as long as each thing
// its texts depend on is as it was: a rewrite that keeps the size but not the
// time, one that keeps the time but not the size, and the ANSI code page the
// bytes are decoded in, each changed alone, are read afresh.
TEST_F(IniTest, TheKeptCopyFollowsTheFilesSizeTimeAndCodePage) {
    Codec::SetAnsiCodePage(Codec::TCodePage::Cp1252);
    WriteRaw("[S]\r\nk=one\r\n");
    ASSERT_EQ(Get("S", "k"), "one");
    const fs::file_time_type read = fs::last_write_time(file_);

    // Another program writes as many bytes; the clock moved on.
    std::ofstream(file_, std::ios::binary) << "[S]\r\nk=two\r\n";
    fs::last_write_time(file_, read + std::chrono::seconds(5));
    EXPECT_EQ(Get("S", "k"), "two") << "same size, later time";

    // Another length within the same clock tick.
    std::ofstream(file_, std::ios::binary) << "[S]\r\nk=three\r\n";
    fs::last_write_time(file_, read + std::chrono::seconds(5));
    EXPECT_EQ(Get("S", "k"), "three") << "other size, same time";

    // The same bytes in another code page.
    std::ofstream(file_, std::ios::binary) << "[S]\r\nk=\x93\xFA\x96\x7B\r\n";
    ASSERT_EQ(Get("S", "k"), "\u201C\u00FA\u2013{");
    Codec::SetAnsiCodePage(Codec::TCodePage::Cp932);
    EXPECT_EQ(Get("S", "k"), "日本") << "another code page";
    EXPECT_EQ(Ini::SharedProfile(file_)->Get("S", "k"), "日本");
}

TEST_F(IniTest, ProfileKeyHelpers) {
    std::string text = "default";
    ReadProfileKey(file_, "S", "Key", text);
    EXPECT_EQ(text, "default");
    WriteProfileKey(file_, "S", "Key              ", "value");
    ReadProfileKey(file_, "S", "Key", text);
    EXPECT_EQ(text, "value");
    WriteProfileKey(file_, "S", "Key", "");
    ReadProfileKey(file_, "S", "Key", text);
    EXPECT_EQ(text, "");

    char small[5];
    CopyTextToBuffer(small, sizeof small, "abcdefgh");
    EXPECT_STREQ(small, "abcd");
    CopyTextToBuffer(small, sizeof small, "日本");  // 6 UTF-8 bytes: only one character fits
    EXPECT_STREQ(small, "日");
}

TEST_F(IniTest, ProfileDocumentListsSectionsAndKeys) {
    Ini::TProfile p;
    p.Parse("[A]\nx=1\ny=2\nX=3\n[B]\n");
    EXPECT_EQ(p.SectionNames(), (std::vector<std::string>{"A", "B"}));
    EXPECT_EQ(p.KeyNames("a"), (std::vector<std::string>{"x", "y"}));
    EXPECT_TRUE(p.Remove("A", "y"));
    EXPECT_FALSE(p.Get("A", "y"));
    EXPECT_TRUE(p.RemoveSection("b"));
    EXPECT_FALSE(p.HasSection("B"));
}

TEST_F(IniTest, WholeSectionsReadAndAppended) {
    Ini::TProfile p;
    p.Parse("[A]\nx = \"1\" \n; note\ny=2\nx=3\n[B]\nz=4\n");
    using TEntries = std::vector<std::pair<std::string, std::string>>;
    EXPECT_EQ(p.Entries("a"), (TEntries{{"x", "1"}, {"y", "2"}, {"x", "3"}}));
    EXPECT_TRUE(p.Entries("C").empty());

    p.AppendSection("C", {{"0", "1.5"}, {"1", "2.25"}});
    EXPECT_EQ(p.Get("c", "1"), "2.25");
    EXPECT_EQ(p.Serialize(), "[A]\r\nx = \"1\" \r\n; note\r\ny=2\r\nx=3\r\n[B]\r\nz=4\r\n\r\n"
                             "[C]\r\n0=1.5\r\n1=2.25\r\n");
}

// A file in UTF-16 and one that cannot be read (no permission) are not read
// as empty files and written over: their keys read as the defaults, and a
// write, at once or deferred, is refused and leaves the file as it was.
TEST_F(IniTest, AFileThatWasNotReadIsNotWrittenOver) {
    std::string utf16 = "\xFF\xFE";
    for (const char c : std::string("[Language]\r\nFile=japanese.ini\r\n")) {
        utf16 += std::string{c, '\0'};
    }
    const std::string plain = "[Language]\r\nFile=japanese.ini\r\n";
    // The folder lets anyone replace the file, so that a write would pass.
    ASSERT_EQ(chmod(dir_.c_str(), 0777), 0);
    for (const bool locked : {false, true}) {
        for (const bool deferred : {false, true}) {
            SCOPED_TRACE(std::string(locked ? "no permission" : "UTF-16") +
                         (deferred ? ", deferred" : ""));
            const std::string bytes = locked ? plain : utf16;
            WriteRaw(bytes);
            ASSERT_EQ(chmod(file_.c_str(), locked ? 0200 : 0644), 0);
            {
                std::optional<TNoReadAccess> nobody;
                if (locked) {
                    nobody.emplace();
                }
                EXPECT_EQ(Get("Language", "File"), "DEF");
                std::optional<Ini::TDeferredWrites> batch;
                if (deferred) {
                    batch.emplace(file_);
                }
                EXPECT_FALSE(Ini::WritePrivateProfileString("Language", "File", "default.ini", file_));
                if (batch) {
                    EXPECT_TRUE(batch->Flush());
                }
            }
            chmod(file_.c_str(), 0644);
            EXPECT_EQ(ReadRaw(), bytes);
        }
    }
}

TEST_F(IniTest, DeferredWritesReachTheFileOnce) {
    WriteRaw("[Keep]\r\nx=1\r\n");
    {
        Ini::TDeferredWrites batch(file_);
        for (int i = 0; i < 50; ++i) {
            ASSERT_TRUE(Ini::WritePrivateProfileString("S", "k" + std::to_string(i), "v", file_));
        }
        EXPECT_EQ(ReadRaw(), "[Keep]\r\nx=1\r\n");  // nothing written yet
        EXPECT_EQ(Get("S", "k7"), "v");              // but reads see the new keys
    }
    const std::string raw = ReadRaw();
    EXPECT_EQ(raw.rfind("[Keep]\r\nx=1\r\n\r\n[S]\r\nk0=v\r\n", 0), 0u);
    Ini::FlushProfileCache();
    EXPECT_EQ(Get("S", "k49"), "v");

    const std::string fresh = (dir_ / "new.ini").string();
    {
        Ini::TDeferredWrites batch(fresh);
        Ini::WritePrivateProfileString("A", "b", "c", fresh);
    }
    std::string bytes;
    Files::ReadWholeFile(fresh, bytes);
    EXPECT_EQ(bytes, "[A]\r\nb=c\r\n");
}

TEST_F(IniTest, SharedCopiesFollowTheFileAndStayAsHandedOut) {
    EXPECT_EQ(Ini::SharedProfile(file_), nullptr);  // no file
    WriteRaw("[Form]\r\nCaption=One\r\n");
    const std::shared_ptr<const Ini::TProfile> one = Ini::SharedProfile(file_);
    ASSERT_NE(one, nullptr);
    EXPECT_EQ(one->Get("form", "caption"), "One");
    EXPECT_EQ(Ini::SharedProfile(file_), one);  // parsed once
    // Another program rewrites the file: the next call parses it, the copy
    // held keeps its texts.
    std::ofstream(file_, std::ios::binary) << "[Form]\r\nCaption=Three\r\n";
    const std::shared_ptr<const Ini::TProfile> three = Ini::SharedProfile(file_);
    ASSERT_NE(three, nullptr);
    EXPECT_EQ(three->Get("Form", "Caption"), "Three");
    EXPECT_EQ(one->Get("Form", "Caption"), "One");
    // A key written, and writes collected and not yet in the file, are seen.
    ASSERT_TRUE(Ini::WritePrivateProfileString("Form", "Hint", "h", file_));
    EXPECT_EQ(Ini::SharedProfile(file_)->Get("Form", "Hint"), "h");
    {
        Ini::TDeferredWrites batch(file_);
        EXPECT_EQ(Ini::SharedProfile(file_)->Get("Form", "Caption"), "Three");
        ASSERT_TRUE(Ini::WritePrivateProfileString("Form", "Caption", "Four", file_));
        EXPECT_EQ(Ini::SharedProfile(file_)->Get("Form", "Caption"), "Four");
    }
    EXPECT_EQ(Ini::SharedProfile(file_)->Get("Form", "Caption"), "Four");
    EXPECT_EQ(three->Get("Form", "Caption"), "Three");
}

TEST_F(IniTest, TextsTheCodePageCannotHoldAreNotLost) {
    Codec::SetAnsiCodePage(Codec::TCodePage::Cp1252);
    ASSERT_TRUE(Ini::WritePrivateProfileString("S", "latin", "café", file_));
    EXPECT_EQ(ReadRaw(), "[S]\r\nlatin=caf\xE9\r\n");
    ASSERT_TRUE(Ini::WritePrivateProfileString("S", "jp", "日本語", file_));
    EXPECT_EQ(ReadRaw(), "\xEF\xBB\xBF[S]\r\nlatin=café\r\njp=日本語\r\n");
    Ini::FlushProfileCache();
    EXPECT_EQ(Get("S", "jp"), "日本語");
    EXPECT_EQ(Get("S", "latin"), "café");
}

// A stray NUL of a damaged profile reads as U+FFFD: written back, the profile
// holds no NUL and reads again as the same sections and values. Kept as read,
// its NUL bytes made the written file read as a wide text the next time,
// which has no sections.
TEST_F(IniTest, AProfileWithStrayNulBytesReadsTheSameAfterItsSave) {
    const std::string lengthy = std::string("[1JIKU\\1KEI]\n[\0\0\0[193e\v", 23) +
                                std::string(19, '\0') + "1" + std::string(33, '\0') + "(" +
                                std::string(5, '\0');
    const std::string small = std::string("[A\0B]\nx=1\0\n[C]\ny=", 17) + std::string(12, '\0');
    for (const Codec::TCodePage page : {Codec::TCodePage::Cp1252, Codec::TCodePage::Cp932}) {
        Codec::SetAnsiCodePage(page);
        for (const std::string& bytes : {lengthy, small}) {
            SCOPED_TRACE(std::to_string(bytes.size()) + " bytes, code page " +
                         std::to_string(static_cast<int>(page)));
            WriteRaw(bytes);
            Ini::TProfile read;
            ASSERT_TRUE(read.Load(file_));
            const std::vector<std::string> sections = read.SectionNames();
            EXPECT_GE(sections.size(), 2U);
            ASSERT_TRUE(read.Save(file_));
            EXPECT_EQ(ReadRaw().find('\0'), std::string::npos);
            Ini::TProfile again;
            ASSERT_TRUE(again.Load(file_));
            EXPECT_EQ(again.SectionNames(), sections);
            EXPECT_EQ(again.Serialize(), read.Serialize());
        }
    }
}

// A section name in half-width katakana whose CP932 bytes are valid UTF-8 as
// well (0xD3 0xB4): the file is read in the code page while another key holds
// CP932 that is no UTF-8, but once that key is gone its bytes written in the
// code page would read as UTF-8 the next time, another name. Such a profile
// is written in UTF-8 with its mark.
TEST_F(IniTest, AProfileWhoseCodePageBytesReadAsUtf8IsWrittenSoItReadsTheSame) {
    Codec::SetAnsiCodePage(Codec::TCodePage::Cp932);
    WriteRaw("[8JIKU\\\xD3\xB4" "EI]\r\n0=1\r\n[A]\r\nx=\x82\xA0\r\ny=2\r\n");
    Ini::TProfile read;
    ASSERT_TRUE(read.Load(file_));
    const std::vector<std::string> sections = read.SectionNames();
    ASSERT_EQ(sections.front(), "8JIKU\\\xEF\xBE\x93\xEF\xBD\xB4" "EI");
    EXPECT_TRUE(read.Remove("A", "x"));
    ASSERT_TRUE(read.Save(file_));
    Ini::TProfile again;
    ASSERT_TRUE(again.Load(file_));
    EXPECT_EQ(again.SectionNames(), sections);
    EXPECT_EQ(again.Get("A", "y"), "2");
}

}  // namespace platform_ini_test_file
