// Numbers shared by the menus, the toolbar, the accelerators, the string table and the
// command handlers. The values are fixed: stored resources and handlers rely on them.
#pragma once

#include "text/WinTypes.h"

// Resource numbers
constexpr UINT IDD_ABOUTBOX = 100;
constexpr UINT IDR_MAINFRAME = 128;   // menu, accelerators, title string, icon of the main window
constexpr UINT IDR_LUMOTYPE = 129;    // the document type: its icon only
constexpr UINT IDR_FONT_MENU = 130;   // the font-size menu of the toolbar's Font arrow
constexpr UINT IDB_TOOLBAR_NORMAL = 131;
constexpr UINT IDB_TOOLBAR_HOT = 132;
constexpr UINT IDR_BROWSER_KEYS = 133;  // the keys browser users expect, beside accelerators 128

// Messages of the string table
constexpr UINT IDP_OLE_INIT_FAILED = 100;
constexpr UINT IDP_SOCKETS_INIT_FAILED = 104;
constexpr UINT AFX_IDS_APP_TITLE = 57344;
constexpr UINT AFX_IDS_IDLEMESSAGE = 57345;

// Lumo's own texts, beside the table's: dialogs, messages and pages of the layer
// underneath, numbered apart from every command and resource.
constexpr UINT IDS_UNTITLED = 2000;
constexpr UINT IDS_OPEN_TITLE = 2001;
constexpr UINT IDS_OPEN_FILTER = 2002;
constexpr UINT IDS_SAVE_AS_TITLE = 2003;
constexpr UINT IDS_DOWNLOAD_EMPTY = 2004;       // why a save failed: nothing arrived
constexpr UINT IDS_DOWNLOAD_FAILED = 2005;      // %1 the path, %2 the reason
constexpr UINT IDS_INVALID_ADDRESS_PAGE = 2006; // %1 the address, HTML-escaped
constexpr UINT IDS_DOC_NOT_REGULAR = 2007;      // %1 the path
constexpr UINT IDS_DOC_OPEN_FAILED = 2008;      // %1 the path, %2 the reason
constexpr UINT IDS_DOWNLOAD_NOT_RESTORED = 2009; // %1 the path, %2 where the old file waits
constexpr UINT IDS_PRINT_FROM_COMMAND_LINE = 2020; // %1 the path
// Reliability notices.
constexpr UINT IDS_OPEN_FAILURES_MORE = 2650;   // %1 how many more documents failed
// A page's windows, dialogs and downloads.
constexpr UINT IDS_POPUP_BLOCKED = 2150;
constexpr UINT IDS_REPLACE_FILE = 2151;         // %1 the path
constexpr UINT IDS_REPLACE_YES = 2152;
constexpr UINT IDS_REPLACE_NO = 2153;
constexpr UINT IDS_PAGE_DIALOG_TITLE = 2154;    // %1 the page's origin
constexpr UINT IDS_PAGE_DIALOG_TITLE_PLAIN = 2155;
constexpr UINT IDS_PAGE_DIALOG_SUPPRESS = 2156;
constexpr UINT IDS_PAGE_DIALOG_OK = 2157;
constexpr UINT IDS_PAGE_DIALOG_CANCEL = 2158;
// The terminal's answers and the built-in start page.
constexpr UINT IDS_USAGE = 2200;
constexpr UINT IDS_VERSION = 2201;              // %1 the version
constexpr UINT IDS_UNKNOWN_OPTION = 2202;       // %1 the option

