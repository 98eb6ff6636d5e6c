// The walk over every command a user can click: each enabled, visible leaf of
// the main menu, of the tool bar on each page and of the CAD frame's pop-up
// menu runs on a copy of the house sample, every modal window answered with
// Cancel, and must show something: a dialog, a message, a page, a check, a
// window, a change of the view or of the document.

#include "app/startupdata.h"
#include "app/tests/appfixture.h"
#include "app/ui/mainform.h"
#include "cadview/ui/framecadmain.h"
#include "cadview/ui/locussurface.h"
#include "core/ui/tests/modalanswers.h"
#include "document/kage.h"
#include "economics/quotationbridge.h"
#include "economics/quotationfrontend.h"
#include "economics/ui/qtquotationbridge.h"
#include "economics/ui/qtquotationlibrary.h"
#include "localisation/transstring.h"
#include "model/buttai.h"
#include "model/cadtype.h"
#include "platform/ini.h"
#include "yield/settingsdialogs.h"
#include "yield/ui/settingsdialogs.h"

#include <QAbstractButton>
#include <QAbstractSpinBox>
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QCursor>
#include <QDialog>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QImage>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QTabWidget>
#include <QTest>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>

#include <chrono>
#include <functional>
#include <map>
#include <set>

namespace app_ui_menuwalk_test_file {

namespace {

using namespace AppTest;

// What each file of a folder tree looks like on disk: its size and time.
std::map<std::string, std::pair<std::uintmax_t, fs::file_time_type>>
FolderState(const std::string& folder) {
    std::map<std::string, std::pair<std::uintmax_t, fs::file_time_type>> files;
    for (const auto& entry : fs::recursive_directory_iterator(folder)) {
        if (entry.is_regular_file()) {
            files[entry.path().string()] = {entry.file_size(), entry.last_write_time()};
        }
    }
    return files;
}

// Answers every modal window and pop-up that opens while it is armed: Cancel
// first, then closing outright for a window that ignores Cancel. Windows
// answered are counted.
class TModalAnswerer {
public:
    TModalAnswerer() {
        poll_.setInterval(5);
        QObject::connect(&poll_, &QTimer::timeout, [this] { Answer(); });
        poll_.start();
    }
    int Answered() const { return answered_; }
    QStringList Names() const { return names_; }
    // Only what a command opens is answered, not the walk's own pop-up menus.
    bool armed = false;
    // When set, each window opened after acceptFrom windows were answered goes
    // to it first (a field changed and OK pressed: true; false: Cancel).
    std::function<bool(QWidget*)> accept;
    int acceptFrom = 0;
    bool accepted = false;

private:
    void Answer() {
        if (!armed) {
            return;
        }
        QWidget* modal = QApplication::activePopupWidget();
        if (!modal) {
            modal = QApplication::activeModalWidget();
        }
        if (!modal) {
            return;
        }
        int& tries = tries_[modal];
        if (tries++ == 0) {
            ++answered_;
            names_.push_back(modal->objectName());
            // The first window a command opens answered with OK when asked.
            if (accept && answered_ > acceptFrom) {
                accepted = accept(modal);
                if (accepted) {
                    return;
                }
            }
        }
        auto* dialog = qobject_cast<QDialog*>(modal);
        if (dialog && tries <= 3) {
            dialog->reject();
        } else if (dialog) {
            dialog->done(QDialog::Rejected);
        } else {
            modal->close();
        }
    }

