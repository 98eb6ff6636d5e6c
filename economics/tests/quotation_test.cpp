/*
 * Drives the bridge between the cost grid and the quotation library from both sides: the callbacks
 * that hand out texts, table cells and names as UTF-16, and the page blocks, documents and
 * templates that come back. BindQuotationDll publishes a cost record, grid, facility and currency,
 * and the callbacks and Quotation::Host() then answer from that binding. Text callbacks are called
 * twice, first with a null buffer for the length, then with a buffer for the text itself. The
 * front end, the bridge hooks, the string table and the thousand separator are shared by the whole
 * process, so the fixture resets them around its tests.
 */
#include "core/currency.h"
#include "core/numformat.h"
#include "core/tests/recordingsink.h"
#include "document/facilityinformation.h"
#include "economics/cost.h"
#include "economics/quotationbridge.h"
#include "economics/quotationdocument.h"
#include "economics/quotationfrontend.h"
#include "economics/quotationlib.h"
#include "economics/quotationtexts.h"
#include "economics/utf16text.h"
#include "localisation/transstring.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace economics_quotation_test_file {

namespace {

using namespace Economy::InitialCost;
namespace GA = Economy::InitialCost::GridAccessor;

// The length counts UTF-16 code units without the terminating zero; a key that is not found gives
// 0.
int32_t TextLength(const std::u16string& key) {
    return QuotationGetTransString(key.c_str(), nullptr, 0);
}

// The length n sizes a buffer of n + 1 units, the last one for the zero. The '#' filling makes a
// missing zero visible: the result would then end in a stray '#', where the string's own
// terminator stops the read.
std::string TextOf(const std::u16string& key) {
    const int32_t n = TextLength(key);
    std::u16string buffer(static_cast<std::size_t>(n) + 1, u'#');
    EXPECT_EQ(QuotationGetTransString(key.c_str(), buffer.data(), n + 1), 1);
    return Utf16ToUtf8(TerminatedUtf16(buffer.data()));
}

// A negative length is a status and must not size a buffer, so it comes back as a mark such as
// "<-1>". That keeps a refused row apart from an empty cell, which comes back as "".
std::string ItemOf(int row, int column) {
    const int32_t n = QuotationGetItem(row, column, nullptr, 0);
    if (n < 0) {
        return "<" + std::to_string(n) + ">";
    }
    std::u16string buffer(static_cast<std::size_t>(n) + 1, u'#');
    EXPECT_EQ(QuotationGetItem(row, column, buffer.data(), n + 1), 1);
    return Utf16ToUtf8(TerminatedUtf16(buffer.data()));
}

// Maker and model derive from the name, "b" giving "M-b" and "T-b", so a swapped column shows up
// in the expected texts. An empty name leaves both empty as well, which makes a wholly blank row
// possible.
TInitialCostItem Item(const std::string& name, const std::string& price,
                      const std::string& quantity, const std::string& amount, int kind = 0) {
    TInitialCostItem item;
    item.Kind = kind;
    item.Name = name;
    item.Maker = name.empty() ? "" : "M-" + name;
    item.Model = name.empty() ? "" : "T-" + name;
    item.Price = price;
    item.Quantity = quantity;
    item.Amount = amount;
    return item;
}

// The process id and the name of the running test keep parallel runs and neighbouring tests out of
// each other's files. current_test_info() is null when no test is running, so this may be called
// only from within one.
std::filesystem::path ScratchFolder() {
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    auto folder = std::filesystem::temp_directory_path() /
                  ("vsm_quot_" + std::to_string(::getpid()) + "_" + info->name());
    std::filesystem::create_directories(folder);
    return folder;
}

// Holds the objects that a binding refers to and puts the process-wide state back before and after
// each test. The hooks that tests install capture local variables by reference, so they have to be
// cleared before another test could call them.
class QuotationBridge : public ::testing::Test {
protected:
    void SetUp() override {
        // Expected texts such as "1,200" rely on a comma, so the separator is pinned here.
        SetThousandSeparatorChar(',');
        Quotation::SetFrontEnd({});
        SetQuotationBridgeUi({});
    }
    void TearDown() override {
        ResetThousandSeparatorChar();
        Quotation::SetFrontEnd({});
        SetQuotationBridgeUi({});
        // One test loads a language file into the shared table; without the reset its "Keep it"
        // would answer for the save button in later tests.
        Translation::ResetTransString();
        std::error_code ec;
        if (!folder_.empty()) {
            // The error_code overload reports a failed removal through ec instead of throwing, so
            // leftover files do not fail the test.
            std::filesystem::remove_all(folder_, ec);
        }
    }
    // A header and the items, bound.
    void Fill(const std::vector<TInitialCostItem>& items) {
        // Row 0 is the header, so item i lands in row i + 1 and an empty list still leaves one
        // row. The items are tied to grid rows here, but the callbacks see the grid only after
        // Bind or a call that is given the grid.
        GA::SetRowCount(grid_, static_cast<int>(items.size()) + 1);
        for (std::size_t i = 0; i < items.size(); ++i) {
            GA::SetItem(grid_, static_cast<int>(i) + 1, items[i], &yen_);
        }
    }
    // Tests that change cost_ after binding call this again before they read the table.
    void Bind() { BindQuotationDll(cost_, grid_, facility_, nullptr, yen_); }
    std::filesystem::path Folder() {
        // Created on first use, so a test without files leaves no directory behind and TearDown
        // has nothing to remove.
        if (folder_.empty()) {
            folder_ = ScratchFolder();
        }
        return folder_;
    }

