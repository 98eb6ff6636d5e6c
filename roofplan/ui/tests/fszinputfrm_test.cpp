/*
 * Drives the framing plan input form and the editor behind it with real clicks, keys and menu
 * triggers, then checks the house, the undo history and the painted result. Most form tests go
 * through RunModal, which runs a lambda inside the form's modal loop, and the lambda ends by
 * closing the form. States are compared as written records, byte for byte, so a change in any
 * written field shows up. Queued message answers and dialog handlers have to be in place before
 * the click that needs them, because that click returns only after the question or dialog is done.
 * The fixture puts locale, texts and temporary folder back after each test.
 */
#include "core/ui/tests/modalanswers.h"
#include "roofplan/ui/fszinputfrm.h"

#include "core/message.h"
#include "core/tests/recordingsink.h"
#include "core/ui/qtcanvas.h"
#include "core/ui/tests/uigrab.h"
#include "localisation/transstring.h"
#include "core/programstate.h"
#include "platform/ini.h"
#include "platform/locale.h"
#include "roofplan/tests/recordfile.h"
#include "roofplan/ui/fszdemadofrm.h"
#include "roofplan/ui/fsznokifrm.h"
#include "roofplan/ui/fszrooffrm.h"
#include "roofplan/ui/roofshapebuttons.h"
#include "roofplan/ui/fszeditor.h"
#include "roofplan/ui/tests/fszfixture.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QImage>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QScrollBar>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <unistd.h>

namespace {

using FszTest::Database;
using FszTest::Defaults;
using FszTest::GableHouse;

// Counts the pictures it is asked to paint.
class TCountingPictures : public TDraftPicturePainter {
public:
    // Draws nothing and ignores its arguments, so a test sees how many pictures reach the painter
    // without depending on their pixels.
    void Paint(TCanvas&, const TDraftPicture&, const TPoint&, const TPoint&, const TPoint&,
               double) override {
        ++count;
    }
    int count = 0;
};

// Paints the plan once into a 300 by 200 off-screen image and returns the calls made to the
// picture painter. The counter is new on each call, so results do not add up between calls.
// Painting also fits the editor's view to the image, which the scale test relies on.
int PaintedPictures(TFszEditor& editor) {
    QImage image(300, 200, QImage::Format_RGB32);
    QPainter painter(&image);
    TQtCanvasBackend backend(&painter);
    TCanvas canvas;
    canvas.SetHandle(&backend);
    TCountingPictures pictures;
    TFszPaintTarget target{canvas, image.width(), image.height(), &pictures, {}};
    editor.PaintPlan(target, editor.frame_color);
    return pictures.count;
}

// A visible picture to be counted. Its bytes are mere filler, since the counting painter never
// looks at them.
TDraftPicture Picture() {
    TDraftPicture picture;
    picture.SetImage(4, 4, std::vector<char>(8, 'x'));
    picture.SetScale(1.0);
    picture.SetVisible(true);
    return picture;
}

TEST(FszPlanView, SingleFaceModeDrawsNoPicturesOrUnderlay) {
    const Tpv database = Database();
    auto house = GableHouse();
    const TDraftPicture documentPicture = Picture();
    Cad::Fusezu::TInputInfo info = Defaults();
    info.fusezu_info.disp_3DCad = true;
    info.fusezu_info.disp_line = true;
    // The info holds a pointer, not a picture, so documentPicture is declared before the editor
    // and outlives it.
    info.pictures = {&documentPicture};
    TFszEditor editor(*house, &database, info);
    editor.Plan().AddPicture(Picture());
    EXPECT_EQ(PaintedPictures(editor), 2) << "the document's and the plan's";
    // Switching this flag off removes exactly one of the two pictures, so the count drops from 2
    // to 1.
    editor.Plan().info.disp_3DCad = false;
    EXPECT_EQ(PaintedPictures(editor), 1);

    // A second editor built from the first one for face 0. The flag is switched on again below, so
    // the count of zero comes from the single-face mode and not from the flag.
    TFszEditor face(editor, 0);
    face.Plan().info.disp_3DCad = true;
    EXPECT_EQ(PaintedPictures(face), 0);
}

// The height decides the scale: 200 pixels over 20 plan units give 10 pixels per unit, and the 300
// pixels of width then show 300 / 10 = 30 units. The paint result is unused here; the call is made
// for its effect on the view.
TEST(FszPlanView, PaintFitsTheScaleToTheHeight) {
    const Tpv database = Database();
    auto house = GableHouse();
    TFszEditor editor(*house, &database, Defaults());
    PaintedPictures(editor);
    EXPECT_DOUBLE_EQ(editor.view.scale, 200.0 / 20.0);
    EXPECT_DOUBLE_EQ(editor.view.view_width, 30.0);
}

// The texts that do not fit their controls or overlap another text.
std::string Clipped(QWidget* form) {
    std::string list;
    std::vector<std::pair<QWidget*, QRect>> texts;
    for (QWidget* w : form->findChildren<QWidget*>()) {
        // Asks whether the control would show if the form did, so controls hidden on purpose are
        // skipped even while the form itself is not on screen.
        if (!w->isVisibleTo(form)) {
            continue;
        }
        QString text;
        if (auto* l = qobject_cast<QLabel*>(w)) {
            text = l->text();
        } else if (auto* b = qobject_cast<QAbstractButton*>(w)) {
            text = b->text();
        }
        // Compares widths only. A text that is too tall for its control is not reported here.
        if (!text.isEmpty() && w->width() < w->sizeHint().width()) {
            list += w->objectName().toStdString() + ": " + text.toStdString() + "\n";
        }
        if (!text.isEmpty()) {
            // Maps the corner into form coordinates, because controls in different containers each
            // have their own origin and could not be compared otherwise. Controls without text,
            // such as icon buttons, stay out of the overlap check.
            texts.emplace_back(w, QRect(w->mapTo(form, QPoint(0, 0)), w->size()));
        }
    }
    for (std::size_t i = 0; i < texts.size(); ++i) {
        // Starting at i + 1 reports each overlapping pair once and never compares a control with
        // itself.
        for (std::size_t j = i + 1; j < texts.size(); ++j) {
            if (texts[i].second.intersects(texts[j].second)) {
                list += texts[i].first->objectName().toStdString() + " overlaps " +
                        texts[j].first->objectName().toStdString() + "\n";
            }
        }
    }
    // An empty string means that everything fits, so callers compare with "" and a failure prints
    // the offending names.
    return list;
}

// Keeps the process-wide language state from leaking between tests: a test may switch the locale
// and texts, and TearDown puts them back.
class FszInputForm : public ::testing::Test {
protected:
    // Runs after a failed assertion too. The error_code overload keeps a failed removal from
    // throwing, and for tests that never set root_ the path is empty and nothing is removed.
    void TearDown() override {
        Translation::ResetTransString();
        Platform::SetActiveLocale(locale_);
        std::error_code error;
        std::filesystem::remove_all(root_, error);
    }
    // The English edition: its locale and the shipped language file.
    void English() {
        // The process id in the name keeps test processes that run at the same time out of each
        // other's folder.
        root_ = std::filesystem::temp_directory_path() /
                ("vsm_fsz_" + std::to_string(::getpid()));
        std::filesystem::create_directories(root_ / "Lang");
        // Without overwrite_existing the copy would throw if a file from an earlier run with the
        // same process id were still there.
        std::filesystem::copy_file(std::string(VSM_SHARED_DATA_DIR) + "/Lang/default.ini",
                                   root_ / "Lang" / "default.ini",
                                   std::filesystem::copy_options::overwrite_existing);
        Platform::SetActiveLocale("ENU");
        Translation::ResetTransString(std::make_unique<Translation::TTransString>(root_.string()));
    }

