#pragma once
// What every dialog of the roof-plan editor with twin fields shares: a
// working copy edited through fields that come in pairs (metres and plan
// modules P, or a slope in sun and in degrees), the two radio buttons that
// choose which twin panel is editable, and the unit label "1P = ...". Leaving
// a modified field applies it to the copy (clamped by the setter bound to it)
// and fills every field again, so that its twin follows.

#include "objectdialogs/fieldbinder.h"
#include "core/color.h"
#include "roofplan/faceitemfields.h"

#include <QDialog>

#include <functional>
#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

class QBoxLayout;
class QGridLayout;
class QLabel;
class QLineEdit;
class QRadioButton;
class QWidget;
class TFieldEdit;

class TTwinFieldDialog : public QDialog {
public:
    QRadioButton* mdl_p_RB = nullptr;
    QRadioButton* mdl_m_RB = nullptr;
    QLabel* mdl_unit_lbl = nullptr;

    // Every field from the working copy, then the edits' colours.
    virtual void FillFields();
    // The dialog's caption, for the name of the undo step.
    std::string Caption() const;

protected:
    TTwinFieldDialog(QWidget* owner, double planUnit);
    ~TTwinFieldDialog() override;

    // One numbered field: caption, metre edit with its unit, and the P twin
    // when PlanEdit is given; rows go to the panels given. A row without a
    // metre edit is a heading.
    struct TRowNames {
        const char* Label;
        const char* Caption;
        const char* MetreEdit;
        const char* PlanEdit; // none for a metre-only field
    };
    struct TRowEdits {
        QLabel* Caption = nullptr;
        QLineEdit* Metres = nullptr;
        QLabel* MetreUnit = nullptr;
        QLineEdit* Modules = nullptr;
    };
    // Rows in a block: the captions, the metre panel and the P panel side by
    // side, one row per field, every row the height of an edit.
    QWidget* MakeTwinBlock(QWidget* parent, const char* metrePanel, const char* planPanel,
                           const std::vector<TRowNames>& rows, std::vector<TRowEdits>& made,
                           QWidget** metres, QWidget** modules);
    // One roof slope: caption, degree edit with "°", the sun slope's label
    // "寸勾配", sun edit with "寸".
    struct TSlopeNames {
        const char* Label;
        const char* Caption;
        const char* DegreeEdit;
        const char* DegreeUnit;
        const char* SunLabel;
        const char* SunEdit;
        const char* SunUnit;
    };
    struct TSlopeEdits {
        QLineEdit* Degrees = nullptr;
        QLabel* SunLabel = nullptr;
        QLineEdit* Sun = nullptr;
    };
    // The slope rows in a grid added to the layout, the edits wide enough
    // for "00000.00".
    void MakeSlopeRows(QWidget* parent, QBoxLayout* into, std::initializer_list<TSlopeNames> rows,
                       std::vector<TSlopeEdits>& made);
    // The two unit buttons and the unit label, added to the layout; the
    // buttons switch the unit panels.
    void MakeUnitButtons(QWidget* parent, QBoxLayout* into, bool startInMetres);

    // A metre field and its P twin reading and writing metres. storeShown:
    // whether leaving stores the shown (rounded) value once more; off where
    // a value moves things relative to the one before.
    void BindLength(QLineEdit* edit, std::function<double()> get,
                    std::function<void(double)> set, std::function<FaceItemFields::TRange()> range,
                    bool storeShown = true);
    void BindModules(QLineEdit* edit, std::function<double()> get,
                     std::function<void(double)> set,
                     std::function<FaceItemFields::TRange()> range, bool storeShown = true);
    // A metre field and its P twin on one value.
    void BindTwin(QLineEdit* metres, QLineEdit* modules, std::function<double()> get,
                  std::function<void(double)> set, std::function<FaceItemFields::TRange()> range,
                  bool storeShown = true);
    // A house slope in radians through its degree and sun edits; a negative
    // entry changes nothing.
    void BindSlope(QLineEdit* degrees, QLineEdit* sun, double* slope);
    // The slope, in radians, that a degree edit shows, cut to a hundredth of
    // a degree.
    static double ShownSlope(const QLineEdit* degrees);
    // A plain number ("#0.00") checked against range while typing.
    void BindNumber(QLineEdit* edit, std::function<double()> get,
                    std::function<void(double)> set, std::function<FaceItemFields::TRange()> range);
    // Edits of unit panels: the metre ones take the button-face colour while
    // the P panels are chosen, and the other way round; any edit that cannot
    // be typed in shows the button face.
    virtual void ApplyUnitMode();
    // The metre unit captions, "m" or empty, and the metre button's text.
    void SetUnitLabels(const std::vector<QLabel*>& units);
    void SetUnitLabel();
    void AlignEdits();
    // After a field was left: every field again. The dialogs add their preview.
    virtual void FieldLeft();
    // The field being typed in counts when OK is pressed from the keyboard.
    void TakeFocusedField();

    static constexpr TColor kButtonFace = 0xF0F0F0;

    double planUnit_;
    std::vector<TFieldEdit*> fields_;
    // The panels the radio buttons switch: true for a P panel.
    std::vector<std::pair<QWidget*, bool>> unitPanels_;
    // The context of the edits' exit hooks: the last member, so the hooks end
    // before the other members and the base go (a form being destroyed moves
    // the focus out of its edit).
    QObject focusWatch_;
};
