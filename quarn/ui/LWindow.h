#pragma once
// Base of every desktop window: an object bound to a Win32 dialog. One shared dialog
// procedure finds the object behind the handle and routes each message first through the
// window's message hooks (how add-ons attach behaviour without subclassing), then through the
// virtual operations below.

#include <windows.h>
#include <commctrl.h>

class LString;
class LWindow;
class LSolidBrush;
class LTimerHandler;
struct LMenuEntry;
class LListSorter;
class LListEditHandler;
struct LListEditColumn;

// What a hook node carries besides its message and callback.
struct LMessageHook {
    LMessageHook* next;
    UINT message;
    // 0: not handled; 1: handled, no later hook sees it; anything else: a result for the
    // dialog manager (a brush for WM_CTLCOLOR..., a notification answer), later hooks still run.
    INT_PTR (*callback)(LWindow* window, WPARAM wParam, LPARAM lParam, LMessageHook* hook);
    LPARAM argument; // usually a control handle, or a control id and notification code
    LPARAM value;    // usually a command id, a notification code, a colour or a brush
    void* object;    // a handler, painter or brush holder, or null
};
using LMessageHookCallback = decltype(LMessageHook::callback);

// Receives LVN_ITEMCHANGED of one list (LWindow::OnListItemChanged).
class LListItemChangedHandler {
public:
    virtual ~LListItemChangedHandler() = default;
    virtual void OnListItemChanged(LWindow* window, NMLISTVIEW* change) = 0;
};

// An object that takes whole messages from a hook (DispatchToMessageHandler).
class LMessageHandler {
public:
    virtual ~LMessageHandler() = default;
    virtual void HandleMessage(LWindow* window, UINT message, WPARAM wParam, LPARAM lParam) = 0;
};

// One column of a list set up by SetupListColumns; an array of them ends with a null title.
struct LListColumn {
    const wchar_t* title;
    int widthChars;
    WORD format; // LVCFMT_LEFT, LVCFMT_RIGHT, LVCFMT_CENTER
    bool stretch;
};

// A tooltip window shared by the controls of one dialog; created on first use.
struct LToolTipHolder {
    HWND window = nullptr;
};

struct LToolTipItem {
    int controlId;
    const wchar_t* text;
};

// An accelerator entry {key with modifier bits, command id} for tooltip shortcut names.
struct LShortcut {
    UINT key;
    UINT commandId;
};

// Names a key with modifier bits (Ctrl 0x20000, Alt 0x10000, Shift 0x40000) for a tooltip;
// the main frame attaches the real one. out holds 64 characters; false leaves it unnamed.
using LHotkeyNamer = bool (*)(UINT key, wchar_t* out);
void SetHotkeyNamer(LHotkeyNamer namer);
// The attached namer's name of the key; false without a namer or a name.
bool NameHotkey(UINT key, wchar_t* out);

struct LButtonArgs {
    DWORD style = WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON;
    bool shield = false;
};

class LWindow {
public:
    LWindow();
    virtual ~LWindow();
    LWindow(const LWindow&) = delete;
    LWindow& operator=(const LWindow&) = delete;

    // The operations every window may replace.
    virtual void OnInitDialog();
    virtual void OnDestroy();
    virtual bool ValidateOk();
    virtual bool ValidateCancel();
    virtual void OnHelp();
    virtual void UpdateControls();
    virtual void OnCommand(WPARAM wParam, UINT notification);
    virtual void Close();
    virtual void EndDialog(INT_PTR result);
    virtual HMENU GetMenu(HWND window);
    virtual bool UsesVistaStyle();
    // Dispatches what is queued; true as soon as the window is gone, false when the queue ran dry.
    virtual bool PumpMessages();
    virtual INT_PTR WindowProc(UINT message, WPARAM wParam, LPARAM lParam);

    // The DLGPROC of every window; the object comes as the creation parameter.
    static INT_PTR CALLBACK DialogProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

