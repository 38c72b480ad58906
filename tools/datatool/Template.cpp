/*
 * Evaluates arithmetic over named parameters and pastes the results into text. The expander copies
 * plain text through and gives the contents of each placeholder to the evaluator, except for a
 * bare name that holds ordinary text, which is pasted as it is. Inside the evaluator the methods
 * call one another from the loosest-binding operators to the tightest, sharing one read position
 * that only moves forward. A parameter that is itself a formula is worked out by a nested
 * evaluator with a depth one greater. Numbers are rounded only when they become text, so direct
 * evaluation returns full precision.
 */
#include "tools/datatool/Template.h"

#include <cctype>
#include <cmath>
#include <cstdio>
#include <stdexcept>
#include <vector>

namespace datatool {

namespace {

constexpr double Pi = 3.14159265358979323846;
// With a as "=b" and b as "=a", the nesting reaches this depth and throws instead of exhausting
// the stack.
constexpr int MaxFormulaDepth = 16; // formulas naming formulas; deeper means a cycle

// A text parameter that starts with '=' is a formula over the other parameters, worked out where it is used.
bool isFormula(const std::string& value)
{
    return !value.empty() && value[0] == '=';
}

// Recursive-descent evaluator over the grammar
//   sum := product (('+' | '-') product)*
//   product := unary (('*' | '/' | '%') unary)*
//   unary := '-' unary | primary
//   primary := number | name | name '(' sum (',' sum)* ')' | '(' sum ')'
class Evaluator {
public:
    Evaluator(const std::string& text, const Params& params, int depth = 0) : text(text), params(params), depth(depth) {}

    double run()
    {
        // A full sum must use up the text apart from trailing spaces, so "2 3" is an error and not
        // 2.
        double value = sum();
        skipSpace();
        if (pos != text.size())
            fail("unexpected '" + text.substr(pos) + "'");
        return value;
    }

private:
    // Both are references, so the text and the parameters must outlive the evaluator.
    const std::string& text;
    const Params& params;
    int depth;
    size_t pos = 0;

    [[noreturn]] void fail(const std::string& why) const
    {
        throw std::runtime_error("expression \"" + text + "\": " + why);
    }

    void skipSpace()
    {
        while (pos < text.size() && std::isspace(static_cast<unsigned char>(text[pos])))
            ++pos;
    }

    // Spaces are skipped even when the character does not match. That is harmless to the callers,
    // as spaces carry no meaning between tokens.
    bool accept(char c)
    {
        skipSpace();
        if (pos < text.size() && text[pos] == c) {
            ++pos;
            return true;
        }
        return false;
    }

    // Looping instead of recursing on the right makes the operators group from the left: 10 - 4 -
    // 3 is 3, not 9.
    double sum()
    {
        double value = product();
        for (;;) {
            if (accept('+'))
                value += product();
            else if (accept('-'))
                value -= product();
            else
                return value;
        }
    }

    double product()
    {
        double value = unary();
        for (;;) {
            if (accept('*'))
                value *= unary();
            else if (accept('/'))
                value /= unary();
            else if (accept('%'))
                value = std::fmod(value, unary());
            else
                return value;
        }
    }

    // Sits below product, so a sign may follow an operator, as in 2 * -3, and repeated signs
    // cancel.
    double unary()
    {
        if (accept('-'))
            return -unary();
        return primary();
    }

    double primary()
    {
        skipSpace();
        if (accept('(')) {
            double value = sum();
            if (!accept(')'))
                fail("missing ')'");
            return value;
        }
        if (pos < text.size() && (std::isdigit(static_cast<unsigned char>(text[pos])) || text[pos] == '.')) {
            size_t used = 0;
            // The used length moves the position past what was read, including an exponent, so
            // 1.5e2 is one number.
            double value = std::stod(text.substr(pos), &used);
            pos += used;
            return value;
        }
        std::string name;
        while (pos < text.size() && (std::isalnum(static_cast<unsigned char>(text[pos])) || text[pos] == '_'))
            name += text[pos++];
        if (name.empty())
            fail("expected a value");
        // The parenthesis decides between function and parameter, so a parameter may be called
        // "min" without hiding the function.
        if (accept('('))
            return call(name);
        // Tested before the parameters, so within an expression this name always means the
        // constant.
        if (name == "pi")
            return Pi;
        auto found = params.find(name);
        if (found == params.end())
            fail("unknown parameter '" + name + "'");
        if (const double* number = std::get_if<double>(&found->second))
            return *number;
        const std::string& value = std::get<std::string>(found->second);
        if (isFormula(value)) {
            if (depth >= MaxFormulaDepth)
                fail("parameter '" + name + "' refers to itself");
            // The temporary string lives until the end of this full statement, which covers the
            // whole nested run. The same parameters are passed on, so a formula may use any of
            // them.
            return Evaluator(value.substr(1), params, depth + 1).run();
        }
        fail("parameter '" + name + "' is text, not a number");
    }

