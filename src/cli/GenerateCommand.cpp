/*
 * Makes new puzzles on request and delivers them. The command line is read into one options
 * object, whose request part goes to the generator; the generator calls back with each made puzzle
 * and with its progress. A single output object numbers the puzzles and either writes them at
 * once, as lines or files, or gathers them in memory for a PDF. It must be opened before
 * generating and finished after it. Progress goes to standard error, so it does not mix with the
 * puzzles on standard output.
 */
#include "cli/GenerateCommand.h"

#include "analysis/Generator.h"
#include "analysis/SolutionCounter.h"
#include "analysis/StepText.h"
#include "analysis/Technique.h"
#include "bytes/CodePage.h"
#include "bytes/NewFile.h"
#include "bytes/SudFormat.h"
#include "cli/FileInput.h"
#include "cli/JobsOption.h"
#include "cli/PdfSheets.h"
#include "cli/TechniqueNames.h"
#include "cli/Usage.h"

#include <chrono>
#include <climits>
#include <cstdio>
#include <fcntl.h>
#include <random>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

// A rating such as "4.5" or "6" in tenths: one or two digits, then maybe a
// point and one digit.
std::optional<int> parseTenths(std::string_view text)
{
    const auto digit = [](char c) { return c >= '0' && c <= '9'; };
    // Without a point, whole is the entire text and the tenth counts as 0: "6" gives 60, and "4.5"
    // gives 4 * 10 + 5 = 45.
    const std::size_t point = text.find('.');
    const std::string_view whole = text.substr(0, point);
    const std::string_view tenth = point == std::string_view::npos ? "0" : text.substr(point + 1);
    // Both parts must be there, so ".5" and "4." fail. Two digits at most keep the result at 999
    // or below.
    if (whole.empty() || whole.size() > 2 || tenth.size() != 1 || !digit(tenth[0]))
        return std::nullopt;
    int tenths = 0;
    for (const char c : whole) {
        if (!digit(c))
            return std::nullopt;
        tenths = tenths * 10 + (c - '0');
    }
    return tenths * 10 + (tenth[0] - '0');
}

// What generate is asked for, read from its command line.
struct GenerateOptions
{
    GeneratorRequest request;
    // Kept apart from the seed because 0 is a valid seed and could not mean that none was given.
    bool seedGiven = false;
    // Set by "--technique list", which leaves request.technique as it was.
    bool listTechniques = false;
    // Empty means that --sud was not given; pdfName works the same way for --pdf.
    std::string sudFolder;
    std::string pdfName;
    bool solutions = false;
};

