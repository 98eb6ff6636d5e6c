// The design wizard's section of the project document. Whatever the bytes,
// the reader keeps every input in its range, and a record read and written
// again reads back to the same bytes.

#include "fuzz/fuzztarget.h"

#include "document/kage.h"
#include "iv/iv.h"
#include "wizard/calccadwizard.h"
#include "yield/watt.h"

namespace FuzzWizardrecord {

// Reduces a wizard to the bytes its own writer gives. The checks below compare these bytes instead
// of comparing the inputs one by one.
std::string Stored(const TCalcCADWizard& wizard) {
    return Fuzz::WrittenBytes([&](HBINFILE f) { wizard.Write(f); });
}

void Read(std::string_view data) {
    Tkage document;
    TIV iv;
    Twatt watt;
    TCalcCADWizard wizard(&document, &iv, &watt);
    {
        Fuzz::TInputFile input(data);
        // The answer is left unused on purpose: a refused record must also leave the inputs in
        // range, so the checks below run either way.
        wizard.Read(input.Open());
    }
    VSM_FUZZ_CHECK(wizard.mountKind >= 0 && wizard.mountKind <= 9);
    VSM_FUZZ_CHECK(wizard.moduleCount >= 0 &&
                   wizard.moduleCount <= TCalcCADWizard::kMaxModuleCount);
    for (const TWizardRoofSide& side : wizard.roofSides) {
        VSM_FUZZ_CHECK(side.horizontal >= 0 && side.vertical >= 0 && side.total >= 0);
    }
    VSM_FUZZ_CHECK(wizard.modulesW >= 0 && wizard.modulesL >= 0 && wizard.standW >= 0 &&
                   wizard.standL >= 0);
    // Comparison starts from the first rewrite, not from data: reading may bring inputs into
    // range, so arbitrary bytes need not come back unchanged, but a record the writer made must.
    const std::string once = Stored(wizard);
    TCalcCADWizard again(&document, &iv, &watt);
    {
        Fuzz::TInputFile input(once);
        // The writer's own output has to be accepted; a refusal here is a failure.
        VSM_FUZZ_CHECK(again.Read(input.Open()));
    }
    VSM_FUZZ_CHECK(Stored(again) == once);
}

void Seeds(const Fuzz::TSeedSink& seed) {
    Tkage document;
    TIV iv;
    Twatt watt;
    TCalcCADWizard wizard(&document, &iv, &watt);
    seed("defaults", Stored(wizard));
    // Lies within the 0 to 9 that Read checks.
    wizard.mountKind = 6;
    wizard.originX = 12.0;
    wizard.originY = -3.5;
    wizard.roofSides[1] = {true, 5, 3, 15};
    wizard.modulesW = 4;
    wizard.standW = 2;
    wizard.fInterval = {1.0, 3.0, 2.0};
    wizard.buildingSizeAuto = false;
    wizard.drawGround = false;
    seed("flat-roof", Stored(wizard));
}

} // namespace FuzzWizardrecord

VSM_FUZZ_TARGET(wizardrecord, FuzzWizardrecord::Read, FuzzWizardrecord::Seeds)
