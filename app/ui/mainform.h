#pragma once
// The program's main window over the application core: the menus, the tool
// bar, the page control with the 3D CAD page and the result pages, the status
// bar with its progress bar, the cover picture shown until a document is open,
// the time bars and scroll bars of the 3D page, the file commands, dropped
// files and the window-level keys.
//
// Every menu item, action, tool button, page and control carries the object
// name of the form's design, so that form translation (section "TMainForm")
// and tests find it. A command whose subsystem is not built yet stays
// disabled: UpdateMenuStates never enables it.

#include "app/ui/menustate.h"
#include "core/reportobject.h"

#include <QImage>
#include <QMainWindow>
#include <QPointer>
#include <QString>
#include <QList>
#include <QStringList>

#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

class QAction;
class QDialog;
class QComboBox;
class QLabel;
class QMenu;
class QProgressBar;
class QScrollBar;
class QSlider;
class QTabWidget;
class QToolBar;
class QToolButton;
class QTimer;
class QWidget;
class QPushButton;
class QRadioButton;
class TConditionsListForm;
class TFormCadInspector;
class TCad_DraftPictureListForm;
class TTotalPrint_frm;
class TViewPointForm;
class TFrameCadMain;
class TFrameCadView;
class TYieldRunDisplay;
class TStatusBar;
class Tkage;
class Tpv;
struct TEconomyGraphTables;

namespace Cad {
class TCadOptionAccess;
}
namespace ReportPictureDrawer {
struct TPictureRequest;
}
namespace Common::Print {
class TPage;
class TPrinter;
}
namespace Shadow {
struct TCalcTime;
}
struct TRect;

namespace App {

class TApplicationCore;
class TCalcCommands;
class TDemoDirector;
class TPeriodChoice;
class TResultPages;

class TMainForm : public QMainWindow {
    Q_OBJECT
public:
    // Page indexes of Vsmr_Page.
    enum TPage : int { kCadPage = 0, kIvPage = 1, kPowerPage = 2, kEconomyPage = 3 };
    // The window's size of the design, which fits the 800 x 600 cover picture.
    static constexpr int kCoverWidth = 800;
    static constexpr int kWindowHeight = 698;

    // The core must outlive the window; the window takes over its dialog and
    // refresh hooks and gives them back at destruction.
    explicit TMainForm(TApplicationCore& core, QWidget* parent = nullptr);
    ~TMainForm() override;

    TApplicationCore& Core() { return core_; }

    // ---- start-up ----
    // The document of the command line, then the first idle moment (the
    // batch requests of the command line) once the event loop runs.
    void FormCreate();
    void FirstIdle();

    // ---- the report library (mainformfolioset.cpp) ----
    // The eight callbacks with this window as their context, at the first idle
    // moment before any batch command can call the library.
    void RegisterFoliosetCallbacks();
    // A picture the library asks for, by the kind of the request.
    ReportObject CreateReportPicture(const ReportPictureDrawer::TPictureRequest& request);
    // The integrated report editor on the document's report, or on the
    // library's default template when the document holds none.
    void FoliosetItemClick();

    // ---- printing (mainformprint.cpp) ----
    // A page-drawing method of this window: it draws all its pages onto the
    // print engine's page, starting each further page itself.
    using TPageMethod = void (TMainForm::*)(Common::Print::TPage& page);
    using TPageDataMethod = void (TMainForm::*)(Common::Print::TPage& page, int32_t data);
    // The paper orientation question; Common::Print::AskPaperOrientation
    // unless replaced (tests). False when cancelled.
    std::function<bool(bool& landscape)> AskOrientation;
    // One of the library's fixed templates (1 3D CAD, 3 power, 4 yearly, 5
    // recovery, 6 charges) printed (mode 0) or previewed (mode 1) in the
    // orientation asked for; nothing when the question is cancelled.
    void PrintOrPreviewTemplate(int kind, int mode);
    // The method's pages rendered in the orientation asked for and printed
    // (mode 0) or previewed (mode 1) by the library as a page list.
    void PrintOrPreviewPages(TPageMethod method, int mode);
    // The method's pages as a page list record owning its stream; the caller
    // releases it (ReleaseReportObject).
    ReportObject RenderPages(TPageMethod method, bool landscape);
    // The content printed through the print driver (its print dialog, then
    // the printed notice); the content is dropped afterwards.
    void PrintContent(TPageMethod method);
    void PrintContentWithData(TPageDataMethod method, int32_t data);
    // One page per stored locus, each at its day of the list.
    void PrintLocusPages(const std::vector<Shadow::TCalcTime>& days);

