#pragma once
// Calls into an automation object by member name (IDispatch), without its type library.

#include "quarn/system/LComPtr.h"
#include "quarn/system/LVariant.h"

#include <oaidl.h>

// Runs the member (DISPATCH_METHOD or DISPATCH_PROPERTYGET) with the arguments in the order
// the member declares them; the result goes into result, cleared first. An unknown name or a
// failed call answers its error; the error's texts are freed here.
HRESULT InvokeMember(IDispatch* object, const wchar_t* name, WORD kind, const VARIANT* args,
                     UINT argCount, LVariant& result);

// Runs the member and asks the object it answers for the interface. S_FALSE with out empty
// when the answer holds no object or the object lacks that interface; a failed call answers
// its error.
HRESULT InvokeForObject(IDispatch* object, const wchar_t* name, WORD kind, const VARIANT* args,
                        UINT argCount, REFIID iid, LComPtr<IDispatch>& out);

// Reads a property as text into field (capacity characters, the terminator included): the
// value cut after capacity - 1 characters. An empty or absent value leaves the field as it
// was.
HRESULT ReadTextProperty(IDispatch* object, const wchar_t* name, wchar_t* field,
                         size_t capacity);
