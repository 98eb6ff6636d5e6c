#pragma once
// What the report editor needs of a report designer: the report, its current
// page and selection, the modified mark, reloading, undo, pages, and the
// menus, bars and commands by name. The Qt designer window (ui/reportdesigner)
// implements it; tests fake it. Plain C++.
//
// Pages are numbered from 0. The selection lists objects of the current page
// in the order they were selected; an empty selection stands for the page
// itself, as a designer keeps its page selected when no object is.

#include "reportlib/engine/reportmodel.h"

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace Report::Custom {

// The designer's events. The designer installs its own handlers; whoever
// assigns one replaces the designer's, which is then no longer called.
struct TDesignerEvents {
    std::function<void()> Show;             // the window is shown (once)
    std::function<void()> SelectionChanged; // click on the surface or a new selection
    std::function<void()> Popup;            // the surface's pop-up menu opens
    std::function<void()> DblClick;         // double-click on the surface
    std::function<void()> Modify;           // the surface changed objects
    std::function<bool()> CloseQuery;       // false keeps the window open
    // The inspector panel's controls (present once SetupInspectorPanel ran).
    std::function<void(int col, int row)> InspectorSelectCell;
    std::function<void()> InspectorExit;
    std::function<void(int col, int row, const std::string& text)> InspectorCellEdited;
    std::function<void(int index)> FrameSelect;
    std::function<void()> FrameExit;
};

// The inspector panel as its controls show it.
struct TInspectorView {
    std::string Values[5]; // column 1, rows 0 to 4
    bool GridEnabled = false;
    bool FrameEnabled = false;
    int FrameIndex = -1; // item of the frame box, -1 none
    std::string FrameText = "---";
    int CurrentCol = 0;
    int CurrentRow = 0;
};

class TDesignerInterface {
public:
    virtual ~TDesignerInterface() = default;

    virtual Engine::TReport& Report() = 0;
    virtual std::size_t CurrentPage() const = 0;
    virtual void SetPage(std::size_t index) = 0;
    virtual std::vector<Engine::TReportObject*> SelectedObjects() = 0;
    // Selects objects of the current page by their index (empty: the page).
    virtual void Select(const std::vector<std::size_t>& indexes) = 0;

    virtual bool Modified() const = 0;
    virtual void SetModified(bool modified) = 0;
    // Shows the report anew: the selection back to the page, the modified
    // mark and the undo history cleared.
    virtual void ReloadReport() = 0;
    // Shows the pages anew and makes page index current (-2: keep it).
    virtual void ReloadPages(int index) = 0;
    // Redraws the current page.
    virtual void UpdatePage() = 0;

    // One undo step: the report as it is now, before a change.
    virtual void PushUndo() = 0;
    virtual bool Undo() = 0;
    virtual bool Redo() = 0;
    virtual void ClearUndo() = 0;

    // A page after the last, made current; the current page deleted (the
    // only page stays), the next one made current.
    virtual void NewPage() = 0;
    virtual void DeletePage() = 0;
    // Deletes the selected objects that may be deleted; one undo step, then
    // the Modify event.
    virtual void DeleteObjects() = 0;

    // The report clipboard.
    virtual void CopySelection() = 0;
    virtual bool CanPaste() const = 0;
    // Pastes onto the current page and selects what came; false when the
    // clipboard holds nothing of ours.
    virtual bool Paste() = 0;

    virtual TDesignerEvents& Events() = 0;

    // Menus, bars and their entries by name. An entry runs a command; the
    // designer has a handler for each of its commands, and SetCommand
    // replaces it. Caption "-" adds a separator. before: the entry the new
    // one goes in front of (empty: at the end).
    virtual void SetCaption(const std::string& caption) = 0;
    virtual void AddMenuItem(const std::string& menu, const std::string& name,
                             const std::string& caption, const std::string& command,
                             const std::string& before) = 0;
    virtual void MoveMenuItem(const std::string& name, const std::string& before) = 0;
    virtual void AddToolBar(const std::string& name) = 0;
    virtual void AddToolButton(const std::string& bar, const std::string& name,
                               const std::string& text, const std::string& iconOf,
                               const std::string& command, const std::string& before) = 0;
    virtual void SetElementVisible(const std::string& name, bool visible) = 0;
    virtual bool ElementVisible(const std::string& name) const = 0;
    // A menu entry's caption, a tool button's hint.
    virtual void SetElementText(const std::string& name, const std::string& text) = 0;
    virtual std::string ElementText(const std::string& name) const = 0;
    virtual void SetElementChecked(const std::string& name, bool checked) = 0;
    virtual bool ElementChecked(const std::string& name) const = 0;
    virtual void SetCommand(const std::string& command, std::function<void()> handler) = 0;
    virtual void RunCommand(const std::string& command) = 0;
    virtual void SetCommandEnabled(const std::string& command, bool enabled) = 0;
    virtual bool CommandEnabled(const std::string& command) const = 0;
    // Entries of the surface's pop-up menu; shows exactly the named ones.
    virtual std::vector<std::string> PopupItems() const = 0;
    virtual void ShowPopupItems(const std::vector<std::string>& names) = 0;

    // The inspector: its caption, the panel with its row labels, and what
    // the panel shows.
    virtual void SetupInspectorPanel(const std::string& caption,
                                     const std::vector<std::string>& labels) = 0;
    virtual void ShowInspector(const TInspectorView& view) = 0;
    // The text bar for this object: a memo's font and alignment, else disabled.
    virtual void UpdateTextToolBar(const Engine::TReportObject* object) = 0;

    // File choice; nothing when the user cancels.
    virtual std::optional<std::string> ChooseOpenFile(const std::string& title,
                                                      const std::string& filter) = 0;
    virtual std::optional<std::string> ChooseSaveFile(const std::string& title,
                                                      const std::string& filter,
                                                      const std::string& extension) = 0;
    // Closes the window (the close question runs).
    virtual void Close() = 0;
};

} // namespace Report::Custom
