/*
 * Decides from constant tables whether a named menu item is enabled in a given document state and
 * whether it is shown. Each table row ties a group of item names to three cells, one per state.
 * MenuCellFor finds the row that holds a name, and MenuEnabledFor turns its cell into a yes, a no
 * or "leave it alone", using the printer flag where the cell asks for it. Rows hands the same
 * table to the header's ForEachMenuStateItem, so walking the items and looking them up cannot
 * disagree. Visibility comes from two separate lists and does not depend on the state.
 */
#include "app/ui/menustate.h"

#include <iterator>

namespace App {

namespace {

using enum TMenuCell;

// Names here and in the lists below are matched character for character, case included, so a
// respelled entry no longer matches its item and the lookup answers Unchanged.
constexpr const char* kMenus[] = {"File",    "CAD_Wizard",   "Kankyo_menu",
                                  "Zuzi_Cal_menu", "IV_menu", "Watt_menu",
                                  "Economy_menu",  "Other_menu", "Help_menu"};
// Usable with and without a document, but disabled while the editing lock is set, the exit item
// included.
constexpr const char* kOpenAndExit[] = {"FileNewItem", "FileOpenItem", "ApplicationExitItem"};
constexpr const char* kDocumentEdit[] = {
    "FileCloseItem",       "FileSaveItem",           "FileSaveAsItem",
    "QuotationTemplateItem", "FoliosetItem",         "PrintItem",
    "PrintPreviewItem",    "CADWizardItem",          "FacilityInformationItem",
    "InstallationLocationItem", "SiteItem",          "PVArrayItem",
    "HouseItem",           "BuildingItem",           "TowerItem",
    "PolyItem"};
constexpr const char* kPrintPages[] = {
    "TotalPrintItem",        "CADPrintItem",           "IVKessenPrintItem",
    "PowerPrintItem",        "EcoDataPrintItem",       "KessenPrintItem",
    "TotalPrintPreviewItem", "CADPrintPreviewItem",    "IVKessenPrintPreviewItem",
    "PowerPrintPreviewItem", "EcoDataPrintPreviewItem", "KessenPrintPreviewItem"};
constexpr const char* kLocusPrint[] = {"PrintLocusItem"};
// The summary print's dialog edits its settings without a printer and prints
// through the window's print driver, which writes PDF where none is installed.
constexpr const char* kSummaryPrint[] = {"TotalPrintSetUpItem"};
// No state enables this item: an open document disables it and the other two states leave it as it
// was.
constexpr const char* kTotalPrintV2[] = {"TotalPrintV2Item"};
constexpr const char* kReflection[] = {"HanshaItem"};
constexpr const char* kModelEdit[] = {
    "FreeFormItem",   "TreeItem",      "SkylineItem",    "MenuItemSection",
    "HaikeiItem",     "RelocationItem", "DraftPictureItem", "HorizonItem",
    "InspectorItem",  "ObjectsGroupItem", "CadOptionItem"};
constexpr const char* kViews[] = {"ViewItem", "ViewPointItem", "MenuViewBookMark",
                                  "TitenTimeItem"};
// Differs from kViews under the editing lock: these are enabled there, while kViews keeps the
// state it had. Without a document both groups are disabled.
constexpr const char* kViewAlways[] = {"MdlColItem", "ZoomInItem", "ZoomOutItem",
                                       "TransOrgItem"};
constexpr const char* kShadow[] = {"SelectShadowType", "TimeOfDateItem",
                                   "ShadowSimulationItem", "TimeBarItem",
                                   "ShadowLocusItem", "TimeSettingsItem"};
constexpr const char* kIv[] = {"ModuleStructureItem", "ShadowPatternItem", "ParameterItem",
                               "GraphConfigItem", "IVPVCalculationItem", "ResultItem",
                               "SaveInCSVItem", "SaveInBMPItem"};
constexpr const char* kPower[] = {"SettingsForPowerCalcItem", "PowerGraphConfigItem",
                                  "ConditionsListItem", "NEDODataItem", "LoadNEDODataItem",
                                  "LoadMeasuredDataItem", "PowerCalcItem", "ReportSettingsItem",
                                  "ShowReportItem"};
constexpr const char* kEconomy[] = {"PeriodChoicePanelItem", "OutputPowerControlSettingItem",
                                    "CostConfigItem", "LoadConfigItem", "ChargeTypeSettingItem",
                                    "EcoGraphConfigItem", "CalculateCostItem",
                                    "Eco_ShowReportItem", "Eco_ReportSetingsItem"};
constexpr const char* kSettings[] = {
    "ColorationSettingsItem", "GraphColorSettingsItem", "CADColorSettingsItem",
    "PVModuleDatabaseItem",   "SettingForAutoSaveItem", "HelpIndexItem",
    "TechnicalDocIndexItem",  "TutorialIndexItem",      "VersionInfoItem"};
constexpr const char* kDemo[] = {"StartDemoItem", "ModifyDemoItem"};

// Taking the array by reference lets the compiler deduce N, so the count follows the list when
// names are added. The row keeps a pointer to the array, not a copy, so the array must have static
// storage.
template <std::size_t N>
constexpr MenuStateDetail::TRow Row(const char* const (&items)[N], TMenuCell none,
                                    TMenuCell document, TMenuCell locked) {
    return {items, static_cast<int>(N), none, document, locked};
}

// The cells stand in the order no document, document, editing locked. A name belongs in one row:
// with two, the lookup would use the upper row while the walk would visit the item twice.
constexpr MenuStateDetail::TRow kRows[] = {
    Row(kMenus, Enabled, Enabled, Enabled),
    Row(kOpenAndExit, Enabled, Enabled, Disabled),
    Row(kDocumentEdit, Disabled, Enabled, Disabled),
    Row(kPrintPages, Unchanged, Printer, Unchanged),
    Row(kLocusPrint, Disabled, Printer, Disabled),
    Row(kSummaryPrint, Disabled, Enabled, Disabled),
    Row(kTotalPrintV2, Unchanged, Disabled, Unchanged),
    Row(kReflection, Disabled, Disabled, Disabled),
    Row(kModelEdit, Disabled, Enabled, Disabled),
    Row(kViews, Disabled, Enabled, Unchanged),
    Row(kViewAlways, Disabled, Enabled, Enabled),
    Row(kShadow, Disabled, Enabled, Disabled),
    Row(kIv, Disabled, Enabled, Disabled),
    Row(kPower, Disabled, Enabled, Disabled),
    Row(kEconomy, Disabled, Enabled, Disabled),
    Row(kSettings, Enabled, Enabled, Enabled),
    Row(kDemo, Disabled, Disabled, Disabled),
};

constexpr const char* kShown[] = {"GraphColorSettingsItem", "DraftPictureItem"};
// Hiding is independent of enabling: HaikeiItem is hidden here although its row enables it with a
// document open.
constexpr const char* kHidden[] = {"StartDemoItem", "ModifyDemoItem", "HaikeiItem",
                                   "TotalPrintV2Item", "HanshaItem"};

} // namespace

namespace MenuStateDetail {
// The pointer refers to the static table, so it stays valid for the whole run and the caller must
// not free it.
const TRow* Rows(int& count) {
    count = static_cast<int>(std::size(kRows));
    return kRows;
}
} // namespace MenuStateDetail

// Searches linearly and stops at the first match. For example, "FileSaveItem" gives Disabled
// without a document, Enabled with one and Disabled again under the lock.
TMenuCell MenuCellFor(std::string_view item, TMenuDocumentState state) {
    for (const MenuStateDetail::TRow& row : kRows) {
        for (int i = 0; i < row.count; ++i) {
            if (item == row.items[i]) {
                switch (state) {
                case TMenuDocumentState::NoDocument:
                    return row.none;
                case TMenuDocumentState::Document:
                    return row.document;
                case TMenuDocumentState::EditingLocked:
                    return row.locked;
                }
            }
        }
    }
    return Unchanged;
}

// An empty result differs from false: the caller must leave the item untouched. "PrintLocusItem"
// with a document and no printer gives Printer and so false; "TotalPrintItem" without a document
// gives Unchanged and so no value.
std::optional<bool> MenuEnabledFor(std::string_view item, TMenuDocumentState state,
                                   bool hasPrinter) {
    switch (MenuCellFor(item, state)) {
    case Disabled:
        return false;
    case Enabled:
        return true;
    case Printer:
        return hasPrinter;
    case Unchanged:
        break;
    }
    return std::nullopt;
}

// The shown list is searched first, so a name placed in both lists would be visible.
std::optional<bool> MenuVisibleFor(std::string_view item) {
    for (const char* shown : kShown) {
        if (item == shown) {
            return true;
        }
    }
    for (const char* hidden : kHidden) {
        if (item == hidden) {
            return false;
        }
    }
    return std::nullopt;
}

} // namespace App
