/*
 * Shows and edits the settings of the printed summary page, then hands the page to the printer.
 * The constructor builds the controls and fills them from the document and the economy; OK,
 * preview and print write them back through ApplySettings, but only after CheckSavedTexts accepts
 * the texts. Preview and print also need a printer and a passing CheckPrintable, and the printer
 * then calls PrintContentPage to draw. The default button is the exception, since it writes into
 * the models at once. The models, plots and printer are borrowed pointers, so they have to outlive
 * their use here.
 */
#include "reports/ui/totalprintfrm.h"

#include "core/canvas.h"
#include "core/inputcheck.h"
#include "core/message.h"
#include "core/numformat.h"
#include "core/programstate.h"
#include "core/ui/editregulation.h"
#include "core/ui/print.h"
#include "core/ui/printengine.h"
#include "core/ui/qtcanvas.h"
#include "core/ui/savedtextfield.h"
#include "document/kage.h"
#include "economics/econo.h"
#include "localisation/transstring.h"
#include "localisation/ui/formtranslation.h"
#include "localisation/ui/uifont.h"
#include "platform/files.h"
#include "reports/powerchohyo.h"
#include "reports/summaryprint.h"
#include "yield/watt.h"

#include <QCheckBox>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QImage>
#include <QImageReader>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include <initializer_list>
#include <utility>

namespace {
namespace totalprintfrm_detail {

QString Q(const std::string& text) {
    return QString::fromStdString(text);
}

// Memos hold CR LF line breaks in the models.
QString MemoText(const std::string& text) {
    QString q = Q(text);
    q.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    return q;
}

// Reverse of MemoText: the edit returns plain LF breaks, so "a\nb" is stored as "a\r\nb" and text
// with CR LF breaks survives a round trip unchanged.
std::string ModelText(const QPlainTextEdit* memo) {
    QString q = memo->toPlainText();
    q.replace(QStringLiteral("\n"), QStringLiteral("\r\n"));
    return q.toStdString();
}

// The upper bound is passed before the lower one, so the accepted factors run from 0 to 100; "150"
// fails.
bool FactorInRange(const std::string& text) {
    return CheckInputValue(text, 100.0, 0.0, InputRangeClosed, InputKindNumber);
}

// A picture that can't be read comes back as a null image of width and height 0, which Stretch
// skips, so the rest of the page is still drawn.
QImage ReadPicture(const std::string& path) {
    QImageReader reader(Q(Platform::Files::NativePath(path)));
    return reader.read();
}

// Scales the image to fill the rectangle without keeping its proportions. A null painter or a null
// image draws nothing.
void Stretch(QPainter* painter, const QImage& image, const TRect& rect) {
    if (painter && !image.isNull()) {
        painter->drawImage(QRect(rect.left, rect.top, rect.Width(), rect.Height()), image);
    }
}

} // namespace totalprintfrm_detail
} // namespace

// Rounds to at most five decimals, then pads with zeros to at least three: 0.123456 gives
// "0.12346", 0.5045 stays as it is, and 12.5 becomes "12.500".
std::string TotalPrintFactorText(double value) {
    std::string text = FormatUpToDecimals(value, 5);
    std::size_t point = text.find('.');
    // A whole number has no point to count from, so one is appended first: "100" becomes "100."
    // with the point at index 3, and the loop then makes it "100.000".
    if (point == std::string::npos) {
        text += '.';
        point = text.size() - 1;
    }
    // The point lies inside the text, so this unsigned count of digits after it can't wrap below
    // zero.
    while (text.size() - point - 1 < 3) {
        text += '0';
    }
    return text;
}

