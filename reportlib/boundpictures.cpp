// Bound pictures: the refresh passes, the picture request, placeholders,
// and the insertion of new bound pictures and text pairs.

#include "reportlib/editdialogcheck.h"
#include "reportlib/hostcallbacks.h"
#include "reportlib/reporteditor.h"

#include <cmath>

namespace Report::Custom {

using Engine::TGraphic;
using Engine::TPlaceholder;
using Engine::TReportObject;
using Engine::TReportPage;

namespace {

int32_t BoundPictureTrunc(double v) {
    if (!(std::abs(v) < 2147483647.0)) {
        return 0;
    }
    return static_cast<int32_t>(std::trunc(v));
}

bool IsBoundPicture(const TReportObject& o) {
    return o.IsPicture() && !IsFreeObjectTag(o.TagStr);
}

} // namespace

bool TReportEditor::Loads(std::string_view bytes) const {
    return PictureLoads ? PictureLoads(bytes) : !bytes.empty();
}

void TReportEditor::RefreshBoundObjects(BoundRefreshMode mode) {
    // Every page, each with its pictures before its memos. A tag text that is
    // no record stops nothing: that object gets its fallback and the pass goes on.
    for (std::size_t i = 0; i < report_->Pages.size(); ++i) {
        TReportPage& page = report_->Pages[i];
        RefreshPictures(CollectBoundPictures(page, mode));
        RefreshMemos(CollectBoundMemos(page, mode));
    }
}

void TReportEditor::WorkspaceModify(const std::vector<TReportObject*>& selected) {
    std::vector<TReportObject*> pictures;
    for (TReportObject* o : selected) {
        if (o && IsBoundPicture(*o) && SelectPictureForRefresh(*o, BoundRefreshMode::Ordinary)) {
            pictures.push_back(o);
        }
    }
    RefreshPictures(pictures);
    if (CurrentPage < report_->Pages.size()) {
        RefreshMemos(CollectBoundMemos(report_->Pages[CurrentPage], BoundRefreshMode::Ordinary));
    }
}

bool TReportEditor::SelectPictureForRefresh(TReportObject& picture, BoundRefreshMode mode) {
    ReferenceStatus record;
    if (!record.Parse(picture.TagStr)) {
        // Unreadable: only passes that request every picture show its placeholder.
        return mode != BoundRefreshMode::LocusCalculation;
    }
    const ReferenceStatus before = record;
    const bool selected = PreparePictureRequest(mode, record);
    if (!(record == before)) {
        picture.TagStr = record.ToText();
    }
    return selected;
}

std::vector<TReportObject*> TReportEditor::CollectBoundPictures(TReportPage& page,
                                                                BoundRefreshMode mode) {
    std::vector<TReportObject*> pictures;
    for (TReportObject& o : page.Objects) {
        if (IsBoundPicture(o) && SelectPictureForRefresh(o, mode)) {
            pictures.push_back(&o);
        }
    }
    return pictures;
}

void TReportEditor::RefreshPictures(const std::vector<TReportObject*>& pictures) {
    for (TReportObject* p : pictures) {
        RefreshPicture(*p);
    }
}

void TReportEditor::RefreshPicture(TReportObject& picture) {
    const int32_t w = BoundPictureTrunc(picture.Width);
    const int32_t h = BoundPictureTrunc(picture.Height);
    UpdateBoundPicture(picture);
    picture.Width = w;
    picture.Height = h;
    picture.Stretched = true;
}

std::vector<TReportObject*> TReportEditor::CollectBoundMemos(TReportPage& page,
                                                             BoundRefreshMode mode) {
    std::vector<TReportObject*> memos;
    if (mode == BoundRefreshMode::LocusCalculation) {
        return memos;
    }
    for (TReportObject& o : page.Objects) {
        if (o.IsMemo() && !IsFreeObjectTag(o.TagStr)) {
            memos.push_back(&o);
        }
    }
    return memos;
}

void TReportEditor::RefreshMemos(const std::vector<TReportObject*>& memos) {
    for (TReportObject* m : memos) {
        RefreshBoundText(*m);
    }
}

ReportObject TReportEditor::RequestPicture(TReportObject& picture) {
    picture.AutoSize = false;
    picture.Stretched = false;
    picture.KeepAspectRatio = true;
    picture.Restrictions = Engine::rfDontEdit;
    ReferenceStatus record;
    if (!record.Parse(picture.TagStr)) {
        // No record to ask with: answered as the host answers what it cannot serve.
        return UnansweredRecord();
    }
    const ReportObject answer =
        HostGetCreateImage(BoundPictureTrunc(picture.Width), BoundPictureTrunc(picture.Height),
                           record.Kind, record.Item, record.SubItem, record.Day, record.Inverter,
                           record.Background, record.LocusRequest);
    StorePictureStatus(record, answer.Status);
    picture.TagStr = record.ToText();
    return answer;
}

void TReportEditor::UpdateBoundPicture(TReportObject& picture) {
    const ReportObject answer = RequestPicture(picture);
    if (answer.Status != StatusOk) {
        DrawPicturePlaceholder(picture);
        return;
    }
    const std::string_view bytes = answer.Data && answer.Size > 0
                                       ? std::string_view(static_cast<const char*>(answer.Data),
                                                          static_cast<std::size_t>(answer.Size))
                                       : std::string_view();
    if (Loads(bytes)) {
        picture.Graphic = TGraphic::Recorded(std::string(bytes));
    } else {
        // Bytes that are no picture: this picture says so, and the host still
        // gets its record back.
        DrawPicturePlaceholder(picture);
    }
    ReleasePictureRecord(answer);
}

void TReportEditor::DrawPicturePlaceholder(TReportObject& picture) {
    TPlaceholder p;
    p.Width = BoundPictureTrunc(picture.Width);
    p.Height = BoundPictureTrunc(picture.Height);
    ReferenceStatus record;
    const bool readable = record.Parse(picture.TagStr);
    const bool pendingLocus =
        readable && IsLocusKind(record.Kind) && record.Status == StatusLocusPending;
    p.Background = pendingLocus ? LocusPlaceholderColor : PlainPlaceholderColor;
    p.Headline = pendingLocus ? LocusPlaceholderHeadline : UnshowablePlaceholderHeadline;
    p.FontSize = BoundPictureTrunc(p.Height * 0.05);
    if (readable) {
        const TCaptionEditDialog table = MakeCaptionTable(record);
        for (int i = 0; i < CaptionTableRows; ++i) {
            const TCaptionEditDialogItem& row = table[static_cast<std::size_t>(i)];
            if (row.Value.empty()) {
                continue;
            }
            p.Lines.push_back({row.Caption + "=" + row.Value, ((record.Status >> i) & 1) != 0});
        }
    }
    picture.Graphic = TGraphic::MakePlaceholder(std::move(p));
    picture.Frame = Engine::AllFrameSides;
}

TReportObject& TReportEditor::CreateBoundPicture(const ReferenceStatus& reference) {
    if (report_->Pages.empty()) {
        report_->Pages.push_back(Engine::NewPage(*report_));
    }
    TReportPage& page = report_->Pages[std::min(CurrentPage, report_->Pages.size() - 1)];
    const bool legend = IsLocusKind(reference.Kind) && reference.SubItem == 1;
    const TInsertPlace place = PlaceNewObject(page, legend ? 100 : 600, 400, 150, 150);
    TReportObject& picture = Engine::AddPicture(*report_, page);
    picture.TagStr = reference.ToText();
    picture.AutoSize = false;
    picture.Left = place.Left;
    picture.Top = place.Top;
    picture.Width = legend ? 100 : 600;
    picture.Height = 400;
    UpdateBoundPicture(picture);
    report_->Modified = true;
    return picture;
}

void TReportEditor::SetupBoundMemo(TReportObject& memo, int width, int height, int fontSize,
                                   const std::string& tag) {
    memo.Width = width;
    memo.Height = height;
    memo.Font.Size = fontSize;
    memo.TagStr = tag;
}

void TReportEditor::CreateBoundText(const ReferenceStatus& reference) {
    if (report_->Pages.empty()) {
        report_->Pages.push_back(Engine::NewPage(*report_));
    }
    TReportPage& page = report_->Pages[std::min(CurrentPage, report_->Pages.size() - 1)];
    const std::string tag = reference.ToText();
    // The caption and its value side by side, as one block.
    const TInsertPlace place = PlaceNewObject(page, 150 + 200, 30, 0, 150);
    {
        TReportObject& value = Engine::AddMemo(*report_, page);
        SetupBoundMemo(value, 200, 30, 20, tag);
        value.ExpressionDelimiters = "0";
        value.Left = place.Left + 150;
        value.Top = place.Top;
        RefreshBoundText(value);
    }
    {
        TReportObject& caption = Engine::AddMemo(*report_, page);
        SetupBoundMemo(caption, 150, 30, 20, tag);
        caption.Left = place.Left;
        caption.Top = place.Top;
        caption.Restrictions = Engine::rfDontEdit;
        FillBoundCaption(caption);
    }
    report_->Modified = true;
}

} // namespace Report::Custom