// The handlers keep references into options, so options must outlive the returned syntax. Those
// written out here return a message for a bad value, or nullopt once the value is stored.
CommandLineSyntax generateSyntax(GenerateOptions &options)
{
    GeneratorRequest &request = options.request;
    Option jobs = jobsOption(request.jobs);
    // Drops the message that jobsOption sets for a missing number, which leaves --jobs without
    // one, like the options written out below.
    jobs.missingValue = {};
    return {"generate", false,
        {{"--count", true,
             [&request](std::string_view value) -> std::optional<std::string> {
                 const std::optional<std::uint64_t> count = parseWholeNumber(value);
                 // The range is checked on the 64-bit number, before the cast to int could cut it.
                 if (!count || *count < 1 || *count > INT_MAX)
                     return "--count needs a whole number from 1 to 2147483647";
                 request.count = static_cast<int>(*count);
                 return std::nullopt;
             }},
            {"--level", true,
                [&request](std::string_view value) -> std::optional<std::string> {
                    for (const Level level :
                        {Level::Easy, Level::Medium, Level::Hard, Level::Expert, Level::Extreme}) {
                        if (value == levelName(level)) {
                            request.level = level;
                            return std::nullopt;
                        }
                    }
                    return "--level needs easy, medium, hard, expert or extreme";
                }},
            {"--rating", true,
                [&request](std::string_view value) -> std::optional<std::string> {
                    // For "4.5-6.4" the dash is at 3, which gives 45 and 64. Without a dash high
                    // stays empty and the value is refused; a second dash lands in the upper part,
                    // where parseTenths refuses it.
                    const std::size_t dash = value.find('-');
                    const std::optional<int> low = parseTenths(value.substr(0, dash));
                    const std::optional<int> high
                        = dash == std::string_view::npos ? std::nullopt : parseTenths(value.substr(dash + 1));
                    // Equal bounds pass, so "5.0-5.0" asks for one exact rating.
                    if (!low || !high || *high < *low)
                        return "--rating needs MIN-MAX, such as 4.5-6.4";
                    request.range = RatingRange{*low, *high};
                    return std::nullopt;
                }},
            {"--technique", true,
                [&options](std::string_view value) -> std::optional<std::string> {
                    if (value == "list") {
                        options.listTechniques = true;
                        return std::nullopt;
                    }
                    const std::optional<Technique> technique = techniqueNamed(value);
                    if (!technique)
                        return "--technique needs the name of a technique, such as x-wing; --technique list "
                               "prints them";
                    // A search for such a technique could find nothing and would only use up its
                    // attempts, so it is refused here.
                    if (!solverLooksFor(*technique)) {
                        return std::string("--technique: no puzzle's hardest step is ")
                            + techniqueName(*technique) + ", which the solver does not look for";
                    }
                    options.request.technique = technique;
                    return std::nullopt;
                }},
            {"--symmetry", true,
                [&request](std::string_view value) -> std::optional<std::string> {
                    const std::optional<Symmetry> symmetry = symmetryNamed(value);
                    if (!symmetry)
                        return "--symmetry needs none, rotate180, rotate90, mirror or diagonal";
                    request.symmetry = *symmetry;
                    return std::nullopt;
                }},
            {"--seed", true,
                [&options](std::string_view value) -> std::optional<std::string> {
                    const std::optional<std::uint64_t> seed = parseWholeNumber(value);
                    if (!seed)
                        return "--seed needs a whole number from 0 to 18446744073709551615";
                    options.request.seed = *seed;
                    options.seedGiven = true;
                    return std::nullopt;
                }},
            jobs, textOption("--sud", options.sudFolder), textOption("--pdf", options.pdfName),
            flagOption("--solutions", options.solutions)}};
}

// puzzle-001.sud and on, numbered with at least as many digits as count.
std::string puzzleFileName(int number, int count)
{
    const std::string digits = std::to_string(number);
    // Puzzle 7 of 1500 gets width 4 and becomes puzzle-0007.sud; with a count of 20 the minimum of
    // 3 gives puzzle-007.sud. Equal widths make the files sort by name in the order they were
    // made.
    const std::size_t width = std::max<std::size_t>(3, std::to_string(count).size());
    // The test keeps the unsigned subtraction from wrapping round when number has more digits than
    // width.
    return "puzzle-" + std::string(width > digits.size() ? width - digits.size() : 0, '0') + digits + ".sud";
}

// The puzzle file of a made puzzle, as Save writes it.
std::string puzzleFile(const std::string &comment, const Puzzle &puzzle)
{
    BoardTexts cells;
    for (std::size_t cell = 0; cell < cells.size(); ++cell) {
        // 0 marks an empty cell, whose text stays empty rather than becoming the digit 0.
        if (puzzle[cell] != 0)
            cells[cell] = std::to_string(puzzle[cell]);
    }
    return writeSud(windows1252FromUtf8(comment), cells);
}

// Shows attempts and finds on one line of a terminal, at most five times a
// second and only once generating has taken a second.
class ProgressLine
{
public:
    ProgressLine(bool shown, int count) : m_shown(shown), m_count(count) { }

    void update(std::uint64_t attempts, int found)
    {
        if (!m_shown)
            return;
        const auto now = std::chrono::steady_clock::now();
        if (now - m_start < std::chrono::seconds(1) || now - m_last < std::chrono::milliseconds(200))
            return;
        m_last = now;
        // Tells clear that there is a line to erase; otherwise it would send escape codes where
        // nothing was shown.
        m_written = true;
        // The carriage return puts each report over the one before.
        std::fprintf(stderr, "\rgenerating: %d of %d found, %llu tried", found, m_count,
            static_cast<unsigned long long>(attempts));
        std::fflush(stderr);
    }

    void clear()
    {
        if (m_written)
            std::fputs("\r\x1b[K", stderr);
    }

private:
    bool m_shown;
    int m_count;
    bool m_written = false;
    // The first second counts from construction, so the object should be made just before
    // generating starts.
    std::chrono::steady_clock::time_point m_start = std::chrono::steady_clock::now();
    std::chrono::steady_clock::time_point m_last{};
};

