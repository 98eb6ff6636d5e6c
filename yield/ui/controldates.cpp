/*
 * Formats dates and month names for the output-control dialogs, asking for the edition and the
 * texts anew on each call.
 */
#include "yield/ui/controldates.h"

#include "localisation/transstring.h"
#include "platform/locale.h"

QLocale ControlDateLocale() {
    return Platform::IsJapaneseEdition() ? QLocale(QLocale::Japanese, QLocale::Japan)
                                         : QLocale(QLocale::English);
}

QString FormatControlDate(const QDate& date) {
    return ControlDateLocale().toString(
        date, QString::fromStdString(Translation::Texts().OutputPowerControl.RepeatDateFormat));
}

QString ControlMonthName(int month) {
    if (Platform::IsJapaneseEdition()) {
        // Month 3 gives "3月", without a leading zero and without using the string table.
        return QString::number(month) + QString::fromUtf8("月");
    }
    return QString::fromStdString(Translation::TransString().GetMonthName(month));
}
