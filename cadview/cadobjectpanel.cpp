// The inspector adapter of PV arrays. Most special features are open only
// while the array's option set allows them, so that a feature that is on
// blocks the ones it excludes, and can still be switched off.

#include "cadview/cadobjects.h"

#include "model/panel.h"

#include <cmath>

namespace CadInspector {

namespace {

// A pitch stored as 0.02 m is shown as 20, and an entry of 35 is stored as 0.035 m.
constexpr double kPitchUnit = 0.001; // shown in mm, stored in m

} // namespace

// The cast needs no check, because the constructor hands the base a copy that it has just made as
// a Tpanel.
Tpanel& TCadObjectPanel::Panel() const {
    return static_cast<Tpanel&>(*GetButtai());
}

// Asks the copy anew on each call, so the answer follows its current state. For a mask of several
// bits, one enabled bit is enough.
bool TCadObjectPanel::Allows(int32_t option) const {
    return (Panel().GetEnabledOptions() & option) != 0;
}

// The base must own the new copy before Panel() can be used, so p is taken in the body. The row
// lambdas below keep p or this: p refers to the copy on the heap, not to the object passed in, so
// the rows work as long as the adapter lives. The order of the calls is the order of the rows.
TCadObjectPanel::TCadObjectPanel(const Tpanel& object, int index)
    : TCadObjectButtai(std::make_unique<Tpanel>(object), index) {
    Tpanel& p = Panel();
    // Sets the array's field only while the option is allowed.
    const auto whileAllowed = [this](int32_t option, auto set) {
        // The option is tested at each write and not when the row is published, so switching on
        // one feature blocks later writes to the rows it excludes. A refused write is dropped
        // silently and the getter goes on showing the old value. The generic parameter lets one
        // helper serve the bool, integer and float rows.
        return [this, option, set](auto v) {
            if (Allows(option)) {
                set(v);
            }
        };
    };

    // The mask holds no kRowReflection, so PV arrays get the height row but no
    // ReflectionCheckEnabled row.
    PublishCommon(kRowZ);
    PublishString(
        "ModuleMaker", [&p] { return p.GetModuleMaker(); },
        [&p](const std::string& v) { p.SetModuleMaker(v); });
    PublishString(
        "ModuleModelNumber", [&p] { return p.GetModuleModelNumber(); },
        [&p](const std::string& v) { p.SetModuleModelNumber(v); });
    PublishDirection(false);
    PublishFloat(
        "Tilt", [&p] { return p.Tilt; }, [&p](double v) { p.SetTilt(v); });
    PublishBool(
        "TiltExtension", [&p] { return p.TiltExtension; },
        whileAllowed(kOptionTiltExtension, [&p](bool v) { p.SetTiltExtension(v); }));
    PublishFloat(
        "RelativeDirection", [&p] { return p.RelativeDirection; },
        [&p](double v) {
            // The flag is read at write time: a relative direction or tilt entered while
            // TiltExtension is off is dropped, so the extension has to be switched on first.
            if (p.TiltExtension) {
                p.SetRelativeDirection(v);
            }
        });
    PublishFloat(
        "RelativeTilt", [&p] { return p.RelativeTilt; },
        [&p](double v) {
            if (p.TiltExtension) {
                p.SetRelativeTilt(v);
            }
        });
    PublishEnum(
        "ArrayShape", "TArrayShape", {"PANEL_KUKEI", "PANEL_NINI", "PANEL_HISI", "PANEL_BARA"},
        [&p] { return static_cast<int64_t>(p.ArrayShape); },
        [&p](int64_t v) {
            // Free rows and scattered modules are laid out in the array dialog only.
            if (v == PANEL_KUKEI || v == PANEL_HISI) {
                p.SetArrayShape(static_cast<TArrayShape>(v));
            }
        });
    PublishInteger(
        "ModuleNumberHorizontal", [&p] { return p.ModuleNumberHorizontal; },
        [&p](int64_t v) {
            // The range is tested on the 64-bit value; after the cast to int a huge number could
            // have wrapped into a valid count.
            if (v > 0 && v <= Tpanel::kMaxModules) {
                p.SetModuleNumberHorizontal(static_cast<int>(v));
            }
        });
    PublishInteger(
        "ModuleNumberVertical", [&p] { return p.ModuleNumberVertical; },
        [&p](int64_t v) {
            // The rhombus limit applies to any count; the model folds it.
            if (v > 0 && (p.ArrayShape == PANEL_HISI || v <= Tpanel::kMaxModules)) {
                p.SetModuleNumberVertical(
                    static_cast<int>(std::min<int64_t>(v, Tpanel::kMaxModules)));
            }
        });
    PublishEnum(
        "ModuleOrientation", "TModuleOrientation", {"TATE", "YOKO"},
        [&p] { return static_cast<int64_t>(p.ModuleOrientation); },
        [&p](int64_t v) {
            if (v == TATE || v == YOKO) {
                p.SetModuleOrientation(static_cast<TModuleOrientation>(v));
            }
        });
    // The model counts half modules as an integer, so a stored 3 is shown as 1.5.
    PublishFloat(
        "RhombusDifference", [&p] { return p.RhombusDifference * 0.5; },
        [&p](double v) {
            // Not-a-number would pass both limits below, since its comparisons are false, and
            // casting it to int is undefined. Infinite values are ignored too, not clamped.
            if (!std::isfinite(v)) {
                return;
            }
            // Rounds to the nearest half: 1.3 gives floor(3.1) = 3 and is then shown as 1.5, while
            // -2 gives -4 and is raised to 0. The upper limit is compared as a double, so the cast
            // only meets values that fit.
            const double halfSteps = std::floor(v * 2.0 + 0.5);
            p.SetRhombusDifference(halfSteps > Tpanel::kMaxModules * 2
                                       ? Tpanel::kMaxModules * 2
                                       : static_cast<int>(std::max(halfSteps, 0.0)));
        });
    PublishEnum(
        "RhombusDirection", "TRhombusDirection", {"rdLeft", "rdRight"},
        [&p] { return static_cast<int64_t>(p.RhombusDirection); },
        [&p](int64_t v) {
            // The field is assigned directly, with no setter behind it, so this test alone keeps
            // other values out.
            if (v == rdLeft || v == rdRight) {
                p.RhombusDirection = static_cast<TRhombusDirection>(v);
            }
        });
    // This row and the next have no setter and only display the value.
    PublishEnum("FreeArrayModuleOrder", "TModuleOrder", {"moTop", "moBottom"},
                [&p] { return static_cast<int64_t>(p.FreeArrayModuleOrder); });
    PublishEnum("FreeArrayJustification", "TFreeJustification",
                {"PANEL_LEFT", "PANEL_CENTER", "PANEL_RIGHT"},
                [&p] { return static_cast<int64_t>(p.FreeArrayJustification); });
    PublishFloat(
        "PitchHorizontal", [&p] { return p.PitchHorizontal / kPitchUnit; },
        [&p](double v) { p.SetPitchHorizontal(v * kPitchUnit); });
    PublishFloat(
        "PitchVertical", [&p] { return p.PitchVertical / kPitchUnit; },
        [&p](double v) { p.SetPitchVertical(v * kPitchUnit); });
    PublishOwnColor("ColorMain", p.ColorMain);
    PublishOwnColor("ColorMainShade", p.ColorMainShade);
    PublishOwnColor("ColorOfFrame", p.ColorOfFrame);
    PublishOwnColor("ColorReflectedLight", p.ColorReflectedLight);
    PublishFloat(
        "LightTransmittance", [&p] { return p.LightTransmittance; },
        [&p](double v) { p.SetLightTransmittance(v); });
    PublishBool(
        "ReflectedLightVisible", [&p] { return p.ReflectedLightVisible; },
        whileAllowed(kOptionReflectedLight, [&p](bool v) { p.ReflectedLightVisible = v; }));
    PublishEnum(
        "TrackingType", "TTrackingType",
        {"PANEL_TUIBI_NASI", "PANEL_TUIBI_HOI", "PANEL_TUIBI_BOTH", "PANEL_TUIBI_KSYA"},
        [&p] { return static_cast<int64_t>(p.TrackingType); },
        whileAllowed(kOptionTracking, [&p](int64_t v) {
            // The range test relies on the enumerators running without a gap from the first to the
            // last named here; the two tracking rows below do the same.
            if (v >= PANEL_TUIBI_NASI && v <= PANEL_TUIBI_KSYA) {
                p.SetTrackingType(static_cast<TTrackingType>(v));
            }
        }));
    PublishEnum(
        "TrackingSetting", "TTrackingSetting", {"tsBasic", "tsMeter", "tsLegacy"},
        [&p] { return static_cast<int64_t>(p.TrackingSetting); },
        whileAllowed(kOptionTracking, [&p](int64_t v) {
            if (v >= tsBasic && v <= tsLegacy) {
                p.SetTrackingSetting(static_cast<TTrackingSetting>(v));
            }
        }));
    PublishEnum(
        "TrackingBasicPos", "TTrackingPosition",
        {"tpLeftTop", "tpLeftCenter", "tpLeftBottom", "tpCenterTop", "tpCenter", "tpCenterBottom",
         "tpRightTop", "tpRightCenter", "tpRightBottom"},
        [&p] { return static_cast<int64_t>(p.TrackingBasicPos); },
        whileAllowed(kOptionTracking, [&p](int64_t v) {
            if (v >= tpLeftTop && v <= tpRightBottom) {
                p.SetTrackingBasicPos(static_cast<TTrackingPosition>(v));
            }
        }));
    PublishFloat(
        "TrackingDetailPosX", [&p] { return p.TrackingDetailPosX; },
        whileAllowed(kOptionTracking, [&p](double v) {
            // X goes straight into the field, so the finite test stands here; Y is passed to the
            // model's setter instead.
            if (std::isfinite(v)) {
                p.TrackingDetailPosX = v;
            }
        }));
    PublishFloat(
        "TrackingDetailPosY", [&p] { return p.TrackingDetailPosY; },
        whileAllowed(kOptionTracking, [&p](double v) { p.SetTrackingDetailPosY(v); }));
    // The arch rows are gated by the option and not by ArchChecked, so this adapter passes on the
    // tilts even while the arch is switched off. The roof material rows work the same way.
    PublishBool(
        "ArchChecked", [&p] { return p.ArchChecked; },
        whileAllowed(kOptionArch, [&p](bool v) { p.ArchChecked = v; }));
    PublishFloat(
        "ArchTiltStart", [&p] { return p.ArchTiltStart; },
        whileAllowed(kOptionArch, [&p](double v) { p.SetArchTiltStart(v); }));
    PublishFloat(
        "ArchTiltEnd", [&p] { return p.ArchTiltEnd; },
        whileAllowed(kOptionArch, [&p](double v) { p.SetArchTiltEnd(v); }));
    // The radius comes from a method of the copy and has no setter, so it can only be read.
    PublishFloat("ArchRadius", [&p] { return p.GetArchRadius(); });
    PublishBool(
        "RoofMaterialChecked", [&p] { return p.RoofMaterialChecked; },
        whileAllowed(kOptionRoofMaterial, [&p](bool v) { p.RoofMaterialChecked = v; }));
    PublishFloat(
        "RoofMaterialInterval", [&p] { return p.RoofMaterialInterval; },
        whileAllowed(kOptionRoofMaterial, [&p](double v) { p.SetRoofMaterialInterval(v); }));
    PublishFloat(
        "RoofMaterialTilt", [&p] { return p.RoofMaterialTilt; },
        whileAllowed(kOptionRoofMaterial, [&p](double v) { p.SetRoofMaterialTilt(v); }));
}

} // namespace CadInspector
