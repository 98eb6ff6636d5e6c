#pragma once
// Installs the polyhedron, tower, tree, PV array, free-shape, building and house dialogs, and
// the name prompt for the first object of their kinds, on a document (its TDocumentDialogs
// closures). A name prompt already installed keeps serving the other kinds. The roof-plan
// editors belong to a later part of the program, which hands them in.

#include <functional>

class QWidget;
class THouse;
class Tbuild;
class Tkage;
class Tpv;

// The roof-plan editors the object dialogs open: each runs modally over the
// owner on the caller's copy, which holds the edited object after OK (true).
struct TPlanEditors {
    std::function<bool(QWidget* owner, THouse& house, const Tpv* modules)> House;
    std::function<bool(QWidget* owner, Tbuild& building, const Tpv* modules)> Building;
};

void InstallObjectDialogs(Tkage& document, QWidget* owner, TPlanEditors editors = {});
