// Print all, print marked and print current: each label through the formatter as often as its
// copies say, the row completed at the end of the job (also an aborted one), and a spooled
// job handed to the print engine once it is complete.
#include "printing/print_commands.h"

#include <cstdint>

#include "core/label_file.h"
#include "core/label_format.h"
#include "database/database_commands.h"
#include "database/database_messages.h"
#include "database/database_state.h"
#include "database/label_dialogs.h"
#include "database/label_marks.h"
#include "database/label_window.h"
#include "database/loaded_database.h"
#include "kit/keys.h"
#include "kit/palette.h"
#include "kit/screen.h"
#include "kit/window.h"
#include "printing/job_labels.h"
#include "printing/label_formatter.h"
#include "printing/print_output.h"
#include "printing/printing_state.h"
#include "ui/dialog.h"
#include "ui/messages.h"

namespace printing {

namespace {

constexpr char printing_aborted[] = "Printing aborted.";
// While a job runs without key waits, the screen goes to the terminal this often, and the
// terminal is asked for typed keys this often.
constexpr std::int64_t present_interval_ms = 250;
constexpr std::int64_t key_look_interval_ms = 5;

constexpr ui::dialog print_all_question = database::yes_no_question(
    10, 10, " Do you wish to print", "      all labels?", "         (Y/N)");
constexpr ui::dialog print_marked_question = database::yes_no_question(
    10, 10, " Do you wish to print", "  all marked labels?", "         (Y/N)");

enum class which_labels { all, marked };

std::int64_t clock_ms() {
    platform::clock* clock = kit::kit_services().time;
    return clock ? clock->monotonic_ms() : 0;
}

// One waiting key is read before each label: Esc ends the job, any other key is dropped. Keys
// already taken in from the terminal are read one per label; the terminal itself is asked at
// most every few milliseconds, as each look costs a system call, more than printing a label.
class key_look {
  public:
    // `now` is the clock's time in milliseconds.
    bool escape_pressed(std::int64_t now) {
        if (!kit::keyboard_key_buffered()) {
            if (looked_ && now - last_look_ < key_look_interval_ms) return false;
            looked_ = true;
            last_look_ = now;
        }
        return kit::keyboard_key_waiting() && kit::keyboard_read_key() == kit::keys::escape;
    }

  private:
    bool looked_ = false;
    std::int64_t last_look_ = 0;
};

// Lets the label window be seen to follow the job, a few frames a second.
class screen_pacer {
  public:
    // `now` is the clock's time in milliseconds.
    void step(std::int64_t now) {
        if (now - last_ < present_interval_ms) return;
        kit::present_screen();
        last_ = now;
    }

  private:
    std::int64_t last_ = 0;
};

// The label window follows the job. The first label printed is shown at once, as the window is
// then lifted to just under the job's window; after it the window is drawn with the last label
// printed only when the screen is about to be composed (a frame, a message), not per label.
class label_window_follower {
  public:
    label_window_follower()
        : outer_(kit::set_screen_catch_up([this] {
              draw_pending();
              if (outer_) outer_();
          })) {}
    ~label_window_follower() {
        draw_pending();
        kit::set_screen_catch_up(std::move(outer_));
    }
    label_window_follower(const label_window_follower&) = delete;
    label_window_follower& operator=(const label_window_follower&) = delete;

    // The label in current_record, numbered current_label, is the one the window shows.
    void follow() {
        const database::database_state& st = database::state();
        if (!shown_once_) {
            database::show_label();
            shown_once_ = true;
            return;
        }
        label_ = st.current_record;
        number_ = st.current_label;
        pending_ = true;
    }

  private:
    void draw_pending() {
        if (!pending_) return;
        pending_ = false;
        database::draw_label(label_, number_);
    }

    kit::action outer_;
    bool shown_once_ = false;
    bool pending_ = false;
    core::label_record label_{};
    std::int32_t number_ = 0;
};

void mark_spool_ready(bool job_complete) {
    printing_state& p = printing::state();
    if (job_complete && p.print_engine != engine_normal) p.spool_ready = 1;
}

// The loop of print all and print marked; false when the user stopped it with Esc.
bool print_labels(which_labels which) {
    database::database_state& st = database::state();
    key_look keys;
    screen_pacer pacer;
    label_window_follower label_window;
    for (std::int32_t n = 1; n <= st.label_count; ++n) {
        // One look at the clock a label serves both the key look and the frames.
        const std::int64_t now = clock_ms();
        if (keys.escape_pressed(now)) return false;
        st.current_label = n;
        job_idle_step();
        read_job_label(n);
        if (which == which_labels::marked && !database::label_marked(n)) continue;
        for (int copy = core::copies_of(st.current_record); copy > 0; --copy)
            add_to_row();
        label_window.follow();
        pacer.step(now);
    }
    return true;
}

void print_database(which_labels which, const ui::dialog& question_window) {
    database::database_state& st = database::state();
    if (print_job::running()) return;
    ui::active_window_scope restore_active;
    if (!database::database_loaded()) {
        ui::refuse(database::message::no_database);
        if (which == which_labels::marked) return;
        database::load_database();
        if (!database::database_loaded()) return;
    }
    const std::int32_t remembered_label = st.current_label;
    const ui::dialog_window question = ui::open_dialog(question_window);
    if (question.answer() == 'Y') {
        kit::window_clear(kit::window_text_attr());
        kit::window_print(2, 1, kit::palette::alarm, "  P R I N T I N G !");
        print_job job;
        const job_label_reader labels;
        const bool completed = print_labels(which);
        flush_row();
        if (!completed) {
            release_job_bytes();
            ui::refuse(printing_aborted);
        }
        mark_spool_ready(job.finish() && completed);
    }
    st.current_label = remembered_label;
    database::read_into_memory(st.current_label);
    database::show_label();
}

}  // namespace

void print_all() {
    print_database(which_labels::all, print_all_question);
}

void print_marked() {
    print_database(which_labels::marked, print_marked_question);
}

void print_current() {
    database::database_state& st = database::state();
    if (print_job::running()) return;
    if (ui::refused(database::label_command_refusal())) return;
    // The formatter may lay the serial mask over the label in memory: the stored label comes
    // back, and an empty database's blank label (which has no record to read) is kept aside.
    const core::label_record before = st.current_record;
    print_job job;
    add_to_row();
    flush_row();
    mark_spool_ready(job.finish());
    if (st.current_label >= 1)
        database::read_into_memory(st.current_label);
    else
        st.current_record = before;
}

}  // namespace printing
