#pragma once
// "-suite" (no category) and "-extsuite <category>": the suite launcher, modal.

void RunSuiteMode(const wchar_t* category);
