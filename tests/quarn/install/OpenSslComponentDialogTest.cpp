#include "ComponentSites.h"

#include "support/ChildProcess.h"
#include "support/DialogDriving.h"

#include "quarn/install/OpenSslComponent.h"
#include "quarn/ui/MessageBoxes.h"

#include <commctrl.h>

#include <functional>

TEST_F(ComponentSites, TheDialogInstallsTheLibraryOrSaysWhereToGetIt) {
    // As the program does; message boxes take the classic path so their texts can be read.
    InitCommonControls();
    SetTaskDialogHidden(true);
    // Nothing to download: the error box names the component's page, which opens too.
    std::wstring said;
    std::function<void()> answer = [&] {
        HWND box = FindProcessWindow(L"Install-on-Demand");
        std::wstring texts = box ? StaticTextsOf(box) : L"";
        if (texts.find(L"could not be installed automatically") != std::wstring::npos) {
            said = texts;
            ClickButton(ButtonsOf(box).at(0));
            return;
        }
        RunSoon(answer, 100);
    };
    RunSoon(answer, 100);
    wchar_t folder[MAX_PATH] = {};
    EXPECT_FALSE(EnsureOpenSslComponentWithDialog(folder, MAX_PATH, nullptr));
    std::wstring page =
        L"http://" + std::wstring(GetMakerWebHosts().mainHost) + L"/components/openssl.exe";
    EXPECT_NE(said.find(page), std::wstring::npos) << said;
    ASSERT_EQ(m_opened.opened.size(), 1u);
    EXPECT_EQ(m_opened.opened[0], page);

    // A signed installer: the library's folder comes back, no message.
    Serve(m_notifyHost, "openssl", Setup(SetupKind::kSigned));
    EXPECT_TRUE(EnsureOpenSslComponentWithDialog(folder, MAX_PATH, nullptr));
    EXPECT_EQ(std::wstring(folder), HelperFolder());
    EXPECT_EQ(m_opened.opened.size(), 1u);
}