    QTimer poll_;
    std::map<QPointer<QWidget>, int> tries_;
    int answered_ = 0;
    QStringList names_;
};

// The field a user changes first in a window: the first shown, enabled field
// in its tab order (or the one named), changed as typed or clicked. The
// field's name, empty when the window has none.
// "NAME=TEXT" types TEXT into the field NAME.
QString ChangeField(QWidget* window, const QString& named) {
    const int equals = named.indexOf(QLatin1Char('='));
    const QString name = equals < 0 ? named : named.left(equals);
    QWidget* field = nullptr;
    if (!name.isEmpty()) {
        field = window->findChild<QWidget*>(name);
    }
    if (auto* edit = qobject_cast<QLineEdit*>(field); edit && equals >= 0) {
        edit->setFocus(Qt::TabFocusReason);
        edit->selectAll();
        QTest::keyClicks(edit, named.mid(equals + 1));
        QApplication::processEvents();
        return name;
    }
    if (auto* spin = qobject_cast<QAbstractSpinBox*>(field); spin && equals >= 0) {
        spin->setFocus(Qt::TabFocusReason);
        spin->selectAll();
        QTest::keyClicks(spin, named.mid(equals + 1));
        QApplication::processEvents();
        return name;
    }
    for (QWidget* w = window->nextInFocusChain(); !field && w && w != window;
         w = w->nextInFocusChain()) {
        if (!window->isAncestorOf(w) || !w->isVisibleTo(window) || !w->isEnabled()) {
            continue;
        }
        auto* edit = qobject_cast<QLineEdit*>(w);
        const bool inner = edit && (qobject_cast<QAbstractSpinBox*>(w->parentWidget()) ||
                                    qobject_cast<QComboBox*>(w->parentWidget()));
        auto* combo = qobject_cast<QComboBox*>(w);
        auto* radio = qobject_cast<QRadioButton*>(w);
        if ((edit && !inner && !edit->isReadOnly()) || qobject_cast<QAbstractSpinBox*>(w) ||
            qobject_cast<QCheckBox*>(w) || (combo && combo->count() > 1) ||
            (radio && !radio->isChecked())) {
            field = w;
        }
    }
    if (!field) {
        return {};
    }
    field->setFocus(Qt::TabFocusReason);
    if (auto* spin = qobject_cast<QAbstractSpinBox*>(field)) {
        const QString was = spin->text();
        QTest::keyClick(spin, Qt::Key_Up);
        if (spin->text() == was) {
            QTest::keyClick(spin, Qt::Key_Down);
        }
    } else if (auto* edit = qobject_cast<QLineEdit*>(field)) {
        bool number = false;
        const double v = edit->text().trimmed().toDouble(&number);
        if (number) {
            edit->selectAll();
            QTest::keyClicks(edit, QString::number(v + 1.0));
        } else {
            edit->end(false);
            QTest::keyClick(edit, Qt::Key_X);
        }
    } else if (auto* combo = qobject_cast<QComboBox*>(field)) {
        const int was = combo->currentIndex();
        QTest::keyClick(combo, Qt::Key_Down);
        if (combo->currentIndex() == was) {
            QTest::keyClick(combo, Qt::Key_Up);
        }
    } else if (auto* button = qobject_cast<QAbstractButton*>(field)) {
        button->click();
    }
    QApplication::processEvents();
    return field->objectName().isEmpty() ? QString::fromLatin1(field->metaObject()->className())
                                         : field->objectName();
}

// The window's OK button; null when it has none.
QAbstractButton* OkButton(QWidget* window) {
    if (auto* box = window->findChild<QDialogButtonBox*>()) {
        if (QPushButton* ok = box->button(QDialogButtonBox::Ok)) {
            return ok;
        }
    }
    // By its text, or by the names the forms give it (a run's OK reads
    // "Start", in Japanese).
    static const std::set<QString> kNames = {
        QStringLiteral("okbtn"),  QStringLiteral("buttonok"),  QStringLiteral("btnok"),
        QStringLiteral("btn_ok"), QStringLiteral("ok_btn"),    QStringLiteral("okbutton"),
        QStringLiteral("okb"),    QStringLiteral("ok_button"), QStringLiteral("buttonyes")};
    for (QPushButton* button : window->findChildren<QPushButton*>()) {
        const QString text = button->text().remove(QLatin1Char('&')).trimmed();
        if (button->isVisibleTo(window) && button->isEnabled() &&
            (text.compare(QLatin1String("OK"), Qt::CaseInsensitive) == 0 ||
             text.startsWith(QLatin1String("OK("), Qt::CaseInsensitive) ||
             kNames.count(button->objectName().toLower()) != 0)) {
            return button;
        }
    }
    return nullptr;
}

// The window's Cancel button; null when it has none.
QAbstractButton* CancelButton(QWidget* window) {
    if (auto* box = window->findChild<QDialogButtonBox*>()) {
        if (QPushButton* cancel = box->button(QDialogButtonBox::Cancel)) {
            return cancel;
        }
    }
    static const std::set<QString> kNames = {
        QStringLiteral("cancelbtn"),    QStringLiteral("buttoncancel"),
        QStringLiteral("btncancel"),    QStringLiteral("btn_cancel"),
        QStringLiteral("cancel_btn"),   QStringLiteral("cancelbutton"),
        QStringLiteral("cancel_button")};
    for (QPushButton* button : window->findChildren<QPushButton*>()) {
        const QString text = button->text().remove(QLatin1Char('&')).trimmed();
        if (button->isVisibleTo(window) && button->isEnabled() &&
            (text == QString::fromUtf8("キャンセル") ||
             text.compare(QLatin1String("Cancel"), Qt::CaseInsensitive) == 0 ||
             kNames.count(button->objectName().toLower()) != 0)) {
            return button;
        }
    }
    return nullptr;
}

// The program folder is a copy of the bundled data, the document a copy of
// the house sample: nothing a command writes reaches the checkout.
class TProgramCopy : public TAppFixture {
protected:
    TProgramCopy() {
        fs::copy(VSM_DATA_DIR, root_ + "/program",
                 fs::copy_options::recursive | fs::copy_options::overwrite_existing);
    }
};

// What OK after one changed field must change.
enum class TOk {
    Document, // the document's bytes, and it is marked modified
    Settings, // a settings file of the user's or the program's folder
    Path,     // the document is the file named in the file dialog
    File,     // the file named in the file dialog is written
    Nothing,  // nothing the walk can see: the reason is given
    NoDialog, // no dialog opens (the walk checks what the command shows)
};
struct TOkCase {
    const char* command; // the menu item
    const char* field;   // the field changed; empty: the dialog's first
    TOk change;
    const char* why; // for Nothing: why not
    // A command run first (its dialogs answered with Cancel), for what the
    // item needs: results to save.
    const char* first = nullptr;
};

// Every command of the menus, the tool bar and the CAD frame's pop-up menu:
// the field its dialog changes and what OK must then change.
// The shadow replay from 12:00 to 12:30 in steps of 30 minutes: a short run.
constexpr const char* kHalfHourReplay = "Date_hour_1_csedt=12,Date_min_1_csedt=0,"
                                        "Date_hour_2_csedt=12,Date_min_2_csedt=30,"
                                        "Date_kankaku_edt=30";
const TOkCase kOkCases[] = {
    // File: the document and its file.
    {"FileNewItem", "", TOk::NoDialog, ""},
    {"FileOpenItem", "file:plant.vsm", TOk::Path, ""}, // Yes to replacing the house,
    {"FileCloseItem", "", TOk::NoDialog, ""},
    {"FileSaveItem", "", TOk::NoDialog, ""},
    {"FileSaveAsItem", "file:saved.vsm", TOk::Path, ""},
    {"QuotationTemplateItem", "", TOk::Nothing, "the quotation form has no OK"},
    {"FoliosetItem", "", TOk::Nothing, "the report designer has no OK"},
    {"TotalPrintItem", "", TOk::Nothing, "asks, then prints: names no setting"},
    {"TotalPrintSetUpItem", "Title_edt", TOk::Document, ""},
    {"TotalPrintV2Item", "", TOk::Nothing, "opens the report's own window"},
    {"CADPrintItem", "", TOk::Nothing, "paper orientation, then the print"},
    {"IVKessenPrintItem", "", TOk::Nothing, "paper orientation, then the print"},
    {"PowerPrintItem", "", TOk::Nothing, "paper orientation, then the print"},
    {"EcoYearlyPrintItem", "", TOk::Nothing, "paper orientation, then the print"},
    {"EcoRecoveryPrintItem", "", TOk::Nothing, "paper orientation, then the print"},
    {"EcoChargePrintItem", "", TOk::Nothing, "paper orientation, then the print"},
    {"EcoQuotationPrintItem", "", TOk::Nothing, "asks for a file to print into"},
    {"KessenPrintItem", "", TOk::Nothing, "paper orientation, then the print"},
    {"TotalPrintPreviewItem", "", TOk::Nothing, "a preview"},
    {"CADPrintPreviewItem", "", TOk::Nothing, "a preview"},
    {"IVKessenPrintPreviewItem", "", TOk::Nothing, "a preview"},
    {"PowerPrintPreviewItem", "", TOk::Nothing, "a preview"},
    {"EcoYearlyPrintPreviewItem", "", TOk::Nothing, "a preview"},
    {"EcoRecoveryPrintPreviewItem", "", TOk::Nothing, "a preview"},
    {"EcoChargePrintPreviewItem", "", TOk::Nothing, "a preview"},
    {"EcoQuotationPreviewItem", "", TOk::Nothing, "a preview"},
    {"KessenPrintPreviewItem", "", TOk::Nothing, "a preview"},
    {"ApplicationExitItem", "", TOk::NoDialog, ""}, // asks, then ends the program
    // 3D CAD: the site and the objects.
    {"FacilityInformationItem", "EditFacilityName", TOk::Document, ""},
    {"InstallationLocationItem", "Ido1_edt", TOk::Document, ""},
    {"MenuItemSite", "", TOk::Nothing, "disabled: no site dialog is installed"},
    {"MenuItemAzimuth", "", TOk::Nothing, "disabled: no azimuth dialog installed"},
    {"PVArrayItem", "", TOk::Nothing, "placed with the mouse after OK"},
    {"HouseItem", "name_edt;-", TOk::Nothing, "a new house needs its width typed"},
    {"BuildingItem", "", TOk::Document, ""},
    {"TowerItem", "", TOk::Document, ""},
    {"PolyItem", "name_edt;-", TOk::Document, ""},
    {"FreeFormItem", "name_edt;-", TOk::Nothing, "needs three points typed"},
    {"TreeItem", "", TOk::Document, ""},
    {"SkylineItem", "name_edt;-", TOk::Document, ""},
    {"MenuItemSection", "", TOk::Nothing, "drawn with the mouse after its name"},
    {"HaikeiItem", "", TOk::Nothing, "hidden: no import in this edition"},
    {"RelocationItem", "", TOk::Nothing, "objects are moved with the mouse"},
    {"DraftPictureItem", "", TOk::Nothing, "a window, no OK"},
    {"HorizonItem", "JvSEdit_Azimuth,Btn_Add", TOk::Document, ""},
    {"InspectorItem", "", TOk::Nothing, "a window, no OK"},
    {"ObjectsGroupItem", "", TOk::Nothing, "groups are made by its own buttons"},
    {"CadOptionItem", "", TOk::Nothing, "a window, no OK"},
    {"ViewPointItem", "Siten_x_edt", TOk::Document, ""},
    {"ViewSettingItem", "Panel_line_chk", TOk::Settings, ""},
    {"MenuViewBookMark", "", TOk::Nothing, "a window, no OK"},
    {"TitenTimeItem", "", TOk::NoDialog, ""},
    {"MdlColItem", "", TOk::NoDialog, ""},
    {"ZoomInItem", "", TOk::NoDialog, ""},
    {"ZoomOutItem", "", TOk::NoDialog, ""},
    {"TransOrgItem", "", TOk::NoDialog, ""},
    // Yield.
    {"SettingsForPowerCalcItem", "", TOk::Document, ""},
    {"OutputPowerControlSettingItem", "CheckBoxValid", TOk::Document, ""},
    {"PowerGraphConfigItem", "ChkPVPower", TOk::Document, ""},
    {"ConditionsListItem", "", TOk::Nothing, "a window, no OK"},
    {"LoadNEDODataItem", "", TOk::Nothing, "reads the measured-data file picked"},
    {"LoadMeasuredDataItem", "", TOk::Nothing, "reads the measured-data file picked"},
    {"PowerCalcItem", "", TOk::Document, ""},
    {"PeriodChoicePanelItem", "", TOk::NoDialog, ""},
    {"ReportSettingsItem", "", TOk::Nothing, "its items are chosen in its grid"},
    {"ShowReportItem", "", TOk::Nothing, "no field: OK keeps the shown settings"},
    // Shadows.
    {"SelectShadowType", "", TOk::Document, ""},
    {"TimeOfDateItem", "", TOk::Document, ""},
    {"ShadowSimulationItem", kHalfHourReplay, TOk::Document, ""},
    {"TimeBarItem", "", TOk::NoDialog, ""},
    {"ShadowLocusRunItem", "Sel_oneday_RB,Date_kankaku_edt=120", TOk::Document,
     ""}, // then its output window
    {"TimeSettingsItem", "", TOk::Document, ""},
    // I-V.
    {"ModuleStructureItem", "Hoko_RG_1;+", TOk::Document, ""},
    {"ShadowPatternItem", "IV_Zuzi_Nodo_edt=50", TOk::Document, ""},
    {"ParameterItem", "IV_bipas_chk", TOk::Document, ""},
    {"GraphConfigItem", "", TOk::Document, ""},
    {"IVPVCalculationItem", "", TOk::NoDialog, ""},
    {"ResultItem", "", TOk::Nothing, "a result view, no field"},
    {"SaveInCSVItem", "file:iv.csv", TOk::File, "", "IVPVCalculationItem"},
    {"SaveInBMPItem", "file:iv.bmp", TOk::File, "", "IVPVCalculationItem"},
    // Economics.
    {"CostConfigItem", "ChkUseLoan", TOk::Document, ""},
    {"LoadConfigItem", "", TOk::Document, ""},
    {"ChargeTypeSettingItem", "", TOk::Settings, ""}, // the tariff files
    {"EcoGraphConfigItem", "", TOk::Document, ""},
    {"CalculateCostItem", "", TOk::NoDialog, ""},
    {"Eco_ReportSetingsItem", "", TOk::Nothing, "its items are chosen in its grid"},
    {"Eco_ShowReportItem", "", TOk::Nothing, "no field: OK keeps the shown settings"},
    // Other: the program's settings and tools.
    {"CADWizardItem", "", TOk::Nothing, "a wizard: pages, then Finish"},
    {"CurrencyItem", "", TOk::Document, ""}, // and SETTING.SET
    {"GraphColorSettingsItem", "", TOk::Nothing, "colour panels: the colour dialog"},
    {"CADColorSettingsItem", "", TOk::Nothing, "colour panels: the colour dialog"},
    {"PVModuleDatabaseItem", "", TOk::Settings, ""},
    {"InverterDatabaseItem", "", TOk::Settings, ""},
    {"SettingForAutoSaveItem", "", TOk::Settings, ""},
    {"ItemCommandHistorySetting", "", TOk::Settings, ""},
    {"ChohyoSettingsItem", "", TOk::Nothing, "its items are chosen in its grid"},
    {"EcoChohyoSettingsItem", "", TOk::Nothing, "its items are chosen in its grid"},
    {"StandardSettingsForPowerCalcItem", "", TOk::Settings, ""},
    {"Menu_settei", "", TOk::Settings, ""},
    {"Menu_auto_module_settei", "", TOk::Settings, ""},
    {"Menu_auto_panel_settei", "", TOk::Settings, ""},
    {"ConvertCoefficientItem", "", TOk::Settings, ""},
    {"ItemLangSetting", "", TOk::Settings, ""},
    // Help.
    {"ItemOmbrix", "", TOk::NoDialog, ""},
    {"HelpIndexItem", "", TOk::NoDialog, ""},
    {"VersionInfoItem", "", TOk::Nothing, "the about box has no field"},
    // The tool bar, page by page.
    {"TBtnNew", "", TOk::NoDialog, ""},
    {"TBtnFileOpen", "file:plant.vsm", TOk::Path, ""},
    {"TBtnFileClose", "", TOk::NoDialog, ""},
    {"TBtnFileSave", "", TOk::NoDialog, ""},
    {"TBtnPrint", "", TOk::Nothing, "paper orientation, then the print"},
    {"TBtnBig", "", TOk::NoDialog, ""},
    {"TBtnSmall", "", TOk::NoDialog, ""},
    {"TBtnReLocate", "", TOk::Nothing, "objects are moved with the mouse"},
    {"TBtnArray", "", TOk::Nothing, "placed with the mouse after OK"},
    {"TBtnHouse", "name_edt;-", TOk::Nothing, "a new house needs its width typed"},
    {"TBtnBuild", "", TOk::Document, ""},
    {"ToolButtonPanelSettingArea", "", TOk::Nothing, "drawn with the mouse after its name"},
    {"TBtnTower", "", TOk::Document, ""},
    {"TBtnFree", "name_edt;-", TOk::Nothing, "needs three points typed"},
    {"TBtnTree", "", TOk::Document, ""},
    {"TBtnPoly", "name_edt;-", TOk::Document, ""},
    {"TBtnSkyline", "JvSEdit_Azimuth,Btn_Add", TOk::Document, ""}, // the horizon
    {"TBtnMap", "", TOk::Nothing, "a window, no OK"},
    {"TBtnDate", "", TOk::Document, ""},
    {"TBtnContinue", kHalfHourReplay, TOk::Document, ""},
    {"TBtnKiseki", "Sel_oneday_RB,Date_kankaku_edt=120", TOk::Document, ""},
    {"TBtnIVCal", "", TOk::NoDialog, ""},
    {"TBtnModuleStructure", "Hoko_RG_0;+", TOk::Document, ""},
    {"TBtnPattern", "IV_Zuzi_Nodo_edt=50", TOk::Document, ""},
    {"TBtnIVGraphConfig", "", TOk::Document, ""},
    {"TBtnPowerCal", "", TOk::Document, ""},
    {"TBtnPowerConfig", "", TOk::Document, ""},
    {"TBtnPowerGraphConfig", "ChkPVPower", TOk::Document, ""},
    {"TBtnPowerReport", "", TOk::Nothing, "no field: OK keeps the shown settings"},
    {"TBtnPowerReportConfig", "", TOk::Nothing, "its items are chosen in its grid"},
    {"TBtnCostConfig", "ChkUseLoan", TOk::Document, ""},
    {"TBtnLoadConfig", "", TOk::Document, ""},
    {"TBtnEcoGraphConfig", "", TOk::Document, ""},
    // The CAD frame's pop-up menu over a PV array, another object and
    // nothing.
    {"array ActionEdit", "Panel_meisyo_chk", TOk::Document, ""},
    {"array ActionDelete", "", TOk::NoDialog, ""},
    {"array ActionLocate", "", TOk::NoDialog, ""},
    {"array ActionDeleteSelected", "", TOk::NoDialog, ""},
    {"array ActionLocateSelected", "", TOk::NoDialog, ""},
    {"array ActionRotationMouse", "", TOk::NoDialog, ""},
    {"array ActionRotationDialog", "LEditAngle", TOk::Document, ""},
    {"array ActionOffsetMoveSelected", "", TOk::Document, ""},
    {"array ActionGroup", "", TOk::NoDialog, ""},
    {"array ActionNewArray", "", TOk::NoDialog, ""},
    {"array ActionNewHouse", "", TOk::NoDialog, ""},
    {"array ActionCopyImage", "", TOk::NoDialog, ""},
    {"array ActionNewBuilding", "", TOk::NoDialog, ""},
    {"array ActionNewPole", "", TOk::NoDialog, ""},
    {"array ActionNewFree", "", TOk::NoDialog, ""},
    {"array ActionNewTree", "", TOk::NoDialog, ""},
    {"array ActionNewPoly", "", TOk::NoDialog, ""},
    {"array ActionNewSkyline", "", TOk::NoDialog, ""},
    {"object ActionEdit", "", TOk::Document, ""},
    {"object ActionDelete", "", TOk::NoDialog, ""},
    {"object ActionNewBuilding", "", TOk::NoDialog, ""},
    {"object ActionCopyImage", "", TOk::NoDialog, ""},
    {"object ActionLocate", "", TOk::NoDialog, ""},
    {"object ActionNewArray", "", TOk::NoDialog, ""},
    {"object ActionNewHouse", "", TOk::NoDialog, ""},
    {"object ActionNewPole", "", TOk::NoDialog, ""},
    {"object ActionNewFree", "", TOk::NoDialog, ""},
    {"object ActionNewTree", "", TOk::NoDialog, ""},
    {"object ActionNewPoly", "", TOk::NoDialog, ""},
    {"object ActionNewSkyline", "", TOk::NoDialog, ""},
    {"space ActionNewArray", "", TOk::NoDialog, ""},
    {"space ActionNewHouse", "", TOk::NoDialog, ""},
    {"space ActionNewBuilding", "", TOk::NoDialog, ""},
    {"space ActionNewPole", "", TOk::NoDialog, ""},
    {"space ActionNewFree", "", TOk::NoDialog, ""},
    {"space ActionNewTree", "", TOk::NoDialog, ""},
    {"space ActionNewPoly", "", TOk::NoDialog, ""},
    {"space ActionNewSkyline", "", TOk::NoDialog, ""},
    {"space ActionCopyImage", "", TOk::NoDialog, ""},
};

class MenuWalk : public TProgramCopy {
protected:
    MenuWalk() : core(App::TApplicationCore::TOptions{{"vesmira"}, false}) {
        // The dialogs and data the program installs at its start.
        InstallQtYieldSettingsDialogs();
        InstallQtLocusSurfaces();
        Quotation::Ui::InstallQtQuotationLibrary();
        Economy::InitialCost::InstallQtQuotationBridge();
        // The language settings the language dialog writes are the program
        // copy's, not those beside the test program.
        Put(ProgramFile("setting.ini"), "[Language]\r\nDirectory=Lang/\r\nFile=japanese.ini\r\n");
        Platform::Ini::FlushProfileCache();
        Translation::ResetTransString(std::make_unique<Translation::TTransString>(ProgramFile("")));
        core.FinishInitialising();
        App::LoadStartupData(core);
        window = std::make_unique<App::TMainForm>(core);
        window->Terminate = [this] { ++terminated; };
        window->StartInstance = [this](const QString&) { ++started; };
        window->resize(1000, 760);
        window->show();
        QObject::connect(QApplication::clipboard(), &QClipboard::dataChanged,
                         [this] { ++clipboard; });
        QApplication::processEvents();
    }
    ~MenuWalk() override {
        window.reset();
        YieldSettingsDialogs::SetPowerSettingsDialog({});
        YieldSettingsDialogs::SetCalcPeriodDialog({});
        Quotation::SetFrontEnd({});
        Economy::InitialCost::SetQuotationBridgeUi({});
        Translation::ResetTransString();
    }

