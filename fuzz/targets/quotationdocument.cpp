// The quotation library's document load (_LoadDocument): whatever the bytes,
// saving gives back either the bytes as they came (not a document of ours) or
// a document that loads again to the same bytes.

#include "fuzz/fuzztarget.h"

#include "economics/quotationdocument.h"
#include "economics/quotationlib.h"

#include <vector>

namespace FuzzQuotationDocument {

void Read(std::string_view data) {
    const auto n = static_cast<int32_t>(data.size());
    _LoadDocument(data.data(), &n);
    int32_t size = 0;
    _SaveDocument(nullptr, &size);
    VSM_FUZZ_CHECK(size >= 0);
    std::vector<char> saved(static_cast<std::size_t>(size));
    _SaveDocument(saved.data(), &size);
    const std::string_view bytes(saved.data(), saved.size());
    Quotation::TDocument document;
    if (Quotation::LoadDocumentBytes(data, document)) {
        VSM_FUZZ_CHECK(Quotation::SaveDocumentBytes(document) == bytes);
    } else {
        VSM_FUZZ_CHECK(bytes == data);
    }
}

void Seeds(const Fuzz::TSeedSink& seed) {
    Quotation::TDocument document =
        Quotation::NewDocument([](const char* key) { return std::string(key); });
    document.RemarksText = "備考\r\n二行目";
    document.Elements[Quotation::ElementNo].Visible = false;
    seed("document", Quotation::SaveDocumentBytes(document));
    seed("empty-texts", Quotation::SaveDocumentBytes(Quotation::TDocument{}));
    seed("foreign", std::string("QT\0\1", 4));
}

} // namespace FuzzQuotationDocument

VSM_FUZZ_TARGET(quotationdocument, FuzzQuotationDocument::Read, FuzzQuotationDocument::Seeds)
