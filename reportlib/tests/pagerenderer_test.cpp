#include "reportlib/engine/reportmodel.h"
#include "reportlib/ui/pagerenderer.h"
#include "reportlib/ui/reportpdf.h"

#include <QBuffer>
#include <QColor>
#include <QFont>
#include <QFontInfo>
#include <QImage>
#include <QPainter>
#include <QPen>
#include <QPicture>
#include <QProcess>
#include <QRegularExpression>

#include <gtest/gtest.h>

#include <unistd.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>

namespace reportlib_pagerenderer_test_file {

using namespace Report::Engine;
using namespace Report::Ui;

const QColor SkyBlue(166, 202, 240);
const QColor Green(0, 160, 0);

// A host picture: a green square drawn into a 100 x 100 frame.
std::string GreenRecording() {
    QPicture picture;
    QPainter painter(&picture);
    painter.fillRect(QRect(0, 0, 100, 100), Green);
    painter.end();
    picture.setBoundingRect(QRect(0, 0, 100, 100));
    return std::string(picture.data(), picture.size());
}

// A memo of that box on the report's first page, whose margins become 0 so
// that layout units are pixels of the image.
TReportObject& AddMemoAt(TReport& report, double left, double top, double width, double height) {
    TReportPage& page = report.Pages[0];
    page.LeftMargin = page.TopMargin = 0;
    TReportObject& memo = AddMemo(report, page);
    memo.Left = left;
    memo.Top = top;
    memo.Width = width;
    memo.Height = height;
    return memo;
}

TReport TestReport() {
    TReport report = TReport::New();
    TReportPage& page = report.Pages[0];
    TReportObject& memo = AddMemoAt(report, 100, 100, 200, 50);
    memo.Frame = ftLeft | ftTop;
    memo.Text = "Memo [x] <b>bold</b><br>次の行";
    memo.AllowHTMLTags = true;
    TReportObject& placeholder = AddPicture(report, page);
    placeholder.Left = 100;
    placeholder.Top = 300;
    placeholder.Width = 300;
    placeholder.Height = 200;
    placeholder.Frame = AllFrameSides;
    TPlaceholder p;
    p.Width = 300;
    p.Height = 200;
    p.Background = 0xF0CAA6;
    p.Headline = "軌跡図画像";
    p.FontSize = 10;
    p.Lines = {{"種類=影の軌跡", false}, {"視点登録番号=3", true}};
    placeholder.Graphic = TGraphic::MakePlaceholder(p);
    TReportObject& recorded = AddPicture(report, page);
    recorded.Left = 450;
    recorded.Top = 300;
    recorded.Width = 200;
    recorded.Height = 100; // keeps the aspect: a 100 x 100 square at the left
    recorded.Graphic = TGraphic::Recorded(GreenRecording());
    return report;
}

QImage Replay(const QPicture& picture, const TReportPage& page) {
    QImage image(page.Width(), page.Height(), QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.drawPicture(0, 0, picture);
    painter.end();
    return image;
}

bool IsBlack(QRgb c) {
    return qRed(c) < 60 && qGreen(c) < 60 && qBlue(c) < 60;
}

TEST(PageRendererTest, FramesFillsAndPicturesLandInPlaceInReplays) {
    const TReport report = TestReport();
    const TReportPage& page = report.Pages[0];
    const QPicture recorded = RecordPage(page);
    QPicture stored;
    stored.setData(recorded.data(), recorded.size());
    ASSERT_FALSE(stored.isNull());
    const QImage a = Replay(recorded, page);
    const QImage b = Replay(stored, page);
    ASSERT_EQ(a, b);
    if (const char* save = std::getenv("VSM_REPORT_RENDER_PNG")) {
        a.save(QString::fromLocal8Bit(save));
    }
    // The memo's frame: left and top drawn, right and bottom not.
    EXPECT_TRUE(IsBlack(a.pixel(100, 140)));
    EXPECT_TRUE(IsBlack(a.pixel(250, 100)));
    EXPECT_EQ(a.pixel(300, 140), qRgb(255, 255, 255));
    EXPECT_EQ(a.pixel(250, 150), qRgb(255, 255, 255));
    // The placeholder: sky blue below its text rows, framed on all sides.
    EXPECT_EQ(QColor(a.pixel(350, 480)), SkyBlue);
    EXPECT_TRUE(IsBlack(a.pixel(100, 450)));
    EXPECT_TRUE(IsBlack(a.pixel(400, 450)));
    EXPECT_TRUE(IsBlack(a.pixel(250, 500)));
    // The recording stretched with its aspect: a square at the picture's left.
    EXPECT_EQ(QColor(a.pixel(500, 350)), Green);
    EXPECT_EQ(a.pixel(600, 350), qRgb(255, 255, 255));
    // Outside every object the page stays white.
    EXPECT_EQ(a.pixel(50, 50), qRgb(255, 255, 255));
}

// The box of the non-white pixels of an image; empty when all white.
QRect InkBox(const QImage& image) {
    QRect box;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (image.pixel(x, y) != qRgb(255, 255, 255)) {
                box |= QRect(x, y, 1, 1);
            }
        }
    }
    return box;
}

