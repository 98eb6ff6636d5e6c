/*
 * Takes the quotation editor from a cost grid to paper: edits in the dialog, template files, page
 * rendering, preview and printing. The fixture owns the cost, grid, facility record and currency
 * that the bridge works on, and resets the bridge callbacks and translated texts after each test.
 * Tests of the editor and the preview register their answer with WhenModal first and then call
 * EditQuotation or PreviewQuotation, which return after the window closes. Other tests call
 * BindNew and work on the current document through their own form or the page renderer, while the
 * print tests call PrintQuotation and read the resulting PDF.
 */
#include "economics/ui/formquotation.h"

#include "core/currency.h"
#include "core/numformat.h"
#include "core/tests/recordingsink.h"
#include "core/ui/printengine.h"
#include "core/ui/tests/modalanswers.h"
#include "core/ui/tests/uigrab.h"
#include "document/facilityinformation.h"
#include "economics/cost.h"
#include "economics/quotationbridge.h"
#include "economics/quotationfrontend.h"
#include "economics/quotationlib.h"
#include "economics/ui/qtquotationbridge.h"
#include "economics/ui/qtquotationlibrary.h"
#include "economics/ui/quotationpages.h"
#include "localisation/transstring.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFileDialog>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPaintDevice>
#include <QPaintEngine>
#include <QPainter>
#include <QPicture>
#include <QPlainTextEdit>
#include <QPrintDialog>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QPrinterInfo>
#include <QProcess>
#include <QPushButton>
#include <QSpinBox>
#include <QStackedWidget>
#include <QTableWidget>
#include <QtTest/QTest>

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <memory>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <functional>
#include <string>
#include <vector>

