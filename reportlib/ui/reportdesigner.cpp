/*
 * Runs the report editor's window: menus, tool bars, page tabs, rulers, drawing surface and
 * inspector. Actions carry a command name, and RunCommand looks up the handler when one fires, so
 * handlers can be swapped and commands disabled by name. The edited page is an index into the
 * report, and the selection a list of object indexes on that page. An edit calls PushUndo first,
 * changes the report, then refreshes the view and marks the report modified. While syncing_ is
 * set, the tab and inspector handlers ignore changes, as the window itself is making them.
 */
#include "reportlib/ui/reportdesigner.h"

#include "reportlib/ui/hostinfo.h"

#include "reportlib/engine/reportfile.h"
#include "reportlib/reporteditorform.h"
#include "reportlib/ui/designsurface.h"
#include "reportlib/ui/pagesettingsdialog.h"
#include "reportlib/ui/reportclipboard.h"
#include "reportlib/ui/reportpreview.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QCloseEvent>
#include <QColorDialog>
#include <QComboBox>
#include <QDockWidget>
#include <QEventLoop>
#include <QFileDialog>
#include <QFocusEvent>
#include <QFontDatabase>
#include <QGridLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QMimeData>
#include <QScrollArea>
#include <QScrollBar>
#include <QStyle>
#include <QStyledItemDelegate>
#include <QTabBar>
#include <QTableWidget>
#include <QToolBar>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

namespace Report::Ui {

using Engine::TReportObject;
using Engine::TReportPage;

namespace {

QString DesignerText(const std::string& text) {
    return QString::fromStdString(text);
}

// "レポート(*.spt)|*.spt" as the file dialog's filter.
QString DesignerFilter(const std::string& filter) {
    // Qt reads the patterns from the parentheses, so the part before the bar is enough: the
    // example above yields "レポート(*.spt)". A filter without a bar goes through whole.
    const std::size_t bar = filter.find('|');
    return DesignerText(bar == std::string::npos ? filter : filter.substr(0, bar));
}

// Calls back on focus leaving a widget and its children, and drops typed
// characters that a filter refuses.
class TDesignerFilter : public QObject {
public:
    // Called when focus goes from the watched widget to one outside it. Emptying it switches the
    // callback off, which the window's destructor relies on.
    std::function<void()> FocusLeft;
    // Asked about the first character of a key press; while it is empty, keys are not tested.
    std::function<bool(char32_t)> KeyAllowed;
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::KeyPress && KeyAllowed) {
            const auto* key = static_cast<QKeyEvent*>(event);
            const QString text = key->text();
            // Keys without printable text, such as the arrows, Enter and backspace, are never put
            // to KeyAllowed. Returning true ends a refused key here, before the widget sees it.
            if (!text.isEmpty() && text.at(0).isPrint() && !KeyAllowed(text.at(0).unicode())) {
                return true;
            }
        }
        if (event->type() == QEvent::FocusOut && FocusLeft) {
            auto* widget = qobject_cast<QWidget*>(watched);
            // Qt has moved the focus by the time FocusOut arrives, so this is the widget that
            // gains it. It is null when no widget of the program does, as when another program
            // comes to the front, and that counts as leaving.
            QWidget* next = QApplication::focusWidget();
            // isAncestorOf stops at the border of a window, so the parent of the next widget is
            // tried as well. That covers a popup window whose parent is the watched widget or lies
            // inside it.
            const bool inside =
                widget && next &&
                (next == widget || widget->isAncestorOf(next) ||
                 (next->parentWidget() && widget->isAncestorOf(next->parentWidget())));
            if (!inside) {
                FocusLeft();
            }
        }
        return QObject::eventFilter(watched, event);
    }
};

// Cell editors of the inspector take digits, "." and backspace alone.
class TInspectorDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    // Each editor gets a filter of its own, made its child, so the filter goes when the view
    // deletes the editor.
    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                          const QModelIndex& index) const override {
        QWidget* editor = QStyledItemDelegate::createEditor(parent, option, index);
        auto* filter = new TDesignerFilter(editor);
        filter->KeyAllowed = [](char32_t c) { return Custom::FilterNumericKey(c); };
        editor->installEventFilter(filter);
        editor->setObjectName(QStringLiteral("InspectorCellEditor"));
        return editor;
    }
};

// The inspector's grid of a label and a value a row: the labels are never the
// current cell. Tab and Shift+Tab go from value to value (round the grid as
// the view goes), the arrows and Home and End stay on the values, and a key
// typed on a label (clicked) goes into its row's value.
class TInspectorGrid : public QTableWidget {
public:
    using QTableWidget::QTableWidget;

protected:
    // The base class picks the cell, and a label is then exchanged for a value. In (row, column)
    // terms, Tab from (0, 1) lands on (1, 0) and ends at (1, 1); Shift+Tab from (2, 1) lands on
    // (2, 0) and ends at (1, 1); Shift+Tab from (0, 1) ends on the last row.
    QModelIndex moveCursor(CursorAction action, Qt::KeyboardModifiers modifiers) override {
        const QModelIndex current = currentIndex();
        const QModelIndex moved = QTableWidget::moveCursor(action, modifiers);
        if (!moved.isValid() || moved.column() != 0) {
            return moved;
        }
        int row = moved.row();
        if (action == MovePrevious && current.isValid() && current.column() == 1) {
            // Back from a value to the label before it: the value above it.
            row = current.row() > 0 ? current.row() - 1 : rowCount() - 1;
        } else if (action != MoveNext && current.isValid() && moved.row() == current.row()) {
            // Left or Home on a value leads to the label of the same row; the value stays current
            // instead.
            return current;
        }
        return model()->index(row, 1);
    }
    // Making the value current is enough to open its editor, because the grid is set up with all
    // edit triggers. The frame row holds a combo box and its item is not editable, so no editor
    // opens there and the key goes on to the base class.
    void keyPressEvent(QKeyEvent* event) override {
        const QString text = event->text();
        // Ctrl and Alt combinations are left out, so they are not taken for text.
        const bool typed = text.size() == 1 && text.at(0).isPrint() &&
                           !(event->modifiers() & (Qt::ControlModifier | Qt::AltModifier));
        if (typed && currentColumn() == 0 && currentRow() >= 0) {
            setCurrentCell(currentRow(), 1);
            // The value's editor opened as it became current: the key is its
            // first character, replacing the value's text.
            QWidget* editor = QApplication::focusWidget();
            if (state() == EditingState && editor && viewport()->isAncestorOf(editor)) {
                if (auto* line = qobject_cast<QLineEdit*>(editor)) {
                    line->selectAll();
                }
                // The copy sent to the editor runs through the delegate's key filter, so a refused
                // character is dropped there and the old text remains, selected.
                QKeyEvent copy(event->type(), event->key(), event->modifiers(), text);
                QCoreApplication::sendEvent(editor, &copy);
                return;
            }
        }
        QTableWidget::keyPressEvent(event);
    }
};

} // namespace

// The order of the calls matters. The dock's handler in BuildWorkspace looks up InspectorTBMI,
// which BuildMenus makes, and ReloadPages needs the tabs, surface and rulers of the workspace. An
// empty report gets a page first, so there is a current page from the start. The default Modify
// just sets the modified mark.
ReportDesigner::ReportDesigner(Engine::TReport& report, QWidget* parent)
    : QMainWindow(parent), report_(report) {
    setObjectName(QStringLiteral("ReportDesigner"));
    // Qt shows an asterisk at "[*]" while the window is marked modified and nothing there
    // otherwise. SetCaption appends the same marker, without which SetModified would have no place
    // to show.
    setWindowTitle(QStringLiteral("レポートデザイナー[*]"));
    if (report_.Pages.empty()) {
        report_.Pages.push_back(Engine::NewPage(report_));
    }
    events_.Modify = [this] { SetModified(true); };
    BuildMenus();
    BuildToolBars();
    BuildWorkspace();
    InstallDefaultCommands();
    ReloadPages(0);
    resize(1100, 800);
}