    // The print and preview commands of the File menu. Each sets the print
    // title first; 3D CAD is refused while objects overlap.
    void TotalPrintItemClick();
    void TotalPrintPreviewItemClick();
    void TotalPrintV2ItemClick();
    void CADPrintItemClick();
    void CADPrintPreviewItemClick();
    void IVKessenPrintItemClick();
    void IVKessenPrintPreviewItemClick();
    void PowerPrintItemClick();
    void PowerPrintPreviewItemClick();
    void EcoYearlyPrintItemClick();
    void EcoYearlyPrintPreviewItemClick();
    void EcoRecoveryPrintItemClick();
    void EcoRecoveryPrintPreviewItemClick();
    void EcoChargePrintItemClick();
    void EcoChargePrintPreviewItemClick();
    void EcoQuotationPrintItemClick();
    void EcoQuotationPreviewItemClick();
    void KessenPrintItemClick();
    void KessenPrintPreviewItemClick();
    // The quotation editor on a copy of the costs; the edited costs are
    // kept only when the editor confirms them.
    void QuotationTemplateItemClick();
    // Ends a view rotation, then prints what the active page shows (the
    // economy page: the graph of its active tab); never previews.
    void TBtnPrintClick();

    // ---- the page-drawing methods (mainformprintpages.cpp) ----
    // Sizes follow the printable rectangle, laid out as 639 units wide.
    // The 3D CAD print picture over the printable rectangle.
    void DrawCadPage(Common::Print::TPage& page);
    // The I-V chart over 0.8 of the width (0.75 as high as wide) with its
    // legend, and the wiring under it on a portrait page, on a new page
    // otherwise.
    void DrawIvWiringPage(Common::Print::TPage& page);
    // The wiring alone over the printable rectangle.
    void DrawWiringPage(Common::Print::TPage& page);
    // The wiring of the document's PV arrays into the rectangle in the UI
    // font, sizes times unit.
    void DrawWiringDiagram(Common::Print::TPage& page, const TRect& rect, double unit);
    // The printed power page: the graph with its report table.
    void DrawPowerPrintPage(Common::Print::TPage& page);
    // The power page, the 3D CAD page and the I-V and wiring page.
    void DrawTotalV2Pages(Common::Print::TPage& page);
    // The first stored locus's page.
    void DrawLocusPage(Common::Print::TPage& page);
    // One page per stored locus at the model time and period of its entry in
    // days; nothing without a list.
    void DrawLocusPages(Common::Print::TPage& page, const std::vector<Shadow::TCalcTime>* days);

    // ---- the locus view (mainformlocusview.cpp) ----
    // Page 0 with the loci a silent locus run left, the locus menu in place
    // of the main menu, the scroll bars hidden, the time bars, tool bar and
    // pages disabled, and a border that does not resize.
    void EnterLocusDisplay();
    // Everything back as before, the loci removed and the auto-save holds
    // cleared.
    void CloseLocusView();
    // The locus menu's print: the first locus's page.
    void PrintLocusItemClick();

    // ---- lookups by design name ----
    QAction* Item(const QString& name) const;
    QMenu* Menu(const QString& name) const;
    QToolButton* Button(const QString& name) const;
    // Whether the tool button is shown on the tool bar.
    bool IsButtonShown(const QString& name) const;
    // Whether the item runs a command of this build.
    bool IsBuilt(const QString& name) const;
    // The design names of the items whose command is not built, in menu order.
    QStringList UnbuiltItems() const;

    // ---- window refreshes ----
    void UpdateMenuStates();
    void UpdateUndoButtons();
    void ShowDocument();
    // Back to the cover picture after the document was closed.
    void ShowCover();
    // The view fitted to the model when the stored one shows no object whole.
    void FitViewShowingNoObject();
    // Mode 0..3: the tool buttons of that page; any other value disables the
    // document buttons.
    void SetupPageControls(int mode);
    void RepaintActivePage();
    void UpdateIvPaintBox();
    int ActivePage() const;
    void SetActivePage(int page);

