#pragma once
// The base of the stand-in's automation objects: IDispatch by member name with a table of
// members, the object's own interface beside IUnknown and IDispatch, and a process-wide count
// of the objects alive.

#include <oaidl.h>

#include <atomic>

struct StandInMember {
    const wchar_t* name;
    WORD kind; // DISPATCH_METHOD or DISPATCH_PROPERTYGET
};

class StandInObject : public IDispatch {
public:
    // The members' DISPIDs are their positions in the table (ended by a null name).
    StandInObject(const IID& ownInterface, const StandInMember* members);
    virtual ~StandInObject();
    StandInObject(const StandInObject&) = delete;
    StandInObject& operator=(const StandInObject&) = delete;

    static int LiveObjects();

    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** out) override;
    ULONG STDMETHODCALLTYPE AddRef() override;
    ULONG STDMETHODCALLTYPE Release() override;
    HRESULT STDMETHODCALLTYPE GetTypeInfoCount(UINT* count) override;
    HRESULT STDMETHODCALLTYPE GetTypeInfo(UINT index, LCID locale, ITypeInfo** out) override;
    HRESULT STDMETHODCALLTYPE GetIDsOfNames(REFIID, LPOLESTR* names, UINT count, LCID,
                                            DISPID* ids) override;
    HRESULT STDMETHODCALLTYPE Invoke(DISPID id, REFIID, LCID, WORD kind, DISPPARAMS* params,
                                     VARIANT* result, EXCEPINFO* error, UINT* badArgument) override;

protected:
    // Runs member number id; the arguments come first to last. An error to raise goes back as
    // a failed result, which Invoke reports as an exception.
    virtual HRESULT Call(int id, const VARIANT* args, UINT argCount, VARIANT* result) = 0;
    // False makes QueryInterface refuse the object's own interface.
    virtual bool AnswersOwnInterface() const { return true; }

private:
    std::atomic<ULONG> m_references{1};
    const IID& m_ownInterface;
    const StandInMember* m_members;
};

// Puts the object (one reference, handed over) into a result.
void SetObjectResult(VARIANT* result, StandInObject* object);
void SetTextResult(VARIANT* result, const wchar_t* text);
