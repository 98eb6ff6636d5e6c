// Reflected light in the main window against an independent oracle: a flat
// mirror of known tilt and azimuth in front of a tall wall under reflection
// check, the sun from the NOAA formula, the mirror law's reflected rays met
// with the wall's face. The reflected-light locus run from its menu command
// must record the oracle's hits, its output window list them, and the 3D view
// draw the patch where the oracle puts it.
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
#include "model/build.h"
#include "model/cadtype.h"
#include "model/panel.h"
#include "model/tests/noaaposition.h"
#include "platform/locale.h"
#include "shading/ui/zuzianimationoutputform.h"

#include <QAction>
#include <QApplication>
#include <QCursor>
#include <QDialog>
#include <QImage>
#include <QTabWidget>

#include <algorithm>
#include <cmath>
#include <optional>
#include <string>
#include <vector>

namespace app_ui_reflectionlocus_test_file {

namespace {

using namespace AppTest;

constexpr double kPi = 3.14159265358979323846;
constexpr double kDeg = kPi / 180.0;
// The house sample's site; its clock is taken as the site's local mean time
// (no TMY3 header is read).
constexpr double kLatitude = 36.1;
constexpr double kLongitude = -79.95;
constexpr int kYear = 1970;
constexpr int kFirstMinute = 4 * 60;
constexpr int kLastMinute = 20 * 60;
constexpr int kStep = 10;
// A beam closer than this to a face's edge counts as neither hit nor miss:
// the program's sun and the formula's differ by a few hundredths of a degree.
constexpr double kMargin = 0.5;

struct TVec {
    double x = 0.0, y = 0.0, z = 0.0;
};
TVec operator-(const TVec& a, const TVec& b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
TVec operator+(const TVec& a, const TVec& b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }
TVec operator*(double k, const TVec& a) { return {k * a.x, k * a.y, k * a.z}; }
double Dot(const TVec& a, const TVec& b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
TVec Cross(const TVec& a, const TVec& b) {
    return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}
TVec Unit(const TVec& a) { return (1.0 / std::sqrt(Dot(a, a))) * a; }
TVec At(const TPoint3& p) { return {p.x, p.y, p.z}; }

// Towards the sun in the model's axes (x east, y south, z up) at the local
// mean time on 21 December.
TVec SunAt(int minute) {
    const SunTest::TOraclePosition o = SunTest::NoaaPosition(
        kYear, 12, 21, minute / 60.0 - kLongitude / 15.0, kLatitude, kLongitude);
    const double h = o.altitude * kDeg;
    const double a = o.azimuth * kDeg; // from south, east positive
    return {std::cos(h) * std::sin(a), std::cos(h) * std::cos(a), std::sin(h)};
}

// A vertical rectangle of the model: its corners, its outward normal.
struct TFace {
    std::vector<TVec> corners;
    TVec normal;
};

// What the oracle says of one step: the reflected beam meets the face, misses
// it, or comes too near an edge to tell; with the heights it meets it at.
struct TVerdict {
    enum { Miss, Hit, Unsure } kind = Miss;
    double low = 0.0;
    double high = 0.0;
};

// The mirror's corners sent along the mirror law's reflected ray onto the
// face's plane; the beam's extent across the face (along the face and up)
// against the face's own.
TVerdict Meet(const std::vector<TVec>& mirror, const TVec& normal, const TVec& sun,
              const TFace& face) {
    TVerdict v;
    if (sun.z <= 0.0 || Dot(normal, sun) <= 0.0) {
        return v; // night, or the sun behind the mirror
    }
    const TVec r = 2.0 * Dot(normal, sun) * normal - sun;
    if (Dot(r, face.normal) >= 0.0) {
        return v; // the light leaves the face's side
    }
    const TVec origin = face.corners[0];
    const TVec along = Unit(TVec{face.normal.y, -face.normal.x, 0.0});
    double faceLow = 1e300, faceHigh = -1e300, faceLeft = 1e300, faceRight = -1e300;
    for (const TVec& c : face.corners) {
        faceLeft = std::min(faceLeft, Dot(c - origin, along));
        faceRight = std::max(faceRight, Dot(c - origin, along));
        faceLow = std::min(faceLow, c.z);
        faceHigh = std::max(faceHigh, c.z);
    }
    double left = 1e300, right = -1e300, low = 1e300, high = -1e300;
    for (const TVec& p : mirror) {
        const double lambda = Dot(origin - p, face.normal) / Dot(r, face.normal);
        if (lambda <= 0.0) {
            return v; // the face lies behind the mirror
        }
        const TVec q = p + lambda * r;
        left = std::min(left, Dot(q - origin, along));
        right = std::max(right, Dot(q - origin, along));
        low = std::min(low, q.z);
        high = std::max(high, q.z);
    }
    // The overlap of the beam and the face in both directions.
    const double across = std::min(right, faceRight) - std::max(left, faceLeft);
    const double up = std::min(high, faceHigh) - std::max(low, faceLow);
    v.low = std::max(low, faceLow);
    v.high = std::min(high, faceHigh);
    if (across > kMargin && up > kMargin) {
        v.kind = TVerdict::Hit;
    } else if (across > -kMargin && up > -kMargin) {
        v.kind = TVerdict::Unsure;
    }
    return v;
}

// The vertical faces of the object (its plates as the model makes them),
// each with its outward normal.
std::vector<TFace> VerticalFaces(Tbuttai& object) {
    object.MakePlates(0, nullptr);
    TVec centre;
    int n = 0;
    for (int i = 0; i < object.PlateCount; ++i) {
        const Tplate& p = object.Plates[static_cast<std::size_t>(i)];
        for (int k = 0; k < p.GetPointCount(); ++k) {
            centre = centre + At(p.points[static_cast<std::size_t>(k)]);
            ++n;
        }
    }
    centre = (1.0 / n) * centre;
    std::vector<TFace> faces;
    for (int i = 0; i < object.PlateCount; ++i) {
        const Tplate& p = object.Plates[static_cast<std::size_t>(i)];
        if (p.GetPointCount() < 3) {
            continue;
        }
        TFace face;
        for (int k = 0; k < p.GetPointCount(); ++k) {
            face.corners.push_back(At(p.points[static_cast<std::size_t>(k)]));
        }
        TVec normal = Unit(Cross(face.corners[1] - face.corners[0],
                                 face.corners[2] - face.corners[0]));
        if (std::fabs(normal.z) > 1e-6) {
            continue;
        }
        if (Dot(normal, face.corners[0] - centre) < 0) {
            normal = -1.0 * normal;
        }
        face.normal = normal;
        faces.push_back(face);
    }
    return faces;
}

// Answers the locus dialogs when they open: the settings as stored, then the
// output window, whose first day's impact table and date are kept.
class TLocusAnswers {
public:
    TLocusAnswers()
        : answers_({[this](QWidget* modal) { Answer(modal); },
                    [this](QWidget* modal) { Answer(modal); }}) {}

    std::vector<std::string> seen;
    std::vector<std::vector<std::string>> rows;
    std::string date;
    int tabs = -1;

private:
    void Answer(QWidget* modal) {
        seen.push_back(modal->metaObject()->className());
        auto* dialog = qobject_cast<QDialog*>(modal);
        if (auto* output = qobject_cast<TZuziAnimationOutputForm*>(modal)) {
            tabs = output->findChild<QTabWidget*>()->count();
            date = output->LabelDate->text().toStdString();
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

int MinuteOf(const std::string& hhmm) {
    return std::stoi(hhmm.substr(0, 2)) * 60 + std::stoi(hhmm.substr(3, 2));
}

std::string Clock(int minute) {
    char text[32];
    std::snprintf(text, sizeof text, "%02d:%02d", minute / 60, minute % 60);
    return text;
}

class ReflectionLocus : public TAppFixture {
protected:
    ReflectionLocus() {
        Platform::SetActiveLocale("USA"); // the sample site's
        InstallQtLocusSurfaces();
    }

    // The house sample emptied, then a mirror of eight modules 1 m up, tilted
    // 20 degrees and facing south, and two buildings under reflection check:
    // "Wall N", 100 m high, 8 m north of the mirror and 40 m wide, and
    // "Shed E", 2 m high, 40 m east, which no reflected light reaches.
    void BuildScene(Tkage& document) {
        TCadManager& model = document.GetCadManager();
        for (int i = model.Count() - 1; i >= 0; --i) {
            if (model.Elements()[static_cast<std::size_t>(i)]->GetCadType() != CAD_SUN) {
                model.DeleteObject(i);
            }
        }
        Tpanel mirror;
        mirror.ArrayShape = PANEL_KUKEI;
        mirror.ModuleNumberHorizontal = 4;
        mirror.ModuleNumberVertical = 2;
        mirror.ModuleWidth = 1.0;
        mirror.ModuleHeight = 1.6;
        mirror.SetTilt(20);
        mirror.SetDirection(0);
        mirror.SetPosition({-2.0, 0.0, 1.0});
        mirror.ReflectedLightVisible = true;
        mirror.Name = "Mirror";
        document.AddObject(&mirror);
        document.AddObject(Building("Wall N", -20.0, 20.0, -12.0, -18.0, 100.0).get());
        document.AddObject(Building("Shed E", 40.0, 46.0, 3.0, -3.0, 2.0).get());
    }

    // A box over x0..x1 and the stored y0..y1 (the plan's y negated), h high.
    static std::unique_ptr<Tbuild> Building(const std::string& name, double x0, double x1,
                                            double y0, double y1, double h) {
        auto b = std::make_unique<Tbuild>();
        b->SetDefaultShape();
        b->Vertices[0] = TPoint2(x0, y0);
        b->Vertices[1] = TPoint2(x1, y0);
        b->Vertices[2] = TPoint2(x1, y1);
        b->Vertices[3] = TPoint2(x0, y1);
        b->BasePoint = TPoint2(x0, y0);
        b->Height = h;
        b->ParapetChecked = false;
        b->Name = name;
        b->SetReflectionCheckEnabled(true);
        return b;
    }

    static Tbuttai* Named(TCadManager& model, const std::string& name) {
        for (Tbuttai* object : model.Elements()) {
            if (object->Name == name) {
                return object;
            }
        }
        return nullptr;
    }

    // The module face of the mirror, in the model's coordinates, and its
    // sunward normal.
    static std::vector<TVec> MirrorCorners(Tbuttai& mirror, TVec& normal) {
        mirror.MakePlates(0, nullptr);
        std::vector<TVec> corners;
        for (int i = 0; i < mirror.PlateCount; ++i) {
            const Tplate& p = mirror.Plates[static_cast<std::size_t>(i)];
            if (p.kind != Tplate::kKindModule || p.GetPointCount() < 3) {
                continue;
            }
            for (int k = 0; k < p.GetPointCount(); ++k) {
                corners.push_back(At(p.points[static_cast<std::size_t>(k)]));
            }
            normal = Unit(Cross(corners[1] - corners[0], corners[2] - corners[0]));
            if (normal.z < 0) {
                normal = -1.0 * normal;
            }
            break;
        }
        return corners;
    }
};

TEST_F(ReflectionLocus, TheLocusRunRecordsTheOraclesHitsAndTheViewDrawsThePatch) {
    TSampleWindow house("house");
    App::TMainForm& window = house.window;
    ASSERT_TRUE(house.core.IsDocumentOpen());
    Tkage& document = *house.core.GetDocument();
    Tsetubi site = document.GetSetubi();
    site.tmy3OffsetStation = -1;
    document.SetSetubi(site);
    BuildScene(document);
    TCadManager& model = document.GetCadManager();
    Tbuttai* mirrorObject = Named(model, "Mirror");
    Tbuttai* wall = Named(model, "Wall N");
    Tbuttai* shed = Named(model, "Shed E");
    ASSERT_TRUE(mirrorObject && wall && shed);
    TVec normal;
    const std::vector<TVec> mirror = MirrorCorners(*mirrorObject, normal);
    ASSERT_EQ(mirror.size(), 4u);
    // Tilted 20 degrees towards the south (+y).
    EXPECT_NEAR(std::acos(normal.z) / kDeg, 20.0, 1e-6);
    EXPECT_GT(normal.y, 0.3);
    // The wall's face that looks at the mirror; the shed's four walls.
    std::optional<TFace> south;
    for (const TFace& face : VerticalFaces(*wall)) {
        if (face.normal.y > 0.99) {
            south = face;
        }
    }
    ASSERT_TRUE(south);
    const std::vector<TFace> shedFaces = VerticalFaces(*shed);
    ASSERT_EQ(shedFaces.size(), 4u);

    // The program's sun agrees with the formula at noon, to a fifth of a
    // degree in altitude.
    Ttime noon(kYear, 12, 21, 12, 0, 0);
    model.GetSun().CalcPosition(model.GetSetubi(), noon);
    const TVec s = SunAt(12 * 60);
    EXPECT_NEAR(model.GetSun().GetAltitude() / kDeg, std::asin(s.z) / kDeg, 0.25);
    // The stored azimuth is from the south, east positive.
    EXPECT_NEAR(model.GetSun().Azimuth / kDeg, std::atan2(s.x, s.y) / kDeg, 0.1);

    // The oracle's day: per step, on the wall and on the shed.
    std::vector<TVerdict> onWall;
    int hits = 0;
    for (int m = kFirstMinute; m <= kLastMinute; m += kStep) {
        const TVec sun = SunAt(m);
        onWall.push_back(Meet(mirror, normal, sun, *south));
        hits += onWall.back().kind == TVerdict::Hit ? 1 : 0;
        for (const TFace& face : shedFaces) {
            EXPECT_EQ(Meet(mirror, normal, sun, face).kind, TVerdict::Miss) << Clock(m);
        }
    }
    ASSERT_GT(hits, 20);

    // The run from the menu, for the day of the model time.
    document.SetTime(noon);
    document.PeriodMode = 3;
    document.SimStart = Ttime(kYear, 12, 21, kFirstMinute / 60, kFirstMinute % 60, 0);
    document.SimEnd = Ttime(kYear, 12, 21, kLastMinute / 60, kLastMinute % 60, 0);
    document.SimStep = kStep;
    document.ReflectionLoci = true;
    window.SetActivePage(App::TMainForm::kCadPage);
    QApplication::processEvents();
    TLocusAnswers answers;
    window.Item(QStringLiteral("ShadowLocusRunItem"))->trigger();
    ASSERT_EQ(answers.seen.size(), 2u) << (Messages().empty() ? "" : Messages().back());
    EXPECT_EQ(answers.tabs, 1);
    EXPECT_NE(answers.date.find("12"), std::string::npos) << answers.date;
    EXPECT_NE(answers.date.find("21"), std::string::npos) << answers.date;
    // Every row is the wall's; its intervals hold exactly the oracle's hits
    // (steps too near an edge to tell aside).
    ASSERT_FALSE(answers.rows.empty());
    std::vector<bool> recorded(onWall.size(), false);
    for (const std::vector<std::string>& row : answers.rows) {
        EXPECT_EQ(row[0], "Wall N");
        const int start = MinuteOf(row[1]);
        const int end = MinuteOf(row[2]);
        EXPECT_EQ(std::stoi(row[3]), end - start);
        for (int m = start; m <= end; m += kStep) {
            recorded[static_cast<std::size_t>((m - kFirstMinute) / kStep)] = true;
        }
    }
    for (std::size_t k = 0; k < onWall.size(); ++k) {
        const int minute = kFirstMinute + static_cast<int>(k) * kStep;
        if (onWall[k].kind != TVerdict::Unsure) {
            EXPECT_EQ(recorded[k], onWall[k].kind == TVerdict::Hit) << Clock(minute);
        }
    }

    // The 3D view at noon, from the south: the patch lies on the wall at the
    // oracle's heights (a fifth of a degree of sun moves the light 25 m away
    // by half a metre) and the picture shows it in the reflected-light colour.
    const TVerdict atNoon = onWall[static_cast<std::size_t>((12 * 60 - kFirstMinute) / kStep)];
    ASSERT_EQ(atNoon.kind, TVerdict::Hit);
    document.SetTime(noon);
    document.FitViewToModel(40);
    // The pointer off the view: an object under it is drawn highlighted,
    // over its patch (a test before this one may have left the pointer of
    // the process anywhere).
    QCursor::setPos(window.mapToGlobal(QPoint(window.width() + 400, window.height() + 400)));
    QApplication::processEvents();
    window.Frame3dCad->Control().InvalidatePlates();
    window.Frame3dCad->repaint();
    QApplication::processEvents();
    // The patches of the paint, with the mirror pieces they come from.
    const TRefTable& patches = window.CadFrame()->MainControl().GetReflectionSources();
    ASSERT_FALSE(patches.empty());
    double low = 1e300;
    double high = -1e300;
    for (const auto& [p, source] : patches) {
        EXPECT_EQ(source->owner->Name, "Mirror");
        if (p->kind == Tplate::kKindReflectedLight && p->owner && p->owner->Name == "Wall N") {
            for (int k = 0; k < p->GetPointCount(); ++k) {
                low = std::min(low, p->points[static_cast<std::size_t>(k)].z);
                high = std::max(high, p->points[static_cast<std::size_t>(k)].z);
            }
        }
    }
    EXPECT_NEAR(low, atNoon.low, 0.6);
    EXPECT_NEAR(high, atNoon.high, 0.6);
    const TColor colour = house.core.ColorSetting.ReflectLight;
    const QRgb wanted = qRgb(colour & 0xFF, (colour >> 8) & 0xFF, (colour >> 16) & 0xFF);
    const QImage view = window.Frame3dCad->grab().toImage();
    int lit = 0;
    for (int y = 0; y < view.height(); ++y) {
        for (int x = 0; x < view.width(); ++x) {
            lit += (view.pixel(x, y) & 0xFFFFFF) == (wanted & 0xFFFFFF) ? 1 : 0;
        }
    }
    EXPECT_GT(lit, 50);
}

} // namespace

} // namespace app_ui_reflectionlocus_test_file
