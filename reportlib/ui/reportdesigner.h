/*
 * Keeps the state of one designer window: the report it edits, held by reference, the current page
 * and the selection as indexes, the undo history, the event handlers, and tables of actions,
 * menus, bars and command handlers keyed by strings. Qt reaches the object as a QMainWindow
 * through closeEvent and showEvent, while the customising code reaches it through the
 * TDesignerInterface overrides. The name given when an item or button is added is the key for
 * later calls that hide, check or relabel it, and a command string ties it to its handler.
 */
#pragma once
// The report designer window on the engine's model: the design surface with
// its rulers and page tabs, the menus, the standard and text bars, the
// object inspector dock, and its own handlers for its commands and events,
// which whoever customises it may replace (TDesignerInterface).

#include "reportlib/designerinterface.h"
#include "reportlib/engine/reportundo.h"

#include <QMainWindow>

#include <map>
#include <string>
#include <vector>

class QAction;
class QComboBox;
class QDockWidget;
class QEventLoop;
class QMenu;
class QScrollArea;
class QTabBar;
class QTableWidget;
class QToolBar;
class QWidget;

namespace Report::Ui {

class TDesignSurface;
class TDesignRuler;

// Zoom steps of the surface, in per cent.
inline constexpr int DesignZoomSteps[] = {25, 50, 75, 100, 150, 200, 400};

// Both bases are public, so one object serves as a widget and as the interface:
// TReportEditorWindow builds its editor on it and also uses it as the parent of dialogs. There is
// no Q_OBJECT, hence no signals or slots of its own; it calls out through the callbacks in events_
// and commands_.
class ReportDesigner : public QMainWindow, public Custom::TDesignerInterface {
public:
    // Binds report_ to the caller's object and copies nothing, so changes made here are changes to
    // that report, which has to stay alive until the window is destroyed.
    explicit ReportDesigner(Engine::TReport& report, QWidget* parent = nullptr);
    ~ReportDesigner() override;

    // Shows the window modal and returns when it has closed.
    void ShowModal();

    TDesignSurface* Surface() const { return surface_; }
    QTabBar* PageTabs() const { return tabs_; }
    QAction* Element(const std::string& name) const;
    QMenu* Menu(const std::string& name) const;
    QToolBar* Bar(const std::string& name) const;
    QMenu* PopupMenu() const { return popup_; }
    QMenu* TabPopupMenu() const { return tabPopup_; }
    double Zoom() const { return zoom_; }
    // Clamped to 25 to 400 per cent.
    void SetZoom(double zoom);
    bool ShowRulers() const;
    bool ShowGuides() const;
    // Opens the page settings of the current page.
    void EditPageSettings();
    // Deselects the objects that no longer exist.
    void ValidateSelection();
    // Hands out the vector itself, so a caller can alter the selection without going through
    // Select. The entries are indexes and go stale when objects are removed, which is why
    // ValidateSelection exists.
    std::vector<std::size_t>& Selection() { return selection_; }

