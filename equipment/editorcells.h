#pragma once
// The cells of a database editor's grid as its rules see them: any cell store
// (the form's string grid, a plain table in tests) whose row count the rules
// set, since a maker may hold more entries than the grid's usual rows.

#include "core/gridtext.h"

class IEditorCells : public IGridCells {
public:
    virtual void SetRowCount(int rows) = 0;
};
