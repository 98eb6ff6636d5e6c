#pragma once
// The integrated report editor on a report designer: what it hides and adds
// to the designer's menus and bars, the designer events it takes over, the
// centimetre inspector and the editor's commands. Plain C++: the designer is
// reached through TDesignerInterface, so the rules run without a window; the
// Qt window (ui/reportdesigner) and the services below make it real.

#include "reportlib/designerinterface.h"
#include "reportlib/reporteditor.h"

#include <array>
#include <functional>
#include <optional>
#include <string>

namespace Report::Custom {

// Layout units per inch.
inline constexpr int ReportDpi = 96;

double PixelsToCm(double pixels);
double CmToPixels(double cm);
// (x x 100 + 0.5) truncated toward zero, times 0.01: -1.236 gives -1.23.
double RoundHundredths(double x);
// RoundHundredths of the centimetres, as "0.00".
std::string FormatCm(double pixels);
// Whether a typed character reaches an inspector cell: digits, "." and backspace.
bool FilterNumericKey(char32_t key);
// Rows 0 and 1 (Left, Top): -100 to 100; rows 2 and up (Width, Height): 0.03 to 100.
bool IsValidCmValue(double value, int row);
// A whole text as a number in the C locale; nothing when it is not one.
std::optional<double> ParseCmText(const std::string& text);

inline constexpr const char* EditorCaption = "統合レポート編集";
inline constexpr const char* InspectorCaption = "インスペクター";
inline constexpr const char* InspectorLabels[5] = {"Left(cm)", "Top(cm)", "Width(cm)", "Height(cm)",
                                                   "Frame"};
inline constexpr const char* FrameOnText = "ON";
inline constexpr const char* FrameOffText = "OFF";
inline constexpr const char* FrameMixedText = "---";
inline constexpr const char* ReportFileFilter = "レポート(*.spt)|*.spt";
inline constexpr const char* ClearReportMessage = "オブジェクトとページを全て削除します。";
inline constexpr const char* ImportApplyQuestion =
    "レポートファイルを開きます。\n編集中のレポートを適用しますか？";
inline constexpr const char* ApplyMessage = "編集中のレポートを適用します。";
inline constexpr const char* CloseApplyQuestion =
    "統合レポート編集を終了します。\n編集中のレポートを適用しますか？";
// The items the surface's pop-up keeps.
inline constexpr std::array<const char*, 6> WorkspacePopupItems = {
    "CutMI1", "CopyMI1", "PasteMI1", "DeleteMI1", "BringtoFrontMI1", "SendtoBackMI1"};

// The forms of the add-object dialog.
enum class TAddDialogForm { Add, PictureEdit, MemoEdit };

class TReportEditorForm : public TReportEditor {
public:
    // Runs InitEditor.
    explicit TReportEditorForm(TDesignerInterface& designer);

    TDesignerInterface& Designer() { return *designer_; }

    // Services of the window side; each empty one leaves its command doing nothing.
    std::function<void(TReportEditorForm&)> PreviewService;
    std::function<void(TReportEditorForm&, bool print)> OutputService;
    std::function<void(TReportEditorForm&, TAddDialogForm, Engine::TReportObject*)>
        AddDialogService;
    // Reads a picture file into a graphic; false with the reason.
    std::function<bool(const std::string& path, Engine::TGraphic& graphic, std::string& error)>
        ReadPictureFile;

    void InitEditor();
    // The window is shown (or the invocation binds the report): once per editor.
    void FormShow();
    void CustomizeDesigner();
    void SetupInspectorPanel();
    void SetupToolBars();

    // Designer events taken over.
    void WorkspaceSelectionChanged();
    void WorkspaceModify();
    using TReportEditor::WorkspaceModify;
    void WorkspacePopup();
    void WorkspaceDblClick();
    bool EditorCloseQuery();

    // The inspector panel.
    void UpdateEditCommands(const Engine::TReportObject* first);
    void UpdateInspectorPanel();
    void ClearInspectorValues();
    void InspectorGridSelectCell(int col, int row);
    void InspectorGridExit();
    void InspectorCellEdited(int col, int row, const std::string& text);
    void ValidateInspectorCell();
    // True when an object changed.
    bool ApplyInspectorRow(int row);
    void RememberInspectorCell(int col, int row);
    void AroundFrameSelect(int index);
    void AroundFrameExit();
    std::string CellText(int col, int row) const;
    const TInspectorView& Inspector() const { return inspector_; }

    int32_t InspectorCol = 0;
    int32_t InspectorRow = 0;
    std::string InspectorCellText;

    // Commands.
    void ApplyToHost();
    void SaveToVsmFileClick();
    void SaveCmdExecute();
    void NewReportCmdExecute();
    void ImportReport();
    void SaveAsCmdExecute();
    void UndoCmdExecute();
    void RedoCmdExecute();
    void PasteCmdExecute();
    void CutCmdExecute();
    void CopyCmdExecute();
    void AddDialogShowButtonClick();
    void AddPageClick();
    void DeleteCurrentPage();
    void StandardTBCmdOnclick();
    void PreviewCmdExecute();
    void PrintClick();
    void ExportTiPDFClick();

    // Free objects and re-binding, for the add-object dialog.
    bool CreateUserPicture(const std::string& fileName);
    void CreateUserText(const std::string& text);
    void RebindPicture(const ReferenceStatus& reference, Engine::TReportObject& picture);
    void RebindText(ReferenceStatus reference, Engine::TReportObject& memo);
    void ReplaceUserText(Engine::TReportObject& memo, const std::string& text);

private:
    // The base's page follows the designer's.
    void SyncPage();
    void ShowInspector();
    Engine::TReportPage& WorkspacePage();
    TDesignerInterface* designer_;
    TInspectorView inspector_;
    bool shown_ = false;
};

} // namespace Report::Custom
