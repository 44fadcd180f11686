// Dialog templates as data: the dialog's caption, font, place and style, and its
// controls in template order. Places and sizes are in dialog units; the platform layer
// turns them into pixels with the dialog font's character size.
#pragma once

#include <vector>

#include "res/Resource.h"

// Style bits of dialogs and their controls, with the values the stored templates use.
constexpr DWORD WS_POPUP = 0x80000000;
constexpr DWORD WS_GROUP = 0x00020000;
constexpr DWORD WS_TABSTOP = 0x00010000;
constexpr DWORD DS_MODALFRAME = 0x00000080;
constexpr DWORD DS_SETFONT = 0x00000040;
constexpr DWORD SS_LEFT = 0x00000000;
constexpr DWORD SS_CENTER = 0x00000001;
constexpr DWORD SS_RIGHT = 0x00000002;
constexpr DWORD SS_ICON = 0x00000003;
constexpr DWORD SS_TYPEMASK = 0x0000001F;
constexpr DWORD SS_NOPREFIX = 0x00000080;
constexpr DWORD SS_NOTIFY = 0x00000100;
constexpr DWORD SS_CENTERIMAGE = 0x00000200;
constexpr DWORD BS_DEFPUSHBUTTON = 0x00000001;

// A control id for controls that the code never looks up.
constexpr int IDC_STATIC = -1;

enum class DialogItemKind { Static, PushButton };

struct DialogItemResource {
    DialogItemKind kind;
    int nID;
    int x, y, cx, cy;
    const char* pszText;   // UTF-8; for an icon, unused
    UINT nIconID;          // the icon of an SS_ICON static, else 0
    DWORD dwStyle;         // every control is a visible child window besides these bits
};

struct DialogResource {
    const char* pszCaption;   // UTF-8
    const char* pszFaceName;  // the dialog font
    int nPointSize;
    int x, y, cx, cy;
    DWORD dwStyle;
    std::vector<DialogItemResource> items;
};

// Template nID, or null when there is none.
const DialogResource* FindDialogResource(UINT nID);
