#pragma once
// The Background print engine: the spool file goes to the standard printer device one byte
// per call, read 100 bytes at a time by position, so that jobs appended while it runs are
// fed as well.

namespace shell {

constexpr const char* spool_file = "to_print.qbx";

// Offers the next byte of the spool file to the standard printer device; a byte the device
// cannot take now stays the next byte and is offered again on a later call. False when the spool
// file could not be opened: the user has been told, the feed is reset, and the rest of this idle
// pass is skipped.
bool feed_printer();
// The file offset of the first spooled byte the feed has not read yet.
long long feed_read_offset();
// Forgets where the feed was (after a job is complete or handed over).
void reset_feed();
// The file offset of the first spooled byte not yet sent.
long long feed_sent_offset();
// At start-up: a spool file left by an earlier run is fed on from where its feed record says
// the feed had come, with the next job; a record without its spool file goes.
void resume_feed();
// When the program ends during a feed: the record learns how far it has come.
void save_feed_position();

}  // namespace shell
