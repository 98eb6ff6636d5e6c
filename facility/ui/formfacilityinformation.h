#pragma once
// The facility dialog "物件情報登録": the project's client, site, operation
// company and dates on working copies of the facility record and the site
// settings. Its rules live in the headless TFacilityFormModel; this form shows
// the model's state and forwards the controls' events to it.

#include "document/facilityinformation.h"
#include "facility/facilityform.h"
#include "model/setubi.h"

#include <QDialog>

#include <array>
#include <functional>
#include <memory>
#include <string>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QKeyEvent;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class QTabWidget;
class QWidget;
class TOptionalDateEdit;

class TFormFacilityInformation : public QDialog {
    Q_OBJECT
public:
    TFormFacilityInformation(QWidget* owner, const Tsetubi& setubi,
                             const Report::TFacilityInformation& information,
                             const std::string& capacityText);
    ~TFormFacilityInformation() override;

    Report::TFacilityInformation& GetFacilityInformation() { return FFacilityInformation; }
    Tsetubi& GetSetubi() { return FSetubi; }
    const Facility::TFacilityFormModel& Model() const { return *model_; }

    // Called with the clicked button after the controls were saved.
    std::function<void(QWidget*)> FOnPrint;
    std::function<void(QWidget*)> FOnPreview;

    void ButtonOkClick();
    void ButtonPrintClick();
    void ButtonPreviewClick();
    void SaveToFacilityInformation();
    void ButtonZipAddressClick(int which);
    void ApplyLocation();
    // The address of the postal code, or empty after a failure message.
    std::string SearchAddress(const std::string& zipCode);
    // Runs the location choice; 100, 101 or 2 (cancelled).
    int AskLocationChoice(const std::string& first, const std::string& second);

    QWidget* PanelFacility;
    QTabWidget* PageControlFacilityInformation;
    QWidget* TabSheetClient;
    QWidget* TabSheetSite;
    QWidget* TabSheetOM;
    QWidget* TabSheetManagement;
    QGroupBox* GroupBoxSync;
    QGroupBox* RadioGroupType;
    QPushButton* ButtonOk;
    QPushButton* ButtonCancel;
    QPushButton* ButtonPrint;
    QPushButton* ButtonPreview;
    QPushButton* ButtonZipAddress1;
    QPushButton* ButtonZipAddress2;
    QPushButton* ButtonZipAddress3;
    QPushButton* ButtonMeteo;
    // The bound controls in binding order (Facility::TFacilityControl).
    QWidget* Control(Facility::TFacilityControl control) const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void BuildForm();
    void Connect();
    void Refresh();
    void SetModelText(Facility::TFacilityControl control, const QString& text);

    Report::TFacilityInformation FFacilityInformation;
    Tsetubi FSetubi;
    std::unique_ptr<Facility::TFacilityFormModel> model_;
    std::array<QWidget*, Facility::FacilityControlCount> controls_{};
    std::array<QRadioButton*, 2> typeItems_{};
    bool refreshing_ = false;
};