    // Initialised when the fixture is constructed, before the test body runs, so it holds the
    // locale from before English() changes it.
    std::string locale_ = Platform::ActiveLocale();
    std::filesystem::path root_;
};

// Shows the form, grabs it, then runs the action inside its modal loop.
int RunModal(TFsz_Input_frm& form, const std::string& grab,
             const std::function<void(TFsz_Input_frm&)>& action) {
    // The handler runs once the form is modal. Pending events are processed first, so that layout
    // and painting have settled before the grab, and the grab comes before the action, so the
    // saved picture shows the form as it opened.
    TestDriver::TModalAnswers answers({[&](QWidget*) {
        QApplication::processEvents();
        UiGrab::Save(form.grab(), QString::fromStdString(grab));
        action(form);
    }});
    // Returns the dialog's result once the form is closed. That is why the actions below end with
    // OK, Cancel or close().
    return answers.Exec(form);
}

// The form works on its own copy of the house: edits are found in form.House(), while the record
// of the source house stays the same even after OK.
TEST_F(FszInputForm, OpensOnAGableHouseDrawsItAndOkReturnsTheEditedCopy) {
    const Tpv database = Database();
    auto house = GableHouse();
    house->Plan.AddItemCopy(FszTest::ModuleRow(*house, 0, 4));
    const std::string before =
        RoofplanTest::Written([&](HBINFILE file) { house->Write(file); });
    {
        TFsz_Input_frm form(nullptr, *house, &database, Defaults());
        EXPECT_EQ(form.windowTitle().toStdString(), Translation::Texts().Fusezu.FramingPlanInput);
        const int result = RunModal(form, "fsz_input_jpn.png", [](TFsz_Input_frm& f) {
            EXPECT_EQ(Clipped(&f), "");
            auto* yane = f.findChild<QToolButton*>("tbt_yane");
            ASSERT_NE(yane, nullptr);
            EXPECT_FALSE(yane->isEnabled()) << "one roof per plan";
            EXPECT_TRUE(f.findChild<QToolButton*>("tbt_kill")->isEnabled());
            EXPECT_FALSE(f.findChild<QToolButton*>("tbt_undo")->isEnabled());
            // A scroll arrow moves the view a sixtieth; the bar stays in the middle.
            auto* bar = f.findChild<QScrollBar*>("ScrollBarV");
            // Remembered because the step is relative to the view. Stepping the bar forward lowers
            // view_ymin by a sixtieth of the height, so a view 20 units high would move by 1/3
            // unit.
            const double ymin = f.Editor().view.view_ymin;
            bar->triggerAction(QAbstractSlider::SliderSingleStepAdd);
            EXPECT_DOUBLE_EQ(f.Editor().view.view_ymin,
                             ymin - f.Editor().view.view_height / 60);
            EXPECT_EQ(bar->value(), 0);
            // Esc steps back, never closes.
            QTest::keyClick(bar, Qt::Key_Escape);
            EXPECT_TRUE(f.isVisible());
            auto* snap = f.findChild<QCheckBox*>("CheckBoxSnap");
            snap->click();
            // The sign of snap_mode carries the on/off state: a negative value means object snap
            // is off, whatever the lower bits hold.
            EXPECT_LT(f.Editor().Plan().info.snap_mode, 0) << "object snap off";
            f.findChild<QPushButton*>("Btn_OK")->click();
        });
        EXPECT_EQ(result, QDialog::Accepted);
        EXPECT_EQ(form.House().Plan.GetPanelCount(), 1);
        EXPECT_TRUE(form.House().Plan.info_set);
        // Copied out as a caller would do after OK, to show that the edited plan travels with a
        // plain copy of the house.
        THouse taken = form.House();
        EXPECT_LT(taken.Plan.info.snap_mode, 0);
    }
    // Checked after the form's scope has ended, so a write-back from its destructor would be
    // caught as well.
    EXPECT_EQ(RoofplanTest::Written([&](HBINFILE file) { house->Write(file); }), before);
}

TEST_F(FszInputForm, CancelAndTheTitleBarDiscardEveryEdit) {
    TRecordingSink sink;
    const Tpv database = Database();
    auto house = GableHouse();
    const std::string before =
        RoofplanTest::Written([&](HBINFILE file) { house->Write(file); });
    // One form serves both modal runs below, first ended by Cancel and then by closing the window.
    TFsz_Input_frm form(nullptr, *house, &database, Defaults());
    for (int i = 0; i < 3; ++i) {
        // Queued up front because the questions come while the action is running and there is no
        // later chance to answer them.
        sink.Answer(Message::mrYes);
    }
    int result = RunModal(form, "fsz_input_cleared.png", [](TFsz_Input_frm& f) {
        f.findChild<QToolButton*>("tbt_kill")->click();
        EXPECT_TRUE(f.Editor().Plan().items.empty());
        EXPECT_TRUE(f.findChild<QToolButton*>("tbt_undo")->isEnabled());
        EXPECT_TRUE(f.findChild<QToolButton*>("tbt_yane")->isEnabled())
            << "a plan without a roof takes one";
        f.findChild<QToolButton*>("tbt_undo")->click();
        // The one item is the gable house's roof, brought back by undo. The buttons must follow
        // the history: undo is now disabled and redo enabled.
        EXPECT_EQ(f.Editor().Plan().items.size(), 1u);
        EXPECT_FALSE(f.findChild<QToolButton*>("tbt_undo")->isEnabled());
        EXPECT_TRUE(f.findChild<QToolButton*>("tbt_redo")->isEnabled());
        f.findChild<QToolButton*>("tbt_redo")->click();
        EXPECT_TRUE(f.Editor().Plan().items.empty());
        for (const char* name : {"CheckBox_Pull_Grid", "CheckBox_choko"}) {
            f.findChild<QCheckBox*>(name)->click();
        }
        // One click each switches both options off, so this also shows that they are on when the
        // form opens.
        EXPECT_FALSE(f.Editor().Plan().info.pull_grid);
        EXPECT_FALSE(f.Editor().Plan().info.choko);
        // Delete on the OK button with a picked roof: Msg1, then the roof policy.
        f.Editor().com_manager->Undo();
        // The pick is set by hand instead of by a click, so the step tests the key handling alone.
        // Item 0 is the roof that Undo just restored.
        TPlanCommandState& pick = f.Editor().pick;
        pick.Mode = TPlanCommandState::kRoof;
        pick.Begin();
        pick.ItemIndex = 0;
        // The key goes to the OK button and not to the plan box: Delete has to reach the picked
        // item wherever the focus is, and must not close the form.
        QTest::keyClick(f.findChild<QPushButton*>("Btn_OK"), Qt::Key_Delete);
        EXPECT_TRUE(f.Editor().Plan().items.empty());
        EXPECT_TRUE(f.isVisible());
        f.findChild<QPushButton*>("Btn_Cancel")->click();
    });
    EXPECT_EQ(result, QDialog::Rejected);
    // Closing by the title bar must give the same result as Cancel, never Accepted.
    result = RunModal(form, "fsz_input_closed.png", [](TFsz_Input_frm& f) { f.close(); });
    EXPECT_EQ(result, QDialog::Rejected);
    EXPECT_EQ(RoofplanTest::Written([&](HBINFILE file) { house->Write(file); }), before);
}

TEST_F(FszInputForm, EnglishEditionFitsItsTexts) {
    // Comes before the form is created, so that the form is built with the English texts.
    English();
    const Tpv database = Database();
    auto house = GableHouse();
    house->Plan.AddItemCopy(FszTest::ModuleRow(*house, 0, 4));
    TFsz_Input_frm form(nullptr, *house, &database, Defaults());
    EXPECT_EQ(form.windowTitle().toStdString(), "Framing Plan Input");
    EXPECT_EQ(form.findChild<QPushButton*>("Btn_Cancel")->text().toStdString(), "Cancel");
    RunModal(form, "fsz_input_english.png", [](TFsz_Input_frm& f) {
        EXPECT_EQ(Clipped(&f), "");
        f.findChild<QPushButton*>("Btn_Cancel")->click();
    });
}

TEST_F(FszInputForm, MenuShortcutsComeFromTheEditorsSectionOfShortCutIni) {
    // Stored in the fixture's root_ so that TearDown removes this folder too.
    root_ = std::filesystem::temp_directory_path() / ("vsm_fszkeys_" + std::to_string(::getpid()));
    std::filesystem::create_directories(root_);
    {
        std::ofstream ini(root_ / "ShortCut.ini");
        // Covers both cases: a key with a value replaces the shortcut, and a key with an empty
        // value leaves the action without one.
        ini << "[FszForm]\nMenu_end=Ctrl+E\nMenu_stop=\n";
    }
    // The folder has to be set before the form is constructed, and the profile cache flushed after
    // the file is written, so that the form reads this file and not values cached earlier.
    SetProgramFolder(root_.string());
    Platform::Ini::FlushProfileCache();
    const Tpv database = Database();
    auto house = GableHouse();
    TFsz_Input_frm form(nullptr, *house, &database, Defaults());
    // Reset straight after construction, before the checks can fail. The shortcuts still hold
    // below, so they were read while the form was being built.
    SetProgramFolder("");
    EXPECT_EQ(form.findChild<QAction*>("Menu_end")->shortcut(), QKeySequence("Ctrl+E"));
    EXPECT_TRUE(form.findChild<QAction*>("Menu_stop")->shortcut().isEmpty());
}

TEST_F(FszInputForm, SingleFaceEditorOfTheParent) {
    const Tpv database = Database();
    auto house = GableHouse();
    house->Plan.AddItemCopy(FszTest::ModuleRow(*house, 0, 4));
    TFsz_Input_frm parent(nullptr, *house, &database, Defaults());
    // Built from the parent form and a face index instead of a house, so the parent is declared
    // first and outlives it. The title differs from the whole-plan form, and clearing the plan is
    // disabled.
    TFsz_Input_frm face(&parent, 0);
    EXPECT_EQ(face.windowTitle().toStdString(), Translation::Texts().Fusezu.FramingPlanInput2);
    const int result = RunModal(face, "fsz_input_face.png", [](TFsz_Input_frm& f) {
        EXPECT_FALSE(f.findChild<QToolButton*>("tbt_kill")->isEnabled());
        f.findChild<QPushButton*>("Btn_OK")->click();
    });
    EXPECT_EQ(result, QDialog::Accepted);
}

// Counts the paints of a widget.
class TPaintCounter : public QObject {
public:
    int paints = 0;
    // Returning false lets the event go on to the widget, so counting does not change what is
    // painted.
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Paint) {
            ++paints;
        }
        return false;
    }
};

