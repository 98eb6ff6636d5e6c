/*
 * Fills the window's menu bar, file menu and undo and redo buttons with commands and runs them
 * against the editor. Build wires everything once from the constructor, so the window must already
 * hold its editor, its menu bar and the named items that Build looks up. A command changes the
 * editor's state or its plan, and where the view depends on that it ends in a repaint. The
 * history, layer and trace menus keep no state of their own: their entries are derived from the
 * editor, at moments that differ for each menu. The picture list is the one lasting window here,
 * created on first use and deleted with this object.
 */
#include "roofplan/ui/fszinputmenus.h"

#include "core/ui/filefilters.h"
#include "localisation/transstring.h"
#include "roofplan/fusezu.h"
#include "roofplan/planlayermenu.h"
#include "roofplan/ui/fszdxfsettingfrm.h"
#include "roofplan/ui/fszeditor.h"
#include "roofplan/ui/fszinputfrm.h"
#include "roofplan/ui/fszprintadapter.h"
#include "roofplan/ui/fszsetteifrm.h"
#include "sitetools/draftpicturelist.h"
#include "sitetools/ui/draftpicturelistform.h"
#include "core/message.h"

#include <QAction>
#include <QFileDialog>
#include <QIcon>
#include <QMenu>
#include <QMenuBar>
#include <QPainter>
#include <QPixmap>
#include <QToolButton>

namespace {
namespace fszinputmenus_detail {

// The object name matters as much as the text: the window finds and hides menu items by name. The
// menu owns the new action.
QAction* Item(QMenu* menu, const char* name, const char* text) {
    QAction* a = menu->addAction(QString::fromUtf8(text));
    a->setObjectName(QString::fromUtf8(name));
    return a;
}

QMenu* SubMenu(QMenu* parent, const char* name, const char* text) {
    QMenu* m = parent->addMenu(QString::fromUtf8(text));
    m->setObjectName(QString::fromUtf8(name));
    return m;
}

// The layer states' pictures: an empty frame (hidden), a filled square
// (shown) and a filled square under a cross hair (traced).
QIcon LayerIcon(int state) {
    // A new pixmap starts with undefined content, so it is filled with transparency before
    // anything is drawn.
    QPixmap pixmap(16, 16);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setPen(QPen(QColor(96, 96, 96), 1));
    p.setBrush(state == Cad::Fusezu::kLayerHidden ? Qt::NoBrush : QBrush(QColor(64, 128, 224)));
    // With a one pixel pen this outline covers pixels 2 to 13, which leaves a margin of two on
    // each side of the 16. The cross lines run the full 16 pixels and so stand out beyond the
    // square.
    p.drawRect(2, 2, 11, 11);
    if (state == Cad::Fusezu::kLayerTraced) {
        p.setPen(QPen(QColor(224, 32, 32), 2));
        p.drawLine(8, 0, 8, 16);
        p.drawLine(0, 8, 16, 8);
    }
    return QIcon(pixmap);
}

} // namespace fszinputmenus_detail
} // namespace

// The window is both the QObject parent and the holder of this object through menus_. Deleting it
// through menus_ also takes it off the parent's list, so it is not deleted a second time.
TFszInputMenus::TFszInputMenus(TFsz_Input_frm& window)
    : QObject(&window), window_(window), editor_(window.Editor()) {
    Build();
}

// In the window menus_ is declared after editor_, and members are destroyed in reverse order, so
// the editor is still alive here. Swapping the two declarations would break that.
TFszInputMenus::~TFszInputMenus() {
    // The list works on the editor's plan: it goes first.
    delete picture_list_form;
    picture_list_form = nullptr;
}

// Refreshes the enabled and shown state of the controls, then asks for a paint event. Since
// update() only schedules the painting, several calls in a row end in one paint.
void TFszInputMenus::Repaint() {
    window_.ApplyControls();
    window_.Zumen->update();
}

