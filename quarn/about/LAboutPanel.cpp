#include "quarn/about/LAboutPanel.h"

#include "quarn/about/AboutTexts.h"
#include "quarn/base/LTextBuffer.h"
#include "quarn/files/DataRoot.h"
#include "quarn/files/LPaths.h"
#include "quarn/settings/Settings.h"
#include "quarn/system/BuildSettings.h"
#include "quarn/system/ShellOpen.h"
#include "quarn/system/WindowsVersion.h"

#include <vssym32.h>
#include <windowsx.h>

#include <cstring>

namespace {

constexpr int kSplashResourceType = 800;
constexpr COLORREF kUnthemedTextColor = RGB(0, 0, 192);
// Used while no picture could be read, so that the texts still fit.
constexpr SIZE kDefaultPictureSize = {440, 240};
constexpr int kHimetricPerInch = 2540;
constexpr wchar_t kPanelFontFace[] = L"MS Shell Dlg 2";

// The built-in picture, read from the program's resources through a memory stream.
bool LoadResourcePicture(LComPtr<IPicture>& picture) {
    HMODULE module = GetModuleHandleW(nullptr);
    HRSRC resource = FindResourceW(module, L"SPLASH", MAKEINTRESOURCEW(kSplashResourceType));
    HGLOBAL loaded = resource ? LoadResource(module, resource) : nullptr;
    const void* bytes = loaded ? LockResource(loaded) : nullptr;
    DWORD size = resource ? SizeofResource(module, resource) : 0;
    if (!bytes || size == 0)
        return false;
    HGLOBAL copy = GlobalAlloc(GMEM_MOVEABLE, size);
    if (!copy)
        return false;
    memcpy(GlobalLock(copy), bytes, size);
    GlobalUnlock(copy);
    LComPtr<IStream> stream;
    if (FAILED(CreateStreamOnHGlobal(copy, TRUE, stream.Out()))) {
        GlobalFree(copy);
        return false;
    }
    return SUCCEEDED(OleLoadPicture(stream.Get(), LONG(size), FALSE, IID_IPicture,
                                    picture.OutVoid()));
}

// A distributor's own picture, "splash.jpg" in the data root.
bool LoadDataRootPicture(LComPtr<IPicture>& picture) {
    wchar_t path[kPathSize];
    JoinPath(path, DataRootFolder(), L"splash.jpg", L"");
    DWORD attributes = GetFileAttributesW(path);
    if (attributes == INVALID_FILE_ATTRIBUTES || (attributes & FILE_ATTRIBUTE_DIRECTORY))
        return false;
    return SUCCEEDED(OleLoadPicturePath(path, nullptr, 0, 0, IID_IPicture, picture.OutVoid()));
}

int HimetricToPixels(OLE_XSIZE_HIMETRIC himetric, int pixelsPerInch) {
    return int((static_cast<long long>(himetric) * pixelsPerInch + kHimetricPerInch / 2) /
               kHimetricPerInch);
}

// One line of text from the top left corner; answers the rectangle it took.
RECT DrawLine(HDC dc, HFONT font, const wchar_t* text, int left, int top, int right) {
    HGDIOBJ previous = SelectObject(dc, font);
    RECT area = {left, top, right, top};
    DrawTextW(dc, text, -1, &area, DT_SINGLELINE | DT_NOPREFIX | DT_CALCRECT);
    if (area.right > right)
        area.right = right;
    DrawTextW(dc, text, -1, &area, DT_SINGLELINE | DT_NOPREFIX);
    SelectObject(dc, previous);
    return area;
}

} // namespace

LAboutPanel::LAboutPanel() {
    RegisterWindowClass();
}

LAboutPanel::~LAboutPanel() {
    Detach();
}

void LAboutPanel::RegisterWindowClass() {
    WNDCLASSW windowClass = {};
    windowClass.lpfnWndProc = WindowProc;
    windowClass.cbWndExtra = sizeof(void*);
    windowClass.hInstance = GetModuleHandleW(nullptr);
    windowClass.hCursor = LoadCursorW(nullptr, IDC_ARROW);
    windowClass.hbrBackground = static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH));
    windowClass.lpszClassName = kAboutPanelClass;
    // A second registration fails harmlessly.
    RegisterClassW(&windowClass);
}

void LAboutPanel::Attach(HWND window, bool inAboutBox) {
    Detach();
    m_window = window;
    m_inAboutBox = inAboutBox;
    SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
    if (IsWindowsVistaOrLater())
        m_theme.Open(window, L"TEXTSTYLE");
    InvalidateRect(window, nullptr, TRUE);
}

void LAboutPanel::Detach() {
    if (m_window && IsWindow(m_window))
        SetWindowLongPtrW(m_window, GWLP_USERDATA, 0);
    m_window = nullptr;
    m_theme.Close();
}

SIZE LAboutPanel::GetPictureSize() {
    LoadPicture();
    return m_pictureSize;
}

void LAboutPanel::ReleaseResources() {
    Detach();
    m_picture.Reset();
    m_pictureTried = false;
    m_titleFont.reset();
    m_textFont.reset();
    m_linkFont.reset();
}

