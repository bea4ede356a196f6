#pragma once
// A private data root and settings sandbox for the options sheet, the user account dialog and
// the quick start, driven as a user drives them: fill the controls, press the button, read the
// balloon that refused it.

#include "crm/business/BusinessOptions.h"
#include "support/RegistrySandbox.h"
#include "support/TestFolder.h"

#include <windows.h>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

// How a modal window run ended.
struct ModalRun {
    bool result = false;
    // The text of the balloon that was showing once the button had been pressed ("" when
    // none).
    std::wstring balloon;
};

// The text of the balloon tip that this thread shows, and closes it; "" when none shows.
std::wstring TakeBalloon();

class OptionsTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // A record file in a table of a business folder (the primary one by default).
    void PutRecord(const wchar_t* table, const wchar_t* id, const char* line,
                   const std::wstring& folder = L"");
    std::wstring Field(const wchar_t* table, const wchar_t* id, const wchar_t* field,
                       const std::wstring& folder = L"");
    std::wstring RecordPath(const wchar_t* table, const wchar_t* id,
                            const std::wstring& folder = L"");
    // A business folder under MultiBus with that company name; answers its path.
    std::wstring AddBusiness(const wchar_t* number, const char* companyLine);

    // Opens the sheet on the page, lets act work on the sheet and its current page, then
    // presses OK (or Cancel); a sheet that stays open is cancelled.
    ModalRun RunSheet(int page, const std::function<void(HWND sheet, HWND page)>& act,
                      bool pressOk = true);
    // The user account dialog for the id (null: a new account), filled by act, then OK.
    ModalRun RunAccountDialog(const wchar_t* id, const std::function<void(HWND dialog)>& act);
    // The quick start for the business, filled by act, then Finish.
    ModalRun RunQuickStart(BusinessOptions& business, const std::function<void(HWND page)>& act);

    TestFolder m_root;
    RegistrySandbox m_settings;
    std::unique_ptr<BusinessOptions> m_options;
};