void TFszInputMenus::Build() {
    QMenuBar* bar = window_.MainMenu;
    QMenu* file = window_.findChild<QMenu*>(QStringLiteral("Menu_file"));
    QAction* end = window_.findChild<QAction*>(QStringLiteral("Menu_end"));

    // File: the underlay loads before the window's apply and cancel.
    auto* load = new QMenu(QStringLiteral("下絵の読込(&I)"), file);
    load->setObjectName(QStringLiteral("Menu_Import"));
    QAction* dxf = fszinputmenus_detail::Item(load, "Menu_load_DXF", "DXF(&D)");
    QAction* image = fszinputmenus_detail::Item(load, "Menu_load_Image", "画像(&I)");
    QAction* clip = fszinputmenus_detail::Item(load, "Menu_load_Clip", "クリップボード");
    // Each insertion goes directly before Menu_end, so the order of these calls is the order on
    // screen: import, export, separator, print, preview, separator, end.
    file->insertMenu(end, load);
    auto* exportMenu = new QMenu(QStringLiteral("エクスポート(&E)"), file);
    exportMenu->setObjectName(QStringLiteral("Menu_Export"));
    QAction* saveDxf = fszinputmenus_detail::Item(exportMenu, "Menu_save_DXF", "DXF(&D)");
    file->insertMenu(end, exportMenu);
    file->insertSeparator(end);
    auto* print = new QAction(QStringLiteral("印刷(&P)"), file);
    print->setObjectName(QStringLiteral("Menu_print"));
    auto* preview = new QAction(QStringLiteral("印刷プレビュー(&V)"), file);
    preview->setObjectName(QStringLiteral("Menu_preview"));
    file->insertAction(end, print);
    file->insertAction(end, preview);
    file->insertSeparator(end);
    connect(dxf, &QAction::triggered, this, [this] { LoadDxf(); });
    connect(saveDxf, &QAction::triggered, this, [this] { SaveDxf(); });
    connect(print, &QAction::triggered, this, [this] {
        Cad::Fusezu::TPrintAdapter(editor_, &window_).Print();
    });
    connect(preview, &QAction::triggered, this, [this] {
        Cad::Fusezu::TPrintAdapter(editor_, &window_).Preview();
    });
    connect(image, &QAction::triggered, this, [this] { LoadImage(); });
    connect(clip, &QAction::triggered, this, [this] { LoadClipboard(); });

    // The underlay menu.
    QMenu* underlay = bar->addMenu(QStringLiteral("下絵(&U)"));
    underlay->setObjectName(QStringLiteral("Menu_DXF"));
    Menu_Layer = fszinputmenus_detail::SubMenu(underlay, "Menu_Layer", "レイヤー(&L)");
    Menu_Pull = fszinputmenus_detail::SubMenu(underlay, "Menu_Pull", "トレース点(&T)");
    underlay->addSeparator();
    QAction* pictures =
        fszinputmenus_detail::Item(underlay, "Menu_DraftPicture", "下絵画像設定(&I)");
    connect(pictures, &QAction::triggered, this, [this] { ShowPictureList(); });
    connect(Menu_Layer, &QMenu::aboutToShow, this, [this] { RebuildLayerMenu(); });

    // Settings.
    QMenu* settings = bar->addMenu(QStringLiteral("設定(&S)"));
    settings->setObjectName(QStringLiteral("Menu_option"));
    QAction* settei = fszinputmenus_detail::Item(settings, "Menu_settei", "詳細設定(&O)");
    QAction* dxfSettings =
        fszinputmenus_detail::Item(settings, "MenuDXFFileSetting", "DXF読込設定(&D)");
    connect(dxfSettings, &QAction::triggered, this, [this] {
        // The dialog gets the address of the editor's own settings and its result is not looked
        // at: nothing is copied back or repainted here.
        TFormFszDXFSetting dialog(&window_, &editor_.dxf_read_settings);
        dialog.exec();
    });
    settings->addSeparator();
    QAction* up = fszinputmenus_detail::Item(settings, "MenuGridIncrement", "グリッド単位拡大(&E)");
    QAction* down =
        fszinputmenus_detail::Item(settings, "MenuGridDecrement", "グリッド単位縮小(&R)");
    connect(settei, &QAction::triggered, this, [this] { OpenSettings(); });
    connect(up, &QAction::triggered, this, [this] { editor_.GridIncrement(); });
    connect(down, &QAction::triggered, this, [this] { editor_.GridDecrement(); });

    // The history drop-downs of the undo and redo buttons.
    for (bool undo : {true, false}) {
        auto* button = window_.findChild<QToolButton*>(undo ? QStringLiteral("tbt_undo")
                                                            : QStringLiteral("tbt_redo"));
        auto* menu = new QMenu(button);
        menu->setObjectName(undo ? QStringLiteral("PopupMenuUndo") : QStringLiteral("PopupMenuRedo"));
        (undo ? PopupMenuUndo : PopupMenuRedo) = menu;
        // setMenu does not take ownership; the menu is freed with the button because the button is
        // its parent.
        button->setMenu(menu);
        // In this mode only the arrow part opens the list, and a click on the button itself still
        // runs its own single step.
        button->setPopupMode(QToolButton::MenuButtonPopup);
        // The list is filled just before it drops down, so edits need not keep it up to date.
        connect(menu, &QMenu::aboutToShow, this, [this, undo] { RebuildHistoryMenu(undo); });
    }
    // Ctrl+Y redoes one step (in no menu).
    auto* redoKey = new QAction(&window_);
    redoKey->setObjectName(QStringLiteral("ActionRedoKey"));
    redoKey->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Y));
    // A shortcut works only for an action that belongs to a widget, so the window takes this one
    // directly.
    window_.addAction(redoKey);
    connect(redoKey, &QAction::triggered, this, [this] {
        editor_.RedoSteps(1);
        Repaint();
    });

    // Both callbacks capture this object, so the editor must not call them once it is gone.
    editor_.OnEditPicture = [this](int index) { EditDraftPicture(index); };
    editor_.OnLayersChanged = [this] { RebuildLayerMenu(); };
    // The layer shortcuts have to work before the menu is first opened. The trace menu has no
    // rebuild on opening, so this is where its entries are created.
    RebuildLayerMenu();
    RefreshTraceMenu();
}

