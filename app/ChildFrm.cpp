#include "app/ChildFrm.h"

namespace {
// Child, visible, caption, system menu, sizing border, maximise box, and the caption
// taken from the document's title. No minimise box.
constexpr DWORD kChildFrameStyle = 0x50CD8000;
}  // namespace

CChildFrame::CChildFrame() = default;

CChildFrame::~CChildFrame() = default;

bool CChildFrame::PreCreateWindow(CREATESTRUCT& cs)
{
    if (!CMDIChildWnd::PreCreateWindow(cs))
        return false;
    cs.style = kChildFrameStyle;
    return true;
}

void CChildFrame::ActivateFrame(int nCmdShow)
{
    CMDIChildWnd::ActivateFrame(nCmdShow);
}
