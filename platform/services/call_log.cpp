/*
 * Keeps service calls in the order made, each stamped with its frame (0 without a world), in one
 * log shared by the whole process; calls() returns copies, which later records leave unchanged.
 */
#include "platform/services/call_log.h"

#include "platform/core/world.h"

namespace rt {

void CallLog::record(const std::string& name, std::vector<Value> args) {
  long frame = World::current() ? World::current()->frame_number() : 0;
  calls_.push_back({frame, name, std::move(args)});
}

std::vector<ServiceCall> CallLog::calls(const std::string& name) const {
  std::vector<ServiceCall> out;
  for (const ServiceCall& c : calls_)
    if (c.name == name) out.push_back(c);
  return out;
}

int CallLog::count(const std::string& name) const {
  int n = 0;
  for (const ServiceCall& c : calls_) n += c.name == name;
  return n;
}

CallLog& service_calls() {
  static CallLog log;
  return log;
}

}  // namespace rt