    // ---- state the window reads ----
    bool HasPrinter() const { return hasPrinter_; }
    void SetHasPrinter(bool hasPrinter) { hasPrinter_ = hasPrinter; }
    // The document's editing lock: while set the model may not be edited
    // through the menus or the keys.
    bool IsEditingLocked() const { return editingLock_; }
    void SetEditingLock(bool locked) { editingLock_ = locked; }
    bool IsLocusDisplay() const { return locusDisplay_; }
    TMenuDocumentState MenuDocumentState() const;

    // ---- commands ----
    void FileNewItemClick();
    // The design wizard: File New runs it on the new document when
    // WizardOnFileNew is set (the program sets it; a window under test
    // does not, so that File New opens no modal dialog there).
    int RunDesignWizard();
    void CADWizardItemClick();
    bool WizardOnFileNew = false;
    void FileOpenItemClick();
    void FileCloseItemClick();
    void FileSaveItemClick();
    void FileSaveAsItemClick();
    void ApplicationExitItemClick();
    void TimeBarItemClick();
    void SettingForAutoSaveItemClick();
    void CADColorSettingsItemClick();
    // The module database editor; after OK the program takes the user's
    // file up again and converts what needs it.
    void PVModuleDatabaseItemClick();
    // The module-data conversion of start-up and of the editor's OK, with its
    // progress window; returns the number of modules converted.
    int ConvertModuleData();
    // The user's house-roof layout defaults, saved with the settings.
    void AutoModuleSetteiClick();
    // The user's rack layout defaults, saved with the settings.
    void AutoPanelSetteiClick();
    void InverterDatabaseItemClick();
    // The currency dialog on the economics model; a change of name or
    // decimals in an open project runs the economy again.
    void CurrencyItemClick();
    // The load and price dialog; OK runs the economics again.
    void LoadConfigItemClick();
    // The costs dialog on the economics model; OK runs the economy again.
    void CostConfigItemClick();
    // The tariff dialog; OK runs the economics again on its tariff files.
    void ChargeTypeSettingItemClick();
    // The economy graph settings on the three economy charts; OK rebuilds the
    // tables of a chart whose money unit changed and redraws the charts.
    void EcoGraphConfigItemClick();
    // The six graph colours; OK writes the settings file and redraws the graphs.
    void GraphColorSettingsItemClick();
    // The crude-oil and CO2 factors of the economics model; OK writes the
    // settings file.
    void ConvertCoefficientItemClick();
    void ItemLangSettingClick();
    // "Photonデータ使用": the publisher's module data on or off as the item's check.
    void PhotonDataItemClick();
    void ItemOmbrixClick();
    // The power settings dialog in its standard-settings mode; OK saves the
    // settings file.
    void StandardSettingsForPowerCalcItemClick();
    // The economy run again and its pages repainted.
    void CalculateCostItemClick();
    void RecalculateEconomy();
    void HelpIndexItemClick();
    // The technical documents of the edition and the tutorial, opened by
    // the desktop from the program folder; nothing is said when it cannot.
    void TechnicalDocIndexItemClick();
    void TutorialIndexItemClick();
    // The technical documents and the tutorial of the installation, and
    // whether a path exists.
    static std::string TechnicalDocPath();
    static std::string TutorialPath();
    static bool IsInstalled(const std::string& path);
    void VersionInfoItemClick();
    void TBtnUndoClick();
    void TBtnRedoClick();
    bool ConfirmExit();

    // ---- events ----
    // The one document opener: false, doing nothing, unless the extension
    // upper-cased is ".VSM".
    bool OpenDocumentFile(const QString& path);
    // Dropped files: the first document opens here, each further one in a new
    // instance of the program, one after the other with the pause the first
    // opening took; other files are ignored.
    void DropFiles(const QStringList& paths);
    // Starts a new instance on a document; QProcess::startDetached unless
    // replaced (tests).
    std::function<void(const QString& document)> StartInstance;
    // The status-bar progress: (0, 0) resets, (0, n) announces n steps,
    // (1, 0) advances one, (k, n) sets position k of n. False once the bar
    // reached its end and was hidden.
    bool UpdateProgress(int step, int maximum);
    bool IsProgressShown() const;
    int ProgressPosition() const { return progressPosition_; }
    int ProgressMaximum() const { return progressMaximum_; }
    void TimeTrackBar_hmChange(int position);
    void TimeTrackBar_mdChange(int position);
    void SetTimeTrackBars();
    // The window-level key handling (the window sees the keys of all its
    // controls first). True when the key was used.
    bool FormKeyDown(int key, Qt::KeyboardModifiers modifiers);
    // The help file of the installation, if there is one.
    static std::string HelpFilePath();
    // The open or save dialog of documents in the folder; empty when cancelled.
    static std::string AskDocumentPath(QWidget* owner, const std::string& folder, bool save);
    // Ends the program; QApplication::quit unless replaced (tests).
    std::function<void()> Terminate;

