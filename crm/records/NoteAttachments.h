#pragma once
// A note's attached file is kept in the note's attachment folder: the folder named by the
// note id inside the business's "Notes" table folder. NoteAttachment holds the copy's full
// path.

class BusinessOptions;
class LRecord;

// "<business>\Notes\<id>" into out (260); false (out empty) for an id that cannot safely be
// part of a path.
bool GetNoteAttachmentFolder(const BusinessOptions& options, const wchar_t* noteId, wchar_t* out);
// When NoteAttachment is set: deletes the note's attachment folder with its files (attributes
// cleared first), empties NoteAttachment and saves the note. False when the save failed.
bool DeleteNoteAttachments(const BusinessOptions& options, LRecord& note);
// Replaces the note's attachment with a copy of source in the note's attachment folder (made
// when missing, waiting up to 10,000 ms while the source is in use) and stores the copy's path;
// an empty source only deletes the current one. True when the copy was stored.
bool CopyNoteAttachment(const BusinessOptions& options, LRecord& note, const wchar_t* source);
// The same under the given file name (a plain name, no folder). The new file is copied first;
// only then are the folder's other files removed, so a failed copy leaves the current
// attachment as it was.
bool ReplaceNoteAttachment(const BusinessOptions& options, LRecord& note, const wchar_t* source,
                           const wchar_t* fileName);
// Moves an attachment that lies outside the note's folder (after a restore, or a note moved
// into another business) into it: the file is copied and NoteAttachment set to the copy; the
// caller saves the note. Only a path on a local drive is copied (no UNC or device path). True
// when NoteAttachment changed.
bool KeepNoteAttachmentInFolder(const BusinessOptions& options, LRecord& note);
// True when NoteAttachment names a file on a local drive inside the note's attachment folder:
// the only attachments that are handed to the shell.
bool IsAttachmentInNoteFolder(const BusinessOptions& options, const LRecord& note);
