#pragma once
// A count of the record saves and deletes this process has begun, so that what a reader
// keeps from record files (the desktop's name cache) can tell that it may be out of date.
// Any thread may count; reading it is one atomic load.

unsigned long RecordChangeCount();
void NoteRecordChange();