    // ---- the 3D CAD page's commands (mainformcad*.cpp) ----
    // The main CAD frame's end of a mouse rotation, and the object under the
    // mouse when its pop-up menu opened (-1 none); bound to the frame at
    // construction.
    std::function<void()> CancelRotation;
    std::function<int()> PointedObjectIndex;
    TFrameCadMain* CadFrame() const { return cadFrame_; }
    // The frame's double click (the object dialog of the object under the
    // point) and right click (the window takes the focus, then the frame's
    // menu), client points of the frame.
    void CadFrameDblClick(int x, int y);
    void CadFrameRightClick(int x, int y);
    // The pointer and snap options window over the core's CAD options.
    void CadOptionItemClick();
    Cad::TCadOptionAccess& CadOptionAccess() { return *cadOption_; }
    // The shared end steps and small operations.
    // Closes and shows again the conditions list when it is showing, with
    // the module count and capacity brought up to date (mainformsummary.cpp).
    void RefreshConditionsList();
    void ShowInfoMessage(const std::string& text);
    int EditModelTime(QWidget* owner, Tkage& document);
    void ShowModelTime();
    // Model and view menu.
    void PVArrayItemClick();
    void HouseItemClick();
    void BuildingItemClick();
    void TowerItemClick();
    void PolyItemClick();
    void TreeItemClick();
    void FreeFormItemClick();
    void SkylineItemClick();
    void MenuItemSectionClick();
    void MenuItemSiteClick();
    void MenuItemAzimuthClick();
    void FacilityInformationItemClick();
    void InstallationLocationItemClick();
    void ViewPointItemClick();
    void ViewSettingItemClick();
    void ZoomInItemClick();
    void ZoomOutItemClick();
    void TransOrgItemClick();
    void MdlColItemClick();
    void SelectShadowTypeClick();
    void TimeOfDateItemClick();
    void TitenTimeItemClick();
    // Object dialogs by kind (index within the kind); 1 is OK, 0 when the
    // kind has no dialog.
    int EditObjectOfKind(int kind, int index);
    int EditObjectAt(int objectIndex);
    int EditSunObject();
    // The background CAD data dialog on the set at the index (kind 11); the
    // list as it was comes back after Cancel.
    int EditBackground(int index);
    // Reflection check: the check-area dialog, or the picking of a face when
    // the document has no area yet.
    void HanshaItemClick();
    // While the check-area picking is on: the pointed host face makes a new
    // area and opens the dialog; false when nothing suitable is pointed.
    bool PickCheckAreaFace();
    // Background data: the import first when the document has no set.
    void HaikeiItemClick();
    // The CAD-data import on the document; empty while this build has none.
    std::function<void(QWidget* owner, Tkage& document)> RunCadDataImport;
    // Whether the dialog of the kind is installed in the document.
    bool HasObjectDialog(int kind) const;
    void Frame3dCadActionEditExecute();
    // Undo and redo lists, history setting.
    void PopupMenuUndoPopup();
    void PopupMenuRedoPopup();
    void UndoMenuItemClick(int position);
    void RedoMenuItemClick(int position);
    void ItemCommandHistorySettingClick();
    QMenu* PopupMenuUndo = nullptr;
    QMenu* PopupMenuRedo = nullptr;
    // The property inspector and the horizon.
    void InspectorItemClick();
    void RefreshInspector();
    void InspectorValueChanged();
    void BuildInspectList();
    void InspectorActivate();
    void GetWorkingModuleDatabase(Tpv& database) const;
    TFormCadInspector* Inspector() const { return inspector_; }
    void HorizonItemClick();
    // The locate dialog on the live document: each drop one undo step.
    void RelocationItemClick();
    void SetToolWindowsEnabled(bool enabled);
    // The group actions of the CAD frame's right-click menu, on the pointed
    // object and the selection.
    void Frame3dCadActionAddGroupExecute(int groupIndex);
    void Frame3dCadActionGroupReleaseExecute();
    void Frame3dCadActionObjectReleaseExecute();
    void Frame3dCadActionSelectGroupReleaseExecute();
    // The group window ("グループ(&G)" at the first group, the CAD frame's
    // group edit at the pointed object's group) and the chooser of the group
    // that the selected objects join.
    void ObjectsGroupItemClick();
    void Frame3dCadActionGroupEditExecute();
    void Frame3dCadActionAddGroupChoose();
    // The viewpoint book, bound to the document's view slots; closing the
    // document unbinds and hides it.
    void MenuViewBookMarkClick();
    // The site's picture underlays ("地図画像"): the list window, made on first use.
    void DraftPictureItemClick();
    TCad_DraftPictureListForm* DraftPictureList() const { return draftPictureList_; }
    void SelectViewPoint(int slot);
    void RefreshViewPointList();
    void CloseViewPointList();
    TViewPointForm* ViewPointList() const { return viewPointForm_; }

