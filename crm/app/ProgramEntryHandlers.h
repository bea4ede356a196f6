#pragma once
// The handlers of the modes this build has; the rest keep the base's "not available".

#include "crm/app/EntryHandlers.h"
#include "quarn/install/BackgroundService.h"

class ProgramEntryHandlers : public EntryHandlers {
public:
    bool CheckOperatingSystem() override;
    bool RunScheduledSurvey() override;
    void RunServiceDispatcher() override;
    void GuiMain() override;
    void ApplyAutorun(const wchar_t* setting) override;
    // The second argument names the channel that carries the password.
    bool SetServiceAccount(const wchar_t* account, const wchar_t* channel) override;
    void ApplyServiceAccess() override;
    bool OpenFirewall(const wchar_t* ports, const wchar_t* protocol, const wchar_t* name) override;
    void RunUninstallerCopy(bool quiet) override;
    void UninstallProgram(bool quiet) override;
    void InstallFileTypeFinder() override;
    void ShowSuiteCategory(const wchar_t* category) override;
    void InstallRelatedProgram(const wchar_t* maskText) override;
    void ShowSuite() override;
    bool RunInstaller() override;
    // The elevated copy: runs the signed installer and sets the waiting copy's event.
    void InstallComponent(const wchar_t* path, int eventId) override;
    LBackgroundServiceStopper* ServiceStopper() override { return &m_serviceStopper; }

private:
    LInstalledServiceStopper m_serviceStopper;
};