// The models are kept as plain pointers and not owned. The document and the economy are read
// before the constructor returns, so neither may be null.
TTotalPrint_frm::TTotalPrint_frm(QWidget* owner, Tkage* document, Twatt* watt, TEcono* econo,
                                 TPowerChohyo* powerReport, TEconoChohyo* economyReport,
                                 Tgraph_plot* powerPlot, TGraphPlotEconomy* recoveryPlot)
    : QDialog(owner), document_(document), watt_(watt), econo_(econo), powerReport_(powerReport),
      economyReport_(economyReport), powerPlot_(powerPlot), recoveryPlot_(recoveryPlot) {
    setObjectName("TotalPrint_frm");
    setWindowTitle(QString::fromUtf8("統合印刷"));
    setModal(true);
    // The controls have to exist before the font, the translation and the values reach them. Their
    // signals are connected here too, so the fill below already runs the colouring and enabling
    // handlers.
    BuildControls();
    ApplyUiFont(this);
    Translation::Translate("TTotalPrint_frm", this);
    FillControls();
}

TTotalPrint_frm::~TTotalPrint_frm() = default;

// Each widget gets a parent, directly or through its layout, so Qt deletes them with the dialog.
// Object names are set along the way, and the named members and the arrays point to the same
// widgets.
void TTotalPrint_frm::BuildControls() {
    auto label = [this](const char* name, const char* text, QWidget* parent) {
        auto* l = new QLabel(QString::fromUtf8(text), parent ? parent : this);
        l->setObjectName(name);
        return l;
    };
    auto check = [](const char* name, const char* text, QWidget* parent) {
        auto* c = new QCheckBox(QString::fromUtf8(text), parent);
        c->setObjectName(name);
        return c;
    };
    // The line count only fixes the height of the box, for example five line spacings plus 12
    // pixels; more lines can still be typed. Tab moves on to the next field instead of entering a
    // tab character.
    auto memo = [](const char* name, QWidget* parent, int lines) {
        auto* m = new QPlainTextEdit(parent);
        m->setObjectName(name);
        m->setTabChangesFocus(true);
        m->setFixedHeight(m->fontMetrics().lineSpacing() * lines + 12);
        return m;
    };
    auto button = [this](const char* name, const char* text) {
        auto* b = new QPushButton(QString::fromUtf8(text), this);
        b->setObjectName(name);
        return b;
    };

    // Installation data: title, address, free input, system data flags.
    auto* install = new QGroupBox(QString::fromUtf8("設置データ表示設定"), this);
    install->setObjectName("InstallGroup");
    auto* installLayout = new QGridLayout(install);
    installLayout->addWidget(label("TitleLabel", "印刷タイトル", install), 0, 0);
    Title_edt = new QLineEdit(install);
    Title_edt->setObjectName("Title_edt");
    installLayout->addWidget(Title_edt, 0, 1);
    installLayout->addWidget(label("AddrLabel", "住所 (4行)", install), 1, 0, Qt::AlignTop);
    Addr_memo = memo("Addr_memo", install, 4);
    installLayout->addWidget(Addr_memo, 1, 1);
    auto* free = new QGroupBox(QString::fromUtf8("自由入力欄"), install);
    free->setObjectName("FreeGroup");
    auto* freeLayout = new QGridLayout(free);
    freeLayout->addWidget(label("FreeTitleLabel", "タイトル", free), 0, 0);
    FreeTitle_edt = new QLineEdit(free);
    FreeTitle_edt->setObjectName("FreeTitle_edt");
    freeLayout->addWidget(FreeTitle_edt, 0, 1);
    freeLayout->addWidget(label("CmntLabel", "コメント (5行)", free), 1, 0, Qt::AlignTop);
    Cmnt_memo = memo("Cmnt_memo", free, 5);
    freeLayout->addWidget(Cmnt_memo, 1, 1);
    installLayout->addWidget(free, 2, 0, 1, 2);
    auto* flags = new QGridLayout();
    Yoryo_CB = check("Yoryo_CB", "設備容量表示", install);
    Kosei_CB = check("Kosei_CB", "回路構成表示", install);
    Module_CB = check("Module_CB", "使用太陽電池表示", install);
    Kata_CB = check("Kata_CB", "型式表示", install);
    // Matches the unchecked start of Module_CB, because toggled is emitted only on a change and
    // wouldn't set this first state.
    Kata_CB->setEnabled(false);
    flags->addWidget(Yoryo_CB, 0, 0);
    flags->addWidget(Kosei_CB, 0, 1);
    flags->addWidget(Module_CB, 1, 0);
    flags->addWidget(Kata_CB, 1, 1);
    installLayout->addLayout(flags, 3, 0, 1, 2);

    // Results: the four flags and the notes; the conversion factors.
    auto* results = new QGroupBox(QString::fromUtf8("シミュレーション結果表示設定"), this);
    results->setObjectName("ResultGroup");
    auto* resultLayout = new QGridLayout(results);
    Load_CB = check("Load_CB", "使用電力量表示", results);
    Reduce_CB = check("Reduce_CB", "金額表示", results);
    Cost_CB = check("Cost_CB", "コスト回収表示", results);
    Note_CB = check("Note_CB", "注釈表示 (全体で7行まで)", results);
    resultLayout->addWidget(Load_CB, 0, 0);
    resultLayout->addWidget(Reduce_CB, 0, 1);
    resultLayout->addWidget(Cost_CB, 1, 0);
    resultLayout->addWidget(Note_CB, 1, 1);
    const char* noteLabels[3][2] = {
        {"Note1Label", "注釈1."}, {"Note2Label", "注釈2."}, {"Note3Label", "注釈3."}};
    const char* noteNames[3] = {"Note1_memo", "Note2_memo", "Note3_memo"};
    // Rows 0 and 1 hold the check boxes, so the notes take rows 2 to 4. The index is also the
    // position in the economy's Notes, which ties each memo to its text.
    for (int i = 0; i < 3; ++i) {
        resultLayout->addWidget(label(noteLabels[i][0], noteLabels[i][1], results), 2 + i, 0,
                                Qt::AlignTop);
        NoteMemos[static_cast<std::size_t>(i)] = memo(noteNames[i], results, 3);
        resultLayout->addWidget(NoteMemos[static_cast<std::size_t>(i)], 2 + i, 1);
    }
    Note1_memo = NoteMemos[0];
    Note2_memo = NoteMemos[1];
    Note3_memo = NoteMemos[2];

    auto* factors = new QGroupBox(QString::fromUtf8("換算係数"), this);
    factors->setObjectName("FactorGroup");
    auto* factorLayout = new QGridLayout(factors);
    const char* factorLabels[2][2] = {{"OilLabel", "原油換算"}, {"CO2Label", "CO2換算"}};
    const char* unitLabels[2][2] = {{"OilUnitLabel", " [リットル/kWh]"},
                                    {"CO2UnitLabel", " [kg-CO2/kWh]"}};
    const char* factorNames[2] = {"Oil_EB", "CO2_EB"};
    // The index is the tag handed to FactorChange and eco_edtExit: 0 for the oil factor, 1 for
    // CO2. FactorEdits and StoredFactor rely on the same order.
    for (int i = 0; i < 2; ++i) {
        factorLayout->addWidget(label(factorLabels[i][0], factorLabels[i][1], factors), i, 0);
        auto* edit = new QLineEdit(factors);
        edit->setObjectName(factorNames[i]);
        edit->setMaxLength(10);
        edit->setProperty("tag", i);
        SetEditRightAligned(edit);
        // The filter works on its own copy of the key, which FilterDecimalKey sets to 0 to reject
        // it; typing "12.5x-" leaves "12.5". Text set from code doesn't pass through here, so the
        // range check is still needed.
        FilterEditKeys(edit, [](char key) {
            FilterDecimalKey(key);
            return key != 0;
        });
        // Lets eventFilter notice when the edit loses focus and repair its text.
        edit->installEventFilter(this);
        // textChanged also fires for setText, so the colour follows values filled in, restored or
        // reset by code as well as typed ones.
        connect(edit, &QLineEdit::textChanged, this, [this, i] { FactorChange(i); });
        FactorEdits[static_cast<std::size_t>(i)] = edit;
        factorLayout->addWidget(edit, i, 1);
        factorLayout->addWidget(label(unitLabels[i][0], unitLabels[i][1], factors), i, 2);
    }
    Oil_EB = FactorEdits[0];
    CO2_EB = FactorEdits[1];
    // The order has to match economyFlags in FillControls, which is applied by index.
    ResultChecks = {Load_CB, Reduce_CB, Cost_CB, Note_CB};

    Default_Btn = button("Default_Btn", "初期値に戻す");
    Prev_btn = button("Prev_btn", "印刷プレビュー");
    Print_btn = button("Print_btn", "印刷");
    Ok_Button = button("Ok_Button", "OK");
    Cancel_btn = button("Cancel_btn", "キャンセル");
    // Both stay off until SetPrinter supplies a printer.
    Prev_btn->setEnabled(false);
    Print_btn->setEnabled(false);
    Ok_Button->setDefault(true);

    auto* columns = new QHBoxLayout();
    columns->addWidget(install, 1);
    auto* right = new QVBoxLayout();
    right->addWidget(results);
    right->addWidget(factors);
    right->addStretch(1);
    columns->addLayout(right, 1);
    auto* buttons = new QHBoxLayout();
    buttons->addWidget(Default_Btn);
    buttons->addStretch(1);
    buttons->addWidget(Prev_btn);
    buttons->addWidget(Print_btn);
    buttons->addWidget(Ok_Button);
    buttons->addWidget(Cancel_btn);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(columns);
    layout->addLayout(buttons);
    setMinimumWidth(760);

    connect(Module_CB, &QCheckBox::toggled, this, [this] { Module_CBClick(); });
    connect(Default_Btn, &QPushButton::clicked, this, [this] { Default_BtnClick(); });
    connect(Prev_btn, &QPushButton::clicked, this, [this] { Prev_btnClick(); });
    connect(Print_btn, &QPushButton::clicked, this, [this] { Print_btnClick(); });
    // The check comes before any write, so a refused text leaves the dialog open and the models
    // untouched.
    connect(Ok_Button, &QPushButton::clicked, this, [this] {
        if (!CheckSavedTexts()) {
            return;
        }
        Ok_ButtonClick();
        accept();
    });
    // The texts the document and the economy save in the edition's code page.
    for (QWidget* field : std::initializer_list<QWidget*>{Title_edt, Addr_memo, FreeTitle_edt,
                                                          Cmnt_memo, NoteMemos[0], NoteMemos[1],
                                                          NoteMemos[2]}) {
        // CheckSavedTexts goes through the same seven fields; a field added to one list belongs in
        // the other as well.
        WatchSavedText(field);
    }
    // Cancelling writes nothing, but it doesn't undo what the default button, a preview or a print
    // has already put into the models.
    connect(Cancel_btn, &QPushButton::clicked, this, &QDialog::reject);
}

