/*
 * Draws through the metafile canvases and the buffered painter, then checks the outcome as pixels,
 * clipboard formats or a grabbed widget. DrawSample feeds both the byte-recording test and the
 * clipboard test, so its red rectangle is the common probe: move it and the pixel checks at (30,
 * 20) in both have to move too. The last test is of another kind and checks how child widgets
 * change parents.
 */
#include "core/drawfunc.h"
#include "core/ui/formdocksite.h"
#include "core/ui/metafile.h"

#include <QApplication>
#include <QClipboard>
#include <QLabel>
#include <QMimeData>
#include <QPainter>
#include <QPicture>
#include <QWidget>

#include <gtest/gtest.h>

#include <cstring>

namespace core_ui_metafile_test_file {

namespace {

void DrawSample(TDvkCanvas& canvas) {
    canvas.SetTransform(100, 0, 100, 0, 0, 0, 200, 150);
    canvas.Brush = TCanvasBrush{bsSolid, clRed};
    // In picture pixels, unlike the world coordinates of the line and the text below: 10..60 by
    // 10..40 covers the probe point (30, 20).
    canvas.Rectangle(10, 10, 60, 40);
    canvas.LineWorld(0.1, 0.1, 1.9, 1.4, clBlue, 3);
    canvas.Font.Log.lfFaceName = "DejaVu Sans";
    canvas.Font.SetHeight(14);
    canvas.TextOutRotated(1.0, 0.75, 0.5, clBlack, "%s", "Vesmira 日本");
}

TEST(MetafileTest, TakeBytesGivesTheWholeRecording) {
    TMetafileCanvasCreate recorder(TRect(5, 5, 205, 155));
    ASSERT_NE(recorder.GetCanvas(), nullptr);
    DrawSample(*recorder.GetCanvas());
    const ReportObject record = recorder.TakeBytes();
    ASSERT_NE(record.Owner, nullptr);
    EXPECT_EQ(record.Status, 0);
    ASSERT_GT(record.Size, 0);

    QPicture loaded;
    loaded.setData(static_cast<const char*>(record.Data), record.Size);
    ASSERT_FALSE(loaded.isNull());
    EXPECT_EQ(loaded.size(), static_cast<uint>(record.Size));
    // The recorder's rectangle starts at (5, 5), but the picture starts at the origin and keeps
    // just the size: 205 - 5 = 200 and 155 - 5 = 150.
    EXPECT_EQ(loaded.boundingRect(), QRect(0, 0, 200, 150));

    // The bytes replay as the recording itself does.
    QPicture again;
    again.setData(static_cast<const char*>(record.Data), record.Size);
    EXPECT_EQ(RenderPicture(loaded, 200, 150), RenderPicture(again, 200, 150));
    const QImage image = RenderPicture(loaded, 200, 150);
    EXPECT_EQ(image.pixelColor(30, 20), QColor(Qt::red));
    EXPECT_EQ(image.pixelColor(195, 5), QColor(Qt::white));
    // The record has to live until the last setData has copied its bytes, so it is released at the
    // end.
    ReleaseReportObject(record);
}

TEST(MetafileTest, ClipboardCopyOffersPngAndSvgOfTheViewSize) {
    Dvk::TMetaFileClipper clipper(TRect(0, 0, 800, 600));
    EXPECT_EQ(clipper.GetRect(), TRect(0, 0, 800, 600));
    DrawSample(*clipper.GetCanvas());
    // Copying ends the recording and takes the canvas away, so the drawing has to be complete
    // before this call.
    clipper.CopyToClipboard();
    EXPECT_EQ(clipper.GetCanvas(), nullptr);

    const QMimeData* data = QGuiApplication::clipboard()->mimeData();
    ASSERT_NE(data, nullptr);
    ASSERT_TRUE(data->hasFormat(QStringLiteral("image/png")));
    ASSERT_TRUE(data->hasFormat(QStringLiteral("image/svg+xml")));
    QImage png;
    ASSERT_TRUE(png.loadFromData(data->data(QStringLiteral("image/png")), "PNG"));
    // The size comes from the clipper's rectangle, not from the 200 by 150 that DrawSample passes
    // to SetTransform.
    EXPECT_EQ(png.size(), QSize(800, 600));
    EXPECT_EQ(png.pixelColor(30, 20), QColor(Qt::red));
    const QByteArray svg = data->data(QStringLiteral("image/svg+xml"));
    EXPECT_TRUE(svg.contains("viewBox=\"0 0 800 600\"")) << svg.left(400).toStdString();
}

class TBufferedBox : public QWidget {
public:
    using QWidget::QWidget;

protected:
    void paintEvent(QPaintEvent*) override {
        TBufferDrawHelper buffer(this);
        FillRectSolid(*buffer.GetCanvas(), clBlack, 1, clBlue, {0, 0, width(), height()});
        // Drawn after the fill, which would otherwise cover it.
        buffer.GetCanvas()->SetPixel(3, 3, clRed);
    }
};

TEST(MetafileTest, BufferedPaintingReachesTheWidget) {
    TBufferedBox box;
    box.resize(20, 10);
    // grab() runs paintEvent at once, without the widget being shown.
    const QImage shot = box.grab().toImage();
    EXPECT_EQ(shot.pixelColor(10, 5), QColor(Qt::blue));
    EXPECT_EQ(shot.pixelColor(3, 3), QColor(Qt::red));
    EXPECT_EQ(shot.pixelColor(0, 0), QColor(Qt::black));
}

TEST(FormDockSiteTest, MovesEveryChildIntoTheCentre) {
    QWidget panel;
    auto* view = new QLabel(QStringLiteral("view"), &panel);
    view->setObjectName(QStringLiteral("CadView"));
    auto* hidden = new QLabel(QStringLiteral("hidden"), &panel);
    hidden->hide();
    TFormDockSite site;
    site.MoveControlsFrom(&panel);
    EXPECT_TRUE(panel.findChildren<QWidget*>().isEmpty());
    EXPECT_EQ(view->parentWidget(), site.Centre());
    EXPECT_EQ(hidden->parentWidget(), site.Centre());
    // The site is never shown, so isVisible() would be false for both labels; isHidden() tells the
    // one hidden explicitly from the other.
    EXPECT_TRUE(hidden->isHidden());
    EXPECT_FALSE(view->isHidden());

    QWidget empty;
    const auto before = site.Centre()->findChildren<QWidget*>().size();
    site.MoveControlsFrom(&empty);
    site.MoveControlsFrom(nullptr);
    EXPECT_EQ(site.Centre()->findChildren<QWidget*>().size(), before);
}

} // namespace

}  // namespace core_ui_metafile_test_file
