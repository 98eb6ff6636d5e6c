/*
 * Puts a reference record into words for the caption table. MakeCaptionTable starts from empty
 * rows, names the object in row 0 by the record's Kind and fills the rows below, for the larger
 * kinds through helpers that write into the same table. Row positions are fixed: a row that does
 * not apply stays empty and the later ones do not move up. A list position out of range gives an
 * empty value instead of an error.
 */
#include "reportlib/editdialogcheck.h"

#include <initializer_list>

namespace Report::Custom {

namespace {

// A field's value plus one as text; 32-bit wrap-around, as the stored format
// counts, instead of an overflow on a hand-edited record.
std::string CaptionPlusOne(int value) {
    // The sum is made unsigned because signed overflow is undefined: 0 gives "1", and 2147483647
    // gives "-2147483648".
    return IntToText(static_cast<int>(static_cast<unsigned>(value) + 1u));
}

// The entry at a position of a list; empty outside it.
std::string CaptionListEntry(std::initializer_list<const char*> list, int index) {
    // The negative test must come first, since the cast would turn -1 into a huge position.
    if (index < 0 || static_cast<std::size_t>(index) >= list.size()) {
        return {};
    }
    return *(list.begin() + index);
}

// Serves both the graph (graph true) and the sheet; only the graph has the background row.
void CaptionsOfPower(TCaptionEditDialog& t, const ReferenceStatus& r, bool graph) {
    t[0].Value = graph ? "発電量グラフ" : "発電量帳票";
    t[1].Caption = "種類";
    t[1].Value = CaptionListEntry(
        {"表示中", "年別", "月別", "日別", "日別(最大の日)", "日別(最小の日)"}, r.Item);
    // Month and day are stored from 0. With Item 3, SubItem 3 and Day 14 the rows read "4月" and
    // "15日"; Item 2 shows the month alone.
    if (r.Item == 2 || r.Item == 3) {
        t[2].Caption = "期間(月)";
        t[2].Value = CaptionPlusOne(r.SubItem) + "月";
    }
    if (r.Item == 3) {
        t[3].Caption = "期間(日)";
        t[3].Value = CaptionPlusOne(r.Day) + "日";
    }
    t[4].Caption = "PCS";
    // Inverter 0 stands for all of them. Other numbers are shown as stored, without the plus one
    // used for month and day.
    t[4].Value = r.Inverter == 0 ? std::string("全PCS") : "PCS" + IntToText(r.Inverter);
    if (graph) {
        t[5].Caption = "背景色";
        // Outside Items 1 to 5 the row has its caption but no value, so it shows nothing.
        if (r.Item >= 1 && r.Item <= 5) {
            t[5].Value = r.Background == 1 ? "白色" : "表示色";
        }
    }
}

std::string CaptionViewpointNumber(int item) {
    return item == 0 ? std::string("表示中") : IntToText(item);
}

// Item 0, the title, has no entries below it, so row 2 stays empty.
void CaptionsOfSimulation(TCaptionEditDialog& t, const ReferenceStatus& r) {
    t[0].Value = "シミュレーション設定";
    t[1].Caption = "種類";
    t[1].Value = CaptionListEntry({"タイトル", "設置データ", "シミュレーション結果"}, r.Item);
    if (r.Item == 1) {
        t[2].Caption = "項目";
        t[2].Value = CaptionListEntry({"地方名", "地点名", "住所", "設備容量", "回路構成",
                                       "太陽電池メーカー", "型式", "自由入力タイトル", "自由入力"},
                                      r.SubItem);
    } else if (r.Item == 2) {
        t[2].Caption = "項目";
        t[2].Value = CaptionListEntry({"年間発電量", "年間負荷電力量", "年間電気使用料金削減額",
                                       "コスト回収", "年間原油換算削減量", "年間二酸化炭素削減量",
                                       "注釈1", "注釈2", "注釈3"},
                                      r.SubItem);
    }
}

void CaptionsOfFacility(TCaptionEditDialog& t, const ReferenceStatus& r) {
    t[0].Value = "物件管理情報";
    t[1].Caption = "種類";
    t[1].Value = CaptionListEntry(
        {"物件名", "物件ID", "設備タイプ", "顧客情報", "サイト情報", "O&M情報", "管理情報"},
        r.Item);
    std::string value;
    // Categories 3 to 6 have 14, 9, 10 and 9 entries, and SubItem picks one. The order of each
    // list is its meaning: an entry moved here would name a different field for the same stored
    // record.
    switch (r.Item) {
    case 3:
        value = CaptionListEntry({"取引先名称", "取引先名称(ふりがな)", "取引先担当",
                                  "取引先担当(ふりがな)", "電話番号1", "電話番号1タイプ",
                                  "電話番号2", "電話番号2タイプ", "FAX番号", "メールアドレス",
                                  "郵便番号", "住所", "URL", "備考"},
                                 r.SubItem);
        break;
    case 4:
        value = CaptionListEntry({"サイト名", "郵便番号", "住所", "(売)電力会社", "(買)電力会社",
                                  "設備容量", "連係区分", "設置形式", "備考"},
                                 r.SubItem);
        break;
    case 5:
        value = CaptionListEntry({"O&M事業者名称", "O&M事業者名称(ふりがな)", "O&M取引先担当",
                                  "O&M取引先担当(ふりがな)", "電話番号", "電話番号タイプ",
                                  "メールアドレス", "郵便番号", "住所", "備考"},
                                 r.SubItem);
        break;
    case 6:
        value = CaptionListEntry({"状態", "設計日①", "設計日②", "設計日③", "契約日", "着工日",
                                  "引き渡し日", "連系日", "備考"},
                                 r.SubItem);
        break;
    default:
        // The single entries, Items 0 to 2, and unknown Items leave before row 2 gets a caption.
        return;
    }
    t[2].Caption = "項目";
    t[2].Value = value;
}

} // namespace

// All seven rows exist from the start, so the code below can index them without testing the size.
TCaptionEditDialog::TCaptionEditDialog() : std::vector<TItem>(CaptionTableRows) {}

// An unknown Kind gives row 0 its caption without a value, and the other rows stay empty.
TCaptionEditDialog MakeCaptionTable(const ReferenceStatus& r) {
    TCaptionEditDialog t;
    t[0].Caption = "追加オブジェクト";
    switch (r.Kind) {
    case 0:
    case 1:
        CaptionsOfPower(t, r, r.Kind == 0);
        break;
    case 2:
        t[0].Value = "経済性グラフ";
        t[1].Caption = "種類";
        t[1].Value = CaptionListEntry({"年間", "コスト償還", "電気料金"}, r.Item);
        break;
    case 3:
        t[0].Value = "経済性帳票";
        break;
    case 4:
        t[0].Value = "3D CAD画面";
        t[1].Caption = "視点登録番号";
        t[1].Value = CaptionViewpointNumber(r.Item);
        t[2].Caption = "背景色";
        t[2].Value = CaptionListEntry({"通常色", "白色"}, r.SubItem);
        break;
    case 5:
    case 6:
        t[0].Value = r.Kind == 5 ? "影軌跡" : "反射光軌跡";
        t[1].Caption = "視点登録番号";
        t[1].Value = CaptionViewpointNumber(r.Item);
        t[2].Caption = "項目";
        t[2].Value = CaptionListEntry({"軌跡図", "凡例"}, r.SubItem);
        break;
    case 7:
        t[0].Value = "I-V特性グラフ";
        t[1].Caption = "上段";
        // The upper number is stored from 0 and the lower from 1, with 0 for none: Item 0 and
        // SubItem 1 both read "PCS1".
        t[1].Value = "PCS" + CaptionPlusOne(r.Item);
        t[2].Caption = "下段";
        t[2].Value = r.SubItem == 0 ? std::string("なし") : "PCS" + IntToText(r.SubItem);
        break;
    case 8:
        CaptionsOfSimulation(t, r);
        break;
    case 9:
        CaptionsOfFacility(t, r);
        break;
    case 10:
        t[0].Value = "ユーザーテキスト";
        break;
    case 11:
        t[0].Value = "ユーザー画像";
        break;
    default:
        break;
    }
    return t;
}

} // namespace Report::Custom
