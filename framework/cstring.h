// CString: the application's text type. An 8-bit byte string in the system's
// ANSI code page, with the handful of operations the user interface needs.
// Every length and position is counted in bytes.
#pragma once

#include <windows.h>

#include <string>

class CString {
public:
    CString() = default;
    CString(LPCSTR text)
        : m_text(text ? text : "") {}  // NOLINT: implicit like the C string it wraps
    CString(LPCSTR text, int length) : m_text(text, text + (length > 0 ? length : 0)) {}
    CString(char ch, int repeat = 1) : m_text(repeat > 0 ? repeat : 0, ch) {}

    int GetLength() const { return static_cast<int>(m_text.size()); }
    BOOL IsEmpty() const { return m_text.empty(); }
    void Empty() { m_text.clear(); }
    char GetAt(int index) const { return m_text.at(static_cast<size_t>(index)); }
    char operator[](int index) const { return GetAt(index); }
    operator LPCSTR() const { return m_text.c_str(); }

    CString& operator=(LPCSTR text);
    CString& operator+=(const CString& text);
    CString& operator+=(LPCSTR text);
    CString& operator+=(char ch);

    // Exact byte comparison: <0, 0 or >0.
    int Compare(LPCSTR text) const;

    // Substrings; counts are clamped to the text, as the framework's callers expect.
    CString Left(int count) const;
    CString Right(int count) const;
    CString Mid(int first) const;
    CString Mid(int first, int count) const;

    // Position of the first / last `ch`, or -1.
    int Find(char ch) const;
    int ReverseFind(char ch) const;

    // Loads string resource `id` of the executable; FALSE (and empty) if there is none.
    BOOL LoadString(UINT id);

    // Direct access for Win32 calls that fill a buffer: GetBuffer gives room for
    // at least `minLength` bytes plus the terminating zero; ReleaseBuffer then
    // fixes the length (-1: up to the first zero byte).
    LPSTR GetBuffer(int minLength);
    void ReleaseBuffer(int newLength = -1);

    // A new BSTR holding the text converted from the ANSI code page; the caller
    // frees it with SysFreeString. Null only when memory runs out.
    BSTR AllocSysString() const;

private:
    std::string m_text;
};

CString operator+(const CString& a, const CString& b);
CString operator+(const CString& a, LPCSTR b);
CString operator+(LPCSTR a, const CString& b);
CString operator+(const CString& a, char b);

inline bool operator==(const CString& a, const CString& b) { return a.Compare(b) == 0; }
inline bool operator==(const CString& a, LPCSTR b) { return a.Compare(b) == 0; }
inline bool operator==(LPCSTR a, const CString& b) { return b.Compare(a) == 0; }
inline bool operator!=(const CString& a, const CString& b) { return !(a == b); }
inline bool operator!=(const CString& a, LPCSTR b) { return !(a == b); }
inline bool operator!=(LPCSTR a, const CString& b) { return !(a == b); }
