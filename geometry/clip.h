#pragma once
// Clipping one plate by another in the view plane, on the view points of both:
// the window plate casts, the clip plate receives. The callers first turn both
// plates into the view of a light source (view z towards the light), so one
// call tells whether the two faces overlap in the light's view, which of them
// is in front, and, with the window in front, which parts of the clip plate lie
// in its shadow (shadow pieces) and which stay lit (sun pieces). Both plates are
// expected to run clockwise in the view (faces turned towards the light).
//
// The method is a Weiler-Atherton clip: the crossings of the two boundaries are
// found and classified, inserted into a vertex list of each polygon, and the
// pieces are traced by walking the lists and switching at every crossing.
//
// All working storage lives in a TClipContext that the caller owns and reuses:
// one context per thread, nothing shared between contexts.

#include "geometry/plate.h"
#include "geometry/pointinplate.h"
#include "geometry/viewplane.h"

#include <cstdint>
#include <memory>
#include <vector>

// Each output array holds at most this many pieces.
constexpr int kMaxClipPieces = 500;

// Results of ClipPlates.
enum : int {
    kClipNoOverlap = 0,
    kClipOverlap = 1,       // the window is in front; pieces returned
    kClipPlateChange = -1,  // the clip plate is in front
    kClipWindowInside = -2, // the clip plate contains the window, which is in front
};

// A crossing of the two boundaries.
struct Tkoten {
    TPoint3 point;     // z interpolated on the clip edge
    int32_t i = 0;     // window edge
    int32_t j = 0;     // clip edge
    int32_t hoko = 0;  // 1 the clip boundary leaves the window here, 0 it enters
    int32_t valid = 0; // 1 takes part in the lists
};

// One entry of a vertex chain.
struct Tlist {
    int32_t index = 0;      // vertex number, or the crossing's position in the pool
    int32_t isCrossing = 0; // 0 vertex entry, 1 crossing entry
    // Clip list only: the crossing's hoko, or for a vertex 1 outside the window
    // and 0 inside.
    int32_t hoko = 0;
    int32_t visited = 0; // clip list only
};

// What went wrong in the last call, when the answer could not be trusted.
enum class TClipFault {
    None,
    // Entries and exits of the clip boundary did not balance and no
    // containment case applied: the plates may overlap although 0 came back.
    UnbalancedCrossings,
    // A crossing had no partner entry in the other list.
    MissingPartner,
    // A trace did not come back to its start within the number of entries.
    StepLimit,
    // The clip plate could not be cut across the window: the window's outline
    // came back as the shadow piece instead of two halves to clip again.
    SplitFailed,
    // The window collapsed below three points when its vertices were snapped.
    WindowCollapsed,
    // The traced pieces did not add up: sun and shadow pieces together differ
    // from the clip face, or the shadow exceeds the window.
    AreaImbalance,
    // The polygon library could not take the outlines either (a plate that
    // crosses itself): the answer is the tracing's and is not to be trusted.
    LibraryFailed,
};

class TClipPieces;

// Working storage of the clipper, reused from call to call: the crossing pool
// and the two vertex lists keep their largest size, the working plates their
// capacity. Not to be shared between threads.
class TClipContext {
public:
    TClipContext();
    ~TClipContext();
    TClipContext(const TClipContext&) = delete;
    TClipContext& operator=(const TClipContext&) = delete;

    // Outcome of the last ClipPlates call: None when the answer can be used,
    // also when the polygon library gave it.
    TClipFault GetFault() const { return fault; }
    // The tracing could not decide the last pair (see GetTraceFault) and the
    // answer is the polygon library's.
    bool WasResolvedByLibrary() const { return resolvedByLibrary; }
    // What the tracing reported before the library answered; None otherwise.
    TClipFault GetTraceFault() const { return traceFault; }
    // Pieces that were traced but not stored because an output array was full.
    int GetDroppedPieces() const { return droppedPieces; }
    // An output array filled up and tracing stopped there: the pieces are a
    // part of the answer only.
    bool IsTruncated() const { return truncated; }
    // Every check made in full, without the shortcuts that answer some of
    // them early: the same answers, more slowly, to compare with.
    void SetReferenceMode(bool on) { referenceMode = on; }

