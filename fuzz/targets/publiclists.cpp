// The public lists the bundled equipment databases are made from: the
// Sandia module list and the CEC inverter list (CSV with three header lines).
// The first input byte chooses the list (bit 0). Whatever the text, every
// module kept can be calculated, and the inverters are at most 300, each
// with an efficiency of at most 1.

#include "fuzz/fuzztarget.h"

#include "equipment/moduledatabase.h"
#include "equipment/publiclists.h"
#include "platform/tests/textforms.h"

#include <cmath>

namespace FuzzPublicLists {

// Takes the selector off the front first, so the text copied after it starts at the list's own
// first byte. Empty or unreadable text that yields no entries passes, since the checks run per
// entry kept.
void Read(std::string_view data) {
    const unsigned char mode = Fuzz::Selector(data);
    const std::string text(data);
    // Only bit 0 counts: 0x01 and 0xFF both read the inverter list, 0x00 and 0x02 the module list.
    if (mode & 1) {
        const Tinv_DataBase table = PublicLists::InvertersFromCecList(text);
        VSM_FUZZ_CHECK(table.Inverters.size() <=
                       static_cast<std::size_t>(PublicLists::kInverterCount));
        for (const Tinv& v : table.Inverters) {
            // Written as a negated comparison, so exactly 1.0 passes, and so does a NaN, for which
            // the comparison is false.
            VSM_FUZZ_CHECK(!(v.Efficiency > 1.0));
        }
        return;
    }
    // Modules is named directly on the result. If the table is returned by value, binding the loop
    // to its member keeps the whole table alive until the loop ends.
    for (const Tpvmodule& m : PublicLists::ModulesFromSandiaList(text).Modules) {
        // The loop sees the entries as const, so repair and fit work on a copy. Repair comes
        // first: the fit is demanded of the repaired entry, not of the entry as the list gave it.
        Tpvmodule copy = m;
        ModuleDatabase::RepairEntry(copy);
        VSM_FUZZ_CHECK(copy.FitDiodeParameters(true));
    }
}

// Each seed is one selector byte followed by a list. The literal pieces join without a separator,
// so a value may run over two of them: "-0." and "1703" make -0.1703.
void Seeds(const Fuzz::TSeedSink& seed) {
    // The head of each bundled list.
    const std::string sandia =
        "Name,Vintage,Area,Material,Cells in Series,Parallel "
        "Strings,Isco,Voco,Impo,Vmpo,Aisc,Aimp,C0,C1,Bvoco,Mbvoc,Bvmpo,Mbvmp,N,C2,C3,A0,A1,A2,A3,"
        "A4,B0,B1,B2,B3,B4,B5,DTC,FD,A,B,C4,C5,IXO,IXXO,C6,C7,Notes\r\n"
        "Units,,,,,,A,V,A,V,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,\r\n"
        "[0],snl_sandia_vintage,snl_area,snl_material,snl_series_cells,snl_parallel_cells,snl_isco,"
        "snl_voco,snl_impo,snl_vmpo,snl_aisc,snl_aimp,snl_c0,snl_c1,snl_bvoco,snl_mbvoc,snl_bvmpo,"
        "snl_mbvmp,snl_n,snl_c2,snl_c3,snl_a0,snl_a1,snl_a2,snl_a3,snl_a4,snl_b0,snl_b1,snl_b2,snl_"
        "b3,snl_b4,snl_b5,snl_dtc,snl_fd,snl_a,snl_b,snl_c4,snl_c5,snl_ixo,snl_ixxo,snl_c6,snl_c7,"
        "snl_sandia_notes\r\n"
        "Advent Solar AS160 [ "
        "2006],2006,1.312,mc-Si,72,1,5.564,42.832,5.028,32.41,0.000537,-0.000491,1.0233,-0.0233,-0."
        "1703,0,-0.1731,0,1.174,-0.76444,-15.5087,0.9281,0.06615,-0.01384,0.001298,-0.000046,1,-0."
        "002438,0.0003103,-0.00001246,2.11E-07,-1.36E-09,3,1,-3.35,-0.1161,0.9974,0.0026,5.54,3.56,"
        "1.173,-0.173,Source: Sandia National Laboratories Updated 9/25/2012 Module Database\r\n"
        "Advent Solar Ventura 210 [ "
        "2008],2008,1.646,mc-Si,60,1,8.34,35.31,7.49,27.61,0.00077,-0.00015,0.937,0.063,-0.133,0,-"
        "0.135,0,1.495,0.0182,-10.758,0.9067,0.09573,-0.0266,0.00343,-0.0001794,1,-0.002438,0."
        "00031,-0.00001246,2.11E-07,-1.36E-09,3,1,-3.45,-0.077,0.972,0.028,8.25,5.2,1.067,-0.067,"
        "Source: Sandia National Laboratories Updated 9/25/2012 Module Database\r\n";
    const std::string cec =
        "Name,Vac,Pso,Paco,Pdco,Vdco,C0,C1,C2,C3,Pnt,Vdcmax,Idcmax,Mppt_low,Mppt_high,CEC_Date,CEC_"
        "Type\r\n"
        "Units,V,W,W,W,V,1/W,1/V,1/V,1/V,W,V,A,V,V,,\r\n"
        "[0],inv_snl_ac_voltage,inv_snl_pso,inv_snl_paco,inv_snl_pdco,inv_snl_vdco,inv_snl_c0,inv_"
        "snl_c1,inv_snl_c2,inv_snl_c3,inv_snl_pnt,inv_snl_vdcmax,inv_snl_idcmax,inv_snl_mppt_low,"
        "inv_snl_mppt_hi,inv_cec_date,inv_cec_type\r\n"
        "ABB: MICRO-0.25-I-OUTD-US-208 "
        "[208V],208,2.089607,250,259.588593,40,-0.000041,-0.000091,0.000494,-0.013171,0.075000,50,"
        "6.489715,30,50,n/a,Utility Interactive\r\n"
        "ABB: MICRO-0.25-I-OUTD-US-240 "
        "[240V],240,2.240412,250,259.492065,40,-0.000039,-0.000132,0.002418,-0.014926,0.075000,50,"
        "6.487302,30,50,n/a,Utility Interactive\r\n";
    // The selector is built by count because a plain "\0" literal would convert to an empty
    // string, and the list's first letter would then be taken as the selector.
    seed("sandia", std::string(1, '\0') + sandia);
    seed("cec", std::string(1, '\1') + cec);
    // As editors save them again.
    seed("sandia-cr", std::string(1, '\0') + PlatformTest::InForm(sandia, "CR"));
    // The selector is put in front after the conversion. Converted together with the list, it
    // would stand behind the mark, and the mark's first byte would choose the reader.
    seed("sandia-utf8-mark", std::string(1, '\0') + PlatformTest::InForm(sandia, "UTF-8 mark"));
    // In UTF-16 the ASCII letters carry zero bytes, so this text has to travel with its length, as
    // std::string does.
    seed("cec-utf16le", std::string(1, '\1') + PlatformTest::InForm(cec, "UTF-16LE mark"));
    seed("cec-utf16be", std::string(1, '\1') + PlatformTest::InForm(cec, "UTF-16BE mark"));
}

} // namespace FuzzPublicLists

VSM_FUZZ_TARGET(publiclists, FuzzPublicLists::Read, FuzzPublicLists::Seeds)