// Mouse handling may request a repaint but must not paint on the spot, and painting must not
// request another paint. The counter tells these apart by when its value changes.
TEST_F(FszInputForm, PointerMovesPaintTheBandAndMarkerOnlyInPaintEvents) {
    const Tpv database = Database();
    auto house = GableHouse();
    TFsz_Input_frm form(nullptr, *house, &database, Defaults());
    form.resize(900, 640);
    form.show();
    // Lets the first paints of the new window happen before the counter is installed, so they are
    // not counted.
    QApplication::processEvents();
    auto* box = form.findChild<QWidget*>("Zumen");
    ASSERT_NE(box, nullptr);
    TFszEditor& editor = form.Editor();
    // A no-install outline under way with one vertex at (2, 2), grid snap on.
    editor.input.Mode = TPlanCommandState::kNoInstallArea;
    editor.input.Begin();
    editor.points = {TPoint2(2.0, 2.0)};
    const TPoint start = editor.PlanToScreen(editor.points[0]);
    // Starts the rubber band at the vertex, as if the first outline point had just been clicked.
    editor.drag.Start(start, editor.points[0], editor.input, true);
    TPaintCounter counter;
    box->installEventFilter(&counter);
    // 180 pixels to the right and 60 up, as screen y grows downwards. The pointer is clearly off
    // the horizontal, so the alignment check below means something.
    const QPoint to = QPoint(start.x + 180, start.y - 60);
    QMouseEvent move(QEvent::MouseMove, QPointF(to), box->mapToGlobal(QPointF(to)), Qt::NoButton,
                     Qt::NoButton, Qt::NoModifier);
    // sendEvent delivers at once, while a requested update waits for the event loop. Any paint
    // counted before processEvents would therefore come from the move handler itself.
    QApplication::sendEvent(box, &move);
    EXPECT_EQ(counter.paints, 0); // the move itself paints nothing
    EXPECT_TRUE(editor.drag.HasCurrentPoint());
    // Horizontal-vertical through the last vertex (the outline input's default).
    if (editor.Plan().info.choko) {
        // The pointer moved 60 pixels up, yet y stays at the vertex's 2.0: the point is held on
        // the horizontal line through it.
        EXPECT_DOUBLE_EQ(editor.cursor_point.y, 2.0);
    }
    QApplication::processEvents();
    EXPECT_GE(counter.paints, 1);
    const int afterMove = counter.paints;
    QApplication::processEvents();
    // The wait gives a timer or a chain of updates time to show itself. A paint that asked for the
    // next one would raise the count here.
    QTest::qWait(50);
    EXPECT_EQ(counter.paints, afterMove); // idle: no paint schedules another
    const QImage image = box->grab().toImage();
    UiGrab::Save(image, "fsz_overlay.png");
    // The band runs from the vertex to the snapped pointer.
    const TPoint end = editor.PlanToScreen(editor.cursor_point);
    // Samples the middle of the band. A white pixel there would mean that the band was not drawn.
    const QColor mid = image.pixelColor((start.x + end.x) / 2, (start.y + end.y) / 2);
    EXPECT_NE(mid, QColor(Qt::white));
    box->removeEventFilter(&counter);
}

} // namespace