// dying_ stops RunCommand and the inspector's handlers, and clearing events_ and commands_
// releases what their handlers captured. This must come before the children are deleted.
ReportDesigner::~ReportDesigner() {
    // Children go after this body: nothing may call back into the customiser.
    dying_ = true;
    events_ = {};
    commands_.clear();
    // Nor into this window: the base class destroys the children after the
    // members, and a child's last signals (the dock's visibility as it goes)
    // and focus events would reach handlers of a window no longer whole. The
    // workspace and the dock, whose surface and rulers keep this window, go
    // now while it is; nothing reads their pointers after this body.
    for (QObject* child : findChildren<QObject*>()) {
        // Cuts what the child sends to this window, including lambdas connected with the window as
        // context. Connections between children, such as scroll bar to ruler, stay.
        disconnect(child, nullptr, this, nullptr);
        // The filter declares no meta-object of its own, so qobject_cast would
        // take any object for one.
        if (auto* filter = dynamic_cast<TDesignerFilter*>(child)) {
            filter->FocusLeft = nullptr;
        }
    }
    delete inspectorDock_;
    delete centralWidget();
}

// The lambda holds the command's name, not its handler, so a later SetCommand reaches actions that
// already exist. The action is filed by name for Element and by command for SetCommandEnabled.
// Names should be unique: a second action of the same name takes the first one's place in
// elements_.
QAction* ReportDesigner::NewAction(const std::string& name, const std::string& text,
                                   const std::string& command) {
    // A separator carries no text: a menu draws a separator's text as a heading.
    const bool separator = text == "-";
    auto* a = separator ? new QAction(this) : new QAction(DesignerText(text), this);
    a->setObjectName(DesignerText(name));
    a->setSeparator(separator);
    if (!command.empty()) {
        connect(a, &QAction::triggered, this, [this, command] { RunCommand(command); });
        commandActions_[command].push_back(a);
        // An action made after its command was disabled starts disabled; a command never set
        // counts as enabled.
        auto e = commandEnabled_.find(command);
        a->setEnabled(e == commandEnabled_.end() || e->second);
    }
    elements_[name] = a;
    return a;
}

// Null for an unknown name. Code that indexes elements_ directly must use names that BuildMenus or
// BuildToolBars has made, as indexing would add a null entry.
QAction* ReportDesigner::Element(const std::string& name) const {
    auto it = elements_.find(name);
    return it == elements_.end() ? nullptr : it->second;
}

QMenu* ReportDesigner::Menu(const std::string& name) const {
    auto it = menus_.find(name);
    return it == menus_.end() ? nullptr : it->second;
}

QToolBar* ReportDesigner::Bar(const std::string& name) const {
    auto it = bars_.find(name);
    return it == bars_.end() ? nullptr : it->second;
}

// One command may have several actions, each under its own name: CutCmd has CutMI in the menu,
// CutMI1 in the popup and CutB on the tool bar. Disabling the command greys them together.
void ReportDesigner::BuildMenus() {
    const auto menu = [this](QMenu* parent, const char* name, const char* text) {
        QMenu* m = parent ? parent->addMenu(QString::fromUtf8(text))
                          : menuBar()->addMenu(QString::fromUtf8(text));
        m->setObjectName(QString::fromLatin1(name));
        menus_[name] = m;
        return m;
    };
    const auto item = [this](QMenu* m, const char* name, const char* text, const char* command) {
        QAction* a = NewAction(name, text, command);
        m->addAction(a);
        // Kept for MoveMenuItem, which has to know the menu an action sits in.
        elementMenu_[name] = m;
        return a;
    };
    QMenu* file = menu(nullptr, "FileMenu", "ファイル(&F)");
    item(file, "NewReportMI", "新規レポート", "NewReportCmd");
    item(file, "NewPageMI", "新規ページ", "NewPageCmd");
    item(file, "OpenMI", "開く...", "OpenCmd")->setShortcut(QKeySequence::Open);
    item(file, "SaveMI", "上書き保存", "SaveCmd");
    item(file, "SaveAsMI", "名前を付けて保存...", "SaveAsCmd");
    item(file, "FileSep1", "-", "");
    item(file, "PreviewMI", "プレビュー", "PreviewCmd")->setShortcut(QKeySequence::Print);
    item(file, "PageSettingsMI", "ページ設定...", "PageSettingsCmd");
    item(file, "FileSepExit", "-", "");
    item(file, "ExitMI", "終了", "ExitCmd");

    QMenu* edit = menu(nullptr, "EditMenu", "編集(&E)");
    item(edit, "UndoMI", "元に戻す", "UndoCmd")->setShortcut(QKeySequence::Undo);
    item(edit, "RedoMI", "やり直し", "RedoCmd")->setShortcut(QKeySequence::Redo);
    item(edit, "EditSep1", "-", "");
    item(edit, "CutMI", "切り取り", "CutCmd")->setShortcut(QKeySequence::Cut);
    item(edit, "CopyMI", "コピー", "CopyCmd")->setShortcut(QKeySequence::Copy);
    item(edit, "PasteMI", "貼り付け", "PasteCmd")->setShortcut(QKeySequence::Paste);
    item(edit, "DeleteMI", "削除", "DeleteCmd");
    item(edit, "DeletePageMI", "ページの削除", "DeletePageCmd");
    item(edit, "SelectAllMI", "すべて選択", "SelectAllCmd");
    item(edit, "EditSep2", "-", "");
    item(edit, "BringtoFrontMI", "最前面へ移動", "BringToFrontCmd");
    item(edit, "SendtoBackMI", "最背面へ移動", "SendToBackCmd");

    QMenu* reportMenu = menu(nullptr, "ReportMenu", "レポート(&R)");
    item(reportMenu, "ReportPageSettingsMI", "ページ設定...", "PageSettingsCmd");

    QMenu* view = menu(nullptr, "ViewMenu", "表示(&V)");
    QMenu* bars = menu(view, "ToolbarsMenu", "ツールバー");
    item(bars, "StandardTBMI", "標準", "StandardTBCmd")->setCheckable(true);
    item(bars, "TextTBMI", "テキスト", "TextTBCmd")->setCheckable(true);
    item(bars, "InspectorTBMI", "オブジェクトインスペクター", "InspectorTBCmd")->setCheckable(true);
    item(view, "RulersMI", "ルーラー", "RulersCmd")->setCheckable(true);
    item(view, "GuidesMI", "ガイド", "GuidesCmd")->setCheckable(true);
    // The marks are the state itself: ShowRulers and ShowGuides read nothing else. They start on,
    // to agree with the bars, rulers and dock, which start visible. setChecked does not emit
    // triggered, so no command runs here, before the handlers are installed.
    for (const char* name : {"StandardTBMI", "TextTBMI", "InspectorTBMI", "RulersMI", "GuidesMI"}) {
        elements_[name]->setChecked(true);
    }

    QMenu* help = menu(nullptr, "HelpMenu", "ヘルプ(&H)");
    item(help, "AboutMI", "バージョン情報", "AboutCmd");

    // The Save command keeps its shortcut when its entries are hidden.
    QAction* save = new QAction(this);
    save->setObjectName(QStringLiteral("SaveShortcut"));
    save->setShortcut(QKeySequence::Save);
    // Made without NewAction, so SetCommandEnabled does not touch this action; RunCommand still
    // turns it away while SaveCmd is disabled. SaveMI has no shortcut of its own, since two
    // actions on one key would be ambiguous to Qt.
    connect(save, &QAction::triggered, this, [this] { RunCommand("SaveCmd"); });
    addAction(save);

    // PopupItems and ShowPopupItems use the object names given here, separators included.
    popup_ = new QMenu(this);
    popup_->setObjectName(QStringLiteral("PopupMenu1"));
    item(popup_, "CutMI1", "切り取り", "CutCmd");
    item(popup_, "CopyMI1", "コピー", "CopyCmd");
    item(popup_, "PasteMI1", "貼り付け", "PasteCmd");
    item(popup_, "DeleteMI1", "削除", "DeleteCmd");
    item(popup_, "PopupSep1", "-", "");
    item(popup_, "SelectAllMI1", "すべて選択", "SelectAllCmd");
    item(popup_, "PopupSep2", "-", "");
    item(popup_, "BringtoFrontMI1", "最前面へ移動", "BringToFrontCmd");
    item(popup_, "SendtoBackMI1", "最背面へ移動", "SendToBackCmd");

    // These commands work on the current page, so the tab bar's handler switches to the clicked
    // tab before opening this menu.
    tabPopup_ = new QMenu(this);
    tabPopup_->setObjectName(QStringLiteral("TabPopup"));
    item(tabPopup_, "NewPageTabMI", "新規ページ", "NewPageCmd");
    item(tabPopup_, "DeletePageTabMI", "ページの削除", "DeletePageCmd");
    item(tabPopup_, "PageSettingsTabMI", "ページ設定...", "PageSettingsCmd");
}

