#pragma once
// A background CAD data set (kind 11): 3D faces imported from a DXF drawing
// (neighbouring buildings, terrain, structures) that stand in the model as
// scenery, drawn and casting shadows. The set keeps its faces as imported and
// places copies of them as its plates: a turn about the vertical through the
// model origin, a shift (the bias) and a rotation about the x, y and z axes
// around a base point. It also keeps the box and the mean point of the placed
// faces, by which it is moved by its centre and set on a given bottom height.
//
// The project document keeps its sets by value in a list of its own, apart
// from the object container. Every point, the bias, the centre, the box and
// the base point are in the model's stored frame (y negated).

#include "cadimport/dxfcolor.h"
#include "core/binfile.h"
#include "core/color.h"
#include "core/point.h"
#include "model/buttai.h"

#include <cstdint>
#include <vector>

class T3Dface;

class THaikei : public Tbuttai {
public:
    // Fields of the set's record.
    enum : int32_t {
        kTagReserved = 2,
        kTagBiasX = 3,
        kTagBiasY = 4,
        kTagBiasZ = 5,
        kTagRotationBase = 6,
        kTagRotationX = 7,
        kTagRotationY = 8,
        kTagRotationZ = 9,
        kTagName = 10,
        kTagTurnAngle = 11,
        kTagColorMode = 12,
        kTagNameVisible = 13,
        kTagBaseIsCenter = 14,
        kTagColor = 15,
        kTagShadeColor = 16,
        kTagFace = 17,
    };
    // Which colours the plates get.
    enum : int32_t {
        kColorModeScheme = 0, // the colour scheme's background CAD data colours
        kColorModeOwn = 1,    // the set's own colours
        kColorModeFaces = 2,  // those of the CAD data
    };

    THaikei();
    THaikei(const THaikei& other);
    // The placement, name, name label, group, colours, faces and the reserved
    // field; neither the own-colour flag, the id nor the base position.
    THaikei& operator=(const THaikei& other);
    ~THaikei() override;

    // Everything but the faces back to the defaults: white with its shade,
    // colour mode 0, no bias, rotation or turn, the base at the centre.
    void Reset();

    int GetCadType() const override { return 11; }
    // The base part only.
    Tbuttai& Assign(const Tbuttai* source) override;
    TPoint3 GetCenter() const override;
    // The placed faces, kind 11 and the serial given; a set without faces has
    // no plates and a zero box. Returns the number of plates.
    int MakePlates(int serial, const TColorSetting* colours) override;
    void DrawName(const TNameLabelView& view) const override;

    TColor GetColor() const { return ColorMain; }
    void SetColor(TColor color) { ColorMain = color; }
    TColor GetShadeColor() const { return ColorMainShade; }
    void SetShadeColor(TColor color) { ColorMainShade = color; }
    int32_t GetColorMode() const { return ColorMode; }
    // Values outside 0 to 2 are ignored.
    void SetColorMode(int32_t mode);

    // The setters of the placement rebuild the plates.
    double GetBiasX() const { return Bias.x; }
    double GetBiasY() const { return Bias.y; }
    double GetBiasZ() const { return Bias.z; }
    void SetBiasX(double x);
    void SetBiasY(double y);
    void SetBiasZ(double z);
    double GetTurnAngle() const { return TurnAngle; }
    // Degrees, stored as given.
    void SetTurnAngle(double degrees);
    double GetCenterX() const { return Center.x; }
    double GetCenterY() const { return Center.y; }
    double GetCenterZ() const { return Center.z; }
    // Shifts the bias so that the centre comes to the target.
    void MoveCenterTo(const TPoint3& target);
    double GetBottom() const { return BoxMin.z; }
    // Moves the set vertically so that its bottom lies at z.
    void SetBottom(double z);
    const TPoint3& GetRotationBase() const { return RotationBase; }
    void SetRotationBase(const TPoint3& base);
    bool GetBaseIsCenter() const { return BaseIsCenter; }
    // Setting it also puts the base at the centre.
    void SetBaseIsCenter(bool atCenter);
    double GetRotationX() const { return RotationX; }
    double GetRotationY() const { return RotationY; }
    double GetRotationZ() const { return RotationZ; }
    // Degrees; whole turns are dropped, keeping the sign: within (-360, 360).
    void SetRotationX(double degrees);
    void SetRotationY(double degrees);
    void SetRotationZ(double degrees);

    // The faces become the 3D faces (y negated; a repeated fourth corner
    // makes a triangle), coplanar neighbours of one colour are joined along
    // their shared edges, and the plates are rebuilt. The colour mode follows
    // the last face: 0 for the by-layer marker, else 2.
    void SetFaces(const std::vector<T3Dface>& faces);
    const std::vector<Tplate>& GetFaces() const { return Faces; }

    // The placed faces of a copy built with the scheme, as DXF 3DFACE
    // triangles on a layer named by ToDxfName of the set's name, written at
    // the file's position. The comment, the section and the end of the file
    // are the caller's.
    void WriteDxf(HBINFILE file, const TColorSetting* scheme, const DxfSettings& settings) const;

    // The record: tagged sections 2 to 16, one 17 per face (the plate
    // record), then the end. Read starts from Reset, appends the faces read
    // and rebuilds the plates; a damaged record (a bad length, a damaged face,
    // faces asking for far more room than the record holds) changes nothing,
    // sets the file's error flag and gives BadLength. Write returns the bytes
    // written.
    int32_t Write(HBINFILE file) const;
    TReadResult Read(HBINFILE file);

    TColor ColorMain = 0xFFFFFF;
    TColor ColorMainShade = 0;
    int32_t ColorMode = kColorModeScheme;
    std::vector<Tplate> Faces;
    TPoint3 Bias{0.0, 0.0, 0.0};
    TPoint3 Center{0.0, 0.0, 0.0};
    TPoint3 BoxMax{0.0, 0.0, 0.0};
    TPoint3 BoxMin{0.0, 0.0, 0.0};
    double TurnAngle = 0.0; // degrees
    TPoint3 RotationBase{0.0, 0.0, 0.0};
    bool BaseIsCenter = true;
    double RotationX = 0.0; // degrees
    double RotationY = 0.0;
    double RotationZ = 0.0;
    int32_t Reserved = 0; // kept in the record only

private:
    // Box and mean point of the plates' points; the base follows the centre
    // when BaseIsCenter.
    void UpdateBounds();
    void MergeFaces();
    void Rebuild() { MakePlates(0, nullptr); }
    // A copy in which every face keeps its room (capacity), which its record
    // stores.
    static std::vector<Tplate> CopyFaces(const std::vector<Tplate>& faces);
    static void AppendFace(std::vector<Tplate>& faces, const Tplate& face);
};
