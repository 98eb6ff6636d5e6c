#pragma once
// Many points against one plate's view polygon, with the answers of
// Tplate::Contains and Tplate::ContainsWithMargin. Those sum the angles that
// the edges subtend (an acos per vertex); here a point clear of every edge is
// decided by its winding number, which for such a point is what the angle sum
// counts; a point within the band along an edge is either in the margin that
// ContainsWithMargin answers 0 for before any angle (tested in its own
// arithmetic) or handed to the plate's own test. Set copies the edges; the
// plate must not change while the answers are used.
//
// Most edges are far from a point: an edge whose box, widened by twice the
// band, misses the point can neither hold it in its band nor (when the point
// is above or below the widened box) be crossed by its ray, so the distance
// and, there, the crossing are not worked out. Rounding cannot undo that
// verdict while every coordinate is below kBoxLimit; a plate with larger ones
// takes every edge in full.
//
// Nor can rounding turn the side of a point that lies beside an edge's
// widened box (more than twice the band from it in x), or beyond a few bands
// from its line: the ray from such a point crosses an edge that spans its y
// exactly when the edge lies to its right, as the sign of the cross product
// says. So a row of points takes, edge by edge, only a comparison of x, and a
// block of points clear of every edge in this way lies wholly inside or
// wholly outside: one point answers for it.

#include <cstddef>
#include <vector>

class Tplate;

class TPointInPlate {
public:
    // Points nearer an edge than this take the angle sum.
    static constexpr double kBand = 0.001;
    // Coordinates up to this size round by far less than a band (the error of
    // the few operations on them stays below 1e-8).
    static constexpr double kBoxLimit = 1e6;

    // Set again from the plate that it was last set from, with the same view
    // x and y to the bit, changes nothing and costs a comparison of them.
    void Set(const Tplate& plate);
    bool Contains(double x, double y) const;
    int ContainsWithMargin(double x, double y) const;
    // inside[i] = use[i] && Contains(xs[i], y) for the n points of a row, with
    // the edges that take part for no point of the row sorted out once.
    void ContainsRow(double y, const double* xs, const bool* use, int n, bool* inside) const;
    // The answer of ContainsGrid.
    enum class TGridAnswer {
        None,  // no point asked about lies inside; inside is left as it is
        All,   // every point asked about lies inside; inside is left as it is
        Points // inside holds the answers
    };
    // useX[c] && useY[k] && Contains(xs[c], ys[k]) for the grid of nx columns
    // and ny rows, in inside[c + nx * k] unless one answer holds for all.
    TGridAnswer ContainsGrid(const double* xs, const bool* useX, int nx, const double* ys,
                             const bool* useY, int ny, bool* inside) const;

    // The rows of grids that share their y values and the rows used (a row
    // of modules): each row's edges are sorted out once, for the first grid
    // that needs them, for all that follow while the test is set from the
    // same plate.
    class TGridRows;
    // The answers of the ContainsGrid above for the rows' ys and useY.
    TGridAnswer ContainsGrid(const double* xs, const bool* useX, int nx, TGridRows& rows,
                             bool* inside) const;

private:
    // Set from this plate, whose view x and y are those of the edges.
    bool IsSetFrom(const Tplate& plate) const;
    // The winding number of a point clear of every edge; false when the point
    // lies within the band of one. With marginTests, margin becomes 0 when
    // the point lies where Tplate::ContainsWithMargin answers 0 for certain.
    bool Winding(double x, double y, int& winding, bool marginTests, int& margin) const;

    template <bool Boxed>
    bool EdgeWinding(double x, double y, int& winding, bool marginTests, int& margin) const;

    // The points of a row asked about as ContainsRow answers, of the edges
    // given (those that may meet the row: all, or the grid's). With a
    // columns range, every point used lies in [x0, x1] within the plate's
    // box and below kBoxLimit: when every edge's span of x in full lies off
    // that range, one answer holds for the row. Rising columns (every x, used
    // or not, at least the one before) meet each edge's span in one run.
    struct TColumns {
        bool held = false;
        bool rising = false;
        double x0 = 0.0;
        double x1 = 0.0;
    };
    void RowAnswers(double y, const double* xs, const bool* use, int n, bool* inside,
                    const double* const* edges, int edgeCount, const TColumns& columns) const;

    // Plates with more edges take ContainsRow point by point.
    static constexpr int kMaxRowEdges = 64;

    // A row's part of RowAnswers, which depends on its y and the edges given
    // alone: how the row is answered and, taken edge by edge, the edges that
    // take part, what a crossing counts left of each, and each one's span.
    struct TRowEdges {
        enum class TWay { Outside, PointByPoint, ByEdges };
        TWay way = TWay::Outside;
        double y = 0.0;
        int m = 0;
        const double* row[kMaxRowEdges];
        double low[kMaxRowEdges];
        double high[kMaxRowEdges];
        int left[kMaxRowEdges];
    };
    void SortRow(double y, const double* const* edges, int edgeCount, TRowEdges& sorted) const;
    void AnswerRow(const TRowEdges& sorted, const double* xs, const bool* use, int n, bool* inside,
                   const TColumns& columns) const;
    // The edges that may meet a row of a grid whose used rows span [y0, y1].
    int GridRowEdges(double y0, double y1, const double** rowEdges) const;
    // ContainsGrid from the block of the used points on.
    TGridAnswer GridAnswers(const double* xs, const bool* useX, int nx, int firstX, double x0,
                            double x1, const double* ys, const bool* useY, int ny, int firstY,
                            double y0, double y1, bool numbers, TGridRows* rows,
                            bool* inside) const;

    static constexpr std::size_t kStride = 14;
    // The point of a row within an edge's span: each edge in full, the angle
    // sum near one.
    bool InFull(double x, double y, const double* const* row, int m) const;

    // Rows of more points take their edges point by point.
    static constexpr int kMaxRunPoints = 64;

    const Tplate* plate_ = nullptr;
    // Changes whenever Set takes another plate or other edges.
    unsigned long long setting_ = 0;
    int count_ = 0;
    double minX_ = 0.0;
    double maxX_ = 0.0;
    double minY_ = 0.0;
    double maxY_ = 0.0;
    // Every coordinate below kBoxLimit: the edge boxes may decide.
    bool boxed_ = false;
    // Boxed, and no edge so nearly level that its cross products could
    // underflow: the side of a point beside an edge's box needs no product.
    bool sided_ = false;
    // Per edge: start x, y, direction x, y, 1 / squared length (0 for a zero
    // edge), length, end x, y, its box widened by twice the band: low x,
    // high x, low y, high y; and dx / dy with the half width in x of the
    // strip about the edge that a row's point is taken in full in (both 0
    // for a level edge).
    std::vector<double> edges_;
};

class TPointInPlate::TGridRows {
public:
    // Grids have at most this many rows here; more take their rows as the
    // ContainsGrid of ys and useY does.
    static constexpr int kMaxRows = 16;

    // The rows of the grids to come (the values must stay as they are while
    // these rows are used).
    void Reset(const double* ys, const bool* useY, int ny);

private:
    friend class TPointInPlate;
    const double* ys_ = nullptr;
    const bool* useY_ = nullptr;
    int ny_ = 0;
    // The first used row (-1: none) and the used rows' range.
    int firstY_ = -1;
    double y0_ = 0.0;
    double y1_ = 0.0;
    bool numbersY_ = true; // every used y a number
    // The test and its setting that the rows were sorted for.
    const TPointInPlate* sortedFor_ = nullptr;
    unsigned long long setting_ = 0;
    TRowEdges rows_[kMaxRows];
};