void ReportDesigner::BuildToolBars() {
    QStyle* s = style();
    QToolBar* standard = addToolBar(QStringLiteral("標準"));
    standard->setObjectName(QStringLiteral("StandardTB"));
    standard->setMovable(false);
    bars_["StandardTB"] = standard;
    const auto button = [&](QToolBar* bar, const char* name, const char* hint,
                            QStyle::StandardPixmap icon, const char* command) {
        QAction* a = NewAction(name, hint, command);
        a->setToolTip(QString::fromUtf8(hint));
        a->setIcon(s->standardIcon(icon));
        bar->addAction(a);
        return a;
    };
    const auto separator = [&](QToolBar* bar, const char* name) {
        QAction* a = NewAction(name, "-", "");
        bar->addAction(a);
    };
    button(standard, "NewB", "新規レポート", QStyle::SP_FileIcon, "NewReportCmd");
    button(standard, "OpenB", "開く", QStyle::SP_DialogOpenButton, "OpenCmd");
    button(standard, "SaveB", "上書き保存", QStyle::SP_DialogSaveButton, "SaveCmd");
    button(standard, "PreviewB", "プレビュー", QStyle::SP_FileDialogContentsView, "PreviewCmd");
    separator(standard, "SepTB1");
    button(standard, "NewPageB", "新規ページ", QStyle::SP_FileDialogNewFolder, "NewPageCmd");
    button(standard, "DeletePageB", "ページの削除", QStyle::SP_TrashIcon, "DeletePageCmd");
    button(standard, "PageSettingsB", "ページ設定", QStyle::SP_FileDialogDetailedView,
           "PageSettingsCmd");
    separator(standard, "SepTB2");
    button(standard, "CutB", "切り取り", QStyle::SP_DialogDiscardButton, "CutCmd");
    button(standard, "CopyB", "コピー", QStyle::SP_FileLinkIcon, "CopyCmd");
    button(standard, "PasteB", "貼り付け", QStyle::SP_DialogApplyButton, "PasteCmd");
    separator(standard, "SepTB3");
    button(standard, "UndoB", "元に戻す", QStyle::SP_ArrowBack, "UndoCmd");
    button(standard, "RedoB", "やり直し", QStyle::SP_ArrowForward, "RedoCmd");
    separator(standard, "SepTB4");
    zoomBox_ = new QComboBox(standard);
    zoomBox_->setObjectName(QStringLiteral("ScaleCB"));
    // Each entry carries its percentage as data, which the handler divides by 100: 150 reaches
    // SetZoom as 1.5.
    for (const int z : DesignZoomSteps) {
        zoomBox_->addItem(QStringLiteral("%1%").arg(z), z);
    }
    zoomBox_->setCurrentIndex(zoomBox_->findData(100));
    // activated comes from the user's choice alone, so SetZoom can set the box without being
    // called again.
    connect(zoomBox_, &QComboBox::activated, this,
            [this](int index) { SetZoom(zoomBox_->itemData(index).toInt() / 100.0); });
    standard->addWidget(zoomBox_);

    QToolBar* text = addToolBar(QStringLiteral("テキスト"));
    text->setObjectName(QStringLiteral("TextTB"));
    text->setMovable(false);
    bars_["TextTB"] = text;
    fontNameBox_ = new QComboBox(text);
    fontNameBox_->setObjectName(QStringLiteral("FontNameCB"));
    fontNameBox_->setEditable(true);
    fontNameBox_->addItems({QStringLiteral("ＭＳ ゴシック"), QStringLiteral("ＭＳ Ｐゴシック"),
                            QStringLiteral("ＭＳ 明朝"), QStringLiteral("ＭＳ Ｐ明朝"),
                            QStringLiteral("Arial"), QStringLiteral("Tahoma"),
                            QStringLiteral("Times New Roman")});
    fontNameBox_->setMinimumContentsLength(12);
    text->addWidget(fontNameBox_);
    fontSizeBox_ = new QComboBox(text);
    fontSizeBox_->setObjectName(QStringLiteral("FontSizeCB"));
    fontSizeBox_->setEditable(true);
    for (const int size : {6, 7, 8, 9, 10, 11, 12, 14, 16, 18, 20, 22, 24, 26, 28, 36, 48, 72}) {
        fontSizeBox_->addItem(QString::number(size));
    }
    fontSizeBox_->setMinimumContentsLength(3);
    text->addWidget(fontSizeBox_);
    // The buttons belong to no exclusive group. Clicking the alignment already in force clears its
    // mark, but the command then ends in UpdateTextToolBar, which sets the marks from the first
    // selected memo and restores it.
    const auto textButton = [&](const char* name, const char* label, const char* hint,
                                const char* command) {
        QAction* a = NewAction(name, label, command);
        a->setToolTip(QString::fromUtf8(hint));
        a->setCheckable(true);
        text->addAction(a);
        return a;
    };
    QFont bold = font();
    bold.setBold(true);
    textButton("BoldB", "B", "太字", "BoldCmd")->setFont(bold);
    QFont italic = font();
    italic.setItalic(true);
    textButton("ItalicB", "I", "斜体", "ItalicCmd")->setFont(italic);
    QFont underline = font();
    underline.setUnderline(true);
    textButton("UnderlineB", "U", "下線", "UnderlineCmd")->setFont(underline);
    QAction* colour = NewAction("FontColorB", "A", "FontColorCmd");
    colour->setToolTip(QStringLiteral("文字色"));
    text->addAction(colour);
    textButton("TextAlignLeftB", "左", "左揃え", "AlignLeftCmd");
    textButton("TextAlignCenterB", "中", "中央揃え", "AlignCenterCmd");
    textButton("TextAlignRightB", "右", "右揃え", "AlignRightCmd");

    // activated covers an entry picked from the list, editingFinished a name typed and then left
    // by moving the focus.
    connect(fontNameBox_, &QComboBox::activated, this, [this](int) {
        const std::string name = fontNameBox_->currentText().toStdString();
        ApplyToSelectedMemos([&](TReportObject& o) { o.Font.Name = name; });
    });
    connect(fontNameBox_->lineEdit(), &QLineEdit::editingFinished, this, [this] {
        const std::string name = fontNameBox_->currentText().trimmed().toStdString();
        if (!name.empty()) {
            ApplyToSelectedMemos([&](TReportObject& o) { o.Font.Name = name; });
        }
    });
    const auto applySize = [this] {
        bool ok = false;
        const int size = fontSizeBox_->currentText().trimmed().toInt(&ok);
        // Text that is not a whole number from 1 to 999 changes nothing: "10.5" fails the
        // conversion, "0" and "1000" the range.
        if (ok && size >= 1 && size <= 999) {
            ApplyToSelectedMemos([&](TReportObject& o) { o.Font.Size = size; });
        }
    };
    connect(fontSizeBox_, &QComboBox::activated, this, applySize);
    connect(fontSizeBox_->lineEdit(), &QLineEdit::editingFinished, this, applySize);
}

