// The property panels after a scroll and after a resize of the main window show exactly what a
// fresh paint of the same state shows: every pixel of the panel is first painted over with a
// colour no panel uses and then the whole panel is repainted; a panel that scrolled or moved
// its controls over stale pixels differs from that picture.

#include "RecordViewsFixture.h"

#include "crm/contacts/ContactListWindow.h"
#include "crm/views/LeadListWindow.h"
#include "support/WindowTestSupport.h"

#include <cstring>
#include <string>
#include <vector>

namespace {

// The window's pixels as they are shown, top-down 32-bit rows.
std::vector<DWORD> ShownPixels(HWND window, SIZE* size) {
    RECT client;
    GetClientRect(window, &client);
    *size = {client.right, client.bottom};
    std::vector<DWORD> pixels(size_t(size->cx) * size_t(size->cy));
    if (pixels.empty())
        return pixels;
    HDC screen = GetDC(window);
    HDC memory = CreateCompatibleDC(screen);
    BITMAPINFO info = {};
    info.bmiHeader.biSize = sizeof info.bmiHeader;
    info.bmiHeader.biWidth = size->cx;
    info.bmiHeader.biHeight = -size->cy;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    void* bits = nullptr;
    HBITMAP bitmap = CreateDIBSection(screen, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    HGDIOBJ old = SelectObject(memory, bitmap);
    BitBlt(memory, 0, 0, size->cx, size->cy, screen, 0, 0, SRCCOPY);
    GdiFlush();
    memcpy(pixels.data(), bits, pixels.size() * sizeof(DWORD));
    SelectObject(memory, old);
    DeleteObject(bitmap);
    DeleteDC(memory);
    ReleaseDC(window, screen);
    for (DWORD& pixel : pixels)
        pixel &= 0xFFFFFF;
    return pixels;
}

// Paints the whole window, its controls included, magenta, then has everything repainted.
void PaintFresh(HWND window) {
    HDC dc = GetDCEx(window, nullptr, DCX_CACHE); // not clipped to leave the controls out
    RECT client;
    GetClientRect(window, &client);
    HBRUSH magenta = CreateSolidBrush(RGB(255, 0, 255));
    FillRect(dc, &client, magenta);
    DeleteObject(magenta);
    ReleaseDC(window, dc);
    RedrawWindow(window, nullptr, nullptr,
                 RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW | RDW_FRAME);
    PumpFor(200);
}

// How many pixels of the shown panel differ from its fresh paint.
int PixelsThatDifferFromAFreshPaint(HWND panel) {
    SIZE shownSize = {}, freshSize = {};
    std::vector<DWORD> shown = ShownPixels(panel, &shownSize);
    PaintFresh(panel);
    std::vector<DWORD> fresh = ShownPixels(panel, &freshSize);
    if (shown.size() != fresh.size() || shown.empty())
        return -1;
    int differ = 0;
    for (size_t i = 0; i < shown.size(); ++i)
        differ += shown[i] != fresh[i];
    return differ;
}

class PanelPaintTest : public RecordViewsTest {
protected:
    EntityPropertyPanel& PanelOf(ViewKind kind) {
        if (kind == ViewKind::kContacts)
            return ViewOf<ContactListWindow>(kind).Panel();
        if (kind == ViewKind::kLeads)
            return ViewOf<LeadListWindow>(kind).Panel();
        return ViewOf<AccountListWindow>(kind).Panel();
    }
};

} // namespace

TEST_F(PanelPaintTest, EachPanelRepaintsWholeAfterAScrollAndAResize) {
    PutRecord(L"Accounts", L"2",
              "AccountName=Globex&AccountType=Customer&AccountBillingAddress=1%20Main%20St");
    PutRecord(L"Contacts", L"1",
              "ContactFirstName=Ada&ContactLastName=Byron&ContactAccountID=2&"
              "ContactEmail=ada%40example.com");
    PutRecord(L"Leads", L"1",
              "LeadFirstName=Ann&LeadLastName=Lee&LeadCompany=Globex&LeadStatus=New&"
              "LeadReferredBy=Bo%20Diaz&LeadDescription=Met%20at%20the%20fair&"
              "LeadEmail=ann%40globex.example&LeadPrimaryAddress=1%20Main%20St");
    const struct {
        ViewKind kind;
        int listId;
        const char* name;
    } panels[] = {
        {ViewKind::kAccounts, kAccountListId, "account"},
        {ViewKind::kContacts, kContactListId, "contact"},
        {ViewKind::kLeads, kLeadListId, "lead"},
    };
    Start();
    for (const auto& p : panels) {
        SCOPED_TRACE(p.name);
        // Short enough that the panel scrolls.
        SetWindowPos(m_handle, nullptr, 20, 20, 900, 560, SWP_NOZORDER);
        SwitchTo(p.kind);
        PanelRecordWindow& view = ViewOf<PanelRecordWindow>(p.kind);
        // The record to show is the first row (the own company sorts after Globex).
        view.SelectListRow(p.listId, 0);
        PumpFor(400);
        ASSERT_NE(view.ShownId()[0], 0);
        EntityPropertyPanel& panel = PanelOf(p.kind);
        // No caret blinking in the panel while it is compared.
        SetFocus(view.Item(p.listId));
        PumpFor(100);
        ASSERT_GT(panel.ContentHeight(), panel.GetClientHeight());

        for (int code : {SB_LINEDOWN, SB_LINEDOWN, SB_PAGEDOWN, SB_LINEUP}) {
            SendMessageW(panel.Handle(), WM_VSCROLL, MAKEWPARAM(code, 0), 0);
            PumpFor(100);
        }
        ASSERT_GT(panel.VerticalPos(), 0);
        EXPECT_TRUE(
            SaveWindowScreenshot(m_handle, (std::string(p.name) + "-view-scrolled").c_str()));
        EXPECT_EQ(PixelsThatDifferFromAFreshPaint(panel.Handle()), 0) << "after the scroll";

        SetWindowPos(m_handle, nullptr, 20, 20, 1200, 820, SWP_NOZORDER);
        PumpFor(300);
        EXPECT_TRUE(
            SaveWindowScreenshot(m_handle, (std::string(p.name) + "-view-resized").c_str()));
        EXPECT_EQ(PixelsThatDifferFromAFreshPaint(panel.Handle()), 0) << "after the resize";
    }
}