// What the browser tells its user while it works, and the find bar.
constexpr UINT IDS_PAGE_LOADING = 2250;         // %1 the address being opened
constexpr UINT IDS_PAGE_LOADED = 2251;
constexpr UINT IDS_FIND_LABEL = 2252;
constexpr UINT IDS_FIND_COUNT = 2253;           // %1 the current match, %2 all matches
constexpr UINT IDS_FIND_NONE = 2254;
constexpr UINT IDS_FIND_PREVIOUS = 2255;
constexpr UINT IDS_FIND_NEXT = 2256;
constexpr UINT IDS_FIND_CLOSE = 2257;
constexpr UINT IDS_DOWNLOADING = 2258;          // %1 the file name
constexpr UINT IDS_DOWNLOADING_PERCENT = 2259;  // %1 the file name, %2 the percentage
constexpr UINT IDS_DOWNLOAD_DONE = 2260;        // %1 the file name
constexpr UINT IDS_DOWNLOAD_NOT_DONE = 2261;    // %1 the file name
// What the browser remembers: history, windows after a crash, favourites added here.
constexpr UINT IDS_HISTORY_TITLE = 2400;
constexpr UINT IDS_HISTORY_TODAY = 2401;        // then yesterday, this week, earlier
constexpr UINT IDS_HISTORY_YESTERDAY = 2402;
constexpr UINT IDS_HISTORY_THIS_WEEK = 2403;
constexpr UINT IDS_HISTORY_EARLIER = 2404;
constexpr UINT IDS_HISTORY_SEARCH = 2405;
constexpr UINT IDS_HISTORY_DELETE = 2406;
constexpr UINT IDS_HISTORY_DELETE_SITE = 2407;
constexpr UINT IDS_HISTORY_CLEAR = 2408;
constexpr UINT IDS_HISTORY_CLEAR_ASK = 2409;
constexpr UINT IDS_HISTORY_SET_ASIDE = 2410;    // %1 where the old file went
constexpr UINT IDS_RESTORE_OFFER = 2411;
constexpr UINT IDS_RESTORE_WINDOWS = 2412;      // %1 the number of windows
constexpr UINT IDS_RESTORE_DISMISS = 2413;
constexpr UINT IDS_FAVORITE_ADD_TITLE = 2414;
constexpr UINT IDS_FAVORITE_NAME = 2415;
constexpr UINT IDS_FAVORITE_FOLDER = 2416;
constexpr UINT IDS_FAVORITE_NEW_FOLDER = 2417;
constexpr UINT IDS_FAVORITE_EXISTS = 2418;      // %1 the file name
constexpr UINT IDS_FAVORITE_ADD_MENU = 2419;
constexpr UINT IDS_FAVORITE_ORGANIZE_MENU = 2420;
constexpr UINT IDS_FAVORITE_NOT_SAVED = 2421;   // %1 the file, %2 why
constexpr UINT IDS_FAVORITE_FOLDER_PROMPT = 2422;
constexpr UINT IDS_FAVORITE_OK = 2423;
constexpr UINT IDS_FAVORITE_CANCEL = 2424;
constexpr UINT IDS_FAVORITE_REPLACE = 2425;
// The site line, the window keys and the accessible names.
constexpr UINT IDS_SITE_NOT_SECURE = 2450;
constexpr UINT IDS_SITE_FILE = 2451;
constexpr UINT IDS_SITE_BUILTIN = 2452;
constexpr UINT IDS_SITE_SECURE = 2453;
constexpr UINT IDS_SITE_SECURE_TIP = 2454;
constexpr UINT IDS_SITE_NOT_SECURE_TIP = 2455;
constexpr UINT IDS_SITE_LINE_NAME = 2456;
constexpr UINT IDS_ADDRESS_NAME = 2457;
constexpr UINT IDS_OPEN_BLOCKED_WINDOW = 2458;
// What a click on the status line's blocked-popup notice does, for a screen reader.
constexpr UINT IDS_OPEN_BLOCKED_WINDOW_HOW = 2700;

