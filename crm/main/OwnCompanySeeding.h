#pragma once
// The own company as an account: at each start of a business that has its company record,
// the company's account is created again when no account carries the company's name, with
// the salespeople of the settings as its contacts.

class BusinessOptions;

// Misc\Company's Name (default "[Change the company name]"): nothing when it is empty or an
// account has exactly that name. Else an account of that name (billing address = the
// company's Address when not empty) and, for each per-user SalesPersonList\"Item %d" (1 to
// SalesPersonList\Count) that is not empty and not the full name of a contact already, a
// contact of that first name in the account (primary address = the company's Address). True
// when the account was created.
bool SeedOwnCompany(const BusinessOptions& options);
