#include "platform/files/PreferencePath.h"

#include <SDL_filesystem.h>
#include <SDL_stdinc.h>

namespace gb {

std::string PreferencePath(const std::string& organisation, const std::string& application) {
  // SDL's preference path needs no SDL_Init: the per-user location is the platform's to decide,
  // and SDL knows every platform's rule.
  char* pref = SDL_GetPrefPath(organisation.c_str(), application.c_str());
  if (!pref) return {};
  std::string out = pref;
  SDL_free(pref);
  while (out.size() > 1 && out.back() == '/') out.pop_back();
  return out;
}

}  // namespace gb
