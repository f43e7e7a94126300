// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/app/batch_convert.h"

#include "core/common/atomic_file.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <ostream>
#include <set>
#include <sstream>
#include <thread>

namespace kestro {

namespace {

namespace fs = std::filesystem;

// One conversion of the batch. Jobs split from one SD file share the same `input`, so any of them
// can mark the whole file as one to be converted elsewhere.
struct Job {
    ConvertRequest request;
    size_t input;       ///< index into the batch's inputs
    bool clash = false; ///< another job writes the same file
};

// Only the last extension is replaced and the suffix goes before the new one: "a.b.sdf" with
// suffix "-07" and format "svg" becomes "a.b-07.svg".
std::string outputPath(const BatchRequest& b, const std::string& in, const std::string& suffix) {
    const fs::path source(in);
    const fs::path folder = b.folder.empty() ? source.parent_path() : fs::path(b.folder);
    return (folder / (source.stem().string() + suffix + "." + b.format)).string();
}

bool isSdFile(const std::string& path) {
    const std::string ext = extensionOf(path);
    return ext == ".sdf" || ext == ".sd";
}

// Binary mode keeps the line ends as they are in the file. `text` is left untouched when the file
// does not open.
bool readWhole(const std::string& path, std::string& text) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    std::ostringstream all;
    all << in.rdbuf();
    text = std::move(all).str();
    return true;
}

/// Every conversion of the batch; inputs that cannot be split are reported to `err`.
std::vector<Job> jobsOf(const BatchRequest& b, std::ostream& err, size_t& failed) {
    std::vector<Job> jobs;
    for (size_t i = 0; i < b.inputs.size(); ++i) {
        const std::string& in = b.inputs[i];
        // Without a split the job carries only the file's name and no record text, so the file is
        // not opened here.
        if (!b.split || !isSdFile(in)) {
            jobs.push_back(
                {{in, outputPath(b, in, ""), b.scale, b.picture, b.strict, std::nullopt}, i});
            continue;
        }
        std::string text;
        if (!readWhole(in, text)) {
            err << "kestrobel: " << in << ": error: the file cannot be read\n";
            ++failed;
            continue;
        }
        const std::vector<std::string> records = sdRecords(text);
        // Numbers are padded to the width of the highest one, so the outputs sort in record order:
        // 12 records give "-01" to "-12".
        const size_t digits = std::to_string(records.size()).size();
        for (size_t r = 0; r < records.size(); ++r) {
            std::string number = std::to_string(r + 1);
            number.insert(0, digits - number.size(), '0');
            // Each record is read as the Molfile it is.
            jobs.push_back({{in + " record " + number, outputPath(b, in, "-" + number), b.scale,
                             b.picture, b.strict, records[r]},
                            i});
        }
    }
    // Two passes, because a clash shows only at its second job, yet the first must be marked too.
    // With one output folder, a/x.mol and b/x.mol both lead to x.svg, and neither is written.
    std::set<std::string> seen, twice;
    for (const Job& j : jobs)
        if (!seen.insert(j.request.out).second) twice.insert(j.request.out);
    for (Job& j : jobs)
        j.clash = twice.contains(j.request.out);
    return jobs;
}

/// One line, rewritten in place, at most ten times a second.
class Progress {
  public:
    Progress(std::ostream& err, bool shown, size_t total)
        : err_(err), shown_(shown), total_(total) {}

    // Takes no lock itself: workers call it while holding the lock of `runBatch`, and the last
    // call comes after they are joined. `last` gets past the time limit, so the final counts are
    // shown.
    void update(size_t done, size_t failed, bool last) {
        if (!shown_) return;
        const auto now = std::chrono::steady_clock::now();
        if (!last && now - shownAt_ < std::chrono::milliseconds(100)) return;
        shownAt_ = now;
        err_ << "\rkestrobel: " << done << " of " << total_ << " converted";
        if (failed) err_ << ", " << failed << " failed";
        err_ << (last ? "\n" : "") << std::flush;
    }
    /// Takes the line away before other text is written.
    void clear() {
        if (shown_) err_ << "\r\033[K";
    }

