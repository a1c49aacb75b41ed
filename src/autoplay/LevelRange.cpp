/*
 * Reads the text of a level range into two numbers, or answers with a message that quotes the
 * refused text.
 */
#include "autoplay/LevelRange.h"

#include "autoplay/AutoPlayer.h"

namespace mf {

std::string ParseLevelRange(const std::string& text, int& first, int& last) {
    const std::string refused = "--levels expects A-B or N within 0-" +
                                std::to_string(AutoPlayOptions{}.last) + ", got \"" + text + "\"";
    const std::size_t dash = text.find('-');
    auto number = [](const std::string& part, int& out) {
        // Three digits at most keep stoi from overflowing, and the digit test refuses signs,
        // spaces and a second dash, as in "1-2-3".
        if (part.empty() || part.size() > 3 || part.find_first_not_of("0123456789") != std::string::npos)
            return false;
        out = std::stoi(part);
        return true;
    };
    // "-5" fails here, since the part before the dash is empty.
    if (!number(text.substr(0, dash), first)) return refused;
    if (dash == std::string::npos)
        last = first;
    else if (!number(text.substr(dash + 1), last))
        return refused;
    if (first > last || last > AutoPlayOptions{}.last) return refused;
    return "";
}

}  // namespace mf
