// Number and length texts as typed or stored: decimal numbers, thousands
// separators, feet-and-inch and inch texts, split fields, and the texts
// formatted back from what was read.

#include "fuzz/fuzztarget.h"

#include "core/numformat.h"
#include "core/units.h"

#include <cmath>

namespace FuzzNumberText {

void Read(std::string_view data) {
    const std::string text(data);
    double value = 0.0;
    // The count returned is how much of the text was taken as a number, so it may reach the text's
    // size but never pass it.
    VSM_FUZZ_CHECK(ReadNumberPrefix(text, value) <= text.size());
    LeadingNumber(text);
    ParseNumberOrZero(text);
    try {
        value = ParseNumber(text);
    } catch (const EConvertError&) {
        // Text that ParseNumber refuses still gives a value from its leading part, so the
        // formatters below run for it too.
        value = LeadingNumber(text);
    }
    RemoveCommas(text);
    IsNumberText(text);
    IsNonNegativeNumberText(text);
    IsNonZeroIntegerText(text);
    // The strict parser runs only on text its own predicate accepted. Nothing catches an exception
    // here, so a disagreement between the two ends the run.
    if (IsFeetInchText(text)) {
        FormatFeetInch(ParseFeetInch(text));
    }
    if (IsInchText(text)) {
        FormatInches(ParseInches(text));
    }
    // Infinity and NaN stop here; the formatters get finite values of any size.
    if (std::isfinite(value)) {
        FormatNumber(value, 2);
        FormatNumberPlain(value, 3);
        FormatFixed(value, 1, ',');
        FormatMetres(value);
        FormatAngle(value);
        DoubleToText(value);
    }
    for (const char delimiter : {',', '\t'}) {
        SplitText(text, delimiter, 3);
        SplitQuotedText(text, delimiter, '"', '\\');
    }
}

void Seeds(const Fuzz::TSeedSink& seed) {
    seed("number", FormatNumber(-1234567.891, 2));
    seed("plain", FormatNumberPlain(0.000125, 6));
    seed("feet-inch", FormatFeetInch(-0.1));
    seed("inches", FormatInches(0.02));
    seed("exponent", DoubleToText(6.02e23));
    // The text is "a,b",c,\"d\" with a delimiter inside quotes and quotes behind backslashes.
    seed("quoted-fields", "\"a,b\",c,\\\"d\\\"");
}

} // namespace FuzzNumberText

VSM_FUZZ_TARGET(numbertext, FuzzNumberText::Read, FuzzNumberText::Seeds)
