// os.h: the operating system the app runs as, chosen at run time (--os), so every
// platform branch of the game can run and be tested on the desk machine.
#pragma once

#include <string>

namespace rt {

enum class Os { desk, android, ios };

Os os_type();
void os_set(Os os);
bool os_parse(const std::string& name, Os& out);  // "desk", "android", "ios"
const char* os_name(Os os);

}  // namespace rt
