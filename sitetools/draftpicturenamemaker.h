#pragma once
// Names for picture underlays that no underlay of a collection carries yet:
// the base name, a hyphen and a number of at least three digits ("マップ-001").
// The names are taken when the maker is built; a proposal is not reserved.
// Names compare byte by byte, case-sensitive; the base is used literally.

#include "model/namemaker.h"

#include <string>
#include <vector>

class TDraftPicture;

class TDraftPictureNameMaker {
public:
    TDraftPictureNameMaker(const std::vector<const TDraftPicture*>& pictures,
                           const std::string& base, int start);

    bool IsUnique(const std::string& name) const { return maker_.IsUnique(name); }
    std::string GetName() const { return maker_.GetName(); }

    // The name of a picture loaded from a file: the file's own name (without
    // folder) when it is free, else the proposal from 2.
    static std::string FileName(const std::vector<const TDraftPicture*>& pictures,
                                const std::string& path);
    // The clipboard's and the map's pictures: always numbered, from 1.
    static std::string ClipboardName(const std::vector<const TDraftPicture*>& pictures);
    static std::string MapName(const std::vector<const TDraftPicture*>& pictures);

private:
    TNameMaker maker_;
};
