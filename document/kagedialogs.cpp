// The dialog entry points of the document: each opens one dialog of another
// part of the program on the document's data and decides what its OK and
// Cancel mean for the model and the undo history.

#include "document/kage.h"
#include "document/capacity.h"
#include "document/checkareapick.h"

#include "core/message.h"
#include "localisation/transstring.h"
#include "model/cadtype.h"
#include "model/panel.h"

#include <stdexcept>
#include <type_traits>

static_assert(std::is_same_v<Tpanel::TCells, std::array<Tmodule, 400>>,
              "the circuit dialog carries whole cell arrays");

namespace {

constexpr int kDialogOk = 1;
constexpr int kDialogCancel = 2;

struct TKindInfo {
    int CadType;
};

TKindInfo InfoOf(TObjectDialogKind kind) {
    switch (kind) {
    case TObjectDialogKind::Panel:
        return {CAD_PANEL};
    case TObjectDialogKind::House:
        return {CAD_HOUSE};
    case TObjectDialogKind::Building:
        return {CAD_BUILDING};
    case TObjectDialogKind::Tower:
        return {CAD_TETTO};
    case TObjectDialogKind::FreeShape:
        return {CAD_FREE};
    case TObjectDialogKind::Polyhedron:
        return {CAD_POLYHEDRON};
    case TObjectDialogKind::Tree:
        return {CAD_TREE};
    case TObjectDialogKind::Skyline:
        return {CAD_SKYLINE};
    }
    throw std::invalid_argument("object dialog kind");
}

std::string KindText(TObjectDialogKind kind) {
    const auto& items = Translation::TransString().GetVesmiraIni()->Items;
    switch (kind) {
    case TObjectDialogKind::Panel:
        return items.Array;
    case TObjectDialogKind::House:
        return items.House;
    case TObjectDialogKind::Building:
        return items.Building;
    case TObjectDialogKind::Tower:
        return items.Tetto;
    case TObjectDialogKind::FreeShape:
        return items.Free;
    case TObjectDialogKind::Polyhedron:
        return items.Poly;
    case TObjectDialogKind::Tree:
        return items.Tree;
    case TObjectDialogKind::Skyline:
        return Cad::Object::GetTypeName(TCadType(CAD_SKYLINE));
    }
    return {};
}

// Says that the dialog is not part of this program yet; the entry then
// returns Cancel without having changed anything.
int Unavailable() {
    Message::TInfoDialog().Show(DialogUnavailableText());
    return kDialogCancel;
}

} // namespace

std::string DialogUnavailableText() {
    return Translation::Texts().Message.DialogUnavailable;
}

const std::function<int(TObjectDialogArgs&)>&
TDocumentDialogs::ObjectDialog(TObjectDialogKind kind) const {
    switch (kind) {
    case TObjectDialogKind::Panel:
        return PanelDialog;
    case TObjectDialogKind::House:
        return HouseDialog;
    case TObjectDialogKind::Building:
        return BuildingDialog;
    case TObjectDialogKind::Tower:
        return TowerDialog;
    case TObjectDialogKind::FreeShape:
        return FreeShapeDialog;
    case TObjectDialogKind::Polyhedron:
        return PolyhedronDialog;
    case TObjectDialogKind::Tree:
        return TreeDialog;
    case TObjectDialogKind::Skyline:
        return SkylineDialog;
    }
    throw std::invalid_argument("object dialog kind");
}

std::string Tkage::MakeEditStepName(const std::string& kindText) {
    return Translation::TransString().GetVesmiraIni()->Undo.Edit + kindText;
}

int Tkage::GetEditedIndex(TObjectDialogKind kind) const {
    return editedIndex_.at(static_cast<std::size_t>(kind));
}

void Tkage::SetEditedIndex(TObjectDialogKind kind, int index) {
    editedIndex_.at(static_cast<std::size_t>(kind)) = index;
}

void Tkage::AssignModuleGrid(int index) {
    const std::vector<Tpanel*> panels = WritablePanels();
    if (index >= 0 && index < static_cast<int>(panels.size())) {
        panels[static_cast<std::size_t>(index)]->AssignModuleGrid();
    }
}

