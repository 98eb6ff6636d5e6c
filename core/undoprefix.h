#pragma once
// The prefixes of the generated command names ("[追加]" and so on), program
// strings of the section Undo.

#include <string>

namespace Dvk::Command {

enum class TUndoPrefix { Add, Set, Del };

std::string UndoPrefix(TUndoPrefix kind);

} // namespace Dvk::Command
