// The map service's location answers (XML) as the geocoder reads them: the
// point and the address of the first location, or code 2.

#include "fuzz/fuzztarget.h"

#include "sitetools/mapinputconverter.h"
#include "sitetools/mappage.h"

#include <cmath>

namespace FuzzLocationAnswer {

// The same raw bytes go to three readers in turn, with no check beforehand that they are XML or
// valid UTF-8.
void Read(std::string_view data) {
    const std::string text(data);
    Cad::TMapInputConverter point("q", "ja");
    const int code = point.ParsePoint(text);
    VSM_FUZZ_CHECK(code == 0 || code == 2);
    if (code == 0) {
        // Only finiteness is required, not a place on the globe: a latitude of 500 would pass
        // here.
        VSM_FUZZ_CHECK(std::isfinite(point.GetLatitude()) && std::isfinite(point.GetLongitude()));
    }
    // A second converter keeps anything the point parse stored out of this result; the two codes
    // need not agree.
    Cad::TMapInputConverter address("q", "ja");
    const int addressCode = address.ParseAddress(text);
    VSM_FUZZ_CHECK(addressCode == 0 || addressCode == 2);
    // The page's answers go through the same decoding.
    Cad::DraftPicture::DecodeAddress(text);
}

void Seeds(const Fuzz::TSeedSink& seed) {
    seed("full",
         "<?xml version=\"1.0\" encoding=\"utf-8\"?><Response><ResourceSets><ResourceSet>"
         "<Resources><Location><Point><Latitude>35.681236</Latitude><Longitude>139.767125"
         "</Longitude></Point><Address><AdminDistrict>Tokyo</AdminDistrict><FormattedAddress>"
         "Marunouchi 1</FormattedAddress></Address></Location></Resources></ResourceSet>"
         "</ResourceSets></Response>");
    seed("no-location", "<Response><ResourceSets><ResourceSet><Resources/></ResourceSet>"
                        "</ResourceSets></Response>");
    // 1e999 exceeds the largest double, about 1.8e308, and abc is no number, so neither text gives
    // a finite coordinate.
    seed("bad-number", "<Response><ResourceSets><ResourceSet><Resources><Location><Point>"
                       "<Latitude>1e999</Latitude><Longitude>abc</Longitude></Point></Location>"
                       "</Resources></ResourceSet></ResourceSets></Response>");
    // Percent escapes for the decoder rather than XML: the UTF-8 bytes of 東 and of U+2212, then
    // %zz without hex digits and %4 one digit short.
    seed("encoded", "%e6%9d%b1%e2%88%92%zz%4");
}

} // namespace FuzzLocationAnswer

VSM_FUZZ_TARGET(locationanswer, FuzzLocationAnswer::Read, FuzzLocationAnswer::Seeds)
