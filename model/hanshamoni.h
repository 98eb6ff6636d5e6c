#pragma once
// A reflected-light check area (kind 8, "反射光検証領域"): a flat polygon laid
// on one face of a host (building, house, tower or polyhedron) that marks
// where reflected sunlight is examined. It lives in a plane frame fitted to
// the face (an origin, two in-plane axes and the outward normal, all in the
// user frame, y not negated); its polygon and the whole face's outline are
// points (u, v) of that plane. Its plate hovers 0.4 mm in front of the face.
//
// Check areas are not in the object container: every host owns a list of
// them by value, and the document gathers and redistributes those lists.

#include "core/color.h"
#include "core/point.h"
#include "model/buttai.h"

#include <cstdint>
#include <memory>
#include <vector>

class Thansha_moni : public Tbuttai {
public:
    enum : int32_t {
        kTagName = 2,
        kTagCheckOutline = 3,
        kTagFaceOutline = 4,
        kTagAxes = 5,
        kTagOrigin = 6,
        kTagOldSpare = 7,  // read only: earlier versions
        kTagOldColors = 8, // read only: earlier versions
        kTagColors = 9,
        kTagHost = 10,
    };
    static constexpr int32_t kNameField = 101;
    // Distance of the area's plate in front of the face.
    static constexpr double kLift = 0.0004;

    Thansha_moni();
    Thansha_moni(const Thansha_moni& other);
    Thansha_moni& operator=(const Thansha_moni& other);
    ~Thansha_moni() override;

    int GetCadType() const override { return 8; }
    // The base part only.
    Tbuttai& Assign(const Tbuttai* source) override;
    // The scheme's check-area colours, or black without a scheme.
    void SetDefaultColor(const TColorSetting* colours) override;
    void DrawName(const TNameLabelView& view) const override;

    // Back to the constructor's state, then the scheme's colours.
    void Reset(const TColorSetting* colours);
    // Fits the plane to the face (world points, stored y) and takes its
    // outline as both outlines; angle (degrees) turns the axes of a face that
    // looks straight up. False, changing nothing, for fewer than 3 points or
    // no area.
    bool SetFromFace(const Tplate& face, double angle);
    // The face plate from FaceOutline (when it has more than 2 points) and the
    // area's plate from CheckOutline; no area plate for fewer than 3 usable
    // points.
    void MakeCheckPlates(int serial, const TColorSetting* colours);
    // A plane point lifted by d along the normal, as a world point (stored y).
    TPoint3 PlaneToWorld(const TPoint2& p, double d) const;

    // The record; returns the bytes written.
    int32_t Write(HBINFILE file) const;
    // Appends the stored points to the outlines, so the object is Reset first.
    // Sections are read within their lengths and passed over by them; counts
    // are limited to the points their section holds. A damaged record (a
    // length beyond the file) changes nothing and sets the file's error flag.
    TReadResult Read(HBINFILE file);

    // ---- fields, in declaration order ----
    std::vector<TPoint2> CheckOutline;
    std::vector<TPoint2> FaceOutline;
    TPoint3 AxisU{1.0, 0.0, 0.0};
    TPoint3 AxisV{0.0, 0.0, 1.0};
    TPoint3 Normal{0.0, -1.0, 0.0};
    TPoint3 Origin{0.0, 0.0, 0.0};
    std::unique_ptr<Tplate> FacePlate;
    int32_t HostSerial = -1;
    int32_t HostKind = -1;
    int32_t HostIndex = -1;
    int32_t FaceIndex = -1;
    TColor ColorMain = 0;
    TColor ColorMainShade = 0;
};

// The check areas of one host, in order.
using TCheckAreas = std::vector<Thansha_moni>;

// int32 count, then that many records. A count that the remaining bytes
// cannot hold, or a damaged record, is a damaged list: the list is left
// unchanged and the file's error flag set.
TReadResult ReadCheckAreas(HBINFILE file, TCheckAreas& areas);
// Appends one record (the form of old host records).
TReadResult ReadCheckArea(HBINFILE file, TCheckAreas& areas);
int32_t WriteCheckAreas(HBINFILE file, const TCheckAreas& areas);
