#pragma once
// The automatic player's account of a run: a line per level as it ends (won, or where it got
// stuck), and the closing table of every level asked for.
#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

namespace mf {

struct LevelOutcome {
    int level = 0;
    std::string title;
    bool won = false;
    std::string stuck;  // where and what it last tried, when not won
    double gameSeconds = 0, wallSeconds = 0;
};

class ProgressReport {
public:
    explicit ProgressReport(std::FILE* out) : out_(out) {}

    // The wall clock is read here only, for the report: a level's wall time runs from StartLevel.
    // Nothing the player decides looks at it, so a --fixed-dt run plays the same every time.
    void StartLevel() { levelWallStart_ = std::chrono::steady_clock::now(); }
    double LevelWallSeconds() const {
        return std::chrono::duration<double>(std::chrono::steady_clock::now() - levelWallStart_).count();
    }

    void Add(const LevelOutcome& outcome);
    const std::vector<LevelOutcome>& outcomes() const { return outcomes_; }
    bool Won(int level) const;
    // The table of the levels first..last (a level never reached reads "not played").
    void PrintTable(int first, int last) const;
    // The one line of a level, as printed when it ends.
    static std::string Line(const LevelOutcome& outcome);
    std::FILE* out() const { return out_; }

private:
    std::FILE* out_;
    std::vector<LevelOutcome> outcomes_;
    std::chrono::steady_clock::time_point levelWallStart_ = std::chrono::steady_clock::now();
};

}  // namespace mf