namespace economics_ui_formquotation_test_file {

namespace {

namespace fs = std::filesystem;
using namespace Economy::InitialCost;
using Quotation::Ui::TQuotationForm;
namespace GA = Economy::InitialCost::GridAccessor;

// Numbers are passed as text. Kind 0, the default, is an ordinary item; the fixture's rows use 1
// for the heading and 2 for the subtotal.
TInitialCostItem Item(const std::string& name, const std::string& price,
                      const std::string& quantity, const std::string& amount, int kind = 0) {
    TInitialCostItem item;
    item.Kind = kind;
    item.Name = name;
    item.Price = price;
    item.Quantity = quantity;
    item.Amount = amount;
    return item;
}

// A click on the box's indicator, where a check box takes it.
void Click(QCheckBox* box) {
    // The default click position is the centre of the widget, which in a wide check box can lie
    // beyond its text and toggle nothing.
    QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(6, box->height() / 2));
}

// Texts of visible labels and buttons wider than their control.
std::vector<std::string> ClippedTexts(QWidget* form) {
    std::vector<std::string> clipped;
    for (QWidget* w : form->findChildren<QWidget*>()) {
        // Visibility is judged relative to the form, so controls on the hidden pages of a stack
        // are left out until their page is chosen.
        if (!w->isVisibleTo(form)) {
            continue;
        }
        QString text;
        if (auto* l = qobject_cast<QLabel*>(w)) {
            text = l->text();
        } else if (auto* b = qobject_cast<QAbstractButton*>(w)) {
            text = b->text();
        } else {
            continue;
        }
        // The size hint is the width the text asks for: a label that wants 120 but is 100 wide is
        // reported as its object name and text.
        if (!text.isEmpty() && w->width() < w->sizeHint().width()) {
            clipped.push_back(w->objectName().toStdString() + ": " + text.toStdString());
        }
    }
    return clipped;
}

class QuotationDialog : public ::testing::Test {
protected:
    void SetUp() override {
        SetThousandSeparatorChar(',');
        Quotation::Ui::InstallQtQuotationLibrary();
        // Starts without callbacks; a test that needs file questions or the Qt windows installs
        // them itself.
        SetQuotationBridgeUi({});
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        root_ = fs::temp_directory_path() /
                ("vsm_quotform_" + std::to_string(::getpid()) + "_" + info->name());
        fs::create_directories(root_);
        // Five rows: a heading, three items, a subtotal.
        Fill({Item("架台", "", "", "", 1), Item("モジュール", "45000", "12", "540000"),
              Item("パワーコンディショナ", "180000", "1", "180000"),
              Item("値引き", "-20000", "1", "-20000"), Item("", "", "", "700000", 2)});
        // The tax shows up in the PDF test: 40 items of 2,000 make 80,000, and with 10 percent the
        // total searched for is 88,000.
        cost_.TaxShown = true;
        cost_.TaxPercent = 10.0;
        facility_.ClientName = "株式会社ベスミラ";
        facility_.ContactPersonnel = "佐藤 一郎";
    }
    void TearDown() override {
        Quotation::SetFrontEnd({});
        SetQuotationBridgeUi({});
        Translation::ResetTransString();
        ResetThousandSeparatorChar();
        // With an error code, a folder that cannot be removed does not throw out of TearDown.
        std::error_code ec;
        fs::remove_all(root_, ec);
    }
    // Replaces all rows of the grid. Row 0 is the header, so five items need six rows and items[0]
    // goes to row 1. Tests call this again after SetUp, which is why the old tags are cleared
    // first.
    void Fill(const std::vector<TInitialCostItem>& items) {
        GA::ClearTags(grid_);
        GA::SetRowCount(grid_, static_cast<int>(items.size()) + 1);
        for (std::size_t i = 0; i < items.size(); ++i) {
            GA::SetItem(grid_, static_cast<int>(i) + 1, items[i], &yen_);
        }
    }
    // Binding comes first, since the new document is created on the bound data. Tests that want
    // other rows call Fill before this.
    void BindNew() {
        BindQuotationDll(cost_, grid_, facility_, nullptr, yen_);
        _CreateDocument();
    }
    void English() {
        const std::string file = std::string(VSM_SHARED_DATA_DIR) + "/Lang/default.ini";
        // A failed ASSERT_TRUE leaves just this helper; the calling test is marked as failed but
        // carries on. TearDown resets the texts.
        ASSERT_TRUE(Translation::TransString().GetVesmiraIni()->Load(file));
    }
    // Every element shown once, with the texts that do not fit.
    std::string EveryElementClipped(TQuotationForm& form) {
        std::string list;
        for (int e = 0; e < Quotation::kElementCount; ++e) {
            form.SelectElement(e);
            // Lets the layout settle after the page change; otherwise the widths measured could be
            // those from before it.
            QApplication::processEvents();
            for (const std::string& c : ClippedTexts(&form)) {
                list += std::to_string(e) + " " + c + "\n";
            }
        }
        return list;
    }

    // Runs check on the modal widget of the kind when it opens, then rejects
    // it when check left it open; from the first call on, a modal window no
    // check answers fails the test.
    template <class T> void WhenModal(std::function<void(T&)> check) {
        // Created on first use, so tests that open no modal window, or bring their own answers,
        // run without this one.
        if (!answers_) {
            answers_ = std::make_unique<TestDriver::TModalAnswers>();
        }
        // The check is captured by value because it runs after WhenModal has returned. What the
        // check itself captures by reference must live until the modal call ends.
        answers_->Add([check](QWidget* modal) {
            auto* widget = qobject_cast<T*>(modal);
            ASSERT_NE(widget, nullptr) << modal->objectName().toStdString();
            check(*widget);
            // A check that pressed a closing button has already hidden the window. Otherwise it is
            // rejected here, so the modal loop ends and the test does not hang.
            if (widget->isVisible()) {
                widget->reject();
            }
        });
    }

