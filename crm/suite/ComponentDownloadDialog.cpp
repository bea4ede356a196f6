#include "crm/suite/ComponentDownloadDialog.h"

#include <shellapi.h>

ComponentDownloadDialog::ComponentDownloadDialog(const ComponentDownloadArgs& args)
    : LProgressDialog(args.title), m_args(args) {
    if (args.shellIcon < 0)
        return;
    HICON icon = ExtractIconW(GetModuleHandleW(nullptr), L"shell32.dll", args.shellIcon);
    if (reinterpret_cast<INT_PTR>(icon) > 1) {
        ConstructWithIcon(&icon);
    }
}

void ComponentDownloadDialog::RunJob() {
    m_result = GetCompanionDownloads().DownloadAndRunComponent(nullptr, *this, m_args.setupName,
                                                               false, m_args.source);
}

int RunComponentDownload(HWND owner, const ComponentDownloadArgs& args) {
    ComponentDownloadDialog dialog(args);
    dialog.Run(owner);
    return dialog.Result();
}
