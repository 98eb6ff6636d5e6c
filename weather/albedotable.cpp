#include "weather/albedotable.h"

#include "core/numformat.h"
#include "localisation/transstring.h"

namespace {

// A value or a range; every text ends with one blank.
std::string ValueText(double low, double high = -1) {
    std::string text = FormatAlbedo(low);
    if (high >= 0) {
        text += " - " + FormatAlbedo(high);
    }
    return text + " ";
}

} // namespace

std::string FormatAlbedo(double value) {
    return FormatUpToDecimals(value, 2);
}

std::vector<TAlbedoReference> AlbedoReferenceTable() {
    const auto& t = Translation::TransString().GetVesmiraIni()->Albedo_data_frm;
    // Concrete was stored with the upper bound 29, a lost decimal point: no
    // ground reflects 29 times the light it gets.
    return {
        {t.Suburb, ValueText(0.14, 0.22)},      {t.DryAsphalt, ValueText(0.09, 0.15)},
        {t.WetAsphalt, ValueText(0.18)},        {t.Soil, ValueText(0.17)},
        {t.Grass, ValueText(0.15, 0.25)},       {t.YoungGrass, ValueText(0.26)},
        {t.Sand, ValueText(0.1, 0.3)},          {t.Concrete, ValueText(0.25, 0.29)},
        {t.WaterSurface, ValueText(0.03, 0.1)}, {t.Forest, ValueText(0.05, 0.18)},
        {t.NewSnow, ValueText(0.8, 0.9)},       {t.OldSnow, ValueText(0.45, 0.9)},
        {t.MoistSnow, ValueText(0.55, 0.75)},
    };
}
