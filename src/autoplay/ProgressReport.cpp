/*
 * Collects level outcomes and prints them, one line as each arrives and a table with totals at the
 * end. A level may be added more than once, so lookups go through the whole list and a win counts
 * over a failure.
 */
#include "autoplay/ProgressReport.h"

namespace mf {
namespace {

std::string Format(const char* format, auto... values) {
    char text[512];
    // Text past 511 characters is cut; Line appends the stuck reason afterwards, so that is kept
    // whole.
    std::snprintf(text, sizeof text, format, values...);
    return text;
}

}  // namespace

std::string ProgressReport::Line(const LevelOutcome& o) {
    std::string line = Format("level %2d  %-24.24s  %-5s  game %7.1f s  wall %6.2f s", o.level,
                              o.title.c_str(), o.won ? "won" : "STUCK", o.gameSeconds, o.wallSeconds);
    if (!o.won) line += "  " + o.stuck;
    return line;
}

void ProgressReport::Add(const LevelOutcome& outcome) {
    outcomes_.push_back(outcome);
    std::fprintf(out_, "%s\n", Line(outcome).c_str());
    // Flushed so the line shows while the run goes on.
    std::fflush(out_);
}

bool ProgressReport::Won(int level) const {
    for (const LevelOutcome& o : outcomes_)
        if (o.level == level && o.won) return true;
    return false;
}

void ProgressReport::PrintTable(int first, int last) const {
    std::fprintf(out_, "\n%-6s %-24s %-10s %10s %10s\n", "level", "title", "result", "game s", "wall s");
    int won = 0;
    double game = 0, wall = 0;
    for (int level = first; level <= last; ++level) {
        const LevelOutcome* found = nullptr;
        // Takes the first outcome, then lets any win replace it: stuck, won, stuck reads as won,
        // with the winning try's times.
        for (const LevelOutcome& o : outcomes_)
            if (o.level == level && (!found || o.won)) found = &o;
        if (!found) {
            std::fprintf(out_, "%-6d %-24s %-10s\n", level, "", "not played");
            continue;
        }
        won += found->won ? 1 : 0;
        game += found->gameSeconds;
        wall += found->wallSeconds;
        std::fprintf(out_, "%-6d %-24.24s %-10s %10.1f %10.2f\n", level, found->title.c_str(),
                     found->won ? "won" : "stuck", found->gameSeconds, found->wallSeconds);
    }
    const double pace = wall > 0 ? game / wall : 0.0;
    // 600 s in 80 s prints as 7.5x, 600 s in 20 s as 30x.
    std::fprintf(out_, "%d of %d levels won; game %.1f s in %.2f s of wall time (%.*fx real time)\n", won,
                 last - first + 1, game, wall, pace < 10 ? 1 : 0, pace);
    std::fflush(out_);
}

}  // namespace mf
