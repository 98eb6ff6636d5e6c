/*
 * Maps a command kind to its prefix, read from the program strings on each call.
 */
#include "core/undoprefix.h"

#include "localisation/transstring.h"

namespace Dvk::Command {

std::string UndoPrefix(TUndoPrefix kind) {
    const Dovuvaz_VesmiraIni& ini = *Translation::TransString().GetVesmiraIni();
    switch (kind) {
    case TUndoPrefix::Add:
        return ini.Undo.Add;
    case TUndoPrefix::Set:
        return ini.Undo.Set;
    case TUndoPrefix::Del:
        return ini.Undo.Del;
    }
    // Reached only by a value that names no enumerator.
    return {};
}

} // namespace Dvk::Command
