// The hand-over file goback: one line naming the program that handed over
// to the airport database editor. No program of the suite reads it.
#pragma once

#include <string_view>

namespace mainprog {

inline constexpr std::string_view kGobackFile = "goback";

// Rewrites goback whole with `program` and CR LF (a failed write keeps the
// old file and ends the program with its standard message): whole before
// the hand-over, which flushes no open file.
void WriteGoback(std::string_view program);

}  // namespace mainprog
