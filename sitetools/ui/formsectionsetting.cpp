/*
 * Edits the document's sections in a dialog built around a shared settings frame, and keeps the
 * arrays that stand on the current section in step with it. The frame calls back through events_
 * when it draws, stores, selects, edits the plan or finishes. children_ holds working copies of
 * the arrays, and they reach the document when the frame reports a store. BuildSection joins the
 * parts: it makes the section from the frame's values and carries children_ along, using follow_
 * as the last known position and direction.
 */
#include "sitetools/ui/formsectionsetting.h"

#include "cadview/caddrawer.h"
#include "cadview/drawflags.h"
#include "core/message.h"
#include "core/ui/dialogcontrols.h"
#include "core/ui/editregulation.h"
#include "core/ui/stringgrid.h"
#include "core/unitconverter.h"
#include "document/documentdialogs.h"
#include "localisation/transstring.h"
#include "localisation/ui/formtranslation.h"
#include "localisation/ui/stdcontrols.h"
#include "localisation/ui/uifont.h"
#include "model/build.h"
#include "model/buttaimanager.h"
#include "model/cadtype.h"
#include "model/fusezu.h"
#include "model/panel.h"
#include "roofplan/fpanel.h"
#include "sitetools/ui/formlocate.h"
#include "sitetools/ui/framegroundkindsetting.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include <algorithm>
#include <limits>

using namespace Cad::SettingView;

// Place, when set, answers instead of the dialog. It is called only with both a document and a
// target; otherwise the result is 2, as for a cancelled window.
int TLocateScreen::Show(const std::function<TCadManager*()>& getDocument, Tbuttai* target,
                        QWidget* owner) {
    if (Place) {
        TCadManager* document = getDocument();
        return document && target ? Place(*document, *target) : 2;
    }
    return ShowLocateDialog(getDocument, &display_, &colors_, bounds_, target, owner);
}

// The document must not be null, as it is dereferenced in the initialiser list. The document,
// locate and the modules are held or passed on as plain pointers, and the window does not delete
// the document or locate.
TFormSectionSetting::TFormSectionSetting(QWidget* owner, TLocateScreen* locate,
                                         const Tpv* modules, Tkage* document)
    : QDialog(owner), document_(document), access_(&document->GetCadManager()),
      events_(std::make_unique<TEditableEvents<TFormSectionSetting>>(this)), locate_(locate),
      converter_(modules) {
    setObjectName(QStringLiteral("FormSectionSetting"));
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint);
    setModal(true);
    FrameSetting = new TFrameGroundKindSetting(this);
    FrameSetting->setObjectName(QStringLiteral("FrameSetting"));
    ButtonLocate = DialogControls::MakeButton(this, "ButtonLocate", "配置", 0, 0, 75);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 8);
    layout->addWidget(FrameSetting);
    auto* row = new QHBoxLayout();
    row->setContentsMargins(8, 0, 8, 0);
    row->addWidget(ButtonLocate);
    row->addStretch(1);
    layout->addLayout(row);
    layout->setSizeConstraint(QLayout::SetFixedSize);

    ApplyUiFont(this);
    Translation::Translate("TFormSectionSetting", this);
    ButtonLocate->setMinimumWidth(std::max(75, ButtonLocate->sizeHint().width()));

    FrameSetting->SetAccess(&access_);
    events_->SetOnFinish(&TFormSectionSetting::Finish);
    events_->SetOnDrawImage(&TFormSectionSetting::DrawImage);
    events_->SetOnEditPlan(&TFormSectionSetting::EditPlan);
    events_->SetOnStored(&TFormSectionSetting::Stored);
    events_->SetOnSelected(&TFormSectionSetting::Selected);
    events_->SetOnInputTypeChanged(&TFormSectionSetting::InputTypeChanged);
    events_->SetOnCreateDefault(&TFormSectionSetting::CreateDefault);
    // The frame gets a plain pointer; events_ stays the owner.
    FrameSetting->SetEvents(events_.get());
    FrameSetting->SetNameBase(Cad::Object::GetTypeName(TCadType(CAD_SECTION)));
    FrameSetting->SetPlanErrorMessage(
        Translation::TransString().GetVesmiraIni()->FormSectionSetting.NoSection);
    // The count at opening, which Finish compares with the count at the end.
    wiredModules_ = WiredModules();
    for (QWidget* w : std::initializer_list<QWidget*>{
             FrameSetting->StringGridInput, FrameSetting->LabelInputCaption,
             FrameSetting->LabelInputDescription, FrameSetting->RadioButtonBasicInput,
             FrameSetting->RadioButtonPlanInput, FrameSetting->ButtonMouseInput,
             FrameSetting->LabelInputTypeCaption}) {
        w->hide();
    }
    connect(ButtonLocate, &QPushButton::clicked, this, [this] { ButtonLocateClick(); });
}

