#pragma once
// The labels a print job reads: print all and print marked read every label once and each
// label of a row five times more (lines 2-6). While a job's label reader lives, those reads
// go through one scan of the label file (opened once, read in blocks) instead of opening the
// file for every read; what they give is the same as read_label's.
#include <cstdint>
#include <memory>
#include <string>

#include "core/label_record.h"

namespace core {
class label_scan;
}

namespace printing {

class job_label_reader {
  public:
    job_label_reader();
    ~job_label_reader();
    job_label_reader(const job_label_reader&) = delete;
    job_label_reader& operator=(const job_label_reader&) = delete;

  private:
    friend int read_job_label(std::int32_t n);

    std::string file_name_;  // the label file the scan walks
    std::unique_ptr<core::label_scan> scan_;
    job_label_reader* outer_;
    // The label read last, as decoded, for the rereads of a row's lines: valid while no
    // label file has been written since (its writes).
    core::label_record decoded_{};
    std::int32_t decoded_number_ = 0;
    std::uint64_t decoded_writes_ = 0;
};

// Reads label n into current_record as read_label does: 1, or 0 with current_record unchanged.
// Through the job's scan while a job label reader lives and the loaded database is still the
// one it scans; read_label otherwise.
int read_job_label(std::int32_t n);

// How many times a job prints the label: its copies field as a number ("02" is 2; no number
// is 0).
int copies_of(const core::label_record& label);

}  // namespace printing
