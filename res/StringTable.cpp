#include "res/StringTable.h"

#include <QStringList>

#include <algorithm>
#include <iterator>

namespace {

struct StringEntry {
    UINT nID;
    const char* pszText;   // UTF-8
};

// Sorted by number, so the lookup can halve its way through.
constexpr StringEntry kStrings[] = {
    {IDP_OLE_INIT_FAILED, "OLE 程序初始化失败。请确认 OLE 库程序是正确的版本。"},
    {IDP_SOCKETS_INIT_FAILED, "Windows 通信端口初始化失败。"},
    {IDR_MAINFRAME, "\nLumo\nLumo 文件 (*.html)\n.html"},
    {IDS_UNTITLED, "无标题"},
    {IDS_OPEN_TITLE, "打开"},
    {IDS_OPEN_FILTER, "所有文件 (*)"},
    {IDS_SAVE_AS_TITLE, "另存为"},
    {IDS_DOWNLOAD_EMPTY, "没有收到任何内容。"},
    {IDS_DOWNLOAD_FAILED, "无法保存 %1：%2"},
    {IDS_INVALID_ADDRESS_PAGE, "<!DOCTYPE html><html><head><meta charset=\"utf-8\"><title>无效的地址</title></head>"
                               "<body><h1>无法打开此地址</h1><p>“%1”不是有效的网址或文件路径。</p></body></html>"},
    {IDS_DOC_NOT_REGULAR, "无法打开文档“%1”：它不是普通文件。"},
    {IDS_DOC_OPEN_FAILED, "无法打开文档“%1”：%2"},
    {IDS_DOWNLOAD_NOT_RESTORED, "原来的 %1 无法放回原处，它保存在 %2。"},
    {IDS_PRINT_FROM_COMMAND_LINE, "不能从命令行打印“%1”。请打开该文档，再用“文件”菜单的“打印”命令打印。"},
    {IDS_POPUP_BLOCKED, "已阻止弹出窗口"},
    {IDS_REPLACE_FILE, "“%1”已存在。\n要替换它吗？"},
    {IDS_REPLACE_YES, "替换(&R)"},
    {IDS_REPLACE_NO, "取消"},
    {IDS_PAGE_DIALOG_TITLE, "来自 %1 的网页消息"},
    {IDS_PAGE_DIALOG_TITLE_PLAIN, "网页消息"},
    {IDS_PAGE_DIALOG_SUPPRESS, "禁止此页再显示对话框"},
    {IDS_PAGE_DIALOG_OK, "确定"},
    {IDS_PAGE_DIALOG_CANCEL, "取消"},
    {IDS_USAGE,
     "用法：lumo [选项] [文件或网址]...\n"
     "\n"
     "Lumo 是多文档网页浏览器。每个以 http:、https:、file: 或 ftp: 开头的网址在一个新的浏览窗口中打开，\n"
     "按给出的顺序；第一个文件名作为文档打开。Lumo 已经运行时，新的 lumo 命令把文件和网址交给正在运行的\n"
     "Lumo，并立即结束。\n"
     "\n"
     "选项：\n"
     "  -h, --help                显示此帮助并退出\n"
     "  --version                 显示版本并退出\n"
     "  -Embedding, -Automation   为自动化客户端启动，不显示主窗口\n"
     "  -Unregister               删除自动化客户端用的 D-Bus 激活项，然后退出\n"
     "  -p 文件, -pt 文件 打印机  不能从命令行打印：请打开文档，再用“文件”菜单的“打印”\n"
     "  -dde                      接受桌面的打开请求\n"
     "Qt 的选项（如 -platform、-style、-display）照常有效；--webEngineArgs 之后的参数交给网页引擎。\n"
     "以“-”开头的文件名请写成 ./-文件名。\n"
     "\n"
     "环境变量：\n"
     "  XDG_CONFIG_HOME           设置和注册表文件在 $XDG_CONFIG_HOME/lumo/（默认 ~/.config）\n"
     "  XDG_DATA_HOME             网页引擎的 Cookie 和存储在 $XDG_DATA_HOME/lumo/（默认 ~/.local/share）\n"
     "  XDG_CACHE_HOME            网页引擎的 HTTP 缓存在 $XDG_CACHE_HOME/lumo/（默认 ~/.cache）\n"
     "  XDG_RUNTIME_DIR           没有 DBUS_SESSION_BUS_ADDRESS 时，会话总线在 $XDG_RUNTIME_DIR/bus\n"
     "  DBUS_SESSION_BUS_ADDRESS  会话总线：自动化和单一实例\n"
     "  HOME                      上面各项的默认位置，以及收藏夹 ~/Favorites\n"
     "  QT_LOGGING_RULES          诊断输出，例如 \"lumo.*=true\"\n"
     "  QTWEBENGINE_CHROMIUM_FLAGS  网页引擎的其他开关\n"
     "相对路径的 XDG_* 值不予理会。"},
    {IDS_VERSION, "Lumo %1"},
    {IDS_UNKNOWN_OPTION, "lumo：未知的选项“%1”"},
    {IDS_PAGE_LOADING, "正在打开网页 %1 …"},
    {IDS_PAGE_LOADED, "完成"},
    {IDS_FIND_LABEL, "查找:"},
    {IDS_FIND_COUNT, "%1 / %2"},
    {IDS_FIND_NONE, "无匹配"},
    {IDS_FIND_PREVIOUS, "上一个 (Shift+Enter)"},
    {IDS_FIND_NEXT, "下一个 (Enter)"},
    {IDS_FIND_CLOSE, "关闭 (Esc)"},
    {IDS_DOWNLOADING, "正在下载 %1 …"},
    {IDS_DOWNLOADING_PERCENT, "正在下载 %1 … %2%"},
    {IDS_DOWNLOAD_DONE, "已下载 %1"},
    {IDS_DOWNLOAD_NOT_DONE, "未能下载 %1"},
    {ID_VIEW_HISTORY, "显示或隐藏历史记录\n历史记录"},
    {ID_FAVORITES_ADD, "把当前网页添加到收藏夹\n添加到收藏夹"},
    {ID_FAVORITES_ORGANIZE, "在文件管理器中打开收藏夹文件夹\n整理收藏夹"},
    {ID_TOOLS_OPTIONS, "更改 Lumo 的设置\n选项"},
    {ID_VIEW_DOWNLOADS, "显示或隐藏下载栏\n下载"},
    {IDS_HISTORY_TITLE, "历史记录"},
    {IDS_HISTORY_TODAY, "今天"},
    {IDS_HISTORY_YESTERDAY, "昨天"},
    {IDS_HISTORY_THIS_WEEK, "本周"},
    {IDS_HISTORY_EARLIER, "更早"},
    {IDS_HISTORY_SEARCH, "搜索历史记录"},
    {IDS_HISTORY_DELETE, "删除"},
    {IDS_HISTORY_DELETE_SITE, "删除此网站的全部记录"},
    {IDS_HISTORY_CLEAR, "清除全部历史记录"},
    {IDS_HISTORY_CLEAR_ASK, "要清除全部历史记录吗？这无法撤消。"},
    {IDS_HISTORY_SET_ASIDE, "历史记录文件已损坏，无法读取。它已被移到 %1，新的历史记录从现在开始。"},
    {IDS_RESTORE_OFFER, "Lumo 上次没有正常关闭。"},
    {IDS_RESTORE_WINDOWS, "恢复 %1 个窗口"},
    {IDS_RESTORE_DISMISS, "不用了"},
    {IDS_FAVORITE_ADD_TITLE, "添加到收藏夹"},
    {IDS_FAVORITE_NAME, "名称(&N):"},
    {IDS_FAVORITE_FOLDER, "创建位置(&I):"},
    {IDS_FAVORITE_NEW_FOLDER, "新建文件夹(&W)"},
    {IDS_FAVORITE_EXISTS, "收藏“%1”已存在。\n要替换它吗？"},
    {IDS_FAVORITE_ADD_MENU, "添加到收藏夹..."},
    {IDS_FAVORITE_ORGANIZE_MENU, "整理收藏夹..."},
    {IDS_FAVORITE_NOT_SAVED, "无法保存收藏 %1：%2"},
    {IDS_FAVORITE_FOLDER_PROMPT, "新文件夹的名称:"},
    {IDS_FAVORITE_OK, "确定"},
    {IDS_FAVORITE_CANCEL, "取消"},
    {IDS_FAVORITE_REPLACE, "替换(&R)"},
    {IDS_SITE_NOT_SECURE, "不安全"},
    {IDS_SITE_FILE, "文件"},
    {IDS_SITE_BUILTIN, "Lumo"},
    {IDS_SITE_SECURE, "安全连接"},
    {IDS_SITE_SECURE_TIP, "与此网站的连接是加密的，证书有效"},
    {IDS_SITE_NOT_SECURE_TIP, "与此网站的连接不安全：别人可能看到或改动你发送和收到的内容"},
    {IDS_SITE_LINE_NAME, "网站地址"},
    {IDS_ADDRESS_NAME, "地址"},
    {IDS_OPEN_BLOCKED_WINDOW, "打开被阻止的窗口"},
    {IDS_ASK_GEOLOCATION, "%1 想要获取您的位置信息"},
    {IDS_ASK_NOTIFICATIONS, "%1 想要向您发送通知"},
    {IDS_ASK_CAMERA, "%1 想要使用您的摄像头"},
    {IDS_ASK_MICROPHONE, "%1 想要使用您的麦克风"},
    {IDS_ASK_CAMERA_MICROPHONE, "%1 想要使用您的摄像头和麦克风"},
    {IDS_ASK_SCREEN, "%1 想要共享您的屏幕"},
    {IDS_ASK_SCREEN_AUDIO, "%1 想要共享您的屏幕和声音"},
    {IDS_ASK_POINTER_LOCK, "%1 想要隐藏并锁定您的鼠标指针"},
    {IDS_ASK_CLIPBOARD_READ, "%1 想要查看您复制到剪贴板的内容"},
    {IDS_ASK_ALLOW, "允许"},
    {IDS_ASK_DENY, "拒绝"},
    {IDS_ASK_REMEMBER, "记住我的选择"},
    {IDS_ASK_MORE, "（还有 %1 个请求）"},
    {IDS_PERMISSION_GEOLOCATION, "位置信息"},
    {IDS_PERMISSION_NOTIFICATIONS, "通知"},
    {IDS_PERMISSION_CAMERA, "摄像头"},
    {IDS_PERMISSION_MICROPHONE, "麦克风"},
    {IDS_PERMISSION_CAMERA_MICROPHONE, "摄像头和麦克风"},
    {IDS_PERMISSION_SCREEN, "屏幕共享"},
    {IDS_PERMISSION_SCREEN_AUDIO, "屏幕和声音共享"},
    {IDS_PERMISSION_POINTER_LOCK, "鼠标指针锁定"},
    {IDS_PERMISSION_CLIPBOARD_READ, "读取剪贴板"},
    {IDS_FULL_SCREEN_NOTICE, "按 Esc 退出全屏"},
    {IDS_CERT_TITLE, "您的连接不是私密连接"},
    {IDS_CERT_EXPLAIN, "攻击者可能会试图从 %1 窃取您的信息（例如密码、消息或信用卡信息）。"},
    {IDS_CERT_DETAILS, "详细信息"},
    {IDS_CERT_BACK, "返回"},
    {IDS_CERT_PROCEED, "继续前往 %1（不安全）"},
    {IDS_CERT_NO_WAY_ON, "此网站的证书错误不允许继续访问。"},
    {IDS_CERT_FIELDS, "<dl><dt>颁发给</dt><dd>%1</dd><dt>颁发者</dt><dd>%2</dd>"
                      "<dt>有效期</dt><dd>%3 至 %4</dd></dl>"},
    {IDS_CERT_UNTRUSTED, "此网站的证书不是由受信任的机构颁发的（可能是自签名证书）。"},
    {IDS_CERT_EXPIRED, "此网站的证书已过期或尚未生效。"},
    {IDS_CERT_WRONG_HOST, "此网站的证书不是颁发给 %1 的。"},
    {IDS_CERT_REVOKED, "此网站的证书已被吊销。"},
    {IDS_CERT_OTHER, "此网站的证书有问题：%1"},
    {IDS_CRASH_TITLE, "此网页出现问题"},
    {IDS_CRASH_RELOAD, "重新加载"},
    {IDS_CRASH_CRASHED, "显示此网页的进程崩溃了。"},
    {IDS_CRASH_KILLED, "显示此网页的进程被终止了，可能是内存不足。"},
    {IDS_CRASH_EXITED, "显示此网页的进程意外退出了（退出代码 %1）。"},
    {IDS_PRINT_PREPARING, "正在准备打印…"},
    {IDS_PRINT_WRITING_PDF, "正在写入 %1…"},
    {IDS_PRINT_DONE, "打印完成"},
    {IDS_PRINT_FAILED, "未能打印"},

    {IDS_OPTIONS_TITLE, "Lumo 选项"},
    {IDS_OPTIONS_PAGES, "常规\n隐私\n下载\n网站权限\n默认浏览器"},
    {IDS_OPTIONS_GENERAL, "起始页(&S)：\n主页(&H)：\n搜索(&E)：\n搜索地址(&U)：\n启动时恢复上次的窗口(&R)"},
    {IDS_SEARCH_PRESETS, "Lumo 内置搜索页\t\n"
                         "必应\thttps://cn.bing.com/search?q=%s\n"
                         "百度\thttps://www.baidu.com/s?wd=%s\n"
                         "DuckDuckGo\thttps://duckduckgo.com/?q=%s\n"
                         "自定义…\t"},
    {IDS_OPTIONS_DEFAULT_HINT, "留空则使用 Lumo 自带的页面。搜索地址中用 %s 标出搜索词的位置。"},
    {IDS_NOT_AN_ADDRESS, "%1：“%2”不是网址。请输入网址（例如 https://www.example.org/）或文件的完整路径。"},
    {IDS_NOT_A_PAGE_ADDRESS, "%1：“%2”不是网页的地址，不能用作窗口打开的页面。"},
    {IDS_SEARCH_NOT_AN_ADDRESS, "搜索：“%1”不是网址。请输入搜索网站的地址，并用 %s 标出搜索词的位置，例如 https://www.example.org/search?q=%s"},
    {IDS_FOLDER_NOT_ABSOLUTE, "下载文件夹：“%1”不是完整路径。请输入以 / 开头的路径。"},
    {IDS_FOLDER_HAS_CONTROLS, "下载文件夹：路径中不能有控制字符。"},
    {IDS_FOLDER_NOT_WRITABLE, "下载文件夹：无法在“%1”中保存文件。"},
    {IDS_SETTING_NOT_SAVED, "无法保存设置 %1（错误 %2）。原来的值保持不变。"},
    {IDS_SETTING_NOT_READ_BACK, "设置 %1 保存后读回的值与输入的不同，请检查设置文件。"},
    {IDS_OPTIONS_DOWNLOADS, "下载文件夹(&F)：\n浏览(&B)…\n每次询问保存位置(&A)"},
    {IDS_CLEAR_KINDS, "浏览历史记录(&H)\n输入过的地址(&T)\nCookie 和网站数据(&C)\n缓存的网页和图片(&A)\n记住的网站权限(&P)\n下载列表(&D)"},
    {IDS_CLEAR_RANGES, "最近一小时\n今天\n全部"},
    {IDS_CLEAR_LABELS, "清除浏览数据\n时间范围(&R)：\n立即清除(&L)\n输入过的地址、缓存和记住的网站权限不记时间，总是全部清除。"},
    {IDS_CLEARED, "已清除：%1。"},
    {IDS_CLEARED_PARTS, "%1 条历史记录\n%1 个输入过的地址\n%1 个 Cookie\n缓存\n%1 项网站权限\n%1 条下载记录\n网站存储的数据（下次启动时删除）"},
    {IDS_CLEARED_NOTHING, "所选范围内没有可清除的数据。"},
    {IDS_PERMISSION_LABELS, "网站\n权限\n决定\n撤销(&V)\n没有记住的网站权限。\n允许\n拒绝"},
    {IDS_DEFAULT_BROWSER_LABELS, "Lumo 是默认浏览器。\n还没有设置默认浏览器。\n设为默认浏览器(&D)\n正在查询…"},
    {IDS_DEFAULT_BROWSER_OTHER, "默认浏览器现在是 %1。"},
    {IDS_DEFAULT_BROWSER_FAILED, "无法设置默认浏览器：%1"},
    {IDS_DOWNLOADS_TITLE, "下载"},
    {IDS_DOWNLOAD_BUTTONS, "取消\n打开\n在文件夹中显示\n重试\n清除列表"},
    {IDS_DOWNLOAD_STATES, "已完成\n已取消\n失败：%1\n正在等待…"},
    {IDS_DOWNLOAD_FIGURES, "%1 / %2\n%1/秒\n剩余 %1"},
    {IDS_DURATION_UNITS, "%1 秒\n%1 分 %2 秒\n%1 小时 %2 分"},
    {IDS_DOWNLOAD_FILE_GONE, "文件“%1”已不存在。"},
    {IDS_OPEN_FAILED, "无法打开“%1”：%2"},
    {IDS_OPTIONS_PICK_FOLDER, "选择下载文件夹"},
    {IDS_CLEAR_NEXT_START, "网站存储的数据正被打开的网页使用，将在 Lumo 下次启动时删除。"},
    {IDS_DOWNLOAD_TEMPORARY_TAKEN, "不能用这个名字保存：下载时要先写入的 %1 已经存在（可能是一个链接），Lumo 不会经由它写入。请另选一个名字。"},
    {IDS_DOWNLOAD_FROM_PAGE, "另存为 - %1 要求下载"},
    {IDS_DOWNLOADS_REFUSED, "已阻止 %1 自动开始的下载"},
    {IDS_PAGE_PRINT_ASK, "此网页要求打印。要打开打印对话框吗？"},
    {IDS_OPEN_FAILURES_MORE, "另有 %1 个文档也无法打开。"},
    {IDS_OPEN_BLOCKED_WINDOW_HOW, "单击打开被阻止的窗口（仅此一次）"},
    {IDS_ASK_SEVERAL, "%1 想要获得以下权限：%2"},
    {IDS_ASK_SEVERAL_SEPARATOR, "、"},
    {ID_FONT_DROPDOWN, "\n字体"},
    {ID_GO_BACK, "\n后退"},
    {ID_GO_FORWARD, "\n前进"},
    {ID_VIEW_STOP, "\n停止"},
    {ID_VIEW_REFRESH, "\n更新"},
    {ID_GO_START_PAGE, "\n主页"},
    {ID_GO_SEARCH_THE_WEB, "\n搜索"},
    {ID_FAVORITES_DROPDOWN, "\n收藏"},
    {ID_VIEW_SOURCE, "用源文件打开"},
    {AFX_IDS_APP_TITLE, "Lumo"},
    {AFX_IDS_IDLEMESSAGE, "就绪"},
    {ID_FILE_NEW, "建立新文档\n新建"},
    {ID_FILE_OPEN, "打开一个现有文档\n打开"},
    {ID_FILE_CLOSE, "关闭活动文档\n关闭"},
    {ID_FILE_SAVE, "保存活动文档\n保存"},
    {ID_FILE_SAVE_AS, "用新名称保存活动文档\n另存为"},
    {57605, "改变打印选项\n页面设置"},
    {ID_FILE_PRINT_SETUP, "改变打印机及打印选项\n打印设置"},
    {ID_FILE_PRINT, "打印活动文档\n打印"},
    {57608, "显示整页\n打印预览"},
    {57616, "打开该文档"}, {57617, "打开该文档"}, {57618, "打开该文档"},
    {57619, "打开该文档"}, {57620, "打开该文档"}, {57621, "打开该文档"},
    {57622, "打开该文档"}, {57623, "打开该文档"}, {57624, "打开该文档"},
    {57625, "打开该文档"}, {57626, "打开该文档"}, {57627, "打开该文档"},
    {57628, "打开该文档"}, {57629, "打开该文档"}, {57630, "打开该文档"},
    {57631, "打开该文档"},
    {57632, "删除被选对象\n删除"},
    {57633, "全部删除\n全部删除"},
    {ID_EDIT_COPY, "复制被选对象并将其置于剪贴板上\n复制"},
    {ID_EDIT_CUT, "剪切被选对象并将其置于剪贴板上\n剪切"},
    {ID_EDIT_FIND, "查找指定的正文\n查找"},
    {ID_EDIT_PASTE, "插入剪贴板内容\n粘贴"},
    {57640, "重复上一步操作\n重复"},
    {57641, "用不同的正文替换指定的正文\n替换"},
    {ID_EDIT_SELECT_ALL, "选择整个文档\n全选"},
    {ID_EDIT_UNDO, "撤消最后一步操作\n撤消"},
    {57644, "重新执行先前已撤消的操作\n重新执行"},
    {ID_WINDOW_NEW, "为活动文档打开另一个窗口\n新建窗口"},
    {ID_WINDOW_ARRANGE, "将图标排列在窗口底部\n排列图标"},
    {ID_WINDOW_CASCADE, "排列窗口成相互重叠\n层叠窗口"},
    {ID_WINDOW_TILE_HORZ, "排列窗口成互不重叠\n平铺窗口"},
    {57652, "排列窗口成互不重叠\n平铺窗口"},
    {57653, "将活动的窗口分隔成窗格\n分隔"},
    {ID_APP_ABOUT, "显示程序信息，版本号和版权\n关于"},
    {ID_APP_EXIT, "退出应用程序；提示保存文档\n退出"},
    {ID_NEXT_PANE, "切换到下一个窗格\n下一窗格"},
    {ID_PREV_PANE, "切换回前一个窗格\n前一窗格"},
    {ID_INDICATOR_EXT, "扩展名"},
    {ID_INDICATOR_CAPS, "大写"},
    {ID_INDICATOR_NUM, "数字"},
    {ID_INDICATOR_SCRL, "滚动"},
    {ID_INDICATOR_OVR, "改写"},
    {ID_INDICATOR_REC, "记录"},
    {ID_VIEW_TOOLBAR, "显示或隐藏工具栏\n显隐工具栏"},
    {ID_VIEW_STATUS_BAR, "显示或隐藏状态栏\n显隐状态栏"},
    {61184, "改变窗口大小"},
    {61185, "改变窗口位置"},
    {61186, "将窗口缩小成图标"},
    {61187, "把窗口放大到最大尺寸"},
    {61188, "切换到下一个文档窗口"},
    {61189, "切换到先前的文档窗口"},
    {61190, "关闭活动的窗口并提示保存文档"},
    {61202, "把窗口恢复到正常大小"},
    {61203, "激活任务表"},
    {61215, "激活该窗口"},
    {61445, "关闭打印预览模式\n取消预阅"},
};

constexpr bool IsSortedByNumber()
{
    for (std::size_t i = 1; i < std::size(kStrings); ++i)
        if (kStrings[i - 1].nID >= kStrings[i].nID)
            return false;
    return true;
}
// The lookup halves its way through the table, which only works while it stays in order.
static_assert(IsSortedByNumber(), "the string table must stay sorted by number, without repeats");

}  // namespace

bool LoadResourceString(UINT nID, QString& rString)
{
    const auto* end = std::end(kStrings);
    const auto* it = std::lower_bound(std::begin(kStrings), end, nID,
                                      [](const StringEntry& e, UINT id) { return e.nID < id; });
    if (it == end || it->nID != nID)
        return false;
    rString = QString::fromUtf8(it->pszText);
    return true;
}

QString ResourceString(UINT nID)
{
    QString str;
    LoadResourceString(nID, str);
    return str;
}

QString CommandPrompt(const QString& strCommand)
{
    const qsizetype nBreak = strCommand.indexOf(QLatin1Char('\n'));
    return nBreak < 0 ? strCommand : strCommand.left(nBreak);
}

QString CommandTip(const QString& strCommand)
{
    const qsizetype nBreak = strCommand.indexOf(QLatin1Char('\n'));
    return nBreak < 0 ? QString() : strCommand.mid(nBreak + 1);
}

QString ResourceStringLine(UINT nID, int nLine)
{
    return ResourceString(nID).split(QLatin1Char('\n')).value(nLine);
}