// Copies the models into the controls, with memo line breaks converted and factors formatted. The
// setters fire the connected signals, so factor colours are up to date afterwards.
void TTotalPrint_frm::FillControls() {
    namespace detail = totalprintfrm_detail;
    Title_edt->setText(detail::Q(document_->PrintTitle));
    Addr_memo->setPlainText(detail::MemoText(document_->PrintAddress));
    FreeTitle_edt->setText(detail::Q(document_->FreeTitle));
    Cmnt_memo->setPlainText(detail::MemoText(document_->FreeWords));
    const std::array<bool, 4> economyFlags = {econo_->TotalLoadFlag, econo_->CostDownFlag,
                                              econo_->CostReturnFlag, econo_->NoteFlag};
    for (std::size_t i = 0; i < 4; ++i) {
        ResultChecks[i]->setChecked(economyFlags[i]);
    }
    Oil_EB->setText(detail::Q(TotalPrintFactorText(econo_->CrudeOilFactor)));
    CO2_EB->setText(detail::Q(TotalPrintFactorText(econo_->Co2Factor)));
    for (std::size_t i = 0; i < 3; ++i) {
        NoteMemos[i]->setPlainText(detail::MemoText(econo_->Notes[i]));
    }
    Yoryo_CB->setChecked(document_->SummaryFlags[0]);
    Kosei_CB->setChecked(document_->SummaryFlags[1]);
    Module_CB->setChecked(document_->SummaryFlags[2]);
    Kata_CB->setChecked(document_->SummaryFlags[3]);
    // Set explicitly because setChecked emits toggled only when the state changes. Kata_CB keeps
    // its check mark while disabled, so its flag isn't lost.
    Kata_CB->setEnabled(Module_CB->isChecked());
}

