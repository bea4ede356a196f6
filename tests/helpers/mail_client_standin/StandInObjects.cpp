#include "StandInObjects.h"

#include "StandInFolder.h"

#include <oleauto.h>

#include <climits>
#include <cwchar>

namespace {

// The interfaces the mail client's objects answer.
constexpr GUID kApplicationIid = {
    0x00063001, 0x0000, 0x0000, {0xC0, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x46}};
constexpr GUID kNameSpaceIid = {
    0x00063002, 0x0000, 0x0000, {0xC0, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x46}};
constexpr GUID kFolderIid = {
    0x00063006, 0x0000, 0x0000, {0xC0, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x46}};
constexpr GUID kItemsIid = {
    0x00063041, 0x0000, 0x0000, {0xC0, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x46}};
constexpr GUID kContactItemIid = {
    0x00063021, 0x0000, 0x0000, {0xC0, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x46}};

constexpr int kContactsFolderKind = 10;
// The error the stand-in raises where the fixture fails.
constexpr HRESULT kRaisedError = E_FAIL;

bool Fails(MailFailure failure) {
    return CurrentFolder().failure == failure;
}

bool ArgumentIs(const VARIANT* args, UINT argCount, VARTYPE type, VARIANT& value) {
    VariantInit(&value);
    return argCount == 1 && SUCCEEDED(VariantChangeType(&value, const_cast<VARIANT*>(&args[0]), 0, type));
}

class ContactItem : public StandInObject {
public:
    explicit ContactItem(size_t index) : StandInObject(kContactItemIid, Members()), m_index(index) {}

protected:
    bool AnswersOwnInterface() const override {
        return CurrentFolder().items[m_index].isContact;
    }
    HRESULT Call(int id, const VARIANT*, UINT, VARIANT* result) override {
        StandInFolder& folder = CurrentFolder();
        folder.propertyReads.push_back(kStandInPropertyNames[id]);
        if (Fails(kMailFailProperty) && m_index == 1 && id == 3)
            return kRaisedError;
        SetTextResult(result, folder.items[m_index].values[id].c_str());
        return S_OK;
    }

private:
    static const StandInMember* Members() {
        static StandInMember members[kStandInFieldCount + 1] = {};
        for (int i = 0; i < kStandInFieldCount; ++i)
            members[i] = {kStandInPropertyNames[i], DISPATCH_PROPERTYGET};
        return members;
    }
    size_t m_index;
};

const StandInMember kItemsMembers[] = {{L"Count", DISPATCH_PROPERTYGET},
                                       {L"GetFirst", DISPATCH_METHOD},
                                       {L"GetNext", DISPATCH_METHOD},
                                       {nullptr, 0}};

class Items : public StandInObject {
public:
    Items() : StandInObject(kItemsIid, kItemsMembers) {}

protected:
    HRESULT Call(int id, const VARIANT*, UINT, VARIANT* result) override {
        const StandInFolder& folder = CurrentFolder();
        switch (id) {
        case 0:
            if (Fails(kMailFailCount))
                return kRaisedError;
            result->vt = VT_I4;
            result->lVal = Fails(kMailHugeCount) ? INT_MAX : LONG(folder.items.size());
            return S_OK;
        case 1:
            if (Fails(kMailFailGetFirst))
                return kRaisedError;
            m_next = 0;
            return NextItem(result);
        default:
            if (Fails(kMailFailGetNext))
                return kRaisedError;
            return NextItem(result);
        }
    }

private:
    // At the end the collection answers an empty object, as the mail client does.
    HRESULT NextItem(VARIANT* result) {
        if (m_next >= CurrentFolder().items.size()) {
            result->vt = VT_DISPATCH;
            result->pdispVal = nullptr;
            return S_OK;
        }
        SetObjectResult(result, new ContactItem(m_next++));
        return S_OK;
    }
    size_t m_next = 0;
};

const StandInMember kFolderMembers[] = {{L"Items", DISPATCH_PROPERTYGET}, {nullptr, 0}};

class Folder : public StandInObject {
public:
    Folder() : StandInObject(kFolderIid, kFolderMembers) {}

protected:
    HRESULT Call(int, const VARIANT*, UINT, VARIANT* result) override {
        SetObjectResult(result, Fails(kMailNoItems) ? nullptr : new Items);
        return S_OK;
    }
};

const StandInMember kNameSpaceMembers[] = {{L"GetDefaultFolder", DISPATCH_METHOD},
                                           {nullptr, 0}};

class NameSpace : public StandInObject {
public:
    NameSpace() : StandInObject(kNameSpaceIid, kNameSpaceMembers) {}

protected:
    HRESULT Call(int, const VARIANT* args, UINT argCount, VARIANT* result) override {
        VARIANT kind;
        if (!ArgumentIs(args, argCount, VT_I4, kind) || kind.lVal != kContactsFolderKind)
            return DISP_E_BADVARTYPE;
        if (Fails(kMailFailDefaultFolder))
            return kRaisedError;
        SetObjectResult(result, Fails(kMailNoDefaultFolder) ? nullptr : new Folder);
        return S_OK;
    }
};

const StandInMember kApplicationMembers[] = {{L"GetNamespace", DISPATCH_METHOD}, {nullptr, 0}};

class Application : public StandInObject {
public:
    Application() : StandInObject(kApplicationIid, kApplicationMembers) {}

protected:
    bool AnswersOwnInterface() const override { return !Fails(kMailRefuseApplicationInterface); }
    HRESULT Call(int, const VARIANT* args, UINT argCount, VARIANT* result) override {
        VARIANT name;
        bool mapi = ArgumentIs(args, argCount, VT_BSTR, name) && wcscmp(name.bstrVal, L"MAPI") == 0;
        VariantClear(&name);
        if (!mapi)
            return DISP_E_BADVARTYPE;
        if (Fails(kMailFailNamespace))
            return kRaisedError;
        SetObjectResult(result, new NameSpace);
        return S_OK;
    }
};

} // namespace

StandInObject* NewStandInApplication() {
    return new Application;
}