TEST(PageRendererTest, MarginsOffsetTheObjectsAndTheImageScales) {
    TReport report = TReport::New();
    TReportPage& page = report.Pages[0];
    TReportObject& picture = AddPicture(report, page);
    picture.Width = 100;
    picture.Height = 100;
    picture.Graphic = TGraphic::Recorded(GreenRecording());
    const QImage image = RenderPageImage(page, 0.5);
    EXPECT_EQ(image.width(), 397);
    EXPECT_EQ(image.height(), 562);
    EXPECT_EQ(image.pixel(10, 10), qRgb(255, 255, 255)); // inside the 10 mm margin
    // 10 mm is 37.8 layout units: the square covers 18.9 to 68.9 pixels.
    EXPECT_EQ(QColor(image.pixel(30, 30)), Green);
    EXPECT_EQ(QColor(image.pixel(66, 66)), Green);
    EXPECT_EQ(image.pixel(72, 72), qRgb(255, 255, 255));
}

// A recording of a 200 x 100 frame with a word at (20, 30), placed at its
// size at (100, 100) on a page without margins.
TReport FramedRecordingReport() {
    QPicture picture;
    QPainter painter(&picture);
    painter.setPen(QPen(Qt::black, 1));
    painter.drawRect(QRectF(0.5, 0.5, 199, 99));
    QFont font;
    font.setFamilies({QStringLiteral("DejaVu Sans")});
    font.setPixelSize(20);
    painter.setFont(font);
    painter.drawText(QPointF(20, 50), QStringLiteral("MARK"));
    painter.end();
    picture.setBoundingRect(QRect(0, 0, 200, 100));
    TReport report = TReport::New();
    TReportPage& page = report.Pages[0];
    page.LeftMargin = page.TopMargin = 0;
    TReportObject& object = AddPicture(report, page);
    object.Left = 100;
    object.Top = 100;
    object.Width = 200;
    object.Height = 100;
    object.Graphic = TGraphic::Recorded(std::string(picture.data(), picture.size()));
    return report;
}

// A recording lands at its size whatever the device's resolution: in a
// 96-dpi image, a 300-dpi image (the frame's box in pixels) and a PDF (the
// word's box in points).
TEST(PageRendererTest, RecordedPicturesKeepTheirSizeAtEveryResolution) {
    const TReport report = FramedRecordingReport();
    const TReportPage& page = report.Pages[0];
    for (const int dpi : {96, 300}) {
        SCOPED_TRACE(dpi);
        const double k = dpi / 96.0;
        QImage image(static_cast<int>(page.Width() * k), static_cast<int>(page.Height() * k),
                     QImage::Format_ARGB32_Premultiplied);
        image.setDotsPerMeterX(static_cast<int>(std::lround(dpi / 0.0254)));
        image.setDotsPerMeterY(static_cast<int>(std::lround(dpi / 0.0254)));
        image.fill(Qt::white);
        QPainter painter(&image);
        UseLayoutUnits(painter, image);
        RenderPage(painter, page);
        painter.end();
        const QRect box = InkBox(image);
        EXPECT_NEAR(box.left(), 100 * k, 2);
        EXPECT_NEAR(box.top(), 100 * k, 2);
        EXPECT_NEAR(box.right() + 1, 300 * k, 2);
        EXPECT_NEAR(box.bottom() + 1, 200 * k, 2);
    }
    const std::string path = (std::filesystem::temp_directory_path() /
                              ("vsm_report_picture_" + std::to_string(::getpid()) + ".pdf"))
                                 .string();
    std::string error;
    ASSERT_TRUE(WriteReportPdf(report, path, &error)) << error;
    QProcess text;
    text.start("pdftotext", {"-bbox", QString::fromStdString(path), "-"});
    ASSERT_TRUE(text.waitForFinished(30000));
    const QString html = QString::fromUtf8(text.readAllStandardOutput());
    std::filesystem::remove(path);
    const QRegularExpression word(QStringLiteral(
        "<word xMin=\"([0-9.]+)\" yMin=\"([0-9.]+)\" xMax=\"([0-9.]+)\" yMax=\"([0-9.]+)\">MARK<"));
    const QRegularExpressionMatch m = word.match(html);
    ASSERT_TRUE(m.hasMatch()) << html.toStdString();
    // Points are 72 per inch, layout units 96: the word starts 120 units in,
    // its baseline 150 units down.
    EXPECT_NEAR(m.captured(1).toDouble(), 120 * 0.75, 2);
    EXPECT_GT(m.captured(4).toDouble(), 130 * 0.75);
    EXPECT_LT(m.captured(2).toDouble(), 150 * 0.75);
    EXPECT_NEAR(m.captured(4).toDouble() - m.captured(2).toDouble(), 20 * 0.75, 6);
}

