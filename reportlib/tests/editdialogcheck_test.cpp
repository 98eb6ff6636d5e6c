/*
 * Checks the table that MakeCaptionTable builds from a ReferenceStatus: seven rows, each a caption
 * and a value, that put the record's numbers into Japanese words. One helper builds the records,
 * and a list of them with their expected rows is run through the function and compared cell by
 * cell. Further tests take the default table, the background colours, kinds outside the named ones
 * and the fields that must not change the result.
 */
#include "reportlib/editdialogcheck.h"

#include <gtest/gtest.h>

#include <array>
#include <climits>

namespace reportlib_editdialogcheck_test_file {

using namespace Report::Custom;

using TTexts = std::array<const char*, 7>;

// Sets the fields the captions are tested on and gives the last two arguments of SetValues the
// fixed values 1 and 64. Arguments left out are -1, so Record(2, 1) carries -1 as sub-item, day,
// inverter and background.
ReferenceStatus Record(int kind, int item, int subItem = -1, int day = -1, int inverter = -1,
                       int background = -1) {
    ReferenceStatus r;
    r.SetValues(kind, item, subItem, day, inverter, background, 1, 64);
    return r;
}

TEST(CaptionTableTest, TheDefaultTableHasSevenEmptyRows) {
    const TCaptionEditDialog table;
    ASSERT_EQ(table.size(), 7u);
    for (const TCaptionEditDialog::TItem& row : table) {
        EXPECT_EQ(row.Caption, "");
        EXPECT_EQ(row.Value, "");
    }
}

TEST(CaptionTableTest, RowsOfEachKind) {
    struct TCase {
        ReferenceStatus record;
        // Both arrays are indexed by table row, so captions[4] names what values[4] holds. An
        // empty text is an expected empty cell, not a cell left unchecked.
        TTexts captions;
        TTexts values;
    };
    // Months and days count from zero, inverters from one: in kind 0, sub-item 11 reads 12月, day
    // 30 reads 31日 and inverter 2 reads PCS2, while inverter 0 reads 全PCS. The item decides which
    // period rows appear, so the monthly item 2 ignores its day 5. In kind 7 the upper inverter
    // counts from zero (399 gives PCS400), the lower from one (4 gives PCS4, 0 gives なし). From
    // kind 8 on the numbers differ from those of bound texts, where simulation values have kinds 9
    // and 10.
    const TCase cases[] = {
        {Record(0, 0, -1, -1, 0, -1),
         {"追加オブジェクト", "種類", "", "", "PCS", "背景色", ""},
         {"発電量グラフ", "表示中", "", "", "全PCS", "", ""}},
        {Record(0, 3, 11, 30, 2, 1),
         {"追加オブジェクト", "種類", "期間(月)", "期間(日)", "PCS", "背景色", ""},
         {"発電量グラフ", "日別", "12月", "31日", "PCS2", "白色", ""}},
        {Record(0, 2, 0, 5, 400, 0),
         {"追加オブジェクト", "種類", "期間(月)", "", "PCS", "背景色", ""},
         {"発電量グラフ", "月別", "1月", "", "PCS400", "表示色", ""}},
        {Record(1, 6, 0, 0, 3, 1),
         {"追加オブジェクト", "種類", "", "", "PCS", "", ""},
         {"発電量帳票", "", "", "", "PCS3", "", ""}},
        {Record(1, 3, 1, 0, 0, 1),
         {"追加オブジェクト", "種類", "期間(月)", "期間(日)", "PCS", "", ""},
         {"発電量帳票", "日別", "2月", "1日", "全PCS", "", ""}},
        {Record(2, 1),
         {"追加オブジェクト", "種類", "", "", "", "", ""},
         {"経済性グラフ", "コスト償還", "", "", "", "", ""}},
        {Record(2, 3),
         {"追加オブジェクト", "種類", "", "", "", "", ""},
         {"経済性グラフ", "", "", "", "", "", ""}},
        {Record(3, 5, 5, 5, 5, 5),
         {"追加オブジェクト", "", "", "", "", "", ""},
         {"経済性帳票", "", "", "", "", "", ""}},
        {Record(4, 0, 1),
         {"追加オブジェクト", "視点登録番号", "背景色", "", "", "", ""},
         {"3D CAD画面", "表示中", "白色", "", "", "", ""}},
        {Record(4, 7, 2),
         {"追加オブジェクト", "視点登録番号", "背景色", "", "", "", ""},
         {"3D CAD画面", "7", "", "", "", "", ""}},
        {Record(5, 3, 0),
         {"追加オブジェクト", "視点登録番号", "項目", "", "", "", ""},
         {"影軌跡", "3", "軌跡図", "", "", "", ""}},
        {Record(6, 0, 1),
         {"追加オブジェクト", "視点登録番号", "項目", "", "", "", ""},
         {"反射光軌跡", "表示中", "凡例", "", "", "", ""}},
        {Record(7, 0, 0),
         {"追加オブジェクト", "上段", "下段", "", "", "", ""},
         {"I-V特性グラフ", "PCS1", "なし", "", "", "", ""}},
        {Record(7, 399, 4),
         {"追加オブジェクト", "上段", "下段", "", "", "", ""},
         {"I-V特性グラフ", "PCS400", "PCS4", "", "", "", ""}},
        // kinds 8 to 11 in the table's own numbering
        {Record(8, 0, 3),
         {"追加オブジェクト", "種類", "", "", "", "", ""},
         {"シミュレーション設定", "タイトル", "", "", "", "", ""}},
        {Record(8, 1, 6),
         {"追加オブジェクト", "種類", "項目", "", "", "", ""},
         {"シミュレーション設定", "設置データ", "型式", "", "", "", ""}},
        {Record(8, 2, 5),
         {"追加オブジェクト", "種類", "項目", "", "", "", ""},
         {"シミュレーション設定", "シミュレーション結果", "年間二酸化炭素削減量", "", "", "", ""}},
        {Record(8, 2, 9),
         {"追加オブジェクト", "種類", "項目", "", "", "", ""},
         {"シミュレーション設定", "シミュレーション結果", "", "", "", "", ""}},
        {Record(9, 1, 4),
         {"追加オブジェクト", "種類", "", "", "", "", ""},
         {"物件管理情報", "物件ID", "", "", "", "", ""}},
        {Record(9, 3, 12),
         {"追加オブジェクト", "種類", "項目", "", "", "", ""},
         {"物件管理情報", "顧客情報", "URL", "", "", "", ""}},
        {Record(9, 4, 6),
         {"追加オブジェクト", "種類", "項目", "", "", "", ""},
         {"物件管理情報", "サイト情報", "連係区分", "", "", "", ""}},
        {Record(9, 5, 0),
         {"追加オブジェクト", "種類", "項目", "", "", "", ""},
         {"物件管理情報", "O&M情報", "O&M事業者名称", "", "", "", ""}},
        {Record(9, 6, 7),
         {"追加オブジェクト", "種類", "項目", "", "", "", ""},
         {"物件管理情報", "管理情報", "連系日", "", "", "", ""}},
        {Record(9, 6, 1),
         {"追加オブジェクト", "種類", "項目", "", "", "", ""},
         {"物件管理情報", "管理情報", "設計日①", "", "", "", ""}},
        {Record(10, 0),
         {"追加オブジェクト", "", "", "", "", "", ""},
         {"ユーザーテキスト", "", "", "", "", "", ""}},
        {Record(11, 0),
         {"追加オブジェクト", "", "", "", "", "", ""},
         {"ユーザー画像", "", "", "", "", "", ""}},
    };
    for (const TCase& c : cases) {
        const TCaptionEditDialog table = MakeCaptionTable(c.record);
        // Ends the test on a table of another size, since the loop below indexes rows 0 to 6
        // directly.
        ASSERT_EQ(table.size(), 7u);
        for (std::size_t row = 0; row < 7; ++row) {
            EXPECT_EQ(table[row].Caption, c.captions[row]) << c.record.ToText() << " row " << row;
            EXPECT_EQ(table[row].Value, c.values[row]) << c.record.ToText() << " row " << row;
        }
    }
}

TEST(CaptionTableTest, ThePowerGraphBackgroundReadsDisplayColoursButForWhite) {
    // Values outside the two choices, 2 and -1, must read as 0 does. Kind 4 differs: there a
    // background of 2 leaves the value empty.
    for (int background : {0, 2, -1}) {
        EXPECT_EQ(MakeCaptionTable(Record(0, 1, 0, 0, 0, background))[5].Value, "表示色");
    }
    EXPECT_EQ(MakeCaptionTable(Record(0, 5, 0, 0, 0, 1))[5].Value, "白色");
}

TEST(CaptionTableTest, KindsWithoutCaptionsLeaveEveryValueEmpty) {
    // Kind 12 is the first past the named ones. The extreme integers would expose a lookup that
    // used the kind as an unchecked index.
    for (int kind : {12, 13, 14, 100, -1, INT_MIN, INT_MAX}) {
        const TCaptionEditDialog table = MakeCaptionTable(Record(kind, 1, 1, 1, 1, 1));
        ASSERT_EQ(table.size(), 7u);
        // The first caption does not depend on the kind; only its value is missing for an unknown
        // one.
        EXPECT_EQ(table[0].Caption, "追加オブジェクト");
        for (const auto& row : table) {
            EXPECT_EQ(row.Value, "") << kind;
        }
    }
}

TEST(CaptionTableTest, RowSixIsEmptyAndTheLastTwoFieldsAreNotRead) {
    // The range takes in kinds 0 to 11 and unnamed kinds on both sides of them.
    for (int kind = -1; kind < 14; ++kind) {
        ReferenceStatus a = Record(kind, 3, 2, 1, 1, 1);
        ReferenceStatus b = a;
        // The copy can differ from a in these two fields alone, so a difference between the tables
        // could come from nowhere else.
        b.LocusRequest = 2;
        b.Status = 0;
        const TCaptionEditDialog ta = MakeCaptionTable(a);
        const TCaptionEditDialog tb = MakeCaptionTable(b);
        EXPECT_EQ(ta[6].Caption, "");
        EXPECT_EQ(ta[6].Value, "");
        for (std::size_t row = 0; row < 7; ++row) {
            EXPECT_EQ(ta[row].Caption, tb[row].Caption);
            EXPECT_EQ(ta[row].Value, tb[row].Value);
        }
    }
    // A hand-edited record at the edge of the range.
    EXPECT_EQ(MakeCaptionTable(Record(7, INT_MAX, 0))[1].Value, "PCS-2147483648");
}

} // namespace reportlib_editdialogcheck_test_file