  private:
    std::ostream& err_;
    bool shown_;
    size_t total_;
    std::chrono::steady_clock::time_point shownAt_{};
};

} // namespace

bool isBatch(const std::vector<std::string_view>& args) {
    return std::find(args.begin(), args.end(), "--to") != args.end();
}

// Sorts the words into picture options, batch options and inputs, then has `parseConvertArguments`
// check the picture options as if for a single file. `b` may be partly filled when this returns
// false.
bool parseBatch(const std::vector<std::string_view>& args, BatchRequest& b, std::string& error) {
    // The picture options are one conversion's, checked as one conversion checks them.
    std::vector<std::string_view> picture{"in.ksb", "out"};
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string_view a = args[i];
        if (a == "--scale" || a == "--dpi" || a == "--margin" || a == "--crop" ||
            a == "--transparent" || a == "--strict") {
            picture.push_back(a);
            const bool valued = a == "--scale" || a == "--dpi" || a == "--margin";
            // A missing value is not reported here; the option is passed on alone for
            // `parseConvertArguments` to judge.
            if (valued && i + 1 < args.size()) picture.push_back(args[++i]);
            continue;
        }
        const bool valued = a == "--to" || a == "--out" || a == "--jobs";
        // Checked once for the three options, so that each `args[++i]` below stays in range.
        if (valued && i + 1 >= args.size()) {
            error = std::string(a) + " takes a value";
            return false;
        }
        if (a == "--to") {
            std::string_view f = args[++i];
            if (f.starts_with('.')) f.remove_prefix(1);
            b.format = f;
            std::transform(b.format.begin(), b.format.end(), b.format.begin(),
                           [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
        } else if (a == "--out") {
            b.folder = args[++i];
        } else if (a == "--split") {
            b.split = true;
        } else if (a == "--jobs") {
            const std::string_view n = args[++i];
            // At most four digits, so `std::stoi` can neither overflow nor meet a stray character.
            // "0008" gives 8; "", "12x" and "12345" become 0 and are refused below.
            const bool digits = !n.empty() && n.size() <= 4 &&
                                n.find_first_not_of("0123456789") == std::string_view::npos;
            const int32_t value = digits ? std::stoi(std::string(n)) : 0;
            if (value < 1) {
                error = "--jobs takes a whole number of at least 1";
                return false;
            }
            b.threads = static_cast<size_t>(value);
        } else if (a.starts_with("--")) {
            error = "unknown argument '" + std::string(a) + "'";
            return false;
        } else {
            b.inputs.emplace_back(a);
        }
    }
    if (b.inputs.empty()) {
        error = "--convert takes at least one input file";
        return false;
    }
    if (!outputFormatOf("x." + b.format)) {
        error = "--to takes ksb, mol, sdf, sd, smi, png, svg, pdf or emf";
        return false;
    }
    // The options are checked only now because `--to` may come after them, and which ones are
    // allowed depends on the format. `picture` holds views, so `out` must outlive the parse.
    const std::string out = "out." + b.format;
    picture[1] = out;
    std::ostringstream said;
    const std::optional<ConvertRequest> one = parseConvertArguments(picture, said);
    if (!one) {
        error = said.str();
        // Drops the 11 characters of the program's prefix, leaving the bare reason like the other
        // messages set here.
        if (error.starts_with("kestrobel: ")) error.erase(0, 11);
        while (!error.empty() && error.back() == '\n')
            error.pop_back();
        return false;
    }
    b.scale = one->scale;
    b.picture = one->picture;
    b.strict = one->strict;
    return true;
}

// Goes line by line, cutting where a line starts with "$$$$": "A\n$$$$\nB" gives "A\n" and "B".
std::vector<std::string> sdRecords(std::string_view text) {
    std::vector<std::string> records;
    size_t start = 0, pos = 0;
    // Blank records are dropped before they are numbered, so the numbers in output names count
    // only the records kept.
    const auto take = [&](size_t end) {
        const std::string_view record = text.substr(start, end - start);
        if (record.find_first_not_of(" \t\r\n") != std::string_view::npos)
            records.emplace_back(record);
    };
    while (pos < text.size()) {
        // A last line without a newline ends at the text's end, which also ends the loop.
        const size_t eol = std::min(text.find('\n', pos), text.size());
        if (text.substr(pos, 4) == "$$$$") {
            take(pos);
            start = std::min(eol + 1, text.size());
        }
        pos = eol + 1;
    }
    // Text after the last delimiter is still a record, so a file need not end with "$$$$".
    if (start < text.size()) take(text.size());
    return records;
}

// Workers, the calling thread among them, claim jobs from a shared counter and record each outcome
// under one lock. The job list is complete before they start and is only read afterwards.
BatchResult runBatch(const BatchRequest& request, const std::function<Converter()>& makeConverter,
                     std::ostream& err, bool progress) {
    BatchResult result;
    std::vector<Job> jobs = jobsOf(request, err, result.failed);
    if (!request.folder.empty()) {
        std::error_code ignored;
        fs::create_directories(request.folder, ignored);
    }
    // One flag per input, so a split file with several such records is listed once.
    std::vector<char> elsewhere(request.inputs.size(), 0);
    std::mutex lock;
    std::atomic<size_t> next{0};
    Progress line(err, progress, jobs.size());
    const auto work = [&] {
        // Called on each worker's own thread, so `makeConverter` must bear calls from several
        // threads at once.
        const Converter convert = makeConverter();
        for (size_t k; (k = next.fetch_add(1)) < jobs.size();) {
            const Job& job = jobs[k];
            // Messages are gathered here and written in one piece under the lock, so those of
            // different jobs do not mix.
            std::ostringstream said;
            ConvertExit exit = ConvertFailed;
            if (job.clash)
                said << "kestrobel: " << job.request.in
                     << ": error: another input is also written to " << job.request.out << '\n';
            else
                exit = convert(job.request, said);
            // Taken only after the conversion, so conversions run side by side. It guards the
            // flags, the counts, `err` and the progress line.
            const std::lock_guard<std::mutex> held(lock);
            // Such a job counts as neither converted nor failed, and its messages are dropped.
            if (exit == ConvertElsewhere) {
                elsewhere[job.input] = 1;
                continue;
            }
            if (!said.str().empty()) {
                line.clear();
                err << said.str();
            }
            (exit == ConvertOk ? result.converted : result.failed) += 1;
            line.update(result.converted + result.failed, result.failed, false);
        }
    };
    // Never more threads than jobs and never none: 3 jobs on 8 cores get 3. The inner `max` covers
    // a core count reported as 0.
    const size_t threads = std::max<size_t>(
        1,
        std::min(jobs.size(), request.threads ? request.threads
                                              : std::max(1u, std::thread::hardware_concurrency())));
    {
        // The outputs' folders are flushed once, after the last file, not after each.
        FolderFlush flush;
        std::vector<std::thread> pool;
        // Starts at 1 because the calling thread is a worker too: 4 threads means 3 in the pool.
        for (size_t t = 1; t < threads; ++t)
            pool.emplace_back(work);
        work();
        for (std::thread& t : pool)
            t.join();
    }
    // The workers are joined, so no lock is needed; the list follows the order of the inputs.
    for (size_t i = 0; i < elsewhere.size(); ++i)
        if (elsewhere[i]) result.elsewhere.push_back(request.inputs[i]);
    // The closing line is written only when no input is left for elsewhere; otherwise the batch is
    // not finished and the line is taken away.
    if (!jobs.empty() && result.elsewhere.empty())
        line.update(result.converted + result.failed, result.failed, true);
    else if (!result.elsewhere.empty())
        line.clear();
    return result;
}

} // namespace kestro