TEST(PageRendererTest, MemosAreAlignedWrappedAndClipped) {
    struct TCase {
        THorizontalAlign H;
        TVerticalAlign V;
        int Column; // 0 left, 1 middle, 2 right third of the memo
        int Row;    // the same for top, middle, bottom
    };
    const TCase cases[] = {
        {THorizontalAlign::Left, TVerticalAlign::Top, 0, 0},
        {THorizontalAlign::Center, TVerticalAlign::Center, 1, 1},
        {THorizontalAlign::Right, TVerticalAlign::Bottom, 2, 2},
    };
    for (const TCase& c : cases) {
        TReport report = TReport::New();
        TReportPage& page = report.Pages[0];
        TReportObject& memo = AddMemoAt(report, 60, 60, 300, 150);
        memo.Text = "Wi";
        memo.HAlign = c.H;
        memo.VAlign = c.V;
        const QImage image = RenderPageImage(page);
        const QPoint centre = InkBox(image).center();
        EXPECT_EQ((centre.x() - 60) / 100, c.Column) << static_cast<int>(c.H);
        EXPECT_EQ((centre.y() - 60) / 50, c.Row) << static_cast<int>(c.V);
    }
    // A long text in a narrow memo wraps onto lines and stays inside the memo.
    TReport report = TReport::New();
    TReportPage& page = report.Pages[0];
    TReportObject& memo = AddMemoAt(report, 60, 60, 80, 50);
    memo.Text = "one two three four five six seven eight nine ten eleven twelve";
    const QRect ink = InkBox(RenderPageImage(page));
    EXPECT_GT(ink.height(), 30); // more than one line
    EXPECT_TRUE(QRect(60, 60, 80, 50).contains(ink))
        << ink.x() << "," << ink.y() << " " << ink.width() << "x" << ink.height();
    EXPECT_GE(ink.left(), 60 + static_cast<int>(MemoGapX));
}

// Captions of the integrated report's template fit their frames: a text that
// would wrap onto a line its frame cannot show, or hold a word wider than the
// frame, is drawn smaller, all of it inside; a text that fits keeps its size.
TEST(PageRendererTest, MemoTextsShrinkToStandWholeInTheirFrames) {
    struct TCase {
        const char* Text;
        double Width, Height;
        bool Shrinks;
    };
    const TCase cases[] = {
        {"年間電気使用料金削減額", 150, 24, true}, // the template's caption
        {"年間発電量", 150, 24, false},
        {"Greensboro", 60, 24, true}, // never broken inside
        {"one two", 60, 40, false},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Text);
        TReport report = TReport::New();
        TReportPage& page = report.Pages[0];
        TReportObject& memo = AddMemoAt(report, 60, 60, c.Width, c.Height);
        memo.Font = {"ＭＳ ゴシック", 11};
        memo.Text = c.Text;
        const double scale = MemoFitScale(memo, QRectF(60, 60, c.Width, c.Height));
        if (c.Shrinks) {
            EXPECT_LT(scale, 1.0);
            EXPECT_GT(scale, 0.5);
        } else {
            EXPECT_EQ(scale, 1.0);
        }
        // On the page: no glyph cut at the frame's bottom or right edge.
        const QRect ink = InkBox(RenderPageImage(page));
        EXPECT_LT(ink.bottom(), 60 + c.Height - 2) << ink.height();
        EXPECT_LT(ink.right(), 60 + c.Width - 1) << ink.width();
    }
}

