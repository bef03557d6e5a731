/*
 * Checks printed solutions against the text alone, with a candidate grid of its own. checkLine
 * takes the lines of a solution in order: it splits a line into name, pattern and effect, has a
 * chain followed link by link on the grid as it stands, and only then applies the effect. Forcing
 * chains and alternating chains have a checker each, while steps of other kinds are just applied.
 * Faults are collected as text and counted in the findings. A line left out or given out of order
 * would make later links be judged on the wrong candidates.
 */
#include "ChainReplay.h"

#include <algorithm>
#include <bit>
#include <bitset>
#include <map>
#include <optional>

namespace {

// Every candidate, 81 cells by 9 digits, once as false and once as true. The index is (cell * 9 +
// digit - 1) * 2, plus 1 for true: a true 3 in r1c2 is (9 + 2) * 2 + 1 = 23.
constexpr int StateCount = 729 * 2;
using Shown = std::bitset<StateCount>;

// Integer division makes the order matter: cell / 27 is the band, and only then comes the factor
// 3. Cell 40, r5c5, gives 1 * 3 + 4 / 3 = 4, the middle box.
int boxOf(int cell)
{
    return cell / 27 * 3 + cell % 9 / 3;
}

bool sees(int a, int b)
{
    return a != b && (a / 9 == b / 9 || a % 9 == b % 9 || boxOf(a) == boxOf(b));
}

// The cells of the units a cell lies in: its row, column and box.
std::array<std::array<int, 9>, 3> unitsOf(int cell)
{
    std::array<std::array<int, 9>, 3> units{};
    for (int i = 0; i < 9; ++i) {
        units[0][i] = cell / 9 * 9 + i;
        units[1][i] = i * 9 + cell % 9;
        // The first two terms find the box's top left cell and the last two walk through it. For
        // cell 50 they give 27 + 3 = 30, and i = 4 adds 9 + 1, which is cell 40.
        units[2][i] = cell / 27 * 27 + cell % 9 / 3 * 3 + i / 3 * 9 + i % 3;
    }
    return units;
}

std::string cellText(int cell)
{
    return std::string{'r', static_cast<char>('1' + cell / 9), 'c', static_cast<char>('1' + cell % 9)};
}

std::string candidateText(int cell, int digit)
{
    return std::string{'(', static_cast<char>('0' + digit), ')'} + cellText(cell);
}

// Reads "r7c9" at text[at], moving at past it.
std::optional<int> readCell(std::string_view text, std::size_t &at)
{
    // The length is tested before any character is read. On failure at stays where it was, so a
    // caller can tell how far the text was good.
    if (at + 4 > text.size() || text[at] != 'r' || text[at + 2] != 'c' || text[at + 1] < '1'
        || text[at + 1] > '9' || text[at + 3] < '1' || text[at + 3] > '9')
        return std::nullopt;
    const int cell = (text[at + 1] - '1') * 9 + text[at + 3] - '1';
    at += 4;
    return cell;
}

// One mark of a printed chain: a bracket opened or closed, or a candidate
// with the sign before it ('=', '-', or none).
struct Mark
{
    char kind = 'c';
    char sign = 0;
    int cell = 0;
    int digit = 0;
};

// Checks the notation only; whether the links hold is left to the caller. An empty text gives an
// empty list, not a failure, so the caller has to test for both.
std::optional<std::vector<Mark>> readBranch(std::string_view text)
{
    std::vector<Mark> marks;
    std::size_t at = 0;
    while (at < text.size()) {
        if (text[at] == '[' || text[at] == ']') {
            marks.push_back({text[at], 0, 0, 0});
            ++at;
            continue;
        }
        Mark mark;
        if (text[at] == '=' || text[at] == '-')
            mark.sign = text[at++];
        // Comes after the sign was taken, so a sign at the very end of the text is caught by the
        // length test.
        if (at + 3 > text.size() || text[at] != '(' || text[at + 1] < '1' || text[at + 1] > '9'
            || text[at + 2] != ')')
            return std::nullopt;
        mark.digit = text[at + 1] - '0';
        at += 3;
        const std::optional<int> cell = readCell(text, at);
        if (!cell)
            return std::nullopt;
        mark.cell = *cell;
        marks.push_back(mark);
    }
    return marks;
}

// The branches of a chain, split at "; " outside brackets.
std::vector<std::string_view> branchesOf(std::string_view chain)
{
    std::vector<std::string_view> branches;
    int depth = 0;
    std::size_t begin = 0;
    for (std::size_t i = 0; i < chain.size(); ++i) {
        // A separator counts only at depth 0, so a "; " within brackets stays part of its branch.
        // The last branch is added after the loop, so that even an empty chain gives one, empty,
        // branch.
        depth += chain[i] == '[' ? 1 : chain[i] == ']' ? -1 : 0;
        if (depth == 0 && chain.compare(i, 2, "; ") == 0) {
            branches.push_back(chain.substr(begin, i - begin));
            begin = i + 2;
        }
    }
    branches.push_back(chain.substr(begin));
    return branches;
}

} // namespace

