#pragma once
// A batch of labels appended to a label file as one whole across a crash: before the first
// label the file's size is recorded in a journal beside it ("labdb0.ldb.undo"), put on disk
// first; once the batch's labels are on disk the journal goes. A journal found at the next
// start means the batch did not end: its labels are cut off again, so that the database holds
// all of the batch or none of it, and running the batch again adds it once.
//
// Journal layout: the label file's size before the batch, 8 bytes little-endian.
#include <string>

namespace core {

// "labdb0.ldb" -> "labdb0.ldb.undo".
std::string append_journal_name(const std::string& label_file);

// Records the label file's present size in its journal, synced with its name. False when the
// journal cannot be made (a journal already there included): the batch must not start.
bool begin_append_batch(const std::string& label_file);

// Ends the batch, its labels kept: the journal is removed and the removal put on disk. The
// caller syncs the label file first. False when the journal could not be removed.
bool finish_append_batch(const std::string& label_file);

// Cuts a batch that will not end back to the size its journal records, puts the cut on disk
// and removes the journal; what start-up would do for this one file.
void cancel_append_batch(const std::string& label_file);

// Cuts every slot's label file back to the size its leftover journal records, then removes the
// journal. Run at start-up by the program that holds the directory's lock, before anything
// reads a label file. A journal that is not whole was never followed by an append, and a link
// under a journal's name is removed as a link: neither cuts anything.
void recover_torn_appends();

}  // namespace core
