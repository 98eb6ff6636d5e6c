/*
 * Turns the 3D faces of a DXF drawing into placed background sets and appends them to the caller's
 * list. ValidateInput must succeed before LoadFile, because it fills the factor, placement and
 * path that LoadFile works with. LoadFile has the reader convert the drawing into a temporary
 * file. ReadFaces then parses that file through Read3DFaces and hands the faces to
 * MakeBackgroundSets for grouping, placing and lifting. The caller's list is touched only at the
 * end of ReadFaces, so a failure before that leaves it unchanged.
 */
#include "model/haikeiimport.h"

#include "cadimport/cad3dface.h"
#include "cadimport/caditem.h"
#include "cadimport/dxfreader.h"
#include "core/errorcode.h"
#include "core/folders.h"
#include "core/numformat.h"
#include "localisation/formattext.h"
#include "localisation/transstring.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstddef>
#include <filesystem>
#include <limits>
#include <string_view>
#include <utility>

namespace Haikei {

namespace {

// How many faces from the front belong to the first one's group.
std::size_t GroupLength(const std::vector<T3Dface>& faces, std::size_t first, int rule) {
    // The first face always counts, so the length is at least 1 and the caller's loop always
    // advances. The caller must pass an index inside the list.
    std::size_t end = first + 1;
    switch (rule) {
    case kGroupByLayer:
        // Only neighbours are compared, so equal keys must already lie together: unsorted layers
        // A, B, A would give three groups, sorted ones two.
        while (end < faces.size() && faces[end].LayerName == faces[first].LayerName) {
            ++end;
        }
        break;
    case kGroupByColor:
        while (end < faces.size() && faces[end].Color == faces[first].Color) {
            ++end;
        }
        break;
    case kGroupAll:
        end = faces.size();
        break;
    // Takes kGroupEach, and any value outside the enum, as one face per group.
    default:
        break;
    }
    return end - first;
}

} // namespace

std::vector<THaikei> MakeBackgroundSets(std::vector<T3Dface> faces,
                                        const TImportPlacement& placement) {
    std::vector<THaikei> sets;
    if (faces.empty()) {
        return sets;
    }
    // A stable sort, so that the faces of one group keep their file order.
    if (placement.Rule == kGroupByLayer) {
        std::stable_sort(faces.begin(), faces.end(), [](const T3Dface& a, const T3Dface& b) {
            return TItem::LessByLayer(a, b);
        });
    } else if (placement.Rule == kGroupByColor) {
        std::stable_sort(faces.begin(), faces.end(), [](const T3Dface& a, const T3Dface& b) {
            return TItem::LessByColor(a, b);
        });
    }
    // Infinity lets the first set's bottom win the first comparison, whatever its height.
    double lowest = std::numeric_limits<double>::infinity();
    for (std::size_t first = 0; first < faces.size();) {
        const std::size_t count = GroupLength(faces, first, placement.Rule);
        const std::vector<T3Dface> group(faces.begin() + static_cast<std::ptrdiff_t>(first),
                                         faces.begin() +
                                             static_cast<std::ptrdiff_t>(first + count));
        first += count;
        THaikei set;
        // The faces go in before the placement, and GetBottom is asked after all of it, so the
        // height compared already includes OffsetZ.
        set.SetFaces(group);
        set.SetBiasX(placement.OffsetX);
        set.SetBiasY(placement.OffsetY);
        set.SetBiasZ(placement.OffsetZ);
        set.SetTurnAngle(placement.Rotation);
        lowest = std::min(lowest, set.GetBottom());
        sets.push_back(std::move(set));
    }
    // All sets rise by the same amount and keep their heights relative to each other: bottoms of
    // -3 and 2 become 0 and 5. An import lying wholly above 0 is not lowered.
    if (lowest < 0.0) {
        for (THaikei& set : sets) {
            set.SetBottom(set.GetBottom() - lowest);
        }
    }
    return sets;
}

TReadResult Read3DFaces(HBINFILE file, std::vector<T3Dface>& faces) {
    auto damaged = [file] {
        BinSetError(file);
        return TReadResult::BadLength;
    };
    // A tag needs four bytes. With fewer left the loop ends, and the last line tells a clean end
    // (0 bytes, EndOfFile) from a torn tag (1 to 3 bytes, damaged).
    while (BinRemaining(file) >= 4) {
        const int32_t tag = BinReadLong(file);
        if (tag == kEndSectionTag) {
            // The reader ends its file with the bare tag; a length may follow.
            return TReadResult::Ok;
        }
        if (BinRemaining(file) < 4) {
            return damaged();
        }
        const int32_t length = BinReadLong(file);
        // Checked before start + length is formed, so that the sum cannot pass the end of the
        // file.
        if (length < 0 || length > BinRemaining(file)) {
            return damaged();
        }
        const int32_t start = BinTell(file);
        if (tag == kTag3DfaceRecord) {
            T3Dface face;
            TReadResult result;
            {
                // Confines the face to its own record. The inner block ends the limit's life
                // before the seek below.
                TBinReadLimit limit(file, start + length);
                result = face.Read(file);
            }
            if (result == TReadResult::BadLength) {
                return damaged();
            }
            faces.push_back(face);
        }
        // Goes to the record's stated end however much the face consumed. The same step passes
        // over records with other tags: one of length 10 starting at 100 leads on to 110.
        BinSeek(file, start + length, BIN_BEGIN);
    }
    return BinRemaining(file) == 0 ? TReadResult::EndOfFile : damaged();
}

TReadResult ReadFaces(HBINFILE file, const TImportPlacement& placement,
                      std::vector<THaikei>& target, int* added,
                      const std::vector<std::string>& layerNames) {
    if (added) {
        *added = 0;
    }
    std::vector<T3Dface> faces;
    const TReadResult result = Read3DFaces(file, faces);
    // EndOfFile is accepted like Ok, since a file may end without the end record.
    if (result == TReadResult::BadLength) {
        return result;
    }
    // Names and faces are paired by index, which holds only while the faces are in file order.
    // This must therefore come before MakeBackgroundSets, which sorts by the layer name.
    if (layerNames.size() == faces.size()) {
        for (std::size_t i = 0; i < faces.size(); ++i) {
            faces[i].LayerName = layerNames[i];
        }
    }
    std::vector<THaikei> sets = MakeBackgroundSets(std::move(faces), placement);
    if (added) {
        *added = static_cast<int>(sets.size());
    }
    target.insert(target.end(), sets.begin(), sets.end());
    return result;
}

} // namespace Haikei

