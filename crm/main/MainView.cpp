#include "crm/main/MainView.h"

#include "quarn/ui/frame/FrameParts.h"

bool IsRecordViewCommand(int id) {
    switch (id) {
    case 1331: // New
    case 1332: // Delete
    case 1333: // Convert
    case 1335: // list reports: print, preview, e-mail, fax, PDF
    case 1336:
    case 1337:
    case 1338:
    case 1339:
    case 1351: // CSV import and export
    case 1352:
        return true;
    default:
        return false;
    }
}

void MainView::DestroyView() {
    if (HWND window = ViewWindow(); window && IsWindow(window))
        DestroyWindow(window);
}

EmptyView::~EmptyView() {
    DestroyView();
}

bool EmptyView::CreateView(MainWindow*, HWND parent) {
    m_window = CreateWindowExW(0, L"STATIC", L"", WS_CHILD | SS_WHITERECT, 0, 0, 0, 0, parent,
                               nullptr, GetModuleHandleW(nullptr), nullptr);
    return m_window != nullptr;
}

void EmptyView::DestroyView() {
    if (m_window && IsWindow(m_window))
        DestroyWindow(m_window);
    m_window = nullptr;
}

bool EmptyView::OnViewCommand(int commandId, UINT) {
    if (!IsRecordViewCommand(commandId))
        return false;
    ShowFeatureNotAvailable(GetParent(m_window));
    return true;
}
