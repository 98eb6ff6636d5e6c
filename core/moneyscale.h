#pragma once
// The money scale of the economy graphs and series: money shown in units,
// thousands, ten-thousands or millions of the currency. A scale kind is a
// small integer; any kind but 1..3 means units.

#include <string>

class TCurrency;

// 1, 1e3, 1e4 or 1e6; 1 for any other kind.
double ScaleDivisor(int kind);
// "1", "1,000 ", "10,000 ", "1,000,000 " (the blank is part of the text);
// empty for any other kind.
std::string ScaleText(int kind);
// "千", "万", "百万" for kinds 1..3; empty otherwise.
std::string ScaleTextYen(int kind);
// The word put before the currency name in a money unit: none for kind 0 and
// for a name that begins with a digit, the yen word for 円, else the plain text.
std::string MoneyScaleWord(int kind, const TCurrency& currency);
// The scale word followed directly by the currency name: 万円, 1,000 dollars.
std::string MoneyUnitText(int kind, const TCurrency& currency);
// 2 for 円, 0 for a name that begins with a digit, else 1.
int DefaultScaleKind(const TCurrency& currency);
// The kind a scale selector's text stands for, compared exactly; 0 for any
// other text.
int ScaleKindFromText(const std::string& text);
