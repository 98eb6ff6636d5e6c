/*
 * Lets the user change the row colours of a CAD colour scheme. The dialog edits a working copy,
 * and only OK carries the row colours over to the caller's scheme, so cancelling needs no undo.
 * One row index ties together the table entry, button, swatch and colour. Each command changes the
 * working copy and then refreshes the swatches from it.
 */
#include "cadview/ui/formcadcolors.h"

#include "cadview/cadcolorscheme.h"
#include "core/ui/editregulation.h"
#include "localisation/ui/formtranslation.h"
#include "localisation/ui/stdcontrols.h"
#include "localisation/ui/uifont.h"
#include "platform/locale.h"

#include <QColorDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QShowEvent>

namespace {

constexpr int kColorsTop = 8;
constexpr int kColorsRowHeight = 25;
constexpr int kColorsButtonHeight = 23;
constexpr int kColorsButtonWidth = 160;
constexpr int kColorsSwatchWidth = 41;
constexpr int kColorsGap = 4;
// Wider captions outside the Japanese edition.
constexpr int kColorsLocaleShift = 60;

// A TColor keeps red in its lowest byte and blue in the third: 0x0000FF is pure red.
QColor ColorsQColor(TColor c) {
    return QColor(static_cast<int>(c & 0xFF), static_cast<int>((c >> 8) & 0xFF),
                  static_cast<int>((c >> 16) & 0xFF));
}

TColor ColorsTColor(const QColor& c) {
    return ColorRGB(static_cast<uint8_t>(c.red()), static_cast<uint8_t>(c.green()),
                    static_cast<uint8_t>(c.blue()));
}

} // namespace

