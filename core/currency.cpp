/*
 * Fills in a currency's name, symbols and decimals from the program string table. The name must be
 * read first, because the tests for yen and dollars that choose the symbols compare it.
 */
#include "core/currency.h"

#include "localisation/transstring.h"

void TCurrency::SetDefaults() {
    CurrencyName = Translation::TransString().GetVesmiraIni()->Unit.Currency;
    SymbolPrefix.clear();
    SymbolSuffix.clear();
    DecimalPlaces = 2;
    if (IsYen()) {
        SymbolPrefix = "\\";
        SymbolSuffix = "-";
        DecimalPlaces = 0;
    } else if (IsDollars()) {
        SymbolPrefix = "$";
        SymbolSuffix = "-";
    } else {
        SymbolSuffix = GetBracketedName();
    }
}

bool TCurrency::BeginsWithDigit() const {
    return !CurrencyName.empty() && CurrencyName[0] >= '0' && CurrencyName[0] <= '9';
}
