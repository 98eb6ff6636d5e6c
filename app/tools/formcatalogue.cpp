/*
 * Builds the program's windows, dialogs and frames one at a time on sample data and steps them
 * through their states, calling back at each state reached. TCatalogueWorld comes first: it sets
 * up a temporary folder, the locale, the texts and a core with a sample project open. A caller
 * then picks an entry of FormCatalogue, runs its builder, shows the result with ShowCatalogueForm
 * and hands it to WalkCatalogueForm. DumpEveryText goes another way: it builds the forms without
 * showing them and saves their opening texts. The builders share static sample objects, so what
 * one form changes in them is still there for the next form that uses them.
 */
#include "facility/ui/formfacilityinformation.h"
#include "app/tools/formcatalogue.h"

#include "app/applicationcore.h"
#include "app/documentplots.h"
#include "app/resultconditions.h"
#include "app/ui/aboutbox.h"
#include "app/ui/autosavesettingfrm.h"
#include "app/ui/demosettingsfrm.h"
#include "app/ui/mainform.h"
#include "cadimport/cad3dface.h"
#include "cadimport/ui/loadcaddataform.h"
#include "cadview/ui/formcadcolors.h"
#include "cadview/ui/formcadinspector.h"
#include "cadview/ui/formcadoption.h"
#include "cadview/ui/formdate.h"
#include "cadview/ui/formgroupname.h"
#include "cadview/ui/forminputxyangle.h"
#include "cadview/ui/forminputxyz.h"
#include "cadview/ui/formviewpoint.h"
#include "cadview/ui/formviewsetting.h"
#include "cadview/ui/framecadmain.h"
#include "core/colorsetting.h"
#include "core/currency.h"
#include "core/timeconfig.h"
#include "core/ui/bitmapviewer.h"
#include "core/ui/calabortfrm.h"
#include "core/ui/formcommandhistory.h"
#include "core/ui/formdocksite.h"
#include "core/ui/forminputvalue.h"
#include "core/ui/frameinputmouse.h"
#include "core/ui/frameinspector.h"
#include "core/ui/framemousing.h"
#include "core/ui/printengine.h"
#include "core/ui/printpreview.h"
#include "core/ui/setnamefrm.h"
#include "core/ui/spingrid.h"
#include "core/ui/transparentform.h"
#include "document/facilityinformation.h"
#include "document/kage.h"
#include "model/panel.h"
#include "document/ui/formpolylineedit.h"
#include "economics/cost.h"
#include "economics/quotationbridge.h"
#include "economics/quotationlib.h"
#include "economics/ui/costaccountingfrm.h"
#include "economics/ui/ecofukadenfrm.h"
#include "economics/ui/formcurrencysetting.h"
#include "economics/ui/formexpenseitemlist.h"
#include "economics/ui/formquotation.h"
#include "economics/ui/formtotaloption.h"
#include "economics/ui/frmcosttemplate.h"
#include "economics/ui/frmden.h"
#include "economics/ui/yearlyinputfrm.h"
#include "electrical/systemdiagnosis.h"
#include "electrical/ui/boosterform.h"
#include "electrical/ui/circuitconfigfrm.h"
#include "electrical/ui/invform.h"
#include "electrical/ui/invlistform.h"
#include "electrical/ui/mousekessenfrm.h"
#include "electrical/ui/selectwirearrayform.h"
#include "electrical/ui/stringdetailfrm.h"
#include "electrical/ui/stringgridfrm.h"
#include "electrical/ui/systemdetailfrm.h"
#include "electrical/ui/warningthresholdfrm.h"
#include "equipment/modulegrid.h"
#include "equipment/ui/inverterdatabasefrm.h"
#include "equipment/ui/moduledatabasefrm.h"
#include "equipment/ui/pvdbexportfrm.h"
#include "graphs/plotchart.h"
#include "graphs/ui/ecographfrm.h"
#include "graphs/ui/wattgraphfrm.h"
#include "iv/ui/ivgraphfrm.h"
#include "iv/ui/ivgraphmdlfrm.h"
#include "iv/ui/ivparameterfrm.h"
#include "iv/ui/ivresultsform.h"
#include "iv/ui/pnlnissyakyodofrm.h"
#include "iv/ui/wattiv.h"
#include "iv/ui/zuzipatternfrm.h"
#include "iv/warningthreshold.h"
#include "localisation/customtranslation.h"
#include "localisation/transstring.h"
#include "localisation/ui/formsettinglang.h"
#include "localisation/ui/formtranslation.h"
#include "model/build.h"
#include "model/free.h"
#include "model/house.h"
#include "model/polyhedron.h"
#include "model/setubi.h"
#include "model/wiringcontrol.h"
#include "objectdialogs/ui/arrayfreefrm.h"
#include "objectdialogs/ui/formarrayangle.h"
#include "objectdialogs/ui/formskyline.h"
#include "objectdialogs/ui/objectdialogframe.h"
#include "objectdialogs/ui/zuzibillfrm.h"
#include "objectdialogs/ui/zuzifreefrm.h"
#include "objectdialogs/ui/zuzihaikeifrm.h"
#include "objectdialogs/ui/zuzihanshamonifrm.h"
#include "objectdialogs/ui/zuzihousefrm.h"
#include "objectdialogs/ui/zuzipanelfrm.h"
#include "objectdialogs/ui/zuzipolyfrm.h"
#include "objectdialogs/ui/zuzitettofrm.h"
#include "objectdialogs/ui/zuzitreefrm.h"
#include "reports/econochohyo.h"
#include "reports/ui/chohyofrm.h"
#include "reports/ui/chohyosetteifrm.h"
#include "reports/ui/conditionslistform.h"
#include "reports/ui/convertcoefficientform.h"
#include "reports/ui/ecochohyofrm.h"
#include "reports/ui/formperiodchoice.h"
#include "reports/ui/totalprintfrm.h"
#include "roofplan/fusezu.h"
#include "roofplan/plancommandstate.h"
#include "roofplan/ui/fszdemadofrm.h"
#include "roofplan/ui/fszdxfsettingfrm.h"
#include "roofplan/ui/fszentotufrm.h"
#include "roofplan/ui/fszinputbilfrm.h"
#include "roofplan/ui/fszinputfrm.h"
#include "roofplan/ui/fszmoduleautosetfrm.h"
#include "roofplan/ui/fsznokifrm.h"
#include "roofplan/ui/fszpanelautosetfrm.h"
#include "roofplan/ui/fszpanelbilfrm.h"
#include "roofplan/ui/fszpanelfrm.h"
#include "roofplan/ui/fszpointpositionfrm.h"
#include "roofplan/ui/fszrooffrm.h"
#include "roofplan/ui/fszsetteifrm.h"
#include "roofplan/ui/fszshogaifrm.h"
#include "roofplan/ui/planinputs.h"
#include "shading/locusresult.h"
#include "shading/reflectionrecorder.h"
#include "shading/ui/formfarshading.h"
#include "shading/ui/formselectskyline.h"
#include "shading/ui/kagesimulationfrm.h"
#include "shading/ui/kisekihanreidlg.h"
#include "shading/ui/zuzianimationform.h"
#include "shading/ui/zuzianimationoutputform.h"
#include "shading/ui/zuzihandanfrm.h"
#include "shading/ui/zuzisonotafrm.h"
#include "sitetools/ui/draftpicturelistform.h"
#include "sitetools/ui/formaddobjectgroup.h"
#include "sitetools/ui/formdirectionsetting.h"
#include "sitetools/ui/formdraftpictureeditor.h"
#include "sitetools/ui/formlocate.h"
#include "sitetools/ui/formmapbrowser.h"
#include "sitetools/ui/formobjectgroup.h"
#include "sitetools/ui/formsectionsetting.h"
#include "sitetools/ui/formsitesetting.h"
#include "sitetools/ui/formtreesavename.h"
#include "sitetools/ui/framegroundkindsetting.h"
#include "sitetools/ui/framemouseinputshape.h"
#include "sitetools/ui/viewpointform.h"
#include "sitetools/ui/wattcadform.h"
#include "weather/ui/albedodatafrm.h"
#include "weather/ui/framemeteodbselect.h"
#include "weather/ui/zuzisetubiform.h"
#include "yield/lossfactor.h"
#include "yield/pvtemperature.h"
#include "yield/ui/arbitrarilycapacityfrm.h"
#include "yield/ui/controlpatternfrm.h"
#include "yield/ui/correctionfactorfrm.h"
#include "yield/ui/framemonthlyinput.h"
#include "yield/ui/monthlyinputfrm.h"
#include "yield/ui/outputpowercontrolfrm.h"
#include "yield/ui/repeatschedulefrm.h"
#include "yield/ui/simplepvtempfrm.h"
#include "yield/ui/wattdatefrm.h"
#include "yield/ui/wattsetteifrm.h"
#include "yield/ui/windusepvtempfrm.h"

#include "app/programvalues.h"
#include "core/folders.h"
#include "core/programstate.h"
#include "platform/files.h"
#include "platform/ini.h"
#include "platform/locale.h"
#include "wizard/ui/cadwizardfrm.h"

#include <QAbstractButton>
#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QImage>
#include <QLabel>
#include <QPixmap>
#include <QRadioButton>
#include <QTabWidget>
#include <QTimer>
#include <QTreeView>
#include <QWidget>

#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>

