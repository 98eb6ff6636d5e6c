#pragma once
// Marks of a detected collision, painted over the scene: the objects in the
// overlap colour of the scheme and labels beside them.

#include <string>

class TCadDrawer;
class TCanvas;
class Tbuttai;

// Every plate of the object, as projected for the current view, outlined and
// filled in the overlap colour. Nothing without a colour scheme.
void DrawOverlapObject(TCanvas& canvas, const TCadDrawer& drawer, const Tbuttai& object);
// The text at the client point in the scheme's text colour with a dark halo.
void DrawOverlapLabel(TCanvas& canvas, int x, int y, const TCadDrawer& drawer,
                      const std::string& text);