    HWND Handle() const { return m_window; }
    // For creators that make the window themselves.
    void BindHandle(HWND window) { m_window = window; }
    bool IsInitialising() const { return m_initialising; }
    // The child window of that id (GetDlgItem's answer).
    HWND Item(int id) const;
    // SendDlgItemMessage through Item: 0 when there is no such child.
    LRESULT SendToItem(int id, UINT message, WPARAM wParam, LPARAM lParam) const;

    // Message hooks, called in order of registration.
    LMessageHook* AddMessageHook(UINT message, LMessageHookCallback callback, LPARAM argument,
                                 LPARAM value, void* object);
    LMessageHook* AddMessageHookWithValue(UINT message, LMessageHookCallback callback,
                                          LPARAM argument, LPARAM value);
    LMessageHook* AddMessageHookSimple(UINT message, LMessageHookCallback callback, void* object);
    // Removes the first node with that message and callback (and argument, when given).
    bool RemoveMessageHook(UINT message, LMessageHookCallback callback,
                           const LPARAM* argument = nullptr);
    bool HasMessageHook(UINT message, LMessageHookCallback callback, LPARAM argument) const;
    INT_PTR DispatchMessageHooks(UINT message, WPARAM wParam, LPARAM lParam);

    // Ready-made hooks.
    void ForwardNotifyAsCommand(int controlId, int notification, int commandId);
    void OnListItemChanged(int controlId, LListItemChangedHandler* handler);
    void ForwardCommandNotification(int controlId, int notification, int commandId);
    void ForwardListSelectionAsCommand(int listId, int commandId);
    void ForwardRightClickAsCommand(int controlId, int commandId);
    void ForwardClickNotifyAsCommand(int controlId, int item, int commandId);
    void SetLabelTransparent(LSolidBrush* brush, int controlId);
    void SetLabelColors(LSolidBrush* brush, int controlId, COLORREF textColor);
    void BindTransparentLabelDialogColor(int controlId, COLORREF textColor);
    void BindMessageHandler(UINT message, LMessageHandler* handler);
    // One-shot timers of the window: each WM_TIMER kills its timer and calls the handler.
    void AddTimerHandler(LTimerHandler* handler);

    // Balloon tips for validation messages: icon is TTI_INFO, TTI_WARNING or TTI_ERROR.
    void ShowBalloonTip(int controlId, const wchar_t* text, int icon, const wchar_t* title);
    // Points the balloon at part of the control (client coordinates); an empty rectangle
    // (right 0) means the whole control.
    void SetBalloonTargetRect(const RECT& rect) { m_balloonRect = rect; }
    void CloseBalloonTip();
    HWND BalloonTip() const { return m_balloonTip; }

    void EnableMenuItem(UINT commandId, bool enable);
    int DluToPixelsX(int dlu) const;
    int DluToPixelsY(int dlu) const;
    void EnableControl(int id, bool enable);
    void EnableControlRange(int first, int last, bool enable);
    void EnableControlList(const int* ids, bool enable);
    void FocusControl(int id);
    void LayoutDialogButtons(int clientWidth, int clientHeight);
    int GetOkButtonWidth() const;
    int GetCancelButtonWidth() const;

    // Child controls made in code.
    HWND CreateChildControl(int id, const wchar_t* className, const wchar_t* text, DWORD style,
                            DWORD exStyle);
    HWND CreateButton(int id, const wchar_t* text, const LButtonArgs& args = LButtonArgs());
    HWND CreateStatic(int id, const wchar_t* text);
    HWND CreateMultilineEdit(int id);
    HWND CreateDropDownList(int id);
    HWND CreateDropDownCombo(int id);
    HWND CreateTabControl(int id);

