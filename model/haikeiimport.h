#pragma once
// Background CAD data from the DXF reader's intermediate file: its 3D faces
// (records 2345) grouped by a rule into background data sets (THaikei), each
// placed by the import's offsets and turn, the whole import raised so that
// nothing lies below the ground.
//
// Units: metres (the reader has applied the drawing's scale). OffsetY has the
// sign of the model's stored y (the negated north value the user typed);
// Rotation is degrees about the vertical.

#include "core/binfile.h"
#include "core/sections.h"
#include "model/haikei.h"

#include <string>
#include <vector>

class T3Dface;

namespace Haikei {

// How the faces are grouped into sets.
enum TGroupRule : int {
    kGroupByLayer = 0, // DXF group code 8
    kGroupByColor = 1, // DXF group code 62
    kGroupAll = 2,     // one set
    kGroupEach = 3,    // one set per face
};

struct TImportPlacement {
    int Rule = kGroupByLayer;
    double OffsetX = 0.0;
    double OffsetY = 0.0; // stored sign: minus the typed value
    double OffsetZ = 0.0;
    double Rotation = 0.0;
};

// The sets made of the faces, in the rule's order: by layer name (bytes
// compared unsigned) or colour number, faces with equal keys in file order;
// file order for the other rules. When the lowest point of all sets lies
// below 0 every set rises by that much.
std::vector<THaikei> MakeBackgroundSets(std::vector<T3Dface> faces,
                                        const TImportPlacement& placement);

// The 3D face records of the intermediate file from its current position up
// to its end record (tag 1, with or without a length) or its end. A record
// whose length runs past the end of the file, or a damaged face, makes the
// file damaged: BadLength, the file's error flag set.
TReadResult Read3DFaces(HBINFILE file, std::vector<T3Dface>& faces);

// Reads the faces and appends their sets to the list in one insertion (no
// undo: the callers keep or drop what was added). A damaged file appends
// nothing and gives BadLength. The number of sets added in added.
// layerNames, when it holds a name for each face of the file (the reader's
// FaceLayerNames), gives the faces' layers as the drawing names them: the
// file holds them in the code page, which may read two names the same.
TReadResult ReadFaces(HBINFILE file, const TImportPlacement& placement,
                      std::vector<THaikei>& target, int* added = nullptr,
                      const std::vector<std::string>& layerNames = {});

} // namespace Haikei

namespace Haikei {

// What the CAD-data load dialog does with its entries, apart from its window.
class TLoadCADData {
public:
    // The texts of the dialog's fields as typed.
    struct TInput {
        std::string Equivalent; // metres per drawing unit
        std::string BiasX;
        std::string BiasY; // north positive; stored negated
        std::string BiasZ;
        std::string Muki; // degrees, clockwise positive
        std::string FilePath;
        int Rule = kGroupByLayer;
    };

    // The entries into the import's values, in the order of the fields: 5
    // (INVALID_Number) at the first field that is no number, or for a
    // factor of 0 or below (every face would collapse), the values before it
    // kept; 4 (INVALID_Ext) when the path's extension is not .dxf in any
    // letter case; else 0. Whether the file exists is not checked.
    unsigned ValidateInput(const TInput& input);
    // Converts the DXF file with the validated factor, which also becomes the
    // program's (ProgramDxfSettings), into a unique file of the temporary
    // folder, reads its faces into sets appended to the list and removes the
    // file: 0 done (also with no face at all), 1 (DXF_FILE_Open), 2
    // (FSZ_FILE_Open, also for an intermediate file that does not read), 3
    // (INVALID_Dxf, the file is no DXF drawing or ends inside a section).
    // Nothing is appended unless 0.
    unsigned LoadFile(std::vector<THaikei>& target);
    // After a LoadFile that failed in the DXF reader: its message, which names
    // the file; empty otherwise.
    const std::string& ErrorText() const { return error_; }

    double Equivalent() const { return equivalent_; }
    const TImportPlacement& Placement() const { return placement_; }
    const std::string& FilePath() const { return path_; }
    int Added() const { return added_; }
    // After LoadFile: the entities of the drawing that were not read, as the
    // user is told once; empty when none.
    const std::string& SkippedMessage() const { return skipped_; }
    // After a LoadFile that appended no face: that nothing was added and what
    // the drawing holds, by kind (it names the file); empty otherwise.
    const std::string& NothingAddedMessage() const { return nothingAdded_; }

    // A whole text that the C library reads as a finite number (blanks
    // around it allowed); false for the empty text.
    static bool ParseNumber(const std::string& text, double& value);

private:
    double equivalent_ = 0.0;
    TImportPlacement placement_;
    std::string path_;
    int added_ = 0;
    std::string skipped_;
    std::string nothingAdded_;
    std::string error_;
};

} // namespace Haikei
