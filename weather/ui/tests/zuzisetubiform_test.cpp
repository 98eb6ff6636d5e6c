#include "weather/ui/zuzisetubiform.h"

#include "core/programstate.h"
#include "core/tests/recordingsink.h"
#include "localisation/transstring.h"
#include "localisation/ui/stdcontrols.h"
#include "model/setubi.h"
#include "platform/locale.h"
#include "weather/ui/framemeteodbselect.h"
#include "yield/watt.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <memory>

namespace weather_ui_zuzisetubiform_test_file {

namespace {

void GrabSetubi(QWidget& w, const char* name) {
    if (const char* folder = std::getenv("VSM_UI_GRAB_DIR")) {
        w.grab().save(QDir(folder).filePath(name));
    }
}

void Leave(QLineEdit* edit, const char* text) {
    edit->setText(QString::fromUtf8(text));
    emit edit->textEdited(edit->text());
    emit edit->editingFinished();
}

class SetubiForm : public ::testing::Test {
protected:
    void SetUp() override {
        locale_ = Platform::ActiveLocale();
        folder_ = ProgramFolder();
        docs_ = std::filesystem::temp_directory_path() /
                ("vsm_setubi_ui_" + std::to_string(::getpid()));
        setenv("XDG_DOCUMENTS_DIR", docs_.c_str(), 1);
    }
    void TearDown() override {
        Platform::SetActiveLocale(locale_);
        SetProgramFolder(folder_);
        unsetenv("XDG_DOCUMENTS_DIR");
        std::filesystem::remove_all(docs_);
    }
    static Tsetubi Settings(const std::string& locale, const char* data) {
        Platform::SetActiveLocale(locale);
        const std::filesystem::path folder = std::filesystem::weakly_canonical(
            std::filesystem::path(VSM_TEST_DATA_DIR) / "../../../tests/data/stations" / data);
        SetProgramFolder(folder.string());
        return Tsetubi();
    }
    std::string locale_;
    std::string folder_;
    std::filesystem::path docs_;
};

} // namespace

TEST_F(SetubiForm, JapaneseDialogCommitsOnlyOnOk) {
    Tsetubi setubi = Settings("JPN", "jpn");
    Twatt watt;
    watt.calcMode = 0;
    TZuzi_Setubi_Form form(nullptr, watt, setubi);
    EXPECT_EQ(form.windowTitle(), QString::fromUtf8("設置場所"));
    EXPECT_EQ(form.size(), QSize(532, 515));
    EXPECT_EQ(form.Frame->pos(), QPoint(8, 8));
    TMeteoDBSelectFrame& f = *form.Frame;
    EXPECT_EQ(f.DB_Select_rdg->ItemCount(), 10);
    EXPECT_TRUE(f.Pnl_JAPAN->isVisibleTo(&form));
    EXPECT_FALSE(f.Pnl_WORLD->isVisibleTo(&form));
    EXPECT_TRUE(f.japanLabels[6]->font().underline()); // 近畿, the site's region
    EXPECT_FALSE(f.japanLabels[3]->font().underline());
    EXPECT_EQ(f.Titen_cmb->currentText(), QString::fromUtf8("京都"));
    EXPECT_EQ(f.Ido1_edt->text(), "35");
    EXPECT_EQ(f.Ido2_edt->text(), "1.0");
    EXPECT_EQ(f.CB_longitude->currentText(), "E.L.");
    EXPECT_EQ(f.Metpv_edt->EditLabel()->text(), QString::fromUtf8("METPVﾃﾞｰﾀﾌｫﾙﾀﾞｰ"));
    EXPECT_FALSE(f.Metpv_edt->isEnabled());
    form.show();
    GrabSetubi(form, "zuzi_setubi_form_jpn.png");

    // A typed site survives the return to the program.
    Leave(f.Ido1_edt, "40");
    emit qApp->applicationStateChanged(Qt::ApplicationActive);
    EXPECT_EQ(f.Ido1_edt->text(), "40");

    // METPV-1 without a folder: the error box, and the dialog stays open.
    f.DB_Select_rdg->SetItemIndex(3);
    f.DB_Select_rdg->OnClick();
    EXPECT_TRUE(f.Metpv_edt->isEnabled());
    EXPECT_FALSE(f.Watt_Set_Jissoku_chk->isEnabled());
    {
        TRecordingSink sink;
        form.OKBtnClick();
        ASSERT_EQ(sink.Shown().size(), 1u);
        EXPECT_EQ(form.result(), 0);
        EXPECT_EQ(watt.calcMode, 0);
    }
    f.Metpv_edt->setText("/data/metpv");
    emit f.Metpv_edt->textEdited(f.Metpv_edt->text());
    // A degree typed out of range and OK pressed at once: the leave rule
    // brings the degrees back before anything is stored.
    form.activateWindow();
    f.Kdo1_edt->setFocus();
    f.Kdo1_edt->setText("190");
    emit f.Kdo1_edt->textEdited(f.Kdo1_edt->text());
    form.OKBtnClick();
    EXPECT_EQ(f.Kdo1_edt->text(), "135");
    EXPECT_EQ(form.result(), QDialog::Accepted);
    EXPECT_EQ(watt.calcMode, 3);
    EXPECT_EQ(watt.averageDayPattern, 1);
    EXPECT_NEAR(f.Setubi().siteLatitude, 40 + 1.0 / 60, 1e-12);
    EXPECT_EQ(f.Setubi().meteoDB, 2);
    EXPECT_NEAR(f.Setubi().siteLongitude, 135 + 44.0 / 60, 1e-12);
    EXPECT_EQ(setubi.meteoDB, 12); // the opener copies back
}

TEST_F(SetubiForm, OtherLocaleShowsTheWorldAndTmy3Folder) {
    Tsetubi setubi = Settings("USA", "other");
    Twatt watt;
    TZuzi_Setubi_Form form(nullptr, watt, setubi);
    TMeteoDBSelectFrame& f = *form.Frame;
    EXPECT_EQ(f.Metpv_edt->EditLabel()->text(), "TMY3 Folder");
    EXPECT_TRUE(f.Pnl_WORLD->isVisibleTo(&form));
    EXPECT_FALSE(f.Pnl_JAPAN->isVisibleTo(&form));
    form.show();
    GrabSetubi(form, "zuzi_setubi_form_usa.png");
    f.Watt_Set_Jissoku_chk->click();
    EXPECT_TRUE(f.Watt_Set_Jissoku_FileName_edt->isEnabled());
    form.CancelBtn->click();
    EXPECT_EQ(form.result(), QDialog::Rejected);
    EXPECT_FALSE(watt.useMeasuredFile);
}

// A copy installed without the station tables: the dialog says so where the
// lists would be, in both editions, and the notice fits its place.
TEST_F(SetubiForm, EmptyStationDatabaseSaysWhy) {
    // The English edition reads its language file; the Japanese one has its
    // texts built in.
    const std::filesystem::path english = docs_ / "english", japanese = docs_ / "japanese";
    std::filesystem::create_directories(english / "Lang");
    std::filesystem::create_directories(japanese);
    std::filesystem::copy_file(std::string(VSM_SHARED_DATA_DIR) + "/Lang/default.ini",
                               english / "Lang" / "default.ini");
    struct TEdition {
        const char* locale;
        std::filesystem::path root;
        const char* starts;
        const char* grab;
    };
    const TEdition editions[] = {
        {"ENU", english, "No stations to choose", "zuzi_setubi_form_no_stations_enu.png"},
        {"JPN", japanese, "地点がありません", "zuzi_setubi_form_no_stations_jpn.png"},
    };
    for (const TEdition& e : editions) {
        SCOPED_TRACE(e.locale);
        const std::filesystem::path& root = e.root;
        Platform::SetActiveLocale(e.locale);
        Translation::ResetTransString(std::make_unique<Translation::TTransString>(root.string()));
        SetProgramFolder(root.string());
        Tsetubi setubi;
        Twatt watt;
        TZuzi_Setubi_Form form(nullptr, watt, setubi);
        TMeteoDBSelectFrame& f = *form.Frame;
        form.show();
        GrabSetubi(form, e.grab);
        ASSERT_TRUE(f.NoStations_lbl->isVisibleTo(&form));
        EXPECT_TRUE(f.NoStations_lbl->text().startsWith(QString::fromUtf8(e.starts)))
            << f.NoStations_lbl->text().toStdString();
        EXPECT_FALSE(f.Titen_cmb->isVisibleTo(&form));
        EXPECT_FALSE(f.Kenmei_cmb->isVisibleTo(&form));
        const QRect notice = f.NoStations_lbl->geometry();
        EXPECT_GE(notice.height(), f.NoStations_lbl->heightForWidth(notice.width()));
        EXPECT_LE(notice.bottom(), f.Iiti_lbl->y());
        EXPECT_GE(notice.left(), 0);
        EXPECT_LE(notice.right(), f.width());
        Translation::ResetTransString();
    }
    // With the tables back the lists return and the notice goes.
    Tsetubi setubi = Settings("USA", "other");
    Twatt watt;
    TZuzi_Setubi_Form form(nullptr, watt, setubi);
    EXPECT_FALSE(form.Frame->NoStations_lbl->isVisibleTo(&form));
    EXPECT_TRUE(form.Frame->Titen_cmb->isVisibleTo(&form));
}

}  // namespace weather_ui_zuzisetubiform_test_file
