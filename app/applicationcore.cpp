#include "app/applicationcore.h"
#include "app/calcmessages.h"

#include "app/commandline.h"
#include "app/documentplots.h"
#include "app/saveset.h"
#include "app/sectionpayload.h"
#include "core/documentversion.h"
#include "core/folders.h"
#include "core/moneyscale.h"
#include "core/programstate.h"
#include "core/progress.h"
#include "core/unitconverter.h"
#include "platform/files.h"
#include "document/documentfile.h"
#include "economics/econo.h"
#include "iv/ivsystem.h"
#include "model/panel.h"
#include "reports/econochohyo.h"
#include "reports/powerchohyo.h"
#include "wizard/calccadwizard.h"

#include <algorithm>
#include <stdexcept>
#include <cstdio>
#include <optional>
#include <string>
#include <utility>

namespace App {

namespace {
namespace applicationcore_detail {

// Images one after the other, each after its length, as one image.
std::vector<char> JoinedImages(const std::vector<std::vector<char>>& images) {
    std::vector<char> joined;
    for (const std::vector<char>& image : images) {
        const auto size = static_cast<uint32_t>(image.size());
        for (int shift = 0; shift < 32; shift += 8) {
            joined.push_back(static_cast<char>((size >> shift) & 0xffu));
        }
        joined.insert(joined.end(), image.begin(), image.end());
    }
    return joined;
}

// The images JoinedImages joined.
std::vector<std::vector<char>> SplitImages(const std::vector<char>& joined) {
    std::vector<std::vector<char>> images;
    std::size_t at = 0;
    while (joined.size() - at >= 4) {
        uint32_t size = 0;
        for (int i = 0; i < 4; ++i) {
            size |= static_cast<uint32_t>(static_cast<unsigned char>(joined[at + i])) << (8 * i);
        }
        at += 4;
        if (size > joined.size() - at) {
            break;
        }
        images.emplace_back(joined.begin() + static_cast<std::ptrdiff_t>(at),
                            joined.begin() + static_cast<std::ptrdiff_t>(at + size));
        at += size;
    }
    return images;
}

// A report's columns (the power or the economy report's) put back by Undo or
// Redo of a step, from the image to put back and the step's other image.
// Every build of the report's rows (a run's, a report window's) sets the
// label column's heading, which the saved columns hold: it belongs to the
// rows, as what a run writes beside its results does. A step whose images
// hold the same heading did not change it, and the heading stays as it
// stands (a run since the step set it); a step that changed it (its dialog
// built the rows) puts its own back.
void ReadStepKeepingLabelHeading(std::vector<TFieldConfig>& columns,
                                 const std::function<void(const std::vector<char>&)>& read,
                                 const std::vector<char>& to, const std::vector<char>& from) {
    const auto heading = [&columns] {
        return columns.empty()
                   ? std::optional<std::pair<std::string, std::string>>()
                   : std::make_optional(std::make_pair(columns.front().GetTitle(),
                                                       columns.front().GetUnit()));
    };
    const auto now = heading();
    read(from);
    const auto stepOther = heading();
    read(to);
    const auto stepTo = heading();
    if (now && stepTo && stepOther == stepTo) {
        columns.front().SetTitle(now->first);
        columns.front().SetUnit(now->second);
    }
}

} // namespace applicationcore_detail
} // namespace

const TCarriedSection* TSettingCarry::Find(int32_t tag) const {
    for (const TCarriedSection& record : Records) {
        if (record.Tag == tag) {
            return &record;
        }
    }
    return nullptr;
}

void TSettingCarry::Put(TCarriedSection record) {
    for (TCarriedSection& kept : Records) {
        if (kept.Tag == record.Tag) {
            kept = std::move(record);
            return;
        }
    }
    Records.push_back(std::move(record));
}

TApplicationCore::TApplicationCore(TOptions options) : options_(std::move(options)) {
    // Both editions start in metres; a saved choice replaces it when the
    // settings file is read below.
    GlobalUnitConverter().SetMetric();
    SetDocumentPath("");
    document_ = CreateZuzi();
    iv_ = CreateIV();
    watt_ = CreateWatt();
    econo_ = CreateEcono();
    RebindPowerReports(false);
    RebindEconomyReports();
    ResetPlots(documentPath_);
    ResetWizard();
    // The document and default reports are created here once they are built.
    loadedVersion_ = {};
    EnsureTempDir();
    EnsureDocumentDir();
    // The temporaries of writers that ended before they put them in place
    // (a killed run's settings, kept copies, backups of the samples), in the
    // folders of the program's own files; a project's folder is swept when
    // it is opened or saved.
    for (const std::string& folder : {GetTempDir(), GetDocumentDir(), GetSettingsDir(),
                                      ProgramFolder()}) {
        Platform::Files::RemoveStaleTemporaries(folder);
    }

    autoSave_ = std::make_unique<TAutoSave>();
    // A backup carries no result files: its record says so.
    autoSave_->DocumentWriter = [this](const std::string& path) {
        const SaveSet::TSaveRecord backup = SaveSet::BackupRecord();
        return WriteDocument(path, &backup);
    };
    autoSave_->NameSource = [this] { return documentPath_; };
    // A run alone removes what ended runs left in the temporary folder, and
    // a window alone offers their backups.
    if (!instanceLock_.IsOtherInstanceRunning()) {
        RemoveScratchFiles();
        if (!options_.BatchMode) {
            autoSave_->Recover();
        }
    }

    // The user module database is loaded (and converted) here once the
    // equipment databases are built.
    PhotonData = false;
    ExtraModules.clear();
    Progress::ClearAbort();
    documentOpen_ = false;
    newDocument_ = false;

    LoadSettings();
    // The project's model in the default currency the settings file kept.
    econo_ = CreateEcono();
    RebindEconomyReports();
    ResetEcoCurrencyScales();
    plots_->NameEconomyChannels(*econo_);
    // The Photon data item's click handler saves the settings, which writes
    // nothing yet.
    SaveSettings();
}

TApplicationCore::~TApplicationCore() {
    // The scratch file of the locus runs.
    std::remove((GetTempDir() + "/KISEKI.TMP").c_str());
    DeleteZuzi();
    // The backup goes while the document path is still known.
    autoSave_.reset();
}

std::unique_ptr<Tkage> TApplicationCore::CreateZuzi() {
    auto document = std::make_unique<Tkage>();
    document->ColorSetting = &ColorSetting;
    Tsetubi setubi = document->GetSetubi();
    setubi.timeConfig = &TimeConfig;
    // The site defaults of the settings file, which the open document holds.
    if (document_) {
        const Tsetubi& current = document_->GetSetubi();
        setubi.SetMetpvFolder(current.GetMetpvFolder());
        setubi.tmy3Folder = current.tmy3Folder;
        setubi.defaultAlbedo = current.defaultAlbedo;
        setubi.defaultUseSnowData = current.defaultUseSnowData;
    }
    document->SetSetubi(setubi);
    document->SetModuleDatabaseProvider([this](Tpv& database) {
        database = ModuleDatabase;
        for (const Tpvmodule& module : ExtraModules) {
            database.Modules.push_back(module);
        }
    });
    document->SetHistoryChangeHandler([this] {
        if (OnHistoryChange) {
            OnHistoryChange();
        }
    });
    document->SetProjectParts(ProjectParts());
    return document;
}

std::vector<Tkage::TProjectPart> TApplicationCore::ProjectParts() {
    // Each part as its section is saved, read back over the open object; the
    // objects are asked for at each use, as File New and Open replace them.
    const auto image = [](const std::function<void(HBINFILE)>& write) {
        std::optional<TCarriedSection> section = WrittenSection(0, write);
        if (!section) {
            throw std::runtime_error("a part of the project could not be written");
        }
        return std::move(section->Payload);
    };
    const auto read = [](const std::vector<char>& bytes, const std::function<bool(HBINFILE)>& r) {
        ReadSectionPayload(TCarriedSection{0, bytes}, r);
    };
    Tkage::TProjectPart iv{[this, image] { return image([this](HBINFILE f) { iv_->Write(f); }); },
                           [this, read](const std::vector<char>& bytes) {
                               read(bytes, [this](HBINFILE f) { return iv_->Read(f); });
                           }};
    // The yield settings' section also records what a run writes beside its
    // results, which an edit does not change: their conditions and module
    // areas, the output control they were curtailed by (the applied side
    // and the capacities taken from the design, which only a run or its
    // reflection into the results sets), and the period of them that the
    // reports and the power page show. They stay with the results.
    Tkage::TProjectPart yield{
        [this, image] { return image([this](HBINFILE f) { watt_->WriteDocument(f); }); },
        [this, read](const std::vector<char>& bytes) {
            Twatt& watt = *watt_;
            const TSysInf conditions = watt.resultConditions;
            const bool loaded = watt.resultConditionsLoaded;
            const std::vector<double> areas = watt.inverterModuleAreas;
            const bool results = !watt.results.empty();
            const TResultViewSelection reportSelection = watt.reportSelection;
            const TResultViewSelection pageSelection = watt.pageSelection;
            const PowerControl::TOutputPowerControl applied = watt.GetOutputPowerControl();
            read(bytes, [&watt](HBINFILE f) {
                return watt.ReadDocument(f, watt.totalModuleArea, false);
            });
            watt.resultConditions = conditions;
            watt.resultConditionsLoaded = loaded;
            watt.inverterModuleAreas = areas;
            if (results) {
                watt.reportSelection = reportSelection;
                watt.pageSelection = pageSelection;
            }
            PowerControl::TOutputPowerControl& control = watt.GetOutputPowerControl();
            control.AppliedTarget = applied.AppliedTarget;
            control.AppliedModel = applied.AppliedModel;
            control.AppliedEnabled = applied.AppliedEnabled;
            control.AppliedModelValid = applied.AppliedModelValid;
            // The capacities the user typed are the edit's.
            PowerControl::TCapacity& capacity = control.Capacity;
            const std::vector<double> typed = capacity.UserCapacities;
            capacity = applied.Capacity;
            capacity.UserCapacities = typed;
        }};
    Tkage::TProjectPart wizard{
        [this, image] { return image([this](HBINFILE f) { wizard_->Write(f); }); },
        [this, read](const std::vector<char>& bytes) {
            read(bytes, [this](HBINFILE f) { return wizard_->Read(f); });
        }};
    // The report columns of the document, which the report settings write.
    Tkage::TProjectPart report{
        [this, image] {
            return image(
                [this](HBINFILE f) { powerReport_->WriteSettings(f, TPowerChohyo::kSettingsTag); });
        },
        [this, read](const std::vector<char>& bytes) {
            read(bytes, [this](HBINFILE f) {
                return powerReport_->ReadSettings(f, TPowerChohyo::kSettingsTag);
            });
        }};
    report.ReadStep = [this, readReport = report.Read](const std::vector<char>& to,
                                                       const std::vector<char>& from) {
        applicationcore_detail::ReadStepKeepingLabelHeading(powerReport_->columns, readReport, to,
                                                            from);
    };
    Tkage::TProjectPart economyReport{
        [this, image] {
            return image([this](HBINFILE f) {
                economyReport_->WriteSettings(f, TEconoChohyo::kSettingsTag);
            });
        },
        [this, read](const std::vector<char>& bytes) {
            read(bytes, [this](HBINFILE f) {
                return economyReport_->ReadSettings(f, TEconoChohyo::kSettingsTag);
            });
        }};
    economyReport.ReadStep = [this, readReport = economyReport.Read](
                                 const std::vector<char>& to, const std::vector<char>& from) {
        applicationcore_detail::ReadStepKeepingLabelHeading(economyReport_->columns, readReport,
                                                            to, from);
    };
    using applicationcore_detail::JoinedImages;
    using applicationcore_detail::SplitImages;
    // The economy: the project currency, the cost record and tariff and a
    // quotation too large for them (sections 18, 5 and the long quotation),
    // read back as an open reads them, onto a cost record of its own.
    Tkage::TProjectPart economy{
        [this, image] {
            TEcono& econo = *econo_;
            std::vector<std::vector<char>> sections{
                image([&econo](HBINFILE f) { econo.WriteCurrency(f, 1); }),
                image([&econo](HBINFILE f) { econo.WriteEconomySection(f); })};
            if (econo.HasLongQuotation()) {
                sections.push_back(image([&econo](HBINFILE f) { econo.WriteLongQuotation(f); }));
            }
            return JoinedImages(sections);
        },
        [this, read](const std::vector<char>& bytes) {
            TEcono& econo = *econo_;
            const std::vector<std::vector<char>> sections = SplitImages(bytes);
            if (sections.size() < 2) {
                return;
            }
            // The images are the present writer's.
            const int version = DocumentFormatVersion();
            SetDocumentFormatVersion(DocumentFile::kWrittenVersion);
            read(sections[0], [&econo](HBINFILE f) {
                econo.ReadCurrency(f, 1);
                return true;
            });
            econo.SystemCost = TSystemCost();
            const bool fromSettings = econo.Tariff.LoadedFromSettings;
            read(sections[1], [&econo](HBINFILE f) {
                econo.ReadEconomySection(f);
                return true;
            });
            econo.Tariff.LoadedFromSettings = fromSettings;
            if (sections.size() > 2) {
                read(sections[2], [&econo](HBINFILE f) {
                    econo.ReadLongQuotation(f);
                    return true;
                });
            }
            SetDocumentFormatVersion(version);
        }};
    // The power and economy plots, the economy plots' money units.
    Tkage::TProjectPart plots{
        [this] {
            std::optional<std::vector<char>> plots = plots_->StepImage();
            if (!plots) {
                throw std::runtime_error("a part of the project could not be written");
            }
            return std::move(*plots);
        },
        [this](const std::vector<char>& bytes) { plots_->ReadStepImage(bytes); }};
    // The integrated report the report library's editor hands back.
    Tkage::TProjectPart integratedReport{
        [this] { return IntegratedReportImage(); },
        [this](const std::vector<char>& bytes) { ReadIntegratedReportImage(bytes); }};
    return {iv, yield, wizard, report, economyReport, economy, plots, integratedReport};
}

std::unique_ptr<TIV> TApplicationCore::CreateIV() const {
    auto iv = std::make_unique<TIV>();
    iv->Reset();
    // The settings file's option, which the calculator being replaced holds.
    if (iv_) {
        iv->GlobalCurveOption = iv_->GlobalCurveOption;
    }
    return iv;
}

std::unique_ptr<Twatt> TApplicationCore::CreateWatt() const {
    auto watt = std::make_unique<Twatt>();
    watt->SetSystemStep(systemStep_);
    if (watt_) {
        const Twatt& from = *watt_;
        watt->stdIntervalMinutes = from.stdIntervalMinutes;
        watt->stdShadowLinked = from.stdShadowLinked;
        watt->stdDisplayMode = from.stdDisplayMode;
        watt->showCadWindow = from.showCadWindow;
        watt->stdJisCoefficients = from.stdJisCoefficients;
        for (std::size_t slot = 1; slot < from.pvTempCalc.size(); ++slot) {
            Twatt::CopyPvTempCalc(from.pvTempCalc[slot], watt->pvTempCalc[slot]);
            watt->pvTempSelection[slot] = from.pvTempSelection[slot];
        }
        watt->lossFactors[1] = from.lossFactors[1];
    }
    return watt;
}

void TApplicationCore::DeleteZuzi() {
    if (document_) {
        document_->DeselectAllObjects();
        if (OnDocumentDeleting) {
            OnDocumentDeleting();
        }
        document_.reset();
    }
}

void TApplicationCore::ReplaceWithFresh() {
    // Built before the old ones go: they take over the settings file's values.
    std::unique_ptr<Tkage> document = CreateZuzi();
    DeleteZuzi();
    document_ = std::move(document);
    iv_ = CreateIV();
    watt_ = CreateWatt();
    econo_ = CreateEcono();
    RebindPowerReports(false);
    RebindEconomyReports();
    carry_ = TProjectCarry();
    ResetPlots(documentPath_);
    ResetWizard();
    loadedVersion_ = {};
    if (OnDocumentReplaced) {
        OnDocumentReplaced();
    }
}

void TApplicationCore::ResetWizard() {
    wizard_ = std::make_unique<TCalcCADWizard>(document_.get(), iv_.get(), watt_.get());
}

namespace {

// Per inverter the strings it uses and its longest one, as the wiring of the
// cells gives them: a tree rebuilt from the cells knows only their places, and
// an inverter without used strings is an unfinished circuit to the calculation.
void CountWiredStrings(TivSyst& system) {
    for (TivInv& inv : system.Inverters) {
        inv.StringCount = 0;
        inv.SeriesCount = 0;
        for (const TivStr& string : inv.Strings) {
            const auto wired = std::count_if(string.Modules.begin(), string.Modules.end(),
                                             [](const Tivmodule& m) { return m.ArrayIndex >= 0; });
            if (wired > 0) {
                ++inv.StringCount;
                inv.SeriesCount = std::max(inv.SeriesCount, static_cast<int32_t>(wired));
            }
        }
    }
}

} // namespace

int TApplicationCore::RunDesignWizard() {
    wizardModules_ = WorkingModuleDatabase();
    // The wired cells enter the I-V system inside the wizard's step.
    const auto built = [this] {
        std::vector<const Tpanel*> panels;
        for (unsigned i = 0; i < document_->GetPanelCount(); ++i) {
            panels.push_back(document_->GetPanel(i));
        }
        iv_->MapPanelCells(panels);
        CountWiredStrings(iv_->Syst);
    };
    const int result =
        document_->RunCadWizard(&ColorSetting, &wizardModules_, 0, wizard_.get(), built);
    if (result == 1) {
        // The design as built takes the design rules of the check before a
        // yield run: what would refuse Calculate is said now.
        for (const RunCheck::TRule rule :
             {RunCheck::TRule::Wiring, RunCheck::TRule::Tilt, RunCheck::TRule::Overlap}) {
            if (const auto finding = RunCheck::CheckYieldRule(RunCheckSubject(), rule)) {
                CalcMessages::Warn(finding->Text);
                break;
            }
        }
    } else {
        ResetWizard();
    }
    return result;
}

int TApplicationCore::RunDesignWizardKeepingInputs() {
    TCalcCADWizard saved(document_.get(), iv_.get(), watt_.get());
    saved.CopyInputs(*wizard_);
    const int result = RunDesignWizard();
    if (result != 1) {
        wizard_->CopyInputs(saved);
    }
    return result;
}

void TApplicationCore::ResetPlots(const std::string& documentPath) {
    // Fresh plots: nothing of the previous document's looks stays when a
    // default file is missing.
    plots_ = std::make_unique<TDocumentPlots>();
    plots_->Reset(ProgramFolder(), documentPath, *iv_, *watt_, *econo_);
}

void TApplicationCore::SetDocumentPath(const std::string& path) {
    if (autoSave_) {
        autoSave_->DeleteBackup();
    }
    documentPath_ = path;
    if (autoSave_ && !path.empty()) {
        autoSave_->LogDocument();
    }
}

void TApplicationCore::AutoSaveSettingChosen(const TAutoSave* chosen) {
    if (chosen) {
        autoSave_->Assign(*chosen);
        if (autoSave_->IsEnabled()) {
            autoSave_->Backup();
            autoSave_->LogDocument();
        } else {
            autoSave_->DeleteBackup();
        }
    }
    SaveSettings();
}

bool TApplicationCore::OpenCommandLineDocument() {
    const std::vector<std::string>& arguments = options_.Arguments;
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        const std::string& argument = arguments[i];
        // A command file named like a document is the batch request's.
        if (argument == "--bat") {
            ++i;
            continue;
        }
        if (argument.rfind("/bat=", 0) == 0) {
            continue;
        }
        if (IsDocumentPath(argument) && OpenDocumentFile(argument)) {
            return true;
        }
    }
    return false;
}

bool TApplicationCore::FirstIdle() {
    if (firstIdleDone_) {
        return true;
    }
    firstIdleDone_ = true;
    // The report library's callbacks are registered here once it is built.
    for (const std::string& file : BatchRequests(options_.Arguments)) {
        if (!RunBatchFile) {
            std::fprintf(stderr, "vesmira: batch mode is not available here (%s)\n", file.c_str());
            return false;
        }
        // A later command file may build on what an earlier one wrote.
        if (!RunBatchFile(file)) {
            return false;
        }
    }
    return true;
}

} // namespace App
