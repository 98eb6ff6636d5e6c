// A bound text whose value the user typed (the facility's texts) is shown as
// typed: markup in it is text, while the memo keeps the tags of the program's
// own texts.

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

TEST(BoundMarkup, AFacilityTextIsShownAsTyped) {
    const std::string typed = "<b>Yamada</b> & <i>Co</i> <br>x";
    const std::string xml = "<?xml version=\"1.0\" encoding=\"UTF-8\"?><Facility><FacilityName>"
                            "&lt;b&gt;Yamada&lt;/b&gt; &amp; &lt;i&gt;Co&lt;/i&gt; &lt;br&gt;x"
                            "</FacilityName></Facility>";
    ResetHost();
    RegisterAll(nullptr);
    Host().Respond = [&](const std::string& which, const std::vector<int32_t>&) -> ReportObject {
        if (which == "facility") {
            return {const_cast<char*>(xml.data()), static_cast<int32_t>(xml.size()), 0, &gOwner};
        }
        return {nullptr, 0, StatusOk, nullptr};
    };
    ReferenceStatus name;
    name.SetValues(11, 0, 0, -1, -1, -1, -1, -1); // the facility's name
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
    ResetHost();
}

} // namespace reportlib_boundmarkup_test_file
