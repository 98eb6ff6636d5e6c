/*
 * Lays out the version window from fixed pixel positions and then fits it to the texts of the
 * running edition. The constructor does everything in one pass: it creates the child widgets with
 * their design texts, sets the fonts, widens the box to the web address, translates the captions
 * and last fills in version, picture and final size. The order counts, because the address is
 * measured in the font set before it and the captions are translated at the final width. The
 * widgets are children of the dialog, so Qt frees them with it.
 */
#include "app/ui/aboutbox.h"

#include "app/programvalues.h"
#include "core/programstate.h"
#include "localisation/transstring.h"
#include "localisation/ui/formtranslation.h"
#include "localisation/ui/layouthelpers.h"
#include "localisation/ui/uifont.h"
#include "platform/files.h"
#include "platform/locale.h"

#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QPushButton>

#include <algorithm>

namespace App {

// The leading blank is part of the suffix, so the caller appends it directly: "1.0" under "KOR"
// becomes "1.0 KOR".
std::string VersionSuffixFor(const std::string& locale) {
    if (locale == "ENG" || locale == "KOR" || locale == "TWN") {
        return " " + locale;
    }
    return std::string();
}

namespace {

// Makes a line edit look like a label that cannot be typed into or reached with Tab. Base is the
// palette role a line edit fills its field with; the other colours stay as they were.
void SetButtonFaceBackground(QLineEdit* edit) {
    edit->setFrame(false);
    edit->setReadOnly(true);
    edit->setFocusPolicy(Qt::NoFocus);
    QPalette palette = edit->palette();
    palette.setColor(QPalette::Base, palette.color(QPalette::Button));
    edit->setPalette(palette);
}

} // namespace

TAboutBox::TAboutBox(QWidget* owner) : QDialog(owner) {
    setObjectName(QStringLiteral("AboutBox"));
    setWindowTitle(QStringLiteral("バージョン情報"));
    QFont formFont(QStringLiteral("ＭＳ ゴシック"));
    formFont.setFamilies(UiFontFamilies(QStringLiteral("ＭＳ ゴシック")));
    // Pixels rather than points, so that the text keeps its proportion to the pixel positions
    // below at every screen resolution.
    formFont.setPixelSize(12);
    setFont(formFont);

    Product_name_Lbl = new QLabel(QStringLiteral("Vesmira Ver.4.1"), this);
    Product_name_Lbl->setObjectName(QStringLiteral("Product_name_Lbl"));
    Product_name_Lbl->setGeometry(7, 8, 386, 33);
    Product_name_Lbl->setAlignment(Qt::AlignCenter);

    ProgramIcon = new QLabel(this);
    ProgramIcon->setObjectName(QStringLiteral("ProgramIcon"));
    ProgramIcon->setGeometry(10, 48, 163, 122);

    Lbl_Version = new QLineEdit(this);
    Lbl_Version->setObjectName(QStringLiteral("Lbl_Version"));
    Lbl_Version->setGeometry(256, 58, 121, 20);
    Lbl_Version_Label = new QLabel(QStringLiteral("Version"), this);
    Lbl_Version_Label->setObjectName(QStringLiteral("Lbl_Version_Label"));
    Lbl_Version_Label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    // The caption is 60 wide and ends 9 pixels before the field at 256, so it starts at 187.
    Lbl_Version_Label->setGeometry(256 - 9 - 60, 58, 60, 20);
    SetButtonFaceBackground(Lbl_Version);
    QFont bold = Lbl_Version->font();
    bold.setBold(true);
    Lbl_Version->setFont(bold);

    Notice_Lbl = new QLabel(this);
    Notice_Lbl->setObjectName(QStringLiteral("Notice_Lbl"));
    Notice_Lbl->setGeometry(214, 102, 174, 36);
    Notice_Lbl->setWordWrap(true);
    Notice_Lbl->setText(QStringLiteral("本ソフトウェアの著作権は開発元に帰属します。"));

    HP_edt = new QLineEdit(this);
    HP_edt->setObjectName(QStringLiteral("HP_edt"));
    HP_edt->setGeometry(187, 154, 208, 20);
    SetButtonFaceBackground(HP_edt);

    auto* bevel = new QFrame(this);
    bevel->setObjectName(QStringLiteral("Bevel"));
    bevel->setFrameShape(QFrame::HLine);
    bevel->setFrameShadow(QFrame::Sunken);
    bevel->setGeometry(5, 180, 392, 2);

    Lbl_Reference = new QLabel(this);
    Lbl_Reference->setObjectName(QStringLiteral("Lbl_Reference"));
    Lbl_Reference->setGeometry(22, 188, 366, 22);
    Lbl_Reference->setWordWrap(true);
    Lbl_Reference->setText(QStringLiteral("気象データのうち225地点・801地点・MONSOLA11・METPV1～3,11・"
                                          "海外についてはNEDOのデータを使用しています"));

    OKButton = new QPushButton(QStringLiteral("OK"), this);
    OKButton->setObjectName(QStringLiteral("OKButton"));
    OKButton->setGeometry(163, 238, 75, 25);
    OKButton->setDefault(true);
    connect(OKButton, &QPushButton::clicked, this, &QDialog::accept);

    // The form's font from the locale; the product name keeps its own size.
    ApplyUiFont(this);
    // Taken after ApplyUiFont, so the product name and the data sources keep the family it chose
    // and differ only in size and weight.
    QFont nameFont = font();
    nameFont.setPixelSize(32);
    nameFont.setBold(true);
    Product_name_Lbl->setFont(nameFont);
    QFont referenceFont = font();
    referenceFont.setPixelSize(11);
    Lbl_Reference->setFont(referenceFont);
    // The web address shows whole: its field and the box widen to it, and
    // what spans or is centred on the box follows.
    const auto& texts = *Translation::TransString().GetVesmiraIni();
    HP_edt->setText(QString::fromStdString(texts.Common.HP));
    // setText leaves the cursor behind the last character, which would scroll a long address to
    // its end.
    HP_edt->setCursorPosition(0);
    HP_edt->resize(std::max(HP_edt->width(), EditTextWidth(HP_edt, HP_edt->text())),
                   HP_edt->height());
    // QRect::right() is the last pixel inside, hence the + 1; 7 is the right margin. At the design
    // width the field ends at 187 + 208 = 395, which gives 402 and no growth. An address 250 wide
    // gives 187 + 250 + 7 = 444, so more is 42.
    const int width = std::max(kClientWidth, HP_edt->geometry().right() + 1 + 7);
    const int more = width - kClientWidth;
    Product_name_Lbl->resize(Product_name_Lbl->width() + more, Product_name_Lbl->height());
    bevel->resize(bevel->width() + more, bevel->height());
    Lbl_Reference->resize(Lbl_Reference->width() + more, Lbl_Reference->height());
    // Heights follow the texts in the box's final width.
    Translation::Translate("TAboutBox", this);
    const std::string& version = ProgramValues().VersionText;
    const std::string& locale = Platform::ActiveLocale();
    Lbl_Version->setText(QString::fromStdString(
        version.empty() ? texts.AboutBox.NoVersion : version + VersionSuffixFor(locale)));

    // Whatever the letter case of the folder and file; a missing or
    // unreadable picture leaves the place empty.
    const std::string picture = Platform::Files::NativePath(ProgramFolder() + "/images/version.bmp");
    QPixmap pixmap;
    // The picture is fitted into 163 x 122 without distortion: one of 326 x 122 is shown at 163 x
    // 61.
    if (pixmap.load(QString::fromStdString(picture))) {
        ProgramIcon->setPixmap(pixmap.scaled(ProgramIcon->size(), Qt::KeepAspectRatio,
                                             Qt::SmoothTransformation));
    }

    const int extra = locale == "JPN" ? 0 : kForeignExtraHeight;
    setFixedSize(width, kClientHeight + extra);
    // The OK button stays at the bottom edge, in the middle.
    OKButton->move(163 + more / 2, 238 + extra);
}

} // namespace App
