/*
 * Lets the user shade single modules of the inverters' strings and set the shade density. The form
 * edits the calculator's live data: clicks, import and clear work on iv_.Syst at once, and leaving
 * the density edit stores iv_.ShadeDensity. The constructor therefore takes a backup, which
 * reject() writes back, while OK only has to keep what is there. The current tab selects the
 * inverter for both painting and clicking, and the combo box works by moving that tab. Painting
 * reads the same live data, so each change has to be followed by an update of PaintBox. closing_
 * keeps the density edit from writing once the form is on its way out.
 */
#include "iv/ui/zuzipatternfrm.h"

#include "core/canvas.h"
#include "core/drawfunc.h"
#include "core/message.h"
#include "core/numformat.h"
#include "core/palette.h"
#include "core/ui/dialogcontrols.h"
#include "core/ui/qtcanvas.h"
#include "document/kage.h"
#include "iv/iv.h"
#include "iv/ui/ivpaintbox.h"
#include "localisation/transstring.h"
#include "localisation/ui/formtranslation.h"
#include "localisation/ui/layouthelpers.h"
#include "localisation/ui/uifont.h"
#include "shading/sceneshadowservice.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QScrollArea>
#include <QTabBar>

#include <algorithm>

namespace {

void ZuziDigitKey(char& key) {
    FilterDigitKey(key);
}

constexpr int kPatternButtonWidth = 100;

} // namespace

// The backup is copied in the initialiser list, before any control exists that could change iv. A
// document without a colour setting gets the default colours.
TIV_Zuzi_Pattern_frm::TIV_Zuzi_Pattern_frm(QWidget* owner, Tkage& document, TIV& iv)
    : QDialog(owner, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                         Qt::WindowCloseButtonHint),
      document_(document), iv_(iv),
      colours_(document.ColorSetting ? *document.ColorSetting : TColorSetting()),
      backup_{iv.Syst, iv.ShadeDensity} {
    setObjectName("IV_Zuzi_Pattern_frm");
    setWindowTitle(QString::fromUtf8("影パターン"));
    setModal(true);

    TabControl1 = new QTabBar(this);
    TabControl1->setObjectName("TabControl1");
    TabControl1->setDrawBase(true);
    ScrollBox = new QScrollArea(this);
    ScrollBox->setObjectName("ScrollBox");
    PaintBox = new IvDialogUi::TPaintBox(nullptr, "PaintBox");
    ScrollBox->setWidget(PaintBox);
    // The paint box keeps the size LayoutPattern gives it; a pattern larger than the view is
    // scrolled, not squeezed.
    ScrollBox->setWidgetResizable(false);
    ComboBox_Inv = new QComboBox(this);
    ComboBox_Inv->setObjectName("ComboBox_Inv");
    ComboBox_Inv->setPlaceholderText(QString::fromUtf8("インバータ選択"));
    ZuziNoudoLbl =
        DialogControls::MakeFittedLabel(this, "ZuziNoudoLbl", QString::fromUtf8("影濃度"), 0, 0);
    IV_Zuzi_Nodo_edt = DialogControls::MakeEdit(this, "IV_Zuzi_Nodo_edt", 0, 0, 44, 0,
                                                DialogControls::kLowEditHeight);
    // Three characters are needed for 100 but also admit 150, so the range still has to be checked
    // when the text is used.
    IV_Zuzi_Nodo_edt->setMaxLength(3);
    ZuziNoudoUnitLbl = DialogControls::MakeFittedLabel(this, "ZuziNoudoUnitLbl", "%", 0, 0);
    Btn_IV_Zuzi_pattern =
        DialogControls::MakeButton(this, "Btn_IV_Zuzi_pattern", QString::fromUtf8("影パターン取込"),
                                   0, 0, kPatternButtonWidth);
    Btn_IV_Zuzi_Clear = DialogControls::MakeButton(
        this, "Btn_IV_Zuzi_Clear", QString::fromUtf8("クリア"), 0, 0, kPatternButtonWidth);
    OKBtn = DialogControls::MakeButton(this, "OKBtn", "OK", 0, 0, kPatternButtonWidth);
    CancelBtn = DialogControls::MakeButton(this, "CancelBtn", QString::fromUtf8("キャンセル"), 0, 0,
                                           kPatternButtonWidth);
    OKBtn->setDefault(true);

    ApplyUiFont(this);
    Translation::Translate("TIV_Zuzi_Pattern_frm", this);
    // The side column is as wide as its longest button text.
    int column = kPatternButtonWidth;
    // Measured after the font and the translation are applied, since both change the text widths.
    // The result also feeds LayoutPattern, which takes the column width from Btn_IV_Zuzi_pattern.
    for (QPushButton* b : {Btn_IV_Zuzi_pattern, Btn_IV_Zuzi_Clear, OKBtn, CancelBtn}) {
        column = std::max(column, ButtonTextWidth(b));
    }
    for (QPushButton* b : {Btn_IV_Zuzi_pattern, Btn_IV_Zuzi_Clear, OKBtn, CancelBtn}) {
        b->resize(column, b->height());
    }

    // The extent and the tabs are read once; inverters added to iv_.Syst while the form is open
    // would get neither space nor a tab.
    extent_ = IvGraphOptions::TreeExtent(iv_.Syst);
    const std::string& pcs = Translation::TransString().GetVesmiraIni()->Common.Pcs;
    // Names count from 1 while tab indices count from 0: with the prefix PCS, index 2 is PCS3.
    for (std::size_t n = 1; n <= iv_.Syst.Inverters.size(); ++n) {
        const QString name = QString::fromStdString(pcs + std::to_string(n));
        TabControl1->addTab(name);
        ComboBox_Inv->addItem(name);
    }
    // With a single inverter there is nothing to choose, so the combo box is hidden.
    ComboBox_Inv->setVisible(iv_.Syst.Inverters.size() != 1);

    DialogControls::BindNumberEdit(
        IV_Zuzi_Nodo_edt, &focusWatch_, ShadePattern::DensityTextValid,
        [this] { IV_Zuzi_Nodo_edtExit(); }, ZuziDigitKey);
    PaintBox->OnPaint = [this](QPainter& p) { PaintBoxPaint(p); };
    PaintBox->OnMouseDown = [this](QPoint at) { PaintBoxMouseDown(at); };
    connect(TabControl1, &QTabBar::currentChanged, PaintBox, qOverload<>(&QWidget::update));
    connect(ComboBox_Inv, &QComboBox::activated, this, &TIV_Zuzi_Pattern_frm::ComboBox_InvChange);
    connect(Btn_IV_Zuzi_pattern, &QPushButton::clicked, this,
            &TIV_Zuzi_Pattern_frm::Btn_IV_Zuzi_patternClick);
    connect(Btn_IV_Zuzi_Clear, &QPushButton::clicked, this,
            &TIV_Zuzi_Pattern_frm::Btn_IV_Zuzi_ClearClick);
    connect(OKBtn, &QPushButton::clicked, this, &TIV_Zuzi_Pattern_frm::OKBtnClick);
    // Connected to the virtual reject(), so the button takes the same restoring path as Escape and
    // the close box.
    connect(CancelBtn, &QPushButton::clicked, this, &TIV_Zuzi_Pattern_frm::reject);
    LayoutPattern();
    ShowShadeDensity();
}

