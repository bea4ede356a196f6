#include "quarn/ui/frame/InstanceChainDialog.h"

#include "quarn/system/InstanceWindow.h"
#include "quarn/ui/frame/InstanceWindows.h"

InstanceChainDialog::InstanceChainDialog(HWND owner, const wchar_t* caption,
                                         const wchar_t* mainInstruction, const wchar_t* content,
                                         const LChoice* choices, int defaultId, bool useCloseButton)
    : LChoiceDialog(owner, caption, mainInstruction, content, choices, defaultId, useCloseButton) {
    CreateInstanceWindow(&m_chainWindow, nullptr, kCorvaneInstance.chainClass);
}

InstanceChainDialog::~InstanceChainDialog() {
    if (m_chainWindow)
        DestroyWindow(m_chainWindow);
}

void InstanceChainDialog::OnDialogCreated(HWND window) {
    if (m_chainWindow)
        SetInstanceWindowOwner(m_chainWindow, window);
}
