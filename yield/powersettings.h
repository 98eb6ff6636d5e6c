#pragma once
// The rules of the power-calculation settings dialog: working copies of the
// yield engine and the site settings, the document or the user-standard
// values shown in the same controls, the checks of the typed values, the
// PV-temperature choice with its lists, the Default and Standard buttons and
// what OK writes back. Nothing outside changes before Store.

#include "core/monthly.h"
#include "model/setubi.h"
#include "yield/watt.h"

#include <memory>
#include <string>
#include <vector>

class TPowerSettings {
public:
    // standard: the dialog edits the user standards instead of the document's
    // settings. The caller's engine and site settings are read here and
    // written only by Store.
    TPowerSettings(bool standard, const Tsetubi& setubi, Twatt& watt, bool japanese);

    bool Standard() const { return standard_; }
    bool Japanese() const { return japanese_; }
    // The working engine: its document slots hold what the controls show.
    const Twatt& Working() const { return *work_; }
    Twatt& Working() { return *work_; }
    const Tsetubi& WorkingSetubi() const { return setubi_; }

    // ---- run, step and JIS coefficients ----
    bool ShadowLinked() const { return work_->shadowLinked != 0; }
    void SetShadowLinked(bool linked) { work_->shadowLinked = linked ? 1 : 0; }
    int DisplayMode() const { return work_->displayMode; }
    void SetDisplayMode(int mode) { work_->displayMode = mode; }
    bool DisplayModeEnabled() const { return ShadowLinked(); }
    std::string IntervalText() const;
    static bool IntervalTyping(const std::string& text);
    // An integer 1 to 60 is taken; anything else shows the last accepted one.
    std::string IntervalExit(const std::string& text);
    // i: 0 yearly variation, 1 ageing, 2 array circuit, 3 load matching.
    std::string JisText(int i) const;
    static bool JisTyping(const std::string& text);
    std::string JisExit(int i, const std::string& text);

    // ---- albedo and snow ----
    const Tmonthly_val& Albedo() const { return albedo_; }
    Tmonthly_val& Albedo() { return albedo_; }
    const Tmonthly_val& StandardAlbedo() const { return stdAlbedo_; }
    std::string AlbedoText() const;
    static bool AlbedoTyping(const std::string& text);
    std::string AlbedoExit(const std::string& text);
    bool AlbedoAnnual() const { return albedoAnnual_; }
    void SetAlbedoAnnual(bool annual) { albedoAnnual_ = annual; }
    bool SnowVisible() const;
    bool Snow() const { return snow_; }
    void SetSnow(bool snow) { snow_ = snow; }
    bool AlbedoRadiosEnabled() const;
    bool AlbedoEditEnabled() const;
    bool AlbedoSetEnabled() const;

    // ---- correction factors: [0] the document's, [1] the user standard ----
    TLossFactor& LossFactors(int set) { return work_->lossFactors[static_cast<std::size_t>(set)]; }

    // ---- PV temperature ----
    // Standard mode: which of the two standard holders is edited.
    bool WindHolder() const { return windHolder_; }
    void SetWindHolder(bool withWind);
    int EditedSlot() const;
    // With wind data: the formula list offers the wind formula.
    bool WithWind() const;
    const PvTemprature::TPvTempSelection& Selection() const;
    const PvTemprature::TCalcPvTemprature& Holder() const;
    std::vector<int32_t> FormulaItems() const;
    std::vector<int32_t> InstallModeItems() const;
    std::vector<int32_t> ModuleItems() const;
    // The list items of the selection; a formula other than the three is
    // reset to the simple one. -1 when the item is not in the list.
    int FormulaItem();
    int InstallModeItem() const;
    int ModuleItem() const;
    bool ModuleVisible() const;
    // The list changes. Each stores the selection and applies the
    // recommended coefficients; true when the formula dialog is to follow
    // (the form "other" was chosen).
    bool FormulaChanged(int item);
    bool InstallModeChanged(int item);
    bool ModuleChanged(int item);
    bool UserCoeffLabelVisible() const;
    bool& RecommendedFlag() { return recommended_; }
    bool& AnnualFlag() { return annual_; }
    // After a formula dialog: the dialog cleared the recommended flag when
    // the user confirmed coefficients, which the holder then takes; otherwise
    // the form "other" of the simple and JIS formulas returns to Open with
    // the recommended coefficients.
    void SimpleDialogClosed(const PvTemprature::TSimpleParam& param);
    void JisDialogClosed(const PvTemprature::TJisParam& param);
    void SandiaDialogClosed(const PvTemprature::TSandiaParam& param);

    // ---- buttons ----
    void Default();
    // Document mode: the user standards into the document's working values.
    void TakeStandard();
    // Writes the working values into the caller's engine and returns the
    // site settings to hand to the document.
    Tsetubi Store();

private:
    PvTemprature::TPvTempSelection& EditedSelection();
    PvTemprature::TCalcPvTemprature& EditedHolder();
    void CopyHolder(const Twatt& from, int fromSlot, int toSlot);
    void ResetHolderFlags();
    void RevertOthersInstallMode();
    void ApplyRecommended();

    bool standard_;
    bool japanese_;
    Twatt& caller_;
    Tsetubi setubi_;
    std::unique_ptr<Twatt> work_;
    Tmonthly_val albedo_;
    Tmonthly_val stdAlbedo_;
    bool albedoAnnual_ = true;
    bool snow_ = true;
    bool stdSnow_ = true;
    bool windHolder_ = false;
    bool recommended_ = true;
    bool annual_ = false;
    int previousFormulaItem_ = 0;
};
