/*
 * Builds and draws two dialogs, one for a chimney on a roof face and one for a structure on a flat
 * building roof. Both run through one constructor, whose building flag selects the texts, the
 * rules and the meaning of the ninth field. It opens the form, takes a working copy of the edited
 * item and then binds the edits to that copy. The previews read the same copy, and the numbers
 * they draw are those in the captions beside the edits.
 */
#include "roofplan/ui/fszentotufrm.h"

#include "core/dvkcanvas.h"
#include "core/ui/previewbox.h"
#include "localisation/ui/formtranslation.h"
#include "roofplan/yanemen.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

#include <cmath>
#include <numbers>

namespace FF = FaceItemFields;

TFsz_Entotu_frm::TFsz_Entotu_frm(QWidget* owner, bool startInMetres, double planUnit,
                                 const TYanemen& face, TEntotu* edited, TFusezu* plan)
    : TFsz_Entotu_frm(owner, startInMetres, planUnit, face, edited, plan, false) {}

TFsz_Entotu_frm::TFsz_Entotu_frm(QWidget* owner, bool startInMetres, double planUnit,
                                 const TYanemen& face, TEntotu* edited, TFusezu* plan,
                                 bool building)
    : TFaceItemDialog(owner, planUnit, plan, edited) {
    // A null item or a negative ObstacleKind is reported to Open as false. If Open refuses, the
    // constructor stops here: the height edits stay null and copy_ holds no item's data.
    if (!Open(building ? "TFsz_Entotu_Bil_frm" : "TFsz_Entotu_frm",
              edited && edited->ObstacleKind >= 0, face)) {
        return;
    }
    // Comes before Build, which binds the edits to copy_.
    TakeWorkingCopy(copy_, *edited, face);
    Build(startInMetres, building);
    // The chimney's texts, then the building's own where it has them.
    Translation::Translate("TFsz_Entotu_frm", this);
    if (building) {
        Translation::Translate("TFsz_Entotu_Bil_frm", this);
    }
    SetUnitLabel();
    const std::vector<QLabel*> units = UnitLabelsOf(
        {edt_xw, edt_yw, edt_xl1, edt_xl2, edt_yl1, edt_yl2, edt_height0, edt_height1, edt_height2});
    SetUnitLabels(units);
    // The ninth field of a building is an angle. Its unit label is the last one in the list above
    // and gets the degree sign after SetUnitLabels, so that the length unit does not replace it.
    if (building) {
        units.back()->setText(QStringLiteral("°"));
    }
    AlignEdits();
    FinishStart();
}

// Makes the controls with the chimney's captions, changes some of them for a building, and then
// binds the fields. The constructor translates afterwards, so the texts set here are what remains
// where a translation has none.
void TFsz_Entotu_frm::Build(bool startInMetres, bool building) {
    QBoxLayout* across = MakePreviewOverRow();
    std::vector<TRowEdits> rows;
    across->addWidget(MakeTwinBlock(this, "edt_m1_pnl", "edt_p1_pnl",
                                    BoxRows("１：煙突の幅", "２：煙突の奥行"), rows, &edt_m1_pnl,
                                    &edt_p1_pnl),
                      0, Qt::AlignTop);
    TakeBoxEdits(rows, FF::TBoxField::Width);
    std::vector<TRowEdits> heights;
    // The null entries leave out the second column: the heights are entered in metres alone.
    across->addWidget(MakeTwinBlock(this, "Panel1", nullptr,
                                    {{"Label9", "７：地面からの高さ", "edt_height0", nullptr},
                                     {"Label39", "８：屋根からの高さ(軒側)", "edt_height1", nullptr},
                                     {"Label37", "９：屋根からの高さ(棟側)", "edt_height2", nullptr}},
                                    heights, nullptr, nullptr),
                      0, Qt::AlignTop);
    edt_height0 = heights[0].Metres;
    edt_height1 = heights[1].Metres;
    edt_height2 = heights[2].Metres;
    edt_height2_unit = heights[2].MetreUnit;
    across->addWidget(MakeSideColumn(this, startInMetres));
    unitPanels_ = {{edt_m1_pnl, false}, {edt_p1_pnl, true}};
    if (building) {
        setWindowTitle(QStringLiteral("建屋詳細設定"));
        // Captions are found by position: a row's index is its field number less 1, and a height's
        // index its number less 7, so field 8 is heights[1]. Reordering the rows would put these
        // texts on the wrong fields.
        const std::pair<QLabel*, const char*> captions[] = {
            {rows[0].Caption, "１：建屋の幅"},           {rows[1].Caption, "２：建屋の奥行"},
            {rows[4].Caption, "５：屋根下端からの距離"}, {rows[5].Caption, "６：屋根上端からの距離"},
            {heights[1].Caption, "８：屋根からの高さ"},  {heights[2].Caption, "９：建屋向き(右回り)"}};
        for (const auto& [label, text] : captions) {
            label->setText(QString::fromUtf8(text));
        }
    } else {
        setWindowTitle(QStringLiteral("煙突詳細設定"));
    }

    TEntotu& c = copy_;
    // Starts from the chimney's rules; a building replaces how a value is applied and its range
    // and keeps the rest.
    TBoxBinding rules = BoxRulesOf(c);
    if (building) {
        // These lambdas are kept beyond this call. Capturing c by reference is sound because it
        // names the member copy_, not a local object.
        rules.Apply = [&c](FF::TBoxField f, double v) { FF::ApplyStructureField(c, f, v); };
        rules.Range = [&c](FF::TBoxField f) { return FF::StructureFieldRange(c, f); };
    }
    BindBoxFields({FF::TBoxField::Width, FF::TBoxField::Depth, FF::TBoxField::Left,
                   FF::TBoxField::Right, FF::TBoxField::Eaves, FF::TBoxField::Ridge},
                  rules);
    // Binds one height edit to copy_. which and roofRange are captured by value, since they are
    // parameters that end with the call while the bound lambdas go on being used.
    const auto height = [&](QLineEdit* edit, FF::THeight which, bool roofRange) {
        BindLength(
            edit, [&c, which] { return FF::HeightValue(c, which); },
            [&c, which](double v) { FF::ApplyHeight(c, which, v); },
            [&c, which, roofRange] {
                return roofRange ? FF::StructureRoofHeightRange() : FF::HeightRange(c, which);
            },
            // The top and the eaves-side height show the ridge side at its
            // floor of 0.1; the stored height stays as typed.
            which == FF::THeight::Ridge);
    };
    height(edt_height0, FF::THeight::Ground, false);
    height(edt_height1, FF::THeight::Eaves, building);
    // For a building the third edit holds the orientation, so it is bound as a plain number and
    // not as a length.
    if (building) {
        BindNumber(
            edt_height2, [&c] { return c.Angle; },
            [&c](double v) { FF::ApplyStructureAngle(c, v); },
            [] { return FF::StructureAngleRange(); });
    } else {
        height(edt_height2, FF::THeight::Ridge, false);
    }
}

