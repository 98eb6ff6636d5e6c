// The editor on its designer: set-up, the events it takes over and the
// centimetre inspector. The commands are in editorcommands.cpp.

#include "reportlib/reporteditorform.h"

#include <cerrno>
#include <clocale>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <sstream>

namespace Report::Custom {

using Engine::TReportObject;

// An inch is 96 units and 2.54 cm, so 48 pixels give 1.27 cm.
double PixelsToCm(double pixels) {
    return pixels / ReportDpi * 2.54;
}

double CmToPixels(double cm) {
    return cm * (1 / 2.54) * ReportDpi;
}

double RoundHundredths(double x) {
    // Adding the half before truncating rounds positive values to the nearest hundredth: 1.236
    // becomes 124.1, then 124 and 1.24. For -0.012 the sum is -0.7, which trunc turns into
    // negative zero; the comparison below matches that as well.
    const double t = std::trunc(x * 100 + 0.5);
    // No "-0.00" for values that round to zero from below.
    return t == 0 ? 0.0 : t * 0.01;
}

std::string FormatCm(double pixels) {
    char text[64];
    std::snprintf(text, sizeof text, "%.2f", RoundHundredths(PixelsToCm(pixels)));
    return text;
}

bool FilterNumericKey(char32_t key) {
    return (key >= U'0' && key <= U'9') || key == U'.' || key == U'\b';
}

bool IsValidCmValue(double value, int row) {
    if (row == 0 || row == 1) {
        return value >= -100 && value <= 100;
    }
    // The lower bound keeps a size above one layout unit, as 0.03 cm is about 1.13 pixels; zero
    // and negative sizes are refused.
    return value >= 0.03 && value <= 100;
}

std::optional<double> ParseCmText(const std::string& text) {
    if (text.empty()) {
        return std::nullopt;
    }
    // The C locale's point whatever the process locale says.
    std::istringstream in(text);
    in.imbue(std::locale::classic());
    double value = 0;
    in >> value;
    // Extraction stops at the first character that cannot belong to a number, so the end must be
    // reached as well: "2.5" passes, while "2.5cm", "2,5" and "2.5 " are refused. Leading blanks
    // are skipped.
    if (in.fail() || !in.eof() || !std::isfinite(value)) {
        return std::nullopt;
    }
    return value;
}

TReportEditorForm::TReportEditorForm(TDesignerInterface& designer)
    : TReportEditor(designer.Report()), designer_(&designer) {
    InitEditor();
}

void TReportEditorForm::SyncPage() {
    CurrentPage = designer_->CurrentPage();
}

Engine::TReportPage& TReportEditorForm::WorkspacePage() {
    SyncPage();
    Engine::TReport& report = Report();
    // Without this page the clamp below would compute size() - 1 on zero, which wraps round to a
    // huge index.
    if (report.Pages.empty()) {
        report.Pages.push_back(Engine::NewPage(report));
    }
    return report.Pages[std::min(CurrentPage, report.Pages.size() - 1)];
}

void TReportEditorForm::InitEditor() {
    TDesignerInterface& d = *designer_;
    for (const char* name : {"StandardTBMI", "TextTBMI", "InspectorTBMI"}) {
        d.SetElementVisible(name, true);
    }
    // Closing is guarded from construction on, while the other handlers wait for
    // CustomizeDesigner. The lambdas there and here hold this, so none may be called after the
    // form is gone.
    d.Events().CloseQuery = [this] { return EditorCloseQuery(); };
}

void TReportEditorForm::FormShow() {
    if (shown_) {
        return;
    }
    // Set before the set-up runs, so a nested call returns at once. A second run would ask the
    // designer for the same menu items and buttons again.
    shown_ = true;
    CustomizeDesigner();
}

// Connects the events first, then builds the panel and the bars. The bound objects are refreshed
// before ReloadReport so that the designer loads the refreshed report, and the last call brings
// commands and inspector in line with the selection without waiting for an event.
void TReportEditorForm::CustomizeDesigner() {
    TDesignerInterface& d = *designer_;
    d.SetCaption(EditorCaption);
    TDesignerEvents& e = d.Events();
    e.SelectionChanged = [this] { WorkspaceSelectionChanged(); };
    e.Popup = [this] { WorkspacePopup(); };
    e.DblClick = [this] { WorkspaceDblClick(); };
    e.Modify = [this] { WorkspaceModify(); };
    SetupInspectorPanel();
    SetupToolBars();
    RefreshBoundObjects(BoundRefreshMode::Initial);
    d.ReloadReport();
    WorkspaceSelectionChanged();
}

void TReportEditorForm::SetupInspectorPanel() {
    TDesignerInterface& d = *designer_;
    d.SetupInspectorPanel(InspectorCaption,
                          {std::begin(InspectorLabels), std::end(InspectorLabels)});
    TDesignerEvents& e = d.Events();
    e.InspectorSelectCell = [this](int col, int row) { InspectorGridSelectCell(col, row); };
    e.InspectorExit = [this] { InspectorGridExit(); };
    e.InspectorCellEdited = [this](int col, int row, const std::string& text) {
        InspectorCellEdited(col, row, text);
    };
    e.FrameSelect = [this](int index) { AroundFrameSelect(index); };
    e.FrameExit = [this] { AroundFrameExit(); };
    // Sets the remembered position that ShowInspector copies into the view, so it has to come
    // first. Column 0 holds labels, so ValidateInspectorCell has nothing to check until a value
    // cell is selected.
    RememberInspectorCell(0, 0);
    inspector_.FrameEnabled = false;
    inspector_.FrameText = FrameMixedText;
    inspector_.FrameIndex = -1;
    ShowInspector();
}

void TReportEditorForm::SetupToolBars() {
    TDesignerInterface& d = *designer_;
    // File menu: 全削除, 適用, -, インポート, エクスポート, (Save hidden), -,
    // Preview, N4, Page Settings, -, 印刷, PDF出力, -, Exit.
    d.AddMenuItem("FileMenu", "CreateNewReport", "全削除", "NewReportCmd", "NewReportMI");
    // The last argument names the item to insert before, so the three inserts before NewReportMI
    // appear in the order of the calls.
    d.AddMenuItem("FileMenu", "SaveToVsmFile", "適用", "SaveToVsmFile", "NewReportMI");
    d.AddMenuItem("FileMenu", "FileSepApply", "-", "", "NewReportMI");
    d.SetElementText("OpenMI", "インポート");
    d.SetElementText("SaveAsMI", "エクスポート");
    d.MoveMenuItem("SaveAsMI", "SaveMI");
    d.AddMenuItem("FileMenu", "N4", "-", "", "PageSettingsMI");
    d.AddMenuItem("FileMenu", "Print", "印刷", "Print", "FileSepExit");
    d.AddMenuItem("FileMenu", "ExportTiPDF", "PDF出力", "ExportTiPDF", "FileSepExit");
    // Print is the anchor here, so the separator can only be added once that item exists.
    d.AddMenuItem("FileMenu", "FileSepPrint", "-", "", "Print");
    for (const char* name : {"NewReportMI", "NewPageMI", "SaveMI"}) {
        d.SetElementVisible(name, false);
    }
    // Edit menu: 追加..., ページ追加, 削除, ページ削除, Undo, Redo, -, Cut, Copy,
    // Paste, -, Bring to Front, Send to Back.
    d.AddMenuItem("EditMenu", "AddObject", "追加...", "AddObject", "UndoMI");
    d.AddMenuItem("EditMenu", "AddPage", "ページ追加", "AddPage", "UndoMI");
    d.SetElementText("DeleteMI", "削除");
    d.SetElementText("DeletePageMI", "ページ削除");
    d.MoveMenuItem("DeleteMI", "UndoMI");
    d.MoveMenuItem("DeletePageMI", "UndoMI");
    d.SetElementVisible("SelectAllMI", false);
    d.SetElementVisible("ReportMenu", false);
    d.SetElementVisible("HelpMenu", false);
    d.SetElementChecked("GuidesMI", true);

    // Standard bar: 全削除, 適用, インポート, Preview, Page Settings, Undo,
    // Redo, zoom, エクスポート.
    for (const char* name :
         {"SaveB", "NewPageB", "DeletePageB", "CutB", "CopyB", "PasteB", "SepTB2", "SepTB3"}) {
        d.SetElementVisible(name, false);
    }
    d.AddToolButton("StandardTB", "ApplyB", "適用", "SaveB", "SaveToVsmFile", "OpenB");
    d.AddToolButton("StandardTB", "ExportB", "エクスポート", "ExportImage", "SaveAsCmd", "");
    d.SetElementText("NewB", "全削除");
    d.SetElementText("OpenB", "インポート");
    d.SetElementVisible("TextTB", true);
    d.AddToolBar("ButtonTB");
    d.AddToolButton("ButtonTB", "AddDialogShowButton", "追加...", "", "AddDialogShowButton", "");
    d.AddToolButton("ButtonTB", "CalcAllTrackButton", "軌跡計算", "", "CalcAllTrackButton", "");

    // The commands the editor provides under the designer's names, and its own.
    d.SetCommand("NewReportCmd", [this] { NewReportCmdExecute(); });
    d.SetCommand("OpenCmd", [this] { ImportReport(); });
    d.SetCommand("SaveCmd", [this] { SaveCmdExecute(); });
    d.SetCommand("SaveAsCmd", [this] { SaveAsCmdExecute(); });
    d.SetCommand("UndoCmd", [this] { UndoCmdExecute(); });
    d.SetCommand("RedoCmd", [this] { RedoCmdExecute(); });
    d.SetCommand("CutCmd", [this] { CutCmdExecute(); });
    d.SetCommand("CopyCmd", [this] { CopyCmdExecute(); });
    d.SetCommand("PasteCmd", [this] { PasteCmdExecute(); });
    d.SetCommand("PreviewCmd", [this] { PreviewCmdExecute(); });
    d.SetCommand("DeletePageCmd", [this] { DeleteCurrentPage(); });
    d.SetCommand("StandardTBCmd", [this] { StandardTBCmdOnclick(); });
    d.SetCommand("SaveToVsmFile", [this] { SaveToVsmFileClick(); });
    d.SetCommand("Print", [this] { PrintClick(); });
    d.SetCommand("ExportTiPDF", [this] { ExportTiPDFClick(); });
    d.SetCommand("AddObject", [this] { AddDialogShowButtonClick(); });
    d.SetCommand("AddDialogShowButton", [this] { AddDialogShowButtonClick(); });
    d.SetCommand("AddPage", [this] { AddPageClick(); });
    // The calculation is inherited, so the base's page is brought up to date before it and the
    // designer's page is updated after it.
    d.SetCommand("CalcAllTrackButton", [this] {
        SyncPage();
        CalcAllTrackButtonClick();
        designer_->UpdatePage();
    });
    d.SetCommandEnabled("SelectAllCmd", false);
}

void TReportEditorForm::ShowInspector() {
    inspector_.CurrentCol = InspectorCol;
    inspector_.CurrentRow = InspectorRow;
    designer_->ShowInspector(inspector_);
}

void TReportEditorForm::WorkspaceSelectionChanged() {
    SyncPage();
    const std::vector<TReportObject*> selected = designer_->SelectedObjects();
    UpdateEditCommands(selected.empty() ? nullptr : selected.front());
    UpdateInspectorPanel();
}

// Uses first only to tell whether anything is selected. Pasting needs no selection and depends on
// CanPaste alone.
void TReportEditorForm::UpdateEditCommands(const TReportObject* first) {
    const bool view = first != nullptr;
    for (const char* command :
         {"CutCmd", "CopyCmd", "DeleteCmd", "BringToFrontCmd", "SendToBackCmd"}) {
        designer_->SetCommandEnabled(command, view);
    }
    designer_->SetCommandEnabled("PasteCmd", designer_->CanPaste());
}

void TReportEditorForm::ClearInspectorValues() {
    for (std::string& v : inspector_.Values) {
        v.clear();
    }
    inspector_.FrameText = FrameMixedText;
    inspector_.FrameIndex = -1;
}

// Starts from an empty, disabled panel, so each branch only has to switch on what it needs:
// several objects get an enabled but empty grid, no object leaves everything off, and a single
// object shows its measurements.
void TReportEditorForm::UpdateInspectorPanel() {
    ClearInspectorValues();
    inspector_.GridEnabled = false;
    inspector_.FrameEnabled = false;
    const std::vector<TReportObject*> selected = designer_->SelectedObjects();
    if (selected.size() >= 2) {
        // Values stay empty; one entered now goes to every selected object.
        inspector_.GridEnabled = true;
        inspector_.FrameEnabled = true;
        inspector_.FrameText = FrameMixedText;
        designer_->UpdateTextToolBar(selected.front());
        ShowInspector();
        return;
    }
    if (selected.empty()) {
        // The page: nothing to show.
        designer_->UpdateTextToolBar(nullptr);
        ShowInspector();
        return;
    }
    const TReportObject& view = *selected.front();
    inspector_.Values[0] = FormatCm(view.Left);
    inspector_.Values[1] = FormatCm(view.Top);
    inspector_.Values[2] = FormatCm(view.Width);
    inspector_.Values[3] = FormatCm(view.Height);
    // A frame on only some of the sides counts as OFF here.
    if (view.Frame == Engine::AllFrameSides) {
        inspector_.FrameIndex = 0;
        inspector_.FrameText = FrameOnText;
    } else {
        inspector_.FrameIndex = 1;
        inspector_.FrameText = FrameOffText;
    }
    inspector_.GridEnabled = true;
    inspector_.FrameEnabled = true;
    designer_->UpdateTextToolBar(&view);
    ShowInspector();
}

std::string TReportEditorForm::CellText(int col, int row) const {
    if (row < 0 || row >= 5) {
        return {};
    }
    return col == 0 ? InspectorLabels[row] : inspector_.Values[row];
}

// Stores the text as typed, unchecked. ValidateInspectorCell and ApplyInspectorRow take it up when
// the cell or the grid is left; edits to the label column are ignored.
void TReportEditorForm::InspectorCellEdited(int col, int row, const std::string& text) {
    if (col == 1 && row >= 0 && row < 5) {
        inspector_.Values[row] = text;
    }
}

void TReportEditorForm::RememberInspectorCell(int col, int row) {
    InspectorCol = col;
    InspectorRow = row;
    InspectorCellText = CellText(col, row);
}

// Checks the remembered cell, not the one being entered. A width of "5.00" overwritten with "0.01"
// fails the 0.03 limit and returns to "5.00"; an emptied cell is restored too, because an empty
// text does not parse.
void TReportEditorForm::ValidateInspectorCell() {
    if (InspectorCol != 1 || InspectorRow < 0 || InspectorRow >= 5) {
        return;
    }
    std::string& text = inspector_.Values[InspectorRow];
    if (text == InspectorCellText) {
        return;
    }
    const std::optional<double> value = ParseCmText(text);
    if (!value || !IsValidCmValue(*value, InspectorRow)) {
        text = InspectorCellText;
    }
}

bool TReportEditorForm::ApplyInspectorRow(int row) {
    // An empty row means that nothing was entered, which is how several selected objects keep
    // their differing values.
    if (row < 0 || row >= 5 || inspector_.Values[row].empty()) {
        return false;
    }
    const std::vector<TReportObject*> selected = designer_->SelectedObjects();
    if (selected.empty()) {
        // The page is no view.
        ClearInspectorValues();
        return false;
    }
    bool changed = false;
    // A copy, because the loop rewrites the cell and each object must still be given the value
    // that was entered.
    const std::string text = inspector_.Values[row];
    for (TReportObject* view : selected) {
        const std::optional<double> value = ParseCmText(text);
        if (!value) {
            continue;
        }
        // Rounding comes before the conversion so that object and cell agree: "1.239" is written
        // back as "1.24" and stored as about 46.87 pixels.
        const double cm = RoundHundredths(*value);
        char written[64];
        std::snprintf(written, sizeof written, "%.2f", cm);
        inspector_.Values[row] = written;
        double* field = row == 0   ? &view->Left
                        : row == 1 ? &view->Top
                        : row == 2 ? &view->Width
                        : row == 3 ? &view->Height
                                   : nullptr;
        if (!field) {
            continue;
        }
        const double pixels = CmToPixels(cm);
        // The same text converts to the same double, so an exact comparison is enough to keep a
        // repeated value from adding an undo step.
        if (*field != pixels) {
            if (!changed) {
                // One undo step for the row, before its first change. The
                // pointers stay valid: remembering copies the report.
                designer_->PushUndo();
                changed = true;
            }
            *field = pixels;
        }
    }
    return changed;
}

// Finishes the cell being left before moving on. The order matters: the first two calls work on
// the remembered cell, and RememberInspectorCell must replace that position only after
// ApplyInspectorRow has used it.
void TReportEditorForm::InspectorGridSelectCell(int col, int row) {
    ValidateInspectorCell();
    ApplyInspectorRow(InspectorRow);
    RememberInspectorCell(col, row);
    WorkspaceModify();
    ShowInspector();
}

void TReportEditorForm::InspectorGridExit() {
    ValidateInspectorCell();
    // A value applied on leaving the grid marks the report modified too, so
    // closing the editor still asks to apply it.
    if (ApplyInspectorRow(InspectorRow)) {
        WorkspaceModify();
    }
    ShowInspector();
}

// Index 0 sets all sides and any other index clears them. The undo step is taken before the first
// real change, so choosing the state that the objects already have adds none.
void TReportEditorForm::AroundFrameSelect(int index) {
    const std::vector<TReportObject*> selected = designer_->SelectedObjects();
    if (selected.empty()) {
        ClearInspectorValues();
        ShowInspector();
        return;
    }
    const uint32_t frame = index == 0 ? Engine::AllFrameSides : 0;
    bool changed = false;
    for (TReportObject* view : selected) {
        if (view->Frame != frame) {
            if (!changed) {
                designer_->PushUndo();
                changed = true;
            }
            view->Frame = frame;
        }
    }
    inspector_.FrameIndex = index == 0 ? 0 : 1;
    inspector_.FrameText = index == 0 ? FrameOnText : FrameOffText;
    WorkspaceModify();
    ShowInspector();
}

// Moves to the value cell of the Frame row through the usual selection path, so a pending edit in
// the cell left behind is checked and applied first.
void TReportEditorForm::AroundFrameExit() {
    InspectorGridSelectCell(1, 4);
}

// The page is synchronised first so that the base's overload works with the designer's current
// page. The modified mark set here is what EditorCloseQuery looks at.
void TReportEditorForm::WorkspaceModify() {
    SyncPage();
    TReportEditor::WorkspaceModify(designer_->SelectedObjects());
    designer_->SetModified(true);
    designer_->UpdatePage();
}

void TReportEditorForm::WorkspacePopup() {
    designer_->ShowPopupItems({WorkspacePopupItems.begin(), WorkspacePopupItems.end()});
}

void TReportEditorForm::WorkspaceDblClick() {
    const std::vector<TReportObject*> selected = designer_->SelectedObjects();
    if (selected.size() != 1 || !AddDialogService) {
        return;
    }
    TReportObject* first = selected.front();
    // A picture with a free object's tag opens no dialog, whereas a memo opens one whatever its
    // tag.
    if (first->IsPicture() && !IsFreeObjectTag(first->TagStr)) {
        AddDialogService(*this, TAddDialogForm::PictureEdit, first);
    } else if (first->IsMemo()) {
        AddDialogService(*this, TAddDialogForm::MemoEdit, first);
    }
}

// True lets the editor close. Yes applies the report before that, No closes without applying, and
// any other answer keeps the editor open; an unmodified report closes without a question.
bool TReportEditorForm::EditorCloseQuery() {
    if (!designer_->Modified()) {
        return true;
    }
    switch (Ask(CloseApplyQuestion)) {
    case mrYes:
        ApplyToHost();
        return true;
    case mrNo:
        return true;
    default:
        return false;
    }
}

} // namespace Report::Custom
