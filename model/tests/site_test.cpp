/*
 * Checks a building site: its ground plate, the user and wizard copies, its current and older
 * binary records, and its drawing. SampleSite supplies a site with non-default values and
 * ExpectSameSite compares two sites field by field, so the record tests can show both that a good
 * record restores everything and that a damaged one changes nothing. The drawing tests use a
 * canvas that records its calls instead of painting.
 */
#include "model/site.h"

#include "core/canvas.h"
#include "core/colorsetting.h"
#include "core/recordingcanvas.h"
#include "localisation/transstring.h"
#include "model/tests/buildtestfile.h"
#include "model/tests/planrecord.h"

#include <gtest/gtest.h>

namespace model_site_test_file {

using namespace BuildTest;

namespace {

// Gives the shared record fixture its own suite name, as TEST_F takes the name from the class.
class SiteRecord : public TRecordFile {};

Tsikiti SampleSite() {
    Tsikiti s;
    s.AddPoint(TPoint2(0, 0));
    s.AddPoint(TPoint2(30, 0));
    s.AddPoint(TPoint2(30, 20));
    s.SetX(5);
    s.SetY(-6);
    s.SetAngle(12.5);
    s.SetName("North lot");
    s.SetNameVisible(true);
    s.SetColor(0x0000FF);
    s.SetIsOwnColor(true);
    s.SetIsPlanInput(true);
    // The wizard flag is set by the copy, so the sample has all four flags on and a flag lost in a
    // record shows up.
    return Tsikiti::MakeWizardCopy(s);
}

// A failing ASSERT leaves only this helper, not the test that called it. The count is checked
// first because the loop indexes both outlines. Plans are compared through their written bytes.
void ExpectSameSite(const Tsikiti& a, const Tsikiti& b) {
    ASSERT_EQ(a.GetPointCount(), b.GetPointCount());
    for (int i = 0; i < a.GetPointCount(); ++i) {
        EXPECT_TRUE(a.GetPoint(i) == b.GetPoint(i));
    }
    EXPECT_EQ(a.X, b.X);
    EXPECT_EQ(a.Y, b.Y);
    EXPECT_EQ(a.Angle, b.Angle);
    EXPECT_EQ(a.Name, b.Name);
    EXPECT_EQ(a.NameVisible, b.NameVisible);
    EXPECT_EQ(a.Color, b.Color);
    EXPECT_EQ(a.IsOwnColor, b.IsOwnColor);
    EXPECT_EQ(a.IsPlanInput, b.IsPlanInput);
    EXPECT_EQ(a.IsWizardSite, b.IsWizardSite);
    EXPECT_EQ(PlanRecord(a.Plan), PlanRecord(b.Plan));
}

} // namespace

TEST(Site, NewSiteDefaults) {
    const Tsikiti s;
    EXPECT_EQ(s.GetName(), Translation::TransString().GetVesmiraIni()->Items.Site + "-001");
    EXPECT_EQ(Tsikiti::GetDefaultName(), Translation::TransString().GetVesmiraIni()->Items.Site);
    EXPECT_EQ(s.GetPointCount(), 0);
    EXPECT_EQ(s.GetColor(), 0xFFFF00u);
    EXPECT_FALSE(s.GetNameVisible());
    EXPECT_FALSE(s.GetIsOwnColor());
    EXPECT_FALSE(s.GetIsPlanInput());
    EXPECT_FALSE(s.GetIsWizardSite());
    EXPECT_EQ(s.GetPlate().GetPointCount(), 0);
}

TEST(Site, GroundPlateTurnsTheOutlineClockwiseByTheAngle) {
    Tsikiti s;
    s.SetX(10);
    s.SetY(20);
    // A quarter turn clockwise takes (1, 0) to (0, -1); adding the position gives (10, 19), and
    // the plate stores y negated.
    s.SetAngle(90);
    s.AddPoint(TPoint2(1, 0));
    const Tplate p = s.GetPlate();
    ASSERT_EQ(p.GetPointCount(), 1);
    EXPECT_EQ(p.kind, Tplate::kKindSite);
    // (10, 19) in the user frame.
    EXPECT_NEAR(p.points[0].x, 10.0, 1e-12);
    EXPECT_NEAR(p.points[0].y, -19.0, 1e-12);
    EXPECT_EQ(p.points[0].z, 0.0);

    // Plan input with a plan without roofs: no outline.
    s.SetIsPlanInput(true);
    EXPECT_EQ(s.GetPlate().GetPointCount(), 0);
}

TEST(Site, GroundPlateEndsAtTheFirstUnsetPoint) {
    // A point counts as unset when a coordinate reaches 30000 or when both lie close to 1000. The
    // plate stops there, so (3, 3) is lost although it is valid.
    const std::vector<TPoint2> ends[] = {
        {{1, 1}, {2, 2}, {30000, 0}, {3, 3}},
        {{1, 1}, {2, 2}, {0, 30001}, {3, 3}},
        {{1, 1}, {2, 2}, {1000.005, 999.995}, {3, 3}},
    };
    for (const auto& outline : ends) {
        EXPECT_EQ(MakeGroundPlate(0, 0, 0, outline).GetPointCount(), 2);
    }
    // One coordinate of 1000 is an ordinary value; only the pair marks an unset point.
    EXPECT_EQ(MakeGroundPlate(0, 0, 0, {{1, 1}, {1000, 5}, {2, 2}}).GetPointCount(), 3);
}

TEST(Site, CopiesForTheUserAndTheWizard) {
    const Tsikiti wizard = SampleSite();
    EXPECT_TRUE(wizard.GetIsWizardSite());
    const Tsikiti user = Tsikiti::MakeUserCopy(wizard);
    EXPECT_FALSE(user.GetIsWizardSite());
    // Only the wizard flag may differ between the copies, so setting it back must make the two
    // sites equal.
    Tsikiti expected = user;
    expected.IsWizardSite = true;
    ExpectSameSite(expected, wizard);
}

TEST_F(SiteRecord, RoundTripKeepsEveryField) {
    const Tsikiti a = SampleSite();
    int32_t written = 0;
    HBINFILE in = RoundTrip([&](HBINFILE out) { written = a.Write(out); });
    Tsikiti b;
    ASSERT_EQ(b.Read(in), TReadResult::Ok);
    ExpectSameSite(a, b);
    // The returned length has to cover the whole file, including the end marker.
    EXPECT_EQ(static_cast<std::size_t>(written), ReadRaw().size());
}

TEST_F(SiteRecord, EachFlagRoundTripsAloneInItsOwnField) {
    // One flag set at a time, the others clear, and every number distinct, so
    // a field written from or read into its neighbour shows.
    struct Case {
        const char* what;
        bool nameVisible;
        bool ownColour;
        bool planInput;
        bool wizard;
    };
    const Case cases[] = {
        {"name visible", true, false, false, false}, {"own colour", false, true, false, false},
        {"plan input", false, false, true, false},   {"wizard site", false, false, false, true},
        {"all but name visible", false, true, true, true},
        {"all but wizard site", true, true, true, false},
    };
    for (const Case& k : cases) {
        // The three points and the position use fractions that binary floating point holds
        // exactly, so the comparisons after reading can be exact.
        Tsikiti s;
        s.AddPoint(TPoint2(1.25, 2.5));
        s.AddPoint(TPoint2(31.75, -3.5));
        s.AddPoint(TPoint2(29.5, 21.125));
        s.SetX(4.5);
        s.SetY(-6.75);
        s.SetAngle(12.25);
        s.SetName("Lot B");
        s.SetColor(0x123456);
        s.SetNameVisible(k.nameVisible);
        s.SetIsOwnColor(k.ownColour);
        s.SetIsPlanInput(k.planInput);
        const Tsikiti a = k.wizard ? Tsikiti::MakeWizardCopy(s) : Tsikiti::MakeUserCopy(s);
        ASSERT_EQ(a.GetIsWizardSite(), k.wizard) << k.what;
        HBINFILE in = RoundTrip([&](HBINFILE out) { a.Write(out); });
        // A new site has its flags off, so this read alone could not reveal a stored false that
        // was never read; the second read, into c, does.
        Tsikiti b;
        ASSERT_EQ(b.Read(in), TReadResult::Ok) << k.what;
        SCOPED_TRACE(k.what);
        ExpectSameSite(a, b);
        // Read over a site whose flags are the opposite: each field is really read.
        Tsikiti c = Tsikiti::MakeUserCopy(a);
        c.SetNameVisible(!k.nameVisible);
        c.SetIsOwnColor(!k.ownColour);
        c.SetIsPlanInput(!k.planInput);
        c.IsWizardSite = !k.wizard;
        HBINFILE again = RoundTrip([&](HBINFILE out) { a.Write(out); });
        ASSERT_EQ(c.Read(again), TReadResult::Ok);
        ExpectSameSite(a, c);
    }
}

TEST_F(SiteRecord, EmptyNameIsOneZeroByte) {
    Tsikiti a;
    a.SetName("");
    RoundTrip([&](HBINFILE out) { a.Write(out); });
    const std::string bytes = ReadRaw();
    // The stored length includes the terminating zero, so an empty name has length 1. The search
    // looks for this one section and leaves the rest of the record open.
    EXPECT_NE(bytes.find(Section(6, Le32(1) + std::string(1, '\0') + Le32(0))), std::string::npos);
    Tsikiti b;
    ASSERT_EQ(b.Read(OpenRead()), TReadResult::Ok);
    EXPECT_EQ(b.GetName(), "");
}

TEST_F(SiteRecord, UnsetOutlinePointsAreDroppedOnReading) {
    // The middle point, with x 30000, is unset and is left out, but the point after it is kept; a
    // ground plate would stop there instead. Section 77 is unknown and is passed over by its
    // length.
    WriteRaw(Section(2, Le32(3) + Dbl(5) + Dbl(5) + Dbl(30000) + Dbl(1) + Dbl(6) + Dbl(6)) +
             Section(3, Le32(99)) + Section(77, "x") + End() + "after");
    Tsikiti s;
    HBINFILE in = OpenRead();
    ASSERT_EQ(s.Read(in), TReadResult::Ok);
    ASSERT_EQ(s.GetPointCount(), 2);
    EXPECT_TRUE(s.GetPoint(1) == TPoint2(6, 6));
    // Reading stops right behind the end marker, so the five bytes of "after" are left for
    // whatever is read next.
    EXPECT_EQ(BinRemaining(in), 5);
}

TEST_F(SiteRecord, DamagedRecordChangesNothing) {
    // In the first case four points need 64 bytes and only 16 follow the count.
    const std::string cases[] = {
        Section(2, Le32(4) + Dbl(1) + Dbl(1)) + End(),  // points beyond the section
        Section(6, Le32(50) + "abc" + Le32(0)) + End(), // a name beyond the section
        Le32(5) + Le32(100),                            // a section beyond the file
    };
    for (const std::string& bytes : cases) {
        WriteRaw(bytes);
        // The target starts filled, so a reader that stored fields before finding the damage would
        // fail the comparison with a fresh sample.
        Tsikiti s = SampleSite();
        HBINFILE in = OpenRead();
        EXPECT_EQ(s.Read(in), TReadResult::BadLength);
        EXPECT_TRUE(BinFailed(in));
        ExpectSameSite(s, SampleSite());
    }
}

TEST_F(SiteRecord, OlderFormsTruncateToWholeMetres) {
    // This form is a 16-bit count, pairs of floats and one more 16-bit value. Truncation goes
    // towards zero, so 3.7 becomes 3 and -2.9 becomes -2. The second point is unset and dropped,
    // which leaves two of three.
    WriteRaw(Le16(3) + Flt(3.7f) + Flt(-2.9f) + Flt(30000.0f) + Flt(1.0f) + Flt(8.2f) + Flt(4.0f) +
             Le16(77));
    Tsikiti s;
    // This earlier point must be gone after reading: the outline is replaced, not extended.
    s.AddPoint(TPoint2(9, 9));
    int16_t extra = 0;
    ASSERT_TRUE(s.ReadOld(OpenRead(), &extra));
    EXPECT_EQ(extra, 77);
    ASSERT_EQ(s.GetPointCount(), 2);
    EXPECT_EQ(s.GetPoint(0).x, 3.0);
    EXPECT_EQ(s.GetPoint(0).y, -2.0);
    EXPECT_EQ(s.GetPoint(1).x, 8.0);

    // The file ends before the extra value: the site keeps its outline.
    WriteRaw(Le16(1) + Flt(1.0f) + Flt(1.0f));
    HBINFILE in = OpenRead();
    // The trailing value is required even when the caller passes no place for it.
    EXPECT_FALSE(s.ReadOld(in));
    EXPECT_TRUE(BinFailed(in));
    EXPECT_EQ(s.GetPointCount(), 2);
    // ReadOldOutline does not expect the trailing value, so the same bytes now succeed and replace
    // the outline with one point.
    ASSERT_TRUE(s.ReadOldOutline(OpenRead()));
    EXPECT_EQ(s.GetPointCount(), 1);
}

TEST(Site, DrawsItsGroundPlateInTheSiteColour) {
    TRecordingCanvasBackend surface;
    TCanvas canvas(&surface);
    TColorSetting scheme;
    // Differs from the site's default colour, so the test can tell which of the two was used.
    scheme.Site = 0x00AA00;
    Tsikiti s;
    s.AddPoint(TPoint2(0, 0));
    s.AddPoint(TPoint2(10, 0));
    s.Draw(canvas, 0, 0, 0, 0, 10, 10, 2, -2, 100, 200, &scheme, TPlateDrawModes());
    EXPECT_TRUE(surface.calls.empty()); // two points are not an area

    s.AddPoint(TPoint2(10, 10));
    s.AddPoint(TPoint2(0, 10));
    // The front view (elevation 0): view x = x, view y = z, about the window's middle.
    s.Draw(canvas, 0, 0, 0, 0, 10, 10, 2, -2, 100, 200, &scheme, TPlateDrawModes());
    auto polygons = surface.Of(TCanvasCall::Polygon);
    ASSERT_EQ(polygons.size(), 1u);
    ASSERT_EQ(polygons[0].points.size(), 4u);
    EXPECT_EQ(polygons[0].brush.Color, 0x00AA00u);
    // Turned about the middle of the window, then scaled and offset.
    Tplate expected = s.GetPlate();
    // The expected corners come from the site's own plate, turned by the same zero angles about
    // (5, 5), the middle of the 0 to 10 window.
    expected.RotateView(0, 0, 5, 5);
    for (int i = 0; i < 4; ++i) {
        const TPoint3& v = expected.GetViewPoint(i);
        // Adding 0.5 before the cast rounds positive pixel positions to the nearest integer; view
        // x 10 gives 10 * 2 + 100 = 120.
        EXPECT_EQ(polygons[0].points[static_cast<std::size_t>(i)].x,
                  static_cast<int>(v.x * 2 + 100 + 0.5));
        EXPECT_EQ(polygons[0].points[static_cast<std::size_t>(i)].y,
                  static_cast<int>(v.y * -2 + 200 + 0.5));
    }

    // Without clearing, the polygon of the previous draw would still be counted.
    surface.Clear();
    // No colour was set on this site, so its own colour is the default 0xFFFF00, and it now takes
    // precedence over the scheme.
    s.SetIsOwnColor(true);
    s.Draw(canvas, 0, 0, 0, 0, 10, 10, 2, -2, 100, 200, &scheme, TPlateDrawModes());
    polygons = surface.Of(TCanvasCall::Polygon);
    ASSERT_EQ(polygons.size(), 1u);
    EXPECT_EQ(polygons[0].brush.Color, 0xFFFF00u);
}

TEST(Site, NameIsDrawnOnTheGroundPlateWhenVisible) {
    TRecordingCanvasBackend surface;
    TCanvas canvas(&surface);
    TNameLabelView view;
    view.canvas = &canvas;
    view.fontHeight = 12;
    Tsikiti s;
    s.AddPoint(TPoint2(0, 0));
    s.AddPoint(TPoint2(10, 0));
    s.AddPoint(TPoint2(10, 10));
    // The name is hidden by default, so nothing at all may reach the canvas.
    s.DrawName(view);
    EXPECT_TRUE(surface.calls.empty());
    s.SetNameVisible(true);
    s.DrawName(view);
    const auto texts = surface.Of(TCanvasCall::Text);
    ASSERT_FALSE(texts.empty());
    // Only the last text call is compared, so a label drawn in several passes is accepted too.
    EXPECT_EQ(texts.back().text, s.GetName());
}

}  // namespace model_site_test_file