TFormSectionSetting::~TFormSectionSetting() = default;

// The colours go to three places: the frame, the converter, and colors_, which ReloadChildren uses
// when it makes plates.
void TFormSectionSetting::SetColorSetting(const TColorSetting& colors) {
    FrameSetting->SetColorSetting(colors, colors.GetSectionColor());
    colors_ = colors;
    converter_.SetColors(colors);
}

void TFormSectionSetting::SetViewInfo(const TViewInfo& view) {
    FrameSetting->SetViewInfo(view);
}

void TFormSectionSetting::SetCurrentIndex(int index) {
    FrameSetting->SetCurrentIndex(index);
}

int TFormSectionSetting::ShowModal() {
    // The frame needs a current section, so a document without one gets a section with plan input
    // first. If that cannot be added, the window does not open.
    if (access_.GetCount() == 0) {
        Cad::TSection section;
        section.SetPlanInput(true);
        if (!FrameSetting->AddNamed(TGroundKind(section))) {
            return 2;
        }
    }
    FrameSetting->Load();
    SetEditRightAligned(FrameSetting->LabeledEditX);
    SetEditRightAligned(FrameSetting->LabeledEditY);
    // Set before exec, so a window closed without Finish gives 2. The return value of exec itself
    // is not used.
    result_ = 2;
    exec();
    return result_;
}

void TFormSectionSetting::ButtonLocateClick() {
    // LocateSection builds from the frame's values, so it runs only after they have passed
    // validation.
    if (FrameSetting->Validate()) {
        LocateSection();
    }
}

// Counts over all arrays of the document, not just those on the current section.
int TFormSectionSetting::WiredModules() const {
    int count = 0;
    for (const Tpanel* panel : document_->GetCadManager().Panels) {
        count += panel->CountWiredModules();
    }
    return count;
}

// Callers use the result without a null test, so a current section must exist.
const Cad::TSection* TFormSectionSetting::StoredSection() const {
    return access_.GetSection(FrameSetting->GetCurrentIndex());
}

// Makes the stored section the baseline from which BuildSection measures the next move.
void TFormSectionSetting::ResetFollow() {
    const Cad::TSection* stored = StoredSection();
    follow_.Section = stored;
    follow_.X = stored->GetPosition().x;
    follow_.Y = stored->GetPosition().y;
    follow_.Direction = stored->Direction;
}

// Besides building the section, this moves children_ by the change since the last call. With
// follow_ at x 2 and the section now at x 5, the arrays move by 3; a second call with the same
// values moves them by 0.
Cad::TSection TFormSectionSetting::BuildSection() {
    const Cad::TSection* stored = StoredSection();
    Cad::TSection built = Section::MakeSection(FrameSetting->GetCurrent(), *stored);
    // A baseline from another section would shift the arrays by the distance between the two
    // sections.
    if (follow_.Section != stored) {
        ResetFollow();
    }
    const TPoint3 at = built.GetPosition();
    // The sign is reversed: a change of Direction from 30 to 45 gives a turn of -15.
    const double turn = -(built.Direction - follow_.Direction);
    children_.MoveBy(at.x - follow_.X, at.y - follow_.Y);
    // The turn comes after the move because its centre is the section's new position.
    children_.RotateAbout(TPoint2(at.x, at.y), turn);
    follow_.X = at.x;
    follow_.Y = at.y;
    follow_.Direction = built.Direction;
    return built;
}

// The converter is given an address, so the built section is kept in a member and not in a local
// that would end with this call.
void TFormSectionSetting::SetConverterHost() {
    converterHost_ = BuildSection();
    converter_.SetHost(&converterHost_);
}

void TFormSectionSetting::Finish(int result) {
    result_ = result;
    if (result == 1) {
        TCadManager& objects = document_->GetCadManager();
        // Wiring is cleared for the whole document, and only when the number of wired modules
        // differs from the one at opening.
        if (WiredModules() != wiredModules_) {
            objects.ClearPanelWiring();
        }
        for (int i = 0; i < access_.GetCount(); ++i) {
            TGroundKind kind = access_.GetItem(i);
            // A section without plan input keeps no arrays in its plan. GetItem fills a local
            // value here, so the change has to be written back with SetItem.
            if (!kind.PlanInput) {
                kind.Plan.DeleteAllPanels();
                access_.SetItem(i, kind);
            }
        }
    }
    done(result == 1 ? QDialog::Accepted : QDialog::Rejected);
}