TIV_Zuzi_Pattern_frm::~TIV_Zuzi_Pattern_frm() {
    // An edit that loses the focus while the form goes away must not store its text; the flag
    // makes the exit handler return at once.
    closing_ = true;
}

void TIV_Zuzi_Pattern_frm::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // Layout and density text are refreshed at the first show only, so hiding and showing the form
    // again does not overwrite what stands in the edit.
    if (!shown_) {
        shown_ = true;
        LayoutPattern();
        ShowShadeDensity();
    }
}

void TIV_Zuzi_Pattern_frm::LayoutPattern() {
    const ShadePattern::TPatternLayout l =
        ShadePattern::LayoutPattern(extent_, Btn_IV_Zuzi_pattern->width());
    PaintBox->resize(l.PaintWidth, l.PaintHeight);
    // The scroll area's frame takes its width on both sides. Without this allowance the view would
    // be smaller than the planned scroll size and could show scroll bars that are not needed.
    const int frame = 2 * ScrollBox->frameWidth();
    TabControl1->setGeometry(8, 8, l.TabWidth, 26);
    ScrollBox->setGeometry(8, 34, l.ScrollWidth + frame, l.ScrollHeight + frame);
    const int right = 8 + l.TabWidth + 16;
    // The height has to hold the framed scroll box below the tabs plus a margin of 16. With a
    // scroll height of 150 and a frame of 2 that is 34 + 150 + 2 + 16 = 202, used if ClientHeight
    // is less.
    setFixedSize(l.ClientWidth, std::max(l.ClientHeight, 34 + l.ScrollHeight + frame + 16));
    ComboBox_Inv->setGeometry(right, 8, Btn_IV_Zuzi_pattern->width(), 22);
    ZuziNoudoLbl->move(right, 44);
    IV_Zuzi_Nodo_edt->move(right, 62);
    ZuziNoudoUnitLbl->move(right + IV_Zuzi_Nodo_edt->width() + 4, 65);
    Btn_IV_Zuzi_pattern->move(right, 96);
    Btn_IV_Zuzi_Clear->move(right, 126);
    // OK and Cancel hang from the bottom edge, so the form needs its fixed size before this. At a
    // height of 240 they stand at 174 and 204.
    OKBtn->move(right, height() - 66);
    CancelBtn->move(right, height() - 36);
}

