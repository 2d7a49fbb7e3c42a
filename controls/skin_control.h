// The skin control's custom interface. Callers reach its methods by their
// position in the method table, so the order below is fixed: 0-2 IUnknown,
// 8 LoadSkin, 13 ApplySkin, 14 AttachElement; the other places answer
// E_NOTIMPL and stay reserved.
#pragma once

#include <windows.h>
// These need <windows.h> first.
#include <oleauto.h>
#include <unknwn.h>

// The skin control's class, as dialog templates name its host window.
#define CLSID_STRING_SKIN "{BA8C584B-209C-4D54-8BB1-8AB5F1DCA18E}"

// {92AEA298-248E-45DB-97B6-A8C7CD5892E7}
extern "C" const IID IID_ISkinControl;

struct ISkinControl : public IUnknown {
    STDMETHOD(Reserved3)() = 0;
    STDMETHOD(Reserved4)() = 0;
    STDMETHOD(Reserved5)() = 0;
    STDMETHOD(Reserved6)() = 0;
    STDMETHOD(Reserved7)() = 0;
    // Reads the skin file `path`. Fails with a negative HRESULT when the file
    // cannot be read (the Win32 error as an HRESULT) or is not a valid skin
    // (E_FAIL), which includes a skin without a captioned element for each
    // of the main window's buttons (kMainWindowElements); a previously loaded
    // skin then stays in place.
    STDMETHOD(LoadSkin)(BSTR path) = 0;
    STDMETHOD(Reserved9)() = 0;
    STDMETHOD(Reserved10)() = 0;
    STDMETHOD(Reserved11)() = 0;
    STDMETHOD(Reserved12)() = 0;
    // Paints `window`'s background, panels and labels from the loaded skin.
    // Fails when no skin is loaded or `window` is not a window of this thread.
    STDMETHOD(ApplySkin)(HWND window) = 0;
    // Gives the push button `child` the caption and look of the element
    // named exactly `elementName`. Fails, leaving the button alone, when no
    // skin is loaded, `child` is not a push button of this thread, or the skin
    // has no such element.
    STDMETHOD(AttachElement)(HWND child, const wchar_t* elementName) = 0;
};

// Method-table positions that callers rely on.
constexpr int kSkinLoadSkinSlot = 8;
constexpr int kSkinApplySkinSlot = 13;
constexpr int kSkinAttachElementSlot = 14;

// Creates a skin control object for the host window `host`.
HRESULT CreateSkinControl(HWND host, IUnknown** out);
