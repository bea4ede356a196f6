// The stand-in's COM server entry points (the mail client's application class) and the
// exports through which a test chooses the folder and reads what the stand-in saw.

#include "StandInFolder.h"
#include "StandInObjects.h"

#include <objbase.h>

#include <atomic>

namespace {

constexpr CLSID kApplicationClass = {
    0x0006F03A, 0x0000, 0x0000, {0xC0, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x46}};

std::atomic<int> g_serverLocks{0};

// One factory for the process; it lives as long as the library.
class ApplicationFactory : public IClassFactory {
public:
    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** out) override {
        if (!out)
            return E_POINTER;
        *out = nullptr;
        if (!IsEqualIID(iid, IID_IUnknown) && !IsEqualIID(iid, IID_IClassFactory))
            return E_NOINTERFACE;
        *out = static_cast<IClassFactory*>(this);
        return S_OK;
    }
    ULONG STDMETHODCALLTYPE AddRef() override { return 2; }
    ULONG STDMETHODCALLTYPE Release() override { return 1; }
    HRESULT STDMETHODCALLTYPE CreateInstance(IUnknown* outer, REFIID iid, void** out) override {
        if (!out)
            return E_POINTER;
        *out = nullptr;
        if (outer)
            return CLASS_E_NOAGGREGATION;
        StandInFolder& folder = CurrentFolder();
        if (folder.failure == kMailFailSecondCreate && folder.applicationsCreated >= 1)
            return E_FAIL;
        ++folder.applicationsCreated;
        if (StandInObject::LiveObjects() > folder.mostAliveAtCreation)
            folder.mostAliveAtCreation = StandInObject::LiveObjects();
        StandInObject* application = NewStandInApplication();
        HRESULT hr = application->QueryInterface(iid, out);
        application->Release();
        return hr;
    }
    HRESULT STDMETHODCALLTYPE LockServer(BOOL lock) override {
        g_serverLocks += lock ? 1 : -1;
        return S_OK;
    }
};

ApplicationFactory g_factory;

} // namespace

extern "C" HRESULT STDAPICALLTYPE DllGetClassObject(REFCLSID classId, REFIID iid, void** out) {
    if (!out)
        return E_POINTER;
    *out = nullptr;
    if (!IsEqualCLSID(classId, kApplicationClass))
        return CLASS_E_CLASSNOTAVAILABLE;
    return g_factory.QueryInterface(iid, out);
}

extern "C" HRESULT STDAPICALLTYPE DllCanUnloadNow() {
    return StandInObject::LiveObjects() == 0 && g_serverLocks == 0 ? S_OK : S_FALSE;
}

extern "C" void SelectMailFixture(int fixture, int failure) {
    SelectFolder(MailFixture(fixture), MailFailure(failure));
}

extern "C" int LiveMailObjects() {
    return StandInObject::LiveObjects();
}

extern "C" int MailApplicationsCreated() {
    return CurrentFolder().applicationsCreated;
}

extern "C" int MailObjectsAliveAtCreation() {
    return CurrentFolder().mostAliveAtCreation;
}

extern "C" const wchar_t* MailPropertyRead(int index) {
    const auto& reads = CurrentFolder().propertyReads;
    return index >= 0 && size_t(index) < reads.size() ? reads[size_t(index)].c_str() : nullptr;
}

extern "C" const wchar_t* MailContactPropertyName(int field) {
    return field >= 0 && field < kStandInFieldCount ? kStandInPropertyNames[field] : nullptr;
}

extern "C" const wchar_t* MailItemValue(int item, int field) {
    const auto& items = CurrentFolder().items;
    if (item < 0 || size_t(item) >= items.size() || field < 0 || field >= kStandInFieldCount)
        return nullptr;
    return items[size_t(item)].values[field].c_str();
}
