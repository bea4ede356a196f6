#pragma once
// The tables of a business folder and the field names of every record kind. Every value is
// text: flags "1" and "0" (absent = false), integers "%d", ids the id of another record (empty
// for none), dates and times "YYYY-MM-DD HH:MM:SS" in local time.

// Tables (folders inside the business folder).
inline constexpr wchar_t kAccountsTable[] = L"Accounts";
inline constexpr wchar_t kContactsTable[] = L"Contacts";
inline constexpr wchar_t kLeadsTable[] = L"Leads";
inline constexpr wchar_t kTodosTable[] = L"Todos";
inline constexpr wchar_t kCalendarNotesTable[] = L"CalendarNotes";
inline constexpr wchar_t kNotesTable[] = L"Notes";
inline constexpr wchar_t kMiscTable[] = L"Misc";
inline constexpr wchar_t kWebAccountsTable[] = L"WebAccounts";

// Accounts.
inline constexpr wchar_t kAccountName[] = L"AccountName";
inline constexpr wchar_t kAccountType[] = L"AccountType";
inline constexpr wchar_t kAccountAssignedTo[] = L"AccountAssignedTo";
inline constexpr wchar_t kAccountIndustry[] = L"AccountIndustry";
inline constexpr wchar_t kAccountEmployees[] = L"AccountEmployees";
inline constexpr wchar_t kAccountAnnualRevenue[] = L"AccountAnnualRevenue";
inline constexpr wchar_t kPrimaryContactID[] = L"PrimaryContactID";
inline constexpr wchar_t kAccountDescription[] = L"AccountDescription";
inline constexpr wchar_t kAccountBillingAddress[] = L"AccountBillingAddress";
inline constexpr wchar_t kAccountShippingAddress[] = L"AccountShippingAddress";
inline constexpr wchar_t kAccountSSameAsB[] = L"AccountSSameAsB";
inline constexpr wchar_t kAccountPhone[] = L"AccountPhone";
inline constexpr wchar_t kAccountPhone2[] = L"AccountPhone2";
inline constexpr wchar_t kAccountFax[] = L"AccountFax";
inline constexpr wchar_t kAccountEmail[] = L"AccountEmail";
inline constexpr wchar_t kAccountWebSite[] = L"AccountWebSite";
// Older address fields, folded into the combined addresses (AddressFolding.h).
inline constexpr wchar_t kAccountBillingStreet[] = L"AccountBillingStreet";
inline constexpr wchar_t kAccountBillingCity[] = L"AccountBillingCity";
inline constexpr wchar_t kAccountBillingState[] = L"AccountBillingState";
inline constexpr wchar_t kAccountBillingZIPCode[] = L"AccountBillingZIPCode";
inline constexpr wchar_t kAccountBillingCountry[] = L"AccountBillingCountry";
inline constexpr wchar_t kAccountShippingStreet[] = L"AccountShippingStreet";
inline constexpr wchar_t kAccountShippingCity[] = L"AccountShippingCity";
inline constexpr wchar_t kAccountShippingState[] = L"AccountShippingState";
inline constexpr wchar_t kAccountShippingZIPCode[] = L"AccountShippingZIPCode";
inline constexpr wchar_t kAccountShippingCountry[] = L"AccountShippingCountry";