int Tkage::RunKindDialog(TObjectDialogKind kind, int index, const TColorSetting* colors,
                         const Tpv* modules) {
    const auto& dialog = Dialogs.ObjectDialog(kind);
    if (!dialog) {
        return Unavailable();
    }
    const TKindInfo info = InfoOf(kind);
    if (kind != TObjectDialogKind::Skyline) {
        editedIndex_[static_cast<std::size_t>(kind)] = index;
    }
    TObjectDialogArgs args{*this, kind, index, {}, colors, modules};
    if (index < 0 || static_cast<unsigned>(index) >= CountOfKind(info.CadType)) {
        // In practice: the kind has no object yet, and the dialog makes one.
        args.NewName = Dialogs.NamePrompt ? Dialogs.NamePrompt(kind, *this) : std::string();
        if (args.NewName.empty()) {
            return kDialogCancel;
        }
    }
    // Every result but OK undoes the dialog's commands, and the step gives
    // every array its cells back.
    return RunObjectDialog([&] { return dialog(args); }, MakeEditStepName(KindText(kind)));
}

int Tkage::EditPanel(int index, const TColorSetting* colors, const Tpv* modules) {
    return RunKindDialog(TObjectDialogKind::Panel, index, colors, modules);
}

int Tkage::EditHouse(int index, const TColorSetting* colors, const Tpv* modules) {
    return RunKindDialog(TObjectDialogKind::House, index, colors, modules);
}

int Tkage::EditBuilding(int index, const TColorSetting* colors, const Tpv* modules) {
    return RunKindDialog(TObjectDialogKind::Building, index, colors, modules);
}

int Tkage::EditTower(int index, const TColorSetting* colors) {
    return RunKindDialog(TObjectDialogKind::Tower, index, colors, nullptr);
}

int Tkage::EditFreeShape(int index, const TColorSetting* colors) {
    return RunKindDialog(TObjectDialogKind::FreeShape, index, colors, nullptr);
}

int Tkage::EditPolyhedron(int index, const TColorSetting* colors) {
    return RunKindDialog(TObjectDialogKind::Polyhedron, index, colors, nullptr);
}

int Tkage::EditTree(int index, const TColorSetting* colors) {
    return RunKindDialog(TObjectDialogKind::Tree, index, colors, nullptr);
}

int Tkage::EditSkyline(int index, const TColorSetting* colors) {
    return RunKindDialog(TObjectDialogKind::Skyline, index, colors, nullptr);
}

int Tkage::EditSection(int index, const Tpv* modules, const TRect& mainWindowBounds) {
    if (!Dialogs.SectionDialog) {
        return Unavailable();
    }
    TSectionDialogArgs args{*this, index, modules, mainWindowBounds};
    return RunObjectDialog([&] { return Dialogs.SectionDialog(args); },
                           MakeEditStepName(Cad::Object::GetTypeName(TCadType(CAD_SECTION))));
}

namespace {

// The check-area dialog on gathered areas: Cancel drops them, OK and Add give
// them back to their hosts as one step, Add then turns the picking on.
int RunCheckAreaDialog(Tkage& document, TCheckAreas& areas, int index, const TColorSetting* colors) {
    constexpr int kDialogAdd = 82;
    document.SetCheckAreaIndex(index);
    TCheckAreaDialogArgs args{document, areas, colors};
    const int result = document.Dialogs.CheckAreaDialog(args);
    if (result == kDialogCancel) {
        return result;
    }
    document.BeginGroup();
    try {
        document.DistributeCheckAreas(areas);
    } catch (...) {
        document.CancelGroup();
        throw;
    }
    document.EndGroup(
        Tkage::MakeEditStepName(Translation::Texts().Zuzi_Hansha_moni_frm.ReflectionTest));
    if (result == kDialogAdd) {
        document.SetCheckAreaPicking(true);
    }
    return result;
}

} // namespace

int Tkage::EditCheckAreas(int index, const TColorSetting* colors) {
    if (!Dialogs.CheckAreaDialog) {
        return Unavailable();
    }
    TCheckAreas areas = GatherCheckAreas();
    return RunCheckAreaDialog(*this, areas, index, colors);
}

