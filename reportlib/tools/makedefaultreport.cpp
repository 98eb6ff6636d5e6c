// Writes the report library's default integrated report into data/Template,
// holding bindings alone (bound pictures without image, bound texts without
// value), as the editor stores a report.
//
//   makedefaultreport FOLDER

#include "reportlib/engine/reportfile.h"
#include "reportlib/hostcallbacks.h"
#include "reportlib/informationrecords.h"
#include "reportlib/referencestatus.h"

#include <cstdio>
#include <cstring>
#include <string>

using namespace Report::Custom;
using namespace Report::Engine;

namespace {

// Builds the binding record whose text form goes into an object's TagStr. Callers pass -1 for a
// field the binding leaves unset.
ReferenceStatus TemplateRecord(int kind, int item, int subItem, int day, int inverter,
                               int background, int locusRequest) {
    ReferenceStatus r;
    r.SetValues(kind, item, subItem, day, inverter, background, locusRequest, -1);
    return r;
}

// Looks up the caption the library itself uses for an element, so the template's wording follows
// the library's tables. The item has to lie within the array of its kind: 0 to 6 for kind 11, 0 to
// 7 for kind 9, and 0 to 5 otherwise.
std::string TemplateCaption(int kind, int item, int subItem) {
    if (kind == 11) {
        // Start index of each item in the facility table. Items 0 to 2 are single entries and
        // ignore subItem; from 3 on it is added, so item 4 with subItem 2 gives 17 + 2 = 19.
        static constexpr int first[] = {0, 1, 2, 3, 17, 26, 36};
        const int index = item <= 2 ? item : first[item] + subItem;
        return FacilityInformationElements()[static_cast<std::size_t>(index)].CaptionText;
    }
    static const char* settings[] = {"ido",        "kdo",      "Country",     "PlaceName",
                                     "SystemWatt", "SeriPara", "Manufacture", "Model"};
    static const char* results[] = {"TotalPower", "TotalLoad", "TotalCostdown",
                                    "CostReturn", "TotalOil",  "TotalCo2"};
    // Kind 9 with item 3 gives PlaceName, and kind 10 with item 2 gives TotalCostdown. The name is
    // then searched in the simulation table.
    const char* name = kind == 9 ? settings[item] : results[item];
    for (const auto& e : SimulationInformationElements()) {
        if (std::strcmp(e.Name, name) == 0) {
            return e.CaptionText;
        }
    }
    // A name the table does not have serves as its own caption.
    return name;
}

void TemplateTitle(TReport& report, TReportPage& page, const std::string& text, double width) {
    TReportObject& m = AddMemo(report, page);
    // Marks free text, in contrast to a bound object, whose TagStr holds a reference record.
    m.TagStr = "User";
    m.Restrictions = rfDontEdit;
    m.ExpressionDelimiters = "0";
    m.Text = text;
    m.Left = 0;
    m.Top = 0;
    m.Width = width;
    m.Height = 40;
    m.Font.Name = DefaultFontName();
    m.Font.Size = 20;
    m.Font.Bold = true;
    m.HAlign = THorizontalAlign::Center;
}

// A bound text pair: its caption (free, framed) and its value beside it.
void TemplatePair(TReport& report, TReportPage& page, int kind, int item, int subItem, double left,
                  double top, double valueWidth) {
    // The value memo gets the binding but no text. It is added before its caption, so the value
    // comes first in the page's object list.
    const ReferenceStatus r = TemplateRecord(kind, item, subItem, -1, -1, -1, -1);
    TReportObject& value = AddMemo(report, page);
    value.TagStr = r.ToText();
    value.Restrictions = rfDontEdit;
    value.AllowHTMLTags = true;
    value.ExpressionDelimiters = "0";
    // The caption takes the first 150 units. Callers therefore pass the full width less 150 to
    // make a row end at the right margin.
    value.Left = left + 150;
    value.Top = top;
    value.Width = valueWidth;
    value.Height = 24;
    value.Font.Name = DefaultFontName();
    value.Font.Size = 11;
    value.Frame = AllFrameSides;
    TReportObject& caption = AddMemo(report, page);
    caption.TagStr = "User";
    caption.Restrictions = rfDontEdit;
    caption.Text = TemplateCaption(kind, item, subItem);
    caption.Left = left;
    caption.Top = top;
    caption.Width = 150;
    caption.Height = 24;
    caption.Font.Name = DefaultFontName();
    caption.Font.Size = 11;
    caption.Frame = AllFrameSides;
}

void TemplatePicture(TReport& report, TReportPage& page, const ReferenceStatus& r, double left,
                     double top, double width, double height) {
    TReportObject& p = AddPicture(report, page);
    p.TagStr = r.ToText();
    p.Restrictions = rfDontEdit;
    // The frame keeps the size given here and the image is fitted to it, not the other way round.
    p.AutoSize = false;
    p.Stretched = true;
    p.Left = left;
    p.Top = top;
    p.Width = width;
    p.Height = height;
}

TReport TemplateReport(const std::string& name, bool landscape) {
    TReport report = TReport::New();
    report.Name = name;
    // Relies on a new report already having its first page.
    TReportPage& page = report.Pages[0];
    page.Font.Name = DefaultFontName();
    page.Font.Size = 20;
    if (landscape) {
        page.SetOrientation(TPageOrientation::Landscape);
    }
    return report;
}

// The width inside the margins, in layout units.
double TemplateWidth(const TReportPage& page) {
    return page.Width() - (page.LeftMargin + page.RightMargin) * UnitsPerMm;
}

// Margins are in millimetres and the page size in layout units, hence the conversion before
// subtracting.
double TemplateHeight(const TReportPage& page) {
    return page.Height() - (page.TopMargin + page.BottomMargin) * UnitsPerMm;
}

// Reports a failed save on standard error with the file's name and returns false, leaving the exit
// code to main.
bool TemplateWrite(const std::string& folder, const std::string& file, const TReport& report) {
    const TReportFileResult r = SaveReportFile(report, folder + "/" + file);
    if (!r.Ok()) {
        std::fprintf(stderr, "%s: %s\n", file.c_str(), r.Message.c_str());
        return false;
    }
    return true;
}

} // namespace

