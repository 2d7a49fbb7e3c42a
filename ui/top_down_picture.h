// The window's picture of a top-down bitmap, drawn from its pixel rows
// (see top_down_rows.h for why the platform's loader is not used for it).
#pragma once

#include "framework.h"
#include "top_down_rows.h"

// A width x height DIB section showing the bitmap whose rows `rows` locates
// in the open `file`, stretched as the loader stretches a bitmap; null when
// the rows cannot be read or drawn. The caller owns the bitmap.
HBITMAP StretchTopDownRows(CFile& file, const TopDownRows& rows, int width, int height);