void TFszInputMenus::RebuildHistoryMenu(bool undo) {
    QMenu* menu = undo ? PopupMenuUndo : PopupMenuRedo;
    menu->clear();
    const std::vector<std::string> captions =
        undo ? editor_.UndoMenuCaptions() : editor_.RedoMenuCaptions();
    for (std::size_t k = 0; k < captions.size(); ++k) {
        QAction* entry = menu->addAction(QString::fromStdString(captions[k]));
        // The place in the caption list is what the editor expects back: choosing the third entry
        // passes 2. It is captured by value, as the loop counter is gone when the entry is
        // clicked.
        const int position = static_cast<int>(k);
        connect(entry, &QAction::triggered, this, [this, undo, position] {
            if (undo) {
                editor_.UndoToEntry(position);
            } else {
                editor_.RedoToEntry(position);
            }
            Repaint();
        });
    }
}

// Works in two ways. If the captions match the present entries one by one, only the icons are
// renewed and the names, tags and shortcuts stay as built. Otherwise the menu is filled anew.
void TFszInputMenus::RebuildLayerMenu() {
    const std::vector<Cad::Fusezu::TLayerMenuEntry> entries =
        Cad::Fusezu::LayerMenuEntries(editor_.Plan().dxf);
    // The same layers: only the pictures follow, so an entry being chosen
    // is never deleted under its own signal.
    const QList<QAction*> existing = Menu_Layer->actions();
    bool same = existing.size() == static_cast<int>(entries.size());
    // Testing same first keeps the index in range: with 5 actions but 3 entries it is already
    // false, and entries[3] is never read.
    for (int i = 0; same && i < existing.size(); ++i) {
        same = existing[i]->text().toStdString() == entries[static_cast<std::size_t>(i)].Caption;
    }
    if (same) {
        for (int i = 0; i < existing.size(); ++i) {
            const auto& entry = entries[static_cast<std::size_t>(i)];
            // Entries with a negative tag are the commands for all layers, and these carry no
            // icon.
            if (entry.Tag >= 0) {
                existing[i]->setIcon(fszinputmenus_detail::LayerIcon(entry.State));
            }
        }
        return;
    }
    Menu_Layer->clear();
    // The state for the all-layer commands is counted, not read from the entry: the first one met
    // gets 0, the next 1, the third 2. SetAllLayers therefore depends on the order in which
    // LayerMenuEntries lists them.
    int bulk = 0;
    for (const auto& entry : entries) {
        QAction* a = Menu_Layer->addAction(QString::fromStdString(entry.Caption));
        if (entry.Tag < 0) {
            // Hide, show and trace every layer, in that order.
            const int state = bulk++;
            a->setObjectName(QStringLiteral("Menu_Layer_All%1").arg(state));
            connect(a, &QAction::triggered, this, [this, state] {
                editor_.SetAllLayers(state);
                RebuildLayerMenu();
                Repaint();
            });
            continue;
        }
        a->setObjectName(QStringLiteral("Menu_Layer_%1").arg(entry.Tag));
        a->setIcon(fszinputmenus_detail::LayerIcon(entry.State));
        if (entry.ShortcutDigit >= 0) {
            // The digit is added to the key code of 0, so digit 3 gives Ctrl+3. A negative digit
            // means the layer has no shortcut.
            a->setShortcut(QKeySequence(Qt::CTRL | (Qt::Key_0 + entry.ShortcutDigit)));
            // The short cuts work while the menu is closed.
            window_.addAction(a);
        }
        const int index = entry.Tag;
        connect(a, &QAction::triggered, this, [this, index] {
            editor_.CycleLayer(index);
            RebuildLayerMenu();
            Repaint();
        });
    }
}

