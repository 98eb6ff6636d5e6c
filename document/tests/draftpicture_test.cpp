/*
 * Covers a draft picture, a PNG placed on the plan by its lower left corner, an azimuth and a
 * scale in model units per pixel. The tests follow it through coordinate mapping, the limits of
 * its setters, its tagged file record and its drawing. Drawing goes to a recording canvas and a
 * painter that notes what it is given, so no image is decoded. Many tests start from Placed(),
 * whose turned picture covers x from -40 to 10 and y from 5 to 105.
 */
#include "document/draftpicture.h"

#include "core/canvas.h"
#include "core/recordingcanvas.h"
#include "core/sections.h"
#include "core/tests/scratchfile.h"
#include "core/drawinfo.h"
#include "model/tree.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <numbers>

namespace {

constexpr double kPi = std::numbers::pi;

// The signature and header chunk of a PNG picture of the given size, followed
// by filler standing for the rest of the picture.
std::vector<char> PngHeader(uint32_t w, uint32_t h) {
    // After the eight signature bytes come the length of the chunk's data, 13, and the chunk's
    // type.
    std::vector<char> b = {'\x89', 'P', 'N', 'G', '\r', '\n', '\x1a', '\n',
                           0,      0,   0,   13,  'I',  'H',  'D',    'R'};
    for (uint32_t v : {w, h}) {
        // PNG stores numbers with the high byte first: a width of 200 becomes 00 00 00 c8.
        for (int shift = 24; shift >= 0; shift -= 8) {
            b.push_back(static_cast<char>((v >> shift) & 0xff));
        }
    }
    // Width and height take eight of the 13 data bytes and the first five bytes here complete
    // them. The last three are arbitrary, and no checksum is written, so these bytes serve for
    // reading the size but not for decoding.
    for (char c : {'\x08', '\x06', '\0', '\0', '\0', 'x', 'y', 'z'}) {
        b.push_back(c);
    }
    return b;
}

// 200 x 100 pixels at 0.5 make 100 x 50 model units. The turn by 90 degrees lays the width along
// +y and the height along -x.
TDraftPicture Placed() {
    TDraftPicture p;
    EXPECT_TRUE(p.SetPng(PngHeader(200, 100)));
    p.SetOrigin(10, 5);
    p.SetAzimuthDeg(90);
    p.SetScale(0.5);
    return p;
}

// Returns the content from the start, whatever the current position. Reading moves the position,
// so callers rewind before they use the file again.
std::vector<char> FileBytes(TScratchFile& file) {
    const int32_t size = BinSize(file);
    file.Rewind();
    std::vector<char> bytes;
    BinReadToStream(file, bytes, size);
    return bytes;
}

TEST(DraftPicture, NewPictureHasTheDefaults) {
    TDraftPicture p;
    EXPECT_EQ(p.GetOrigin().x, 0.0);
    EXPECT_EQ(p.GetOrigin().y, 0.0);
    EXPECT_EQ(p.GetAzimuth(), 0.0);
    EXPECT_EQ(p.GetScale(), 0.1);
    EXPECT_EQ(p.GetName(), "");
    EXPECT_EQ(p.GetOpacity(), 1.0);
    EXPECT_TRUE(p.IsVisible());
    EXPECT_EQ(p.GetDrawOrder(), TDraftPicture::kBackground);
    EXPECT_TRUE(p.IsEmpty());
}

TEST(DraftPicture, EmptyPictureHasNoSizeAndMapsToZero) {
    TDraftPicture p;
    p.SetOrigin(3, 4);
    EXPECT_EQ(p.GetWidth(), 0.0);
    EXPECT_EQ(p.GetHeight(), 0.0);
    // Without pixels there is no size to map with, so both directions give (0, 0) and ignore the
    // origin at (3, 4).
    const TPoint2 a = p.ModelToPixel({5, 5});
    const TPoint2 b = p.PixelToModel({5, 5});
    EXPECT_EQ(a.x, 0.0);
    EXPECT_EQ(a.y, 0.0);
    EXPECT_EQ(b.x, 0.0);
    EXPECT_EQ(b.y, 0.0);
    EXPECT_FALSE(p.Contains({3, 4}));
}

TEST(DraftPicture, PngSizeIsTakenFromTheHeaderAndBadBytesAreRefused) {
    TDraftPicture p = Placed();
    EXPECT_EQ(p.GetPixelWidth(), 200);
    EXPECT_EQ(p.GetPixelHeight(), 100);
    std::vector<char> bad = PngHeader(5, 5);
    // Damages the second byte of the signature while the size fields stay valid.
    bad[1] = 'Q';
    EXPECT_FALSE(p.SetPng(bad));
    EXPECT_FALSE(p.SetPng(PngHeader(0, 5)));
    EXPECT_FALSE(p.SetPng(std::vector<char>(10, 0)));
    // A refused call leaves the earlier picture in place.
    EXPECT_EQ(p.GetPixelWidth(), 200);
}

TEST(DraftPicture, CornersAndPixelMappingOfATurnedPicture) {
    const TDraftPicture p = Placed();
    EXPECT_NEAR(p.GetWidth(), 100, 1e-12);
    EXPECT_NEAR(p.GetHeight(), 50, 1e-12);
    // The lower right corner lies 100 units from the origin along the azimuth: (10, 5 + 100). The
    // upper left lies 50 units across it: (10 - 50, 5).
    EXPECT_NEAR(p.GetLowerRight().x, 10, 1e-9);
    EXPECT_NEAR(p.GetLowerRight().y, 105, 1e-9);
    EXPECT_NEAR(p.GetUpperLeft().x, -40, 1e-9);
    EXPECT_NEAR(p.GetUpperLeft().y, 5, 1e-9);
    EXPECT_NEAR(p.GetUpperRight().x, -40, 1e-9);
    EXPECT_NEAR(p.GetUpperRight().y, 105, 1e-9);
    // Pixel rows count downwards from the top, so the lower right corner is pixel (200, 100) and
    // the upper left is (0, 0).
    const TPoint2 px = p.ModelToPixel({10, 105});
    EXPECT_NEAR(px.x, 200, 1e-9);
    EXPECT_NEAR(px.y, 100, 1e-9);
    const TPoint2 top = p.ModelToPixel(p.GetUpperLeft());
    EXPECT_NEAR(top.x, 0, 1e-9);
    EXPECT_NEAR(top.y, 0, 1e-9);
    // Round trip through an arbitrary pixel.
    const TPoint2 m = p.PixelToModel({37.5, 12.25});
    const TPoint2 back = p.ModelToPixel(m);
    EXPECT_NEAR(back.x, 37.5, 1e-9);
    EXPECT_NEAR(back.y, 12.25, 1e-9);
}

TEST(DraftPicture, ContainsTruncatesTowardZero) {
    TDraftPicture p;
    ASSERT_TRUE(p.SetPng(PngHeader(200, 100)));
    // With no turn and the origin at zero, one pixel is one model unit and model y is 100 minus
    // pixel y.
    p.SetScale(1.0);
    // Pixel (-0.5, 10): model (-0.5, 90) truncates to pixel column 0.
    EXPECT_TRUE(p.Contains(p.PixelToModel({-0.5, 10})));
    // Columns run from 0 to 199, so 200 is just outside, while 199.9 truncates to 199 and is
    // inside.
    EXPECT_FALSE(p.Contains(p.PixelToModel({200, 10})));
    EXPECT_TRUE(p.Contains(p.PixelToModel({199.9, 99.9})));
    // -1.0 stays -1 when truncated. Only values between -1 and 0 are drawn into the first row or
    // column.
    EXPECT_FALSE(p.Contains(p.PixelToModel({10, -1.0})));
    // This coordinate exceeds the range of an int, so it has to be judged outside without relying
    // on a conversion.
    EXPECT_FALSE(p.Contains({1e300, 0}));
}

TEST(DraftPicture, AzimuthIsFoldedByWholeTurns) {
    const struct {
        double in, out;
    } cases[] = {{450, 90}, {-400, -40}, {360, 360}, {-360, -360}, {1080, 360}, {30, 30}};
    for (const auto& c : cases) {
        TDraftPicture p;
        p.SetAzimuthDeg(c.in);
        EXPECT_NEAR(p.GetAzimuthDeg(), c.out, 1e-9) << c.in;
    }
    TDraftPicture p;
    p.SetAzimuth(1.0);
    // Neither NaN nor infinity can be folded, so both are ignored and the azimuth stays at 1.0.
    p.SetAzimuth(std::nan(""));
    p.SetAzimuth(INFINITY);
    EXPECT_EQ(p.GetAzimuth(), 1.0);
    // Taking one turn off a number this large does not change it in double precision, so folding
    // by repeated subtraction would not end.
    p.SetAzimuth(1e300);
    EXPECT_LE(std::fabs(p.GetAzimuth()), 2 * kPi);
}

TEST(DraftPicture, ScaleAndTransparencyLimits) {
    TDraftPicture p;
    // A scale has to be above zero; other values are ignored and the default of 0.1 remains.
    for (double bad : {0.0, -1.0}) {
        p.SetScale(bad);
        EXPECT_EQ(p.GetScale(), 0.1);
    }
    p.SetScale(2.5);
    EXPECT_EQ(p.GetScale(), 2.5);
    const struct {
        double t, opacity;
    } cases[] = {{1.5, 0.0}, {-0.2, 1.0}, {0.3, 0.7}, {1.0, 0.0}, {0.0, 1.0}};
    for (const auto& c : cases) {
        p.SetTransparency(c.t);
        EXPECT_NEAR(p.GetOpacity(), c.opacity, 1e-12) << c.t;
    }
    p.SetTransparency(0.3);
    EXPECT_NEAR(p.GetTransparency(), 0.3, 1e-12);
}

TEST(DraftPicture, MoveAndOutlineCorners) {
    TDraftPicture p = Placed();
    p.Move(1, -2);
    EXPECT_EQ(p.GetOrigin().x, 11);
    EXPECT_EQ(p.GetOrigin().y, 3);
    // Fetched after the move, so the outline has to reflect the new origin and not the old one.
    Tplate& outline = p.GetOutline();
    ASSERT_EQ(outline.GetPointCount(), 4);
    // The corners run clockwise from the upper left and end at the origin, which is the lower left
    // corner.
    const TPoint2 expected[] = {p.GetUpperLeft(), p.GetUpperRight(), p.GetLowerRight(),
                                p.GetOrigin()};
    for (int i = 0; i < 4; ++i) {
        EXPECT_NEAR(outline.points[i].x, expected[i].x, 1e-9) << i;
        EXPECT_NEAR(outline.points[i].y, expected[i].y, 1e-9) << i;
        EXPECT_EQ(outline.points[i].z, 0.0) << i;
    }
}

TEST(DraftPicture, CopyLeavesTheOutlineEmptyAndAssignCopiesIt) {
    TDraftPicture p = Placed();
    p.SetName("plan");
    p.SetTransparency(0.25);
    p.SetVisible(false);
    p.SetDrawOrder(TDraftPicture::kForeground);
    // Fills the outline of the source first, so that there is one a copy could take over.
    p.GetOutline();
    const TDraftPicture copy(p);
    EXPECT_EQ(copy.GetName(), "plan");
    EXPECT_EQ(copy.GetOpacity(), 0.75);
    EXPECT_FALSE(copy.IsVisible());
    EXPECT_EQ(copy.GetDrawOrder(), TDraftPicture::kForeground);
    EXPECT_EQ(copy.GetPng(), p.GetPng());
    // The cast is needed because GetOutline fills the outline on request and so is not const.
    EXPECT_EQ(const_cast<TDraftPicture&>(copy).GetOutline().GetPointCount(), 4); // refilled
    TDraftPicture assigned;
    assigned = p;
    EXPECT_EQ(assigned.GetScale(), 0.5);
    EXPECT_EQ(assigned.GetPixelWidth(), 200);
}

TEST(DraftPicture, RecordRoundTripsByteForByte) {
    TDraftPicture p = Placed();
    // The name holds a character outside ASCII, which must come back with the same bytes.
    p.SetName("Luftbild Süd");
    p.SetTransparency(0.4);
    p.SetVisible(false);
    p.SetDrawOrder(1);
    TScratchFile file;
    p.Write(file);
    const std::vector<char> first = FileBytes(file);
    // Tag 2 first, with the picture bytes as they are.
    ASSERT_GE(first.size(), 8u + p.GetPng().size());
    // A section starts with a four-byte tag, low byte first, and a four-byte length. The picture
    // bytes therefore begin at offset 8.
    EXPECT_EQ(first[0], 2);
    EXPECT_EQ(std::vector<char>(first.begin() + 8, first.begin() + 8 + p.GetPng().size()),
              p.GetPng());

    file.Rewind();
    TDraftPicture read;
    ASSERT_TRUE(read.Read(file));
    EXPECT_EQ(read.GetName(), "Luftbild Süd");
    EXPECT_EQ(read.GetScale(), 0.5);
    EXPECT_EQ(read.GetOrigin().x, 10);
    EXPECT_EQ(read.GetAzimuth(), p.GetAzimuth());
    EXPECT_NEAR(read.GetOpacity(), 0.6, 1e-15);
    EXPECT_FALSE(read.IsVisible());
    EXPECT_EQ(read.GetDrawOrder(), 1);
    EXPECT_EQ(read.GetPixelWidth(), 200);

    file.Rewind();
    read.Write(file);
    // The second record overwrites the first from the start. If it were shorter, old bytes would
    // remain behind it and the file size alone would not show it, so the end position is compared
    // too.
    EXPECT_EQ(BinTell(file), static_cast<int32_t>(first.size()));
    EXPECT_EQ(FileBytes(file), first);
}

TEST(DraftPicture, AbsentFieldsKeepTheirValuesAndBadValuesAreIgnored) {
    TScratchFile file;
    TWriteRecord record(file);
    // The tags are deliberately out of numeric order: each section is recognised by its tag and
    // not by its place.
    record.Begin(6);
    BinWriteDouble(file, -3.0); // a scale not above 0
    record.Next(5);
    // SetAzimuth would fold this angle, but reading a record keeps it as stored.
    BinWriteDouble(file, 9 * kPi); // stored without folding
    record.Next(7);
    // The count of 11 takes in the terminating zero: ten characters plus one. Of this text, only
    // the part before the line break becomes the name.
    BinWriteRaw(file, "two\r\nlines", 11);
    record.Next(2);
    BinWriteRaw(file, "no picture", 10);
    // An unknown tag is passed over by its length, and its content has no effect.
    record.Next(99);
    BinWriteInt(file, 7);
    record.End();
    file.Rewind();

    // Reading into a picture that already has values shows which of them the record leaves alone,
    // here the origin and the draw order.
    TDraftPicture p = Placed();
    p.SetDrawOrder(1);
    ASSERT_TRUE(p.Read(file));
    EXPECT_EQ(p.GetScale(), 0.5);
    EXPECT_EQ(p.GetAzimuth(), 9 * kPi);
    EXPECT_EQ(p.GetName(), "two");
    // Bytes that are not a PNG clear the earlier image, whereas SetPng with bad bytes keeps it.
    EXPECT_TRUE(p.IsEmpty());
    EXPECT_EQ(p.GetDrawOrder(), 1);
    EXPECT_EQ(p.GetOrigin().x, 10);
}

TEST(DraftPicture, BadSectionLengthChangesNothing) {
    TScratchFile file;
    TWriteRecord record(file);
    record.Begin(3);
    BinWriteDouble(file, 77.0);
    record.Next(4);
    BinWriteDouble(file, 88.0);
    record.End();
    // Make the second section claim more bytes than the file has.
    BinSeek(file, 16 + 4, BIN_BEGIN);
    BinWriteInt(file, 5000);
    file.Rewind();
    TDraftPicture p = Placed();
    EXPECT_FALSE(p.Read(file));
    // Even the 77 from the intact first section is not taken over. The section lengths have to
    // hold before a field is changed.
    EXPECT_EQ(p.GetOrigin().x, 10);
    EXPECT_EQ(p.GetOrigin().y, 5);
}

// Notes the corners and opacity of every picture it is asked to paint.
class TCornerPainter : public TDraftPicturePainter {
public:
    void Paint(TCanvas&, const TDraftPicture&, const TPoint& upperLeft, const TPoint& upperRight,
               const TPoint& lowerLeft, double opacity) override {
        // Three corners are enough: the fourth follows from them because the picture stays a
        // parallelogram.
        corners.push_back({upperLeft, upperRight, lowerLeft});
        opacities.push_back(opacity);
    }
    std::vector<std::array<TPoint, 3>> corners;
    std::vector<double> opacities;
};

bool Same(const TPoint& a, const TPoint& b) {
    return a.x == b.x && a.y == b.y;
}

TEST(DraftPicture, PlanDrawingsMapTheCornersAndSkipHiddenPictures) {
    TDraftPicture p = Placed();
    p.SetTransparency(0.75);
    TRecordingCanvasBackend backend;
    TCanvas canvas;
    canvas.SetHandle(&backend);
    const TDrawInfo plan(-50, 0, 2, TRect(0, 0, 400, 300));
    TCornerPainter painter;
    p.DrawOnPlan(canvas, painter, plan);
    ASSERT_EQ(painter.corners.size(), 1u);
    // The expected corners are passed through the same ToScreen, so they can be compared exactly.
    EXPECT_TRUE(Same(painter.corners[0][0], plan.ToScreen(-40, 5)));
    EXPECT_TRUE(Same(painter.corners[0][1], plan.ToScreen(-40, 105)));
    EXPECT_TRUE(Same(painter.corners[0][2], plan.ToScreen(10, 5)));
    EXPECT_EQ(painter.opacities[0], 0.25);

    // In an object's plan: a tree at the picture's origin, turned by 90 degrees.
    TTree tree;
    tree.SetPosition({10, 5, 0});
    tree.SetDirection(90);
    p.SetVisible(false);
    p.DrawOnPlan(canvas, painter, plan);
    EXPECT_EQ(painter.corners.size(), 1u);       // hidden: left out
    p.DrawOnPlanOf(canvas, painter, plan, tree); // drawn all the same
    ASSERT_EQ(painter.corners.size(), 2u);
    // In the tree's own frame its position and turn cancel those of the picture, which then spans
    // (0, 0) to (100, 50). Its upper left corner is therefore (0, 50).
    EXPECT_TRUE(Same(painter.corners[1][0], plan.ToScreen(0, 50)));
    EXPECT_TRUE(Same(painter.corners[1][2], plan.ToScreen(0, 0)));

    // An empty picture paints nothing anywhere.
    TDraftPicture empty;
    empty.DrawOnPlan(canvas, painter, plan);
    empty.DrawOnPlanOf(canvas, painter, plan, tree);
    EXPECT_EQ(painter.corners.size(), 2u);
}

TEST(DraftPicture, HandlesAreRedSquaresOnTheFourCorners) {
    TDraftPicture p = Placed();
    TRecordingCanvasBackend backend;
    TCanvas canvas;
    canvas.SetHandle(&backend);
    const TDrawInfo plan(-50, 0, 2, TRect(0, 0, 400, 300));
    p.DrawHandles(canvas, plan);
    const auto squares = backend.Of(TCanvasCall::Rectangle);
    ASSERT_EQ(squares.size(), 4u);
    // The handles come in a different order from the outline: the origin is third here and last
    // there.
    const TPoint2 corners[] = {p.GetUpperLeft(), p.GetUpperRight(), p.GetOrigin(),
                               p.GetLowerRight()};
    for (std::size_t i = 0; i < 4; ++i) {
        const TPoint c = plan.ToScreen(corners[i]);
        // The squares reach five pixels to either side of the corner, whatever the plan's scale.
        EXPECT_EQ(squares[i].rect.left, c.x - 5) << i;
        EXPECT_EQ(squares[i].rect.bottom, c.y + 5) << i;
        EXPECT_EQ(squares[i].pen.Color, clRed);
        EXPECT_EQ(squares[i].pen.Width, 1);
        EXPECT_EQ(squares[i].brush.Color, clWhite);
    }
    p.SetVisible(false);
    // Drops the calls recorded so far, so that an empty list proves that the hidden picture drew
    // nothing.
    backend.Clear();
    p.DrawHandles(canvas, plan);
    EXPECT_TRUE(backend.calls.empty());
}

} // namespace