// Contacts.
inline constexpr wchar_t kContactSalutation[] = L"ContactSalutation";
inline constexpr wchar_t kContactFirstName[] = L"ContactFirstName";
inline constexpr wchar_t kContactLastName[] = L"ContactLastName";
inline constexpr wchar_t kContactTitle[] = L"ContactTitle";
inline constexpr wchar_t kContactDepartment[] = L"ContactDepartment";
inline constexpr wchar_t kContactAccountID[] = L"ContactAccountID";
inline constexpr wchar_t kContactAssignedTo[] = L"ContactAssignedTo";
inline constexpr wchar_t kContactLeadSource[] = L"ContactLeadSource";
inline constexpr wchar_t kContactPrimaryAddress[] = L"ContactPrimaryAddress";
inline constexpr wchar_t kContactSecondaryAddress[] = L"ContactSecondaryAddress";
inline constexpr wchar_t kContactPhoneHome[] = L"ContactPhoneHome";
inline constexpr wchar_t kContactPhoneMobile[] = L"ContactPhoneMobile";
inline constexpr wchar_t kContactPhoneWork[] = L"ContactPhoneWork";
inline constexpr wchar_t kContactFax[] = L"ContactFax";
inline constexpr wchar_t kContactEmail[] = L"ContactEmail";
inline constexpr wchar_t kContactDoNotCall[] = L"ContactDoNotCall";
inline constexpr wchar_t kContactDescription[] = L"ContactDescription";
inline constexpr wchar_t kContactStreet[] = L"ContactStreet";
inline constexpr wchar_t kContactCity[] = L"ContactCity";
inline constexpr wchar_t kContactState[] = L"ContactState";
inline constexpr wchar_t kContactZIPCode[] = L"ContactZIPCode";
inline constexpr wchar_t kContactCountry[] = L"ContactCountry";

// Leads.
inline constexpr wchar_t kLeadSalutation[] = L"LeadSalutation";
inline constexpr wchar_t kLeadFirstName[] = L"LeadFirstName";
inline constexpr wchar_t kLeadLastName[] = L"LeadLastName";
inline constexpr wchar_t kLeadTitle[] = L"LeadTitle";
inline constexpr wchar_t kLeadDepartment[] = L"LeadDepartment";
inline constexpr wchar_t kLeadCompany[] = L"LeadCompany";
inline constexpr wchar_t kLeadStatus[] = L"LeadStatus";
inline constexpr wchar_t kLeadSource[] = L"LeadSource";
inline constexpr wchar_t kLeadReferedBy[] = L"LeadReferedBy"; // spelled with one r
inline constexpr wchar_t kLeadAssignedTo[] = L"LeadAssignedTo";
inline constexpr wchar_t kLeadIndustry[] = L"LeadIndustry";
inline constexpr wchar_t kLeadEmployees[] = L"LeadEmployees";
inline constexpr wchar_t kLeadAnnualRevenue[] = L"LeadAnnualRevenue";
inline constexpr wchar_t kLeadDescription[] = L"LeadDescription";
inline constexpr wchar_t kLeadPrimaryAddress[] = L"LeadPrimaryAddress";
inline constexpr wchar_t kLeadSecondaryAddress[] = L"LeadSecondaryAddress";
inline constexpr wchar_t kLeadPhoneHome[] = L"LeadPhoneHome";
inline constexpr wchar_t kLeadPhoneMobile[] = L"LeadPhoneMobile";
inline constexpr wchar_t kLeadPhoneWork[] = L"LeadPhoneWork";
inline constexpr wchar_t kLeadFax[] = L"LeadFax";
inline constexpr wchar_t kLeadEmail[] = L"LeadEmail";
inline constexpr wchar_t kLeadDoNotCall[] = L"LeadDoNotCall";
inline constexpr wchar_t kLeadStreet[] = L"LeadStreet";
inline constexpr wchar_t kLeadCity[] = L"LeadCity";
inline constexpr wchar_t kLeadState[] = L"LeadState";
inline constexpr wchar_t kLeadZIPCode[] = L"LeadZIPCode";
inline constexpr wchar_t kLeadCountry[] = L"LeadCountry";
inline constexpr wchar_t kLeadStatusConverted[] = L"Converted";

// To-dos.
inline constexpr wchar_t kTodoName[] = L"TodoName";
inline constexpr wchar_t kTodoDescription[] = L"TodoDescription";
inline constexpr wchar_t kTodoStatus[] = L"TodoStatus";
inline constexpr wchar_t kTodoPriority[] = L"TodoPriority";
inline constexpr wchar_t kTodoRelatedToType[] = L"TodoRelatedToType";
inline constexpr wchar_t kTodoRelatedToID[] = L"TodoRelatedToID";