namespace {

// Clicks the plan box at a plan point, as the user does.
void ClickPlan(TFsz_Input_frm& form, TPoint2 p) {
    // Converts with the view as it is now, so the click lands right after zooming or scrolling
    // too. The move comes before the press, as with a real mouse, so that the form has the pointer
    // position when the button goes down.
    auto* box = form.findChild<QWidget*>(QStringLiteral("Zumen"));
    const TPoint at = form.Editor().PlanToScreen(p);
    QTest::mouseMove(box, QPoint(at.x, at.y));
    QTest::mouseClick(box, Qt::LeftButton, Qt::NoModifier, QPoint(at.x, at.y));
}

// The written form of a plan, for comparing two states of it with a single string comparison.
std::string PlanRecord(const TFusezu& plan) {
    return RoofplanTest::Written([&](HBINFILE file) { plan.Write(file); });
}

// Draws a roof, dormer, chimney, no-install area and modules on an empty house, edits one in its
// dialog, then undoes until nothing is left and expects the starting record.
TEST_F(FszInputForm, DrawingWithThePointerEveryItemIsOneStepOfTheHistory) {
    TRecordingSink sink;
    const Tpv database = Database();
    THouse house;
    house.SetDefaultShape();
    house.IsPlanMode = true;
    TFsz_Input_frm form(nullptr, house, &database, Defaults());
    RunModal(form, "", [&](TFsz_Input_frm& f) {
        TFusezu& plan = f.Editor().Plan();
        plan.info.pull_grid = false;
        // Sets the sign bit, which turns object snap off and keeps the lower bits. With grid pull
        // off as well, neither moves the clicked points.
        plan.info.snap_mode |= INT32_MIN;
        plan.info.choko = true;
        // Taken after the settings above, which are written directly and not through the history;
        // undo must come back to exactly this state.
        const std::string start = PlanRecord(plan);
        const auto tool = [&f](const char* name) {
            auto* button = f.findChild<QToolButton*>(QString::fromUtf8(name));
            EXPECT_TRUE(button->isEnabled()) << name;
            button->click();
        };
        tool("tbt_yane");
        // Five clicks for four corners: clicking the first point again closes the outline. The
        // result is a roof with two faces.
        for (TPoint2 p : {TPoint2(0, 0), TPoint2(0, 9), TPoint2(12, 9), TPoint2(12, 0),
                          TPoint2(0, 0)}) {
            ClickPlan(f, p);
        }
        ASSERT_EQ(plan.GetYaneCount(), 1);
        ASSERT_EQ(plan.GetYane(0)->GetYanemenCount(), 2);
        tool("tbt_demado");
        // Two opposite corners make the dormer, from (1, 1) to (3, 2.5). The chimney below is
        // drawn in the same way.
        ClickPlan(f, {1, 1});
        ClickPlan(f, {3, 2.5});
        tool("tbt_entotu");
        ClickPlan(f, {6, 1});
        ClickPlan(f, {7, 2});
        f.findChild<QToolButton*>("tbt_shogai")->click();
        for (TPoint2 p : {TPoint2(9, 1), TPoint2(9, 3), TPoint2(11, 3), TPoint2(11, 1),
                          TPoint2(9, 1)}) {
            ClickPlan(f, p);
        }
        tool("tbt_module");
        // Each click adds one module, which gives the count of 3 below and three separate history
        // steps.
        for (TPoint2 p : {TPoint2(6, 8), TPoint2(4, 8), TPoint2(8, 8)}) {
            ClickPlan(f, p);
        }
        EXPECT_EQ(f.Editor().GetDormerCount(), 1);
        EXPECT_EQ(f.Editor().GetChimneyCount(), 1);
        EXPECT_EQ(f.Editor().GetNoInstallAreaCount(), 1);
        EXPECT_EQ(f.Editor().GetModuleCount(), 3);
        EXPECT_FALSE(f.findChild<QLabel*>("Lbl_px_p")->text().startsWith("---"))
            << f.Editor().Controls().Text("Lbl_px_p");
        EXPECT_EQ(f.findChild<QWidget*>("Zumen")->cursor().shape(), Qt::CrossCursor);
        // Right button: the module input ends.
        auto* box = f.findChild<QWidget*>(QStringLiteral("Zumen"));
        QTest::mouseClick(box, Qt::RightButton, Qt::NoModifier, QPoint(10, 10));
        EXPECT_FALSE(f.Editor().input.Active);
        UiGrab::Save(f.grab(), "fsz_input_drawn.png");

        // A double click on the dormer opens its dialog; OK is one step.
        const TPoint dormer = f.Editor().PlanToScreen({2, 1.75});
        // Has to exist before the double click, because mouseDClick does not return until the
        // dialog it opens is closed.
        TestDriver::TModalAnswers answers({[](QWidget* modal) {
            auto* dialog = dynamic_cast<TFsz_Demado_frm*>(modal);
            ASSERT_NE(dialog, nullptr);
            dialog->OK_Button->click();
        }});
        QTest::mouseDClick(box, Qt::LeftButton, Qt::NoModifier, QPoint(dormer.x, dormer.y));
        EXPECT_TRUE(answers.Done());
        // Roof, dormer, chimney and area make 4 steps, the modules 3 more and the dialog 1, so 8.
        // The newest step is at the front of the name list.
        ASSERT_EQ(f.Editor().com_manager->GetUndoCount(), 8u);
        EXPECT_EQ(f.Editor().com_manager->GetUndoNames().front(),
                  Translation::Texts().Undo.Edit + "ドーマー(屋根窓)詳細設定");

        auto* undo = f.findChild<QToolButton*>("tbt_undo");
        // The button is the loop's condition, so this also checks that it becomes disabled once
        // the history is used up.
        while (undo->isEnabled()) {
            undo->click();
        }
        EXPECT_EQ(PlanRecord(plan), start) << "every step undone";
        EXPECT_TRUE(sink.Shown().empty());
        f.findChild<QPushButton*>("Btn_Cancel")->click();
    });
}

} // namespace

