// The skin control object: loads a skin file and hands its looks to windows.
#include "skin_control.h"

#include <memory>
#include <new>
#include <string>

#include "com_object.h"
#include "file_text.h"
#include "skin_button.h"
#include "skin_window.h"

extern "C" const IID IID_ISkinControl = {
    0x92AEA298, 0x248E, 0x45DB, {0x97, 0xB6, 0xA8, 0xC7, 0xCD, 0x58, 0x92, 0xE7}};

namespace {

// Skin files are a few kilobytes; anything far larger is not one.
constexpr DWORD kMaxSkinFileBytes = 256 * 1024;

std::string Utf8(const wchar_t* text) {
    int length = WideCharToMultiByte(CP_UTF8, 0, text, -1, nullptr, 0, nullptr, nullptr);
    if (length <= 1) return std::string();
    std::string result(static_cast<size_t>(length), '\0');
    WideCharToMultiByte(CP_UTF8, 0, text, -1, &result[0], length, nullptr, nullptr);
    result.resize(static_cast<size_t>(length) - 1);
    return result;
}

class CSkinControl final : public CComObjectBase<CSkinControl, ISkinControl, IID_ISkinControl> {
public:
    CSkinControl() = default;

    // Places kept free in the method table.
    STDMETHODIMP Reserved3() override { return E_NOTIMPL; }
    STDMETHODIMP Reserved4() override { return E_NOTIMPL; }
    STDMETHODIMP Reserved5() override { return E_NOTIMPL; }
    STDMETHODIMP Reserved6() override { return E_NOTIMPL; }
    STDMETHODIMP Reserved7() override { return E_NOTIMPL; }
    STDMETHODIMP Reserved9() override { return E_NOTIMPL; }
    STDMETHODIMP Reserved10() override { return E_NOTIMPL; }
    STDMETHODIMP Reserved11() override { return E_NOTIMPL; }
    STDMETHODIMP Reserved12() override { return E_NOTIMPL; }

    STDMETHODIMP LoadSkin(BSTR path) override {
        std::string text;
        HRESULT hr = ReadSmallFile(path, kMaxSkinFileBytes, &text);
        if (FAILED(hr)) return hr;
        SkinParseResult parsed = ParseSkinText(text);
        if (parsed.ok) parsed.error = MissingMainWindowElement(parsed.skin);
        if (!parsed.ok || !parsed.error.empty()) {
            OutputDebugStringA(("Morvane skin: " + parsed.error + "\n").c_str());
            return E_FAIL;
        }
        m_theme = std::make_shared<const SkinTheme>(std::move(parsed.skin));
        return S_OK;
    }

    STDMETHODIMP ApplySkin(HWND window) override {
        if (!m_theme) return E_UNEXPECTED;
        return ApplyWindowSkin(window, m_theme);
    }

    STDMETHODIMP AttachElement(HWND child, const wchar_t* elementName) override {
        if (!m_theme) return E_UNEXPECTED;
        if (!elementName) return E_POINTER;
        const SkinDefinition& skin = m_theme->Definition();
        const SkinElement* element = skin.FindElement(Utf8(elementName));
        if (!element) return HRESULT_FROM_WIN32(ERROR_NOT_FOUND);
        return AttachButtonElement(child, m_theme,
                                   static_cast<size_t>(element - skin.elements.data()));
    }

private:
    friend class CComObjectBase<CSkinControl, ISkinControl, IID_ISkinControl>;
    ~CSkinControl() = default;

    std::shared_ptr<const SkinTheme> m_theme;
};

}  // namespace

// The host window stays hidden: the skin control draws nothing of its own.
HRESULT CreateSkinControl(HWND, IUnknown** out) {
    if (!out) return E_POINTER;
    *out = static_cast<ISkinControl*>(new (std::nothrow) CSkinControl);
    return *out ? S_OK : E_OUTOFMEMORY;
}
