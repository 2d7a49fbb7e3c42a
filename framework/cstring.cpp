#include "cstring.h"

#include <oleauto.h>

#include <algorithm>
#include <cstring>

namespace {

// Clamps a signed position or count into [0, limit].
size_t clampTo(int value, size_t limit) {
    if (value <= 0) return 0;
    return std::min(static_cast<size_t>(value), limit);
}

}  // namespace

CString& CString::operator=(LPCSTR text) {
    m_text = text ? text : "";
    return *this;
}

CString& CString::operator+=(const CString& text) {
    m_text += text.m_text;
    return *this;
}

CString& CString::operator+=(LPCSTR text) {
    if (text) m_text += text;
    return *this;
}

CString& CString::operator+=(char ch) {
    m_text += ch;
    return *this;
}

int CString::Compare(LPCSTR text) const { return std::strcmp(m_text.c_str(), text ? text : ""); }

CString CString::Left(int count) const {
    return CString(m_text.c_str(), static_cast<int>(clampTo(count, m_text.size())));
}

CString CString::Right(int count) const {
    size_t n = clampTo(count, m_text.size());
    return CString(m_text.c_str() + (m_text.size() - n), static_cast<int>(n));
}

CString CString::Mid(int first) const {
    size_t start = clampTo(first, m_text.size());
    return CString(m_text.c_str() + start, static_cast<int>(m_text.size() - start));
}

CString CString::Mid(int first, int count) const {
    size_t start = clampTo(first, m_text.size());
    size_t n = clampTo(count, m_text.size() - start);
    return CString(m_text.c_str() + start, static_cast<int>(n));
}

int CString::Find(char ch) const {
    size_t pos = m_text.find(ch);
    return pos == std::string::npos ? -1 : static_cast<int>(pos);
}

int CString::ReverseFind(char ch) const {
    size_t pos = m_text.rfind(ch);
    return pos == std::string::npos ? -1 : static_cast<int>(pos);
}

BOOL CString::LoadString(UINT id) {
    // A string table entry is limited to 4096 characters by the resource format.
    char buffer[4097];
    int length = ::LoadStringA(::GetModuleHandleA(nullptr), id, buffer, sizeof buffer);
    m_text.assign(buffer, length > 0 ? static_cast<size_t>(length) : 0);
    return length > 0;
}

LPSTR CString::GetBuffer(int minLength) {
    if (minLength > GetLength()) m_text.resize(static_cast<size_t>(minLength));
    return &m_text[0];
}

void CString::ReleaseBuffer(int newLength) {
    if (newLength < 0) newLength = static_cast<int>(std::strlen(m_text.c_str()));
    m_text.resize(clampTo(newLength, m_text.size()));
}

BSTR CString::AllocSysString() const {
    int bytes = GetLength();
    int wide = bytes ? ::MultiByteToWideChar(CP_ACP, 0, m_text.data(), bytes, nullptr, 0) : 0;
    BSTR result = ::SysAllocStringLen(nullptr, static_cast<UINT>(wide));
    if (result && wide) ::MultiByteToWideChar(CP_ACP, 0, m_text.data(), bytes, result, wide);
    return result;
}

CString operator+(const CString& a, const CString& b) {
    CString result(a);
    result += b;
    return result;
}

CString operator+(const CString& a, LPCSTR b) {
    CString result(a);
    result += b;
    return result;
}

CString operator+(LPCSTR a, const CString& b) {
    CString result(a);
    result += b;
    return result;
}

CString operator+(const CString& a, char b) {
    CString result(a);
    result += b;
    return result;
}
