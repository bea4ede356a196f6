#pragma once
// Backup and restore copy folder trees file by file: no compression, no conversion, so a backup
// is a plain copy of the data root that can be looked at and restored by hand.

#include "quarn/threads/LJobContext.h"
#include "quarn/ui/progress/LProgressDialog.h"

// Copies every entry of source into target (which exists): folders are created and copied in
// turn, files overwrite what is there (waiting up to 1,000 ms on sharing violations) and get
// normal attributes. A top-level entry named skipName (null for none) is left out. Folder
// links are neither followed nor copied: what they point to belongs to someone else.
// Answers kWaitCancelled as soon as the job is cancelled, else kWaitDone once the whole tree
// was walked; *notCopied counts the files and folders that could not be copied or listed.
LWaitResult CopyFolderTree(LJobContext& job, const wchar_t* source, const wchar_t* target,
                           const wchar_t* skipName, int* notCopied);

// The copy under the progress dialog: "Copy folder..." with a marquee bar, the folder being
// copied on the second line.
class FolderCopyJob : public LProgressDialog {
public:
    FolderCopyJob(const wchar_t* title, const wchar_t* source, const wchar_t* target,
                  const wchar_t* skipName)
        : LProgressDialog(title), m_source(source), m_target(target), m_skipName(skipName) {}
    void RunJob() override;

    // kWaitFailed when the job did not run.
    LWaitResult Result() const { return m_result; }
    int NotCopied() const { return m_notCopied; }
    // Done, and every file copied.
    bool IsWhole() const { return m_result == kWaitDone && m_notCopied == 0; }

private:
    const wchar_t* m_source;
    const wchar_t* m_target;
    const wchar_t* m_skipName;
    LWaitResult m_result = kWaitFailed;
    int m_notCopied = 0;
};

// The web sessions folder: its logons belong to the machine they were made on, so it is
// neither backed up nor restored.
extern const wchar_t kSessionDataFolder[]; // "SessionData"