    std::string House() const { return Work("house.vsm"); }
    // A fresh copy of the house, open and shown on the CAD page: the sample
    // saved once with the view a little off the origin, as a user leaves it,
    // so that it opens unmodified.
    void OpenHouse() {
        if (core.IsDocumentOpen()) {
            core.CloseDocument();
        }
        if (saved_.empty()) {
            fs::copy_file(std::string(VSM_DATA_DIR) + "/samples/house.vsm", House(),
                          fs::copy_options::overwrite_existing);
        } else {
            Put(House(), saved_);
        }
        ASSERT_TRUE(window->OpenDocumentFile(QString::fromStdString(House())));
        window->SetActivePage(App::TMainForm::kCadPage);
        Settle();
        if (saved_.empty()) {
            QScrollBar* bar = window->CAD_x_sclb;
            bar->triggerAction(QAbstractSlider::SliderPageStepAdd);
            Settle();
            ASSERT_TRUE(core.SaveDocument());
            saved_ = Bytes(House());
        }
        reopen_ = false;
    }
    // The house open: opened anew when the last case closed it or opened
    // another document.
    void FreshHouse() {
        if (reopen_ || !core.IsDocumentOpen()) {
            OpenHouse();
        }
        window->SetActivePage(App::TMainForm::kCadPage);
        Settle();
    }
    static void Settle() {
        for (int i = 0; i < 3; ++i) {
            QApplication::processEvents();
        }
    }

