#pragma once
// A document model drawn once onto a prepared drawer, without any view frame:
// for the pictures of the view that reports and prints take, and the copy of
// the CAD image.

#include <vector>

class TCadDrawer;
class TCadManager;
class Tbuttai;
struct TDrawFlags;

// The scene plates of the model (the sun only withSun; the extra objects
// after the model's own) with their shadows from the drawer's shadow maker,
// sorted for the drawer's view, and every layer of the view. Nothing without
// the drawer's colour scheme. The model rebuilds its objects' plates.
void DrawCadDocument(TCadManager& model, const TCadDrawer& drawer, bool withSun,
                     const std::vector<Tbuttai*>* extra, const TDrawFlags& flags);
