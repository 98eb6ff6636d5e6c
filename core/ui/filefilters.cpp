#include "core/ui/filefilters.h"

#include <QString>

QStringList QtNameFilters(const std::string& filter) {
    const QStringList parts = QString::fromStdString(filter).split(QLatin1Char('|'));
    QStringList filters;
    for (int i = 0; i + 1 < parts.size(); i += 2) {
        QString patterns = parts[i + 1];
        patterns.replace(QLatin1Char(';'), QLatin1Char(' '));
        const QString& text = parts[i];
        filters.push_back(text.contains(QLatin1Char('(')) && text.endsWith(QLatin1Char(')'))
                              ? text
                              : text + QStringLiteral(" (") + patterns + QStringLiteral(")"));
    }
    return filters;
}