    struct TState {
        const Tkage* document = nullptr;
        bool open = false;
        bool modified = false;
        std::string path;
        std::size_t undo = 0, redo = 0;
        int page = -1, economyPage = -1;
        std::vector<bool> checks;
        QString title;
        std::size_t messages = 0;
        int terminated = 0, started = 0, clipboard = 0;
        fs::file_time_type saved;
        QImage picture;
        std::set<QWidget*> windows;
        // The document's bytes as a save would write them, and the files of
        // the user's settings, documents (its Settings folder) and program folders.
        std::string image;
        std::map<std::string, std::string> settings;
    };
    // The user's settings by their bytes (a file written back unchanged is
    // no change), the program folder's files by their size and time.
    std::map<std::string, std::string> Settings() const {
        std::map<std::string, std::string> files;
        for (const std::string& folder : {root_ + "/config", root_ + "/documents"}) {
            for (const auto& entry : fs::recursive_directory_iterator(folder)) {
                if (entry.is_regular_file()) {
                    files[entry.path().string()] = Bytes(entry.path().string());
                }
            }
        }
        for (const auto& [file, state] : FolderState(root_ + "/program")) {
            files[file] = std::to_string(state.first) + " " +
                          std::to_string(state.second.time_since_epoch().count());
        }
        return files;
    }
    std::set<QWidget*> ShownWindows() const {
        std::set<QWidget*> shown;
        for (QWidget* top : QApplication::topLevelWidgets()) {
            if (top->isVisible() && top != window.get() && !qobject_cast<QMenu*>(top) &&
                !top->inherits("QTipLabel")) {
                shown.insert(top);
            }
        }
        return shown;
    }
    // The window's picture is taken only when asked (it costs most). After
    // the state `was`: a document of the same bytes, path and file as then
    // is as modified as then (the flag compares the bytes with those last
    // opened or saved), and is not asked again.
    TState Snapshot(bool picture = true, const TState* was = nullptr) {
        TState s;
        s.open = core.IsDocumentOpen();
        s.document = core.GetDocument();
        s.path = core.GetDocumentPath();
        if (s.open && s.document) {
            s.undo = s.document->GetUndoCount();
            s.redo = s.document->GetRedoCount();
        }
        s.page = window->Vsmr_Page->isVisible() ? window->ActivePage() : -1;
        s.economyPage = window->EconomicsChart_PC->currentIndex();
        for (QAction* action : window->findChildren<QAction*>()) {
            s.checks.push_back(action->isChecked());
        }
        s.title = window->windowTitle();
        s.messages = sink_.Shown().size();
        s.terminated = terminated;
        s.started = started;
        s.clipboard = clipboard;
        std::error_code error;
        s.saved = fs::last_write_time(House(), error);
        if (picture) {
            s.picture = window->grab().toImage();
        }
        s.windows = ShownWindows();
        s.image = s.open ? core.DocumentImage() : std::string();
        const bool same = was && was->open == s.open && was->document == s.document &&
                          was->path == s.path && was->saved == s.saved && was->image == s.image;
        s.modified = same ? was->modified : s.open && core.IsDocumentModified();
        s.settings = Settings();
        return s;
    }
    // What the command visibly did; empty when nothing.
    QStringList Effects(const TState& a, const TState& b, int modals) const {
        QStringList seen;
        const auto note = [&](bool changed, const char* what) {
            if (changed) {
                seen.push_back(QString::fromLatin1(what));
            }
        };
        note(modals > 0, "dialog");
        note(a.messages != b.messages, "message");
        note(a.page != b.page || a.economyPage != b.economyPage, "page");
        note(a.checks != b.checks, "check");
        note(a.windows != b.windows, "window");
        note(a.picture != b.picture || a.title != b.title, "view");
        note(a.open != b.open || a.document != b.document || a.path != b.path ||
                 a.modified != b.modified || a.undo != b.undo || a.redo != b.redo ||
                 a.saved != b.saved,
             "document");
        note(a.terminated != b.terminated || a.started != b.started, "program");
        note(a.clipboard != b.clipboard, "clipboard");
        return seen;
    }
    // What a command's dialog answered with Cancel may leave changed, and why.
    static QString CancelKept(const QString& label) {
        struct TKept {
            const char* command;
            const char* changed;
        };
        static const TKept kKept[] = {
            // The circuit dialog numbers the modules on each array's grid
            // from its layout before it opens, whatever the answer; the
            // numbers are written with the document, so it counts as modified.
            {"ModuleStructureItem", "document modified"},
            {"TBtnModuleStructure", "document modified"},
            // The run brings the output control's capacity table up to date
            // from the system before it asks for its period; the table is
            // written with the document.
            {"PowerCalcItem", "document modified"},
            {"TBtnPowerCal", "document modified"},
            // Building the power report takes the result conditions anew from
            // the design and the settings: after a run and a change of the
            // power settings the document's bytes change.
            {"ShowReportItem", "document modified"},
            {"TBtnPowerReport", "document modified"},
            // The cost dialog writes its default item list on its first use.
            {"CostConfigItem", "new InitCostList.tpl"},
            {"TBtnCostConfig", "new InitCostList.tpl"},
            // The auto-save dialog's menu command writes the settings file
            // whatever the answer, as after every settings dialog's OK (the
            // auto-save tests pin it): what the open document set in the
            // program's settings reaches the file on Cancel too.
            {"SettingForAutoSaveItem", "SETTING.SET"},
        };
        for (const TKept& kept : kKept) {
            if (label == QLatin1String(kept.command)) {
                return QString::fromLatin1(kept.changed);
            }
        }
        return {};
    }
    // Every change seen is one the command may keep.
    static bool Kept(const QString& changed, const QString& kept) {
        const QStringList may = kept.split(QLatin1Char(' '), Qt::SkipEmptyParts);
        for (const QString& what : changed.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
            if (!may.contains(what)) {
                return false;
            }
        }
        return true;
    }
    static bool SettingsChanged(const TState& a, const TState& b) {
        TState x = a;
        x.image = b.image;
        x.modified = b.modified;
        x.open = b.open;
        x.document = b.document;
        return !CancelChanges(x, b).isEmpty();
    }
    static QString CancelChanges(const TState& a, const TState& b) {
        QStringList changed;
        if (a.open != b.open || a.document != b.document || a.image != b.image) {
            changed.push_back(QStringLiteral("document"));
        }
        if (a.modified != b.modified) {
            changed.push_back(QStringLiteral("modified"));
        }
        // Qt's file dialog keeps its own history (QtProject.conf) on every
        // close; it is none of the program's settings.
        const auto own = [](const std::string& file) {
            return fs::path(file).filename() != "QtProject.conf";
        };
        for (const auto& [file, state] : b.settings) {
            if (!own(file)) {
                continue;
            }
            const auto was = a.settings.find(file);
            if (was == a.settings.end() || was->second != state) {
                changed.push_back(QString::fromStdString((was == a.settings.end() ? "new " : "") +
                                                         fs::path(file).filename().string()));
            }
        }
        for (const auto& [file, state] : a.settings) {
            if (own(file) && b.settings.count(file) == 0) {
                changed.push_back(QString::fromStdString(fs::path(file).filename().string()));
            }
        }
        return changed.join(QLatin1Char(' '));
    }
    // Runs one command and records it as dead when it showed nothing; then
    // closes the windows it left open and, when it changed the document,
    // starts again from a fresh copy of the house.
    void Run(const QString& label, const std::function<void()>& command, bool needsHouse) {
        const TState before = Snapshot();
        const int modals = answerer.Answered();
        const auto start = std::chrono::steady_clock::now();
        answerer.armed = true;
        command();
        Settle();
        answerer.armed = false;
        // The window's picture after the command only when it showed nothing
        // else: a grab paints the whole window, the CAD view with it.
        TState after = Snapshot(false, &before);
        after.picture = before.picture;
        QStringList effects = Effects(before, after, answerer.Answered() - modals);
        if (effects.isEmpty()) {
            after.picture = window->grab().toImage();
            effects = Effects(before, after, answerer.Answered() - modals);
        }
        ++ran;
        dialogs[label] = answerer.Answered() - modals;
        if (effects.isEmpty()) {
            dead.push_back(label);
        }
        // What a dialog answered with Cancel leaves: the document's bytes, its
        // modified flag and the settings files as they were.
        if (answerer.Answered() > modals) {
            const QString what = CancelChanges(before, after);
            if (!Kept(what, CancelKept(label))) {
                cancelChanged.push_back(label + QLatin1String(" (") + what + QLatin1Char(')'));
            }
        }
        const double seconds =
            std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        if (std::getenv("VSM_MENU_WALK_TRACE")) {
            std::fprintf(stderr, "%-40s %6.2f s  %s\n", label.toUtf8().constData(), seconds,
                         effects.join(QLatin1Char(' ')).toUtf8().constData());
        }
        for (QWidget* shown : ShownWindows()) {
            if (before.windows.count(shown) == 0) {
                shown->close();
            }
        }
        Settle();
        // A change of the view alone (zoom, module colours) needs no fresh copy.
        const bool changed = after.open != before.open || after.document != before.document ||
                             after.path != before.path || after.undo != before.undo ||
                             after.redo != before.redo || after.saved != before.saved;
        if (needsHouse && (changed || !core.IsDocumentOpen())) {
            OpenHouse();
        } else if (!needsHouse && core.IsDocumentOpen()) {
            core.CloseDocument();
            Settle();
        }
    }

