/*
 * Any dialog result other than mrYes refuses the deletion.
 */
#include "roofplan/planconfirm.h"

#include "core/message.h"

namespace Cad::Fusezu {

bool TConfirmPlan::Confirm() const {
    Message::TConfirmDialog dialog;
    return dialog.Show(question_) == Message::mrYes;
}

} // namespace Cad::Fusezu