void ReportDesigner::BuildWorkspace() {
    auto* central = new QWidget(this);
    central->setObjectName(QStringLiteral("WorkspacePanel"));
    auto* layout = new QVBoxLayout(central);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    tabs_ = new QTabBar(central);
    tabs_->setObjectName(QStringLiteral("PageTabs"));
    tabs_->setContextMenuPolicy(Qt::CustomContextMenu);
    tabs_->setExpanding(false);
    // Rebuilding the tabs also changes the current one. Without the syncing_ test ReloadPages
    // would switch pages at each step, and index -1 arrives when the last tab has gone.
    connect(tabs_, &QTabBar::currentChanged, this, [this](int index) {
        if (!syncing_ && index >= 0) {
            SetPage(static_cast<std::size_t>(index));
            if (events_.SelectionChanged) {
                events_.SelectionChanged();
            }
        }
    });
    connect(tabs_, &QTabBar::customContextMenuRequested, this, [this](const QPoint& p) {
        const int index = tabs_->tabAt(p);
        // A click beside the tabs gives -1 and leaves the page as it is. Setting the index runs
        // the handler above, so the page is switched before the menu appears.
        if (index >= 0 && static_cast<std::size_t>(index) != page_) {
            tabs_->setCurrentIndex(index);
        }
        tabPopup_->popup(tabs_->mapToGlobal(p));
    });
    layout->addWidget(tabs_);
    auto* grid = new QGridLayout;
    grid->setSpacing(0);
    // Fills the square where the rulers meet, so that each ruler starts level with the scroll
    // area; RulersCmd hides it along with them.
    corner_ = new QWidget(central);
    corner_->setObjectName(QStringLiteral("RulerCorner"));
    corner_->setFixedSize(TDesignRuler::Thickness, TDesignRuler::Thickness);
    hruler_ = new TDesignRuler(*this, Qt::Horizontal, central);
    vruler_ = new TDesignRuler(*this, Qt::Vertical, central);
    scroll_ = new QScrollArea(central);
    scroll_->setObjectName(QStringLiteral("ScrollBox"));
    scroll_->setBackgroundRole(QPalette::Dark);
    surface_ = new TDesignSurface(*this, scroll_);
    scroll_->setWidget(surface_);
    // The rulers stand outside the scroll area and do not move with it, so they are told the
    // scroll position.
    connect(scroll_->horizontalScrollBar(), &QScrollBar::valueChanged, hruler_,
            &TDesignRuler::SetOffset);
    connect(scroll_->verticalScrollBar(), &QScrollBar::valueChanged, vruler_,
            &TDesignRuler::SetOffset);
    grid->addWidget(corner_, 0, 0);
    grid->addWidget(hruler_, 0, 1);
    grid->addWidget(vruler_, 1, 0);
    grid->addWidget(scroll_, 1, 1);
    layout->addLayout(grid, 1);
    setCentralWidget(central);

    inspectorDock_ = new QDockWidget(QStringLiteral("オブジェクトインスペクター"), this);
    inspectorDock_->setObjectName(QStringLiteral("ObjectInspector"));
    inspectorDock_->setMaximumWidth(250);
    inspectorDock_->setFeatures(QDockWidget::DockWidgetClosable | QDockWidget::DockWidgetMovable);
    // An empty body until SetupInspectorPanel puts the grid in its place.
    auto* empty = new QWidget(inspectorDock_);
    empty->setObjectName(QStringLiteral("InspectorBody"));
    inspectorDock_->setWidget(empty);
    addDockWidget(Qt::LeftDockWidgetArea, inspectorDock_);
    // Filed by name so that SetElementVisible and ElementVisible can reach the dock.
    widgets_["ObjectInspector"] = inspectorDock_;
    // The signal's own value is not used, because it is also false when the dock merely lies
    // behind another tab. isHidden tells whether the dock was closed or hidden, which is what the
    // menu mark shows.
    connect(inspectorDock_, &QDockWidget::visibilityChanged, this, [this](bool) {
        if (!dying_) {
            elements_["InspectorTBMI"]->setChecked(!inspectorDock_->isHidden());
        }
    });
}

// Qt flips a checkable action before it emits triggered, so the handlers that call ElementChecked
// find the wanted state in the mark. RunCommand called directly flips nothing and applies the mark
// as it stands.
void ReportDesigner::InstallDefaultCommands() {
    commands_["NewReportCmd"] = [this] {
        // Remembered before the pages go, so that Undo brings them back.
        PushUndo();
        report_.Pages.clear();
        report_.Pages.push_back(Engine::NewPage(report_));
        ReloadPages(0);
        SetModified(true);
    };
    commands_["OpenCmd"] = [this] {
        const auto path = ChooseOpenFile("開く", Custom::ReportFileFilter);
        if (!path) {
            return;
        }
        const Engine::TReportFileResult r = Engine::LoadReportFile(*path, report_);
        if (!r.Ok()) {
            QMessageBox::critical(this, QStringLiteral("エラー"), DesignerText(r.Message));
            return;
        }
        // The undo steps belong to the report that was open before. ReloadReport drops them,
        // rebuilds the tabs and clears the modified mark.
        ReloadReport();
    };
    commands_["SaveAsCmd"] = [this] {
        const auto path = ChooseSaveFile("名前を付けて保存", Custom::ReportFileFilter, "spt");
        if (!path) {
            return;
        }
        const Engine::TReportFileResult r = Engine::SaveReportFile(report_, *path);
        if (!r.Ok()) {
            QMessageBox::critical(this, QStringLiteral("エラー"), DesignerText(r.Message));
            return;
        }
        // Kept after a successful save alone; after a failed one SaveCmd goes on using the former
        // file.
        report_.FileName = *path;
        SetModified(false);
    };
    commands_["SaveCmd"] = [this] {
        if (report_.FileName.empty()) {
            // Goes through RunCommand, so a replaced or disabled SaveAsCmd is respected here too.
            RunCommand("SaveAsCmd");
            return;
        }
        const Engine::TReportFileResult r = Engine::SaveReportFile(report_, report_.FileName);
        if (!r.Ok()) {
            QMessageBox::critical(this, QStringLiteral("エラー"), DesignerText(r.Message));
            return;
        }
        SetModified(false);
    };
    commands_["PreviewCmd"] = [this] {
        TReportPreviewDialog dialog(report_, this);
        dialog.exec();
    };
    commands_["PageSettingsCmd"] = [this] { EditPageSettings(); };
    commands_["ExitCmd"] = [this] { close(); };
    commands_["NewPageCmd"] = [this] { NewPage(); };
    commands_["DeletePageCmd"] = [this] { DeletePage(); };
    // Undo, Redo, DeleteObjects, Paste and Select do not raise SelectionChanged. The commands do
    // so after them, even when nothing was changed, and other callers have to see to it
    // themselves.
    const auto selectionChanged = [this] {
        if (events_.SelectionChanged) {
            events_.SelectionChanged();
        }
    };
    commands_["UndoCmd"] = [this, selectionChanged] {
        Undo();
        selectionChanged();
    };
    commands_["RedoCmd"] = [this, selectionChanged] {
        Redo();
        selectionChanged();
    };
    // The whole selection is copied, but DeleteObjects spares objects with rfDontDelete: those end
    // up on the clipboard and stay on the page.
    commands_["CutCmd"] = [this, selectionChanged] {
        CopySelection();
        DeleteObjects();
        selectionChanged();
    };
    commands_["CopyCmd"] = [this] { CopySelection(); };
    commands_["PasteCmd"] = [this, selectionChanged] {
        // Unlike DeleteObjects, Paste does not raise Modify itself.
        if (Paste() && events_.Modify) {
            events_.Modify();
        }
        selectionChanged();
    };
    commands_["DeleteCmd"] = [this, selectionChanged] {
        DeleteObjects();
        selectionChanged();
    };
    commands_["SelectAllCmd"] = [this, selectionChanged] {
        if (TReportPage* p = Page()) {
            std::vector<std::size_t> all(p->Objects.size());
            for (std::size_t i = 0; i < all.size(); ++i) {
                all[i] = i;
            }
            Select(all);
        }
        selectionChanged();
    };
    commands_["BringToFrontCmd"] = [this] { OrderSelection(true); };
    commands_["SendToBackCmd"] = [this] { OrderSelection(false); };
    commands_["StandardTBCmd"] = [this] {
        SetElementVisible("StandardTB", ElementChecked("StandardTBMI"));
    };
    commands_["TextTBCmd"] = [this] { SetElementVisible("TextTB", ElementChecked("TextTBMI")); };
    commands_["InspectorTBCmd"] = [this] {
        inspectorDock_->setVisible(ElementChecked("InspectorTBMI"));
    };
    commands_["RulersCmd"] = [this] {
        const bool on = ShowRulers();
        hruler_->setVisible(on);
        vruler_->setVisible(on);
        corner_->setVisible(on);
    };
    // The mark has already changed, so a repaint is all that is left to do.
    commands_["GuidesCmd"] = [this] { surface_->update(); };
    commands_["BoldCmd"] = [this] {
        // Read once and given to each memo, so a mixed selection ends up uniform instead of each
        // memo being toggled.
        const bool on = ElementChecked("BoldB");
        ApplyToSelectedMemos([on](TReportObject& o) { o.Font.Bold = on; });
    };
    commands_["ItalicCmd"] = [this] {
        const bool on = ElementChecked("ItalicB");
        ApplyToSelectedMemos([on](TReportObject& o) { o.Font.Italic = on; });
    };
    commands_["UnderlineCmd"] = [this] {
        const bool on = ElementChecked("UnderlineB");
        ApplyToSelectedMemos([on](TReportObject& o) { o.Font.Underline = on; });
    };
    commands_["FontColorCmd"] = [this] {
        const std::vector<TReportObject*> selected = SelectedObjects();
        // The first memo in selection order supplies the colour the dialog opens with; without one
        // there is nothing to colour.
        const TReportObject* memo = nullptr;
        for (const TReportObject* o : selected) {
            if (o->IsMemo()) {
                memo = o;
                break;
            }
        }
        if (!memo) {
            return;
        }
        // The colour has red in the low byte: red 0x12, green 0x34 and blue 0x56 make 0x563412.
        // The same order is used to write it back, with the top byte zero.
        const uint32_t c = memo->Font.Color;
        const QColor chosen = QColorDialog::getColor(QColor(static_cast<int>(c & 0xFF),
                                                            static_cast<int>((c >> 8) & 0xFF),
                                                            static_cast<int>((c >> 16) & 0xFF)),
                                                     this, QStringLiteral("文字色"));
        // An invalid colour means the dialog was cancelled.
        if (!chosen.isValid()) {
            return;
        }
        const uint32_t colour = static_cast<uint32_t>(chosen.red()) |
                                (static_cast<uint32_t>(chosen.green()) << 8) |
                                (static_cast<uint32_t>(chosen.blue()) << 16);
        ApplyToSelectedMemos([colour](TReportObject& o) { o.Font.Color = colour; });
    };
    // Builds one handler per alignment. The inner lambda takes the value by copy, as it runs long
    // after this call has returned.
    const auto align = [this](Engine::THorizontalAlign a) {
        return [this, a] { ApplyToSelectedMemos([a](TReportObject& o) { o.HAlign = a; }); };
    };
    commands_["AlignLeftCmd"] = align(Engine::THorizontalAlign::Left);
    commands_["AlignCenterCmd"] = align(Engine::THorizontalAlign::Center);
    commands_["AlignRightCmd"] = align(Engine::THorizontalAlign::Right);
    commands_["AboutCmd"] = [] {};
}