    // Crossing pool and vertex lists with their counts in use.
    std::vector<Tkoten> crossings;
    int32_t crossingCount = 0;
    std::vector<Tlist> windowList;
    int32_t windowCount = 0;
    std::vector<Tlist> clipList;
    int32_t clipCount = 0;

    TClipFault fault = TClipFault::None;
    TClipFault traceFault = TClipFault::None;
    bool resolvedByLibrary = false;
    bool truncated = false;
    int droppedPieces = 0;
    // Set by FindCrossings: entries and exits were found but did not balance.
    bool unbalanced = false;
    // The pieces of the last ClipPlates call were traced along the outlines
    // (not taken from a containment case or the polygon library), and the
    // trace raised no fault. Each of their view vertices then has the x and
    // y of a vertex of the clip plate, of a crossing, or of one of the
    // window vertices that the trace passed (tracedWindowPoints, each x and
    // y once, in the order first passed; pieces keep or drop traced
    // vertices, never make new ones).
    bool traced = false;
    std::vector<TPoint2> tracedWindowPoints;
    int32_t tracedWindowCount = 0;
    // False once an output array is full: pieces are then only counted.
    bool storing = true;
    bool referenceMode = false;

    // Working plates: one per trace kind, one for exchanging the plates, and
    // pairs for the pieces split off, one pair per nesting level.
    Tplate sunWork;
    Tplate shadowWork;
    Tplate swapWork;
    std::vector<std::unique_ptr<Tplate>> splitWork;
    // Pool positions of one edge's crossings, for sorting; and for every
    // crossing its entry in the window list and in the clip list (-1 none).
    std::vector<int32_t> edgeCrossings;
    std::vector<int32_t> windowEntryOf;
    std::vector<int32_t> clipEntryOf;
    // FindCrossings: the view box and length of every clip edge, the length
    // of every window edge.
    std::vector<double> edgeBoxes;
    // The clip edges whose boxes come near one window edge.
    std::vector<int32_t> nearEdges;
    std::vector<double> windowLengths;
    // The view x and y of the window whose edge lengths windowLengths holds
    // (count -1 none): the shadow calculation clips one caster against many
    // faces in a row, and its lengths are kept while it stays the same.
    std::vector<double> windowXY;
    int32_t windowXYCount = -1;
    // With the lengths, for the area check: the window's area and the lower
    // bound of its perimeter in the view (-1 not yet taken).
    double windowArea = -1.0;
    double windowPerimeterBelow = -1.0;
    // The window's plane, for the depth comparisons, and the view points it
    // was taken from (count -1 none): kept while the window stays the same.
    TViewPlane windowPlane;
    std::vector<TPoint3> windowPlanePoints;
    int32_t windowPlaneCount = -1;
    // Vertices and edge midpoints of one plate against the other.
    TPointInPlate containment;

    // Copies for the in-plane overlap of the collision test, and the output
    // plates of TestClipPlates, made on first use.
    Tplate overlapA;
    Tplate overlapB;
    std::unique_ptr<TClipPieces> testOutput;
};

// Caller-owned output plates for ClipPlates: kMaxClipPieces plates of capacity
// 30 for each kind, with the pointer arrays that ClipPlates takes.
class TClipPieces {
public:
    TClipPieces();
    TClipPieces(const TClipPieces&) = delete;
    TClipPieces& operator=(const TClipPieces&) = delete;

    Tplate* sun[kMaxClipPieces];
    Tplate* shadow[kMaxClipPieces];
    int sunCount = 0;
    int shadowCount = 0;

private:
    std::vector<Tplate> plates_;
};

