// Small Dear ImGui helpers for the two features of newer ImGui versions the
// panel uses: a separator with a heading text and a help marker whose tooltip
// opens after a short hover delay.
#pragma once

// The heading text with a horizontal line on each side, filling the row.
void separatorText(const char* label);
// A greyed "(?)" on the same line; hovering it for 0.15 s shows `text`.
void showHelpMarker(const char* text, float fontSize);
