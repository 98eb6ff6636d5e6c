// Writes the fixed templates of the print and preview commands into a folder
// (data/Template) in the report library's own format: the 3D CAD view, the
// power graph with the power report, and the three economy graphs, each in
// portrait and landscape, and the facility record. Their pictures and texts
// are bound to the program's information, so the library fills them in when
// it opens a template.
//
//   build/reports/maketemplates data/Template
#include "reportlib/engine/reportfile.h"
#include "reportlib/engine/reportmodel.h"
#include "reportlib/referencestatus.h"
#include "reportlib/reporteditor.h"

#include <cstdio>
#include <string>

using namespace Report::Engine;
using Report::Custom::ReferenceStatus;

// Builds the tag text that binds an object to a piece of information. A level left at -1 is unset:
// Tag(2, 1) gives kind 2 and item 1 and nothing below them. The eighth value is -1 in every tag
// made here.
static std::string Tag(int kind, int item, int sub = -1, int day = -1, int inv = -1, int back = -1,
                       int locus = -1) {
    ReferenceStatus r;
    r.SetValues(kind, item, sub, day, inv, back, locus, -1);
    return r.ToText();
}

// Puts the heading at the top of the printable area. It is 36 units high, and the callers start
// their contents at 48, which leaves a gap of 12.
static TReportObject& Title(TReport& report, TReportPage& page, const std::string& text) {
    TReportObject& m = AddMemo(report, page);
    m.TagStr = "User";
    m.Text = text;
    m.Font.Name = "IPAGothic";
    m.Font.Size = 16;
    m.Font.Bold = true;
    m.Left = 0;
    m.Top = 0;
    // The margins are in millimetres and the page width in layout units, so the margins are
    // converted before they are subtracted.
    m.Width = page.Width() - (page.LeftMargin + page.RightMargin) * UnitsPerMm;
    m.Height = 36;
    m.HAlign = THorizontalAlign::Center;
    return m;
}

static TReportObject& Picture(TReport& report, TReportPage& page, const std::string& tag,
                              double left, double top, double width, double height) {
    TReportObject& p = AddPicture(report, page);
    p.TagStr = tag;
    p.Left = left;
    p.Top = top;
    p.Width = width;
    p.Height = height;
    p.Frame = AllFrameSides;
    // The picture is scaled to its box with its proportions kept and is centred in whatever space
    // is left over.
    p.Stretched = true;
    p.KeepAspectRatio = true;
    p.Center = true;
    return p;
}

// A caption and its value, both bound to the record.
static void BoundText(TReport& report, TReportPage& page, const std::string& tag, double left,
                      double top, double captionWidth, double valueWidth) {
    TReportObject& caption = AddMemo(report, page);
    caption.TagStr = tag;
    caption.Left = left;
    caption.Top = top;
    caption.Width = captionWidth;
    caption.Height = 24;
    caption.Font.Name = "IPAGothic";
    caption.Font.Size = 10;
    caption.Restrictions = rfDontEdit;
    // Called after TagStr is set, since the tag is what tells which item the caption belongs to.
    Report::Custom::FillBoundCaption(caption);
    TReportObject& value = AddMemo(report, page);
    value.TagStr = tag;
    value.ExpressionDelimiters = "0";
    value.Left = left + captionWidth;
    value.Top = top;
    value.Width = valueWidth;
    value.Height = 24;
    value.Font.Name = "IPAGothic";
    value.Font.Size = 10;
    value.Restrictions = rfDontEdit;
    value.AllowHTMLTags = true;
}

static TReport NewReport(const std::string& name, bool landscape) {
    TReport report = TReport::New();
    report.Name = name;
    report.Pages[0].SetOrientation(landscape ? TPageOrientation::Landscape
                                             : TPageOrientation::Portrait);
    return report;
}

// A failed save is reported on stderr with the file's name, and the run goes on to the next
// template.
static void Save(const TReport& report, const std::string& file) {
    const TReportFileResult r = SaveReportFile(report, file);
    if (!r.Ok()) {
        std::fprintf(stderr, "%s: %s\n", file.c_str(), r.Message.c_str());
    }
}

// The printable width and height of the page in layout units.
static double W(const TReportPage& p) {
    return p.Width() - (p.LeftMargin + p.RightMargin) * UnitsPerMm;
}
static double H(const TReportPage& p) {
    return p.Height() - (p.TopMargin + p.BottomMargin) * UnitsPerMm;
}

int main(int argc, char** argv) {
    const std::string dir = argc > 1 ? argv[1] : ".";
    for (const bool landscape : {false, true}) {
        // The suffix goes into the file name only; both orientations carry the same report name.
        const std::string o = landscape ? " 横置き" : " 縦置き";
        {
            TReport r = NewReport("3D CAD印刷", landscape);
            TReportPage& p = r.Pages[0];
            Title(r, p, "3D CAD");
            // The picture starts at 48 and ends 60 units above the bottom. The two text rows below
            // it start at 52 and 26 units from the bottom and are 24 high, so the last one ends 2
            // units inside the printable area.
            Picture(r, p, Tag(4, 0, 1), 0, 48, W(p), H(p) - 48 - 60);
            BoundText(r, p, Tag(8, 0, 0), 0, H(p) - 52, 120, W(p) - 120);
            BoundText(r, p, Tag(8, 0, 1), 0, H(p) - 26, 120, W(p) - 120);
            Save(r, dir + "/3D CAD印刷" + o + ".spt");
        }
        {
            TReport r = NewReport("発電量印刷", landscape);
            TReportPage& p = r.Pages[0];
            Title(r, p, "発電量");
            // Two pictures of equal height share the page: 48 above, h, a gap of 8, then h again,
            // which adds up to exactly H(p).
            const double h = (H(p) - 56) / 2;
            Picture(r, p, Tag(0, 0, 0, 0, 0, 1), 0, 48, W(p), h);
            Picture(r, p, Tag(1, 6, 0, 0, 0), 0, 56 + h, W(p), h);
            Save(r, dir + "/発電量印刷" + o + ".spt");
        }
        const struct {
            const char* name;
            const char* title;
            int item;
        } graphs[] = {{"年間グラフ", "年間グラフ", 0},
                      {"コスト償還グラフ", "コスト償還グラフ", 1},
                      {"電気料金グラフ", "電気料金グラフ", 2}};
        for (const auto& g : graphs) {
            TReport r = NewReport(g.name, landscape);
            TReportPage& p = r.Pages[0];
            Title(r, p, g.title);
            Picture(r, p, Tag(2, g.item), 0, 48, W(p), H(p) - 48);
            Save(r, dir + "/" + g.name + o + ".spt");
        }
    }
    {
        TReport r = NewReport("物件登録情報", false);
        TReportPage& p = r.Pages[0];
        Title(r, p, "物件登録情報");
        double y = 48;
        // The number of rows for each item, 45 in all. The first three items have a single row and
        // are bound without a sub-item; from item 3 on the index becomes the sub-item. With 21.5
        // per row and 4 after each item, the last row starts at 48 + 44 * 21.5 + 6 * 4 = 1018 and
        // ends at 1042.
        const int counts[] = {1, 1, 1, 14, 9, 10, 9};
        for (int item = 0; item < 7; ++item) {
            for (int sub = 0; sub < counts[item]; ++sub) {
                BoundText(r, p, Tag(11, item, item >= 3 ? sub : -1), 0, y, 200, W(p) - 200);
                y += 21.5;
            }
            y += 4;
        }
        Save(r, dir + "/物件登録情報.spt");
    }
    return 0;
}