    // ---- controls of the design ----
    QToolBar* ToolBar = nullptr;
    QTabWidget* Vsmr_Page = nullptr;
    QWidget* Zuzi_sht = nullptr;
    QWidget* IV_sht = nullptr;
    QWidget* Watt_sht = nullptr;
    QWidget* Eco_sht = nullptr;
    QTabWidget* EconomicsChart_PC = nullptr;
    QWidget* Sht_YearlyGraph = nullptr;
    QWidget* Sht_RecovGraph = nullptr;
    QWidget* Sht_ChargeGraph = nullptr;
    QWidget* Zuzi_pnl = nullptr;
    TFrameCadView* Frame3dCad = nullptr;
    QScrollBar* CAD_x_sclb = nullptr;
    QScrollBar* CAD_y_sclb = nullptr;
    QWidget* TimeTrackBar_pnl = nullptr;
    QSlider* TimeTrackBar_hm = nullptr;
    QSlider* TimeTrackBar_md = nullptr;
    QLabel* Cal_kekka_lbl = nullptr;
    QComboBox* Cal_kekka_u_CB = nullptr;
    QLabel* Cal_kekka_d_lbl = nullptr;
    QComboBox* Cal_kekka_d_CB = nullptr;
    QLabel* cover_illustration = nullptr;
    TStatusBar* StatusBar = nullptr;
    QProgressBar* ProgressBar = nullptr;

protected:
    void closeEvent(QCloseEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    struct TButton {
        QToolButton* button = nullptr;
        QAction* place = nullptr; // its place on the tool bar (visibility)
    };

    void BuildMenus();
    void BuildToolBar();
    void BuildPages();
    void BuildStatusBar();
    void BindCadCommands();
    // The main CAD frame's hooks: options, rotation, pointed object, the
    // owner's menu actions, clicks and its enabled state.
    void BindCadFrame();
    // The annotation input actions of the window.
    void BindAnnotationActions();
    void BindCadButtons();
    void BindCommand(const char* name, std::function<void()> command,
                     std::function<bool()> available = {});
    void BindCadTool(const char* name, const char* itemName);
    void ShowGroupWindow(int initialIndex);
    // The I-V page's choice of the two inverter results it draws.
    void FillResultSelectors();
    void LoadCoverPicture();
    void BindCore();
    void BindFrame();
    void UnbindFrame();
    QAction* AddItem(QMenu* menu, const char* name, const char* caption,
                     std::function<void()> command = {});
    QMenu* AddMenu(QMenu* parent, const char* name, const char* caption);
    void AddButton(const char* name, const char* caption, std::function<void()> command = {});
    void ShowButton(const char* name, bool shown);
    // Enabled only when the button's command is built.
    void EnableButton(const char* name, bool enabled);
    // The caption after a save: product, then the document path.
    void ShowSavedCaption();
    void EnableBuilt(QAction* action, bool enabled);
    void PlaceProgressBar();
    void StatusBarResize();
    void ApplyLocaleItems();
    void StartNextInstance();
    Tkage* Document() const;
    bool IsCadPageReady() const;

    TApplicationCore& core_;
    std::map<QString, QAction*> items_;
    std::map<QString, QMenu*> menus_;
    std::map<QString, TButton> buttons_;
    std::set<QString> built_;
    // File > Exit has asked and the application is ending.
    bool exitConfirmed_ = false;
    QStringList itemOrder_;
    bool hasPrinter_ = false;
    bool editingLock_ = false;
    bool locusDisplay_ = false;
    bool timeBarShown_ = false;
    int progressPosition_ = 0;
    int progressMaximum_ = 0;
    int lastMinutePosition_ = 0;
    int lastDayPosition_ = 0;
    // Documents of a drop waiting for their own instance, and the pause
    // between their starts.
    QStringList pendingInstances_;
    int instancePauseMs_ = 0;
    QTimer* instanceTimer_ = nullptr;
    // Commands whose availability is asked at every menu refresh.
    std::map<QString, std::function<bool()>> available_;
    TFormCadInspector* inspector_ = nullptr;
    TViewPointForm* viewPointForm_ = nullptr;
    TCad_DraftPictureListForm* draftPictureList_ = nullptr;
    // The print commands' shared steps (mainformprint.cpp).
    enum : int { kQuotationPrint = 0, kQuotationPreview = 1, kQuotationEditor = 2 };
    void PrintIntegratedReport(bool preview);
    bool CadPrintAllowed();
    void PrintTemplateOf(int kind, const std::string& title, int mode);
    void PrintPagesOf(TPageMethod method, const std::string& title, int mode);
    void RunQuotation(int mode);
    // The locus menu's items, shown in place of the main menu's in the locus view.
    QList<QAction*> locusMenuItems_;
    // The menu bar of the window's state: the locus menu in the locus view,
    // the demonstration's stop while one plays, else the main menus.
    void RefreshMenuBar();
    // The first stored locus over the 3D view while the locus view is on;
    // false when the view paints its scene.
    bool PaintLocusView();

    // ---- calculation commands and the period choice (mainformcalc*.cpp) ----
public:
    TCalcCommands& CalcCommands();
    TPeriodChoice& PeriodChoice();
    void ShadowSimulationItemClick();
    void ShadowLocusItemClick();
    // The locus run without its dialog and checks, its loci kept in the
    // document (report pictures, the demonstration); false when it did not run.
    bool RunSilentLocus();
    void TimeSettingsItemClick();
    void IVPVCalculationItemClick();
    void ResultItemClick();
    void ShadowPatternItemClick();
    void GraphConfigItemClick();
    void PowerGraphConfigItemClick();
    void SaveInCSVItemClick();
    void SaveInBMPItemClick();
    void ModuleStructureItemClick();
    void ParameterItemClick();
    void SettingsForPowerCalcItemClick();
    void OutputPowerControlSettingItemClick();
    void PowerCalcItemClick();
    void LoadNEDODataItemClick();
    void LoadMeasuredDataItemClick();
    void PeriodChoicePanelItemClick();
    // The panel rebuilt from the results, or emptied and disabled.
    void SetupPeriodChoice();
    void ResetPeriodChoice();
    // Repaints the power graph at once.
    void RepaintPowerGraph();
    // The power page's paint: the live day graph while a run is open, else
    // the graph of the displayed period.
    void PaintPowerPage(QWidget& box);
    // Repaints the three economy graphs at once.
    void RepaintEconomyPages();
    // The economy engine's tables the economy pages draw: by default those of
    // the core's economics model, none (the pages stay blank) before its run.
    std::function<const TEconomyGraphTables*()> EconomyGraphTables;
    // The controller and plots of the result pages.
    TResultPages& ResultPages();

    // ---- the summary print and the conditions list (mainformsummary.cpp) ----
    // The summary print dialog, modal, with the window's print driver.
    void TotalPrintSetUpItemClick();
    // Runs the summary print dialog; exec unless replaced (tests).
    std::function<void(TTotalPrint_frm& dialog)> ExecTotalPrint;
    // The one modeless conditions list, made anew with the circuit's module
    // count and the system capacity stored in the I-V calculator.
    void ConditionsListItemClick();
    TConditionsListForm* ConditionsList() const;
    // The print driver of the window's own printing, made on first use.
    Common::Print::TPrinter& PrintDriver();

    QWidget* PanelPeriodChoice = nullptr;
    QComboBox* ComboBoxInverter = nullptr;
    QComboBox* ComboBoxType = nullptr;
    QComboBox* ComboBoxMonth = nullptr;
    QComboBox* ComboBoxDay = nullptr;
    QRadioButton* RadioButtonYear = nullptr;
    QRadioButton* RadioButtonMonth = nullptr;
    QRadioButton* RadioButtonDay = nullptr;
    QPushButton* ButtonBefore = nullptr;
    QPushButton* ButtonAfter = nullptr;

private:
    // The menu items of the calculation commands (before the sub-menus'
    // states are settled), then their buttons, the panel and the hooks.
    void BindCalcItems();
    // The power report's column settings on the document's report and on
    // the standard one (mainformreports.cpp).
    void ReportSettingsItemClick();
    void ChohyoSettingsItemClick();
    void ShowReportItemClick();
    void Eco_ReportSetingsItemClick();
    void EcoChohyoSettingsItemClick();
    void Eco_ShowReportItemClick();
    // A dialog that writes the project: its OK one undo step named by its
    // title, accepted then running inside the step; Cancel leaves the project
    // as it was. The dialog's result.
    int RunDocumentDialog(QDialog& dialog, const std::function<void()>& accepted = {});
    // A report window, shown by show (which gives its title): the column
    // settings its button edits are one step with the window.
    void RunReportWindow(const std::function<void(std::string& title)>& show);
    void BuildCalcControls();
    void BindLocusDialogs();
    // The locus run's day step: the model day's locus with the 3D view's
    // parameters into the document.
    void BindLocusDayHook();
    void BuildPeriodChoicePanel();
    void MirrorPeriodChoice();
    void RunPeriodChoice(void (TPeriodChoice::*handler)(int), int index);

    // ---- the demonstration (mainformdemo.cpp) ----
public:
    TDemoDirector& DemoDirector() { return *demo_; }
    // "デモ開始": plays the script file (a second start while one plays stops it).
    void StartDemoItemClick();
    // "Stop Demo": the running calculation aborted, the normal menus back; the
    // demonstration ends at the next check of the mode that plays it.
    void StopDemoItemClick();
    // "デモ編集": the script editor on the window's script.
    void ModifyDemoItemClick();
    void DemoDispatcherTimer();
    void RunDemoLoop();
    // The director's current step.
    void ExecuteDemoStep();
    // No document, the window back to its normal state at 648 x 569.
    void EndDemo();
    // A demonstration is taking steps (its timer runs or its loop plays).
    bool IsDemoPlayingSteps() const;
    // The loci of the last locus step are on the 3D view.
    bool IsDemoLocusShown() const { return demoLocusShown_; }
    // The document's one-day loci written as the .trc beside the document
    // path, through a temporary file of the temporary folder; false when
    // there were none or they could not be written.
    static bool WriteLocusTrace(const std::string& documentPath, const Tkage& document);
    // The pause of a step in the continuous mode; the events are processed
    // meanwhile and a stop ends it early (tests record it).
    std::function<void(int milliseconds)> DemoPause;
    QTimer* DemoDispatcher = nullptr;
    QAction* StopDemoItem = nullptr;

private:
    void BuildDemo();
    // The wait of a step, in the continuous mode only.
    void DemoWait(int milliseconds);
    void DemoLocusStep(int command);
    void DemoYieldStep(int month, int day);

    std::unique_ptr<TDemoDirector> demo_;
    // The frame's picture from before a step closed its document.
    QImage demoCover_;
    bool demoLocusShown_ = false;
    // Missing files of the script, each reported once.
    std::set<std::string> demoMissingReported_;

    std::unique_ptr<TCalcCommands> calc_;
    std::unique_ptr<TPeriodChoice> periodChoice_;
    std::unique_ptr<TYieldRunDisplay> runDisplay_;
    std::unique_ptr<TResultPages> resultPages_;
    std::unique_ptr<TEconomyGraphTables> economyTables_;
    TFrameCadMain* cadFrame_ = nullptr;
    std::unique_ptr<Cad::TCadOptionAccess> cadOption_;
    void StoreCircuitCounts();
    QPointer<QWidget> conditionsList_; // a TConditionsListForm
    std::unique_ptr<Common::Print::TPrinter> printDriver_;
};

} // namespace App
