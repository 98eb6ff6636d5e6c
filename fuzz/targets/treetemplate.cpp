// The tree template reader: any bytes read into a tree either fail with a
// message and leave the tree as it was, or give a tree whose values lie in
// their ranges and whose template reads back to the same file.

#include "fuzz/fuzztarget.h"

#include "model/tree.h"
#include "objectdialogs/treetemplate.h"

namespace FuzzTreeTemplate {

using ObjectDialogs::ReadTreeTemplateBytes;
using ObjectDialogs::TreeTemplateBytes;

// Compares exactly, without a tolerance, because it serves to show that a refused read changed
// nothing. The sizes come first so that the index is valid in both profiles.
bool SameTemplateValues(const TTree& a, const TTree& b) {
    if (a.Profile.size() != b.Profile.size()) {
        return false;
    }
    for (std::size_t i = 0; i < a.Profile.size(); ++i) {
        if (a.Profile[i].x != b.Profile[i].x || a.Profile[i].y != b.Profile[i].y) {
            return false;
        }
    }
    return a.TrunkRadius == b.TrunkRadius && a.Kakusu == b.Kakusu && a.ShedMonths == b.ShedMonths &&
           a.ShedRate == b.ShedRate && a.ColorMain == b.ColorMain &&
           a.ColorMainShade == b.ColorMainShade && a.ColorSub == b.ColorSub &&
           a.ColorSubShade == b.ColorSubShade && a.IsOwnColor == b.IsOwnColor;
}

// The tree gets a shape and its own colours before the read, so that a reader that clears or fills
// fields and fails afterwards is caught by the comparison with the copy.
void Read(std::string_view data) {
    TTree tree;
    tree.SetDefaultShape();
    tree.IsOwnColor = true;
    const TTree before(tree);
    const ObjectDialogs::TTreeTemplateError error = ReadTreeTemplateBytes(data, tree);
    if (error) {
        VSM_FUZZ_CHECK(SameTemplateValues(tree, before));
        VSM_FUZZ_CHECK(!error.Text().empty());
        return;
    }
    VSM_FUZZ_CHECK(tree.Kakusu >= TTree::kMinSides && tree.Kakusu <= TTree::kMaxSides);
    VSM_FUZZ_CHECK(tree.ShedRate >= 0 && tree.ShedRate <= 100);
    // The comparison is also false for NaN, so a radius that is not a number fails here too.
    VSM_FUZZ_CHECK(tree.TrunkRadius >= 0.0);
    // What was read writes a template that reads back to itself.
    const std::string written = TreeTemplateBytes(tree);
    // Starts as a plain tree, not as a copy, so that shaped values can only come from the
    // template. Bytes are compared rather than the fields of tree and back, so rounding in the
    // first writing does no harm as long as the second gives the same text.
    TTree back;
    VSM_FUZZ_CHECK(!ReadTreeTemplateBytes(written, back));
    VSM_FUZZ_CHECK(TreeTemplateBytes(back) == written);
}

void Seeds(const Fuzz::TSeedSink& seed) {
    TTree plain;
    seed("default", TreeTemplateBytes(plain));
    TTree shaped;
    shaped.SetDefaultShape();
    // The first and the last month index, 0 and 11.
    shaped.SetShedMonth(0, 1);
    shaped.SetShedMonth(11, 1);
    shaped.ShedRate = 40;
    shaped.Kakusu = 8;
    shaped.ColorMain = 0x0000FF;
    seed("shaped", TreeTemplateBytes(shaped));
    // A root of another name, and elements that the shaped template does not stand for.
    seed("other-root",
         "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<Baum><lineNumber>4</lineNumber>"
         "<extra/><color><trunk>$102030</trunk></color></Baum>\n");
    seed("lower-case-off", "<Tree><shedLeaves><jan>off</jan></shedLeaves></Tree>");
    seed("point-without-y",
         "<Tree><pointList><point><x>1</x><y>2</y></point><point><x>3</x></point>"
         "</pointList></Tree>");
    // The rate of 150 lies above the 100 that Read allows after success, so the reader has to
    // refuse the file or bring the value into range. The radius has blanks around it, and the
    // comment holds bytes that are not UTF-8.
    seed("shift-jis-comment", std::string("<?xml version=\"1.0\" encoding=\"Shift_JIS\"?>\r\n"
                                          "<Tree><!-- \x8e\xf7\x96\xd8 --><shedRate>150</shedRate>"
                                          "<trunkRadius> 0.45 </trunkRadius></Tree>\r\n"));
    seed("not-xml", "<Tree><pointList>");
}

} // namespace FuzzTreeTemplate

VSM_FUZZ_TARGET(treetemplate, FuzzTreeTemplate::Read, FuzzTreeTemplate::Seeds)