    double call(const std::string& name)
    {
        std::vector<double> args;
        // An empty argument list is let through here, so the count check below can report how many
        // are needed.
        if (!accept(')')) {
            do
                args.push_back(sum());
            while (accept(','));
            if (!accept(')'))
                fail("missing ')' after the arguments of " + name);
        }
        auto need = [&](size_t count) {
            if (args.size() != count)
                fail(name + " takes " + std::to_string(count) + " argument(s)");
        };
        if (name == "sin") {
            need(1);
            // Converted from degrees, so sin(90) is 1.
            return std::sin(args[0] * Pi / 180.0);
        }
        if (name == "cos") {
            need(1);
            return std::cos(args[0] * Pi / 180.0);
        }
        if (name == "abs") {
            need(1);
            return std::fabs(args[0]);
        }
        if (name == "floor") {
            need(1);
            return std::floor(args[0]);
        }
        if (name == "round") {
            need(1);
            return std::round(args[0]);
        }
        if (name == "min") {
            need(2);
            return std::fmin(args[0], args[1]);
        }
        if (name == "max") {
            need(2);
            return std::fmax(args[0], args[1]);
        }
        if (name == "clamp") {
            need(3);
            // The upper bound is applied last and wins if the bounds are crossed: clamp(5, 10, 0)
            // is 0.
            return std::fmin(std::fmax(args[0], args[1]), args[2]);
        }
        fail("unknown function '" + name + "'");
    }
};

// Accepts what the evaluator reads as a name, and a leading digit is refused so that "2" is taken
// as a number.
bool isName(const std::string& text)
{
    if (text.empty())
        return false;
    for (char c : text)
        if (!std::isalnum(static_cast<unsigned char>(c)) && c != '_')
            return false;
    return !std::isdigit(static_cast<unsigned char>(text[0]));
}

std::string trim(const std::string& text)
{
    size_t first = text.find_first_not_of(" \t\n");
    if (first == std::string::npos)
        return "";
    size_t last = text.find_last_not_of(" \t\n");
    return text.substr(first, last - first + 1);
}

} // namespace

std::string formatNumber(double value)
{
    // Rounding comes before the tests, so 2.00001 counts as whole and is written "2".
    double rounded = std::round(value * 10000.0) / 10000.0;
    // Negative zero compares equal to zero, so a tiny negative such as -0.00001 is caught here and
    // loses its sign.
    if (rounded == 0.0)
        rounded = 0.0; // no "-0"
    char buffer[64];
    if (rounded == std::floor(rounded) && std::fabs(rounded) < 1e15) {
        std::snprintf(buffer, sizeof buffer, "%.0f", rounded);
        return buffer;
    }
    std::snprintf(buffer, sizeof buffer, "%.4f", rounded);
    std::string text = buffer;
    // Strips the padding: 2.5 is printed as "2.5000" and becomes "2.5".
    while (text.back() == '0')
        text.pop_back();
    return text;
}

double evaluateExpression(const std::string& expression, const Params& params)
{
    return Evaluator(expression, params).run();
}

std::string expandTemplate(const std::string& text, const Params& params)
{
    std::string result;
    size_t pos = 0;
    for (;;) {
        size_t open = text.find("{{", pos);
        if (open == std::string::npos) {
            result += text.substr(pos);
            return result;
        }
        size_t close = text.find("}}", open + 2);
        if (close == std::string::npos)
            throw std::runtime_error("unclosed \"{{\" in \"" + text.substr(open, 40) + "\"");
        result += text.substr(pos, open - pos);
        std::string expression = trim(text.substr(open + 2, close - open - 2));
        // Only a bare name can stand for text. An unknown name, a number or a formula goes on to
        // the evaluator, which also raises the error for the unknown one.
        auto found = isName(expression) ? params.find(expression) : params.end();
        if (found != params.end() && std::holds_alternative<std::string>(found->second) &&
            !isFormula(std::get<std::string>(found->second)))
            result += std::get<std::string>(found->second);
        else
            result += formatNumber(evaluateExpression(expression, params));
        // Scanning resumes after the placeholder in the source, so braces inside a pasted value
        // are not expanded again.
        pos = close + 2;
    }
}

} // namespace datatool
