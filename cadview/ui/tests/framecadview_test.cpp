/*
 * Drives the view frame with real Qt events and grabbed images, judging the result by counting
 * pixels of known colours and by reading the view back from the document. The fixture wires one
 * document, one frame and two scroll bars together: the document draws through the frame's drawer,
 * and the frame's control reaches the document's manager through a callback. A change to the
 * document therefore shows in the next grab, and input to the widgets shows in the document's view
 * bounds. The tests cover shadows by time of day, panning and zooming, and computing, drawing and
 * printing a one-day locus.
 */
#include "cadview/onedaylocus.h"
#include "core/ui/tests/uigrab.h"
#include "cadview/ui/framecadview.h"
#include "cadview/ui/locussurface.h"

#include "core/colorsetting.h"
#include "core/palette.h"
#include "core/tests/recordingsink.h"
#include "core/ui/qtcanvas.h"
#include "document/kage.h"
#include "model/build.h"
#include "model/tower.h"

#include <QApplication>
#include <QImage>
#include <QPainter>
#include <QScrollBar>
#include <QWheelEvent>
#include <QWidget>

#include <gtest/gtest.h>

#include <cstdlib>
#include <set>

namespace cadview_ui_framecadview_test_file {

namespace {

// Exact match only. The top byte is masked off on both sides, so alpha never decides the result.
int CountColour(const QImage& image, TColor colour) {
    const QRgb wanted = ToQColor(colour).rgb();
    int n = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            n += (image.pixel(x, y) & 0xFFFFFF) == (wanted & 0xFFFFFF) ? 1 : 0;
        }
    }
    return n;
}

// Pixels within a small distance of the colour: scaled and text pixels are
// blended.
int CountNear(const QImage& image, TColor colour, int distance) {
    const QColor wanted = ToQColor(colour);
    int n = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const QColor c = image.pixelColor(x, y);
            // The three channel differences are summed, so a distance of 60 allows 20 in each
            // channel or 60 in a single one.
            n += std::abs(c.red() - wanted.red()) + std::abs(c.green() - wanted.green()) +
                             std::abs(c.blue() - wanted.blue()) <=
                         distance
                     ? 1
                     : 0;
        }
    }
    return n;
}

// The frame on its own in a small host window with its two pan bars, over a
// building and a tower under a June morning sun.
class FrameCadView : public ::testing::Test {
protected:
    void SetUp() override {
        Tbuild building;
        building.SetDefaultShape();
        doc.AddObject(&building);
        Ttetto tower;
        tower.SetDefaultShape();
        tower.SetPosition({18.0, 12.0, 0.0});
        tower.SetHeight(16.0);
        doc.AddObject(&tower);
        doc.SetTime(Ttime(2024, 6, 21, 8, 0, 0));
        doc.SetViewAzimuth(0);
        doc.SetViewElevation(90);
        // 80 by 60 units on a 400 by 300 frame gives 5 pixels per unit on both axes, so window and
        // frame have the same aspect.
        doc.GetCadManager().GetView().SetBounds(-40, -30, 40, 30);

        host.resize(420, 320);
        host.setObjectName("FrameCadViewHost");
        frame = new TFrameCadView(&host);
        frame->setGeometry(0, 0, 400, 300);
        horizontal = new QScrollBar(Qt::Horizontal, &host);
        horizontal->setObjectName("HorzScrollBar");
        horizontal->setGeometry(0, 300, 400, 20);
        vertical = new QScrollBar(Qt::Vertical, &host);
        vertical->setObjectName("VertScrollBar");
        vertical->setGeometry(400, 0, 20, 300);
        // Both bars rest in the middle of their range, which leaves steps to take in either
        // direction.
        for (QScrollBar* bar : {horizontal, vertical}) {
            bar->setRange(0, 100);
            bar->setValue(50);
        }
        frame->AttachScrollBars(horizontal, vertical);
        TCadViewControl& control = frame->Control();
        control.SetColorSetting(&colours);
        control.SetViewSetting(&doc.ViewSetting);
        control.SetCadManagerSource([this] { return &doc.GetCadManager(); });
        doc.SetDrawer(&frame->GetDrawer());
        host.show();
        // Lets the pending show and paint events run before a test sends input or grabs.
        QApplication::processEvents();
    }
    // The factory is set by a free function and outlives the fixture, so it is cleared here for
    // the next test. TearDown also runs after a failed ASSERT.
    void TearDown() override { Cad::Draw::Locus::InstallLocusSurfaceFactory(nullptr); }