// Creates the actions on the first call only; later calls just renew the check marks. Actions and
// entries are matched by position, so TraceMenuEntries must keep its order and length from call to
// call.
void TFszInputMenus::RefreshTraceMenu() {
    const std::vector<Cad::Fusezu::TTraceMenuEntry> entries =
        Cad::Fusezu::TraceMenuEntries(editor_.trace_kinds);
    if (Menu_Pull->actions().isEmpty()) {
        for (const auto& entry : entries) {
            QAction* a = Menu_Pull->addAction(QString::fromStdString(entry.Caption));
            const int bit = entry.Bit;
            if (bit == 0) {
                a->setObjectName(QString::fromStdString(entry.Name));
                // Entries without a bit set all kinds at once: the one with this name switches
                // every kind on, any other switches all off.
                const int kinds = entry.Name == "Menu_sorbable" ? Cad::Fusezu::kTraceAll : 0;
                connect(a, &QAction::triggered, this, [this, kinds] {
                    editor_.trace_kinds = kinds;
                    RefreshTraceMenu();
                    window_.Zumen->update();
                });
            } else {
                a->setObjectName(QStringLiteral("Menu_Pull_%1").arg(QString::fromStdString(entry.Caption)));
                a->setCheckable(true);
                connect(a, &QAction::triggered, this, [this, bit] {
                    // Flips just this kind: with trace_kinds at 5, bit 4 gives 1, and choosing it
                    // again gives 5.
                    editor_.trace_kinds ^= bit;
                    RefreshTraceMenu();
                    window_.Zumen->update();
                });
            }
        }
    }
    const QList<QAction*> actions = Menu_Pull->actions();
    for (int i = 0; i < actions.size() && i < static_cast<int>(entries.size()); ++i) {
        if (entries[static_cast<std::size_t>(i)].Bit != 0) {
            // setChecked does not emit triggered, so renewing the marks cannot run the handlers
            // above and flip the bits again.
            actions[i]->setChecked(entries[static_cast<std::size_t>(i)].Checked);
        }
    }
}

void TFszInputMenus::LoadImage() {
    const QString path = QFileDialog::getOpenFileName(
        &window_, QString(), QString(),
        QtNameFilters(Translation::Texts().FileType.MapImage).join(QStringLiteral(";;")));
    if (!path.isEmpty()) {
        LoadImageFile(path.toStdString());
    }
}

// Does the loading without a file dialog, for a path already known. If the file gives no picture
// the plan is left alone, and only the controls and the view are refreshed.
void TFszInputMenus::LoadImageFile(const std::string& path) {
    TDraftPicture picture;
    if (DraftPictureFromFile(path, picture)) {
        // The list works through this owner, so the owner is declared first and outlives it.
        std::unique_ptr<IDraftPictureOwner> owner = MakePlanPictureOwner(editor_.Plan());
        TDraftPictureList list(*owner);
        list.AddPicture(picture, TDraftPictureList::TSource::kFile, path,
                        [this](TDraftPicture& p) { return EditDraftPictureInDialog(&window_, p); });
    }
    editor_.UpdateControls();
    Repaint();
}

void TFszInputMenus::LoadClipboard() {
    TDraftPicture picture;
    if (DraftPictureFromClipboard(picture)) {
        std::unique_ptr<IDraftPictureOwner> owner = MakePlanPictureOwner(editor_.Plan());
        TDraftPictureList list(*owner);
        list.AddPicture(picture, TDraftPictureList::TSource::kClipboard, "",
                        [this](TDraftPicture& p) { return EditDraftPictureInDialog(&window_, p); });
    }
    editor_.UpdateControls();
    Repaint();
}

