#pragma once
// What a screen shows that no counter of the game may: a count, an amount or a time below zero.

#include <string>
#include <vector>

namespace lb::dev {

// The texts of a screen's description (its "text PATH X Y TEXT" lines) that hold a number below zero, each as
// "PATH: TEXT". A minus between two digits (a date, "3-2") is no sign.
std::vector<std::string> NegativeNumbersIn(const std::string& tree);

}  // namespace lb::dev
