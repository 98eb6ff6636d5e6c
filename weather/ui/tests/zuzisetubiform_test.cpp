/*
 * Drives the site dialog through its controls, as a user would, and checks what reaches the
 * frame's settings and the yield engine. The fixture saves the active locale and program folder,
 * which the whole process shares, and restores them after each test. Locale and folder are set
 * first, then the settings, the engine and the form are built in that order. The cases cover a
 * refused and an accepted OK, Cancel, an empty station database and the notice about a distant
 * station.
 */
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

// Saves a picture for inspection by eye when VSM_UI_GRAB_DIR names a folder; no check depends on
// it.
void GrabSetubi(QWidget& w, const char* name) {
    if (const char* folder = std::getenv("VSM_UI_GRAB_DIR")) {
        w.grab().save(QDir(folder).filePath(name));
    }
}

// Imitates typing into a field and leaving it. setText does not emit textEdited, and no real focus
// change takes place, so both signals the user would cause are sent by hand, the edit before the
// leave.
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
        // The process id in the name keeps test processes that run side by side apart.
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
    // Locale and program folder are set before Tsetubi is constructed, so that the settings start
    // out under the chosen edition and station folder. data names a folder under
    // tests/data/stations.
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

// Takes one dialog through a refused OK and then an accepted one, so later checks build on earlier
// inputs: the latitude of 40 typed before the refusal is still there at the commit.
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
    // isVisibleTo tells whether the panel would show once the form does, so it can be checked
    // before show().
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
    // The handler is called directly so that the frame reacts as to a click: METPV-1 enables the
    // folder field and bars the measured file.
    f.DB_Select_rdg->OnClick();
    EXPECT_TRUE(f.Metpv_edt->isEnabled());
    EXPECT_FALSE(f.Watt_Set_Jissoku_chk->isEnabled());
    {
        TRecordingSink sink;
        form.OKBtnClick();
        ASSERT_EQ(sink.Shown().size(), 1u);
        // 0 is also QDialog::Rejected, the result before accept() runs; together with the
        // unchanged calcMode it shows that the refusal neither closed the dialog nor wrote to the
        // engine.
        EXPECT_EQ(form.result(), 0);
        EXPECT_EQ(watt.calcMode, 0);
    }
    f.Metpv_edt->setText("/data/metpv");
    emit f.Metpv_edt->textEdited(f.Metpv_edt->text());
    // A degree typed out of range and OK pressed at once: the leave rule
    // brings the degrees back before anything is stored.
    form.activateWindow();
    // OKBtnClick finds the input to leave through focusWidget(), so the field must hold the form's
    // focus before the call.
    f.Kdo1_edt->setFocus();
    f.Kdo1_edt->setText("190");
    emit f.Kdo1_edt->textEdited(f.Kdo1_edt->text());
    form.OKBtnClick();
    // 190 exceeds the 180 degrees a longitude can have, so the field goes back to 135; with the
    // untouched 44 minutes the stored longitude is 135.7333.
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
    // The tick changed only the frame's model; OK, which writes to the engine, never ran.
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
        // The texts are installed before the form is built, since its constructor translates the
        // title and controls.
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
        // heightForWidth gives the height the wrapped text needs at the label's width, so a lower
        // label would cut off lines.
        EXPECT_GE(notice.height(), f.NoStations_lbl->heightForWidth(notice.width()));
        EXPECT_LE(notice.bottom(), f.Iiti_lbl->y());
        EXPECT_GE(notice.left(), 0);
        EXPECT_LE(notice.right(), f.width());
        // TearDown restores the locale and folder but not the texts, so each pass resets them
        // itself.
        Translation::ResetTransString();
    }
    // With the tables back the lists return and the notice goes.
    Tsetubi setubi = Settings("USA", "other");
    Twatt watt;
    TZuzi_Setubi_Form form(nullptr, watt, setubi);
    EXPECT_FALSE(form.Frame->NoStations_lbl->isVisibleTo(&form));
    EXPECT_TRUE(form.Frame->Titen_cmb->isVisibleTo(&form));
}