namespace {

// Switching a display option is a step of the history like an edit, and the menu's check mark has
// to follow the plan's state in both directions.
TEST_F(FszInputForm, MenusSwitchTheDisplayAndOpenTheRoofShapeInOneStep) {
    TRecordingSink sink;
    const Tpv database = Database();
    auto house = GableHouse();
    TFsz_Input_frm form(nullptr, *house, &database, Defaults());
    RunModal(form, "", [&](TFsz_Input_frm& f) {
        QAction* roofs = f.findChild<QAction*>(QStringLiteral("Menu_disp_yane"));
        ASSERT_TRUE(roofs->isChecked());
        roofs->trigger();
        EXPECT_FALSE(f.Editor().Plan().info.disp_yane);
        EXPECT_FALSE(roofs->isChecked());
        f.findChild<QToolButton*>("tbt_undo")->click();
        EXPECT_TRUE(f.Editor().Plan().info.disp_yane);
        EXPECT_TRUE(roofs->isChecked()) << "undo checks the menu again";

        const double height = f.Editor().view.view_height;
        f.findChild<QAction*>(QStringLiteral("Menu_big"))->trigger();
        // One step of zooming in shows 5/6 of the previous height, so a view 20 units high would
        // become about 16.67.
        EXPECT_NEAR(f.Editor().view.view_height, height * 5.0 / 6.0, 1e-9);

        TestDriver::TModalAnswers answers({[](QWidget* modal) {
            auto* dialog = dynamic_cast<TFsz_roof_frm*>(modal);
            ASSERT_NE(dialog, nullptr);
            EXPECT_TRUE(dialog->ToolBar1->isEnabled()) << "the menu edits the wings' shape too";
            UiGrab::Save(dialog->grab(), "fsz_roof_from_menu.png");
            dialog->Tlbt_2->click();
            dialog->Btn_OK->click();
        }});
        f.findChild<QAction*>(QStringLiteral("Menu_yane_settei"))->trigger();
        EXPECT_TRUE(answers.Done());
        EXPECT_EQ(f.House().GetRoofShape(), HUS_YOSEMUNE);
        EXPECT_EQ(f.Editor().Plan().GetYane(0)->GetYanemenCount(), 4) << "a hip roof";
        EXPECT_EQ(f.findChild<QLabel*>("Lbl_yane")->text().toStdString(),
                  Translation::Texts().Fusezu.RoofMain + Translation::Texts().House.Hip);
        // Fails only if the label is empty although roof pictures could be loaded; without
        // pictures an empty label is accepted.
        EXPECT_FALSE(f.findChild<QLabel*>("Img_yane")->pixmap().isNull() &&
                     !LoadRoofShapePictures().empty());
        UiGrab::Save(f.grab(), "fsz_input_hip.png");
        // A single undo takes back both the shape and the rebuilt faces, from 4 to 2, so the
        // dialog's OK was one step.
        f.findChild<QToolButton*>("tbt_undo")->click();
        EXPECT_EQ(f.House().GetRoofShape(), HUS_KIRITUMA);
        EXPECT_EQ(f.Editor().Plan().GetYane(0)->GetYanemenCount(), 2);
        f.findChild<QPushButton*>("Btn_Cancel")->click();
    });
    EXPECT_TRUE(sink.Shown().empty());
}

} // namespace