ChainReplay::ChainReplay(std::string_view puzzle)
{
    // Bits 1 to 9 are set, so that a digit is its own bit number; bit 0 stays unused.
    m_candidates.fill(0x3FE);
    for (int cell = 0; cell < 81 && cell < static_cast<int>(puzzle.size()); ++cell) {
        const char c = puzzle[static_cast<std::size_t>(cell)];
        // Givens go in as placements, so that each one also takes its digit from the cells it
        // sees. Any other character leaves the cell open.
        if (c >= '1' && c <= '9')
            apply({{cell, c - '0', true}});
    }
}

// Reads a list such as "r4c7<>5, r5c7<>5" and adds to effects in the order of the text. A list
// with nothing in it is a failure, since a step has to do something. On failure effects may hold
// the part read so far.
bool ChainReplay::readEffects(std::string_view text, std::vector<Effect> &effects) const
{
    std::size_t at = 0;
    while (at < text.size()) {
        const std::optional<int> cell = readCell(text, at);
        if (!cell)
            return false;
        Effect effect{*cell, 0, false};
        if (text.compare(at, 2, "<>") == 0)
            at += 2;
        else if (text.compare(at, 1, "=") == 0)
            effect.placed = true, at += 1;
        else
            return false;
        if (at >= text.size() || text[at] < '1' || text[at] > '9')
            return false;
        effect.digit = text[at++] - '0';
        effects.push_back(effect);
        if (at < text.size()) {
            if (text.compare(at, 2, ", ") != 0)
                return false;
            at += 2;
        }
    }
    return !effects.empty();
}

bool ChainReplay::apply(const std::vector<Effect> &effects)
{
    for (const Effect &effect : effects) {
        // An effect on a candidate that is already gone means that the text and the grid have
        // parted. What stood before it in the list stays applied.
        if (!has(effect.cell, effect.digit))
            return false;
        if (!effect.placed) {
            m_candidates[effect.cell]
                = static_cast<std::uint16_t>(m_candidates[effect.cell] & ~(1u << effect.digit));
            continue;
        }
        // A filled cell keeps no candidate, not even its own digit, so a later link or effect that
        // names it is reported.
        m_candidates[effect.cell] = 0;
        for (int peer = 0; peer < 81; ++peer) {
            if (sees(peer, effect.cell))
                m_candidates[peer] = static_cast<std::uint16_t>(m_candidates[peer] & ~(1u << effect.digit));
        }
    }
    return true;
}

