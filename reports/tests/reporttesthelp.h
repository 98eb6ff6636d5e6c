#pragma once
// Small report tables for the tests: items by number and columns set on them.

#include "reports/chohyo.h"

#include <string>
#include <vector>

// An item list of count entries, all empty.
inline std::vector<Tchoitem> EmptyItems(int count) {
    return std::vector<Tchoitem>(static_cast<size_t>(count));
}

inline void SetItem(std::vector<Tchoitem>& items, int k, const std::vector<std::string>& values,
                    bool isText = false) {
    if (static_cast<int>(items.size()) <= k) {
        items.resize(static_cast<size_t>(k) + 1);
    }
    items[static_cast<size_t>(k)].SetValues(values);
    items[static_cast<size_t>(k)].SetText(isText);
}

inline TFieldConfig Column(int item, int decimals, int kind, const std::string& title = "",
                           const std::string& unit = "") {
    TFieldConfig setting;
    setting.SetItemNo(item);
    setting.SetDecimals(decimals);
    setting.SetSummaryKind(kind);
    setting.SetTitle(title);
    setting.SetUnit(unit);
    return setting;
}

// A report with the label item 0 (texts "r0", "r1", ...) in column 0 and the
// given columns after it; the row count is the label count.
inline void MakeReport(Tchohyo& report, int rows, std::vector<Tchoitem> items,
                       const std::vector<TFieldConfig>& dataColumns) {
    std::vector<std::string> labels;
    for (int r = 0; r < rows; ++r) {
        labels.push_back("r" + std::to_string(r));
    }
    if (items.empty()) {
        items.resize(1);
    }
    items[0].SetValues(labels);
    items[0].SetText(true);
    report.items = std::move(items);
    report.columns.clear();
    report.columns.push_back(Column(0, 0, 0, "Time"));
    for (const TFieldConfig& c : dataColumns) {
        report.columns.push_back(c);
    }
    report.columnCount = static_cast<int>(report.columns.size());
    report.rowCount = rows;
}
