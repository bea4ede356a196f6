#include "quarn/web/WebPageRegistry.h"

#include <cwchar>

namespace {

struct PageEntry {
    PageEntry* next;
    const wchar_t* name; // not copied: names are constants of the program
    WebPageHandler handler;
};

struct PageRegistry {
    PageEntry* pages = nullptr;
    PageEntry* rawPost = nullptr;
};

PageRegistry& Registry() {
    static PageRegistry registry;
    return registry;
}

const PageEntry* Find(const PageEntry* list, const wchar_t* name) {
    for (const PageEntry* entry = list; entry; entry = entry->next)
        if (wcscmp(entry->name, name) == 0)
            return entry;
    return nullptr;
}

class RegistryTable : public LWebPageTable {
public:
    explicit RegistryTable(void (*registerTable)()) : m_registerTable(registerTable) {}
    void RegisterPages() override {
        if (m_registerTable)
            m_registerTable();
    }
    WebPageHandler FindPage(const wchar_t* name) override { return FindWebPage(name); }
    bool IsRawPostPage(const wchar_t* name) override { return IsRawPostWebPage(name); }

private:
    void (*m_registerTable)();
};

} // namespace

void RegisterWebPage(const wchar_t* name, WebPageHandler handler) {
    PageRegistry& registry = Registry();
    registry.pages = new PageEntry{registry.pages, name, handler};
}

void RegisterRawPostWebPage(const wchar_t* name, WebPageHandler handler) {
    PageRegistry& registry = Registry();
    registry.rawPost = new PageEntry{registry.rawPost, name, handler};
}

WebPageHandler FindWebPage(const wchar_t* name) {
    const PageEntry* entry = Find(Registry().pages, name);
    return entry ? entry->handler : nullptr;
}

bool IsRawPostWebPage(const wchar_t* name) {
    return Find(Registry().rawPost, name) != nullptr;
}

void InstallWebPageRegistry(void (*registerTable)()) {
    static RegistryTable* table = nullptr;
    delete table;
    table = new RegistryTable(registerTable);
    SetWebPageTable(table);
}
