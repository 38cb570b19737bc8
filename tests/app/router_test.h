// The fixture of the routers' tests: every loader is replaced by one that only notes that it was added.
#pragma once

#include "engine/io/json.h"
#include "tests/support/module/module_test.h"

namespace tumbo {

class RouterTest : public ModuleTest {
 protected:
  using Names = std::vector<std::string>;

  // Starts a new run, and lets `prepare` set up what an earlier screen would have left behind.
  void Enter(const demo::Fields& changes, const std::function<void()>& prepare = {}) {
    Reopen();
    server.ClearRecord();
    ReplaceLoaders(std::make_index_sequence<std::size(kLoaders)>());
    if (prepare) prepare();
    Start(changes);
    ASSERT_TRUE(RunUntilScene("LoadScene"));
  }

  // The loaders that were added, followed by the errors that were raised, once there is either.
  Names Outcome() {
    const auto outcome = [&] {
      Names names = loaders();
      for (const std::string& text : Texts(UIEventCode::NetErrorQuit)) names.push_back(text);
      return names;
    };
    (void)RunUntil([&] { return !outcome().empty(); }, 5);
    return outcome();
  }

  Names& loaders() { return Get<Added>().names; }

  void Answer(std::string path, const Json& data) { server.Override(std::move(path), demo::Reply::Data(data.Dump())); }

  // The data of a reply with that many questions, whose ids count from 0.
  static Json Questions(int count, const char* subType = "1", const char* quesType = "18") {
    Json::Array list;
    for (int id = 0; id < count; ++id) {
      list.push_back(Json::Object{{"id", id}, {"quesType", quesType}, {"subType", subType}});
    }
    return Json::Object{{"version", "7"}, {"gameDetailsVOList", list}};
  }

  static demo::Fields Theme(const char* kind, const char* edition, const char* theme, const char* server = "0") {
    return {{"isSpecialTheme", kind}, {"severType", server}, {"versionName", edition}, {"themeId", theme}};
  }

 private:
  static constexpr const char* kLoaders[] = {
      "NetWorkLoad",
      "NetWorkLoadEveryLevel",
      "NetWorkLoadBigchallenge",
      "NetWorkLoadToy",
      "NetWorkLoadToyFixed",
      "NetWorkLoadSceneRes",
      "NetWorkLoadSceneResFixed",
      "NetWorkLoadChineseCharacter",
      "NetWorkLoadThinkGameV2Fixed",
      "NetWorkLoadDWK",
      "NetWorkResumeTest",
      "LogicFourLoad",
      "ThemeGameListLoad",
      "TumboPhoneGameLoad",
      "WordListDownload",
  };

  struct Added {
    Names names;
  };

  template <size_t index>
  struct Loader : Component {
    void OnCreate() override { Get<Added>().names.push_back(kLoaders[index]); }
  };

  template <size_t... index>
  static void ReplaceLoaders(std::index_sequence<index...>) {
    (Get<Registry>().AddComponent<Loader<index>>(kLoaders[index]), ...);
  }
};

}  // namespace tumbo
