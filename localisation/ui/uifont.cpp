#include "localisation/ui/uifont.h"

#include "core/programstate.h"

#include <QFont>
#include <QWidget>

#include <algorithm>
#include <cmath>

namespace {

struct TFaceSubstitute {
    const char* windowsFace;
    QStringList linuxFaces;
};

constexpr int kSubstituteCount = 7;

// Proportional Japanese faces first for the proportional Windows faces.
const TFaceSubstitute& Substitutes(int i) {
    static const TFaceSubstitute table[kSubstituteCount] = {
        {"ＭＳ Ｐゴシック", {"IPAPGothic", "IPAGothic", "Noto Sans CJK JP"}},
        {"MS PGothic", {"IPAPGothic", "IPAGothic", "Noto Sans CJK JP"}},
        {"ＭＳ ゴシック", {"IPAGothic", "IPAPGothic", "Noto Sans Mono CJK JP"}},
        {"メイリオ", {"IPAPGothic", "IPAGothic", "Noto Sans CJK JP"}},
        {"Meiryo", {"IPAPGothic", "IPAGothic", "Noto Sans CJK JP"}},
        {"Arial", {"Liberation Sans", "Arimo", "DejaVu Sans"}},
        {"Tahoma", {"DejaVu Sans", "Liberation Sans"}},
    };
    return table[i];
}

} // namespace

QStringList UiFontFamilies(const QString& faceName) {
    QStringList families;
    for (int i = 0; i < kSubstituteCount; ++i) {
        if (faceName.compare(QString::fromUtf8(Substitutes(i).windowsFace), Qt::CaseInsensitive) ==
            0) {
            families = Substitutes(i).linuxFaces;
            break;
        }
    }
    if (!faceName.isEmpty() && !families.contains(faceName)) {
        families.append(faceName);
    }
    // Japanese texts still find glyphs when a Western face is chosen.
    for (const char* fallback : {"DejaVu Sans", "IPAPGothic"}) {
        if (!families.contains(QString::fromLatin1(fallback))) {
            families.append(QString::fromLatin1(fallback));
        }
    }
    return families;
}

void ApplyUiFont(QFont& font) {
    const TProgramState& state = ProgramState();
    font.setFamilies(UiFontFamilies(QString::fromStdString(state.FontName)));
    const int height = state.FontHeight;
    if (height < 0) {
        font.setPixelSize(-height);
    } else if (height > 0) {
        // A cell height includes the internal leading, about a fifth of it.
        font.setPixelSize(std::max(1, static_cast<int>(std::lround(height * 0.8))));
    }
}

void ApplyUiFont(QWidget* widget) {
    if (!widget) {
        return;
    }
    QFont font = widget->font();
    ApplyUiFont(font);
    widget->setFont(font);
}
