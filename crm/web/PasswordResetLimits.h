#pragma once
// How often the lost-password form may reset: at most kResetsPerAddress resets of one e-mail
// address and kResetsPerClient from one client address in any hour. A request past a limit
// is answered as if the mail went out, and nothing is changed or sent, so the form can
// neither lock a user out nor flood a mailbox.

#include <cstdint>

inline constexpr int kResetsPerAddress = 3;
inline constexpr int kResetsPerClient = 20;
inline constexpr long long kResetWindowSeconds = 3600;

// Counts the reset when both limits allow it (now: seconds since 1970); false otherwise (and
// nothing is counted).
bool TakePasswordReset(const wchar_t* email, uint32_t clientAddress, long long now);
// Forgets every counted reset (tests).
void ClearPasswordResetCounts();