    // TDesignerInterface.
    Engine::TReport& Report() override { return report_; }
    std::size_t CurrentPage() const override { return page_; }
    void SetPage(std::size_t index) override;
    // Raw pointers into the model, unlike the indexes in selection_; do not keep them across a
    // call that deletes or replaces objects.
    std::vector<Engine::TReportObject*> SelectedObjects() override;
    void Select(const std::vector<std::size_t>& indexes) override;
    bool Modified() const override;
    void SetModified(bool modified) override;
    void ReloadReport() override;
    void ReloadPages(int index) override;
    void UpdatePage() override;
    void PushUndo() override;
    bool Undo() override;
    bool Redo() override;
    void ClearUndo() override;
    void NewPage() override;
    void DeletePage() override;
    void DeleteObjects() override;
    void CopySelection() override;
    bool CanPaste() const override;
    bool Paste() override;
    // Handlers are assigned straight into events_, as TReportEditorWindow does with Show, and stay
    // there as long as the window does. Whatever they capture must last until then.
    Custom::TDesignerEvents& Events() override { return events_; }
    void SetCaption(const std::string& caption) override;
    void AddMenuItem(const std::string& menu, const std::string& name, const std::string& caption,
                     const std::string& command, const std::string& before) override;
    void MoveMenuItem(const std::string& name, const std::string& before) override;
    void AddToolBar(const std::string& name) override;
    void AddToolButton(const std::string& bar, const std::string& name, const std::string& text,
                       const std::string& iconOf, const std::string& command,
                       const std::string& before) override;
    void SetElementVisible(const std::string& name, bool visible) override;
    bool ElementVisible(const std::string& name) const override;
    void SetElementText(const std::string& name, const std::string& text) override;
    std::string ElementText(const std::string& name) const override;
    void SetElementChecked(const std::string& name, bool checked) override;
    bool ElementChecked(const std::string& name) const override;
    // Handlers are stored per command string and not per button, so a menu item and a tool button
    // given the same command share one handler, and replacing it changes both.
    void SetCommand(const std::string& command, std::function<void()> handler) override;
    void RunCommand(const std::string& command) override;
    void SetCommandEnabled(const std::string& command, bool enabled) override;
    bool CommandEnabled(const std::string& command) const override;
    std::vector<std::string> PopupItems() const override;
    void ShowPopupItems(const std::vector<std::string>& names) override;
    void SetupInspectorPanel(const std::string& caption,
                             const std::vector<std::string>& labels) override;
    void ShowInspector(const Custom::TInspectorView& view) override;
    void UpdateTextToolBar(const Engine::TReportObject* object) override;
    // The optional keeps "no file" apart from every string, the empty one included.
    std::optional<std::string> ChooseOpenFile(const std::string& title,
                                              const std::string& filter) override;
    std::optional<std::string> ChooseSaveFile(const std::string& title, const std::string& filter,
                                              const std::string& extension) override;
    // Differs from QWidget::close() only in its capital letter; they are two methods, and this one
    // belongs to the interface.
    void Close() override;

    // Inspector events as the grid reports them (also for tests).
    void InspectorCurrentCellChanged(int row, int col);
    void InspectorLeft();

protected:
    void closeEvent(QCloseEvent* event) override;
    // Qt can send a show event more than once, for instance when a minimised window is restored,
    // so work meant for the first showing needs a guard.
    void showEvent(QShowEvent* event) override;

private:
    QAction* NewAction(const std::string& name, const std::string& text,
                       const std::string& command);
    void BuildMenus();
    void BuildToolBars();
    void BuildWorkspace();
    void InstallDefaultCommands();
    void ApplyToSelectedMemos(const std::function<void(Engine::TReportObject&)>& change);
    void OrderSelection(bool toFront);
    Engine::TReportPage* Page();

    Engine::TReport& report_;
    std::size_t page_ = 0;
    std::vector<std::size_t> selection_;
    Engine::TUndoHistory undo_;
    Custom::TDesignerEvents events_;
    std::map<std::string, QAction*> elements_;
    std::map<std::string, QMenu*> elementMenu_;
    std::map<std::string, QMenu*> menus_;
    std::map<std::string, QToolBar*> bars_;
    std::map<std::string, QWidget*> widgets_;
    std::map<std::string, std::function<void()>> commands_;
    std::map<std::string, bool> commandEnabled_;
    // One command can have several actions, hence the vector: a change of its enabled state
    // concerns each of them.
    std::map<std::string, std::vector<QAction*>> commandActions_;
    // The widget pointers start null. A widget parented to the window is deleted by the base class
    // destructor, which runs after the members here are gone, so a signal sent that late must not
    // reach events_ or commands_.
    TDesignSurface* surface_ = nullptr;
    TDesignRuler* hruler_ = nullptr;
    TDesignRuler* vruler_ = nullptr;
    QWidget* corner_ = nullptr;
    QScrollArea* scroll_ = nullptr;
    QTabBar* tabs_ = nullptr;
    QMenu* popup_ = nullptr;
    QMenu* tabPopup_ = nullptr;
    QDockWidget* inspectorDock_ = nullptr;
    QTableWidget* grid_ = nullptr;
    QComboBox* frameBox_ = nullptr;
    QComboBox* zoomBox_ = nullptr;
    QComboBox* fontNameBox_ = nullptr;
    QComboBox* fontSizeBox_ = nullptr;
    QEventLoop* modalLoop_ = nullptr;
    // A factor, not per cent like DesignZoomSteps: 1.0 is 100 per cent, the step 150 is 1.5, and
    // the limits of SetZoom are 0.25 and 4.0.
    double zoom_ = 1.0;
    bool shown_ = false;
    bool dying_ = false;
    bool syncing_ = false;
};

} // namespace Report::Ui
