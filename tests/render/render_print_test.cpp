// Printing through a real print server: cupsd on a configuration of the test's own, with PDF
// queues whose jobs land in files that the test reads back.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "render_fixture.h"
#include "sheet_job.h"
#include "support/file_bytes.h"
#include "support/print_server.h"

namespace {

using render_test::render_fixture;
using render_test::run_result;

constexpr int print_limit_ms = 30000;

// start_server() has to run first: print() and the tests reach through server_, which is null
// until then.
class render_print : public render_fixture {
  protected:
    // ASSERT_TRUE returns from the function it stands in and so needs a void one, hence the server
    // is kept in a member. tmp/ starts out empty, which lets a test tell whether the renderer left
    // a file behind.
    void start_server(const std::vector<support::print_queue>& queues) {
        std::string error;
        server_ = support::print_server::start(queues, error);
        ASSERT_TRUE(server_) << error;
        std::filesystem::create_directory(path("tmp"));
    }
    // The renderer sent to the test's server, its temporary files kept in tmp/.
    run_result print(std::vector<std::string> arguments,
                     std::vector<std::string> settings = {}) const {
        settings.insert(settings.begin(),
                        {server_->client_setting(), "TMPDIR=" + path("tmp").string()});
        return render(arguments, {}, settings);
    }
    // Leaves the bytes in printed.pdf, which the tests go on to read with other tools, so this
    // call has to come before those.
    std::string pdfinfo_of(const std::string& pdf_bytes) {
        write("printed.pdf", pdf_bytes);
        return run({"pdfinfo", path("printed.pdf").string()}).output;
    }

