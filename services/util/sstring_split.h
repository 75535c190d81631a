// Splitting a kit string into the kit's string array.
#pragma once

#include "kit/sstring.h"

// Appends the pieces of text between delimiters to out, skipping empty pieces; returns out's count
// (items that were there before included). ",a,,b," at ',' appends a and b.
int SplitSStringA(const SOUI::SStringA& text, char delimiter, SOUI::SStringAList& out);
// SplitSStringA at "\n".
int SplitLinesA(const SOUI::SStringA& text, SOUI::SStringAList& out);