    TCurrency yen_;
    TSystemCost cost_;
    GA::TCostGrid grid_;
    Report::TFacilityInformation facility_;
    fs::path root_;
    std::unique_ptr<TestDriver::TModalAnswers> answers_;
};

TEST_F(QuotationDialog, EditsAFiveRowCostListAndItsBytesReloadToTheSameDocument) {
    // Lives outside the lambda because the form exists only while EditQuotation runs, and the
    // checks come after that.
    Quotation::TDocument kept;
    WhenModal<TQuotationForm>([&](TQuotationForm& form) {
        EXPECT_EQ(form.windowTitle().toStdString(), "見積書作成");
        EXPECT_EQ(form.ComboBoxSelector->count(), Quotation::kElementCount);
        // The client from the facility record.
        form.SelectElement(Quotation::ElementClientCompany);
        ASSERT_TRUE(form.ButtonFacility->isVisible());
        QTest::mouseClick(form.ButtonFacility, Qt::LeftButton);
        EXPECT_EQ(form.EditText->text().toStdString(), "株式会社ベスミラ");
        form.SelectElement(Quotation::ElementClientContact);
        QTest::mouseClick(form.ButtonFacility, Qt::LeftButton);
        EXPECT_EQ(form.EditText->text().toStdString(), "佐藤 一郎");
        // A typed title in bold italics of 24 points.
        form.SelectElement(Quotation::ElementTitle);
        EXPECT_FALSE(form.ButtonFacility->isVisible());
        // The clicks are sent to a cleared field, so the title is exactly the typed text and not
        // an addition to the default.
        form.EditText->clear();
        QTest::keyClicks(form.EditText, "Quotation 42");
        form.SpinFontSize->setValue(24);
        Click(form.CheckBoxItalic);
        // The date hidden; the subject's deadline typed into its grid cell.
        form.SelectElement(Quotation::ElementDate);
        Click(form.CheckBoxVisible);
        form.SelectElement(Quotation::ElementSubjectTable);
        EXPECT_EQ(form.PageOptions->currentWidget()->objectName().toStdString(), "PageSubject");
        // Column 2 is the content column: the text set here is expected later in the Content of
        // the same subject row.
        form.GridSubject->item(Quotation::SubjectDeadline, 2)
            ->setText(QStringLiteral("2027/01/31"));
        // Indexes start at 0, so 1 selects the second layout, read back below as SubjectType2.
        form.ComboBoxSubjectTableType->setCurrentIndex(1);
        // The minus sign of the table and the remarks.
        form.SelectElement(Quotation::ElementQuotationTable);
        form.GridQuotation->item(Quotation::HeadingMinus, 1)->setText(QStringLiteral("△"));
        form.SelectElement(Quotation::ElementRemarks);
        QTest::keyClicks(form.MemoRemarks, "Delivery in two weeks");
        form.SelectElement(Quotation::ElementPageHeader);
        Click(form.CheckBoxDate);
        // Called directly so that the page count is read from pages drawn after the edits above.
        form.RefreshPages();
        EXPECT_EQ(form.PageViewCount(), 1);
        form.SelectElement(Quotation::ElementSubjectTable);
        UiGrab::Save(form.grab(), "formquotation_jpn.png");
        QTest::mouseClick(form.ButtonSave, Qt::LeftButton);
        kept = form.Document();
    });
    // The lambda above runs inside this call, which returns true because the dialog was closed
    // with the save button.
    ASSERT_TRUE(EditQuotation(cost_, grid_, facility_, nullptr, yen_));
    using namespace Quotation;
    EXPECT_EQ(kept.Elements[ElementClientCompany].Text, "株式会社ベスミラ");
    EXPECT_EQ(kept.Elements[ElementClientContact].Text, "佐藤 一郎");
    EXPECT_EQ(kept.Elements[ElementTitle].Text, "Quotation 42");
    EXPECT_EQ(kept.Elements[ElementTitle].Font.Size, 24);
    EXPECT_TRUE(kept.Elements[ElementTitle].Font.Italic);
    EXPECT_FALSE(kept.Elements[ElementDate].Visible);
    EXPECT_EQ(kept.Subject[SubjectDeadline].Content, "2027/01/31");
    EXPECT_EQ(kept.SubjectTableType, SubjectType2);
    EXPECT_EQ(kept.Headings[HeadingMinus], "△");
    EXPECT_EQ(kept.RemarksText, "Delivery in two weeks");
    EXPECT_TRUE(kept.DateOnLaterPages);
    // An empty optional must stop the test here, as the next lines dereference it.
    ASSERT_TRUE(cost_.Quotation.has_value());
    TDocument reloaded;
    ASSERT_TRUE(LoadDocumentBytes(
        std::string_view(cost_.Quotation->data(), cost_.Quotation->size()), reloaded));
    // Comparing the whole document also covers the fields not checked one by one above.
    EXPECT_EQ(reloaded, kept);

    // Opened again, the dialog shows the stored document; cancel keeps the bytes.
    const std::vector<char> stored = *cost_.Quotation;
    WhenModal<TQuotationForm>([&](TQuotationForm& form) {
        EXPECT_EQ(form.Document(), kept);
        // No element was selected, so this also shows that the dialog opens on the title.
        EXPECT_EQ(form.EditText->text().toStdString(), "Quotation 42");
        form.EditText->setText(QStringLiteral("changed"));
        QTest::mouseClick(form.ButtonCancel, Qt::LeftButton);
    });
    EXPECT_FALSE(EditQuotation(cost_, grid_, facility_, nullptr, yen_));
    EXPECT_EQ(*cost_.Quotation, stored);
}

TEST_F(QuotationDialog, TemplateButtonsGoThroughTheBridge) {
    const std::string path = (root_ / "mine.sqt").string();
    TQuotationBridgeUi ui;
    // Both questions get the same path without a file dialog, so the load button reads what the
    // save button wrote.
    ui.AskSaveTemplatePath = [&](void*) { return path; };
    ui.AskLoadTemplatePath = [&](void*) { return path; };
    SetQuotationBridgeUi(ui);
    BindNew();
    TQuotationForm form(nullptr);
    form.EditText->setText(QStringLiteral("Template title"));
    // setText does not emit textEdited, which Qt reserves for the user's typing. The signal is
    // sent by hand so that the form takes the text into its document.
    form.EditText->textEdited(form.EditText->text());
    QTest::mouseClick(form.ButtonTemplateSave, Qt::LeftButton);
    ASSERT_TRUE(fs::exists(path));
    form.EditText->setText(QStringLiteral("Other"));
    form.EditText->textEdited(form.EditText->text());
    EXPECT_EQ(form.Document().Elements[Quotation::ElementTitle].Text, "Other");
    QTest::mouseClick(form.ButtonTemplateLoad, Qt::LeftButton);
    EXPECT_EQ(form.EditText->text().toStdString(), "Template title");
    EXPECT_EQ(form.Document().Elements[Quotation::ElementTitle].Text, "Template title");

    // A file that is not one of our quotations changes nothing in the dialog.
    std::ofstream(path, std::ios::binary) << "not a quotation";
    // Created only now, so the single message counted below belongs to the refused load and not to
    // the save or load before it.
    TRecordingSink sink;
    QTest::mouseClick(form.ButtonTemplateLoad, Qt::LeftButton);
    EXPECT_EQ(form.Document().Elements[Quotation::ElementTitle].Text, "Template title");
    EXPECT_EQ(sink.Shown().size(), 1u);
    EXPECT_FALSE(Quotation::CurrentIsForeign());
}

TEST_F(QuotationDialog, TextsFitInBothEditions) {
    BindNew();
    {
        TQuotationForm form(nullptr);
        form.show();
        QApplication::processEvents();
        const std::string clipped = EveryElementClipped(form);
        EXPECT_TRUE(clipped.empty()) << clipped;
    }
    // The first form is already destroyed at this point. A new document and a new form follow, so
    // both are made with the English texts.
    English();
    BindNew();
    TQuotationForm form(nullptr);
    form.show();
    QApplication::processEvents();
    // These two captions prove that English is in force; without them the second pass could
    // measure the Japanese texts again unnoticed.
    EXPECT_EQ(form.ButtonSave->text().toStdString(), "Save and close");
    EXPECT_EQ(form.ComboBoxSelector->itemText(0).toStdString(), "Quotation title");
    const std::string clipped = EveryElementClipped(form);
    EXPECT_TRUE(clipped.empty()) << clipped;
    form.SelectElement(Quotation::ElementClientCompany);
    UiGrab::Save(form.grab(), "formquotation_eng.png");
}

// Records the texts a picture draws.
class TTextRecorder : public QPaintDevice {
public:
    // Holds one entry per text item in drawing order. A line may arrive in several pieces, so a
    // search has to join them first.
    std::vector<QString> texts;

