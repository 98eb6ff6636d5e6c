// Form translation of Qt widget trees: every control kind read from a small
// language file, the line-break rule, writing a form's texts, and what
// translation must leave alone.

#include "localisation/tests/testfiles.h"
#include "localisation/transstring.h"
#include "localisation/ui/formtranslation.h"
#include "localisation/ui/stdcontrols.h"

#include "platform/ini.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QDir>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QToolButton>

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <initializer_list>
#include <memory>

namespace localisation_ui_formtranslation_test_file {

namespace {

using LocalisationTest::ReadBytes;
using LocalisationTest::TScratchFolder;
using LocalisationTest::WriteBytes;

// Builds a form with one control of each kind that translation handles, translates it from a
// language file in a scratch folder or dumps it to one, and checks the widgets or the written
// file. The controls' object names serve as keys, and many designed texts repeat the name, so an
// untouched control is easy to tell from a translated one. Tests find the file through the
// translation object's own path, so both sides agree on where it lies. The last tests need no
// language file: they check the labelled edit's caption and the radio group's choice directly.
template <class T> T* Named(QWidget* parent, const char* name) {
    auto* w = new T(parent);
    w->setObjectName(QString::fromLatin1(name));
    return w;
}

// Takes the column before the row, as the grid keys do (Grid1_0_3 is column 0, row 3), while
// item() wants the row first. A cell without an item reads as an empty text.
QString Cell(QTableWidget* grid, int col, int row) {
    const QTableWidgetItem* item = grid->item(row, col);
    return item ? item->text() : QString();
}

// A form with one control of every kind form translation knows.
class TFormFixture : public QDialog {
    Q_OBJECT
public:
    // Each control is a child of the form, directly or through another widget, so Qt deletes them
    // with the form and the member pointers own nothing.
    TFormFixture() {
        setObjectName("FormFixture");
        setWindowTitle("FormFixture");
        labeledEdit = Named<TLabeledEdit>(this, "LabeledEdit1");
        labeledEdit->setText("LabeledEdit1");
        // The caption is a text apart from the edit's content: it has the key LabeledEdit1_Label,
        // the content has LabeledEdit1.
        labeledEdit->SetLabelCaption("LabeledEdit1_Label");
        label = Named<QLabel>(this, "Label1");
        label->setText("Label1");
        hiddenLabel = Named<QLabel>(this, "HiddenLabel");
        hiddenLabel->setText("HiddenLabel");
        // An explicit hide outlasts showing the form, so isHidden() can later tell whether
        // translation left the state alone.
        hiddenLabel->hide();
        button = Named<QPushButton>(this, "Button1");
        button->setText("Button1");
        checkBox = Named<QCheckBox>(this, "CheckBox1");
        checkBox->setText("CheckBox1");
        combo = Named<QComboBox>(this, "ComboBox1");
        // setEditText() works only on an editable combo box. With no items in the list, the edit
        // text is the only text there is to translate.
        combo->setEditable(true);
        combo->setEditText("ComboBox1");
        edit = Named<QLineEdit>(this, "Edit1");
        edit->setText("user text");
        memo = Named<QPlainTextEdit>(this, "Memo1");
        memo->setPlainText("memo text");
        list = Named<QListWidget>(this, "ListBox1");
        list->addItem("item");
        group = Named<QGroupBox>(this, "GroupBox1");
        group->setTitle("GroupBox1");
        panel = Named<TPanel>(this, "Panel1");
        radios = Named<TRadioGroup>(this, "RadioGroup1");
        radios->setTitle("RadioGroup1");
        radios->SetItems({"a", "b", "c"});
        radio = Named<QRadioButton>(this, "RadioButton1");
        radio->setText("RadioButton1");
        action = new QAction("Action1", this);
        action->setObjectName("Action1");
        actionButton = new QToolButton(this); // linked to the action, no name of its own
        // The button takes its text and tooltip from its default action and follows later changes,
        // so translating the action is enough.
        actionButton->setDefaultAction(action);
        speedButton = Named<QToolButton>(this, "SpeedButton1");
        speedButton->setText("SpeedButton1");
        auto* bar = new QMenuBar(this);
        fileMenu = bar->addMenu("FileMenu");
        fileMenu->setObjectName("FileMenu");
        openItem = fileMenu->addAction("OpenItem");
        openItem->setObjectName("OpenItem");
        tabs = Named<QTabWidget>(this, "PageControl1");
        // Made without a parent: addTab() hands the page to the tab widget. The visible caption
        // belongs to the tab, not to the page, and is read with tabText().
        page = new QWidget;
        page->setObjectName("TabSheet1");
        tabs->addTab(page, "TabSheet1");
        status = Named<TStatusBar>(this, "StatusBar1");
        status->AddPanel(80);
        status->AddPanel(80);
        grid = Named<QTableWidget>(this, "Grid1");
        // Dynamic properties give a plain QTableWidget its count of fixed columns and rows. With 3
        // columns, 4 rows and one fixed of each, the fixed cells are column 0 in rows 0 to 3, then
        // row 0 in columns 1 and 2: six cells.
        grid->setProperty("FixedCols", 1);
        grid->setProperty("FixedRows", 1);
        grid->setColumnCount(3);
        grid->setRowCount(4);
        grid->hide(); // designed invisible
        headers = Named<QTableWidget>(this, "Grid2");
        headers->setColumnCount(2);
        headers->setRowCount(1);
        auto* unnamed = new QGroupBox("designed", this);
        unnamedGroup = unnamed;
        // Its parent is the group, not the form, so the walk reaches it only by going down through
        // a widget that has no name.
        inner = Named<QLabel>(unnamed, "Inner");
        inner->setText("Inner");
    }

