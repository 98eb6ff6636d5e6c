#pragma once
// The dialogs that the document opens on its own data. They belong to the
// object-input, site, I-V, wiring, yield and wizard parts of the program,
// which install them here as closures (the program's forms; a test's scripted
// stand-ins). Each closure shows its dialog modally and returns the modal
// result (1 OK, 2 Cancel); the document decides what OK and Cancel mean for
// the model (Tkage::Edit...). An entry whose dialog is not installed shows
// that it is unavailable and returns 2 with nothing changed.

#include "core/rect.h"
#include "document/facilityinformation.h"
#include "model/hanshamoni.h"
#include "model/panelcell.h"
#include "model/setubi.h"

#include <array>
#include <functional>
#include <string>
#include <vector>

class Tkage;
class TColorSetting;
class Tpv;
class TCalcCADWizard;

// The kinds whose object dialogs the document opens, in the order of its
// edited-object indexes.
enum class TObjectDialogKind : int {
    Panel,
    House,
    Building,
    Tower,
    FreeShape,
    Polyhedron,
    Tree,
    Skyline,
};
constexpr int kObjectDialogKinds = 8;

// What an object dialog is opened with. The dialog selects the object at the
// document's edited-object index of its kind (the first one when that is out
// of range) and, when its kind has no object, creates one named NewName.
struct TObjectDialogArgs {
    Tkage& Document;
    TObjectDialogKind Kind;
    int Index = 0;
    std::string NewName;
    const TColorSetting* Colors = nullptr;
    const Tpv* Modules = nullptr;
};

// The check areas of every host, gathered for the check-area dialog, which
// edits the list in place; its result is 1 (OK), 2 (Cancel: the list is
// dropped) or 82 (Add: the next face picked makes a new area).
struct TCheckAreaDialogArgs {
    Tkage& Document;
    TCheckAreas& Areas;
    const TColorSetting* Colors = nullptr;
};

struct TSectionDialogArgs {
    Tkage& Document;
    int Index = 0;
    const Tpv* Modules = nullptr;
    TRect MainWindowBounds;
};

struct TSiteDialogArgs {
    Tkage& Document;
    int Index = 0;
};

// The site azimuth in degrees, edited by the dialog; its caption names the
// undo step.
struct TAzimuthDialogArgs {
    double Azimuth = 0.0;
    std::string Caption;
};

// The wizard edits the main window's record; the row-spacing hour is the
// dialog's copy of the document's, written back on OK.
struct TWizardDialogArgs {
    Tkage& Document;
    const TColorSetting* Colors = nullptr;
    const Tpv* Modules = nullptr;
    int Flag = 0;
    TCalcCADWizard* Wizard = nullptr;
    int RowSpacingHours = 3;
};

struct TIVParameterDialogArgs {
    Tkage& Document;
    const Tpv* Modules = nullptr;
    // The dialog's caption, which names the undo step.
    std::string Caption;
};

// All 400 module cells of every PV array in list order (Tpanel::TCells); the
// dialog edits them and on OK the document copies all of them back.
struct TCircuitDialogArgs {
    Tkage& Document;
    int Flag = 0;
    std::vector<std::array<Tmodule, 400>> ArrayCells;
    // The dialog's caption, which names the undo step of its OK.
    std::string Caption;
};

// A working copy of the site and weather settings; on OK it becomes the
// document's.
struct TSetubiDialogArgs {
    Tkage& Document;
    int Mode = 0;
    Tsetubi Setubi;
    // The dialog's title, which names its undo step.
    std::string Caption;
};

// The facility dialog's copies: the site settings, the record with its
// capacity brought up to the plant, and the plant's capacity text.
struct TFacilityDialogArgs {
    Tkage& Document;
    Tsetubi Setubi;
    Report::TFacilityInformation Information;
    std::string CapacityText;
    // The dialog's title, which names its undo step.
    std::string Caption;
};

// The shade-judgement dialog on the document's settings and the I-V
// calculator's shadow density (null: none to edit).
struct TShadeJudgementDialogArgs {
    Tkage& Document;
    int* Density = nullptr;
    // The dialog's title, which names its undo step.
    std::string Caption;
};

// Lends a record to the document's facility record for the life of the
// object (a report call that reads the document's record), and puts the
// document's own record back however the call ends.
class TFacilityRecordLoan {
public:
    TFacilityRecordLoan(Report::TFacilityInformation& target, const Report::TFacilityInformation& lent);
    ~TFacilityRecordLoan();
    TFacilityRecordLoan(const TFacilityRecordLoan&) = delete;
    TFacilityRecordLoan& operator=(const TFacilityRecordLoan&) = delete;

private:
    Report::TFacilityInformation& target_;
    Report::TFacilityInformation saved_;
};

struct TDocumentDialogs {
    // The name of a new object of the kind, checked against the names in use;
    // empty when the user cancelled. Without one no new object can be named.
    std::function<std::string(TObjectDialogKind kind, const Tkage& document)> NamePrompt;

    std::function<int(TObjectDialogArgs&)> PanelDialog;
    std::function<int(TObjectDialogArgs&)> HouseDialog;
    std::function<int(TObjectDialogArgs&)> BuildingDialog;
    std::function<int(TObjectDialogArgs&)> TowerDialog;
    std::function<int(TObjectDialogArgs&)> FreeShapeDialog;
    std::function<int(TObjectDialogArgs&)> PolyhedronDialog;
    std::function<int(TObjectDialogArgs&)> TreeDialog;
    std::function<int(TObjectDialogArgs&)> SkylineDialog;
    std::function<int(TSectionDialogArgs&)> SectionDialog;
    std::function<int(TCheckAreaDialogArgs&)> CheckAreaDialog;
    std::function<int(TSiteDialogArgs&)> SiteDialog;
    std::function<int(TAzimuthDialogArgs&)> AzimuthDialog;
    std::function<int(TWizardDialogArgs&)> WizardDialog;
    std::function<int(TIVParameterDialogArgs&)> IVParameterDialog;
    std::function<int(TCircuitDialogArgs&)> CircuitDialog;
    std::function<int(TSetubiDialogArgs&)> SiteAndWeatherDialog;
    std::function<int(TSetubiDialogArgs&)> PowerSettingsDialog;
    std::function<int(TFacilityDialogArgs&)> FacilityDialog;
    std::function<int(TShadeJudgementDialogArgs&)> ShadeJudgementDialog;

    const std::function<int(TObjectDialogArgs&)>& ObjectDialog(TObjectDialogKind kind) const;
};

// The text shown when an entry's dialog is not installed.
std::string DialogUnavailableText();
