#pragma once
// The link rules of the shadow scans: a face attached to another (a module
// laid on its roof face) casts no shadow, and no face shades what is
// attached to it. The scans test a pair's overlap, find which face lies in
// front and ask these rules before they clip; a pair that neither order lets
// shade is not tested at all.

#include "geometry/plate.h"

namespace Calc::Shadow {

// The caster, lying in front, may shade the receiver.
inline bool LinksLetShade(const Tplate& caster, const Tplate& receiver) {
    return caster.linkRole != Tplate::kLinkAttached &&
           !(receiver.linkRole == Tplate::kLinkAttached && receiver.linkKey1 == caster.linkKey1 &&
             receiver.linkKey2 == caster.linkKey2);
}

// Whichever of the two lies in front, it may shade the other.
inline bool LinksLetEitherShade(const Tplate& a, const Tplate& b) {
    return LinksLetShade(a, b) || LinksLetShade(b, a);
}

} // namespace Calc::Shadow