// Events.
inline constexpr wchar_t kCalendarNoteName[] = L"CalendarNoteName";
inline constexpr wchar_t kCalendarNoteType[] = L"CalendarNoteType";
inline constexpr wchar_t kCalendarNoteStatus[] = L"CalendarNoteStatus";
inline constexpr wchar_t kCalendarNoteAssignedTo[] = L"CalendarNoteAssignedTo";
inline constexpr wchar_t kCalendarNoteDateTimeStart[] = L"CalendarNoteDateTimeStart";
inline constexpr wchar_t kCalendarNoteDuration[] = L"CalendarNoteDuration"; // "HH:MM"
inline constexpr wchar_t kCalendarNoteReminderDisplay[] = L"CalendarNoteReminderDisplay";
inline constexpr wchar_t kCalendarNoteReminder[] = L"CalendarNoteReminder";
inline constexpr wchar_t kCalendarNoteDescription[] = L"CalendarNoteDescription";
inline constexpr wchar_t kCalendarNoteRelatedToType[] = L"CalendarNoteRelatedToType";
inline constexpr wchar_t kCalendarNoteRelatedToID[] = L"CalendarNoteRelatedToID";
inline constexpr wchar_t kDefaultDuration[] = L"00:00";      // read when the duration is absent
inline constexpr wchar_t kEventStatusPlanned[] = L"Planned"; // reminders only for these

// Notes.
inline constexpr wchar_t kNoteSubject[] = L"NoteSubject";
inline constexpr wchar_t kNote[] = L"Note";
inline constexpr wchar_t kNoteAttachment[] = L"NoteAttachment";
inline constexpr wchar_t kNoteRelatedToType[] = L"NoteRelatedToType";
inline constexpr wchar_t kNoteRelatedToID[] = L"NoteRelatedToID";

// Misc\Company.
inline constexpr wchar_t kCompanyRecord[] = L"Company";
inline constexpr wchar_t kCompanyName[] = L"Name";
inline constexpr wchar_t kCompanyNumber[] = L"Number";
inline constexpr wchar_t kCompanyAddress[] = L"Address";
inline constexpr wchar_t kCompanyContact[] = L"Contact";
inline constexpr wchar_t kCompanyLogoJpeg[] = L"LogoJpeg";
inline constexpr wchar_t kDefaultCompanyName[] = L"[Change the company name]";

// Misc\Options.
inline constexpr wchar_t kOptionsRecord[] = L"Options";
inline constexpr wchar_t kOptionsInit[] = L"Init";
inline constexpr wchar_t kOptionsCurrencySymbol[] = L"CurrencySymbol";
inline constexpr wchar_t kOptionsCurrencyOrder[] = L"CurrencyOrder";
inline constexpr wchar_t kOptionsCurrencyDigits[] = L"CurrencyDigits";
inline constexpr wchar_t kOptionsDecimalSymbol[] = L"DecimalSymbol";
inline constexpr wchar_t kOptionsThousandsSymbol[] = L"ThousandsSymbol";
inline constexpr wchar_t kOptionsDigitsAfterDecimalPoint[] = L"NumberOfDigitsAfterDecimalPoint";
inline constexpr wchar_t kOptionsPaperSize[] = L"PaperSize";
inline constexpr wchar_t kOptionsMarginTopBottom[] = L"MarginTopBottom";
inline constexpr wchar_t kOptionsMarginSides[] = L"MarginSides";

// Misc\Tax (the country's preset, written once).
inline constexpr wchar_t kTaxRecord[] = L"Tax";
inline constexpr wchar_t kTaxSystem[] = L"TaxSystem";
inline constexpr wchar_t kTaxName1[] = L"TaxName1";
inline constexpr wchar_t kTaxName2[] = L"TaxName2";
inline constexpr wchar_t kTaxName3[] = L"TaxName3";
inline constexpr wchar_t kTaxRate1[] = L"TaxRate1";
inline constexpr wchar_t kTaxRate2[] = L"TaxRate2";
inline constexpr wchar_t kTaxRate3[] = L"TaxRate3";
inline constexpr wchar_t kTaxDefaultRate[] = L"DefaultRate";
inline constexpr wchar_t kTaxInclusive[] = L"TaxInclusive";

// Owner kinds of the related-to link of to-dos, events and notes.
enum RelatedType { kRelatedNone = 0, kRelatedAccount = 1, kRelatedContact = 2, kRelatedLead = 3 };
