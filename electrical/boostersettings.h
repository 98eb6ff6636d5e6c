#pragma once
// The rules of the booster settings dialog, kept apart from its widgets: the
// per-inverter rows of the settings grid (model, input type, tracking mode,
// boost factor, check state) with their edits and the lists they give back,
// and the per-inverter views below the grid (array list, string voltages,
// string diagram geometry).

#include "equipment/inverter.h"
#include "iv/ivsystem.h"

#include <functional>
#include <string>
#include <vector>

class TwiringControl;

namespace BoosterSettings {

struct TBoosterTexts {
    std::string Modes[4] = {"PCSごとにMPPT(昇圧器使用)", "PCSごとにMPPT(昇圧器なし)",
                            "モジュールごとにMPPT", "ストリングごとにMPPT"};
    std::string Single = "一括入力方式";
    std::string Multi = "マルチストリング方式";
};
// The texts of the program string table.
TBoosterTexts ProgramBoosterTexts();

// The text of a mode: codes other than 0..3 show PcsMpptBooster.
const std::string& ModeText(const TBoosterTexts& texts, int mode);
// The mode of a text: any text not of modes 0..2 is StringMppt.
TMpptBooster ModeOfText(const TBoosterTexts& texts, const std::string& text);

// "#0.000".
std::string FormatFactor(double value);

struct TBoosterRow {
    std::string Model;
    std::string InputType;
    std::string Mode;
    std::string Value;
    bool Checked = false;
    bool Multi = false; // a multi-string inverter of the detailed setting
};

class TBoosterTable {
public:
    TBoosterTable(const std::vector<Tinv>& inverters, bool detailMode,
                  const std::vector<TMpptBooster>& boosters, const std::vector<double>& values,
                  double defaultFactor, TBoosterTexts texts);

    int RowCount() const { return static_cast<int>(rows_.size()); }
    const TBoosterRow& Row(int i) const { return rows_[static_cast<std::size_t>(i)]; }
    const TBoosterTexts& Texts() const { return texts_; }
    double DefaultFactor() const { return defaultFactor_; }

    bool IsBoosterRow(int i) const;
    // Rows tracking per string, or without a mode, show no check box.
    bool HasCheckBox(int i) const;
    // A boost factor cell can be typed into unless it shows "---".
    bool IsFactorEditable(int i) const;
    // "全選択" is offered when some inverter has a single input.
    bool CheckAllEnabled() const { return checkAllEnabled_; }
    bool AnyChecked() const;

    // A click on the check cell; multi-string rows of the detailed setting
    // cannot be checked this way.
    void ToggleCheck(int i);
    // Every row, multi-string rows included.
    void SetAllChecked(bool checked);
    // The mode to every checked row that has one, and every checked row's
    // factor reset: the default for booster rows, "---" for the others.
    void ApplyMode(const std::string& modeText);

    // The factor cell's text as typed or pasted; Validate then keeps a number
    // from 0 to 1 ("#0.000") or puts the fallback back.
    void SetValueText(int i, const std::string& text);
    void Validate(int i, double fallback);
    // After a paste into the factor column: every row validated against the
    // factor it came in with.
    void RevalidateAll();
    // The factor text as a number; 0 when it is none.
    double ValueNumber(int i) const;

    // One entry per inverter: its mode and its factor (the default where the
    // row has none).
    void Result(std::vector<TMpptBooster>& boosters, std::vector<double>& values) const;

private:
    std::vector<TBoosterRow> rows_;
    std::vector<double> incoming_;
    TBoosterTexts texts_;
    double defaultFactor_;
    bool checkAllEnabled_ = false;
};

// "name(model)" of every distinct named array feeding the inverter, in order
// of first appearance along its strings.
std::vector<std::string> ArrayList(const TwiringControl& wiring, int inverter);

struct TStringVoltage {
    int Number = 0; // 1-based
    int Series = 0;
    double Voc = 0.0; // V
};
// The open-circuit voltage of the module of an array (by the array's index in
// the document, not the model's panel number); false when there is none.
using TArrayVoc = std::function<bool(int arrayIndex, double& voc)>;
// Per string of the inverter: its wired count and the sum of the modules'
// open-circuit voltages over those places.
std::vector<TStringVoltage> StringVoltages(const TwiringControl& wiring, int inverter,
                                           const std::vector<std::vector<int>>& wiredCounts,
                                           const TArrayVoc& arrayVoc);

// The string diagram: pitch 20 pixels, module boxes of nine tenths of it.
inline constexpr int kCellPitch = 20;
inline constexpr int kModuleBoxSize = kCellPitch * 9 / 10;
struct TDiagramSize {
    int Width = 0;
    int Height = 0;
};
TDiagramSize DiagramSize(int stringsPerPcs, int modulesPerString);
// Centre of the box of string k, place j.
void ModuleBoxCentre(int k, int j, int& x, int& y);
// The place under (x, y) whose module box holds the point; false when none.
bool ModuleAt(const TwiringControl& wiring, int inverter,
              const std::vector<std::vector<int>>& wiredCounts, int x, int y, int& k, int& j);

} // namespace BoosterSettings
