// debug.h: the debug output. Every line goes to stderr (unless muted) and, while a
// capture is on, into a list that tests read line by line.
#pragma once

#include <string>
#include <vector>

namespace rt {

void debug_message(const std::string& line);
void debug_set_echo(bool on);  // stderr echo; on by default
void debug_capture(bool on);   // keeps lines for debug_lines()
const std::vector<std::string>& debug_lines();
void debug_clear();

}  // namespace rt