int CheckAreaPick::EditCheckAreaOnFace(Tkage& document, const Tbuttai& host, const Tplate& face,
                                       const TColorSetting* colors) {
    document.SetCheckAreaPicking(false);
    TCheckAreas areas = document.GatherCheckAreas();
    Thansha_moni area;
    if (!document.Dialogs.CheckAreaDialog || areas.size() >= kMaxPickedCheckAreas ||
        !MakeAreaOnFace(document, host, face, colors, areas, area)) {
        return 0;
    }
    areas.push_back(std::move(area));
    return RunCheckAreaDialog(document, areas, static_cast<int>(areas.size()) - 1, colors);
}

int Tkage::EditSite(int index) {
    if (!Dialogs.SiteDialog) {
        return Unavailable();
    }
    TSiteDialogArgs args{*this, index};
    return RunObjectDialog(
        [&] { return Dialogs.SiteDialog(args); },
        MakeEditStepName(Translation::TransString().GetVesmiraIni()->Items.Site));
}

int Tkage::EditAzimuth() {
    if (!Dialogs.AzimuthDialog) {
        return Unavailable();
    }
    TAzimuthDialogArgs args{GetAzimuth(), {}};
    const int result = Dialogs.AzimuthDialog(args);
    if (result == kDialogOk) {
        BeginGroup();
        SetAzimuth(args.Azimuth);
        EndGroup(MakeEditStepName(args.Caption));
        DeselectAllObjects();
    }
    return result;
}

int Tkage::RunCadWizard(const TColorSetting* colors, const Tpv* modules, int flag,
                        TCalcCADWizard* wizard, const std::function<void()>& built) {
    if (!Dialogs.WizardDialog) {
        return Unavailable();
    }
    TWizardDialogArgs args{*this, colors, modules, flag, wizard, RowSpacingHours};
    // The build writes the weather settings and the parts beside the
    // document beside its commands: all of it is the step's.
    const int result = RunProjectStep(
        [&] {
            const int shown = Dialogs.WizardDialog(args);
            if (shown == kDialogOk && built) {
                built();
            }
            return shown;
        },
        [] { return Translation::TransString().GetVesmiraIni()->Undo.Wizard; });
    if (result == kDialogOk) {
        DeselectAllObjects();
        RowSpacingHours = args.RowSpacingHours;
    }
    return result;
}

int Tkage::EditIVParameters(const Tpv* modules) {
    if (!Dialogs.IVParameterDialog) {
        return Unavailable();
    }
    TIVParameterDialogArgs args{*this, modules, {}};
    // The step is named by the dialog's caption, known once it closed.
    const int result = RunProjectStep([&] { return Dialogs.IVParameterDialog(args); },
                                      [&] { return "[" + args.Caption + "]"; });
    if (result == kDialogOk) {
        DeselectAllObjects();
    }
    return result;
}

namespace {

// The same wiring and grid place in every cell.
bool SameCircuitCells(const Tpanel::TCells& a, const Tpanel::TCells& b) {
    for (std::size_t i = 0; i < a.size(); ++i) {
        const Tmodule& x = a[i];
        const Tmodule& y = b[i];
        if (x.StringPosition != y.StringPosition || x.StringIndex != y.StringIndex ||
            x.CircuitIndex != y.CircuitIndex || x.WiringAux != y.WiringAux ||
            x.Excluded != y.Excluded || x.Column != y.Column || x.Row != y.Row ||
            x.HalfColumn != y.HalfColumn) {
            return false;
        }
    }
    return true;
}

} // namespace

