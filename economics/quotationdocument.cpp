/*
 * Builds new quotation documents from keyed texts and turns documents into bytes and back. Key
 * tables indexed by the header's enums give the names of elements, rows and headings and the
 * initial texts. SaveDocumentBytes writes the payload into its own writer first, because the
 * payload's length stands in the header before it; LoadDocumentBytes reads the fields back in the
 * same order. Reads go into a local document and the reader remembers its first failure, so one
 * test at the end decides and the caller's document changes only on success. A field added to the
 * writer needs its read at the same place.
 */
#include "economics/quotationdocument.h"

#include <cstring>

namespace Quotation {

namespace {
namespace quotationdocument_detail {

// ReadFont refuses sizes outside 1 to this limit, so a document holding size 201 saves but does
// not load again.
constexpr int32_t kLargestFontSize = 200;

// Indexed by TElement, so the order must follow the enum. A short list still compiles and leaves
// null pointers at the end.
const char* const kElementNames[kElementCount] = {
    "ComboBoxSelectorItem_TITLE",         "ComboBoxSelectorItem_NO",
    "ComboBoxSelectorItem_DATE",          "ComboBoxSelectorItem_CLIENTCOMPANY",
    "ComboBoxSelectorItem_CLIENTCONTACT", "ComboBoxSelectorItem_GREETINGS1",
    "ComboBoxSelectorItem_GREETINGS2",    "ComboBoxSelectorItem_COMPANYNAME",
    "ComboBoxSelectorItem_ADDRESS1",      "ComboBoxSelectorItem_ADDRESS2",
    "ComboBoxSelectorItem_PHONENUMBER",   "ComboBoxSelectorItem_ASIGNEE",
    "ComboBoxSelectorItem_SUBJECTTABLE",  "ComboBoxSelectorItem_QUOTATIONTABLE",
    "ComboBoxSelectorItem_REMARKS",       "ComboBoxSelectorItem_PAGEHEADER"};

// Initial texts of the elements; the tables and the page header print none.
const char* const kElementInitial[kElementCount] = {"InitVal_Title",
                                                    "InitVal_No",
                                                    "InitVal_Date",
                                                    "InitVal_ClientCompany",
                                                    "InitVal_ClientContact",
                                                    "InitVal_Greetings1",
                                                    "InitVal_Greetings2",
                                                    "InitVal_CompanyName",
                                                    "InitVal_Address1",
                                                    "InitVal_Address2",
                                                    "InitVal_PhoneNumber",
                                                    "InitVal_Asignee",
                                                    nullptr,
                                                    nullptr,
                                                    "InitVal_Remarks",
                                                    nullptr};

// Indexed by TSubjectRow, in the enum's order.
const char* const kSubjectNames[kSubjectRowCount] = {
    "GridItemName_SbjSubject",    "GridItemName_SbjTotal",        "GridItemName_SbjAsignee",
    "GridItemName_SbjApproval",   "GridItemName_SbjPaymentterms", "GridItemName_SbjDeadline",
    "GridItemName_SbjExpirydate", "GridItemName_SbjEmpty"};

// These become the rows' Header texts; Content starts empty. The null for SubjectEmpty leaves its
// header empty too.
const char* const kSubjectInitial[kSubjectRowCount] = {
    "InitVal_Subject",      "InitVal_Total",    "InitVal_AsigneeSign", "InitVal_ApprovalSign",
    "InitVal_PaymentTerms", "InitVal_Deadline", "InitVal_ExpiryDate",  nullptr};

// Indexed by TQuotationHeading, in the enum's order.
const char* const kHeadingNames[kHeadingCount] = {
    "GridItemName_QuotCategory",    "GridItemName_QuotMaker",          "GridItemName_QuotType",
    "GridItemName_QuotPrice",       "GridItemName_QuotQuantity",       "GridItemName_QuotAmount",
    "GridItemName_QuotSubtotal",    "GridItemName_QuotFootersubtotal", "GridItemName_QuotFootertax",
    "GridItemName_QuotFootertotal", "GridItemName_QuotMinus"};

// Must hold no null: NewDocument passes these keys on without the test it makes for the element
// and subject tables.
const char* const kHeadingInitial[kHeadingCount] = {
    "InitVal_Category",  "InitVal_Maker",       "InitVal_Type",     "InitVal_Price",
    "InitVal_Quantity",  "InitVal_Amount",      "InitVal_Subtotal", "InitVal_FooterSubtotal",
    "InitVal_FooterTax", "InitVal_FooterTotal", "InitVal_Minus"};

// Point sizes a new document starts with.
int32_t InitialSize(int element) {
    switch (element) {
    case ElementTitle:
        return 20;
    case ElementClientCompany:
        return 14;
    case ElementPageHeader:
        return 8;
    default:
        return 10;
    }
}

// Appends values without tags or padding, so the order of the calls is the format.
class TByteWriter {
public:
    // Writes exactly 0 or 1, the two values TByteReader::Byte accepts.
    void Byte(bool value) { bytes_.push_back(value ? '\1' : '\0'); }
    void Bits(uint8_t value) { bytes_.push_back(static_cast<char>(value)); }
    void Int(int32_t value) {
        // Shifting an unsigned value gives little-endian bytes on any machine: 300 (0x12C) becomes
        // 2C 01 00 00, and -1 becomes four FF bytes.
        const auto u = static_cast<uint32_t>(value);
        for (int i = 0; i < 4; ++i) {
            bytes_.push_back(static_cast<char>((u >> (8 * i)) & 0xFF));
        }
    }
    void Text(const std::string& text) {
        // The count is in bytes, not characters: a single "é" in UTF-8 writes 2.
        Int(static_cast<int32_t>(text.size()));
        bytes_ += text;
    }
    std::string& Bytes() { return bytes_; }

private:
    std::string bytes_;
};

// Every read checks what is left; the first failure sticks and every later
// read gives zero or empty.
class TByteReader {
public:
    // Keeps only a view, so the bytes must outlive the reader.
    explicit TByteReader(std::string_view bytes) : bytes_(bytes) {}
    bool Ok() const { return ok_; }
    // For a value that could be read but is out of range; it has the same lasting effect as
    // running out of bytes.
    void Fail() { ok_ = false; }
    bool AtEnd() const { return at_ == bytes_.size(); }
    uint8_t Bits() {
        if (!Have(1)) {
            return 0;
        }
        return static_cast<uint8_t>(bytes_[at_++]);
    }
    bool Byte() {
        const uint8_t b = Bits();
        // Taking 2 as true would save it back as 1, and the bytes would no longer survive a load
        // and save unchanged.
        if (b > 1) {
            ok_ = false;
        }
        return b == 1;
    }
    int32_t Int() {
        if (!Have(4)) {
            return 0;
        }
        uint32_t u = 0;
        for (int i = 0; i < 4; ++i) {
            // The cast to unsigned char comes first because plain char may be signed, and a byte
            // from 0x80 up would then spread ones into the higher bytes.
            u |= static_cast<uint32_t>(static_cast<unsigned char>(bytes_[at_ + i])) << (8 * i);
        }
        at_ += 4;
        return static_cast<int32_t>(u);
    }
    std::string Text() {
        const int32_t n = Int();
        // Caught before the cast to size_t, which would turn a negative count into a huge one.
        if (n < 0) {
            ok_ = false;
        }
        // Checked before the string is made, so a damaged count cannot cause a large allocation: a
        // count of 1000 with 12 bytes left gives an empty text and a failed reader.
        if (!ok_ || !Have(static_cast<std::size_t>(n))) {
            return {};
        }
        std::string text(bytes_.substr(at_, static_cast<std::size_t>(n)));
        at_ += static_cast<std::size_t>(n);
        return text;
    }

private:
    bool Have(std::size_t n) {
        // Compares with what is left instead of adding n to at_, which could overflow. The
        // subtraction cannot wrap, since at_ moves only after this test has passed.
        if (!ok_ || bytes_.size() - at_ < n) {
            ok_ = false;
            return false;
        }
        return true;
    }
    std::string_view bytes_;
    std::size_t at_ = 0;
    bool ok_ = true;
};

// The values are part of the stored format; all four together make 15, the highest ReadFont
// accepts.
enum TStyleBit : uint8_t { BitBold = 1, BitItalic = 2, BitUnderline = 4, BitStrikeOut = 8 };
// Stored as well; all three together make 7, the highest LoadDocumentBytes accepts.
enum TPageBit : uint8_t { BitPageNumbers = 1, BitNo = 2, BitDate = 4 };

void WriteFont(TByteWriter& w, const TFontStyle& font) {
    w.Text(font.Name);
    w.Int(font.Size);
    w.Bits(static_cast<uint8_t>((font.Bold ? BitBold : 0) | (font.Italic ? BitItalic : 0) |
                                (font.Underline ? BitUnderline : 0) |
                                (font.StrikeOut ? BitStrikeOut : 0)));
}

TFontStyle ReadFont(TByteReader& r) {
    TFontStyle font;
    font.Name = r.Text();
    font.Size = r.Int();
    const uint8_t bits = r.Bits();
    // Style bits above 15 have no field to go to and would be lost on the next save, so they are
    // refused. After an earlier failure Size reads as 0 and ends here too.
    if (font.Size < 1 || font.Size > kLargestFontSize || bits > 15) {
        r.Fail();
        return font;
    }
    font.Bold = (bits & BitBold) != 0;
    font.Italic = (bits & BitItalic) != 0;
    font.Underline = (bits & BitUnderline) != 0;
    font.StrikeOut = (bits & BitStrikeOut) != 0;
    return font;
}

void SetError(std::string* error, const char* text) {
    if (error) {
        *error = text;
    }
}

} // namespace quotationdocument_detail
} // namespace

using namespace quotationdocument_detail;

// An enum with a fixed underlying type can carry any int, such as -1 or kElementCount itself;
// those give an empty key, not a read outside the table.
const char* ElementNameKey(TElement element) {
    return element >= 0 && element < kElementCount ? kElementNames[element] : "";
}

const char* SubjectNameKey(TSubjectRow row) {
    return row >= 0 && row < kSubjectRowCount ? kSubjectNames[row] : "";
}

const char* HeadingNameKey(TQuotationHeading heading) {
    return heading >= 0 && heading < kHeadingCount ? kHeadingNames[heading] : "";
}

// Calls text at once for each key, so the source of the texts must be ready. The font name is
// asked for once and shared by all elements.
TDocument NewDocument(const std::function<std::string(const char* key)>& text) {
    TDocument document;
    const std::string font = text("InitVal_Font");
    for (int e = 0; e < kElementCount; ++e) {
        TElementSettings& element = document.Elements[e];
        element.Font.Name = font;
        element.Font.Size = InitialSize(e);
        element.Font.Bold = e == ElementTitle;
        if (kElementInitial[e]) {
            element.Text = text(kElementInitial[e]);
        }
    }
    for (int s = 0; s < kSubjectRowCount; ++s) {
        if (kSubjectInitial[s]) {
            document.Subject[s].Header = text(kSubjectInitial[s]);
        }
    }
    for (int h = 0; h < kHeadingCount; ++h) {
        document.Headings[h] = text(kHeadingInitial[h]);
    }
    // The same key as the initial text of ElementRemarks, so both start out equal.
    document.RemarksHeader = text("InitVal_Remarks");
    return document;
}

bool HasDocumentHeader(std::string_view bytes) {
    // substr shortens the count to what is there, so input shorter than the magic, even empty,
    // compares unequal instead of throwing.
    return bytes.substr(0, kDocumentMagic.size()) == kDocumentMagic;
}

std::string SaveDocumentBytes(const TDocument& document) {
    TByteWriter w;
    // The array sizes are not written. Adding an element, subject row or heading therefore changes
    // the format, and bytes saved before would no longer fit.
    for (const TElementSettings& element : document.Elements) {
        w.Byte(element.Visible);
        WriteFont(w, element.Font);
        w.Text(element.Text);
    }
    w.Int(document.SubjectTableType);
    w.Byte(document.AutoFillTotal);
    for (const TSubjectEntry& entry : document.Subject) {
        w.Text(entry.Header);
        w.Text(entry.Content);
    }
    for (const std::string& heading : document.Headings) {
        w.Text(heading);
    }
    w.Text(document.RemarksHeader);
    w.Text(document.RemarksText);
    w.Byte(document.RemarksFrame);
    w.Bits(static_cast<uint8_t>((document.PageNumbers ? BitPageNumbers : 0) |
                                (document.NoOnLaterPages ? BitNo : 0) |
                                (document.DateOnLaterPages ? BitDate : 0)));
    // The header takes 16 bytes: 8 of magic, 4 of version and 4 of payload length.
    TByteWriter out;
    out.Bytes() = std::string(kDocumentMagic);
    out.Int(kDocumentVersion);
    out.Int(static_cast<int32_t>(w.Bytes().size()));
    out.Bytes() += w.Bytes();
    return out.Bytes();
}

bool LoadDocumentBytes(std::string_view bytes, TDocument& document, std::string* error) {
    if (!HasDocumentHeader(bytes)) {
        SetError(error, "not a quotation document of this program");
        return false;
    }
    TByteReader head(bytes.substr(kDocumentMagic.size()));
    const int32_t version = head.Int();
    const int32_t length = head.Int();
    const std::size_t payloadAt = kDocumentMagic.size() + 8;
    if (!head.Ok() || version < 1) {
        SetError(error, "the document's header is cut short");
        return false;
    }
    // Tested before any payload field is read, since a later version may lay them out differently.
    if (version > kDocumentVersion) {
        SetError(error, "the document was written by a newer version");
        return false;
    }
    // The header test above proves at least 16 bytes, so the subtraction cannot wrap. The match is
    // exact: a length of 100 needs 116 bytes in all, and 117 are refused.
    if (length < 0 || static_cast<std::size_t>(length) != bytes.size() - payloadAt) {
        SetError(error, "the document's length does not match its bytes");
        return false;
    }
    TByteReader r(bytes.substr(payloadAt));
    // After a failure the reads below simply run on, giving zeros and empty texts; the fixed array
    // sizes bound that work.
    TDocument read;
    for (TElementSettings& element : read.Elements) {
        element.Visible = r.Byte();
        element.Font = ReadFont(r);
        element.Text = r.Text();
    }
    read.SubjectTableType = r.Int();
    read.AutoFillTotal = r.Byte();
    for (TSubjectEntry& entry : read.Subject) {
        entry.Header = r.Text();
        entry.Content = r.Text();
    }
    for (std::string& heading : read.Headings) {
        heading = r.Text();
    }
    read.RemarksHeader = r.Text();
    read.RemarksText = r.Text();
    read.RemarksFrame = r.Byte();
    const uint8_t pageBits = r.Bits();
    read.PageNumbers = (pageBits & BitPageNumbers) != 0;
    read.NoOnLaterPages = (pageBits & BitNo) != 0;
    read.DateOnLaterPages = (pageBits & BitDate) != 0;
    const bool inRange = read.SubjectTableType >= SubjectType1 &&
                         read.SubjectTableType <= SubjectType3 && pageBits <= 7;
    // AtEnd is needed beside Ok: a payload can match its stated length and still have bytes left
    // over after the last field.
    if (!r.Ok() || !r.AtEnd() || !inRange) {
        SetError(error, "the document is damaged");
        return false;
    }
    // The only write to the caller's document, past every check.
    document = std::move(read);
    return true;
}

} // namespace Quotation
