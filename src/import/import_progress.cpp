// The import run: one label per record of the file, appended to the loaded database, with the
// record and label numbers shown as they go.
#include <optional>
#include <span>
#include <string>

#include "core/label_append_batch.h"
#include "core/label_file.h"
#include "core/label_mapping.h"
#include "core/label_record_layout.h"
#include "database/database_state.h"
#include "database/loaded_database.h"
#include "import/backdrop.h"
#include "import/import_messages.h"
#include "import/import_run.h"
#include "import/progress_window.h"
#include "import/text_file.h"
#include "ui/messages.h"

namespace import {

namespace {

// Writes the gathered labels to the label file: true when they reached it, and only then are
// they counted and shown, with the record the last of them came from. Synced once when the
// run ends, not block by block.
bool write_gathered(core::label_appender& appender, std::int64_t last_record_number) {
    auto& state = database::state();
    const std::int32_t count = appender.gathered();
    if (count == 0) return true;
    core::label_record last_label{};
    core::decode_label(appender.last_gathered(), last_label);
    if (!appender.write_block(state.label_count + 1).ok()) return false;
    state.current_record = last_label;
    state.label_count += count;
    state.current_label = state.label_count;
    show_progress(last_record_number, state.current_label);
    return true;
}

}  // namespace

void run_import(import_run& run, int record_length) {
    std::optional<text_file> file = text_file::open(*run.import_file);
    if (!file) {
        ui::refuse(message::cannot_open_file);
        return;
    }
    auto& state = database::state();
    state.current_label = state.label_count;
    const kit::window_handle window = open_progress_window(*run.import_file);
    text_line_reader& lines = file->lines();
    const std::span<std::string> record(run.record_lines.data(), std::size_t(record_length));
    const core::record_feeds feeds = core::feeds_of(run.map, record.size());
    std::int64_t record_number = 0;
    // The labels of a run that a crash cuts short are cut off again at the next start; a run
    // that stops on a fault keeps the labels it had added, which the user has seen.
    if (!core::begin_append_batch(state.label_file.name)) {
        ui::refuse(message::import_stopped);
        file.reset();
        close_window_of(window);
        return;
    }
    // A record starts wherever any text is left, so a file ending with a line break (or an
    // empty file) adds no empty label at its end.
    // One open label file for the whole run, closed before it is synced.
    core::label_appender appender(state.label_file);
    const auto write_label = [&](core::label_bytes& bytes) {
        core::write_label_bytes(feeds, record, bytes);
    };
    std::int64_t last_gathered_record = 0;
    bool written = true;
    while (!lines.at_end()) {
        ++record_number;
        for (std::string& line : record)
            lines.read_line(line);
        // A full database is told with every label before it in the file and counted.
        if (state.label_count + appender.gathered() >= database::most_labels) {
            written = write_gathered(appender, last_gathered_record);
            if (!written) break;
        }
        if (ui::refused(database::label_append_refusal())) break;
        last_gathered_record = record_number;
        if (appender.gather_written(write_label)) {
            written = write_gathered(appender, last_gathered_record);
            if (!written) break;
        }
    }
    if (written) written = write_gathered(appender, last_gathered_record);
    if (!written) ui::refuse(message::import_stopped);
    const bool closed = appender.finish().ok();
    const bool synced = closed && core::sync_label_file(state.label_file).ok();
    if (!core::finish_append_batch(state.label_file.name) || !synced)
        ui::refuse(message::import_stopped);
    file.reset();
    close_window_of(window);
}

}  // namespace import
