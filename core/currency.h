#pragma once
// The currency of money texts: its name, the symbols written before and after
// an amount, and the decimals that amounts carry. A plain value record; the
// economics keeps the project's copy, and the equipment editors read its name
// (price column headers) and its decimals (price texts).

#include <cstdint>
#include <string>

class TCurrency {
public:
    TCurrency() { SetDefaults(); }
    TCurrency(std::string name, int32_t decimals)
        : CurrencyName(std::move(name)), DecimalPlaces(decimals) {}

    // The name from the program string table (Unit/Currency, "円"); yen has
    // the prefix "\", the suffix "-" and 0 decimals, "dollars" "$" and "-",
    // any other name itself in brackets as the suffix; 2 decimals but for yen.
    void SetDefaults();

    bool IsYen() const { return CurrencyName == "円"; }
    bool IsDollars() const { return CurrencyName == "dollars"; }
    // The name starts with one of the ASCII digits.
    bool BeginsWithDigit() const;
    // "(" + name + ")".
    std::string GetBracketedName() const { return "(" + CurrencyName + ")"; }

    std::string CurrencyName;
    std::string SymbolPrefix;
    std::string SymbolSuffix;
    int32_t DecimalPlaces = 2;
};
