/*
 * Fills the {{...}} placeholders of a text. Substitute finds each one and passes its inside to
 * Evaluate, which either returns a parameter's text as it is or runs the Parser and prints the
 * number with FormatNumber. Parameters are kept as text and become numbers only when an expression
 * calculates with them. A failure comes back as an empty optional with the message in `error`, to
 * which Substitute adds the line.
 */
#include "bake/Expression.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdio>

namespace lb::dev {
namespace {

// The whole text must be one number apart from white space around it, so "12px" gives nothing.
// from_chars does not depend on the locale: the decimal sign is always a point.
std::optional<double> ParseNumber(std::string_view text) {
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.front()))) {
        text.remove_prefix(1);
    }
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.back()))) {
        text.remove_suffix(1);
    }
    double value = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (ec != std::errc() || end != text.data() + text.size() || text.empty()) {
        return std::nullopt;
    }
    return value;
}

// Recursive descent over: comparison := sum (op sum)?; sum := product (+|- product)*;
// product := unary (*|/ unary)*; unary := -unary | number | name | ( comparison ).
class Parser {
  public:
    // Keeps a view and a reference, so the text and the parameters must outlive the parser.
    Parser(std::string_view text, const Params& params) : _text(text), _params(params) {}

    // Good for one run, as the position is not reset. The expression must be used up: "2 3" stops
    // after the 2 and fails with "unexpected '3'".
    std::optional<double> Run(std::string* error) {
        auto value = Comparison();
        Skip();
        if (value && _pos != _text.size()) {
            Fail("unexpected '" + std::string(_text.substr(_pos, 1)) + "'");
        }
        if (!_error.empty()) {
            *error = _error;
            return std::nullopt;
        }
        return value;
    }

  private:
    void Skip() {
        while (_pos < _text.size() && std::isspace(static_cast<unsigned char>(_text[_pos]))) {
            ++_pos;
        }
    }
    // Takes the token only if it comes next after white space. On a miss only white space has been
    // passed, so another token can be tried.
    bool Eat(std::string_view token) {
        Skip();
        if (_text.substr(_pos, token.size()) == token) {
            _pos += token.size();
            return true;
        }
        return false;
    }
    // Keeps the first message, which is the closest to the cause; later ones are dropped. The
    // empty result lets callers return it directly.
    std::optional<double> Fail(std::string message) {
        if (_error.empty()) {
            _error = std::move(message);
        }
        return std::nullopt;
    }

    // Allows one comparison per level: "1 < 2 < 3" leaves "< 3" for Run to refuse, while "(1 < 2)
    // < 3" works.
    std::optional<double> Comparison() {
        auto left = Sum();
        if (!left) {
            return std::nullopt;
        }
        // The longer operators come first; otherwise ">=" would be taken as ">" and the "=" would
        // fail as an operand.
        for (std::string_view op : {"==", "!=", ">=", "<=", ">", "<"}) {
            if (Eat(op)) {
                auto right = Sum();
                if (!right) {
                    return std::nullopt;
                }
                // Doubles are compared exactly, so "0.1 + 0.2 == 0.3" gives 0.
                bool r = op == "=="   ? *left == *right
                         : op == "!=" ? *left != *right
                         : op == ">=" ? *left >= *right
                         : op == "<=" ? *left <= *right
                         : op == ">"  ? *left > *right
                                      : *left < *right;
                return r ? 1.0 : 0.0;
            }
        }
        return left;
    }
    // Works from left to right, so "10 - 4 - 3" is 3. A failed operand empties `value`, which ends
    // the loop.
    std::optional<double> Sum() {
        auto value = Product();
        while (value) {
            if (Eat("+")) {
                auto right = Product();
                value = right ? std::optional(*value + *right) : std::nullopt;
            } else if (Eat("-")) {
                auto right = Product();
                value = right ? std::optional(*value - *right) : std::nullopt;
            } else {
                break;
            }
        }
        return value;
    }
    std::optional<double> Product() {
        auto value = Unary();
        while (value) {
            if (Eat("*")) {
                auto right = Unary();
                value = right ? std::optional(*value * *right) : std::nullopt;
            } else if (Eat("/")) {
                auto right = Unary();
                // Reported here, since an infinite result would otherwise be printed into the
                // drawing as text.
                if (right && *right == 0) {
                    return Fail("division by zero");
                }
                value = right ? std::optional(*value / *right) : std::nullopt;
            } else {
                break;
            }
        }
        return value;
    }
    // The minus binds tighter than * and /, and may repeat: "--3" is 3. Brackets start again at
    // Comparison, so a condition can serve as a number: "(layers > 2) * 8" is 8 or 0.
    std::optional<double> Unary() {
        if (Eat("-")) {
            auto value = Unary();
            return value ? std::optional(-*value) : std::nullopt;
        }
        if (Eat("(")) {
            auto value = Comparison();
            if (value && !Eat(")")) {
                return Fail("missing ')'");
            }
            return value;
        }
        Skip();
        std::size_t start = _pos;
        // Names hold letters, digits and underscores. A hyphen ends a name, so inside a
        // calculation "a-b" means a minus b.
        if (_pos < _text.size() && (std::isalpha(static_cast<unsigned char>(_text[_pos])) || _text[_pos] == '_')) {
            while (_pos < _text.size() &&
                   (std::isalnum(static_cast<unsigned char>(_text[_pos])) || _text[_pos] == '_')) {
                ++_pos;
            }
            std::string_view name = _text.substr(start, _pos - start);
            auto it = _params.find(name);
            if (it == _params.end()) {
                return Fail("unknown parameter '" + std::string(name) + "'");
            }
            // A colour or word as a parameter fails here; such values work only when they stand
            // alone in the placeholder.
            auto value = ParseNumber(it->second);
            if (!value) {
                return Fail("parameter '" + std::string(name) + "' is not a number: '" + it->second + "'");
            }
            return value;
        }
        // Only collects digits and points; ParseNumber decides, so ".5" passes and "1.2.3" does
        // not. Exponents are not read: "1e3" stops at the e.
        while (_pos < _text.size() && (std::isdigit(static_cast<unsigned char>(_text[_pos])) || _text[_pos] == '.')) {
            ++_pos;
        }
        auto value = ParseNumber(_text.substr(start, _pos - start));
        if (!value) {
            return Fail(_pos < _text.size() ? "unexpected '" + std::string(_text.substr(_pos, 1)) + "'"
                                            : std::string("an expression ends too early"));
        }
        return value;
    }

