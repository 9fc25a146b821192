/*
 * Reads and writes a caller's variable through the type tag and untyped pointer held by Var,
 * converting between the four stored types and numbers or text. Reads go through text() or
 * number(). Writes go through set(double), which set(const std::string&) also reaches for numeric
 * variables once the text has parsed. A conversion that cannot hold returns a failing Status and
 * leaves the variable untouched.
 */
#include "platform/var.h"

#include <cfloat>
#include <cmath>

#include "platform/text.h"

namespace plat {

// A single is widened to double before numText formats it; text variables come back exactly as
// stored.
std::string Var::text() const {
    switch (type_) {
        case Type::I16: return std::to_string(*static_cast<std::int16_t*>(p_));
        case Type::I32: return std::to_string(*static_cast<std::int32_t*>(p_));
        case Type::Single: return numText(static_cast<double>(*static_cast<float*>(p_)));
        case Type::Text: return *static_cast<std::string*>(p_);
    }
    // Reached only when type_ holds a value outside the four enumerators, giving empty text.
    return {};
}

// Integers and singles always convert. Text goes through parseNumber, so " 12 " reads 12, while
// "12abc" or "" fails with a type mismatch and leaves out unchanged.
Status Var::number(double& out) const {
    switch (type_) {
        case Type::I16: out = *static_cast<std::int16_t*>(p_); return {};
        case Type::I32: out = *static_cast<std::int32_t*>(p_); return {};
        case Type::Single: out = *static_cast<float*>(p_); return {};
        case Type::Text: {
            auto v = parseNumber(*static_cast<std::string*>(p_));
            if (!v) return Status::failure("type mismatch: \"" + *static_cast<std::string*>(p_) + "\" is no number");
            out = *v;
            return {};
        }
    }
    return Status::failure("unknown variable type");
}

// The range test uses the rounded value, so for 16 bits 32767.4 fits as 32767, 32767.5 rounds to
// the even 32768 and fails, and -32768.5 rounds to -32768 and fits. NaN fails every comparison and
// is reported as overflow.
Status Var::set(double v) {
    switch (type_) {
        case Type::I16: {
            double r = rounded(v);
            if (!(r >= -32768.0 && r <= 32767.0)) return Status::failure("overflow: " + numText(v) + " does not fit a 16-bit integer");
            *static_cast<std::int16_t*>(p_) = static_cast<std::int16_t>(r);
            return {};
        }
        case Type::I32: {
            double r = rounded(v);
            if (!(r >= -2147483648.0 && r <= 2147483647.0)) return Status::failure("overflow: " + numText(v) + " does not fit a 32-bit integer");
            *static_cast<std::int32_t*>(p_) = static_cast<std::int32_t>(r);
            return {};
        }
        case Type::Single: {
            // Infinities and NaN fail the negated test; anything within FLT_MAX is narrowed to
            // float.
            if (!(std::fabs(v) <= static_cast<double>(FLT_MAX))) return Status::failure("overflow: " + numText(v) + " does not fit a single");
            *static_cast<float*>(p_) = static_cast<float>(v);
            return {};
        }
        // A text variable receives the shortest decimal form, e.g. 10.8 becomes "10.8".
        case Type::Text: *static_cast<std::string*>(p_) = numText(v); return {};
    }
    return Status::failure("unknown variable type");
}

// A text variable takes s unchanged, whether or not it is a number.
Status Var::set(const std::string& s) {
    if (type_ == Type::Text) {
        *static_cast<std::string*>(p_) = s;
        return {};
    }
    // A numeric variable needs the whole text to parse, so "7.5" into a 16-bit variable passes
    // through set(double) and becomes 8.
    auto v = parseNumber(s);
    if (!v) return Status::failure("type mismatch: \"" + s + "\" is no number");
    return set(*v);
}

}  // namespace plat
