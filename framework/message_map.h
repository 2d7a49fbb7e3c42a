// Message maps: each window class that handles messages has one plain,
// static table of entries, chained to its base class's table. The window
// looks a message up from the most derived table to CWnd's and calls the
// first matching member function.
//
//   class CMyDlg : public CDialog { ... DECLARE_MESSAGE_MAP() };
//   BEGIN_MESSAGE_MAP(CMyDlg, CDialog)
//       ON_WM_PAINT()
//       ON_BN_CLICKED(1005, OnOpenImage)
//   END_MESSAGE_MAP()
//
// Handlers have a few fixed signatures (enum MessageSignature). Each entry
// keeps its member-function pointer in the union member of that signature
// and the dispatcher reads that same member back, so every call goes through
// the exact type the handler was declared with; no pointer is ever cast.
#pragma once

#include <windows.h>

class CWnd;

enum MessageSignature {
    SigEnd = 0,     // end of a table
    SigVoid,        // void OnX()                           (commands, WM_PAINT)
    SigSysCommand,  // void OnSysCommand(UINT id, LPARAM)   (WM_SYSCOMMAND)
    SigQueryIcon,   // HCURSOR OnQueryDragIcon()            (WM_QUERYDRAGICON)
    SigHelpInfo,    // BOOL OnHelpInfo(HELPINFO*)           (WM_HELP)
};

// A handler of one of the fixed signatures; the entry's signature tells which
// member holds it.
union MessageHandler {
    void (CWnd::*onVoid)();
    void (CWnd::*onSysCommand)(UINT, LPARAM);
    HCURSOR (CWnd::*onQueryIcon)();
    BOOL (CWnd::*onHelpInfo)(HELPINFO*);

    constexpr MessageHandler(void (CWnd::*fn)()) : onVoid(fn) {}
    constexpr MessageHandler(void (CWnd::*fn)(UINT, LPARAM)) : onSysCommand(fn) {}
    constexpr MessageHandler(HCURSOR (CWnd::*fn)()) : onQueryIcon(fn) {}
    constexpr MessageHandler(BOOL (CWnd::*fn)(HELPINFO*)) : onHelpInfo(fn) {}
};

struct MessageMapEntry {
    UINT message;  // WM_xxx; WM_COMMAND for command entries
    UINT code;     // WM_COMMAND only: notification code (BN_CLICKED)
    UINT id;       // WM_COMMAND only: control or command id
    MessageSignature signature;
    MessageHandler handler;
};

#define MORVANE_MAP_END_ENTRY \
    { 0, 0, 0, SigEnd, static_cast<void (CWnd::*)()>(nullptr) }

struct MessageMap {
    const MessageMap* (*getBaseMap)();  // null for CWnd's own table
    const MessageMapEntry* entries;     // ends with a SigEnd entry
};

#define DECLARE_MESSAGE_MAP()                     \
protected:                                        \
    static const MessageMap* GetThisMessageMap(); \
    virtual const MessageMap* GetMessageMap() const;

#define BEGIN_MESSAGE_MAP(theClass, baseClass)                                        \
    const MessageMap* theClass::GetMessageMap() const { return GetThisMessageMap(); } \
    const MessageMap* theClass::GetThisMessageMap() {                                 \
        using ThisClass [[maybe_unused]] = theClass;                                  \
        using TheBaseClass = baseClass;                                               \
        static const MessageMapEntry entries[] = {
#define END_MESSAGE_MAP()                                                      \
    MORVANE_MAP_END_ENTRY                                                      \
    }                                                                          \
    ;                                                                          \
    static const MessageMap map = {&TheBaseClass::GetThisMessageMap, entries}; \
    return &map;                                                               \
    }

// A handler as the union member of signature `type`; the static_cast turns a
// derived class's member into CWnd's and checks its exact signature.
#define MORVANE_MAP_HANDLER(type, fn) MessageHandler(static_cast<type>(fn))

#define ON_COMMAND(id, memberFxn)           \
    {WM_COMMAND, BN_CLICKED, (id), SigVoid, \
     MORVANE_MAP_HANDLER(void(CWnd::*)(), &ThisClass::memberFxn)},

#define ON_BN_CLICKED(id, memberFxn)        \
    {WM_COMMAND, BN_CLICKED, (id), SigVoid, \
     MORVANE_MAP_HANDLER(void(CWnd::*)(), &ThisClass::memberFxn)},

#define ON_EN_CHANGE(id, memberFxn)        \
    {WM_COMMAND, EN_CHANGE, (id), SigVoid, \
     MORVANE_MAP_HANDLER(void(CWnd::*)(), &ThisClass::memberFxn)},

#define ON_WM_PAINT() \
    {WM_PAINT, 0, 0, SigVoid, MORVANE_MAP_HANDLER(void(CWnd::*)(), &ThisClass::OnPaint)},

#define ON_WM_SYSCOMMAND()               \
    {WM_SYSCOMMAND, 0, 0, SigSysCommand, \
     MORVANE_MAP_HANDLER(void(CWnd::*)(UINT, LPARAM), &ThisClass::OnSysCommand)},

#define ON_WM_QUERYDRAGICON()              \
    {WM_QUERYDRAGICON, 0, 0, SigQueryIcon, \
     MORVANE_MAP_HANDLER(HCURSOR(CWnd::*)(), &ThisClass::OnQueryDragIcon)},

#define ON_WM_HELPINFO()         \
    {WM_HELP, 0, 0, SigHelpInfo, \
     MORVANE_MAP_HANDLER(BOOL(CWnd::*)(HELPINFO*), &ThisClass::OnHelpInfo)},
