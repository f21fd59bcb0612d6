// settings.h: named settings of the app (addresses, keys, folders) with defaults in
// the code that asks. A value comes from `--set name=value` on the command line,
// else from the environment variable PC_<NAME> (upper case), else the default.
#pragma once

#include <string>

namespace rt {

std::string setting(const std::string& name, const std::string& fallback);
void setting_set(const std::string& name, const std::string& value);
void settings_clear();  // forgets values set by setting_set

}  // namespace rt
