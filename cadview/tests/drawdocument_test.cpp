/*
 * Prints a document with one building and two pictures through DrawView onto a recording canvas
 * and checks what arrives there and in which order. The fixture connects document, drawer, colours
 * and picture painter; the drawer's own canvas is the screen, while the tests draw on the paper.
 * Whatever lands on the screen, or stays altered in the document or drawer afterwards, is
 * therefore a failure.
 */
#include "cadview/caddrawer.h"
#include "cadview/cadresource.h"
#include "cadview/drawdocument.h"

#include "core/canvas.h"
#include "core/colorsetting.h"
#include "core/recordingcanvas.h"
#include "roofplan/draftpicture.h"
#include "document/kage.h"
#include "model/build.h"
#include "model/site.h"

#include <gtest/gtest.h>

namespace cadview_drawdocument_test_file {

namespace {

// Notes every picture it is asked to paint, with the number of polygons the
// canvas held at that moment: that tells the layer it was drawn in.
class TNotingPainter : public TDraftPicturePainter {
public:
    // Keeps a reference, so the backend must outlive the painter. The fixture declares
    // paperBackend before the painter, which destroys it later.
    explicit TNotingPainter(const TRecordingCanvasBackend& backend) : backend_(backend) {}
    void Paint(TCanvas&, const TDraftPicture& picture, const TPoint&, const TPoint&, const TPoint&,
               double opacity) override {
        painted.push_back({picture.GetName(), backend_.Count(TCanvasCall::Polygon)});
        opacities.push_back(opacity);
    }
    std::vector<std::pair<std::string, size_t>> painted;
    std::vector<double> opacities;

private:
    const TRecordingCanvasBackend& backend_;
};

TDraftPicture Picture(const std::string& name, TDraftPicture::TDrawOrder order) {
    TDraftPicture p;
    // TNotingPainter reads only the name of a picture, never its image data.
    p.SetPng({'\x89', 'P', 'N', 'G', '\r', '\n', '\x1a', '\n', 0, 0, 0, 13, 'I', 'H', 'D', 'R',
              0,      0,   0,   4,   0,    0,    0,      2,    8, 6, 0, 0,  0,   'x', 'y', 'z'});
    p.SetName(name);
    p.SetDrawOrder(order);
    return p;
}

class DocumentDrawing : public ::testing::Test {
protected:
    void SetUp() override {
        screen.SetHandle(&screenBackend);
        paper.SetHandle(&paperBackend);
        Tbuild building;
        building.SetDefaultShape();
        doc.AddObject(&building);
        doc.AddDraftPicture(Picture("under", TDraftPicture::kBackground));
        doc.AddDraftPicture(Picture("over", TDraftPicture::kForeground));
        // The drawer is given addresses of fixture members here. It is declared last and so
        // destroyed first, before the colours, the document and the painter it points to.
        drawer.SetColorSetting(&colors);
        drawer.SetViewSetting(&doc.ViewSetting);
        drawer.SetPicturePainter(&painter);
        drawer.LoadView(doc.GetAzimuth(), doc.GetCadManager().GetView());
        doc.SetDrawer(&drawer);
    }

    TRecordingCanvasBackend screenBackend, paperBackend;
    TCanvas screen, paper;
    TColorSetting colors;
    Tkage doc;
    TNotingPainter painter{paperBackend};
    TCadDrawer drawer{&screen, TRect(0, 0, 640, 480)};
};

TEST_F(DocumentDrawing, DrawViewPaintsTheModelAndChangesNothing) {
    const TViewInfo viewBefore = doc.GetCadManager().GetView();
    // Uses a rectangle unlike the drawer's 640 x 480, so a drawer that is not put back shows up in
    // the checks below.
    doc.DrawView(paper, TRect(0, 0, 300, 200));

    EXPECT_GT(paperBackend.Count(TCanvasCall::Polygon), 0u);
    // The drawer was built on the screen canvas; an empty record there shows that the whole
    // drawing was redirected to the paper.
    EXPECT_TRUE(screenBackend.calls.empty());
    // the pictures: the background one before any plate, the foreground one after
    ASSERT_EQ(painter.painted.size(), 2u);
    EXPECT_EQ(painter.painted[0].first, "under");
    EXPECT_EQ(painter.painted[0].second, 0u);
    EXPECT_EQ(painter.painted[1].first, "over");
    EXPECT_GT(painter.painted[1].second, 0u);
    // no site-coordinate labels in the print, the document's settings untouched
    EXPECT_TRUE(paperBackend.Of(TCanvasCall::Text).empty());
    EXPECT_TRUE(doc.ViewSetting.IsSiteCoordinatesVisible());
    const TViewInfo& view = doc.GetCadManager().GetView();
    EXPECT_EQ(view.GetXMin(), viewBefore.GetXMin());
    EXPECT_EQ(view.GetXMax(), viewBefore.GetXMax());
    EXPECT_EQ(view.GetYMin(), viewBefore.GetYMin());
    // The two pictures are not counted as elements: the building alone makes 1.
    EXPECT_EQ(doc.GetCadManager().Count(), 1);
    // DrawView borrows the drawer, so canvas and rectangle must be the screen's again when it
    // returns.
    EXPECT_EQ(drawer.GetCanvas(), &screen);
    EXPECT_EQ(drawer.GetRect().right, 640);
}

TEST_F(DocumentDrawing, PicturesOfOtherOrdersAndHiddenPicturesAreLeftOut) {
    TDraftPicture odd = Picture("odd", TDraftPicture::kBackground);
    // An order that is neither background nor foreground belongs to no layer, so the picture must
    // not be painted at all.
    odd.SetDrawOrder(2);
    doc.AddDraftPicture(odd);
    TDraftPicture hidden = Picture("hidden", TDraftPicture::kForeground);
    hidden.SetVisible(false);
    doc.AddDraftPicture(hidden);
    doc.DrawView(paper, TRect(0, 0, 300, 200));
    // Four pictures are in the document now, and just the two from SetUp may reach the painter.
    ASSERT_EQ(painter.painted.size(), 2u);
    EXPECT_EQ(painter.painted[0].first, "under");
    EXPECT_EQ(painter.painted[1].first, "over");
}

TEST_F(DocumentDrawing, NothingWithoutADrawerOrAColourScheme) {
    doc.SetDrawer(nullptr);
    doc.DrawView(paper, TRect(0, 0, 300, 200));
    EXPECT_TRUE(paperBackend.calls.empty());
    doc.SetDrawer(&drawer);
    // Here a drawer is present but has no colours. The pictures need no colour scheme themselves,
    // yet they must be left out together with the plates.
    drawer.SetColorSetting(nullptr);
    doc.DrawView(paper, TRect(0, 0, 300, 200));
    EXPECT_TRUE(paperBackend.calls.empty());
    EXPECT_TRUE(painter.painted.empty());
}

} // namespace

}  // namespace cadview_drawdocument_test_file
