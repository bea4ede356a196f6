#pragma once
// Deleting one to-do or one event of the active business (the related lists' Delete and the
// web's delete actions).

class BusinessOptions;

// False for an empty or unsafe id, a missing file or a failed delete (the file is waited for
// up to 10,000 ms while another program holds it).
bool DeleteTodoRecord(const wchar_t* id, const BusinessOptions& options);
bool DeleteEventRecord(const wchar_t* id, const BusinessOptions& options);
