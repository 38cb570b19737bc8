// The replies of the theme families, each read by its own model and then by the rules that count, index or time
// something with what it holds. The seeds are what the stand-in service answers for the demo lessons.
#include "core/paths.h"
#include "demo/server/services.h"
#include "demo/server/tokens.h"
#include "download/loader.h"
#include "download/manifest.h"
#include "download/phone/phone_files.h"
#include "download/phone/phone_loader.h"
#include "download/theme/theme_files.h"
#include "engine/base/strings.h"
#include "engine/scene/fault.h"
#include "games/challenge/challenge_rules.h"
#include "games/cnchar/park/park_rules.h"
#include "games/logicfour/map_rules.h"
#include "tests/fuzz/hostile/targets.h"

namespace tumbo::hostile {
namespace {

// An engine whose faults can be read; the model's readers log what they refuse.
struct Sandbox {
  // Nothing can be created below a device file, so no input leaves a file in the data folder for
  // the next one to find.
  Engine engine{{.virtualClock = true, .dataFolder = "/dev/null/data", .log = [](LogLevel, std::string_view) {}}};

  // Gives an empty string when there are no faults, which is how each attack below says that the
  // input did no harm.
  std::string Faults() const { return Join(engine.faults(), "\n"); }
};

struct Call {
  const char* lesson;
  const char* path;
};

// The answers of the stand-in service to these calls of the demo lessons.
std::vector<std::string> Answers(std::initializer_list<Call> calls) {
  demo::Services services({});
  services.url = "http://127.0.0.1:1";
  std::vector<std::string> seeds;
  std::string last;
  for (const Call& call : calls) {
    // GET is tried first and POST only if that brought no body with status 200, so a call need not
    // say which method its path wants.
    for (const char* method : {"GET", "POST"}) {
      // The module asks with the keys of its start message.
      const demo::Fields keys = demo::Lesson::Find(call.lesson).value().message;
      const demo::Request request{.method = method,
                                  .path = std::string(demo::kApiBase) + call.path,
                                  .query = keys,
                                  .headers = {{"Authorization", demo::BearerToken(call.lesson, 0)}},
                                  .form = keys};
      const demo::Reply reply = services.Answer(request);
      last = fmt::format("{} {}", reply.status, reply.body.substr(0, 200));
      if (reply.status == 200 && !reply.body.empty()) {
        seeds.push_back(reply.body);
        break;
      }
    }
    // Each call must add exactly one seed: after the second call, at index 1, there must be two.
    // The index comes from the address of call, which works only while the loop takes it by
    // reference. A call that both methods fail throws here, with the last status and the start of
    // its body, instead of quietly leaving the corpus a seed short.
    if (seeds.size() != static_cast<size_t>(&call - calls.begin()) + 1)
      throw std::runtime_error(
          fmt::format("the service answers nothing to {} of {}: {}", call.path, call.lesson, last));
  }
  return seeds;
}

// The files of a reply go below their folder.
std::string FilesLeave(download::Manifest& manifest) {
  // The keys come from the input, so one like "../x" could climb out of the folder. The first that
  // does is named, and an empty result means that none did.
  for (const download::File& file : manifest.files()) {
    if (!IsInside(manifest.folder(), manifest.folder() + file.key)) return "a file leaves its folder: " + file.key;
  }
  // File sizes cannot honestly add up to less than zero, so a negative total is reported as harm.
  return manifest.totalSize() < 0 ? "the sizes overflow" : "";
}

// Shared by the theme list and the park. All questions expand into one manifest, so its total
// covers the whole reply. The files are held to the theme folder, but the archives only to the
// root that Tools::path gives for an empty name.
std::string ThemeFiles(std::vector<TestDetails>& questions) {
  download::Manifest manifest(Tools::path("theme/"));
  // The number is raised before its use, so the first question is 1.
  for (int number = 0; TestDetails & question : questions) ExpandTheme(question.quesContents, ++number, manifest);
  if (std::string harm = FilesLeave(manifest); !harm.empty()) return harm;
  for (const download::Package& package : download::ThemePackages(questions)) {
    if (!IsInside(Tools::path(""), package.archive)) return "a foreign file is unpacked: " + package.archive;
  }
  return "";
}

std::vector<std::string> ThemeListSeeds() {
  return Answers(
      {{"letters-penalty", "/commonGame/queryCommonGame"}, {"pinyin-biscuits", "/commonGame/queryCommonGame"}});
}

// The sandbox comes first, so that its engine is alive while the readers run. What the checks find
// goes before the engine's faults, and harm is declared outside the lambda because that is the
// only way out for it.
std::string AttackThemeList(const std::string& input) {
  const Sandbox sandbox;
  std::string harm;
  Guarded([&] {
    auto reply = download::ReadReply(input);
    if (reply) harm = ThemeFiles(reply->data.gameDetailsVOList);
  });
  return harm.empty() ? sandbox.Faults() : harm;
}

// Two kinds of body, the list of levels and the skin, since the attack gives each input to both
// readers.
std::vector<std::string> LogicFourSeeds() {
  return Answers({{"logicfour-first", "/commonGame/queryCommonGame"},
                  {"logicfour-later", "/commonGame/queryCommonGame"},
                  {"logicfour-first", "/commonGame/queryGuideAndSkinV3"}});
}

// The map as the list reads it, walked page by page with every touch.
std::string AttackLogicFour(const std::string& input) {
  using namespace logicfour;
  const Sandbox sandbox;
  Guarded([&] {
    (void)ReadJson<model::LogicFourIconAndSkin>(input);
    // Only this reader decides whether the walk goes on; the result of the skin's reader is
    // dropped, as a list is no skin.
    const auto reply = download::ReadReply(input);
    if (!reply) return;
    const ResData& data = reply->data;
    const int entries = static_cast<int>(data.gameDetailsVOList.size());
    // Numbers that do not parse fall back instead of ending the run, so that the rules still get
    // something to work on: with "abc" for all three and 12 entries, the progress is made from 12,
    // 0 and 0.
    const MapProgress progress =
        MapProgress::From(ParseInt(data.levelNumber).value_or(entries), ParseInt(data.passedLevel).value_or(0),
                          ParseInt(data.locatedLevel).value_or(0));
    for (const bool current : {true, false}) {
      const PageChoice entry = EntryPage(progress, 0, current);
      // A page is named by a multiple of kIconsPerPage, not by 1, 2, 3, so this walks six pages
      // whatever the progress says, even those beyond the last level.
      for (int page = kIconsPerPage; page <= 6 * kIconsPerPage; page += kIconsPerPage) {
        (void)DrawPage(progress, page, current, data.passedLevel == "0");
        (void)NextPage(progress, page, current);
        (void)PreviousPage(progress, page);
        (void)StoryOfEntry(progress, page, !current);
        // The end is included, so the touch just past the last icon is tried too when icons count
        // from 0.
        for (int index = 0; index <= kIconsPerPage; ++index) (void)LevelOfClick(progress.currLevel(), page, index);
      }
      (void)entry;
    }
  });
  return sandbox.Faults();
}

std::vector<std::string> ParkSeeds() {
  return Answers(
      {{"park-revamped", "/CommonGameCheckpoints/queryAllV2"}, {"park-first-6", "/commonGame/queryForWordGame"}});
}

std::string AttackPark(const std::string& input) {
  const Sandbox sandbox;
  std::string harm;
  Guarded([&] {
    auto reply = ReadJson<GameJsonModel>(input, JsonReader::General);
    if (!reply) return;
    // The results are dropped, since what counts is whether a month that is no number makes the
    // rules fault.
    for (const JsonText& month : reply->data.levelNumberList) {
      (void)park::MonthNumber(month);
      (void)park::MonthOption(month);
    }
    harm = ThemeFiles(reply->data.gameDetailsVOList);
  });
  return harm.empty() ? sandbox.Faults() : harm;
}

std::vector<std::string> ShelfSeeds() {
  return Answers(
      {{"shelf-book", "/commonGame/queryTertiaryGame"}, {"shelf-periphery", "/commonGame/queryGuideAndSkinV3"}});
}

// Both models read every input, whichever call its seed came from, so each also meets bodies of
// the wrong shape.
std::string AttackShelf(const std::string& input) {
  const Sandbox sandbox;
  Guarded([&] {
    (void)ReadJson<GameJsonModel>(input, JsonReader::General);
    (void)ReadJson<model::GuideAndSkin>(input);
  });
  return sandbox.Faults();
}

std::vector<std::string> PhoneSeeds() { return Answers({{"phone-call", "/seniorCourse/queryCourseSynth"}}); }

// The calls of each stage, as the loader chooses them, with their files.
std::string AttackPhone(const std::string& input) {
  using Load = TumboPhoneGameLoad;
  const Sandbox sandbox;
  std::string harm;
  Guarded([&] {
    // There is JSON within JSON here: the reply holds the list of calls as a text, and each call
    // holds its question's content as another. Each layer is parsed on its own, and an input that
    // breaks one of the first two ends the run without harm.
    const auto list = ReadJson<Load::SeniorCourseJwPhoneList>(input, JsonReader::General);
    if (!list) return;
    const auto calls = ReadJson<JsonList<Load::PhoneContentList>>(list->data.phoneContentList);
    if (!calls) return;
    std::vector<std::string> flags;
    for (const Load::PhoneContentList& call : *calls) flags.push_back(call.value.flag);
    // Every stage starts with a manifest and questions of its own, and the first harm ends the
    // loop. A stage for which no calls are chosen is skipped.
    for (int stage = 0; stage <= 4 && harm.empty(); ++stage) {
      const auto positions = download::ChooseStageCalls(flags, stage);
      if (!positions) continue;
      std::vector<TestDetails> chosen;
      download::Manifest manifest(Tools::path("phone/"));
      for (const int position : *positions) {
        // The choice is made from the flags alone, so its positions are checked against the list
        // before they index it. With three calls, 0 to 2 pass, and 3 is reported and ends the
        // whole run.
        if (position < 0 || position >= std::ssize(*calls)) {
          harm = fmt::format("call {} of {} chosen", position, calls->size());
          return;
        }
        // This reference holds only until the next emplace_back, which may move the questions, so
        // it must not be kept beyond this round of the loop.
        TestDetails& question = chosen.emplace_back();
        // A question whose content cannot be read keeps its default content and is still expanded,
        // with its place counted from 0, unlike in ThemeFiles.
        if (auto content = ReadJson<QuesContent>((*calls)[position].value.quesContent, JsonReader::General))
          *question.quesContents = std::move(*content);
        download::ExpandPhoneCall(question.quesContents, static_cast<int>(chosen.size()) - 1, manifest);
      }
      harm = FilesLeave(manifest);
      for (const download::Package& package : download::PhonePackages(chosen)) {
        if (!IsInside(Tools::path(""), package.archive)) harm = "a foreign file is unpacked: " + package.archive;
      }
    }
  });
  return harm.empty() ? sandbox.Faults() : harm;
}

std::vector<std::string> BlindBoxSeeds() {
  return Answers(
      {{"blindbox-draw", "/CommonGameCard/queryAll"}, {"blindbox-draw", "/CommonGameCard/queryPublicSource"}});
}

// Reading is the whole test here: the input goes through four models in turn, and one that refuses
// it does not keep the next from trying.
std::string AttackBlindBox(const std::string& input) {
  const Sandbox sandbox;
  Guarded([&] {
    (void)ReadJson<GameJsonModel>(input, JsonReader::General);
    (void)ReadJson<JsonList<model::BlindBoxCardData>>(input);
    (void)ReadJson<JsonList<model::BlindBoxPublicData>>(input);
    (void)ReadJson<JsonList<model::BlindBoxDrawNumberData>>(input);
  });
  return sandbox.Faults();
}

std::vector<std::string> RaceSeeds() {
  return Answers({{"challenge-race", "/games/queryTestGame"}, {"flow-race", "/games/queryTestGame"}});
}

// The race's questions, and the mascot's answers drawn from its settings at both ends of their range.
std::string AttackRace(const std::string& input) {
  const Sandbox sandbox;
  Guarded([&] {
    const auto reply = download::ReadReply(input);
    if (!reply) return;
    const auto& questions = reply->data.gameDetailsVOList;
    // A reply without questions skips this loop, so the rules below are never given a count of 0.
    for (const TestDetails& question : questions) {
      (void)challenge::QuestionFault(question);
      const QuesContent& settings = question.quesContents;
      for (const bool high : {false, true}) {
        // The last argument stands in for the random draw and returns the same end of the range
        // each time. The two runs thus reach the lowest and the highest draws, and an input gives
        // the same result whenever it is replayed.
        const auto answers =
            challenge::MascotAnswers(settings.trueMin, settings.trueMax, 10, static_cast<int>(questions.size()),
                                     [high](int low, int most) { return high ? most : low; });
        const int right = challenge::RightCount(answers, static_cast<int>(questions.size()));
        (void)challenge::Stars(right, static_cast<int>(questions.size()));
      }
    }
  });
  return sandbox.Faults();
}

}  // namespace

std::vector<Target> ReplyTargets() {
  return {
      {"themelist", ThemeListSeeds, AttackThemeList},
      {"logicfour", LogicFourSeeds, AttackLogicFour},
      {"park", ParkSeeds, AttackPark},
      {"shelf", ShelfSeeds, AttackShelf},
      {"phone", PhoneSeeds, AttackPhone},
      {"blindbox", BlindBoxSeeds, AttackBlindBox},
      {"race", RaceSeeds, AttackRace},
  };
}

}  // namespace tumbo::hostile