    // Control texts and states.
    void CheckButton(int id, bool checked);
    bool IsButtonChecked(int id) const;
    int GetControlText(int id, wchar_t* out) const;
    void GetControlTextString(int id, LString* out) const;
    int GetControlTextTrimmed(int id, wchar_t* out) const;
    void SetControlText(int id, const wchar_t* text);
    void SetControlTextBounded(int id, const wchar_t* text);
    static void SetCaption(const wchar_t* text, HWND window);
    static void SetItemTextFromString(const LString* text, HWND window, int id);
    static void SetItemPrompt(HWND window, int id, const wchar_t* text);
    // Fills the window's menu bar from a menu table (MenuTable.h) and then removes the bar's
    // first item, the placeholder of its dialog template; a window without a bar gets one.
    static bool BuildMenuBarFromTable(HWND window, const LMenuEntry* entries, int count,
                                      const LShortcut* accelerators, int acceleratorCount);
    void MoveControl(int id, int x, int y, int width, int height);
    void MoveControlDlu(int x, int id, int y, int width, int height);
    bool GetControlRect(int id, int* x, int* y, int* width, int* height) const;
    void ShowPopupMenuAtCursor(HMENU popup);

    // Combo boxes.
    void FillComboBox(int id, const wchar_t* const* texts);
    void FillComboBoxItems(int id, const wchar_t* const* texts);
    // AddComboString for a control of this window.
    void AddComboString(int id, const wchar_t* text);
    void ClearComboBox(int id);
    void SetComboSelection(int id, int index);
    void SelectComboString(int id, const wchar_t* text);

    // List views.
    void InitListView(int id);
    void ClearList(int id);
    void SetListItemText(int id, int row, int column, const wchar_t* text);
    int GetListItemText(int id, int row, int column, wchar_t* out) const;
    int GetListItemCount(int id) const;
    int GetSelectedListRow(int id) const;
    int GetSelectedListCount(int id) const;
    void EnsureListRowVisible(int id, int row);
    void SetListBackColor(int id, COLORREF color);
    void SetListColumnOrder(int id, int count, const int* order);
    void SetupListColumns(const LListColumn* columns, int listId);
    void SetupListColumnsSaved(const LListColumn* columns, int listId, const wchar_t* section);
    void SaveListColumnWidths(int listId, const wchar_t* section);
    void FitListColumns(const LListColumn* columns, HWND list);
    void MoveListAndFitColumns(int listId, const LListColumn* columns, int x, int y, int width,
                               int height);
    // The texts of columns 1, 2, ... follow the first and end with a null.
    int AddListRow(int listId, const wchar_t* first, ...);
    void SetListColumnWidth(int width, int listId, int column);
    void SelectListRow(int listId, int row);
    int FindListRowByText(const wchar_t* text, int listId) const;
    void SetListSmallIcons(const int* iconIds, int listId);
    void HideListColumn(int listId, int column);
    void SetListRowTextColor(int listId, int row, COLORREF color);
    void SetListPromptText(int listId, const wchar_t* text);
    // Binds the row-colour painter: even rows get the colour as background.
    void BindListRowColors(int listId, COLORREF evenRowColor);
    // Header clicks of the list sort it (lists/LListSorter.cpp).
    void AttachListSorter(LListSorter* sorter, int listId);
    // SetupListColumns, single-click editing, and the cell editor when a column table is
    // given (lists/LListEditHandler.cpp).
    void SetupEditableListColumns(const LListColumn* columns, LListEditHandler* handler, int listId,
                                  const LListEditColumn* columnTable);

    // Static texts as links.
    void MakeHyperlink(int id, const wchar_t* address);
    void StyleAsHyperlink(int id) { MakeHyperlink(id, nullptr); }
    void SetHyperlinkUrl(int id, const wchar_t* address);

    // Buttons, spin controls, pickers, tabs.
    void SetButtonIcon(int id, int iconResource);
    void SetupSpinControl(int step, int id, int minimum, int maximum);
    void SetDatePickerTime(long long time, int id);
    long long GetDatePickerTime(int id) const;
    void SetTimePickerSeconds(int seconds, int id);
    void AddTabs(const wchar_t* const* texts, int tabId);

    // Tooltips of controls.
    void AddToolTip(LToolTipHolder* holder, int id, const wchar_t* text);
    void AddToolTips(const LToolTipItem* items, LToolTipHolder* holder, int count);
    void UpdateToolTipText(LToolTipHolder* holder, int id, const wchar_t* text,
                           const LShortcut* shortcuts, int count);

protected:
    HWND m_window = nullptr;
    HWND m_balloonTip = nullptr;
    HWND m_balloonTarget = nullptr;
    RECT m_balloonRect = {};
    LMessageHook* m_hooks = nullptr;
    bool m_initialising = false;

private:
    // The handles Item answered, by id modulo the slot count.
    struct ItemSlot {
        int id;
        HWND window;
    };
    static constexpr unsigned kItemSlots = 64;
    mutable ItemSlot m_items[kItemSlots] = {};