// Draws the plan of the face with the chimney's box and, to its right, a side view along the
// slope. Heights are taken relative to EavesZ, so the eaves lie on the side view's zero line.
void TFsz_Entotu_frm::PaintPreview(TDvkCanvas& canvas, int width, int height) {
    const TEntotu& c = copy_;
    const double fw = c.FaceWidth;
    const double fd = c.FaceDepth;
    const double top = c.TopHeight - c.EavesZ;
    const double s = PaintBoxPlan(canvas, width, height, c, fw, fd, top, [&] {
        canvas.RectangleStyledWorld(c.CornerA.x, c.CornerA.y, c.CornerB.x, c.CornerB.y, 3, kTeal,
                                    kGray, bsSolid);
    });
    // Without a positive scale there is nothing to draw on, and the division below would fail; NaN
    // ends here too.
    if (!(s > 0.0)) {
        return;
    }
    // The text height of 14 pixels in drawing units: 0.5 at a scale of 28.
    const double f = 14.0 / s;

    const double t = std::tan(c.FaceSlope);
    // The side view begins one unit to the right of the plan. With fw 6, a clearance of 1 and a
    // depth of 0.8, x0 is 7, front 8 and back 8.8.
    const double x0 = fw + 1.0;
    const double front = x0 + c.EavesClearance;
    const double back = front + c.Depth;
    const double za = c.RoofZA - c.EavesZ;
    const double zb = c.RoofZB - c.EavesZ;
    // The roof line rises by the tangent of the slope over the face's depth; FaceSlope is in
    // radians.
    canvas.LineWorld(x0, 0.0, x0 + fd, fd * t, kShadow, 3);
    canvas.LineWorld(front, top, back, top);
    canvas.LineWorld(front, top, x0 + c.CornerA.y, za);
    canvas.LineWorld(back, top, back, zb);
    // Four positions make three dimensions, numbered 5, 2 and 6 like the eaves, depth and ridge
    // fields.
    ChainAlongX(canvas, -0.5, {x0, front, back, x0 + fd}, {5, 2, 6}, f);
    HeightMark(canvas, x0 + fd, -0.5, top);
    canvas.TextOutWorldFormat(front - f, (top + za) / 2 + f / 2, clBlack, "%d", 8);
    canvas.TextOutWorldFormat(back + 0.2, (top + zb) / 2 + f / 2, clBlack, "%d", 9);
    canvas.TextOutWorldFormat(x0 + fd + 0.4, (top - 0.5) / 2 + f / 2, clBlack, "%d", 7);
}

