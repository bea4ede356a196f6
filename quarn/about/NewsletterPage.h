#pragma once
// The maker's newsletter sign-up page, opened with the program and its version and, when the
// e-mail settings have a sender address, that address to prefill the form.

class LString;

// "/software/newsletter.html?software=Corvane&version=3.01", then "&email=" and the
// percent-encoded Email\ReplyToEmail when it is not empty.
void BuildNewsletterPageUrl(LString& out);
void OpenNewsletterPage();