    TLabeledEdit* labeledEdit;
    QLabel* label;
    QLabel* hiddenLabel;
    QPushButton* button;
    QCheckBox* checkBox;
    QComboBox* combo;
    QLineEdit* edit;
    QPlainTextEdit* memo;
    QListWidget* list;
    QGroupBox* group;
    TPanel* panel;
    TRadioGroup* radios;
    QRadioButton* radio;
    QAction* action;
    QToolButton* actionButton;
    QToolButton* speedButton;
    QMenu* fileMenu;
    QAction* openItem;
    QTabWidget* tabs;
    QWidget* page;
    TStatusBar* status;
    QTableWidget* grid;
    QTableWidget* headers;
    QGroupBox* unnamedGroup;
    QLabel* inner;
};

// Sets no object name, so its key has to come from the class: FormStringDetail, the class name
// without the leading T.
class TFormStringDetail : public QDialog {
    Q_OBJECT
public:
    TFormStringDetail() { setWindowTitle("designed"); }
};

// A program folder whose language file is Lang/default.ini.
class FormTranslation : public ::testing::Test {
protected:
    FormTranslation() : translation(std::make_unique<Translation::TTransString>(dir.Path())) {}

    // Runs after the translation object has been built, so a test can choose its file contents;
    // the object has to read the file when it is asked to translate. Needs translation to be
    // non-null, because the path comes from it.
    void UseLanguageFile(const std::string& bytes) {
        std::filesystem::create_directories(dir.File("Lang"));
        WriteBytes(translation->GetFilePath(), bytes);
    }
    // Works on a copy in the scratch folder, so the shared fixture is not the file that
    // translation opens.
    void UseFixture() {
        UseLanguageFile(ReadBytes(std::string(VSM_TEST_DATA_DIR) + "/fixture.ini"));
    }