TFsz_Entotu_Bil_frm::TFsz_Entotu_Bil_frm(QWidget* owner, bool startInMetres, double planUnit,
                                         const TYanemen& face, TEntotu* edited, TFusezu* plan)
    : TFsz_Entotu_frm(owner, startInMetres, planUnit, face, edited, plan, true) {}

void TFsz_Entotu_Bil_frm::PaintPreview(TDvkCanvas& canvas, int width, int height) {
    const TEntotu& c = copy_;
    const double mx = c.FaceWidth;
    const double my = c.FaceDepth;
    const double h = c.TopHeight - c.EavesZ;
    // Leaves room for the plan, mx wide, and the side view, my wide, which starts 3 units to its
    // right.
    const double s = BeginPreview(canvas, width, height, mx + my + 3.5, std::max(my, h) + 2.5);
    if (!(s > 0.0)) {
        return;
    }
    const double t = 14.0 / s;
    DrawPlate(canvas, facePlate_, kSilver, kShadow);
    const double a = c.Angle * std::numbers::pi / 180.0;
    // Turns an offset along width and depth about corner A, clockwise with y upwards. At 90
    // degrees a width of 2 leads to (A.x, A.y - 2) and a depth of 1 to (A.x + 1, A.y).
    const auto turned = [&](double u, double v) {
        return TPoint2(c.CornerA.x + u * std::cos(a) + v * std::sin(a),
                       c.CornerA.y + v * std::cos(a) - u * std::sin(a));
    };
    const TPoint2 pa = c.CornerA;
    const TPoint2 pw = turned(c.Width, 0.0);
    const TPoint2 pd = turned(0.0, c.Depth);
    const TPoint2 pb = c.CornerB;
    // The corners run around the outline, A, depth, B, width, so no edges cross; this relies on
    // CornerB being the corner opposite A.
    const TPoint3 body[] = {{pa.x, pa.y, 0}, {pd.x, pd.y, 0}, {pb.x, pb.y, 0}, {pw.x, pw.y, 0},
                            {pa.x, pa.y, 0}};
    canvas.Pen.Width = 1;
    canvas.Pen.Color = kTeal;
    canvas.Brush.Color = kGray;
    canvas.Brush.Style = bsSolid;
    canvas.PolygonWorld(body, 4);
    // Marks corner A, from which position and size are measured.
    canvas.CircleWorld(pa.x, pa.y, 2.0 / s, clBlack, 1, psSolid, clBlack, bsSolid);
    ChainAlongX(canvas, -0.5, {0.0, pa.x, mx}, {3, 4}, t);
    ChainAlongY(canvas, -0.5, {0.0, pa.y, my}, {5, 6}, t);
    canvas.TextOutWorldFormat((pa.x + pw.x) / 2 - t / 4, (pa.y + pw.y) / 2 + t / 2, clBlack, "%d", 1);
    canvas.TextOutWorldFormat((pa.x + pd.x) / 2 - t / 4, (pa.y + pd.y) / 2 + t / 2, clBlack, "%d", 2);

    // Side view along the face's x axis: the building under the roof, then
    // the structure's silhouette.
    const double x0 = mx + 3.0;
    // The roof is drawn at height 1, so the top of the structure lies at 1 + h.
    const double top = 1.0 + h;
    canvas.SetPen(psSolid, 3, kShadow);
    canvas.LineWorld(x0, 0, x0, 1);
    canvas.LineWorld(x0, 1, x0 + my, 1);
    canvas.LineWorld(x0 + my, 1, x0 + my, 0);
    // From 0 to 90 degrees pw has the smallest y and pd the largest, so these two uprights bound
    // the silhouette and the edge at pb falls between them. At 30 degrees with width and depth 2
    // they lie at -1, 1.73 and 0.73 from corner A.
    canvas.LineWorld(x0 + pw.y, 1, x0 + pw.y, top);
    canvas.LineWorld(x0 + pw.y, top, x0 + pd.y, top);
    canvas.LineWorld(x0 + pd.y, top, x0 + pd.y, 1);
    canvas.LineWorld(x0 + pb.y, top, x0 + pb.y, 1);
    canvas.CircleWorld(x0 + pa.y, 1, 2.0 / s, clBlack, 1, psSolid, clBlack, bsSolid);
    canvas.SetPen(psSolid, 1, kShadow);
    ChainAlongX(canvas, -0.5, {x0, x0 + pa.y, x0 + my}, {5, 6}, t);
    HeightMark(canvas, x0 + my, 0.0, top);
    canvas.TextOutWorldFormat(x0 + my + 0.5 + t / 2, top / 2 + t / 2, clBlack, "%d", 7);
    canvas.TextOutWorldFormat(x0 + pw.y - t / 2, (1 + top) / 2 + t / 2, clBlack, "%d", 8);
}