    std::string_view _text;
    const Params& _params;
    // Only moves forward; the parser never goes back over text it has taken.
    std::size_t _pos = 0;
    // Empty as long as nothing has failed; Run relies on this to tell success from failure.
    std::string _error;
};

}  // namespace

std::string FormatNumber(double value) {
    if (std::abs(value - std::round(value)) < 1e-9) {
        return std::to_string(static_cast<long long>(std::round(value)));
    }
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%.3f", value);
    std::string text(buffer);
    while (text.back() == '0') {
        text.pop_back();
    }
    return text;
}

// Trimming comes first so that "{{ colour }}" matches the parameter "colour". An empty placeholder
// reaches the parser and fails as ending too early.
std::optional<std::string> Evaluate(std::string_view expression, const Params& params, std::string* error) {
    std::string_view trimmed = expression;
    while (!trimmed.empty() && std::isspace(static_cast<unsigned char>(trimmed.front()))) {
        trimmed.remove_prefix(1);
    }
    while (!trimmed.empty() && std::isspace(static_cast<unsigned char>(trimmed.back()))) {
        trimmed.remove_suffix(1);
    }
    // A lone parameter stands for its text, so colours and names pass through unchanged.
    if (auto it = params.find(trimmed); it != params.end()) {
        return it->second;
    }
    Parser parser(trimmed, params);
    auto value = parser.Run(error);
    if (!value) {
        return std::nullopt;
    }
    return FormatNumber(*value);
}

// Copies the text between placeholders unchanged: with size = 48, "r={{size / 2}}" becomes "r=24".
// On failure `line` counts in the text as passed in, before any substitution.
std::optional<std::string> Substitute(std::string_view text, const Params& params, std::string* error, int* line) {
    std::string out;
    out.reserve(text.size());
    std::size_t pos = 0;
    while (pos < text.size()) {
        std::size_t open = text.find("{{", pos);
        if (open == std::string_view::npos) {
            out.append(text.substr(pos));
            break;
        }
        out.append(text.substr(pos, open - pos));
        // The first "}}" after the opening ends the placeholder, so placeholders do not nest.
        std::size_t close = text.find("}}", open + 2);
        auto lineOf = [&](std::size_t at) {
            return 1 + static_cast<int>(std::count(text.begin(), text.begin() + static_cast<std::ptrdiff_t>(at), '\n'));
        };
        if (close == std::string_view::npos) {
            *error = "'{{' without '}}'";
            *line = lineOf(open);
            return std::nullopt;
        }
        auto value = Evaluate(text.substr(open + 2, close - open - 2), params, error);
        if (!value) {
            *line = lineOf(open);
            return std::nullopt;
        }
        out.append(*value);
        // The search goes on in the input, not in the output, so braces inside an inserted value
        // are left alone and a value cannot trigger further substitution.
        pos = close + 2;
    }
    return out;
}

}  // namespace lb::dev
