#pragma once
// How far the Background feed has come through the spool file, kept on disk beside it in
// "to_print.fed", so that after a crash or a power loss the feed goes on from there instead
// of printing the whole spool file again: at most what was sent since the record was last
// written prints twice. The feed writes the record at least once a second while it sends, at
// the end of the spool file and when the program ends; once the spool file is gone the
// record goes too.
//
// Layout: the offset of the first byte of the spool file not yet sent, 8 bytes little-endian.
#include <optional>

namespace shell {

constexpr const char* feed_record_file = "to_print.fed";

// Writes the offset into the record and puts it on disk; false when it cannot.
bool record_feed_position(long long sent);

// The offset the record holds; none when there is no whole record.
std::optional<long long> recorded_feed_position();

// Removes the record (the spool file it belonged to is gone) and puts the removal on disk.
void forget_feed_record();

}  // namespace shell
