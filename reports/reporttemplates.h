#pragma once
// The fixed templates of the print and preview commands, by kind: 1 3D CAD
// view, 3 power, 4 yearly graph, 5 cost recovery, 6 electricity charges, each
// in a portrait and a landscape form, and 9 the facility record in one form.
// The files lie under the program folder (data/Template of the sources).

namespace Report::Custom {

// The template's path under the program folder in the stored Windows form;
// empty for a kind without a template.
const char* TemplateFileName(int kind, bool landscape);

} // namespace Report::Custom
