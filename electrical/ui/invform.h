#pragma once
// The inverter settings dialog: one inverter of the system, chosen from the
// inverter table or entered by hand (ratings, efficiency table by PV power,
// start and stop conditions). It edits a copy of the caller's record and
// writes it back, every field, only on OK.

#include "equipment/inverter.h"
#include "equipment/inverterdatabase.h"

#include <QDialog>

#include <array>
#include <vector>

class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class TRadioGroup;

class TINVForm : public QDialog {
    Q_OBJECT
public:
    static constexpr int kBoundEdits = Tinv::kStageCount;
    static constexpr int kEfficiencyEdits = Tinv::kEfficiencyCount;

    // photonInUse: the choice also holds the outside publisher's inverters,
    // ahead of the user's.
    TINVForm(QWidget* owner, bool photonInUse, Tinv* target,
             const TEquipmentFolders& folders = DefaultEquipmentFolders());

    const Tinv& Work() const { return work_; }
    const Tinv_DataBase& Table() const { return table_; }

    void ShowSelection();
    void CopyTargetToWork();
    void ShowValues();
    void NormalizeWork();
    void FillMakers();
    void FillModels();
    void ApplySelectedModel();
    void FillInputTypes();

    QLineEdit* BoundEdit(int i) const { return boundEdits_[static_cast<std::size_t>(i)]; }
    QLineEdit* EfficiencyEdit(int j) const { return effEdits_[static_cast<std::size_t>(j)]; }
    QLabel* BoundText(int i) const { return boundTexts_[static_cast<std::size_t>(i)]; }

protected:
    void showEvent(QShowEvent* event) override;

private:
    struct TField {
        const char* labelName;
        const char* editName;
        const char* caption;
        double Tinv::*field;
        int decimals;
    };
    static const std::vector<TField>& Fields();

    void BuildControls();
    void BuildStageControls();
    void RadioGroupClick();
    void OKBtnClick();
    void EditExit(QLineEdit* edit, double& field, int decimals);
    void EditEfficiencyExit(int j);

    Tinv* target_;
    Tinv work_;
    Tinv_DataBase table_;
    TRadioGroup* radioGroup_ = nullptr;
    QComboBox* makerCombo_ = nullptr;
    QComboBox* modelCombo_ = nullptr;
    QComboBox* inputTypeCombo_ = nullptr;
    QGroupBox* stageGroup_ = nullptr;
    std::vector<QLineEdit*> fieldEdits_;
    std::array<QLabel*, kBoundEdits> boundTexts_{};
    std::array<QLineEdit*, kBoundEdits> boundEdits_{};
    std::array<QLineEdit*, kEfficiencyEdits> effEdits_{};
    QPushButton* okButton_ = nullptr;
    bool filling_ = false;
    // The context of the edits' exit hooks: the last member, so the hooks end
    // before the other members and the base go (a form being destroyed moves
    // the focus out of its edit).
    QObject focusWatch_;
};