    // Declared before translation because members are built in this order: the constructor passes
    // the folder's path on. It is also destroyed last, after the object that uses it.
    TScratchFolder dir;
    std::unique_ptr<Translation::TTransString> translation;
};

TEST_F(FormTranslation, EveryControlKindTakesItsTextsFromTheFormsSection) {
    UseFixture();
    TFormFixture form;
    // An assertion rather than an expectation: if no translation took place, the comparisons below
    // would all fail for that one reason.
    ASSERT_TRUE(Translation::Translate(*translation, "TFormFixture", &form));

    EXPECT_EQ(form.windowTitle(), "Fixture form");
    EXPECT_EQ(form.toolTip(), "Form hint");
    EXPECT_EQ(form.labeledEdit->text(), "edit text");
    EXPECT_EQ(form.labeledEdit->EditLabel()->text(), "Edit caption");
    EXPECT_EQ(form.labeledEdit->EditLabel()->toolTip(), "bound label hint");
    // A value in the language file takes one line, so a break is written there as a backslash and
    // an n, and becomes a real line feed in the control. The status bar panel below keeps the two
    // characters.
    EXPECT_EQ(form.label->text(), "Line1\nLine2");
    EXPECT_EQ(form.label->toolTip(), "label hint\nstays");
    EXPECT_EQ(form.button->text(), "&Apply");
    EXPECT_EQ(form.button->toolTip(), "Apply it");
    EXPECT_EQ(form.button->statusTip(), "Applies the settings");
    EXPECT_EQ(form.checkBox->text(), "Check me");
    EXPECT_EQ(form.combo->currentText(), "Chosen");
    EXPECT_EQ(form.group->title(), "Group");
    EXPECT_EQ(form.panel->Caption(), "Panel caption");
    EXPECT_EQ(form.radios->title(), "Choices");
    EXPECT_EQ(form.radios->Items(), (QStringList{"First", "Second", "Third"}));
    // The button is checked as well as the item list, so the two cannot drift apart unnoticed.
    EXPECT_EQ(form.radios->Button(2)->text(), "Third");
    EXPECT_EQ(form.radio->text(), "Radio");
    EXPECT_EQ(form.action->text(), "Do it");
    EXPECT_EQ(form.action->toolTip(), "Does it");
    EXPECT_EQ(form.actionButton->toolTip(), "Does it"); // linked controls show the action's hint
    EXPECT_EQ(form.speedButton->text(), "Speed");
    EXPECT_EQ(form.fileMenu->title(), "&File");
    // The status tip of a menu's entry is held by its menuAction(), not by the menu widget.
    EXPECT_EQ(form.fileMenu->menuAction()->statusTip(), "File commands");
    EXPECT_EQ(form.openItem->text(), "&Open...");
    EXPECT_EQ(form.openItem->statusTip(), "Opens a file");
    EXPECT_EQ(form.tabs->tabText(0), "First page");
    EXPECT_EQ(form.status->SimpleText(), "Simple text");
    EXPECT_EQ(form.status->PanelText(0), "Panel zero\\n"); // panels: no conversion
    EXPECT_EQ(form.status->PanelText(1), "Panel one");
    EXPECT_EQ(form.inner->text(), "Inner label");

    // Edits, memos and lists keep what the code or the user put there.
    EXPECT_EQ(form.edit->text(), "user text");
    EXPECT_EQ(form.edit->toolTip(), "edit hint");
    EXPECT_EQ(form.memo->toPlainText(), "memo text");
    EXPECT_EQ(form.list->item(0)->text(), "item");
    // An unnamed component keeps its texts, its children are translated.
    EXPECT_EQ(form.unnamedGroup->title(), "designed");

    // Saves a picture only when the variable is set. It comes after the checks because it moves
    // and hides controls and changes the radio group and the status bar.
    if (const char* folder = std::getenv("VSM_UI_GRAB_DIR")) {
        // Spread the controls out to look at them.
        int y = 30;
        // Stacks the controls from y = 30. The labelled edit is set 16 lower to leave room for the
        // caption above it: it lands at y = 46 with height 34, and the next control starts at 30 +
        // 40 + 16 = 86.
        for (QWidget* w : std::initializer_list<QWidget*>{
                 form.labeledEdit, form.label, form.button, form.checkBox, form.combo, form.group,
                 form.panel, form.radios, form.radio, form.speedButton, form.actionButton,
                 form.tabs, form.headers}) {
            const int h = w == form.radios || w == form.tabs || w == form.headers ? 90 : 40;
            w->setGeometry(10, y + (w == form.labeledEdit ? 16 : 0), 260, h - 6);
            y += h + (w == form.labeledEdit ? 16 : 0);
        }
        form.radios->SetColumns(2);
        form.status->setGeometry(0, y, 300, 24);
        form.status->SetSimplePanel(false);
        // These were given no place in the stack, so they would cover the controls that were.
        for (QWidget* w :
             {static_cast<QWidget*>(form.edit), static_cast<QWidget*>(form.memo),
              static_cast<QWidget*>(form.list), static_cast<QWidget*>(form.unnamedGroup)}) {
            w->hide();
        }
        form.resize(300, y + 24);
        form.show();
        form.grab().save(QDir(folder).filePath("formfixture.png"));
    }
}

TEST_F(FormTranslation, FixedCellsColumnByColumnAndVisibilityUntouched) {
    UseFixture();
    TFormFixture form;
    // Shown before translating, so that a control whose visibility was changed and not put back is
    // caught by the isHidden() checks.
    form.show();
    ASSERT_TRUE(Translation::Translate(*translation, "TFormFixture", &form));
    EXPECT_EQ(Cell(form.grid, 0, 0), "Corner");
    EXPECT_EQ(Cell(form.grid, 0, 1), "Row 1");
    EXPECT_EQ(Cell(form.grid, 0, 3), "Row 3");
    EXPECT_EQ(Cell(form.grid, 1, 0), "Col 1");
    EXPECT_EQ(Cell(form.grid, 2, 0), "Col 2");
    EXPECT_EQ(Cell(form.grid, 1, 1), ""); // not a fixed cell
    // A grid left with updates off would stop repainting, so they have to be on again once the
    // cells are filled.
    EXPECT_TRUE(form.grid->updatesEnabled());
    // Hidden controls stay hidden: the grid, and a label hidden by the form.
    EXPECT_TRUE(form.grid->isHidden());
    EXPECT_TRUE(form.hiddenLabel->isHidden());
    EXPECT_EQ(form.hiddenLabel->text(), "Now translated");
    EXPECT_FALSE(form.labeledEdit->EditLabel()->isHidden());

    // A table widget without fixed-cell properties: headers are the fixed cells.
    EXPECT_EQ(form.headers->verticalHeaderItem(0)->text(), "Header row 1");
    // Header items are null until they are set, and the form sets none, so translation has to
    // create them.
    EXPECT_EQ(form.headers->horizontalHeaderItem(0)->text(), "Header col 1");
    EXPECT_EQ(form.headers->horizontalHeaderItem(1)->text(), "Header col 2");
}

// No language file is written here, so Translate returns false and leaves the form alone. Even the
// line-break rule is not applied: the label keeps its backslash and n, which the next test sees
// converted once a file is present.
TEST_F(FormTranslation, WithoutTheLanguageFileNothingChanges) {
    TFormFixture form;
    form.label->setText("Design\\nText");
    EXPECT_FALSE(Translation::Translate(*translation, "TFormFixture", &form));
    EXPECT_EQ(form.windowTitle(), "FormFixture");
    EXPECT_EQ(form.label->text(), "Design\\nText");
    EXPECT_TRUE(form.grid->isHidden());
}

TEST_F(FormTranslation, LineBreakRuleAppliesAlsoToTextsWithoutAKey) {
    // In these literals \\n puts a backslash and an n into the file, while \n ends the line.
    // Label1 has a key for its hint only, so its own text is the case without a key.
    UseLanguageFile("[TFormFixture]\nButton1=One\\nTwo\\nThree\nLabel1_Hint=x\n");
    TFormFixture form;
    form.label->setText("Design\\nText");
    form.checkBox->setText("Back\\Slash \\N upper");
    ASSERT_TRUE(Translation::Translate(*translation, "TFormFixture", &form));
    EXPECT_EQ(form.button->text(), "One\nTwo\nThree");
    EXPECT_EQ(form.label->text(), "Design\nText");
    // Only a backslash followed by a lower-case n is a break; \S and \N stay as they are.
    EXPECT_EQ(form.checkBox->text(), "Back\\Slash \\N upper");
    // A missing section or key keeps the designed texts.
    EXPECT_EQ(form.windowTitle(), "FormFixture");
    EXPECT_EQ(form.radios->Items(), (QStringList{"a", "b", "c"}));
    // A QAction without a tooltip of its own returns its text as the tooltip, hence the designed
    // Action1.
    EXPECT_EQ(form.action->toolTip(), "Action1");
}

TEST_F(FormTranslation, DumpWritesEveryTextInWalkOrder) {
    TFormFixture form;
    form.label->setText("Line1\r\nLine2\nLine3");
    // The table takes ownership of the item. The fixed cells after this one have no item, yet
    // their keys are expected below.
    form.grid->setItem(0, 0, new QTableWidgetItem("corner"));
    form.button->setToolTip("two\nlines");
    // No file was written beforehand, so what is loaded below comes from Dump alone.
    ASSERT_TRUE(Translation::Dump(*translation, "TFormFixture", &form));
    // The form keeps its own texts.
    EXPECT_EQ(form.label->text(), "Line1\r\nLine2\nLine3");

    // Read with the ini class rather than through translation, so the stored texts are seen before
    // any line-break conversion.
    Platform::Ini::TProfile file;
    ASSERT_TRUE(file.Load(translation->GetFilePath()));
    // A CR LF pair and a lone LF are each written as one \n, so the difference is lost: the copy
    // read back below has plain line feeds.
    EXPECT_EQ(file.Get("TFormFixture", "Label1"), "Line1\\nLine2\\nLine3");
    EXPECT_EQ(file.Get("TFormFixture", "Grid1_0_0"), "corner");
    EXPECT_EQ(file.Get("TFormFixture", "Button1_Hint"), "two\\nlines");
    // nullopt means there is no key, an empty string means a key with an empty value. The edit's
    // content is not written at all, but its hint is written even when empty.
    EXPECT_EQ(file.Get("TFormFixture", "Edit1"), std::nullopt);
    EXPECT_EQ(file.Get("TFormFixture", "Edit1_Hint"), "");
    const std::vector<std::string> keys = file.KeyNames("TFormFixture");
    // Gives a key's position in the file, or keys.size() when it is absent. The check on Grid1_1_1
    // uses that to show that a cell which is not fixed gets no key.
    auto at = [&](const std::string& key) {
        return std::find(keys.begin(), keys.end(), key) - keys.begin();
    };
    // Grid cells: column 0 rows 0..3, then row 0 of the other columns.
    const std::vector<std::string> cells = {"Grid1_0_0", "Grid1_0_1", "Grid1_0_2",
                                            "Grid1_0_3", "Grid1_1_0", "Grid1_2_0"};
    // Each key has to follow the one before it directly, with no other key in between.
    for (std::size_t i = 0; i + 1 < cells.size(); ++i) {
        EXPECT_EQ(at(cells[i]) + 1, at(cells[i + 1])) << cells[i];
    }
    EXPECT_EQ(at("Grid1_1_1"), static_cast<std::ptrdiff_t>(keys.size()));
    // The form first, each text before its hint, the labelled edit's caption
    // before the label's own hint.
    EXPECT_EQ(at("FormFixture"), 0);
    EXPECT_LT(at("LabeledEdit1"), at("LabeledEdit1_Label"));
    EXPECT_LT(at("LabeledEdit1_Label"), at("LabeledEdit1_Hint"));
    // The caption's text is stored under the edit's name, but its hint under the bound label's own
    // name, SubEditLabel.
    EXPECT_LT(at("LabeledEdit1_Hint"), at("SubEditLabel_Hint"));
    // Items count as texts of the group, so even the last one, index 2, comes before the hint.
    EXPECT_LT(at("RadioGroup1_2"), at("RadioGroup1_Hint"));

    // Read back into a fresh form: the same texts.
    TFormFixture copy;
    copy.label->setText("other");
    ASSERT_TRUE(Translation::Translate(*translation, "TFormFixture", &copy));
    EXPECT_EQ(copy.label->text(), "Line1\nLine2\nLine3");
    EXPECT_EQ(Cell(copy.grid, 0, 0), "corner");
}

TEST_F(FormTranslation, SingleControlUsesItsClassNameAsKey) {
    // The second section must have no effect: only the section passed to the call is looked up.
    UseLanguageFile("[TFormStringDetail]\nFormStringDetail=Detail\\nof strings\n"
                    "FormStringDetail_Hint=hint\n[TFormFixture]\nFormFixture=no\n");
    TFormStringDetail form;
    auto* label = Named<QLabel>(&form, "Label1");
    label->setText("kept");
    ASSERT_TRUE(Translation::TranslateControl(*translation, "TFormStringDetail", &form));
    EXPECT_EQ(form.windowTitle(), "Detail\nof strings");
    EXPECT_EQ(form.toolTip(), "hint");
    EXPECT_EQ(label->text(), "kept"); // the control's own texts only

    // Writes the translated texts to another section. The key is still FormStringDetail, so it
    // does not depend on the section name, and the exact key list shows that the child label is
    // not written.
    ASSERT_TRUE(Translation::DumpControl(*translation, "TFormOther", &form));
    Platform::Ini::TProfile file;
    ASSERT_TRUE(file.Load(translation->GetFilePath()));
    EXPECT_EQ(file.KeyNames("TFormOther"),
              (std::vector<std::string>{"FormStringDetail", "FormStringDetail_Hint"}));
    EXPECT_EQ(file.Get("TFormOther", "FormStringDetail"), "Detail\\nof strings");
}

TEST_F(FormTranslation, ProcessWideObjectIsUsedByTheShortForm) {
    UseLanguageFile("[TFormFixture]\nButton1=via TransString\n");
    // Hands the object over, leaving translation null. The language file therefore has to be
    // written first, as UseLanguageFile asks translation for the path.
    Translation::ResetTransString(std::move(translation));
    TFormFixture form;
    EXPECT_TRUE(Translation::Translate("TFormFixture", &form));
    EXPECT_EQ(form.button->text(), "via TransString");
    // The process-wide object would outlive this test while pointing into its scratch folder, so
    // it is replaced before the fixture goes.
    Translation::ResetTransString();
}

TEST(StdControls, LabeledEditCaptionFollowsTheEdit) {
    QWidget parent;
    parent.resize(200, 200);
    auto* e = new TLabeledEdit(&parent);
    e->setGeometry(20, 50, 100, 22);
    e->SetLabelCaption("Caption");
    TBoundLabel* label = e->EditLabel();
    ASSERT_NE(label, nullptr);
    // The caption is a sibling of the edit, not its child, so Qt does not move, hide, disable or
    // delete it along with the edit. The edit has to do each of these itself, as checked below.
    EXPECT_EQ(label->parentWidget(), &parent);
    EXPECT_EQ(label->x(), 20);
    // By default the caption stands above: its top, height and the spacing add up to the edit's
    // top, 50.
    EXPECT_EQ(label->y() + label->height() + e->LabelSpacing(), 50);
    parent.show(); // a hidden widget's moves arrive when it is shown
    e->move(30, 80);
    EXPECT_EQ(label->pos(), QPoint(30, 80 - label->height() - e->LabelSpacing()));
    e->hide();
    EXPECT_TRUE(label->isHidden());
    e->setEnabled(false);
    EXPECT_FALSE(label->isEnabled());
    delete e;
    EXPECT_TRUE(parent.findChildren<TBoundLabel*>().isEmpty());
}

// The caption is a widget of the form beside the edit: shown, either may go
// first, with the form or alone, and the edit's event filter never takes the
// caption while it is being destroyed for what it no longer is.
TEST(StdControls, AShownEditAndItsCaptionGoInEitherOrder) {
    // 0 deletes the edit first, 1 the caption first, and 2 neither, so that both go with the form.
    for (const int order : {0, 1, 2}) {
        SCOPED_TRACE(order);
        auto parent = std::make_unique<QWidget>();
        parent->resize(200, 200);
        auto* e = new TLabeledEdit(parent.get());
        e->setGeometry(20, 50, 100, 22);
        e->SetLabelCaption("Caption");
        parent->show();
        ASSERT_TRUE(e->EditLabel()->isVisible());
        if (order == 0) {
            delete e;
            EXPECT_TRUE(parent->findChildren<TBoundLabel*>().isEmpty());
        } else if (order == 1) {
            delete e->EditLabel();
            // The edit has to forget a deleted caption, or the two calls below would use a
            // dangling pointer.
            EXPECT_EQ(e->EditLabel(), nullptr);
            e->SetLabelCaption("Again"); // without a caption, nothing to do
            e->move(30, 60);
        }
        parent.reset();
    }
}

TEST(StdControls, ASideCaptionIsCentredBesideTheEditAndFitsANewFont) {
    QWidget parent;
    parent.resize(300, 200);
    auto* unit = new TLabeledEdit(&parent);
    unit->SetLabelPosition(TLabeledEdit::TLabelPosition::Right);
    unit->SetLabelSpacing(4);
    unit->setGeometry(20, 50, 100, 22);
    unit->SetLabelCaption("kWh");
    auto* title = new TLabeledEdit(&parent);
    title->SetLabelPosition(TLabeledEdit::TLabelPosition::Left);
    title->SetLabelSpacing(4);
    title->setGeometry(200, 100, 60, 30);
    title->SetLabelCaption("Reduction rate");
    parent.show();
    // The top of a caption centred on the edit: for an edit 22 high and a caption 16 high, 3 below
    // the edit's top.
    const auto centred = [](const TLabeledEdit* e) {
        return e->y() + (e->height() - e->EditLabel()->height()) / 2;
    };
    // The edit ends at 20 + 100 = 120, and the spacing of 4 puts the caption at 124.
    EXPECT_EQ(unit->EditLabel()->pos(), QPoint(124, centred(unit)));
    // QRect::right() is x + width - 1, so 1 is added to get the true edge. The caption ends at
    // 196, 4 before the edit at 200.
    EXPECT_EQ(title->EditLabel()->geometry().right() + 1 + 4, 200);
    EXPECT_EQ(title->EditLabel()->y(), centred(title));

    unit->move(40, 70);
    EXPECT_EQ(unit->EditLabel()->pos(), QPoint(144, centred(unit)));
    // A larger font, as the forms' own font is set after they are built.
    const int width = title->EditLabel()->width();
    QFont font = parent.font();
    font.setPointSize(font.pointSize() * 2);
    // The new font passes from the parent to its children. The caption has to take its new size
    // and, being on the left, move its x back so that its right edge stays put.
    parent.setFont(font);
    EXPECT_GT(title->EditLabel()->width(), width);
    EXPECT_EQ(title->EditLabel()->size(), title->EditLabel()->sizeHint());
    EXPECT_EQ(title->EditLabel()->geometry().right() + 1 + 4, 200);
    EXPECT_EQ(title->EditLabel()->y(), centred(title));
}

TEST(StdControls, RadioGroupFillsColumnsAndKeepsItsChoice) {
    TRadioGroup group;
    group.SetItems({"a", "b", "c", "d", "e"});
    group.SetColumns(2);
    EXPECT_EQ(group.ItemIndex(), -1);
    group.SetItemIndex(3);
    EXPECT_EQ(group.ItemIndex(), 3);
    // Changing one item's text keeps the choice, whereas SetItems below replaces the list and
    // clears it.
    group.SetItem(3, "D");
    EXPECT_EQ(group.ItemIndex(), 3);
    EXPECT_EQ(group.Button(3)->text(), "D");
    // Qt does not let the checked button of an exclusive group simply be unchecked, so going back
    // to no choice (-1) is a case of its own.
    group.SetItemIndex(-1);
    EXPECT_EQ(group.ItemIndex(), -1);
    int clicks = 0;
    // Set only after the choices made from code, so the count covers just the click below.
    group.OnClick = [&] { ++clicks; };
    group.Button(1)->click();
    EXPECT_EQ(group.ItemIndex(), 1);
    EXPECT_EQ(clicks, 1);
    group.SetItems({"x"});
    EXPECT_EQ(group.ItemIndex(), -1);
    EXPECT_EQ(group.ItemCount(), 1);
    // With one item left only index 0 exists; an index past the end gives null.
    EXPECT_EQ(group.Button(1), nullptr);
}

} // namespace

}  // namespace localisation_ui_formtranslation_test_file

#include "formtranslation_test.moc"