// Exits with 0 when the report was saved, 1 when saving failed and 2 on a wrong number of
// arguments.
int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: makedefaultreport FOLDER\n");
        return 2;
    }
    const std::string folder = argv[1];
    bool ok = true;
    {
        TReport report = TemplateReport("統合レポート", false);
        TReportPage& page = report.Pages[0];
        const double w = TemplateWidth(page);
        TemplateTitle(report, page, "太陽光発電システム シミュレーション結果", w);
        // The title ends at 40, so the first row starts 16 below it.
        double y = 56;
        TemplatePair(report, page, 11, 0, 0, 0, y, w - 150);
        for (const int item : {3, 0, 1, 4, 5}) {
            // Rows are 24 high and step by 26, which leaves a gap of 2. Eight steps after the
            // first row bring y from 56 to 264.
            y += 26;
            TemplatePair(report, page, 9, item, -1, 0, y, w - 150);
        }
        for (const int item : {0, 2, 3}) {
            y += 26;
            TemplatePair(report, page, 10, item, -1, 0, y, w - 150);
        }
        y += 40;
        // After the added 40 y is 304. The two pictures share what remains less a gap of 20
        // between them, so the second, starting at y + h + 20, ends exactly at the bottom margin.
        const double h = (TemplateHeight(page) - y - 20) / 2;
        TemplatePicture(report, page, TemplateRecord(4, 0, 0, -1, 0, 0, -1), 0, y, w, h);
        TemplatePicture(report, page, TemplateRecord(0, 1, 0, -1, 0, 1, -1), 0, y + h + 20, w, h);
        ok &= TemplateWrite(folder, "統合レポート.spt", report);
    }
    return ok ? 0 : 1;
}
