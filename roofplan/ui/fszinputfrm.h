#pragma once
// The roof-plan editor window of a house: tool bar, the plan view with its
// two endless scroll bars, and the side panel with OK and Cancel, the
// pointer readouts, the snapping switches, the roof shapes and the layout
// module. Everything it shows and does is the controller's (fszeditor.h); the
// widgets forward their events. Shown modally: after OK (Accepted) the caller
// takes House(); after Cancel or closing the window it takes nothing.
//
// Commands whose handlers are not part of the window yet stay disabled.

#include "roofplan/planinputinfo.h"

#include <QDialog>
#include <QWidget>

#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

class QAction;
class QPixmap;
class QFrame;
class QLabel;
class QMenuBar;
class QPushButton;
class QScrollBar;
class QToolBar;
class QToolButton;
class TFszEditor;
class TFszInputMenus;
class TFusezu;
class TPlanItem;
class TYanemen;
class TQtDraftPicturePainter;
struct TRect;
class THouse;
class Tpv;

// The paint box of the plan: paints only in its paint event, through the
// editor. A pointer move only asks for the pixels whose marks changed.
class TFszPlanBox : public QWidget {
public:
    TFszPlanBox(QWidget* parent, TFszEditor& editor, TQtDraftPicturePainter& pictures);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;

public:
    // Before a press is handled: the window takes the keyboard focus where
    // Esc and Delete reach the editor.
    std::function<void()> OnPress;
    // The pointer shape the editor asks for.
    void ApplyCursor();

private:
    void Repaint(const TRect& dirty);

    TFszEditor& editor_;
    TQtDraftPicturePainter& pictures_;
};

class TFsz_Input_frm : public QDialog {
    Q_OBJECT
    friend class TFszInputMenus;

public:
    // The whole plan of the house.
    TFsz_Input_frm(QWidget* owner, const THouse& house, const Tpv* database,
                   const Cad::Fusezu::TInputInfo& info);
    // One face of the first roof of the parent's house (the parent owns it).
    TFsz_Input_frm(TFsz_Input_frm* parent, int faceIndex);
    ~TFsz_Input_frm() override;

    TFszEditor& Editor() { return *editor_; }
    const TFszEditor& Editor() const { return *editor_; }
    // The edited copy; the caller's after OK.
    THouse& House();
    // "頂点直接入力": the vertex table on the input under way, its points
    // entered as clicks.
    void Button_direct_inputClick();
    // For the tools that open the editor on a site's or a section's outline:
    // controls, menus and menu items (by name) that stay hidden whatever the
    // editor shows, and the caption in place of the editor's.
    void KeepHidden(const std::vector<std::string>& names);
    void SetCaption(const std::string& caption);

protected:
    // A variant's own editor (the building editor).
    TFsz_Input_frm(QWidget* owner, std::unique_ptr<TFszEditor> editor);
    QFrame* SidePanel() const { return Panel2; }
    // The name of the item tool whose input runs (its button's text); empty
    // while none runs. Its label is as wide as the longest tool name, taken
    // again after a variant translates the tools.
    QString ActiveToolName() const;
    void FitActiveToolLabel();
    void showEvent(QShowEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    // Over the window's margin, not the plan: the readouts go blank.
    void mouseMoveEvent(QMouseEvent* event) override;
    // After a confirmed vertex table (the building variant shows its angle).
    virtual void AfterDirectInput() {}

private:
    void Build();
    void BuildMenus();
    QToolButton* MakeToolButton(const char* name, const char* text);
    void BuildSidePanel();
    void BindEditor();
    void ApplyControls();
    void RefreshUndoButtons();
    // The plan area to the window: panel, scroll bars and paint box.
    void LayoutPlanArea();
    void Scrolled(QScrollBar* bar, int action);
    void SnapSwitched();
    // The readouts of the pointer position from the editor.
    void ShowReadouts();
    // What a double click opens: an item's dialog, the single-face editor.
    bool EditItem(TPlanItem& item, const TYanemen& face, std::string& caption);
    bool EditFace(int faceIndex, TFusezu& edited);

    std::unique_ptr<TQtDraftPicturePainter> pictures_;
    std::unique_ptr<TFszEditor> editor_;
    // History, underlay, picture and settings menus (fszinputmenus.h).
    std::unique_ptr<TFszInputMenus> menus_;
    // The names whose handlers this window runs; others stay disabled.
    std::set<std::string> wired_;
    std::set<std::string> keptHidden_;
    std::string caption_;
    std::map<std::string, QAction*> toolActions_;
    std::vector<QPixmap> shapePictures_;

    QMenuBar* MainMenu = nullptr;
    QToolBar* ToolBar = nullptr;
    QFrame* PanelZumen = nullptr;
    TFszPlanBox* Zumen = nullptr;
    QScrollBar* ScrollBarV = nullptr;
    QScrollBar* ScrollBarH = nullptr;
    QFrame* Panel2 = nullptr;
    QPushButton* Btn_OK = nullptr;
    QPushButton* Btn_Cancel = nullptr;
};
