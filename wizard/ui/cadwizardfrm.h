#pragma once
// The "CAD Wizard" dialog: six pages on one page control (weather; module
// and count estimate; mounting kind; counts and house or building inputs;
// stand spacings and building size; orientation and circuit), Back, Next,
// OK and Cancel. The rules are TWizardForm's (wizard/wizardform.h); the
// dialog shows the model's controls and forwards what the user does.

#include "wizard/wizardform.h"

#include <QDialog>
#include <QPixmap>

#include <array>

#include <functional>
#include <map>
#include <memory>

class QAction;
class QLabel;
class TColorSetting;
class Tpv;
class QPushButton;
class QTabWidget;
class QWidget;
class TMeteoDBSelectFrame;
class Twatt;

class TCADwizard_frm : public QDialog {
    Q_OBJECT
public:
    // The pictures are loaded first, so that nothing after the take-over of
    // the project's wizard objects can fail. hooks: the plan editors and the
    // settings file; the weather frame and the string dialog are the form's.
    TCADwizard_frm(QWidget* owner, int* noonOffset, const TColorSetting* colours,
                   const Tpv* modules, TCalcCADWizard& wizard, Twatt& watt, TWizardFormHooks hooks);
    ~TCADwizard_frm() override;

    TWizardForm& Model() { return *model_; }
    QWidget* Widget(const std::string& name) const;
    QTabWidget* CSM_PageControl = nullptr;
    QPushButton* Back_Btn = nullptr;
    QPushButton* Next_Btn = nullptr;
    QPushButton* OK_Btn = nullptr;
    QPushButton* Cancel_Btn = nullptr;
    TMeteoDBSelectFrame* meteoFrame = nullptr;
    // The standard edit actions, on the focused edit.
    QAction* EditCut = nullptr;
    QAction* EditCopy = nullptr;
    QAction* EditPaste = nullptr;
    QAction* EditSelectAll = nullptr;
    QAction* EditUndo = nullptr;
    QAction* EditDelete = nullptr;

    // Shows the model's state in the controls.
    void Refresh();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void BuildPages();
    void BuildEditActions();
    void FitTexts();
    void BuildStep2(QWidget* page);
    void BuildStep3(QWidget* page);
    void BuildStep4a(QWidget* page);
    void BuildStep4b(QWidget* page);
    void BuildStep5(QWidget* page);
    void Connect();
    void ShowPicture(const std::string& name, const std::string& picture);
    void ArrangePages();

    std::map<std::string, QWidget*> widgets_;
    std::map<std::string, QPixmap> pictures_;
    std::array<QWidget*, TWizardForm::kPageCount> pages_{};
    std::unique_ptr<TWizardForm> model_;
    bool refreshing_ = false;
    bool leaving_ = false;
};
