// Style values of the command bars as the stored creation code gives them, and their one
// mapping onto Qt's tool-bar areas and button looks.
#pragma once

#include <Qt>

#include "platform/framework/WindowStyle.h"

// Control-bar styles shared by the toolbar, the status bar and the rebar.
constexpr DWORD CBRS_SIZE_DYNAMIC = 0x0004;   // a floating bar may wrap its buttons
constexpr DWORD CBRS_TOOLTIPS = 0x0010;       // buttons show the tip part of their string
constexpr DWORD CBRS_FLYBY = 0x0020;          // the status bar shows the prompt under the pointer
constexpr DWORD CBRS_BORDER_TOP = 0x0200;
constexpr DWORD CBRS_BORDER_BOTTOM = 0x0800;
constexpr DWORD CBRS_ALIGN_LEFT = 0x1000;
constexpr DWORD CBRS_ALIGN_TOP = 0x2000;
constexpr DWORD CBRS_ALIGN_RIGHT = 0x4000;
constexpr DWORD CBRS_ALIGN_BOTTOM = 0x8000;
constexpr DWORD CBRS_ALIGN_ANY = 0xF000;
constexpr DWORD CBRS_GRIPPER = 0x00400000;

// Toolbar control styles and button styles.
constexpr DWORD TBSTYLE_BUTTON = 0x0000;
constexpr DWORD TBSTYLE_SEP = 0x0001;
constexpr DWORD TBSTYLE_DROPDOWN = 0x0008;
constexpr DWORD TBSTYLE_FLAT = 0x0800;
constexpr DWORD TBSTYLE_EX_DRAWDDARROWS = 0x0001;

// Rebar control and band styles.
constexpr DWORD RBS_BANDBORDERS = 0x0400;
constexpr DWORD RBBS_BREAK = 0x0001;
constexpr DWORD RBBS_FIXEDBMP = 0x0020;
constexpr DWORD RBBS_NOGRIPPER = 0x0100;
constexpr DWORD RBBS_GRIPPERALWAYS = 0x0080;

// Combo box styles.
constexpr DWORD CBS_DROPDOWN = 0x0002;

// The edges a bar with these alignment bits may dock at.
Qt::ToolBarAreas DockAreasFromStyle(DWORD dwStyle);
// The edge a bar with these alignment bits goes to when docked without a position; the
// top edge when no alignment bit is set.
Qt::ToolBarArea DockAreaFromStyle(DWORD dwStyle);