// The pointer leads into report_.Pages, so it must be fetched again after anything that adds,
// removes or replaces pages. Null when page_ is out of range.
TReportPage* ReportDesigner::Page() {
    return page_ < report_.Pages.size() ? &report_.Pages[page_] : nullptr;
}

// The change must alter the object in place: adding or removing objects would leave the collected
// pointers dangling. With no memo selected nothing happens, not even an undo step.
void ReportDesigner::ApplyToSelectedMemos(const std::function<void(TReportObject&)>& change) {
    std::vector<TReportObject*> memos;
    for (TReportObject* o : SelectedObjects()) {
        if (o->IsMemo()) {
            memos.push_back(o);
        }
    }
    if (memos.empty()) {
        return;
    }
    // One step for the whole selection, so a single Undo takes the change back from every memo it
    // touched.
    PushUndo();
    for (TReportObject* o : memos) {
        change(*o);
    }
    surface_->update();
    if (events_.Modify) {
        events_.Modify();
    }
    // Where the memos differ, the tool bar shows the first of them.
    UpdateTextToolBar(memos.front());
}

// Objects are stored bottom first, so the front is the end of the list. With A B C D and the
// selection {3, 1}, the front gives A C B D and the selection {2, 3}; the back gives B D A C and
// {0, 1}. The indexes must be in range and free of duplicates, which Select sees to.
void ReportDesigner::OrderSelection(bool toFront) {
    TReportPage* page = Page();
    if (!page || selection_.empty()) {
        return;
    }
    PushUndo();
    // Moved as a block that keeps its own order.
    std::vector<std::size_t> sorted = selection_;
    std::sort(sorted.begin(), sorted.end());
    std::vector<TReportObject> moved;
    // Highest index first, so that an erase does not shift the indexes still to come. Inserting at
    // the front of moved restores ascending order.
    for (auto it = sorted.rbegin(); it != sorted.rend(); ++it) {
        moved.insert(moved.begin(), std::move(page->Objects[*it]));
        page->Objects.erase(page->Objects.begin() + static_cast<std::ptrdiff_t>(*it));
    }
    const std::size_t at = toFront ? page->Objects.size() : 0;
    page->Objects.insert(page->Objects.begin() + static_cast<std::ptrdiff_t>(at),
                         std::make_move_iterator(moved.begin()),
                         std::make_move_iterator(moved.end()));
    selection_.clear();
    // moved still has its full length: the move iterators emptied its elements but removed none.
    for (std::size_t k = 0; k < moved.size(); ++k) {
        selection_.push_back(at + k);
    }
    surface_->update();
    if (events_.Modify) {
        events_.Modify();
    }
}

// Returns when the window has been closed, not when it has been shown. The modality is set before
// show, since Qt does not apply it to a window already visible.
void ReportDesigner::ShowModal() {
    setWindowModality(Qt::ApplicationModal);
    show();
    QEventLoop loop;
    // Points to a local, so it is set only while the loop runs; closeEvent uses it to end the
    // loop.
    modalLoop_ = &loop;
    loop.exec();
    modalLoop_ = nullptr;
}

// CloseQuery can refuse, and then the modal loop goes on as well. Without a CloseQuery the window
// closes at once.
void ReportDesigner::closeEvent(QCloseEvent* event) {
    if (events_.CloseQuery && !events_.CloseQuery()) {
        event->ignore();
        return;
    }
    event->accept();
    if (modalLoop_) {
        modalLoop_->quit();
    }
}

// Show is raised for the first showing alone; hiding the window and showing it again does not
// repeat it.
void ReportDesigner::showEvent(QShowEvent* event) {
    QMainWindow::showEvent(event);
    if (!shown_) {
        shown_ = true;
        if (events_.Show) {
            events_.Show();
        }
    }
}

void ReportDesigner::SetZoom(double zoom) {
    // Held between 25 and 400 percent: 10 becomes 4.0.
    zoom_ = std::clamp(zoom, 0.25, 4.0);
    // Rounded, not cut off, so that the matching entry is found: 0.29 * 100 falls just short of 29
    // in a double, and a cast alone would give 28.
    const int percent = static_cast<int>(std::lround(zoom_ * 100));
    const int index = zoomBox_->findData(percent);
    if (index >= 0) {
        zoomBox_->setCurrentIndex(index);
    } else {
        zoomBox_->setEditText(QStringLiteral("%1%").arg(percent));
    }
    surface_->Relayout();
    hruler_->update();
    vruler_->update();
}

bool ReportDesigner::ShowRulers() const {
    return ElementChecked("RulersMI");
}

bool ReportDesigner::ShowGuides() const {
    return ElementChecked("GuidesMI");
}

