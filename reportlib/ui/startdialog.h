#pragma once
// One invocation's context: the report, the editor window over it and the
// operations of the five invocation modes. Built at the start of an export
// and freed before it returns, also when the operation fails, so nothing of
// one call is seen by the next.

#include "reportlib/engine/reportmodel.h"
#include "reportlib/include/folioset.h"

#include <memory>
#include <string>

namespace Report::Ui {

class TReportEditorWindow;

// The file name a report loaded from the host's bytes gets.
inline constexpr const char* HostReportFileName = "レポート";
inline constexpr const char* UnreadableReportMessage =
    "保存されている統合レポートはこのバージョンでは読めません。\n"
    "既定のテンプレートを開きます。適用すると保存されているレポートは置き換えられます。";

class TStartDialog {
public:
    TStartDialog();
    ~TStartDialog();
    TStartDialog(const TStartDialog&) = delete;
    TStartDialog& operator=(const TStartDialog&) = delete;

    Engine::TReport Report;
    // Relative to the current folder, which the host sets to its program folder.
    std::string DefaultTemplatePath = "Template\\統合レポート.spt";

    // The record's report, else the default template, else one empty page.
    void LoadReport(const ReportObject& record);
    void EditReport(const ReportObject& record);
    // Mode 0 prints, mode 1 previews; anything else outputs nothing.
    void OutputTemplate(const ReportObject& record, int mode);
    bool BuildDynamicReport(const ReportObject& record);
    void PreviewDynamicReport(const ReportObject& record);
    void PrintDynamicReport(const ReportObject& record);

    TReportEditorWindow* Editor() const { return editor_.get(); }

private:
    void CreateEditor();
    std::unique_ptr<TReportEditorWindow> editor_;
};

// Whether the library can open windows now; says why not on standard error.
bool InvocationCanRun(const char* name);

} // namespace Report::Ui