// Keeps the pointer without owning it; the printer has to stay alive until another one or null is
// set. Null switches both buttons off again.
void TTotalPrint_frm::SetPrinter(Common::Print::TPrinter* printer) {
    printer_ = printer;
    Print_btn->setEnabled(printer != nullptr);
    Prev_btn->setEnabled(printer != nullptr);
}

// Only the memos need their line breaks converted; a line edit holds a single line and is copied
// straight.
void TTotalPrint_frm::StoreTexts() {
    namespace detail = totalprintfrm_detail;
    document_->PrintTitle = Title_edt->text().toStdString();
    document_->PrintAddress = detail::ModelText(Addr_memo);
    document_->FreeTitle = FreeTitle_edt->text().toStdString();
    document_->FreeWords = detail::ModelText(Cmnt_memo);
}

// Writes all the controls into the document and the economy without checking them, so callers run
// CheckSavedTexts first. It runs on OK, before a preview or print, and again whenever a page is
// drawn.
void TTotalPrint_frm::ApplySettings() {
    StoreTexts();
    econo_->CrudeOilFactor = ParseNumberOrZero(Oil_EB->text().toStdString());
    econo_->Co2Factor = ParseNumberOrZero(CO2_EB->text().toStdString());
    for (std::size_t i = 0; i < 3; ++i) {
        econo_->Notes[i] = totalprintfrm_detail::ModelText(NoteMemos[i]);
    }
    econo_->TotalLoadFlag = Load_CB->isChecked();
    econo_->CostDownFlag = Reduce_CB->isChecked();
    econo_->CostReturnFlag = Cost_CB->isChecked();
    econo_->NoteFlag = Note_CB->isChecked();
    // The positions are those FillControls reads: capacity, circuit, module, then type, whose
    // check mark is stored even while its box is disabled.
    document_->SummaryFlags = {Yoryo_CB->isChecked(), Kosei_CB->isChecked(), Module_CB->isChecked(),
                               Kata_CB->isChecked()};
    // Comes last so that the callback finds the models fully updated; an unset callback is
    // skipped.
    if (SaveSettings) {
        SaveSettings();
    }
}