// What pages ask for and how they are answered; the window's own pages for certificate
// errors and crashed pages; full screen and printing.
constexpr UINT IDS_ASK_GEOLOCATION = 2500;      // %1 who asks (the host)
constexpr UINT IDS_ASK_NOTIFICATIONS = 2501;
constexpr UINT IDS_ASK_CAMERA = 2502;
constexpr UINT IDS_ASK_MICROPHONE = 2503;
constexpr UINT IDS_ASK_CAMERA_MICROPHONE = 2504;
constexpr UINT IDS_ASK_SCREEN = 2505;
constexpr UINT IDS_ASK_SCREEN_AUDIO = 2506;
constexpr UINT IDS_ASK_POINTER_LOCK = 2507;
constexpr UINT IDS_ASK_CLIPBOARD_READ = 2508;
constexpr UINT IDS_ASK_ALLOW = 2509;
constexpr UINT IDS_ASK_DENY = 2510;
constexpr UINT IDS_ASK_REMEMBER = 2511;
constexpr UINT IDS_ASK_MORE = 2512;             // %1 how many more questions wait
constexpr UINT IDS_PERMISSION_GEOLOCATION = 2513;
constexpr UINT IDS_PERMISSION_NOTIFICATIONS = 2514;
constexpr UINT IDS_PERMISSION_CAMERA = 2515;
constexpr UINT IDS_PERMISSION_MICROPHONE = 2516;
constexpr UINT IDS_PERMISSION_CAMERA_MICROPHONE = 2517;
constexpr UINT IDS_PERMISSION_SCREEN = 2518;
constexpr UINT IDS_PERMISSION_SCREEN_AUDIO = 2519;
constexpr UINT IDS_PERMISSION_POINTER_LOCK = 2520;
constexpr UINT IDS_PERMISSION_CLIPBOARD_READ = 2521;
constexpr UINT IDS_ASK_SEVERAL = 2720;          // %1 who asks, %2 the kinds' names
constexpr UINT IDS_ASK_SEVERAL_SEPARATOR = 2721; // between two kinds' names
constexpr UINT IDS_FULL_SCREEN_NOTICE = 2525;
constexpr UINT IDS_CERT_TITLE = 2526;
constexpr UINT IDS_CERT_EXPLAIN = 2527;         // %1 the host
constexpr UINT IDS_CERT_DETAILS = 2528;
constexpr UINT IDS_CERT_BACK = 2529;
constexpr UINT IDS_CERT_PROCEED = 2530;         // %1 the host
constexpr UINT IDS_CERT_NO_WAY_ON = 2531;
constexpr UINT IDS_CERT_FIELDS = 2532;          // %1 subject, %2 issuer, %3 from, %4 until (HTML-escaped)
constexpr UINT IDS_CERT_UNTRUSTED = 2533;
constexpr UINT IDS_CERT_EXPIRED = 2534;
constexpr UINT IDS_CERT_WRONG_HOST = 2535;      // %1 the host
constexpr UINT IDS_CERT_REVOKED = 2536;
constexpr UINT IDS_CERT_OTHER = 2537;           // %1 the engine's words
constexpr UINT IDS_CRASH_TITLE = 2538;
constexpr UINT IDS_CRASH_RELOAD = 2539;
constexpr UINT IDS_CRASH_CRASHED = 2540;
constexpr UINT IDS_CRASH_KILLED = 2541;
constexpr UINT IDS_CRASH_EXITED = 2542;         // %1 the exit code
constexpr UINT IDS_PRINT_PREPARING = 2543;
constexpr UINT IDS_PRINT_WRITING_PDF = 2544;    // %1 the file
constexpr UINT IDS_PRINT_DONE = 2545;
constexpr UINT IDS_PRINT_FAILED = 2546;
constexpr UINT IDS_DOWNLOAD_TEMPORARY_TAKEN = 2600; // %1 the engine's temporary name
constexpr UINT IDS_DOWNLOAD_FROM_PAGE = 2601;       // save dialog caption; %1 the page's origin
constexpr UINT IDS_DOWNLOADS_REFUSED = 2602;        // status bar; %1 the page's origin
constexpr UINT IDS_PAGE_PRINT_ASK = 2603;           // a page dialog's text before a page's print

