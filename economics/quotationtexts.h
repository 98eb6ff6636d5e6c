#pragma once
// The texts the quotation library asks for by key: the program strings of
// section QuotationDllString, compared exactly (ordinal, case and blanks
// count), and "Format_Total", the money pattern of the quotation's currency.

#include <string>
#include <string_view>

class TCurrency;

namespace Economy::InitialCost {

// The text of the key; empty for any other key.
std::string GetQuotationDllString(std::u16string_view key);
// The currency of "Format_Total": its prefix, "%s" for the amount, its suffix.
void SetQuotationCurrency(const TCurrency& currency);

} // namespace Economy::InitialCost