void TIV_Zuzi_Pattern_frm::ShowShadeDensity() {
    DialogControls::SetText(IV_Zuzi_Nodo_edt, std::to_string(iv_.ShadeDensity));
}

void TIV_Zuzi_Pattern_frm::PaintBoxPaint(QPainter& painter) {
    TQtCanvasBackend backend(&painter);
    TCanvas canvas(&backend);
    const TColor saved = canvas.Brush.Color;
    canvas.Brush.Color = FromQColor(palette().color(QPalette::Button));
    canvas.FillRect(TRect(0, 0, PaintBox->width(), PaintBox->height()));
    canvas.Brush.Color = saved;
    const int tab = TabControl1->currentIndex();
    // currentIndex() is -1 when there are no tabs; the background is then all that is painted.
    if (tab < 0 || tab >= static_cast<int>(iv_.Syst.Inverters.size())) {
        return;
    }
    const TivInv& inv = iv_.Syst.Inverters[static_cast<std::size_t>(tab)];
    const int s = inv.StringCount, n = inv.SeriesCount;
    const int bottom = IvGraphOptions::kPitch * (n + 1);
    // The connecting lines are drawn before the boxes, so filled boxes cover the stretch of line
    // behind them.
    SetLineStyle(0, 1, PaletteColor(0));
    DrawStyledLine(canvas, ShadePattern::BoxX(0), 0, ShadePattern::BoxX(s - 1), 0);
    DrawStyledLine(canvas, ShadePattern::BoxX(0), bottom, ShadePattern::BoxX(s - 1), bottom);
    for (int i = 0; i < s; ++i) {
        DrawStyledLine(canvas, ShadePattern::BoxX(i), 0, ShadePattern::BoxX(i), bottom);
    }
    // Multiplying before the integer division keeps the precision. If e came to 20, the font
    // height would be -12 and the label offset (20 - 12) * 0.5 = 4, which centres the text
    // vertically.
    const int e = IvGraphOptions::kBoxSize * 10 / 9;
    canvas.Font.SetHeight(static_cast<int>(e * -0.6));
    const int labelOffset = static_cast<int>((e - std::abs(canvas.Font.Height())) * 0.5);
    // The loops stop at the smaller of the nominal count and the actual vector size, so strings or
    // modules that are not filled in are never indexed.
    for (int i = 0; i < s && i < static_cast<int>(inv.Strings.size()); ++i) {
        const std::vector<Tivmodule>& modules = inv.Strings[static_cast<std::size_t>(i)].Modules;
        for (int j = 0; j < n && j < static_cast<int>(modules.size()); ++j) {
            const Tivmodule& m = modules[static_cast<std::size_t>(j)];
            const int cx = ShadePattern::BoxX(i), cy = ShadePattern::BoxY(j);
            const TRect box(cx - IvGraphOptions::kHalfBox, cy - IvGraphOptions::kHalfBox,
                            cx + IvGraphOptions::kHalfBox, cy + IvGraphOptions::kHalfBox);
            // A negative ArrayIndex marks a position without a module. This is tested before
            // Shaded, so such a position never gets a shade colour or a label.
            if (m.ArrayIndex < 0) {
                FillRectWithFrame(canvas, colours_.PanelFrame, 1, colours_.Panel, bsClear, box);
            } else if (m.Shaded) {
                // The rate alone sets the colour between Panel and PanelShade; the density enters
                // only through the label, which is why a density change needs a repaint too.
                FillRectWithFrame(
                    canvas, clBlack, 1,
                    ShadePattern::RateColor(colours_.Panel, colours_.PanelShade, m.ShadeRate),
                    bsSolid, box);
                const std::string label = ShadePattern::RateLabel(iv_.ShadeDensity, m.ShadeRate);
                const int x = cx - IvGraphOptions::kHalfBox +
                              static_cast<int>((e - canvas.TextWidth(label)) * 0.5);
                TextOutFormat(canvas, x, cy - IvGraphOptions::kHalfBox + labelOffset,
                              PaletteColor(15), "%s", label.c_str());
            } else {
                FillRectWithFrame(canvas, colours_.PanelFrame, 1, colours_.Panel, bsSolid, box);
            }
        }
    }
}