// The options dialog, clearing browsing data and the download bar.
constexpr UINT IDS_OPTIONS_TITLE = 2550;
constexpr UINT IDS_OPTIONS_PAGES = 2551;          // the page names, one a line
constexpr UINT IDS_OPTIONS_GENERAL = 2552;        // the general page's labels, one a line
constexpr UINT IDS_SEARCH_PRESETS = 2553;         // name\taddress, one a line; the first is the built-in page
constexpr UINT IDS_OPTIONS_DEFAULT_HINT = 2554;
constexpr UINT IDS_NOT_AN_ADDRESS = 2555;         // %1 the setting, %2 the text
constexpr UINT IDS_NOT_A_PAGE_ADDRESS = 2556;     // %1 the setting, %2 the text
constexpr UINT IDS_SEARCH_NOT_AN_ADDRESS = 2557;  // %1 the text
constexpr UINT IDS_FOLDER_NOT_ABSOLUTE = 2558;    // %1 the text
constexpr UINT IDS_FOLDER_HAS_CONTROLS = 2559;
constexpr UINT IDS_FOLDER_NOT_WRITABLE = 2560;    // %1 the folder
constexpr UINT IDS_SETTING_NOT_SAVED = 2561;      // %1 the setting, %2 the store's error number
constexpr UINT IDS_SETTING_NOT_READ_BACK = 2562;  // %1 the setting
constexpr UINT IDS_OPTIONS_DOWNLOADS = 2563;      // the download page's labels, one a line
constexpr UINT IDS_CLEAR_KINDS = 2564;            // the kinds of data, one a line
constexpr UINT IDS_CLEAR_RANGES = 2565;           // the ranges, one a line
constexpr UINT IDS_CLEAR_LABELS = 2566;           // group, range label, button, one a line
constexpr UINT IDS_CLEARED = 2567;                // %1 what was removed
constexpr UINT IDS_CLEARED_PARTS = 2568;          // how each kind is counted, one a line
constexpr UINT IDS_CLEARED_NOTHING = 2569;
constexpr UINT IDS_PERMISSION_LABELS = 2570;      // columns, button and empty text, one a line
constexpr UINT IDS_DEFAULT_BROWSER_LABELS = 2571; // the page's texts, one a line
constexpr UINT IDS_DEFAULT_BROWSER_OTHER = 2572;  // %1 the other browser's desktop entry
constexpr UINT IDS_DEFAULT_BROWSER_FAILED = 2573; // %1 the reason
constexpr UINT IDS_DOWNLOADS_TITLE = 2574;
constexpr UINT IDS_DOWNLOAD_BUTTONS = 2575;       // cancel, open, show, retry, clear list, one a line
constexpr UINT IDS_DOWNLOAD_STATES = 2576;        // done, cancelled, failed, waiting, one a line
constexpr UINT IDS_DOWNLOAD_FIGURES = 2577;       // part of whole, speed, time left, one a line
constexpr UINT IDS_DURATION_UNITS = 2578;         // seconds, minutes and seconds, hours and minutes
constexpr UINT IDS_DOWNLOAD_FILE_GONE = 2579;     // %1 the path
constexpr UINT IDS_OPEN_FAILED = 2580;            // %1 the path, %2 the reason
constexpr UINT IDS_OPTIONS_PICK_FOLDER = 2581;
constexpr UINT IDS_CLEAR_NEXT_START = 2582;

// Standard commands
constexpr UINT ID_FILE_NEW = 57600;
constexpr UINT ID_FILE_OPEN = 57601;
constexpr UINT ID_FILE_CLOSE = 57602;
constexpr UINT ID_FILE_SAVE = 57603;
constexpr UINT ID_FILE_SAVE_AS = 57604;
constexpr UINT ID_FILE_PRINT_SETUP = 57606;
constexpr UINT ID_FILE_PRINT = 57607;
constexpr UINT ID_FILE_MRU_FILE1 = 57616;
constexpr UINT ID_EDIT_COPY = 57634;
constexpr UINT ID_EDIT_CUT = 57635;
constexpr UINT ID_EDIT_FIND = 57636;
constexpr UINT ID_EDIT_PASTE = 57637;
constexpr UINT ID_EDIT_SELECT_ALL = 57642;
constexpr UINT ID_EDIT_UNDO = 57643;
constexpr UINT ID_WINDOW_NEW = 57648;
constexpr UINT ID_WINDOW_ARRANGE = 57649;
constexpr UINT ID_WINDOW_CASCADE = 57650;
constexpr UINT ID_WINDOW_TILE_HORZ = 57651;
constexpr UINT ID_APP_ABOUT = 57664;
constexpr UINT ID_APP_EXIT = 57665;
constexpr UINT ID_NEXT_PANE = 57680;
constexpr UINT ID_PREV_PANE = 57681;