// The scheme must not be null, as it is copied at once, and it must still exist when OK is
// pressed. Changes made to it elsewhere after this point do not reach the dialog.
TColor_Select_CAD_frm::TColor_Select_CAD_frm(QWidget* owner, TColorSetting* scheme)
    : QDialog(owner), scheme_(scheme), working_(*scheme) {
    setObjectName(QStringLiteral("Color_Select_CAD_frm"));
    setWindowTitle(QStringLiteral("CAD色設定"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint);

    const auto& rows = Cad::Colors::CadColorRows();
    for (int i = 0; i < kRows; ++i) {
        const Cad::Colors::TCadColorRow& row = rows[static_cast<std::size_t>(i)];
        auto* button = new QPushButton(QString::fromUtf8(row.Caption), this);
        button->setObjectName(QString::fromLatin1(row.Button));
        auto* swatch = new QLineEdit(this);
        swatch->setObjectName(QString::fromLatin1(row.Swatch));
        swatch->setFrame(false);
        // The swatch only displays a colour: disabled, it takes neither focus nor typing, and the
        // colour is changed through the button beside it.
        swatch->setEnabled(false);
        swatch->setReadOnly(true);
        RowButtons[static_cast<std::size_t>(i)] = button;
        Swatches[static_cast<std::size_t>(i)] = swatch;
        // The row is captured by value, since the loop variable is gone by the time of a click.
        connect(button, &QPushButton::clicked, this, [this, i] { RowClick(i); });
    }
    PanelButtons = new TPanel(this);
    PanelButtons->setObjectName(QStringLiteral("PanelButtons"));
    PanelButtons->setFrameShape(QFrame::NoFrame);
    BtnOK = new QPushButton(QStringLiteral("OK"), PanelButtons);
    BtnOK->setObjectName(QStringLiteral("BtnOK"));
    BtnOK->setDefault(true);
    BtnCancel = new QPushButton(QStringLiteral("キャンセル"), PanelButtons);
    BtnCancel->setObjectName(QStringLiteral("BtnCancel"));
    BtnDefault = new QPushButton(QStringLiteral("標準設定"), PanelButtons);
    BtnDefault->setObjectName(QStringLiteral("BtnDefault"));
    BtnZuziSettei = new QPushButton(QStringLiteral("影自動設定"), PanelButtons);
    BtnZuziSettei->setObjectName(QStringLiteral("BtnZuziSettei"));
    // The buttons stand 25 + 8 = 33 pixels apart, at 0, 33, 66 and 99. The final y of 132 becomes
    // the height of the panel.
    int y = 0;
    for (QPushButton* b : {BtnOK, BtnCancel, BtnDefault, BtnZuziSettei}) {
        b->setGeometry(0, y, 96, kColorsButtonHeight + 2);
        y += kColorsRowHeight + 8;
    }
    PanelButtons->setFixedSize(96, y);
    connect(BtnOK, &QPushButton::clicked, this, [this] { BtnOKClick(); });
    connect(BtnCancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(BtnDefault, &QPushButton::clicked, this, [this] { BtnDefaultClick(); });
    connect(BtnZuziSettei, &QPushButton::clicked, this, [this] { BtnZuziSetteiClick(); });

    ColorDialog1 = new QColorDialog(this);
    ColorDialog1->setObjectName(QStringLiteral("ColorDialog1"));
    // Kept in a replaceable member, which is why RowClick tests that it is set before calling it.
    RunColorDialog = [](QColorDialog* dialog) { return dialog->exec() == QDialog::Accepted; };

    ApplyUiFont(this);
    Translation::Translate("TColor_Select_CAD_frm", this);
    // Needs the buttons, the swatches and the fixed width of the panel, so it runs after all of
    // them are made.
    PlaceRows();
}

void TColor_Select_CAD_frm::PlaceRows() {
    // Columns: first buttons, first swatches, second buttons, second swatches,
    // then the command buttons. Outside the Japanese edition the captions are
    // longer: the first button column widens and what lies right of it moves.
    const int shift = Platform::IsJapaneseEdition() ? 0 : kColorsLocaleShift;
    // Both button columns take the shift. Without it the columns start at 8, 172, 225 and 389 and
    // the panel at 446; with 60 they start at 8, 232, 285 and 509 and the panel at 566.
    const int button1 = 8;
    const int width1 = kColorsButtonWidth + shift;
    const int swatch1 = button1 + width1 + kColorsGap;
    const int button2 = swatch1 + kColorsSwatchWidth + 12;
    const int width2 = kColorsButtonWidth + shift;
    const int swatch2 = button2 + width2 + kColorsGap;
    const int panel = swatch2 + kColorsSwatchWidth + 16;
    // Counts the visible rows of the second column, so that those after a hidden row close up.
    int second = 0;
    for (int i = 0; i < kRows; ++i) {
        QPushButton* button = RowButtons[static_cast<std::size_t>(i)];
        QLineEdit* swatch = Swatches[static_cast<std::size_t>(i)];
        // Decided before the test for hidden rows, so a row in this column keeps its place either
        // way.
        if (i < Cad::Colors::kFirstColumnRows) {
            const int top = kColorsTop + i * kColorsRowHeight;
            button->setGeometry(button1, top, width1, kColorsButtonHeight);
            swatch->setGeometry(swatch1, top, kColorsSwatchWidth, kColorsButtonHeight);
            continue;
        }
        // Hidden rows take no place in the second column.
        if (Cad::Colors::IsHiddenRow(i)) {
            // The position is only a placeholder; FormShow hides the row.
            button->setGeometry(button2, 0, width2, kColorsButtonHeight);
            swatch->setGeometry(swatch2, 0, kColorsSwatchWidth, kColorsButtonHeight);
            continue;
        }
        const int top = kColorsTop + second++ * kColorsRowHeight;
        button->setGeometry(button2, top, width2, kColorsButtonHeight);
        swatch->setGeometry(swatch2, top, kColorsSwatchWidth, kColorsButtonHeight);
    }
    PanelButtons->move(panel, kColorsTop);
    // The height comes from the first column alone, so the second must not show more rows than the
    // first.
    setFixedSize(panel + PanelButtons->width() + 8,
                 kColorsTop + Cad::Colors::kFirstColumnRows * kColorsRowHeight + 8);
}

void TColor_Select_CAD_frm::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // A spontaneous show comes from the window system, for example on restoring a minimised
    // window, and needs no new setup.
    if (!event->spontaneous()) {
        FormShow();
    }
}

void TColor_Select_CAD_frm::FormShow() {
    ShowSwatches();
    for (int i = 0; i < kRows; ++i) {
        if (Cad::Colors::IsHiddenRow(i)) {
            RowButtons[static_cast<std::size_t>(i)]->hide();
            Swatches[static_cast<std::size_t>(i)]->hide();
        }
    }
}

void TColor_Select_CAD_frm::ShowSwatches() {
    for (int i = 0; i < kRows; ++i) {
        // Reads the working copy for every row, because the default and shade commands can change
        // several at once.
        SetEditColor(Swatches[static_cast<std::size_t>(i)], Cad::Colors::GetRowColor(working_, i));
    }
}

TColor TColor_Select_CAD_frm::SwatchColor(int row) const {
    return Cad::Colors::GetRowColor(working_, row);
}

void TColor_Select_CAD_frm::RowClick(int row) {
    ColorDialog1->setCurrentColor(ColorsQColor(SwatchColor(row)));
    // A cancelled colour dialog leaves the swatch as it was.
    if (RunColorDialog && RunColorDialog(ColorDialog1)) {
        // selectedColor is valid only once the dialog itself has been accepted. If RunColorDialog
        // was replaced by a function that just returns true, the current colour is taken instead.
        const QColor chosen = ColorDialog1->selectedColor().isValid()
                                  ? ColorDialog1->selectedColor()
                                  : ColorDialog1->currentColor();
        Cad::Colors::SetRowColor(working_, row, ColorsTColor(chosen));
        ShowSwatches();
    }
}

void TColor_Select_CAD_frm::BtnZuziSetteiClick() {
    // Acts on the working copy, so Cancel still discards the result; the same goes for the
    // standard colours below.
    Cad::Colors::ApplyAutomaticShade(working_);
    ShowSwatches();
}

void TColor_Select_CAD_frm::BtnDefaultClick() {
    Cad::Colors::ApplyStandardColors(working_);
    ShowSwatches();
}

void TColor_Select_CAD_frm::BtnOKClick() {
    // Done before accept(), so that whoever waits for the accepted result finds the new colours in
    // the scheme.
    Cad::Colors::CopyRowColors(working_, *scheme_);
    accept();
}
