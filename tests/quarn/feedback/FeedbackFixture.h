#pragma once
// What the feedback tests share: fresh settings, the maker's hosts of a test build, no command
// use (so no usage sample), the shell's opener recording, and the query every page carries in
// such a sandbox.

#include "quarn/net/MakerWebServices.h"
#include "quarn/system/BuildSettings.h"
#include "quarn/system/RunningUnderWine.h"
#include "quarn/ui/frame/CommandUsage.h"
#include "support/RegistrySandbox.h"
#include "support/WindowTestSupport.h"

#include <gtest/gtest.h>

#include <string>

class FeedbackTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(sandbox.IsActive());
        SetMakerWebHosts(&hosts);
        ResizeUsageCounts(0);
    }
    void TearDown() override { SetMakerWebHosts(nullptr); }

    static std::wstring Site() { return kMakerWebSite; }
    static std::wstring Wine() { return IsRunningUnderWine() ? L"&wine=1" : L""; }
    // The product query of a sandbox without settings, antivirus key as given.
    static std::wstring PlainProductQuery(const wchar_t* antivirus = L"") {
        return L"?software=Corvane&appname=Corvane%20Customer%20Database&version=3.01" + Wine() +
               L"&base=crm&domain=maker" + antivirus + L"&instby=dl&help=0";
    }

    RegistrySandbox sandbox;
    LShellOpenRecorder opened;
    MakerWebHosts hosts = {L"www.maker.test", L"notify.maker.test", L"maker.test"};
};
