// call_log.h: what the test doubles of the outside services share: a record of every
// call with its frame and arguments, and answers a test sets up front.
// Depends on: core/value.h, core/world.h (the frame number).
#pragma once

#include <map>
#include <string>
#include <vector>

#include "platform/core/value.h"

namespace rt {

struct ServiceCall {
  long frame;
  std::string name;
  std::vector<Value> args;
};

class CallLog {
 public:
  void record(const std::string& name, std::vector<Value> args = {});
  const std::vector<ServiceCall>& calls() const { return calls_; }
  std::vector<ServiceCall> calls(const std::string& name) const;
  int count(const std::string& name) const;
  void clear() { calls_.clear(); }

 private:
  std::vector<ServiceCall> calls_;
};

// The log that every double of a run writes to, in call order across services.
CallLog& service_calls();

}  // namespace rt