namespace {

// Writes the whole house, not just the plan as PlanRecord does, so changes to the roof shape and
// the wings are compared as well.
std::string WrittenHouse(const THouse& house) {
    return RoofplanTest::Written([&](HBINFILE file) { house.Write(file); });
}

// Takes the house through four edits, keeps a record after each one, then walks the history back
// and forth and expects the matching record at every stop.
TEST_F(FszInputForm, AGableRoofRedrawnAsAnLWithItsWingsEavesAndShapeWalksTheHistory) {
    TRecordingSink sink;
    const Tpv database = Database();
    auto house = GableHouse();
    TFsz_Input_frm form(nullptr, *house, &database, Defaults());
    RunModal(form, "", [&](TFsz_Input_frm& f) {
        TFszEditor& editor = f.Editor();
        editor.Plan().info.pull_grid = false;
        editor.Plan().info.snap_mode |= INT32_MIN;
        editor.Plan().info.choko = true;
        // records[0] is the state before the first edit and records[i] the state after step i. An
        // edit added to this test needs its own push_back, or the count check below fails.
        std::vector<std::string> records = {WrittenHouse(f.House())};
        auto* box = f.findChild<QWidget*>(QStringLiteral("Zumen"));

        // The gable roof goes (asked), and an L is drawn in its place.
        sink.Answer(Message::mrYes);
        f.findChild<QAction*>(QStringLiteral("Menu_kill_yane"))->trigger();
        ASSERT_EQ(editor.GetRoofCount(), 0);
        records.push_back(WrittenHouse(f.House()));
        f.findChild<QToolButton*>("tbt_yane")->click();
        // Seven clicks for six corners, the last one closing the L. The outline is split into a
        // main roof and one wing.
        for (TPoint2 p : {TPoint2(0, 0), TPoint2(0, 12), TPoint2(6, 12), TPoint2(6, 6),
                          TPoint2(15, 6), TPoint2(15, 0), TPoint2(0, 0)}) {
            ClickPlan(f, p);
        }
        ASSERT_EQ(editor.GetRoofCount(), 1);
        ASSERT_EQ(f.House().SubRoofs.size(), 1u) << "the L has a wing";
        EXPECT_FALSE(editor.input.Active);
        records.push_back(WrittenHouse(f.House()));

        // The roof picked, then a press on the wing's eaves marker: its
        // dialog, a hip wing with wider eaves.
        ClickPlan(f, {1, 1});
        ASSERT_EQ(editor.pick.Mode, TPlanCommandState::kRoof);
        // The eaves marker sits at the centre of the wing's outline. The hand cursor confirms that
        // the pointer is on it before the press.
        const TPoint2 marker = f.House().SubRoofs[0].OutlineCentre;
        const TPoint at = editor.PlanToScreen(marker);
        QTest::mouseMove(box, QPoint(at.x, at.y));
        EXPECT_EQ(box->cursor().shape(), Qt::PointingHandCursor);
        TestDriver::TModalAnswers eaves({[](QWidget* modal) {
            auto* dialog = dynamic_cast<TFsz_Noki_frm*>(modal);
            ASSERT_NE(dialog, nullptr);
            dialog->kobetu_keijo_CB->click();
            dialog->Tlbt_2->click();
            dialog->kobetu_CB->click();
            dialog->Btn_OK->click();
        }});
        QTest::mouseClick(box, Qt::LeftButton, Qt::NoModifier, QPoint(at.x, at.y));
        EXPECT_TRUE(eaves.Done());
        EXPECT_EQ(f.House().SubRoofs[0].GetRoofShape(), HUS_YOSEMUNE);
        EXPECT_FALSE(editor.pick.Active) << "the eaves edit ends the pick";
        records.push_back(WrittenHouse(f.House()));

        // The house's roof shape from the menu: hip.
        TestDriver::TModalAnswers roof({[](QWidget* modal) {
            auto* dialog = dynamic_cast<TFsz_roof_frm*>(modal);
            ASSERT_NE(dialog, nullptr);
            dialog->Tlbt_2->click();
            dialog->Btn_OK->click();
        }});
        f.findChild<QAction*>(QStringLiteral("Menu_yane_settei"))->trigger();
        EXPECT_TRUE(roof.Done());
        EXPECT_EQ(f.House().GetRoofShape(), HUS_YOSEMUNE);
        records.push_back(WrittenHouse(f.House()));
        UiGrab::Save(f.grab(), "fsz_input_l_hip.png");
        // Five records, the start and four edits, mean 4 undo steps. One edit recorded as two
        // steps would show here.
        ASSERT_EQ(editor.com_manager->GetUndoCount(), records.size() - 1);
        // Neighbouring records must differ, or the walk below could not tell a working undo from
        // one that does nothing.
        for (std::size_t i = 1; i < records.size(); ++i) {
            EXPECT_NE(records[i], records[i - 1]) << "step " << i << " changed the house";
        }

        auto* undo = f.findChild<QToolButton*>("tbt_undo");
        auto* redo = f.findChild<QToolButton*>("tbt_redo");
        // Runs from 4 down to 1 and compares with records[i - 1], so the last undo is checked
        // against records[0].
        for (std::size_t i = records.size() - 1; i > 0; --i) {
            ASSERT_TRUE(undo->isEnabled());
            undo->click();
            EXPECT_EQ(WrittenHouse(f.House()), records[i - 1]) << "undone to step " << i - 1;
        }
        EXPECT_FALSE(undo->isEnabled());
        for (std::size_t i = 1; i < records.size(); ++i) {
            ASSERT_TRUE(redo->isEnabled());
            redo->click();
            EXPECT_EQ(WrittenHouse(f.House()), records[i]) << "redone to step " << i;
        }
        f.findChild<QPushButton*>("Btn_Cancel")->click();
    });
}

} // namespace

