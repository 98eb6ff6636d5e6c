#pragma once
// The check-area dialog's rules apart from its form: the outline grid (column
// 0 the row numbers, columns 1 and 2 the x and y of the area's polygon in the
// face plane, one point a row from row 1) against the area's polygon, the
// polygon check, the name rules of Change and Copy, the copy's proposed name
// and the mouse frame's size from the face.

#include "core/gridtext.h"
#include "model/hanshamoni.h"
#include "objectdialogs/outlinegrid.h"

#include <optional>
#include <string>
#include <vector>

namespace ObjectDialogs {

// Coordinates within +/-500 m of the face origin.
constexpr double kCheckAreaLimit = 500.0;
// Neighbours closer than 0.02 m are one point.
constexpr double kCheckAreaMinSquaredDistance = 0.0004;
constexpr int kMaxCheckAreas = 100;
// Encoded bytes of a name.
constexpr std::size_t kCheckAreaNameBytes = 100;
constexpr double kCheckAreaFrameDefaultSize = 10.0;
constexpr double kCheckAreaFrameMinSize = 0.1;
constexpr double kCheckAreaFrameMaxSize = 1000.0;

// The grid's data rows are all rows but the header.
TOutlineGridConfig CheckAreaGridConfig(const IGridCells& grid);

// The number of grid rows that the area needs: its points, two empty rows and
// the header.
int CheckAreaGridRows(const Thansha_moni& area);
// Rows 1..points show the polygon, the rows after them are empty; every row is
// numbered. The grid must have CheckAreaGridRows rows at least.
void CheckAreaToGrid(const Thansha_moni& area, IGridCells& grid);
// The rows with both cells filled, in grid order, become the polygon.
void GridToCheckArea(const IGridCells& grid, Thansha_moni& area);
// The coordinates the grid's cells hold since their last commit, by row
// index (row - 1); a row beyond the vectors holds none.
struct TCheckAreaCoordinates {
    std::vector<std::optional<double>> X;
    std::vector<std::optional<double>> Y;
    // The area's polygon, as CheckAreaToGrid shows it.
    void Load(const Thansha_moni& area);
};
// Commits the text of cell (col, row): a coordinate within +/-500 m is stored
// and shown formatted, an empty cell clears it, any other text shows the
// stored coordinate again (empty when none).
void CommitCheckAreaCell(IGridCells& grid, TCheckAreaCoordinates& stored, int col, int row);
// Every coordinate cell committed in turn, row by row (after a paste, an
// inserted or a deleted row).
void CommitCheckAreaCells(IGridCells& grid, TCheckAreaCoordinates& stored);
// Fewer than 3 complete rows, or neighbours (the last with the first) closer
// than 0.02 m, fail.
TOutlineGridCheck CheckCheckAreaGrid(const IGridCells& grid);

enum class TCheckAreaName { Passed, Empty, TooLong, Taken };
// Change (ignoreIndex = the area renamed) and Copy (ignoreIndex = -1): a name
// empty after trimming blanks and control characters, longer than 100 encoded
// bytes or borne by another area of the list fails.
TCheckAreaName CheckCheckAreaName(const TCheckAreas& areas, const std::string& name,
                                  int ignoreIndex);
// The message of a failed name check; empty when it passed.
std::string CheckAreaNameText(TCheckAreaName check);

// base + "-" + 001..100, the first that no area bears (the last tried when
// all are taken).
std::string ProposeCheckAreaCopyName(const TCheckAreas& areas, const std::string& base);

// The area first shown: the document's current index, or 0 when that is
// negative or not below the count.
int CheckAreaStartIndex(int documentIndex, std::size_t count);

// 1.5 x the largest x or y of the face outline, over its points up to the
// first not set (beyond 29999.9996); 10 without such points or an area.
double FitCheckAreaFrameSize(const Thansha_moni* area);

// The area's picture as the CAD view sees it: the face plate and the area's
// plates (MakeCheckPlates made) turned by the view's azimuth and elevation
// (degrees), scaled so that the larger side of the face's projected box spans
// two thirds of the picture's width, centred on the picture, y up; pixel
// points. Empty without a face plate or for a face seen edge-on to a point.
struct TCheckAreaPicture {
    std::vector<TPoint2> Face;
    std::vector<std::vector<TPoint2>> Areas;
};
TCheckAreaPicture ProjectCheckAreaPicture(const Thansha_moni& area, double azimuth,
                                          double elevation, double width, double height);

} // namespace ObjectDialogs
