/*
 * Builds the main window and keeps its menus, tool bar and pages in step with the document that
 * the application core holds. The construction code enters items and buttons by name in shared
 * maps; the refresh methods later look them up there and enable an entry only when the document
 * state allows it and a command stands behind it. The core drives the window through callbacks set
 * in BindCore: showing, closing or replacing a document binds or unbinds the 3D frame and
 * refreshes the controls. These callbacks and some program-wide hooks capture the window, so the
 * destructor has to clear them.
 */
#include "app/ui/mainform.h"

#include "app/applicationcore.h"
#include "app/calccommands.h"
#include "app/periodchoice.h"
#include "app/programvalues.h"
#include "app/ui/foliosethost.h"
#include "app/ui/qtdocumentdialogs.h"
#include "app/demodirector.h"
#include "app/ui/resultpages.h"
#include "cadview/sceneshadowmaker.h"
#include "cadview/caddrawer.h"
#include "cadview/ui/cadoptionaccess.h"
#include "cadview/ui/framecadmain.h"
#include "cadview/ui/framecadview.h"
#include "cadview/viewcommands.h"
#include "core/exportfolder.h"
#include "core/progress.h"
#include "core/programstate.h"
#include "core/ui/print.h"
#include "localisation/transstring.h"
#include "localisation/ui/formtranslation.h"
#include "localisation/ui/stdcontrols.h"
#include "localisation/ui/uifont.h"
#include "platform/files.h"
#include "platform/locale.h"
#include "roofplan/ui/fszinputmenus.h"
#include "roofplan/ui/fszsetteifrm.h"
#include "yield/rundisplay.h"

#include <QAction>
#include <QComboBox>
#include <QHBoxLayout>
#include <QApplication>
#include <QGridLayout>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPixmap>
#include <QPrinterInfo>
#include <QProcess>
#include <QProgressBar>
#include <QScrollBar>
#include <QSlider>
#include <QTabWidget>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

