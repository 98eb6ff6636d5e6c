/*
 * Moves the content of bound pictures and memos out of a report into a snapshot and back. The
 * snapshot holds no names, only two lists in walk order, so the report's objects, their order and
 * their tags must be the same at both calls for each content to find its own object.
 */
#include "reportlib/engine/boundcontent.h"

#include "reportlib/referencestatus.h"

namespace Report::Engine {

bool IsBoundObject(const TReportObject& object) {
    return !Report::Custom::IsFreeObjectTag(object.TagStr);
}

void SaveBoundContent(TReport& report, BoundContentSnapshot& snapshot, bool clear) {
    // Content left from an earlier call would shift the positions that RestoreBoundContent counts
    // on.
    snapshot = {};
    for (TReportPage& page : report.Pages) {
        for (TReportObject& o : page.Objects) {
            if (o.IsPicture() && IsBoundObject(o)) {
                snapshot.PictureImages.push_back(o.Graphic);
                if (clear) {
                    o.Graphic = TGraphic();
                }
            }
        }
        for (TReportObject& o : page.Objects) {
            if (o.IsMemo() && IsBoundObject(o)) {
                snapshot.MemoTexts.push_back(o.Text);
                if (clear) {
                    o.Text.clear();
                }
            }
        }
    }
}

void RestoreBoundContent(TReport& report, BoundContentSnapshot& snapshot) {
    std::size_t picture = 0;
    std::size_t memo = 0;
    for (TReportPage& page : report.Pages) {
        for (TReportObject& o : page.Objects) {
            // The index moves on only for a bound picture, in step with the push_back in
            // SaveBoundContent.
            if (o.IsPicture() && IsBoundObject(o) && picture < snapshot.PictureImages.size()) {
                o.Graphic = std::move(snapshot.PictureImages[picture++]);
            }
        }
        for (TReportObject& o : page.Objects) {
            if (o.IsMemo() && IsBoundObject(o) && memo < snapshot.MemoTexts.size()) {
                o.Text = std::move(snapshot.MemoTexts[memo++]);
            }
        }
    }
    snapshot = {};
}

} // namespace Report::Engine
