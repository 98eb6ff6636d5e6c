// The editor's commands: the report as a whole (clear, import, export,
// apply), the editing commands that keep bound objects filled, pages, and
// the free objects and re-binding of the add-object dialog.

#include "reportlib/engine/boundcontent.h"
#include "reportlib/engine/reportfile.h"
#include "reportlib/hostcallbacks.h"
#include "reportlib/reporteditorform.h"

#include <cmath>

namespace Report::Custom {

using Engine::TReport;
using Engine::TReportObject;

// Writes the report to bytes in memory and hands them to the host. The buffer ends with the
// lambda, so the pointer is valid only during the host call.
void TReportEditorForm::ApplyToHost() {
    // The host keeps the bindings alone; the editor goes on showing the content.
    Engine::WithBoundContent(Report(), true, [&] {
        const std::string bytes = Engine::WriteReport(Report());
        HostPassFoliosetFile(bytes.data(), static_cast<int32_t>(bytes.size()));
    });
}

// Applies after a question, then reloads the report, which clears the modified mark and the undo
// history. The reload may change the page, so its number is read before and set again after.
void TReportEditorForm::SaveToVsmFileClick() {
    if (Confirm(ApplyMessage) != mrYes) {
        return;
    }
    ApplyToHost();
    const std::size_t page = designer_->CurrentPage();
    designer_->ReloadReport();
    designer_->SetPage(page);
}

// Applies without a question and without the reload, so the undo history and the selection are
// left alone here.
void TReportEditorForm::SaveCmdExecute() {
    ApplyToHost();
}

void TReportEditorForm::NewReportCmdExecute() {
    if (Confirm(ClearReportMessage) != mrYes) {
        return;
    }
    // The undo step must be taken before anything is cleared, as it holds the report as it is at
    // this moment.
    designer_->PushUndo();
    TReport& report = Report();
    report.Pages.clear();
    report.Name.clear();
    report.Carried.clear();
    report.FileName.clear();
    // A report keeps at least one page: the code below indexes Pages by the current page without a
    // test.
    report.Pages.push_back(Engine::NewPage(report));
    // ReloadPages is used here and not ReloadReport, which would clear the undo step just taken.
    designer_->ReloadPages(0);
    designer_->SetModified(false);
    Engine::TReportPage& page = report.Pages[designer_->CurrentPage()];
    page.Font.Name = DefaultFontName();
    page.Font.Size = 20;
    WorkspaceSelectionChanged();
}

void TReportEditorForm::ImportReport() {
    const std::optional<std::string> path =
        designer_->ChooseOpenFile("インポート", ReportFileFilter);
    if (!path) {
        return;
    }
    // The question comes only after a file is chosen, so cancelling the file choice changes
    // nothing. Yes applies the edited report first, no drops its changes, and any other answer
    // ends the import.
    if (designer_->Modified()) {
        const int answer = Ask(ImportApplyQuestion);
        if (answer == mrYes) {
            ApplyToHost();
        } else if (answer != mrNo) {
            return;
        }
    }
    // Read into a report of its own: a file that cannot be read leaves the
    // edited report as it is, and the user is told why.
    TReport imported;
    const Engine::TReportFileResult result = Engine::LoadReportFile(*path, imported);
    if (!result.Ok()) {
        ShowError(result.Message);
        return;
    }
    TReport& report = Report();
    report.Name = std::move(imported.Name);
    report.Pages = std::move(imported.Pages);
    report.Carried = std::move(imported.Carried);
    report.FileName = imported.FileName;
    // A file without pages still gives the editor one page to show.
    if (report.Pages.empty()) {
        report.Pages.push_back(Engine::NewPage(report));
    }
    // Clears the undo history too, so an import cannot be undone. The bound objects are refreshed
    // after this, when the designer already shows the new pages.
    designer_->ReloadReport();
    SyncPage();
    RefreshBoundObjects(BoundRefreshMode::Initial);
    designer_->UpdatePage();
    WorkspaceSelectionChanged();
}

void TReportEditorForm::SaveAsCmdExecute() {
    const std::optional<std::string> path =
        designer_->ChooseSaveFile("エクスポート", ReportFileFilter, "spt");
    if (!path) {
        return;
    }
    // The file keeps the report's own name; the editor's file name stays.
    const std::string fileName = Report().FileName;
    // The content is written under the same wrapper as in ApplyToHost. The result is kept so that
    // the file name is put back before an error is shown, whether or not the save succeeded.
    const Engine::TReportFileResult result = Engine::WithBoundContent(
        Report(), true, [&] { return Engine::SaveReportFile(Report(), *path); });
    Report().FileName = fileName;
    if (!result.Ok()) {
        ShowError(result.Message);
    }
}

// Undo and redo bring back objects in an earlier or later state, so both renew the bound content
// before the page is redrawn and the selection handled.
void TReportEditorForm::UndoCmdExecute() {
    designer_->Undo();
    SyncPage();
    RefreshBoundObjects(BoundRefreshMode::Ordinary);
    designer_->UpdatePage();
    WorkspaceSelectionChanged();
}

void TReportEditorForm::RedoCmdExecute() {
    designer_->Redo();
    SyncPage();
    RefreshBoundObjects(BoundRefreshMode::Ordinary);
    designer_->UpdatePage();
    WorkspaceSelectionChanged();
}

void TReportEditorForm::PasteCmdExecute() {
    // With nothing of ours on the clipboard, the modified mark and the page stay untouched.
    if (!designer_->Paste()) {
        return;
    }
    SyncPage();
    RefreshBoundObjects(BoundRefreshMode::Ordinary);
    designer_->SetModified(true);
    designer_->UpdatePage();
    WorkspaceSelectionChanged();
}

void TReportEditorForm::CutCmdExecute() {
    if (designer_->SelectedObjects().empty()) {
        return;
    }
    // Copying must come first, since the deletion removes the objects being copied. DeleteObjects
    // takes its own undo step, so none is pushed here.
    designer_->CopySelection();
    designer_->DeleteObjects();
    WorkspaceSelectionChanged();
}

void TReportEditorForm::CopyCmdExecute() {
    if (designer_->SelectedObjects().empty()) {
        return;
    }
    designer_->CopySelection();
    // Pasting is enabled by what the clipboard holds after the copy.
    designer_->SetCommandEnabled("PasteCmd", designer_->CanPaste());
}

void TReportEditorForm::AddDialogShowButtonClick() {
    SyncPage();
    if (AddDialogService) {
        AddDialogService(*this, TAddDialogForm::Add, nullptr);
    }
}

void TReportEditorForm::AddPageClick() {
    designer_->NewPage();
    // NewPage makes the added page current, so this index finds the new page and not the one shown
    // before.
    Engine::TReportPage& page = Report().Pages[designer_->CurrentPage()];
    page.Font.Name = DefaultFontName();
    page.Font.Size = 20;
    SyncPage();
    WorkspaceSelectionChanged();
}

// The designer goes to the next page after a deletion; this goes to the one before instead.
// Deleting page 2 of pages 0 to 3 shows page 1. For page 0 the designer's choice stands.
void TReportEditorForm::DeleteCurrentPage() {
    const std::size_t current = designer_->CurrentPage();
    if (current >= Report().Pages.size()) {
        return;
    }
    designer_->DeletePage();
    if (current > 0 && current - 1 < Report().Pages.size()) {
        designer_->SetPage(current - 1);
    }
    SyncPage();
    WorkspaceSelectionChanged();
}

// The menu entry's check mark decides whether the bar is visible.
void TReportEditorForm::StandardTBCmdOnclick() {
    const bool checked = designer_->ElementChecked("StandardTBMI");
    designer_->SetElementVisible("StandardTB", checked);
    designer_->SetElementChecked("StandardTBMI", checked);
}

// The service is optional; without one the page is only synchronised and redrawn.
void TReportEditorForm::PreviewCmdExecute() {
    SyncPage();
    if (PreviewService) {
        PreviewService(*this);
    }
    designer_->UpdatePage();
}

void TReportEditorForm::PrintClick() {
    SyncPage();
    if (OutputService) {
        // Printing and PDF export share one service: true prints, false writes the PDF. Both then
        // reload the pages, with -2 to keep the current one.
        OutputService(*this, true);
    }
    designer_->ReloadPages(-2);
}

void TReportEditorForm::ExportTiPDFClick() {
    SyncPage();
    if (OutputService) {
        OutputService(*this, false);
    }
    designer_->ReloadPages(-2);
}

bool TReportEditorForm::CreateUserPicture(const std::string& fileName) {
    Engine::TGraphic graphic;
    std::string error;
    // The file is read before the undo step is pushed, so a failure leaves no empty step in the
    // history either.
    if (!ReadPictureFile || !ReadPictureFile(fileName, graphic, error)) {
        // A picture that cannot be read leaves no object behind.
        ShowError(error.empty() ? "File does not exist." : error);
        return false;
    }
    designer_->PushUndo();
    // The place is found before the picture is added, so the new object is not yet on the page
    // while its own place is sought.
    const TInsertPlace place = PlaceNewObject(WorkspacePage(), 600, 400, 150, 150);
    TReportObject& picture = Engine::AddPicture(Report(), WorkspacePage());
    picture.Graphic = std::move(graphic);
    picture.AutoSize = false;
    picture.Left = place.Left;
    picture.Top = place.Top;
    picture.Width = 600;
    picture.Height = 400;
    picture.Stretched = true;
    // The free-object tag marks the picture as bound to no record.
    picture.TagStr = std::string(FreeObjectTag);
    designer_->SetModified(true);
    designer_->UpdatePage();
    return true;
}

// Follows the order of CreateUserPicture: undo step, place, object. It has nothing to read and so
// cannot fail.
void TReportEditorForm::CreateUserText(const std::string& text) {
    designer_->PushUndo();
    const TInsertPlace place = PlaceNewObject(WorkspacePage(), 200, 200, 100, 100);
    TReportObject& memo = Engine::AddMemo(Report(), WorkspacePage());
    memo.Font.Size = 20;
    memo.ExpressionDelimiters = "0";
    memo.Left = place.Left;
    memo.Top = place.Top;
    memo.Width = 200;
    memo.Height = 200;
    memo.TagStr = std::string(FreeObjectTag);
    memo.Restrictions = Engine::rfDontEdit;
    memo.Text = text;
    designer_->SetModified(true);
    designer_->UpdatePage();
}

void TReportEditorForm::RebindPicture(const ReferenceStatus& reference, TReportObject& picture) {
    designer_->PushUndo();
    // Width and height are saved before the update, which may change them, and put back after it.
    // Fractions are cut towards zero: 600.7 becomes 600.
    const double w = std::trunc(picture.Width);
    const double h = std::trunc(picture.Height);
    picture.TagStr = reference.ToText();
    picture.AutoSize = false;
    UpdateBoundPicture(picture);
    // The object keeps its place; its picture gets the size truncated.
    picture.Width = w;
    picture.Height = h;
    designer_->SetModified(true);
    designer_->UpdatePage();
}

// The reference is taken by value because SubItem may be shifted below; the caller's record stays
// as it was.
void TReportEditorForm::RebindText(ReferenceStatus reference, TReportObject& memo) {
    designer_->PushUndo();
    if (IsLocusKind(reference.Kind)) {
        // The text of a locus is stored under SubItem 2, the only one TrackImageTextPart answers
        // with a setting, so a choice of 0 becomes 2.
        reference.SubItem += 2;
    }
    memo.TagStr = reference.ToText();
    // RefreshBoundText reads the binding from TagStr, so the tag must be set first. If the record
    // cannot be read, the memo keeps its former text under the new tag.
    RefreshBoundText(memo);
    designer_->SetModified(true);
    designer_->UpdatePage();
}

// Only the text and the restriction change; tag, place and font stay, so a free text remains a
// free object.
void TReportEditorForm::ReplaceUserText(TReportObject& memo, const std::string& text) {
    designer_->PushUndo();
    memo.Text = text;
    memo.Restrictions = Engine::rfDontEdit;
    designer_->SetModified(true);
    designer_->UpdatePage();
}

} // namespace Report::Custom
