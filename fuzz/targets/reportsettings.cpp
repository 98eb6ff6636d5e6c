// The column settings of a report (.wcs, .ecs and their document and settings
// sections): any bytes read as the section of a tag; a refused section leaves
// the table as it was, a read one is sound and comes back the same after a
// write.

#include "fuzz/fuzztarget.h"

#include "reports/chohyo.h"

namespace FuzzReportSettings {

constexpr int16_t kTags[] = {1536, 1537, 0};

std::vector<TFieldConfig> Initial() {
    std::vector<TFieldConfig> columns(3);
    for (int c = 0; c < 3; ++c) {
        columns[static_cast<std::size_t>(c)].SetItemNo(c);
        columns[static_cast<std::size_t>(c)].SetTitle("column " + std::to_string(c));
    }
    return columns;
}

void CheckSameNumbers(const Tchohyo& a, const Tchohyo& b) {
    VSM_FUZZ_CHECK(a.columns.size() == b.columns.size());
    for (std::size_t c = 0; c < a.columns.size(); ++c) {
        VSM_FUZZ_CHECK(a.columns[c].GetItemNo() == b.columns[c].GetItemNo());
        VSM_FUZZ_CHECK(a.columns[c].GetDecimals() == b.columns[c].GetDecimals());
        VSM_FUZZ_CHECK(a.columns[c].GetSummaryKind() == b.columns[c].GetSummaryKind());
        VSM_FUZZ_CHECK(a.columns[c].IsInUse() == b.columns[c].IsInUse());
    }
}

void Read(std::string_view data) {
    const int16_t tag = kTags[Fuzz::Selector(data) % 3];
    Fuzz::TInputFile input(data);
    HBINFILE file = input.Open();
    Tchohyo report;
    report.columns = Initial();
    report.columnCount = 3;
    const bool read = report.ReadSettings(file, tag);
    VSM_FUZZ_CHECK(BinTell(file) <= BinSize(file));
    if (!read) {
        VSM_FUZZ_CHECK(report.columns == Initial());
        return;
    }
    VSM_FUZZ_CHECK(report.columnCount == static_cast<int32_t>(report.columns.size()));
    VSM_FUZZ_CHECK(report.columns.size() <= data.size() / 4 + 3);
    for (const TFieldConfig& c : report.columns) {
        VSM_FUZZ_CHECK(c.GetDecimals() >= 0 && c.GetDecimals() <= 8);
    }
    bool written = false;
    const std::string bytes =
        Fuzz::WrittenBytes([&](HBINFILE f) { written = report.WriteSettings(f, tag); });
    if (!written) {
        return;
    }
    Fuzz::TInputFile again(bytes, ".again");
    Tchohyo back;
    VSM_FUZZ_CHECK(back.ReadSettings(again.Open(), tag));
    CheckSameNumbers(report, back);
}

void Seeds(const Fuzz::TSeedSink& seed) {
    Tchohyo economy;
    const char* names[] = {"Time",           "Power Energy",     "発電電力量定格比",
                           "Load Energy",    "Charge Reduction", "Selling Charge",
                           "Purchase Charge"};
    for (int c = 0; c < 7; ++c) {
        TFieldConfig column;
        column.SetItemNo(c);
        column.SetDecimals(c >= 1 && c <= 3 ? 2 : 0);
        column.SetSummaryKind(c == 0 ? 0 : 7);
        column.SetTitle(names[c]);
        economy.columns.push_back(column);
    }
    economy.columnCount = 7;
    seed("economy-default", std::string(1, '\1') + Fuzz::WrittenBytes([&](HBINFILE f) {
                                economy.WriteSettings(f, 1537);
                            }));
    // The document's economy columns after a run: the month column named by
    // months, a channel moved, a column out of use; then the same section cut
    // inside its last record.
    Tchohyo edited = economy;
    edited.columns[0].SetTitle("Term");
    edited.columns[0].SetUnit("Unit");
    edited.columns[2].SetItemNo(5);
    edited.columns[2].SetSummaryKind(3);
    edited.columns[6].SetInUse(false);
    const std::string document =
        Fuzz::WrittenBytes([&](HBINFILE f) { edited.WriteSettings(f, 1537); });
    seed("economy-document", std::string(1, '\1') + document);
    seed("economy-document-cut", std::string(1, '\1') + document.substr(0, document.size() - 3));
    Tchohyo power;
    power.columns = Initial();
    power.columns[1].SetInstName("AC Power");
    power.columns[2].SetInUse(false);
    power.columnCount = 3;
    seed("power-after-other", std::string(1, '\0') + Fuzz::WrittenBytes([&](HBINFILE f) {
                                  BinWriteShort(f, 1537);
                                  BinWriteShort(f, 0);
                                  power.WriteSettings(f, 1536);
                              }));
    // An old section: fixed names, no instantaneous names, a digit out of range.
    std::string old;
    auto s = [&](int v) {
        old.push_back(static_cast<char>(v & 0xFF));
        old.push_back(static_cast<char>((v >> 8) & 0xFF));
    };
    auto l = [&](int v) {
        s(v & 0xFFFF);
        s((v >> 16) & 0xFFFF);
    };
    s(0);
    s(4 + 4 + 4 + 8 + 4 + 42 + 4);
    s(1621);
    s(4);
    l(2);
    s(1617);
    s(8);
    l(9);
    l(-1);
    s(1619);
    s(42);
    old += std::string("Time") + std::string(17, '\0') + std::string(21, 'x');
    s(1622);
    s(0);
    seed("old-names", std::string(1, '\2') + old);
}

} // namespace FuzzReportSettings

VSM_FUZZ_TARGET(reportsettings, FuzzReportSettings::Read, FuzzReportSettings::Seeds)