TEST(PageRendererTest, FontsUsePixelSizesAndTheIpaFaces) {
    const QFont f = ReportFont({"ＭＳ ゴシック", 20});
    EXPECT_EQ(f.pixelSize(), 27);
    EXPECT_EQ(f.families().front(), "IPAGothic");
    EXPECT_EQ(ReportFont({"Arial", 9}).pixelSize(), 12);
    EXPECT_EQ(ReportFont({"Arial", 9}).families().back(), "IPAGothic");
    // Latin text of a face the system lacks is not drawn by the Japanese fallback.
    EXPECT_NE(QFontInfo(ReportFont({"NoSuchFace", 9})).family(), "IPAGothic");
}

TEST(PageRendererTest, APdfHoldsTheJapaneseMemoAsText) {
    TReport report = TestReport();
    report.Name = "統合レポート";
    TReportObject& memo = AddMemo(report, report.Pages[0]);
    memo.Left = 100;
    memo.Top = 600;
    memo.Width = 500;
    memo.Height = 40;
    memo.Font = {"ＭＳ ゴシック", 14};
    memo.Text = "発電量シミュレーション結果";
    TReportObject& tagged = AddMemo(report, report.Pages[0]);
    tagged.Left = 100;
    tagged.Top = 700;
    tagged.Width = 600;
    tagged.Height = 80;
    tagged.AllowHTMLTags = true;
    tagged.Text = "<B>Bold</b><i>Ital</i><u>Under</u>CO<sub>2</sub><br>Next<font>lit</font>[x]";
    TReportObject& plain = AddMemo(report, report.Pages[0]);
    plain.Left = 100;
    plain.Top = 800;
    plain.Width = 600;
    plain.Height = 40;
    plain.Text = "<b>as typed</b>";
    AppendPage(report).SetOrientation(TPageOrientation::Landscape);
    const std::string path = (std::filesystem::temp_directory_path() /
                              ("pagerenderer_test_" + std::to_string(::getpid()) + ".pdf"))
                                 .string();
    std::string error;
    ASSERT_TRUE(WriteReportPdf(report, path, &error)) << error;
    QProcess text;
    text.start("pdftotext", {QString::fromStdString(path), "-"});
    ASSERT_TRUE(text.waitForFinished(30000));
    const QString extracted = QString::fromUtf8(text.readAllStandardOutput());
    EXPECT_TRUE(extracted.contains(QStringLiteral("発電量シミュレーション結果")))
        << extracted.toStdString();
    EXPECT_TRUE(extracted.contains(QStringLiteral("次の行")));
    // Known tags shape the text; others, and every tag of a memo without tags, print.
    EXPECT_TRUE(extracted.contains(QStringLiteral("BoldItalUnderCO"))) << extracted.toStdString();
    EXPECT_TRUE(extracted.contains(QStringLiteral("Next<font>lit</font>[x]")));
    EXPECT_FALSE(extracted.contains(QStringLiteral("<B>")));
    EXPECT_FALSE(extracted.contains(QStringLiteral("Under</u>")));
    EXPECT_TRUE(extracted.contains(QStringLiteral("<b>as typed</b>")));
    QProcess info;
    info.start("pdfinfo", {"-f", "1", "-l", "2", QString::fromStdString(path)});
    ASSERT_TRUE(info.waitForFinished(30000));
    const QString pages = QString::fromUtf8(info.readAllStandardOutput());
    EXPECT_TRUE(pages.contains(QRegularExpression("Page +1 size: +595(\\.\\d+)? x 84[12]")))
        << pages.toStdString();
    EXPECT_TRUE(pages.contains(QRegularExpression("Page +2 size: +84[12](\\.\\d+)? x 595")))
        << pages.toStdString();
    EXPECT_TRUE(pages.contains(QStringLiteral("統合レポート")));
    std::filesystem::remove(path);
    EXPECT_FALSE(WriteReportPdf(report, "/nonexistent-folder/x.pdf", &error));
}

} // namespace reportlib_pagerenderer_test_file
