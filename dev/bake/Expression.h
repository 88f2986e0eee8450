#pragma once
// The `{{ ... }}` placeholders of drawings: a parameter's text, or arithmetic and comparisons over numeric
// parameters ({{w - 2 * lip}}, {{layers >= 2}}).

#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace lb::dev {

using Params = std::map<std::string, std::string, std::less<>>;

// The value of one placeholder's inside, or nothing with `error` set.
std::optional<std::string> Evaluate(std::string_view expression, const Params& params, std::string* error);

// Replaces every placeholder of `text`. On the first bad one gives nothing, with its line in `line`.
std::optional<std::string> Substitute(std::string_view text, const Params& params, std::string* error, int* line);

std::string FormatNumber(double value);

}  // namespace lb::dev
