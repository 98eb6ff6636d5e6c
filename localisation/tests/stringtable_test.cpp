// Loading and saving the string tables through profile files.

#include "localisation/dovuvaz_resourcestring_ini.h"
#include "localisation/dovuvaz_vesmira_ini.h"
#include "localisation/textreport.h"
#include "testfiles.h"

#include "platform/codec.h"
#include "platform/ini.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace localisation_stringtable_test_file {

namespace {

using LocalisationTest::ReadBytes;
using LocalisationTest::TCodePageScope;
using LocalisationTest::TCurrentFolderScope;
using LocalisationTest::TScratchFolder;
using LocalisationTest::WriteBytes;
using Platform::Codec::TCodePage;

// Collects what the localisation layer reports, and forgets earlier reports.
class TReports {
public:
    // Create this before the table under test. The tables load their file in the constructor, so
    // reports made there are missed if the handler comes later.
    TReports() {
        Localisation::ForgetReportedTexts();
        // The handler points to this object, which must therefore stay where it is until the
        // destructor removes the handler.
        Localisation::SetTextReportHandler([this](const std::string& m) { messages.push_back(m); });
    }
    ~TReports() {
        Localisation::SetTextReportHandler(nullptr);
        Localisation::ForgetReportedTexts();
    }
    std::vector<std::string> messages;
};

// The texts come in the order of VisitTexts. The tests compare them position by position with
// Defaults(), so that order has to be the order of Catalogue().
std::vector<std::string> Texts(const Dovuvaz_VesmiraIni& t) {
    std::vector<std::string> texts;
    t.VisitTexts(
        [&](const Localisation::TStringEntry&, const std::string& s) { texts.push_back(s); });
    return texts;
}

// The built-in texts, taken from the catalogue and not from a table object, so no file can have
// changed them.
std::vector<std::string> Defaults() {
    std::vector<std::string> texts;
    for (const Localisation::TStringEntry& e : Dovuvaz_VesmiraIni::Catalogue()) {
        texts.push_back(e.text);
    }
    return texts;
}

// A missing file is no error for the constructor. Load returns false for it and leaves the texts
// alone, even one changed by hand, but FileName still takes the new name.
TEST(ProgramStringTable, MissingFileKeepsEveryTextAndRemembersTheName) {
    TScratchFolder dir;
    Dovuvaz_VesmiraIni t(dir.File("none.ini"));
    EXPECT_EQ(Texts(t), Defaults());
    EXPECT_EQ(t.FileName, dir.File("none.ini"));
    t.Message.Error = "changed";
    EXPECT_FALSE(t.Load(dir.File("other.ini")));
    EXPECT_EQ(t.Message.Error, "changed");
    EXPECT_EQ(t.FileName, dir.File("other.ini"));
}

TEST(ProgramStringTable, OverlayChangesExactlyTheKeysItNames) {
    TScratchFolder dir;
    const std::string file = dir.File("lang.ini");
    // Keys with and without the filling blanks, in another letter case, with
    // quotes, an empty value and a key the table does not know.
    WriteBytes(file, "[Message]\r\n"
                     "msg_Error=\r\n"
                     "FailToAccess     =Cannot access the file\r\n"
                     "[message]\r\n"
                     "[ErrorCode]\r\n"
                     "no_error = \"  None  \"\r\n"
                     "Unknown=x\r\n"
                     "[Unit]\r\n"
                     "Unit=Einheit\r\n");
    // Starting from a missing file gives the built-in texts, so each difference found later comes
    // from lang.ini.
    Dovuvaz_VesmiraIni t(dir.File("none.ini"));
    EXPECT_TRUE(t.Load(file));

    // The whole list is compared, not just the four named keys; a value that lands in a wrong
    // entry, or the unknown key disturbing another one, shows up as well.
    std::vector<std::string> expected = Defaults();
    const auto entries = Dovuvaz_VesmiraIni::Catalogue();
    for (std::size_t i = 0; i < entries.size(); ++i) {
        // The key alone is not enough to find an entry, as "Unit" exists in several sections.
        const std::string id = std::string(entries[i].section) + "/" + entries[i].key;
        if (id == "Message/msg_Error") {
            // A key with nothing after the '=' sets an empty text; it does not fall back to the
            // built-in one.
            expected[i] = "";
        } else if (id == "Message/FailToAccess") {
            expected[i] = "Cannot access the file";
        } else if (id == "ErrorCode/NO_Error") {
            // The quotes are taken off and the blanks inside them stay, while the blanks outside,
            // around the '=', are dropped.
            expected[i] = "  None  ";
        } else if (id == "Unit/Unit") {
            expected[i] = "Einheit";
        }
    }
    EXPECT_EQ(Texts(t), expected);
    EXPECT_EQ(t.Quantity.Unit, "Unit"); // same key, other section
    EXPECT_EQ(t.ChUnit.Unit, "Unit");
}

TEST(ProgramStringTable, LongValueIsCutTo255Bytes) {
    TScratchFolder dir;
    const std::string file = dir.File("lang.ini");
    // 300 bytes go in and 255 come out. The rest of the value is dropped, and the text is neither
    // refused nor replaced by the built-in one.
    WriteBytes(file, "[Message]\nError=" + std::string(300, 'x') + "\n");
    Dovuvaz_VesmiraIni t(file);
    EXPECT_EQ(t.Message.Error, std::string(255, 'x'));
}

TEST(ProgramStringTable, SaveThenLoadGivesTheSameTexts) {
    TCodePageScope cp932(TCodePage::Cp932);
    TScratchFolder dir;
    const std::string file = dir.File("lang.ini");
    Dovuvaz_VesmiraIni saved(dir.File("none.ini"));
    // Texts that a file must carry unchanged: blanks at both ends, trailing tabs
    // (msg_Warning), quotes, the line-break pair, a character whose second byte
    // is a backslash in Shift-JIS.
    saved.Message.Error = "  padded  ";
    saved.Common.Other = "\"quoted\"";
    // The "\\n" is a backslash followed by the letter n, two characters that stay on one line of
    // the file. It is not a line end.
    saved.Zuzi_Draw.Zuzi_Renzoku = "表示\\n影";
    EXPECT_TRUE(saved.Save(file));

    Dovuvaz_VesmiraIni loaded(dir.File("none.ini"));
    // Start the second table from other texts, so that an unread key shows.
    loaded.VisitTexts([](const Localisation::TStringEntry&, std::string& s) { s = "unread"; });
    EXPECT_TRUE(loaded.Load(file));
    EXPECT_EQ(Texts(loaded), Texts(saved));
    // The tabs come from the built-in text, which the save wrote and the load had to bring back in
    // full.
    EXPECT_EQ(loaded.Message.msg_Warning, "Warning\t\t");
    // The file holds Shift-JIS bytes, one line per key.
    const std::string bytes = ReadBytes(file);
    // The table holds UTF-8 and the file holds the code page, so the expected bytes are converted
    // before the search. The next check makes sure that the UTF-8 form was not written.
    EXPECT_NE(bytes.find(Platform::Codec::FromUtf8("表示\\n影", TCodePage::Cp932)),
              std::string::npos);
    EXPECT_EQ(bytes.find("表示"), std::string::npos);
}

TEST(ProgramStringTable, SaveKeepsTheOtherSectionsOfALanguageFile) {
    TCodePageScope cp932(TCodePage::Cp932);
    TScratchFolder dir;
    const std::string file = dir.File("lang.ini");
    WriteBytes(file, "[TFormSettingLang]\nCaption=Language\n"
                     "[Message]\nFailToAccess=Kept until saved\nOwnKey=stays\n"
                     "[Consts]\nSMsgDlgYes=Ja\n");
    Dovuvaz_VesmiraIni t(dir.File("none.ini"));
    // Save writes into the existing file key by key. Sections and keys that the table does not
    // know stay, while FailToAccess, which it knows, is overwritten with the table's text.
    EXPECT_TRUE(t.Save(file));
    // Drops the parsed copies, so that the checks below go by what is on the disk.
    Platform::Ini::FlushProfileCache();
    Platform::Ini::TProfile p;
    ASSERT_TRUE(p.Load(file));
    EXPECT_EQ(p.Get("TFormSettingLang", "Caption"), "Language");
    EXPECT_EQ(p.Get("Consts", "SMsgDlgYes"), "Ja");
    // OwnKey lies in a section the table does write, so a save that replaced whole sections would
    // lose it.
    EXPECT_EQ(p.Get("Message", "OwnKey"), "stays");
    EXPECT_EQ(p.Get("Message", "FailToAccess"), t.Message.FailToAccess);
    EXPECT_EQ(p.Get("TiltExtension", "ArrayTilt"), "");
    // Section 0 is Quantity, which the file did not have before; the save must have added all of
    // its keys.
    EXPECT_EQ(p.KeyNames("Quantity").size(), Dovuvaz_VesmiraIni::Sections()[0].count);
}

TEST(ProgramStringTable, SaveThatCannotWriteTheFileFailsAndChangesNoText) {
    TScratchFolder dir;
    Dovuvaz_VesmiraIni t(dir.File("none.ini"));
    t.Undo.Add = "[Add]";
    // The folder does not exist. Save reports this by returning false and does not create the
    // folder on the way.
    EXPECT_FALSE(t.Save(dir.File("missing/folder/lang.ini")));
    EXPECT_EQ(t.Undo.Add, "[Add]");
    EXPECT_FALSE(std::filesystem::exists(dir.File("missing")));
}

TEST(ProgramStringTable, EmptyNameMeansTheDefaultFileOfTheCurrentFolder) {
    TCodePageScope cp932(TCodePage::Cp932);
    TScratchFolder dir;
    // Declared after dir on purpose: objects are destroyed in reverse order, so the old current
    // folder is back before the scratch folder is removed.
    TCurrentFolderScope cd(dir.Path());
    // The name is relative and therefore reaches the scratch folder only once cd has been created.
    WriteBytes("dovuvaz_Vesmira.ini", "[CalAbort_frm]\ntyudan=Stop\n");
    Dovuvaz_VesmiraIni t;
    EXPECT_EQ(t.FileName, "./dovuvaz_Vesmira.ini");
    EXPECT_EQ(t.CalAbort_frm.tyudan, "Stop");
    t.CalAbort_frm.tyudan = "Halt";
    // An empty name stands for the default file here too, as it does in the constructor.
    EXPECT_TRUE(t.Save(""));
    Platform::Ini::FlushProfileCache();
    // A second table reads the file back. "Halt" shows that the save reached it, and the Japanese
    // built-in text shows that the untouched texts survive the trip through the code page.
    Dovuvaz_VesmiraIni again;
    EXPECT_EQ(again.CalAbort_frm.tyudan, "Halt");
    EXPECT_EQ(again.Message.FailToAccess, "プロセスはファイルにアクセスできません");
}

TEST(ProgramStringTable, LaterFilesWinAndUnnamedKeysKeepEarlierTexts) {
    TScratchFolder dir;
    WriteBytes(dir.File("first.ini"), "[Undo]\nAdd=[Add]\nDel=[Delete]\n");
    WriteBytes(dir.File("second.ini"), "[Undo]\nDel=[Remove]\n");
    Dovuvaz_VesmiraIni t(dir.File("first.ini"));
    // Load lays the file over the present texts and does not reset them first: Del is named in
    // both files and takes the later value, Add keeps the one from first.ini, and Set, named in
    // neither, stays built in.
    t.Load(dir.File("second.ini"));
    EXPECT_EQ(t.Undo.Add, "[Add]");
    EXPECT_EQ(t.Undo.Del, "[Remove]");
    EXPECT_EQ(t.Undo.Set, "[変更]");
    EXPECT_EQ(t.FileName, dir.File("second.ini"));
}

TEST(ProgramStringTable, FormatTextWithOtherPlaceholdersKeepsItsText) {
    TReports reports;
    TScratchFolder dir;
    const std::string file = dir.File("lang.ini");
    WriteBytes(file,
               "[Common]\n"
               "MonDay_d_d=%d.%d.\n"              // same types, other widths: taken
               "Region_s=%d\n"                    // a number for a text
               "YearMon_d_d=%4d\n"                // one placeholder too few
               "Year_d=%4d %s\n"                  // one too many
               "Delete_s=Delete %s? 100%% sure\n" // "%%" is no placeholder: taken
               "[IV]\n"
               "IV_CSV1=Max Power, %s,[ W ]%8.2f\n" // order swapped
               "[Message]\n"
               "FailToAccess=Access denied %s\n"); // plain text: not checked
    // The check compares the types of the placeholders and their order, not widths or the words
    // around them. "%d.%d." fits "dd" and is taken; "%s" before "%8.2f" gives "sf" instead of "fs"
    // and is refused.
    Dovuvaz_VesmiraIni t(file);
    EXPECT_EQ(t.Common.MonDay_d_d, "%d.%d.");
    EXPECT_EQ(t.Common.Region_s, "region %s");
    EXPECT_EQ(t.Common.YearMon_d_d, "%4d/%2d/");
    EXPECT_EQ(t.Common.Year_d, "%4d");
    EXPECT_EQ(t.Common.Delete_s, "Delete %s? 100%% sure");
    EXPECT_EQ(t.IV.IV_CSV1, "Max Power, %8.2f,[ W ]%s");
    EXPECT_EQ(t.Message.FailToAccess, "Access denied %s");
    // Region_s, YearMon_d_d, Year_d and IV_CSV1 were refused, with one report each.
    ASSERT_EQ(reports.messages.size(), 4u);
    EXPECT_NE(reports.messages[0].find("Region_s"), std::string::npos);
    // The report names the file as well as the key, so a user with several language files can find
    // the line.
    EXPECT_NE(reports.messages[0].find(file), std::string::npos);

    // A second file keeps the earlier good texts; a key is reported only once.
    WriteBytes(dir.File("second.ini"), "[Common]\nRegion_s=%f\nMonDay_d_d=%s\n");
    // Set to something other than the built-in text, to show that a refused value leaves the
    // present text and does not bring the built-in one back.
    t.Common.Region_s = "area %s";
    t.Load(dir.File("second.ini"));
    EXPECT_EQ(t.Common.Region_s, "area %s");
    EXPECT_EQ(t.Common.MonDay_d_d, "%d.%d.");
    // Four earlier reports and one new one. Region_s is refused again without a word, although the
    // fault is now in another file; MonDay_d_d was accepted before and is reported for the first
    // time.
    ASSERT_EQ(reports.messages.size(), 5u);
    EXPECT_NE(reports.messages[4].find("MonDay_d_d"), std::string::npos);
}

TEST(ProgramStringTable, PlaceholderIndexBeyondItsTextKeepsTheBuiltInText) {
    TReports reports;
    TScratchFolder dir;
    const std::string file = dir.File("lang.ini");
    WriteBytes(file, "[Common]\nRegion_s=%999999999:d\nDelete_s=%0:s, %0:s\n");
    Dovuvaz_VesmiraIni t(file);
    EXPECT_EQ(t.Common.Region_s, "region %s");
    // Naming the same argument twice still asks for one text, the signature "s", which is what
    // Delete_s takes.
    EXPECT_EQ(t.Common.Delete_s, "%0:s, %0:s");
    ASSERT_EQ(reports.messages.size(), 1u);
    EXPECT_NE(reports.messages[0].find("Region_s"), std::string::npos);
}

TEST(ProgramStringTable, JapaneseFileInTheAnsiCodePage) {
    TCodePageScope cp932(TCodePage::Cp932);
    TScratchFolder dir;
    const std::string file = dir.File("jpn.ini");
    // The source literal is UTF-8 and is converted first, so the file holds Shift-JIS as an editor
    // using that code page would write it. The table gives the texts back as UTF-8.
    WriteBytes(file, Platform::Codec::FromUtf8("[Items]\nSite=敷地\nStructure=構造物\n",
                                               TCodePage::Cp932));
    Dovuvaz_VesmiraIni t(file);
    EXPECT_EQ(t.Items.Site, "敷地");
    EXPECT_EQ(t.Items.Structure, "構造物");
}

// Language files as editors write them in the Japanese edition: any line
// end, UTF-8 with or without its mark or the code page, and a last line
// without its line end that is a comment or a section: read, nothing said.
TEST(ProgramStringTable, LanguageFilesAsEditorsWriteThemAreRead) {
    TCodePageScope cp932(TCodePage::Cp932);
    TScratchFolder dir;
    // Ends in a CR, so a case can append a last line that has no line end of its own.
    const std::string body = "[Items]\rSite=敷地\rStructure=構造物\r";
    const struct {
        const char* what;
        std::string bytes;
    } cases[] = {
        {"CR alone, UTF-8", body},
        {"CR alone, the code page", Platform::Codec::FromUtf8(body, TCodePage::Cp932)},
        {"UTF-8 with its mark, CR LF", "\xEF\xBB\xBF[Items]\r\nSite=敷地\r\nStructure=構造物\r\n"},
        {"a comment last", "[Items]\nSite=敷地\nStructure=構造物\n; the end"},
        {"a comment last after CR alone", body + "# the end"},
        {"a section last after CR alone", body + "[Other]"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Created anew in each pass and before the table: the messages belong to this one case,
        // and nothing reported in an earlier pass is held back.
        TReports reports;
        // Each case gets its own file name, so no case can be answered from the file of another.
        const std::string file = dir.File(std::string(c.what) + ".ini");
        WriteBytes(file, c.bytes);
        Dovuvaz_VesmiraIni t(file);
        // Comparing with an empty list instead of checking a count makes a failure print the
        // messages themselves.
        EXPECT_EQ(reports.messages, std::vector<std::string>{});
        EXPECT_EQ(t.Items.Site, "敷地");
        EXPECT_EQ(t.Items.Structure, "構造物");
    }
}

TEST(ResourceStringTable, LoadsFromItsOneSectionOnly) {
    TScratchFolder dir;
    const std::string file = dir.File("lang.ini");
    WriteBytes(file, "[Message]\nSMsgDlgOK=wrong section\n"
                     "[Consts]\nsmsgdlgyes=&Ja\nSMsgDlgNo   =  '&Nein'  \n"
                     "SCantWriteResourceStreamError=Cannot write\n");
    Dovuvaz_resourcestringIni t(dir.File("none.ini"));
    EXPECT_EQ(t.FileName, dir.File("none.ini"));
    EXPECT_TRUE(t.Load(file));
    EXPECT_EQ(t.FileName, file);
    // Counting the changed texts over the whole table catches a value that went to a key not
    // checked by name below.
    std::size_t changed = 0;
    t.VisitTexts([&](const Localisation::TStringEntry& e, const std::string& s) {
        if (s != e.text) {
            ++changed;
        }
    });
    // The three keys under [Consts]. They also show that letter case does not matter and that
    // single quotes are taken off like double ones. SMsgDlgOK stands under [Message] and must not
    // count.
    EXPECT_EQ(changed, 3u);
    EXPECT_EQ(t.Consts.SMsgDlgYes, "&Ja");
    EXPECT_EQ(t.Consts.SMsgDlgNo, "&Nein");
    EXPECT_EQ(t.Consts.SCantWriteResourceStreamError, "Cannot write");
    EXPECT_EQ(t.Consts.SMsgDlgOK, "OK");
}

TEST(ResourceStringTable, EmptyNameMeansTheDefaultFileAndFormatsAreChecked) {
    TReports reports;
    TScratchFolder dir;
    TCurrentFolderScope cd(dir.Path());
    WriteBytes("dovuvaz_resourcestring.ini",
               "[Consts]\n"
               "SOutOfRange=Value must be between %d and %d\n"
               "SServiceInstallFailed=%0:s: %1:s\n" // the indexed arguments in another order
               "SIniFileWriteError=Cannot write %d\n");
    Dovuvaz_resourcestringIni t;
    EXPECT_EQ(t.FileName, "./dovuvaz_resourcestring.ini");
    EXPECT_EQ(t.Consts.SOutOfRange, "Value must be between %d and %d");
    // Allowed because each index still names a text argument; the order in which they appear in
    // the sentence is free. The signature stays "ss".
    EXPECT_EQ(t.Consts.SServiceInstallFailed, "%0:s: %1:s");
    EXPECT_EQ(t.Consts.SIniFileWriteError, "%s に書き込めません");
    // The one report is for SIniFileWriteError, where "%d" asks for a number in place of a text.
    EXPECT_EQ(reports.messages.size(), 1u);
}

// A damaged language file (empty, cut inside a line or between the CR and LF
// of its last line end, binary, in UTF-16) is said once for both tables that
// read it, naming it, and every text of both keeps its built-in text; a whole
// file that holds a few keys only changes those (with line ends of CR alone
// too), warns about none of the others and leaves the long built-in texts
// whole.
TEST(ProgramStringTable, ADamagedLanguageFileIsSaidOnceAndTheBuiltInTextsAreUsed) {
    // The Japanese code page, where the profile functions' 255 bytes hold
    // the fewest characters.
    TCodePageScope cp932(TCodePage::Cp932);
    TScratchFolder dir;
    const std::string whole = dir.File("whole.ini");
    {
        Dovuvaz_VesmiraIni t(dir.File("none.ini"));
        // One text differs from the built-in one, so that reading the whole file later can be told
        // from not reading it.
        t.Message.Error = "Oops";
        ASSERT_TRUE(t.Save(whole));
        Dovuvaz_resourcestringIni r(dir.File("none.ini"));
        // The second save adds its section to the same file, which then serves both tables.
        ASSERT_TRUE(r.Save(whole));
    }
    const std::string bytes = ReadBytes(whole);
    // Cut inside a line about half way.
    const std::size_t middle = bytes.find('=', bytes.size() / 2) - 3;
    ASSERT_NE(bytes[middle], '\n');
    ASSERT_EQ(bytes.substr(middle + 3, 1), "=");
    // The value after the '=' must not be empty. The cut at middle + 5 keeps the '=' and one byte
    // of the value, and so really ends inside a value.
    ASSERT_EQ(bytes.substr(middle + 4, 1).find_first_of("\r\n"), std::string::npos);
    // Taking one byte off the end then leaves a lone CR where the rest of the file has CR LF.
    ASSERT_EQ(bytes.substr(bytes.size() - 2), "\r\n");
    std::string utf16 = "\xFF\xFE";
    // A zero byte after each byte gives the low-byte-first layout announced by the mark FF FE. 200
    // bytes are enough to recognise it.
    for (const char c : bytes.substr(0, 200)) {
        utf16 += std::string{c, '\0'};
    }
    // Byte strings with zeros inside are given their length, 10 and 6, since a plain literal would
    // end at the first zero. "\x7f" stands apart from "ELF" because the E would otherwise be read
    // as a further hex digit.
    const struct {
        const char* what;
        std::string bytes;
        const char* damage;
    } cases[] = {
        {"empty", "", "it is empty"},
        {"cut", bytes.substr(0, middle), "it is cut short"},
        {"cut inside a value", bytes.substr(0, middle + 5), "it is cut short"},
        {"cut inside its last line end", bytes.substr(0, bytes.size() - 1), "it is cut short"},
        {"binary", std::string("\x7f" "ELF\x02\x01\x01\0\0\0", 10) + bytes.substr(0, 100),
         "it is no text file"},
        {"UTF-16", utf16, "it is written in UTF-16"},
        {"a UTF-8 mark alone", "\xEF\xBB\xBF", "it is empty"},
        {"a UTF-8 mark and line ends", "\xEF\xBB\xBF\r\n\r\n", "it is empty"},
        {"a UTF-16 mark and a line end", std::string("\xFF\xFE\r\0\n\0", 6), "it is empty"},
        {"a UTF-8 mark and a section cut inside", "\xEF\xBB\xBF[Mess", "it is cut short"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        TReports reports;
        const std::string file = dir.File(std::string(c.what) + ".ini");
        WriteBytes(file, c.bytes);
        Dovuvaz_VesmiraIni t(file);
        Dovuvaz_resourcestringIni r(file);
        // Both tables have read the file by now, and the second one must not repeat the report.
        // This is an ASSERT because the next check reads element 0.
        ASSERT_EQ(reports.messages.size(), 1u)
            << (reports.messages.empty() ? "" : reports.messages.back());
        EXPECT_EQ(reports.messages[0], "the language file " + file + " is damaged (" + c.damage +
                                           "); the built-in texts are used");
        EXPECT_EQ(Texts(t), Defaults());
        std::size_t changed = 0;
        r.VisitTexts([&](const Localisation::TStringEntry& e, const std::string& text) {
            changed += text != e.text ? 1 : 0;
        });
        EXPECT_EQ(changed, 0u);
    }

    // A new collector for the files that are whole. It stays alive to the end of the test, so the
    // zero counts below cover all files read up to that point.
    TReports reports;
    Dovuvaz_VesmiraIni t(whole);
    EXPECT_EQ(t.Message.Error, "Oops");
    // A file of one section and no line end, with its UTF-8 mark, is whole.
    const std::string marked = dir.File("marked.ini");
    // There is no line end, but the bracket is closed, so the file counts as complete; "[Mess" in
    // the table above does not.
    WriteBytes(marked, "\xEF\xBB\xBF[Message]");
    Dovuvaz_VesmiraIni one(marked);
    EXPECT_EQ(reports.messages.size(), 0u)
        << (reports.messages.empty() ? "" : reports.messages.front());
    const std::string few = dir.File("few.ini");
    WriteBytes(few, "[Message]\nError=Oops\n");
    Dovuvaz_VesmiraIni partial(few);
    EXPECT_EQ(reports.messages.size(), 0u)
        << (reports.messages.empty() ? "" : reports.messages.front());
    // Line ends of CR alone end the file whole in a CR.
    const std::string crOnly = dir.File("cr.ini");
    WriteBytes(crOnly, "[Message]\rError=Oops\r");
    Dovuvaz_VesmiraIni cr(crOnly);
    EXPECT_EQ(reports.messages.size(), 0u)
        << (reports.messages.empty() ? "" : reports.messages.front());
    EXPECT_EQ(cr.Message.Error, "Oops");
    std::vector<std::string> expected = Defaults();
    std::vector<std::string> read = Texts(partial);
    std::size_t longTexts = 0;
    // The 255 byte limit applies to values read from a file. A built-in text longer than that
    // whose key is not in the file must come through uncut.
    for (std::size_t i = 0; i < expected.size(); ++i) {
        longTexts += expected[i].size() > 255 ? 1 : 0;
        if (expected[i] != read[i]) {
            // A text may differ from its built-in one only by being the "Oops" that few.ini sets.
            EXPECT_EQ(read[i], "Oops") << expected[i];
        }
    }
    // Without at least one built-in text of more than 255 bytes, the loop would prove nothing
    // about long texts.
    EXPECT_GT(longTexts, 0u);
}

} // namespace

}  // namespace localisation_stringtable_test_file