void TTotalPrint_frm::LoadBackground() {
    background_ = totalprintfrm_detail::ReadPicture(
        ProgramFolder() +
        (EditionCode == 19 ? "/Images/report01_QZV.bmp" : "/Images/report01.bmp"));
}

// Refuses with a single error, the first that applies. Modes 0 and 1 are turned down even when the
// report has rows, and a report without rows is turned down in every mode.
bool TTotalPrint_frm::CheckPrintable() const {
    const auto& ini = Translation::Texts();
    const int mode = watt_->GetResultCalcMode();
    if (powerReport_->GetRowCount() < 1 || mode == 0 || mode == 1) {
        Message::TErrorDialog().Show(ini.TotalPrint.WorkWithAnnualTransition);
        return false;
    }
    if (!document_->GetCadManager().GetIntersections().empty()) {
        Message::TErrorDialog().Show(ini.Message.ObjectIntersectError);
        return false;
    }
    return true;
}

// Checks the control texts before they reach the models, first for characters the save can't keep,
// then for their fit on the page. CheckSavedTextFields reports its own failure, so no message is
// added here.
bool TTotalPrint_frm::CheckSavedTexts() {
    if (!CheckSavedTextFields({Title_edt, Addr_memo, FreeTitle_edt, Cmnt_memo, NoteMemos[0],
                               NoteMemos[1], NoteMemos[2]})) {
        return false;
    }
    // The page's texts against their frames, measured as the page draws them.
    QImage scratch(1, 1, QImage::Format_RGB32);
    // Measuring text needs a painter on a live device, and one pixel is enough for that. The image
    // is declared first because it has to outlive the painter, and locals are destroyed in reverse
    // order.
    QPainter painter(&scratch);
    TQtCanvasBackend backend(&painter);
    TCanvas canvas(&backend);
    const Report::TSummaryTextsFit fit =
        Report::SummaryTextsFit(canvas, Title_edt->text().toStdString(),
                                FreeTitle_edt->text().toStdString(),
                                totalprintfrm_detail::ModelText(Cmnt_memo));
    const auto& texts = Translation::TransString().GetVesmiraIni()->TotalPrint;
    // Pairs each result with the field to focus and its message. The first misfit in this order
    // ends the check, so the user sees one error at a time; a title of 200 "W" shows
    // TooLongPrintTitle.
    const std::pair<bool, std::pair<QWidget*, const std::string*>> checks[] = {
        {fit.title, {Title_edt, &texts.TooLongPrintTitle}},
        {fit.freeTitle, {FreeTitle_edt, &texts.TooLongFreeTitle}},
        {fit.freeWords, {Cmnt_memo, &texts.TooLongFreeWords}},
    };
    for (const auto& [fits, field] : checks) {
        if (!fits) {
            Message::TErrorDialog().Show(*field.second);
            field.first->setFocus();
            return false;
        }
    }
    return true;
}