// The English edition's first project on the bundled TMY3 station, its site
// still at the default search point: the dialog says how far the station is,
// in both editions the notice fits its place, and its offer puts the site on
// the station.
TEST_F(SetubiForm, AFarStationIsSaidBesideTheStationWithTheOfferOfItsPosition) {
    const std::filesystem::path english = docs_ / "english", japanese = docs_ / "japanese";
    std::filesystem::create_directories(english / "Lang");
    std::filesystem::create_directories(japanese);
    std::filesystem::copy_file(std::string(VSM_SHARED_DATA_DIR) + "/Lang/default.ini",
                               english / "Lang" / "default.ini");
    const std::string tmy3 = std::filesystem::weakly_canonical(
                                 std::filesystem::path(VSM_TEST_DATA_DIR) / "../../../tests/data")
                                 .string();
    struct TEdition {
        const char* locale;
        std::filesystem::path root;
        // The two distances differ because the Japanese point lies 0.29 degrees further east,
        // which shortens the way over the Pacific to the station from 11,300 to 11,287 km.
        const char* words;
        // The site as the notice writes it: 35.01 gives 35 degrees and 0.01 * 60 = 0.6 minutes,
        // 135.44 gives 26.4 minutes and 135.73 gives 43.8. The literals below are split after the
        // degree sign's two UTF-8 bytes, because a hex escape would take in the digits that
        // follow.
        const char* site;
    } editions[] = {// The editions' default search points: 35.01 N and 135.44 E, or 135.73 E.
                    {"ENU", english, "lies 11,300 km from the site",
                     "35\xC2\xB0"
                     "0.6' N.L. 135\xC2\xB0"
                     "26.4' E.L."},
                    {"JPN", japanese, "11,287 km",
                     "35\xC2\xB0"
                     "0.6' N.L. 135\xC2\xB0"
                     "43.8' E.L."}};
    for (const TEdition& e : editions) {
        SCOPED_TRACE(e.locale);
        Platform::SetActiveLocale(e.locale);
        Translation::ResetTransString(std::make_unique<Translation::TTransString>(e.root.string()));
        SetProgramFolder(e.root.string());
        Tsetubi setubi;
        setubi.tmy3Folder = tmy3;
        // The station searched from near Greensboro; the site stays put.
        setubi.stationLatitude = 36.0;
        // Longitudes are signed with west negative, so -80 lies close to the station at 79.95 W.
        setubi.stationLongitude = -80.0;
        Twatt watt;
        TZuzi_Setubi_Form form(nullptr, watt, setubi);
        TMeteoDBSelectFrame& f = *form.Frame;
        form.show();
        EXPECT_FALSE(f.FarStation_lbl->isVisibleTo(&form)) << "no station yet";
        // The user chooses TMY3.
        f.DB_Select_rdg->SetItemIndex(setubi.meteoDBIndexTable.IndexOf(9));
        // The radio group counts items, not database numbers, so the index table looks up the
        // place of database 9; in the Japanese test above, item 3 is stored as database 2.
        f.DB_Select_rdg->OnClick();
        GrabSetubi(form, e.locale == std::string("JPN") ? "zuzi_setubi_form_far_jpn.png"
                                                        : "zuzi_setubi_form_far_enu.png");
        ASSERT_EQ(f.Titen_cmb->currentText().toStdString(), "GREENSBORO PIEDMONT TRIAD INTL AP");
        EXPECT_EQ(f.Ido1_edt->text(), "35") << "the refill keeps the site";
        ASSERT_TRUE(f.FarStation_lbl->isVisibleTo(&form));
        const QString notice = f.FarStation_lbl->text();
        for (const char* part : {"GREENSBORO PIEDMONT TRIAD INTL AP", e.words, e.site, "href"}) {
            EXPECT_TRUE(notice.contains(QString::fromUtf8(part)))
                << part << " in " << notice.toStdString();
        }
        const QRect box = f.FarStation_lbl->geometry();
        EXPECT_GE(box.height(), f.FarStation_lbl->heightForWidth(box.width()));
        EXPECT_GE(box.top(), f.Titen_cmb->geometry().bottom());
        EXPECT_LE(box.bottom(), f.Iiti_lbl->y());
        EXPECT_GE(box.left(), 0);
        // The offer: the site moves onto the station and the notice goes.
        emit f.FarStation_lbl->linkActivated(QStringLiteral("take"));
        // The station lies at 36.1 N and 79.95 W, which gives 0.1 * 60 = 6.0 and 0.95 * 60 = 57.0
        // minutes; index 1 of the longitude list is west.
        EXPECT_EQ(f.Ido1_edt->text(), "36");
        EXPECT_EQ(f.Ido2_edt->text(), "6.0");
        EXPECT_EQ(f.CB_longitude->currentIndex(), 1);
        EXPECT_EQ(f.Kdo1_edt->text(), "79");
        EXPECT_EQ(f.Kdo2_edt->text(), "57.0");
        EXPECT_FALSE(f.FarStation_lbl->isVisibleTo(&form));
        // Only a hemisphere switched: the site lies far from the station at
        // once, and back on the station's side the notice goes.
        struct TSwitch {
            QComboBox* side;
            int away;
            int back;
            const char* site;
        } switches[] = {{f.CB_longitude, 0, 1,
                         "36\xC2\xB0"
                         "6.0' N.L. 79\xC2\xB0"
                         "57.0' E.L."},
                        {f.CB_latitude, 1, 0,
                         "36\xC2\xB0"
                         "6.0' S.L. 79\xC2\xB0"
                         "57.0' W.L."}};
        for (const TSwitch& w : switches) {
            w.side->setCurrentIndex(w.away);
            // setCurrentIndex does not emit activated, which QComboBox keeps for a user's choice,
            // so the signal is sent by hand; the notice must follow without any text field being
            // left.
            emit w.side->activated(w.away);
            ASSERT_TRUE(f.FarStation_lbl->isVisibleTo(&form)) << w.site;
            EXPECT_TRUE(f.FarStation_lbl->text().contains(QString::fromUtf8(w.site)))
                << f.FarStation_lbl->text().toStdString();
            w.side->setCurrentIndex(w.back);
            emit w.side->activated(w.back);
            EXPECT_FALSE(f.FarStation_lbl->isVisibleTo(&form)) << w.site;
        }
        // Typed away from it again: said again.
        Leave(f.Ido1_edt, "40");
        // Only the degrees changed, so the site is at 40 degrees 6 minutes, 4 degrees or about 445
        // km north of the station: enough for the notice.
        EXPECT_TRUE(f.FarStation_lbl->isVisibleTo(&form));
        TRecordingSink sink;
        // The notice informs but does not refuse: OK commits without a message and stores 40 + 6 /
        // 60 = 40.1.
        form.OKBtnClick();
        EXPECT_EQ(form.result(), QDialog::Accepted);
        EXPECT_NEAR(form.Frame->Setubi().siteLatitude, 40.1, 1e-9);
        EXPECT_EQ(sink.Shown().size(), 0u);
        Translation::ResetTransString();
    }
}

}  // namespace weather_ui_zuzisetubiform_test_file
