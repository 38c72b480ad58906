#pragma once
// Parameter substitution for drawings, texts and output names. "{{expr}}" is replaced by the value of expr:
// a parameter's text when expr is a bare parameter name holding text, otherwise the number that the
// arithmetic expression gives (+ - * / %, parentheses, parameters, and the functions sin, cos (degrees),
// min, max, abs, floor, round, clamp). A text parameter that starts with '=' is a formula: "=20 * sin(i / n * 360)"
// is worked out, with the other parameters, wherever the parameter is used. One template drawn with different
// parameters makes a family of pictures or the frames of an animation.

#include <map>
#include <string>
#include <variant>

namespace datatool {

using ParamValue = std::variant<double, std::string>;
using Params = std::map<std::string, ParamValue>;

// Throws std::runtime_error naming the expression when it does not evaluate.
std::string expandTemplate(const std::string& text, const Params& params);
double evaluateExpression(const std::string& expression, const Params& params);

// Numbers as they are written into drawings and names: integers without a fraction, others with up to four
// decimals, so the same value always gives the same text.
std::string formatNumber(double value);

} // namespace datatool
