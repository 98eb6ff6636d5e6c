/*
 * Opens the polyline dialog for a polyline and hands back the edited copy, answering 1 when
 * accepted and 2 otherwise.
 */
#include "document/ui/entityeditor.h"

#include "document/ui/formpolylineedit.h"

namespace Zuzi {

TEntityEditor MakeEntityEditor(QWidget* owner) {
    return [owner](const TEntity& entity, std::unique_ptr<TEntity>& edited) {
        const auto* polyLine = dynamic_cast<const TPolyLine*>(&entity);
        if (!polyLine) {
            return 2;
        }
        TFormPolyLineEdit form(owner, *polyLine);
        if (form.exec() != QDialog::Accepted) {
            return 2;
        }
        // Null after Delete: edited stays untouched. Otherwise a copy is needed, as the form owns
        // its result.
        if (TEntity* result = form.GetEntity()) {
            auto copy = std::make_unique<TPolyLine>();
            copy->Assign(*result);
            edited = std::move(copy);
        }
        return 1;
    };
}

} // namespace Zuzi
