// message_box.h: the system's message box, shown without waiting (the game goes
// on while it is open; nothing is answered).
// The desk writes the text to the debug output as "message box: " + text; the
// double records each call in service_calls() as "show_message_async".
// Depends on: call_log.h, core/debug.h.
#pragma once

#include <string>

namespace rt {

class MessageBox {
 public:
  virtual ~MessageBox() = default;
  virtual void show_async(const std::string& text) = 0;
};

class DeskMessageBox : public MessageBox {
 public:
  void show_async(const std::string& text) override;
};

class MessageBoxDouble : public MessageBox {
 public:
  void show_async(const std::string& text) override;
};

}  // namespace rt
