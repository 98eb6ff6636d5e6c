/*
 * Checks the module corrections against fixed rows of maker, model and value, and the old maker
 * table by index. The correction tests build a module already marked as adjusted, run one
 * ModuleCorrections function on it and read the mark back: a cleared mark shows that the row
 * matched, a kept one that the module was left alone.
 */
#include "equipment/modulecorrections.h"

#include <gtest/gtest.h>

#include <cstring>

namespace equipment_modulecorrections_test_file {

namespace {

Tpvmodule Adjusted(const char* maker, const char* model) {
    Tpvmodule m;
    m.Maker = maker;
    m.Model = model;
    m.Adjusted = true;
    return m;
}

// The stored value counts as well as the names: a Voc of 23.65 becomes 29.2, while 23.75 under the
// same model stays. The lower-case md-mh83rs shows that the model is compared with its case.
TEST(ModuleCorrections, KnownDataSheetErrors) {
    const struct {
        const char* maker;
        const char* model;
        double voc;
        double ipm;
        double wantVoc;
        double wantIpm;
        bool corrected;
    } cases[] = {
        {"シェルソーラージャパン", "SJK175A-OBA", 23.65, 5.0, 29.2, 5.0, true},
        {"シェルソーラージャパン", "SJK175A-OBA", 23.75, 5.0, 23.75, 5.0, false},
        {"パナソニック電工", "MD-MH83RS", 30.0, 5.0, 30.0, 8.03, true},
        {"パナソニック電工", "MD-MH83RS", 30.0, 8.03, 30.0, 8.03, false},
        {"パナソニック電工", "md-mh83rs", 30.0, 5.0, 30.0, 5.0, false},
    };
    for (const auto& c : cases) {
        Tpvmodule m = Adjusted(c.maker, c.model);
        m.Voc = c.voc;
        m.Ipm = c.ipm;
        ModuleCorrections::CorrectKnownModuleData(m);
        EXPECT_EQ(m.Voc, c.wantVoc) << c.model << " " << c.voc;
        EXPECT_EQ(m.Ipm, c.wantIpm) << c.model << " " << c.ipm;
        EXPECT_EQ(m.Adjusted, !c.corrected) << c.model;
    }
}

TEST(ModuleCorrections, OutdatedDiodeFactors) {
    const struct {
        const char* maker;
        const char* model;
        double dn;
        bool match;
    } cases[] = {
        {"シャープ(2007～)", "ND-160AW", 0.6745, true},
        {"シャープ(2007～)", "ND-160AW", 0.68, false},
        {"シャープ", "ND-160AW", 0.66745, false},
        {"京セラ(2007～)", "SD46X-QPS-B", 0.874631, true},
        {"CSI(カナディアンソーラー)", "CS6P-200P", 0.77, true},
        {"ソプレイソーラー", "SR-205", 0.684001, true},
    };
    for (const auto& c : cases) {
        Tpvmodule m = Adjusted(c.maker, c.model);
        m.Dn = c.dn;
        EXPECT_EQ(ModuleCorrections::MarkOutdatedDiodeIndex(m), c.match) << c.model << " " << c.dn;
        EXPECT_EQ(m.Adjusted, !c.match);
        // A match is reported and clears the mark, but Dn keeps its value, 0.6745 for the first
        // row.
        EXPECT_EQ(m.Dn, c.dn);
    }
    // The rows as the data sheet lists them, byte for byte.
    const auto& rows = ModuleCorrections::kOutdatedDiodeFactors;
    EXPECT_STREQ(rows[0].maker, "CSI(カナディアンソーラー)");
    // The literal is split after the tilde because a hex escape takes every hex digit that follows
    // it, so the 2 of 2006 would run into \x9E.
    EXPECT_STREQ(rows[3].maker, "シャープ(\xEF\xBD\x9E"
                                "2006)"); // full-width tilde
    EXPECT_STREQ(rows[33].model, "SD46X-QPS-B");
    EXPECT_EQ(rows[1].dn, 2.50772);
    EXPECT_EQ(rows[12].dn, 0.317243);
    int sharpRows = 0;
    for (const auto& row : rows) {
        sharpRows += std::strncmp(row.maker, "シャープ", std::strlen("シャープ")) == 0;
    }
    EXPECT_EQ(sharpRows, 18);
}

TEST(OldMakerTable, TwelveMakersAndTheirFiles) {
    EXPECT_EQ(TOldPvHash::MakerName(0), "大同ほくさん");
    EXPECT_EQ(TOldPvHash::FileName(1), "SHARP.MDL");
    EXPECT_EQ(TOldPvHash::MakerName(9), "ｱｽﾄﾛﾊﾟﾜｰ");
    EXPECT_EQ(TOldPvHash::FileName(11), "GS.MDL");
    // An index past either end of the table, 12 or -1, gives an empty string.
    EXPECT_TRUE(TOldPvHash::MakerName(12).empty());
    EXPECT_TRUE(TOldPvHash::FileName(-1).empty());
}

} // namespace

}  // namespace equipment_modulecorrections_test_file
