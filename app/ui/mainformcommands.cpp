// The main window's commands: the File menu, the time bar, the settings
// dialogs of the "その他" menu and the Help menu.

#include "app/ui/mainform.h"

#include "app/applicationcore.h"
#include "app/moduleconversion.h"
#include "app/programvalues.h"
#include "app/ui/aboutbox.h"
#include "app/ui/autosavesettingfrm.h"
#include "cadview/ui/formcadcolors.h"
#include "cadview/ui/framecadview.h"
#include "core/currency.h"
#include "core/message.h"
#include "core/moneyscale.h"
#include "core/programstate.h"
#include "core/textutil.h"
#include "core/ui/calabortfrm.h"
#include "core/ui/filefilters.h"
#include "core/ui/print.h"
#include "document/facilityinformation.h"
#include "document/kage.h"
#include "economics/equipmentextractor.h"
#include "economics/ui/costaccountingfrm.h"
#include "economics/ui/formcurrencysetting.h"
#include "economics/ui/frmden.h"
#include "equipment/moduledatabase.h"
#include "equipment/ui/inverterdatabasefrm.h"
#include "equipment/ui/moduledatabasefrm.h"
#include "localisation/formattext.h"
#include "localisation/transstring.h"
#include "localisation/ui/formsettinglang.h"
#include "localisation/ui/formtranslation.h"
#include "localisation/ui/stdcontrols.h"
#include "reports/econochohyo.h"
#include "roofplan/ui/fszmoduleautosetfrm.h"
#include "roofplan/ui/fszpanelautosetfrm.h"
#include "platform/locale.h"
#include "weather/meteodb.h"

#include <QAction>
#include <QDesktopServices>
#include <QDialog>
#include <QFileDialog>
#include <QFileInfo>
#include <QGuiApplication>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QSlider>
#include <QUrl>

#include <filesystem>
#include <memory>

