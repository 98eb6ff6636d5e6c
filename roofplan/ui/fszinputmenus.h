#pragma once
// The roof-plan editor window's menus beyond its item commands: the undo
// and redo drop-downs with their history, Ctrl+Y, the underlay menu (layers,
// trace points, the picture list), the picture loads, the detailed settings
// and the grid steps. Built into the window's menu bar and tool bar, run on
// the window's editor.

#include <QObject>

#include <functional>
#include <string>

class QAction;
class QMenu;
class TFsz_DraftPictureListForm;
class TFsz_Input_frm;
class TFszEditor;

class TFszInputMenus : public QObject {
    Q_OBJECT

public:
    explicit TFszInputMenus(TFsz_Input_frm& window);
    ~TFszInputMenus() override;

    // The loads: a file or the clipboard as a new plan picture, placed in
    // the placement dialog and added in one step; nothing on a failed load.
    void LoadImageFile(const std::string& path);
    void LoadImage();
    void LoadClipboard();
    // The placement dialog on plan picture i; OK replaces it in one step.
    void EditDraftPicture(int index);
    void ShowPictureList();
    void OpenSettings();
    // A DXF drawing under the plan (the reader's losses said once, a failure
    // said and nothing changed), and the plan as a DXF file.
    void LoadDxf();
    void LoadDxfFile(const std::string& path);
    void SaveDxf();
    bool SaveDxfFile(const std::string& path);
    // Where the DXF file dialogs open: the program's output folder, which
    // the program installs; none: the dialogs' own.
    static std::function<std::string()>& OutputFolder();

    void RebuildLayerMenu();
    void RefreshTraceMenu();
    void RebuildHistoryMenu(bool undo);
    // After every change of the history: the list follows.
    void HistoryChanged();

    QMenu* PopupMenuUndo = nullptr;
    QMenu* PopupMenuRedo = nullptr;
    QMenu* Menu_Layer = nullptr;
    QMenu* Menu_Pull = nullptr;
    TFsz_DraftPictureListForm* picture_list_form = nullptr;

private:
    void Build();
    void Repaint();

    TFsz_Input_frm& window_;
    TFszEditor& editor_;
};