// Works on a copy, so a cancelled editor, or none at all, gives back the plan unchanged. After a
// result of 1 the arrays are matched to the edited plan before it is returned.
TFusezu TFormSectionSetting::EditPlan(const TFusezu& plan) {
    if (!PlanEditor) {
        Message::TInfoDialog().Show(DialogUnavailableText());
        return plan;
    }
    const Cad::TSection section = BuildSection();
    TFusezu edited(plan);
    std::vector<int> indices;
    if (PlanEditor(section, edited, indices) != 1) {
        return plan;
    }
    SyncChildrenWithPlan(edited, indices);
    return edited;
}

void TFormSectionSetting::DrawImage(TCadDrawer& drawer) {
    TViewSetting display;
    display.SunVisible = false;
    display.ModulesVisible = true;
    display.ModuleColorMode = 0;
    drawer.SetViewSetting(&display);
    Cad::TSection section = BuildSection();
    std::vector<Tpanel> arrays;
    // The working arrays are drawn, so edits not yet stored are visible. A section without plan
    // input is drawn alone.
    if (section.IsPlanInput()) {
        for (int i = 0; i < children_.GetCount(); ++i) {
            arrays.push_back(children_.GetPanel(i));
        }
    }
    const TColorSetting* colours = drawer.GetColorSetting();
    std::vector<Tplate*> plates;
    // Collects pointers into the objects' own plates, so arrays must be complete before this runs:
    // a later push_back could move its elements. Index 0 is the section and the arrays follow from
    // 1.
    const auto collect = [&plates, colours](Tbuttai& object, int index) {
        object.MakePlates(index, colours);
        for (int i = 0; i < object.PlateCount; ++i) {
            plates.push_back(&object.Plates[static_cast<std::size_t>(i)]);
        }
    };
    collect(section, 0);
    for (std::size_t i = 0; i < arrays.size(); ++i) {
        collect(arrays[i], static_cast<int>(i) + 1);
    }
    double minX = std::numeric_limits<double>::max();
    double minY = minX;
    double maxX = -minX;
    double maxY = -minX;
    for (const Tplate* plate : plates) {
        for (const TPoint3& p : plate->points) {
            minX = std::min(minX, p.x);
            maxX = std::max(maxX, p.x);
            // The view's vertical axis runs against the model's y, so y is negated for the bounds.
            minY = std::min(minY, -p.y);
            maxY = std::max(maxY, -p.y);
        }
    }
    double cx = 0.0;
    double cy = 0.0;
    double side = 0.0;
    // False when there was no point at all, as the limits then still stand the wrong way round.
    if (minX <= maxX) {
        cx = (maxX + minX) / 2.0;
        cy = (maxY + minY) / 2.0;
        // A square with a margin around the larger extent: x from 0 to 10 and a height of 4 give a
        // side of 15, so x runs from -2.5 to 12.5.
        side = 1.5 * std::max(maxX - minX, maxY - minY);
    }
    // Keeps the view from having no size when there are no points or they all coincide.
    side = std::max(side, 0.1);
    TViewInfo view = drawer.GetView();
    view.SetBounds(cx - side / 2.0, cy - side / 2.0, cx + side / 2.0, cy + side / 2.0);
    drawer.SetView(view);
    drawer.FitViewToRect();
    std::vector<Tplate*> none;
    drawer.DrawSorted(plates, none, none, false, TDrawFlags{});
    // display is a local, so the drawer must not keep its address after this call.
    drawer.SetViewSetting(nullptr);
}

// Without plan input the working arrays are emptied first, and that empty set is what is applied.
// The stored section then becomes the new baseline.
void TFormSectionSetting::Stored() {
    const Cad::TSection section = BuildSection();
    if (!section.IsPlanInput()) {
        children_.Clear();
    }
    children_.ApplyToDocument(StoredSection()->Id, document_->GetCadManager());
    ResetFollow();
}

void TFormSectionSetting::Selected() {
    // Comes first so that BuildSection measures from the newly selected section.
    ResetFollow();
    if (BuildSection().IsPlanInput()) {
        ReloadChildren();
    }
}

void TFormSectionSetting::InputTypeChanged() {
    // The visibility test skips changes made while the frame is loaded before the window opens.
    if (isVisible() && FrameSetting->RadioButtonPlanInput->isChecked()) {
        ReloadChildren();
    }
}