// The folder of --sud, made where missing and held open, so that every file
// goes into this very folder.
class SudFolder
{
public:
    explicit SudFolder(std::string name) : m_name(std::move(name)) { }
    ~SudFolder()
    {
        if (m_fd >= 0)
            ::close(m_fd);
    }
    // A copy would close the same descriptor a second time.
    SudFolder(const SudFolder &) = delete;
    SudFolder &operator=(const SudFolder &) = delete;

    // False after a message.
    bool open()
    {
        std::string reason;
        // m_fd stays -1 when the folders cannot be made, so the one test below catches both
        // failures.
        if (makeFolders(m_name, reason))
            m_fd = ::open(m_name.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        if (m_fd < 0) {
            std::fprintf(stderr, "gridvane-cli: cannot create the folder %s\n", m_name.c_str());
            return false;
        }
        return true;
    }

    // False after a message.
    bool write(const std::string &fileName, const std::string &bytes)
    {
        const std::string fullName = m_name + '/' + fileName;
        std::string reason;
        if (writeNewFile(m_fd, fileName, fullName, bytes, reason))
            return true;
        std::fprintf(stderr, "gridvane-cli: cannot write %s: %s\n", fullName.c_str(), reason.c_str());
        return false;
    }

private:
    std::string m_name;
    int m_fd = -1;
};

// Where the made puzzles go: lines on standard output, files in the --sud
// folder, or the sheets of --pdf (with their solutions after them for
// --solutions), printed from memory once all are made.
class PuzzleOutput
{
public:
    // Only records what was asked for; the folder itself is made in open. progress is kept by
    // reference and must outlive this object.
    PuzzleOutput(const GenerateOptions &options, ProgressLine &progress)
        : m_count(options.request.count)
        , m_pdfName(options.pdfName)
        , m_solutions(options.solutions)
        , m_progress(progress)
    {
        if (!options.sudFolder.empty())
            m_folder.emplace(options.sudFolder);
    }

    // Makes ready what the puzzles need before the first is made, so that
    // a folder that cannot be made or a missing module does not cost the
    // wait. False after a message.
    bool open()
    {
        // runGenerateCommand refuses --sud together with --pdf, so at most one of them needs
        // preparing. Plain lines need nothing and give true.
        if (!m_pdfName.empty())
            return loadPdfModule();
        return !m_folder || m_folder->open();
    }

    // False after a message, when the puzzle could not be written.
    bool take(const GeneratedPuzzle &made)
    {
        // Counts from 1, and the title and the file name share this number.
        const int number = ++m_taken;
        const std::string title = generatedPuzzleTitle(made.rating, number);
        if (!m_pdfName.empty()) {
            // Nothing is written yet, so with --pdf a failure to print shows only in finish.
            m_sheets.puzzles.push_back({title, made.puzzle.cells()});
            if (m_solutions) {
                // A made puzzle has exactly one solution, found at once.
                Puzzle solution;
                countSolutions(made.puzzle, 1, &solution);
                // A solution carries the title of its puzzle, so that the two can be matched on
                // paper.
                m_sheets.solutions.push_back({title, solution.cells()});
            }
            return true;
        }
        if (m_folder)
            return m_folder->write(puzzleFileName(number, m_count), puzzleFile(title, made.puzzle));
        // Written at once rather than gathered, so that a program reading the pipe gets each
        // puzzle as it is made.
        if (writeStandardOutput(puzzleLine(made.puzzle) + '\t' + ratingText(made.rating.tenths) + '\n'))
            return true;
        m_progress.clear();
        outputFailure();
        return false;
    }