    QPaintEngine* paintEngine() const override { return &engine_; }

protected:
    // At 254 dots per inch one unit is a tenth of a millimetre, since 254 / 25.4 = 10. Both axes
    // report the same resolution, so nothing is distorted.
    int metric(PaintDeviceMetric m) const override {
        switch (m) {
        case PdmWidth:
        case PdmWidthMM:
            return Quotation::Ui::kSheetWidth;
        case PdmHeight:
        case PdmHeightMM:
            return Quotation::Ui::kSheetHeight;
        case PdmDepth:
            return 32;
        case PdmDpiX:
        case PdmDpiY:
        case PdmPhysicalDpiX:
        case PdmPhysicalDpiY:
            return 254;
        case PdmDevicePixelRatio:
            return 1;
        case PdmDevicePixelRatioScaled:
            // Qt expects this ratio multiplied by its fixed scale factor; a plain 1 would be read
            // as a ratio close to zero.
            return static_cast<int>(devicePixelRatioFScale());
        default:
            return 1;
        }
    }

private:
    class TEngine : public QPaintEngine {
    public:
        // Claiming all features keeps QPainter from emulating missing ones, so text arrives as
        // text items and not as outlines.
        explicit TEngine(TTextRecorder* owner) : QPaintEngine(AllFeatures), owner_(owner) {}
        // QPainter refuses to start on a device whose engine returns false here.
        bool begin(QPaintDevice*) override { return true; }
        bool end() override { return true; }
        void updateState(const QPaintEngineState&) override {}
        // Pixmaps and polygons are dropped, because the test compares texts alone.
        void drawPixmap(const QRectF&, const QPixmap&, const QRectF&) override {}
        void drawPolygon(const QPointF*, int, PolygonDrawMode) override {}
        void drawTextItem(const QPointF&, const QTextItem& item) override {
            owner_->texts.push_back(item.text());
        }
        Type type() const override { return User; }

