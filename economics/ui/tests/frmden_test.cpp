/*
 * Drives the tariff dialog through its real widgets and checks where a value ends up: in the edits
 * and grids, in the form's model, and in the tariff files read back with TCompanyPowerPrice. The
 * fixture swaps the model's Ask and Warn callbacks for recorders, so a question gets the answer
 * held in answer_ and no message box stops the run. Values go in by typing and moving the focus,
 * since leaving an edit or a grid cell is what commits it. The later tests prepare cut or
 * unreadable tariff files first, then look at the warnings and at what OK leaves on disk.
 */
#include "economics/ui/frmden.h"

#include "core/binfile.h"
#include "core/ui/stringgrid.h"
#include "core/ui/qtmessagesink.h"
#include "core/ui/tests/modalanswers.h"
#include "core/ui/tests/uigrab.h"
#include "economics/companytariff.h"
#include "economics/econo.h"
#include "economics/tests/tarifffolders.h"
#include "economics/ui/hourstrip.h"
#include "platform/tests/noreadaccess.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTest>
#include <QWindow>

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <fstream>
#include <optional>

namespace economics_ui_frmden_test_file {

namespace {

using EconomicsTest::TTariffFolders;
namespace fs = std::filesystem;

// The callbacks set in Show() capture this fixture, so a form must not outlive the test body; the
// tests hold their forms as locals. The recorded texts pile up over several forms of one test
// until the test clears them.
class TariffForm : public TTariffFolders {
protected:
    void SetUp() override {
        // The base goes first: the copy creates Env_data itself but not the folders above it, so
        // ProgramDir() has to exist by then.
        TTariffFolders::SetUp();
        // The shipped plan catalogues give the industrial plan lists.
        fs::copy(fs::path(VSM_SHARED_DATA_DIR) / "Env_data",
                 ProgramDir() / "Env_data", fs::copy_options::recursive);
    }
    std::unique_ptr<Tfrm_den> Show() {
        auto form = std::make_unique<Tfrm_den>(nullptr, econo_);
        // Both callbacks go in before show(), because a damaged or unreadable tariff file is
        // reported while the form opens. Set afterwards, they would miss that warning.
        form->Model().Ask = [this](const std::string& text) {
            asked_.push_back(text);
            return answer_;
        };
        form->Model().Warn = [this](const std::string& text) { warned_.push_back(text); };
        form->show();
        // Qt gives the keyboard focus only inside the active window. Without this the focus
        // changes in Type() would not reach the edits and nothing would be committed.
        QApplication::setActiveWindow(form.get());
        QApplication::processEvents();
        return form;
    }
    // Types into an edit as a user does and moves on to the OK button.
    static void Type(Tfrm_den& form, const std::string& edit, const QString& text) {
        QLineEdit* e = form.EditOf(edit);
        // A failed ASSERT leaves only this helper; the calling test runs on with the failure
        // recorded.
        ASSERT_NE(e, nullptr) << edit;
        e->setFocus();
        QApplication::processEvents();
        // Selecting comes after the focus-in has been handled, so the first key replaces the old
        // text and the others append to it.
        e->selectAll();
        QTest::keyClicks(e, text);
        // Giving the focus to the utility box takes it from the edit, and that is the moment the
        // form checks, reformats and stores the text.
        form.cmb_company->setFocus();
        QApplication::processEvents();
    }
    // Joins each shown page's object name and caption in page order, so one comparison covers
    // which pages are shown, their order and their titles. Hidden pages still count in count(),
    // hence the test of each index.
    static QStringList VisibleTabs(const Tfrm_den& form) {
        QStringList tabs;
        for (int i = 0; i < form.PageControl1->count(); ++i) {
            if (form.PageControl1->isTabVisible(i)) {
                tabs << form.PageControl1->widget(i)->objectName() + "=" +
                            form.PageControl1->tabText(i);
            }
        }
        return tabs;
    }
    // QComboBox emits activated only for a choice by the user, not for setCurrentIndex(), so the
    // signal is emitted by hand. Afterwards the box may stand on another index than the one asked
    // for, if the form refused the change.
    static void Pick(Tfrm_den& form, int company) {
        form.cmb_company->setCurrentIndex(company);
        emit form.cmb_company->activated(company);
        QApplication::processEvents();
    }

