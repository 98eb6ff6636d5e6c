/*
 * Checks the text of Qt fields against the code page a save writes and shows the outcome as colour
 * and tool tip. WatchSavedText stores the limit and its message on the widget itself, so the later
 * check needs nothing but the widget pointer. Each text change and the final pass of
 * CheckSavedTextFields use the same SavedTextProblem, so the colour and the refusal agree. Grid
 * cells take a separate path, with no length limit.
 */
#include "core/ui/savedtextfield.h"

#include "core/message.h"
#include "core/savedtext.h"
#include "core/ui/editregulation.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTableWidgetItem>
#include <QVariant>

namespace {

constexpr const char* kMaxBytes = "vsmSavedTextMaxBytes";
constexpr const char* kTooLong = "vsmSavedTextTooLong";

// A widget of another kind reads as empty text.
std::string FieldText(const QWidget* field) {
    if (const auto* edit = qobject_cast<const QLineEdit*>(field)) {
        return edit->text().toStdString();
    }
    if (const auto* memo = qobject_cast<const QPlainTextEdit*>(field)) {
        return memo->toPlainText().toStdString();
    }
    if (const auto* combo = qobject_cast<const QComboBox*>(field)) {
        return combo->currentText().toStdString();
    }
    return {};
}

void ShowState(QWidget* field) {
    const std::string problem = SavedTextProblem(field);
    SetEditValidColor(field, problem.empty());
    field->setToolTip(QString::fromStdString(problem));
}

} // namespace

void WatchSavedText(QWidget* field, std::size_t maxBytes, const std::string& tooLong) {
    if (!field) {
        return;
    }
    field->setProperty(kMaxBytes, QVariant::fromValue<qulonglong>(maxBytes));
    field->setProperty(kTooLong, QString::fromStdString(tooLong));
    if (auto* edit = qobject_cast<QLineEdit*>(field)) {
        // The field is also the context object, so the connection ends with it.
        QObject::connect(edit, &QLineEdit::textChanged, field, [field] { ShowState(field); });
    } else if (auto* memo = qobject_cast<QPlainTextEdit*>(field)) {
        QObject::connect(memo, &QPlainTextEdit::textChanged, field, [field] { ShowState(field); });
    } else if (auto* combo = qobject_cast<QComboBox*>(field)) {
        QObject::connect(combo, &QComboBox::currentTextChanged, field,
                         [field] { ShowState(field); });
    }
    // Text already in the field is judged at once, before the first change.
    ShowState(field);
}

std::string SavedTextProblem(const QWidget* field) {
    if (!field) {
        return {};
    }
    // A field that was never watched has no such property: its length is unlimited, but its
    // characters are still checked.
    const QVariant limit = field->property(kMaxBytes);
    const std::size_t maxBytes =
        limit.isValid() ? static_cast<std::size_t>(limit.toULongLong()) : std::string::npos;
    const TSavedTextCheck check = CheckSavedText(FieldText(field), maxBytes);
    // Characters come before length, so a text with both problems reports the character.
    if (!check.notHeld.empty()) {
        return NotHeldCharacterText(check);
    }
    if (check.tooLong) {
        return field->property(kTooLong).toString().toStdString();
    }
    return {};
}

bool CheckSavedTextFields(std::initializer_list<QWidget*> fields) {
    for (QWidget* field : fields) {
        // A null entry gives no problem here and is passed over, so the calls on field below see a
        // real widget.
        const std::string problem = SavedTextProblem(field);
        if (!problem.empty()) {
            Message::TErrorDialog().Show(problem);
            field->setFocus();
            return false;
        }
    }
    return true;
}

void ShowSavedTextCell(QTableWidgetItem* cell) {
    if (!cell) {
        return;
    }
    const std::string problem =
        NotHeldCharacterText(CheckSavedText(cell->text().toStdString()));
    const QBrush background = problem.empty() ? QBrush() : QBrush(QColor(255, 255, 0));
    // Changing a cell's background or tip makes the table report a changed item. Comparing first
    // means that a handler of that signal which calls this again writes nothing the second time.
    if (cell->background() != background) {
        cell->setBackground(background);
    }
    const QString tip = QString::fromStdString(problem);
    if (cell->toolTip() != tip) {
        cell->setToolTip(tip);
    }
}
