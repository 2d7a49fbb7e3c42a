// Table of the controls Morvane hosts (first cut: objects that only count
// references; the real skin and splash behaviour follows).
#include "control_classes.h"

namespace {

class PlainObject : public IUnknown {
public:
    STDMETHODIMP QueryInterface(REFIID iid, void** out) override
    {
        if (!out)
            return E_POINTER;
        *out = nullptr;
        if (iid != IID_IUnknown)
            return E_NOINTERFACE;
        *out = static_cast<IUnknown*>(this);
        AddRef();
        return S_OK;
    }
    STDMETHODIMP_(ULONG) AddRef() override { return InterlockedIncrement(&m_refs); }
    STDMETHODIMP_(ULONG) Release() override
    {
        LONG left = InterlockedDecrement(&m_refs);
        if (left == 0)
            delete this;
        return left;
    }

private:
    virtual ~PlainObject() = default;
    LONG m_refs = 1;
};

HRESULT createPlain(HWND, IUnknown** out)
{
    if (!out)
        return E_POINTER;
    *out = new PlainObject;
    return S_OK;
}

}  // namespace

const ControlClass g_controlClasses[] = {
    {CLSID_STRING_SKIN, createPlain},
    {CLSID_STRING_SPLASH, createPlain},
    {nullptr, nullptr},
};
