#pragma once
// A choice dialog that another start of the program can find while it is open (the exit
// rating): it owns a hidden window of class "VantorSoftware_InstanceChain" that passes the
// activation request on to the dialog, and whose user data names the dialog for the
// installer's and uninstaller's closing of running copies.

#include "quarn/ui/LChoiceDialog.h"

class InstanceChainDialog : public LChoiceDialog {
public:
    InstanceChainDialog(HWND owner, const wchar_t* caption, const wchar_t* mainInstruction,
                        const wchar_t* content, const LChoice* choices, int defaultId,
                        bool useCloseButton);
    ~InstanceChainDialog() override;

    // Points the chain window at the dialog's window.
    void OnDialogCreated(HWND window) override;
    HWND ChainWindow() const { return m_chainWindow; }

private:
    HWND m_chainWindow = nullptr;
};
