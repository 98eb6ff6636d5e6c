#pragma once
// One report editor: the designer window over a report, the editor that
// customises it, and the Qt services it runs with (questions, preview and
// output, the add-object dialog, picture files). Lives for one invocation.

#include "reportlib/reporteditorform.h"
#include "reportlib/ui/questionbox.h"

#include <memory>
#include <string>

class QWidget;

namespace Report::Ui {

class ReportDesigner;

// A picture file as a graphic: PNG, JPEG, BMP and GIF keep their bytes, other
// formats Qt reads become PNG. False with the reason for a missing, unreadable
// or too large file.
bool ReadPictureFile(const std::string& path, Engine::TGraphic& graphic, std::string& error);

class TReportEditorWindow {
public:
    TReportEditorWindow(Engine::TReport& report, QWidget* parent);
    ~TReportEditorWindow();
    TReportEditorWindow(const TReportEditorWindow&) = delete;
    TReportEditorWindow& operator=(const TReportEditorWindow&) = delete;

    ReportDesigner& Designer() { return *designer_; }
    Custom::TReportEditorForm& Form() { return *form_; }
    TQtQuestionBox& Questions() { return questions_; }

private:
    std::unique_ptr<ReportDesigner> designer_;
    TQtQuestionBox questions_;
    std::unique_ptr<Custom::TReportEditorForm> form_;
};

} // namespace Report::Ui