namespace App {

namespace {

const Dovuvaz_VesmiraIni& WindowTexts() {
    return *Translation::TransString().GetVesmiraIni();
}

} // namespace

std::string TMainForm::AskDocumentPath(QWidget* owner, const std::string& folder, bool save) {
    QFileDialog dialog(owner);
    dialog.setObjectName(save ? QStringLiteral("SaveDialog") : QStringLiteral("OpenDialog"));
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setNameFilters(QtNameFilters(WindowTexts().FileType.VSM));
    dialog.setDirectory(QString::fromStdString(folder));
    if (save) {
        dialog.setAcceptMode(QFileDialog::AcceptSave);
        dialog.setFileMode(QFileDialog::AnyFile);
        dialog.setDefaultSuffix(QStringLiteral("vsm"));
    } else {
        dialog.setAcceptMode(QFileDialog::AcceptOpen);
        dialog.setFileMode(QFileDialog::ExistingFile);
    }
    while (dialog.exec() == QDialog::Accepted && !dialog.selectedFiles().isEmpty()) {
        const QString chosen = dialog.selectedFiles().front();
        // A read-only file is not written over; the dialog asks again.
        if (save && QFileInfo::exists(chosen) && !QFileInfo(chosen).isWritable()) {
            continue;
        }
        return chosen.toStdString();
    }
    return std::string();
}

// ---- File ----

void TMainForm::FileNewItemClick() {
    const bool wasOpen = core_.IsDocumentOpen();
    const Tkage* before = Document();
    core_.FileNew();
    if (wasOpen && Document() == before) {
        return; // answered No
    }
    if (timeBarShown_) {
        timeBarShown_ = false;
        Item(QStringLiteral("TimeBarItem"))->setChecked(false);
        TimeTrackBar_pnl->hide();
    }
    UpdateMenuStates();
    if (WizardOnFileNew && Document() && Document()->Dialogs.WizardDialog) {
        RunDesignWizard();
    }
}

int TMainForm::RunDesignWizard() {
    const int result = core_.RunDesignWizard();
    Frame3dCad->update();
    UpdateMenuStates();
    return result;
}

void TMainForm::CADWizardItemClick() {
    core_.RunDesignWizardKeepingInputs();
    Frame3dCad->update();
    RefreshConditionsList();
    UpdateMenuStates();
}

void TMainForm::FileOpenItemClick() {
    core_.FileOpen();
    activateWindow();
}

void TMainForm::FileCloseItemClick() {
    core_.FileClose();
    if (!core_.IsDocumentOpen()) {
        SetupPageControls(-1);
    }
}

void TMainForm::FileSaveItemClick() {
    core_.FileSave();
    ShowSavedCaption();
    RepaintActivePage();
}

void TMainForm::FileSaveAsItemClick() {
    core_.FileSaveAs();
    ShowSavedCaption();
    RepaintActivePage();
}

bool TMainForm::ConfirmExit() {
    // The question of every path that replaces the project, in Exit's words.
    return core_.ConfirmReplaceDocument(WindowTexts().Message.SaveBeforeExit);
}

void TMainForm::ApplicationExitItemClick() {
    // This way out writes no settings file, and the closing of the windows
    // that follows the application's end asks nothing more.
    if (ConfirmExit()) {
        exitConfirmed_ = true;
        Terminate();
    }
}

// ---- the 3D page's time bar ----

void TMainForm::TimeBarItemClick() {
    if (Tkage* document = Document()) {
        const int year = document->GetTime().GetYear();
        int days = 0;
        for (int month = 1; month <= 12; ++month) {
            days += Ttime::DaysInMonth(year, month);
        }
        // Positions 0 .. maximum are January 1 to December 31.
        const QSignalBlocker blocker(TimeTrackBar_md);
        TimeTrackBar_md->setMaximum(days - 1);
    }
    timeBarShown_ = !timeBarShown_;
    Item(QStringLiteral("TimeBarItem"))->setChecked(timeBarShown_);
    TimeTrackBar_pnl->setVisible(timeBarShown_);
    Frame3dCad->update();
}

// ---- その他 ----

void TMainForm::SettingForAutoSaveItemClick() {
    TAutoSaveSetting_frm dialog(this, core_.GetAutoSave());
    const bool ok = dialog.exec() == QDialog::Accepted;
    core_.AutoSaveSettingChosen(ok ? &dialog.GetAutoSave() : nullptr);
    RepaintActivePage();
}

void TMainForm::CADColorSettingsItemClick() {
    TColor_Select_CAD_frm dialog(this, &core_.ColorSetting);
    if (dialog.exec() != QDialog::Accepted) {
        return;
    }
    core_.SaveSettings();
    if (core_.IsDocumentOpen()) {
        // The plates take their colours from the scheme when they are made.
        Frame3dCad->Control().InvalidatePlates();
        Frame3dCad->update();
    }
}

void TMainForm::PVModuleDatabaseItemClick() {
    // The folders the editor's file dialogs start in are the settings file's.
    TProgramValues& values = ProgramValues();
    TModuleEditorFolders folders{values.ModuleImportFolder, values.ExportFolder};
    // Prices in the economics model's currency; the publisher's modules
    // beside the user's while its switch is on.
    TPV_Module_DataBase_frm dialog(this, core_.GetEcono().GetCurrency(1),
                                   core_.PhotonData ? &core_.PhotonModules : nullptr,
                                   core_.PhotonData, folders);
    const bool ok = dialog.exec() == QDialog::Accepted;
    values.ModuleImportFolder = folders.ModuleData;
    values.ExportFolder = folders.Csv;
    if (!ok) {
        return;
    }
    core_.WriteSettingFile();
    // The editor wrote the user's file; the program takes it up again. The
    // active database is joined from it (and the publisher's, while on) at
    // each use.
    ModuleDatabase::LoadFromFile(core_.ModuleDatabase, false);
    ConvertModuleData();
}

int TMainForm::ConvertModuleData() {
    const auto& texts = Translation::TransString().GetVesmiraIni()->ModuleDB;
    std::unique_ptr<TCalAbort_frm> progress;
    TModuleConversionDisplay display;
    display.Open = [&] {
        progress = std::make_unique<TCalAbort_frm>(this);
        progress->setWindowTitle(QString::fromStdString(texts.CnvMdlMsg0));
        progress->RadioGroup->hide();
        progress->resize(320, progress->height());
        progress->SetAlphaBlend(false);
        progress->CancelBtn->setText(QString::fromStdString(texts.CnvMdlMsg1));
        if (const QScreen* screen = progress->screen()) {
            progress->move(screen->availableGeometry().center() - progress->rect().center());
        }
        progress->show();
        QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    };
    display.Step = [&](const std::string& caption, const std::string& label, bool failures) {
        progress->setWindowTitle(QString::fromStdString(caption));
        QLabel* text = progress->Cal_lbl;
        text->setText(QString::fromStdString(label));
        if (failures) {
            // The longer text starts at the left edge.
            text->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
            text->setGeometry(8, text->y(), progress->width() - 16, text->height());
        }
        text->repaint();
    };
    display.Close = [&] {
        progress.reset();
        QGuiApplication::restoreOverrideCursor();
    };
    return core_.ConvertModuleData(display);
}

void TMainForm::AutoModuleSetteiClick() {
    // No module choice here: the plans choose their modules.
    const Tmdl_set_param standard;
    TFsz_Module_autoset_frm dialog(this, true, &standard, nullptr, core_.HouseLayoutDefaults);
    if (dialog.exec() != QDialog::Accepted) {
        return;
    }
    core_.HouseLayoutDefaults = dialog.Param();
    core_.WriteSettingFile();
}

void TMainForm::AutoPanelSetteiClick() {
    // Mode 0: no module, rack size or row spacing here.
    const Tmdl_set_param standard;
    TFsz_Panel_autoset_frm dialog(this, core_.RackLayoutDefaults, nullptr, nullptr, 3, &standard,
                                  0);
    if (dialog.exec() != QDialog::Accepted) {
        return;
    }
    core_.RackLayoutDefaults = dialog.Param();
    core_.WriteSettingFile();
}

void TMainForm::PhotonDataItemClick() {
    core_.SetPhotonData(Item(QStringLiteral("PhotonDataItem"))->isChecked());
}

void TMainForm::InverterDatabaseItemClick() {
    TInverter_DataBase_frm dialog(this, core_.GetEcono().GetCurrency(1), core_.PhotonData);
    dialog.exec();
}

void TMainForm::ItemLangSettingClick() {
    TFormSettingLang dialog(this);
    if (dialog.exec() == QDialog::Accepted) {
        // The language file holds the window's design texts; its caption names
        // the program and the document.
        const QString caption = windowTitle();
        Translation::Translate("TMainForm", this);
        setWindowTitle(caption);
    }
}

void TMainForm::ItemOmbrixClick() {
    if (Tkage* document = Document(); document && core_.IsDocumentOpen()) {
        // The user's station table is read again once the import has run.
        Tsetubi setubi = document->GetSetubi();
        setubi.InvalidateStationTable(8);
        document->SetSetubi(setubi);
    }
    Meteo::StartWeatherImportProgram();
}

// ---- Help ----

std::string TMainForm::HelpFilePath() {
    return ProgramFolder() + "/Vesmira.chm";
}

void TMainForm::HelpIndexItemClick() {
    const std::string path = HelpFilePath();
    if (std::filesystem::exists(path) &&
        QDesktopServices::openUrl(QUrl::fromLocalFile(QString::fromStdString(path)))) {
        return;
    }
    Message::TInfoDialog dialog;
    dialog.Show(UnescapeNewlines(Localisation::FormatText(
        Translation::TransString().GetVesmiraIni()->Message.HelpNotInstalled, path)));
}

namespace {

void OpenLocalFile(const std::string& path) {
    QDesktopServices::openUrl(QUrl::fromLocalFile(QString::fromStdString(path)));
}

} // namespace

std::string TMainForm::TechnicalDocPath() {
    return ProgramFolder() + "/" +
           (Platform::ActiveLocale() == "JPN" ? "Vesmira技術資料.pdf"
                                              : "Vesmira Technical Documentation.pdf");
}

std::string TMainForm::TutorialPath() {
    return ProgramFolder() + "/Tutorial";
}

bool TMainForm::IsInstalled(const std::string& path) {
    std::error_code error;
    return std::filesystem::exists(path, error);
}

// Both commands are disabled while their documents are not installed.
void TMainForm::TechnicalDocIndexItemClick() {
    OpenLocalFile(TechnicalDocPath());
}

void TMainForm::TutorialIndexItemClick() {
    OpenLocalFile(TutorialPath());
}

void TMainForm::StandardSettingsForPowerCalcItemClick() {
    Tkage* document = Document();
    if (document && document->EditPowerSettings(1) == 1) {
        core_.SaveSettings();
    }
}

void TMainForm::RecalculateEconomy() {
    core_.RecalculateEconomy();
    RepaintEconomyPages();
}

void TMainForm::CalculateCostItemClick() {
    // The economy page shows what was calculated.
    SetActivePage(kEconomyPage);
    SetupPageControls(kEconomyPage);
    RecalculateEconomy();
}

void TMainForm::VersionInfoItemClick() {
    TAboutBox box(this);
    box.exec();
}

void TMainForm::CurrencyItemClick() {
    TFormCurrencySetting dialog(nullptr, core_.IsDocumentOpen(), &core_.GetEcono());
    // The project's currency with the money scales and graphs it resets: one
    // step named by the dialog.
    if (RunDocumentDialog(dialog, [&] {
            if (core_.IsDocumentOpen() && dialog.Changed()) {
                // The money scales start again from the new currency's
                // default; the economy run rebuilds the document report's rows.
                core_.ResetEcoCurrencyScales();
                core_.ApplyCurrencyToEconomyGraphs();
                core_.GetStandardEconomyReport().InitColumns();
            }
        }) != QDialog::Accepted) {
        return;
    }
    if (core_.IsDocumentOpen() && dialog.Changed()) {
        RepaintEconomyPages();
    }
    core_.WriteSettingFile();
}

void TMainForm::CostConfigItemClick() {
    if (!core_.IsDocumentOpen()) {
        return;
    }
    const TEquipmentExtractor extractor(core_.GetDocument(), &core_.GetWatt(), core_.PhotonData);
    Common::Print::TPrinter printer;
    printer.SetTitle(Translation::TransString().GetVesmiraIni()->PrintTitle.QuotationEditor);
    TCost_Accounting_frm dialog(this, &core_.GetEcono(),
                                core_.GetDocument()->FacilityInformation.get(), &extractor,
                                &printer);
    // The costs are one step named by the dialog; the economy run after it none.
    if (RunDocumentDialog(dialog) == QDialog::Accepted) {
        RecalculateEconomy();
    }
    RepaintActivePage();
}

// The tariffs reach the economics through the tariff files the dialog writes:
// after OK the economics run again on them.
void TMainForm::ChargeTypeSettingItemClick() {
    Tfrm_den dialog(this, core_.GetEcono());
    if (dialog.exec() == QDialog::Accepted && core_.IsDocumentOpen()) {
        RecalculateEconomy();
    }
    RepaintActivePage();
}

} // namespace App
