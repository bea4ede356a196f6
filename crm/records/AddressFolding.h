#pragma once
// Records written by older versions keep addresses in five fields (street, city, state, ZIP
// code, country). When a record is shown and its combined address is empty, the non-empty
// older fields are joined into it, each followed by CR LF; the older fields are then emptied
// and the record saved.

class LRecord;
class LString;

constexpr int kAddressPartCount = 5;

// The combined address of five parts in this order: street, city, state, ZIP code, country.
// Each non-empty part followed by CR LF; empty when every part is (null counts as empty).
void JoinAddressParts(const wchar_t* const parts[kAddressPartCount], LString& out);

// Join the older fields in memory only; true when the record changed. Pages that merely show
// a record use these, so that looking at it never writes the file.
bool JoinAccountAddresses(LRecord& account);
bool JoinContactAddress(LRecord& contact);
bool JoinLeadAddress(LRecord& lead);

// Join and save; true when the record changed. The billing and the shipping address together.
bool FoldAccountAddresses(LRecord& account);
bool FoldContactAddress(LRecord& contact);
bool FoldLeadAddress(LRecord& lead);

// Store a text (empty for none) in one field.
void SetAccountBillingAddress(const wchar_t* text, LRecord& account);
void SetAccountShippingAddress(const wchar_t* text, LRecord& account);
void SetContactPrimaryAddress(const wchar_t* text, LRecord& contact);
void SetLeadPrimaryAddress(const wchar_t* text, LRecord& lead);
void SetContactDescription(const wchar_t* text, LRecord& contact);