    // Grabbing renders the frame at once, so the image follows the document's present state. The
    // fixed RGB32 format keeps the pixel comparisons independent of the screen's format.
    QImage Grab(const char* name) {
        const QImage image = frame->grab().toImage().convertToFormat(QImage::Format_RGB32);
        UiGrab::Save(image, QString::fromUtf8(name));
        return image;
    }

    // The order of these members matters: they are destroyed in reverse, so the host and its child
    // widgets go while the colours and the document, which the control refers to, still exist.
    TColorSetting colours;
    Tkage doc;
    QWidget host;
    // The host owns the frame and both bars as their Qt parent; nothing here deletes them.
    TFrameCadView* frame = nullptr;
    QScrollBar* horizontal = nullptr;
    QScrollBar* vertical = nullptr;
};

TEST_F(FrameCadView, ShowsTheModelWithItsMorningShadows) {
    const QImage morning = Grab("cadview_frame_morning.png");
    // On a scaled display the grab would be larger than 400 pixels, and the counts and the split
    // at column 200 would no longer fit, so the test stops here.
    ASSERT_EQ(morning.width(), 400);
    EXPECT_GT(CountColour(morning, colours.CadBack), 400 * 300 / 2);
    // Without the shadow calculator installed every face shows its shade
    // colour; the lit parts come from the calculator's face shadows.
    EXPECT_GT(CountColour(morning, colours.BuildRoofShade), 1000);
    EXPECT_GT(CountColour(morning, colours.TowerShade), 50);
    // The ground shadows fall west in the morning and east in the afternoon.
    doc.GetTime().SetHour(16);
    const QImage afternoon = Grab("cadview_frame_afternoon.png");
    // Counts dark pixels other than the background on each side of column 200, which is x = 0 in
    // the window from -40 to 40.
    auto shadowSide = [this](const QImage& image) {
        int west = 0, east = 0;
        const QRgb back = ToQColor(colours.CadBack).rgb() & 0xFFFFFF;
        for (int y = 0; y < image.height(); ++y) {
            for (int x = 0; x < image.width(); ++x) {
                const QRgb c = image.pixel(x, y) & 0xFFFFFF;
                if (c != back && qGray(c) < 90) {
                    (x < 200 ? west : east) += 1;
                }
            }
        }
        return std::pair{west, east};
    };
    const auto [mw, me] = shadowSide(morning);
    const auto [aw, ae] = shadowSide(afternoon);
    EXPECT_GT(mw, me);
    EXPECT_GT(ae, aw);
}