// The program's own commands
constexpr UINT ID_VIEW_FONTS_LARGEST = 32771;
constexpr UINT ID_FONT_DROPDOWN = 32772;
constexpr UINT ID_GO_BACK = 32779;
constexpr UINT ID_GO_FORWARD = 32780;
constexpr UINT ID_VIEW_STOP = 32781;
constexpr UINT ID_VIEW_REFRESH = 32782;
constexpr UINT ID_GO_START_PAGE = 32783;
constexpr UINT ID_GO_SEARCH_THE_WEB = 32784;
constexpr UINT ID_FAVORITES_DROPDOWN = 32785;
constexpr UINT ID_FAVORITES_PLACEHOLDER = 32786;
constexpr UINT ID_VIEW_FONTS_LARGE = 32788;
constexpr UINT ID_VIEW_FONTS_MEDIUM = 32789;
constexpr UINT ID_VIEW_FONTS_SMALL = 32790;
constexpr UINT ID_VIEW_FONTS_SMALLEST = 32791;
constexpr UINT ID_VIEW_ADDRESSBAR = 32792;
constexpr UINT ID_VIEW_SOURCE = 32793;
// Commands that only keys reach (accelerators 133), in no menu and on no button.
constexpr UINT ID_VIEW_FOCUS_ADDRESS = 2280;
constexpr UINT ID_VIEW_ZOOM_IN = 2281;
constexpr UINT ID_VIEW_ZOOM_OUT = 2282;
constexpr UINT ID_VIEW_ZOOM_RESET = 2283;
constexpr UINT ID_VIEW_HISTORY = 2300;
constexpr UINT ID_FAVORITES_ADD = 2301;
constexpr UINT ID_FAVORITES_ORGANIZE = 2302;
// Going from window to window: along the tab strip, to the n-th tab, and in the area's order.
constexpr UINT ID_WINDOW_NEXT_TAB = 2320;
constexpr UINT ID_WINDOW_PREVIOUS_TAB = 2321;
constexpr UINT ID_WINDOW_TAB_1 = 2322;           // to ID_WINDOW_TAB_1 + 7 for the eighth tab
constexpr UINT ID_WINDOW_TAB_8 = 2329;
constexpr UINT ID_WINDOW_LAST_TAB = 2330;
constexpr UINT ID_WINDOW_NEXT_CHILD = 2331;
constexpr UINT ID_WINDOW_PREVIOUS_CHILD = 2332;
constexpr UINT ID_VIEW_FULL_SCREEN = 2340;
// Lumo's options and its download bar (accelerators 133, the bars' context menu).
constexpr UINT ID_TOOLS_OPTIONS = 2360;
constexpr UINT ID_VIEW_DOWNLOADS = 2361;
constexpr UINT ID_FAVORITES_FIRST = 3584;
constexpr UINT ID_FAVORITES_LAST = 4095;

// Control and window numbers
constexpr UINT IDOK = 1;
constexpr UINT IDCANCEL = 2;
constexpr UINT IDC_HOMEPAGE_LINK = 1000;
constexpr UINT IDC_WINDOW_TABS = 1001;
constexpr UINT AFX_IDW_TOOLBAR = 59392;
constexpr UINT AFX_IDW_STATUS_BAR = 59393;
constexpr UINT AFX_IDW_REBAR = 59396;
constexpr UINT ID_VIEW_TOOLBAR = AFX_IDW_TOOLBAR;
constexpr UINT ID_VIEW_STATUS_BAR = AFX_IDW_STATUS_BAR;

// Status-bar indicators
constexpr UINT ID_SEPARATOR = 0;
constexpr UINT ID_INDICATOR_EXT = 59136;
constexpr UINT ID_INDICATOR_CAPS = 59137;
constexpr UINT ID_INDICATOR_NUM = 59138;
constexpr UINT ID_INDICATOR_SCRL = 59139;
constexpr UINT ID_INDICATOR_OVR = 59140;
constexpr UINT ID_INDICATOR_REC = 59141;