    // Destroyed before the base class's scratch directory, so the server object goes while that
    // directory still exists.
    std::unique_ptr<support::print_server> server_;
};

TEST_F(render_print, print_hands_the_pdf_to_the_queue_titled_by_the_input_and_removes_it) {
    start_server({{"desk", "Letter"}});
    write("tsrprint.qbp",
          "\x1b@\x1b"
          "EJane Doe\x1b"
          "F\r\n42 Rue Verte\r\n");
    run_result printed = print({"--print", "tsrprint.qbp"});
    EXPECT_EQ(printed.status, 0) << printed.output;
    EXPECT_EQ(printed.output, "request id is desk-1 (1 file(s))\n");
    // Looked at before waiting for the job: the file has to be gone when the renderer returns,
    // whether or not the server has finished printing.
    EXPECT_TRUE(std::filesystem::is_empty(path("tmp")));  // the temporary PDF is gone

    const std::string pdf = server_->wait_for_pdf("desk", print_limit_ms);
    ASSERT_EQ(pdf.substr(0, 5), "%PDF-");
    EXPECT_EQ(server_->printed_title("desk"), "tsrprint.qbp");
    EXPECT_NE(pdfinfo_of(pdf).find("612 x 792 pts (letter)"), std::string::npos);
    run_result text = run({"pdftotext", "-layout", path("printed.pdf").string(), "-"});
    EXPECT_NE(text.output.find("Jane Doe"), std::string::npos) << text.output;
    EXPECT_NE(text.output.find("42 Rue Verte"), std::string::npos) << text.output;
    run_result jobs =
        run({"env", server_->client_setting(), "lpstat", "-W", "completed", "-l", "-o", "desk"});
    EXPECT_NE(jobs.output.find("desk-1"), std::string::npos) << jobs.output;
}

TEST_F(render_print, an_a4_queue_gets_an_a4_page_and_the_destination_is_chosen_as_asked) {
    start_server({{"letters", "Letter"}, {"europe", "A4"}});
    write("job.prt", "Label\r\n");
    struct choice {
        std::vector<std::string> arguments;
        std::vector<std::string> settings;
        std::string queue;
        std::string size;
    };
    // Four ways to a queue and a page: -d names the queue; LPDEST names it when -d is absent; with
    // neither, the job goes to "letters", the first queue in the list; and --paper overrides the
    // A4 of the queue.
    for (const choice& c :
         {choice{{"--print", "-d", "europe", "job.prt"}, {}, "europe", "595.276 x 841.89 pts (A4)"},
          choice{{"--print", "job.prt"}, {"LPDEST=europe"}, "europe", "595.276 x 841.89 pts (A4)"},
          choice{{"--print", "job.prt"}, {}, "letters", "612 x 792 pts (letter)"},
          choice{{"--print", "--paper", "letter", "-d", "europe", "job.prt"},
                 {},
                 "europe",
                 "612 x 792 pts (letter)"}}) {
        SCOPED_TRACE(c.queue + " " + c.size);
        // Three of the cases print to "europe", so the file of an earlier case is removed, or it
        // could be taken for this one's. Removing a file that is not there is no error.
        std::filesystem::remove(server_->printed_file(c.queue));
        run_result printed = print(c.arguments, c.settings);
        ASSERT_EQ(printed.status, 0) << printed.output;
        // The words before the queue name are 14 characters long. The job number after the name is
        // left out, as it depends on the cases before.
        EXPECT_EQ(printed.output.substr(0, 14 + c.queue.size()), "request id is " + c.queue);
        const std::string pdf = server_->wait_for_pdf(c.queue, print_limit_ms);
        EXPECT_NE(pdfinfo_of(pdf).find(c.size), std::string::npos) << pdfinfo_of(pdf);
    }
}

TEST_F(render_print, a_sheet_printed_through_an_a4_queue_keeps_its_own_page_and_cells) {
    start_server({{"europe", "A4"}});
    const render_test::printed_stream stream = render_test::print_all({.labels = 30});
    write("tsrprint.qbp", stream.bytes);
    write("label.prt", stream.settings);
    run_result printed = print({"--sheet", "Avery 5160", "--print", "tsrprint.qbp"});
    ASSERT_EQ(printed.status, 0) << printed.output;
    const std::string pdf = server_->wait_for_pdf("europe", print_limit_ms);
    EXPECT_NE(pdfinfo_of(pdf).find("612 x 792 pts (letter)"), std::string::npos);
    // Reads the printed.pdf that pdfinfo_of() wrote above. Thirty labels of three words make 90.
    const std::vector<render_test::placed_word> words =
        render_test::words_of(path("printed.pdf").string());
    ASSERT_EQ(words.size(), 30u * 3);
    // Label 30 in the last cell: the third column of the tenth row, inside its margin.
    const render_test::placed_word& last = words.back();
    EXPECT_EQ(last.text, "Town-30");
    // In points from the page's top left: the third cell starts at 411.75 and its text at 416.25;
    // the tenth row ends at 756 and its text at 751.5.
    EXPECT_GE(last.left, 11.25 + 2 * 200.25 + 4.5);
    EXPECT_LE(last.bottom, 36 + 10 * 72 - 4.5);
}

TEST_F(render_print, a_missing_or_refusing_queue_and_an_absent_server_are_reported) {
    start_server({{"desk", "Letter"}});
    write("job.prt", "Label\r\n");
    run_result missing = print({"--print", "-d", "nowhere", "job.prt"});
    EXPECT_EQ(missing.status, 1);
    EXPECT_EQ(missing.output,
              "quilby-render: there is no printer queue \"nowhere\" (lpstat -p lists them)\n");

    ASSERT_EQ(run({"env", server_->client_setting(), "cupsreject", "desk"}).status, 0);
    run_result refused = print({"--print", "job.prt"});
    EXPECT_EQ(refused.status, 1);
    EXPECT_EQ(refused.output.substr(0, 55),
              "quilby-render: the printer queue \"desk\" refused the job");

    // Calls render() itself, since print() would name the running server. This run is given no
    // TMPDIR, so the look into tmp/ at the end covers the two runs before it.
    run_result no_server =
        render({"--print", "job.prt"}, {}, {"CUPS_SERVER=" + path("no-such.sock").string()});
    EXPECT_EQ(no_server.status, 1);
    EXPECT_EQ(no_server.output.substr(0, 56),
              "quilby-render: cannot reach the print service (CUPS) at ");
    EXPECT_TRUE(std::filesystem::is_empty(path("tmp")));
}

}  // namespace
