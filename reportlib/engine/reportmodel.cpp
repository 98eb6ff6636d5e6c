/*
 * Computes sheet sizes, names and adds pages and objects, and reorders objects within a page.
 * Names come from scanning what the report already holds, so no counter is stored and a freed
 * number is used again. Pages and objects live by value in vectors: a reference or pointer handed
 * out here lasts only until its vector grows or is reordered.
 */
#include "reportlib/engine/reportmodel.h"

#include <cmath>
#include <set>
#include <utility>

namespace Report::Engine {

namespace {

// A static string, so that Data() can return a reference that outlives the call even when a
// graphic has no bytes.
const std::string& ReportModelEmptyBytes() {
    static const std::string empty;
    return empty;
}

// Rounds to the nearest unit: 210 mm x 96 / 25.4 = 793.7 gives 794, where a plain cast would give
// 793.
int ReportModelUnits(double mm) {
    return static_cast<int>(std::lround(mm * UnitsPerMm));
}

} // namespace

const std::string& TGraphic::Data() const {
    return Bytes ? *Bytes : ReportModelEmptyBytes();
}

TGraphic TGraphic::Recorded(std::string bytes) {
    TGraphic g;
    g.Kind = TGraphicKind::Recorded;
    g.Format = "qpicture";
    g.Bytes = std::make_shared<const std::string>(std::move(bytes));
    return g;
}

TGraphic TGraphic::PictureFile(std::string format, std::string bytes) {
    TGraphic g;
    g.Kind = TGraphicKind::PictureFile;
    g.Format = std::move(format);
    g.Bytes = std::make_shared<const std::string>(std::move(bytes));
    return g;
}

TGraphic TGraphic::MakePlaceholder(TPlaceholder placeholder) {
    TGraphic g;
    g.Kind = TGraphicKind::Placeholder;
    g.Placeholder = std::move(placeholder);
    return g;
}

// Compares the bytes themselves, not the shared pointers, so equal graphics built separately
// match; null Bytes equal an empty string. The defaulted comparison of TReportObject, and through
// it SameContent, relies on this.
bool TGraphic::operator==(const TGraphic& other) const {
    return Kind == other.Kind && Format == other.Format && Data() == other.Data() &&
           Placeholder == other.Placeholder && Carried == other.Carried;
}

int TReportPage::Width() const {
    return ReportModelUnits(PaperWidth);
}

int TReportPage::Height() const {
    return ReportModelUnits(PaperHeight);
}

void TReportPage::SetOrientation(TPageOrientation orientation) {
    // Without this return, setting the same orientation twice would swap the paper sides back.
    if (orientation == Orientation) {
        return;
    }
    Orientation = orientation;
    std::swap(PaperWidth, PaperHeight);
}

TReportObject* TReportPage::Find(const std::string& name) {
    for (TReportObject& o : Objects) {
        if (o.Name == name) {
            return &o;
        }
    }
    return nullptr;
}

TReport TReport::New() {
    TReport report;
    report.Pages.push_back(NewPage(report));
    return report;
}

// Does not add the page, so two calls without an append between them give the same name. With
// Page1 and Page3 present the result is Page2.
TReportPage NewPage(const TReport& report) {
    std::set<std::string> used;
    for (const TReportPage& p : report.Pages) {
        used.insert(p.Name);
    }
    TReportPage page;
    for (int n = 1;; ++n) {
        page.Name = "Page" + std::to_string(n);
        if (!used.contains(page.Name)) {
            break;
        }
    }
    return page;
}

TReportPage& AppendPage(TReport& report) {
    report.Pages.push_back(NewPage(report));
    return report.Pages.back();
}

// Looks at the objects of every page, not just one, so a name is unique across the report.
std::string UniqueObjectName(const TReport& report, const std::string& base) {
    std::set<std::string> used;
    for (const TReportPage& p : report.Pages) {
        for (const TReportObject& o : p.Objects) {
            used.insert(o.Name);
        }
    }
    for (int n = 1;; ++n) {
        std::string name = base + std::to_string(n);
        if (!used.contains(name)) {
            return name;
        }
    }
}

namespace {

// A new object of that type at the end of the page, named base plus the
// first number no object of the report has.
TReportObject& ReportModelAddObject(TReport& report, TReportPage& page, TObjectType type,
                                    const std::string& base) {
    TReportObject o;
    o.Type = type;
    o.Name = UniqueObjectName(report, base);
    page.Objects.push_back(std::move(o));
    return page.Objects.back();
}

} // namespace

TReportObject& AddPicture(TReport& report, TReportPage& page) {
    return ReportModelAddObject(report, page, TObjectType::Picture, "Picture");
}

TReportObject& AddMemo(TReport& report, TReportPage& page) {
    return ReportModelAddObject(report, page, TObjectType::Memo, "Memo");
}

void BringToFront(TReportPage& page, std::size_t index) {
    if (index >= page.Objects.size()) {
        return;
    }
    // Moved out first, because erase closes the gap and shifts later objects down: A, B, C with
    // index 0 becomes B, C, A.
    TReportObject o = std::move(page.Objects[index]);
    page.Objects.erase(page.Objects.begin() + static_cast<std::ptrdiff_t>(index));
    page.Objects.push_back(std::move(o));
}

void SendToBack(TReportPage& page, std::size_t index) {
    // Also keeps an empty page from reaching erase, which needs a valid position.
    if (index >= page.Objects.size()) {
        return;
    }
    TReportObject o = std::move(page.Objects[index]);
    page.Objects.erase(page.Objects.begin() + static_cast<std::ptrdiff_t>(index));
    page.Objects.insert(page.Objects.begin(), std::move(o));
}

} // namespace Report::Engine