    TCurrency yen_;
    TSystemCost cost_;
    GA::TCostGrid grid_;
    Report::TFacilityInformation facility_;
    std::filesystem::path folder_;
};

TEST_F(QuotationBridge, TextKeysAreExactAndComeFromTheStringTable) {
    EXPECT_EQ(TextOf(u"ButtonSave_Text"), "保存して閉じる");
    // Keys are compared as spelled, so this one has to stay in step with the string table letter
    // by letter.
    EXPECT_EQ(TextOf(u"QuoationForm_Caption"), "見積書作成");
    // Wrong case and a trailing space count as unknown, and so do two InitVal_ names although
    // InitVal_Minus is answered: the prefix alone does not make a key valid.
    for (const char16_t* key : {u"NoSuchKey", u"buttonsave_text", u"ButtonSave_Text ",
                                u"InitVal_Maker", u"InitVal_Type", u""}) {
        EXPECT_EQ(TextLength(key), 0) << Utf16ToUtf8(key);
    }
    // The text is a format, and its placeholder has to reach the caller unfilled.
    EXPECT_NE(TextOf(u"GroupBoxStyleRef_Text").find("%s"), std::string::npos);
    EXPECT_EQ(TextOf(u"InitVal_Minus"), "▲");
    // Another section's key is not a quotation text.
    EXPECT_EQ(TextLength(u"FileNameFilter"), 0);
}

TEST_F(QuotationBridge, FormatTotalFollowsTheBoundCurrency) {
    Bind();
    // The escaped literal stands for a backslash, "%s" and a hyphen. The currency's prefix and
    // suffix go around the placeholder, so the empty prefix and the suffix "(EUR)" below give
    // "%s(EUR)".
    EXPECT_EQ(TextOf(u"Format_Total"), "\\%s-");
    TCurrency euro("EUR", 2);
    euro.SymbolPrefix = "";
    euro.SymbolSuffix = "(EUR)";
    // A second binding replaces the first, and the same key then answers with the new currency.
    BindQuotationDll(cost_, grid_, facility_, nullptr, euro);
    EXPECT_EQ(TextOf(u"Format_Total"), "%s(EUR)");
}

TEST_F(QuotationBridge, ALanguageFileChangesTheNextText) {
    const auto file = Folder() / "lang.ini";
    // The temporary stream is destroyed at the end of this statement, which flushes and closes the
    // file before Load reads it.
    std::ofstream(file) << "[QuotationDllString]\nButtonSave_Text=Keep it\n";
    ASSERT_TRUE(Translation::TransString().GetVesmiraIni()->Load(file.string()));
    EXPECT_EQ(TextOf(u"ButtonSave_Text"), "Keep it");
}

TEST_F(QuotationBridge, TextCallbacksNeverWritePastTheBuffer) {
    // "保存して閉じる" is 7 code units: 8 with its zero.
    std::u16string buffer(10, u'#');
    // One unit too few: the call returns 0 and stores only a zero in the first unit. The nine '#'
    // checked below show that no shortened text is written.
    EXPECT_EQ(QuotationGetTransString(u"ButtonSave_Text", buffer.data(), 7), 0);
    EXPECT_EQ(buffer[0], u'\0');
    EXPECT_EQ(buffer.substr(1), std::u16string(9, u'#'));
    // Eight units fit exactly: the zero lands at index 7 and the '#' at index 8 stays untouched.
    EXPECT_EQ(QuotationGetTransString(u"ButtonSave_Text", buffer.data(), 8), 1);
    EXPECT_EQ(buffer[7], u'\0');
    EXPECT_EQ(buffer[8], u'#');
    // With size 0 there is no room even for the zero, so the result is 0.
    EXPECT_EQ(QuotationGetTransString(u"ButtonSave_Text", buffer.data(), 0), 0);
}

TEST_F(QuotationBridge, TableRowsAndTypes) {
    Fill({Item("a", "", "", "", 1), Item("b", "1200", "3", "3600"), Item("c", "", "", "500"),
          Item("", "", "", "", 2)});
    ASSERT_EQ(grid_.RowCount(), 5);
    Bind();
    EXPECT_EQ(Quotation::Host().RowCount(), 7);
    EXPECT_EQ(Quotation::Host().ColCount(), 6);
    // The index is the table row, the value its type. The five grid rows come first: 0 for the
    // header, 2 for the item of kind 1, 1 for the two of kind 0 and 3 for the one of kind 2. Two
    // summary rows, 4 and 6, follow, which makes 7 rows, and row 7 is past the end and gives -1.
    const std::vector<int> plain = {0, 2, 1, 1, 3, 4, 6, -1};
    for (int row = 0; row < 8; ++row) {
        EXPECT_EQ(QuotationGetRowType(row), plain[row]) << row;
    }
    cost_.TaxShown = true;
    Bind();
    EXPECT_EQ(Quotation::Host().RowCount(), 8);
    // The tax row, type 5, slips in between the two summary rows, so the last one moves from row 6
    // to row 7 and the end from 7 to 8. Code that looks for the total must go by the type and not
    // by a fixed row.
    const std::vector<int> taxed = {0, 2, 1, 1, 3, 4, 5, 6, -1};
    for (int row = 0; row < 9; ++row) {
        EXPECT_EQ(QuotationGetRowType(row), taxed[row]) << row;
    }
    EXPECT_EQ(QuotationGetRowType(-1), -1);

    EXPECT_EQ(ItemOf(2, 0), "b");
    EXPECT_EQ(ItemOf(2, 1), "M-b");
    EXPECT_EQ(ItemOf(2, 2), "T-b");
    // The item holds "1200"; the separator is added when the cell is read.
    EXPECT_EQ(ItemOf(2, 3), "1,200");
    EXPECT_EQ(ItemOf(2, 4), "3");
    EXPECT_EQ(ItemOf(2, 5), "3,600");
    EXPECT_EQ(ItemOf(2, 6), "");
    // Item c has an amount but no price, and the missing price stays empty instead of turning into
    // "0".
    EXPECT_EQ(ItemOf(3, 3), "");
    EXPECT_EQ(ItemOf(3, 5), "500");
    // Row 5 has type 4 and sums the amounts above it: 3600 + 500 = 4,100, with the empty amounts
    // adding nothing.
    EXPECT_EQ(ItemOf(5, 5), "4,100");
    EXPECT_EQ(ItemOf(5, 0), "");
    // A row or column beyond the end reads as empty text, while a negative row is refused with -1.
    EXPECT_EQ(ItemOf(9, 5), "");
    EXPECT_EQ(ItemOf(-1, 0), "<-1>");
    // Row 0: length 0, then an empty text and 1.
    EXPECT_EQ(QuotationGetItem(0, 0, nullptr, 0), 0);
    char16_t one[1] = {u'#'};
    EXPECT_EQ(QuotationGetItem(0, 0, one, 1), 1);
    EXPECT_EQ(one[0], u'\0');
}

TEST_F(QuotationBridge, TaxAndTotalTexts) {
    Fill({Item("a", "1000", "1", "1000")});
    cost_.TaxShown = true;
    cost_.TaxPercent = 8.0;
    Bind();
    // With one item, row 2 is the subtotal, row 3 the tax and row 4 the total: 1000 at 8 percent
    // gives 80, and 1000 + 80 = 1,080.
    EXPECT_EQ(ItemOf(2, 5), "1,000");
    EXPECT_EQ(QuotationGetRowType(3), 5);
    EXPECT_EQ(ItemOf(3, 5), "80");
    EXPECT_EQ(ItemOf(4, 5), "1,080");
    cost_.TaxShown = false;
    Bind();
    // Without tax the total moves up to row 3 and equals the subtotal, although TaxPercent is
    // still 8.
    EXPECT_EQ(QuotationGetRowType(3), 6);
    EXPECT_EQ(ItemOf(3, 5), "1,000");
    EXPECT_EQ(QuotationGetRowType(4), -1);
}

TEST_F(QuotationBridge, UnboundGridGivesMinusOne) {
    // A fresh state is not reachable once bound; an unbound row of the grid
    // (no binding) is -1 all the same.
    GA::TCostGrid bare;
    // SetRows makes rows without tying items to them. Such a row has type -1, yet its cell reads
    // as empty text and not as the "<-1>" of a refused row.
    bare.SetRows(3);
    BindQuotationDll(cost_, bare, facility_, nullptr, yen_);
    EXPECT_EQ(QuotationGetRowType(1), -1);
    EXPECT_EQ(ItemOf(1, 0), "");
}

TEST_F(QuotationBridge, ClientAndContact) {
    facility_.ClientName = "山田様";
    facility_.ContactPersonnel = "";
    Bind();
    // Three code units, although the name takes nine bytes in UTF-8; a buffer of four therefore
    // holds it with its zero.
    EXPECT_EQ(QuotationGetClientName(nullptr, 0), 3);
    char16_t buffer[4] = {u'#', u'#', u'#', u'#'};
    EXPECT_EQ(QuotationGetClientName(buffer, 4), 1);
    EXPECT_EQ(std::u16string(buffer), u"山田様");
    EXPECT_EQ(QuotationGetContactPersonel(nullptr, 0), 0);
    buffer[0] = u'#';
    // An empty contact returns 0 but still stores the zero, so 0 here means "no text".
    // QuotationGetItem differs: it returns 1 for an empty cell that fits.
    EXPECT_EQ(QuotationGetContactPersonel(buffer, 4), 0);
    EXPECT_EQ(buffer[0], u'\0');
    EXPECT_EQ(Quotation::Host().ClientName(), "山田様");
}

// Writes each word as four bytes, low byte first, whatever the byte order of the machine. The cast
// to unsigned before the shift makes -1 come out as four FF bytes. The tail follows the words as
// page text.
std::string Block(const std::vector<int32_t>& words, const std::string& tail = {}) {
    std::string block;
    for (int32_t w : words) {
        for (int i = 0; i < 4; ++i) {
            block.push_back(static_cast<char>((static_cast<uint32_t>(w) >> (8 * i)) & 0xFF));
        }
    }
    return block + tail;
}

TEST_F(QuotationBridge, PageBlocksAreCheckedAgainstTheirSize) {
    // The views point into the parsed block and own nothing, so each block has to outlive the use
    // of its pages.
    std::vector<std::string_view> pages;
    const std::string two = Quotation::MakePageBlock({"abc", "de"});
    ASSERT_TRUE(ParsePageBlock(two.data(), static_cast<int32_t>(two.size()), pages));
    ASSERT_EQ(pages.size(), 2u);
    EXPECT_EQ(pages[0], "abc");
    EXPECT_EQ(pages[1], "de");
    struct TCase {
        std::string block;
        bool ok;
    };
    // A block is a count, then an offset and a length for each page, then the text, with offsets
    // counted from the start of the block. Block({1, 12, 3}, "xyz") is 15 bytes long and its page
    // ends exactly there, 12 + 3 = 15; a length of 4 would reach 16, and an offset of 16 is
    // refused even with length 0. A count of 1000000 would need eight million bytes of pairs. The
    // two-byte case gives its length explicitly because the literal contains a zero.
    const TCase cases[] = {
        {Block({0}), true},
        {Block({1, 12, 3}, "xyz"), true},
        {Block({1, 12, 4}, "xyz"), false},  // length past the end
        {Block({1, 16, 0}, "xyz"), false},  // offset past the end
        {Block({1, -1, 2}, "xyz"), false},  // negative offset
        {Block({1, 12, -1}, "xyz"), false}, // negative length
        {Block({-1}), false},               // negative count
        {Block({1000000}), false},          // more pages than pairs
        {std::string("\1\0", 2), false},    // no count
    };
    for (const TCase& c : cases) {
        EXPECT_EQ(ParsePageBlock(c.block.data(), static_cast<int32_t>(c.block.size()), pages), c.ok)
            << c.block.size();
        // The valid case before left a page in the vector, so this shows that a refused block also
        // clears earlier results.
        if (!c.ok) {
            EXPECT_TRUE(pages.empty());
        }
    }
}

TEST_F(QuotationBridge, PrintAndPreviewHandOnPagesAndRefuseBadBlocks) {
    std::vector<std::size_t> printed;
    std::vector<std::size_t> previewed;
    TQuotationBridgeUi ui;
    ui.PrintPages = [&](const std::vector<std::string_view>& pages, Common::Print::TPrinter*,
                        void*) {
        printed.push_back(pages.size());
        return 1;
    };
    ui.PreviewPages = [&](const std::vector<std::string_view>& pages) {
        previewed.push_back(pages.size());
    };
    SetQuotationBridgeUi(ui);
    // Count 0: no pages, no message.
    TRecordingSink sink;
    const std::string none = Block({0});
    // A count of 0 is a valid block: the hook still runs, with an empty list, and its 1 is passed
    // back.
    EXPECT_EQ(QuotationPrintPrint(none.data(), 4, nullptr), 1);
    EXPECT_EQ(QuotationPrintPreview(none.data(), 4), 1);
    EXPECT_EQ(printed, std::vector<std::size_t>{0});
    EXPECT_EQ(previewed, std::vector<std::size_t>{0});
    EXPECT_TRUE(sink.Shown().empty());
    // An offset past the block: nothing printed, and it says so.
    const std::string bad = Block({1, 100, 2}, "xy");
    // The refused block also returns 1, so the result does not tell whether pages were printed.
    // Only the message and the hook that did not run do.
    EXPECT_EQ(QuotationPrintPrint(bad.data(), static_cast<int32_t>(bad.size()), nullptr), 1);
    EXPECT_EQ(QuotationPrintPreview(bad.data(), static_cast<int32_t>(bad.size())), 1);
    EXPECT_EQ(printed.size(), 1u);
    EXPECT_EQ(previewed.size(), 1u);
    ASSERT_EQ(sink.Shown().size(), 2u);
    EXPECT_EQ(sink.Shown()[0].type, Message::mtError);
    // Without a print hook there is no printer: 0.
    SetQuotationBridgeUi({});
    EXPECT_EQ(QuotationPrintPrint(none.data(), 4, nullptr), 0);
}

TEST_F(QuotationBridge, LibraryRendersThroughItsFrontEndIntoTheCallbacks) {
    Fill({Item("a", "1200", "3", "3600")});
    std::vector<std::string> got;
    TQuotationBridgeUi ui;
    ui.PreviewPages = [&](const std::vector<std::string_view>& pages) {
        for (auto p : pages) {
            // The views refer to the page block, so the texts are copied while the hook is still
            // running.
            got.emplace_back(p);
        }
    };
    SetQuotationBridgeUi(ui);
    Quotation::TFrontEnd front;
    front.RenderPages = [](const Quotation::TDocument& d) {
        // The title comes from the document and the price from the host, so one rendering covers
        // both ways data reaches the library.
        return std::vector<std::string>{d.Elements[Quotation::ElementTitle].Text,
                                        Quotation::Host().Item(1, 3)};
    };
    Quotation::SetFrontEnd(front);
    // No Bind comes before this call: the host can read "1,200" while rendering because the
    // preview works on the grid it is given.
    EXPECT_TRUE(PreviewQuotation(cost_, grid_, facility_, nullptr, nullptr, yen_));
    EXPECT_EQ(got, (std::vector<std::string>{"見積書名称", "1,200"}));
    // Previewing a default document does not store it in the cost record.
    EXPECT_FALSE(cost_.Quotation.has_value());
}

TEST_F(QuotationBridge, EditKeepsTheDialogsDocumentOnlyWhenKept) {
    Fill({Item("a", "1200", "3", "3600")});
    // Without a dialog nothing changes.
    EXPECT_FALSE(EditQuotation(cost_, grid_, facility_, nullptr, yen_));
    EXPECT_FALSE(cost_.Quotation.has_value());

    bool keep = true;
    Quotation::TFrontEnd front;
    front.OpenDialog = [&](void*) {
        // The dialog changes the current document in place; its return value decides whether
        // EditQuotation writes the result to the record.
        Quotation::CurrentDocument().Elements[Quotation::ElementClientCompany].Text =
            Quotation::Host().ClientName();
        return keep;
    };
    Quotation::SetFrontEnd(front);
    facility_.ClientName = "株式会社ベスミラ";
    ASSERT_TRUE(EditQuotation(cost_, grid_, facility_, nullptr, yen_));
    ASSERT_TRUE(cost_.Quotation.has_value());
    Quotation::TDocument stored;
    // The view takes an explicit size because the stored bytes may contain zeros, at which a plain
    // C string would end.
    ASSERT_TRUE(Quotation::LoadDocumentBytes(
        std::string_view(cost_.Quotation->data(), cost_.Quotation->size()), stored));
    EXPECT_EQ(stored.Elements[Quotation::ElementClientCompany].Text, "株式会社ベスミラ");

    const auto before = *cost_.Quotation;
    keep = false;
    facility_.ClientName = "other";
    // The hook has already put "other" into the current document, but false discards that edit and
    // the stored bytes stay the same.
    EXPECT_FALSE(EditQuotation(cost_, grid_, facility_, nullptr, yen_));
    EXPECT_EQ(*cost_.Quotation, before);
}

// Kept with nothing changed: false, and the record as it was, with or
// without a quotation.
TEST_F(QuotationBridge, KeptWithNothingChangedLeavesTheRecord) {
    Fill({Item("a", "1200", "3", "3600")});
    bool change = false;
    Quotation::TFrontEnd front;
    front.OpenDialog = [&](void*) {
        if (change) {
            Quotation::CurrentDocument().Elements[Quotation::ElementTitle].Text = "Kept";
        }
        // The dialog is kept every time, so a false from EditQuotation can come only from the
        // document being unchanged.
        return true;
    };
    Quotation::SetFrontEnd(front);
    // An untouched default document is not stored, so opening and keeping the dialog does not by
    // itself create a quotation.
    EXPECT_FALSE(EditQuotation(cost_, grid_, facility_, nullptr, yen_));
    EXPECT_FALSE(cost_.Quotation.has_value());
    change = true;
    ASSERT_TRUE(EditQuotation(cost_, grid_, facility_, nullptr, yen_));
    ASSERT_TRUE(cost_.Quotation.has_value());
    const auto kept = *cost_.Quotation;
    change = false;
    EXPECT_FALSE(EditQuotation(cost_, grid_, facility_, nullptr, yen_));
    EXPECT_EQ(*cost_.Quotation, kept);
}

TEST_F(QuotationBridge, ForeignBytesAreKeptAndEditingAsksFirst) {
    const std::vector<char> foreign = {'O', 'L', 'D', '\0', '\x7f'};
    cost_.Quotation = foreign;
    Fill({});
    bool opened = false;
    Quotation::TFrontEnd front;
    front.OpenDialog = [&](void*) {
        opened = true;
        return true;
    };
    Quotation::SetFrontEnd(front);
    TRecordingSink sink;
    // Declining the confirmation has to stop the edit before the dialog opens, since keeping a new
    // document would overwrite the foreign bytes.
    sink.Answer(Message::mrNo);
    EXPECT_FALSE(EditQuotation(cost_, grid_, facility_, nullptr, yen_));
    EXPECT_FALSE(opened);
    EXPECT_EQ(*cost_.Quotation, foreign);
    ASSERT_EQ(sink.Shown().size(), 1u);
    EXPECT_EQ(sink.Shown()[0].type, Message::mtConfirmation);

    // Loaded and saved back without the dialog: unchanged.
    const auto n = static_cast<int32_t>(foreign.size());
    // Bytes that are not a known document are held as they are, so a load and save without an edit
    // returns all five, the inner zero included.
    _LoadDocument(foreign.data(), &n);
    int32_t size = 0;
    _SaveDocument(nullptr, &size);
    std::vector<char> back(static_cast<std::size_t>(size));
    _SaveDocument(back.data(), &size);
    EXPECT_EQ(back, foreign);

    sink.Answer(Message::mrYes);
    // Here true comes back although the hook changed nothing, unlike with a document that was
    // already readable: the foreign bytes are replaced by a document with a proper header.
    EXPECT_TRUE(EditQuotation(cost_, grid_, facility_, nullptr, yen_));
    EXPECT_TRUE(opened);
    EXPECT_TRUE(Quotation::HasDocumentHeader(
        std::string_view(cost_.Quotation->data(), cost_.Quotation->size())));
}

TEST_F(QuotationBridge, SaveDocumentIntoAShortBufferWritesNothing) {
    _CreateDocument();
    int32_t size = 0;
    _SaveDocument(nullptr, &size);
    ASSERT_GT(size, 8);
    std::vector<char> buffer(static_cast<std::size_t>(size), '#');
    int32_t small = size - 1;
    // One byte short: the buffer stays untouched and the needed size is stored in small, so a
    // caller can allocate that much and call again.
    _SaveDocument(buffer.data(), &small);
    EXPECT_EQ(small, size);
    EXPECT_EQ(buffer, std::vector<char>(static_cast<std::size_t>(size), '#'));
}

TEST_F(QuotationBridge, TemplatesRoundTripAndFailuresSaySo) {
    Bind();
    _CreateDocument();
    // A text that a new document does not have, so the comparison after loading cannot succeed by
    // way of defaults.
    Quotation::CurrentDocument().RemarksText = "納期は受注後2週間";
    int32_t size = 0;
    _SaveDocument(nullptr, &size);
    std::vector<char> saved(static_cast<std::size_t>(size));
    _SaveDocument(saved.data(), &size);

    const std::string path = (Folder() / "standard.sqt").string();
    TQuotationBridgeUi ui;
    ui.AskSaveTemplatePath = [&](void*) { return path; };
    ui.AskLoadTemplatePath = [&](void*) { return path; };
    SetQuotationBridgeUi(ui);
    EXPECT_EQ(QuotationSaveTemplate(nullptr), 1);
    // Drops the remarks from the current document; only the template file can bring them back.
    _CreateDocument();
    EXPECT_EQ(QuotationLoadTemplate(nullptr), 1);
    int32_t again = 0;
    _SaveDocument(nullptr, &again);
    std::vector<char> loaded(static_cast<std::size_t>(again));
    _SaveDocument(loaded.data(), &again);
    EXPECT_EQ(loaded, saved);

    TRecordingSink sink;
    // The folder "no" does not exist, so writing and reading both fail, each with its own message.
    const std::string missing = (Folder() / "no" / "such.sqt").string();
    ui.AskSaveTemplatePath = [&](void*) { return missing; };
    ui.AskLoadTemplatePath = [&](void*) { return missing; };
    SetQuotationBridgeUi(ui);
    EXPECT_EQ(QuotationSaveTemplate(nullptr), 0);
    EXPECT_EQ(QuotationLoadTemplate(nullptr), 0);
    ASSERT_EQ(sink.Shown().size(), 2u);
    EXPECT_NE(sink.Shown()[0].text.find(missing), std::string::npos);
    // The failed load left the document as it was.
    EXPECT_EQ(Quotation::CurrentDocument().RemarksText, "納期は受注後2週間");
    // Cancelled dialogs: 0, nothing shown.
    SetQuotationBridgeUi({});
    EXPECT_EQ(QuotationSaveTemplate(nullptr), 0);
    EXPECT_EQ(QuotationLoadTemplate(nullptr), 0);
    EXPECT_EQ(sink.Shown().size(), 2u);
}

TEST(QuotationTexts, Utf16ConversionKeepsTextAndReplacesMalformedBytes) {
    // One character for each UTF-8 length from one to four bytes; the last takes two units, a
    // surrogate pair, in UTF-16.
    const std::string mixed = "a\u00e9\u898b\U0001F600";
    EXPECT_EQ(Utf8ToUtf16(mixed), std::u16string(u"a\u00e9\u898b\U0001F600"));
    EXPECT_EQ(Utf16ToUtf8(Utf8ToUtf16(mixed)), mixed);
    struct TCase {
        std::string in;
        std::u16string out;
    };
    // Each byte that cannot be decoded becomes its own U+FFFD, so the two bytes of a cut-off
    // character give two marks and a surrogate written in three bytes gives three. Decoding goes
    // on with the next byte, which is why the y after a stray byte survives.
    const TCase cases[] = {
        {"\xff", u"\uFFFD"},                     // no lead byte
        {"\xe8\xa6", u"\uFFFD\uFFFD"},           // cut short
        {"\xc0\xaf", u"\uFFFD\uFFFD"},           // overlong
        {"\xed\xa0\x80", u"\uFFFD\uFFFD\uFFFD"}, // a surrogate
        {"x\x80y", u"x\uFFFDy"},
    };
    for (const TCase& c : cases) {
        EXPECT_EQ(Utf8ToUtf16(c.in), c.out) << c.in.size();
    }
    // A lone surrogate becomes U+FFFD.
    EXPECT_EQ(Utf16ToUtf8(std::u16string(1, char16_t(0xD800))), "\xef\xbf\xbd");
    EXPECT_TRUE(TerminatedUtf16(nullptr).empty());
}

// The document's byte form.
TEST(QuotationDocument, SavedLoadedAndSavedAgainIsByteIdentical) {
    // The lookup returns the key itself with a prefix, so each default text tells which key filled
    // it.
    Quotation::TDocument d =
        Quotation::NewDocument([](const char* key) { return std::string("t:") + key; });
    EXPECT_EQ(d.Elements[Quotation::ElementTitle].Text, "t:InitVal_Title");
    EXPECT_EQ(d.Headings[Quotation::HeadingMinus], "t:InitVal_Minus");
    EXPECT_EQ(d.Elements[Quotation::ElementTitle].Font.Name, "t:InitVal_Font");
    // Flags, sizes, a table type and texts are moved away from what NewDocument gave; a field left
    // out when saving would come back different and fail the comparison with d.
    d.Elements[Quotation::ElementDate].Visible = false;
    d.Elements[Quotation::ElementRemarks].Font.Italic = true;
    d.Elements[Quotation::ElementRemarks].Font.Size = 13;
    d.SubjectTableType = Quotation::SubjectType3;
    d.Subject[Quotation::SubjectDeadline].Content = "2027/01/31";
    d.RemarksFrame = false;
    d.DateOnLaterPages = true;
    const std::string bytes = Quotation::SaveDocumentBytes(d);
    Quotation::TDocument read;
    ASSERT_TRUE(Quotation::LoadDocumentBytes(bytes, read));
    EXPECT_EQ(read, d);
    EXPECT_EQ(Quotation::SaveDocumentBytes(read), bytes);
}

TEST(QuotationDocument, DamagedBytesAreRefusedAndChangeNothing) {
    Quotation::TDocument d = Quotation::NewDocument([](const char*) { return std::string("x"); });
    const std::string bytes = Quotation::SaveDocumentBytes(d);
    Quotation::TDocument target;
    target.RemarksText = "kept";
    std::string error;
    std::string newer = bytes;
    // The version starts at byte 8, right after the eight bytes of the marker. Versions 0 and 2
    // are both refused.
    newer[8] = 2; // version 2
    std::string older = bytes;
    older[8] = 0; // version 0: before the first
    // Beyond the wrong marker and versions, a single byte missing or left over is enough for a
    // refusal, so a document has to end exactly where its data ends.
    const std::vector<std::string> damaged = {
        std::string(),
        bytes.substr(0, 8),
        bytes.substr(0, bytes.size() - 1),
        bytes + "x",
        "VSMQUOTX" + bytes.substr(8),
        newer,
        older,
        bytes.substr(0, bytes.size() - 1) + "\x08",
    };
    for (const std::string& b : damaged) {
        EXPECT_FALSE(Quotation::LoadDocumentBytes(b, target, &error)) << b.size();
        EXPECT_FALSE(error.empty());
        // The target keeps its old content even when the damage sits in the last byte, after
        // everything else could be read.
        EXPECT_EQ(target.RemarksText, "kept");
    }
}

} // namespace

} // namespace economics_quotation_test_file