    bool* m_balloonLoopAlive = nullptr;
    void PositionBalloonTip();
    static void CALLBACK BalloonLoopTimer(HWND tip, UINT, UINT_PTR id, DWORD);
    static void CALLBACK BalloonExpiryTimer(HWND tip, UINT, UINT_PTR id, DWORD);
    void RunBalloonLoop(HWND tip);
};

// A window that lives beside the message loop: closing destroys it.
class LModelessDialog : public LWindow {
public:
    void Close() override;
    void EndDialog(INT_PTR result) override;
};

// The message the GUI thread is dispatching to a window (0 between messages); read by the hang
// reporter from another thread.
UINT CurrentDispatchedMessage();

// Modal runs of the program's own dialog resource or of an empty in-memory template that the
// object fills in OnInitDialog; true only when the dialog ended with IDOK.
bool RunResourceDialog(LWindow* object, HWND owner, const wchar_t* templateName);
bool RunTemplateDialog(LWindow* object, HWND owner);
// Ends any other way the dialog ended, for callers that need the id.
INT_PTR RunTemplateDialogResult(LWindow* object, HWND owner, DWORD style, DWORD exStyle);

// Counts "HelpOpens" and opens the online help page of the topic, when the program has a help
// address.
void OpenHelpTopic(const wchar_t* topic);
// Builds the help address of a topic into out (capacity 2,084); the usage counters attach the
// real one. Without it the address is empty and nothing opens.
using LHelpAddressBuilder = void (*)(const wchar_t* topic, wchar_t* out);
void SetHelpAddressBuilder(LHelpAddressBuilder builder);

// Hook callbacks that other parts bind themselves.
INT_PTR TransparentLabelDialogColorHook(LWindow* window, WPARAM wParam, LPARAM lParam,
                                        LMessageHook* hook);
INT_PTR DispatchToMessageHandler(LWindow* window, WPARAM wParam, LPARAM lParam, LMessageHook* hook);
INT_PTR ForwardClickNotifyAsCommand(LWindow* window, WPARAM wParam, LPARAM lParam,
                                    LMessageHook* hook);

// Small helpers on dialog items.
void SetDlgItemHidden(bool hidden, HWND window, int id);
void SetDlgItemVisible(HWND window, int id, bool visible);
void AddComboString(const wchar_t* text, HWND window, int id);
bool IsListItemSelected(HWND window, int listId, int row);
void DeleteListItem(HWND window, int listId, int row);
int GetSpinPosition(HWND window, int id);
bool InitDateControls();
void SendCommandToWindow(HWND window, int id);
void ShowDialogItemRange(int first, HWND dialog, int last, bool hide);
void SetDlgItemFont(HWND dialog, int id, HFONT font);
void SetDlgItemBitmap(HWND dialog, int id, int bitmapResource);
void SetWindowIcons(HWND window, int iconResource);
void RemoveContextHelpStyle(HWND window);
bool GetDlgItemPosition(HWND dialog, int id, POINT* position);
int GetDlgItemWidth(HWND dialog, int id);
void SetDlgItemHeight(HWND dialog, int id, int height);
// Moves and sizes a child window (MoveWindow with repainting). One that is not on screen is
// moved without repainting or erasing its parent: it is drawn whole when it shows.
void MoveChildWindow(HWND window, int x, int y, int width, int height, UINT flags = 0);
// The SetWindowPos flags of such a quiet move: none for a window on screen.
UINT OffScreenMoveFlags(HWND window);
void GetDlgItemFontMetrics(HWND dialog, int id, int* ascent, int* descent);
void CreateOkCancelButtons(LWindow* dialog, const wchar_t* caption);
void CreateDefaultOkCancelButtons(LWindow* dialog);
void ApplyListTheme(HWND list);
