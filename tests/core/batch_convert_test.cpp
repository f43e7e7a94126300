// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/app/batch_convert.h"

#include "support/fixtures.h"

#include <gtest/gtest.h>

#include <atomic>
#include <filesystem>
#include <mutex>
#include <set>
#include <sstream>

namespace kestro {
namespace {

// Checks batch conversion from the command line to the final counts. Arguments, built in place
// with words(), go through parseBatch into a BatchRequest or come back as one exact error text.
// runBatch then takes such a request with a factory for converters, and the tests pass in
// converters that write no files, so what is judged is naming, threading, counting and messages.
// sdRecords, which cuts SD text into records, is checked by itself.
std::vector<std::string_view> words(std::initializer_list<std::string_view> list) {
    return list;
}

TEST(BatchConvert, ArgumentsMakeABatchOrSayWhatIsWrong) {
    struct Case {
        std::vector<std::string_view> args;
        const char* error; ///< empty: a batch
    };
    // The checks after the loop pick cases 0, 1 and 2 by index, so a new case belongs after those
    // three.
    const Case cases[] = {
        {words({"a.ksb", "b.mol", "--to", "svg"}), ""},
        {words({"a.ksb", "--to", ".PNG", "--out", "dir", "--split", "--jobs", "3", "--scale", "2"}),
         ""},
        {words({"a.ksb", "--to", "svg", "--crop", "--margin", "12", "--transparent"}), ""},
        {words({"--to", "svg"}), "--convert takes at least one input file"},
        {words({"a.ksb", "--to", "doc"}),
         "--to takes ksb, mol, sdf, sd, smi, png, svg, pdf or emf"},
        {words({"a.ksb", "--to"}), "--to takes a value"},
        {words({"a.ksb", "--to", "ksb", "--jobs", "0"}),
         "--jobs takes a whole number of at least 1"},
        {words({"a.ksb", "--to", "ksb", "--frob"}), "unknown argument '--frob'"},
        // The picture options are checked as one conversion checks them.
        {words({"a.ksb", "--to", "emf", "--scale", "2"}), "--scale is for .png output"},
        {words({"a.ksb", "--to", "png", "--margin", "3"}), "--margin goes with --crop"},
    };
    for (const Case& c : cases) {
        BatchRequest b;
        std::string error;
        // The return value and the message must agree: true goes with an empty error, false with
        // the full text.
        EXPECT_EQ(parseBatch(c.args, b, error), std::string(c.error).empty()) << c.error;
        EXPECT_EQ(error, c.error);
    }
    BatchRequest b;
    std::string error;
    ASSERT_TRUE(parseBatch(cases[1].args, b, error));
    // The case passes ".PNG", so the leading dot is dropped and the letters are lowered before the
    // format is stored.
    EXPECT_EQ(b.format, "png");
    EXPECT_EQ(b.folder, "dir");
    EXPECT_TRUE(b.split);
    EXPECT_EQ(b.threads, 3u);
    EXPECT_EQ(b.scale, 2);
    BatchRequest cropped;
    ASSERT_TRUE(parseBatch(cases[2].args, cropped, error));
    EXPECT_TRUE(cropped.picture.crop);
    EXPECT_EQ(cropped.picture.margin, 12);
    EXPECT_TRUE(cropped.picture.transparent);
    EXPECT_TRUE(isBatch(cases[0].args));
    // Two input files alone are no batch; the three arguments of case 0 are one because of --to.
    EXPECT_FALSE(isBatch(words({"a.ksb", "b.svg"})));
}

TEST(BatchConvert, SdRecordsEndAtTheirDollarLines) {
    struct Case {
        std::string text;
        std::vector<std::string> records;
    };
    // A record keeps its own line ends, LF or CRLF, while the $$$$ line belongs to no record. A
    // closing $$$$ without a line end still counts as one.
    const Case cases[] = {
        {"", {}},
        {"A\nM  END\n$$$$\nB\nM  END\n$$$$\n", {"A\nM  END\n", "B\nM  END\n"}},
        {"A\r\n$$$$\r\nB\n", {"A\r\n", "B\n"}},           // the last record needs no $$$$
        {"A\n$$$$\n\n  \n$$$$\nB\n$$$$", {"A\n", "B\n"}}, // blank records are left out
        {"x$$$$\n", {"x$$$$\n"}},                         // only at a line's start
    };
    for (const Case& c : cases)
        EXPECT_EQ(sdRecords(c.text), c.records) << c.text;
}

// Every input converted once, on several threads, its messages together; outputs named after
// their inputs; what must be converted elsewhere handed back; a name two inputs would write
// refused for both.
TEST(BatchConvert, ConvertsEachInputOnceAndCountsFailures) {
    BatchRequest b;
    b.format = "ksb";
    b.folder = (std::filesystem::temp_directory_path() / "kestro-batch-test").string();
    b.threads = 4;
    for (int i = 0; i < 40; ++i)
        b.inputs.push_back("in/" + std::to_string(i) + ".mol");
    // It has the same stem as in/7.mol, so both would be written to 7.ksb in the one output
    // folder.
    b.inputs.push_back("other/7.mol");
    // The converters share the set across threads, so each insertion holds this lock; the count of
    // converters is atomic for the same reason.
    std::mutex lock;
    std::set<std::string> outputs;
    std::atomic<int> converters{0};
    const auto make = [&]() -> Converter {
        ++converters;
        return [&](const ConvertRequest& r, std::ostream& err) {
            {
                const std::lock_guard<std::mutex> held(lock);
                // insert() reports false for a path already present, so an input converted twice,
                // or two inputs sent to one output, fails here.
                EXPECT_TRUE(outputs.insert(r.out).second) << r.out;
            }
            if (r.in == "in/3.mol") return ConvertElsewhere;
            if (r.in == "in/5.mol") {
                // The message is written in two pieces, and the search further down wants both
                // lines adjacent, so output of other threads must not get between them.
                err << "first line\n"
                    << "second line\n";
                return ConvertFailed;
            }
            return ConvertOk;
        };
    };
    std::ostringstream err;
    const BatchResult result = runBatch(b, make, err, true);
    // Of 41 inputs, 3 fail and 1 is handed back, which leaves 37.
    EXPECT_EQ(result.converted, 37u);
    EXPECT_EQ(result.failed, 3u); // in/5.mol, and 7.mol of both folders
    EXPECT_EQ(result.elsewhere, std::vector<std::string>{"in/3.mol"});
    // The factory runs once for each of the 4 threads, not once for each input, so a converter is
    // reused for many files.
    EXPECT_EQ(converters.load(), 4);
    EXPECT_TRUE(outputs.contains((std::filesystem::path(b.folder) / "12.ksb").string()));
    EXPECT_NE(err.str().find("first line\nsecond line\n"), std::string::npos);
    EXPECT_NE(err.str().find("kestrobel: other/7.mol: error: another input is also written to"),
              std::string::npos);
    std::filesystem::remove_all(b.folder);
}

TEST(BatchConvert, OnATerminalOneLineTellsHowFar) {
    BatchRequest b{.inputs = {"a.ksb", "b.ksb"}, .format = "mol", .threads = 1};
    const auto make = []() -> Converter {
        return [](const ConvertRequest& r, std::ostream&) {
            return r.in == "b.ksb" ? ConvertFailed : ConvertOk;
        };
    };
    std::ostringstream shown, quiet;
    (void)runBatch(b, make, shown, true);
    (void)runBatch(b, make, quiet, false);
    // Only the end is compared, since earlier progress may precede the last carriage return. The
    // failed input counts among the 2 of 2.
    EXPECT_TRUE(shown.str().ends_with("\rkestrobel: 2 of 2 converted, 1 failed\n")) << shown.str();
    // The converter writes no message of its own, so with progress off even a failed input leaves
    // the stream empty.
    EXPECT_EQ(quiet.str(), "");
}

} // namespace
} // namespace kestro
