#pragma once
// Used by the generated string tables' sources only.

#include "localisation/stringtable.h"

#include <cstddef>
#include <string>

namespace Localisation {

// Visits the keys of one section of a table in catalogue order, entry advancing
// with them: one loop per section keeps the generated code small.
template <class Section, std::size_t N>
void VisitSectionTexts(Section& section, std::string Section::* const (&keys)[N],
                       const TStringEntry*& entry, const TTextVisitor& visit) {
    for (std::string Section::* key : keys) {
        visit(*entry++, section.*key);
    }
}

} // namespace Localisation
