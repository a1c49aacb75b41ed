/*
 * Turns a JSON list of input events into a checked, ordered timeline and hands the events out as
 * they fall due. Load reads a file and passes its text to Parse, which runs ParseEvent on each
 * entry; the first fault throws a Problem that Parse turns into a message, so a caller gets a
 * whole timeline or none. Parse then puts events with a time before those with a frame number and
 * sorts both parts. TakeDue walks each part with its own cursor, which only moves forward.
 */
#include "platform/InputTimeline.h"

#include "platform/JsonPointer.h"

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <limits>
#include <nlohmann/json.hpp>

namespace mf {
namespace {

using Json = nlohmann::ordered_json;  // keeps the file's key order, so errors name the first bad key

// One row links an event's JSON key to its kind and lists the extra keys it accepts; ParseEvent
// decides which of those are required.
struct KindKey {
    const char* key;
    InputEvent::Kind kind;
    // Keys this kind takes besides its own, "t" and "frame".
    std::vector<std::string_view> extra;
};

// ParseEvent keeps a pointer into this list, so it is a static that stays unchanged once built. A
// new kind needs a row here, a name in kKindList and a case in ParseEvent.
const std::vector<KindKey>& Kinds() {
    static const std::vector<KindKey> kinds = {
        {"axis", InputEvent::Kind::Axis, {"value"}}, {"button", InputEvent::Kind::Button, {"down"}},
        {"key", InputEvent::Kind::Key, {"down"}},    {"tap", InputEvent::Kind::Tap, {}},
        {"hold", InputEvent::Kind::Hold, {"for"}},   {"pointer", InputEvent::Kind::Pointer, {"down"}},
        {"drag", InputEvent::Kind::Drag, {}},
    };
    return kinds;
}

const std::string kKindList = R"("axis", "button", "key", "tap", "hold", "pointer", "drag")";

// A short description of a value for "expected X, found Y".
std::string Describe(const Json& j) {
    switch (j.type()) {
        case Json::value_t::null:
            return "null";
        case Json::value_t::boolean:
            return j.get<bool>() ? "true" : "false";
        case Json::value_t::string:
            return j.get_ref<const std::string&>().empty() ? "an empty string" : "a string";
        case Json::value_t::array:
            return "an array of " + std::to_string(j.size()) + (j.size() == 1 ? " element" : " elements");
        case Json::value_t::object:
            return "an object";
        case Json::value_t::number_integer:
        case Json::value_t::number_unsigned:
        case Json::value_t::number_float:
            return j.dump();
        default:
            return "an unsupported value";
    }
}

// Thrown inside the parser only, to leave on the first error; Parse turns it into the message.
struct Problem {
    // JSON pointer to the offending value, such as "/events/3/value"; empty for the document
    // itself.
    std::string pointer;
    std::string reason;
};

[[noreturn]] void Fail(std::string pointer, std::string reason) {
    throw Problem{std::move(pointer), std::move(reason)};
}

double FiniteNumber(const Json& j, const std::string& at) {
    if (!j.is_number()) Fail(at, "expected a number, found " + Describe(j));
    const double d = j.get<double>();
    if (!std::isfinite(d)) Fail(at, "expected a finite number, found " + Describe(j));
    return d;
}

float FloatNumber(const Json& j, const std::string& at) {
    const double d = FiniteNumber(j, at);
    // Tested while still a double, because converting a value outside float's range is undefined
    // in C++: 1e39 fits a double but lies above the float limit of about 3.4e38.
    if (std::fabs(d) > std::numeric_limits<float>::max())
        Fail(at, "the number " + j.dump() + " is too large");
    return static_cast<float>(d);
}

std::string Name(const Json& j, const std::string& at) {
    if (!j.is_string() || j.get_ref<const std::string&>().empty())
        Fail(at, "expected a name, found " + Describe(j));
    return j.get<std::string>();
}

bool Bool(const Json& j, const std::string& at) {
    if (!j.is_boolean()) Fail(at, "expected true or false, found " + Describe(j));
    return j.get<bool>();
}

// [x, y] of two numbers; unitRange asks for 0..1 on both.
void Pair(const Json& j, const std::string& at, bool unitRange, float* x, float* y) {
    if (!j.is_array() || j.size() != 2) Fail(at, "expected [x, y], found " + Describe(j));
    float* out[2] = {x, y};
    for (std::size_t i = 0; i < 2; ++i) {
        const std::string elementAt = at + "/" + std::to_string(i);
        *out[i] = FloatNumber(j[i], elementAt);
        if (unitRange && (*out[i] < 0 || *out[i] > 1)) {
            Fail(elementAt, "a screen position runs from 0 to 1, found " + j[i].dump());
        }
    }
}

InputEvent ParseEvent(const Json& e, const std::string& at) {
    if (!e.is_object()) Fail(at, "expected an event object, found " + Describe(e));

    const KindKey* kind = nullptr;
    std::vector<std::string> present;
    // The loop goes on after the first match, so an event with two kind keys can name both in its
    // error. Past the size test below, exactly one was found and kind is not null.
    for (const KindKey& k : Kinds()) {
        if (e.contains(k.key)) {
            present.push_back(std::string("\"") + k.key + "\"");
            if (!kind) kind = &k;
        }
    }
    if (present.size() != 1) {
        std::string reason = "an event needs exactly one of " + kKindList;
        if (present.size() > 1) {
            reason += "; found " + present[0];
            for (std::size_t i = 1; i < present.size(); ++i) reason += " and " + present[i];
        }
        Fail(at, reason);
    }

    // A key that belongs to another kind is refused too: "value" in a "tap" event is an error, not
    // ignored.
    for (const auto& [key, value] : e.items()) {
        const bool known = key == "t" || key == "frame" || key == kind->key ||
                           std::find(kind->extra.begin(), kind->extra.end(), key) != kind->extra.end();
        if (!known)
            Fail(at + "/" + EscapePointerToken(key),
                 std::string("unknown key in this \"") + kind->key + "\" event");
    }

    InputEvent ev{};
    ev.kind = kind->kind;
    const bool hasT = e.contains("t");
    const bool hasFrame = e.contains("frame");
    // Equal flags mean both keys or neither, and either way the event has no single due point.
    if (hasT == hasFrame) {
        Fail(at, hasT ? R"(give either "t" or "frame", not both)"
                      : R"(missing "t" (seconds since the start) or "frame")");
    }
    if (hasT) {
        // This branch leaves ev.frame at its default, which has to be negative: Parse tells timed
        // events from framed ones by frame < 0.
        ev.time = FiniteNumber(e["t"], at + "/t");
        if (ev.time < 0) Fail(at + "/t", "a time cannot be negative, found " + e["t"].dump());
    } else {
        const Json& f = e["frame"];
        // A number written as 3.0 is stored as a float and refused here.
        if (!f.is_number_integer())
            Fail(at + "/frame", "expected a whole frame number, found " + Describe(f));
        // Read in the type it is stored in, so a huge unsigned number can't wrap to a negative
        // one. 3000000000 is above the int limit of 2147483647 and stops here, so the conversion
        // to int below always fits.
        if (f.is_number_unsigned() ? f.get<std::uint64_t>() > std::numeric_limits<int>::max()
                                   : f.get<std::int64_t>() > std::numeric_limits<int>::max()) {
            Fail(at + "/frame", "the frame number " + f.dump() + " is too large");
        }
        if (!f.is_number_unsigned() && f.get<std::int64_t>() < 0) {
            Fail(at + "/frame", "a frame number cannot be negative, found " + f.dump());
        }
        ev.frame = f.get<int>();
    }

    const std::string kindAt = at + "/" + kind->key;
    // Checks before indexing, since operator[] on a const object needs the key to exist. The error
    // points at the event because a missing key has no place of its own.
    auto require = [&](const char* key) -> const Json& {
        if (!e.contains(key))
            Fail(at, std::string("missing \"") + key + "\" for the \"" + kind->key + "\" event");
        return e[key];
    };
    switch (ev.kind) {
        case InputEvent::Kind::Axis:
            ev.name = Name(e[kind->key], kindAt);
            ev.value = FloatNumber(require("value"), at + "/value");
            break;
        case InputEvent::Kind::Button:
        case InputEvent::Kind::Key:
            ev.name = Name(e[kind->key], kindAt);
            ev.down = Bool(require("down"), at + "/down");
            break;
        case InputEvent::Kind::Tap:
            ev.name = Name(e[kind->key], kindAt);
            break;
        case InputEvent::Kind::Hold:
            ev.name = Name(e[kind->key], kindAt);
            ev.duration = FloatNumber(require("for"), at + "/for");
            // Compared after narrowing to float, so 1e-50, which becomes 0, is refused as well.
            // SampleInput queues a tap with duration 0, so a hold must not carry that value.
            if (ev.duration <= 0)
                Fail(at + "/for", "a hold must last longer than 0 seconds, found " + e["for"].dump());
            break;
        case InputEvent::Kind::Pointer:
            Pair(e[kind->key], kindAt, true, &ev.x, &ev.y);
            // Optional here, unlike for buttons and keys; without it the event keeps InputEvent's
            // default for down.
            if (e.contains("down")) ev.down = Bool(e["down"], at + "/down");
            break;
        case InputEvent::Kind::Drag:
            // These are distances in screen sizes, not positions, so negative values are allowed;
            // SampleInput later cuts each to -1..1.
            Pair(e[kind->key], kindAt, false, &ev.x, &ev.y);
            break;
    }
    return ev;
}

// nlohmann's messages read "[json.exception.parse_error.101] parse error at line 1, column 2: ...";
// keep the part from "line" on.
std::string SyntaxReason(const Json::exception& ex) {
    const std::string what = ex.what();
    const std::size_t at = what.find("at line ");
    if (at != std::string::npos) return "malformed JSON " + what.substr(at);
    const std::size_t bracket = what.find("] ");
    return "malformed JSON: " + (bracket == std::string::npos ? what : what.substr(bracket + 2));
}

}  // namespace

std::optional<InputTimeline> InputTimeline::Parse(std::string_view json, const std::string& sourceName,
                                                  std::string* error) {
    auto failed = [&](const std::string& message) -> std::optional<InputTimeline> {
        if (error) *error = sourceName + ": " + message;
        return std::nullopt;
    };

    Json doc;
    try {
        doc = Json::parse(json.begin(), json.end(), nullptr, /*allow_exceptions=*/true,
                          /*ignore_comments=*/true);
    } catch (const Json::exception& ex) {
        return failed(SyntaxReason(ex));
    }

    InputTimeline timeline;
    try {
        if (!doc.is_object()) Fail("", R"(expected an object with "events", found )" + Describe(doc));
        // Unknown keys are checked before the missing list, so a misspelt "event" is itself named
        // in the error.
        for (const auto& [key, value] : doc.items()) {
            if (key != "events")
                Fail("/" + EscapePointerToken(key), R"(unknown key (the file holds only "events"))");
        }
        if (!doc.contains("events")) Fail("", R"(missing "events" (a list of input events))");
        const Json& events = doc["events"];
        if (!events.is_array()) Fail("/events", "expected a list of events, found " + Describe(events));
        for (std::size_t i = 0; i < events.size(); ++i) {
            timeline.events_.push_back(ParseEvent(events[i], "/events/" + std::to_string(i)));
        }
    } catch (const Problem& p) {
        return failed(p.pointer.empty() ? p.reason : p.pointer + ": " + p.reason);
    } catch (const Json::exception& ex) {
        // Not expected after the checks above, but a bad file must never take the game down.
        return failed(ex.what());
    }

    auto& ev = timeline.events_;
    // The stable steps keep file order between events with the same time or frame, so a press
    // written before a release is applied first. Events t=2, frame 5, t=1 become t=1, t=2, frame
    // 5, with timedCount_ 2 and cursors 0 and 2.
    const auto firstFramed =
        std::stable_partition(ev.begin(), ev.end(), [](const InputEvent& e) { return e.frame < 0; });
    std::stable_sort(ev.begin(), firstFramed,
                     [](const InputEvent& l, const InputEvent& r) { return l.time < r.time; });
    std::stable_sort(firstFramed, ev.end(),
                     [](const InputEvent& l, const InputEvent& r) { return l.frame < r.frame; });
    timeline.timedCount_ = static_cast<std::size_t>(firstFramed - ev.begin());
    timeline.nextTimed_ = 0;
    timeline.nextFramed_ = timeline.timedCount_;
    return timeline;
}

std::optional<InputTimeline> InputTimeline::Load(const std::filesystem::path& path, std::string* error) {
    const std::string name = path.string();
    std::FILE* f = std::fopen(path.c_str(), "rb");
    if (!f) {
        if (error) *error = name + ": cannot open the file (" + std::strerror(errno) + ")";
        return std::nullopt;
    }
    std::string text;
    char buf[16384];
    std::size_t n;
    while ((n = std::fread(buf, 1, sizeof buf, f)) > 0) text.append(buf, n);
    // fread returns 0 both at the end of the file and on an error, so ferror has to tell them
    // apart.
    const bool readError = std::ferror(f) != 0;
    // Saved before fclose, which may change errno.
    const int readErrno = errno;
    std::fclose(f);
    if (readError) {
        if (error) *error = name + ": cannot read the file (" + std::strerror(readErrno) + ")";
        return std::nullopt;
    }
    return Parse(text, name, error);
}

// Returns everything that fell due since the last call, so a long frame skips nothing, and each
// event comes out once. Timed events precede framed ones in the result, whatever their order in
// the file.
std::vector<InputEvent> InputTimeline::TakeDue(double time, int frame) {
    std::vector<InputEvent> due;
    while (nextTimed_ < timedCount_ && events_[nextTimed_].time <= time) due.push_back(events_[nextTimed_++]);
    while (nextFramed_ < events_.size() && events_[nextFramed_].frame <= frame) {
        due.push_back(events_[nextFramed_++]);
    }
    return due;
}

// A timeline without events is finished from the start.
bool InputTimeline::Finished() const { return nextTimed_ == timedCount_ && nextFramed_ == events_.size(); }

}  // namespace mf