    private:
        TTextRecorder* owner_;
    };
    // Mutable because paintEngine is const but has to hand out a pointer to a non-const engine.
    mutable TEngine engine_{this};
};

// A client name wider than its box is cut with a mark; one that fits is
// drawn whole.
TEST_F(QuotationDialog, AClientNameCutAtItsBoxIsMarked) {
    Fill({Item("item 1", "1000", "2", "2000")});
    BindNew();
    const std::string fits = "Yamada Solar";
    std::string wide;
    // Whole pieces of 37 characters are added: ten make 370, still under 400, so the eleventh ends
    // the loop at 407.
    while (wide.size() < 400) {
        wide += "Client Company With A Very Long Name ";
    }
    for (const std::string& name : {fits, wide}) {
        SCOPED_TRACE(name.substr(0, 20));
        // The bound document is changed in place, so each render below sees the name of its own
        // round.
        Quotation::CurrentDocument().Elements[Quotation::ElementClientCompany].Text = name;
        const std::vector<std::string> pages =
            Quotation::Ui::RenderQuotationPages(Quotation::CurrentDocument(), Quotation::Host());
        ASSERT_FALSE(pages.empty());
        QPicture picture;
        // A page is the serialized data of a QPicture, which setData loads for playback.
        picture.setData(pages[0].data(), static_cast<uint>(pages[0].size()));
        TTextRecorder recorder;
        {
            QPainter painter(&recorder);
            painter.drawPicture(0, 0, picture);
        }
        QString all;
        // Joined without separators, so a name split over several text items can still be found as
        // a whole.
        for (const QString& text : recorder.texts) {
            all += text;
        }
        const QString typed = QString::fromStdString(name).trimmed();
        // U+2026 is the ellipsis; indexOf gives -1 when the page has none, which is what the
        // fitting name expects.
        const int mark = all.indexOf(QChar(0x2026));
        if (name == fits) {
            EXPECT_TRUE(all.contains(typed)) << all.toStdString();
            EXPECT_EQ(mark, -1);
        } else {
            EXPECT_FALSE(all.contains(typed));
            // The next check reads the 12 characters before the mark, so the mark must be at index
            // 12 or later. With the mark at 40 it reads 28 to 39.
            ASSERT_GE(mark, 12) << all.toStdString();
            // The text just before the mark must come from the name, which shows that the mark
            // belongs to this box and not to another text on the page.
            EXPECT_TRUE(typed.startsWith(all.mid(mark - 12, 12).trimmed()) ||
                        typed.contains(all.mid(mark - 12, 12)))
                << all.mid(mark - 12, 13).toStdString();
        }
    }
}

TEST_F(QuotationDialog, PagesSpreadTheTableAndPrintStretched) {
    std::vector<TInitialCostItem> many;
    // 67 items and 3 footer rows fill two pages: the remarks get a third.
    for (int i = 1; i <= 67; ++i) {
        many.push_back(Item("item " + std::to_string(i), "1000", "2", "2000"));
    }
    Fill(many);
    BindNew();
    Quotation::CurrentDocument().RemarksText = "Remarks on the last page";
    const std::vector<std::string> pages =
        Quotation::Ui::RenderQuotationPages(Quotation::CurrentDocument(), Quotation::Host());
    ASSERT_EQ(pages.size(), 3u);
    // Every row once, in order, the footer rows last.
    const auto rows = Quotation::Ui::PageRows(Quotation::CurrentDocument(), Quotation::Host());
    std::vector<int> all;
    for (const auto& page : rows) {
        all.insert(all.end(), page.begin(), page.end());
    }
    // 67 items plus 3 footer rows; the third page adds none, as it carries the remarks alone.
    ASSERT_EQ(all.size(), 70u);
    EXPECT_TRUE(rows.back().empty());
    for (std::size_t i = 0; i < all.size(); ++i) {
        // Row numbers start at 1, so index 0 holds 1 and index 69 holds 70. A missing, doubled or
        // swapped row breaks the match.
        EXPECT_EQ(all[i], static_cast<int>(i) + 1);
    }
    // Each page replays onto the sheet with ink on it.
    QImage sheet(Quotation::Ui::kSheetWidth / 4, Quotation::Ui::kSheetHeight / 4,
                 QImage::Format_RGB32);
    // A new QImage has undefined pixels, and the ink count below depends on a white start.
    sheet.fill(Qt::white);
    {
        QPicture picture;
        picture.setData(pages[0].data(), static_cast<uint>(pages[0].size()));
        // The bounds are the full sheet and not just the drawn part, so one scale places the
        // content correctly.
        EXPECT_EQ(picture.boundingRect(),
                  QRect(0, 0, Quotation::Ui::kSheetWidth, Quotation::Ui::kSheetHeight));
        QPainter painter(&sheet);
        // Matches the quarter-size image: a point at 400, 800 on the sheet lands at 100, 200.
        painter.scale(0.25, 0.25);
        painter.drawPicture(0, 0, picture);
    }
    int ink = 0;
    for (int y = 0; y < sheet.height(); ++y) {
        for (int x = 0; x < sheet.width(); ++x) {
            // Any pixel that is not pure white counts, so the grey edges of smoothed text add to
            // the sum.
            ink += sheet.pixel(x, y) != qRgb(255, 255, 255) ? 1 : 0;
        }
    }
    EXPECT_GT(ink, 1000);
    UiGrab::Save(sheet, "quotationpage.png");

    // The print content puts one picture on each engine page.
    std::vector<std::string_view> views(pages.begin(), pages.end());
    // The views point into the strings of pages, which must stay alive and unchanged while the
    // views are used.
    TQuotationPrintContent content(views);
    Common::Print::TplPrev engine;
    ASSERT_TRUE(Common::Print::LayoutContent(&content, engine));
    EXPECT_EQ(engine.PageCount(), 3);
}

TEST_F(QuotationDialog, PreviewShowsTheLibrarysPages) {
    // SetUp leaves the bridge without callbacks, so the Qt windows are installed here.
    InstallQtQuotationBridge();
    std::vector<TInitialCostItem> many;
    for (int i = 1; i <= 40; ++i) {
        many.push_back(Item("item " + std::to_string(i), "1000", "2", "2000"));
    }
    Fill(many);
    // The report library's preview of the page stream.
    bool shown = false;
    WhenModal<QDialog>([&](QDialog& preview) {
        // Without this flag the test would pass even if no window opened, because the checks in
        // this lambda would simply not run.
        shown = true;
        EXPECT_EQ(preview.objectName().toStdString(), "TReportPreviewDialog");
        auto* pages = preview.findChild<QPrintPreviewWidget*>();
        ASSERT_NE(pages, nullptr);
        EXPECT_EQ(pages->pageCount(), 2);
        // Pages are numbered from 1 here, so 2 is the last one.
        pages->setCurrentPage(2);
        UiGrab::Save(preview.grab(), "quotationpreview.png");
    });
    EXPECT_TRUE(PreviewQuotation(cost_, grid_, facility_, nullptr, nullptr, yen_));
    EXPECT_TRUE(shown);
    // A preview must not store a quotation in the cost data.
    EXPECT_FALSE(cost_.Quotation.has_value());
}

TEST_F(QuotationDialog, PrintsTheLibrarysPagesOnTheBoundPrinter) {
    InstallQtQuotationBridge();
    std::vector<TInitialCostItem> many;
    for (int i = 1; i <= 40; ++i) {
        many.push_back(Item("item " + std::to_string(i), "1000", "2", "2000"));
    }
    Fill(many);
    const std::string pdf = (root_ / "quotation.pdf").string();
    Common::Print::TPrinter printer;
    // A reference to the QPrinter that the bound printer itself uses, so switching it to PDF
    // redirects the print below to a file.
    QPrinter& q = printer.Engine().SetPrinter().Printer();
    q.setOutputFormat(QPrinter::PdfFormat);
    q.setOutputFileName(QString::fromStdString(pdf));
    q.setPageSize(QPageSize(QPageSize::A4));
    int range = 0;
    // Answers in place of the print dialog and notes the highest page it offers, which shows that
    // the page count is known before printing.
    printer.Engine().OnExecPrintDialog = [&](QPrintDialog& dialog) {
        range = dialog.maxPage();
        return static_cast<int>(QDialog::Accepted);
    };
    TRecordingSink sink;
    EXPECT_TRUE(PrintQuotation(cost_, grid_, facility_, &printer, nullptr, yen_));
    EXPECT_EQ(range, 2);
    ASSERT_TRUE(fs::exists(pdf));
    EXPECT_EQ(sink.Shown().size(), 1u); // the printed notice
    QProcess text;
    // The dash sends the extracted text to standard output. If the tool cannot be started, the
    // wait fails and the test stops there.
    text.start(QStringLiteral("pdftotext"), {QString::fromStdString(pdf), QStringLiteral("-")});
    ASSERT_TRUE(text.waitForFinished(60000));
    const std::string out = text.readAllStandardOutput().toStdString();
    const auto first = out.find("item 1");
    // The tool ends each page with a form feed. Item 1 before the first feed and item 40 after it
    // show that the rows run over to a later page.
    const auto feed = out.find('\f');
    const auto last = out.find("item 40");
    ASSERT_NE(first, std::string::npos) << out;
    ASSERT_NE(last, std::string::npos) << out;
    EXPECT_LT(first, feed);
    EXPECT_LT(feed, last);
    EXPECT_NE(out.find("88,000"), std::string::npos) << out;
}

// Without a printer the quotation's print asks where its PDF goes, starting
// in the documents folder with the title's name; a file already there is
// never written over unasked: the answers to the file dialog and to its
// replace question decide.
TEST_F(QuotationDialog, PrintWithoutAPrinterAsksForTheFileAndNeverReplacesUnasked) {
    // Skipping comes before the environment is touched, so there is nothing to restore on this
    // path.
    if (!QPrinterInfo::availablePrinterNames().isEmpty()) {
        GTEST_SKIP() << "a printer is installed";
    }
    InstallQtQuotationBridge();
    const fs::path documents = root_ / "documents";
    fs::create_directories(documents);
    const char* previous = std::getenv("XDG_DOCUMENTS_DIR");
    const std::string kept = previous ? previous : "";
    setenv("XDG_DOCUMENTS_DIR", documents.c_str(), 1);
    // Built from the same title as the quotation's print, so it can be compared with the name the
    // dialog proposes.
    const std::string name =
        Common::Print::PdfFileName(Translation::Texts().PrintTitle.QuotationEditor);
    const fs::path existing = documents / name;
    const std::string old = "the user's own file";
    // Placed under exactly the proposed name, so that accepting the proposal meets a file that is
    // already there.
    std::ofstream(existing, std::ios::binary) << old;
    // Reads the whole file; one that cannot be opened gives an empty string, which matches neither
    // the old text nor a PDF header.
    const auto bytes = [](const fs::path& path) {
        std::ifstream in(path, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    };

    enum TAnswer { Cancel, ReplaceNo, ReplaceYes, Other };
    struct TCase {
        TAnswer answer;
        bool replaced;
        bool other;
    };
    // ReplaceYes has to stay last: it overwrites the old file, whose contents the other three
    // cases compare against.
    const TCase cases[] = {
        {Cancel, false, false},
        {ReplaceNo, false, false},
        {Other, false, true},
        {ReplaceYes, true, false},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.answer));
        const fs::path other = documents / "other.pdf";
        // Removes the PDF left by the Other case, so the existence check below speaks for the
        // current case alone.
        fs::remove(other);
        std::string folder;
        std::string proposed;
        bool asked = false;
        // The file question, then for a replace its question, each when it shows.
        TestDriver::TModalAnswers answers;
        answers.Add([&](QWidget* modal) {
            auto* dialog = qobject_cast<QFileDialog*>(modal);
            ASSERT_NE(dialog, nullptr) << modal->objectName().toStdString();
            asked = true;
            folder = dialog->directory().absolutePath().toStdString();
            const QStringList selected = dialog->selectedFiles();
            // front() on an empty list is undefined, so no selection is reported as an empty name
            // and fails the comparison below.
            proposed = selected.isEmpty()
                           ? ""
                           : fs::path(selected.front().toStdString()).filename().string();
            if (c.answer == Cancel) {
                dialog->reject();
                return;
            }
            if (c.answer == Other) {
                TestDriver::AnswerFileDialog(dialog, QString::fromStdString(other.string()));
                return;
            }
            // The replace question opens during this call, so its answer has to be registered
            // before PrintQuotation starts.
            TestDriver::AnswerFileDialog(dialog, QString::fromStdString(existing.string()));
            if (dialog->isVisible()) {
                dialog->reject(); // "No" kept the dialog open: cancelled
            }
        });
        // Only the two replace cases expect a second window, so the others register no answer for
        // one.
        if (c.answer == ReplaceYes || c.answer == ReplaceNo) {
            answers.Add([&c](QWidget* modal) {
                auto* box = qobject_cast<QMessageBox*>(modal);
                ASSERT_NE(box, nullptr) << modal->objectName().toStdString();
                box->button(c.answer == ReplaceYes ? QMessageBox::Yes : QMessageBox::No)->click();
            });
        }
        // A new sink for each case, so the finished notice of one case is not counted in the next.
        TRecordingSink sink;
        PrintQuotation(cost_, grid_, facility_, nullptr, nullptr, yen_);
        EXPECT_TRUE(asked);
        EXPECT_EQ(fs::path(folder), documents);
        EXPECT_EQ(proposed, name);
        if (c.replaced) {
            EXPECT_EQ(bytes(existing).substr(0, 5), "%PDF-");
        } else {
            // A plain truth check keeps the bytes of a whole PDF out of the failure message.
            EXPECT_TRUE(bytes(existing) == old) << "the file was written over";
        }
        EXPECT_EQ(fs::exists(other), c.other);
        if (c.other) {
            EXPECT_EQ(bytes(other).substr(0, 5), "%PDF-");
        }
        // "Printing finished." only after a file was written.
        EXPECT_EQ(sink.Shown().size(), c.replaced || c.other ? 1u : 0u);
    }
    if (previous) {
        setenv("XDG_DOCUMENTS_DIR", kept.c_str(), 1);
    } else {
        unsetenv("XDG_DOCUMENTS_DIR");
    }
}

} // namespace

} // namespace economics_ui_formquotation_test_file
