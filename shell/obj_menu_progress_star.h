// obj_menu_progress_star.h: the menu's level badge, made by the app controller at
// every start of the menu. What it shows (the saved level) comes with the menu.
#pragma once

#include "platform/core/instance.h"

namespace pc {

class obj_menu_progress_star : public rt::Instance {
  RT_OBJECT(obj_menu_progress_star, rt::Instance)
};

}  // namespace pc