    // The enabled, shown leaves of a menu's actions, recursively.
    static void Leaves(const QList<QAction*>& actions, QList<QAction*>& leaves) {
        for (QAction* action : actions) {
            if (action->isSeparator() || !action->isVisible() || !action->isEnabled()) {
                continue;
            }
            if (QMenu* menu = action->menu()) {
                Leaves(menu->actions(), leaves);
            } else {
                leaves.push_back(action);
            }
        }
    }
    // The main menu's leaves, then the tool bar's buttons page by page, run
    // until a pass finds no command left untried (a run enables others).
    void WalkWindow(bool needsHouse) {
        for (int pass = 0; pass < 4; ++pass) {
            bool found = false;
            QList<QAction*> leaves;
            Leaves(window->menuBar()->actions(), leaves);
            for (QAction* action : leaves) {
                const QString name = action->objectName();
                if (!tried.insert(name).second) {
                    continue;
                }
                found = true;
                // The item may have gone with a document reopened since.
                QAction* item = window->Item(name);
                if (item && item->isEnabled() && item->isVisible()) {
                    Run(
                        name, [item] { item->trigger(); }, needsHouse);
                }
            }
            const int pages = core.IsDocumentOpen() ? 4 : 1;
            for (int page = 0; page < pages; ++page) {
                for (QToolButton* button : window->ToolBar->findChildren<QToolButton*>()) {
                    const QString name = button->objectName();
                    if (name.isEmpty() || tried.count(name) != 0) {
                        continue;
                    }
                    if (core.IsDocumentOpen()) {
                        window->SetActivePage(page);
                        Settle();
                    }
                    if (!window->IsButtonShown(name) || !button->isEnabled()) {
                        continue;
                    }
                    tried.insert(name);
                    found = true;
                    Run(
                        name, [button] { button->click(); }, needsHouse);
                }
            }
            if (!found) {
                break;
            }
        }
    }

