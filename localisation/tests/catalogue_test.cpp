// The generated tables against the catalogue files they are made from.

#include "localisation/dovuvaz_resourcestring_ini.h"
#include "localisation/dovuvaz_vesmira_ini.h"
#include "localisation/formattext.h"

#include <gtest/gtest.h>

#include <cctype>
#include <cstring>
#include <fstream>
#include <set>
#include <string>
#include <vector>

namespace localisation_catalogue_test_file {

namespace {

// One key line of a catalogue file with its escapes resolved. The signature is empty when the text
// takes no arguments, as in TStringEntry, so the two compare directly.
struct TCatalogueLine {
    std::string section, key, signature, text;
};

// Lines holds the keys of all sections in one run, in file order, so an index into it is also an
// index into the table's catalogue. Sections are kept apart from them, so that a header without
// keys still counts.
struct TCatalogue {
    std::vector<std::string> sections;
    std::vector<TCatalogueLine> lines;
};

// Reads a catalogue the way its header comment describes it, independently of
// the generator.
TCatalogue ReadCatalogue(const std::string& name) {
    TCatalogue c;
    std::ifstream in(std::string(VSM_LOCALISATION_DATA_DIR) + "/" + name);
    // This does not stop the reading: a file that fails to open yields an empty catalogue.
    EXPECT_TRUE(in) << name;
    std::string line;
    while (std::getline(in, line)) {
        if (line.empty() || line[0] == '#' || line[0] == '!') {
            continue;
        }
        if (line[0] == '[') {
            c.sections.push_back(line.substr(1, line.size() - 2));
            continue;
        }
        // A key line is key, tab, signature, tab, text. With "Unit\t-\tUnit", t1 is 4 and t2 is 6,
        // so the signature has 6 - 4 - 1 = 1 character. A section header must come before the
        // first key line, since the key takes the last section read.
        const std::size_t t1 = line.find('\t');
        const std::size_t t2 = line.find('\t', t1 + 1);
        EXPECT_NE(t2, std::string::npos) << line;
        TCatalogueLine l{c.sections.back(), line.substr(0, t1), line.substr(t1 + 1, t2 - t1 - 1),
                         ""};
        const std::string raw = line.substr(t2 + 1);
        for (std::size_t i = 0; i < raw.size(); ++i) {
            // An escape is consumed as a pair, so a doubled backslash followed by t gives one
            // backslash and a plain t, not a tab. A lone backslash at the end of the line is kept.
            if (raw[i] == '\\' && i + 1 < raw.size() && raw[i + 1] == 't') {
                l.text += '\t';
                ++i;
            } else if (raw[i] == '\\' && i + 1 < raw.size() && raw[i + 1] == '\\') {
                l.text += '\\';
                ++i;
            } else {
                l.text += raw[i]; // "\n" stays two characters
            }
        }
        if (l.signature == "-") {
            l.signature.clear();
        }
        c.lines.push_back(l);
    }
    return c;
}

// Compares the table with the catalogue index by index, names and texts by content. The ASSERT on
// the sizes leaves this function before the loops could run past the shorter side.
template <class TTable> void ExpectTableMatches(const TCatalogue& c) {
    const auto entries = TTable::Catalogue();
    ASSERT_EQ(entries.size(), c.lines.size());
    ASSERT_EQ(TTable::TextCount, c.lines.size());
    for (std::size_t i = 0; i < entries.size(); ++i) {
        SCOPED_TRACE(c.lines[i].section + "/" + c.lines[i].key);
        EXPECT_EQ(entries[i].section, c.lines[i].section);
        EXPECT_EQ(entries[i].key, c.lines[i].key);
        EXPECT_EQ(entries[i].text, c.lines[i].text);
        EXPECT_EQ(entries[i].signature, c.lines[i].signature);
        // The generator and the run-time formatter read placeholders alike.
        EXPECT_EQ(Localisation::FormatSignature(entries[i].text), entries[i].signature);
    }
    const auto sections = TTable::Sections();
    ASSERT_EQ(sections.size(), c.sections.size());
    ASSERT_EQ(TTable::SectionCount, c.sections.size());
    // The sections must cover the catalogue without gap or overlap: next is the sum of the counts
    // so far. Counts of 3 and 2 need first values of 0 and 3 and leave next at 5, which must be
    // the number of entries.
    std::size_t next = 0;
    for (std::size_t i = 0; i < sections.size(); ++i) {
        EXPECT_EQ(sections[i].name, c.sections[i]);
        EXPECT_EQ(sections[i].first, next);
        for (std::size_t k = 0; k < sections[i].count; ++k) {
            EXPECT_EQ(entries[next + k].section, c.sections[i]);
        }
        next += sections[i].count;
    }
    EXPECT_EQ(next, entries.size());

    // A fresh table holds every default, visited in catalogue order.
    const TTable table("/nonexistent/table.ini");
    std::size_t visited = 0;
    // An ASSERT inside the lambda ends only that one visit, so surplus visits each fail without
    // indexing past the entries. Comparing addresses demands that the visitor receives the
    // catalogue's own entry, not a copy.
    table.VisitTexts([&](const Localisation::TStringEntry& entry, const std::string& text) {
        ASSERT_LT(visited, entries.size());
        EXPECT_EQ(&entry, &entries[visited]);
        EXPECT_EQ(text, entry.text);
        ++visited;
    });
    EXPECT_EQ(visited, entries.size());
}

// The literal counts are needed because ExpectTableMatches only compares table and file with each
// other: a key lost from both would go unnoticed there.
TEST(Catalogue, ProgramStringTableHas127SectionsAnd1730Keys) {
    const TCatalogue c = ReadCatalogue("vesmira_strings.txt");
    EXPECT_EQ(c.sections.size(), 127u);
    EXPECT_EQ(c.lines.size(), 1730u);
    EXPECT_EQ(c.sections.front(), "Quantity");
    EXPECT_EQ(c.sections.back(), "MeasuredDay");
    ExpectTableMatches<Dovuvaz_VesmiraIni>(c);
}

TEST(Catalogue, ResourceStringTableHas292KeysInOneSection) {
    const TCatalogue c = ReadCatalogue("resource_strings.txt");
    ASSERT_EQ(c.sections.size(), 1u);
    EXPECT_EQ(c.sections[0], "Consts");
    EXPECT_EQ(c.lines.size(), 292u);
    EXPECT_EQ(c.lines.front().key, "SOpenFileTitle");
    EXPECT_EQ(c.lines.back().key, "SInvalidTaskDlgButtonCaption");
    ExpectTableMatches<Dovuvaz_resourcestringIni>(c);
}

TEST(Catalogue, SectionsAreUniqueAndKeysUniqueWithinTheirSection) {
    for (const char* file : {"vesmira_strings.txt", "resource_strings.txt"}) {
        const TCatalogue c = ReadCatalogue(file);
        std::set<std::string> sections(c.sections.begin(), c.sections.end());
        EXPECT_EQ(sections.size(), c.sections.size()) << file;
        std::set<std::string> keys;
        for (const TCatalogueLine& l : c.lines) {
            // The section is part of the id, so Quantity/Unit and Unit/Unit may coexist. Lower
            // case makes keys that differ only in case collide, as profile key names do on
            // Windows.
            std::string id = l.section + "/" + l.key;
            for (char& ch : id) {
                // Without the cast, a UTF-8 byte above 0x7F could reach tolower as a negative
                // value, which is undefined.
                ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
            }
            EXPECT_TRUE(keys.insert(id).second) << id;
        }
    }
}

TEST(Catalogue, MembersHoldTheTextsOtherCodeDependsOn) {
    const Dovuvaz_VesmiraIni ini("/nonexistent/table.ini");
    EXPECT_EQ(ini.DefaultFileName, "./dovuvaz_Vesmira.ini");
    EXPECT_EQ(ini.FileName, "/nonexistent/table.ini");
    EXPECT_EQ(ini.Message.FailToAccess, "プロセスはファイルにアクセスできません");
    // The tabs at the end belong to the text; ProfileValueOf encloses such a text in quotes so
    // that they survive a write and a read.
    EXPECT_EQ(ini.Message.msg_Warning, "Warning\t\t");
    EXPECT_EQ(ini.Common.MonDayHourMinCalculatingStep_d_d_d_d, "%2d/%2d %02d:%02d...\\nContinue?");
    EXPECT_EQ(ini.ErrorCode.DefaultErr, "エラーコードを識別できません。");
    EXPECT_EQ(ini.Undo.Add, "[追加]");
    EXPECT_EQ(ini.Month.Feb, "Feburary");
    EXPECT_EQ(ini.Mon.Dec, "Dec");
    // The same key in several sections is a member of each.
    EXPECT_EQ(ini.Quantity.Unit, "Unit");
    EXPECT_EQ(ini.Unit.Unit, "Unit");
    EXPECT_EQ(ini.ChUnit.Month, "Month");
    EXPECT_EQ(ini.graph.Month, "Month");
    EXPECT_EQ(ini.Unit.Currency, "円");

    const Dovuvaz_resourcestringIni rs("/nonexistent/rs.ini");
    EXPECT_EQ(rs.DefaultFileName, "./dovuvaz_resourcestring.ini");
    EXPECT_EQ(rs.Consts.SMsgDlgConfirm, "確認");
    EXPECT_EQ(rs.Consts.SMCINil, "");
    // The text names its second argument before its first, which only indexed placeholders allow.
    // If %1:s were absent, find would give npos, which is less than no position, and the check
    // would fail.
    EXPECT_EQ(rs.Consts.SServiceInstallFailed.find("%1:s") <
                  rs.Consts.SServiceInstallFailed.find("%0:s"),
              true);
}

TEST(Catalogue, TenProgramTextsAreEmptyByDefault) {
    std::vector<std::string> empty;
    for (const Localisation::TStringEntry& e : Dovuvaz_VesmiraIni::Catalogue()) {
        if (e.text[0] == '\0') {
            empty.push_back(std::string(e.section) + "/" + e.key);
        }
    }
    // The comparison includes the order, which is that of the catalogue. Emptying another text,
    // filling one of these or moving its section changes this list.
    EXPECT_EQ(empty, (std::vector<std::string>{
                         "Module/Color", "Message/msg_NE2", "Zuzi_Handan_frm/Irrad_Reduction1",
                         "Zuzi_Handan_frm/Shadow_Effect1", "QuotationDllString/InitVal_Maker",
                         "QuotationDllString/InitVal_Type", "TiltExtension/BasisDirection",
                         "TiltExtension/BasisTilt", "TiltExtension/ArrayAzimuth",
                         "TiltExtension/ArrayTilt"}));
}

} // namespace

} // namespace localisation_catalogue_test_file
