// The report engine's readers: report files, clipboard fragments and the
// host's page stream. The first input byte chooses the reader; the rest is
// the file, fragment or stream. A refused input leaves the report as it was;
// an accepted report or fragment writes back to what it reads again.

#include "fuzz/fuzztarget.h"

#include "reportlib/engine/metafilepages.h"
#include "reportlib/engine/reportfile.h"
#include "reportlib/engine/reportundo.h"

namespace FuzzReportFile {

using namespace Report::Engine;

// Gives the readers a report that already has a name and an object, so that a refused input which
// cleared or half filled it would be noticed.
TReport FuzzReportBefore() {
    TReport report = TReport::New();
    report.Name = "before";
    TReportObject& memo = AddMemo(report, report.Pages[0]);
    memo.Text = "kept";
    memo.TagStr = "User";
    return report;
}

void Read(std::string_view data) {
    const unsigned char choice = Fuzz::Selector(data);
    // Remainder 0 reads a report file, 1 pastes a fragment and 2 loads a page stream.
    switch (choice % 3) {
    case 0: {
        TReport report = FuzzReportBefore();
        // The copy must be made before ReadReport, which works on the report in place.
        const TReport before = report;
        const TReportFileResult r = ReadReport(data, report);
        if (r.Ok()) {
            // The input itself is not compared, as it may be spelt differently from what the
            // writer produces. The first write sets the form, and reading and writing that once
            // more must give equal content and equal bytes.
            const std::string written = WriteReport(report);
            TReport again;
            VSM_FUZZ_CHECK(ReadReport(written, again).Ok());
            VSM_FUZZ_CHECK(again.SameContent(report));
            VSM_FUZZ_CHECK(WriteReport(again) == written);
        } else {
            VSM_FUZZ_CHECK(report.SameContent(before) && !r.Message.empty());
        }
        break;
    }
    case 1: {
        TReport report = FuzzReportBefore();
        // Taken before the paste, since a refused fragment may add no object to the page. An
        // accepted one is not examined further.
        const std::size_t count = report.Pages[0].Objects.size();
        std::string error;
        if (!PasteObjects(data, report, report.Pages[0], &error)) {
            VSM_FUZZ_CHECK(report.Pages[0].Objects.size() == count && !error.empty());
        }
        break;
    }
    default: {
        TMetaImages images;
        std::string error;
        if (images.LoadFromStream(data, &error)) {
            // Adds up what the pages must have taken from the stream: 8 bytes of length and the
            // data for each, and 8 for the leading count. The "pages" seed gives 3 + 8 + 1 + 8 + 8
            // = 28, exactly its size. Fewer bytes than the input has are accepted, more are not.
            std::size_t total = 0;
            for (std::size_t i = 0; i < images.Count(); ++i) {
                total += images.Page(i).size() + 8;
            }
            VSM_FUZZ_CHECK(total + 8 <= data.size());
        } else {
            VSM_FUZZ_CHECK(images.Count() == 0 && !error.empty());
        }
        break;
    }
    }
}

// References returned by the Add functions are finished with before the next object or page is
// added. Keep to that order, as a growing container may move its elements.
void Seeds(const Fuzz::TSeedSink& seed) {
    TReport report = TReport::New();
    report.Name = "統合レポート";
    TReportPage& page = report.Pages[0];
    TReportObject& picture = AddPicture(report, page);
    picture.Left = 150;
    picture.Top = 150;
    picture.Width = 600.5;
    picture.Height = 400;
    picture.TagStr = "5,1,0,-1,-1,-1,1,64";
    picture.Frame = AllFrameSides;
    // The length 11 is given because the bytes contain zeros, and without it the string would end
    // at the first one.
    picture.Graphic = TGraphic::Recorded(std::string("\x0b\0\0\0QPIC\1\2\3", 11));
    TReportObject& memo = AddMemo(report, page);
    memo.Text = "値 [x] <b>b</b>\r\n";
    memo.AllowHTMLTags = true;
    memo.ExpressionDelimiters = "0";
    TReportPage& second = AppendPage(report);
    second.SetOrientation(TPageOrientation::Landscape);
    TReportObject& placeholder = AddPicture(report, second);
    TPlaceholder p;
    p.Width = 600;
    p.Height = 400;
    p.Background = 0xF0CAA6;
    p.Headline = "軌跡図画像";
    p.FontSize = 20;
    p.Lines = {{"種類=影の軌跡", true}};
    placeholder.Graphic = TGraphic::MakePlaceholder(p);
    AddPicture(report, second).Graphic = TGraphic::PictureFile("png", "\x89PNG\r\n");
    seed("report", std::string(1, '\0') + WriteReport(report));
    seed("report-empty", std::string(1, '\0') + WriteReport(TReport::New()));
    // Texts with characters XML does not allow, kept whole beside their XML.
    TReport controls = TReport::New();
    // The literal is split because a hex escape takes in every hex digit that follows: "\x01b"
    // would be the single character 0x1b.
    controls.Name = "a\x01" "b";
    TReportObject& named = AddMemo(controls, controls.Pages[0]);
    named.Name = "Memo1\x02";
    // Five characters with the closing zero, which only the explicit length keeps.
    named.Text = std::string("\x1b[0m\0", 5);
    seed("report-controls", std::string(1, '\0') + WriteReport(controls));
    // Elements of a later edition, carried as their text.
    TReport later = TReport::New();
    later.Carried = {"<Band kind=\"later\"><Memo name=\"x\"/></Band>"};
    later.Pages[0].Carried = {"<Shape sides=\"5\">a &amp; b<!--c--><![CDATA[<d>]]></Shape>"};
    AddMemo(later, later.Pages[0]).Carried = {"<Note/>", "<Note lang=\"ja\">注記</Note>"};
    later.Pages[0].Font.Carried = {"<Kerning pairs=\"on\"/>"};
    // The last object is still the memo added two lines above; once the picture below is added,
    // back() would mean that instead.
    later.Pages[0].Objects.back().Font.Carried = {"<Shadow><Colour>#808080</Colour></Shadow>"};
    TReportObject& laterPicture = AddPicture(later, later.Pages[0]);
    laterPicture.TagStr = "User";
    laterPicture.Graphic = TGraphic::PictureFile("png", "abc");
    laterPicture.Graphic.Carried = {"<Crop left=\"1\"/>"};
    seed("report-later", std::string(1, '\0') + WriteReport(later));
    seed("fragment", std::string(1, '\1') + CopyObjects(report.Pages[0], {0, 1}));
    std::string stream;
    const auto put = [&](int64_t v) {
        // Writes eight bytes, lowest first: put(3) gives 3 and seven zeros. The cast to unsigned
        // comes before the shift, so a negative value would also give its plain bit pattern.
        for (int i = 0; i < 8; ++i) {
            stream += static_cast<char>(static_cast<uint64_t>(v) >> (8 * i) & 0xFF);
        }
    };
    // Two pages: the count, then each page's length directly before its data. The lengths 3 and 1
    // must match the texts, or the reader would take the next length from the wrong place.
    put(2);
    put(3);
    stream += "abc";
    put(1);
    stream += "d";
    seed("pages", std::string(1, '\2') + stream);
}

} // namespace FuzzReportFile

VSM_FUZZ_TARGET(reportfile, FuzzReportFile::Read, FuzzReportFile::Seeds)