namespace {

// The centre of a module cell of the plan's first array, in plan metres.
TPoint2 CellCentre(const TFusezu& plan, int cell) {
    // Takes the middle of the cell's bounding box in the plan. The plan needs at least one module
    // array, and cell counts from zero and must be below that array's number of cells.
    const Tplate& plate = *plan.GetPanel(0)->cells[static_cast<std::size_t>(cell)].plan_plate;
    return {(plate.GetMinX() + plate.GetMaxX()) / 2, (plate.GetMinY() + plate.GetMaxY()) / 2};
}

// Deletes the same cell twice, once by the editor's own command on a twin and once by the key in
// the form, and expects identical plan records.
TEST_F(FszInputForm, TheDeleteKeyDeletesThePickedModuleAsTheDeleteCommandDoes) {
    TRecordingSink sink;
    const Tpv database = Database();
    auto house = GableHouse();
    house->Plan.AddItemCopy(FszTest::ModuleRow(*house, 0, 4));
    // What the editor's own command leaves: the array without its second cell.
    TFszEditor twin(*house, &database, Defaults());
    // The hit test also makes the pick that DeletePickedItem works on, so it has to come first.
    ASSERT_TRUE(twin.HitTestItems(CellCentre(twin.Plan(), 2)));
    ASSERT_EQ(twin.pick.Mode, TPlanCommandState::kModuleArray);
    twin.DeletePickedItem();
    ASSERT_EQ(twin.GetModuleCount(), 3);
    const std::string expected = PlanRecord(twin.Plan());

    // Starts from the same house as the twin, which edited its own copy, so both begin with four
    // modules.
    TFsz_Input_frm form(nullptr, *house, &database, Defaults());
    RunModal(form, "", [&](TFsz_Input_frm& f) {
        TFszEditor& editor = f.Editor();
        ClickPlan(f, CellCentre(editor.Plan(), 2));
        ASSERT_TRUE(editor.pick.Active);
        ASSERT_EQ(editor.pick.Mode, TPlanCommandState::kModuleArray);
        // The key goes to whichever widget the click left focused, as a real key press would,
        // instead of to one chosen by the test.
        QWidget* focus = QApplication::focusWidget();
        ASSERT_NE(focus, nullptr);
        sink.Answer(Message::mrYes);
        QTest::keyClick(focus, Qt::Key_Delete);
        // One message in total: the twin's command above asked nothing, so the question belongs to
        // the form's key handling.
        EXPECT_EQ(sink.Shown().size(), 1u) << "the question Msg1";
        EXPECT_EQ(editor.GetModuleCount(), 3);
        EXPECT_EQ(PlanRecord(editor.Plan()), expected);
        EXPECT_FALSE(editor.pick.Active);
        EXPECT_EQ(editor.com_manager->GetUndoNames().front(),
                  Translation::Texts().Undo.Del + Translation::Texts().Items.PV_Module);
        EXPECT_TRUE(f.findChild<QToolButton*>("tbt_undo")->isEnabled());
        f.findChild<QPushButton*>("Btn_Cancel")->click();
    });
}

} // namespace

