// The picture-underlay editor's rules: the edits, their bounds and
// write-back, and the input modes driven by clicks on the picture.
#include "core/unitconverter.h"
#include "roofplan/draftpicture.h"
#include "sitetools/draftpictureeditor.h"

#include <QBuffer>
#include <QImage>

#include <gtest/gtest.h>

namespace sitetools_draftpictureeditor_test_file {

// The image is encoded in memory, since SetPng takes the bytes of a PNG file rather than raw
// pixels. QBuffer writes through to the byte array, which is therefore complete once save returns.
std::vector<char> Png(int width, int height) {
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(Qt::white);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return std::vector<char>(bytes.begin(), bytes.end());
}

// The picture of 400 x 300 px at the default 0.1 m per pixel covers 40 m x 30 m, and the metre
// figures in the tests below follow from that. The unit converter is global, so TearDown resets it
// or a test that switches to feet would leak into the next one.
class Editor : public ::testing::Test {
protected:
    void SetUp() override {
        // The unit comes before SetPicture because that call writes the edit texts in the unit
        // then in force.
        GlobalUnitConverter().SetMetric();
        TDraftPicture picture;
        ASSERT_TRUE(picture.SetPng(Png(400, 300)));
        model.SetPicture(picture);
    }
    void TearDown() override { ResetGlobalUnitConverter(); }
    TDraftPictureEditorModel model;
};

TEST_F(Editor, NewPictureShowsItsDefaults) {
    EXPECT_EQ(model.positionX, "0.000");
    EXPECT_EQ(model.positionY, "0.000");
    EXPECT_EQ(model.mpp, "0.100000");
    EXPECT_EQ(model.degree, "0.00");
    EXPECT_EQ(model.alpha, 0);
}

TEST_F(Editor, EditsTakeValuesInRangeAndRevertOthers) {
    // Pointers to the text member and to its exit handler let one table drive the four edits the
    // way a user does: type, then leave the field.
    struct TCase {
        std::string TDraftPictureEditorModel::*text;
        void (TDraftPictureEditorModel::*exit)();
        const char* typed;
        const char* shown;
    };
    using M = TDraftPictureEditorModel;
    // The rows share one model, so their order matters: a refused text falls back to the value the
    // last accepted row left. "1000.0001" and "0.0000009" both return to 1000.000000 for that
    // reason, one above the largest scale and the other below the smallest, 0.000001.
    const TCase cases[] = {
        {&M::positionX, &M::PositionXExit, "10000", "10000.000"},
        {&M::positionX, &M::PositionXExit, "10000.001", "10000.000"},
        {&M::positionY, &M::PositionYExit, "-10000", "-10000.000"},
        {&M::positionY, &M::PositionYExit, "-10000.5", "-10000.000"},
        {&M::positionY, &M::PositionYExit, "abc", "-10000.000"},
        {&M::mpp, &M::MPPExit, "0.000001", "0.000001"},
        {&M::mpp, &M::MPPExit, "1000", "1000.000000"},
        {&M::mpp, &M::MPPExit, "1000.0001", "1000.000000"},
        {&M::mpp, &M::MPPExit, "0.0000009", "1000.000000"},
        {&M::degree, &M::DegreeExit, "359.99", "359.99"},
        {&M::degree, &M::DegreeExit, "360", "359.99"},
        {&M::degree, &M::DegreeExit, "-12.345", "-12.35"},
    };
    for (const TCase& c : cases) {
        model.*c.text = c.typed;
        (model.*c.exit)();
        EXPECT_EQ(model.*c.text, c.shown) << c.typed;
    }
    // The picture itself must hold the last accepted values, not just the texts. The angle is
    // stored with the opposite sign: -12.35 in the edit is an azimuth of 12.35.
    EXPECT_DOUBLE_EQ(model.Picture().GetOrigin().x, 10000.0);
    EXPECT_DOUBLE_EQ(model.Picture().GetOrigin().y, -10000.0);
    EXPECT_DOUBLE_EQ(model.Picture().GetScale(), 1000.0);
    // The stored angle is the shown hundredth.
    EXPECT_NEAR(model.Picture().GetAzimuthDeg(), 12.35, 1e-12);
    // The position and scale limits belong to their ranges, while 360 degrees does not.
    EXPECT_FALSE(TDraftPictureEditorModel::DegreeValid("360"));
    EXPECT_TRUE(TDraftPictureEditorModel::DegreeValid("-359.99"));
    EXPECT_FALSE(TDraftPictureEditorModel::PositionValid("10000.001"));
    EXPECT_TRUE(TDraftPictureEditorModel::MPPValid("0.000001"));
    EXPECT_FALSE(TDraftPictureEditorModel::MPPValid("0"));
}

TEST_F(Editor, FeetModeShowsFeetPerPixelAndTakesTheDegree) {
    GlobalUnitConverter().SetImperial();
    TDraftPicture picture = model.Picture();
    // Setting the same picture again rewrites the texts after the unit switch: 0.1 m / 0.3048 =
    // 0.328084 ft per pixel.
    model.SetPicture(picture);
    EXPECT_EQ(model.mpp, "0.328084");
    model.degree = "45.5";
    model.DegreeExit();
    EXPECT_EQ(model.degree, "45.50");
    EXPECT_NEAR(model.Picture().GetAzimuthDeg(), -45.5, 1e-12);
    model.mpp = "1";
    model.MPPExit();
    // One foot per pixel is typed, but the picture keeps metres per pixel in either unit.
    EXPECT_DOUBLE_EQ(model.Picture().GetScale(), 0.3048);
    EXPECT_EQ(model.mpp, "1.000000");
}

TEST_F(Editor, ScaleFromTwoPointsAndADistance) {
    // Free snapping takes the clicked positions as they are, without moving them to a pixel's
    // centre or corner.
    model.snap = TDraftPictureEditorModel::kFree;
    model.StartScale();
    // Click returns true when the second point completes the pair, which is when the caller has to
    // ask for the distance.
    EXPECT_FALSE(model.Click(TPoint2(10, 20)));
    EXPECT_TRUE(model.Click(TPoint2(210, 20)));
    // Cancel keeps the first point.
    model.ScaleDistance(std::nullopt);
    EXPECT_EQ(model.Mode(), TDraftPictureEditorModel::kScale);
    EXPECT_EQ(model.Points().size(), 1u);
    // One more click is enough because (10, 20) was kept. The pair is now 200 px apart, so 10 m
    // gives 10 / 200 = 0.05 m per pixel.
    EXPECT_TRUE(model.Click(TPoint2(10, 220)));
    model.ScaleDistance(10.0);
    EXPECT_EQ(model.mpp, "0.050000");
    EXPECT_DOUBLE_EQ(model.Picture().GetScale(), 0.05);
    EXPECT_EQ(model.Mode(), TDraftPictureEditorModel::kNone);
    GlobalUnitConverter().SetImperial();
    model.StartScale();
    model.Click(TPoint2(0, 0));
    model.Click(TPoint2(200, 0));
    // The distance is passed in metres even in feet mode: 10 m over 200 px is 0.05 m per pixel,
    // shown as 0.05 / 0.3048 = 0.164042. Taken as feet it would show 0.050000.
    model.ScaleDistance(10.0);
    EXPECT_EQ(model.mpp, "0.164042");
    // One pixel twice, or a distance of 0: the scale stays.
    GlobalUnitConverter().SetMetric();
    // The text still holds the feet figure. It is put back to metres before ApplyEdits, or the
    // loop below would start from another scale than 0.05.
    model.mpp = "0.050000";
    model.ApplyEdits();
    // The first pair has no length to divide by, and the second would give a scale of 0, which
    // MPPValid refuses. The second click still reports a full pair in both cases, so the refusal
    // lies in ScaleDistance.
    for (const auto& [second, distance] : {std::pair{TPoint2(5, 5), 10.0}, {TPoint2(50, 5), 0.0}}) {
        model.StartScale();
        model.Click(TPoint2(5, 5));
        ASSERT_TRUE(model.Click(second));
        model.ScaleDistance(distance);
        EXPECT_EQ(model.mpp, "0.050000");
        EXPECT_DOUBLE_EQ(model.Picture().GetScale(), 0.05);
    }
}

TEST_F(Editor, AzimuthFromADirectionToWorldNorth) {
    model.StartAzimuth();
    model.Click(TPoint2(100, 100));
    // Pixel y grows downwards, so a smaller y lies higher up in the picture.
    model.Click(TPoint2(100, 40)); // straight above
    EXPECT_EQ(model.degree, "0.00");
    model.StartAzimuth();
    model.Click(TPoint2(100, 100));
    // The angle is shown while the mouse moves, before the second click fixes it. The break in
    // this text is a backslash followed by an n, whereas ReadOut returns a real line break.
    model.MouseMove(TPoint2(160, 100));
    EXPECT_EQ(model.ModeLine(), "Y軸正方向の点を入力\\n角度：-90.00[°]");
    model.Click(TPoint2(160, 100)); // to the right
    EXPECT_EQ(model.degree, "-90.00");
    EXPECT_NEAR(model.Picture().GetAzimuthDeg(), 90.0, 1e-12);
}

TEST_F(Editor, OriginInputFollowsTheCursorAndCancelRestores) {
    model.positionX = "3.250";
    model.PositionXExit();
    model.positionY = "-1.125";
    model.PositionYExit();
    model.snap = TDraftPictureEditorModel::kCentre;
    model.StartOrigin();
    // The cursor is in pixel (40, 299), whose centre is (40.5, 299.5). Putting that point at world
    // 0 moves the left edge to -40.5 x 0.1 = -4.05 m.
    model.MouseMove(TPoint2(40.2, 299.7));
    // The picture point under the cursor (the centre of its cell) lies at 0, 0.
    const TPoint2 w = model.PixelToWorld(TPoint2(40.5, 299.5));
    EXPECT_NEAR(w.x, 0.0, 1e-9);
    EXPECT_NEAR(w.y, 0.0, 1e-9);
    EXPECT_EQ(model.positionX, "-4.050");
    // The moves have already changed both the texts and the picture, so the cancel has to bring
    // both back to their values from before StartOrigin.
    model.CancelInput();
    EXPECT_EQ(model.positionX, "3.250");
    EXPECT_EQ(model.positionY, "-1.125");
    EXPECT_DOUBLE_EQ(model.Picture().GetOrigin().x, 3.25);
    EXPECT_DOUBLE_EQ(model.Picture().GetOrigin().y, -1.125);
}

TEST_F(Editor, SnapAndReadOut) {
    model.SetSnapFromKeys(true, false);
    EXPECT_EQ(model.snap, TDraftPictureEditorModel::kFree);
    model.SetSnapFromKeys(false, true);
    EXPECT_EQ(model.snap, TDraftPictureEditorModel::kCorner);
    // Corner snapping drops the fractions, 12.7 to 12 and 3.2 to 3. World y counts up from the
    // lower edge: (300 - 3) x 0.1 = 29.7 m.
    model.MouseMove(TPoint2(12.7, 3.2));
    EXPECT_EQ(model.ReadOut(), "X:1.200[m], Y:29.700[m]\nX:12.00[px] ,Y:3.00[px]");
    model.SetSnapFromKeys(false, false);
    model.StartMeasure();
    model.Click(TPoint2(0.2, 0.2));
    // The cursor is 30 px across and 40 px down from the first point: 50 px, or 5 m at 0.1 m per
    // pixel.
    model.MouseMove(TPoint2(30.2, 40.2));
    // The cursor position follows the distance in the same text, so the comparison stops where its
    // part begins.
    EXPECT_EQ(model.ReadOut().substr(0, model.ReadOut().find("\nX:")),
              "2点目の測定点を入力\n距離：5.000[m] : 50.00[px]");
    const std::vector<std::string> labels = model.CornerLabels();
    ASSERT_EQ(labels.size(), 4u);
    // Labels 0 and 2 are opposite corners, upper left and lower right, so the two together cover
    // the full width and height.
    EXPECT_EQ(labels[0], "(0m, 30m)");
    EXPECT_EQ(labels[2], "(40m, 0m)");
    // The slider counts transparency in percent, the picture stores opacity as a fraction: 1 -
    // 0.60 = 0.4.
    model.AlphaChange(60);
    EXPECT_NEAR(model.Picture().GetOpacity(), 0.4, 1e-12);
}

} // namespace sitetools_draftpictureeditor_test_file
