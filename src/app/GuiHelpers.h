// Small Dear ImGui helpers for the two features of newer ImGui versions the
// panel uses: a separator with a heading text and a help marker whose tooltip
// opens after a short hover delay.
#pragma once

#include <cstdint>

#include "graph/GridShapes.h"
#include "maze/Catalogue.h"

// The heading text with a horizontal line on each side, filling the row.
void separatorText(const char* label);
// A greyed "(?)" on the same line; hovering it for 0.15 s shows `text`.
void showHelpMarker(const char* text, float fontSize);
// A combo box of a catalogue list, as ImGui::Combo draws it, editing the
// entry's value. Entries that do not apply to `layout` are greyed out, with
// a tooltip saying which layouts they take; so are those that need the whole
// square grid when `shape` cuts it. True when the value changed.
bool catalogueCombo(const char* label, int32_t* value, const ChoiceList& list, int32_t layout,
                    int32_t shape = ShapeSquare);
