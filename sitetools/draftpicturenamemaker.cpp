/*
 * Proposes a free name for a picture from a file, the clipboard or the map, each call building a
 * new maker from the names the collection holds at that moment.
 */
#include "sitetools/draftpicturenamemaker.h"

#include "localisation/transstring.h"
#include "roofplan/draftpicture.h"

namespace {

std::vector<std::string> NamesOf(const std::vector<const TDraftPicture*>& pictures) {
    std::vector<std::string> names;
    names.reserve(pictures.size());
    for (const TDraftPicture* p : pictures) {
        // Null entries are skipped, so the result can be shorter than the input.
        if (p) {
            names.push_back(p->GetName());
        }
    }
    return names;
}

} // namespace

TDraftPictureNameMaker::TDraftPictureNameMaker(const std::vector<const TDraftPicture*>& pictures,
                                               const std::string& base, int start)
    : maker_(NamesOf(pictures), base, "-%03d", start) {}

std::string TDraftPictureNameMaker::FileName(const std::vector<const TDraftPicture*>& pictures,
                                             const std::string& path) {
    // Both separators count, and a path without one is already the bare name.
    const size_t slash = path.find_last_of("/\\");
    const std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
    // The extension stays in the base: a second "plan.png" becomes "plan.png-002", the unnumbered
    // picture counting as the first.
    const TDraftPictureNameMaker maker(pictures, name, 2);
    return maker.IsUnique(name) ? name : maker.GetName();
}

std::string TDraftPictureNameMaker::ClipboardName(const std::vector<const TDraftPicture*>& pictures) {
    return TDraftPictureNameMaker(pictures, Translation::Texts().Fusezu.Clipboard, 1).GetName();
}

std::string TDraftPictureNameMaker::MapName(const std::vector<const TDraftPicture*>& pictures) {
    return TDraftPictureNameMaker(pictures, Translation::Texts().MapBrowser.FileNameTemplate, 1)
        .GetName();
}
