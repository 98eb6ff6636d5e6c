#pragma once
// The tariff dialog without its window: the records of the ten utilities, the
// texts of its controls (tariffbindings.h) and the rules by which an edit
// reaches the record of the utility shown, is checked, and is written into the
// two tariff files by Apply and OK. The form (economics/ui/frmden.h) shows
// this state and hands every user action to one of the handlers below.
//
// The record is the truth while the dialog is open: a handler that accepts an
// edit stores it into the record of the utility shown at once and shows the
// record again; Apply and OK write every valid record, Cancel writes nothing.

#include "economics/energyprice.h"
#include "economics/tariffbindings.h"
#include "economics/tariffpages.h"

#include <array>
#include <functional>
#include <set>
#include <string>
#include <vector>

namespace TariffDialog {

inline constexpr const char* kGridExit = "GRIDEXIT";

// A combo box: its items, the item selected (-1 none) and whether it takes
// input.
struct TCombo {
    std::vector<std::string> Items;
    int Index = -1;
    bool Enabled = true;
};

// What the pages of the utility shown look like (tariffpages.h applied).
struct TPageState {
    std::vector<TText> Tabs;                // the residential tabs shown
    std::map<std::string, std::string> Labels; // titles and units that differ from the design
    std::string SeasonTab;
    std::string SeasonTimeTab;
    bool SummerItems = true;
};

class TTariffDialog {
public:
    static constexpr int kCompanies = TCompanyPowerPrice::kCompanyCount;

    // The catalogue of the project's tariff gives the industrial plan lists.
    explicit TTariffDialog(const TEnergyPrice::TIndustryPlans& catalogue);

    // Questions answered Yes (true) or No, and warnings; when empty the
    // message dialogs of core/message.h ask.
    std::function<bool(const std::string&)> Ask;
    std::function<void(const std::string&)> Warn;

    // Fills the controls: utility 5, the records from the tariff files or
    // their defaults, the pages of the utility. Utilities that a tariff file
    // there did not hold whole (a file cut short or damaged) show what could
    // be read over their defaults.
    void FormShow();
    // The warnings of FormShow, said once: the files it could not read and the
    // utilities they did not hold whole. The dialog says them once it is shown.
    void WarnOfDamagedFiles();

    // The user picks utility index in the utility list; returns the utility
    // that stays selected (the old one when the discard question is
    // answered No).
    int ChangeCompany(int index);

    // Text typed into an edit (mirrors follow).
    void SetEditText(const std::string& control, const std::string& text);
    void EditEnter(const std::string& control);
    void EditExit(const std::string& control);

    // Tier grids: the in-place editor opens on a cell, another cell is
    // selected, a cell's text changes, the grid loses the focus.
    void GridGetEditText(const std::string& grid, int row, int col);
    void GridSelectCell(const std::string& grid, int row, int col);
    void SetGridCell(const std::string& grid, int row, int col, const std::string& text);
    void GridExit(const std::string& grid);
    // The course grid of the ampere plan: a cell is entered, the grid is left.
    void CourseGridEnter(int row, int col);
    void CourseGridExit();

    // Hour strips: a selector pressed, an hour clicked.
    void PressSelector(const std::string& strip, int selector);
    void ClickHour(const std::string& strip, int hour);

    // Industrial plan and voltage lists (kind 1 seasonal, 2 seasonal
    // time-of-use).
    void SelectPlan(int kind, int index);
    void SelectVoltage(int kind, int index);

    // Writes the valid utilities; true when every utility was valid and both
    // files were written (Apply then turns off). A tariff file of the
    // settings folder that did not read whole is first kept beside itself
    // under another name (said in a warning); when that fails, nothing is
    // written.
    bool Apply();
    // The same; true when the dialog may close.
    bool Ok() { return Apply(); }

    // Operations shared by the handlers.
    void ShowCompany();
    bool StoreCompany();
    bool ValidateCompany(int company) const;
    void CheckTierGridCell(const std::string& grid);
    void SetupCompanyPages();
    int CountIndustryPlans(int company, int kind) const;
    void EnableApply() { applyEnabled_ = true; }

    // State.
    const TView& View() const { return view_; }
    const std::string& Edit(const std::string& control) const;
    const TGridTexts& Grid(const std::string& grid) const;
    const THourStrip& Strip(const std::string& strip) const;
    const TCombo& Combo(const std::string& combo) const;
    bool EditEnabled(const std::string& control) const;
    const TPageState& Pages() const { return pages_; }
    bool ApplyEnabled() const { return applyEnabled_; }
    bool ShowCompleted() const { return showCompleted_; }
    int CurrentCompany() const { return currentCompany_; }
    TCompanyPowerPrice& Company(int index) { return companies_[static_cast<std::size_t>(index)]; }
    const TCompanyPowerPrice& Company(int index) const {
        return companies_[static_cast<std::size_t>(index)];
    }
    int GridRow() const { return gridRow_; }
    int GridCol() const { return gridCol_; }
    const std::string& GridCellText() const { return gridCellText_; }

private:
    bool AskUser(const std::string& text, bool warning);
    void WarnUser(const std::string& text);
    void LoadCompany(int company);
    void ResidentialExit(const std::string& control);
    void SeasonMonthExit(const std::string& control);
    void CommonPriceExit(const std::string& control, int tag);
    void RatioExit(const std::string& control, const TBinding& binding);
    void IndustryPriceExit(const std::string& control);
    void ValidateBasePriceGrid(int col, int row);
    void ShowIndustryPrices();
    const std::vector<TEnergyPrice::TIndustryPlanInfo>& PlanList() const;
    const TEnergyPrice::TIndustryPlanInfo* FindPlan(int kind) const;
    void SetText(const std::string& control, const std::string& text);
    void FindDamagedFiles();
    bool KeepFilesBeforeWriting();
    bool RefuseUnreadableFiles();

    TEnergyPrice::TIndustryPlans catalogue_;
    std::array<TCompanyPowerPrice, kCompanies> companies_{};
    // How the files held each utility when the dialog opened.
    std::array<Tariff::TTablesRead, kCompanies> read_{};
    // A tariff file that did not read whole is still the one in place (its
    // copy is not kept yet).
    bool residentialDamaged_ = false;
    // What FormShow found to warn of, until it is said.
    std::vector<std::string> openingWarnings_;
    bool industryDamaged_ = false;
    // The format version of each tariff file in place when it is not the
    // program's (its copy is not kept yet); -1 when it is, or none was read.
    int residentialOtherVersion_ = -1;
    int industryOtherVersion_ = -1;
    // The settings folder's tariff files that stood there and could not be
    // read when the dialog opened: what it shows is not theirs.
    std::vector<Tariff::TUnreadableFile> unreadable_;
    TView view_;
    std::map<std::string, TCombo> combos_;
    std::map<std::string, bool> enabled_;
    TPageState pages_;
    int currentCompany_ = TCompanyPowerPrice::kDefaultCompany;
    int selectedCompany_ = TCompanyPowerPrice::kDefaultCompany; // the utility list's item
    bool showCompleted_ = false;
    bool applyEnabled_ = false;
    int gridRow_ = 1;
    int gridCol_ = 1;
    std::string gridCellText_ = kGridExit;
    std::string enteredText_;
};

// The industrial price edits that their own exits store (not StoreCompany).
bool IsIndustryPriceEdit(const std::string& control);

} // namespace TariffDialog
