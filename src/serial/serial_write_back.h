#pragma once
// The numbers a print job takes, written back to the slot the definition came from: each at
// once, put on disk once at the job's end, and a failure reported once per job.

namespace serial {

constexpr char number_not_saved[] = "DISK ERROR! Serial number not saved.";

// A number has just been taken from the definition in memory: when the definition came from a
// slot, the advanced definition is written back to that slot, and a failure is told.
void write_back_number();
// The same in two steps, for a caller that has something to do before the message: false when
// the write-back failed, which tell_number_not_saved then tells (once per job).
bool number_written_back();
void tell_number_not_saved();

// Starts a print job: a failed write-back is reported once per job, however many numbers it
// takes.
void begin_serial_job();
// Ends it: the numbers written back during the job are put on disk, once for the whole job.
void end_serial_job();

}  // namespace serial
