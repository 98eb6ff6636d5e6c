// The main window's commands of the 3D CAD page: object dialogs by kind, the
// view commands (zoom, origin, module colours, caption, viewpoint, view
// settings), the model date and the shadow-judgement conditions, and the
// hooks on the main CAD frame. A command whose dialog is not installed stays
// disabled.

#include "app/ui/mainform.h"

#include "app/applicationcore.h"
#include "app/cadpagerules.h"
#include "cadimport/ui/loadcaddataform.h"
#include "cadview/ui/cadoptionaccess.h"
#include "cadview/ui/formdate.h"
#include "cadview/ui/formviewpoint.h"
#include "cadview/ui/formviewsetting.h"
#include "cadview/ui/framecadmain.h"
#include "cadview/viewcommands.h"
#include "core/message.h"
#include "localisation/transstring.h"
#include "document/kage.h"
#include "document/checkareapick.h"
#include "cadview/pointedinfo.h"
#include "model/cadtype.h"
#include "model/pvmodule.h"
#include "model/skyline.h"
#include "shading/ui/formselectskyline.h"

#include <QAction>
#include <QDialog>
#include <QMenu>
#include <QSlider>
#include <QToolButton>

#include <algorithm>
#include <string>
#include <vector>

namespace App {

namespace {

// The OK value that edit results are compared with here. EditModelTime turns QDialog::Accepted
// into it, and EditSunObject returns it outright.
constexpr int kModalOk = 1;

} // namespace

// ---- binding ----

void TMainForm::BindCommand(const char* name, std::function<void()> command,
                            std::function<bool()> available) {
    // The command is tied to its menu item by object name. A name with no matching item leaves
    // everything unchanged, so a mistyped name shows up as a menu item that does nothing, not as
    // an error.
    QAction* action = Item(QString::fromLatin1(name));
    if (!action) {
        return;
    }
    connect(action, &QAction::triggered, this, [command = std::move(command)] { command(); });
    // A command with a predicate goes into available_, to be asked again whenever the state is
    // needed; one without goes into built_ and counts as installed for good.
    if (available) {
        available_[action->objectName()] = std::move(available);
    } else {
        built_.insert(action->objectName());
    }
    // This must stay after the entry above is stored, because IsBuilt is asked for the same object
    // name.
    action->setEnabled(IsBuilt(action->objectName()));
}

// Makes a tool button a second trigger for a menu item. The command and its availability rule stay
// with the item, so a button needs no predicate of its own. A missing button entry, a null button
// or an unknown item ends the binding without effect.
void TMainForm::BindCadTool(const char* name, const char* itemName) {
    const auto found = buttons_.find(QString::fromLatin1(name));
    QAction* item = Item(QString::fromLatin1(itemName));
    if (found == buttons_.end() || !found->second.button || !item) {
        return;
    }
    // The button runs the menu item's command and is usable exactly when the item is.
    const TButton entry = found->second;
    connect(entry.button, &QToolButton::clicked, item, &QAction::trigger);
    // The entry is captured by value because the lambda outlives this call as a slot. The button
    // and its place are switched together, so the two cannot differ in state.
    const auto follow = [entry, item] {
        entry.place->setEnabled(item->isEnabled());
        entry.button->setEnabled(item->isEnabled());
    };
    // QAction emits changed for an alteration of its properties, enabling included, so the button
    // keeps up even when the item's state is set long after this binding.
    connect(item, &QAction::changed, this, follow);
    built_.insert(found->first);
    // The signal reports later changes alone, so the state the item has now is copied once by
    // hand.
    follow();
}

void TMainForm::BindCadCommands() {
    // Builds a predicate for one object kind. The inner lambda looks the dialog up when it is
    // called, not when it is bound, so a document opened or a dialog installed later is taken into
    // account.
    const auto kind = [this](int cadType) { return [this, cadType] { return HasObjectDialog(cadType); }; };
    BindCommand("PVArrayItem", [this] { PVArrayItemClick(); }, kind(CAD_PANEL));
    BindCommand("HouseItem", [this] { HouseItemClick(); }, kind(CAD_HOUSE));
    BindCommand("BuildingItem", [this] { BuildingItemClick(); }, kind(CAD_BUILDING));
    BindCommand("TowerItem", [this] { TowerItemClick(); }, kind(CAD_TETTO));
    BindCommand("PolyItem", [this] { PolyItemClick(); }, kind(CAD_POLYHEDRON));
    BindCommand("TreeItem", [this] { TreeItemClick(); }, kind(CAD_TREE));
    BindCommand("FreeFormItem", [this] { FreeFormItemClick(); }, kind(CAD_FREE));
    BindCommand("SkylineItem", [this] { SkylineItemClick(); }, kind(CAD_SKYLINE));
    BindCommand("MenuItemSection", [this] { MenuItemSectionClick(); }, kind(CAD_SECTION));
    BindCommand("CADWizardItem", [this] { CADWizardItemClick(); },
                [this] { return Document() && static_cast<bool>(Document()->Dialogs.WizardDialog); });
    BindCommand("MenuItemSite", [this] { MenuItemSiteClick(); },
                [this] { return Document() && static_cast<bool>(Document()->Dialogs.SiteDialog); });
    BindCommand("MenuItemAzimuth", [this] { MenuItemAzimuthClick(); },
                [this] { return Document() && static_cast<bool>(Document()->Dialogs.AzimuthDialog); });
    // SiteItem gets no command here, just a rule: it is available as soon as one of its two
    // entries, site or azimuth, is.
    available_[QStringLiteral("SiteItem")] = [this] {
        return IsBuilt(QStringLiteral("MenuItemSite")) || IsBuilt(QStringLiteral("MenuItemAzimuth"));
    };
    BindCommand("FacilityInformationItem", [this] { FacilityInformationItemClick(); }, [this] {
        return Document() && static_cast<bool>(Document()->Dialogs.FacilityDialog);
    });
    BindCommand("InstallationLocationItem", [this] { InstallationLocationItemClick(); }, [this] {
        return Document() && static_cast<bool>(Document()->Dialogs.SiteAndWeatherDialog);
    });
    BindCommand("HanshaItem", [this] { HanshaItemClick(); },
                [this] { return Document() && static_cast<bool>(Document()->Dialogs.CheckAreaDialog); });
    // The CAD-data load dialog brings background data in from DXF.
    RunCadDataImport = [](QWidget* owner, Tkage& document) {
        // The dialog works on the document directly and its result is dropped. HaikeiItemClick
        // tells whether anything was imported by looking at the background list afterwards.
        TLoadCADDataForm form(owner, &document);
        form.exec();
    };
    // The menu item stays hidden (and so disabled) in this build; the tool
    // button of the edition that shows it runs the command on its own.
    const auto backgroundAvailable = [this] {
        // With sets in the list there is something to edit; with an empty list the command still
        // makes sense if an import can fill it. Without a document neither holds.
        const Tkage* document = Document();
        return document && (!document->GetHaikeiList().empty() || static_cast<bool>(RunCadDataImport));
    };
    BindCommand("HaikeiItem", [this] { HaikeiItemClick(); }, backgroundAvailable);
    if (const auto found = buttons_.find(QStringLiteral("TBtnHaikei")); found != buttons_.end()) {
        available_[found->first] = backgroundAvailable;
        connect(found->second.button, &QToolButton::clicked, this, [this] { HaikeiItemClick(); });
    }
    // The commands from here on pass no predicate, so BindCommand enters them in built_. Their
    // handlers therefore have to cope with a state in which there is nothing to act on, as the
    // zoom commands do by returning when there is no document.
    BindCommand("ViewPointItem", [this] { ViewPointItemClick(); });
    BindCommand("FoliosetItem", [this] { FoliosetItemClick(); });
    BindCommand("ViewSettingItem", [this] { ViewSettingItemClick(); });
    BindCommand("TitenTimeItem", [this] { TitenTimeItemClick(); });
    BindCommand("MdlColItem", [this] { MdlColItemClick(); });
    BindCommand("ZoomInItem", [this] { ZoomInItemClick(); });
    BindCommand("ZoomOutItem", [this] { ZoomOutItemClick(); });
    BindCommand("TransOrgItem", [this] { TransOrgItemClick(); });
    BindCommand("SelectShadowType", [this] { SelectShadowTypeClick(); });
    BindCommand("TimeOfDateItem", [this] { TimeOfDateItemClick(); });
    BindCommand("InspectorItem", [this] { InspectorItemClick(); });
    BindCommand("HorizonItem", [this] { HorizonItemClick(); });
    BindCommand("RelocationItem", [this] { RelocationItemClick(); });
    BindCommand("ItemCommandHistorySetting", [this] { ItemCommandHistorySettingClick(); });
    BindCommand("CadOptionItem", [this] { CadOptionItemClick(); });
    BindCommand("ObjectsGroupItem", [this] { ObjectsGroupItemClick(); });
    BindCommand("MenuViewBookMark", [this] { MenuViewBookMarkClick(); });
    BindCommand("DraftPictureItem", [this] { DraftPictureItemClick(); });
}

// Connects the window and the main CAD frame through callbacks, so the frame can ask about
// dialogs, check areas and annotations without knowing the window. Callbacks that need the
// document fetch it at each call instead of holding a pointer, since the current document may be
// absent or replaced.
void TMainForm::BindCadFrame() {
    TFrameCadMain* frame = cadFrame_;
    // The window owns the option access and the frame receives a bare pointer, so the object must
    // stay alive for as long as the frame may use it. CadOptionItemClick also needs it to exist.
    cadOption_ = std::make_unique<Cad::TCadOptionAccess>(core_.CadOption);
    frame->SetCadOptionAccess(cadOption_.get());
    CancelRotation = [frame] { frame->CancelRotation(); };
    PointedObjectIndex = [frame] { return frame->MainControl().GetPointedIndex(); };
    frame->MainControl().GatherCheckAreas = [this] {
        const Tkage* document = Document();
        return document ? document->GatherCheckAreas() : TCheckAreas();
    };
    // The height adjustment's skyline, chosen by the user among the document's.
    frame->MainControl().ChooseSkyline =
        [this](const std::vector<const TSkyline*>& skylines) -> const TSkyline* {
        // A null skyline still adds an entry, with an empty name, so the names keep the same order
        // and count as the skylines passed in.
        std::vector<std::string> names;
        for (const TSkyline* skyline : skylines) {
            names.push_back(skyline ? skyline->Name : std::string());
        }
        Skyline::TFormSelectSkyline form(this, names);
        // An empty name is treated like Cancel. Null entries were listed under an empty name, so
        // this also keeps the search below from looking for one of them.
        if (form.exec() != QDialog::Accepted || form.GetSelectedName().empty()) {
            return nullptr;
        }
        // The form gives back a name, not a position, so the skyline is found again by name. If
        // two share a name, the first in the list is returned.
        const auto found = std::find_if(skylines.begin(), skylines.end(),
                                        Skyline::TEqualName(form.GetSelectedName()));
        return found == skylines.end() ? nullptr : *found;
    };

    connect(frame->ActionEdit, &QAction::triggered, this,
            [this] { Frame3dCadActionEditExecute(); });
    connect(frame->ActionGroupRelease, &QAction::triggered, this,
            [this] { Frame3dCadActionGroupReleaseExecute(); });
    connect(frame->ActionObjectRelease, &QAction::triggered, this,
            [this] { Frame3dCadActionObjectReleaseExecute(); });
    connect(frame->ActionSelectGroupRelease, &QAction::triggered, this,
            [this] { Frame3dCadActionSelectGroupReleaseExecute(); });
    connect(frame->ActionGroupEdit, &QAction::triggered, this,
            [this] { Frame3dCadActionGroupEditExecute(); });
    connect(frame->ActionAddGroup, &QAction::triggered, this,
            [this] { Frame3dCadActionAddGroupChoose(); });
    // The frame asks this for the state of actions that the window carries out. Edit depends on
    // what is pointed at, the group and release actions are permitted at all times, and any action
    // not named here is refused.
    frame->OwnerActionEnabled = [this, frame](TCadAction action) {
        switch (action) {
        case TCadAction::Edit: {
            // The pointed object's dialog must be installed.
            const Tkage* document = Document();
            const int pointed = PointedObjectIndex();
            // A pointed background set or check area takes precedence over the object index, in
            // the same order as Frame3dCadActionEditExecute uses. Both must agree, or the action
            // would be enabled for one thing and open another.
            const TPointedOther& other = frame->MainControl().GetPointedOther();
            if (document && other.Kind >= 0) {
                return HasObjectDialog(other.Kind);
            }
            // The range test comes before GetObject and short-circuits it, so a pointed index of
            // -1, or one left over from a longer object list, gives a disabled action instead of a
            // bad access.
            return document && pointed >= 0 &&
                   pointed < static_cast<int>(document->GetObjectCount()) &&
                   HasObjectDialog(
                       document->GetObject(static_cast<unsigned>(pointed))->GetCadType());
        }
        case TCadAction::GroupRelease:
        case TCadAction::ObjectRelease:
        case TCadAction::SelectGroupRelease:
        case TCadAction::GroupEdit:
        case TCadAction::AddGroup:
            return true;
        default:
            return false;
        }
    };
    frame->OnRightClick = [this](QObject*, TMouseButton, TShiftState, int x, int y) {
        CadFrameRightClick(x, y);
    };
    frame->OnDblClick = [this](int x, int y) { CadFrameDblClick(x, y); };
    frame->OnEnabledChanged = [this](bool enabled) { SetToolWindowsEnabled(enabled); };
    frame->OnPaintAnnotations = [this](TCanvas& canvas) {
        if (const Tkage* document = Document()) {
            document->DrawEntities(canvas);
        }
    };
    // Offers a picked point to the two input modes in turn and returns true once one has used it.
    // Check area picking comes first; if it is on but the pointer is on no suitable face,
    // PickCheckAreaFace returns false and the point can still go to an annotation input under way.
    frame->OnPointInput = [this](const TPoint3& point) {
        Tkage* document = Document();
        if (document && document->IsCheckAreaPicking() && PickCheckAreaFace()) {
            return true;
        }
        return document && document->IsEntityInputActive() && document->AddEntityInputPoint(point);
    };
    BindAnnotationActions();
}

void TMainForm::BindAnnotationActions() {
    // Creates an action owned by the window and adds it to the window itself, findable by its
    // object name. The callback returns whether it did something, and the view is repainted just
    // in that case.
    auto add = [this](const char* name, const char* caption, std::function<bool(Tkage&)> run) {
        auto* action = new QAction(QString::fromUtf8(caption), this);
        action->setObjectName(QString::fromLatin1(name));
        addAction(action);
        connect(action, &QAction::triggered, this, [this, run] {
            if (Tkage* document = Document(); document && run(*document)) {
                Frame3dCad->update();
            }
        });
    };
    add("ActionCadStartInputPoint", "多点入力開始",
        [](Tkage& document) { return document.BeginPolyLineInput(); });
    add("ActionCadEndInputPoint", "入力終了",
        [](Tkage& document) { return document.FinishEntityInput(); });
    add("ActionCadStartInputDimension", "寸法入力",
        [](Tkage& document) { return document.BeginDimensionInput(); });
}

void TMainForm::CadFrameRightClick(int x, int y) {
    activateWindow();
    cadFrame_->RightClick(x, y);
}

// The tests run from the most specific target to the least, and the first match ends the handling,
// so one double click opens at most one dialog. During rotation the click is ignored.
void TMainForm::CadFrameDblClick(int x, int y) {
    Tkage* document = Document();
    if (!document || cadFrame_->IsRotating()) {
        return;
    }
    // An annotation input under way ends; else the entity under the pointer
    // is edited; else the object's dialog opens.
    if (document->FinishEntityInput()) {
        Frame3dCad->update();
        return;
    }
    // The entity is edited first and the pointed state is then worked out again at the same
    // position, because the edit may have changed what lies there.
    if (Zuzi::TEntity* entity = document->HitEntity(TPoint2(x, y))) {
        document->EditEntity(entity);
        cadFrame_->MainControl().UpdatePointed(0, x, y);
        Frame3dCad->update();
        return;
    }
    // A background set or a check area over the object has its own dialog.
    const TPointedOther other = cadFrame_->MainControl().PickOther(TPoint2(x, y));
    if (other.Kind >= 0) {
        EditObjectOfKind(other.Kind, other.Index);
        Frame3dCad->update();
        return;
    }
    // A negative index means that no object was hit. A valid one is a position in the whole object
    // list, which EditObjectAt converts to a position within the kind.
    const int index = cadFrame_->MainControl().PickObjectIndex(TPoint2(x, y));
    if (index < 0) {
        return;
    }
    EditObjectAt(index);
    Frame3dCad->update();
    RefreshConditionsList();
}

// Relies on BindCadFrame having run, since that is where cadOption_ is created.
void TMainForm::CadOptionItemClick() {
    cadOption_->ShowForm();
}

void TMainForm::BindCadButtons() {
    // Pairs of tool button and menu item. TBtnSkyline is paired with HorizonItem, not with
    // SkylineItem, so it runs HorizonItemClick.
    for (const auto& [button, item] : {std::pair{"TBtnBig", "ZoomInItem"},
                                       std::pair{"TBtnSmall", "ZoomOutItem"},
                                       std::pair{"TBtnReLocate", "RelocationItem"},
                                       std::pair{"TBtnArray", "PVArrayItem"},
                                       std::pair{"TBtnHouse", "HouseItem"},
                                       std::pair{"TBtnBuild", "BuildingItem"},
                                       std::pair{"ToolButtonPanelSettingArea", "MenuItemSection"},
                                       std::pair{"TBtnTower", "TowerItem"},
                                       std::pair{"TBtnFree", "FreeFormItem"},
                                       std::pair{"TBtnTree", "TreeItem"},
                                       std::pair{"TBtnPoly", "PolyItem"},
                                       std::pair{"TBtnSkyline", "HorizonItem"},
                                       std::pair{"TBtnMap", "DraftPictureItem"},
                                       std::pair{"TBtnDate", "TimeOfDateItem"}}) {
        BindCadTool(button, item);
    }
    // The history lists drop down from the undo and redo buttons.
    PopupMenuUndo = new QMenu(this);
    PopupMenuUndo->setObjectName(QStringLiteral("PopupMenuUndo"));
    PopupMenuRedo = new QMenu(this);
    PopupMenuRedo->setObjectName(QStringLiteral("PopupMenuRedo"));
    // The popup handlers run just before a menu opens, so the lists can be brought up to date at
    // that moment instead of after each command.
    connect(PopupMenuUndo, &QMenu::aboutToShow, this, [this] { PopupMenuUndoPopup(); });
    connect(PopupMenuRedo, &QMenu::aboutToShow, this, [this] { PopupMenuRedoPopup(); });
    for (auto [name, menu] : {std::pair{"TBtnUndo", PopupMenuUndo}, std::pair{"TBtnRedo", PopupMenuRedo}}) {
        if (QToolButton* button = Button(QString::fromLatin1(name))) {
            button->setMenu(menu);
            // In this mode the arrow part opens the history list, while the main part of the
            // button keeps its normal click.
            button->setPopupMode(QToolButton::MenuButtonPopup);
        }
    }
}

// ---- shared steps ----

void TMainForm::ShowInfoMessage(const std::string& text) {
    Message::TInfoDialog().Show(text);
}

// Returns 1 after OK and 2 otherwise. The model's time is written just after OK, so Cancel leaves
// it as it was; repainting and the sliders are left to the caller.
int TMainForm::EditModelTime(QWidget* owner, Tkage& document) {
    TZuzi_Date_frm dialog(owner, document.GetSetubi(), document.GetTime());
    const int result = dialog.exec() == QDialog::Accepted ? kModalOk : 2;
    if (result == kModalOk) {
        document.GetCadManager().SetTime(dialog.GetDateTime());
    }
    return result;
}

void TMainForm::ShowModelTime() {
    SetupPageControls(kCadPage);
    Frame3dCad->update();
    SetTimeTrackBars();
}

// ---- object dialogs ----

bool TMainForm::HasObjectDialog(int kind) const {
    const Tkage* document = Document();
    if (!document) {
        return false;
    }
    const TDocumentDialogs& dialogs = document->Dialogs;
    switch (kind) {
    case CAD_BUILDING:
        return static_cast<bool>(dialogs.BuildingDialog);
    case CAD_PANEL:
        return static_cast<bool>(dialogs.PanelDialog);
    case CAD_HOUSE:
        return static_cast<bool>(dialogs.HouseDialog);
    case CAD_FREE:
        return static_cast<bool>(dialogs.FreeShapeDialog);
    case CAD_TETTO:
        return static_cast<bool>(dialogs.TowerDialog);
    case CAD_POLYHEDRON:
        return static_cast<bool>(dialogs.PolyhedronDialog);
    case CAD_TREE:
        return static_cast<bool>(dialogs.TreeDialog);
    case CAD_SKYLINE:
        return static_cast<bool>(dialogs.SkylineDialog);
    case CAD_SECTION:
        return static_cast<bool>(dialogs.SectionDialog);
    // The window handles these two kinds itself, through EditSunObject and EditBackground, so they
    // need no dialog installed in the document.
    case CAD_SUN:
    case CAD_HAIKEI:
        return true;
    case CAD_HANSHA_MONI:
        return static_cast<bool>(dialogs.CheckAreaDialog);
    default:
        return false;
    }
}

// Opens the dialog for a kind. The index counts objects of that kind alone, not the whole object
// list: index 0 is the first house or the first tree. The result is the dialog's own, or 0 without
// a document or for an unknown kind.
int TMainForm::EditObjectOfKind(int kind, int index) {
    Tkage* document = Document();
    if (!document) {
        return 0;
    }
    const TColorSetting* colors = &core_.ColorSetting;
    // Kinds 0, 1, 4 and 16 work on the active database merged with the extra modules.
    Tpv modules;
    GetWorkingModuleDatabase(modules);
    switch (kind) {
    case CAD_BUILDING:
        return document->EditBuilding(index, colors, &modules);
    case CAD_PANEL:
        return document->EditPanel(index, colors, &modules);
    case CAD_HOUSE:
        return document->EditHouse(index, colors, &modules);
    case CAD_FREE:
        return document->EditFreeShape(index, colors);
    case CAD_TETTO:
        return document->EditTower(index, colors);
    case CAD_POLYHEDRON:
        return document->EditPolyhedron(index, colors);
    case CAD_SUN:
        return EditSunObject();
    case CAD_TREE:
        return document->EditTree(index, colors);
    case CAD_SKYLINE:
        return document->EditSkyline(index, colors);
    case CAD_SECTION: {
        const QRect bounds = frameGeometry();
        // QRect::right() and bottom() name the last pixel inside, so 1 is added to get the outer
        // edge. A window with left 100 and width 800 has right() 899 and passes 900.
        const TRect rect{bounds.left(), bounds.top(), bounds.right() + 1, bounds.bottom() + 1};
        return document->EditSection(index, &modules, rect);
    }
    case CAD_HANSHA_MONI:
        return document->EditCheckAreas(index, colors);
    case CAD_HAIKEI:
        return EditBackground(index);
    default:
        return 0;
    }
}

// Turns a position in the whole object list into a kind and a position within that kind. The index
// must already be in range, as it is not tested here; the callers pass a picked or checked one.
int TMainForm::EditObjectAt(int objectIndex) {
    Tkage* document = Document();
    if (!document) {
        return 0;
    }
    const Tbuttai* object = document->GetObject(static_cast<unsigned>(objectIndex));
    const int kind = object->GetCadType();
    int index = 0;
    // Counts the objects of the same kind that come before. With house, tree, house and
    // objectIndex 2, one house precedes, so the dialog opens on house 1, the second.
    for (int i = 0; i < objectIndex; ++i) {
        if (document->GetObject(static_cast<unsigned>(i))->GetCadType() == kind) {
            ++index;
        }
    }
    return EditObjectOfKind(kind, index);
}

// ViewSettingItemClick reports no result, so OK is returned whichever way its dialog was closed.
int TMainForm::EditSunObject() {
    ViewSettingItemClick();
    return kModalOk;
}

void TMainForm::Frame3dCadActionEditExecute() {
    Tkage* document = Document();
    // The hook is unset until BindCadFrame has run; -1 then stands for nothing pointed and is
    // turned away by the range test below.
    const int pointed = PointedObjectIndex ? PointedObjectIndex() : -1;
    if (document && cadFrame_ && cadFrame_->MainControl().GetPointedOther().Kind >= 0) {
        // Taken as a copy, so the kind and index stay fixed while the dialog runs, even if the
        // pointed state changes meanwhile.
        const TPointedOther other = cadFrame_->MainControl().GetPointedOther();
        EditObjectOfKind(other.Kind, other.Index);
        Frame3dCad->update();
        return;
    }
    if (!document || pointed < 0 || pointed >= static_cast<int>(document->GetObjectCount())) {
        return;
    }
    EditObjectAt(pointed);
    Frame3dCad->update();
    RefreshConditionsList();
}

namespace {

// The object commands: cancel rotation, the kind's dialog, repaint; the kinds
// that make or carry modules also refresh the conditions list.
void RunKindCommand(TMainForm& window, int kind, bool refreshesConditions) {
    // Rotation stops before the modal dialog opens, so the view does not keep turning behind it.
    // The hook may be unset, hence the test.
    if (window.CancelRotation) {
        window.CancelRotation();
    }
    // Menu commands name a kind, not an object, so the dialog starts at the first one of that
    // kind.
    window.EditObjectOfKind(kind, 0);
    window.Frame3dCad->update();
    window.RepaintActivePage();
    if (refreshesConditions) {
        window.RefreshConditionsList();
    }
}

} // namespace

void TMainForm::PVArrayItemClick() { RunKindCommand(*this, CAD_PANEL, true); }
void TMainForm::HouseItemClick() { RunKindCommand(*this, CAD_HOUSE, true); }
void TMainForm::BuildingItemClick() { RunKindCommand(*this, CAD_BUILDING, true); }
void TMainForm::TowerItemClick() { RunKindCommand(*this, CAD_TETTO, false); }
void TMainForm::PolyItemClick() { RunKindCommand(*this, CAD_POLYHEDRON, false); }
void TMainForm::TreeItemClick() { RunKindCommand(*this, CAD_TREE, false); }
void TMainForm::FreeFormItemClick() { RunKindCommand(*this, CAD_FREE, false); }

void TMainForm::SkylineItemClick() {
    EditObjectOfKind(CAD_SKYLINE, 0);
    Frame3dCad->update();
}

void TMainForm::MenuItemSectionClick() {
    if (CancelRotation) {
        CancelRotation();
    }
    EditObjectOfKind(CAD_SECTION, 0);
    Frame3dCad->update();
    RefreshConditionsList();
}

void TMainForm::MenuItemSiteClick() {
    if (Tkage* document = Document()) {
        document->EditSite(0);
        Frame3dCad->update();
        RepaintActivePage();
    }
}

void TMainForm::MenuItemAzimuthClick() {
    if (Tkage* document = Document()) {
        document->EditAzimuth();
        Frame3dCad->update();
    }
}

void TMainForm::FacilityInformationItemClick() {
    if (Tkage* document = Document()) {
        if (document->EditFacilityInformation() == kModalOk) {
            Frame3dCad->update();
        }
    }
}

void TMainForm::InstallationLocationItemClick() {
    Tkage* document = Document();
    if (!document) {
        return;
    }
    // The settings are saved after OK alone, but the repaint and the list refresh below run after
    // Cancel too.
    if (document->EditSiteAndWeather(0) == kModalOk) {
        core_.SaveSettings();
    }
    Frame3dCad->update();
    RepaintActivePage();
    RefreshConditionsList();
}

// ---- view ----

void TMainForm::ViewPointItemClick() {
    Tkage* document = Document();
    if (!document) {
        return;
    }
    TZuzi_Siten_frm dialog(this, *document);
    if (dialog.exec() == QDialog::Accepted) {
        core_.SaveSettings();
    }
    Frame3dCad->update();
    RepaintActivePage();
}

void TMainForm::ViewSettingItemClick() {
    Tkage* document = Document();
    if (!document) {
        return;
    }
    TViewSetting_frm dialog(this, core_.GetWatt(), core_.GetIV(), *document);
    if (dialog.exec() == QDialog::Accepted) {
        core_.SaveSettings();
    }
    // The overlay window follows the view settings, whatever the answer.
    cadFrame_->UpdateOverlay();
    Frame3dCad->update();
    RepaintActivePage();
}

namespace {

// The 3D frame's client rectangle as the view rules take it.
TViewRect ClientRectOf(const QWidget* frame) {
    // The width is raised to at least 1, so a view rule that divides by it never meets zero: a
    // frame 0 wide and 600 high gives 0, 0, 1, 600. The height is passed as it is.
    return {0, 0, frame->width() > 0 ? frame->width() : 1, frame->height()};
}

// Copies just the four window bounds into the document's view, leaving its other settings alone.
void SetViewWindow(TViewInfo& view, const TViewInfo& window) {
    view.SetBounds(window.GetXMin(), window.GetYMin(), window.GetXMax(), window.GetYMax());
}

} // namespace

void TMainForm::ZoomInItemClick() {
    Tkage* document = Document();
    if (!document) {
        return;
    }
    // A reference to the document's own view, so the change made through SetViewWindow takes
    // effect there. ZoomInView returns its result separately, and an empty one means the limit is
    // reached: the user is told and the view stays as it was.
    TViewInfo& view = document->GetCadManager().GetView();
    const std::optional<TViewInfo> zoomed = CadView::ZoomInView(view, ClientRectOf(Frame3dCad));
    if (!zoomed) {
        ShowInfoMessage("これ以上拡大出来ません");
        return;
    }
    SetViewWindow(view, *zoomed);
    Frame3dCad->update();
}

void TMainForm::ZoomOutItemClick() {
    Tkage* document = Document();
    if (!document) {
        return;
    }
    TViewInfo& view = document->GetCadManager().GetView();
    const std::optional<TViewInfo> zoomed = CadView::ZoomOutView(view, ClientRectOf(Frame3dCad));
    if (!zoomed) {
        ShowInfoMessage("これ以上縮小出来ません");
        return;
    }
    SetViewWindow(view, *zoomed);
    Frame3dCad->update();
}

void TMainForm::TransOrgItemClick() {
    // The document is used below without a test of its own, so this check has to come first.
    if (!IsCadPageReady()) {
        return;
    }
    TViewInfo& view = Document()->GetCadManager().GetView();
    SetViewWindow(view, CadView::CentreViewAtOrigin(view));
    Frame3dCad->update();
}

void TMainForm::MdlColItemClick() {
    if (!IsCadPageReady()) {
        return;
    }
    Tkage* document = Document();
    // Each call moves one step on from the mode stored in the document, so repeating the command
    // walks through the modes.
    document->SetModuleColorMode(CadView::NextModuleColorMode(document->GetModuleColorMode()));
    Frame3dCad->update();
}

void TMainForm::TitenTimeItemClick() {
    if (!IsCadPageReady()) {
        return;
    }
    Document()->GetViewSetting().CycleCaptionMode();
    Frame3dCad->update();
}

void TMainForm::SelectShadowTypeClick() {
    Tkage* document = Document();
    if (!document) {
        return;
    }
    // The dialog gets the address of the application's shade density and can change it in place,
    // which is why the application settings are saved after OK.
    if (document->EditShadeJudgement(&core_.GetIV().ShadeDensity) == kModalOk) {
        core_.SaveSettings();
    }
    RepaintActivePage();
    RefreshConditionsList();
}

void TMainForm::TimeOfDateItemClick() {
    if (CancelRotation) {
        CancelRotation();
    }
    if (Tkage* document = Document()) {
        if (EditModelTime(this, *document) == kModalOk) {
            // The sliders are set from the new model time here because EditModelTime changes the
            // time alone.
            SetTimeTrackBars();
            Frame3dCad->update();
        }
    }
    RepaintActivePage();
}

// Tries to use the pointed face for a check area. It needs an object, one of its faces and a kind
// that can carry an area; otherwise it returns false and BindCadFrame's point hook goes on to the
// annotation input.
bool TMainForm::PickCheckAreaFace() {
    Tkage* document = Document();
    const TPointedInfo& pointed = cadFrame_->MainControl().GetPointed();
    if (!document || !pointed.Object || !pointed.Plate ||
        !CheckAreaPick::IsCheckAreaHost(pointed.Object->GetCadType())) {
        return false;
    }
    CheckAreaPick::EditCheckAreaOnFace(*document, *pointed.Object, *pointed.Plate,
                                       &core_.ColorSetting);
    // The edit may have made the document's first check area, so the menu states are worked out
    // again before the repaint. True is returned whatever the dialog's outcome, so the click is
    // not also taken as an annotation point.
    UpdateMenuStates();
    Frame3dCad->update();
    return true;
}

void TMainForm::HanshaItemClick() {
    Tkage* document = Document();
    if (!document) {
        return;
    }
    // With no area yet there is nothing to list in a dialog, so the command switches to picking a
    // face. That needs a building, house, tower or polyhedron in the model; without one the user
    // gets a message and picking stays as it was.
    if (document->GatherCheckAreas().empty()) {
        const TCadManager& model = document->GetCadManager();
        if (model.Buildings.empty() && model.Houses.empty() && model.Towers.empty() &&
            model.Polyhedra.empty()) {
            Message::TInfoDialog().Show(Translation::Texts().Message.NeedItem);
            return;
        }
        // The next face picked in the CAD view makes the first area.
        document->SetCheckAreaPicking(true);
        // The command ends here with picking switched on. The work continues in the frame's
        // OnPointInput hook, which calls PickCheckAreaFace at the next point.
        return;
    }
    // Areas exist, so a pick still pending from an earlier call is ended before the dialog opens;
    // otherwise a later click in the view would be taken as a face choice.
    document->SetCheckAreaPicking(false);
    EditObjectOfKind(CAD_HANSHA_MONI, 0);
    Frame3dCad->update();
}

} // namespace App
