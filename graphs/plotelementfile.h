#pragma once
// The stored form of a chart's labels and items inside a graph-plot record set
// (plotchart.h): one block of 16-bit records per class level, base level
// first. A block opens with record 336 (its length from that record to the end
// of its record 337) and closes with record 337:
//
//   window   338 rectangle, 339 pointer and frame style, 340 fill colour,
//            376 frame and shadow colours
//   text     341 text (1000 bytes, the last always 0; not for kind 4),
//            342 line flags, 343 direction, 344 colours, 345 font
//   extended 346 first extra rectangle, 347 two paths, 348 two texts,
//            349 two fonts, 350 three colours, 351 second extra rectangle,
//            352 scale, 378 flag
//   item     353 caption, 354 picture path, place and aspect flag
//
// Readers take the block's records up to the end of the record that holds
// them and never past it: a damaged record (tag 0, a length outside 0..10000
// or past the holding record) ends the block, and a block without a sound
// record 336 ends at the end of the holding record. A picture path is kept as
// stored; its picture is loaded from there, or from the program folder when
// the file is not there.

#include "core/binfile.h"
#include "graphs/chartelements.h"

#include <cstdint>

// The kind stored without its text.
constexpr int32_t kElementWithoutText = 4;

// Writers of a label (window and text blocks), an extended text (then the
// extended block) and a chart item (then the item block). False when a nested
// record or a block grew past what its 16-bit length holds.
bool WritePlotText(HBINFILE file, const TText& text);
bool WritePlotTextEx(HBINFILE file, const TTextEx& text);
bool WritePlotItem(HBINFILE file, const Titem& item);

// Readers from the file position; end is the end of the holding record. The
// extended level sets pictureLoaded by loading its first path, the item level
// loads its picture; pictures are left alone when loadPictures is false.
void ReadPlotText(HBINFILE file, TText& text, int32_t end);
void ReadPlotTextEx(HBINFILE file, TTextEx& text, int32_t end, bool loadPictures = true);
void ReadPlotItem(HBINFILE file, Titem& item, int32_t end, bool loadPictures = true);

// The file a stored picture path names: the path itself when it is an
// absolute path to an existing file, else its file name in the program folder.
std::string StoredPicturePath(const std::string& storedPath);