TGroundKind TFormSectionSetting::CreateDefault() {
    return TGroundKind(Cad::TSection());
}

// Loads the section's arrays from the document and rebuilds the plan from them, so that the frame
// shows the plan matching the placed arrays.
void TFormSectionSetting::ReloadChildren() {
    TCadManager& objects = document_->GetCadManager();
    const Cad::TSection* stored = StoredSection();
    children_.LoadFromDocument(objects, stored->Id);
    // The plan as a building normalises it.
    Tbuild normaliser;
    normaliser.Plan = *FrameSetting->GetPlan();
    normaliser.MakePlates(0, &colors_);
    TFusezu working(normaliser.Plan);
    SetConverterHost();
    for (const Tpanel* array : objects.GetPanelsOnHost(stored->Id)) {
        // HostItem is the array's position among the plan's panels; an array without a panel there
        // leaves the plan as it is.
        const TF_Panel* planArray = working.GetPanel(array->HostItem);
        if (!planArray) {
            continue;
        }
        const TF_Panel converted = converter_.ToPlan(*array, *planArray);
        // The command needs the position among all plan items, which is looked up separately from
        // the panel position.
        const int index = working.IndexOfItem(planArray);
        if (index >= 0) {
            working.com_manager->Execute(NewComSetPlanItem(working, index, converted));
        }
    }
    // Runs after the arrays are matched, since deleting a panel shifts the positions HostItem
    // refers to. Going backwards keeps the positions still to be visited valid.
    for (int i = working.GetPanelCount() - 1; i >= 0; --i) {
        const TF_Panel* planArray = working.GetPanel(i);
        if (planArray && planArray->maisu <= 0) {
            working.DeleteItem(planArray);
        }
    }
    FrameSetting->SetPlan(working);
    // The plan has panels but no arrays were loaded, so the arrays are made from the plan.
    if (children_.GetCount() == 0 && FrameSetting->GetPlan()->GetPanelCount() > 0) {
        SyncChildrenWithPlan(*FrameSetting->GetPlan(), {});
    }
}

void TFormSectionSetting::SyncChildrenWithPlan(const TFusezu& plan,
                                               const std::vector<int>& indices) {
    SetConverterHost();
    std::vector<std::string> names;
    for (const Tbuttai* object : document_->GetCadManager().Elements()) {
        names.push_back(object->Name);
    }
    Cad::Fusezu::TPanelNamer namer(names);
    // SetConverterHost has to run before this, as the base name comes from the section it builds.
    namer.SetBaseName(converterHost_.Name);
    children_.SyncWithPlan(plan, indices, converter_, namer);
}

void TFormSectionSetting::LocateSection() {
    if (!locate_) {
        return;
    }
    // The placing window works on a copy of the document, so nothing done there reaches the real
    // one directly.
    TCadManager copy(document_->GetCadManager());
    const int current = FrameSetting->GetCurrentIndex();
    const std::vector<Cad::TSection*> sections = copy.GetSections();
    const int32_t id = StoredSection()->Id;
    if (current >= 0 && current < static_cast<int>(sections.size())) {
        // The stored section leaves the copy because the edited one is handed over as the target;
        // otherwise it would be there twice.
        copy.Delete(copy.IndexOf(sections[static_cast<std::size_t>(current)]));
    }
    // Must come before children_ is copied below, as it brings the arrays to the section's current
    // place.
    Cad::TSection built = BuildSection();
    if (built.IsPlanInput()) {
        // The stored arrays in the copy are exchanged for the working ones, which may hold edits
        // not yet stored.
        const std::vector<const Tpanel*> hosted = copy.GetPanelsOnHost(id);
        for (auto it = hosted.rbegin(); it != hosted.rend(); ++it) {
            copy.Delete(copy.IndexOf(*it));
        }
        for (int i = 0; i < children_.GetCount(); ++i) {
            copy.Add(new Tpanel(children_.GetPanel(i)));
        }
    }
    // Only x and y are taken back, as text in the user's length unit. ReadFields then makes the
    // frame take them in as if they had been typed; storing is left to the frame.
    if (locate_->Show([&copy] { return &copy; }, &built, this) == 1) {
        const TPoint3 at = built.GetPosition();
        FrameSetting->LabeledEditX->setText(
            QString::fromStdString(GlobalUnitConverter().LengthToString(at.x)));
        FrameSetting->LabeledEditY->setText(
            QString::fromStdString(GlobalUnitConverter().LengthToString(at.y)));
        FrameSetting->ReadFields();
    }
}
