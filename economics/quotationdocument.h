#pragma once
// The quotation document of the quotation library (economics/quotationlib.h):
// the texts, visibility and font of each element of the printed quotation,
// the subject table, the headings of the quotation table, the remarks and the
// options of the page header. The cost rows themselves are not kept: the
// library asks its host for them whenever it lays out pages.
//
// Byte form (little-endian): the magic "VSMQUOTE", int32 format version, int32
// payload length, then the payload: per element (in TElement order) one byte
// visible, the font (counted UTF-8 name, int32 size in points, one byte of
// style bits) and the counted text; int32 subject-table type, one byte
// auto-fill, per subject row the counted heading and text; the counted
// quotation-table headings; the counted remarks heading and text, one byte
// frame; one byte of page options. A counted text is an int32 byte count and
// the UTF-8 bytes. A document saved, loaded and saved again gives the same
// bytes.

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

namespace Quotation {

enum TElement : int {
    ElementTitle,
    ElementNo,
    ElementDate,
    ElementClientCompany,
    ElementClientContact,
    ElementGreetings1,
    ElementGreetings2,
    ElementCompanyName,
    ElementAddress1,
    ElementAddress2,
    ElementPhoneNumber,
    ElementAsignee,
    ElementSubjectTable,
    ElementQuotationTable,
    ElementRemarks,
    ElementPageHeader,
    kElementCount
};

// Rows of the subject table.
enum TSubjectRow : int {
    SubjectSubject,
    SubjectTotal,
    SubjectAsignee,
    SubjectApproval,
    SubjectPaymentTerms,
    SubjectDeadline,
    SubjectExpiryDate,
    SubjectEmpty,
    kSubjectRowCount
};

// Headings of the quotation table: the six columns, the subtotal row, the
// three footer rows and the sign put before negative amounts.
enum TQuotationHeading : int {
    HeadingCategory,
    HeadingMaker,
    HeadingType,
    HeadingPrice,
    HeadingQuantity,
    HeadingAmount,
    HeadingSubtotal,
    HeadingFooterSubtotal,
    HeadingFooterTax,
    HeadingFooterTotal,
    HeadingMinus,
    kHeadingCount
};

// The three layouts of the subject table: rows only; rows with the two sign
// boxes (assignee, approval) beside them; subject and total alone.
enum TSubjectTableType : int32_t { SubjectType1 = 0, SubjectType2 = 1, SubjectType3 = 2 };

struct TFontStyle {
    std::string Name;
    int32_t Size = 10; // points
    bool Bold = false;
    bool Italic = false;
    bool Underline = false;
    bool StrikeOut = false;
    bool operator==(const TFontStyle&) const = default;
};

struct TElementSettings {
    bool Visible = true;
    TFontStyle Font;
    std::string Text; // what the element prints (tables: unused)
    bool operator==(const TElementSettings&) const = default;
};

struct TSubjectEntry {
    std::string Header;
    std::string Content;
    bool operator==(const TSubjectEntry&) const = default;
};

struct TDocument {
    std::array<TElementSettings, kElementCount> Elements;
    int32_t SubjectTableType = SubjectType1;
    // The total row shows the quotation's total instead of its own text.
    bool AutoFillTotal = true;
    std::array<TSubjectEntry, kSubjectRowCount> Subject;
    std::array<std::string, kHeadingCount> Headings;
    std::string RemarksHeader;
    std::string RemarksText;
    bool RemarksFrame = true;
    bool PageNumbers = true;
    bool NoOnLaterPages = false;
    bool DateOnLaterPages = false;
    bool operator==(const TDocument&) const = default;
};

// The key of the element's name in the selector ("ComboBoxSelectorItem_TITLE").
const char* ElementNameKey(TElement element);
// The key of the subject row's item name ("GridItemName_SbjSubject").
const char* SubjectNameKey(TSubjectRow row);
// The key of the quotation heading's item name ("GridItemName_QuotCategory").
const char* HeadingNameKey(TQuotationHeading heading);

// A new document: every text the initial value its key gives ("InitVal_...").
TDocument NewDocument(const std::function<std::string(const char* key)>& text);

constexpr std::string_view kDocumentMagic{"VSMQUOTE", 8};
constexpr int32_t kDocumentVersion = 1;

// The bytes start with our magic.
bool HasDocumentHeader(std::string_view bytes);
std::string SaveDocumentBytes(const TDocument& document);
// False and the document unchanged when the bytes are not a document of a
// version this reader knows, or are cut or damaged; the reason in error.
bool LoadDocumentBytes(std::string_view bytes, TDocument& document, std::string* error = nullptr);

} // namespace Quotation