namespace App {

namespace {

// The names are plain ASCII. The same string serves as the Qt object name and as the key of
// items_, menus_, buttons_ and built_, so a spelling that differs between two places makes a
// lookup fail without a message.
QString Name(const char* name) {
    return QString::fromLatin1(name);
}

// Pages are numbered by the order in which they are added: ActivePage returns this tab index and
// SetupPageControls takes it as its mode. Inserting a page in the middle shifts the numbers of
// those after it.
QWidget* MakePage(QTabWidget* pages, const char* name, const char* caption) {
    auto* page = new QWidget(pages);
    page->setObjectName(Name(name));
    pages->addTab(page, QString::fromUtf8(caption));
    return page;
}

// A result page's paint box; the result pages draw into it once they are built.
void AddPaintBox(QWidget* page, const char* name) {
    auto* layout = new QVBoxLayout(page);
    layout->setContentsMargins(0, 0, 0, 0);
    auto* box = new QWidget(page);
    // The box is found again by this name, as UpdateIvPaintBox does with IV_Pb.
    box->setObjectName(Name(name));
    // A plain QWidget shows its parent's background unless it fills its own, so without this the
    // white set in the palette would not appear.
    box->setAutoFillBackground(true);
    QPalette palette = box->palette();
    palette.setColor(QPalette::Window, Qt::white);
    box->setPalette(palette);
    layout->addWidget(box);
}

} // namespace

// The order of the steps matters. The menus come first because ApplyLocaleItems reaches into
// items_, the pages come before BindCadFrame and BindFrame because these need the 3D frame, and
// the font and the translation are applied once the controls exist to receive them. The core must
// outlive the window, since the destructor still writes to it.
TMainForm::TMainForm(TApplicationCore& core, QWidget* parent) : QMainWindow(parent), core_(core) {
    setObjectName(QStringLiteral("MainForm"));
    setWindowTitle(QStringLiteral("MainForm"));
    // The new process gets the document path as its one argument and runs detached, so closing
    // this window does not end it.
    StartInstance = [](const QString& document) {
        QProcess::startDetached(QCoreApplication::applicationFilePath(), {document});
    };
    Terminate = [] { QApplication::quit(); };
    // Every export and print dialog, the report library's too, starts by one
    // rule (core/exportfolder.h): the export folder, else the document's.
    Common::SetExportFolderSources(
        {[] { return ProgramValues().ExportFolder; }, [this] { return core_.GetDocumentPath(); }});
    // This function captures nothing of the window, so it can stay installed after the window is
    // gone, unlike the hooks that the destructor clears.
    TFszInputMenus::OutputFolder() = [] { return Common::ExportStartFolder(); };

    BuildMenus();
    BuildToolBar();
    BuildPages();
    BindCadFrame();
    BuildStatusBar();
    BuildCalcControls();
    BuildDemo();
    ApplyLocaleItems();

    ApplyUiFont(this);
    Translation::Translate("TMainForm", this);
    setMinimumSize(400, 300);

    hasPrinter_ = !QPrinterInfo::availablePrinters().isEmpty();
    BindCore();
    BindFrame();

    // A progress interface for the document reader and writer.
    Progress::StepProgressHooks().SetMaximum = [this](int steps) { UpdateProgress(0, steps); };
    // The first argument of UpdateProgress picks the action: 0 comes with the number of steps, 1
    // advances by one step and its second argument is unused here, hence the 0.
    Progress::StepProgressHooks().Step = [this] { UpdateProgress(1, 0); };

    instanceTimer_ = new QTimer(this);
    // Fires once for each start, so a further instance needs the timer to be started again.
    instanceTimer_->setSingleShot(true);
    connect(instanceTimer_, &QTimer::timeout, this, [this] { StartNextInstance(); });

    // Mode -1 stands for no page: the groups of page buttons are hidden, and close, save and print
    // are disabled until a document is shown.
    SetupPageControls(-1);
    UpdateMenuStates();
    UpdateUndoButtons();

    // The pan bars start in the middle, which leaves equal room both ways; a range of 0 to 100
    // gives 50.
    for (QScrollBar* bar : {CAD_x_sclb, CAD_y_sclb}) {
        bar->setValue((bar->maximum() + bar->minimum()) / 2);
    }
    LoadCoverPicture();
    resize(kCoverWidth, kWindowHeight);
    lastMinutePosition_ = TimeTrackBar_hm->value();
    lastDayPosition_ = TimeTrackBar_md->value();
    // value(0) yields an empty family name when the list is empty, where indexing the list would
    // be an error.
    StatusBar->setFont(QFont(UiFontFamilies(QStringLiteral("ＭＳ ゴシック")).value(0)));
    const QString caption = QString::fromStdString(ProgramValues().ProductCaption);
    setWindowTitle(caption);
    setAcceptDrops(true);
    // Key preview: the window sees the keys of all its controls first.
    qApp->installEventFilter(this);
    // The application's filter already sees the frame's events, and it runs before the filters of
    // single objects. An event for the frame can therefore reach eventFilter twice, unless the
    // first pass consumes it.
    Frame3dCad->installEventFilter(this);
}

// Clears what outlives the window but points into it: the report callbacks, the global hooks and
// the functions stored in the core. Whoever adds a callback capturing this to the core or to a
// global hook has to add its reset here, or the next call would run on a destroyed object.
TMainForm::~TMainForm() {
    // The report library keeps no callbacks into a window that is gone.
    FoliosetHost::UnregisterCallbacksOf(this);
    // Taken off first, so that events sent while the rest is torn down do not come back through
    // eventFilter.
    qApp->removeEventFilter(this);
    Common::SetExportFolderSources({});
    Progress::StepProgressHooks() = {};
    // Done while the frame and the core are both alive, because it clears pointers on the two
    // sides: the document's drawer and the frame's view settings.
    UnbindFrame();
    // The options window goes before the frame that reads its record.
    cadFrame_->SetCadOptionAccess(nullptr);
    cadFrame_->OnEnabledChanged = nullptr;
    core_.AskOpenPath = nullptr;
    core_.AskSavePath = nullptr;
    core_.OnShowDocument = nullptr;
    core_.OnCloseDocument = nullptr;
    core_.OnHistoryChange = nullptr;
    core_.OnDocumentDeleting = nullptr;
    core_.OnDocumentReplaced = nullptr;
    core_.RebuildOldEconomyGraphs = nullptr;
    core_.RecalculateEconomyGraphs = nullptr;
    core_.IsDemoTimerRunning = nullptr;
    Progress::StopDemoLink().StopDemo = nullptr;
    cadFrame_->DemoCaption = nullptr;
}

// ---- construction ----

QAction* TMainForm::AddItem(QMenu* menu, const char* name, const char* caption,
                            std::function<void()> command) {
    // The action belongs to its menu and is deleted with it. The name has to be unique: a second
    // item with the same name would replace the first in items_, and the refreshes would then no
    // longer reach the first one. Separators are not registered.
    auto* action = new QAction(QString::fromUtf8(caption), menu);
    action->setObjectName(Name(name));
    menu->addAction(action);
    items_[Name(name)] = action;
    itemOrder_.push_back(Name(name));
    if (command) {
        // Membership in built_ is what lets the refreshes enable the item later. An item without a
        // command stays out and remains disabled, whatever the document state allows, until a
        // binding supplies a command.
        built_.insert(Name(name));
        // The signal's checked flag is dropped, so a command for a checkable item has to read the
        // state from the action. Passing this as the context ends the connection with the window.
        connect(action, &QAction::triggered, this, [command = std::move(command)] { command(); });
    } else {
        action->setEnabled(false);
    }
    return action;
}

// Without a parent the menu goes into the menu bar. Only sub-menus enter itemOrder_, so
// UnbuiltItems does not report the menus of the bar.
QMenu* TMainForm::AddMenu(QMenu* parent, const char* name, const char* caption) {
    QMenu* menu = parent ? parent->addMenu(QString::fromUtf8(caption))
                         : menuBar()->addMenu(QString::fromUtf8(caption));
    // The name goes to the menu, not to its action, whose own object name stays empty. EnableBuilt
    // relies on this when it asks the menu for the name.
    menu->setObjectName(Name(name));
    menus_[Name(name)] = menu;
    // The menu's action is stored like an ordinary item, so UpdateMenuStates can enable or hide a
    // whole sub-menu by its name.
    items_[Name(name)] = menu->menuAction();
    if (parent) {
        itemOrder_.push_back(Name(name));
    }
    return menu;
}

// Many items are added here without a command and so begin disabled. The bindings and the check of
// the sub-menus stand at the end because they need the items to be there; an item added after them
// would be missed by that check.
void TMainForm::BuildMenus() {
    // The File menu.
    QMenu* file = AddMenu(nullptr, "File", "ファイル(&F)");
    AddItem(file, "FileNewItem", "新規作成(&N)", [this] { FileNewItemClick(); });
    AddItem(file, "FileOpenItem", "開く(&O)", [this] { FileOpenItemClick(); });
    AddItem(file, "FileCloseItem", "閉じる(&C)", [this] { FileCloseItemClick(); });
    AddItem(file, "FileSaveItem", "上書き保存(&S)", [this] { FileSaveItemClick(); });
    AddItem(file, "FileSaveAsItem", "名前をつけて保存(&A)...", [this] { FileSaveAsItemClick(); });
    file->addSeparator();
    AddItem(file, "QuotationTemplateItem", "見積書作成(&Q)",
            [this] { QuotationTemplateItemClick(); });
    AddItem(file, "FoliosetItem", "統合レポート編集");
    file->addSeparator();
    QMenu* print = AddMenu(file, "PrintItem", "印刷(&P)");
    AddItem(print, "TotalPrintItem", "統合レポート", [this] { TotalPrintItemClick(); });
    AddItem(print, "TotalPrintSetUpItem", "統合印刷(&S)");
    AddItem(print, "TotalPrintV2Item", "統合レポートVer2(&V)", [this] { TotalPrintV2ItemClick(); });
    AddItem(print, "CADPrintItem", "3D CAD(&C)", [this] { CADPrintItemClick(); });
    AddItem(print, "IVKessenPrintItem", "I-V特性・結線(&I)", [this] { IVKessenPrintItemClick(); });
    AddItem(print, "PowerPrintItem", "発電量(&P)", [this] { PowerPrintItemClick(); });
    QMenu* ecoPrint = AddMenu(print, "EcoDataPrintItem", "経済性(&E)");
    AddItem(ecoPrint, "EcoYearlyPrintItem", "年間グラフ(&Y)", [this] { EcoYearlyPrintItemClick(); });
    AddItem(ecoPrint, "EcoRecoveryPrintItem", "コスト償還グラフ(&R)",
            [this] { EcoRecoveryPrintItemClick(); });
    AddItem(ecoPrint, "EcoChargePrintItem", "電気料金グラフ(&C)",
            [this] { EcoChargePrintItemClick(); });
    AddItem(ecoPrint, "EcoQuotationPrintItem", "見積書(&Q)",
            [this] { EcoQuotationPrintItemClick(); });
    AddItem(print, "KessenPrintItem", "結線(&W)", [this] { KessenPrintItemClick(); });
    QMenu* preview = AddMenu(file, "PrintPreviewItem", "印刷プレビュー(&V)");
    AddItem(preview, "TotalPrintPreviewItem", "統合レポート",
            [this] { TotalPrintPreviewItemClick(); });
    AddItem(preview, "CADPrintPreviewItem", "3D CAD(&C)", [this] { CADPrintPreviewItemClick(); });
    AddItem(preview, "IVKessenPrintPreviewItem", "I-V特性・結線(&I)",
            [this] { IVKessenPrintPreviewItemClick(); });
    AddItem(preview, "PowerPrintPreviewItem", "発電量(&P)",
            [this] { PowerPrintPreviewItemClick(); });
    QMenu* ecoPreview = AddMenu(preview, "EcoDataPrintPreviewItem", "経済性(&E)");
    AddItem(ecoPreview, "EcoYearlyPrintPreviewItem", "年間グラフ(&Y)",
            [this] { EcoYearlyPrintPreviewItemClick(); });
    AddItem(ecoPreview, "EcoRecoveryPrintPreviewItem", "コスト償還グラフ(&R)",
            [this] { EcoRecoveryPrintPreviewItemClick(); });
    AddItem(ecoPreview, "EcoChargePrintPreviewItem", "電気料金グラフ(&C)",
            [this] { EcoChargePrintPreviewItemClick(); });
    AddItem(ecoPreview, "EcoQuotationPreviewItem", "見積書(&Q)",
            [this] { EcoQuotationPreviewItemClick(); });
    AddItem(preview, "KessenPrintPreviewItem", "結線(&W)",
            [this] { KessenPrintPreviewItemClick(); });
    file->addSeparator();
    AddItem(file, "ApplicationExitItem", "終了(&X)", [this] { ApplicationExitItemClick(); });

    QMenu* wizard = AddMenu(nullptr, "CAD_Wizard", "設計支援(&W) ");
    AddItem(wizard, "CADWizardItem", "入力ウィザード(&W)");

    // The model: site, objects and view.
    QMenu* model = AddMenu(nullptr, "Kankyo_menu", "3D　CAD(&C)");
    AddItem(model, "FacilityInformationItem", "物件情報登録");
    AddItem(model, "InstallationLocationItem", "設置場所(&L)");
    QMenu* site = AddMenu(model, "SiteItem", "敷地・方位(&S)");
    AddItem(site, "MenuItemSite", "敷地(&S)");
    AddItem(site, "MenuItemAzimuth", "方位(&A)");
    model->addSeparator();
    AddItem(model, "PVArrayItem", "太陽電池アレイ(&A)");
    AddItem(model, "HouseItem", "家屋(&H)");
    AddItem(model, "BuildingItem", "ビル(&B)");
    AddItem(model, "TowerItem", "角錐・角柱(&T)");
    AddItem(model, "PolyItem", "多面体(&P)");
    AddItem(model, "FreeFormItem", "任意形状(&F)");
    AddItem(model, "TreeItem", "樹木(&T)");
    AddItem(model, "SkylineItem", "スカイライン(&K)");
    AddItem(model, "MenuItemSection", "太陽電池設置区画");
    AddItem(model, "HaikeiItem", "インポート(&M)");
    model->addSeparator();
    AddItem(model, "RelocationItem", "再配置(&R)");
    AddItem(model, "DraftPictureItem", "地図画像");
    AddItem(model, "HorizonItem", "地平線");
    AddItem(model, "InspectorItem", "インスペクタ");
    AddItem(model, "ObjectsGroupItem", "グループ(&G)");
    AddItem(model, "CadOptionItem", "ポインタ設定");
    model->addSeparator();
    QMenu* view = AddMenu(model, "ViewItem", "表示(&V)");
    AddItem(view, "ViewPointItem", "画面表示(&V)");
    AddItem(view, "ViewSettingItem", "表示設定(&V)");
    AddItem(view, "MenuViewBookMark", "視点一覧表示");
    AddItem(view, "TitenTimeItem", "地点・日時表示(&X)");
    AddItem(view, "MdlColItem", "モジュール色変更(&C)");
    AddItem(view, "ZoomInItem", "拡大(&I)");
    AddItem(view, "ZoomOutItem", "縮小(&O)");
    AddItem(view, "TransOrgItem", "原点に移動(&U)");

    // Shadows.
    QMenu* shadow = AddMenu(nullptr, "Zuzi_Cal_menu", "影計算(&S)");
    AddItem(shadow, "SelectShadowType", "影判断の条件(&C) ");
    AddItem(shadow, "TimeOfDateItem", "日時(&T)");
    AddItem(shadow, "ShadowSimulationItem", "連続表示(&V)");
    // Qt flips the check mark before it emits triggered, so the command already finds the new
    // state in the action.
    AddItem(shadow, "TimeBarItem", "時間軸表示(&B)", [this] { TimeBarItemClick(); })
        ->setCheckable(true);
    QMenu* locus = AddMenu(shadow, "ShadowLocusItem", "影軌跡(&L)");
    AddItem(locus, "ShadowLocusRunItem", "影軌跡計算(&K)");
    AddItem(locus, "HanshaItem", "反射検証");
    AddItem(shadow, "TimeSettingsItem", "基準時間選択(&Z)");

    QMenu* iv = AddMenu(nullptr, "IV_menu", "I-Vカーブ(&I)");
    AddItem(iv, "ModuleStructureItem", "電気回路構成(&D)");
    AddItem(iv, "ShadowPatternItem", "影パターン(&S)");
    AddItem(iv, "ParameterItem", "パラメータ(&P)");
    AddItem(iv, "GraphConfigItem", "グラフ設定(&G)");
    iv->addSeparator();
    AddItem(iv, "IVPVCalculationItem", "計算(&C)");
    AddItem(iv, "ResultItem", "計算結果(&R)");
    AddItem(iv, "SaveInCSVItem", "CSV保存(&V)");
    AddItem(iv, "SaveInBMPItem", "BMP保存(&B) ");

    QMenu* power = AddMenu(nullptr, "Watt_menu", "発電量予測(&P)");
    AddItem(power, "SettingsForPowerCalcItem", "電力計算設定(&P)");
    AddItem(power, "OutputPowerControlSettingItem", "出力制御設定");
    AddItem(power, "PowerGraphConfigItem", "グラフ設定(&G)");
    AddItem(power, "ConditionsListItem", "主要計算条件一覧(&L)");
    QMenu* measured = AddMenu(power, "NEDODataItem", "実測データ読込(&M)");
    AddItem(measured, "LoadNEDODataItem", "NEDOデータ（&N) ");
    AddItem(measured, "LoadMeasuredDataItem", "変換データ（&T) ");
    power->addSeparator();
    AddItem(power, "PowerCalcItem", "計算(&C)");
    AddItem(power, "PeriodChoicePanelItem", "期間選択表示")->setCheckable(true);
    AddItem(power, "ReportSettingsItem", "帳票設定(&S)");
    AddItem(power, "ShowReportItem", "帳票(&R)");

    QMenu* economy = AddMenu(nullptr, "Economy_menu", "経済性(&E)");
    AddItem(economy, "CostConfigItem", "コスト設定(&S)", [this] { CostConfigItemClick(); });
    AddItem(economy, "LoadConfigItem", "負荷電力量設定(&L)", [this] { LoadConfigItemClick(); });
    AddItem(economy, "ChargeTypeSettingItem", "電気料金契約プラン(&P)",
            [this] { ChargeTypeSettingItemClick(); });
    AddItem(economy, "EcoGraphConfigItem", "グラフ設定(&G)");
    economy->addSeparator();
    AddItem(economy, "CalculateCostItem", "計算(&C)");
    AddItem(economy, "Eco_ReportSetingsItem", "帳票設定(&S)");
    AddItem(economy, "Eco_ShowReportItem", "帳票(&R)");
    AddItem(economy, "CurrencyItem", "通貨設定(&M)", [this] { CurrencyItemClick(); });

    QMenu* other = AddMenu(nullptr, "Other_menu", "その他(&O)");
    QMenu* colours = AddMenu(other, "ColorationSettingsItem", "配色の設定(&S)");
    AddItem(colours, "GraphColorSettingsItem", "グラフの配色(&G)",
            [this] { GraphColorSettingsItemClick(); });
    AddItem(colours, "CADColorSettingsItem", "ＣＡＤの配色(&C)",
            [this] { CADColorSettingsItemClick(); });
    AddItem(other, "PVModuleDatabaseItem", "太陽電池データベース(&P)",
            [this] { PVModuleDatabaseItemClick(); });
    AddItem(other, "InverterDatabaseItem", "インバータデータベース(&I)",
            [this] { InverterDatabaseItemClick(); });
    // Added without a command because its usability depends on a condition: the binding below
    // supplies the command together with the test, which a plain entry in built_ could not
    // express.
    AddItem(other, "PhotonDataItem", "Photonデータ使用")->setCheckable(true);
    // Usable while the publisher's file is installed; the OEM edition never uses it.
    BindCommand("PhotonDataItem", [this] { PhotonDataItemClick(); },
                [] { return EditionCode != 19 && TApplicationCore::HasPhotonModuleFile(); });
    AddItem(other, "SettingForAutoSaveItem", "自動バックアップ設定(&B)",
            [this] { SettingForAutoSaveItemClick(); });
    AddItem(other, "ItemCommandHistorySetting", "操作履歴設定");
    QMenu* standards = AddMenu(other, "StandardSettingsItem", "帳票項目の設定(&R)");
    AddItem(standards, "ChohyoSettingsItem", "発電量予測の項目(&P)");
    AddItem(standards, "EcoChohyoSettingsItem", "経済性の項目(&E)");
    AddItem(standards, "StandardSettingsForPowerCalcItem", "電力計算設定の標準設定(&C)");
    QMenu* roofPlan = AddMenu(other, "RoofPlanSettingsItem", "屋根伏図入力設定(&R)");
    AddItem(roofPlan, "Menu_settei", "詳細設定(&O)", [this] {
        // The user's defaults for plans without settings of their own.
        TFusezu_info standard;
        standard.SetDefault();
        TFsz_settei_frm dialog(this, &core_.DefaultPlanSettings, true, standard);
        // A cancelled dialog saves nothing; the settings are written only after it was accepted.
        if (dialog.exec() == QDialog::Accepted) {
            core_.SaveSettings();
        }
    });
    AddItem(roofPlan, "Menu_auto_module_settei", "太陽電池モジュール設定(&M)",
            [this] { AutoModuleSetteiClick(); });
    AddItem(roofPlan, "Menu_auto_panel_settei", "太陽電池アレイ設定(&A)",
            [this] { AutoPanelSetteiClick(); });
    QMenu* report = AddMenu(other, "FoliosetUserSettingsItem", "統合レポートのユーザー設定");
    AddItem(report, "ConvertCoefficientItem", "換算係数設定(&M)",
            [this] { ConvertCoefficientItemClick(); });
    other->addSeparator();
    AddItem(other, "ItemLangSetting", "言語設定", [this] { ItemLangSettingClick(); });
    AddItem(other, "ItemOmbrix", "気象データインポート", [this] { ItemOmbrixClick(); });
    other->addSeparator();
    AddItem(other, "StartDemoItem", "デモ開始(&D)", [this] { StartDemoItemClick(); });
    AddItem(other, "ModifyDemoItem", "デモ編集(&M)", [this] { ModifyDemoItemClick(); });

    QMenu* help = AddMenu(nullptr, "Help_menu", "ヘルプ(&H)");
    AddItem(help, "HelpIndexItem", "ヘルプ(&I)", [this] { HelpIndexItemClick(); });
    AddItem(help, "TechnicalDocIndexItem", "技術資料(&D)");
    AddItem(help, "TutorialIndexItem", "チュートリアル(&T)");
    help->addSeparator();
    AddItem(help, "VersionInfoItem", "バージョン情報(&A)...", [this] { VersionInfoItemClick(); });

    // The locus view's menu (Zuzi_Kiseki_Menu), shown in place of the main
    // menu while the view is on.
    const auto locusItem = [this](const char* name, const char* caption,
                                  std::function<void()> command) {
        // These entries are plain actions directly in the menu bar. They start hidden and are
        // collected in locusMenuItems_ so that they can be switched as a group. They are not put
        // in itemOrder_, so UnbuiltItems leaves them out.
        QAction* action = menuBar()->addAction(QString::fromUtf8(caption));
        action->setObjectName(Name(name));
        action->setVisible(false);
        items_[Name(name)] = action;
        built_.insert(Name(name));
        connect(action, &QAction::triggered, this, [command = std::move(command)] { command(); });
        locusMenuItems_.push_back(action);
    };
    locusItem("LocusCloseItem", "閉じる(&Q)", [this] { CloseLocusView(); });
    locusItem("PrintLocusItem", "印刷(&P)", [this] { PrintLocusItemClick(); });
    // Its legend item does nothing.
    locusItem("LocusIndexItem", "凡例表示(", [] {});

    BindCadCommands();
    BindCalcItems();
    // A sub-menu is usable when one of its items is.
    for (const auto& [name, menu] : menus_) {
        if (!menu->menuAction()->parent() || menuBar()->actions().contains(menu->menuAction())) {
            // A menu of the bar counts as built whatever it holds, so it can be opened and shows
            // its disabled items.
            built_.insert(name);
            continue;
        }
        for (QAction* action : menu->actions()) {
            // Only direct items with a name of their own count. The action of a nested sub-menu
            // has an empty object name, so a sub-menu is not made usable by another one inside it.
            if (!action->isSeparator() && built_.count(action->objectName()) != 0) {
                built_.insert(name);
            }
        }
        if (built_.count(name) == 0) {
            menu->menuAction()->setEnabled(false);
        }
    }
}

// The counterpart of AddItem for the tool bar. Both write to built_, so a button must not carry
// the name of a menu item: one having a command would make the other count as built as well.
void TMainForm::AddButton(const char* name, const char* caption, std::function<void()> command) {
    auto* button = new QToolButton(ToolBar);
    button->setObjectName(Name(name));
    button->setText(QString::fromUtf8(caption));
    button->setToolButtonStyle(Qt::ToolButtonTextOnly);
    button->setAutoRaise(true);
    // The action returned by addWidget is kept beside the button because a tool bar shows and
    // hides a widget through that action; calling setVisible on the button itself has no lasting
    // effect.
    TButton entry{button, ToolBar->addWidget(button)};
    if (command) {
        built_.insert(Name(name));
        connect(button, &QToolButton::clicked, this, [command = std::move(command)] { command(); });
    } else {
        // The tool bar keeps its widgets' enabled state in step with their places.
        entry.place->setEnabled(false);
    }
    buttons_[Name(name)] = entry;
}

void TMainForm::BuildToolBar() {
    ToolBar = addToolBar(QStringLiteral("ToolBar"));
    ToolBar->setObjectName(QStringLiteral("ToolBar"));
    ToolBar->setMovable(false);
    // The buttons call the same handlers as the menu items, so a change in a handler takes effect
    // in both places.
    AddButton("TBtnNew", "新規", [this] { FileNewItemClick(); });
    AddButton("TBtnFileOpen", "開く", [this] { FileOpenItemClick(); });
    AddButton("TBtnFileClose", "閉じる", [this] { FileCloseItemClick(); });
    AddButton("TBtnFileSave", "保存", [this] { FileSaveItemClick(); });
    AddButton("TBtnPrint", "印刷", [this] { TBtnPrintClick(); });
    // This separator is not entered in buttons_, so it stays visible on each page.
    ToolBar->addSeparator()->setObjectName(QStringLiteral("ToolButton1"));
    // The 3D CAD page.
    AddButton("TBtnBig", "拡大");
    AddButton("TBtnSmall", "縮小");
    AddButton("TBtnReLocate", "再配置");
    AddButton("TBtnArray", "アレイ");
    AddButton("TBtnHouse", "家屋");
    AddButton("TBtnBuild", "ビル");
    AddButton("ToolButtonPanelSettingArea", "設置区画");
    AddButton("TBtnTower", "角錐・角柱");
    AddButton("TBtnFree", "任意形状");
    AddButton("TBtnTree", "樹木");
    AddButton("TBtnPoly", "多面体");
    AddButton("TBtnSkyline", "地平線");
    AddButton("TBtnMap", "地図画像");
    AddButton("TBtnHaikei", "背景");
    AddButton("TBtnDate", "日時");
    AddButton("TBtnContinue", "連続表示");
    AddButton("TBtnKiseki", "影軌跡");
    QAction* separator = ToolBar->addSeparator();
    separator->setObjectName(QStringLiteral("ToolButton2"));
    // Entered with a null button so that ShowButton can hide the separator by name. Code that
    // walks buttons_ must therefore check the button pointer, as EnableButton and UnbuiltItems do.
    buttons_[QStringLiteral("ToolButton2")] = TButton{nullptr, separator};
    AddButton("TBtnUndo", "元に戻す", [this] { TBtnUndoClick(); });
    AddButton("TBtnRedo", "やり直し", [this] { TBtnRedoClick(); });
    // The I-V page.
    AddButton("TBtnIVCal", "計算");
    AddButton("TBtnModuleStructure", "電気回路構成");
    AddButton("TBtnPattern", "影パターン");
    AddButton("TBtnIVGraphConfig", "グラフ設定");
    // The power page.
    AddButton("TBtnPowerCal", "計算");
    AddButton("TBtnPowerConfig", "電力計算設定");
    AddButton("TBtnPowerGraphConfig", "グラフ設定");
    AddButton("TBtnPowerReport", "帳票");
    AddButton("TBtnPowerReportConfig", "帳票設定");
    // The economy page.
    AddButton("TBtnCostConfig", "コスト設定", [this] { CostConfigItemClick(); });
    AddButton("TBtnLoadConfig", "負荷電力設定", [this] { LoadConfigItemClick(); });
    AddButton("TBtnEcoGraphConfig", "グラフ設定");
    AddButton("TBtnEcoCal", "計算");
    BindCadButtons();
}

void TMainForm::BuildPages() {
    // The cover and the page control share one layout, both with stretch 1. ShowDocument and
    // ShowCover show one and hide the other, and the visible one takes the whole area.
    auto* client = new QWidget(this);
    client->setObjectName(QStringLiteral("ClientArea"));
    auto* layout = new QVBoxLayout(client);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    setCentralWidget(client);

    cover_illustration = new QLabel(client);
    cover_illustration->setObjectName(QStringLiteral("cover_illustration"));
    cover_illustration->setAlignment(Qt::AlignCenter);
    // Without an explicit minimum a label asks for at least the size of its picture, and the
    // window could not be made smaller than the cover.
    cover_illustration->setMinimumSize(1, 1);
    layout->addWidget(cover_illustration, 1);

    Vsmr_Page = new QTabWidget(client);
    Vsmr_Page->setObjectName(QStringLiteral("Vsmr_Page"));
    layout->addWidget(Vsmr_Page, 1);
    Zuzi_sht = MakePage(Vsmr_Page, "Zuzi_sht", "3D CAD");
    IV_sht = MakePage(Vsmr_Page, "IV_sht", "I-V特性 グラフ");
    Watt_sht = MakePage(Vsmr_Page, "Watt_sht", "発電量グラフ");
    Eco_sht = MakePage(Vsmr_Page, "Eco_sht", "経済性グラフ");
    AddPaintBox(IV_sht, "IV_Pb");
    // The result selectors above the I-V graph, each behind its own caption;
    // the row takes its own height only, the graph the rest of the page.
    auto* selectors = new QWidget(IV_sht);
    selectors->setObjectName(QStringLiteral("IV_selector_pnl"));
    selectors->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    auto* selectorRow = new QHBoxLayout(selectors);
    selectorRow->setContentsMargins(4, 2, 4, 2);
    Cal_kekka_lbl = new QLabel(QStringLiteral("計算結果　上段："), selectors);
    Cal_kekka_lbl->setObjectName(QStringLiteral("Cal_kekka_lbl"));
    Cal_kekka_u_CB = new QComboBox(selectors);
    Cal_kekka_u_CB->setObjectName(QStringLiteral("Cal_kekka_u_CB"));
    Cal_kekka_d_lbl = new QLabel(QStringLiteral("下段："), selectors);
    Cal_kekka_d_lbl->setObjectName(QStringLiteral("Cal_kekka_d_lbl"));
    Cal_kekka_d_CB = new QComboBox(selectors);
    Cal_kekka_d_CB->setObjectName(QStringLiteral("Cal_kekka_d_CB"));
    Cal_kekka_lbl->setBuddy(Cal_kekka_u_CB);
    Cal_kekka_d_lbl->setBuddy(Cal_kekka_d_CB);
    for (QComboBox* box : {Cal_kekka_u_CB, Cal_kekka_d_CB}) {
        // Placeholders until FillResultSelectors puts in one entry for each result. They are added
        // before the signal is connected, so they cause no repaint.
        box->addItems({QStringLiteral("INV1"), QStringLiteral("INV2")});
        box->setMinimumContentsLength(6);
        connect(box, &QComboBox::currentIndexChanged, this, [this] { UpdateIvPaintBox(); });
    }
    selectorRow->addWidget(Cal_kekka_lbl);
    selectorRow->addWidget(Cal_kekka_u_CB);
    selectorRow->addSpacing(12);
    selectorRow->addWidget(Cal_kekka_d_lbl);
    selectorRow->addWidget(Cal_kekka_d_CB);
    selectorRow->addStretch(1);
    // The cast holds because AddPaintBox gave IV_sht a QVBoxLayout above; that call has to stay
    // before this line.
    auto* ivLayout = static_cast<QVBoxLayout*>(IV_sht->layout());
    ivLayout->insertWidget(0, selectors);
    // The selector row was inserted at index 0, so the paint box now has index 1 and receives the
    // spare height.
    ivLayout->setStretch(1, 1);
    // Hidden until there are three results or more to choose from.
    selectors->hide();
    AddPaintBox(Watt_sht, "WattGraph_Pb");
    auto* ecoLayout = new QVBoxLayout(Eco_sht);
    ecoLayout->setContentsMargins(0, 0, 0, 0);
    EconomicsChart_PC = new QTabWidget(Eco_sht);
    EconomicsChart_PC->setObjectName(QStringLiteral("EconomicsChart_PC"));
    EconomicsChart_PC->setTabPosition(QTabWidget::South);
    ecoLayout->addWidget(EconomicsChart_PC);
    Sht_YearlyGraph = MakePage(EconomicsChart_PC, "Sht_YearlyGraph", "年間グラフ");
    Sht_RecovGraph = MakePage(EconomicsChart_PC, "Sht_RecovGraph", "コスト償還グラフ");
    Sht_ChargeGraph = MakePage(EconomicsChart_PC, "Sht_ChargeGraph", "電気料金グラフ");
    AddPaintBox(Sht_YearlyGraph, "YearlyGraph_Pb");
    AddPaintBox(Sht_RecovGraph, "RecoveryGraph_Pb");
    AddPaintBox(Sht_ChargeGraph, "ChargeGraph_Pb");

    // The 3D page: the view with its pan bars, the time bars below.
    auto* pageLayout = new QVBoxLayout(Zuzi_sht);
    pageLayout->setContentsMargins(0, 0, 0, 0);
    Zuzi_pnl = new QWidget(Zuzi_sht);
    Zuzi_pnl->setObjectName(QStringLiteral("Zuzi_pnl"));
    pageLayout->addWidget(Zuzi_pnl);
    auto* grid = new QGridLayout(Zuzi_pnl);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setSpacing(0);
    cadFrame_ = new TFrameCadMain(Zuzi_pnl);
    // The same widget under two pointers: cadFrame_ for what the full frame offers, such as the
    // view setting and the options access, and Frame3dCad for the view's control and drawer.
    Frame3dCad = cadFrame_;
    Frame3dCad->setObjectName(QStringLiteral("Frame3dCad"));
    grid->addWidget(Frame3dCad, 0, 0);
    CAD_y_sclb = new QScrollBar(Qt::Vertical, Zuzi_pnl);
    CAD_y_sclb->setObjectName(QStringLiteral("CAD_y_sclb"));
    grid->addWidget(CAD_y_sclb, 0, 1);
    CAD_x_sclb = new QScrollBar(Qt::Horizontal, Zuzi_pnl);
    CAD_x_sclb->setObjectName(QStringLiteral("CAD_x_sclb"));
    grid->addWidget(CAD_x_sclb, 1, 0);
    // The view takes all the room, also while the scroll bars are hidden.
    grid->setColumnStretch(0, 1);
    grid->setRowStretch(0, 1);
    for (QScrollBar* bar : {CAD_x_sclb, CAD_y_sclb}) {
        bar->setRange(0, 100);
        bar->setPageStep(10);
    }
    Frame3dCad->AttachScrollBars(CAD_x_sclb, CAD_y_sclb);

    TimeTrackBar_pnl = new QWidget(Zuzi_pnl);
    TimeTrackBar_pnl->setObjectName(QStringLiteral("TimeTrackBar_pnl"));
    auto* bars = new QVBoxLayout(TimeTrackBar_pnl);
    bars->setContentsMargins(4, 2, 4, 2);
    TimeTrackBar_hm = new QSlider(Qt::Horizontal, TimeTrackBar_pnl);
    TimeTrackBar_hm->setObjectName(QStringLiteral("TimeTrackBar_hm"));
    // One position for each minute of the day: 0 is 00:00 and 1439 is 23:59. A page step moves by
    // one hour, as far as the distance between two ticks.
    TimeTrackBar_hm->setRange(0, 24 * 60 - 1);
    TimeTrackBar_hm->setPageStep(60);
    TimeTrackBar_hm->setTickPosition(QSlider::TicksBelow);
    TimeTrackBar_hm->setTickInterval(60);
    TimeTrackBar_md = new QSlider(Qt::Horizontal, TimeTrackBar_pnl);
    TimeTrackBar_md->setObjectName(QStringLiteral("TimeTrackBar_md"));
    // 365 positions, from 0 to 364, one for each day of a year without a leap day.
    TimeTrackBar_md->setRange(0, 364);
    TimeTrackBar_md->setPageStep(30);
    TimeTrackBar_md->setTickPosition(QSlider::TicksBelow);
    TimeTrackBar_md->setTickInterval(30);
    bars->addWidget(TimeTrackBar_hm);
    bars->addWidget(TimeTrackBar_md);
    // Row 2 spans both columns, so the time bars also run below the vertical pan bar.
    grid->addWidget(TimeTrackBar_pnl, 2, 0, 1, 2);
    TimeTrackBar_pnl->hide();
    connect(TimeTrackBar_hm, &QSlider::valueChanged, this,
            [this](int position) { TimeTrackBar_hmChange(position); });
    connect(TimeTrackBar_md, &QSlider::valueChanged, this,
            [this](int position) { TimeTrackBar_mdChange(position); });

    // Connected after the pages were added, because a tab widget already reports a change when it
    // gets its first page. The 3D page is left out of the repaint here; the result pages may hold
    // a chart that changed while they were hidden.
    connect(Vsmr_Page, &QTabWidget::currentChanged, this, [this](int) {
        SetupPageControls(ActivePage());
        if (ActivePage() != kCadPage) {
            RepaintActivePage();
        }
    });
    // ActivePage still refers to the outer tabs, so a change between the economy charts sets the
    // economy page's buttons again and redraws its charts.
    connect(EconomicsChart_PC, &QTabWidget::currentChanged, this, [this](int) {
        SetupPageControls(ActivePage());
        if (ActivePage() != kCadPage) {
            RepaintActivePage();
        }
    });
    Vsmr_Page->hide();
}

void TMainForm::BuildStatusBar() {
    StatusBar = new TStatusBar(this);
    StatusBar->setObjectName(QStringLiteral("StatusBar"));
    // The two panels together are as wide as the cover, kCoverWidth - 100 plus 100, which is the
    // width the constructor gives the window.
    StatusBar->AddPanel(kCoverWidth - 100);
    StatusBar->AddPanel(100);
    setStatusBar(StatusBar);
    ProgressBar = new QProgressBar(StatusBar);
    ProgressBar->setObjectName(QStringLiteral("ProgressBar"));
    ProgressBar->setTextVisible(false);
    // The bar is a child of the status bar but is not added to its layout, so it has to be placed
    // by hand, after the panels exist.
    PlaceProgressBar();
    ProgressBar->hide();
}

void TMainForm::LoadCoverPicture() {
    // Without the picture the window starts all the same, showing the empty cover.
    const std::string path = Platform::Files::NativePath(ProgramFolder() + "/Images/splash.bmp");
    QPixmap picture;
    if (picture.load(QString::fromStdString(path))) {
        cover_illustration->setPixmap(picture);
    }
}

// Hides three items outside the Japanese locale. The names must match those given in BuildMenus:
// the index operator would create a null entry for an unknown name, and the call on it would
// crash.
void TMainForm::ApplyLocaleItems() {
    if (Platform::ActiveLocale() != "JPN") {
        for (const char* name :
             {"ChargeTypeSettingItem", "OutputPowerControlSettingItem", "TutorialIndexItem"}) {
            items_[Name(name)]->setVisible(false);
        }
    }
}

// ---- binding to the core and the document ----

void TMainForm::BindCore() {
    // The core asks for paths through these two functions and needs no dialog code itself. The
    // last argument tells the shared dialog function whether to open (false) or to save (true).
    core_.AskOpenPath = [this](const std::string& folder) -> std::string {
        return AskDocumentPath(this, folder, false);
    };
    core_.AskSavePath = [this](const std::string& folder) -> std::string {
        return AskDocumentPath(this, folder, true);
    };
    core_.OnShowDocument = [this] { ShowDocument(); };
    core_.OnCloseDocument = [this] { ShowCover(); };
    core_.OnHistoryChange = [this] { UpdateUndoButtons(); };
    // Needs the old document still reachable through Document(), because UnbindFrame clears the
    // drawer and the callbacks stored in it. OnDocumentReplaced below is the other half and binds
    // the frame to the new document.
    core_.OnDocumentDeleting = [this] { UnbindFrame(); };
    // The economy graphs of an older document are set up again from their plots.
    core_.RebuildOldEconomyGraphs = [this] { core_.AdjustEconomyGraphs(true); };
    // After an economy run the economy graphs take automatic ranges.
    core_.RecalculateEconomyGraphs = [this] { core_.AdjustEconomyGraphs(); };
    core_.OnDocumentReplaced = [this] {
        BindFrame();
        UpdateUndoButtons();
    };
}

// Connects the frame with the current document and may run again after each replacement. The
// colours are set even without a document, so an empty view has them too; the rest needs one. What
// is set in the document here has to be cleared in UnbindFrame.
void TMainForm::BindFrame() {
    Tkage* document = Document();
    TCadViewControl& control = Frame3dCad->Control();
    control.SetColorSetting(&core_.ColorSetting);
    if (!document) {
        return;
    }
    // The view's shadows and reflected light, also those of the loci and the
    // CAD image drawn through copies of its drawer.
    if (!control.GetDrawer().GetSceneShadowMaker()) {
        control.GetDrawer().SetSceneShadowMaker(MakeViewShadowMaker());
    }
    // Binding the display settings through the frame makes or drops its overlay.
    cadFrame_->SetViewSetting(&document->GetViewSetting());
    // The view gets a function rather than a pointer. It asks for the document at each call, so it
    // follows a replacement and gives null while none is open.
    control.SetCadManagerSource([this]() -> TCadManager* {
        Tkage* bound = Document();
        return bound ? &bound->GetCadManager() : nullptr;
    });
    // The document now points to a drawer owned by the frame. UnbindFrame must reset it before the
    // frame goes.
    document->SetDrawer(&Frame3dCad->GetDrawer());
    InstallDocumentDialogs(*document, core_, this);
    // A selection change rebuilds the inspector's list once, at the next idle moment.
    document->GetCadManager().OnSelectionChange = [this](int) { RefreshInspector(); };
    document->OnViewPointStored = [this](const TViewInfo&, int) { RefreshViewPointList(); };
}

// Undoes BindFrame for what belongs to the document; the colours and the shadow maker stay with
// the frame. It may run with no document open, in which case only the frame's side is cleared.
void TMainForm::UnbindFrame() {
    if (!Frame3dCad) {
        return;
    }
    TCadViewControl& control = Frame3dCad->Control();
    // Cleared before the document's own links, so the view can no longer fetch the object manager
    // while the rest is taken apart.
    control.SetCadManagerSource({});
    cadFrame_->SetViewSetting(nullptr);
    if (Tkage* document = Document()) {
        document->SetDrawer(nullptr);
        document->GetCadManager().OnSelectionChange = nullptr;
        document->OnViewPointStored = nullptr;
    }
    CloseViewPointList();
}

Tkage* TMainForm::Document() const {
    return core_.GetDocument();
}

// ---- lookups ----

QAction* TMainForm::Item(const QString& name) const {
    // Uses find, not the index operator, so that asking for an unknown name returns null and adds
    // no empty entry. Sub-menus are found here as well, by their menu action.
    const auto found = items_.find(name);
    return found == items_.end() ? nullptr : found->second;
}

QMenu* TMainForm::Menu(const QString& name) const {
    const auto found = menus_.find(name);
    return found == menus_.end() ? nullptr : found->second;
}

// Null for an unknown name and also for the separator ToolButton2, which has an entry but no
// button.
QToolButton* TMainForm::Button(const QString& name) const {
    const auto found = buttons_.find(name);
    return found == buttons_.end() ? nullptr : found->second.button;
}

// Reads the state of the tool bar action, not of the widget. A widget counts as invisible until
// its window is shown, and SetupPageControls already asks during construction.
bool TMainForm::IsButtonShown(const QString& name) const {
    const auto found = buttons_.find(name);
    return found != buttons_.end() && found->second.place->isVisible();
}

// A test in available_ takes precedence over built_ and is evaluated at each call, so the answer
// can change while the program runs; the control itself follows at the next refresh.
bool TMainForm::IsBuilt(const QString& name) const {
    if (const auto found = available_.find(name); found != available_.end()) {
        return found->second();
    }
    return built_.count(name) != 0;
}

// Lists the menu items in menu order, then the buttons in the order of their map. An entry whose
// availability test fails at the moment is listed too, although it has a command.
QStringList TMainForm::UnbuiltItems() const {
    QStringList names;
    for (const QString& name : itemOrder_) {
        if (!IsBuilt(name)) {
            names.push_back(name);
        }
    }
    for (const auto& [name, entry] : buttons_) {
        if (entry.button && !IsBuilt(name)) {
            names.push_back(name);
        }
    }
    return names;
}

// ---- refreshes ----

TMenuDocumentState TMainForm::MenuDocumentState() const {
    // Without an open document the editing lock does not matter: the answer is NoDocument even
    // while editingLock_ is set.
    if (!core_.IsDocumentOpen()) {
        return TMenuDocumentState::NoDocument;
    }
    return editingLock_ ? TMenuDocumentState::EditingLocked : TMenuDocumentState::Document;
}

// An action with an empty name is taken for that of a sub-menu, and the menu's name is used.
// Passing an unnamed action without a menu would dereference null.
void TMainForm::EnableBuilt(QAction* action, bool enabled) {
    action->setEnabled(enabled && IsBuilt(action->objectName().isEmpty()
                                              ? action->menu()->objectName()
                                              : action->objectName()));
}

// Applies the rules for the current document state to the items they name. An empty optional means
// that the rule has no say, and the item keeps its state. Names that this window does not have are
// skipped.
void TMainForm::UpdateMenuStates() {
    const TMenuDocumentState state = MenuDocumentState();
    ForEachMenuStateItem([&](std::string_view item) {
        const QString name = QString::fromLatin1(item.data(), static_cast<int>(item.size()));
        QAction* action = Item(name);
        if (!action) {
            return;
        }
        // Printing needs no printer: without one the pages go to a PDF file.
        if (const std::optional<bool> enabled = MenuEnabledFor(item, state, true)) {
            // The rule alone is not enough: an item that the state would allow stays disabled
            // while no command is bound to it.
            action->setEnabled(*enabled && IsBuilt(name));
        }
        if (const std::optional<bool> visible = MenuVisibleFor(item)) {
            action->setVisible(*visible);
        }
    });
    // This button follows the document state and is off while editing is locked. Whether it is
    // visible is decided apart from that, in SetupPageControls.
    EnableButton("TBtnHaikei", state == TMenuDocumentState::Document);
    // The developer option of the command line shows the demonstration's items.
    if (ProgramValues().DemoItemsShown) {
        // Has to come after the loop, whose rules could hide or disable the two items again.
        for (const char* name : {"StartDemoItem", "ModifyDemoItem"}) {
            Item(QString::fromLatin1(name))->setVisible(true);
            Item(QString::fromLatin1(name))->setEnabled(true);
        }
    }
}

void TMainForm::UpdateUndoButtons() {
    const Tkage* document = Document();
    // The test of the pointer comes first in both uses below, so the counts are not read when
    // there is no document.
    const bool open = core_.IsDocumentOpen() && document;
    EnableButton("TBtnUndo", open && document->GetUndoCount() > 0);
    EnableButton("TBtnRedo", open && document->GetRedoCount() > 0);
}

// A name without an entry is ignored. Separators can be passed too, since only the action is used.
void TMainForm::ShowButton(const char* name, bool shown) {
    const auto found = buttons_.find(Name(name));
    if (found != buttons_.end()) {
        found->second.place->setVisible(shown);
    }
}

void TMainForm::EnableButton(const char* name, bool enabled) {
    const auto found = buttons_.find(Name(name));
    if (found != buttons_.end() && found->second.button) {
        // The wish of the caller is combined with IsBuilt, so a button without a command stays
        // grey even when its page asks for it.
        const bool on = enabled && IsBuilt(Name(name));
        // Both are set, because the tool bar's action and the button each carry an enabled state
        // and should not differ.
        found->second.place->setEnabled(on);
        found->second.button->setEnabled(on);
    }
}

// Writes the title without the loaded version that ShowDocument appends. During a demonstration
// the title stays as it is.
void TMainForm::ShowSavedCaption() {
    if (core_.IsDocumentOpen() && !DemoPlaying) {
        setWindowTitle(QString::fromStdString(ProgramValues().ProductCaption + " - " +
                                              core_.GetDocumentPath()));
    }
}

// The mode is a page number from 0 to 3; with another value, such as -1, close, save and print are
// disabled and the page groups hidden. Each group is shown on its own page alone. It does not
// change the page itself, so callers select the page separately.
void TMainForm::SetupPageControls(int mode) {
    const bool documentMode = mode >= 0 && mode <= 3;
    EnableButton("TBtnFileClose", documentMode);
    EnableButton("TBtnFileSave", documentMode);
    EnableButton("TBtnPrint", documentMode);
    static const char* const kCadButtons[] = {
        "TBtnBig",  "TBtnSmall", "TBtnReLocate", "TBtnArray",   "TBtnHouse",
        "TBtnBuild", "ToolButtonPanelSettingArea", "TBtnTower", "TBtnFree", "TBtnTree",
        "TBtnPoly", "TBtnSkyline", "TBtnMap",     "TBtnDate",   "TBtnContinue",
        "TBtnKiseki", "TBtnUndo", "TBtnRedo"};
    static const char* const kIvButtons[] = {"TBtnIVCal", "TBtnModuleStructure", "TBtnPattern",
                                             "TBtnIVGraphConfig"};
    static const char* const kPowerButtons[] = {"TBtnPowerCal", "TBtnPowerConfig",
                                                "TBtnPowerGraphConfig", "TBtnPowerReport",
                                                "TBtnPowerReportConfig"};
    static const char* const kEconomyButtons[] = {"TBtnCostConfig", "TBtnLoadConfig",
                                                  "TBtnEcoGraphConfig"};
    for (const char* name : kCadButtons) {
        ShowButton(name, mode == kCadPage);
    }
    // Kept out of the list above because it also depends on the edition: it appears on the 3D page
    // in edition 16 only.
    ShowButton("TBtnHaikei", mode == kCadPage && EditionCode == 16);
    for (const char* name : kIvButtons) {
        ShowButton(name, mode == kIvPage);
    }
    for (const char* name : kPowerButtons) {
        ShowButton(name, mode == kPowerPage);
    }
    for (const char* name : kEconomyButtons) {
        ShowButton(name, mode == kEconomyPage);
    }
    ShowButton("TBtnEcoCal", false);
    // Evaluated after the groups, since the separator is shown exactly when undo or redo has just
    // been made visible.
    ShowButton("ToolButton2", IsButtonShown(QStringLiteral("TBtnUndo")) ||
                                  IsButtonShown(QStringLiteral("TBtnRedo")));
    if (mode == kIvPage) {
        // The results may have changed while another page was open, so the lists are filled again
        // when the I-V page is entered.
        FillResultSelectors();
    }
}

// Fills both lists with one entry for each result and picks the two to draw. No result selects
// nothing (-1, -1), one gives (0, -1), two give (0, 1). From three on, the earlier choice is kept
// if both indexes still fit, else it becomes (0, 1): a choice of 3 and 0 survives with four
// results but not with three.
void TMainForm::FillResultSelectors() {
    const int results = static_cast<int>(core_.GetIV().Answers.size());
    const int upper = Cal_kekka_u_CB->currentIndex();
    const int lower = Cal_kekka_d_CB->currentIndex();
    const QString pcs = QString::fromStdString(Translation::TransString().GetVesmiraIni()->Common.Pcs);
    for (QComboBox* box : {Cal_kekka_u_CB, Cal_kekka_d_CB}) {
        // Emptying and filling a box changes its current index several times; the blocker keeps
        // these steps from asking for repaints. It ends with each pass, so the final selection
        // below does signal.
        const QSignalBlocker blocker(box);
        box->clear();
        for (int i = 1; i <= results; ++i) {
            // Labels count from 1 while indexes count from 0: result 0 is shown with the number 1.
            box->addItem(pcs + QString::number(i));
        }
    }
    const bool keep = upper >= 0 && upper < results && lower >= 0 && lower < results;
    const int newUpper = results == 0 ? -1 : results >= 3 && keep ? upper : 0;
    const int newLower = results < 2 ? -1 : results >= 3 && keep ? lower : 1;
    Cal_kekka_u_CB->setCurrentIndex(newUpper);
    Cal_kekka_d_CB->setCurrentIndex(newLower);
    const bool shown = results >= 3;
    // The label's parent is the selector row, so hiding it removes both boxes and their captions
    // and gives the graph the full height.
    if (QWidget* row = Cal_kekka_lbl->parentWidget()) {
        row->setVisible(shown);
    }
    // Asked for explicitly, because setCurrentIndex sends no signal when the index stays the same,
    // for instance when the first entry was already current after filling.
    UpdateIvPaintBox();
}

void TMainForm::UpdateIvPaintBox() {
    // The graph box itself: the page around it is not drawn again with it.
    if (auto* box = IV_sht->findChild<QWidget*>(QStringLiteral("IV_Pb"))) {
        box->update();
    }
}

// Swaps the cover for the pages. A demonstration keeps the page it is on and a fixed title;
// otherwise the window goes to the 3D page and names the document. The menus, undo buttons, time
// bars and period choice are refreshed in both cases.
void TMainForm::ShowDocument() {
    cover_illustration->hide();
    Vsmr_Page->show();
    const std::string& caption = ProgramValues().ProductCaption;
    if (DemoPlaying) {
        setWindowTitle(QString::fromStdString(caption + " - Demo"));
    } else {
        std::string title = caption + " - " + core_.GetDocumentPath();
        const std::array<int32_t, 4>& loaded = core_.GetLoadedVersion();
        if (loaded[0] != 0) {
            title += " (" + std::to_string(loaded[0]) + "." + std::to_string(loaded[1]) + "." +
                     std::to_string(loaded[2]) + "." + std::to_string(loaded[3]) + ")";
        }
        setWindowTitle(QString::fromStdString(title));
        SetActivePage(kCadPage);
        // Called directly because SetActivePage sends no change signal when the 3D page is already
        // current, and the buttons would then keep their old state.
        SetupPageControls(kCadPage);
        // The fit uses the size of the frame, so it comes after the pages are shown and the 3D
        // page is selected.
        FitViewShowingNoObject();
        Frame3dCad->update();
    }
    UpdateMenuStates();
    UpdateUndoButtons();
    SetTimeTrackBars();
    SetupPeriodChoice();
}

void TMainForm::FitViewShowingNoObject() {
    Tkage* document = Document();
    // With no objects there is nothing to fit, and a frame narrower or lower than 2 pixels gives
    // no usable rectangle; the stored view is then left alone.
    if (!document || document->GetCadManager().Count() == 0 || Frame3dCad->width() < 2 ||
        Frame3dCad->height() < 2) {
        return;
    }
    // A stored view that shows no object whole (one of another window size,
    // or never set) opens fitted to the whole model, seen from above.
    TCadManager& model = document->GetCadManager();
    // The objects' extents come from their plates, which a first drawing makes.
    for (int i = 0; i < model.Count(); ++i) {
        model.MakeObjectPlatesAt(i, &core_.ColorSetting);
    }
    TCadDrawer& drawer = Frame3dCad->GetDrawer();
    const TRect client(0, 0, Frame3dCad->width(), Frame3dCad->height());
    // The stored view is tried in the frame's own drawer at its present size. The rectangle has to
    // be set before the view is fitted to it, and the check below then judges what the user would
    // see.
    drawer.SetRect(client);
    drawer.LoadView(model.GetAzimuth(), model.GetView());
    drawer.FitViewToRect();
    // One object that is wholly visible is enough to keep the stored view, even if others lie
    // outside the window.
    if (!CadView::ShowsAnObjectWhole(drawer, model, client)) {
        constexpr int kPlanViewKey = 38; // as the fit key of a plan view
        document->FitViewToModel(kPlanViewKey);
    }
}

void TMainForm::ShowCover() {
    const std::string& caption = ProgramValues().ProductCaption;
    setWindowTitle(QString::fromStdString(DemoPlaying ? caption + " - Demo" : caption));
    // Between two steps of a demonstration the closed sample's picture stays
    // on the 3D view instead of the start screen.
    if (!IsDemoPlayingSteps()) {
        Vsmr_Page->hide();
        cover_illustration->show();
    }
    // Also done between the steps of a demonstration, where the 3D page remains on screen: its
    // tool buttons disappear although the picture stays.
    SetupPageControls(-1);
    UpdateMenuStates();
    UpdateUndoButtons();
}

// The index of the outer tab widget, which keeps its value while the cover hides the pages. It
// does not tell whether a document is open.
int TMainForm::ActivePage() const {
    return Vsmr_Page->currentIndex();
}

void TMainForm::SetActivePage(int page) {
    Vsmr_Page->setCurrentIndex(page);
}

// Requests a redraw of what the current page shows; the painting itself happens later in the event
// loop, so calling it several times in a row costs little.
void TMainForm::RepaintActivePage() {
    switch (ActivePage()) {
    case kCadPage:
        Frame3dCad->update();
        break;
    case kIvPage:
        UpdateIvPaintBox();
        break;
    // A page's update does not reach the paint boxes that draw its charts:
    // each box is drawn anew.
    case kPowerPage:
        Watt_sht->update();
        RepaintPowerGraph();
        break;
    case kEconomyPage:
        Sht_YearlyGraph->update();
        Sht_RecovGraph->update();
        Sht_ChargeGraph->update();
        // The three charts are refreshed together, not just the one in front, so changing the
        // inner tab finds the others requested as well.
        RepaintEconomyPages();
        break;
    default:
        break;
    }
}

} // namespace App
