#pragma once
// The save and open filters of the string table ("Text|*.a;*.b|...") as Qt
// name filters ("Text (*.a *.b)"); a text that already ends in its patterns
// in brackets is kept as it is.

#include <QStringList>

#include <string>

QStringList QtNameFilters(const std::string& filter);
