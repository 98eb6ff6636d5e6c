// Reflected light on every kind of object that takes a reflection check, in
// the main window: a mirror that faces away from the sun throws its light on
// a building, a house, a free shape, a tower, a solid and a tree in turn, in
// the northern and the southern hemisphere. The 3D view's patches on the
// object must lie in the beam the mirror law gives (every corner traced back
// along the reflected ray lands on the mirror), and the locus run from the
// Shading menu must record the object at that step.
#include "app/tests/appfixture.h"
#include "app/ui/mainform.h"
#include "app/ui/tests/samplewindow.h"
#include "cadview/cadmaincontrol.h"
#include "cadview/ui/framecadmain.h"
#include "cadview/ui/framecadview.h"
#include "cadview/ui/locussurface.h"
#include "core/ui/stringgrid.h"
#include "core/ui/tests/modalanswers.h"
#include "document/cadmanager.h"
#include "geometry/plate.h"
#include "model/cadtype.h"
#include "model/factory.h"
#include "model/panel.h"
#include "platform/locale.h"
#include "shading/ui/zuzianimationoutputform.h"

#include <QAction>
#include <QApplication>
#include <QDialog>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

namespace app_ui_reflectionkinds_test_file {

namespace {

using namespace AppTest;

struct TVec {
    double x = 0.0, y = 0.0, z = 0.0;
};
TVec operator-(const TVec& a, const TVec& b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
TVec operator*(double k, const TVec& a) { return {k * a.x, k * a.y, k * a.z}; }
double Dot(const TVec& a, const TVec& b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
TVec Cross(const TVec& a, const TVec& b) {
    return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}
TVec At(const TPoint3& p) { return {p.x, p.y, p.z}; }

// Answers the locus dialogs when they open: the settings as stored, then the
// output window, whose first day's impact table is kept.
class TLocusAnswers {
public:
    TLocusAnswers()
        : answers_({[this](QWidget* modal) { Answer(modal); },
                    [this](QWidget* modal) { Answer(modal); }}) {}

    std::vector<std::string> seen;
    std::vector<std::vector<std::string>> rows;

private:
    void Answer(QWidget* modal) {
        seen.push_back(modal->metaObject()->className());
        auto* dialog = qobject_cast<QDialog*>(modal);
        if (auto* output = qobject_cast<TZuziAnimationOutputForm*>(modal)) {
            for (int r = 1; r < output->StringGrid->rowCount(); ++r) {
                if (output->StringGrid->Cells(1, r).empty()) {
                    break;
                }
                rows.push_back({output->StringGrid->Cells(1, r), output->StringGrid->Cells(2, r),
                                output->StringGrid->Cells(3, r), output->StringGrid->Cells(4, r)});
            }
            dialog->reject();
        } else if (seen.back() == "TZuziAnimationForm") {
            dialog->done(1);
        } else if (dialog) {
            dialog->reject();
        }
    }

    TestDriver::TModalAnswers answers_;
};

// One case: the object's kind and the hemisphere. North of the equator the
// mirror faces north, away from the noon sun, tilted 10 degrees, and the
// object stands north of it; south of it the mirror faces south, its light
// climbs steeply under the high sun, and the object stands to the south, the
// tower near enough for the light to meet it below its top.
struct TCase {
    int kind;
    bool south;
    double y; // the object's position, north positive
};

class ReflectionKinds : public TAppFixture, public ::testing::WithParamInterface<TCase> {
protected:
    ReflectionKinds() {
        Platform::SetActiveLocale("USA"); // the sample site's
        InstallQtLocusSurfaces();
    }
};

TEST_P(ReflectionKinds, TheViewsPatchLiesInTheBeamAndTheLocusRunRecordsIt) {
    const TCase c = GetParam();
    TSampleWindow house("house");
    App::TMainForm& window = house.window;
    Tkage& document = *house.core.GetDocument();
    Tsetubi site = document.GetSetubi();
    site.tmy3OffsetStation = -1;
    if (c.south) {
        site.siteLatitude = -site.siteLatitude;
        site.stationLatitude = -site.stationLatitude;
    }
    document.SetSetubi(site);
    TCadManager& model = document.GetCadManager();
    for (int i = model.Count() - 1; i >= 0; --i) {
        if (model.Elements()[static_cast<std::size_t>(i)]->GetCadType() != CAD_SUN) {
            model.DeleteObject(i);
        }
    }
    // The mirror spans x -6..-2 facing north, -2..2 facing south; the
    // objects' default shapes stand over x = -4 or 0, clear of it.
    Tpanel mirror;
    mirror.ArrayShape = PANEL_KUKEI;
    mirror.ModuleNumberHorizontal = 4;
    mirror.ModuleNumberVertical = 2;
    mirror.ModuleWidth = 1.0;
    mirror.ModuleHeight = 1.6;
    mirror.SetTilt(10);
    mirror.SetDirection(c.south ? 0 : 180);
    mirror.SetPosition({-2.0, 0.0, 1.0});
    mirror.ReflectedLightVisible = true;
    mirror.Name = "Mirror";
    document.AddObject(&mirror);
    std::unique_ptr<Tbuttai> target(Cad::Object::CreateButtai(c.kind));
    ASSERT_TRUE(target);
    target->SetDefaultShape();
    target->Name = "Target";
    target->SetReflectionCheckEnabled(true);
    target->SetPosition({c.south ? 0.0 : -4.0, c.y, 0.0});
    document.AddObject(target.get());
    Tbuttai* mirrorObject = nullptr;
    for (Tbuttai* object : model.Elements()) {
        mirrorObject = object->Name == "Mirror" ? object : mirrorObject;
    }
    ASSERT_TRUE(mirrorObject);

    // The mirror's face and the program's sun at noon, 21 December.
    mirrorObject->MakePlates(0, nullptr);
    std::vector<TVec> corners;
    for (int i = 0; i < mirrorObject->PlateCount && corners.empty(); ++i) {
        const Tplate& p = mirrorObject->Plates[static_cast<std::size_t>(i)];
        if (p.kind == Tplate::kKindModule && p.GetPointCount() == 4) {
            for (int k = 0; k < 4; ++k) {
                corners.push_back(At(p.points[static_cast<std::size_t>(k)]));
            }
        }
    }
    ASSERT_EQ(corners.size(), 4u);
    TVec normal = Cross(corners[1] - corners[0], corners[2] - corners[0]);
    normal = (1.0 / std::sqrt(Dot(normal, normal))) * normal;
    if (normal.z < 0) {
        normal = -1.0 * normal;
    }
    const Ttime noon(1970, 12, 21, 12, 0, 0);
    document.SetTime(noon);
    model.GetSun().CalcPosition(model.GetSetubi(), noon);
    const double h = model.GetSun().GetAltitude();
    const double a = model.GetSun().Azimuth; // from the south, east positive
    const TVec sun{std::cos(h) * std::sin(a), std::cos(h) * std::cos(a), std::sin(h)};
    ASSERT_GT(Dot(normal, sun), 0.0);
    // The mirror looks away from the sun: the noon sun is behind its azimuth.
    EXPECT_LT(normal.y * sun.y, 0.0);
    const TVec ray = 2.0 * Dot(normal, sun) * normal - sun;

    // Traced back along the ray, a point of the beam lands on the mirror.
    const TVec u = corners[1] - corners[0];
    const TVec v = corners[3] - corners[0];
    auto inBeam = [&](const TVec& q) {
        const double lambda = Dot(q - corners[0], normal) / Dot(ray, normal);
        const TVec p = q - lambda * ray;
        const double su = Dot(p - corners[0], u) / Dot(u, u);
        const double sv = Dot(p - corners[0], v) / Dot(v, v);
        const double margin = 0.05;
        return lambda > 0 && su > -margin && su < 1 + margin && sv > -margin && sv < 1 + margin;
    };

    document.FitViewToModel(40);
    window.SetActivePage(App::TMainForm::kCadPage);
    window.Frame3dCad->Control().InvalidatePlates();
    window.Frame3dCad->repaint();
    QApplication::processEvents();
    int onTarget = 0;
    for (const auto& [patch, source] : window.CadFrame()->MainControl().GetReflectionSources()) {
        if (!patch->owner || patch->owner->Name != "Target") {
            continue;
        }
        ++onTarget;
        for (int k = 0; k < patch->GetPointCount(); ++k) {
            const TVec q = At(patch->points[static_cast<std::size_t>(k)]);
            EXPECT_TRUE(inBeam(q)) << q.x << " " << q.y << " " << q.z;
        }
    }
    EXPECT_GT(onTarget, 0);

    document.PeriodMode = 3;
    document.SimStart = noon;
    document.SimEnd = noon;
    document.SimStep = 10;
    document.ReflectionLoci = true;
    TLocusAnswers answers;
    window.Item(QStringLiteral("ShadowLocusRunItem"))->trigger();
    ASSERT_EQ(answers.seen.size(), 2u) << (Messages().empty() ? "" : Messages().back());
    ASSERT_EQ(answers.rows.size(), 1u);
    EXPECT_EQ(answers.rows[0], (std::vector<std::string>{"Target", "12:00", "12:00", "0"}));
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, ReflectionKinds,
    ::testing::Values(TCase{CAD_BUILDING, false, 12}, TCase{CAD_HOUSE, false, 12},
                      TCase{CAD_FREE, false, 12}, TCase{CAD_TETTO, false, 12},
                      TCase{CAD_POLYHEDRON, false, 12}, TCase{CAD_TREE, false, 12},
                      TCase{CAD_BUILDING, true, -14}, TCase{CAD_TETTO, true, -5}),
    [](const ::testing::TestParamInfo<TCase>& info) {
        return "Kind" + std::to_string(info.param.kind) + (info.param.south ? "South" : "North");
    });

} // namespace

} // namespace app_ui_reflectionkinds_test_file
