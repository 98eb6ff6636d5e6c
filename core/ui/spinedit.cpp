/*
 * Gives a double spin box a C-locale number form and lets it show text that is no number. SetText
 * and the free functions share one test: the number reader must consume the whole text between the
 * outer blanks.
 */
#include "core/ui/spinedit.h"

#include "core/numformat.h"

#include <QLineEdit>
#include <QLocale>

TdkSpinEdit::TdkSpinEdit(QWidget* parent) : QDoubleSpinBox(parent) {
    QLocale c = QLocale::c();
    c.setNumberOptions(QLocale::OmitGroupSeparator | QLocale::RejectGroupSeparator);
    setLocale(c);
    setDecimals(2);
    setRange(-1e15, 1e15);
    setKeyboardTracking(true);
}

std::string TdkSpinEdit::Text() const {
    return lineEdit()->text().toStdString();
}

void TdkSpinEdit::SetText(const std::string& text) {
    if (IsValidFloatText(text)) {
        setValue(FloatOfText(text));
    } else {
        // This goes past setValue, so text such as "abc" can stand in the box.
        lineEdit()->setText(QString::fromStdString(text));
    }
}

bool IsValidFloatText(const std::string& text) {
    std::size_t begin = 0;
    std::size_t end = text.size();
    while (begin < end && (text[begin] == ' ' || text[begin] == '\t')) {
        ++begin;
    }
    while (end > begin && (text[end - 1] == ' ' || text[end - 1] == '\t')) {
        --end;
    }
    if (begin == end) {
        return false;
    }
    const std::string_view core(text.data() + begin, end - begin);
    double value = 0;
    // "12.5mm" fails, as the number ends after 4 of 6 characters; " 12.5 " passes with 4 of 4.
    return ReadNumberPrefix(core, value) == core.size();
}

double FloatOfText(const std::string& text) {
    if (!IsValidFloatText(text)) {
        return 0.0;
    }
    double value = 0;
    std::size_t begin = 0;
    while (begin < text.size() && (text[begin] == ' ' || text[begin] == '\t')) {
        ++begin;
    }
    // Trailing blanks may stay: the reading stops at them.
    ReadNumberPrefix(std::string_view(text).substr(begin), value);
    return value;
}
