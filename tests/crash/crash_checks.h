#pragma once
// What the crash tests share: the files a killed command may have changed, read before, after
// and once it was killed, and why a crash test cannot run on this build or machine.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <optional>
#include <span>
#include <string>

#include "support/file_bytes.h"
#include "support/tmux_program.h"

namespace crash_checks {

// Each watched file's bytes by name; a missing file reads as `absent`.
using file_states = std::map<std::string, std::string>;
inline constexpr const char* absent = "<absent>";

inline file_states files_in(const std::filesystem::path& dir, std::span<const char* const> names) {
    file_states states;
    for (const char* name : names)
        states[name] =
            std::filesystem::exists(dir / name) ? support::file_bytes(dir / name) : absent;
    return states;
}

// Every file as it was before the command or as the whole command left it.
inline void expect_old_or_new(const file_states& now, const file_states& before,
                              const file_states& after) {
    for (const auto& [name, bytes] : now) {
        EXPECT_TRUE(bytes == before.at(name) || bytes == after.at(name))
            << name << " is neither its old nor its new self (" << bytes.size() << " bytes)";
    }
}

// Why a crash test cannot run here: the crash library cannot be preloaded beside the
// sanitizer runtime, and the terminal program's tests need tmux.
inline std::optional<std::string> why_it_cannot_run(bool needs_tmux) {
#ifdef QUILBY_SANITIZED
    return "the crash library cannot be preloaded beside the sanitizer runtime";
#endif
    if (needs_tmux && !support::tmux_program::available()) return "tmux is not installed";
    return std::nullopt;
}

}  // namespace crash_checks
