#pragma once
// The quotation bridge's windows (economics/quotationbridge.h): the template
// file dialogs, printing the library's pages through the program's printer
// (a PDF file where the system has none) and their preview.

#include "core/ui/print.h"

#include <string_view>
#include <vector>

namespace Economy::InitialCost {

// Draws the pages of a page block, each stretched over a whole page.
class TQuotationPrintContent : public Common::Print::IContent {
public:
    explicit TQuotationPrintContent(const std::vector<std::string_view>& pages) : pages_(pages) {}
    void Draw(Common::Print::TPage& page) override;

private:
    std::vector<std::string_view> pages_;
};

void InstallQtQuotationBridge();

} // namespace Economy::InitialCost
