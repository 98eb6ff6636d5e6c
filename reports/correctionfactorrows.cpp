/*
 * Pairs five monthly loss factors with their two names; the rows hold references, so the factors
 * passed in must outlive the returned array and must not be a temporary.
 */
#include "reports/correctionfactorrows.h"

#include "localisation/transstring.h"

std::array<TCorrectionFactorRow, 5> CorrectionFactorRows(const TLossFactor& factors) {
    const auto& texts = Translation::TransString().GetVesmiraIni()->CorrectionFactor;
    return {{
        {factors.AnnualIrrVar, texts.AnnualIrrVar, texts.AnnualIrrVarAve},
        {factors.OtherInclinedIrr, texts.OtherInclinedIrr, texts.OtherInclinedIrrAve},
        {factors.IrrEffect, texts.IrrEffect, texts.IrrEffectAve},
        {factors.OtherDc, texts.OtherDc, texts.OtherDcAve},
        {factors.OtherAc, texts.OtherAc, texts.OtherAcAve},
    }};
}
