#include "electrical/ui/numberedits.h"

#include "core/numformat.h"
#include "core/ui/dialogcontrols.h"
#include "electrical/inverterinput.h"

#include <QLineEdit>

namespace ElectricalUi {

QLineEdit* NewNumberEdit(QWidget* parent, const char* name, int left, int top, int width,
                         int height, double lo, double hi, const QObject* context,
                         std::function<void()> onExit) {
    QLineEdit* edit = DialogControls::MakeEdit(parent, name, left, top, width, 0, height);
    // The colour follows the text the exit leaves: a stored value above the
    // range, which a refused text brings back, stays yellow.
    DialogControls::BindNumberEdit(
        edit, context,
        [lo, hi](const std::string& text) { return InverterInput::IsNumberInRange(text, lo, hi); },
        std::move(onExit), FilterDecimalKey, DialogControls::TLeftColour::Checked);
    return edit;
}

} // namespace ElectricalUi
