#pragma once
// The program's calls into the report library (libFolioset): the integrated
// report's editor, the preview and print of the stored report or of one of
// the fixed templates, and the preview and print of ready-drawn pages (the
// page stream of TMetaImages, reports/metaimages.h). Every call returns when
// the library's window or print job has finished.
//
// While the library's editor or a preview is open the main window's shortcut
// events are swallowed (TMessageFilter), so that keys meant for the
// library's windows never run the program's own commands; printing installs
// no filter.

#include "core/reportobject.h"
#include "reports/reporttemplates.h"

class QWidget;

namespace Report::Custom {

// The stored integrated report (or an empty record: the library's default
// template). The three first make the program folder the current folder,
// against which the library resolves its own relative file names.
void StartEditor(ReportObject report);
void PreviewTemplate(ReportObject report);
void PrintTemplate(ReportObject report);

// One of the fixed templates of data/Template by kind: 1 3D CAD view, 3 power,
// 4 yearly graph, 5 cost recovery, 6 electricity charges (each in a portrait
// and a landscape form), 9 facility information (one form). Another kind
// passes an empty record. A template that cannot be read shows the
// file-access message and calls nothing.
void PreviewTemplateFile(int kind, bool landscape);
void PrintTemplateFile(int kind, bool landscape);

// A page stream of TMetaImages::SaveToStream; the bytes stay the caller's.
void PreviewPages(ReportObject pages);
void PrintPages(ReportObject pages);

// The window the filter shields: the one set here, else the application's
// first top-level main window.
void SetMainForm(QWidget* form);
QWidget* MainForm();

// The library's exports as the calls reach them; tests replace them with a
// fake library that records what it was given.
struct TLibraryExports {
    void (*FoliosetStart)(ReportObject) = nullptr;
    void (*TemplatePreview)(ReportObject) = nullptr;
    void (*TemplatePrint)(ReportObject) = nullptr;
    void (*DynamicPreview)(ReportObject) = nullptr;
    void (*DynamicPrint)(ReportObject) = nullptr;
};
// The exports of the linked library until replaced.
TLibraryExports& LibraryExports();
// Whether a filter is installed now (a call of the editor or preview kind runs).
bool IsMessageFilterActive();

} // namespace Report::Custom
