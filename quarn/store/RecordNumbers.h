#pragma once
// The numbers of new records. A new record takes the lowest free number of its table folder,
// claimed by an exclusive create, so two processes never receive the same number. Each process
// remembers per folder which numbers it knows to be taken (one directory listing the first time
// it numbers a record there), so a new record costs one create however many records the folder
// holds. Numbers taken or freed by another process are learnt only through failed creates: the
// number found is the lowest one this process knows to be free.

#include <windows.h>

// Creates "<n>.dat" in the folder exclusively (read/write, unshared) for the lowest n known free,
// moving past numbers another process took meanwhile. The handle and *number on success;
// INVALID_HANDLE_VALUE and 0 when a create fails for another reason than an existing file.
HANDLE CreateNumberedRecordFile(const wchar_t* folder, int* number);
// This process deleted the record file of that id: when the id is a record number, it is free
// again for the next new record of that folder.
void NoteRecordFileDeleted(const wchar_t* folder, const wchar_t* id);
