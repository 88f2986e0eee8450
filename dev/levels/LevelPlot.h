#pragma once
// `levels plot CSV PNG`: the win rate of every level as dots coloured by band, with the bands behind them.

#include <string>
#include <vector>

namespace lb::dev {

int RunPlot(std::vector<std::string> args);

}  // namespace lb::dev
