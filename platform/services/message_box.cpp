/*
 * Shows nothing on screen: the desk writes the text to the debug output, the double logs it for
 * tests.
 */
#include "platform/services/message_box.h"

#include "platform/core/debug.h"
#include "platform/services/call_log.h"

namespace rt {

void DeskMessageBox::show_async(const std::string& text) { debug_message("message box: " + text); }

void MessageBoxDouble::show_async(const std::string& text) {
  service_calls().record("show_message_async", {text});
}

}  // namespace rt
