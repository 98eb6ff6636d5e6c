#pragma once
// The document the locate dialog shows when a dialog places the object it is
// editing: a copy of the model with none of its objects but copies of every
// object other than the edited one (matched by id). It has its own history, so
// nothing done in it reaches the document.

#include <memory>

class TCadManager;
class Tbuttai;

std::unique_ptr<TCadManager> MakeLocateScratch(const TCadManager& model, const Tbuttai& edited);
