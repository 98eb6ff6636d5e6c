#pragma once
// Dates of the output-control dialogs in the edition's language: weekday and
// month names from a Japanese locale in the Japanese edition, English ones
// otherwise, and the day format of the string table ("MM月dd日 (dddd)").

#include <QDate>
#include <QLocale>
#include <QString>

QLocale ControlDateLocale();
// The day in the string table's day format.
QString FormatControlDate(const QDate& date);
// The name of a month in the month list: "1月" .. "12月" in the Japanese
// edition, the table's short month names otherwise.
QString ControlMonthName(int month);
