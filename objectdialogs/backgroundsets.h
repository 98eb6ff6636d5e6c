#pragma once
// The background CAD data dialog's rules apart from its form: a working copy
// of the document's background sets, the set chosen, the texts of the
// placement fields as the form shows them (y values negated, "#0.00"), what
// each field's key release stores, the name checks of Copy and Change, the
// bottom-height check and the DXF output of one set or all.
//
// The sets are edited outside the undo history: the document's list changes
// only when the import runs (Lend / TakeImported), when the last set is
// deleted and at Apply; the main window restores its backup after Cancel.

#include "core/color.h"
#include "model/haikei.h"
#include "model/namemaker.h"

#include <array>
#include <optional>
#include <string>
#include <vector>

class TColorSetting;
class Tkage;

namespace ObjectDialogs {

enum class TBackgroundField : int {
    BiasX, BiasY, BiasZ,
    Turn,
    CenterX, CenterY, CenterZ,
    Bottom,
    BaseX, BaseY, BaseZ,
    RotationX, RotationY, RotationZ,
};
constexpr int kBackgroundFieldCount = 14;

// A set lower than this (metres) is refused.
constexpr double kBackgroundLowestBottom = -0.005;

// The class library's text-to-number conversion: blanks around a decimal
// number; false for any other text and for a value too large to be finite.
bool ReadBackgroundNumber(const std::string& text, double& value);

class TBackgroundSetEditor {
public:
    TBackgroundSetEditor(Tkage& document, const TColorSetting* scheme);

    std::vector<THaikei>& Sets() { return sets_; }
    const std::vector<THaikei>& Sets() const { return sets_; }
    std::vector<std::string> Names() const;
    int Current() const { return current_; }
    // The chosen set, or none.
    THaikei* Chosen();
    const THaikei* Chosen() const;

    // Showing the dialog: the document's remembered set when it is in the
    // list, else the first; every field filled.
    void Start();

    // The texts of the fields, as typed or shown.
    const std::string& Text(TBackgroundField field) const;
    void SetText(TBackgroundField field, std::string text);
    // Whether the field's text converts (the form colours it yellow if not).
    bool IsNumber(TBackgroundField field) const;
    // The other controls as shown.
    bool NameVisible() const { return nameVisible_; }
    bool BaseIsCenter() const { return baseIsCenter_; }
    int ColorMode() const { return colorMode_; }
    TColor SunlitColor() const { return sunlit_; }
    TColor ShadedColor() const { return shaded_; }
    void SetShownColorMode(int mode) { colorMode_ = mode; }

    // Fills every field from the chosen set except the one given.
    void ShowHaikei(std::optional<TBackgroundField> except = std::nullopt);
    // Stores the fields into the chosen set in the dialog's order; false at
    // the first text that does not convert (what came before stays stored),
    // and when no set is chosen. Centre and bottom are their keys' own.
    bool TakeFields();
    // The chosen set stands high enough (true without a chosen set).
    bool CheckBottom() const;
    // Copy (chosenCounts) and Change (the chosen set left out): not blank, at
    // most 20 bytes, no other set of that name.
    TNameCheck CheckName(const std::string& name, bool chosenCounts) const;
    // The first CADデータ-NNN (the caption's text) that no set bears.
    std::string ProposeCopyName() const;

    // Copy: a copy of the chosen set under the name becomes the last and
    // chosen set (the fields are taken first).
    void AppendCopy(const std::string& name);
    // Change: the chosen set takes the name.
    void Rename(const std::string& name);
    // Delete: the chosen set leaves the list and the set before it is chosen.
    // True when the list is then empty, which empties the document's list:
    // the dialog ends with OK.
    bool DeleteChosen();
    // A choice in the name list: false, with the previous set chosen again,
    // when the newly chosen set is too low.
    bool Choose(int index);

    // A key released in a field: the turn, the bias, the centre (which moves
    // the set), the bottom (which lifts it) or the rotation takes what its
    // fields hold when they all convert, then the other fields are filled.
    void KeyUp(TBackgroundField sender);
    void SetBaseIsCenter(bool on);
    void SetNameVisible(bool on);
    void SetColorMode(int mode);
    // A colour picked for a panel: the set's own colours from then on.
    void SetSunlitColor(TColor color);
    void SetShadedColor(TColor color);
    // The shaded colour darkened from the sunlit one; the scheme's background
    // data colours. The colour mode stays.
    void AutoShade();
    void DefaultColors();

    // Add, before the import: the document's list becomes the working list.
    void LendToDocument();
    // Add, after the import: when the document's list grew, it becomes the
    // working list and its last set is chosen. True when it grew.
    bool TakeImported();

    enum class TApply { Ok, BadField, TooLow };
    // OK: fields taken and the bottom checked, then the document's list and
    // remembered index become the dialog's.
    TApply Apply();

    // The DXF file of the chosen set or of every set, replacing the file;
    // false when it cannot be created (nothing written).
    bool WriteDxf(const std::string& path, bool all) const;

    // The preview's plates: the chosen set built with the scheme's colours.
    std::vector<Tplate> PreviewPlates() const;

private:
    void Show(TBackgroundField field, double value, std::optional<TBackgroundField> except);
    bool Read(TBackgroundField field, double& value) const;
    void RememberIndex();
    void TurnKeyUp();
    void BiasKeyUp(TBackgroundField sender);
    void CenterKeyUp(TBackgroundField sender);
    void BottomKeyUp();
    void RotationKeyUp(TBackgroundField sender);

    Tkage& document_;
    const TColorSetting* scheme_;
    std::vector<THaikei> sets_;
    int current_ = 0;
    std::array<std::string, kBackgroundFieldCount> texts_;
    bool nameVisible_ = false;
    bool baseIsCenter_ = true;
    int colorMode_ = 0;
    TColor sunlit_ = 0xFFFFFF;
    TColor shaded_ = 0;
};

} // namespace ObjectDialogs
