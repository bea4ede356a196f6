#include "RelatedTestSupport.h"

#include "crm/views/EntityListWindow.h"
#include "quarn/store/LRecord.h"
#include "support/TempFolder.h"
#include "support/WindowTestSupport.h"

#include <commctrl.h>

#include <gtest/gtest.h>

#include <vector>

TestBusiness::TestBusiness() : m_options(std::make_unique<BusinessOptions>(m_folder.Path())) {}

void TestBusiness::Put(const wchar_t* table, const wchar_t* id,
                       const std::map<std::wstring, std::wstring>& fields) {
    wchar_t folder[260];
    m_options->TableFolder(folder, table);
    LRecord record;
    record.OpenOrCreate(id, folder);
    for (const auto& field : fields)
        record.SetString(field.first.c_str(), field.second.c_str());
    record.Flush();
}

bool TestBusiness::Exists(const wchar_t* table, const wchar_t* id) const {
    wchar_t folder[260];
    m_options->TableFolder(folder, table);
    return LRecord::Exists(folder, id);
}

std::wstring TestBusiness::Field(const wchar_t* table, const wchar_t* id,
                                 const wchar_t* name) const {
    wchar_t folder[260], value[260];
    m_options->TableFolder(folder, table);
    LRecord record;
    if (!record.Open(id, folder))
        return L"<missing>";
    return record.GetString(value, name, L"");
}

int TestBusiness::Count(const wchar_t* table) const {
    return CountMatches(m_folder.Join(table) + L"\\*.dat");
}

ViewHost::ViewHost() {
    m_window = CreateWindowExW(0, L"STATIC", L"Corvane test view",
                               WS_OVERLAPPEDWINDOW | WS_VISIBLE | WS_CLIPCHILDREN, 0, 0, 1000, 720,
                               nullptr, nullptr, GetModuleHandleW(nullptr), nullptr);
}

ViewHost::~ViewHost() {
    if (m_window)
        DestroyWindow(m_window);
}

bool ViewHost::Show(EntityListWindow& view) {
    if (!view.CreateView(nullptr, m_window))
        return false;
    RECT client;
    GetClientRect(m_window, &client);
    view.Move(0, 0, client.right, client.bottom);
    ShowWindow(view.Handle(), SW_SHOW);
    view.FillList();
    PumpFor(100);
    return true;
}

bool WaitForShownRecord(EntityListWindow& view) {
    return PumpUntil([&] { return view.ShownId()[0] != 0; }, 5000);
}
