// send_event.h: every analytics event of the game leaves through send_event.
#pragma once

#include <initializer_list>
#include <string>
#include <vector>

#include "platform/core/value.h"

namespace pc {

// send_event(name[, A[, B[, C[, D[, E]]]]]): a bare name goes to the event service
// as it is; values are folded into one nested JSON text ({"A":{"B":"C"}}). The desk
// build echoes each event as a "$$ " line.
void send_event_values(std::initializer_list<rt::Value> args);
template <class... T>
void send_event(const T&... args) {
  send_event_values({rt::Value(args)...});
}

// The nested JSON text of the values (each value escaped as a JSON string).
std::string event_json(const std::vector<std::string>& values);

}  // namespace pc
