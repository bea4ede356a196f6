#pragma once
// The licence agreement the setup wizard shows before installing.

extern const wchar_t kLicenceAgreementText[];