    // The mouse on the CAD frame, as a user moves and clicks it.
    void Mouse(QEvent::Type type, const QPoint& at, Qt::MouseButton button,
               Qt::MouseButtons buttons) {
        TFrameCadMain* frame = window->CadFrame();
        QCursor::setPos(frame->mapToGlobal(at));
        QMouseEvent event(type, QPointF(at), QPointF(frame->mapToGlobal(at)), button, buttons,
                          Qt::NoModifier);
        QApplication::sendEvent(frame, &event);
    }
    void Click(const QPoint& at, Qt::MouseButton button) {
        Mouse(QEvent::MouseMove, at, Qt::NoButton, Qt::NoButton);
        Mouse(QEvent::MouseButtonPress, at, button, button);
        Mouse(QEvent::MouseButtonRelease, at, button, Qt::NoButton);
        Settle();
    }
    static constexpr int kNotAnArray = -2;
    // A point of the CAD frame where an object of the kind is picked.
    QPoint PointAt(int cadType) {
        TFrameCadMain* frame = window->CadFrame();
        const Tkage& document = *core.GetDocument();
        // The house opens with the same view each time: the point found last
        // is tried first.
        const auto picks = [&](const QPoint& at) {
            const int index = frame->MainControl().PickObjectIndex(TPoint2(at.x(), at.y()));
            const int kind =
                index < 0 ? -1 : document.GetObject(static_cast<unsigned>(index))->GetCadType();
            return index >= 0 && (kind == cadType || (cadType == kNotAnArray && kind != CAD_PANEL));
        };
        if (const auto known = points_.find(cadType);
            known != points_.end() && picks(known->second)) {
            return known->second;
        }
        for (int y = 4; y < frame->height(); y += 6) {
            for (int x = 4; x < frame->width(); x += 6) {
                const int index = frame->MainControl().PickObjectIndex(TPoint2(x, y));
                const int kind =
                    index < 0 ? -1 : document.GetObject(static_cast<unsigned>(index))->GetCadType();
                if (index >= 0 &&
                    (kind == cadType || (cadType == kNotAnArray && kind != CAD_PANEL))) {
                    points_[cadType] = QPoint(x, y);
                    return QPoint(x, y);
                }
            }
        }
        return QPoint(-1, -1);
    }
    // The pop-up menu at the point, the object there selected first or not.
    QMenu* PopUp(const QPoint& at, bool select) {
        if (select) {
            Click(at, Qt::LeftButton);
        }
        Click(at, Qt::RightButton);
        QMenu* menu = window->CadFrame()->PopupMenuRightClick;
        return menu->isVisible() ? menu : nullptr;
    }
    // Every leaf of the pop-up menu at the point, each from a menu opened anew.
    void WalkPopUp(const char* where, int cadType, bool select) {
        OpenHouse();
        const QPoint at = cadType == -1 ? QPoint(8, 8) : PointAt(cadType);
        ASSERT_GE(at.x(), 0) << where;
        QMenu* menu = PopUp(at, select);
        ASSERT_NE(menu, nullptr) << where;
        QList<QAction*> leaves;
        Leaves(menu->actions(), leaves);
        menu->hide();
        EXPECT_GE(leaves.size(), 3) << where;
        QStringList names;
        for (QAction* action : leaves) {
            names.push_back(action->objectName());
        }
        for (const QString& name : names) {
            QMenu* shown = PopUp(at, select);
            ASSERT_NE(shown, nullptr) << where;
            QList<QAction*> now;
            Leaves(shown->actions(), now);
            shown->hide();
            for (QAction* action : now) {
                if (action->objectName() == name) {
                    Run(
                        QString::fromLatin1(where) + QLatin1Char(' ') + name,
                        [action] { action->trigger(); }, true);
                    break;
                }
            }
            // A mouse rotation started by the menu ends before the next one.
            if (window->CancelRotation) {
                window->CancelRotation();
            }
            if (!core.IsDocumentOpen()) {
                OpenHouse();
            }
        }
    }

