// Skinning of a whole window: its background with the skin's panels and
// labels, and the background colours it hands to its static children. Edit
// boxes keep their own system look.
#pragma once

#include <windows.h>

#include "skin_theme.h"

// Subclasses `window` (of this thread) to paint it with `theme`; applying
// again replaces the theme. Fails with E_INVALIDARG for a handle that is not
// a window and E_ACCESSDENIED for a window of another thread.
HRESULT ApplyWindowSkin(HWND window, SkinThemePtr theme);
