#include "equipment/modulecorrections.h"

#include <cmath>

namespace ModuleCorrections {

const TOutdatedDiodeFactor kOutdatedDiodeFactors[34] = {
    {"CSI(カナディアンソーラー)", "CS6P-200P", 0.770959},
    {"エムエスケイ", "MSX-20", 2.50772},
    {"ケー・アイ・エス", "GT833S-TF", 0.939423},
    {"シャープ(～2006)", "NE-H22S", 0.81817},
    {"シャープ(～2006)", "NE-H34S", 0.81817},
    {"シャープ(～2006)", "NT-140AH", 0.905853},
    {"シャープ(～2006)", "NT-143AJ", 0.905853},
    {"シャープ(～2006)", "NT-143AR", 0.899152},
    {"シャープ(～2006)", "NT-150AK", 0.719681},
    {"シャープ(～2006)", "NT-H140A", 0.905853},
    {"シャープ(～2006)", "NT-K140A", 0.905853},
    {"シャープ(2007～)", "ND-061LV_RV", 0.750842},
    {"シャープ(2007～)", "ND-061LW_RW", 0.317243},
    {"シャープ(2007～)", "ND-114CV", 0.783642},
    {"シャープ(2007～)", "ND-114CW", 0.49778},
    {"シャープ(2007～)", "ND-160AV", 0.777565},
    {"シャープ(2007～)", "ND-160AW", 0.66745},
    {"シャープ(2007～)", "ND-160BW", 0.66745},
    {"シャープ(2007～)", "ND-163AW", 0.66745},
    {"シャープ(2007～)", "ND-191AV", 0.905853},
    {"シャープ(2007～)", "ND-191AW", 0.899152},
    {"ソプレイソーラー", "SR156P-240", 0.946124},
    {"ソプレイソーラー", "SR-180", 0.812},
    {"ソプレイソーラー", "SR-185", 0.744764},
    {"ソプレイソーラー", "SR-190", 0.713604},
    {"ソプレイソーラー", "SR-195", 0.684001},
    {"ソプレイソーラー", "SR-200", 0.684001},
    {"ソプレイソーラー", "SR-205", 0.684001},
    {"京セラ(～2006)", "G136-02", 0.906},
    {"京セラ(～2006)", "R136-02", 0.906},
    {"京セラ(～2006)", "SU41-02", 0.913},
    {"京セラ(～2006)", "SU43-02", 0.875},
    {"京セラ(～2006)", "SU58-02", 0.868},
    {"京セラ(2007～)", "SD46X-QPS-B", 0.874631},
};

void CorrectKnownModuleData(Tpvmodule& m) {
    if (m.Maker == "シェルソーラージャパン" && m.Model == "SJK175A-OBA" &&
        std::abs(m.Voc - 23.6) < 0.1) {
        m.Voc = 29.2;
        m.Adjusted = false;
    }
    if (m.Maker == "パナソニック電工" && m.Model == "MD-MH83RS" && std::abs(m.Ipm - 5.0) < 0.1) {
        m.Ipm = 8.03;
        m.Adjusted = false;
    }
}

bool MarkOutdatedDiodeIndex(Tpvmodule& m) {
    int matches = 0;
    for (const TOutdatedDiodeFactor& row : kOutdatedDiodeFactors) {
        if (m.Maker == row.maker && m.Model == row.model && std::abs(m.Dn - row.dn) < 0.01) {
            m.Adjusted = false;
            ++matches;
        }
    }
    return matches >= 1;
}

} // namespace ModuleCorrections