void TTotalPrint_frm::PreviewOrPrint(bool preview) {
    // Evaluated left to right and stopped at the first failure, so at most one refusal appears and
    // nothing has been applied by then.
    if (!printer_ || !CheckPrintable() || !CheckSavedTexts()) {
        return;
    }
    ApplySettings();
    LoadBackground();
    printer_->SetOrientation(true);
    Common::Print::TContent<TTotalPrint_frm> content(this, &TTotalPrint_frm::PrintContentPage);
    printer_->SetContent(&content);
    if (preview) {
        printer_->Preview();
    } else {
        printer_->Print();
    }
    // The printer holds the address of the local content object, so it has to be cleared before
    // this method returns.
    printer_->SetContent(nullptr);
}

void TTotalPrint_frm::Prev_btnClick() {
    PreviewOrPrint(true);
}

void TTotalPrint_frm::Print_btnClick() {
    PreviewOrPrint(false);
}

// Called back through the content object set in PreviewOrPrint. It applies the controls and
// reloads the background itself, so the page is drawn from the dialog's current state. The
// callbacks below hold pointers and references to locals, and DrawPage uses them before those go
// out of scope.
void TTotalPrint_frm::PrintContentPage(Common::Print::TPage& page) {
    namespace detail = totalprintfrm_detail;
    ApplySettings();
    LoadBackground();
    TDvkCanvas* canvas = page.GetCanvas();
    QPainter* painter = page.GetPainter();
    // Without a canvas there is nothing to draw on. A missing painter is tolerated: the pictures
    // are left out and the view is drawn without clipping.
    if (!canvas) {
        return;
    }
    Report::TSummaryPrintPage summary(*document_, *watt_, *econo_, *economyReport_, *powerPlot_,
                                      *recoveryPlot_, ProgramFolder());
    summary.Oem = EditionCode == 19;
    summary.Pictures.backgroundWidth = background_.width();
    summary.Pictures.backgroundHeight = background_.height();
    summary.Pictures.DrawBackground = [this, painter](TCanvas&, const TRect& rect) {
        detail::Stretch(painter, background_, rect);
    };
    const Tkage* document = document_;
    summary.Pictures.DrawCadView = [document, painter](TCanvas& on, const TRect& rect) {
        if (painter) {
            // The view is clipped to its rectangle so it can't paint over neighbouring parts of
            // the page; save and restore keep that clip from affecting what is drawn next.
            painter->save();
            painter->setClipRect(QRect(rect.left, rect.top, rect.Width(), rect.Height()));
        }
        document->DrawView(on, rect);
        if (painter) {
            painter->restore();
        }
    };
    const QImage replacement = detail::ReadPicture(ProgramFolder() + "/Images/cost_replace.bmp");
    summary.Pictures.DrawCostReplacement = [&replacement, painter](TCanvas&, const TRect& rect) {
        detail::Stretch(painter, replacement, rect);
    };
    // Declared outside the block because DrawLogo keeps a reference to it that has to stay valid
    // until DrawPage has run.
    QImage logo;
    if (summary.Oem) {
        logo = detail::ReadPicture(ProgramFolder() + "/Images/logo_QZV.bmp");
        summary.Pictures.logoWidth = logo.width();
        summary.Pictures.logoHeight = logo.height();
        summary.Pictures.DrawLogo = [&logo, painter](TCanvas&, const TRect& rect) {
            detail::Stretch(painter, logo, rect);
        };
    }
    summary.DrawPage(*canvas, page.GetPrintRect());
}