    // Prints the sheets of --pdf; false after a message.
    bool finish()
    {
        // No sheets means that --pdf was not given or that no puzzle was found, and neither is a
        // failure.
        if (m_sheets.puzzles.empty())
            return true;
        // Titled as the first of the files that --sud would write.
        const std::string first = puzzleFileName(1, m_count);
        // Takes off the four characters of ".sud": puzzle-001.sud gives puzzle-001.
        m_sheets.jobTitle = first.substr(0, first.size() - 4);
        m_sheets.pdfName = m_pdfName;
        return writePdfSheets(m_sheets) == 0;
    }

private:
    const int m_count;
    const std::string m_pdfName;
    const bool m_solutions;
    ProgressLine &m_progress;
    std::optional<SudFolder> m_folder;
    PdfJob m_sheets;
    int m_taken = 0;
};

// The techniques that --technique takes, one line each:
// IDENTIFIER<TAB>RATING<TAB>LEVEL<TAB>NAME. Returns the exit status.
int listTechniques()
{
    std::string lines;
    // Walks the enumeration by number, which needs its values to run from 0 to TechniqueCount - 1
    // without gaps.
    for (std::size_t i = 0; i < TechniqueCount; ++i) {
        const auto technique = static_cast<Technique>(i);
        if (!solverLooksFor(technique))
            continue;
        // The level shown is that of the lowest rating in the technique's range.
        lines += techniqueIdentifier(technique) + '\t' + ratingText(techniqueRating(technique)) + '\t'
            + levelName(levelOfRating(ratingRangeOf(technique).minTenths)) + '\t' + techniqueName(technique)
            + '\n';
    }
    return writeStandardOutput(lines) ? 0 : outputFailure();
}

// Says how many of the puzzles asked for were found, when not all were.
void reportShortfall(const GeneratorRequest &request, int found)
{
    const auto attempts = static_cast<unsigned long long>(attemptLimit(request));
    // Neither a level nor a range can be set beside a technique, since runGenerateCommand refuses
    // those pairs.
    if (request.technique) {
        std::fprintf(stderr,
            "gridvane-cli: found only %d of %d puzzles whose hardest step is %s in %llu attempts; the "
            "technique is too rare\n",
            found, request.count, techniqueName(*request.technique), attempts);
        return;
    }
    // Without a level, range or technique every attempt fits, so one of them
    // is given.
    const std::string range = request.level
        ? std::string("of level ") + levelName(*request.level)
        : "rated " + ratingText(request.range.value_or(RatingRange{}).minTenths) + '-'
            + ratingText(request.range.value_or(RatingRange{}).maxTenths);
    std::fprintf(stderr,
        "gridvane-cli: found only %d of %d puzzles %s in %llu attempts; the range is too narrow or too "
        "hard\n",
        found, request.count, range.c_str(), attempts);
}

} // namespace

int runGenerateCommand(const Arguments &args)
{
    GenerateOptions options;
    GeneratorRequest &request = options.request;
    // Set before the command line is read, so that --jobs can overwrite it.
    request.jobs = defaultJobs();
    std::vector<std::string> none;
    if (const std::optional<std::string> problem = readCommandLine(generateSyntax(options), args, none))
        return usageError(*problem);
    if (request.level && request.range)
        return usageError("--level and --rating do not go together");
    // The list counts as a use of --technique, so "--technique list --level easy" is refused too.
    const bool technique = request.technique || options.listTechniques;
    if (technique && request.level)
        return usageError("--technique and --level do not go together");
    if (technique && request.range)
        return usageError("--technique and --rating do not go together");
    // Comes before the checks of --sud, --pdf and --solutions, so a listing ignores those options.
    if (options.listTechniques)
        return listTechniques();
    if (!options.sudFolder.empty() && !options.pdfName.empty())
        return usageError("--sud and --pdf do not go together");
    if (options.solutions && options.pdfName.empty())
        return usageError("--solutions needs --pdf");

    // The seed and the progress line are shown on a terminal only, which keeps them out of a
    // redirected standard error.
    const bool terminal = ::isatty(STDERR_FILENO) == 1;
    if (!options.seedGiven) {
        std::random_device device;
        // random_device gives 32 bits a call, so two draws fill the two halves of the 64-bit seed.
        request.seed = (static_cast<std::uint64_t>(device()) << 32) | device();
        if (terminal)
            std::fprintf(stderr, "gridvane-cli: seed %llu\n", static_cast<unsigned long long>(request.seed));
    }
    ProgressLine progress(terminal, request.count);
    PuzzleOutput output(options, progress);
    if (!output.open())
        return 2;
    bool failed = false;
    const int found = generate(
        request,
        [&](const GeneratedPuzzle &made) {
            // Returning false asks generate to stop. failed then tells this stop apart from a
            // search that ran out of attempts, as both can leave found below count.
            failed = !output.take(made);
            return !failed;
        },
        [&](std::uint64_t attempts, int foundSoFar) { progress.update(attempts, foundSoFar); });
    progress.clear();
    if (failed)
        return 2;
    // A shortfall does not hold back the sheets: the puzzles that were found are still printed.
    if (found < request.count)
        reportShortfall(request, found);
    if (!output.finish())
        return 2;
    // Output failures have returned 2 by now, so 1 means only that the search fell short.
    return found < request.count ? 1 : 0;
}
