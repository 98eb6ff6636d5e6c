// The locus calculation on demand and the check before every output.

#include "reportlib/reporteditor.h"

namespace Report::Custom {

namespace {

// The record of a bound picture; nothing for a free one. A tag text that is no
// record reads as a picture never answered (Status -1).
std::optional<ReferenceStatus> OutputCheckRecord(const Engine::TReportObject& o) {
    if (!o.IsPicture() || IsFreeObjectTag(o.TagStr)) {
        return std::nullopt;
    }
    ReferenceStatus record;
    if (!record.Parse(o.TagStr)) {
        // The default record has Kind -1 and Status -1, so a damaged tag text counts as an
        // unshowable picture but not as a pending locus.
        return ReferenceStatus();
    }
    return record;
}

} // namespace

bool TReportEditor::FindPendingLocus() const {
    for (const Engine::TReportPage& page : report_->Pages) {
        for (const Engine::TReportObject& o : page.Objects) {
            const std::optional<ReferenceStatus> r = OutputCheckRecord(o);
            if (r && IsLocusKind(r->Kind) && r->Status == StatusLocusPending) {
                return true;
            }
        }
    }
    return false;
}

bool TReportEditor::FindUnshowablePicture() const {
    for (const Engine::TReportPage& page : report_->Pages) {
        for (const Engine::TReportObject& o : page.Objects) {
            const std::optional<ReferenceStatus> r = OutputCheckRecord(o);
            // Pending pictures are left out here, so an uncalculated locus does not raise this
            // question as well.
            if (r && r->Status != StatusOk && r->Status != StatusLocusPending) {
                return true;
            }
        }
    }
    return false;
}

// Without a question box the answer is mrCancel, so a question that is needed stops the output and
// starts no calculation.
int TReportEditor::Ask(const std::string& text) {
    return Questions ? Questions->Ask(text) : mrCancel;
}

int TReportEditor::Confirm(const std::string& text) {
    return Questions ? Questions->Confirm(text) : mrCancel;
}

void TReportEditor::ShowError(const std::string& text) {
    if (Questions) {
        Questions->ShowError(text);
    }
}

// The result 0 means nothing was asked. It differs from mrCancel (2), mrYes (6) and mrNo (7), so
// callers go on without calculating.
int TReportEditor::AskLocusCalculation(const std::string& text) {
    return FindPendingLocus() ? Ask(text) : 0;
}

int TReportEditor::AskUnshowablePictures(const std::string& text) {
    return FindUnshowablePicture() ? Ask(text) : 0;
}

void TReportEditor::CalcAllTrackButtonClick() {
    if (AskLocusCalculation(CalcAllTrackQuestion) == mrYes) {
        RefreshBoundObjects(BoundRefreshMode::LocusCalculation);
        report_->Modified = true;
    }
}

// Both questions come before any refresh, so stopping at either leaves the report untouched. The
// answer mrNo goes on without a calculation at the first question but stops the output at the
// second.
bool TReportEditor::CheckBeforeOutput() {
    const int a = AskLocusCalculation(PendingLocusQuestion);
    if (a == mrCancel) {
        return false;
    }
    const int b = AskUnshowablePictures(UnshowablePictureQuestion);
    if (b == mrNo || b == mrCancel) {
        return false;
    }
    if (a == mrYes) {
        RefreshBoundObjects(BoundRefreshMode::LocusCalculation);
        report_->Modified = true;
    }
    RefreshBoundObjects(BoundRefreshMode::Ordinary);
    return true;
}

} // namespace Report::Custom
