// Menus 128 and 130, accelerators 128 and toolbar 128, as data. The platform layer turns
// them into Qt menus, shortcuts and tool buttons.
#pragma once

#include <vector>

#include "res/Resource.h"

// Item flags, with the bit values the stored menus use.
constexpr UINT MF_STRING = 0x0000;
constexpr UINT MF_GRAYED = 0x0001;
constexpr UINT MF_CHECKED = 0x0008;
constexpr UINT MF_POPUP = 0x0010;
constexpr UINT MF_BYPOSITION = 0x0400;
constexpr UINT MF_SEPARATOR = 0x0800;

struct MenuItemResource {
    UINT nID;              // 0 for a separator
    const char* pszText;   // UTF-8, "&" marks the mnemonic, "\t" starts the shortcut text
    UINT nFlags;
};

struct PopupResource {
    const char* pszText;
    std::vector<MenuItemResource> items;
};

struct AcceleratorResource {
    const char* pszKeys;   // in the portable key-sequence form, "Ctrl+N"
    UINT nID;
};

struct ToolBarResource {
    int cxButton;
    int cyButton;
    std::vector<UINT> entries;   // command numbers, 0 for a separator
};

// The popups of menu nID, in order; empty for a number that has no menu.
const std::vector<PopupResource>& MenuResource(UINT nID);
const std::vector<AcceleratorResource>& AcceleratorTable(UINT nID);
const ToolBarResource& ToolBarLayout(UINT nID);
