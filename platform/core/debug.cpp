/*
 * Sends each line to stderr and to a stored list, each under its own switch.
 */
#include "platform/core/debug.h"

#include <cstdio>

namespace rt {
namespace {
bool g_echo = true;
bool g_capture = false;
std::vector<std::string> g_lines;
}  // namespace

void debug_message(const std::string& line) {
  if (g_echo) std::fprintf(stderr, "%s\n", line.c_str());
  if (g_capture) g_lines.push_back(line);
}

void debug_set_echo(bool on) { g_echo = on; }
// Switching capture off keeps the lines already stored; only debug_clear empties them.
void debug_capture(bool on) { g_capture = on; }
const std::vector<std::string>& debug_lines() { return g_lines; }
void debug_clear() { g_lines.clear(); }

}  // namespace rt
