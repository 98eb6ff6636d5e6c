/*
 * Builds a separate model from a copy that is emptied of its objects and refilled with clones of
 * the source's objects, leaving out the edited one.
 */
#include "sitetools/locatescratch.h"

#include "document/cadmanager.h"
#include "model/buttai.h"
#include "model/makeplates.h"

std::unique_ptr<TCadManager> MakeLocateScratch(const TCadManager& model, const Tbuttai& edited) {
    auto scratch = std::make_unique<TCadManager>(model);
    // The copy's own clones go: the list hands an erased object back.
    while (scratch->Count() > 0) {
        std::unique_ptr<Tbuttai> clone(scratch->At(scratch->Count() - 1));
        scratch->Erase(scratch->Count() - 1);
    }
    for (const Tbuttai* object : model.Elements()) {
        // An edited object with a negative id is matched by address alone.
        if (object == &edited || (edited.Id >= 0 && object->Id == edited.Id)) {
            continue;
        }
        if (Tbuttai* copy = CloneButtaiCopy(object)) {
            scratch->Add(copy);
        }
    }
    return scratch;
}