void TTotalPrint_frm::Ok_ButtonClick() {
    ApplySettings();
}

// Resets flags, factors and notes in the models and the controls together, without waiting for OK
// and without calling SaveSettings. The title, address and free texts are left alone.
void TTotalPrint_frm::Default_BtnClick() {
    namespace detail = totalprintfrm_detail;
    econo_->TotalLoadFlag = econo_->CostDownFlag = econo_->CostReturnFlag = econo_->NoteFlag = true;
    for (QCheckBox* check : ResultChecks) {
        check->setChecked(true);
    }
    const bool oem = EditionCode == 19;
    // Edition 19 has its own pair of factors. The edits show them through the usual formatting, so
    // 0.579 appears as "0.579" and 0.5045 keeps its four decimals.
    econo_->CrudeOilFactor = oem ? 0.227 : 0.257;
    econo_->Co2Factor = oem ? 0.5045 : 0.579;
    Oil_EB->setText(detail::Q(TotalPrintFactorText(econo_->CrudeOilFactor)));
    CO2_EB->setText(detail::Q(TotalPrintFactorText(econo_->Co2Factor)));
    for (std::size_t i = 0; i < 3; ++i) {
        econo_->Notes[i] = econo_->DefaultNotes[i];
        NoteMemos[i]->setPlainText(detail::MemoText(econo_->Notes[i]));
    }
    document_->SummaryFlags = {true, true, true, true};
    for (QCheckBox* check : {Yoryo_CB, Kosei_CB, Module_CB, Kata_CB}) {
        check->setChecked(true);
    }
    Kata_CB->setEnabled(true);
}

void TTotalPrint_frm::Module_CBClick() {
    Kata_CB->setEnabled(Module_CB->isChecked());
}

double TTotalPrint_frm::StoredFactor(int tag) const {
    return tag == 0 ? econo_->CrudeOilFactor : econo_->Co2Factor;
}

// Only recolours the edit and leaves the text alone, so typing can pass through invalid stages:
// "1" and "15" are accepted, and "150" turns the field yellow.
void TTotalPrint_frm::FactorChange(int tag) {
    QLineEdit* edit = FactorEdits[static_cast<std::size_t>(tag == 0 ? 0 : 1)];
    SetEditValidColor(edit, totalprintfrm_detail::FactorInRange(edit->text().toStdString()));
}

// Tidies a valid entry, so "12.5" becomes "12.500" and anything past five decimals is rounded off.
// An invalid entry is replaced by the factor still in the economy. Either way setText triggers
// FactorChange, which clears the yellow, and the model itself isn't changed.
void TTotalPrint_frm::eco_edtExit(int tag) {
    namespace detail = totalprintfrm_detail;
    QLineEdit* edit = FactorEdits[static_cast<std::size_t>(tag == 0 ? 0 : 1)];
    const std::string text = edit->text().toStdString();
    if (detail::FactorInRange(text)) {
        edit->setText(detail::Q(TotalPrintFactorText(ParseNumber(text))));
    } else {
        edit->setText(detail::Q(TotalPrintFactorText(StoredFactor(tag))));
    }
}

// Only observes: the event is passed on, so the edit still handles its own loss of focus. Qt also
// sends FocusOut when the window is deactivated, so switching to another window repairs the text
// too.
bool TTotalPrint_frm::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::FocusOut) {
        for (int tag = 0; tag < 2; ++tag) {
            if (watched == FactorEdits[static_cast<std::size_t>(tag)]) {
                eco_edtExit(tag);
            }
        }
    }
    return QDialog::eventFilter(watched, event);
}