int Tkage::EditCircuitConfiguration(int flag) {
    if (!Dialogs.CircuitDialog) {
        return Unavailable();
    }
    // The dialog works on every array's module grid, assigned inside the
    // step: Cancel gives the cells back as they were, and OK's step holds the
    // grid with the wiring.
    const TProjectStepStart start = BeginProjectStep();
    int result = 0;
    try {
        const std::vector<Tpanel*> panels = WritablePanels();
        for (Tpanel* panel : panels) {
            panel->AssignModuleGrid();
        }
        TCircuitDialogArgs args{*this, flag, {}, {}};
        args.ArrayCells.reserve(panels.size());
        for (const Tpanel* panel : panels) {
            args.ArrayCells.push_back(panel->Cells());
        }
        // The dialog writes the I-V system and the yield engine's inverters
        // beside the cells: their sections go into the step with the cells.
        result = Dialogs.CircuitDialog(args);
        // The arrays as they were before the grid, which each replacement
        // takes as its state before.
        RestoreModuleCells(start.Cells);
        if (result == kDialogOk) {
            // One step for the wiring of every array: each array whose cells
            // the dialog changed is replaced by a copy with those cells, the
            // wiring carried as it stands; a change of the sizes or the
            // inverters alone is a step too.
            TButtaiManager& objects = CadManager->GetButtaiManager();
            for (std::size_t i = 0; i < panels.size() && i < args.ArrayCells.size(); ++i) {
                const int index = objects.IndexOf(panels[i]);
                if (index < 0 || SameCircuitCells(panels[i]->Cells(), args.ArrayCells[i])) {
                    continue;
                }
                Tpanel wired(*panels[i]);
                wired.Cells() = args.ArrayCells[i];
                objects.ReplaceCarryingWiring(index, &wired);
            }
            EndProjectStep(start, args.Caption);
        } else {
            CancelProjectStep(start);
        }
    } catch (...) {
        CancelProjectStep(start);
        throw;
    }
    return result;
}

int Tkage::EditSiteAndWeather(int mode) {
    if (!Dialogs.SiteAndWeatherDialog) {
        return Unavailable();
    }
    TSetubiDialogArgs args{*this, mode, GetSetubi(), {}};
    // The dialog also writes the yield engine's weather settings.
    return RunProjectStep(
        [&] {
            const int shown = Dialogs.SiteAndWeatherDialog(args);
            if (shown == kDialogOk) {
                SetSetubi(args.Setubi);
            }
            return shown;
        },
        [&] { return args.Caption; });
}
TFacilityRecordLoan::TFacilityRecordLoan(Report::TFacilityInformation& target,
                                         const Report::TFacilityInformation& lent)
    : target_(target), saved_(target) {
    target_ = lent;
}

TFacilityRecordLoan::~TFacilityRecordLoan() { target_ = saved_; }

int Tkage::EditFacilityInformation() {
    if (!Dialogs.FacilityDialog) {
        return Unavailable();
    }
    const std::string capacity = Capacity::FormatCapacityText(GetSystemCapacity());
    // The capacity is brought up to the plant inside the step: Cancel gives
    // the record back as it was.
    std::string caption;
    return RunProjectStep(
        [&] {
            TFacilityDialogArgs args{*this, GetSetubi(), SyncFacilityCapacity(), capacity, {}};
            const int shown = Dialogs.FacilityDialog(args);
            if (shown == kDialogOk) {
                SetSetubi(args.Setubi);
                *FacilityInformation = args.Information;
            }
            caption = args.Caption;
            return shown;
        },
        [&] { return caption; });
}

int Tkage::EditPowerSettings(int mode) {
    if (!Dialogs.PowerSettingsDialog) {
        return Unavailable();
    }
    TSetubiDialogArgs args{*this, mode, GetSetubi(), {}};
    // The document's settings (mode 0) are one step; the user's standards
    // (mode 1) write the settings file, and the project only as far as the
    // dialog wrote it, which is then a step too.
    return RunProjectStep(
        [&] {
            const int shown = Dialogs.PowerSettingsDialog(args);
            if (shown == kDialogOk) {
                SetSetubi(args.Setubi);
            }
            return shown;
        },
        [&] { return args.Caption; });
}

int Tkage::EditShadeJudgement(int* density) {
    if (!Dialogs.ShadeJudgementDialog) {
        return Unavailable();
    }
    TShadeJudgementDialogArgs args{*this, density, {}};
    return RunProjectStep([&] { return Dialogs.ShadeJudgementDialog(args); },
                          [&] { return args.Caption; });
}