    TEcono econo_;
    std::vector<std::string> asked_;
    std::vector<std::string> warned_;
    // The reply to every question the form asks. Tests that need a refusal set it to false just
    // before the step that asks.
    bool answer_ = true;
};

// Starts without tariff files, so the edits show the defaults. The prices then typed are followed
// from the edit through OK into the files, with utility 5 both as the box's index and as the
// number given to Read().
TEST_F(TariffForm, FirstUseShowsKansaiAndTypedPricesReachTheRecord) {
    auto form = Show();
    EXPECT_EQ(form->cmb_company->currentIndex(), 5);
    EXPECT_EQ(form->EditOf("Edt_KWTanka")->text(), "24.00");
    EXPECT_EQ(form->EditOf("Edt_UridenTanka")->text(), "33.00");
    EXPECT_EQ(form->EditOf("Edt_KWTanka_s")->text(), "24.00");
    EXPECT_EQ(form->EditOf("Edt_UridenTanka_s")->text(), "27.00");
    EXPECT_EQ(form->EditOf("U_Month_edt_s11")->text(), "60");
    EXPECT_FALSE(form->Btn_Apply->isEnabled());
    EXPECT_TRUE(form->PnlKatei->isVisible());
    EXPECT_FALSE(form->PnlSangyo->isVisible());
    UiGrab::Save(form->grab(), "frmden_first_use.png");

    // 100000 is refused: the edit reads 0.00 again and Apply stays off, so a refusal counts as no
    // change. 99999.99, one hundredth less, is taken and turns Apply on.
    Type(*form, "edt_min_pay", "100000");
    EXPECT_EQ(form->EditOf("edt_min_pay")->text(), "0.00");
    EXPECT_FALSE(form->Btn_Apply->isEnabled());
    Type(*form, "edt_min_pay", "99999.99");
    EXPECT_EQ(form->EditOf("edt_min_pay")->text(), "99999.99");
    EXPECT_TRUE(form->Btn_Apply->isEnabled());
    // The key filter lets no letter into a price.
    Type(*form, "Edt_KWTanka", "2x5");
    // The x is dropped as it is typed and the rest, 25, is shown with two decimals. The same value
    // comes back from the file as ResidentialPrice at the end.
    EXPECT_EQ(form->EditOf("Edt_KWTanka")->text(), "25.00");

    // OK commits the edit being typed in, writes the files and closes.
    QLineEdit* night = form->EditOf("edt_yakan");
    night->setFocus();
    QApplication::processEvents();
    night->selectAll();
    QTest::keyClicks(night, "11.5");
    // click() moves no focus, so the night price has had no focus-out when OK runs. OK has to
    // commit the edit itself, or 11.5 would not reach the file.
    form->Btn_OK->click();
    EXPECT_EQ(form->result(), QDialog::Accepted);
    TCompanyPowerPrice read;
    ASSERT_TRUE(read.Read(5));
    EXPECT_EQ(read.TimePlans[0].NightPrice, 11.5);
    EXPECT_EQ(read.MeteredPlans[0].MinimumCharge, 99999.99);
    EXPECT_EQ(read.ResidentialPrice, 25.0);
}

TEST_F(TariffForm, TierGridsCommitTheirCellsAndAskBeforeClearing) {
    auto form = Show();
    TStringGrid* grid = form->GridOf("StringGrid1");
    ASSERT_NE(grid, nullptr);
    // Cells and SetCells take the column first, setCurrentCell the row first. Cells(0, 2) is
    // therefore the heading of row 2, and setCurrentCell(2, 1) goes to the very cell that
    // SetCells(1, 2, ...) fills.
    EXPECT_EQ(grid->Cells(0, 2), "第2段");
    EXPECT_EQ(grid->Cells(2, 1), "超過");
    EXPECT_EQ(grid->Cells(1, 0), "最低(ｋWh)");
    grid->setFocus();
    grid->setCurrentCell(2, 1);
    grid->SetCells(1, 2, "120");
    grid->setCurrentCell(2, 5);
    // One limit is shown twice. The 120 entered as the lower bound in row 2 also appears as the
    // upper bound in row 1, and the model holds it once, at the zero-based index 1 of tier 2.
    EXPECT_EQ(grid->Cells(3, 1), "120");
    EXPECT_EQ(form->Model().Company(5).MeteredPlans[0].TierLimit[1], 120);
    EXPECT_TRUE(form->Btn_Apply->isEnabled());
    grid->SetCells(5, 2, "26.5");
    // The price stands in the current cell, so no move between cells commits it; the grid losing
    // the focus does. The model's cell text then holds the kGridExit marker.
    form->cmb_company->setFocus();
    QApplication::processEvents();
    EXPECT_EQ(form->Model().Company(5).MeteredPlans[0].TierPrice[1], 26.5);
    EXPECT_EQ(form->Model().GridCellText(), TariffDialog::kGridExit);
    // The lower bound of tier 2 emptied asks with the number 2.
    answer_ = false;
    grid->setFocus();
    grid->setCurrentCell(2, 1);
    grid->SetCells(1, 2, "");
    grid->setCurrentCell(1, 5);
    // Exactly one question also shows that the commits further up asked nothing. It is an ASSERT
    // because asked_[0] is read next. Having been refused, the emptied cell gets its 120 back.
    ASSERT_EQ(asked_.size(), 1u);
    EXPECT_NE(asked_[0].find("第2段"), std::string::npos);
    EXPECT_EQ(grid->Cells(1, 2), "120");
}

TEST_F(TariffForm, HourStripsPaintOneHourWithThePressedBand) {
    auto form = Show();
    // The strip lies on a page that is not in front at the start, and it has to be shown before it
    // can be clicked at its hour positions.
    form->PageControl1->setCurrentWidget(form->TabOf("Sht_3Jikantai"));
    QApplication::processEvents();
    THourStripWidget* strip = form->StripOf("pnl_3jikan_hour");
    ASSERT_NE(strip, nullptr);
    // A selector alone changes nothing.
    QTest::mouseClick(strip->Selector(1), Qt::LeftButton);
    EXPECT_EQ(strip->Pressed(), 1);
    EXPECT_FALSE(form->Btn_Apply->isEnabled());
    QTest::mouseClick(strip, Qt::LeftButton, {}, strip->HourRect(7).center());
    // The stored code is not the selector's index: selector 1 stores 2 here, and selector 2 stores
    // 1 for hour 8 further down.
    EXPECT_EQ(form->Model().Company(5).ThreeBandPlans[0].HourBands[7], 2);
    EXPECT_TRUE(form->Btn_Apply->isEnabled());
    QTest::mouseClick(strip->Selector(2), Qt::LeftButton);
    QTest::mouseClick(strip, Qt::LeftButton, {}, strip->HourRect(8).center());
    EXPECT_EQ(form->Model().Company(5).ThreeBandPlans[0].HourBands[8], 1);
    UiGrab::Save(form->grab(), "frmden_three_band.png");
    // Painted hours, applied, are in the file and shown again on reopening.
    form->Btn_Apply->click();
    EXPECT_FALSE(form->Btn_Apply->isEnabled());
    // The first form is destroyed before the next one opens, so the codes shown there can only
    // come from the file that Apply wrote.
    form.reset();
    auto again = Show();
    EXPECT_EQ(again->StripOf("pnl_3jikan_hour")->Codes()[7], 2);
    EXPECT_EQ(again->StripOf("pnl_3jikan_hour")->Codes()[8], 1);
    // An hour painted again with its own band stores but leaves Apply off.
    QTest::mouseClick(again->StripOf("pnl_3jikan_hour"), Qt::LeftButton, {},
                      again->StripOf("pnl_3jikan_hour")->HourRect(0).center());
    EXPECT_FALSE(again->Btn_Apply->isEnabled());
}

// The tabs each utility shows, transcribed from the plan tables.
const std::vector<QStringList>& ExpectedTabs() {
    // Entry n belongs to utility n, and the order inside an entry matters because the lists are
    // compared whole. A page may carry different captions: Sht_JuryoC is 従量電灯C for utility 0 but
    // 従量電灯B for utility 5.
    static const std::vector<QStringList> tabs = {
        {"Sht_JuryoA=従量電灯A", "Sht_JuryoB=従量電灯B", "Sht_JuryoC=従量電灯C",
         "Sht_Jikantai=ドリーム8", "Sht_3Jikantai=eタイム3",
         "TabSheetPeakDown=ピーク抑制型時間帯別電灯", "TabSheetLowTension=低圧電力",
         "TabSheetTimeLowTension=低圧時間帯別電力"},
        {"Sht_JuryoA=従量電灯A", "Sht_JuryoB=従量電灯B", "Sht_JuryoC=従量電灯C",
         "Sht_Jikantai=時間帯別電灯A", "Sht_Jikantai_2=時間帯別電灯B",
         "TabSheetPeakShift=ピークシフト季節別時間帯別電灯", "TabSheetSeasonLowTension=低圧電力",
         "TabSheetFlexibleLowTension=低圧季節別時間帯別電力",
         "TabSheetLowTensionHighLoad=低圧高稼働契約", "TabSheetTime6=時間帯別電灯S"},
        {"Sht_JuryoA=従量電灯A", "Sht_JuryoB=従量電灯B", "Sht_JuryoC=従量電灯C",
         "Sht_Jikantai=おトクなナイト8", "Sht_Jikantai_2=おトクなナイト10",
         "Sht_3Jikantai=電化上手", "TabSheetSeasonLowTension=低圧電力",
         "TabSheetFlexibleHighLoad=農業用低圧季節別時間帯別電力",
         "TabSheetLowTensionHighLoad=おまとめプラン", "TabSheetTime3=朝得プラン",
         "TabSheetTime4=夜得プラン", "TabSheetTime5=半日お得プラン",
         "TabSheetPeakShiftUnit=ピークシフトプラン"},
        {"Sht_JuryoA=従量電灯A", "Sht_JuryoB=従量電灯B", "Sht_JuryoC=従量電灯C",
         "Sht_Jikantai=タイムプラン", "Sht_3Jikantai=Eライフプラン",
         "TabSheetPeakShift=ピークシフト電灯",
         "TabSheetFlexibleHighLoad=タイムプラン(低圧季節別時間帯別電力)"},
        {"Sht_JuryoA=従量電灯A", "Sht_JuryoB=従量電灯B", "Sht_JuryoC=従量電灯C",
         "Sht_Jikantai=エルフナイト8", "Sht_3Jikantai=エルフナイト10",
         "Sht_3Jikantai_2=エルフナイト10プラス", "TabSheetSeasonLowTension=低圧電力",
         "TabSheetLowTensionHighLoad=低圧電力Ⅱ", "TabSheetSeasonHighLoad=高負荷率電灯",
         "TabSheetPeakLowTension=低圧季節別時間帯別電力"},
        {"Sht_JuryoA=従量電灯A", "Sht_JuryoC=従量電灯B", "Sht_Jikantai=時間帯別電灯",
         "Sht_3Jikantai=はぴeタイム", "TabSheetPeakShift=季時別電灯PS",
         "TabSheetSeasonLowTension=低圧電力"},
        {"Sht_JuryoA=従量電灯A", "Sht_JuryoC=従量電灯B", "Sht_Jikantai=エコノミーナイト",
         "Sht_3Jikantai=ファミリータイムⅠ", "Sht_3Jikantai_2=ファミリータイムⅡ",
         "TabSheetPeakShift=電灯ピークシフトプラン", "TabSheetSeasonLowTension=低圧電力",
         "TabSheetFlexibleHighLoad=低圧季節別時間帯別電力",
         "TabSheetLowTensionHighLoad=低圧高負荷契約"},
        {"Sht_JuryoA=従量電灯A", "Sht_JuryoC=従量電灯B", "Sht_Jikantai=得トクナイト",
         "Sht_3Jikantai=電化Deナイト", "TabSheetPeakShift=ピークシフト型時間帯別電灯"},
        {"Sht_JuryoA=従量電灯A", "Sht_JuryoB=従量電灯B", "Sht_JuryoC=従量電灯C",
         "Sht_Jikantai=時間帯別電灯", "Sht_3Jikantai=季時別電灯",
         "TabSheetPeakShift=ピークシフト電灯", "TabSheetSeasonLowTension=低圧電力",
         "TabSheetFlexibleHighLoad=高負荷率型電灯",
         "TabSheetFlexibleLowTension=低圧季時別電力"},
        {"Sht_JuryoA=従量電灯", "Sht_Jikantai=時間帯別電灯", "Sht_3Jikantai=Eeらいふ"},
    };
    return tabs;
}

// One form goes through all ten utilities, so captions or pages left over from the previous
// utility would show up as a difference. The changes after the loop go from one utility to a
// particular other one for the same reason.
TEST_F(TariffForm, EachUtilityShowsItsOwnPlanPagesAndTitles) {
    auto form = Show();
    for (int company = 0; company < 10; ++company) {
        Pick(*form, company);
        EXPECT_EQ(VisibleTabs(*form), ExpectedTabs()[static_cast<std::size_t>(company)])
            << company;
        // The loop below leaves a later page in front, so from the second utility on this also
        // shows that a change of utility returns to the first page.
        EXPECT_EQ(form->PageControl1->currentWidget(), form->TabOf("Sht_JuryoA"));
        // Industrial captions and plan lists from the shipped catalogue.
        EXPECT_EQ(form->PageControl2->tabText(0), company == 0 ? "一般料金" : "季節別");
        // The list is filled from the Env_data folder that SetUp() copied.
        EXPECT_GT(form->cmb_plan->count(), 0) << company;
        for (int i = 0; i < form->PageControl1->count(); ++i) {
            if (form->PageControl1->isTabVisible(i)) {
                form->PageControl1->setCurrentIndex(i);
                QApplication::processEvents();
                UiGrab::Save(form->grab(),
                             QStringLiteral("frmden_%1_%2.png")
                                 .arg(company)
                                 .arg(form->PageControl1->widget(i)->objectName()));
            }
        }
        form->RdBtnSangyo->click();
        for (int i = 0; i < 2; ++i) {
            form->PageControl2->setCurrentIndex(i);
            QApplication::processEvents();
            UiGrab::Save(form->grab(), QStringLiteral("frmden_%1_industry%2.png").arg(company).arg(i));
        }
        // Back to the residential side, or the next round would grab its residential pages while
        // their panel is hidden.
        form->RdBtnKatei->click();
    }
    // 九州電力 after 東京電力: its own capacity units on the high-load page.
    Pick(*form, 2);
    EXPECT_EQ(form->LabelOf("LabelBasicPriceUnitFlexibleHighLoad3")->text(), "円/kW");
    Pick(*form, 8);
    EXPECT_EQ(form->LabelOf("LabelBasicPriceUnitFlexibleHighLoad3")->text(), "円/kVA");
    for (const char* unit : {"LabelPowerBorderUnitFlexibleHighLoad1",
                             "LabelPowerBorderUnitFlexibleHighLoad2",
                             "LabelOverUnitFlexibleHighLoad"}) {
        EXPECT_EQ(form->LabelOf(unit)->text(), "kVA") << unit;
    }
    EXPECT_EQ(form->LabelOf("LabelDayPriceTitleFlexibleLowTension")->text(), "昼間料金");
    // 東北電力 after 九州電力: the designed titles return.
    Pick(*form, 1);
    EXPECT_EQ(form->LabelOf("LabelDayPriceTitleFlexibleLowTension")->text(), "昼間時間料金");
    EXPECT_EQ(form->LabelOf("LabelNightTitleFlexibleLowTension")->text(), "夜間：");
    // 北海道電力: no summer items, the summer night price takes input.
    Pick(*form, 0);
    // isVisible() is also false for a widget on a page that is not in front. The industrial side
    // and its second page are opened first, so that false here means the edit itself is hidden.
    form->RdBtnSangyo->click();
    form->PageControl2->setCurrentIndex(1);
    QApplication::processEvents();
    EXPECT_FALSE(form->EditOf("Edt_kiji_yakan_sonotaki")->isVisible());
    EXPECT_TRUE(form->EditOf("Edt_kiji_yakan_kaki")->isEnabled());
    Pick(*form, 5);
    // This can only hold because the change of utility leaves the industrial page open.
    EXPECT_TRUE(form->EditOf("Edt_kiji_yakan_sonotaki")->isVisible());
    EXPECT_FALSE(form->EditOf("Edt_kiji_yakan_kaki")->isEnabled());
    EXPECT_FALSE(form->EditOf("Edt_kiji_day_kaki")->isEnabled());
    EXPECT_EQ(form->LabelOf("kiji_peak_title")->text(), "重負荷時間料金");
    // Typing the other-season day price mirrors it into the disabled summer one.
    Type(*form, "Edt_kiji_day_sonotaki", "15.25");
    EXPECT_EQ(form->EditOf("Edt_kiji_day_kaki")->text(), "15.25");
    EXPECT_TRUE(form->Btn_Apply->isEnabled());
}

TEST_F(TariffForm, ARefusedUtilityChangeKeepsItsPages) {
    auto form = Show();
    Pick(*form, 9);
    Type(*form, "edt_yoryo1", "10");
    Type(*form, "edt_yoryo2", "5");
    // Pick() has already put the box on 2 when the refusal comes, so the form has to set it back
    // to 9 and leave both the pages and the typed 5 alone.
    answer_ = false;
    Pick(*form, 2);
    EXPECT_EQ(form->cmb_company->currentIndex(), 9);
    EXPECT_EQ(VisibleTabs(*form), ExpectedTabs()[9]);
    EXPECT_EQ(form->EditOf("edt_yoryo2")->text(), "5");
}


// The residential file of the given utilities, as the tariff files hold it.
std::string ResidentialBytes(const fs::path& folder, const std::vector<TCompanyPowerPrice>& companies) {
    // The bytes come from the real writer by way of a scratch file, so the test need not know the
    // layout. The file is removed again because the next call uses the same name.
    const fs::path path = folder / "residential.bytes";
    HBINFILE file = BinCreateForSave(path.string());
    if (!file) {
        // Empty means that the file could not be made. A file of no utilities still has content,
        // which the test below asserts before it calculates with the sizes.
        return {};
    }
    Tariff::WriteResidentialFile(file, companies);
    if (!BinCommit(file)) {
        return {};
    }
    std::ifstream in(path, std::ios::binary);
    std::string bytes((std::istreambuf_iterator<char>(in)), {});
    fs::remove(path);
    return bytes;
}

// The tariff files on each outcome of their reading, through the form and its
// OK: none there (the defaults shown, both written), one that stands there and
// cannot be read (no permission: said on opening naming it, and OK writes
// nothing, as the prices shown are not its own), and one cut at the boundary
// between two utilities and inside a utility's block (the utilities it no
// longer holds named, and OK keeps the cut file beside the one it writes).
TEST_F(TariffForm, EachOutcomeOfReadingTheTariffFilesAndWhatOkThenWrites) {
    enum class THow { Absent, NoPermission, CutBetweenUtilities, CutInsideAUtility };
    struct TCase {
        const char* name;
        const char* file;
        THow how;
    };
    const TCase cases[] = {
        {"absent", Tariff::kResidentialFileName, THow::Absent},
        {"residential without read permission", Tariff::kResidentialFileName, THow::NoPermission},
        {"industrial without read permission", Tariff::kIndustryFileName, THow::NoPermission},
        {"residential cut between utilities", Tariff::kResidentialFileName,
         THow::CutBetweenUtilities},
        {"residential cut inside a utility", Tariff::kResidentialFileName,
         THow::CutInsideAUtility},
    };
    std::vector<TCompanyPowerPrice> all(10);
    for (int i = 0; i < 10; ++i) {
        all[static_cast<std::size_t>(i)].SetDefaults(i);
        // Utility i gets 100 + i, while the default is 24.0 for each. A price read back thus tells
        // both whose it is and whether it came from the file or from the defaults.
        all[static_cast<std::size_t>(i)].ResidentialPrice = 100.0 + i;
        all[static_cast<std::size_t>(i)].IndustryPrice = 50.0 + i;
    }
    // Where the residential file's block of utility 5 begins: the file of
    // utilities 0 to 4 without its end section.
    const std::string whole = ResidentialBytes(root_, all);
    const std::string none = ResidentialBytes(root_, {});
    const std::string five =
        ResidentialBytes(root_, std::vector<TCompanyPowerPrice>(all.begin(), all.begin() + 5));
    // With fewer than 6 bytes the unsigned none.size() - 6 would wrap to a huge number.
    ASSERT_GT(none.size(), 6u);
    // A file of no utilities is its first 6 bytes and the end section, so none.size() - 6 is the
    // length of that section. With sizes of 20 and 1020, for example, the end takes 14 bytes and
    // the boundary is 1006.
    const std::size_t boundary = five.size() - (none.size() - 6);
    // Both files must agree up to the boundary, which holds only if nothing before it depends on
    // how many utilities follow.
    ASSERT_EQ(whole.substr(0, boundary), five.substr(0, boundary));

    for (const TCase& c : cases) {
        SCOPED_TRACE(c.name);
        fs::remove_all(SettingsDir());
        warned_.clear();
        std::string cut;
        if (c.how != THow::Absent) {
            ASSERT_TRUE(WritePowerPriceFiles(all, std::vector<int>(10, 0), std::vector<int>(10, 0)));
        }
        const fs::path file = SettingsDir() / c.file;
        // The std::string makes this a comparison of texts; two char pointers would be compared by
        // address.
        const fs::path other = SettingsDir() / (c.file == std::string(Tariff::kResidentialFileName)
                                                    ? Tariff::kIndustryFileName
                                                    : Tariff::kResidentialFileName);
        if (c.how == THow::CutBetweenUtilities || c.how == THow::CutInsideAUtility) {
            // The five blocks before the boundary take boundary - 6 bytes, so a tenth of that is
            // half an average block. With a boundary of 1006 the cut falls at 1106, inside the
            // block of utility 5.
            cut = whole.substr(0, c.how == THow::CutBetweenUtilities ? boundary
                                                                     : boundary + (boundary - 6) / 10);
            WriteText(file, cut);
        }
        // Read before the modes change below, as the file cannot be read afterwards. For a cut
        // file this is already the cut content.
        const std::string before = c.how == THow::Absent ? std::string() : Bytes(file);
        const std::string otherBefore = c.how == THow::Absent ? std::string() : Bytes(other);
        // The folder lets anyone replace its files, so that a write would pass.
        fs::create_directories(SettingsDir());
        ASSERT_EQ(::chmod(SettingsDir().c_str(), 0777), 0);
        if (c.how == THow::NoPermission) {
            // Write permission for the owner and no read permission, so a write is not held back
            // by the file's own mode.
            ASSERT_EQ(::chmod(file.c_str(), 0200), 0);
        }
        bool accepted = false;
        {
            // Lasts to the end of this block, so it covers both the opening and OK and has ended
            // before the checks read the files. Being declared before the form, it also outlives
            // it.
            std::optional<TNoReadAccess> nobody;
            if (c.how == THow::NoPermission) {
                nobody.emplace();
            }
            auto form = Show();
            form->Btn_OK->click();
            accepted = form->result() == QDialog::Accepted;
        }
        ::chmod(file.c_str(), 0644);
        const fs::path copy = file.string() + ".damaged";
        // front() and back() are undefined on an empty vector. The empty text makes the searches
        // below fail in the ordinary way instead.
        const std::string first = warned_.empty() ? std::string() : warned_.front();
        const std::string last = warned_.empty() ? std::string() : warned_.back();
        switch (c.how) {
        case THow::Absent:
            EXPECT_EQ(warned_, std::vector<std::string>{});
            EXPECT_TRUE(accepted);
            for (int i = 0; i < 10; ++i) {
                TCompanyPowerPrice read;
                EXPECT_TRUE(read.Read(i)) << i;
                EXPECT_EQ(read.ResidentialPrice, 24.0) << i;
            }
            break;
        case THow::NoPermission:
            EXPECT_NE(first.find(file.string()), std::string::npos) << first;
            EXPECT_NE(first.find("読み取りのアクセスが拒否されました"), std::string::npos) << first;
            EXPECT_FALSE(accepted);
            // One warning on opening and at least one more from OK, which has to name the file
            // again.
            EXPECT_GE(warned_.size(), 2u);
            EXPECT_NE(last.find(file.string()), std::string::npos) << last;
            // Compared inside EXPECT_TRUE so that a failure does not print two whole binary files.
            // The other file could be read, yet it must stay as it was too: OK writes both or
            // neither.
            EXPECT_TRUE(Bytes(file) == before) << "the file was written over";
            EXPECT_TRUE(Bytes(other) == otherBefore) << "the other file was written";
            EXPECT_FALSE(fs::exists(copy));
            break;
        case THow::CutBetweenUtilities:
        case THow::CutInsideAUtility:
            EXPECT_NE(first.find(file.string()), std::string::npos) << first;
            EXPECT_TRUE(accepted);
            EXPECT_TRUE(Bytes(copy) == cut) << "no copy of the cut file";
            // Utilities 0 to 4 end before the cut in both cases, so their own prices must survive
            // the rewriting and not fall back to 24.0.
            for (int i = 0; i < 5; ++i) {
                TCompanyPowerPrice read;
                EXPECT_TRUE(read.Read(i)) << i;
                EXPECT_EQ(read.ResidentialPrice, 100.0 + i) << i;
            }
            break;
        }
    }
}

// The warning of a damaged tariff file is a box of its own: the dialog opens
// at the size it has without the warning, the box in front of it.
TEST_F(TariffForm, TheDialogOpensAtItsSizeAfterTheDamageWarning) {
    QSize sound;
    {
        // No tariff file exists yet, so this form opens without a warning and gives the size to
        // compare with.
        auto form = Show();
        sound = form->size();
    }
    // Guards the comparison: two forms that were not laid out could agree on some tiny size.
    ASSERT_GT(sound.width(), 400);
    ASSERT_GT(sound.height(), 300);

    std::vector<TCompanyPowerPrice> all(10);
    for (int i = 0; i < 10; ++i) {
        all[static_cast<std::size_t>(i)].SetDefaults(i);
    }
    const std::string whole = ResidentialBytes(root_, all);
    fs::create_directories(SettingsDir());
    WriteText(SettingsDir() / Tariff::kResidentialFileName, whole.substr(0, whole.size() / 2));

    // From here on warnings come up as real message boxes. The form below is built without Show(),
    // which would put the recorder in their place. No ASSERT stands before the uninstalling, so no
    // early return can leave the sink installed.
    Message::InstallQtMessageSink();
    QSize behind;
    QSize afterBox;
    int boxes = 0;
    {
        // The dialog of a window, as the program opens it.
        QWidget owner;
        owner.resize(800, 698);
        owner.show();
        QApplication::setActiveWindow(&owner);
        QApplication::processEvents();
        Tfrm_den form(&owner, econo_);
        // Each window as it comes: the box is answered with the dialog's size
        // behind it; the dialog, once the box is gone, is measured and closed.
        const TestDriver::TModalAnswers::TAct act = [&](QWidget* modal) {
            if (auto* box = qobject_cast<QMessageBox*>(modal)) {
                ++boxes;
                // The dialog's own window, shown on the screen behind the box.
                const QWindow* shown = form.windowHandle();
                // windowHandle() is null until the dialog has a native window. The invalid QSize
                // then fails the comparison at the end instead of crashing here.
                behind = shown && shown->isVisible() ? shown->size() : QSize();
                box->accept();
            } else if (modal == &form && boxes > 0) {
                // Reached only after a box has been answered; if the dialog comes first it is left
                // open. Pending layout and resize events run before the size is taken.
                QApplication::processEvents();
                afterBox = form.size();
                form.reject();
            } else if (modal != &form) {
                // Some other modal window would otherwise keep Exec() waiting.
                modal->close();
            }
        };
        // The same act is passed for each window because it finds out by itself which one it has
        // been given.
        TestDriver::TModalAnswers answers({act, act, act, act});
        answers.Exec(form);
    }
    Message::UninstallQtMessageSink();
    EXPECT_EQ(boxes, 1);
    EXPECT_EQ(behind, sound) << "the dialog behind the box";
    EXPECT_EQ(afterBox, sound);
}

} // namespace

} // namespace economics_ui_frmden_test_file