void TIV_Zuzi_Pattern_frm::PaintBoxMouseDown(QPoint at) {
    // The data changes inside ToggleAt; its result only decides whether a repaint is worthwhile.
    if (ShadePattern::ToggleAt(iv_.Syst, TabControl1->currentIndex(), at.x(), at.y())) {
        PaintBox->update();
    }
}

void TIV_Zuzi_Pattern_frm::Btn_IV_Zuzi_patternClick() {
    // A caller that sets ScenePieces supplies the pieces itself, and neither the sun nor the
    // shadows are calculated here.
    if (ScenePieces) {
        ShadePattern::Import(document_, iv_.Syst, ScenePieces());
    } else {
        // The module shade judges night by the document's sun: it stands at the
        // model time, as the view shows it.
        document_.GetSun().CalcPosition(document_.GetSetubi(), document_.GetTime());
        // The scene is built anew for each import, so it follows the document's current time and
        // site. It stays in scope until Import has finished with the pieces.
        TSceneShadowService scene(document_.GetCadManager(), colours_);
        scene.CalculateShadows();
        ShadePattern::Import(document_, iv_.Syst, scene.GetPanelShadePieces());
    }
    PaintBox->update();
}

void TIV_Zuzi_Pattern_frm::Btn_IV_Zuzi_ClearClick() {
    // Clear is given the whole Syst and not the current tab, and no question is asked; Cancel can
    // still bring the old pattern back.
    ShadePattern::Clear(iv_.Syst);
    PaintBox->update();
}

void TIV_Zuzi_Pattern_frm::ComboBox_InvChange(int index) {
    // Painting and clicking read the tab index, so moving the tab is enough to switch the
    // inverter.
    TabControl1->setCurrentIndex(index);
    PaintBox->update();
}

// Only checks: the parsed value goes into a local and is dropped, so a failed check leaves
// iv_.ShadeDensity alone. With message false the check is silent.
bool TIV_Zuzi_Pattern_frm::CheckShadeDensity(bool message) {
    int density = 0;
    const bool ok = ShadePattern::ParseDensity(DialogControls::Text(IV_Zuzi_Nodo_edt), density);
    if (!ok && message) {
        Message::TErrorDialog().Show(
            Translation::TransString().GetVesmiraIni()->IV_Parameter_frm.StrangeData);
    }
    return ok;
}

void TIV_Zuzi_Pattern_frm::IV_Zuzi_Nodo_edtExit() {
    if (closing_) {
        return;
    }
    int density = 0;
    // Valid text is stored and the labels are repainted; anything else is replaced by the stored
    // value. With 60 stored, typing 150 and leaving the edit brings 60 back.
    if (ShadePattern::ParseDensity(DialogControls::Text(IV_Zuzi_Nodo_edt), density)) {
        iv_.ShadeDensity = density;
        PaintBox->update();
    } else {
        ShowShadeDensity();
    }
}

void TIV_Zuzi_Pattern_frm::OKBtnClick() {
    // On bad input the form stays open with the text as typed, so the user can correct it.
    if (!CheckShadeDensity(true)) {
        return;
    }
    // Enter on the default button gets here with the focus still in the edit, before the exit
    // handler has run, so the value is stored here as well.
    ShadePattern::ParseDensity(DialogControls::Text(IV_Zuzi_Nodo_edt), iv_.ShadeDensity);
    // Has to come before accept(): hiding the form takes the focus from the edit, and the exit
    // handler would otherwise run during the close.
    closing_ = true;
    accept();
}

void TIV_Zuzi_Pattern_frm::reject() {
    // Set first, so that a focus loss while the dialog hides cannot store the edit's text over the
    // restored density. With 100 at the start and 20 typed, the density ends at 100.
    closing_ = true;
    // The whole Syst is put back, which undoes clicks, clears and imports on all inverters
    // together, however many there were.
    iv_.Syst = backup_.Syst;
    iv_.ShadeDensity = backup_.ShadeDensity;
    QDialog::reject();
}
