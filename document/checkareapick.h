#pragma once
// A face picked in the CAD view while the check-area picking is on (after the
// check-area dialog's Add): a new check area covering the face, named after
// its host, opened in the check-area dialog.

#include "model/hanshamoni.h"

#include <cstddef>

class TColorSetting;
class Tbuttai;
class Tkage;
class Tplate;

namespace CheckAreaPick {

// The check-area dialog takes at most this many areas.
constexpr std::size_t kMaxPickedCheckAreas = 100;

// Buildings, houses, towers and polyhedra carry check areas.
bool IsCheckAreaHost(int cadType);

// The area covering the whole face (world points, stored y) of the host:
// the scheme's colours, named host + "_" + the first two-digit number that no
// area of the list bears. False when the face has fewer than 3 points or no
// area, or the host is not in the document.
bool MakeAreaOnFace(const Tkage& document, const Tbuttai& host, const Tplate& face,
                    const TColorSetting* colors, const TCheckAreas& existing, Thansha_moni& area);

// The picking turned off, the area appended to the gathered areas and made
// the current one, then the check-area dialog as the menu opens it. Returns
// the dialog's result; 0 when no area was made (a full list of 100, a face
// that is no host's or has no area).
int EditCheckAreaOnFace(Tkage& document, const Tbuttai& host, const Tplate& face,
                        const TColorSetting* colors);

} // namespace CheckAreaPick