// Lines that do not begin with digits and ". " are no steps and give empty findings, so headings
// may stand between the steps. The effect is applied even when the chain had faults, so that one
// bad step does not spoil the check of those after it.
ChainReplay::StepFindings ChainReplay::checkLine(std::string_view line)
{
    StepFindings findings;
    const std::size_t dot = line.find(". ");
    if (dot == std::string_view::npos || dot == 0
        || !std::all_of(line.begin(), line.begin() + static_cast<std::ptrdiff_t>(dot),
            [](char c) { return c >= '0' && c <= '9'; }))
        return findings;
    const std::string number(line.substr(0, dot));
    const std::size_t rated = line.find("): ", dot);
    // Searches backwards from the rating, because a name may hold brackets of its own, as in
    // "Dynamic Forcing Chain (+ Forcing Chains)".
    const std::size_t nameEnd = rated == std::string_view::npos ? rated : line.rfind(" (", rated);
    // A step that rests on no pattern, a naked single, has its effect alone.
    const std::size_t arrow = line.rfind(" => ");
    // In "3. Full House (1.0): b3 => r3c7=6" the effect begins after the arrow; in "1. Naked
    // Single (2.3): r1c1=6" there is none, and it begins right after the rating.
    const std::size_t effectBegin = arrow == std::string_view::npos || arrow < rated ? rated + 3 : arrow + 4;
    std::vector<Effect> effects;
    // The name is tested first: without a rating effectBegin is meaningless and must not be used
    // to cut the line.
    if (nameEnd == std::string_view::npos || !readEffects(line.substr(effectBegin), effects)) {
        findings.unreadable = true;
        findings.faults.push_back(number + ": not a step");
        return findings;
    }
    const std::string_view name = line.substr(dot + 2, nameEnd - dot - 2);
    if (name.find("Forcing Chain") != std::string_view::npos && effectBegin == arrow + 4) {
        // "Dynamic Forcing Chain (+ Forcing Chains)" and the like follow techniques inside.
        const bool nested = name.find("(+") != std::string_view::npos;
        findings
            = checkForcingChain(line.substr(rated + 3, arrow - rated - 3), line.substr(arrow + 4), nested);
    } else if (effectBegin == arrow + 4 && line.compare(rated + 3, 1, "(") == 0) {
        // A pattern that begins with a bracket is a chain of the X, XY or alternating kind. Other
        // patterns begin with a digit or a unit and are not checked beyond their effect.
        findings = checkAlternatingChain(line.substr(rated + 3, arrow - rated - 3), line.substr(arrow + 4));
    }
    for (std::string &fault : findings.faults)
        fault = number + ": " + fault;
    // Must follow the checks: the links hold on the candidates before the step, and its own effect
    // may remove one that the chain names.
    if (!apply(effects)) {
        findings.unreadable = true;
        findings.faults.push_back(number + ": its effect does not apply to the grid");
    }
    return findings;
}

