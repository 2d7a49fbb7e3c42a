// Skinning of push buttons as named elements: the button becomes owner-drawn
// and paints the element's face in its normal, hover, pressed, selected and
// disabled states with a focus ring, while it keeps behaving as a push button
// (click, Space, Enter as the default button, Tab, BM_CLICK, EnableWindow).
#pragma once

#include <windows.h>

#include "skin_theme.h"

// Gives `button` the caption and look of element `elementIndex` of `theme`.
// The caption becomes the button's window text, with an '&' before a letter
// that no sibling uses as its mnemonic (unless the caption has its own).
// Attaching again replaces the element. Fails with E_INVALIDARG (and leaves
// the window alone) unless `button` is a push button of this thread.
HRESULT AttachButtonElement(HWND button, SkinThemePtr theme, size_t elementIndex);

// True when `button` is the selected element of its group (page tabs).
bool IsButtonElementSelected(HWND button);
