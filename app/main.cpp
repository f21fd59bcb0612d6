// main.cpp: the desk build, the program police-chase.
#include <SDL.h>

#include <cstdio>

#include "app/app.h"

int main(int argc, char** argv) {
  app::Options opt;
  std::string error;
  if (!app::parse_options(argc, argv, opt, error)) {
    if (!error.empty()) std::fprintf(stderr, "police-chase: %s\n", error.c_str());
    std::fprintf(stderr, "%s", app::usage().c_str());
    // --help leaves the error empty and exits 0; a bad option such as --frames -1 sets it and
    // exits 2.
    return error.empty() ? 0 : 2;
  }
  int rc = 1;
  {
    // This block destroys the App before SDL_Quit, because its destructor still shuts down audio,
    // graphics and the display.
    app::App a(opt);
    if (a.init())
      rc = a.run();
    else
      std::fprintf(stderr, "police-chase: could not open the display\n");
  }
  SDL_Quit();
  return rc;
}
