#include "model/haikei.h"

#include "cadimport/dxfwriter.h"
#include "cadimport/platefaces.h"

void THaikei::WriteDxf(HBINFILE file, const TColorSetting* scheme,
                       const DxfSettings& settings) const {
    // A copy: building the plates with the scheme's colours leaves the set as it is.
    THaikei copy(*this);
    copy.MakePlates(0, scheme);
    // The set's name is the user's label; layer names must be valid DXF names.
    const std::string layer = ToDxfName(copy.Name);
    for (int i = 0; i < copy.PlateCount; ++i) {
        WritePlateAs3DFaces(layer, file, copy.Plates[static_cast<std::size_t>(i)], settings);
    }
}
