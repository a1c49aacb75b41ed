/*
 * Converts enum values between their scene file form and an int, with a name's position in the
 * table serving as the value.
 */
#include "scenes/PathPoint.h"

namespace mf {

bool ReadNamedEnum(const Json& j, int& v, const std::string* names, std::size_t count, ReadContext& ctx) {
    if (j.is_string()) {
        const std::string& name = j.get_ref<const std::string&>();
        for (std::size_t i = 0; i < count; ++i)
            if (name == names[i]) {
                v = static_cast<int>(i);
                return true;
            }
        return ctx.Fail("unknown value \"" + name + "\"");
    }
    int number = 0;
    if (!FieldCodec<int>::Read(j, number, ctx)) return false;
    // v is written only after this check, so a failed read leaves the caller's value untouched.
    // With three names, 0 to 2 pass.
    if (number < 0 || static_cast<std::size_t>(number) >= count)
        return ctx.Fail("value " + std::to_string(number) + " is out of range (0 to " +
                        std::to_string(count - 1) + ")");
    v = number;
    return true;
}

Json WriteNamedEnum(int v, const std::string* names, std::size_t count) {
    // A value without a name is written as a bare number, which ReadNamedEnum would refuse.
    if (v >= 0 && static_cast<std::size_t>(v) < count) return names[v];
    return v;
}

}  // namespace mf