namespace App {

namespace {
namespace formcatalogue_detail {

using TBuilt = std::unique_ptr<QObject>;

// The core must already hold a document, since the pointer is dereferenced as it comes. The
// builders get a reference into the core's own project, so a form that edits it changes what later
// forms see.
Tkage& Doc(TApplicationCore& core) {
    return *core.GetDocument();
}

// What the forms edit lives as long as the program: a form keeps references.
struct TScratch {
    TColorSetting colours;
    TCurrency currency{"円", 0};
    TModuleEditorFolders moduleFolders;
    TTimeConfig timeConfig;
    TLossFactor userLoss, documentLoss;
    bool annual = false, recommended = true;
    PvTemprature::TSimpleParam simple;
    PvTemprature::TJisParam jis;
    PvTemprature::TSandiaParam sandia;
    TStringCounts counts{{10, 10}};
    TwiringControl wiring;
    // Sized to one element so that front() is valid when TINVForm is built on it; an empty vector
    // would have no element to point at.
    std::vector<Tinv> inverters = std::vector<Tinv>(1);
    std::vector<std::vector<int>> lengths{{10}}, wired{{10}};
    // One booster and one value: the two lists are handed to TFormBooster together, so an entry
    // added to one needs its partner in the other.
    std::vector<TMpptBooster> boosters{PcsMppt};
    std::vector<double> boosterValues{0.97};
    TWarningThreshold thresholds;
    // Plain arrays of twelve, one number per month, zeroed by the empty braces. The monthly forms
    // are given the arrays themselves, which decay to pointers, so these must outlive the forms.
    double monthly[12] = {};
    double monthlyDefaults[12] = {};
    int density = 50;
    int exportResult = 0;
    std::string exportFolder;
    Common::Print::TplPrev printEngine;
    std::vector<Shadow::TCalcTime> days;
    std::vector<Cad::Draw::Locus::TKiseki_1day> loci;
    std::vector<QImage> pictures;
    // Copies of the document's parts for forms that edit them.
    Tsetubi site;
    // Empty until the TZuziAnimationOutputForm builder fills it, because a recorder is made from a
    // document and none is at hand when this record is constructed.
    std::unique_ptr<Shadow::TReflectionRecorder> recorder;
    Cad::SettingView::TGroundKindList groundAreas;
    Cad::SettingView::TEditableEvents<QWidget> groundEvents{nullptr};
    App::TDemoDirector demo;
    // The wiring is sized before a form can get hold of it. Its 10 goes with the single 10 in
    // lengths and in wired, which TFormBooster receives beside it, so change these three together.
    TScratch() { wiring.SetSize(1, 10, 1); }
};

// A local static is made on the first call and kept until the program ends. Builders may therefore
// pass addresses of its members to forms without thinking about lifetime, at the price that values
// edited in one form are not reset for the next.
TScratch& Scratch() {
    static TScratch scratch;
    return scratch;
}

// Stands in for a real writer where a form asks for one: both calls do nothing, so the form can be
// opened and walked without printing a page or leaving a CSV file behind.
class TNoWriter : public Shadow::IZuziAnimationWriter {
public:
    void Print(const std::vector<Shadow::TCalcTime>&) override {}
    void WriteCsv(const std::vector<Shadow::TCalcTime>&,
                  const Shadow::TReflectionRecorder&) override {}
};

// A gable house whose first face holds a dormer, a chimney and a structure.
THouse& ItemDialogHouse() {
    // The lambda runs once, on the first call, and the finished house is shared by the roof item
    // dialogs. They receive pointers into its plan, so the house has to stay at one address for as
    // long as such a dialog exists.
    static THouse house = [] {
        THouse h;
        h.SetDefaultShape();
        h.IsPlanMode = true;
        // The outline is a closed ring: the last point repeats the first. It spans 12 along the
        // first coordinate and 9 along the second.
        std::vector<TPoint2> outline = {{0, 0}, {0, 9}, {12, 9}, {12, 0}, {0, 0}};
        auto roof = std::make_unique<TYane>();
        roof->SetOutline(outline);
        h.Plan.AddItem(std::move(roof));
        // This has to come before the items below. They are placed against a roof face, and the
        // next line takes that face from the plan by index, which needs the roof already worked
        // out into faces.
        h.MakeFromRoofPlan();
        TYanemen& face = *h.Plan.GetYane(0)->GetYanemen(0);
        auto dormer = std::make_unique<TDemado>();
        // The items on this face are kept apart along the first coordinate: the dormer takes 1 to
        // 3, the no-install area 3.5 to 5.5, the chimney 6 to 7 and the structure 8 to 10. A new
        // item needs a free stretch of its own.
        dormer->Place(TPoint2(1, 1), TPoint2(3, 4), face, true);
        h.Plan.AddItem(std::move(dormer));
        auto chimney = std::make_unique<TEntotu>();
        chimney->Place(TPoint2(6, 1), TPoint2(7, 2), face, true, 0, 0.0);
        h.Plan.AddItem(std::move(chimney));
        // Chimney and structure are of the same class and are told apart by the fifth argument of
        // Place, 0 or 1. The order of adding matters too: the dialogs fetch the chimney as
        // GetEntotu(0) and the structure as GetEntotu(1).
        auto structure = std::make_unique<TEntotu>();
        structure->Place(TPoint2(8, 1), TPoint2(10, 2), face, true, 1, 0.0);
        h.Plan.AddItem(std::move(structure));
        std::vector<TPoint2> area = {{3.5, 1}, {3.5, 2}, {5.5, 2}, {5.5, 1}, {3.5, 1}};
        auto banned = std::make_unique<TShogai>();
        banned->Place(area, face, true);
        h.Plan.AddItem(std::move(banned));
        // Three modules on the other face.
        TF_Panel array(0);
        array.mdl_xw = 1.65;
        array.mdl_yw = 0.99;
        array.mdl_hoko = 1;
        array.maker = "Vesmira Solar";
        array.kata = "VS-300";
        // The array goes on face 1, away from the items on face 0. TFsz_Panel_frm is opened with
        // the same face and with GetPanel(0), so moving the array means changing that entry as
        // well.
        array.Place(TPoint2(0.5, 0.5), 0, 0, h.Plan.GetYane(0)->GetYanemen(1)->GetPanelFace(), true,
                    0, -1);
        array.SetModule(-1, 2, 0, false);
        array.SetModule(-1, 4, 0, false);
        h.Plan.AddItemCopy(array);
        return h;
    }();
    return house;
}

// An L-shaped house: a main roof and one wing.
THouse& WingHouse() {
    static THouse house = [] {
        THouse h;
        h.SetDefaultShape();
        h.IsPlanMode = true;
        // Two blocks in one closed ring: 6 by 12 on the left and a further 9 by 6 at the bottom
        // right, meeting at the inner corner (6, 6). Without that corner the outline would be a
        // plain rectangle with no wing.
        std::vector<TPoint2> outline = {{0, 0},  {0, 12}, {6, 12}, {6, 6},
                                        {15, 6}, {15, 0}, {0, 0}};
        auto roof = std::make_unique<TYane>();
        roof->SetOutline(outline);
        h.Plan.AddItem(std::move(roof));
        h.MakeFromRoofPlan();
        return h;
    }();
    return house;
}

// A flat-roofed building of 20 x 10 m, with a group of two racks when racks.
Tbuild FlatBuilding(bool racks) {
    // A new building is made on each call, so each caller gets one it can change alone. The
    // callers keep theirs in a static, because the dialogs are given references and pointers into
    // it.
    Tbuild b;
    b.SetDefaultShape();
    std::vector<TPoint2> outline = {{0, 0}, {0, 10}, {20, 10}, {20, 0}, {0, 0}};
    auto roof = std::make_unique<TYane>();
    roof->SetOutline(outline);
    b.Plan.AddItem(std::move(roof));
    b.MakeFromRoofPlan();
    // The flag sits in the loop condition, so with racks false the body is skipped altogether and
    // the building keeps a bare roof, as the input and point position dialogs take it.
    for (int i = 0; racks && i < 2; ++i) {
        TF_Panel rack(0);
        rack.mdl_xw = 1.65;
        rack.mdl_yw = 0.99;
        rack.mdl_hoko = 1;
        rack.maker = "Vesmira Solar";
        rack.kata = "VS-300";
        rack.keijo_LR = 3;
        rack.keijo_UD = 2;
        rack.ksha = 20.0;
        // The pitch and the origin of the group must agree with the positions given to Place
        // below. With origin 1.0 and pitch 6.0 the racks start at 1.0 + 6.0 * 0 = 1.0 and 1.0 +
        // 6.0 * 1 = 7.0, so both lie on the group's grid.
        rack.p_pitch.Set(6.0, 3.0);
        rack.group_origin.Set(1.0, 1.0);
        rack.Place(TPoint2(1.0 + 6.0 * i, 1.0), 0, 0,
                   b.Plan.GetYane(0)->GetYanemen(0)->GetPanelFace(), true, 1, 1);
        b.Plan.AddItemCopy(rack);
    }
    return b;
}

// Takes ownership of a new form. Most forms also have the window as their Qt parent; deleting such
// a form first is fine, since a QObject takes itself off its parent's list. The reverse order is
// not: a window deleted first deletes its children, and this pointer would then delete them again.
// Results must go before the window does.
template <class T> TBuilt Own(T* form) {
    return TBuilt(form);
}

// The ground-area frame as its dialogs make it, over a list of its own.
Cad::SettingView::TFrameGroundKindSetting* MakeGroundKindFrame(QWidget* window) {
    // The frame gets addresses of the shared list and events, not objects of its own, so areas
    // entered during one walk are still listed when the frame is built again.
    auto& scratch = Scratch();
    auto* frame = new Cad::SettingView::TFrameGroundKindSetting(window);
    frame->SetAccess(&scratch.groundAreas);
    frame->SetEvents(&scratch.groundEvents);
    frame->SetColorSetting(scratch.colours, scratch.colours.Site);
    return frame;
}

// The design wizard on the page at the position, after the user chose the
// mounting kind on step 3.
TCatalogueView WizardView(const char* name, int kind, int position) {
    // The kind and the position are captured by value because the function runs long after
    // WizardView has returned. The kind is an index into kWizardMountRadios and the position an
    // index of the page control, counted from 0.
    return {name, [kind, position](QWidget* w) {
                // A static cast with no check, so these views may be attached to the
                // TCADwizard_frm entry and to no other form.
                auto* form = static_cast<TCADwizard_frm*>(w);
                // If the name gives no button, the cast yields null and the click is left out; the
                // page below is still brought forward, then with whatever kind was chosen before.
                if (auto* radio = qobject_cast<QAbstractButton*>(
                        form->Widget(kWizardMountRadios[static_cast<std::size_t>(kind)]))) {
                    // A click and not setChecked, because a click also sends the clicked signal
                    // that handlers of a user's choice listen to. It comes before the page change
                    // so that the page opens with the kind already chosen.
                    radio->click();
                }
                form->CSM_PageControl->setCurrentIndex(position);
            }};
}

// Nothing is built here: the entries hold functions, and a form comes into being when its builder
// is called with a core and a window. The lambdas capture nothing of the core, so one catalogue
// serves several cores in turn.
std::vector<TCatalogueForm> MakeCatalogue() {
    using C = TApplicationCore;
    using W = QWidget;
    // An entry is a name, a builder and, for a few forms, a list of extra views. Builders that
    // leave the window parameter unnamed make a form without that parent, such as the main window.
    std::vector<TCatalogueForm> list = {
        // Main window and its own dialogs.
        {"TMainForm", [](C& c, W*) { return Own(new TMainForm(c)); }},
        {"TAboutBox", [](C&, W* w) { return Own(new TAboutBox(w)); }},
        {"TAutoSaveSetting_frm",
         [](C& c, W* w) { return Own(new TAutoSaveSetting_frm(w, c.GetAutoSave())); }},
        {"TFormSettingLang", [](C&, W* w) { return Own(new TFormSettingLang(w)); }},
        {"TDemoSettings_frm",
         [](C&, W* w) { return Own(new TDemoSettings_frm(w, Scratch().demo)); }},
        // Shared frames and forms.
        {"TCalAbort_frm", [](C&, W* w) { return Own(new TCalAbort_frm(w)); }},
        {"TdkFrameMousing", [](C&, W* w) { return Own(new TdkFrameMousing(w)); }},
        {"TdkFrameInputMouse", [](C&, W* w) { return Own(new TdkFrameInputMouse(w)); }},
        {"TFrameInputCommon", [](C&, W* w) { return Own(new TFrameInputCommon(w)); }},
        {"TdkFormInputValue", [](C&, W* w) { return Own(new TdkFormInputValue(w)); }},
        {"TdkFrameInspector", [](C&, W* w) { return Own(new TdkFrameInspector(w)); }},
        {"TdkSpinGridFrame", [](C&, W* w) { return Own(new TdkSpinGridFrame(w)); }},
        {"TdkFrameGdipBitmapViewer",
         [](C&, W* w) { return Own(new TdkFrameGdipBitmapViewer(w)); }},
        {"TdkCustomTransparentForm",
         [](C&, W* w) { return Own(new TdkCustomTransparentForm(w, w)); }},
        {"TFormDockSite", [](C&, W* w) { return Own(new TFormDockSite(w)); }},
        {"TZuzi_Set_Name_frm", [](C&, W* w) { return Own(new TZuzi_Set_Name_frm(w)); }},
        {"TFormCommandHistory",
         [](C& c, W* w) {
             // The history belongs to the document's own command manager, so the form shows the
             // commands of the open sample and must be gone before that document is.
             return Own(new TFormCommandHistory(w, Doc(c).GetCadManager().GetComManager()));
         }},
        {"TdkPlPrevForm",
         [](C&, W* w) { return Own(new TdkPlPrevForm(Scratch().printEngine, nullptr, w)); }},
        // CAD view.
        {"TFrameCadMain", [](C&, W* w) { return Own(new TFrameCadMain(w)); }},
        {"TFormCadInspector", [](C&, W* w) { return Own(new TFormCadInspector(w)); }},
        {"TFormCadOption", [](C&, W* w) { return Own(new TFormCadOption(w)); }},
        {"TFormFacilityInformation",
         [](C& c, W* w) {
             return Own(new TFormFacilityInformation(w, Doc(c).GetSetubi(),
                                                     *Doc(c).FacilityInformation, "0.00"));
         }},
        {"TFormInputXYZ", [](C&, W* w) { return Own(new TFormInputXYZ(w)); }},
        {"TFormInputXYAngle", [](C&, W* w) { return Own(new TFormInputXYAngle(w)); }},
        {"TFormGroupName",
         [](C& c, W* w) {
             return Own(new TFormGroupName(w, Doc(c).GetCadManager().GetGroups(), ""));
         }},
        {"TColor_Select_CAD_frm",
         [](C&, W* w) { return Own(new TColor_Select_CAD_frm(w, &Scratch().colours)); }},
        {"TZuzi_Date_frm",
         [](C& c, W* w) {
             return Own(new TZuzi_Date_frm(w, Doc(c).GetSetubi(), Doc(c).GetTime()));
         }},
        {"TZuzi_Siten_frm", [](C& c, W* w) { return Own(new TZuzi_Siten_frm(w, Doc(c))); }},
        {"TViewSetting_frm",
         [](C& c, W* w) {
             return Own(new TViewSetting_frm(w, c.GetWatt(), c.GetIV(), Doc(c)));
         }},
        {"TFormPolyLineEdit",
         [](C&, W* w) { return Own(new TFormPolyLineEdit(w, Zuzi::TPolyLine())); }},
        // Object input dialogs.
        {"TZuzi_Poly_frm",
         [](C& c, W* w) { return Own(new TZuzi_Poly_frm(w, &Scratch().colours, Doc(c))); }},
        {"TZuzi_Tetto_frm",
         [](C& c, W* w) { return Own(new TZuzi_Tetto_frm(w, &Scratch().colours, Doc(c))); }},
        {"TZuzi_Tree_frm",
         [](C& c, W* w) { return Own(new TZuzi_Tree_frm(w, &Scratch().colours, Doc(c))); }},
        {"TFormSkyline",
         [](C& c, W* w) { return Own(new TFormSkyline(w, &Scratch().colours, &Doc(c))); }},
        {"TFormTreeSaveName", [](C&, W* w) { return Own(new TFormTreeSaveName(w)); }},
        {"TFormDirectionSetting",
         [](C&, W* w) { return Own(new TFormDirectionSetting(w, 12.3)); }},
        {"TFormSiteSetting",
         [](C& c, W* w) {
             TSiteAccess sites(&Doc(c).GetCadManager());
             return Own(new TFormSiteSetting(w, &sites));
         }},
        {"TFormSectionSetting",
         [](C& c, W* w) {
             // The statics in this and later builders are there for the same reason as Scratch:
             // the form receives an address or a reference, and an ordinary local would be gone as
             // soon as the builder returned.
             static TLocateScreen locate{TViewSetting{}, TColorSetting{}, TRect{}};
             return Own(new TFormSectionSetting(w, &locate, nullptr, &Doc(c)));
         }},
        {"TLoadCADDataForm", [](C& c, W* w) { return Own(new TLoadCADDataForm(w, &Doc(c))); }},
        {"TFormLocate", [](C&, W* w) { return Own(new TFormLocate(w)); }},
        {"TFormDraftPictureEditor", [](C&, W* w) { return Own(new TFormDraftPictureEditor(w)); }},
        {"TCad_DraftPictureListForm",
         [](C& c, W* w) {
             // The function handed over gives the document as it was when the form was built,
             // since the pointer is captured by value. The core must keep that document for as
             // long as the form is in use.
             Tkage* document = &Doc(c);
             return Own(new TCad_DraftPictureListForm(w, [document] { return document; }));
         }},
        {"TFsz_DraftPictureListForm",
         [](C&, W* w) {
             static TFusezu plan;
             return Own(new TFsz_DraftPictureListForm(w, plan, {}));
         }},
        {"TMapBrowserForm",
         [](C& c, W*) {
             static Tsetubi site;
             // The static is made once but assigned on each build, so the browser starts from the
             // site of the document now open and its changes stay in the copy.
             site = Doc(c).GetSetubi();
             return Own(new Cad::DraftPicture::TMapBrowserForm(&site, 0.0));
         }},
        {"TWatt_CAD_Form",
         [](C& c, W* w) { return Own(new TWatt_CAD_Form(w, 2, &Doc(c), &Scratch().colours)); }},
        {"TFormObjectGroup", [](C& c, W* w) { return Own(new TFormObjectGroup(w, 0, &Doc(c))); }},
        {"TFormAddObjectGroup",
         [](C& c, W* w) {
             // The chosen list is static and starts empty; the list of candidates is put together
             // afresh from the document on each build, so objects added since the last build are
             // included.
             static std::vector<Tbuttai*> chosen;
             std::vector<Tbuttai*> objects;
             for (unsigned i = 0; i < Doc(c).GetObjectCount(); ++i) {
                 objects.push_back(Doc(c).GetObject(i));
             }
             return Own(new TFormAddObjectGroup(w, chosen, objects, Groups::MakeGroupName({})));
         }},
        {"TFormSelectGroup",
         [](C& c, W* w) {
             return Own(new TFormSelectGroup(w, Doc(c).GetCadManager().GetGroupNames()));
         }},
        {"TViewPointForm", [](C&, W* w) { return Own(new TViewPointForm(w)); }},
        {"TFrameGroundKindSetting", [](C&, W* w) { return Own(MakeGroundKindFrame(w)); }},
        {"TFrameMouseInputShape",
         [](C&, W* w) { return Own(new Cad::SettingView::TFrameMouseInputShape(w)); }},
        {"TZuzi_Panel_frm",
         [](C& c, W* w) {
             return Own(new TZuzi_Panel_frm(w, &Scratch().colours, &c.ModuleDatabase, Doc(c)));
         }},
        {"TFormArrayAngle",
         [](C&, W* w) {
             static const Tpanel array;
             return Own(new TFormArrayAngle(w, array));
         }},
        {"TArrayFreeFrm",
         [](C& c, W* w) {
             static Tpanel array;
             return Own(new TArrayFreeFrm(w, &c.ModuleDatabase, Doc(c), &Scratch().colours, array));
         }},
        {"TZuzi_Free_frm",
         [](C& c, W* w) { return Own(new TZuzi_Free_frm(w, &Scratch().colours, Doc(c))); }},
        {"TZuzi_Hansha_moni_frm",
         [](C& c, W* w) {
             // One area on an 8 m x 3 m wall.
             static TCheckAreas areas = [] {
                 Tplate wall;
                 // The corners run around a face standing upright in the plane where the second
                 // coordinate is 0: 8 long and 3 high.
                 wall.SetPoints({{0, 0, 0}, {0, 0, 3}, {8, 0, 3}, {8, 0, 0}});
                 Thansha_moni area;
                 area.SetFromFace(wall, 0.0);
                 area.Name = "Wall-001";
                 // The outline checked is smaller than the wall: from 1 to 3 along it and from 1
                 // to 2 up, so 2 by 1, with room left on each side. Unlike the roof outlines it
                 // does not repeat its first point.
                 area.CheckOutline = {{1, 1}, {1, 2}, {3, 2}, {3, 1}};
                 return TCheckAreas{area};
             }();
             return Own(new TZuzi_Hansha_moni_frm(w, &Scratch().colours, areas, Doc(c)));
         },
         {{"mouse input",
           [](QWidget* form) { static_cast<TZuzi_Hansha_moni_frm*>(form)->H_moni_Mouse_btnClick(); }}}},
        {"TZuzi_Bill_frm",
         [](C& c, W* w) { return Own(new TZuzi_Bill_frm(w, &Scratch().colours, Doc(c))); }},
        {"TZuzi_Haikei_frm",
         [](C&, W* w) {
             // A document of its own holding one set: a 10 m x 6 m x 4 m block.
             static Tkage document;
             // The document outlives the form, so without this test a second build would add the
             // same set again and the dialog would list it twice.
             if (document.GetHaikeiList().empty()) {
                 std::vector<T3Dface> faces;
                 const auto face = [&faces](TPoint3 a, TPoint3 b, TPoint3 c, TPoint3 d) {
                     T3Dface f;
                     f.SetCorner(0, a);
                     f.SetCorner(1, b);
                     f.SetCorner(2, c);
                     f.SetCorner(3, d);
                     faces.push_back(f);
                 };
                 // Three faces are enough to read as a block: the top at height 4 and the two
                 // upright sides that meet at the origin edge. Each is given as four corners in
                 // order around the face.
                 face({0, 0, 4}, {10, 0, 4}, {10, 6, 4}, {0, 6, 4});
                 face({0, 0, 0}, {10, 0, 0}, {10, 0, 4}, {0, 0, 4});
                 face({0, 0, 0}, {0, 6, 0}, {0, 6, 4}, {0, 0, 4});
                 THaikei set;
                 set.Name = "CADデータ-001";
                 set.SetFaces(faces);
                 document.GetHaikeiList().push_back(set);
             }
             return Own(new TZuzi_Haikei_frm(w, &Scratch().colours, document));
         }},
        {"TZuzi_House_frm",
         [](C& c, W* w) {
             return Own(new TZuzi_House_frm(w, &c.ModuleDatabase, &Scratch().colours, Doc(c)));
         }},
        // Shading.
        {"Tkage_simulation_frm",
         [](C& c, W* w) { return Own(new Tkage_simulation_frm(w, Doc(c))); }},
        {"TZuziAnimationForm",
         [](C& c, W* w) { return Own(new TZuziAnimationForm(w, Doc(c))); }},
        {"TZuziAnimationOutputForm",
         [](C& c, W* w) {
             static TNoWriter writer;
             TScratch& s = Scratch();
             // The recorder is replaced on each build because it is made from the document of the
             // core passed in; one kept from an earlier core would refer to a document that is
             // gone. Replacing it also destroys the earlier one, so no earlier form may still be
             // using it.
             s.recorder = std::make_unique<Shadow::TReflectionRecorder>(Doc(c));
             // The result is put together from references to the recorder, the days and the loci
             // in Scratch. Days and loci are empty, so the form opens as after a run that recorded
             // nothing.
             const Shadow::TLocusResult result{false, false, 0, *s.recorder, s.days, s.loci};
             return Own(new TZuziAnimationOutputForm(w, writer, result, Scratch().pictures));
         }},
        {"TKiseki_Hanrei_dlg", [](C&, W* w) { return Own(new TKiseki_Hanrei_dlg(w)); }},
        {"TZuzi_Zuzi_Handan_Frm",
         [](C& c, W* w) {
             return Own(new TZuzi_Zuzi_Handan_Frm(w, Doc(c), &Scratch().density));
         }},
        {"TZuzi_Sonota_frm",
         [](C&, W* w) { return Own(new TZuzi_Sonota_frm(w, Scratch().timeConfig)); }},
        {"TFormFarShading",
         [](C& c, W* w) {
             return Own(new TFormFarShading(w, &Doc(c).GetSun(), &Doc(c).GetSetubi(),
                                            Doc(c).GetTime(), true));
         }},
        {"TFormSelectSkyline",
         [](C&, W* w) { return Own(new Skyline::TFormSelectSkyline(w, {"skyline"})); }},
        // Weather.
        {"TZuzi_Setubi_Form",
         [](C& c, W* w) { return Own(new TZuzi_Setubi_Form(w, c.GetWatt(), Doc(c).GetSetubi())); }},
        {"TMeteoDBSelectFrame",
         [](C& c, W* w) {
             return Own(new TMeteoDBSelectFrame(w, c.GetWatt(), Doc(c).GetSetubi()));
         }},
        {"TAlbedo_data_frm", [](C&, W* w) { return Own(new TAlbedo_data_frm(w)); }},
        // Yield.
        {"TWatt_Settei_frm",
         [](C& c, W* w) {
             return Own(new TWatt_Settei_frm(w, false, Doc(c).GetSetubi(), c.GetWatt()));
         }},
        {"TWatt_Date_frm",
         [](C& c, W* w) {
             // The form is given this copy of the site, refreshed on each build, so that dates
             // changed in the dialog do not reach the document's own site.
             Scratch().site = Doc(c).GetSetubi();
             return Own(new TWatt_Date_frm(w, Scratch().site, c.GetWatt(), false));
         }},
        {"TFormCorrectionFactorSetting",
         [](C&, W* w) {
             return Own(new TFormCorrectionFactorSetting(w, false, Scratch().userLoss,
                                                         Scratch().documentLoss));
         }},
        {"TFormOutputPowerControlSetting",
         [](C& c, W* w) {
             // The form asks a question through this function and always gets yes, so the walk is
             // not held up there.
             return Own(new TFormOutputPowerControlSetting(w, [] { return true; },
                                                           c.GetWatt().GetOutputPowerControl()));
         }},
        {"TFormArbitrarilyCapacity",
         [](C&, W* w) { return Own(new TFormArbitrarilyCapacity(w, {5.0, -1.0, 4.5})); }},
        {"TFormRepeatSchedule",
         [](C&, W* w) {
             return Own(new TFormRepeatSchedule(
                 w, Translation::Texts().OutputPowerControl.Pattern + " 1",
                 Ttime(2016, 6, 5, 0, 0, 0)));
         }},
        {"TFormControlPattern",
         [](C&, W* w) {
             return Own(new TFormControlPattern(w, 0, {PowerControl::TPattern()}));
         }},
        {"TSimplePvTempfrm",
         [](C&, W* w) {
             return Own(new TSimplePvTempfrm(w, Scratch().annual, Scratch().recommended, 0,
                                             Scratch().simple));
         }},
        {"TWindUsePvTempfrm",
         [](C&, W* w) {
             return Own(new TWindUsePvTempfrm(w, Scratch().recommended, 0, Scratch().jis));
         }},
        {"TFrameMonthlyInput",
         [](C&, W* w) {
             TScratch& s = Scratch();
             auto* frame = new TFrameMonthlyInput(w);
             // The lists run in parallel, one element for each table to edit. There is one table
             // here, so every list has one element; a second table would need a further value in
             // each of them.
             frame->Setup({s.monthly}, {s.monthlyDefaults}, {0.0}, {1.0}, {"albedo"}, {0}, 2,
                          false);
             return Own(frame);
         }},
        {"TMonthlyInput_frm",
         [](C&, W* w) {
             TScratch& s = Scratch();
             return Own(new TMonthlyInput_frm(w, {s.monthly}, {s.monthlyDefaults}, {0.0},
                                              {1.0}, {"albedo"}, {0}, 2));
         }},
        // I-V curves and results.
        {"TWatt_IV",
         [](C&, W* w) { return Own(new TWatt_IV(w, 1, Scratch().colours)); }},
        {"TIV_Parameter_frm",
         [](C& c, W* w) {
             return Own(new TIV_Parameter_frm(w, c.ModuleDatabase, Doc(c).GetCadManager(),
                                              c.GetIV()));
         }},
        {"TIV_Cal_Kekka_frm",
         [](C& c, W* w) {
             return Own(new TIV_Cal_Kekka_frm(w, &Doc(c), &c.GetIV(), &Scratch().exportFolder));
         }},
        {"TIV_Graph_mdl_frm",
         [](C& c, W* w) { return Own(new TIV_Graph_mdl_frm(w, Doc(c), c.GetIV())); }},
        {"TIV_Zuzi_Pattern_frm",
         [](C& c, W* w) { return Own(new TIV_Zuzi_Pattern_frm(w, Doc(c), c.GetIV())); }},
        {"TIV_Pnl_Nissyakyodo_frm",
         [](C& c, W* w) {
             return Own(new TIV_Pnl_Nissyakyodo_frm(w, Doc(c).GetCadManager()));
         }},
        {"TIV_Graph_frm",
         [](C& c, W* w) {
             return Own(new TIV_Graph_frm(w, false, c.ModuleDatabase, Doc(c), c.GetIV()));
         }},
        // Equipment databases.
        {"TInverter_DataBase_frm",
         [](C&, W* w) { return Own(new TInverter_DataBase_frm(w, Scratch().currency, false)); }},
        {"TPVDBExport_frm",
         [](C&, W* w) { return Own(new TPVDBExport_frm(w, 0, &Scratch().exportResult)); }},
        {"TPV_Module_DataBase_frm",
         [](C&, W* w) {
             return Own(new TPV_Module_DataBase_frm(w, Scratch().currency, nullptr, false,
                                                    Scratch().moduleFolders));
         }},
        // Circuits.
        {"TIV_mdl_Kousei_frm",
         [](C& c, W* w) {
             return Own(new TIV_mdl_Kousei_frm(w, &c.GetIV(), &Doc(c), &c.GetWatt(), false));
         }},
        {"TIV_mdl_Mouse_Kessen_frm",
         [](C&, W* w) { return Own(new TIV_mdl_Mouse_Kessen_frm(w, &Scratch().wiring, 0)); }},
        {"TCADwizard_frm",
         [](C& c, W* w) {
             // A record of its own on a project of its own: the wizard takes
             // the project's wizard objects over when it opens.
             struct TWizardWorld {
                 // The document, the curves and the yield objects are declared before the wizard
                 // because members are constructed in order of declaration and the wizard takes
                 // their addresses.
                 Tkage document;
                 TIV iv;
                 Twatt watt;
                 TCalcCADWizard wizard{&document, &iv, &watt};
                 int hours = 3;
             };
             static TWizardWorld world;
             // The world is static, so the site is copied over on each build; otherwise the wizard
             // would keep the site of the first core it was ever built with.
             world.document.SetSetubi(Doc(c).GetSetubi());
             TWizardFormHooks hooks;
             // The locale is read when the form is built, so a world set up with another locale
             // gives the wizard that one.
             hooks.Locale = Platform::ActiveLocale();
             return Own(new TCADwizard_frm(w, &world.hours, &c.ColorSetting, &c.ModuleDatabase,
                                           world.wizard, c.GetWatt(), hooks));
         },
         // Every page, step 4 in the panels of each kind of mounting.
         {WizardView("Step2", 0, 1), WizardView("Step3", 0, 2), WizardView("Step4_roof", 1, 3),
          WizardView("Step4_house_plan", 5, 3), WizardView("Step4_building_plan", 9, 3),
          WizardView("Step5", 0, 4), WizardView("Step4-A_flat_roof", 6, 3),
          WizardView("Step4-B_flat_roof", 6, 4), WizardView("Step4-B_facade", 7, 4),
          WizardView("Step4-B_ground", 8, 4), WizardView("Step5_ground", 8, 5)}},
        {"TIV_string_kosei_frm",
         [](C&, W* w) {
             // The numbers have to agree with the counts handed over: two entries of 10 make 20.
             // TFormStringDetail below is given the same figures.
             return Own(new TIV_string_kosei_frm(w, 2, 10, 20, 0, Scratch().counts));
         }},
        {"TFormStringDetail",
         [](C&, W* w) {
             return Own(new TFormStringDetail(w, 2, 10, 20, 0, Scratch().counts, {"PCS"},
                                              nullptr));
         }},
        {"TINVForm",
         [](C&, W* w) { return Own(new TINVForm(w, false, &Scratch().inverters.front())); }},
        {"TIV_inv_Kousei_frm",
         [](C&, W* w) { return Own(new TIV_inv_Kousei_frm(w, &Scratch().inverters, false)); }},
        {"TFormBooster",
         [](C&, W* w) {
             TScratch& s = Scratch();
             return Own(new TFormBooster(w, s.inverters, true, s.lengths, nullptr, s.wiring,
                                         &s.boosters, &s.boosterValues, 0.97, s.wired));
         }},
        {"TFormSystemDetail",
         [](C&, W* w) {
             TScratch& s = Scratch();
             return Own(new TFormSystemDetail(w, s.boosters, &s.thresholds, s.wiring,
                                              ArrayModulesOf(nullptr, 0), nullptr, true,
                                              s.inverters));
         }},
        {"TFormSystemConfirmation",
         [](C&, W* w) { return Own(new TFormSystemConfirmation(w)); }},
        {"TFormWarningThreshold",
         [](C&, W* w) { return Own(new TFormWarningThreshold(w, &Scratch().thresholds)); }},
        {"TFormSelectWireArray", [](C&, W* w) { return Own(new TFormSelectWireArray(w)); }},
        {"TWatt_Graph_frm",
         [](C& c, W* w) {
             // The chart is kept between builds, so its plot kind is set again each time and the
             // graph opens on the same kind whatever an earlier walk chose.
             static Tgraph_plot chart(nullptr, 8);
             chart.SetPlotKind(0);
             return Own(new TWatt_Graph_frm(w, c.GetWatt(), chart));
         }},
        {"TEco_Graph_frm",
         [](C& c, W* w) {
             static const TEconomyGraphTables tables;
             TDocumentPlots& plots = c.GetPlots();
             return Own(new TEco_Graph_frm(w, c.GetEcono().GetCurrency(1), tables,
                                           plots.EcoChargePlot, plots.EcoRecoveryPlot,
                                           plots.EcoYearlyPlot));
         }},
        {"TColor_Select_Graph_frm",
         [](C&, W* w) { return Own(new TColor_Select_Graph_frm(w, &Scratch().colours)); }},
        {"TFormConvertCoefficient",
         [](C& c, W* w) { return Own(new TFormConvertCoefficient(w, &c.GetEcono())); }},
        // Currency, selling prices per year and expense items.
        {"TFormCurrencySetting",
         [](C& c, W*) { return Own(new TFormCurrencySetting(nullptr, false, &c.GetEcono())); }},
        {"TEco_Fukaden_frm",
         [](C& c, W* w) { return Own(new TEco_Fukaden_frm(w, &c.GetEcono())); }},
        {"Tfrm_den", [](C& c, W* w) { return Own(new Tfrm_den(w, c.GetEcono())); }},
        {"TYearlyInput_frm",
         [](C&, W* w) {
             static TSellValue prices;
             return Own(new TYearlyInput_frm(w, Scratch().currency, &prices));
         }},
        {"TFormExpenseItemList",
         [](C&, W* w) {
             return Own(new Economy::InitialCost::TFormExpenseItemList(w, &Scratch().currency, {}));
         }},
        {"TCost_Accounting_frm",
         [](C& c, W* w) {
             return Own(new TCost_Accounting_frm(w, &c.GetEcono(), nullptr, nullptr, nullptr));
         }},
        {"TFormTotalOption",
         [](C&, W* w) { return Own(new Economy::InitialCost::TFormTotalOption(w)); }},
        {"TFrmCostTemplate",
         [](C&, W* w) { return Own(new Economy::InitialCost::TFrmCostTemplate(w, 1)); }},
        // The quotation library's dialog on a new quotation of an empty cost list.
        {"TQuotationForm",
         [](C&, W* w) {
             // The form itself is given nothing but the window; what it shows of costs and
             // facility comes through the binding. These objects therefore have to outlive this
             // function, and the binding has to be made before the quotation is created and the
             // form opened on it.
             static TSystemCost cost;
             static Economy::InitialCost::GridAccessor::TCostGrid grid;
             static Report::TFacilityInformation facility;
             Economy::InitialCost::BindQuotationDll(cost, grid, facility, nullptr,
                                                    Scratch().currency);
             _CreateDocument();
             return Own(new Quotation::Ui::TQuotationForm(w));
         }},
        // Roof-plan editor on a gable house with modules on one face.
        {"TFsz_Input_frm",
         [](C& c, W* w) {
             static const THouse house = [] {
                 THouse h;
                 h.SetDefaultShape();
                 h.IsPlanMode = true;
                 std::vector<TPoint2> outline = {{0, 0}, {0, 9}, {12, 9}, {12, 0}, {0, 0}};
                 auto roof = std::make_unique<TYane>();
                 roof->SetOutline(outline);
                 h.Plan.AddItem(std::move(roof));
                 h.MakeFromRoofPlan();
                 return h;
             }();
             return Own(new TFsz_Input_frm(
                 w, house, &c.ModuleDatabase,
                 Cad::Fusezu::GetHouseInputInfo(c.DefaultPlanSettings, c.HouseLayoutDefaults,
                                                Doc(c))));
         }},
        // The roof items' dialogs on a gable plan with a dormer, a chimney
        // and a structure on its first face.
        {"TFsz_Demado_frm",
         [](C&, W* w) {
             // Face, item and plan must come from the same house: the item is looked up in the
             // plan passed last and lies on the face passed before it. The item dialogs below
             // follow the same pattern.
             THouse& h = ItemDialogHouse();
             TYanemen& face = *h.Plan.GetYane(0)->GetYanemen(0);
             return Own(new TFsz_Demado_frm(w, true, 0.91, face, h.Plan.GetDemado(0), &h.Plan));
         }},
        {"TFsz_Entotu_frm",
         [](C&, W* w) {
             THouse& h = ItemDialogHouse();
             TYanemen& face = *h.Plan.GetYane(0)->GetYanemen(0);
             return Own(new TFsz_Entotu_frm(w, true, 0.91, face, h.Plan.GetEntotu(0), &h.Plan));
         }},
        {"TFsz_Entotu_Bil_frm",
         [](C&, W* w) {
             THouse& h = ItemDialogHouse();
             TYanemen& face = *h.Plan.GetYane(0)->GetYanemen(0);
             return Own(
                 new TFsz_Entotu_Bil_frm(w, true, 0.91, face, h.Plan.GetEntotu(1), &h.Plan));
         }},
        // The house dialogs of the editor on an L-shaped house, and the
        // no-install area's on the gable plan.
        {"TFsz_Noki_frm",
         [](C&, W* w) {
             THouse& h = WingHouse();
             // SubRoofs must not be empty here, since front() needs an element. That is why this
             // dialog uses the L-shaped house and not the plain gable one.
             return Own(new TFsz_Noki_frm(w, true, 0.91, h.Plan.sub_roof_shape, h.SubRoofs.front()));
         }},
        {"TFsz_Input_Bil_frm",
         [](C& c, W* w) {
             static Tbuild building = FlatBuilding(false);
             static int hours = 2;
             // The information is made in two steps: first the general one, from the user's
             // defaults and the document, then the building form of it. The defaults are the rack
             // layout's, where the house editor above takes the house layout's.
             const Cad::Fusezu::TInputInfo info = Cad::Fusezu::GetHouseInputInfo(
                 c.DefaultPlanSettings, c.RackLayoutDefaults, Doc(c));
             return Own(new TFsz_Input_Bil_frm(w, building, &c.ModuleDatabase,
                                               Cad::Fusezu::TInputInfoForBuilding(info, nullptr),
                                               &hours));
         }},
        {"TFsz_Panel_autoset_frm",
         [](C& c, W* w) {
             return Own(new TFsz_Panel_autoset_frm(w, c.RackLayoutDefaults, &c.ModuleDatabase,
                                                   &Doc(c).GetSetubi(), 3, &c.RackLayoutDefaults,
                                                   1));
         }},
        {"TFsz_Module_autoset_frm",
         [](C& c, W* w) {
             return Own(new TFsz_Module_autoset_frm(w, false, &c.HouseLayoutDefaults,
                                                    &c.ModuleDatabase, c.HouseLayoutDefaults));
         }},
        {"TFsz_Panel_Bil_frm",
         [](C& c, W* w) {
             // This building is made with racks because the dialog opens on GetPanel(0); the bare
             // roof of the other two building entries would have no array to give it.
             static Tbuild building = FlatBuilding(true);
             TYanemen& face = *building.Plan.GetYane(0)->GetYanemen(0);
             return Own(new TFsz_Panel_Bil_frm(w, &c.ModuleDatabase, 1, 0.91, face,
                                               building.Plan.GetPanel(0), &building.Plan));
         }},
        {"TFsz_Point_Position_frm",
         [](C& c, W* w) {
             static Tbuild building = FlatBuilding(false);
             // The four points enclose 5 by 3 and lie well inside the 20 by 10 roof outline that
             // is passed along with them. The outline is handed over by address, so it has to stay
             // in the static building.
             return Own(new TFsz_Point_Position_frm(
                 w, TPlanCommandState::kNoInstallArea, true, c.DefaultPlanSettings,
                 &building.Plan.GetYane(0)->GetOutline(), {{1, 1}, {1, 4}, {6, 4}, {6, 1}}));
         }},
        {"TFsz_Panel_frm",
         [](C& c, W* w) {
             THouse& h = ItemDialogHouse();
             TYanemen& face = *h.Plan.GetYane(0)->GetYanemen(1);
             return Own(new TFsz_Panel_frm(w, &c.ModuleDatabase, true, 0.91, face,
                                           h.Plan.GetPanel(0), &h.Plan));
         }},
        // The DXF read settings of a plan editor, at their start values.
        {"TFormFszDXFSetting",
         [](C&, W* w) {
             static DxfReadSettings settings;
             return Own(new TFormFszDXFSetting(w, &settings));
         }},
        // The detailed settings of a plan, on the user's defaults.
        {"TFsz_settei_frm",
         [](C& c, W* w) {
             // The dialog is given two sets of settings: the user's defaults, by address so that
             // they can be edited, and a fresh standard set made by SetDefault, which leaves the
             // user's values alone.
             TFusezu_info standard;
             standard.SetDefault();
             return Own(new TFsz_settei_frm(w, &c.DefaultPlanSettings, false, standard));
         }},
        {"TFsz_roof_frm",
         [](C&, W* w) { return Own(new TFsz_roof_frm(w, WingHouse(), 0.91, true, true)); }},
        {"TFsz_Shogai_frm",
         [](C&, W* w) {
             THouse& h = ItemDialogHouse();
             TYanemen& face = *h.Plan.GetYane(0)->GetYanemen(0);
             return Own(new TFsz_Shogai_frm(w, &h.Plan, h.Plan.GetShogai(0), face, 0.91, true));
         }},
        // Power report.
        {"Tfrm_Chohyosettei",
         [](C& c, W* w) {
             // Watch the order of the two reports: the project's comes first here, whereas
             // Tfrm_chohyo and both economy forms take the standard one first.
             return Own(new Tfrm_Chohyosettei(w, &c.GetPowerReport(), &c.GetStandardPowerReport(),
                                              -1, 0));
         }},
        {"TFormPeriodChoice",
         [](C& c, W* w) { return Own(new TFormPeriodChoice(w, c.GetWatt())); }},
        {"Tfrm_chohyo",
         [](C& c, W* w) {
             // The module and array tables of the project, as the window
             // records them before it opens the report after a run.
             RecordResultConditions(c.GetWatt(), *c.GetDocument(), c.GetIV(), true);
             // The tables were recorded just above because this form opens on the reports as they
             // stand. Building this entry therefore also changes the project's recorded
             // conditions, which later forms of the same core will see.
             return Own(new Tfrm_chohyo(w, &c.GetStandardPowerReport(), false,
                                        &c.GetPowerReport()));
         }},
        // Economy report.
        {"TFrm_EcoChohyosettei",
         [](C& c, W* w) {
             return Own(new TFrm_EcoChohyosettei(w, &c.GetStandardEconomyReport(),
                                                 &c.GetEconomyReport()));
         }},
        {"Tfrm_eco_chohyo",
         [](C& c, W* w) {
             return Own(new Tfrm_eco_chohyo(w, &c.GetStandardEconomyReport(), false,
                                            &c.GetEconomyReport()));
         }},
        // Summary print and conditions list.
        {"TTotalPrint_frm",
         [](C& c, W* w) {
             return Own(new TTotalPrint_frm(w, &Doc(c), &c.GetWatt(), &c.GetEcono(),
                                            &c.GetPowerReport(), &c.GetEconomyReport(),
                                            &c.GetPlots().PowerYearPlot,
                                            &c.GetPlots().EcoRecoveryPlot));
         }},
        {"TConditionsListForm",
         [](C& c, W* w) {
             auto* list = new TConditionsListForm(w, &c.GetWatt(), &Doc(c), &c.GetIV());
             // Called here because ShowCatalogueForm does no more than show() for a form other
             // than the main window. It runs on each build, so DumpEveryText, which shows nothing,
             // goes through it too.
             list->FormShow();
             return Own(list);
         }},
    };
    return list;
}

} // namespace formcatalogue_detail
} // namespace

// The list is made on the first call and the same one is returned from then on, so references to
// its entries stay valid until the program ends.
const std::vector<TCatalogueForm>& FormCatalogue() {
    static const std::vector<TCatalogueForm> catalogue = formcatalogue_detail::MakeCatalogue();
    return catalogue;
}

namespace {
namespace formcatalogue_walk {

using TLook = std::function<void(const std::string&)>;

// The name used in the states reported. A control without an object name is called by its class,
// for example "(unnamed QTreeView)", so two unnamed ones of a class share a name.
std::string ControlName(const QWidget* w) {
    return w->objectName().isEmpty() ? std::string("(unnamed ") + w->metaObject()->className() + ")"
                                     : w->objectName().toStdString();
}

// A text as a control draws it: a mnemonic's ampersand is not drawn, "&&" is one.
QString DrawnText(QString text) {
    // The doubled ampersand is parked as a control character first, since removing the single ones
    // would take both of its halves. "Save && &Exit" becomes "Save", the mark and "&Exit", then
    // loses the single ampersand and ends as "Save & Exit".
    text.replace(QStringLiteral("&&"), QStringLiteral("\x01"));
    text.remove('&');
    text.replace(QChar(1), QChar('&'));
    return text;
}

// Each further page of every tab widget of the form, the tab widgets' own
// pages brought forward first; each tab widget is left on the page it had.
void LookAtTabs(QWidget* form, const TLook& look) {
    for (QTabWidget* tabs : form->findChildren<QTabWidget*>()) {
        // isVisibleTo asks whether the control would show if the form did, so it works on a form
        // that is not on screen and leaves out controls on hidden pages. A tab widget with a
        // single page has nothing further to show.
        if (!tabs->isVisibleTo(form) || tabs->count() < 2) {
            continue;
        }
        const int had = tabs->currentIndex();
        for (int i = 0; i < tabs->count(); ++i) {
            // The page already in front is left out because the caller looked at it before.
            // Disabled and hidden pages are left out since a user could not open them.
            if (i == had || !tabs->isTabEnabled(i) || !tabs->isTabVisible(i)) {
                continue;
            }
            tabs->setCurrentIndex(i);
            // Named by the page's index and not by its title, so the state has the same name in
            // every language: page 2 of a control called Pages gives "Pages_2".
            look(ControlName(tabs) + "_" + std::to_string(i));
        }
        // Put back so that the next tab widget, and the steps after this one, start from the form
        // as it was.
        tabs->setCurrentIndex(had);
    }
}

// Every tree of the form with each of its lines shown, as a user who opens
// them all sees it.
void LookAtTrees(QWidget* form, const TLook& look) {
    for (QTreeView* tree : form->findChildren<QTreeView*>()) {
        // A tree without a model or without rows would look the same expanded, so it gets no state
        // of its own.
        if (!tree->isVisibleTo(form) || !tree->model() || tree->model()->rowCount() == 0) {
            continue;
        }
        // The tree is left expanded. The trees come after the tabs, radio buttons, check boxes and
        // lists in the walk, so those are seen with the trees as the form opened them.
        tree->expandAll();
        look(ControlName(tree) + "_expanded");
    }
}

// The radio buttons of the form a user can click now.
std::vector<QRadioButton*> ShownRadios(QWidget* form) {
    // The result is a snapshot: a click on one of the radio buttons may show or hide others, so
    // the list is taken again whenever the present state matters.
    std::vector<QRadioButton*> shown;
    for (QRadioButton* radio : form->findChildren<QRadioButton*>()) {
        if (radio->isVisibleTo(form) && radio->isEnabled()) {
            shown.push_back(radio);
        }
    }
    return shown;
}

// Each mode a radio button chooses: every unchosen one of the radios is
// clicked, the form looked at, and the one chosen before clicked again. The
// radios a mode brings up (its own choices) are walked in that mode, one
// level deep.
void LookAtRadioModes(QWidget* form, const TLook& look, const std::vector<QRadioButton*>& radios,
                      const std::string& prefix, int depth) {
    for (QRadioButton* radio : radios) {
        // Tested again for each button although the list held shown ones, because an earlier click
        // may have hidden or disabled it. A checked button is passed over since its mode is the
        // one on view.
        if (!radio->isVisibleTo(form) || !radio->isEnabled() || radio->isChecked()) {
            continue;
        }
        // The button to click afterwards has to be found before the click, while it is still
        // checked. Buttons in a group get it from the group.
        QAbstractButton* had = radio->group() ? radio->group()->checkedButton() : nullptr;
        if (!radio->group() && radio->autoExclusive()) {
            // Without a group Qt makes auto-exclusive buttons with the same parent exclude one
            // another, so the chosen one is searched among the direct children of that parent.
            // Buttons deeper down belong to other sets and must not be taken for it.
            for (QRadioButton* sibling : radio->parentWidget()->findChildren<QRadioButton*>(
                     Qt::FindDirectChildrenOnly)) {
                if (sibling->isChecked() && sibling->autoExclusive()) {
                    had = sibling;
                }
            }
        }
        // Taken before the click: comparing with it afterwards tells which buttons the new mode
        // brought up.
        const std::vector<QRadioButton*> before = ShownRadios(form);
        radio->click();
        // An unnamed radio button (an item of a radio group) by its text.
        const std::string name =
            prefix + (radio->objectName().isEmpty()
                          ? "(" + DrawnText(radio->text()).replace('/', '_').toStdString() + ")"
                          : ControlName(radio));
        // The name is the prefix followed by the button's own name. An unnamed button reading
        // "&Day/Night" gives "(Day_Night)", with the slash replaced so the state's name holds no
        // path separator.
        look(name);
        // Buttons that were not shown before the click are the mode's own choices. They are walked
        // now, while the mode is still on, with its name as prefix: mode A bringing up B gives
        // "A_B". The depth of 1 passed on stops the recursion there.
        if (depth == 0) {
            std::vector<QRadioButton*> brought;
            for (QRadioButton* shown : ShownRadios(form)) {
                if (std::find(before.begin(), before.end(), shown) == before.end()) {
                    brought.push_back(shown);
                }
            }
            LookAtRadioModes(form, look, brought, name + "_", 1);
        }
        // Null if nothing was chosen before. A click cannot uncheck an exclusive radio button, so
        // in that case the last one clicked stays chosen.
        if (had) {
            had->click();
        }
    }
}

// What a mode of the form changes for its reader: which controls show and
// which take input, and the texts and pictures of its labels.
std::vector<QString> ShownState(QWidget* form) {
    // One line for each shown control, in the order findChildren gives them, so two results can be
    // compared as whole vectors. A control that appears, disappears or is enabled or disabled
    // changes the result.
    std::vector<QString> state;
    for (QWidget* w : form->findChildren<QWidget*>()) {
        if (!w->isVisibleTo(form)) {
            continue;
        }
        QString line = QString::fromStdString(ControlName(w)) +
                       (w->isEnabled() ? QStringLiteral("|on") : QStringLiteral("|off"));
        // Labels also add their text and the cache key of their picture, so a formula swapped for
        // another counts as a change. The key is compared instead of the pixels; a label without a
        // picture gives 0. The contents of edit fields are left out.
        if (auto* label = qobject_cast<QLabel*>(w)) {
            line += QStringLiteral("|") + label->text() + QStringLiteral("|") +
                    QString::number(label->pixmap().cacheKey());
        }
        state.push_back(line);
    }
    return state;
}

// Runs the step, rejecting every modal dialog it opens (a check box or a list
// of the form may ask something, or open a dialog of its own), so the walk
// goes on; the modes walked are the form's own.
void WithoutOpenedDialogs(QWidget* form, const std::function<void()>& step) {
    // A modal dialog opened with exec() does not return to the step until it is closed, but it
    // runs an event loop of its own. The timer fires inside that loop and closes the dialog, after
    // which the step can finish.
    QTimer closer;
    closer.setInterval(20);
    QObject::connect(&closer, &QTimer::timeout, [form] {
        QWidget* modal = QApplication::activeModalWidget();
        // The form may itself be the modal window or stand inside it, and then it must stay open.
        // The timer keeps firing, so if closing one dialog leads to another, that one is closed on
        // a later tick.
        if (modal && modal != form && !modal->isAncestorOf(form)) {
            // reject() ends a dialog as its Cancel would, so a question is answered with no. Other
            // modal windows have no such result and are merely closed.
            if (auto* dialog = qobject_cast<QDialog*>(modal)) {
                dialog->reject();
            } else {
                modal->close();
            }
        }
    });
    closer.start();
    step();
    // The timer lives on the stack and its connection goes with it, so nothing goes on closing
    // dialogs after the step.
    closer.stop();
}

// Each mode a check box or a list chooses (the formula a list picks, a check
// box that brings up the fields of a sale): each check box of the form is
// clicked, and each other item of each list chosen; where that changes what
// the form shows, the form is looked at. Each is then set back as it was.
void LookAtCheckAndListModes(QWidget* form, const TLook& look) {
    for (QCheckBox* box : form->findChildren<QCheckBox*>()) {
        if (!box->isVisibleTo(form) || !box->isEnabled()) {
            continue;
        }
        const std::vector<QString> before = ShownState(form);
        WithoutOpenedDialogs(form, [box] { box->click(); });
        // Pending events are handled before the comparison, so changes the click put in the queue
        // are counted as well.
        QApplication::processEvents();
        if (ShownState(form) != before) {
            // The name tells the state after the click: a box that opened unchecked is reported
            // with "_on", one that opened checked with "_off".
            look(ControlName(box) + (box->isChecked() ? "_on" : "_off"));
        }
        // The second click brings a two-state box back and runs its handlers again, so the
        // controls they showed or hid follow. It is guarded too, since unchecking may ask
        // something just as checking did.
        WithoutOpenedDialogs(form, [box] { box->click(); });
    }
    for (QComboBox* list : form->findChildren<QComboBox*>()) {
        // Walked are fixed lists of 2 to 12 items. A list with one item has no other mode to
        // offer, and longer ones are passed over, as each item costs two changes and two rounds of
        // handlers.
        if (!list->isVisibleTo(form) || !list->isEnabled() || list->isEditable() ||
            list->count() < 2 || list->count() > 12) {
            continue;
        }
        const int had = list->currentIndex();
        for (int i = 0; i < list->count(); ++i) {
            if (i == had) {
                continue;
            }
            const std::vector<QString> before = ShownState(form);
            WithoutOpenedDialogs(form, [list, i] {
                list->setCurrentIndex(i);
                // setCurrentIndex alone sends currentIndexChanged but not activated, which Qt
                // keeps for a choice made by the user. Handlers connected to activated would
                // otherwise not run and the form would not follow the list.
                emit list->activated(i);
            });
            QApplication::processEvents();
            if (ShownState(form) != before) {
                look(ControlName(list) + "_" + std::to_string(i));
            }
            // Set back after each item and not just at the end, so each item is compared with the
            // form as it opened. With three items and item 0 chosen the order is 1, 0, 2, 0.
            WithoutOpenedDialogs(form, [list, had] {
                list->setCurrentIndex(had);
                emit list->activated(had);
            });
        }
    }
}

} // namespace formcatalogue_walk

// Every object dialog of the walk has an object of its own kind to show: the
// samples have no building, free shape or polyhedron, so the world adds one
// of each away from the house.
void AddObjectsOfEveryKind(Tkage& document) {
    // Each kind is added only if the project has none, so a sample that brings its own objects
    // keeps them as they are and running this twice adds nothing new.
    if (document.GetBuildingCount() == 0) {
        Tbuild building;
        building.Name = "Building 1";
        building.SetPosition(TPoint3(30.0, 30.0, 0.0));
        building.VertexCount = 4;
        const double corners[4][2] = {{0, 0}, {12, 0}, {12, 8}, {0, 8}};
        for (int i = 0; i < 4; ++i) {
            // The corner coordinates are absolute and their second axis runs opposite to that of
            // SetPosition: the position is (30, 30) while corner (12, 8) becomes (42, -38). Moving
            // the building means changing both places alike.
            building.Vertices[static_cast<std::size_t>(i)] =
                TPoint2(30.0 + corners[i][0], -30.0 - corners[i][1]);
        }
        document.AddObject(&building);
    }
    if (document.CountOfKind(CAD_FREE) == 0) {
        Tfree shape;
        shape.Name = "Free shape 1";
        // A triangle with a base of 8 centred on 0 and a height of 10. PointCount must match the
        // number of outline points filled in here.
        shape.Outline[0] = TPoint2(-4.0, 0.0);
        shape.Outline[1] = TPoint2(4.0, 0.0);
        shape.Outline[2] = TPoint2(0.0, 10.0);
        shape.PointCount = 3;
        shape.SetTilt(90.0);
        shape.SetPosition(TPoint3(-30.0, 30.0, 0.0));
        document.AddObject(&shape);
    }
    if (document.GetPolyhedronCount() == 0) {
        Tpolyhedron solid;
        solid.Name = "Polyhedron 1";
        solid.Radius = 1.0;
        // The three added objects stand in different quarters around the origin, at (30, 30),
        // (-30, 30) and (-30, -30), so they do not cover one another.
        solid.SetPosition(TPoint3(-30.0, -30.0, 0.0));
        document.AddObject(&solid);
    }
}
} // namespace

// To be called by the user of a form before the walk, since WalkCatalogueForm does not show the
// form itself. The main window needs more than the others: a size and, once it is shown, its
// FormCreate step, which its constructor does not stand in for.
void ShowCatalogueForm(QWidget* form) {
    if (auto* main = qobject_cast<TMainForm*>(form)) {
        main->resize(1200, 800);
        main->show();
        main->FormCreate();
    } else {
        form->show();
    }
}

void WalkCatalogueForm(TApplicationCore& core, QWidget* form, const TCatalogueForm& entry,
                       const std::function<void(const std::string& state)>& look) {
    namespace walk = formcatalogue_walk;
    // Every state goes through this wrapper, which lets pending layout and paint events run first,
    // so the callback sees the form as it has settled and not halfway through a change.
    const walk::TLook settled = [&](const std::string& state) {
        QApplication::processEvents();
        look(state);
    };
    // The form as it opened is reported first, under an empty name. The walks below leave out the
    // pages and modes chosen at this moment because they are covered here.
    settled("");
    walk::LookAtTabs(form, settled);
    walk::LookAtRadioModes(form, settled, walk::ShownRadios(form), "", 0);
    walk::LookAtCheckAndListModes(form, settled);
    walk::LookAtTrees(form, settled);
    // A view is not undone afterwards: the next one starts from the form as this one left it. A
    // view therefore has to set whatever it depends on, as the wizard's do with kind and page.
    for (const TCatalogueView& view : entry.views) {
        view.show(form);
        settled(view.name);
        walk::LookAtTabs(form, settled);
    }
    // An object dialog on the last object of its kind that the project has,
    // then on a new one (whose empty fields the dialog would not leave for
    // another object); the dialog's steps are undone as its Cancel undoes
    // them.
    if (auto* objects = dynamic_cast<TObjectDialogFrame*>(form)) {
        // The steps run inside the document's own dialog procedure, and the value returned tells
        // it how the dialog ended. Returning the number for Cancel is what makes it take back the
        // new object, so the project is unchanged for the next form.
        core.GetDocument()->RunObjectDialog(
            [&] {
                // With no object of the kind there is no index to choose, as a count of 0 would
                // give 0 - 1, and the walk goes straight to the new object.
                if (objects->ObjectCount() > 0) {
                    objects->SelectionChange(objects->ObjectCount() - 1);
                    settled("existing_object");
                    walk::LookAtTabs(form, settled);
                }
                objects->CreateNewObject("New object 1");
                settled("new_object");
                walk::LookAtTabs(form, settled);
                return 2; // Cancel
            },
            "walk");
    }
}

TCatalogueWorld::TCatalogueWorld(const std::string& houseSample, const std::string& locale,
                                 const std::string& languageFile)
    : locale_(Platform::ActiveLocale()) {
    namespace fs = std::filesystem;
    // The process number in the name lets several processes run side by side, each in a folder of
    // its own. What an earlier process with the same number may have left there is removed first.
    root_ = (fs::temp_directory_path() / ("vsm_catalogue_" + std::to_string(::getpid()))).string();
    fs::remove_all(root_);
    for (const char* folder : {"/config", "/documents", "/program"}) {
        fs::create_directories(root_ + folder);
    }
    // The forms' pictures (the formulas, the roof shapes) come from the
    // program folder's Images, which the build puts beside the executable.
    std::error_code noImages;
    // The pictures are optional. Both calls that touch them take an error code, so a missing
    // folder or a failed link leaves the forms without pictures and does not stop the setup. A
    // link is enough, and removing the temporary folder later removes the link and not its target.
    const fs::path images = fs::path(Platform::Files::ExecutablePath()).parent_path() / "Images";
    if (fs::is_directory(images, noImages)) {
        fs::create_directory_symlink(images, root_ + "/program/Images", noImages);
    }
    // The edition's language file beside the editions' files of its folder
    // (a document saved in another edition is read against their texts),
    // named by the setting file as an installation names it.
    if (!languageFile.empty()) {
        const fs::path file(languageFile);
        const std::string lang = root_ + "/program/Lang/";
        fs::create_directories(lang);
        for (const char* edition :
             {Translation::kDefaultLanguageFile, Translation::kJapaneseLanguageFile}) {
            std::error_code none;
            // An edition's file that is not there is passed over without an exception. The file
            // asked for is copied separately below with the throwing call, so its absence does
            // stop the setup.
            fs::copy_file(file.parent_path() / edition, lang + edition, none);
        }
        // Overwriting is needed because the file asked for may be one of the two editions already
        // copied; without the option the second copy would fail.
        fs::copy_file(file, lang + file.filename().string(), fs::copy_options::overwrite_existing);
        // Binary mode keeps the line ends exactly as written. The stream is local to this block,
        // so the file is closed, and its contents on disk, before the texts and settings are
        // loaded further down.
        std::ofstream setting(root_ + "/program/setting.ini", std::ios::binary);
        setting << "[Language]\r\nDirectory=Lang/\r\nFile=" << file.filename().string()
                << "\r\n[Localization]\r\nLocale=" << locale << "\r\n";
    }
    // Folders, locale and texts are put in place before the core is made, so that it starts up
    // with the temporary folders and not with the user's own settings and documents.
    setenv("XDG_CONFIG_HOME", (root_ + "/config").c_str(), 1);
    setenv("XDG_DOCUMENTS_DIR", (root_ + "/documents").c_str(), 1);
    Platform::SetActiveLocale(locale);
    SetProgramFolder(root_ + "/program");
    Translation::ResetTransString(std::make_unique<Translation::TTransString>(root_ + "/program"));
    // Setting files read earlier may still be cached, for instance from a previous world in this
    // process. The cache is emptied and the program values are reset before they are initialised
    // again, so old values do not carry over.
    Platform::Ini::FlushProfileCache();
    ResetProgramValues();
    InitProgramValues();
    // The first option reads like a command line: the program's name, then the file to open.
    // OpenCommandLineDocument takes the sample from there, so the objects are added after it and
    // not before.
    core_ = std::make_unique<TApplicationCore>(
        TApplicationCore::TOptions{{"vesmira", houseSample}, false});
    core_->FinishInitialising();
    core_->OpenCommandLineDocument();
    AddObjectsOfEveryKind(*core_->GetDocument());
    // The world has no module database of its own: it holds the modules the
    // project's arrays use, as the database of the installation that made
    // the project does, so that an array dialog shows each array's module.
    if (core_->ModuleDatabase.Modules.empty()) {
        const Tkage& document = *core_->GetDocument();
        for (unsigned i = 0; i < document.GetPanelCount(); ++i) {
            Tpvmodule module = document.GetPanel(i)->Module;
            // A module without a maker is passed over, and one already found is not added again:
            // two arrays with the same module give one entry in the database.
            if (!module.Maker.empty() && !core_->ModuleDatabase.FindModule(module)) {
                core_->ModuleDatabase.AddModule(document.GetPanel(i)->Module);
            }
        }
    }
    // The parent window for the forms, made last, when the core they work on is complete.
    window_ = std::make_unique<QWidget>();
}

TCatalogueWorld::~TCatalogueWorld() {
    // The window goes first, because forms that are still its children hold references into the
    // core. The core goes next, while the texts and the folder are still there for it to use, and
    // the folder is removed last.
    window_.reset();
    core_.reset();
    Translation::ResetTransString();
    // Gives back the locale that was active before the constructor changed it, so worlds with
    // different locales can be made one after another.
    Platform::SetActiveLocale(locale_);
    std::error_code error;
    // The overload with an error code is used so that a file that cannot be removed does not throw
    // out of the destructor.
    std::filesystem::remove_all(root_, error);
}

bool DumpEveryText(TApplicationCore& core, QWidget* window, const std::string& fileName) {
    bool ok = true;
    for (const TCatalogueForm& form : FormCatalogue()) {
        // The texts of the form as it opens, before its code set any from the
        // sample's state.
        const Translation::TOpeningTexts opening;
        // Owned by the loop body, so each form is destroyed before the next is built and the
        // window does not fill up with children. The form is built but not shown.
        std::unique_ptr<QObject> built = form.build(core, window);
        Platform::Ini::TProfile file;
        // The file is loaded and saved again for each form, so the sections of earlier forms are
        // kept while this one's is added, and what was written so far is on disk if a later form
        // fails to build.
        file.Load(fileName);
        opening.Write(built.get(), file, form.section);
        // Save stands on the left of && so that it runs even when an earlier one failed: a failure
        // is remembered in ok, but the remaining forms are still written.
        ok = file.Save(fileName) && ok;
    }
    Translation::TTransString& translation = Translation::TransString();
    ok = translation.GetVesmiraIni()->Save(fileName) && ok;
    ok = translation.GetResourceStringIni()->Save(fileName) && ok;
    return ok;
}

} // namespace App