// Clips the clip plate by the window plate. sunPieces and shadowPieces are arrays
// of kMaxClipPieces pointers to existing plates, which receive the pieces by
// CopyFrom. Returns kClipOverlap (1), kClipNoOverlap (0; both counts 0),
// kClipPlateChange (-1; with swapAllowed the plates have exchanged contents;
// the counts are not meaningful) or kClipWindowInside (-2; without swapAllowed
// one shadow piece, the window's outline on the clip plate; with it two sun
// pieces, the halves of the clip plate cut across the window, to be clipped
// again, or, when no cut is found, the one shadow piece and the fault
// SplitFailed). Every shadow piece takes the clip plate's owner. With swapAllowed the
// window's vertices may be snapped onto the clip plate's. A traced answer whose
// pieces do not add up to the clip face, and a pair whose crossings do not
// balance, are answered by a polygon library instead (WasResolvedByLibrary).
int ClipPlates(TClipContext& context, Tplate& window, Tplate& clip, Tplate* const* sunPieces,
               Tplate* const* shadowPieces, int& sunCount, int& shadowCount, bool swapAllowed);
inline int ClipPlates(TClipContext& context, Tplate& window, Tplate& clip, TClipPieces& pieces,
                      bool swapAllowed) {
    return ClipPlates(context, window, clip, pieces.sun, pieces.shadow, pieces.sunCount,
                      pieces.shadowCount, swapAllowed);
}

// ClipPlates without exchange into the context's own output plates; every
// result but 0 means that the plates overlap in the view.
int TestClipPlates(TClipContext& context, Tplate& window, Tplate& clip);

// The steps of the clip, on the context's storage.

// Moves window vertices within 0.0004 in x and in y (and not already equal in
// either) onto the clip vertices. False when the window collapsed.
bool SnapWindowVertices(Tplate& window, const Tplate& clip);
// SnapWindowVertices would move a window vertex.
bool WouldSnapWindowVertices(const Tplate& window, const Tplate& clip);

// Relation of the window edge p1->p2 and the clip edge q1->q2 in x and y: code
// 0 (none) to 8, and the meeting point. 1 proper crossing; 2 the clip edge
// starts on the window edge's interior, 3 ends there; 4 the window edge ends on
// the clip edge's interior; 5 the window edge ends where the clip edge starts;
// 6 both end at one point; 7 and 8 overlap on one line, the window edge ending
// inside the clip edge, with the clip edge's start (7) or only its end (8) on
// the window edge; a clip edge that covers the whole window edge gives 7 when
// both run the same way and 8 when they run against each other.
int ClassifySegmentPair(const TPoint2& p1, const TPoint2& p2, const TPoint2& q1, const TPoint2& q2,
                        TPoint2& meet);
int ClassifyEdgePair(const Tplate& window, int i, int i1, const Tplate& clip, int j, int j1,
                     TPoint2& meet);

// 1 balanced crossings stored, 0 none (or unbalanced), -1 plate change.
int FindCrossings(TClipContext& context, Tplate& window, Tplate& clip, bool swapAllowed);
int ClipWithoutCrossing(TClipContext& context, Tplate& window, Tplate& clip,
                        Tplate* const* sunPieces, Tplate* const* shadowPieces, int& sunCount,
                        int& shadowCount, bool swapAllowed);
void BuildClipLists(TClipContext& context, const Tplate& window, const Tplate& clip);
// Orders pool positions by the squared distance of their points from (x, y);
// equal distances keep their order.
void SortCrossingsAlongEdge(const TClipContext& context, int32_t* positions, int n, double x,
                            double y);
// 1 or -1 (plate change), 0 when a trace failed (see the context's fault).
int TraceClipPieces(TClipContext& context, Tplate& window, Tplate& clip, Tplate* const* sunPieces,
                    Tplate* const* shadowPieces, int& sunCount, int& shadowCount, bool swapAllowed);
// Cleans the piece up, splits it where it touches itself and stores it (or its
// parts) in the array while there is room.
void AddClipPiece(TClipContext& context, Tplate& piece, Tplate* const* pieces, int& count);