// The dialog's choices go into a copy first. If the copy equals the page, there is no undo step
// and no modified mark, even after OK.
void ReportDesigner::EditPageSettings() {
    TReportPage* page = Page();
    if (!page) {
        return;
    }
    TPageSettingsDialog dialog(*page, this);
    if (dialog.exec() != QDialog::Accepted) {
        return;
    }
    TReportPage changed = *page;
    dialog.Apply(changed);
    if (changed == *page) {
        return;
    }
    PushUndo();
    *page = std::move(changed);
    // Any negative index means the current page. The reload also clears the selection and lays out
    // the surface for the new paper size.
    ReloadPages(-2);
    if (events_.Modify) {
        events_.Modify();
    }
}

// Drops indexes past the end and repeats while keeping the order: with four objects, {2, 5, 2, 0}
// becomes {2, 0}. DeleteObjects and OrderSelection need this, because an index given twice would
// erase or move a second, unrelated object.
void ReportDesigner::ValidateSelection() {
    const std::size_t count = Page() ? Page()->Objects.size() : 0;
    std::vector<std::size_t> kept;
    for (const std::size_t i : selection_) {
        if (i < count && std::find(kept.begin(), kept.end(), i) == kept.end()) {
            kept.push_back(i);
        }
    }
    selection_ = std::move(kept);
}

// An index past the end is brought back to the last page. The selection is cleared, as its indexes
// mean other objects on another page; a caller that wants to keep it must put it back afterwards.
void ReportDesigner::SetPage(std::size_t index) {
    if (report_.Pages.empty()) {
        report_.Pages.push_back(Engine::NewPage(report_));
    }
    page_ = std::min(index, report_.Pages.size() - 1);
    selection_.clear();
    // Keeps the tab bar's handler from calling SetPage again.
    syncing_ = true;
    tabs_->setCurrentIndex(static_cast<int>(page_));
    syncing_ = false;
    surface_->Relayout();
    hruler_->update();
    vruler_->update();
}

// In selection order, not stacking order. The pointers hold until objects are added to or removed
// from the page.
std::vector<TReportObject*> ReportDesigner::SelectedObjects() {
    std::vector<TReportObject*> objects;
    TReportPage* page = Page();
    if (!page) {
        return objects;
    }
    for (const std::size_t i : selection_) {
        if (i < page->Objects.size()) {
            objects.push_back(&page->Objects[i]);
        }
    }
    return objects;
}

// Takes indexes in any order and filters out unusable ones.
void ReportDesigner::Select(const std::vector<std::size_t>& indexes) {
    selection_ = indexes;
    ValidateSelection();
    surface_->update();
}

bool ReportDesigner::Modified() const {
    return report_.Modified;
}

// Sets the report's flag and the window's together. Writing report_.Modified directly would leave
// the title without its asterisk.
void ReportDesigner::SetModified(bool modified) {
    report_.Modified = modified;
    setWindowModified(modified);
}

// For a report whose contents were replaced as a whole. The page number is kept as far as the new
// report has that many pages, and the undo steps go because they hold the former contents.
void ReportDesigner::ReloadReport() {
    undo_.Clear();
    ReloadPages(
        static_cast<int>(std::min(page_, report_.Pages.empty() ? 0 : report_.Pages.size() - 1)));
    SetModified(false);
}

// Rebuilds the tabs from the pages, to be called whenever pages are added, removed or renamed. It
// ends in SetPage, which clears the selection and refreshes surface and rulers; a negative index
// keeps the current page.
void ReportDesigner::ReloadPages(int index) {
    if (report_.Pages.empty()) {
        report_.Pages.push_back(Engine::NewPage(report_));
    }
    // Held over the whole rebuild, as removing and adding tabs changes the current one again and
    // again.
    syncing_ = true;
    while (tabs_->count() > 0) {
        tabs_->removeTab(tabs_->count() - 1);
    }
    for (const TReportPage& p : report_.Pages) {
        tabs_->addTab(DesignerText(p.Name));
    }
    syncing_ = false;
    SetPage(index >= 0 ? static_cast<std::size_t>(index) : page_);
}

// For objects changed from outside. Unlike SetPage it keeps the selection, apart from indexes that
// no longer exist.
void ReportDesigner::UpdatePage() {
    ValidateSelection();
    surface_->Relayout();
}

// Must run before the change it covers, since it remembers the report as it is now.
void ReportDesigner::PushUndo() {
    undo_.Remember(report_);
}

bool ReportDesigner::Undo() {
    // Saved here because ReloadPages clears it.
    const std::vector<std::size_t> selection = selection_;
    if (!undo_.Undo(report_)) {
        return false;
    }
    // The undone step may have added pages: with page_ at 3 and three pages left, the last one, 2,
    // is shown.
    ReloadPages(static_cast<int>(std::min(page_, report_.Pages.size() - 1)));
    // The same objects stay selected where they still exist.
    selection_ = selection;
    ValidateSelection();
    SetModified(true);
    return true;
}

// Mirrors Undo, including the saved selection. False means there was nothing to redo and leaves
// the view untouched.
bool ReportDesigner::Redo() {
    const std::vector<std::size_t> selection = selection_;
    if (!undo_.Redo(report_)) {
        return false;
    }
    ReloadPages(static_cast<int>(std::min(page_, report_.Pages.size() - 1)));
    selection_ = selection;
    ValidateSelection();
    SetModified(true);
    return true;
}

void ReportDesigner::ClearUndo() {
    undo_.Clear();
}

// Shows the last page after the append, which is the new one.
void ReportDesigner::NewPage() {
    PushUndo();
    Engine::AppendPage(report_);
    ReloadPages(static_cast<int>(report_.Pages.size() - 1));
    SetModified(true);
}

// The last remaining page stays, so a report is never left without one. Deleting page 2 of three,
// counted from 0, shows page 1; deleting page 0 shows the one that followed it.
void ReportDesigner::DeletePage() {
    if (report_.Pages.size() <= 1) {
        return;
    }
    PushUndo();
    report_.Pages.erase(report_.Pages.begin() + static_cast<std::ptrdiff_t>(page_));
    ReloadPages(static_cast<int>(std::min(page_, report_.Pages.size() - 1)));
    SetModified(true);
}

// Objects with rfDontDelete are left on the page. If the selection holds nothing else, there is no
// undo step and the selection stays; otherwise it is cleared, spared objects included.
void ReportDesigner::DeleteObjects() {
    TReportPage* page = Page();
    if (!page) {
        return;
    }
    std::vector<std::size_t> doomed;
    for (const std::size_t i : selection_) {
        if (i < page->Objects.size() && !(page->Objects[i].Restrictions & Engine::rfDontDelete)) {
            doomed.push_back(i);
        }
    }
    if (doomed.empty()) {
        return;
    }
    PushUndo();
    // Descending, so that each erase leaves the remaining indexes valid: for {1, 3}, object 3 goes
    // first and object 1 has not moved.
    std::sort(doomed.rbegin(), doomed.rend());
    for (const std::size_t i : doomed) {
        page->Objects.erase(page->Objects.begin() + static_cast<std::ptrdiff_t>(i));
    }
    selection_.clear();
    surface_->update();
    if (events_.Modify) {
        events_.Modify();
    }
}

// An empty selection leaves the clipboard as it was.
void ReportDesigner::CopySelection() {
    if (TReportPage* page = Page(); page && !selection_.empty()) {
        CopyObjectsToClipboard(*page, selection_);
    }
}

// Looks at the format alone; the contents are judged when Paste reads them.
bool ReportDesigner::CanPaste() const {
    const QMimeData* data = QGuiApplication::clipboard()->mimeData();
    return data && data->hasFormat(QString::fromLatin1(ReportFragmentMimeType));
}

