#pragma once
// Generations of a model's plates. The plates of an object live in the
// object and are remade, often in new storage, whenever anything builds them
// again: a scene of a view, the collision refresh of a command, one object's
// build, the yield run's shadow scene. So every build of plates of a model's
// objects, and every change of its objects, takes the model a new generation.
// Whoever keeps plate pointers past the event that gave them keeps their
// generation with them and takes fresh plates once the model's has moved on:
// plates of an older generation may have been freed.
//
// A generation is never given twice in a process, so a model made anew at the
// address of an old one never has the old one's generation.

#include <cstdint>

namespace PlateGeneration {

// A generation not given before; safe from any thread.
uint64_t Next();

// A holder about to draw or read plates of an older generation than its
// model's counts it here. Holders take fresh plates first, so a count is a
// fault; tests read and reset the count.
void CountStaleRead();
int64_t StaleReads();
void ResetStaleReads();

} // namespace PlateGeneration