// Works in two stages. Each branch is followed mark by mark, noting what it shows and the state it
// ends in; then the starts and ends of the branches together are matched against the forms of
// conclusion known here. An unreadable branch adds no end, so the conclusion is judged on the
// others.
ChainReplay::StepFindings ChainReplay::checkForcingChain(
    std::string_view chain, std::string_view effect, bool nested) const
{
    StepFindings findings;
    findings.forcing = true;
    std::vector<Effect> effects;
    if (!readEffects(effect, effects)) {
        findings.unreadable = true;
        findings.faults.push_back("its effect does not read");
        return findings;
    }
    // What the text showed so far, by assumption.
    std::map<int, Shown> shownBy;
    struct Ends
    {
        Candidate start;
        Candidate end;
    };
    std::vector<Ends> ends;
    for (const std::string_view text : branchesOf(chain)) {
        ++findings.branches;
        const std::optional<std::vector<Mark>> marks = readBranch(text);
        if (!marks || marks->empty() || marks->front().kind != 'c' || marks->front().sign != 0) {
            findings.unreadable = true;
            findings.faults.push_back("a branch does not read: " + std::string(text));
            continue;
        }
        Candidate start{marks->front().cell, marks->front().digit, true};
        int depth = 0;
        for (std::size_t i = 1; i < marks->size(); ++i) {
            const Mark &mark = (*marks)[i];
            depth += mark.kind == '[' ? 1 : mark.kind == ']' ? -1 : 0;
            // The first mark outside brackets decides the start: "=" after it means that it was
            // assumed false, as a strong link leaves from a false candidate. Marks inside brackets
            // belong to side lines and say nothing about it.
            if (depth == 0 && mark.kind == 'c') {
                // A false candidate after a true assumption is its weak
                // partner; in a nested chain, one that is not follows a
                // false assumption through a technique inside.
                const bool partner = (start.cell == mark.cell) != (start.digit == mark.digit)
                    && (start.cell == mark.cell || sees(start.cell, mark.cell));
                start.on = mark.sign == '-' && (partner || !nested);
                break;
            }
        }
        // Branches from the same assumption share one set, so the second may rest on what the
        // first has shown. Branches from different assumptions must not, as what follows from one
        // need not follow from another.
        Shown &shown = shownBy[start.state()];
        shown.set(static_cast<std::size_t>(start.state()));
        // Computes the index by hand, so it has to agree with Candidate::state(), through which
        // the set is filled.
        const auto isShown = [&](int cell, int digit, bool on) {
            return shown.test(static_cast<std::size_t>((cell * 9 + digit - 1) * 2 + (on ? 1 : 0)));
        };
        std::string fault;
        // What a link rests on that the text has not shown; empty when it follows.
        const auto unfollowed = [&](const Candidate &from, const Candidate &to) -> std::string {
            const std::string link = candidateText(from.cell, from.digit) + (to.on ? '=' : '-')
                + candidateText(to.cell, to.digit);
            if (!has(from.cell, from.digit) || !has(to.cell, to.digit))
                return link + " is not a link between candidates";
            // Exactly one of cell and digit is shared: two digits of one cell, or one digit in two
            // cells that see each other.
            const bool weak = (from.cell == to.cell) != (from.digit == to.digit)
                && (from.cell == to.cell || sees(from.cell, to.cell));
            if (from.on && !to.on && weak)
                return {};
            // A step through an inner technique cannot be confirmed from the text, so it is
            // counted instead of judged.
            if (nested && !to.on) {
                ++findings.innerLinks;
                return {};
            }
            if (from.on && !to.on)
                return link + " is no weak link";
            if (from.on || !to.on)
                return link + " is no link";
            std::string missing;
            if (from.cell == to.cell && from.digit != to.digit) {
                // With candidates 2, 5 and 7 in a cell, going from a false 2 to a true 5 needs the
                // 7 shown false before. Digits already gone from the grid need no mention.
                for (int digit = 1; digit <= 9; ++digit) {
                    if (digit != to.digit && digit != from.digit && has(to.cell, digit)
                        && !isShown(to.cell, digit, false))
                        missing += (missing.empty() ? "" : ", ") + candidateText(to.cell, digit);
                }
            } else if (from.digit == to.digit && sees(from.cell, to.cell)) {
                // Two cells may share both a line and a box, and one unit with no other place open
                // is enough. If neither will do, the fault names the places of the first.
                for (const auto &unit : unitsOf(to.cell)) {
                    if (std::find(unit.begin(), unit.end(), from.cell) == unit.end())
                        continue;
                    std::string here;
                    for (const int cell : unit) {
                        if (cell != to.cell && cell != from.cell && has(cell, to.digit)
                            && !isShown(cell, to.digit, false))
                            here += (here.empty() ? "" : ", ") + candidateText(cell, to.digit);
                    }
                    if (here.empty())
                        return {};
                    if (missing.empty())
                        missing = here;
                }
            } else {
                return link + " is no strong link";
            }
            return missing.empty()
                ? std::string{}
                : link + " rests on " + missing + " false, which the text does not show before";
        };
        // A stack with the last candidate of each open bracket, the main line at the bottom. In
        // "(3)r7c6-(3)r9c5[(3)r7c6-(3)r7c5][(3)r7c6-(3)r8c5]=(3)r6c5" each bracket goes back to
        // r7c6 and shows one more 3 false. After both have closed, r9c5 is on top again, and the
        // strong link to r6c5 can rest on r7c5 and r8c5.
        std::vector<Candidate> before{start};
        bool anchor = false;
        // The first fault counts; the branch is still followed to its end.
        const auto fail = [&](std::string text) {
            if (fault.empty())
                fault = std::move(text);
        };
        for (std::size_t i = 1; i < marks->size(); ++i) {
            const Mark &mark = (*marks)[i];
            if (mark.kind == '[') {
                anchor = true;
                continue;
            }
            if (mark.kind == ']') {
                // The bottom entry is never popped, as the end of the branch is read from it. A
                // bracket with nothing in it is refused too.
                if (before.size() < 2 || anchor) {
                    fail("a bracket closes that is not open");
                    break;
                }
                before.pop_back();
                continue;
            }
            if (anchor) {
                anchor = false;
                // A bracket takes up a candidate that was shown already, in the state in which it
                // was shown, and so carries no sign.
                const bool on = isShown(mark.cell, mark.digit, true);
                if (mark.sign != 0 || (!on && !isShown(mark.cell, mark.digit, false)))
                    fail("a bracket begins at " + candidateText(mark.cell, mark.digit)
                        + ", which the text does not show before");
                before.push_back({mark.cell, mark.digit, on});
                continue;
            }
            const Candidate to{mark.cell, mark.digit, mark.sign == '='};
            // A link that follows gives an empty text, which leaves fault as it is.
            fail(mark.sign == 0 ? candidateText(mark.cell, mark.digit) + " has no sign"
                                : unfollowed(before.back(), to));
            // Set even after a link that failed, so that one gap is not reported again by what
            // builds on it.
            shown.set(static_cast<std::size_t>(to.state()));
            before.back() = to;
        }
        if (before.size() != 1)
            fail("a bracket stays open");
        if (!fault.empty()) {
            ++findings.branchesNotFollowed;
            findings.faults.push_back(fault);
        }
        // The front is the main line's last candidate; what the brackets showed has served the
        // links and is no conclusion.
        ends.push_back({start, before.front()});
    }

    // What the branches together give, if they give something.
    std::optional<Candidate> reached;
    const auto same = [](const Candidate &a, const Candidate &b) {
        return a.cell == b.cell && a.digit == b.digit && a.on == b.on;
    };
    const auto sameCandidate
        = [](const Candidate &a, const Candidate &b) { return a.cell == b.cell && a.digit == b.digit; };
    // A contradiction: one assumption makes the same candidate true and false, so its opposite
    // holds.
    if (ends.size() == 2 && same(ends[0].start, ends[1].start) && sameCandidate(ends[0].end, ends[1].end)
        && ends[0].end.on != ends[1].end.on) {
        reached = ends[0].start;
        reached->on = !reached->on;
    } else if (ends.size() == 2 && sameCandidate(ends[0].start, ends[1].start)
        && ends[0].start.on != ends[1].start.on && same(ends[0].end, ends[1].end)) {
        // Assumed true or false, the candidate leads to the same end, which therefore holds.
        reached = ends[0].end;
    } else if (!ends.empty() && std::all_of(ends.begin(), ends.end(), [&](const Ends &e) {
                   return e.start.on && same(e.end, ends.front().end);
               })) {
        // Every digit of one cell, or every place of one digit in a unit.
        std::uint16_t digits = 0;
        std::bitset<81> cells;
        for (const Ends &e : ends) {
            digits = static_cast<std::uint16_t>(digits | 1u << e.start.digit);
            cells.set(static_cast<std::size_t>(e.start.cell));
        }
        const int first = ends.front().start.cell;
        const int digit = ends.front().start.digit;
        // The branches cover a cell when their digits are exactly its candidates. One left out
        // would leave a case in which the conclusion need not hold.
        bool complete = cells.count() == 1 && digits == m_candidates[first] && digits != 0;
        // As many cells as branches rules out a place used twice, and a single bit means one digit
        // throughout. For the 8s of box 1 in r1c1, r3c1 and r3c2, places has just these three
        // cells when the loop comes to the box.
        if (cells.count() == ends.size() && std::has_single_bit(static_cast<unsigned>(digits))) {
            for (const auto &unit : unitsOf(first)) {
                std::bitset<81> places;
                for (const int cell : unit) {
                    if (has(cell, digit))
                        places.set(static_cast<std::size_t>(cell));
                }
                complete = complete || places == cells;
            }
        }
        if (complete)
            reached = ends.front().end;
    }
    for (const Effect &e : effects) {
        // Only one conclusion can be reached, so an effect that differs in cell, digit or kind is
        // a fault.
        if (!reached || reached->cell != e.cell || reached->digit != e.digit || reached->on != e.placed) {
            ++findings.conclusionsNotReached;
            findings.faults.push_back(
                "no branch gives " + cellText(e.cell) + (e.placed ? "=" : "<>") + std::to_string(e.digit));
        }
    }
    return findings;
}

