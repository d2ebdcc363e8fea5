#pragma once
// The texts the macro commands show, as the user sees them.

namespace macros::message {

constexpr char recording_aborted[] = " Recording aborted. ";
constexpr char macro_empty[] = " This macro is empty. ";
constexpr char playback_stopped[] = "Playback stopped.";
constexpr char cannot_record_here[] = "Sorry, can't record macro's here.";
constexpr char macro_not_saved[] = "DISK ERROR! Macro not saved.";

}  // namespace macros::message
