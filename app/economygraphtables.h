#pragma once
// The economy engine's series as the three economy graphs read them.

#include "graphs/economygraphs.h"

class TEcono;

namespace App {

// False (and tables left as they are) while the engine holds none.
bool EconomyGraphTablesOf(const TEcono& econo, TEconomyGraphTables& tables);

} // namespace App