TEST_F(FrameCadView, PanBarsWheelAndSizeMessages) {
    const double width = doc.GetViewWidth();
    const double xMin = doc.GetViewXMin();
    // triggerAction goes through the same action signal as a user's click on the arrow, which
    // setValue would not emit.
    horizontal->triggerAction(QAbstractSlider::SliderSingleStepAdd);
    // one position of 100 over 400 pixels: 4 pixels of 80 m / 400
    EXPECT_NEAR(doc.GetViewXMin(), xMin + 4 * width / 400, 1e-9);
    // Qt emits the released signal only when the down state changes, so the slider has to be
    // pressed first.
    horizontal->setSliderDown(true);
    horizontal->setSliderDown(false); // released: back to the middle, no pan
    EXPECT_EQ(horizontal->value(), 50);
    EXPECT_NEAR(doc.GetViewXMin(), xMin + 4 * width / 400, 1e-9);

    TRecordingSink sink;
    // An angle delta of 120 is one notch of a common wheel, here turned away from the user at the
    // middle of the frame.
    QWheelEvent wheel(QPointF(200, 150), frame->mapToGlobal(QPointF(200, 150)), QPoint(),
                      QPoint(0, 120), Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(frame, &wheel);
    // One notch narrows the window from 80 to about 71.43.
    EXPECT_NEAR(doc.GetViewWidth(), width / 1.12, 1e-9);
    EXPECT_TRUE(sink.Shown().empty());
}

TEST_F(FrameCadView, TracesAndDrawsTheMorningLocus) {
    InstallQtLocusSurfaces();
    doc.SimStart = Ttime(2024, 1, 1, 7, 0, 0);
    doc.SimEnd = Ttime(2024, 1, 1, 11, 0, 0);
    // From 7:00 to 11:00 in steps of 60 minutes gives five times, as both ends count.
    doc.SimStep = 60;
    Cad::Draw::Locus::TLocusPaintHook hook(frame->Control(), frame->GetDrawer(),
                                           doc.GetCadManager());
    hook.Install(doc.ReflectionLoci);
    {
        TLocusProgressWindow progress(&host);
        std::vector<std::string> labels;
        // Only this copy gets the new handler, so the call inside it still reaches the progress
        // window's own ShowLabel and does not call itself.
        Cad::Draw::Locus::TLocusProgress shown = progress.Progress();
        shown.ShowLabel = [&](const std::string& text) {
            labels.push_back(text);
            progress.Progress().ShowLabel(text);
            frame->update();
        };
        EXPECT_EQ(
            doc.AddOneDayLocus(*frame->GetDrawCanvas(), TRect(0, 0, 400, 300), shown, nullptr), 1);
        // One label for each of the five steps.
        EXPECT_EQ(labels.size(), 5u);
    }
    // During the computation the view showed the shadow scene in locus form.
    const QImage during = Grab("cadview_locus_scene.png");
    EXPECT_GT(CountColour(during, clBlack), 200);
    // The scene grab above needs the hook in place; the drawings below use handlers of the test's
    // own.
    hook.Remove();

    // Stops the test when the list is empty, since the next line indexes it.
    ASSERT_EQ(doc.Loci.size(), 1u);
    const Cad::Draw::Locus::TKiseki_1day& locus = doc.Loci[0];
    EXPECT_EQ(locus.stepCount, 5);
    // The locus was requested for 400 by 300 and is kept at twice that on each side.
    EXPECT_EQ(locus.rect.right, 800);
    EXPECT_EQ(locus.rect.bottom, 600);
    // Minutes after midnight: 7 * 60 = 420 up to 11 * 60 = 660.
    EXPECT_EQ(locus.times, (std::vector<int32_t>{420, 480, 540, 600, 660}));
    std::set<int> steps;
    for (const auto& p : locus.points) {
        steps.insert(p.step);
    }
    EXPECT_EQ(steps.size(), 5u); // every hour left some outline of its own

    frame->Control().PaintHandler = [this] {
        doc.DrawLocus(*frame->Control().GetSurfaceCanvas(), frame->Control().GetClientRect(), 0);
    };
    const QImage drawn = Grab("cadview_locus.png");
    for (int k = 0; k < 5; ++k) {
        EXPECT_GT(CountColour(drawn, SeriesColor(k)), 20) << "step " << k;
    }
    // An index outside the list draws nothing over the frame's buffer.
    frame->Control().PaintHandler = [this] {
        doc.DrawLocus(*frame->Control().GetSurfaceCanvas(), frame->Control().GetClientRect(), 1);
    };
    const QImage outside = Grab("cadview_locus_outside.png");
    // The grab before this one held more than 20 pixels of this colour, so zero also shows that
    // nothing was left over from it.
    EXPECT_EQ(CountColour(outside, SeriesColor(0)), 0);

    // The print page on an A4-shaped image.
    QImage page(600, 848, QImage::Format_RGB32);
    // A new QImage has undefined pixels until it is filled.
    page.fill(Qt::white);
    {
        QPainter painter(&page);
        TQtCanvasBackend backend(&painter);
        TCanvas canvas(&backend);
        doc.DrawLocusPage(canvas, 0, 0, 600, 848, 0, 0.0, "");
    }
    UiGrab::Save(page, QStringLiteral("cadview_locus_page.png"));
    // TColor keeps red in the low byte, so 0xFF0000 is blue.
    EXPECT_GT(CountColour(page, 0xFF0000), 500); // the blue picture frame
    for (int k = 0; k < 5; ++k) {
        EXPECT_GT(CountNear(page, SeriesColor(k), 60), 10) << "step " << k;
    }
}

} // namespace

}  // namespace cadview_ui_framecadview_test_file
