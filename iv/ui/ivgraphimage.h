#pragma once
// The I-V image saved as a Windows bitmap, and the array boxes on the pages
// of a print job.

#include "core/rect.h"

#include <string>
#include <vector>

class TIV;
class Tkage;
class Tpanel;

namespace Common::Print {
class TPage;
}

// The image of the answer (an index beyond the answers draws answer 0) for a
// page of the rectangle's width w, in a bitmap w wide and as tall as the
// whole drawing (w / 16 + 1.25 w). False and no file when the chart would be
// under 50 pixels, or when the file cannot be written.
bool SaveGraphImage(const TIV& iv, const Tkage& document, const std::string& path,
                    const TRect& rect, void* owner, int answer);
// The height of the bitmap for a rectangle w wide.
int GraphImageHeight(int width);

// The boxes of the arrays from the first rectangle of the page on, new
// preview pages as they fill.
void PrintArrayPatterns(const TIV& iv, Common::Print::TPage& page, const TRect& first,
                        const std::vector<const Tpanel*>& arrays, double scale);
