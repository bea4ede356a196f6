#include "crm/main/GuiMain.h"

#include "crm/backup/BackupAndRestore.h"
#include "crm/components/CompanionProgramCommands.h"
#include "crm/contacts/ContactImport.h"
#include "crm/email/EmailSettingsPart.h"
#include "crm/extras/RelatedProgramsPart.h"
#include "crm/main/DesktopCrashReports.h"
#include "crm/main/DesktopFeedback.h"
#include "crm/main/DesktopParts.h"
#include "crm/main/MainWindow.h"
#include "crm/notices/PushNotifyThread.h"
#include "crm/options/OptionsSheet.h"
#include "crm/profiles/BusinessProfiles.h"
#include "crm/service/RunAtLogonOptions.h"
#include "crm/views/DesktopViews.h"
#include "crm/webaccess/WebAccessSettingsPart.h"
#include "quarn/about/LProductInfo.h"

#include <commctrl.h>
#include <objbase.h>

#include <memory>

void GuiMain() {
    HRESULT com = CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
    InitCommonControls();
    AttachBusinessProfiles();
    AttachBackupAndRestore();
    AttachCompanionPrograms();
    StartupPart* startup = DesktopParts().startup;
    startup->DrawSplitVariable(L"QUARNControlon", L"QUARNControloff");
    startup->ShowSplash();

    bool askExitRating = false;
    DesktopCrashReports crashReports;
    LProductInfo productInfo;
    DesktopFeedback feedback;
    // Outlives the window, whose frame stops it as it goes.
    LPushNotifyThread notices;
    {
        auto window = std::make_unique<MainWindow>();
        window->parts.crashReports = &crashReports;
        window->parts.productInfo = &productInfo;
        notices.AttachBar(&window->Bar());
        window->parts.pushNotify = &notices;
        AttachRelatedPrograms(window->parts);
        feedback.Attach(*window);
        AttachDesktopViews(*window);
        AttachContactImport();
        AttachOptions();
        AttachRunAtLogonOptions();
        AttachEmailSettings();
        AttachWebAccessSettings();
        RunMainWindow(window.get(), false);
        askExitRating = window->AsksExitRating();
        feedback.Detach();
        // The destructor takes the tree down: the service proxy, the window, the task pane,
        // the views in reverse order, the business options, then the frame base.
    }
    startup->ReleaseSplashResources();
    if (askExitRating)
        startup->ShowExitRating();
    if (SUCCEEDED(com))
        CoUninitialize();
}
