#pragma once
// The "Refer to Type:" and "Refer to Name:" selects of the to-do and event pages: the owner
// kind and the owner of the record. A change of the kind asks "getTypeNameList" for the names
// of that kind and rebuilds the name select.

class LRecord;
class RecordFormPage;
class BusinessOptions;

inline constexpr int kReferToTypeControl = 105;
inline constexpr int kReferToNameControl = 106;

// The page script: trimAll, initAJAXRequest, doChangeAccountType and updateNameList.
void AddReferToScript(RecordFormPage& page);
// Both selects shown with the record's owner.
void LoadReferTo(RecordFormPage& page, const LRecord& record, const wchar_t* typeField,
                 const wchar_t* idField);
// The type select, then the name select of the type's names.
void WriteReferToSelects(RecordFormPage& page);
// The name select: an empty name, then every name of the type ("Account", "Contact", "Lead").
void WriteReferToNameSelect(RecordFormPage& page, const BusinessOptions& business,
                            const wchar_t* typeName);
// Type and id from the chosen texts, when either select changed.
void StoreReferTo(const RecordFormPage& page, LRecord& record, const wchar_t* typeField,
                  const wchar_t* idField);