namespace {

// The readout panel names the item tool whose input runs, as its button
// names it, in both editions; nothing while no input runs.
TEST_F(FszInputForm, TheReadoutPanelNamesTheActiveTool) {
    // The edition without English() has to run first, because the switch lasts until TearDown.
    for (const bool english : {false, true}) {
        if (english) {
            English();
        }
        TRecordingSink sink;
        const Tpv database = Database();
        auto house = GableHouse();
        // A new form for each pass, so that its labels are built with the texts of that edition.
        TFsz_Input_frm form(nullptr, *house, &database, Defaults());
        RunModal(form, english ? "fsz_input_tool_english.png" : "", [&](TFsz_Input_frm& f) {
            auto* label = f.findChild<QLabel*>("Lbl_active_tool");
            ASSERT_NE(label, nullptr);
            EXPECT_EQ(label->text(), QString()) << "no tool at first";
            // The tools are clicked one after another without ending the input between them, so
            // the label must also change when one tool replaces another.
            for (const char* name : {"tbt_module", "tbt_demado", "tbt_entotu", "tbt_shogai"}) {
                auto* tool = f.findChild<QToolButton*>(QString::fromUtf8(name));
                ASSERT_TRUE(tool->isEnabled()) << name;
                tool->click();
                EXPECT_TRUE(f.Editor().input.Active) << name;
                EXPECT_FALSE(tool->text().isEmpty());
                EXPECT_EQ(label->text(), tool->text()) << name;
                // Checked for each tool because the names differ in length, and a label wide
                // enough for one could cut off another.
                EXPECT_GE(label->width(), label->sizeHint().width()) << name;
            }
            // The right button ends the input: no tool named.
            auto* box = f.findChild<QWidget*>(QStringLiteral("Zumen"));
            QTest::mouseClick(box, Qt::RightButton, Qt::NoModifier, QPoint(10, 10));
            EXPECT_FALSE(f.Editor().input.Active);
            EXPECT_EQ(label->text(), QString());
            EXPECT_EQ(Clipped(&f), "");
            f.findChild<QPushButton*>("Btn_Cancel")->click();
        });
    }
}

} // namespace
