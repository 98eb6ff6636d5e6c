#pragma once
// Installs the polyhedron, tower, tree, PV array, free-shape and building dialogs, and the
// name prompt for the first object of their kinds, on a document (its TDocumentDialogs closures).
// A name prompt already installed keeps serving the other kinds.

class QWidget;
class Tkage;

void InstallObjectDialogs(Tkage& document, QWidget* owner);
