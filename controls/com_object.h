// Reference counting and QueryInterface for the controls' COM objects, each of
// which answers for IUnknown and one interface of its own.
#pragma once

#include <windows.h>

// Derived is the object's own class (it befriends this template so that its
// private destructor runs on the last Release); Interface is the one
// interface it implements, named by Iid.
template <class Derived, class Interface, const IID& Iid>
class CComObjectBase : public Interface {
public:
    STDMETHODIMP QueryInterface(REFIID iid, void** out) override {
        if (!out) return E_POINTER;
        if (iid == IID_IUnknown || iid == Iid) {
            *out = static_cast<Interface*>(this);
            AddRef();
            return S_OK;
        }
        *out = nullptr;
        return E_NOINTERFACE;
    }
    STDMETHODIMP_(ULONG) AddRef() override {
        return static_cast<ULONG>(InterlockedIncrement(&m_refs));
    }
    STDMETHODIMP_(ULONG) Release() override {
        LONG left = InterlockedDecrement(&m_refs);
        if (left == 0) delete static_cast<Derived*>(this);
        return static_cast<ULONG>(left);
    }

private:
    LONG m_refs = 1;  // the creator's reference
};