    // The command a case names, found and made ready to run: a menu item, a
    // tool button (on the first page that shows it) or an item of the CAD
    // frame's pop-up menu ("array ActionEdit" over a PV array, selected;
    // "object ..." over another object; "space ..." over nothing). Empty
    // when it is not there or not enabled.
    std::function<void()> Command(const QString& name) {
        if (QAction* item = window->Item(name)) {
            return [item] { item->trigger(); };
        }
        if (auto* button = window->ToolBar->findChild<QToolButton*>(name)) {
            for (int page = 0; page < 4 && !window->IsButtonShown(name); ++page) {
                window->SetActivePage(page);
                Settle();
            }
            if (!window->IsButtonShown(name) || !button->isEnabled()) {
                return {};
            }
            return [button] { button->click(); };
        }
        const QStringList parts = name.split(QLatin1Char(' '));
        if (parts.size() != 2) {
            return {};
        }
        const int kind = parts[0] == QLatin1String("array")    ? CAD_PANEL
                         : parts[0] == QLatin1String("object") ? kNotAnArray
                                                               : -1;
        const QPoint at = kind == -1 ? QPoint(8, 8) : PointAt(kind);
        QMenu* menu = at.x() < 0 ? nullptr : PopUp(at, kind == CAD_PANEL);
        if (!menu) {
            return {};
        }
        QList<QAction*> leaves;
        Leaves(menu->actions(), leaves);
        menu->hide();
        for (QAction* action : leaves) {
            if (action->objectName() == parts[1]) {
                return [action] { action->trigger(); };
            }
        }
        return {};
    }

    // What a case's command did with its field changed and OK or Cancel.
    struct TOutcome {
        bool found = false;    // the command was there to run
        int dialogs = 0;       // windows it opened
        QString field;         // the field changed in its last window
        QString button;        // the OK pressed
        bool accepted = false; // its last window was answered with OK
        TState before, after;
    };
    // Runs the case's command on the house as opened (or as the last case left
    // it unchanged), changes the case's fields in each window it opens, and
    // answers the last window with OK (ok) or Cancel. The field list: one per
    // window in turn, separated by ";"; in a window, field names separated by
    // ","; empty: the window's first field; "-": none (OK alone; with Cancel
    // the first field is changed); "file:NAME": the file dialog takes NAME in
    // the work folder (for an open, a copy of the sample of that name).
    TOutcome RunCase(const TOkCase& c, bool ok) {
        TOutcome o;
        FreshHouse();
        const QString spec = QString::fromLatin1(c.field);
        const bool file = spec.startsWith(QLatin1String("file:"));
        const std::string named = file ? Work(spec.mid(5).toStdString()) : std::string();
        const bool opens =
            std::string(c.command) == "FileOpenItem" || std::string(c.command) == "TBtnFileOpen";
        if (file && opens) {
            fs::copy_file(std::string(VSM_DATA_DIR) + "/samples/" + spec.mid(5).toStdString(),
                          named, fs::copy_options::overwrite_existing);
        } else if (file) {
            fs::remove(named);
        }
        if (c.first) {
            const std::function<void()> first = Command(QString::fromLatin1(c.first));
            if (!first) {
                return o;
            }
            answerer.armed = true;
            first();
            Settle();
            answerer.armed = false;
        }
        const std::function<void()> command = Command(QString::fromLatin1(c.command));
        if (!command) {
            return o;
        }
        o.found = true;
        o.before = Snapshot(false);
        const int opened = answerer.Answered();
        answerer.acceptFrom = opened;
        answerer.accepted = false;
        const QStringList windows = spec.split(QLatin1Char(';'));
        // Cancel goes to the last window with a field: "+" is a question
        // answered Yes after an OK.
        int cancelAt = static_cast<int>(windows.size()) - 1;
        while (cancelAt > 0 && windows[cancelAt] == QLatin1String("+")) {
            --cancelAt;
        }
        answerer.accept = [&](QWidget* dialog) {
            const int index = answerer.Answered() - opened - 1;
            const bool last = ok ? index + 1 == windows.size() : index == cancelAt;
            if (auto* files = qobject_cast<QFileDialog*>(dialog); files && file) {
                o.field = QStringLiteral("file name");
                TestDriver::TypeFileName(files, QString::fromStdString(named));
                if (!ok) {
                    return false;
                }
                o.accepted = true;
                static_cast<QDialog*>(files)->accept();
                return true;
            }
            if (index >= windows.size()) {
                return false;
            }
            const QString& fields = windows[index];
            QString changed;
            if (fields.isEmpty() || (!ok && last && fields == QLatin1String("-"))) {
                changed = ChangeField(dialog, QString());
            } else if (fields == QLatin1String("+") || fields == QLatin1String("-")) {
                changed = fields;
            } else {
                for (const QString& name : fields.split(QLatin1Char(','), Qt::SkipEmptyParts)) {
                    changed = ChangeField(dialog, name);
                }
            }
            if (last) {
                o.field = changed;
            }
            // Cancel clicked as a user clicks it: the field is left first.
            if (QAbstractButton* cancel = CancelButton(dialog); !ok && last && cancel) {
                cancel->setFocus(Qt::MouseFocusReason);
                QApplication::processEvents();
                QMetaObject::invokeMethod(cancel, &QAbstractButton::click, Qt::QueuedConnection);
                return true;
            }
            QAbstractButton* button = OkButton(dialog);
            if ((!ok && last) || changed.isEmpty() || !button) {
                return false;
            }
            o.button = button->objectName();
            o.accepted = o.accepted || (ok && last);
            button->setFocus(Qt::MouseFocusReason);
            QApplication::processEvents();
            // Clicked from the event loop: an OK that asks a question opens
            // its window while the answerer is free to answer it.
            QMetaObject::invokeMethod(button, &QAbstractButton::click, Qt::QueuedConnection);
            return true;
        };
        if (opens) {
            sink_.Answer(Message::mrYes);
        }
        answerer.armed = true;
        command();
        Settle();
        answerer.armed = false;
        answerer.accept = {};
        o.dialogs = answerer.Answered() - opened;
        o.after = Snapshot(false, &o.before);
        for (QWidget* shown : ShownWindows()) {
            if (o.before.windows.count(shown) == 0) {
                shown->close();
            }
        }
        if (window->CancelRotation) {
            window->CancelRotation();
        }
        Settle();
        // What an OK changed stays for the next case, which compares with the
        // house as it finds it; another document or none is replaced by the
        // house.
        const TState& a = o.before;
        const TState& b = o.after;
        reopen_ = reopen_ || a.open != b.open || a.document != b.document || a.path != b.path;
        return o;
    }

