#pragma once
// The rows the roof-plan layout dialogs share (the module and rack layout
// settings, the module array dialog): the module choice, a maker list that
// holds each maker of the module database once and a model list of the valid
// models of the chosen maker, and the button row of the layout settings.

#include <functional>
#include <string>

class QBoxLayout;
class QComboBox;
class QDialog;
class QPushButton;
class QWidget;
class Tpv;

// The maker and model lists under their captions "【メーカー名】" (Label24)
// and "【モジュール型式】" (Label25), added to `into` one below the other; a
// width of 0 leaves a list its own.
struct TModuleLists {
    QComboBox* Makers = nullptr;
    QComboBox* Models = nullptr;
};
TModuleLists MakeModuleLists(QWidget* parent, QBoxLayout* into, int makerWidth, int modelWidth);

// What the two lists do: filled from the database (none: empty lists), a
// maker chosen refills the models and takes the first, and each choice of the
// user's, never a fill, is passed on.
class TModuleChoice {
public:
    // sortedMakers: the maker list is sorted as text.
    TModuleChoice(TModuleLists lists, const Tpv* db, bool sortedMakers);

    // The maker and model the lists stand for; the dialog sets them when it
    // takes a choice.
    std::string Maker;
    std::string Model;
    // A maker or a model chosen by the user.
    std::function<void()> OnChosen;

    // Every maker once, then Maker selected (none when the list lacks it).
    void FillMakers();
    // The valid models of Maker, then Model selected.
    void FillModels();
    // The texts the lists show.
    std::string ShownMaker() const;
    std::string ShownModel() const;
    // The sides of the module the lists show, metres, as its record holds
    // them; false when the database lacks it.
    bool FindShownSides(double& longSide, double& shortSide) const;

private:
    void MakerChosen();

    TModuleLists lists_;
    const Tpv* db_;
    bool sorted_;
    bool filling_ = false;
};

// The button row of the layout settings: Default and Standard on the left,
// OK and Cancel on the right, each at least 75 pixels wide; Cancel rejects
// the dialog.
struct TLayoutButtons {
    QPushButton* Default = nullptr;
    QPushButton* Standard = nullptr;
    QPushButton* Ok = nullptr;
    QPushButton* Cancel = nullptr;
};
TLayoutButtons MakeLayoutButtonRow(QDialog* dialog, QBoxLayout* into);
