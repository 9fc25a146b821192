#pragma once
#include <cstdint>
#include <string>

#include "platform/status.h"

namespace plat {

// A typed reference to one of the caller's own variables. Store methods read
// through it and write their results back, converted to the variable's type.
class Var {
public:
    enum class Type { I16, I32, Single, Text };

    Var(std::int16_t& v) : type_(Type::I16), p_(&v) {}
    Var(std::int32_t& v) : type_(Type::I32), p_(&v) {}
    Var(float& v) : type_(Type::Single), p_(&v) {}
    Var(std::string& v) : type_(Type::Text), p_(&v) {}

    Type type() const { return type_; }

    // The value as text (numbers in their shortest decimal form).
    std::string text() const;
    // The value as a number; text must be a number as a whole (blanks around it allowed).
    Status number(double& out) const;

    // Write-back: 16/32-bit round half to even and fail outside their range,
    // single rounds to single precision, text receives the decimal form.
    Status set(double v);
    // Write-back of text: a numeric variable takes it only when it is a number.
    Status set(const std::string& s);
    Status set(const char* s) { return set(std::string(s)); }

private:
    Type type_;
    void* p_;
};

}  // namespace plat