// Reads the chain into a flat list of candidates first, then checks the links between neighbours
// and at last the effects. As each piece between weak links adds two candidates, strong links
// begin at even positions and weak ones at odd positions.
ChainReplay::StepFindings ChainReplay::checkAlternatingChain(
    std::string_view chain, std::string_view effect) const
{
    StepFindings findings;
    findings.alternating = true;
    findings.branches = 1;
    std::vector<Effect> effects;
    // The candidates in turn, each strong link's two, and a loop's first
    // candidate again at the end.
    std::vector<Candidate> candidates;
    bool loop = false;
    bool read = readEffects(effect, effects);
    // Runs while begin is at most the size, so that the empty piece after a final "-" is seen and
    // refused. Without a further "-" the end is the chain's size, and begin then passes it.
    for (std::size_t begin = 0; read && begin <= chain.size();) {
        const std::size_t end = std::min(chain.find('-', begin), chain.size());
        const std::string_view piece = chain.substr(begin, end - begin);
        begin = end + 1;
        std::size_t at = 3;
        // Seven characters, as in "(2)r3c7", have no strong link and can only close a loop.
        // Whatever follows is refused below.
        if (piece.size() == 7 && piece[0] == '(' && piece[2] == ')' && !loop) {
            // The loop's first candidate again.
            const std::optional<int> cell = readCell(piece, at);
            read = cell && !candidates.empty() && *cell == candidates.front().cell
                && piece[1] - '0' == candidates.front().digit;
            loop = true;
            continue;
        }
        if (loop || piece.size() < 7 || piece[0] != '(' || piece[1] < '1' || piece[1] > '9') {
            read = false;
            break;
        }
        const int digit = piece[1] - '0';
        // The form within a cell, such as "(6=4)r2c8": if the 6 is false the 4 is true.
        if (piece.size() == 9 && piece[2] == '=' && piece[4] == ')' && piece[3] >= '1' && piece[3] <= '9') {
            at = 5;
            const std::optional<int> cell = readCell(piece, at);
            read = cell.has_value() && at == piece.size();
            if (read) {
                candidates.push_back({*cell, digit, false});
                candidates.push_back({*cell, piece[3] - '0', true});
            }
            continue;
        }
        // The form between cells, such as "(3)r1c9=r8c9", where both share the digit in front.
        const std::optional<int> from = piece[2] == ')' ? readCell(piece, at) : std::nullopt;
        if (!from || at >= piece.size() || piece[at] != '=') {
            read = false;
            break;
        }
        ++at;
        const std::optional<int> to = readCell(piece, at);
        read = to.has_value() && at == piece.size();
        if (read) {
            candidates.push_back({*from, digit, false});
            candidates.push_back({*to, digit, true});
        }
    }
    if (!read || candidates.empty()) {
        findings.unreadable = true;
        findings.faults.push_back("the chain does not read: " + std::string(chain));
        return findings;
    }
    // Whether the two see each other as candidates: one cell, or one digit
    // in peers.
    const auto weak = [](const Candidate &a, const Candidate &b) {
        return a.cell == b.cell ? a.digit != b.digit : a.digit == b.digit && sees(a.cell, b.cell);
    };
    const auto strong = [&](const Candidate &a, const Candidate &b) {
        if (!has(a.cell, a.digit) || !has(b.cell, b.digit))
            return false;
        // Only a cell with exactly two candidates links them strongly; unlike in a forcing chain,
        // nothing shown before can stand in for a third.
        if (a.cell == b.cell)
            return a.digit != b.digit && std::popcount(m_candidates[a.cell]) == 2;
        if (a.digit != b.digit || !sees(a.cell, b.cell))
            return false;
        for (const auto &unit : unitsOf(a.cell)) {
            const bool both = std::find(unit.begin(), unit.end(), b.cell) != unit.end();
            // Counts the places in the grid before the step. One shared unit with just these two
            // is enough, whatever the others hold.
            const auto places
                = std::count_if(unit.begin(), unit.end(), [&](int cell) { return has(cell, a.digit); });
            if (both && places == 2)
                return true;
        }
        return false;
    };
    const auto linkText = [](const Candidate &a, char sign, const Candidate &b) {
        return candidateText(a.cell, a.digit) + sign + candidateText(b.cell, b.digit);
    };
    std::string fault;
    for (std::size_t i = 0; i + 1 < candidates.size() && fault.empty(); ++i) {
        const Candidate &a = candidates[i];
        const Candidate &b = candidates[i + 1];
        if (i % 2 == 0 && !strong(a, b))
            fault = linkText(a, '=', b) + " is no strong link";
        else if (i % 2 == 1 && !weak(a, b))
            fault = linkText(a, '-', b) + " is no weak link";
    }
    // The closing link runs from the last candidate back to the first and is not among the
    // neighbours tested above.
    if (fault.empty() && loop && !weak(candidates.back(), candidates.front()))
        fault = linkText(candidates.back(), '-', candidates.front()) + " is no weak link";
    if (!fault.empty()) {
        findings.branchesNotFollowed = 1;
        findings.faults.push_back(fault);
    }
    for (const Effect &e : effects) {
        const Candidate gone{e.cell, e.digit, false};
        const Candidate &first = candidates.front();
        const Candidate &last = candidates.back();
        bool given = false;
        if (e.placed) {
            // A chain that ends where it began shows that the candidate is true if it is false, so
            // it is true. An example is (7)r1c5=r3c6-(7)r3c8=r9c8-(7)r9c5=r1c5.
            given = !loop && first.cell == last.cell && first.digit == last.digit && first.cell == e.cell
                && first.digit == e.digit;
        } else if (!loop) {
            // One of the two ends is true, so what sees both goes. From (6=4)r2c8 to (7=6)r4c9 the
            // 6 of r1c9 goes: it shares box 3 with one and column 9 with the other.
            given = has(e.cell, e.digit) && weak(gone, first) && weak(gone, last);
        } else {
            // In a loop either all its even candidates or all its odd ones
            // are true: what sees one of each goes.
            bool even = false;
            bool odd = false;
            for (std::size_t i = 0; i < candidates.size(); ++i) {
                // In (2)r3c7=r4c7-(2)r4c1=r2c1-(2)r1c2=r1c9-(2)r3c7 the 2 of r3c2 sees r3c7 at
                // position 0 and r2c1 at position 3, one even and one odd, so it goes either way.
                const bool seen = weak(gone, candidates[i]);
                even = even || (seen && i % 2 == 0);
                odd = odd || (seen && i % 2 == 1);
            }
            given = has(e.cell, e.digit) && even && odd;
        }
        if (!given) {
            ++findings.conclusionsNotReached;
            findings.faults.push_back("the chain does not give " + cellText(e.cell) + (e.placed ? "=" : "<>")
                + std::to_string(e.digit));
        }
    }
    return findings;
}