bool ReportDesigner::Paste() {
    TReportPage* page = Page();
    if (!page || !CanPaste()) {
        return false;
    }
    // Counts on the pasted objects being appended: with three objects before and two pasted, the
    // new selection is {3, 4}.
    const std::size_t before = page->Objects.size();
    PushUndo();
    if (!PasteObjectsFromClipboard(report_, *page)) {
        undo_.Undo(report_);
        return false;
    }
    selection_.clear();
    for (std::size_t i = before; i < page->Objects.size(); ++i) {
        selection_.push_back(i);
    }
    surface_->update();
    return true;
}

void ReportDesigner::SetCaption(const std::string& caption) {
    setWindowTitle(DesignerText(caption) + QStringLiteral("[*]"));
}

// An unknown menu makes no action at all. When the before element is unknown or sits in another
// menu, the item goes to the end.
void ReportDesigner::AddMenuItem(const std::string& menu, const std::string& name,
                                 const std::string& caption, const std::string& command,
                                 const std::string& before) {
    QMenu* m = Menu(menu);
    if (!m) {
        return;
    }
    QAction* a = NewAction(name, caption, command);
    QAction* at = Element(before);
    if (at && m->actions().contains(at)) {
        m->insertAction(at, a);
    } else {
        m->addAction(a);
    }
    elementMenu_[name] = m;
}

// Moves within one menu: nothing happens if the before element is not in the menu that holds the
// item, or if the item was never put into a menu.
void ReportDesigner::MoveMenuItem(const std::string& name, const std::string& before) {
    QAction* a = Element(name);
    auto it = elementMenu_.find(name);
    QAction* at = Element(before);
    if (!a || it == elementMenu_.end() || !at || !it->second->actions().contains(at)) {
        return;
    }
    // Removing does not delete the action, as the window is its parent.
    it->second->removeAction(a);
    it->second->insertAction(at, a);
}

// A bar that already has this name is kept with its buttons, so repeated calls do no harm.
void ReportDesigner::AddToolBar(const std::string& name) {
    if (Bar(name)) {
        return;
    }
    QToolBar* bar = addToolBar(DesignerText(name));
    bar->setObjectName(DesignerText(name));
    bar->setMovable(false);
    bar->setToolButtonStyle(Qt::ToolButtonTextOnly);
    bars_[name] = bar;
}

void ReportDesigner::AddToolButton(const std::string& bar, const std::string& name,
                                   const std::string& text, const std::string& iconOf,
                                   const std::string& command, const std::string& before) {
    QToolBar* b = Bar(bar);
    if (!b) {
        return;
    }
    QAction* a = NewAction(name, text, command);
    a->setToolTip(DesignerText(text));
    // Tool buttons drop a trailing "..." unless the icon text is given.
    a->setIconText(DesignerText(text));
    // iconOf names an element whose icon is borrowed. "ExportImage" gives a standard icon when no
    // element has that name; any other unknown name leaves the button without one. Bars made by
    // AddToolBar show text alone.
    if (QAction* source = Element(iconOf)) {
        a->setIcon(source->icon());
    } else if (iconOf == "ExportImage") {
        a->setIcon(style()->standardIcon(QStyle::SP_DriveFDIcon));
    }
    QAction* at = Element(before);
    if (at && b->actions().contains(at)) {
        b->insertAction(at, a);
    } else {
        b->addAction(a);
    }
}

// Menus, tool bars, widgets and actions are searched in this order and the first match wins, so a
// name should not be used in two of them. An unknown name does nothing.
void ReportDesigner::SetElementVisible(const std::string& name, bool visible) {
    if (QMenu* m = Menu(name)) {
        // A menu is hidden through its entry in the menu bar or parent menu; setVisible on the
        // menu itself would open or close it.
        m->menuAction()->setVisible(visible);
    } else if (QToolBar* b = Bar(name)) {
        b->setVisible(visible);
    } else if (auto w = widgets_.find(name); w != widgets_.end()) {
        w->second->setVisible(visible);
    } else if (QAction* a = Element(name)) {
        a->setVisible(visible);
    }
}

bool ReportDesigner::ElementVisible(const std::string& name) const {
    if (QMenu* m = Menu(name)) {
        return m->menuAction()->isVisible();
    }
    if (QToolBar* b = Bar(name)) {
        // isHidden, not isVisible: until the window is shown its children are not visible, yet
        // they count as shown here unless they were hidden on purpose.
        return !b->isHidden();
    }
    if (auto w = widgets_.find(name); w != widgets_.end()) {
        return !w->second->isHidden();
    }
    if (QAction* a = Element(name)) {
        return a->isVisible();
    }
    return false;
}

void ReportDesigner::SetElementText(const std::string& name, const std::string& text) {
    if (QAction* a = Element(name)) {
        a->setText(DesignerText(text));
        a->setToolTip(DesignerText(text));
    }
}

std::string ReportDesigner::ElementText(const std::string& name) const {
    QAction* a = Element(name);
    return a ? a->text().toStdString() : std::string();
}

// Sets the mark and runs no command, as setChecked does not emit triggered. To apply the mark of a
// bar or the rulers, run its command afterwards.
void ReportDesigner::SetElementChecked(const std::string& name, bool checked) {
    if (QAction* a = Element(name)) {
        a->setChecked(checked);
    }
}

bool ReportDesigner::ElementChecked(const std::string& name) const {
    QAction* a = Element(name);
    return a && a->isChecked();
}

// Replaces a default handler or adds a new command. An empty function makes the command do
// nothing, though its actions stay enabled.
void ReportDesigner::SetCommand(const std::string& command, std::function<void()> handler) {
    commands_[command] = std::move(handler);
}

// Shared by menus, buttons, shortcuts and direct calls, so the enabled state is tested here and
// not left to greyed actions. A command without a handler is ignored.
void ReportDesigner::RunCommand(const std::string& command) {
    if (dying_ || !CommandEnabled(command)) {
        return;
    }
    auto it = commands_.find(command);
    if (it != commands_.end() && it->second) {
        // A copy: the handler may replace itself.
        const std::function<void()> handler = it->second;
        handler();
    }
}

void ReportDesigner::SetCommandEnabled(const std::string& command, bool enabled) {
    // Kept even if no action uses the command yet; NewAction looks it up for actions made later.
    commandEnabled_[command] = enabled;
    for (QAction* a : commandActions_[command]) {
        a->setEnabled(enabled);
    }
}

bool ReportDesigner::CommandEnabled(const std::string& command) const {
    auto it = commandEnabled_.find(command);
    return it == commandEnabled_.end() || it->second;
}

std::vector<std::string> ReportDesigner::PopupItems() const {
    std::vector<std::string> names;
    for (QAction* a : popup_->actions()) {
        if (a->isVisible()) {
            names.push_back(a->objectName().toStdString());
        }
    }
    return names;
}

// The list is complete: an item not named is hidden, separators included, and an empty list hides
// them all. Names that match nothing are ignored.
void ReportDesigner::ShowPopupItems(const std::vector<std::string>& names) {
    for (QAction* a : popup_->actions()) {
        a->setVisible(std::find(names.begin(), names.end(), a->objectName().toStdString()) !=
                      names.end());
    }
}