    App::TApplicationCore core;
    std::unique_ptr<App::TMainForm> window;
    // The house as saved by the first opening; set when the open house
    // changed and must be opened anew.
    std::string saved_;
    bool reopen_ = true;
    std::map<int, QPoint> points_;
    TModalAnswerer answerer;
    int terminated = 0;
    int started = 0;
    int clipboard = 0;
    int ran = 0;
    std::set<QString> tried;
    QStringList dead;
    // The windows each command opened.
    std::map<QString, int> dialogs;
    // Commands whose dialog, answered with Cancel, changed something.
    QStringList cancelChanged;
};

TEST_F(MenuWalk, NoEnabledMenuItemIsDead) {
    const auto data = FolderState(VSM_DATA_DIR);

    WalkWindow(false);
    EXPECT_GT(ran, 5);
    // The document's commands on the house, the file commands again among them.
    tried.clear();
    OpenHouse();
    WalkWindow(true);
    WalkPopUp("array", CAD_PANEL, true);
    WalkPopUp("object", kNotAnArray, false);
    WalkPopUp("space", -1, false);

    EXPECT_GT(ran, 60);
    EXPECT_TRUE(dead.isEmpty()) << dead.join(QLatin1Char(' ')).toStdString();
    EXPECT_TRUE(cancelChanged.isEmpty()) << cancelChanged.join(QLatin1Char(' ')).toStdString();
    // The OK table names every command walked, and those it says open no
    // dialog open none.
    QStringList unlisted, opened;
    for (const auto& [label, count] : dialogs) {
        const TOkCase* found = nullptr;
        for (const TOkCase& c : kOkCases) {
            if (label == QLatin1String(c.command)) {
                found = &c;
            }
        }
        if (!found) {
            unlisted.push_back(label);
        } else if (found->change == TOk::NoDialog && count != 0) {
            opened.push_back(label);
        }
    }
    EXPECT_TRUE(unlisted.isEmpty()) << unlisted.join(QLatin1Char(' ')).toStdString();
    EXPECT_TRUE(opened.isEmpty()) << opened.join(QLatin1Char(' ')).toStdString();
    EXPECT_EQ(FolderState(VSM_DATA_DIR), data) << "a command wrote into the checkout's data";
}

TEST_F(MenuWalk, OkAfterOneChangedFieldChangesWhatTheItemNames) {
    QStringList wrong;
    const bool trace = std::getenv("VSM_MENU_WALK_TRACE") != nullptr;
    for (const TOkCase& c : kOkCases) {
        if (c.change == TOk::NoDialog) {
            continue; // the walk checks it opens nothing
        }
        // VSM_MENU_WALK_ONLY=A,B: those cases alone (to look at one).
        if (const char* only = std::getenv("VSM_MENU_WALK_ONLY");
            only && !QString::fromLatin1(only)
                         .split(QLatin1Char(','))
                         .contains(QString::fromLatin1(c.command))) {
            continue;
        }
        const bool hasOk = c.change == TOk::Document || c.change == TOk::Settings ||
                           c.change == TOk::Path || c.change == TOk::File;
        // The same field changed, then Cancel: nothing may change.
        if (hasOk) {
            const TOutcome o = RunCase(c, false);
            const QString changed = CancelChanges(o.before, o.after);
            const QString kept = CancelKept(QString::fromLatin1(c.command));
            const std::string named =
                std::string(c.field).rfind("file:", 0) == 0 && c.change != TOk::Path
                    ? Work(std::string(c.field).substr(5))
                    : std::string();
            if (!named.empty() && fs::exists(named)) {
                wrong.push_back(QString::fromLatin1(c.command) +
                                QLatin1String(" Cancel (wrote the file)"));
            }
            if (!o.found || o.field.isEmpty() || !Kept(changed, kept)) {
                wrong.push_back(QString::fromLatin1(c.command) + QLatin1String(" Cancel (") +
                                (!o.found            ? QStringLiteral("not there")
                                 : o.field.isEmpty() ? QStringLiteral("no field")
                                                     : changed) +
                                QLatin1Char(')'));
            }
            if (trace) {
                std::fprintf(stderr, "CANCEL %-32s field %-24s changed %s\n", c.command,
                             o.field.toUtf8().constData(), changed.toUtf8().constData());
            }
        }
        const auto start = std::chrono::steady_clock::now();
        const TOutcome o = RunCase(c, true);
        const double seconds =
            std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        const TState& before = o.before;
        const TState& after = o.after;
        const bool document = after.image != before.image && after.modified;
        // A settings dialog's OK may also bring the document's results up to
        // date (the economics taken again from the tariff files).
        const bool settings = SettingsChanged(before, after);
        const bool file = QString::fromLatin1(c.field).startsWith(QLatin1String("file:"));
        const std::string named =
            file ? Work(QString::fromLatin1(c.field).mid(5).toStdString()) : std::string();
        const bool path = file && after.path == named && fs::exists(named);
        const bool written = file && fs::exists(named) && fs::file_size(named) > 0;
        QString seen = !o.found                           ? QStringLiteral("not there")
                       : path                             ? QStringLiteral("path")
                       : written && c.change == TOk::File ? QStringLiteral("file")
                       : document && settings             ? QStringLiteral("document and settings")
                       : document                         ? QStringLiteral("document")
                       : settings                         ? QStringLiteral("settings")
                       : after.image != before.image      ? QStringLiteral("bytes, not modified")
                                                          : QStringLiteral("nothing");
        if (trace) {
            std::fprintf(stderr, "%5.2f s ", seconds);
            std::fprintf(
                stderr, "OK %-32s dialog %-24s field %-24s ok %-12s %s %s msg %d %s\n", c.command,
                answerer.Names()
                    .mid(answerer.Answered() - o.dialogs)
                    .join(QLatin1Char(','))
                    .toUtf8()
                    .constData(),
                o.field.toUtf8().constData(), o.button.toUtf8().constData(),
                seen.toUtf8().constData(), CancelChanges(before, after).toUtf8().constData(),
                static_cast<int>(after.messages - before.messages),
                after.messages > before.messages ? Messages().back().c_str() : "");
        }
        const bool right =
            !o.found                    ? false
            : c.change == TOk::Document ? document
            : c.change == TOk::Settings ? settings
            : c.change == TOk::Path     ? path
            : c.change == TOk::File     ? written
            : c.change == TOk::NoDialog
                ? o.dialogs == 0
                : Kept(CancelChanges(before, after), CancelKept(QString::fromLatin1(c.command)));
        if (!right || (hasOk && !o.accepted)) {
            wrong.push_back(
                QString::fromLatin1(c.command) + QLatin1String(" (") +
                (o.found && hasOk && !o.accepted ? QStringLiteral("no field or no OK") : seen) +
                QLatin1Char(')'));
        }
    }
    EXPECT_TRUE(wrong.isEmpty()) << wrong.join(QLatin1Char(' ')).toStdString();
}

} // namespace

} // namespace app_ui_menuwalk_test_file