// ---- the CAD-data load dialog's rules ----

namespace Haikei {

// Writes value only on success, so a refused text leaves the caller's number as it was.
bool TLoadCADData::ParseNumber(const std::string& text, double& value) {
    std::size_t begin = 0;
    std::size_t end = text.size();
    // The cast matters because isspace is undefined for negative char values, which bytes above
    // 127 can be.
    while (begin < end && std::isspace(static_cast<unsigned char>(text[begin]))) {
        ++begin;
    }
    while (end > begin && std::isspace(static_cast<unsigned char>(text[end - 1]))) {
        --end;
    }
    if (begin == end) {
        return false;
    }
    const std::string_view number = std::string_view(text).substr(begin, end - begin);
    double v = 0.0;
    // The number must fill the whole trimmed text: in "1.5m" the prefix covers 3 of 4 characters,
    // so the text is refused.
    if (ReadNumberPrefix(number, v) != number.size() || !std::isfinite(v)) {
        return false;
    }
    value = v;
    return true;
}

unsigned TLoadCADData::ValidateInput(const TInput& input) {
    if (!ParseNumber(input.Equivalent, equivalent_) || equivalent_ <= 0.0) {
        return INVALID_Number;
    }
    // Parsed into a local so that the sign is turned once, after success: a typed 5 becomes an
    // OffsetY of -5.
    double y = 0.0;
    if (!ParseNumber(input.BiasX, placement_.OffsetX) || !ParseNumber(input.BiasY, y)) {
        return INVALID_Number;
    }
    placement_.OffsetY = -y;
    if (!ParseNumber(input.BiasZ, placement_.OffsetZ) ||
        !ParseNumber(input.Muki, placement_.Rotation)) {
        return INVALID_Number;
    }
    placement_.Rule = input.Rule;
    path_ = input.FilePath;
    const std::string name = std::filesystem::path(path_).filename().string();
    // Searched in the file name alone, so a dot in a folder name does not count. The last dot
    // decides: "plan.v2.dxf" gives ".DXF", and a name without a dot gives an empty extension,
    // which is refused.
    const std::size_t dot = name.rfind('.');
    std::string ext = dot == std::string::npos ? std::string() : name.substr(dot);
    for (char& c : ext) {
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    }
    return ext == ".DXF" ? NO_Error : INVALID_Ext;
}

unsigned TLoadCADData::LoadFile(std::vector<THaikei>& target) {
    // Clears the results of an earlier load, so the accessors describe this one on every return
    // path.
    added_ = 0;
    skipped_.clear();
    nothingAdded_.clear();
    error_.clear();
    // Set before the reader is constructed from these settings and converts with them.
    ProgramDxfSettings().Unit = equivalent_;
    TDxfReader reader(ProgramDxfSettings());
    const std::string fsz = MakeTempFileName();
    const int converted = reader.Convert(fsz, path_);
    skipped_ = DxfSkippedMessage(reader.Skipped());
    if (converted != 0) {
        DeleteFileForced(fsz);
        skipped_.clear();
        error_ = reader.ErrorText();
        return static_cast<unsigned>(converted);
    }
    HBINFILE file = BinOpen(fsz, "rb");
    if (!file) {
        DeleteFileForced(fsz);
        return FSZ_FILE_Open;
    }
    const TReadResult result =
        ReadFaces(file, placement_, target, &added_, reader.FaceLayerNames());
    // Closing and deleting come before the result is examined, so the damaged case leaves no
    // temporary file behind either.
    BinClose(file);
    DeleteFileForced(fsz);
    if (result == TReadResult::BadLength) {
        return FSZ_FILE_Open;
    }
    if (added_ == 0) {
        // Most drawings of other programs are plans of lines: the user learns
        // that nothing came in and what the drawing holds instead.
        const auto& texts = Translation::TransString().GetVesmiraIni()->ErrorCode;
        // An empty Held means there is nothing to count, so the text without the list of kinds is
        // used.
        nothingAdded_ = reader.Held().empty()
                            ? Localisation::FormatText(texts.DxfNoEntities, path_)
                            : Localisation::FormatText(texts.DxfNoFaces, path_,
                                                       DxfKindCountsText(reader.Held()));
    }
    return NO_Error;
}

} // namespace Haikei
