/*
 * Links the living label readers through outer_, the newest being active_reader, and reads labels
 * through that one's scan while its file name matches the loaded database's. Readers must end in
 * the reverse order of their making, since each destructor puts back the reader that was active
 * before it.
 */
#include "printing/job_labels.h"

#include <string>

#include "core/label_file.h"
#include "core/label_record_layout.h"
#include "core/label_scan.h"
#include "database/database_state.h"
#include "database/loaded_database.h"

namespace printing {

namespace {

job_label_reader* active_reader = nullptr;

}  // namespace

job_label_reader::job_label_reader()
    : file_name_(database::state().label_file.name),
      scan_(std::make_unique<core::label_scan>(database::state().label_file)),
      outer_(active_reader) {
    active_reader = this;
}

job_label_reader::~job_label_reader() {
    active_reader = outer_;
}

int read_job_label(std::int32_t n) {
    database::database_state& st = database::state();
    // A hot key at a message box may have loaded another database meanwhile.
    if (active_reader == nullptr || active_reader->file_name_ != st.label_file.name) {
        return database::read_into_memory(n) ? 1 : 0;
    }
    const core::label_bytes* bytes = active_reader->scan_->record(n);
    // Leaves before decode_label, so current_record stays unchanged.
    if (bytes == nullptr) return 0;
    core::decode_label(*bytes, st.current_record);
    return 1;
}

}  // namespace printing