// Works once; later calls keep the first grid and its labels. There must be at least one label,
// because the last row is given to the frame's combo box.
void ReportDesigner::SetupInspectorPanel(const std::string& caption,
                                         const std::vector<std::string>& labels) {
    if (grid_) {
        return;
    }
    inspectorDock_->setWindowTitle(DesignerText(caption));
    auto* panel = new QWidget(inspectorDock_);
    panel->setObjectName(QStringLiteral("InspectorPanel"));
    auto* layout = new QVBoxLayout(panel);
    layout->setContentsMargins(4, 4, 4, 4);
    grid_ = new TInspectorGrid(static_cast<int>(labels.size()), 2, panel);
    grid_->setObjectName(QStringLiteral("InspectorGrid"));
    grid_->horizontalHeader()->hide();
    grid_->verticalHeader()->hide();
    grid_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    grid_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    grid_->setSelectionMode(QAbstractItemView::SingleSelection);
    // Includes the change of the current cell, so a value opens for typing as soon as Tab or a
    // click reaches it; the grid's keyPressEvent depends on that.
    grid_->setEditTriggers(QAbstractItemView::AllEditTriggers);
    grid_->setItemDelegate(new TInspectorDelegate(grid_));
    QFont font(QStringLiteral("Tahoma"));
    font.setPixelSize(11);
    grid_->setFont(font);
    for (int r = 0; r < grid_->rowCount(); ++r) {
        auto* label = new QTableWidgetItem(DesignerText(labels[static_cast<std::size_t>(r)]));
        // Enabled but neither selectable nor editable: a label can be clicked, which lets a typed
        // key find its row, but opens no editor.
        label->setFlags(Qt::ItemIsEnabled);
        label->setBackground(palette().button());
        grid_->setItem(r, 0, label);
        auto* value = new QTableWidgetItem();
        value->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsEditable);
        grid_->setItem(r, 1, value);
        grid_->setRowHeight(r, 20);
    }
    grid_->setColumnWidth(0, 107);
    grid_->setColumnWidth(1, 107);
    // Sized to the cells exactly, since the scroll bars are off and a row outside could not be
    // reached: five rows make 100 high and two columns 214 wide, plus the frame on each side.
    grid_->setFixedSize(2 * 107 + 2 * grid_->frameWidth(),
                        20 * grid_->rowCount() + 2 * grid_->frameWidth());
    frameBox_ = new QComboBox(grid_);
    frameBox_->setObjectName(QStringLiteral("AroundFrame"));
    frameBox_->addItems(
        {QString::fromUtf8(Custom::FrameOnText), QString::fromUtf8(Custom::FrameOffText)});
    frameBox_->setPlaceholderText(QString::fromUtf8(Custom::FrameMixedText));
    // With no entry chosen the box shows the placeholder, the text for objects whose frames
    // differ.
    frameBox_->setCurrentIndex(-1);
    grid_->setCellWidget(static_cast<int>(labels.size()) - 1, 1, frameBox_);
    // Takes the editable flag off the cell under the combo box, so that no text editor opens over
    // it.
    grid_->item(static_cast<int>(labels.size()) - 1, 1)->setFlags(Qt::ItemIsEnabled);
    layout->addWidget(grid_);
    layout->addStretch(1);
    panel->setFixedWidth(220 + 16);
    inspectorDock_->setWidget(panel);

    // The signals are connected once the cells are filled, so filling them raises no events.
    connect(grid_, &QTableWidget::currentCellChanged, this,
            [this](int row, int col, int, int) { InspectorCurrentCellChanged(row, col); });
    connect(grid_, &QTableWidget::itemChanged, this, [this](QTableWidgetItem* item) {
        // itemChanged also fires when ShowInspector writes the values; syncing_ keeps those from
        // coming back as edits. The event takes the column before the row.
        if (!syncing_ && events_.InspectorCellEdited) {
            events_.InspectorCellEdited(item->column(), item->row(), item->text().toStdString());
        }
    });
    connect(frameBox_, &QComboBox::activated, this, [this](int index) {
        if (!syncing_ && events_.FrameSelect) {
            events_.FrameSelect(index);
        }
    });
    // The combo box is a child of the grid, so moving to it does not count as leaving the grid. It
    // has a filter of its own, which raises FrameExit.
    auto* gridFilter = new TDesignerFilter(grid_);
    gridFilter->FocusLeft = [this] { InspectorLeft(); };
    grid_->installEventFilter(gridFilter);
    auto* frameFilter = new TDesignerFilter(frameBox_);
    frameFilter->FocusLeft = [this] {
        if (!dying_ && !syncing_ && events_.FrameExit) {
            events_.FrameExit();
        }
    };
    frameBox_->installEventFilter(frameFilter);
}

// Qt passes the row first, the event takes the column first. Negative values mean that there is no
// current cell.
void ReportDesigner::InspectorCurrentCellChanged(int row, int col) {
    if (dying_ || syncing_ || row < 0 || col < 0) {
        return;
    }
    if (events_.InspectorSelectCell) {
        events_.InspectorSelectCell(col, row);
    }
}

// Focus on an editor or the frame box still belongs to the grid. Focus on no widget counts as
// leaving, so InspectorExit is also raised when another program comes to the front.
void ReportDesigner::InspectorLeft() {
    if (dying_ || syncing_ || !grid_) {
        return;
    }
    QWidget* next = QApplication::focusWidget();
    if (next && (next == grid_ || grid_->isAncestorOf(next))) {
        return;
    }
    if (events_.InspectorExit) {
        events_.InspectorExit();
    }
}

// Writes a prepared view into the grid with syncing_ set, so the handlers do not report it as the
// user's doing. Before SetupInspectorPanel there is no grid and nothing happens.
void ReportDesigner::ShowInspector(const Custom::TInspectorView& view) {
    if (!grid_) {
        return;
    }
    syncing_ = true;
    const int rows = grid_->rowCount();
    // Reads at most five values and skips the last row, which shows its state through the combo
    // box: with five rows, values 0 to 3 are written.
    for (int r = 0; r < rows && r < 5; ++r) {
        if (r != rows - 1) {
            grid_->item(r, 1)->setText(DesignerText(view.Values[r]));
        }
    }
    grid_->setEnabled(view.GridEnabled);
    frameBox_->setEnabled(view.FrameEnabled);
    frameBox_->setCurrentIndex(view.FrameIndex);
    // Left alone when it is already right, as a cell that becomes current opens its editor.
    if (grid_->currentRow() != view.CurrentRow || grid_->currentColumn() != view.CurrentCol) {
        grid_->setCurrentCell(view.CurrentRow, view.CurrentCol);
    }
    syncing_ = false;
}

// Null or an object that is not a memo greys the bar and leaves the old values in it. For a memo
// the boxes and marks are set without running commands: setChecked emits no triggered, and
// setEditText no activated.
void ReportDesigner::UpdateTextToolBar(const TReportObject* object) {
    QToolBar* bar = Bar("TextTB");
    const bool memo = object && object->IsMemo();
    bar->setEnabled(memo);
    fontNameBox_->setEnabled(memo);
    fontSizeBox_->setEnabled(memo);
    if (!memo) {
        return;
    }
    syncing_ = true;
    fontNameBox_->setEditText(DesignerText(object->Font.Name));
    fontSizeBox_->setEditText(DesignerText(Custom::IntToText(object->Font.Size)));
    elements_["BoldB"]->setChecked(object->Font.Bold);
    elements_["ItalicB"]->setChecked(object->Font.Italic);
    elements_["UnderlineB"]->setChecked(object->Font.Underline);
    elements_["TextAlignLeftB"]->setChecked(object->HAlign == Engine::THorizontalAlign::Left);
    elements_["TextAlignCenterB"]->setChecked(object->HAlign == Engine::THorizontalAlign::Center);
    elements_["TextAlignRightB"]->setChecked(object->HAlign == Engine::THorizontalAlign::Right);
    syncing_ = false;
}

// No value when the user cancels; the command then leaves the report as it is.
std::optional<std::string> ReportDesigner::ChooseOpenFile(const std::string& title,
                                                          const std::string& filter) {
    const QString path =
        QFileDialog::getOpenFileName(this, DesignerText(title), QString(), DesignerFilter(filter));
    if (path.isEmpty()) {
        return std::nullopt;
    }
    return path.toStdString();
}

std::optional<std::string> ReportDesigner::ChooseSaveFile(const std::string& title,
                                                          const std::string& filter,
                                                          const std::string& extension) {
    QFileDialog dialog(this, DesignerText(title), QString::fromStdString(Custom::OutputFolder()),
                       DesignerFilter(filter));
    dialog.setObjectName(QStringLiteral("SaveDialog"));
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    // Added by the dialog when the typed name has no extension: with "spt", "invoice" becomes
    // "invoice.spt".
    dialog.setDefaultSuffix(DesignerText(extension));
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) {
        return std::nullopt;
    }
    return dialog.selectedFiles().front().toStdString();
}

// Goes through closeEvent, so CloseQuery may still refuse.
void ReportDesigner::Close() {
    close();
}

} // namespace Report::Ui
