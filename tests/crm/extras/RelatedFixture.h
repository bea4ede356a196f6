#pragma once
// A sandboxed registry with the related programs' download recorded instead of made: each
// setup run is noted ("<setup>/<source>;") and answers the result set for it.

#include "crm/extras/RelatedPrograms.h"
#include "quarn/install/CompanionDownloads.h"
#include "support/RegistrySandbox.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

class RecordingDownloads : public LCompanionDownloads {
public:
    int DownloadAndRunComponent(const wchar_t*, LJobContext&, const wchar_t* setupName, bool,
                                const wchar_t* source) override;
    int InstallAndRunCompanion(LJobContext&, const LCompanionProgram& companion) override;

    std::map<std::wstring, int> results; // by setup name; missing: done
    std::wstring setups;
    std::wstring started;
};

class RelatedFixture : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;
    // The program's settings key, as its installer writes it.
    static void MarkInstalled(const wchar_t* program);

    RegistrySandbox sandbox;
    RecordingDownloads downloads;
    static bool administrator;
    static int administratorChecks;
};
