/*
 * Enters each loader class in the Registry under a text name, so that it can be added as a
 * component by that name alone. The registration has to run before the first loader is asked for
 * by name.
 */
#include "download/loaders.h"

#include "download/blind_box/blind_box_loader.h"
#include "download/checkpoint/checkpoint_loaders.h"
#include "download/course/course_loaders.h"
#include "download/park/park_loaders.h"
#include "download/phone/phone_loader.h"
#include "download/theme/route_list_loader.h"
#include "download/theme/theme_loaders.h"
#include "download/theme/think_v2_list_loader.h"

namespace tumbo {

void RegisterLoaders() {
  Registry& registry = Get<Registry>();
  // The compiler does not tie the text to the class. Renaming a class leaves its text as it was,
  // and changing the text breaks whoever asks for the old one.
  registry.AddComponent<NetWorkLoadEveryLevel>("NetWorkLoadEveryLevel");
  registry.AddComponent<NetWorkLoadCourseZari3>("NetWorkLoadCourseZari3");
  registry.AddComponent<NetWorkLoadBigchallenge>("NetWorkLoadBigchallenge");
  registry.AddComponent<NetWorkLoad>("NetWorkLoad");
  registry.AddComponent<NetWorkLoadToyFixed>("NetWorkLoadToyFixed");
  registry.AddComponent<NetWorkLoadToy>("NetWorkLoadToy");
  registry.AddComponent<TumboPhoneGameLoad>("TumboPhoneGameLoad");
  registry.AddComponent<NetWorkLoadSceneResFixed>("NetWorkLoadSceneResFixed");
  registry.AddComponent<NetWorkLoadSceneRes>("NetWorkLoadSceneRes");
  registry.AddComponent<WordListDownload>("WordListDownload");
  registry.AddComponent<NetWorkLoadDWK>("NetWorkLoadDWK");
  registry.AddComponent<NetWorkLoadChineseCharacter>("NetWorkLoadChineseCharacter");
  registry.AddComponent<ThemeGameListLoad>("ThemeGameListLoad");
  registry.AddComponent<NetWorkLoadThinkGameV2Fixed>("NetWorkLoadThinkGameV2Fixed");
}

}  // namespace tumbo