void LAboutPanel::LoadPicture() {
    if (m_pictureTried)
        return;
    m_pictureTried = true;
    m_pictureSize = kDefaultPictureSize;
    if (!LoadDataRootPicture(m_picture) && !LoadResourcePicture(m_picture)) {
        m_picture.Reset();
        return;
    }
    OLE_XSIZE_HIMETRIC width = 0;
    OLE_YSIZE_HIMETRIC height = 0;
    m_picture->get_Width(&width);
    m_picture->get_Height(&height);
    HDC screen = GetDC(nullptr);
    SIZE size = {HimetricToPixels(width, GetDeviceCaps(screen, LOGPIXELSX)),
                 HimetricToPixels(height, GetDeviceCaps(screen, LOGPIXELSY))};
    ReleaseDC(nullptr, screen);
    if (size.cx > 0 && size.cy > 0)
        m_pictureSize = size;
    else
        m_picture.Reset();
}

void LAboutPanel::MakeFonts() {
    if (m_titleFont)
        return;
    m_titleFont.emplace(36, FW_BOLD, DEFAULT_PITCH, false, kPanelFontFace);
    m_textFont.emplace(14, FW_NORMAL, DEFAULT_PITCH, false, kPanelFontFace);
    m_linkFont.emplace(14, FW_NORMAL, DEFAULT_PITCH, true, kPanelFontFace);
}

void LAboutPanel::Paint(HDC dc) {
    LoadPicture();
    MakeFonts();
    RECT client;
    GetClientRect(m_window, &client);
    if (m_picture) {
        OLE_XSIZE_HIMETRIC width = 0;
        OLE_YSIZE_HIMETRIC height = 0;
        m_picture->get_Width(&width);
        m_picture->get_Height(&height);
        // Pictures are stored bottom-up in HIMETRIC units.
        m_picture->Render(dc, 0, 0, m_pictureSize.cx, m_pictureSize.cy, 0, height, width,
                          -height, nullptr);
    }
    DrawTexts(dc, client.right);
}

void LAboutPanel::DrawTexts(HDC dc, int width) {
    COLORREF color = m_theme.IsOpen() ? m_theme.GetTextColor(TEXT_MAININSTRUCTION)
                                      : kUnthemedTextColor;
    SetTextColor(dc, color);
    SetBkMode(dc, TRANSPARENT);

    HGDIOBJ previous = SelectObject(dc, m_titleFont->Handle());
    RECT title = {90, 91, width - 13, 127};
    DrawTextW(dc, L"Corvane", -1, &title, DT_SINGLELINE | DT_NOPREFIX);
    SelectObject(dc, previous);

    const int left = 10, right = width - 12;
    wchar_t line[kSettingTextSize + 32], distributor[kSettingTextSize];
    FormatEscaped(line, kSettingTextSize + 32, L"%s v %s", L"Corvane", kProgramVersion);
    RECT taken = DrawLine(dc, m_textFont->Handle(), line, left, 160, right);
    ReadDistributorName(distributor);
    FormatEscaped(line, kSettingTextSize + 32, L"Distributed by %s", distributor);
    taken = DrawLine(dc, m_textFont->Handle(), line, left, taken.bottom, right);
    wchar_t contact[kSettingTextSize];
    ReadDistributorContact(contact);
    m_linkRect = DrawLine(dc, m_linkFont->Handle(), contact, left, taken.bottom, right);
}

bool LAboutPanel::IsOverLink() const {
    POINT cursor;
    GetCursorPos(&cursor);
    ScreenToClient(m_window, &cursor);
    return PtInRect(&m_linkRect, cursor) != FALSE;
}

void LAboutPanel::CloseSplash() {
    if (!m_inAboutBox && m_window)
        DestroyWindow(m_window);
}

LRESULT CALLBACK LAboutPanel::WindowProc(HWND window, UINT message, WPARAM wParam,
                                         LPARAM lParam) {
    auto* panel = reinterpret_cast<LAboutPanel*>(GetWindowLongPtrW(window, GWLP_USERDATA));
    if (!panel || panel->m_window != window)
        return DefWindowProcW(window, message, wParam, lParam);
    return panel->OnMessage(message, wParam, lParam);
}

LRESULT LAboutPanel::OnMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    HWND window = m_window;
    switch (message) {
    case WM_PAINT: {
        PAINTSTRUCT paint;
        HDC dc = BeginPaint(window, &paint);
        Paint(dc);
        EndPaint(window, &paint);
        return 0;
    }
    case WM_SETCURSOR:
        if (LOWORD(lParam) == HTCLIENT && IsOverLink()) {
            SetCursor(LoadCursorW(nullptr, IDC_HAND));
            return TRUE;
        }
        break;
    case WM_LBUTTONDOWN: {
        POINT at = {GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
        if (PtInRect(&m_linkRect, at)) {
            wchar_t address[kSettingTextSize];
            ReadDistributorUrl(address);
            // A setting: only a web address is handed to the shell.
            OpenWebAddress(address);
            return 0;
        }
        CloseSplash();
        return 0;
    }
    case WM_RBUTTONDOWN:
    case WM_MBUTTONDOWN:
        CloseSplash();
        return 0;
    case WM_TIMER:
        if (!m_inAboutBox) {
            KillTimer(window, wParam);
            CloseSplash();
        }
        return 0;
    case WM_ACTIVATEAPP:
        // Only a switch to another program (lParam names its thread): under Wine the focus
        // may go to no window at all for a moment while the window manager places a window.
        if (!wParam && lParam)
            CloseSplash();
        break;
    case WM_DESTROY:
        Detach();
        break;
    default:
        break;
    }
    return DefWindowProcW(window, message, wParam, lParam);
}
