#include "test_controls.h"

#include "test_ids.h"

std::vector<RecordedCall> g_recordedCalls;
int g_liveControls = 0;
HWND g_lastHost = nullptr;

namespace {

class RecordingControl final : public IDispatch {
public:
    RecordingControl() { ++g_liveControls; }

    STDMETHODIMP QueryInterface(REFIID iid, void** out) override {
        if (!out) return E_POINTER;
        *out = nullptr;
        if (iid != IID_IUnknown && iid != IID_IDispatch) return E_NOINTERFACE;
        *out = static_cast<IDispatch*>(this);
        AddRef();
        return S_OK;
    }
    STDMETHODIMP_(ULONG) AddRef() override { return ++m_refs; }
    STDMETHODIMP_(ULONG) Release() override {
        ULONG left = --m_refs;
        if (left == 0) delete this;
        return left;
    }
    STDMETHODIMP GetTypeInfoCount(UINT* count) override {
        *count = 0;
        return S_OK;
    }
    STDMETHODIMP GetTypeInfo(UINT, LCID, ITypeInfo**) override { return E_NOTIMPL; }
    STDMETHODIMP GetIDsOfNames(REFIID, LPOLESTR*, UINT, LCID, DISPID*) override {
        return E_NOTIMPL;
    }
    STDMETHODIMP Invoke(DISPID dispid, REFIID, LCID, WORD flags, DISPPARAMS* params,
                        VARIANT* result, EXCEPINFO*, UINT*) override {
        RecordedCall call{dispid, flags, result != nullptr, {}};
        // IDispatch passes the arguments last first.
        for (UINT i = params->cArgs; i-- > 0;) {
            const VARIANTARG& arg = params->rgvarg[i];
            RecordedArgument recorded{arg.vt, L"", 0};
            if (arg.vt == VT_BSTR)
                recorded.text.assign(arg.bstrVal, ::SysStringLen(arg.bstrVal));
            else if (arg.vt == VT_I4)
                recorded.number = arg.lVal;
            call.arguments.push_back(recorded);
        }
        g_recordedCalls.push_back(call);
        if (dispid == 99) return DISP_E_MEMBERNOTFOUND;
        if (result) {
            result->vt = VT_I4;
            result->lVal = 42;
        }
        return S_OK;
    }

private:
    ~RecordingControl() { --g_liveControls; }
    ULONG m_refs = 1;
};

HRESULT createRecording(HWND host, IUnknown** out) {
    g_lastHost = host;
    *out = static_cast<IDispatch*>(new RecordingControl);
    return S_OK;
}

HRESULT createFailing(HWND, IUnknown** out) {
    *out = nullptr;
    return E_FAIL;
}

}  // namespace

const ControlClass kTestControlClasses[] = {
    {TEST_CLSID_RECORDING, createRecording},
    {TEST_CLSID_FAILING, createFailing},
    {nullptr, nullptr},
};
