#include "res/DialogResources.h"

namespace {
// A popup with a caption, a system menu and a modal frame, in the template's own font.
constexpr DWORD kAboutBoxStyle = WS_POPUP | 0x00C00000 /* caption */ | 0x00080000 /* system menu */ | DS_MODALFRAME
    | DS_SETFONT;
static_assert(kAboutBoxStyle == 0x80C800C0);

const DialogResource kAboutBox = {
    "关于 Lumo",
    "宋体",
    9,
    0, 0, 235, 93,
    kAboutBoxStyle,
    {
        {DialogItemKind::Static, IDC_STATIC, 11, 17, 20, 20, "", IDR_MAINFRAME, SS_ICON},
        {DialogItemKind::Static, IDC_STATIC, 40, 10, 115, 8, "多文档浏览器 1.0 版", 0,
         SS_LEFT | SS_NOPREFIX | WS_GROUP},
        {DialogItemKind::Static, IDC_STATIC, 40, 25, 112, 8, "版权所有 (C) 2026 Corvel", 0,
         SS_LEFT | WS_GROUP},
        {DialogItemKind::PushButton, IDOK, 178, 7, 50, 14, "确定", 0,
         BS_DEFPUSHBUTTON | WS_GROUP | WS_TABSTOP},
        {DialogItemKind::Static, IDC_STATIC, 40, 45, 99, 12, "作者：Corvel", 0, SS_LEFT | WS_GROUP},
        {DialogItemKind::Static, IDC_HOMEPAGE_LINK, 39, 59, 104, 10, "请访问我的主页--Corvel。", 0,
         SS_LEFT},
    },
};
}  // namespace

const DialogResource* FindDialogResource(UINT nID)
{
    return nID == IDD_ABOUTBOX ? &kAboutBox : nullptr;
}