void TFszInputMenus::EditDraftPicture(int index) {
    const std::vector<const TDraftPicture*> plan = editor_.Plan().GetDraftPictures();
    // The index comes from outside, through the editor or the picture list, so it is checked
    // against the plan as it is now: with two pictures only 0 and 1 pass.
    if (index < 0 || index >= static_cast<int>(plan.size())) {
        return;
    }
    TDraftPicture copy;
    // The dialog edits a copy, and the plan gets it back only when the dialog reports success.
    // After a cancel the plan's picture is unchanged.
    copy.Assign(*plan[static_cast<std::size_t>(index)]);
    if (EditDraftPictureInDialog(&window_, copy)) {
        editor_.Plan().SetPicture(index, copy);
    }
    Repaint();
}

// The form is built once and then reused, shown beside the editor without blocking it. Its
// commands call back into this object, which is why the destructor deletes the form.
void TFszInputMenus::ShowPictureList() {
    if (!picture_list_form) {
        TPlanPictureCommands commands;
        commands.loadImage = [this] { LoadImage(); };
        commands.loadClip = [this] { LoadClipboard(); };
        commands.undo = [this] {
            editor_.UndoSteps(1);
            Repaint();
        };
        commands.redo = [this] {
            editor_.RedoSteps(1);
            Repaint();
        };
        commands.editPicture = [this](int index) { EditDraftPicture(index); };
        picture_list_form = new TFsz_DraftPictureListForm(&window_, editor_.Plan(), commands);
        // Set before show(), because changing window flags hides a widget that is already visible.
        picture_list_form->setWindowFlag(Qt::Tool);
        picture_list_form->OnChanged = [this] { Repaint(); };
    }
    // Needed on every opening, as HistoryChanged passes over the list while it is hidden.
    picture_list_form->RefreshItems();
    picture_list_form->show();
    picture_list_form->raise();
}

void TFszInputMenus::OpenSettings() {
    // The dialog is given the address of the plan's own info. The editor is told of a change only
    // after OK, while the repaint follows in both cases.
    TFsz_settei_frm dialog(&window_, &editor_.Plan().info, false, editor_.DefaultInfo());
    if (dialog.exec() == QDialog::Accepted) {
        editor_.SettingsChanged();
    }
    Repaint();
}

void TFszInputMenus::HistoryChanged() {
    if (picture_list_form && picture_list_form->isVisible()) {
        picture_list_form->RefreshItems();
    }
    RebuildLayerMenu();
}

// The static lives in the function, so all windows share one folder source, and the caller sets it
// by assigning to the returned reference. Until then it is empty, and calling it would throw.
std::function<std::string()>& TFszInputMenus::OutputFolder() {
    static std::function<std::string()> folder;
    return folder;
}

void TFszInputMenus::LoadDxf() {
    // The first pair of brackets fetches the stored function and the second runs it. With none
    // set, the start folder is left to the file dialog.
    const QString folder =
        OutputFolder() ? QString::fromStdString(OutputFolder()()) : QString();
    const QString path = QFileDialog::getOpenFileName(
        &window_, QString(), folder,
        QtNameFilters(Translation::Texts().FileType.DXF).join(QStringLiteral(";;")));
    if (!path.isEmpty()) {
        LoadDxfFile(path.toStdString());
    }
}

void TFszInputMenus::LoadDxfFile(const std::string& path) {
    std::string error;
    std::string skipped;
    // On failure the error text is shown. On success a message appears only if the import reports
    // something skipped. The layer menu and the view are renewed either way.
    if (!editor_.ImportDxf(path, error, skipped)) {
        Message::TErrorDialog().Show(error);
    } else if (!skipped.empty()) {
        Message::TInfoDialog().Show(skipped);
    }
    RebuildLayerMenu();
    Repaint();
}

void TFszInputMenus::SaveDxf() {
    const QString folder =
        OutputFolder() ? QString::fromStdString(OutputFolder()()) : QString();
    // A dialog object is used instead of the static call because the default suffix is set on it:
    // a typed name "plan" comes back as "plan.dxf".
    QFileDialog dialog(&window_, QString(), folder,
                       QtNameFilters(Translation::Texts().FileType.DXF).join(QStringLiteral(";;")));
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setDefaultSuffix(QStringLiteral("dxf"));
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) {
        return;
    }
    SaveDxfFile(dialog.selectedFiles().front().toStdString());
}

// Shows the error itself before returning false, so SaveDxf can ignore the result and another
// caller need not report it again.
bool TFszInputMenus::SaveDxfFile(const std::string& path) {
    std::string error;
    if (!editor_.WriteDxfFile(path, error)) {
        Message::TErrorDialog().Show(error);
        return false;
    }
    return true;
}
