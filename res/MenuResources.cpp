#include "res/MenuResources.h"

namespace {

constexpr MenuItemResource kSeparator{0, nullptr, MF_SEPARATOR};

const std::vector<PopupResource> kMainMenu = {
    {"文件(&F)",
     {{ID_FILE_NEW, "新建窗口(&N)\tCtrl+N", MF_STRING},
      {ID_FILE_OPEN, "打开(&O)...\tCtrl+O", MF_STRING},
      {ID_FILE_CLOSE, "关闭(&C)", MF_STRING},
      {ID_FILE_SAVE, "保存(&S)\tCtrl+S", MF_STRING},
      {ID_FILE_SAVE_AS, "另存为(&A)...", MF_STRING},
      kSeparator,
      {ID_FILE_PRINT, "打印(&P)...\tCtrl+P", MF_STRING},
      {ID_FILE_PRINT_SETUP, "打印设置(&R)...", MF_STRING},
      kSeparator,
      {ID_FILE_MRU_FILE1, "最近文件", MF_GRAYED},
      kSeparator,
      {ID_APP_EXIT, "退出(&X)", MF_STRING}}},
    {"编辑(&E)",
     {{ID_EDIT_UNDO, "撤消(&U)\tCtrl+Z", MF_STRING},
      kSeparator,
      {ID_EDIT_CUT, "剪切(&T)\tCtrl+X", MF_STRING},
      {ID_EDIT_COPY, "复制(&C)\tCtrl+C", MF_STRING},
      {ID_EDIT_PASTE, "粘贴(&P)\tCtrl+V", MF_STRING},
      kSeparator,
      {ID_EDIT_SELECT_ALL, "全选(&A)\tCtrl+A", MF_STRING}}},
    {"查看(&V)",
     {{ID_VIEW_TOOLBAR, "工具栏(&T)", MF_STRING},
      {ID_VIEW_STATUS_BAR, "状态栏(&S)", MF_STRING},
      {ID_VIEW_ADDRESSBAR, "地址栏", MF_STRING},
      kSeparator,
      {ID_VIEW_STOP, "停止", MF_STRING},
      {ID_VIEW_REFRESH, "刷新", MF_STRING},
      kSeparator,
      {ID_VIEW_SOURCE, "源文件", MF_STRING}}},
    {"收藏(&A)", {{ID_FAVORITES_PLACEHOLDER, "1", MF_STRING}}},
    {"窗口(&W)",
     {{ID_WINDOW_NEW, "新建窗口(&N)", MF_STRING},
      {ID_WINDOW_CASCADE, "层叠(&C)", MF_STRING},
      {ID_WINDOW_TILE_HORZ, "平铺(&T)", MF_STRING},
      {ID_WINDOW_ARRANGE, "排列图标(&A)", MF_STRING}}},
    {"帮助(&H)", {{ID_APP_ABOUT, "关于 Lumo(&A)...", MF_STRING}}},
};

const std::vector<PopupResource> kFontMenu = {
    {"字体",
     {{ID_VIEW_FONTS_LARGEST, "最大", MF_STRING},
      {ID_VIEW_FONTS_LARGE, "较大", MF_STRING},
      {ID_VIEW_FONTS_MEDIUM, "中", MF_CHECKED},
      {ID_VIEW_FONTS_SMALL, "较小", MF_STRING},
      {ID_VIEW_FONTS_SMALLEST, "最小", MF_STRING}}},
};

const std::vector<AcceleratorResource> kMainAccelerators = {
    {"Ctrl+N", ID_FILE_NEW},         {"Ctrl+O", ID_FILE_OPEN},
    {"Ctrl+S", ID_FILE_SAVE},        {"Ctrl+P", ID_FILE_PRINT},
    {"Ctrl+Z", ID_EDIT_UNDO},        {"Ctrl+X", ID_EDIT_CUT},
    {"Ctrl+C", ID_EDIT_COPY},        {"Ctrl+V", ID_EDIT_PASTE},
    {"Alt+Backspace", ID_EDIT_UNDO}, {"Shift+Del", ID_EDIT_CUT},
    {"Ctrl+Ins", ID_EDIT_COPY},      {"Shift+Ins", ID_EDIT_PASTE},
    {"F6", ID_NEXT_PANE},            {"Shift+F6", ID_PREV_PANE},
};

// The keys that users of other browsers have in their fingers. A table of its own, so
// accelerators 128 keep exactly their entries and the menus show no key they do not name.
const std::vector<AcceleratorResource> kBrowserKeys = {
    {"F5", ID_VIEW_REFRESH},          {"Ctrl+R", ID_VIEW_REFRESH},
    {"Esc", ID_VIEW_STOP},
    {"Alt+Left", ID_GO_BACK},         {"Alt+Right", ID_GO_FORWARD},
    {"Ctrl+L", ID_VIEW_FOCUS_ADDRESS}, {"Alt+D", ID_VIEW_FOCUS_ADDRESS},
    {"Ctrl+F", ID_EDIT_FIND},
    {"Ctrl+=", ID_VIEW_ZOOM_IN},      {"Ctrl++", ID_VIEW_ZOOM_IN},
    {"Ctrl+-", ID_VIEW_ZOOM_OUT},     {"Ctrl+0", ID_VIEW_ZOOM_RESET},
    {"Ctrl+,", ID_TOOLS_OPTIONS},     {"Ctrl+J", ID_VIEW_DOWNLOADS},
    {"Ctrl+H", ID_VIEW_HISTORY},
    {"Ctrl+D", ID_FAVORITES_ADD},     {"Ctrl+Shift+O", ID_FAVORITES_ORGANIZE},
    {"Ctrl+PgDown", ID_WINDOW_NEXT_TAB}, {"Ctrl+PgUp", ID_WINDOW_PREVIOUS_TAB},
    {"Ctrl+1", ID_WINDOW_TAB_1},      {"Ctrl+2", ID_WINDOW_TAB_1 + 1},
    {"Ctrl+3", ID_WINDOW_TAB_1 + 2},  {"Ctrl+4", ID_WINDOW_TAB_1 + 3},
    {"Ctrl+5", ID_WINDOW_TAB_1 + 4},  {"Ctrl+6", ID_WINDOW_TAB_1 + 5},
    {"Ctrl+7", ID_WINDOW_TAB_1 + 6},  {"Ctrl+8", ID_WINDOW_TAB_8},
    {"Ctrl+9", ID_WINDOW_LAST_TAB},
    {"Ctrl+F6", ID_WINDOW_NEXT_CHILD}, {"Ctrl+Shift+F6", ID_WINDOW_PREVIOUS_CHILD},
    {"F11", ID_VIEW_FULL_SCREEN},
};

const ToolBarResource kMainToolBar = {
    22, 20,
    {ID_GO_BACK, ID_GO_FORWARD, 0, ID_VIEW_STOP, ID_VIEW_REFRESH, 0, ID_GO_START_PAGE,
     ID_GO_SEARCH_THE_WEB, ID_FAVORITES_DROPDOWN, 0, ID_FILE_PRINT, 0, ID_FONT_DROPDOWN}};

const std::vector<PopupResource> kNoMenu;
const std::vector<AcceleratorResource> kNoAccelerators;
const ToolBarResource kNoToolBar = {0, 0, {}};

}  // namespace

const std::vector<PopupResource>& MenuResource(UINT nID)
{
    switch (nID) {
    case IDR_MAINFRAME: return kMainMenu;
    case IDR_FONT_MENU: return kFontMenu;
    default: return kNoMenu;
    }
}

const std::vector<AcceleratorResource>& AcceleratorTable(UINT nID)
{
    switch (nID) {
    case IDR_MAINFRAME: return kMainAccelerators;
    case IDR_BROWSER_KEYS: return kBrowserKeys;
    default: return kNoAccelerators;
    }
}

const ToolBarResource& ToolBarLayout(UINT nID)
{
    return nID == IDR_MAINFRAME ? kMainToolBar : kNoToolBar;
}
