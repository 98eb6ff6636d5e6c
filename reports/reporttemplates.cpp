/*
 * Maps a print kind and the page orientation to a fixed relative path. Kind 9 ignores the
 * orientation, and an unlisted kind such as 2 gives an empty string, not null. The pointers refer
 * to literals and must not be freed.
 */
#include "reports/reporttemplates.h"

namespace Report::Custom {

const char* TemplateFileName(int kind, bool landscape) {
    switch (kind) {
    case 1:
        return landscape ? "Template\\3D CAD印刷 横置き.spt" : "Template\\3D CAD印刷 縦置き.spt";
    case 3:
        return landscape ? "Template\\発電量印刷 横置き.spt" : "Template\\発電量印刷 縦置き.spt";
    case 4:
        return landscape ? "Template\\年間グラフ 横置き.spt" : "Template\\年間グラフ 縦置き.spt";
    case 5:
        return landscape ? "Template\\コスト償還グラフ 横置き.spt"
                         : "Template\\コスト償還グラフ 縦置き.spt";
    case 6:
        return landscape ? "Template\\電気料金グラフ 横置き.spt"
                         : "Template\\電気料金グラフ 縦置き.spt";
    case 9:
        return "Template\\物件登録情報.spt";
    default:
        return "";
    }
}

} // namespace Report::Custom
