// A bound text whose value holds a name (the facility's texts, the place,
// the module's maker and model, the viewpoint) is shown as typed: markup in
// it is text, while the memo keeps the tags of the program's own texts.

#include "reportlib/engine/reportmodel.h"
#include "reportlib/referencestatus.h"
#include "reportlib/reporteditor.h"
#include "reportlib/tests/fakehost.h"
#include "reportlib/ui/pagerenderer.h"

#include <QImage>
#include <QPainter>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace reportlib_boundmarkup_test_file {

using namespace Report::Custom;
using namespace Report::Engine;
using namespace Report::Ui;
using namespace ReportlibTests;

namespace {

int gOwner = 0;

QImage Rendered(const TReportObject& memo) {
    QImage image(400, 60, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    RenderObject(painter, memo);
    return image;
}

} // namespace

// A record of one element from the host, its text as the information
// records write it (escaped for XML).
struct TBoundCase {
    const char* name;
    const char* which; // the host's record
    const char* element;
    int kind, item, subItem;
};

TEST(BoundMarkup, ANameInABoundTextIsShownAsTyped) {
    const std::string typed = "<b>Yamada</b> &amp; & <i>Co</i> <br>x";
    const std::string inXml =
        "&lt;b&gt;Yamada&lt;/b&gt; &amp;amp; &amp; &lt;i&gt;Co&lt;/i&gt; &lt;br&gt;x";
    const TBoundCase cases[] = {
        {"facility name", "facility", "FacilityName", 11, 0, 0},
        {"place name", "simulation", "PlaceName", 9, 3, 0},
        {"module maker", "simulation", "Manufacture", 9, 6, 0},
        {"module model", "simulation", "Model", 9, 7, 0},
        {"viewpoint", "viewpoint", "viewsiten", 8, 0, 0},
    };
    for (const TBoundCase& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string xml = std::string("<?xml version=\"1.0\" encoding=\"UTF-8\"?><Info><") +
                                c.element + ">" + inXml + "</" + c.element + "></Info>";
        ResetHost();
        RegisterAll(nullptr);
        Host().Respond = [&](const std::string& which,
                             const std::vector<int32_t>&) -> ReportObject {
            if (which == c.which) {
                return {const_cast<char*>(xml.data()), static_cast<int32_t>(xml.size()),
                        StatusOk, &gOwner};
            }
            return {nullptr, 0, StatusOk, nullptr};
        };
        ReferenceStatus name;
        name.SetValues(c.kind, c.item, c.subItem, -1, -1, -1, -1, -1);
        TReportObject bound;
        bound.Type = TObjectType::Memo;
        bound.Left = 0;
        bound.Top = 0;
        bound.Width = 380;
        bound.Height = 40;
        bound.TagStr = name.ToText();
        RefreshBoundText(bound);
        EXPECT_TRUE(bound.AllowHTMLTags);
        EXPECT_FALSE(bound.Text.empty());

        // The same words in a memo that takes no tags.
        TReportObject plain = bound;
        plain.AllowHTMLTags = false;
        plain.Text = typed;
        EXPECT_TRUE(Rendered(bound) == Rendered(plain)) << bound.Text;

        // The program's own tags still work in a memo that takes them.
        TReportObject tagged = plain;
        tagged.AllowHTMLTags = true;
        EXPECT_FALSE(Rendered(tagged) == Rendered(plain));
    }
    ResetHost();
}

// The carbon dioxide's value is the program's own text with its subscript in
// tags: drawn as markup.
TEST(BoundMarkup, TheProgramsOwnTagsInAValueStayMarkup) {
    const std::string xml = "<?xml version=\"1.0\" encoding=\"UTF-8\"?><Info><TotalCo2>"
                            "<![CDATA[1,234 kg-CO<sub>2</sub>]]></TotalCo2></Info>";
    ResetHost();
    RegisterAll(nullptr);
    Host().Respond = [&](const std::string& which, const std::vector<int32_t>&) -> ReportObject {
        if (which == "simulation") {
            return {const_cast<char*>(xml.data()), static_cast<int32_t>(xml.size()), StatusOk,
                    &gOwner};
        }
        return {nullptr, 0, StatusOk, nullptr};
    };
    ReferenceStatus co2;
    co2.SetValues(10, 5, 0, -1, -1, -1, -1, -1);
    TReportObject bound;
    bound.Type = TObjectType::Memo;
    bound.Width = 380;
    bound.Height = 40;
    bound.TagStr = co2.ToText();
    RefreshBoundText(bound);
    EXPECT_EQ(bound.Text, "1,234 kg-CO<sub>2</sub>");
    ResetHost();
}

} // namespace reportlib_boundmarkup_test_file
