#pragma once
// The version information window of the Help menu: product name, the
// program's version with the edition's language suffix, the product picture
// (Images/version.bmp of the program folder, if there is one), the maker's
// notice and web address, and the sources of the weather data.

#include <QDialog>

#include <string>

class QLabel;
class QLineEdit;
class QPushButton;

namespace App {

// " ENG", " KOR", " TWN" for those locales; empty for "JPN" and any other.
std::string VersionSuffixFor(const std::string& locale);

class TAboutBox : public QDialog {
    Q_OBJECT
public:
    static constexpr int kClientWidth = 402;
    static constexpr int kClientHeight = 270;
    // Editions other than the Japanese one get this much more height.
    static constexpr int kForeignExtraHeight = 20;

    explicit TAboutBox(QWidget* owner);

    QLabel* Product_name_Lbl;
    QLabel* ProgramIcon;
    // The version field with its caption on the left (the labelled edit of
    // the design, whose caption key is Lbl_Version_Label).
    QLineEdit* Lbl_Version;
    QLabel* Lbl_Version_Label;
    QLabel* Notice_Lbl;
    QLineEdit* HP_edt;
    QLabel* Lbl_Reference;
    QPushButton* OKButton;
};

} // namespace App
