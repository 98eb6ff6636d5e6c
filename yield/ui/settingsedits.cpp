/*
 * Supplies shared pieces of the settings dialogs: a binding that joins an edit to its check, exit
 * and key rules, a drawn hint mark, and pictures loaded from disk.
 */
#include "yield/ui/settingsedits.h"

#include "core/inputcheck.h"
#include "core/numformat.h"
#include "core/programstate.h"
#include "core/ui/dialogcontrols.h"
#include "platform/files.h"

#include <QLineEdit>
#include <QPainter>
#include <QPixmap>

namespace YieldSettingsUi {

void BindValueEdit(QLineEdit* edit, const QObject* context,
                   std::function<bool(const std::string&)> typing,
                   std::function<std::string(const std::string&)> exit, void (*filter)(char&)) {
    // The exit hook captures the edit and the rule by value, because it runs after this function
    // has returned.
    DialogControls::BindNumberEdit(
        edit, context, std::move(typing),
        [edit, exit] { DialogControls::SetText(edit, exit(DialogControls::Text(edit))); }, filter);
}

void FilterNumericChar(char& key) {
    FilterNumericKey(key);
}

QPixmap HintIcon(int size, char mark) {
    QPixmap picture(size, size);
    picture.fill(Qt::transparent);
    QPainter p(&picture);
    p.setRenderHint(QPainter::Antialiasing);
    p.setBrush(QColor(0x2f, 0x6f, 0xc0));
    p.setPen(Qt::NoPen);
    // One pixel stays free on every side so the smoothed edge is not cut: size 20 gives an
    // 18-pixel circle and a 12-pixel letter.
    const QRect circle(1, 1, size - 2, size - 2);
    p.drawEllipse(circle);
    p.setPen(Qt::white);
    QFont font = p.font();
    font.setBold(true);
    font.setPixelSize(size * 3 / 5);
    p.setFont(font);
    p.drawText(circle, Qt::AlignCenter, QString(QChar(mark)));
    return picture;
}

QPixmap ProgramPicture(const std::string& name) {
    QPixmap picture;
    const std::string path = Platform::Files::NativePath(ProgramFolder() + "\\Images\\" + name);
    if (Platform::Files::FileExists(path)) {
        picture.load(QString::fromStdString(path));
    }
    return picture;
}

} // namespace YieldSettingsUi
